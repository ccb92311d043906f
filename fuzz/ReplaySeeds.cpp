// Replays seed files through the fuzz oracle without libFuzzer, so the normal
// build checks them with any compiler; can also write them out as a corpus.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "SeedFile.h"
#include "XexOracle.h"

namespace {

using quorvin::fuzz::Seed;

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

[[nodiscard]] bool TryWriteSeed(const std::string& path, const Seed& seed) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  return file &&
         std::fwrite(seed.Bytes.data(), 1, seed.Bytes.size(), file.get()) == seed.Bytes.size();
}

std::int32_t Usage() {
  std::fputs("usage: quorvin_fuzz_replay [--write-corpus DIR] SEED_FILE...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string corpus;
  std::size_t first_file = 0;
  if (!args.empty() && args[0] == "--write-corpus") {
    if (args.size() < 2) {
      return Usage();
    }
    corpus = args[1];
    first_file = 2;
  }
  if (first_file >= args.size()) {
    return Usage();
  }

  std::size_t seed_count = 0;
  std::size_t input_count = 0;
  for (std::size_t f = first_file; f < args.size(); ++f) {
    const std::string path(args[f]);
    std::vector<Seed> seeds;
    std::string error;
    if (!quorvin::fuzz::TryReadSeedFile(path, seeds, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    for (const Seed& seed : seeds) {
      // Every cut of a seed too: the end of the data is where the defects are.
      for (std::size_t length = 0; length <= seed.Bytes.size(); ++length) {
        quorvin::fuzz::CheckXex(std::span<const std::uint8_t>(seed.Bytes).first(length));
        ++input_count;
      }
      if (!corpus.empty()) {
        const std::string name = corpus + "/seed-" + std::to_string(f - first_file + 1) + "-" +
                                 std::to_string(seed.Line);
        if (!TryWriteSeed(name, seed)) {
          std::fprintf(stderr, "%s: cannot write\n", name.c_str());
          return 2;
        }
      }
      ++seed_count;
    }
  }
  std::printf("%zu seeds, %zu inputs with their cuts: all checks passed\n", seed_count,
              input_count);
  return 0;
}
