/*
 * Sets up GoogleTest with the plain printer, loads the plugin named on the command line, makes a
 * temporary run folder, and publishes both through two globals read by Plugin() and RunFolder().
 * The globals point at locals of main, so they are set only after both objects exist and are
 * cleared before those objects go out of scope.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

#include "PlainResultPrinter.h"
#include "PluginLibrary.h"
#include "TempFolder.h"
#include "TestPlugin.h"

namespace quorvin {

namespace {

const PluginLibrary* g_plugin = nullptr;
const TempFolder* g_folder = nullptr;

}  // namespace

// Valid only while RUN_ALL_TESTS runs; at any other time the pointer is null.
const PluginLibrary& Plugin() { return *g_plugin; }

const std::wstring& RunFolder() { return g_folder->Path(); }

}  // namespace quorvin

// Usage: quorvin_export_tests [gtest options] PLUGIN
int main(int argc, char** argv) {
  // Removes GoogleTest's own options from argv, so what remains must be the program name and the
  // plugin path.
  testing::InitGoogleTest(&argc, argv);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  // The default printer is released and deleted before the replacement is appended; the listener
  // list then owns the new printer.
  delete listeners.Release(listeners.default_result_printer());
  listeners.Append(new quorvin::PlainResultPrinter);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s [gtest options] PLUGIN\n", argv[0]);
    return 2;
  }
  try {
    const quorvin::PluginLibrary plugin(argv[1]);
    // A plugin that failed to load or lacks an export stops the run before any test starts.
    if (!plugin.Loaded()) {
      std::fprintf(stderr, "%s: %s\n", argv[1], plugin.Error().c_str());
      return 1;
    }
    const quorvin::TempFolder folder(L"quorvin-export-tests-");
    quorvin::g_plugin = &plugin;
    quorvin::g_folder = &folder;
    const int result = RUN_ALL_TESTS();
    quorvin::g_plugin = nullptr;
    quorvin::g_folder = nullptr;
    return result;
  } catch (const std::exception& error) {
    // Reached, among other throws, when TempFolder cannot make a folder.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
