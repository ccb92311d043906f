/*
 * Writes GoogleTest progress and the end-of-run summary to stdout as plain lines, with one handler
 * for each test event. The run start prints the test and suite counts, and each test gets a RUN
 * line. Any failing or skipped part result prints its place and message, and each test end prints
 * a status tag with its time in milliseconds. At the end of an iteration the summary recounts
 * passed tests, then lists skipped and failed tests by walking every suite again. Every handler
 * flushes stdout, so lines appear at once and in event order.
 */
#include "PlainResultPrinter.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

namespace quorvin {

namespace {

// Joins suite and test as "Suite.Test", the form used in every tagged line.
std::string FullName(const testing::TestInfo& test_info) {
  return std::string(test_info.test_suite_name()) + "." + test_info.name();
}

// Adds an "s" unless the count is exactly 1: Count(1, "test") gives "1 test", while Count(0,
// "test") and Count(3, "test") give "0 tests" and "3 tests".
std::string Count(std::int32_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Lists the tests of the run whose result passes `select`.
template <typename Select>
void ListTests(const testing::UnitTest& unit_test, const char* tag, Select select) {
  for (std::int32_t s = 0; s < unit_test.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *unit_test.GetTestSuite(s);
    for (std::int32_t t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& test_info = *suite.GetTestInfo(t);
      // Only tests that were meant to run are listed, so tests left out by the filter never
      // appear.
      if (test_info.should_run() && select(*test_info.result())) {
        std::printf("%s %s\n", tag, FullName(test_info).c_str());
      }
    }
  }
}

}  // namespace

void PlainResultPrinter::OnTestIterationStart(const testing::UnitTest& unit_test,
                                              int /*iteration*/) {
  const std::string filter = GTEST_FLAG_GET(filter);
  // "*" is the filter when none is given, so the note shows only for a narrowed run.
  if (filter != "*") std::printf("Note: Google Test filter = %s\n", filter.c_str());
  std::printf("[==========] Running %s from %s.\n",
              Count(unit_test.test_to_run_count(), "test").c_str(),
              Count(unit_test.test_suite_to_run_count(), "test suite").c_str());
  std::fflush(stdout);
}

void PlainResultPrinter::OnTestStart(const testing::TestInfo& test_info) {
  std::printf("[ RUN      ] %s\n", FullName(test_info).c_str());
  std::fflush(stdout);
}

void PlainResultPrinter::OnTestPartResult(const testing::TestPartResult& result) {
  // Successful assertions print nothing; only failures and skips reach the output.
  if (result.type() == testing::TestPartResult::kSuccess) return;
  // A part result may carry no file name, and is then printed as "unknown".
  std::printf("%s:%d: %s\n%s\n", result.file_name() != nullptr ? result.file_name() : "unknown",
              result.line_number(), result.skipped() ? "Skipped" : "Failure", result.message());
  std::fflush(stdout);
}

void PlainResultPrinter::OnTestEnd(const testing::TestInfo& test_info) {
  const testing::TestResult& result = *test_info.result();
  // Skipped is checked first, so a test that is both skipped and failed is tagged SKIPPED.
  const char* tag = result.Skipped()  ? "[  SKIPPED ]"
                    : result.Failed() ? "[  FAILED  ]"
                                      : "[       OK ]";
  std::printf("%s %s (%" PRId64 " ms)\n", tag, FullName(test_info).c_str(),
              static_cast<std::int64_t>(result.elapsed_time()));
  std::fflush(stdout);
}

void PlainResultPrinter::OnTestIterationEnd(const testing::UnitTest& unit_test, int /*iteration*/) {
  std::printf("[==========] %s from %s ran. (%" PRId64 " ms total)\n",
              Count(unit_test.test_to_run_count(), "test").c_str(),
              Count(unit_test.test_suite_to_run_count(), "test suite").c_str(),
              static_cast<std::int64_t>(unit_test.elapsed_time()));
  std::printf("[  PASSED  ] %s.\n", Count(unit_test.successful_test_count(), "test").c_str());
  if (unit_test.skipped_test_count() > 0) {
    std::printf("[  SKIPPED ] %s, listed below:\n",
                Count(unit_test.skipped_test_count(), "test").c_str());
    ListTests(unit_test, "[  SKIPPED ]", [](const testing::TestResult& r) { return r.Skipped(); });
  }
  if (unit_test.failed_test_count() > 0) {
    std::printf("[  FAILED  ] %s, listed below:\n",
                Count(unit_test.failed_test_count(), "test").c_str());
    ListTests(unit_test, "[  FAILED  ]", [](const testing::TestResult& r) { return r.Failed(); });
    // Repeats the failure count as the last line, e.g. "2 FAILED TESTS".
    std::printf("\n%s\n", Count(unit_test.failed_test_count(), "FAILED TEST").c_str());
  }
  std::fflush(stdout);
}

}  // namespace quorvin
