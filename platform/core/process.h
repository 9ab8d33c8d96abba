#pragma once
// Starting another program and waiting for its end, behind an interface a test can replace.
#include <chrono>
#include <filesystem>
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
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts `program` with `parameters` (split as a command line, see SplitCommandLine),
  // then checks every 10 ms on a monotonic clock whether it ended, for at most `limit`.
  // `hidden` asks for no window; programs here have none of their own, so it only
  // detaches the standard input.
  virtual ProcessRun StartAndWait(const std::filesystem::path& program, std::string_view parameters,
                                  bool hidden, std::chrono::milliseconds limit) = 0;
};

// The runner in use: the system's, or the one a test installed.
ProcessRunner& Processes();
// Installs a stand-in (not owned); nullptr restores the system's runner.
void SetProcessRunner(ProcessRunner* runner);

// Splits a parameter text at blanks; a double-quoted run keeps its blanks (the quotes go).
std::vector<std::string> SplitCommandLine(std::string_view parameters);

}  // namespace plat
