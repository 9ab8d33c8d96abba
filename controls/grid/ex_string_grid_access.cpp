// Cell access: the typed accessors over the cell texts (TGridTypedCells reads
// the numbers); the other index spaces are in grid_indexed_cells.cpp, the
// per-cell property arrays in grid_cell_props.cpp.
#include "controls/grid/cells/grid_typed_cells.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/text.h"

// Converts grid cells between their stored text and typed values (ints, floats, dates, times and
// wide strings), formatting on write and parsing on read. Ints and Floats strip tags from the
// GetCellEx text before parsing, while the All variants go through AllCells and SetAllCells. Wide
// strings are encoded into narrow cell text on write and decoded back through DecodeWideTextOf.
std::u16string TExStringGrid::DecodeWideTextOf(const std::string& s) { return DecodeWideText(s); }

// ---- typed access ----

int TExStringGrid::Ints(int ACol, int ARow) { return TGridTypedCells::TextToInt(StrippedCells(ACol, ARow)); }
void TExStringGrid::SetInts(int ACol, int ARow, int Value) {
  SetCellEx(ACol, ARow, IntToStr(Value));
  // The displayed cell is repainted only while some columns are hidden.
  if (NumHiddenColumns() != 0) RepaintDisplCell(ACol, ARow);
}
int TExStringGrid::AllInts(int ACol, int ARow) { return TGridTypedCells::TextToInt(AllCells(ACol, ARow)); }
void TExStringGrid::SetAllInts(int ACol, int ARow, int Value) { SetAllCells(ACol, ARow, IntToStr(Value)); }
double TExStringGrid::Floats(int ACol, int ARow) {
  return TGridTypedCells::TextToFloat(StrippedCells(ACol, ARow));
}
void TExStringGrid::SetFloats(int ACol, int ARow, double Value) {
  SetCellEx(ACol, ARow, FormatFloat(GetColumnFloatFormat(ACol, ARow), Value));
}
double TExStringGrid::AllFloats(int ACol, int ARow) {
  return TGridTypedCells::TextToFloat(AllCells(ACol, ARow));
}
void TExStringGrid::SetAllFloats(int ACol, int ARow, double Value) {
  SetAllCells(ACol, ARow, FormatFloat(FloatFormat(), Value));
}
double TExStringGrid::Dates(int ACol, int ARow) { return StrToDate(GetCellEx(ACol, ARow)); }
void TExStringGrid::SetDates(int ACol, int ARow, double Value) {
  // A date that is zero or negative becomes an empty cell unless ShowNullDates is set; for
  // example, a Value of 0 with ShowNullDates false writes "".
  SetCellEx(ACol, ARow, (Value > 0 || ShowNullDates()) ? FormatShortDate(Value) : std::string());
}
double TExStringGrid::Times(int ACol, int ARow) { return StrToTime(GetCellEx(ACol, ARow)); }
void TExStringGrid::SetTimes(int ACol, int ARow, double Value) {
  SetCellEx(ACol, ARow, FormatLongTime(Value));
}
std::string TExStringGrid::StrippedCells(int i, int j) { return TGridTypedCells::StripTags(GetCellEx(i, j)); }

// Both coordinates are ignored, so every cell gets FFloatFormat.
std::string TExStringGrid::GetColumnFloatFormat(int, int) { return FFloatFormat; }

// ---- accessors ----

void TExStringGrid::SetWideCells(int i, int j, const std::u16string& Value) {
  SetCells(i, j, EncodeWideText(Value));
}
void TExStringGrid::SetAllWideCells(int i, int j, const std::u16string& Value) {
  SetAllCells(i, j, EncodeWideText(Value));
}

// Counts carriage returns, so "a\rb" gives 2 and an empty cell gives 1.
int TExStringGrid::LinesInCell(int i, int j) { return 1 + CountCharOccurrences('\r', GetCellEx(i, j)); }

std::string TExStringGrid::CurrentCell() {
  // The current position is mapped through BaseCell, so reads and writes use the base cell's
  // coordinates, not the raw RealCol and Row.
  TGridCoord b = BaseCell(RealCol(), Row());
  return GridCells(b.X, b.Y);
}

void TExStringGrid::SetCurrentCell(const std::string& Value) {
  TGridCoord b = BaseCell(RealCol(), Row());
  SetCellEx(b.X, b.Y, Value);
}
