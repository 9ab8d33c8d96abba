#include "platform/core/files.h"
#include "platform/core/process.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

long msSince(Clock::time_point t) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

constexpr size_t kMemory = size_t(256) << 20;

// Open pipes and files, what a process's start or a child's work could leave
// behind. Sockets and event descriptors are left out: the window system's
// threads open their own (the X and D-Bus connections) whenever they like,
// which on a loaded machine may fall between two counts.
size_t openFiles() {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
    if (ec || target.rfind("socket:", 0) == 0 || target.rfind("anon_inode:", 0) == 0) continue;
    ++n;
  }
  return n;
}

}  // namespace

TEST(Process, EndSeenSoonAfterExit) {
  const auto t0 = Clock::now();
  const plat::ProcessRun run = plat::Processes().StartAndWait("/bin/sleep", "0.2", false, 120s);
  const long ms = msSince(t0);
  EXPECT_EQ(run.outcome, plat::ProcessOutcome::Ended);
  EXPECT_GE(ms, 200);
  // Far below the limit: the end is polled, not waited out (loose, for loaded machines).
  EXPECT_LT(ms, 30000) << "the end is polled every 10 ms, not waited out";
  EXPECT_NE(::kill(run.pid, 0), 0) << "the ended child was reaped";
}

// The exit status comes back; a signal's end reads as 128 + the signal.
TEST(Process, ExitCodeOfTheEndedProgram) {
  const std::pair<const char*, int> cases[] = {{"-c \"exit 0\"", 0}, {"-c \"exit 3\"", 3}, {"-c \"kill -9 $$\"", 137}};
  for (const auto& [params, code] : cases) {
    const plat::ProcessRun run = plat::Processes().StartAndWait("/bin/sh", params, false, 10s);
    EXPECT_EQ(run.outcome, plat::ProcessOutcome::Ended) << params;
    EXPECT_EQ(run.exit_code, code) << params;
  }
}

TEST(Process, LimitLeavesProgramRunningAndReapsItLater) {
  // The program ends only when told: the wait can only end by the limit.
  TempDir t;
  const std::string go = (t / "go").string();
  const plat::ProcessRun run = plat::Processes().StartAndWait(
      "/bin/sh", "-c \"while [ ! -e '" + go + "' ]; do sleep 0.01; done\"", true, 50ms);
  ASSERT_EQ(run.outcome, plat::ProcessOutcome::StillRunning);
  EXPECT_EQ(::kill(run.pid, 0), 0) << "still running after the limit";
  // Once it ends nobody waits for it by hand, yet no zombie is left behind.
  std::string err;
  ASSERT_TRUE(plat::WriteFileAtomic(go, "", err)) << err;
  const auto proc = std::filesystem::path("/proc") / std::to_string(run.pid);
  const auto deadline = Clock::now() + 30s;
  while (std::filesystem::exists(proc) && Clock::now() < deadline) std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(std::filesystem::exists(proc));
}

