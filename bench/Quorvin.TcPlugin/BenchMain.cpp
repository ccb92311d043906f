// quorvin_plugin_bench [--smoke] PLUGIN
// Times value requests of a plugin file beside the system calls that they
// cannot do without, and prints each figure as a ratio to that floor. Exits
// 1 only when a request gives a wrong answer; a missed target is reported.

#include <windows.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "PluginBenches.h"
#include "PluginLibrary.h"
#include "SampleFiles.h"
#include "TempFolder.h"
#include "TestPlugin.h"

namespace quorvin {

namespace {

const PluginLibrary* g_plugin = nullptr;
const TempFolder* g_folder = nullptr;

std::string Fixed(double value, std::int32_t decimals) {
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

// A smoke run's figures mean nothing, so it gives no verdict on them.
std::string Line(const Figure& figure, bool smoke) {
  std::string line = figure.Subject + ": " + Fixed(figure.Result.SubjectSeconds * 1e6, 2) +
                     " us; floor " + Fixed(figure.Result.FloorSeconds * 1e6, 2) + " us (" +
                     figure.Floor + "); ratio " + Fixed(figure.Result.Ratio, 3);
  if (figure.Target > 0 && !smoke) {
    line += ", target " + Fixed(figure.Target, 2) +
            (figure.Result.Ratio <= figure.Target ? " met" : " MISSED");
  }
  return line + "\n";
}

// Calls per trial: each trial of a figure takes some milliseconds.
struct Plans {
  TrialPlan Hit;
  TrialPlan Miss;
  TrialPlan NewFile;
};

std::vector<Figure> RunAll(const Plans& plans) {
  std::vector<Figure> figures;
  figures.push_back(BenchHit(plans.Hit));
  figures.push_back(BenchMiss(plans.Miss, TypicalProgram(), "16 KiB programs"));
  figures.push_back(BenchMiss(plans.Miss, TinyProgram(), "20-byte files"));
  figures.push_back(BenchNewFile(plans.NewFile));
  return figures;
}

}  // namespace

const PluginLibrary& Plugin() { return *g_plugin; }

const std::wstring& RunFolder() { return g_folder->Path(); }

}  // namespace quorvin

int main(int argc, char** argv) {
  const bool smoke = argc == 3 && std::string_view(argv[1]) == "--smoke";
  if (argc != 2 && !smoke) {
    std::fprintf(stderr, "usage: %s [--smoke] PLUGIN\n", argv[0]);
    return 2;
  }
  const char* plugin_name = argv[argc - 1];
  const quorvin::Plans plans = smoke ? quorvin::Plans{{3, 10}, {3, 4}, {3, 2}}
                                     : quorvin::Plans{{21, 5000}, {21, 600}, {21, 300}};
  try {
    const quorvin::PluginLibrary plugin(plugin_name);
    if (!plugin.Loaded()) {
      std::fprintf(stderr, "%s: %s\n", plugin_name, plugin.Error().c_str());
      return 1;
    }
    const quorvin::TempFolder folder(L"quorvin-bench-");
    quorvin::g_plugin = &plugin;
    quorvin::g_folder = &folder;
    const std::vector<quorvin::Figure> figures = quorvin::RunAll(plans);
    quorvin::g_plugin = nullptr;
    quorvin::g_folder = nullptr;
    const std::string heading =
        smoke ? std::string("smoke run: a few calls only, the figures below mean nothing\n")
              : "median of " + std::to_string(plans.Hit.Trials) +
                    " trials; time of one call, and its ratio to the floor\n";
    std::fputs(heading.c_str(), stdout);
    for (const quorvin::Figure& figure : figures)
      std::fputs(quorvin::Line(figure, smoke).c_str(), stdout);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
