#pragma once
// Two pieces of work timed in turns in the same run, so that a busy machine
// weighs on both alike: the best time per call of each over several rounds.
#include <algorithm>
#include <chrono>
#include <utility>

template <class A, class B>
std::pair<double, double> BestInTurns(A a, B b, int rounds = 7, int calls = 10) {
  using Clock = std::chrono::steady_clock;
  auto time = [&](auto& f) {
    const auto t0 = Clock::now();
    for (int i = 0; i < calls; ++i) f();
    return std::chrono::duration<double>(Clock::now() - t0).count() / calls;
  };
  a();
  b();
  double bestA = 1e9, bestB = 1e9;
  for (int r = 0; r < rounds; ++r) {
    bestA = std::min(bestA, time(a));
    bestB = std::min(bestB, time(b));
  }
  return {bestA, bestB};
}
