#pragma once
// A timer on the main thread with the framework's rules: it runs while
// Enabled and Interval > 0; enabling a stopped timer starts a fresh countdown
// of the current interval, enabling a running one changes nothing; a new
// interval restarts the countdown. An exception in OnTimer is shown in an
// error box and the timer goes on.
#include <memory>

#include "platform/ui/control.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  // Whether a countdown is running now.
  bool Running() const;
  // Milliseconds until the next tick, -1 when not running.
  int RemainingTime() const;
  TNotifyEvent OnTimer;

 private:
  friend class FakeTimeAccess;
  void Update();
  void Fire();
  struct Impl;
  std::unique_ptr<Impl> d_;
  bool enabled_ = true;
  int interval_ = 1000;
};

namespace plat {

// For its scope, every TTimer counts down on a clock of the test's instead
// of the window system's: time moves only by Advance, which runs the ticks
// that fall due in their order.
class FakeTimers {
 public:
  FakeTimers();
  ~FakeTimers();
  FakeTimers(const FakeTimers&) = delete;
  FakeTimers& operator=(const FakeTimers&) = delete;
  void Advance(int ms);
  long long Now() const { return now_; }

 private:
  long long now_ = 0;
};

// Milliseconds on the clock the timers run on: the fake clock while there is
// one, else a monotonic clock of the process.
long long ClockMs();

}  // namespace plat
