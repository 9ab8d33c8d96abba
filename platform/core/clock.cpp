/*
 * TickCount answers from the override function while one is set, else from the steady clock's
 * milliseconds cut to 32 bits.
 */
#include "platform/core/clock.h"

#include <QDateTime>
#include <chrono>

namespace plat {
namespace {
std::function<uint32_t()> g_clock;
}

uint32_t TickCount() {
  if (g_clock) return g_clock();
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetTickCountOverride(std::function<uint32_t()> clock) { g_clock = std::move(clock); }

double Now() {
  const QDateTime now = QDateTime::currentDateTime();
  // At noon the fraction is 43200000 / 86400000 = 0.5.
  return double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace plat
