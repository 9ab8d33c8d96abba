#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "platform/core/scope_guard.h"

namespace plat {

namespace {

std::string sysMessage(int err) { return std::strerror(err); }

bool writeAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

// The file a write to `path` lands in: symbolic links are followed to the end,
// also when the last one points at a file that does not exist yet.
bool resolveLinks(std::filesystem::path& path, int& err) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return true;
    std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) {
      err = ec.value();
      return false;
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  err = ELOOP;
  return false;
}

// Makes the rename itself survive a power loss. A file system that cannot sync
// a folder says so with EINVAL; that is no failure of the write.
bool syncFolder(const std::filesystem::path& dir, int& err) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  err = errno;
  ::close(fd);
  return ok;
}

// Why a write into the existing `path` is refused, or 0. The folder's write right
// would let a rename replace a file its owner made read-only; such a file is
// refused as a write into it would be. Without any write bit it counts as
// read-only also for the superuser.
int writeDenied(const std::filesystem::path& path, const struct stat& st) {
  return ::access(path.c_str(), W_OK) != 0 ? errno : (st.st_mode & 0222) == 0 ? EACCES : 0;
}

using TDeadline = std::chrono::steady_clock::time_point;

std::function<TDeadline()> gLockNow;
std::function<void(std::chrono::microseconds)> gLockPause;

TDeadline lockNow() { return gLockNow ? gLockNow() : std::chrono::steady_clock::now(); }

// A user action under way on this thread, and its deadline once its first
// save has asked for it.
thread_local bool tInAction = false;
thread_local std::optional<TDeadline> tActionDeadline;

// The deadline of a save that starts now: its action's, or its own.
TDeadline lockDeadline() {
  if (!tInAction) return lockNow() + kLockPatience;
  if (!tActionDeadline) tActionDeadline = lockNow() + kLockPatience;
  return *tActionDeadline;
}

// Locks `fd` with `op`, trying again until `until` (once at least): 0, or the
// errno of the last try, EWOULDBLOCK when another still holds the lock.
int lockBy(int fd, int op, TDeadline until) {
  auto pause = std::chrono::microseconds(500);
  for (;;) {
    if (::flock(fd, op | LOCK_NB) == 0) return 0;
    const int err = errno;
    if (err == EINTR) continue;
    if (err != EWOULDBLOCK || lockNow() >= until) return err;
    if (gLockPause) gLockPause(pause);
    else std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(8000));
  }
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock of a folder that keeps a clean-up from seeing a temporary between its
// creation and its own lock: saves hold it shared while they make one, a clean-up
// holds it alone while it looks. Where the folder cannot take it, or not by
// `until`, it is not held.
class TFolderLock {
 public:
  TFolderLock(const std::filesystem::path& dir, int op, TDeadline until)
      : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0 && lockBy(fd_, op, until) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~TFolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_;
};

