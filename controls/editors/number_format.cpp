/*
 * Writes and reads numbers with the separators the drop-down reports for the locale. FormatNumber
 * formats with fixed decimals and then inserts thousand separators into the integer digits;
 * ParseLocaleNumber strips thousand separators and hands the rest to TryParseLocaleFloat, which
 * maps the locale decimal separator to '.' before strtod.
 */
#include "controls/editors/number_format.h"

#include <cmath>
#include <cstdlib>

#include "controls/editors/dropdown_drawing.h"
#include "controls/grid/model/number_text.h"

namespace dropdown {

std::string FormatNumber(double Value, int Decimals, bool Thousands) {
  std::string s = FormatFloat("%." + std::to_string(Decimals) + "f", Value);
  if (!Thousands) return s;
  const std::string dec = DropDownDecimalSeparator(), sep = DropDownThousandSeparator();
  const size_t begin = !s.empty() && s[0] == '-' ? 1 : 0;
  size_t end = dec.empty() ? std::string::npos : s.find(dec, begin);
  if (end == std::string::npos) end = s.size();
  // Separators are inserted from the decimal point leftwards so earlier positions stay valid:
  // "-1234567.89" with ',' gives "-1234,567.89", then "-1,234,567.89"; the sign is never grouped.
  for (size_t i = end; i > begin + 3; i -= 3) s.insert(i - 3, sep);
  return s;
}

std::string FormatGeneral(double Value) { return FormatFloat("%g", Value); }

double ParseLocaleNumber(const std::string& S) {
  double v = 0;
  // Any text that is no number reads as 0.
  return TryParseLocaleFloat(RemoveThousandSeparators(S), v) ? v : 0;
}

bool TryParseLocaleFloat(const std::string& S, double& Value) {
  std::string s = S;
  const std::string dec = DropDownDecimalSeparator();
  if (!dec.empty() && dec != ".") {
    // With a decimal separator other than '.', a '.' in the text makes it no number; only the
    // first locale separator is replaced.
    if (s.find('.') != std::string::npos) return false;
    if (const size_t at = s.find(dec); at != std::string::npos) s.replace(at, dec.size(), ".");
  }
  if (s.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod must use up the whole text and give a finite value; on failure Value keeps what it
  // held.
  if (!end || *end != 0 || !std::isfinite(v)) return false;
  Value = v;
  return true;
}

}  // namespace dropdown
