/*
 * Runs the update window's ping loop against an abstract pinger and clock. TSystem_Ping_Clock
 * sleeps on the steady clock and then pumps window messages. TAnswering_Pinger runs each echo on a
 * worker thread and pumps messages every kPing_Step_Ms until the echo is done. Send_Ping_Loop
 * drives both and records the last outcome in ping_res for the caller.
 */
#include "image/update_ping.h"

#include <chrono>
#include <future>
#include <thread>

namespace image {

int64_t TSystem_Ping_Clock::Now_Ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TSystem_Ping_Clock::Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  // Messages are handled after the sleep, so each pause lets the window repaint and react.
  if (process_) process_();
}

plat::EchoResult TAnswering_Pinger::Echo(std::string_view ipv4, std::chrono::milliseconds timeout) {
  // The address is copied into a std::string, so the thread does not depend on the caller's
  // string_view.
  std::future<plat::EchoResult> answer =
      std::async(std::launch::async,
                 [this, address = std::string(ipv4), timeout] { return inner_.Echo(address, timeout); });
  while (answer.wait_for(std::chrono::milliseconds(kPing_Step_Ms)) != std::future_status::ready)
    if (process_) process_();
  // get returns the inner result or rethrows an exception from the thread.
  return answer.get();
}

bool Send_Ping_Loop(const std::string& address, plat::Pinger& pinger, TPing_Clock& clock, int32_t& ping_res) {
  ping_res = 0;
  const int64_t start = clock.Now_Ms();
  int successes = 0;
  for (;;) {
    const int64_t attempt = clock.Now_Ms();
    const plat::EchoResult r = pinger.Echo(address, plat::kPingTimeout);
    if (r.outcome == plat::EchoOutcome::NotSent) return false;
    // From here ping_res is 1 or 2, so the pause loop below runs once, for kPing_Step_Ms, per
    // request.
    ping_res = (r.outcome == plat::EchoOutcome::Reply && r.bytes > 0) ? 1 : 2;
    do {
      clock.Pause(kPing_Step_Ms);
    } while (ping_res == 0 && clock.Now_Ms() - attempt <= kPing_Attempt_Ms);
    // Successes need not follow each other. Reply, time-out, reply stops after the third request
    // with ping_res 1.
    if (ping_res == 1 && ++successes >= 2) break;
    // Checked only after a request, so the last request may end past kPing_Total_Ms.
    if (clock.Now_Ms() - start > kPing_Total_Ms) break;
  }
  return ping_res == 1;
}

}  // namespace image
