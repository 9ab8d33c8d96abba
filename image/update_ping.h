#pragma once
// The update window's ping loop, without the window: echo requests to the
// device until two answered or 5 s passed. The pinger and the clock are
// passed in, so a test replaces both and no time really passes.
#include <cstdint>
#include <string>

#include "platform/core/ping.h"

namespace image {

// Time and waiting as the ping loop sees them.
class TPing_Clock {
 public:
  virtual ~TPing_Clock() = default;
  virtual int64_t Now_Ms() = 0;
  // Sleeps `ms` and lets the window system handle what is waiting.
  virtual void Pause(int ms) = 0;
};

// The steady clock with a real sleep; `process` (may be empty) handles the
// window messages after each pause.
class TSystem_Ping_Clock : public TPing_Clock {
 public:
  explicit TSystem_Ping_Clock(void (*process)() = nullptr) : process_(process) {}
  int64_t Now_Ms() override;
  void Pause(int ms) override;

 private:
  void (*process_)();
};

// A pinger that sends each echo request of `inner` from a thread of its own
// and meanwhile lets the window handle its events (`process`, may be empty)
// every 10 ms: the window answers while a request waits for its reply, as it
// does while the update program runs. One request at a time; the thread
// touches nothing but the request.
class TAnswering_Pinger : public plat::Pinger {
 public:
  TAnswering_Pinger(plat::Pinger& inner, void (*process)()) : inner_(inner), process_(process) {}
  plat::EchoResult Echo(std::string_view ipv4, std::chrono::milliseconds timeout) override;

 private:
  plat::Pinger& inner_;
  void (*process_)();
};

constexpr int kPing_Attempt_Ms = 400;
constexpr int kPing_Total_Ms = 5000;
constexpr int kPing_Step_Ms = 10;

// Sets ping_res to 0, then sends echo requests to `address`: a reply with data
// sets it to 1, a reply without data (time-out) to 2; it stops after the
// second answered request or once 5000 ms have passed. A request the pinger
// cannot send at all ends the loop at once and leaves ping_res as it was.
// True when the latest reply had data.
bool Send_Ping_Loop(const std::string& address, plat::Pinger& pinger, TPing_Clock& clock, int32_t& ping_res);

}  // namespace image
