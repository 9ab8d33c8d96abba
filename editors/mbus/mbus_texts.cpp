/*
 * Turns decoded M-Bus numbers into text: exact powers of ten for BCD scaling, zero-padded fields,
 * medium and manufacturer names, floating values and the current local time as a day count for
 * display.
 */
#include "editors/mbus/mbus_texts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

#include "controls/grid/model/number_text.h"

int64_t Power_Of_Ten(int n) {
  // The powers a 64-bit integer holds are exact either way; the table saves the
  // floating power on every BCD digit.
  static const auto kPowers = [] {
    // Nineteen slots hold 10^0 through 10^18, the largest power of ten an int64_t holds.
    std::array<int64_t, 19> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
  }();
  if (n >= 0 && n < int(kPowers.size())) return kPowers[size_t(n)];
  // Outside the table the long double power is truncated, so a negative n gives 0 (n = -2: 0.01
  // becomes 0).
  return int64_t(std::pow(10.0L, n));
}

std::string Two_Digit_Text(int value) {
  std::string s = std::to_string(value);
  return s.size() == 1 ? "0" + s : s;
}

std::string Medium_Text(int medium) {
  switch (medium) {
    case 1:
      return "Oil";
    case 2:
      return "Electricity";
    case 3:
      return "Gas";
    case 4:
      return "Heat (outlet)";
    case 5:
      return "Steam";
    case 6:
      return "Hot Water";
    case 7:
      return "Water";
    case 8:
      return "Heat Cost Allocator.";
    case 9:
      return "Compressed Air";
    case 10:
      return "Cooling load meter (outlet)";
    case 11:
      return "Cooling load meter (inlet)";
    case 12:
      return "Heat (inlet) ";
    case 13:
      return "Heat/Cooling load meter";
    case 14:
      return "Bus/System";
    case 15:
      return "Unknown Medium";
    case 22:
      return "Cold Water";
    case 23:
      return "Dual Water";
    case 24:
      return "Pressure";
    case 25:
      return "A/D Converter";
    default:
      return "Other";
  }
}

std::string Man_Letter(int code) { return code >= 65 && code <= 90 ? std::string(1, char(code)) : "?"; }

std::string Trova_Man(int num) {
  // Three 5-bit fields, each plus 64: fields 1, 2, 3 (num = 1*1024 + 2*32 + 3 = 1091) give "ABC".
  // A field of 0 gives 64 and so "?".
  return Man_Letter((num >> 10) + 64) + Man_Letter(((num >> 5) & 31) + 64) + Man_Letter((num & 31) + 64);
}

std::string Value_Text(long double value) { return FormatFloat("%.15g", double(value)); }

double Now_Date_Time() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  double date = 0, time = 0;
  // When an encoding fails, that part stays 0.
  TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
  // A leap second (tm_sec 60) would make TryEncodeTime fail and drop the time part, so it is
  // clamped to 59.
  TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0, time);
  return date + time;
}

std::string Date_Time_Text(double days) { return FormatShortDate(days) + " " + FormatLongTime(days); }
