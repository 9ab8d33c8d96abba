/*
 * Starts the program under test as a child process, from a copy of it placed in a given folder.
 * The child's display, home and working folder are set to that folder, and its standard output and
 * error go to a log file there. The destructor kills the child if it is still running. Running and
 * WaitEnd reap it and clear the stored id once it ends, and Output reads the log back.
 */
#include "tests/real_display/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/real_display/x_display.h"

namespace rd {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ProgramRun::ProgramRun(const std::filesystem::path& program, const std::filesystem::path& folder,
                       const std::string& display) {
  // The program takes its folder from where it runs: a copy (a hard link
  // where the file system allows) in the fresh folder.
  const std::filesystem::path copy = folder / program.filename();
  std::error_code ec;
  std::filesystem::create_hard_link(program, copy, ec);
  // A failed hard link falls back to a copy. If both fail, no process starts, pid_ stays -1, log_
  // stays empty and Output returns an empty string.
  if (ec) std::filesystem::copy_file(program, copy, ec);
  if (ec) return;
  log_ = folder / "program_output.txt";
  pid_ = fork();
  // The parent returns here, also when fork failed with -1.
  if (pid_ != 0) return;
  // Ends with the test, however the test ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int out = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  setenv("DISPLAY", display.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("HOME", folder.c_str(), 1);
  // No accessibility bus to look for.
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("QT_ACCESSIBILITY", "0", 1);
  unsetenv("SESSION_MANAGER");
  chdir(folder.c_str());
  execl(copy.c_str(), copy.c_str(), static_cast<char*>(nullptr));
  // Reached only when execl fails; WaitEnd then reports 127.
  _exit(127);
}

ProgramRun::~ProgramRun() {
  if (pid_ <= 0) return;
  int status;
  if (waitpid(pid_, &status, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
}

bool ProgramRun::Running() {
  if (pid_ <= 0) return false;
  int status;
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  // A reaped id cannot be waited on again, so it is cleared and later calls return false.
  if (r == pid_) pid_ = -1;
  return r == 0;
}

bool ProgramRun::WaitEnd(int seconds, int& exitCode) {
  int status = 0;
  const bool ended = WaitFor(
      [&] {
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        return r == pid_;
      },
      std::chrono::seconds(seconds));
  if (ended) {
    // A signal death maps to 128 plus the signal, e.g. SIGKILL (9) gives 137.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
  }
  return ended;
}

std::string ProgramRun::Output() const { return log_.empty() ? std::string() : ReadFile(log_); }

}  // namespace rd
