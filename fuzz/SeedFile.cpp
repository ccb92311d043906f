/*
 * Reads a seed file into Seed values. It loads the whole file, splits it at newlines and parses
 * each line as pairs of hex digits, keeping the line's 1-based number. Lines that give no bytes
 * are skipped, and parsed seeds are appended to the caller's vector.
 */
#include "SeedFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvin::fuzz {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

// Returns -1 for anything but a hex digit of either case.
std::int32_t DigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

[[nodiscard]] bool TryReadText(const std::string& path, std::string& text) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    return false;
  }
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
    text.append(chunk, got);
  }
  // fread returns 0 both at end of file and on error; ferror tells the two apart.
  return std::ferror(file.get()) == 0;
}

[[nodiscard]] bool TryParseLine(std::string_view line, std::vector<std::uint8_t>& bytes) {
  // When find returns npos, the whole line is kept.
  line = line.substr(0, line.find('#'));
  std::size_t at = 0;
  while (at < line.size()) {
    // A carriage return is skipped so lines ending in CR LF parse.
    if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
      ++at;
      continue;
    }
    const std::int32_t high = DigitValue(line[at]);
    // A digit left alone at the end of the line, or a space inside a pair, gives -1 and fails the
    // line: "AB CD" parses, "A BCD" does not.
    const std::int32_t low = at + 1 < line.size() ? DigitValue(line[at + 1]) : -1;
    if (high < 0 || low < 0) {
      return false;
    }
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    at += 2;
  }
  return true;
}

}  // namespace

bool TryReadSeedFile(const std::string& path, std::vector<Seed>& seeds, std::string& error) {
  std::string text;
  if (!TryReadText(path, text)) {
    error = path + ": cannot read";
    return false;
  }
  std::string_view rest = text;
  // Empty and comment lines are counted too, so Seed.Line and error messages match the file's own
  // line numbers.
  for (std::int32_t line = 1; !rest.empty(); ++line) {
    const std::size_t end = rest.find('\n');
    Seed seed{line, {}};
    if (!TryParseLine(rest.substr(0, end), seed.Bytes)) {
      error = path + ":" + std::to_string(line) + ": not pairs of hex digits";
      return false;
    }
    if (!seed.Bytes.empty()) {
      seeds.push_back(std::move(seed));
    }
    // A last line without a newline consumes the rest of the text, ending the loop.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return true;
}

}  // namespace quorvin::fuzz
