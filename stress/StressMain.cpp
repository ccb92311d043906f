// quorvin_stress [--requests N] [--threads N] PLUGIN
// Several threads ask a plugin file for every field of a few files through
// both value exports while another thread keeps rewriting those files. Exits
// 0 when every answer belonged to a version of its file, 1 on any fault.

#include <windows.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "PluginLibrary.h"
#include "StressRun.h"
#include "TempFolder.h"
#include "TestPlugin.h"

namespace quorvin {

namespace {

// Set only while RunStress runs, so that Plugin() and RunFolder() reach the loaded library and
// folder; both point at objects local to main.
const PluginLibrary* g_plugin = nullptr;
const TempFolder* g_folder = nullptr;

template <typename Number>
bool ParsePositive(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number > 0;
}

std::string Fixed(double value) {
  char text[32];
  // Two decimals: 3.14159 gives "3.14".
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return std::string(text, result.ptr);
}

std::string Summary(const StressReport& report, const StressOptions& options) {
  return "stress: " + std::to_string(report.Requests) + " requests by " +
         std::to_string(options.Threads) + " threads over " + std::to_string(report.Files) +
         " files, " + std::to_string(report.Rewrites) + " rewrites in " +
         std::to_string(report.Rounds) + " rounds, " + std::to_string(report.MetRewrite) +
         " requests met a rewrite, " + std::to_string(report.FileErrors) + " of them -2, " +
         Fixed(report.Seconds) + " s, " +
         (report.Faults.empty() ? std::string("no fault") : "FAULTS") + "\n";
}

}  // namespace

const PluginLibrary& Plugin() { return *g_plugin; }

const std::wstring& RunFolder() { return g_folder->Path(); }

}  // namespace quorvin

int main(int argc, char** argv) {
  quorvin::StressOptions options;
  const char* plugin_name = nullptr;
  // An option with a missing or non-positive value starts with "--", so it falls to the last
  // branch; so does a second plugin name.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--requests" && has_value && quorvin::ParsePositive(argv[i + 1], options.Requests)) {
      ++i;
    } else if (arg == "--threads" && has_value &&
               quorvin::ParsePositive(argv[i + 1], options.Threads)) {
      ++i;
    } else if (plugin_name == nullptr && !arg.starts_with("--")) {
      plugin_name = argv[i];
    } else {
      // Clearing the name makes any bad argument end in the usage message, even after a plugin
      // name was seen.
      plugin_name = nullptr;
      break;
    }
  }
  if (plugin_name == nullptr) {
    std::fprintf(stderr, "usage: %s [--requests N] [--threads N] PLUGIN\n", argv[0]);
    // 2 marks bad usage; load failures, faults and exceptions give 1.
    return 2;
  }
  try {
    const quorvin::PluginLibrary plugin(plugin_name);
    if (!plugin.Loaded()) {
      std::fprintf(stderr, "%s: %s\n", plugin_name, plugin.Error().c_str());
      return 1;
    }
    const quorvin::TempFolder folder(L"quorvin-stress-");
    // Set after the folder exists and cleared before it goes out of scope.
    quorvin::g_plugin = &plugin;
    quorvin::g_folder = &folder;
    const quorvin::StressReport report = quorvin::RunStress(options, folder.Path());
    quorvin::g_plugin = nullptr;
    quorvin::g_folder = nullptr;
    for (const std::string& fault : report.Faults) std::fprintf(stderr, "%s\n", fault.c_str());
    std::fputs(quorvin::Summary(report, options).c_str(), stdout);
    // Faults go to stderr before the summary; the exit code depends only on whether any were
    // recorded.
    return report.Faults.empty() ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
