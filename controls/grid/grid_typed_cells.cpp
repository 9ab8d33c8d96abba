// Typed cell access: integers, floats, dates and times over the cell texts.
#include "controls/grid/grid_typed_cells.h"

#include <cerrno>
#include <cstdlib>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/grid_error.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/text.h"

// Used by Ints and AllInts. The text is trimmed first, so "  42 " reads 42. A text that
// TryStrToInt rejects, such as "4.5" or "12a", raises EGridError with kErrNoInteger.
int TGridTypedCells::TextToInt(const std::string& raw) {
  std::string t = Trim(raw);
  if (t.empty() || t == "-") t = "0";
  // Text to integer as the runtime reads it: no leading blank is left after
  // trimming, so only a sign and the digits remain to check.
  int v = 0;
  if (!TryStrToInt(t, v)) throw EGridError(kErrNoInteger);
  return v;
}

double TGridTypedCells::TextToFloat(const std::string& raw) {
  std::string t = NormalizeNumberText(raw);
  if (t.empty() || t == "-") t = "0";
  char* end = nullptr;
  // errno is cleared first so that a stale ERANGE from an earlier call cannot fail this read. Only
  // an overflow in this strtod, such as "1e999", counts.
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  // strtod also reads hexadecimal, "inf" and "nan": the grid's numbers are decimal only.
  if (end != t.c_str() + t.size() || t.find_first_of("xXnN") != std::string::npos || errno == ERANGE)
    throw EGridError(kErrNoFloat);
  return v;
}

int TGridTypedCells::Ints(int ACol, int ARow) { return TextToInt(G.StrippedCells(ACol, ARow)); }

void TGridTypedCells::SetInts(int ACol, int ARow, int Value) {
  G.SetCellEx(ACol, ARow, IntToStr(Value));
  if (G.NumHiddenColumns() != 0) G.RepaintDisplCell(ACol, ARow);
}

int TGridTypedCells::AllInts(int ACol, int ARow) { return TextToInt(G.AllCells(ACol, ARow)); }
void TGridTypedCells::SetAllInts(int ACol, int ARow, int Value) {
  G.SetAllCells(ACol, ARow, IntToStr(Value));
}

double TGridTypedCells::Floats(int ACol, int ARow) { return TextToFloat(G.StrippedCells(ACol, ARow)); }

void TGridTypedCells::SetFloats(int ACol, int ARow, double Value) {
  // The column's own float format is used here, while SetAllFloats writes with the grid-wide
  // FloatFormat.
  G.SetCellEx(ACol, ARow, FormatFloat(G.GetColumnFloatFormat(ACol, ARow), Value));
}

double TGridTypedCells::AllFloats(int ACol, int ARow) { return TextToFloat(G.AllCells(ACol, ARow)); }
void TGridTypedCells::SetAllFloats(int ACol, int ARow, double Value) {
  G.SetAllCells(ACol, ARow, FormatFloat(G.FloatFormat(), Value));
}

double TGridTypedCells::Dates(int ACol, int ARow) { return StrToDate(G.GetCellEx(ACol, ARow)); }

void TGridTypedCells::SetDates(int ACol, int ARow, double Value) {
  // A date of 0 or below is written as an empty cell unless ShowNullDates is set.
  G.SetCellEx(ACol, ARow, (Value > 0 || G.ShowNullDates()) ? FormatShortDate(Value) : std::string());
}

double TGridTypedCells::Times(int ACol, int ARow) { return StrToTime(G.GetCellEx(ACol, ARow)); }
void TGridTypedCells::SetTimes(int ACol, int ARow, double Value) {
  G.SetCellEx(ACol, ARow, FormatLongTime(Value));
}

// For example, "<b>12</b>" gives "12", and "3 > 2" keeps its '>' because no tag is open. "a<b"
// leaves a tag open, so the whole text "a<b" is returned.
std::string TGridTypedCells::StrippedCells(int i, int j) {
  std::string s = G.GetCellEx(i, j), out;
  bool inTag = false;
  for (char c : s) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) out += c;
  }
  return inTag ? s : out;
}