// `entry` is a name this program gives the temporaries of `target`.
bool isTemporaryOf(std::string_view entry, std::string_view target) {
  const std::string prefix = "." + std::string(target) + ".tmp";
  if (entry.size() <= prefix.size() || entry.size() > prefix.size() + 6 ||
      entry.substr(0, prefix.size()) != prefix)
    return false;
  for (char c : entry.substr(prefix.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

// A temporary of `target` in `dir` with a fresh name, made by `create` (which
// answers a descriptor of it, or minus an errno) and locked while it lives.
// Made under the folder's lock, no clean-up sees it before its own lock; where
// that lock is not had by `until`, a clean-up may take it first, which its
// name shows once it is locked, and another one is made.
class TTemporary {
 public:
  template <class Create>
  TTemporary(const std::filesystem::path& dir, const std::string& target, TDeadline until, Create create) {
    std::random_device rd;
    TFolderLock making(dir, LOCK_SH, until);
    for (int attempt = 0; attempt < 10; ++attempt) {
      path_ = dir / ("." + target + ".tmp" + std::to_string(rd() % 1000000));
      const int fd = create(path_);
      if (fd < 0) {
        err_ = -fd;
        if (err_ == EEXIST || (err_ == ENOENT && !making.Held())) continue;
        return;
      }
      // Nobody but a clean-up taking it has a reason to hold it, and that only
      // for a moment (past `until` the clean-up has it, and another is made).
      // Where files take no lock it stays unlocked.
      struct stat held, named;
      if (lockBy(fd, LOCK_EX, until) != EWOULDBLOCK && ::fstat(fd, &held) == 0 &&
          ::lstat(path_.c_str(), &named) == 0 && sameFile(held, named)) {
        fd_ = fd;
        err_ = 0;
        return;
      }
      ::close(fd);
      err_ = EEXIST;
    }
  }
  ~TTemporary() { Close(); }
  TTemporary(const TTemporary&) = delete;
  TTemporary& operator=(const TTemporary&) = delete;
  bool Made() const { return err_ == 0; }
  int Error() const { return err_; }
  int Fd() const { return fd_; }
  const std::filesystem::path& Path() const { return path_; }
  // Ends the lock: only once the temporary has left its name.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  int err_ = EEXIST;
};

// A descriptor of `p` (a plain file, or a folder with `folder`), locked, when no
// save holds it; else -1. The name is checked once locked, since a save moves
// its temporary to the final name before it lets go.
int lockLeftover(const std::filesystem::path& p, bool folder) {
  struct stat st, held;
  if (::lstat(p.c_str(), &st) != 0 || (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))) return -1;
  const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(p.c_str(), &st) == 0 &&
      sameFile(st, held))
    return fd;
  ::close(fd);
  return -1;
}

// Calls `drop` with every entry of `dir` that is a temporary of `target` of the
// kind asked for, which no save writes any more. The entry stays locked during
// the call, and no save makes a temporary in `dir` meanwhile. Without the
// folder's lock by `until` nothing is dropped: a later save does it.
template <class Drop>
void forLeftovers(const std::filesystem::path& dir, const std::string& target, bool folders, TDeadline until,
                  Drop drop) {
  TFolderLock looking(dir, LOCK_EX, until);
  if (!looking.Held()) return;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!isTemporaryOf(it->path().filename().string(), target)) continue;
    const int fd = lockLeftover(it->path(), folders);
    if (fd < 0) continue;
    drop(it->path());
    ::close(fd);
  }
}

void removeFileLeftovers(const std::filesystem::path& dir, const std::string& target, TDeadline until) {
  forLeftovers(dir, target, false, until, [](const std::filesystem::path& p) { ::unlink(p.c_str()); });
}

}  // namespace

TSaveAction::TSaveAction() : outer_(!tInAction) {
  tInAction = true;
  if (outer_) tActionDeadline.reset();
}

TSaveAction::~TSaveAction() {
  if (!outer_) return;
  tInAction = false;
  tActionDeadline.reset();
}

void SetLockClockOverride(std::function<std::chrono::steady_clock::time_point()> now,
                          std::function<void(std::chrono::microseconds)> pause) {
  gLockNow = std::move(now);
  gLockPause = std::move(pause);
}

