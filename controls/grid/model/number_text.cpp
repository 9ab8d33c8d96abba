/*
 * Reads and writes numbers and dates in cell text using the locale's separators, which come from a
 * per-thread cache. Dates are day serials counted from 30 December 1899, with the time of day as
 * the fraction. The readers pass field values through TryEncodeDate and TryEncodeTime so that
 * impossible dates fail, and the throwing wrappers turn that failure into EConvertError.
 * Printf-style formats are checked before snprintf sees them.
 */
#include "controls/grid/model/number_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_error.h"
#include "platform/core/locale.h"
#include "platform/core/text.h"

static char firstOr(const std::string& s, char def) { return s.empty() ? def : s[0]; }

namespace {

// Sorting asks for the separators in every comparison: copying the locale's
// settings each time cost more than the comparison.
struct Separators {
  unsigned generation = ~0u;
  char thousand = ',', decimal = '.', date = '/', time = ':';
};

const Separators& CurrentSeparators() {
  thread_local Separators s;
  const unsigned g = plat::LocaleGeneration();
  // The four separators are read again only when the platform's locale generation differs from the
  // stored one. Only the first byte of each locale string is used, and an empty entry keeps the
  // default.
  if (s.generation != g) {
    const plat::LocaleSettings l = plat::CurrentLocale();
    s.thousand = firstOr(l.thousand_separator, ',');
    s.decimal = firstOr(l.decimal_separator, '.');
    s.date = firstOr(l.date_separator, '/');
    s.time = firstOr(l.time_separator, ':');
    s.generation = g;
  }
  return s;
}

}  // namespace

char GridThousandSeparator() { return CurrentSeparators().thousand; }
char GridDecimalSeparator() { return CurrentSeparators().decimal; }
char GridDateSeparator() { return CurrentSeparators().date; }
char GridTimeSeparator() { return CurrentSeparators().time; }
std::string GridShortDateFormat() {
  std::string f = plat::CurrentLocale().short_date_format;
  return f.empty() ? "dd/MM/yyyy" : f;
}

bool IsNumberChar(char32_t c) {
  if (c >= U'0' && c <= U'9') return true;
  // Other number characters of Latin-1: superscripts and vulgar fractions.
  return c == 0xB2 || c == 0xB3 || c == 0xB9 || c == 0xBC || c == 0xBD || c == 0xBE;
}

std::string NormalizeNumberText(std::string_view text) {
  if (text.empty()) return "";
  std::u32string w = Utf8ToUtf32(Trim(text));
  const char32_t ts = char32_t(GridThousandSeparator()), ds = char32_t(GridDecimalSeparator());
  // Text wrapped in parentheses reads as negative, as does a '-' among the skipped leading
  // characters.
  bool negative = !w.empty() && w.front() == U'(' && w.back() == U')';
  auto numberPart = [&](char32_t c) { return IsNumberChar(c) || c == ts || c == ds || c == U'e' || c == U'E'; };
  size_t i = 0;
  // Leading characters that cannot start a number are skipped while at least two remain, so a
  // currency sign goes but a lone last character is left for the copy loop.
  while (w.size() - i >= 2 && !numberPart(w[i])) {
    if (w[i] == U'-') negative = true;
    ++i;
  }
  std::string out;
  // Thousand separators are dropped, the decimal separator becomes '.', and the first other
  // character ends the number. Example with ',' and '.': "($1,234.50)" skips "($", copies
  // "1234.50", stops at ')' and gives "-1234.50".
  for (; i < w.size(); ++i) {
    char32_t c = w[i];
    if (c == ts) continue;
    if (c == ds) out += '.';
    else if (IsNumberChar(c) || c == U'-' || c == U'.' || c == U'e' || c == U'E' || c == U'+')
      out += Utf32ToUtf8(std::u32string(1, c));
    else
      break;
  }
  if (negative) out = "-" + out;
  return out;
}

