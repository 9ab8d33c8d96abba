#pragma once
// A pseudo-terminal pair for serial-port tests: the test holds the master side
// and plays the device; Name() is the device the port under test opens.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace kt_test {

class Pty {
 public:
  Pty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) name_ = ::ptsname(master_);
  }
  ~Pty() {
    if (master_ >= 0) ::close(master_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  const std::string& Name() const { return name_; }
  void Send(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // Reads and drops what the port sent until nothing more comes.
  void Drain() {
    char buf[4096];
    pollfd pf{master_, POLLIN, 0};
    while (::poll(&pf, 1, 20) > 0 && ::read(master_, buf, sizeof buf) > 0) {
    }
  }
  // Reads what the port sent as one piece: waits up to `firstMs` for its first
  // byte, then takes bytes until `quietMs` pass without one.
  std::string ReceivePiece(int quietMs = 5, int firstMs = 10000) {
    std::string got;
    int wait = firstMs;
    for (;;) {
      pollfd pf{master_, POLLIN, 0};
      if (::poll(&pf, 1, wait) <= 0) return got;
      char buf[4096];
      const ssize_t r = ::read(master_, buf, sizeof buf);
      if (r <= 0) return got;
      got.append(buf, size_t(r));
      wait = quietMs;
    }
  }
  // Reads until `n` bytes arrived, within a bound a loaded machine keeps.
  std::string Receive(size_t n) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (got.size() < n && std::chrono::steady_clock::now() < end) {
      pollfd pf{master_, POLLIN, 0};
      if (::poll(&pf, 1, 50) > 0) {
        char buf[256];
        const ssize_t r = ::read(master_, buf, sizeof buf);
        if (r > 0) got.append(buf, size_t(r));
      }
    }
    return got;
  }

 private:
  int master_ = -1;
  std::string name_;
};

}  // namespace kt_test
