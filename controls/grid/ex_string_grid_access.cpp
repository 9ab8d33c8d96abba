// Cell access: the typed accessors over the cell texts (TGridTypedCells reads
// the numbers), the other index spaces forward to TGridIndexedCells and the
// per-cell property arrays to TGridCellProps.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_cell_props.h"
#include "controls/grid/grid_indexed_cells.h"
#include "controls/grid/grid_typed_cells.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/text.h"

namespace {

// The const accessors' work only reads the grid.
TExStringGrid& ReadOnlyGrid(const TExStringGrid& g) { return const_cast<TExStringGrid&>(g); }
TGridCellProps ReadProps(const TExStringGrid& g) { return TGridCellProps(ReadOnlyGrid(g)); }

}  // namespace

std::u16string TExStringGrid::DecodeWideTextOf(const std::string& s) { return DecodeWideText(s); }

// ---- typed access ----

int TExStringGrid::Ints(int ACol, int ARow) { return TGridTypedCells::TextToInt(StrippedCells(ACol, ARow)); }
void TExStringGrid::SetInts(int ACol, int ARow, int Value) {
  SetCellEx(ACol, ARow, IntToStr(Value));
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
  SetCellEx(ACol, ARow, (Value > 0 || ShowNullDates()) ? FormatShortDate(Value) : std::string());
}
double TExStringGrid::Times(int ACol, int ARow) { return StrToTime(GetCellEx(ACol, ARow)); }
void TExStringGrid::SetTimes(int ACol, int ARow, double Value) {
  SetCellEx(ACol, ARow, FormatLongTime(Value));
}
std::string TExStringGrid::StrippedCells(int i, int j) { return TGridTypedCells::StripTags(GetCellEx(i, j)); }

std::string TExStringGrid::GetColumnFloatFormat(int, int) { return FFloatFormat; }

// ---- accessors ----

std::string TExStringGrid::AllCells(int i, int j) { return TGridIndexedCells(*this).AllCells(i, j); }
void TExStringGrid::SetAllCells(int i, int j, const std::string& Value) {
  TGridIndexedCells(*this).SetAllCells(i, j, Value);
}
std::string TExStringGrid::AllGridCells(int i, int j) { return TGridIndexedCells(*this).AllGridCells(i, j); }
void TExStringGrid::SetAllGridCells(int i, int j, const std::string& Value) {
  TGridIndexedCells(*this).SetAllGridCells(i, j, Value);
}
void* TExStringGrid::AllObjects(int i, int j) { return TGridIndexedCells(*this).AllObjects(i, j); }
void TExStringGrid::SetAllObjects(int i, int j, void* Value) {
  TGridIndexedCells(*this).SetAllObjects(i, j, Value);
}
TCellProperties* TExStringGrid::GetAllGridObjects(int i, int j) {
  return TGridIndexedCells(*this).GetAllGridObjects(i, j);
}

void TExStringGrid::SetWideCells(int i, int j, const std::u16string& Value) {
  SetCells(i, j, EncodeWideText(Value));
}
void TExStringGrid::SetAllWideCells(int i, int j, const std::u16string& Value) {
  SetAllCells(i, j, EncodeWideText(Value));
}

int TExStringGrid::ColumnPosition(int ACol) const {
  return TGridIndexedCells(ReadOnlyGrid(*this)).ColumnPosition(ACol);
}
std::string TExStringGrid::OriginalCells(int i, int j) {
  return TGridIndexedCells(*this).OriginalCells(i, j);
}
void TExStringGrid::SetOriginalCells(int i, int j, const std::string& Value) {
  TGridIndexedCells(*this).SetOriginalCells(i, j, Value);
}

int TExStringGrid::LinesInCell(int i, int j) { return 1 + CountCharOccurrences('\r', GetCellEx(i, j)); }

std::string TExStringGrid::CurrentCell() {
  TGridCoord b = BaseCell(RealCol(), Row());
  return GridCells(b.X, b.Y);
}

void TExStringGrid::SetCurrentCell(const std::string& Value) {
  TGridCoord b = BaseCell(RealCol(), Row());
  SetCellEx(b.X, b.Y, Value);
}

