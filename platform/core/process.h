#pragma once
// Starting another program and waiting for its end, behind an interface a test can replace.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class ProcessOutcome {
  NotStarted,    // the program is missing or cannot be run; reported at once
  Ended,         // it ended within the limit
  StillRunning,  // the limit passed; it goes on running and is reaped when it ends
};

struct ProcessRun {
  ProcessOutcome outcome = ProcessOutcome::NotStarted;
  int pid = -1;  // the started process, -1 when none
  // When it Ended: its exit status, 128 + the signal when a signal ended it,
  // 0 when its end could not be read.
  int exit_code = 0;
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts `program` with `parameters` (split as a command line, see SplitCommandLine)
  // and returns at once: StillRunning with its pid, or NotStarted. `hidden` asks for no
  // window; programs here have none of their own, so it only detaches the standard input.
  // A runner that starts nothing (a test's) answers NotStarted.
  virtual ProcessRun Start(const std::filesystem::path& program, std::string_view parameters, bool hidden);
  // Asks once, without waiting, whether the program `pid` of a Start has ended: Ended
  // with its exit code (and reaped), else StillRunning. A pid that is no child of this
  // process (any more) reads as Ended with code 0.
  virtual ProcessRun Poll(int pid);
  // Start, then Poll every 10 ms on a monotonic clock for at most `limit`; one still
  // running then is reaped on a thread of its own when it ends. Blocks the caller: a
  // window that must go on answering polls from a timer instead.
  virtual ProcessRun StartAndWait(const std::filesystem::path& program, std::string_view parameters,
                                  bool hidden, std::chrono::milliseconds limit);
};

// The runner in use: the system's, or the one a test installed.
ProcessRunner& Processes();
// Installs a stand-in (not owned); nullptr restores the system's runner.
void SetProcessRunner(ProcessRunner* runner);

// How a piece of work run in a child process ended.
enum class IsolatedOutcome {
  Done,     // it returned true; `out` holds what it handed back
  Refused,  // it returned false; `out` holds what it handed back (its message)
  Crashed,  // the child died, or ended without handing anything back
  TimedOut, // the limit passed; the child was killed
};

// Runs `work` in a child forked from this process and hands back the text it
// filled in. For libraries that are not safe against damaged input: a crash,
// a hang past `limit` or a need of more than `memory` bytes of address space
// beyond what this process holds ends only the child (a crash), and the
// program goes on. `work` runs on a copy of this process with only the
// calling thread: it must not touch the window framework, and its effects
// stay in the child.
IsolatedOutcome RunIsolated(const std::function<bool(std::string& out)>& work, std::chrono::milliseconds limit,
                            size_t memory, std::string& out);

// What RunIsolated does instead of forking (not owned; nullptr restores the
// fork): a fuzzer's stand-in hands the caller a child's answer of its own, so
// that what the caller makes of an answer is tried in-process.
using IsolatedStandIn = IsolatedOutcome (*)(std::string& out);
void SetIsolatedStandIn(IsolatedStandIn standIn);

// Numbers and counted texts in a row: what RunIsolated's work hands back.
class PackWriter {
 public:
  explicit PackWriter(std::string& out) : out_(out) {}
  void Number(uint64_t v);
  void Text(std::string_view t);

 private:
  std::string& out_;
};

// Reads them back; a read past the end fails and leaves the reader failed.
class PackReader {
 public:
  explicit PackReader(std::string_view in) : in_(in) {}
  uint64_t Number();
  std::string Text();
  // Nothing failed and everything was read.
  bool Whole() const { return ok_ && in_.empty(); }
  bool Ok() const { return ok_; }
  bool AtEnd() const { return in_.empty(); }

 private:
  std::string_view in_;
  bool ok_ = true;
};

// Splits a parameter text at blanks; a double-quoted run keeps its blanks (the quotes go).
std::vector<std::string> SplitCommandLine(std::string_view parameters);

}  // namespace plat