void RemoveSaveLeftovers(const std::filesystem::path& path) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  removeFileLeftovers(dir, path.filename().string(), lockDeadline());
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string& error) {
  std::filesystem::path target = path;
  int err = 0;
  if (!resolveLinks(target, err)) {
    error = path.string() + ": " + sysMessage(err);
    return false;
  }
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  // A file that is there keeps its permission bits; the temporary one is private
  // until it has them. A new file gets the usual default through the umask.
  struct stat old;
  const bool hadFile = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (hadFile) {
    if (const int denied = writeDenied(target, old); denied != 0) {
      error = path.string() + ": " + sysMessage(denied);
      return false;
    }
  }
  const TDeadline until = lockDeadline();
  removeFileLeftovers(dir, target.filename().string(), until);
  TTemporary tmp(dir, target.filename().string(), until, [&](const std::filesystem::path& p) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, hadFile ? 0600 : 0666);
    return fd >= 0 ? fd : -errno;
  });
  if (!tmp.Made()) {
    error = path.string() + ": " + sysMessage(tmp.Error());
    return false;
  }
  const int fd = tmp.Fd();
  bool ok = (!hadFile || ::fchmod(fd, old.st_mode & 07777) == 0) && writeAll(fd, data) && ::fsync(fd) == 0;
  err = errno;
  if (ok && ::rename(tmp.Path().c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  // Unlocked only once renamed; after a good fsync the close loses nothing.
  if (!ok) ::unlink(tmp.Path().c_str());
  tmp.Close();
  if (!ok) {
    error = path.string() + ": " + sysMessage(err);
    return false;
  }
  if (!syncFolder(dir, err)) {
    error = path.string() + ": " + sysMessage(err);
    return false;
  }
  return true;
}

namespace {

bool isOwn(const std::string& name, const std::vector<TFileData>& files) {
  return std::any_of(files.begin(), files.end(), [&](const TFileData& f) { return f.name == name; });
}

// Links every entry of `from` into `to`, a new folder: files by a hard link, so
// they stay the same files; folders made anew with their permission bits. The
// unit's own files are left out at the top. On failure `failed` names the entry.
bool linkEntries(const std::filesystem::path& from, const std::filesystem::path& to,
                 const std::vector<TFileData>* own, std::filesystem::path& failed, int& err) {
  std::error_code ec;
  std::filesystem::directory_iterator it(from, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (own && isOwn(name, *own)) continue;
    const std::filesystem::path source = it->path(), copy = to / name;
    struct stat st;
    bool ok = ::lstat(source.c_str(), &st) == 0;
    if (ok && S_ISDIR(st.st_mode)) {
      ok = ::mkdir(copy.c_str(), 0700) == 0;
      if (ok && !linkEntries(source, copy, nullptr, failed, err)) return false;
      ok = ok && syncFolder(copy, err) && ::chmod(copy.c_str(), st.st_mode & 07777) == 0;
    } else if (ok) {
      ok = ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, copy.c_str(), 0) == 0;
    }
    if (!ok) {
      err = errno;
      failed = source;
      return false;
    }
  }
  if (ec) {
    err = ec.value();
    failed = from;
  }
  return !ec;
}

// `copy` is a former state of the folder `live`, or a fresh one that never took
// its place. Removes from it what `live` holds as well (the same file, not only
// the same bytes), the unit's own files at its top and the folders left empty.
// With `changedGoBack` (the old folder just replaced) an entry that differs was
// changed in `live` while the new folder was made, and goes back there; without
// it nobody knows which is newer, and it stays.
void dropCopy(const std::filesystem::path& copy, const std::filesystem::path& live,
              const std::vector<TFileData>* own, bool changedGoBack) {
  std::error_code ec;
  std::vector<std::filesystem::path> entries;
  for (std::filesystem::directory_iterator it(copy, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  for (const std::filesystem::path& entry : entries) {
    const std::filesystem::path there = live / entry.filename();
    struct stat st, liveSt;
    if (::lstat(entry.c_str(), &st) != 0) continue;
    const bool inLive = ::lstat(there.c_str(), &liveSt) == 0;
    if (S_ISDIR(st.st_mode)) {
      if (inLive && S_ISDIR(liveSt.st_mode)) {
        // A copy of a read-only folder is opened up to be emptied, and closed
        // again if something in it stays.
        const bool closed = (st.st_mode & S_IRWXU) != S_IRWXU;
        if (closed) ::chmod(entry.c_str(), (st.st_mode & 07777) | S_IRWXU);
        dropCopy(entry, there, nullptr, changedGoBack);
        if (::rmdir(entry.c_str()) != 0 && closed) ::chmod(entry.c_str(), st.st_mode & 07777);
      } else if (changedGoBack && !inLive) {
        ::rename(entry.c_str(), there.c_str());
      }
    } else if ((own && isOwn(entry.filename().string(), *own)) || (inLive && sameFile(st, liveSt))) {
      ::unlink(entry.c_str());
    } else if (changedGoBack && (!inLive || !S_ISDIR(liveSt.st_mode))) {
      ::rename(entry.c_str(), there.c_str());
    }
  }
  ::rmdir(copy.c_str());
}

// Writes one of the unit's files into the fresh folder, with the old file's
// permission bits when there was one (`mode` then holds them, else -1).
bool writeNewFile(const std::filesystem::path& path, std::string_view data, int mode, int& err) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode >= 0 ? 0600 : 0666);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = (mode < 0 || ::fchmod(fd, mode_t(mode)) == 0) && writeAll(fd, data) && ::fsync(fd) == 0;
  err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  return ok;
}

// Makes the folder `p` for a TTemporary: a descriptor of it, or minus an errno.
int makeFolder(const std::filesystem::path& p, mode_t mode) {
  if (::mkdir(p.c_str(), mode) != 0) return -errno;
  const int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) return fd;
  const int err = errno;
  ::rmdir(p.c_str());
  return -err;
}

// A descriptor of the folder `p`, locked, once no other save holds it; -1 when
// it cannot be locked. Held by another beyond `until`, it is locked shared where
// it can be, which still keeps every clean-up off it.
int lockFolder(const std::filesystem::path& p, TDeadline until) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat held, named;
    const int err = lockBy(fd, LOCK_EX, until);
    if (err != 0 && (err != EWOULDBLOCK || lockBy(fd, LOCK_SH, until) != 0)) {
      ::close(fd);
      return -1;
    }
    // Another save may have put a new folder in its place meanwhile.
    if (::fstat(fd, &held) == 0 && ::lstat(p.c_str(), &named) == 0 && sameFile(held, named)) return fd;
    ::close(fd);
  }
  return -1;
}

