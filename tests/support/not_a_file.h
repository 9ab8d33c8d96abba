#pragma once
// What stands in a file's place in the tests of its readers: a FIFO, a folder, a
// loop of links or a file past the reader's limit (sparse, so no disk is used),
// and the message a reader gives for it after the file's name.
//
// The FIFO is held open by a writer that never writes. A reader that waits on it
// would wait for ever; after `bound` the writer goes, so such a reader sees the
// FIFO's end and its test fails rather than hangs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

enum class TNotAFile { Fifo, Folder, LinkLoop, Larger };

inline const char* Name(TNotAFile kind) {
  switch (kind) {
    case TNotAFile::Fifo:
      return "a FIFO";
    case TNotAFile::Folder:
      return "a folder";
    case TNotAFile::LinkLoop:
      return "a loop of links";
    case TNotAFile::Larger:
      return "a file past the limit";
  }
  return "";
}

class TNotAFileInPlace {
 public:
  // `limit` is the reader's, in whole MiB; a larger file passes it by one byte.
  TNotAFileInPlace(const std::filesystem::path& path, TNotAFile kind, uint64_t limit,
                   std::chrono::seconds bound = std::chrono::seconds(10))
      : path_(path), kind_(kind), limit_(limit) {
    std::error_code ec;
    switch (kind) {
      case TNotAFile::Fifo:
        if (::mkfifo(path.c_str(), 0644) == 0)
          writer_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        made_ = writer_ >= 0;
        watchdog_ = std::thread([this, bound] {
          std::unique_lock<std::mutex> lock(mutex_);
          ended_.wait_for(lock, bound, [this] { return done_; });
          ::close(writer_);
        });
        break;
      case TNotAFile::Folder:
        made_ = std::filesystem::create_directory(path, ec);
        break;
      case TNotAFile::LinkLoop:
        std::filesystem::create_symlink(path.filename(), path, ec);
        made_ = !ec;
        break;
      case TNotAFile::Larger: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        made_ = fd >= 0 && ::ftruncate(fd, off_t(limit + 1)) == 0;
        if (fd >= 0) ::close(fd);
        break;
      }
    }
  }
  ~TNotAFileInPlace() {
    if (watchdog_.joinable()) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
      }
      ended_.notify_all();
      watchdog_.join();
    }
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  TNotAFileInPlace(const TNotAFileInPlace&) = delete;
  TNotAFileInPlace& operator=(const TNotAFileInPlace&) = delete;

  bool Made() const { return made_; }
  // The reader's message: the file's name, then why it is not read.
  std::string Message() const {
    switch (kind_) {
      case TNotAFile::Fifo:
        return path_.string() + ": Not a regular file";
      case TNotAFile::Folder:
        return path_.string() + ": " + std::strerror(EISDIR);
      case TNotAFile::LinkLoop:
        return path_.string() + ": " + std::strerror(ELOOP);
      case TNotAFile::Larger:
        return path_.string() + ": " + std::strerror(EFBIG) + " (more than " + std::to_string(limit_ >> 20) +
               " MiB)";
    }
    return "";
  }

 private:
  std::filesystem::path path_;
  TNotAFile kind_;
  uint64_t limit_;
  bool made_ = false;
  int writer_ = -1;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread watchdog_;
};

inline constexpr TNotAFile kNotAFiles[] = {TNotAFile::Fifo, TNotAFile::Folder, TNotAFile::LinkLoop,
                                           TNotAFile::Larger};
