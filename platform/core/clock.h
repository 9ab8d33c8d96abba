#pragma once
// The system tick count: milliseconds since an arbitrary start, 32 bits,
// wrapping. Tests replace it with a clock of their own.
#include <cstdint>
#include <functional>

namespace plat {

uint32_t TickCount();
// Until cleared (an empty function clears), TickCount answers from `clock`.
void SetTickCountOverride(std::function<uint32_t()> clock);

// The local date and time: days since 30 December 1899, the time of day as
// the fraction (to the millisecond).
double Now();

}  // namespace plat