// Puts `fresh` in the place of the folder `live`. Where the file system cannot
// exchange the two names, `live` first moves aside, over an empty temporary
// folder made for it (`aside`). `old` then names where the old entries are.
bool takePlace(const std::filesystem::path& fresh, const std::filesystem::path& live, bool hadFolder,
               TDeadline until, std::unique_ptr<TTemporary>& aside, std::filesystem::path& old, int& err) {
  if (!hadFolder) {
    if (::rename(fresh.c_str(), live.c_str()) == 0) return true;
    err = errno;
    return false;
  }
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, live.c_str(), RENAME_EXCHANGE) == 0) {
    old = fresh;
    return true;
  }
  err = errno;
  if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) return false;
  aside = std::make_unique<TTemporary>(live.parent_path(), live.filename().string(), until,
                                       [](const std::filesystem::path& p) { return makeFolder(p, 0700); });
  if (!aside->Made()) {
    err = aside->Error();
    return false;
  }
  if (::rename(live.c_str(), aside->Path().c_str()) != 0) {
    err = errno;
    ::rmdir(aside->Path().c_str());
    return false;
  }
  if (::rename(fresh.c_str(), live.c_str()) != 0) {
    err = errno;
    ::rename(aside->Path().c_str(), live.c_str());
    return false;
  }
  old = aside->Path();
  return true;
}

}  // namespace

bool WriteFilesAtomic(const std::filesystem::path& folder, const std::vector<TFileData>& files,
                      std::string& error) {
  std::filesystem::path live = folder;
  int err = 0;
  auto fail = [&](const std::filesystem::path& what, int e) {
    error = what.string() + ": " + sysMessage(e);
    return false;
  };
  if (!resolveLinks(live, err)) return fail(folder, err);
  std::filesystem::path parent = live.parent_path();
  if (parent.empty()) parent = ".";
  const std::string name = live.filename().string();

  struct stat old;
  const bool hadFolder = ::lstat(live.c_str(), &old) == 0;
  if (hadFolder && !S_ISDIR(old.st_mode)) return fail(folder, ENOTDIR);
  if (hadFolder) {
    if (const int denied = writeDenied(live, old); denied != 0) return fail(folder, denied);
  }
  std::vector<int> modes(files.size(), -1);
  for (size_t i = 0; hadFolder && i < files.size(); ++i) {
    const std::filesystem::path file = live / files[i].name;
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) return fail(folder / files[i].name, EISDIR);
    if (!S_ISREG(st.st_mode)) continue;  // a link in a file's place gives way to the file
    if (const int denied = writeDenied(file, st); denied != 0) return fail(folder / files[i].name, denied);
    modes[i] = int(st.st_mode & 07777);
  }

  // What stopped saves left: fresh or old folders beside this one, and
  // temporaries of the unit's files in it.
  const TDeadline until = lockDeadline();
  forLeftovers(parent, name, true, until,
               [&](const std::filesystem::path& p) { dropCopy(p, live, &files, false); });
  for (const TFileData& f : files) removeFileLeftovers(live, f.name, until);

  TTemporary fresh(parent, name, until, [](const std::filesystem::path& p) { return makeFolder(p, 0777); });
  if (!fresh.Made()) return fail(folder, fresh.Error());
  std::filesystem::path failed = folder;
  bool ok = true;
  for (size_t i = 0; ok && i < files.size(); ++i) {
    ok = writeNewFile(fresh.Path() / files[i].name, files[i].data, modes[i], err);
    if (!ok) failed = folder / files[i].name;
  }
  if (ok && hadFolder) {
    ok = linkEntries(live, fresh.Path(), &files, failed, err);
    if (ok && ::chmod(fresh.Path().c_str(), old.st_mode & 07777) != 0) {
      ok = false;
      err = errno;
    }
  }
  if (ok && ::fsync(fresh.Fd()) != 0 && errno != EINVAL) {
    ok = false;
    err = errno;
  }
  // The old folder takes the fresh one's name: locked from before, so that no
  // clean-up takes it while its entries are sorted out.
  const int oldLock = ok && hadFolder ? lockFolder(live, until) : -1;
  std::unique_ptr<TTemporary> aside;
  std::filesystem::path oldEntries;
  ok = ok && takePlace(fresh.Path(), live, hadFolder, until, aside, oldEntries, err);
  if (!ok) dropCopy(fresh.Path(), live, &files, false);
  fresh.Close();
  const bool synced = ok && syncFolder(parent, err);
  if (!oldEntries.empty()) dropCopy(oldEntries, live, &files, true);
  if (oldLock >= 0) ::close(oldLock);
  if (!ok) return fail(failed, err);
  return synced || fail(folder, err);
}