int TExStringGrid::SortedRowIndex(int ARow) { return TGridIndexedCells(*this).SortedRowIndex(ARow); }
int TExStringGrid::UnSortedRowIndex(int ARow) { return TGridIndexedCells(*this).UnSortedRowIndex(ARow); }
std::string TExStringGrid::UnSortedCells(int i, int j) {
  return TGridIndexedCells(*this).UnSortedCells(i, j);
}

// ---- per-cell property arrays ----

TControl* TExStringGrid::CellControls(int i, int j) const { return ReadProps(*this).CellControls(i, j); }
void TExStringGrid::SetCellControls(int i, int j, TControl* Value) {
  TGridCellProps(*this).SetCellControls(i, j, Value);
}
TColor TExStringGrid::Colors(int i, int j) const { return ReadProps(*this).Colors(i, j); }
void TExStringGrid::SetColors(int i, int j, TColor Value) { TGridCellProps(*this).SetColors(i, j, Value); }
TColor TExStringGrid::ColorsTo(int i, int j) const { return ReadProps(*this).ColorsTo(i, j); }
void TExStringGrid::SetColorsTo(int i, int j, TColor Value) {
  TGridCellProps(*this).SetColorsTo(i, j, Value);
}
TCellGradientDirection TExStringGrid::Gradients(int i, int j) const {
  return ReadProps(*this).Gradients(i, j);
}
void TExStringGrid::SetGradients(int i, int j, TCellGradientDirection Value) {
  TGridCellProps(*this).SetGradients(i, j, Value);
}
const TFont& TExStringGrid::Fonts(int i, int j) { return TGridCellProps(*this).Fonts(i, j); }
void TExStringGrid::SetFonts(int i, int j, const TFont& Value) {
  TGridCellProps(*this).SetFonts(i, j, Value);
}
bool TExStringGrid::ReadOnly(int i, int j) const { return ReadProps(*this).ReadOnly(i, j); }
void TExStringGrid::SetReadOnly(int i, int j, bool Value) { TGridCellProps(*this).SetReadOnly(i, j, Value); }
bool TExStringGrid::WordWraps(int i, int j) { return TGridCellProps(*this).WordWraps(i, j); }
void TExStringGrid::SetWordWraps(int i, int j, bool Value) {
  TGridCellProps(*this).SetWordWraps(i, j, Value);
}
TColor TExStringGrid::FontColors(int i, int j) const { return ReadProps(*this).FontColors(i, j); }
void TExStringGrid::SetFontColors(int i, int j, TColor Value) {
  TGridCellProps(*this).SetFontColors(i, j, Value);
}
TFontStyles TExStringGrid::FontStyles(int i, int j) const { return ReadProps(*this).FontStyles(i, j); }
void TExStringGrid::SetFontStyles(int i, int j, TFontStyles Value) {
  TGridCellProps(*this).SetFontStyles(i, j, Value);
}
int TExStringGrid::FontSizes(int i, int j) const { return ReadProps(*this).FontSizes(i, j); }
void TExStringGrid::SetFontSizes(int i, int j, int Value) { TGridCellProps(*this).SetFontSizes(i, j, Value); }
std::string TExStringGrid::FontNames(int i, int j) const { return ReadProps(*this).FontNames(i, j); }
void TExStringGrid::SetFontNames(int i, int j, const std::string& Value) {
  TGridCellProps(*this).SetFontNames(i, j, Value);
}
TAlignment TExStringGrid::Alignments(int i, int j) const { return ReadProps(*this).Alignments(i, j); }
void TExStringGrid::SetAlignments(int i, int j, TAlignment Value) {
  TGridCellProps(*this).SetAlignments(i, j, Value);
}
void TExStringGrid::SetRowColor(int i, TColor Value) { TGridCellProps(*this).SetRowColor(i, Value); }
void TExStringGrid::SetRowColorTo(int i, TColor Value) { TGridCellProps(*this).SetRowColorTo(i, Value); }
void TExStringGrid::SetRowFontColor(int i, TColor Value) { TGridCellProps(*this).SetRowFontColor(i, Value); }