int ClassifyNumberText(std::string_view text) {
  if (text.empty()) return ntOther;
  const char32_t ts = char32_t(GridThousandSeparator()), ds = char32_t(GridDecimalSeparator());
  // Each character can rule out the integer, plain-float and scientific shapes, and the kind is
  // chosen from what survives. Example with ',' and '.': "1,234.5" keeps only the float shape and
  // gives ntFloat; "-1.5e-3" keeps only the scientific shape.
  bool intShape = true, floatShape = true, sciShape = true;
  int minus = 0, decimals = 0, exps = 0;
  int lastThousand = -100;
  char32_t last = 0;
  // i counts code points, not bytes, so the positions of '-' and separators are character
  // positions.
  for (size_t i = 0, at = 0; at < text.size(); ++i) {
    const char32_t c = NextUtf8(text, at);
    last = c;
    const bool num = IsNumberChar(c);
    if (c == U'-') {
      ++minus;
      if (i != 0) intShape = floatShape = false;
    }
    if (c == ds) ++decimals;
    if (c == U'e' || c == U'E') {
      ++exps;
      if (i == 0) sciShape = false;
    }
    if (!num && c != U'-') intShape = false;
    if (!num && c != U'-' && c != ts && c != ds) floatShape = false;
    if (c == ts) {
      // Two thousand separators need at least three characters between them; lastThousand starts
      // far below 0 so the first separator always passes.
      if (int(i) - lastThousand <= 3) floatShape = false;
      lastThousand = int(i);
      sciShape = false;
    }
    const bool signedPart = num || c == ts || c == ds || c == U'e' || c == U'E' || c == U'+' || c == U'-';
    if (!signedPart) sciShape = false;
    // No shape left: a long text is no number, read no further.
    if (!intShape && !floatShape && !sciShape) return ntOther;
  }
  if (last == U'+' || last == U'-' || last == U'e' || last == U'E') sciShape = false;
  if (exps != 1) sciShape = false;
  if (intShape) return ntInteger;
  int kind = (!floatShape || exps > 0) ? ntOther : ntFloat;
  if (sciShape && exps > 0) {
    kind = ntScientific;
    // A scientific text may carry a sign on both the mantissa and the exponent, so two minus signs
    // count as one here.
    if (minus == 2) minus = 1;
  }
  if (minus > 1 || decimals > 1) return ntOther;
  return kind;
}

// ---- dates ----

static bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
static int daysInMonth(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : d[m - 1];
}

// Days from 0001-01-01 style civil computation.
static long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are shifted to start in March so that the leap day ends a year, and each 400-year era
  // holds 146097 days. Subtracting 719468 counts days from 1970-01-01, which cancels out because
  // callers only take differences.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + (long long)doe - 719468;
}

bool TryEncodeDate(int year, int month, int day, double& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
  // Example: 1900-01-01 is two days after 1899-12-30, so it encodes as 2.0.
  date = double(daysFromCivil(year, unsigned(month), unsigned(day)) - daysFromCivil(1899, 12, 30));
  return true;
}

double EncodeDate(int year, int month, int day) {
  double d = 0;
  if (!TryEncodeDate(year, month, day, d)) throw EConvertError("Invalid argument to date encode");
  return d;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, double& time) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
    return false;
  // The time is a fraction of the 86,400,000 ms day, so 12:00:00.000 gives 0.5.
  time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
  return true;
}

void DecodeDate(double date, int& year, int& month, int& day) {
  // floor drops the time of day, the offsets turn the serial back into days counted from the
  // encoder's March-based origin, and the encoder's steps then run backwards. Serial 2 gives
  // 1900-01-01.
  long long z = (long long)std::floor(date) + daysFromCivil(1899, 12, 30) + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = (long long)yoe + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(y + (month <= 2));
}

static bool wholeInt(std::string_view s, int& v) {
  // A field with a blank or control byte at either end does not read, whatever TryStrToInt would
  // accept.
  if (s.empty() || static_cast<unsigned char>(s[0]) <= ' ' || static_cast<unsigned char>(s.back()) <= ' ') return false;
  return TryStrToInt(s, v);
}

static double parseShortDate(std::string_view text, bool us) {
  char sep;
  // The separator is chosen by the preference order '/', '.', '-', not by which one comes first in
  // the text.
  if (text.find('/') != std::string_view::npos) sep = '/';
  else if (text.find('.') != std::string_view::npos) sep = '.';
  else if (text.find('-') != std::string_view::npos) sep = '-';
  else return 0;
  size_t p1 = text.find(sep);
  size_t p2 = text.find(sep, p1 + 1);
  if (p2 == std::string_view::npos) return 0;
  int a = 0, b = 0, y = 0;
  if (!wholeInt(text.substr(0, p1), a) || !wholeInt(text.substr(p1 + 1, p2 - p1 - 1), b) ||
      !wholeInt(text.substr(p2 + 1), y))
    return 0;
  // Only years written with fewer than three digits take a century.
  size_t digits = 0;
  for (char ch : text.substr(p2 + 1)) digits += (ch >= '0' && ch <= '9');
  // Example: "3/4/26" reads as 1926-03-04 in US order and 1926-04-03 in EU order; "3/4/25" goes to
  // 2025, and "3/4/026" stays in year 26.
  if (digits < 3) y += (y <= 25) ? 2000 : 1900;
  const int month = us ? a : b, day = us ? b : a;
  double d = 0;
  return TryEncodeDate(y, month, day, d) ? d : 0;
}

