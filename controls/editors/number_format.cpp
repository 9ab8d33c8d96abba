#include "controls/editors/number_format.h"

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
  for (size_t i = end; i > begin + 3; i -= 3) s.insert(i - 3, sep);
  return s;
}

std::string FormatGeneral(double Value) { return FormatFloat("%g", Value); }

double ParseLocaleNumber(const std::string& S) {
  std::string s = RemoveThousandSeparators(S);
  const std::string dec = DropDownDecimalSeparator();
  if (!dec.empty() && dec != ".") {
    if (s.find('.') != std::string::npos) return 0;
    if (const size_t at = s.find(dec); at != std::string::npos) s.replace(at, dec.size(), ".");
  }
  if (s.empty()) return 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  return end && *end == 0 ? v : 0;
}

}  // namespace dropdown
