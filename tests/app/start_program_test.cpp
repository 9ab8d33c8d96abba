/*
 * Tests Start_Program through a recording ProcessRunner installed with SetProcessRunner. The
 * program and parameters pass through unchanged; a third argument of 0 shows the program and 3
 * hides it, and the wait limit is always 150000 ms. Without a runner installed, a missing program
 * comes back NotStarted quickly.
 */
#include "app/start_program.h"

#include <gtest/gtest.h>

namespace {

class RecordingRunner : public plat::ProcessRunner {
 public:
  plat::ProcessRun StartAndWait(const std::filesystem::path& program, std::string_view parameters,
                                bool hidden, std::chrono::milliseconds limit) override {
    program_ = program.string();
    parameters_ = std::string(parameters);
    hidden_ = hidden;
    limit_ = limit;
    // A fixed outcome, so Start_Program's result can be compared.
    return {plat::ProcessOutcome::Ended, 42};
  }
  std::string program_, parameters_;
  bool hidden_ = false;
  std::chrono::milliseconds limit_{0};
};

TEST(StartProgram, WaitsAtMost150SecondsShownOrHidden) {
  RecordingRunner runner;
  plat::SetProcessRunner(&runner);
  EXPECT_EQ(Start_Program("/opt/x/Ethernet_Update", "", 0).outcome, plat::ProcessOutcome::Ended);
  EXPECT_EQ(runner.program_, "/opt/x/Ethernet_Update");
  EXPECT_FALSE(runner.hidden_);
  EXPECT_EQ(runner.limit_.count(), 150000);
  Start_Program("p", "-a b", 3);
  EXPECT_TRUE(runner.hidden_);
  EXPECT_EQ(runner.parameters_, "-a b");
  // Uninstalled, so the next test uses the default runner.
  plat::SetProcessRunner(nullptr);
}

TEST(StartProgram, MissingProgramReturnsAtOnce) {
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(Start_Program("/nonexistent/Ethernet_Update", "", 0).outcome, plat::ProcessOutcome::NotStarted);
  // 30 s is far below the 150 s limit, so the call did not wait it out.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));  // far below the limit
}

}  // namespace