double ParseShortDateUS(std::string_view text) { return parseShortDate(text, true); }
double ParseShortDateEU(std::string_view text) { return parseShortDate(text, false); }

bool ParseDateTimeText(std::string_view text, double& value) {
  std::string fmt = UpperCase(GridShortDateFormat());
  // The positions of D, M and Y in the upper-cased locale format give the field order, and a
  // missing letter takes position 0, 1 or 2. Example: "MM/dd/yyyy" has M at 0, D at 3 and Y at 6,
  // so the fields read as month, day, year.
  size_t pd = fmt.find('D'), pm = fmt.find('M'), py = fmt.find('Y');
  if (pd == std::string::npos) pd = 0;
  if (pm == std::string::npos) pm = 1;
  if (py == std::string::npos) py = 2;
  const char ds = GridDateSeparator(), tsep = GridTimeSeparator();
  size_t s1 = text.find(ds);
  if (s1 == std::string_view::npos) return false;
  size_t s2 = text.find(ds, s1 + 1);
  if (s2 == std::string_view::npos) return false;
  // Only the third field is trimmed, so blanks around the first two fields make them fail to read.
  std::string f1(text.substr(0, s1)), f2(text.substr(s1 + 1, s2 - s1 - 1));
  std::string third = Trim(text.substr(s2 + 1));
  std::string timeText;
  size_t blank = third.find(' ');
  if (blank != std::string::npos) {
    timeText = third.substr(blank);
    third = third.substr(0, blank);
  }
  int v[3];
  if (!wholeInt(f1, v[0]) || !wholeInt(f2, v[1]) || !wholeInt(third, v[2])) return false;
  // The fields go to day, month and year in the order of the format.
  struct P { size_t pos; int which; } order[3] = {{pd, 0}, {pm, 1}, {py, 2}};
  std::sort(std::begin(order), std::end(order), [](const P& a, const P& b) { return a.pos < b.pos; });
  int dmy[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) dmy[order[i].which] = v[i];
  const int day = dmy[0], month = dmy[1], year = dmy[2];
  if (day > 31 || month > 12) return false;
  int h = 0, m = 0, s = 0;
  bool answer = true;
  timeText = Trim(timeText);
  if (!timeText.empty()) {
    size_t t1 = timeText.find(tsep);
    // Time text without the separator still lets a valid date be stored in value, but the answer
    // is false.
    if (t1 == std::string::npos) {
      answer = false;
    } else {
      if (!wholeInt(timeText.substr(0, t1), h) || h > 23) return false;
      std::string rest = timeText.substr(t1 + 1);
      size_t t2 = rest.find(tsep);
      std::string ms = t2 == std::string::npos ? rest : rest.substr(0, t2);
      if (!wholeInt(ms, m) || m > 59) return false;
      // Seconds up to 60 pass this check; a 60 is written as 59 below.
      if (t2 != std::string::npos && (!wholeInt(rest.substr(t2 + 1), s) || s > 60)) return false;
    }
  }
  double d = 0, t = 0;
  if (!TryEncodeDate(year, month, day, d)) return false;
  if (!TryEncodeTime(h, m, std::min(s, 59), 0, t)) return false;
  value = d + t;
  return answer;
}

bool IsDateText(std::string_view text) {
  const char ds = GridDateSeparator();
  size_t p = text.find(ds);
  // The first date separator must not open the text, and the second must not follow it directly:
  // "1/2/x" passes, while "/1/2" and "1//2" do not.
  if (p == std::string_view::npos || p + 1 < 2) return false;
  size_t q = text.find(ds, p + 1);
  return q != std::string_view::npos && q > p + 1;
}

double IncDatePart(int years, int months, int days, double delta, double date) {
  int y, m, d;
  // Only a single kind of step is handled field by field. Days alone are added to the serial and
  // keep the time, while any mix of kinds uses delta instead.
  if (days != 0 && years == 0 && months == 0) return date + days;
  DecodeDate(date, y, m, d);
  const double frac = date - std::floor(date);
  // The month and day stay the same in the new year; a day that does not exist there, such as 29
  // February in a common year, raises EConvertError.
  if (years != 0 && months == 0 && days == 0) return EncodeDate(y + years, m, d) + frac;
  if (months != 0 && years == 0 && days == 0) {
    // Month steps wrap past December or January at most once and keep the day, so 31 January plus
    // one month raises EConvertError.
    m += months;
    if (m == 0) {
      m = 12;
      --y;
    } else if (m > 12) {
      m -= 12;
      ++y;
    }
    return EncodeDate(y, m, d) + frac;
  }
  return date + delta;
}

// ---- locale formatting ----