namespace {

std::string limitText(uint64_t limit) {
  const uint64_t MiB = uint64_t(1) << 20;
  return limit % MiB == 0 ? std::to_string(limit / MiB) + " MiB" : std::to_string(limit) + " bytes";
}

}  // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::string& data, std::string& error, uint64_t limit) {
  data.clear();
  auto fail = [&](const std::string& why) {
    data.clear();
    error = path.string() + ": " + why;
    return false;
  };
  auto tooLarge = [&] { return fail(sysMessage(EFBIG) + " (more than " + limitText(limit) + ")"); };
  // Not blocking: a FIFO or a device in the file's place opens at once and is
  // refused by what the descriptor itself is, not by a look at the name before.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(sysMessage(errno));
  TScopeGuard closer([fd] { ::close(fd); });
  struct stat st;
  if (::fstat(fd, &st) != 0) return fail(sysMessage(errno));
  if (S_ISDIR(st.st_mode)) return fail(sysMessage(EISDIR));
  if (!S_ISREG(st.st_mode)) return fail("Not a regular file");
  if (uint64_t(st.st_size) > limit) return tooLarge();
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  data.reserve(size_t(st.st_size));
  char buf[65536];
  // One byte past the limit tells a file that grew beyond it while read.
  for (;;) {
    const uint64_t room = limit + 1 - data.size();
    const ssize_t n = ::read(fd, buf, size_t(std::min<uint64_t>(sizeof buf, room)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(sysMessage(errno));
    }
    if (n == 0) break;
    data.append(buf, size_t(n));
    if (data.size() > limit) return tooLarge();
  }
  return true;
}

namespace {

std::u32string folded(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size())).toCaseFolded().toStdU32String();
}

void sortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::u32string fa = folded(a), fb = folded(b);
    return fa != fb ? fa < fb : a < b;
  });
}

}  // namespace

bool FileExists(const std::filesystem::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool DirectoryExists(const std::filesystem::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::filesystem::path& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  return errno == EEXIST && DirectoryExists(path);
}

bool ForceDirectories(const std::filesystem::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return DirectoryExists(path);
}

std::vector<std::string> SubFolders(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeEc;
    if (it->is_directory(typeEc)) names.push_back(name);
  }
  sortNames(names);
  return names;
}

bool MatchesMask(std::string_view name, std::string_view pattern) { return MatchesWildcard(name, pattern, true); }

bool MatchesWildcard(std::string_view name, std::string_view pattern, bool ignoreCase) {
  auto wide = [&](std::string_view s) {
    return ignoreCase ? folded(s) : QString::fromUtf8(s.data(), qsizetype(s.size())).toStdU32String();
  };
  const std::u32string n = wide(name), p = wide(pattern);
  // Greedy wildcard match with one back-track point for the last "*".
  size_t ni = 0, pi = 0, starP = std::u32string::npos, starN = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == U'?' || p[pi] == n[ni])) {
      ++ni;
      ++pi;
    } else if (pi < p.size() && p[pi] == U'*') {
      starP = pi++;
      starN = ni;
    } else if (starP != std::u32string::npos) {
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == U'*') ++pi;
  return pi == p.size();
}

std::vector<std::string> FindFiles(const std::filesystem::path& folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    std::string name = it->path().filename().string();
    if (MatchesMask(name, pattern)) names.push_back(name);
  }
  sortNames(names);
  return names;
}

bool CopyFileTo(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite,
                uint64_t limit, std::string& error) {
  if (!overwrite && FileExists(to)) {
    error = to.string() + ": " + sysMessage(EEXIST);
    return false;
  }
  std::string data;
  if (!ReadFileBytes(from, data, error, limit)) return false;
  return WriteFileAtomic(to, data, error);
}

bool DeleteFile(const std::filesystem::path& path, std::string& error) {
  if (::unlink(path.c_str()) == 0) return true;
  error = path.string() + ": " + sysMessage(errno);
  return false;
}

}  // namespace plat
