#pragma once
// A periodic tick on the main thread (the stand-in for small ticker threads
// that only ever ran their work on the main thread).
#include <functional>
#include <memory>

class QTimer;

class TTicker {
 public:
  explicit TTicker(int intervalMs = 30, std::function<void()> onTick = {});
  ~TTicker();
  TTicker(const TTicker&) = delete;
  TTicker& operator=(const TTicker&) = delete;

  void Start();
  void Stop();
  bool Active() const;
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  // Runs one tick now (what the timer does each interval).
  void Tick();

  std::function<void()> OnTick;

 private:
  int interval_;
  std::unique_ptr<QTimer> timer_;
};