std::string FormatShortDate(double date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  std::string fmt = GridShortDateFormat(), out;
  // Each run of one letter, taken without regard to case, is one field. D and M pad to two digits
  // when the run has two or more letters; Y writes two digits for up to two letters and four
  // otherwise; other runs are copied as they are. Example: "dd/MM/yyyy" on serial 3 gives
  // "02/01/1900".
  for (size_t i = 0; i < fmt.size();) {
    char c = char(std::toupper(static_cast<unsigned char>(fmt[i])));
    size_t n = 1;
    while (i + n < fmt.size() && std::toupper(static_cast<unsigned char>(fmt[i + n])) == c) ++n;
    char buf[16];
    if (c == 'D') std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", d);
    else if (c == 'M') std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", m);
    else if (c == 'Y') std::snprintf(buf, sizeof buf, n <= 2 ? "%02d" : "%04d", n <= 2 ? y % 100 : y);
    else std::snprintf(buf, sizeof buf, "%s", std::string(n, fmt[i]).c_str());
    out += buf;
    i += n;
  }
  return out;
}

std::string FormatLongTime(double time) {
  double frac = time - std::floor(time);
  // The fraction of the day is rounded to whole seconds and wrapped, so 0.75 gives 64800 s,
  // written "18:00:00", and a time that rounds up to midnight gives "00:00:00".
  long long secs = (long long)std::llround(frac * 86400.0) % 86400;
  char buf[32];
  const char s = GridTimeSeparator();
  std::snprintf(buf, sizeof buf, "%02lld%c%02lld%c%02lld", secs / 3600, s, (secs / 60) % 60, s, secs % 60);
  return buf;
}

double StrToDate(std::string_view text) {
  double v = 0;
  std::string t = Trim(text);
  if (!ParseDateTimeText(t, v)) throw EConvertError("'" + QuotedValue(text) + "' is not a valid date");
  return v;
}

double StrToTime(std::string_view text) {
  std::string t = Trim(text);
  const char sep = GridTimeSeparator();
  size_t p1 = t.find(sep);
  int h = 0, m = 0, s = 0;
  // Hours and minutes are required and seconds are optional; TryEncodeTime checks their ranges.
  bool ok = p1 != std::string::npos && wholeInt(t.substr(0, p1), h);
  if (ok) {
    std::string rest = t.substr(p1 + 1);
    size_t p2 = rest.find(sep);
    ok = wholeInt(p2 == std::string::npos ? rest : rest.substr(0, p2), m) &&
         (p2 == std::string::npos || wholeInt(rest.substr(p2 + 1), s));
  }
  double v = 0;
  if (!ok || !TryEncodeTime(h, m, s, 0, v)) throw EConvertError("'" + QuotedValue(text) + "' is not a valid time");
  return v;
}

// A format is used only when it holds exactly one conversion that takes a
// number; anything else ("%s", "%n", several conversions) could read memory
// it must not, so it falls back to a plain number.
static bool safeFloatFormat(const std::string& fmt, char& conv) {
  int convs = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') continue;
    // "%%" is a literal percent sign and counts as no conversion.
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < fmt.size() && std::strchr("-+ #0", fmt[j])) ++j;
    while (j < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[j]))) ++j;
    if (j < fmt.size() && fmt[j] == '.') {
      ++j;
      while (j < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[j]))) ++j;
    }
    // After flags, width and precision, the next character must be one of the listed conversions;
    // a length modifier or a '*' fails the format. Example: "%8.2f %%" passes with 'f'.
    if (j >= fmt.size() || !std::strchr("eEfFgGdiu", fmt[j])) return false;
    conv = fmt[j];
    ++convs;
    i = j;
  }
  return convs == 1;
}

char FloatFormatConversion(const std::string& fmt) {
  char conv = 0;
  return safeFloatFormat(fmt, conv) ? conv : 0;
}

std::string FormatFloat(const std::string& fmt, double value) {
  char buf[512];
  char conv = 'g';
  // Integer conversions receive the value rounded to int or unsigned, so the argument type matches
  // the conversion.
  if (!safeFloatFormat(fmt, conv)) std::snprintf(buf, sizeof buf, "%g", value);
  else if (conv == 'd' || conv == 'i') std::snprintf(buf, sizeof buf, fmt.c_str(), int(std::lround(value)));
  else if (conv == 'u') std::snprintf(buf, sizeof buf, fmt.c_str(), unsigned(std::lround(value)));
  else std::snprintf(buf, sizeof buf, fmt.c_str(), value);
  std::string out = buf;
  const char ds = GridDecimalSeparator();
  // Every '.' in the output becomes the locale separator, including literal dots from the format.
  if (ds != '.')
    for (char& c : out)
      if (c == '.') c = ds;
  return out;
}
