// Cell texts read as numbers.
#include "controls/grid/cells/grid_typed_cells.h"

#include <cerrno>
#include <cstdlib>

#include "controls/grid/model/grid_error.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/text.h"

int TGridTypedCells::TextToInt(const std::string& Text) {
  std::string t = Trim(Text);
  if (t.empty() || t == "-") t = "0";
  // Text to integer as the runtime reads it: no leading blank is left after
  // trimming, so only a sign and the digits remain to check.
  int v = 0;
  if (!TryStrToInt(t, v)) throw EGridError(kErrNoInteger);
  return v;
}

double TGridTypedCells::TextToFloat(const std::string& Text) {
  std::string t = NormalizeNumberText(Text);
  if (t.empty() || t == "-") t = "0";
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  // strtod also reads hexadecimal, "inf" and "nan": the grid's numbers are
  // decimal only.
  if (end != t.c_str() + t.size() || t.find_first_of("xXnN") != std::string::npos || errno == ERANGE)
    throw EGridError(kErrNoFloat);
  return v;
}

std::string TGridTypedCells::StripTags(std::string_view Text) {
  std::string out;
  bool inTag = false;
  for (char c : Text) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) out += c;
  }
  return inTag ? std::string(Text) : out;
}
