#include "platform/core/files.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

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
  // The folder's write right would let the rename replace a file its owner made
  // read-only; such a file is refused as a write into it would be. Without any
  // write bit it counts as read-only also for the superuser.
  if (hadFile) {
    const int denied = ::access(target.c_str(), W_OK) != 0 ? errno : (old.st_mode & 0222) == 0 ? EACCES : 0;
    if (denied != 0) {
      error = path.string() + ": " + sysMessage(denied);
      return false;
    }
  }
  std::random_device rd;
  std::filesystem::path tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 10; ++attempt) {
    tmp = dir / ("." + target.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, hadFile ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = path.string() + ": " + sysMessage(errno);
    return false;
  }
  bool ok = (!hadFile || ::fchmod(fd, old.st_mode & 07777) == 0) && writeAll(fd, data) && ::fsync(fd) == 0;
  err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    error = path.string() + ": " + sysMessage(err);
    return false;
  }
  if (!syncFolder(dir, err)) {
    error = path.string() + ": " + sysMessage(err);
    return false;
  }
  return true;
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& data, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path.string() + ": " + sysMessage(errno);
    return false;
  }
  data.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = path.string() + ": " + sysMessage(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    data.append(buf, size_t(n));
  }
  ::close(fd);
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
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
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
                std::string& error) {
  if (!overwrite && (FileExists(to) || DirectoryExists(to))) {
    error = to.string() + ": " + sysMessage(EEXIST);
    return false;
  }
  std::string data;
  if (!ReadFileBytes(from, data, error)) return false;
  return WriteFileAtomic(to, data, error);
}

bool DeleteFile(const std::filesystem::path& path, std::string& error) {
  if (::unlink(path.c_str()) == 0) return true;
  error = path.string() + ": " + sysMessage(errno);
  return false;
}

}  // namespace plat
