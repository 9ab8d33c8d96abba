#pragma once
// Another process that holds a lock (`flock`) of a folder, as an outside
// program may. It lets go after 20 seconds at the latest, so that a save that
// waits for it ends the test instead of hanging it; StillHeld() then says no.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kt_test {

// A lock another program may hold: of a folder or of its bin/, shared or alone.
struct HeldLock {
  const char* sub;  // "" for the folder itself
  int op;
  std::string Name() const { return std::string("locked: /") + sub + (op == LOCK_SH ? " shared" : " alone"); }
};
inline constexpr HeldLock kHeldLocks[] = {{"", LOCK_SH}, {"", LOCK_EX}, {"bin", LOCK_SH}, {"bin", LOCK_EX}};

class FolderLocker {
 public:
  // `op` is LOCK_SH or LOCK_EX.
  FolderLocker(const std::filesystem::path& folder, int op) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      const char locked = fd >= 0 && ::flock(fd, op) == 0 ? 1 : 0;
      (void)!::write(ready[1], &locked, 1);
      ::sleep(20);
      ::_exit(0);
    }
    ::close(ready[1]);
    char locked = 0;
    locked_ = pid_ > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 1;
    ::close(ready[0]);
  }
  ~FolderLocker() { Release(); }
  FolderLocker(const FolderLocker&) = delete;
  FolderLocker& operator=(const FolderLocker&) = delete;

  bool Locked() const { return locked_; }
  bool StillHeld() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) == 0) return pid_ > 0;
    pid_ = -1;
    return false;
  }
  void Release() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool locked_ = false;
};

}  // namespace kt_test
