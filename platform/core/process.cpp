#include "platform/core/process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// Set by the sanitizers and the fuzzer when they are linked in; a child must not
// report its death as the parent's.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace plat {

namespace {

class SystemProcessRunner final : public ProcessRunner {
 public:
  ProcessRun Start(const std::filesystem::path& program, std::string_view parameters, bool hidden) override;
  ProcessRun Poll(int pid) override;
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

ProcessRun SystemProcessRunner::Start(const std::filesystem::path& program, std::string_view parameters,
                                      bool hidden) {
  ProcessRun run;
  if (program.empty()) return run;
  const pid_t pid = spawn(program, parameters, hidden);
  if (pid < 0) return run;
  run.pid = pid;
  run.outcome = ProcessOutcome::StillRunning;
  return run;
}

ProcessRun SystemProcessRunner::Poll(int pid) {
  ProcessRun run;
  run.pid = pid;
  int status;
  pid_t r;
  while ((r = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (r == 0) {
    run.outcome = ProcessOutcome::StillRunning;
    return run;
  }
  // Ended, or its state can no longer be read.
  run.outcome = ProcessOutcome::Ended;
  if (r == pid && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  else if (r == pid && WIFSIGNALED(status)) run.exit_code = 128 + WTERMSIG(status);
  return run;
}

IsolatedStandIn gStandIn = nullptr;

// The address space this process holds (its virtual size), 0 when unknown.
size_t addressSpaceHeld() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long pages = 0;
  const bool read = std::fscanf(f, "%llu", &pages) == 1;
  std::fclose(f);
  return read ? size_t(pages) * size_t(::sysconf(_SC_PAGESIZE)) : 0;
}

// The child's side of RunIsolated: the work's answer as one byte ('1' done,
// '0' refused) and its text, then an exit that runs nothing of the parent's.
[[noreturn]] void runChild(const std::function<bool(std::string&)>& work, int fd, rlim_t addressSpace) {
  // A crash is the child's end, not a report of the parent's handlers.
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) std::signal(sig, SIG_DFL);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
  // An allocation past the limit fails; what the work does about it (an
  // exception, an abort) ends the child. A stricter limit the user set stays.
  rlimit limit{};
  if (addressSpace != 0 && ::getrlimit(RLIMIT_AS, &limit) == 0 &&
      (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > addressSpace)) {
    limit = {addressSpace, addressSpace};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(5);
  }
  std::string out;
  char verdict = '0';
  try {
    verdict = work(out) ? '1' : '0';
  } catch (...) {
    ::_exit(3);
  }
  out.insert(out.begin(), verdict);
  for (size_t done = 0; done < out.size();) {
    const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(4);
    done += size_t(n);
  }
  ::_exit(0);
}

}  // namespace

IsolatedOutcome RunIsolated(const std::function<bool(std::string& out)>& work, std::chrono::milliseconds limit,
                            size_t memory, std::string& out) {
  using Clock = std::chrono::steady_clock;
  out.clear();
  if (gStandIn) return gStandIn(out);
  // The child's address space starts as a copy of this one's.
  const size_t held = addressSpaceHeld();
  const rlim_t addressSpace = held == 0 ? 0 : rlim_t(held + memory);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return IsolatedOutcome::Crashed;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    runChild(work, fds[1], addressSpace);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return IsolatedOutcome::Crashed;
  }
  // Read until the child closes its end, so a large answer never blocks it.
  const auto end = Clock::now() + limit;
  std::string got;
  bool timedOut = false;
  char buf[64 * 1024];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int r = ::poll(&p, 1, int(std::min<long long>(left, 1000)));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) continue;
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    got.append(buf, size_t(n));
  }
  ::close(fds[0]);
  if (timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut) return IsolatedOutcome::TimedOut;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got.empty()) return IsolatedOutcome::Crashed;
  out = got.substr(1);
  return got[0] == '1' ? IsolatedOutcome::Done : IsolatedOutcome::Refused;
}

void PackWriter::Number(uint64_t v) {
  for (int i = 0; i < 8; ++i) out_.push_back(char((v >> (8 * i)) & 0xFF));
}

void PackWriter::Text(std::string_view t) {
  Number(t.size());
  out_ += t;
}

uint64_t PackReader::Number() {
  if (!ok_ || in_.size() < 8) return ok_ = false, 0;
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t(uint8_t(in_[size_t(i)])) << (8 * i);
  in_.remove_prefix(8);
  return v;
}

std::string PackReader::Text() {
  const uint64_t n = Number();
  if (!ok_ || n > in_.size()) return ok_ = false, std::string();
  std::string t(in_.substr(0, size_t(n)));
  in_.remove_prefix(size_t(n));
  return t;
}

void SetIsolatedStandIn(IsolatedStandIn standIn) { gStandIn = standIn; }

ProcessRunner& Processes() { return gRunner ? *gRunner : gSystemRunner; }

void SetProcessRunner(ProcessRunner* runner) { gRunner = runner; }

ProcessRun ProcessRunner::Start(const std::filesystem::path&, std::string_view, bool) { return {}; }

ProcessRun ProcessRunner::Poll(int pid) { return ProcessRun{ProcessOutcome::Ended, pid, 0}; }

ProcessRun ProcessRunner::StartAndWait(const std::filesystem::path& program, std::string_view parameters,
                                       bool hidden, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kPoll = std::chrono::milliseconds(10);
  ProcessRun run = Start(program, parameters, hidden);
  if (run.outcome != ProcessOutcome::StillRunning) return run;
  const auto start = Clock::now();
  for (;;) {
    const ProcessRun polled = Poll(run.pid);
    if (polled.outcome == ProcessOutcome::Ended) return polled;
    if (Clock::now() - start >= limit) {
      reapLater(pid_t(run.pid));
      return run;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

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
