#pragma once
// A clock for the saves' waits for folder locks that passes no real time: a
// wait for a lock held elsewhere runs to its deadline at once, and Waited()
// tells how long the saves would have waited in all.
#include <chrono>

#include "platform/core/files.h"

namespace kt_test {

class FakeLockClock {
 public:
  FakeLockClock() {
    plat::SetLockClockOverride([this] { return start_ + waited_; },
                               [this](std::chrono::microseconds pause) { waited_ += pause; });
  }
  ~FakeLockClock() { plat::SetLockClockOverride({}, {}); }
  FakeLockClock(const FakeLockClock&) = delete;
  FakeLockClock& operator=(const FakeLockClock&) = delete;

  std::chrono::microseconds Waited() const { return waited_; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::microseconds waited_{0};
};

}  // namespace kt_test
