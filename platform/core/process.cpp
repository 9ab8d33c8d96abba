#include "platform/core/process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace plat {

namespace {

class SystemProcessRunner final : public ProcessRunner {
 public:
  ProcessRun StartAndWait(const std::filesystem::path& program, std::string_view parameters,
                          bool hidden, std::chrono::milliseconds limit) override;
};

SystemProcessRunner gSystemRunner;
ProcessRunner* gRunner = nullptr;

// A child left running at the limit is waited for on its own thread, so it never
// lingers as a zombie whatever the caller does next.
void reapLater(pid_t pid) {
  std::thread([pid] {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

pid_t spawn(const std::filesystem::path& program, std::string_view parameters, bool hidden) {
  std::vector<std::string> args = SplitCommandLine(parameters);
  std::string path = program.string();
  std::vector<char*> argv;
  argv.push_back(path.data());
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (hidden) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  pid_t pid = -1;
  // posix_spawn reports a missing or unrunnable program as its own error.
  int rc = ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : -1;
}

ProcessRun SystemProcessRunner::StartAndWait(const std::filesystem::path& program,
                                             std::string_view parameters, bool hidden,
                                             std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kPoll = std::chrono::milliseconds(10);
  ProcessRun run;
  if (program.empty()) return run;
  const pid_t pid = spawn(program, parameters, hidden);
  if (pid < 0) return run;
  run.pid = pid;
  const auto start = Clock::now();
  for (;;) {
    int status;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) {
      // Ended, or its state can no longer be read.
      std::this_thread::sleep_for(kPoll);
      run.outcome = ProcessOutcome::Ended;
      return run;
    }
    if (Clock::now() - start >= limit) {
      reapLater(pid);
      run.outcome = ProcessOutcome::StillRunning;
      return run;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace

ProcessRunner& Processes() { return gRunner ? *gRunner : gSystemRunner; }

void SetProcessRunner(ProcessRunner* runner) { gRunner = runner; }

std::vector<std::string> SplitCommandLine(std::string_view parameters) {
  std::vector<std::string> args;
  std::string cur;
  bool inQuotes = false, have = false;
  for (char c : parameters) {
    if (c == '"') {
      inQuotes = !inQuotes;
      have = true;
    } else if (!inQuotes && (c == ' ' || c == '\t')) {
      if (have) args.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (have) args.push_back(cur);
  return args;
}

}  // namespace plat
