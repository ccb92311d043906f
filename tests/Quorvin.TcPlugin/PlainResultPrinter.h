#pragma once

#include <gtest/gtest.h>

namespace quorvin {

// Prints test progress and results to stdout in GoogleTest's usual form.
// Stands in for the stock printer, which also hands every failure and skip
// to OutputDebugStringA: that raises an exception, and the emulator that
// runs the 32-bit build here cannot deliver one, so a single failing check
// crashed the run instead of reporting it.
class PlainResultPrinter : public testing::EmptyTestEventListener {
 public:
  void OnTestIterationStart(const testing::UnitTest& unit_test, int iteration) override;
  void OnTestStart(const testing::TestInfo& test_info) override;
  void OnTestPartResult(const testing::TestPartResult& result) override;
  void OnTestEnd(const testing::TestInfo& test_info) override;
  void OnTestIterationEnd(const testing::UnitTest& unit_test, int iteration) override;
};

}  // namespace quorvin