// Start returns while the program runs; Poll asks without waiting, and the
// end it sees comes with the exit code, the program reaped.
TEST(Process, StartReturnsAtOnceAndPollSeesTheEnd) {
  TempDir t;
  const std::string go = (t / "go").string();
  const plat::ProcessRun run = plat::Processes().Start(
      "/bin/sh", "-c \"while [ ! -e '" + go + "' ]; do sleep 0.01; done; exit 5\"", true);
  ASSERT_EQ(run.outcome, plat::ProcessOutcome::StillRunning);
  EXPECT_EQ(plat::Processes().Poll(run.pid).outcome, plat::ProcessOutcome::StillRunning);
  std::string err;
  ASSERT_TRUE(plat::WriteFileAtomic(go, "", err)) << err;
  plat::ProcessRun end;
  const auto deadline = Clock::now() + 10s;
  while ((end = plat::Processes().Poll(run.pid)).outcome == plat::ProcessOutcome::StillRunning &&
         Clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  EXPECT_EQ(end.outcome, plat::ProcessOutcome::Ended);
  EXPECT_EQ(end.exit_code, 5);
  EXPECT_NE(::kill(run.pid, 0), 0) << "the ended child was reaped";
  // Asked again, or about no child of this process: ended.
  EXPECT_EQ(plat::Processes().Poll(run.pid).outcome, plat::ProcessOutcome::Ended);
  EXPECT_EQ(plat::Processes().Start("/nonexistent/Ethernet_Update", "", false).outcome,
            plat::ProcessOutcome::NotStarted);
}

TEST(Process, MissingProgramFailsAtOnce) {
  const auto t0 = Clock::now();
  EXPECT_EQ(plat::Processes().StartAndWait("/nonexistent/Ethernet_Update", "", false, 60s).outcome,
            plat::ProcessOutcome::NotStarted);
  TempDir t;
  std::string err;
  ASSERT_TRUE(plat::WriteFileAtomic(t / "not_executable", "data", err));
  EXPECT_EQ(plat::Processes().StartAndWait(t / "not_executable", "", false, 60s).outcome,
            plat::ProcessOutcome::NotStarted);
  EXPECT_EQ(plat::Processes().StartAndWait("", "", false, 60s).outcome, plat::ProcessOutcome::NotStarted);
  EXPECT_LT(msSince(t0), 30000) << "no wait for the 60 s limit";
}

TEST(Process, ParametersReachTheProgramAndNothingStaysOpen) {
  TempDir t;
  const size_t before = openFiles();
  for (int i = 0; i < 3; ++i) {
    const std::string params = "-c \"echo $# $1 > '" + (t / "out").string() + "'\" sh \"a b\"";
    EXPECT_EQ(plat::Processes().StartAndWait("/bin/sh", params, false, 10s).outcome,
              plat::ProcessOutcome::Ended);
  }
  EXPECT_EQ(openFiles(), before);
  std::string out, err;
  ASSERT_TRUE(plat::ReadFileBytes(t / "out", out, err, plat::read_limit::Project));
  EXPECT_EQ(out, "1 a b\n");
}

TEST(Process, SplitCommandLine) {
  using V = std::vector<std::string>;
  EXPECT_EQ(plat::SplitCommandLine(""), V{});
  EXPECT_EQ(plat::SplitCommandLine("  a  b\tc "), (V{"a", "b", "c"}));
  EXPECT_EQ(plat::SplitCommandLine("\"C:\\My Files\\job.xml\" -q"), (V{"C:\\My Files\\job.xml", "-q"}));
  EXPECT_EQ(plat::SplitCommandLine("\"\" x"), (V{"", "x"}));
  EXPECT_EQ(plat::SplitCommandLine("pre\"mid dle\"post"), (V{"premid dlepost"}));
}

TEST(Process, TestCanReplaceTheRunner) {
  struct Fake : plat::ProcessRunner {
    std::string seen;
    plat::ProcessRun StartAndWait(const std::filesystem::path& p, std::string_view, bool,
                                  std::chrono::milliseconds) override {
      seen = p.string();
      return {plat::ProcessOutcome::Ended, 42};
    }
  } fake;
  plat::SetProcessRunner(&fake);
  EXPECT_EQ(plat::Processes().StartAndWait("/x/Ethernet_Update", "", false, 150000ms).pid, 42);
  plat::SetProcessRunner(nullptr);
  EXPECT_EQ(fake.seen, "/x/Ethernet_Update");
  EXPECT_EQ(plat::Processes().StartAndWait("/nonexistent", "", false, 1s).outcome,
            plat::ProcessOutcome::NotStarted);
}

// Work in a child: its answer comes back whole, a crash or a hang ends only
// the child, and nothing of the work stays behind in this process.
TEST(Process, IsolatedWorkHandsBackItsAnswerOrItsEnd) {
  using plat::IsolatedOutcome;
  const size_t files = openFiles();
  std::string out;
  int touched = 0;
  const std::string big(3 << 20, 'x');  // more than a pipe holds
  EXPECT_EQ(plat::RunIsolated(
                [&](std::string& back) {
                  touched = 1;
                  back = big;
                  return true;
                },
                10s, kMemory, out),
            IsolatedOutcome::Done);
  EXPECT_EQ(out, big);
  EXPECT_EQ(touched, 0);
  EXPECT_EQ(plat::RunIsolated([](std::string& back) { return back = "no such table", false; }, 10s, kMemory, out),
            IsolatedOutcome::Refused);
  EXPECT_EQ(out, "no such table");
  EXPECT_EQ(plat::RunIsolated([](std::string&) -> bool { std::abort(); }, 10s, kMemory, out), IsolatedOutcome::Crashed);
  EXPECT_EQ(plat::RunIsolated([](std::string&) -> bool { raise(SIGSEGV); return true; }, 10s, kMemory, out),
            IsolatedOutcome::Crashed);
  EXPECT_EQ(plat::RunIsolated([](std::string&) -> bool { throw std::runtime_error("lost"); }, 10s, kMemory, out),
            IsolatedOutcome::Crashed);
  EXPECT_TRUE(out.empty());
  const auto t0 = Clock::now();
  EXPECT_EQ(plat::RunIsolated(
                [](std::string&) {
                  for (;;) std::this_thread::sleep_for(1s);
                  return true;
                },
                300ms, kMemory, out),
            IsolatedOutcome::TimedOut);
  EXPECT_LT(msSince(t0), 30000);  // not stuck
  EXPECT_EQ(openFiles(), files);
}

// A child that needs more memory than it is given ends as a crash; one that
// stays within its share does its work.
TEST(Process, IsolatedWorkPastItsMemoryIsACrash) {
  using plat::IsolatedOutcome;
  std::string out;
  const auto grab = [](size_t bytes) {
    return [bytes](std::string& back) {
      std::vector<char> block(bytes, 'x');
      back = std::to_string(block.size());
      return true;
    };
  };
  EXPECT_EQ(plat::RunIsolated(grab(size_t(64) << 20), 10s, kMemory, out), IsolatedOutcome::Done);
  EXPECT_EQ(out, std::to_string(size_t(64) << 20));
  EXPECT_EQ(plat::RunIsolated(grab(size_t(1) << 30), 10s, kMemory, out), IsolatedOutcome::Crashed);
  EXPECT_TRUE(out.empty());
}

TEST(Process, PackedNumbersAndTextsReadBackOrFail) {
  std::string bytes;
  plat::PackWriter w(bytes);
  w.Number(0);
  w.Text(std::string("a\0b", 3));
  w.Number(~uint64_t(0));
  plat::PackReader r(bytes);
  EXPECT_EQ(r.Number(), 0u);
  EXPECT_EQ(r.Text(), std::string("a\0b", 3));
  EXPECT_EQ(r.Number(), ~uint64_t(0));
  EXPECT_TRUE(r.Whole());
  // a count past the end, and a cut number
  plat::PackReader cut(std::string_view(bytes).substr(0, 10));
  cut.Number();
  EXPECT_EQ(cut.Text(), "");
  EXPECT_FALSE(cut.Ok());
  EXPECT_EQ(cut.Number(), 0u);
  EXPECT_FALSE(cut.Whole());
}
