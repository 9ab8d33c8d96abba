// Typed cell access (integers, floats, dates, times), the accessors that
// reach cells by real row or before sorting, and the per-cell property arrays.
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/column_order.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/text.h"

std::u16string TExStringGrid::DecodeWideTextOf(const std::string& s) { return DecodeWideText(s); }

// ---- typed access ----

static int textToInt(const std::string& raw) {
  std::string t = Trim(raw);
  if (t.empty() || t == "-") t = "0";
  // Text to integer as the runtime reads it: no leading blank is left after
  // trimming, so only a sign and the digits remain to check.
  int v = 0;
  if (!TryStrToInt(t, v)) throw EGridError(kErrNoInteger);
  return v;
}

static double textToFloat(const std::string& raw) {
  std::string t = NormalizeNumberText(raw);
  if (t.empty() || t == "-") t = "0";
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  // strtod also reads hexadecimal, "inf" and "nan": the grid's numbers are decimal only.
  if (end != t.c_str() + t.size() || t.find_first_of("xXnN") != std::string::npos || errno == ERANGE)
    throw EGridError(kErrNoFloat);
  return v;
}

int TExStringGrid::Ints(int ACol, int ARow) { return textToInt(StrippedCells(ACol, ARow)); }

void TExStringGrid::SetInts(int ACol, int ARow, int Value) {
  SetCellEx(ACol, ARow, IntToStr(Value));
  if (!FColMap.Empty()) RepaintDisplCell(ACol, ARow);
}

int TExStringGrid::AllInts(int ACol, int ARow) { return textToInt(AllCells(ACol, ARow)); }
void TExStringGrid::SetAllInts(int ACol, int ARow, int Value) { SetAllCells(ACol, ARow, IntToStr(Value)); }

double TExStringGrid::Floats(int ACol, int ARow) { return textToFloat(StrippedCells(ACol, ARow)); }

void TExStringGrid::SetFloats(int ACol, int ARow, double Value) {
  SetCellEx(ACol, ARow, FormatFloat(GetColumnFloatFormat(ACol, ARow), Value));
}

double TExStringGrid::AllFloats(int ACol, int ARow) { return textToFloat(AllCells(ACol, ARow)); }
void TExStringGrid::SetAllFloats(int ACol, int ARow, double Value) {
  SetAllCells(ACol, ARow, FormatFloat(FloatFormat, Value));
}

double TExStringGrid::Dates(int ACol, int ARow) { return StrToDate(GetCellEx(ACol, ARow)); }

void TExStringGrid::SetDates(int ACol, int ARow, double Value) {
  SetCellEx(ACol, ARow, (Value > 0 || ShowNullDates) ? FormatShortDate(Value) : std::string());
}

double TExStringGrid::Times(int ACol, int ARow) { return StrToTime(GetCellEx(ACol, ARow)); }
void TExStringGrid::SetTimes(int ACol, int ARow, double Value) { SetCellEx(ACol, ARow, FormatLongTime(Value)); }

std::string TExStringGrid::GetColumnFloatFormat(int, int) { return FloatFormat; }

// ---- accessors ----

std::string TExStringGrid::AllCells(int i, int j) {
  if (i < 0 || j < 0) return "";
  if (auto* items = GetHiddenRowTexts(j)) {
    std::string v = i < int(items->size()) ? (*items)[size_t(i)].first : std::string();
    GetDisplText(i, j, v);
    return v;
  }
  return GetCellEx(i, RealToDisplRow(j));
}

void TExStringGrid::SetAllCells(int i, int j, const std::string& Value) {
  if (i < 0 || j < 0) throw EGridError(i < 0 ? kErrInvalidColumn : kErrInvalidRow);
  if (auto* items = GetHiddenRowTexts(j)) {
    while (int(items->size()) <= i) items->emplace_back(std::string(), nullptr);
    (*items)[size_t(i)].first = Value;
    return;
  }
  SetCellEx(i, RealToDisplRow(j), Value);
  if (RealToDisplCol(i) != i) RepaintDisplCell(i, RealToDisplRow(j));
}

void TExStringGrid::SetWideCells(int i, int j, const std::u16string& Value) { SetCells(i, j, EncodeWideText(Value)); }

void TExStringGrid::SetAllWideCells(int i, int j, const std::u16string& Value) {
  SetAllCells(i, j, EncodeWideText(Value));
}

int TExStringGrid::ColumnPosition(int ACol) const {
  const int p = TColumnOrder(const_cast<TIntList&>(FColumnOrder)).Position(ACol, TotalColCount());
  return (GroupColumn != -1 && ACol >= GroupColumn) ? p - 1 : p;
}

std::string TExStringGrid::OriginalCells(int i, int j) {
  const int p = ColumnPosition(i);
  return Cells(p < 0 ? i : p, j);
}

void TExStringGrid::SetOriginalCells(int i, int j, const std::string& Value) {
  const int p = ColumnPosition(i);
  SetCells(p < 0 ? i : p, j, Value);
}

TControl* TExStringGrid::CellControls(int i, int j) const {
  const TCellProperties* p = PropsIfAny(i, j);
  return p ? static_cast<TControl*>(p->Control) : nullptr;
}

void TExStringGrid::SetCellControls(int i, int j, TControl* Value) {
  const int realRow = RealRowIndex(j);
  TCellProperties* p = Value ? GetCellProperties(i, j) : PropsIfAny(i, j);
  if (!p) return;
  const bool held = p->Control != nullptr;
  // The control keeps its parent and lives on: the list only forgets it.
  for (int k = ControlList.ControlIndex(i, realRow); k >= 0; k = ControlList.ControlIndex(i, realRow))
    ControlList.RemoveControl(k);
  p->Control = nullptr;
  if (!Value) {
    if (held) FNumCellControls = std::max(0, FNumCellControls - 1);
    return;
  }
  if (!held) ++FNumCellControls;
  ControlList.AddControl(i, realRow, Value);
  p->Control = Value;
  Value->SetParent(this);
  const TRect r = CellRect(RealToDisplCol(i), j);
  Value->SetBounds(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
}

std::string TExStringGrid::AllGridCells(int i, int j) {
  if (auto* items = GetHiddenRowTexts(j)) {
    if (i < 0 || i >= int(items->size())) throw EGridError(kErrInvalidColumn);
    return (*items)[size_t(i)].first;
  }
  return GridCells(i, RealToDisplRow(j));
}

void TExStringGrid::SetAllGridCells(int i, int j, const std::string& Value) {
  if (auto* items = GetHiddenRowTexts(j)) {
    if (i < 0 || i >= int(items->size())) throw EGridError(kErrInvalidColumn);
    (*items)[size_t(i)].first = Value;
    return;
  }
  SetGridCell(i, RealToDisplRow(j), Value);
}

void* TExStringGrid::AllObjects(int i, int j) {
  if (auto* items = GetHiddenRowTexts(j)) {
    if (i < 0 || i >= int(items->size())) return nullptr;
    TCellProperties* p = (*items)[size_t(i)].second;
    return p ? p->CellObject : nullptr;
  }
  return GetObjectEx(i, RealToDisplRow(j));
}

void TExStringGrid::SetAllObjects(int i, int j, void* Value) {
  if (auto* items = GetHiddenRowTexts(j)) {
    if (i < 0) throw EGridError(kErrInvalidColumn);
    while (int(items->size()) <= i) items->emplace_back(std::string(), nullptr);
    auto& cell = (*items)[size_t(i)];
    if (!cell.second) cell.second = new TCellProperties(this, i, j);
    cell.second->CellObject = Value;
    return;
  }
  SetObjectEx(i, RealToDisplRow(j), Value);
}

TCellProperties* TExStringGrid::GetAllGridObjects(int i, int j) {
  if (auto* items = GetHiddenRowTexts(j)) return (i >= 0 && i < int(items->size())) ? (*items)[size_t(i)].second : nullptr;
  const int d = RealToDisplRow(j);
  return HasCellProperties(i, d) ? GridObjects(i, d) : nullptr;
}

std::string TExStringGrid::StrippedCells(int i, int j) {
  std::string s = GetCellEx(i, j), out;
  bool inTag = false;
  for (char c : s) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) out += c;
  }
  return inTag ? s : out;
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

int TExStringGrid::SortedRowIndex(int ARow) {
  if (ARow >= 0 && ARow < FSortRowXRef.Count()) return RealRowIndex(FSortRowXRef[ARow]);
  return RealRowIndex(ARow);
}

int TExStringGrid::UnSortedRowIndex(int ARow) {
  if (FSortRowXRef.Count() == 0) return ARow;
  int k = FSortRowXRef.IndexOf(ARow);
  return k < 0 ? FSortRowXRef.Count() : k;
}

std::string TExStringGrid::UnSortedCells(int i, int j) {
  int k = j;
  if (FSortRowXRef.Count() >= j) {
    k = FSortRowXRef.IndexOf(j);
    if (k < 0) k = FSortRowXRef.Count();
  }
  return GetCellEx(i, k);
}

// ---- per-cell property arrays ----

TCellProperties* TExStringGrid::PropsIfAny(int i, int j) const {
  return HasCellProperties(i, j) ? GridObjects(i, j) : nullptr;
}

namespace {

// A field of the cell's property object, or the default without one.
template <class T, class F>
T fieldOr(const TCellProperties* p, T def, F get) {
  return p ? get(*p) : def;
}

}  // namespace

template <class F>
void TExStringGrid::EditProps(int i, int j, F set) {
  set(*GetCellProperties(i, j));
  RepaintDisplCell(i, j);
}

TColor TExStringGrid::Colors(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), clNone, [](const TCellProperties& p) { return p.BrushColor(); });
}
void TExStringGrid::SetColors(int i, int j, TColor Value) {
  GetCellProperties(i, j)->SetBrushColor(Value);
  if (FUpdateCount == 0) RepaintDisplCell(i, j);
}
TColor TExStringGrid::ColorsTo(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), clNone, [](const TCellProperties& p) { return p.BrushColorTo(); });
}
void TExStringGrid::SetColorsTo(int i, int j, TColor Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.SetBrushColorTo(Value); });
}
TCellGradientDirection TExStringGrid::Gradients(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), GradientVertical, [](const TCellProperties& p) { return p.GradientDirection; });
}
void TExStringGrid::SetGradients(int i, int j, TCellGradientDirection Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.GradientDirection = Value; });
}
const TFont& TExStringGrid::Fonts(int i, int j) {
  if (!HasCellProperties(i, j)) return Font;
  FCellFont = GetCellFont(i, j);
  return FCellFont;
}
void TExStringGrid::SetFonts(int i, int j, const TFont& Value) {
  TCellProperties* p = GetCellProperties(i, j);
  p->FontName = Value.Name();
  p->FontSize = Value.Size();
  p->FontStyle = Value.Style();
  p->FontColor = Value.Color();
  if (FUpdateCount == 0) RepaintDisplCell(i, j);
}
bool TExStringGrid::ReadOnly(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), false, [](const TCellProperties& p) { return p.ReadOnly; });
}
void TExStringGrid::SetReadOnly(int i, int j, bool Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.ReadOnly = Value; });
}
bool TExStringGrid::WordWraps(int i, int j) { return GetCellProperties(i, j)->WordWrap(); }
void TExStringGrid::SetWordWraps(int i, int j, bool Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.SetWordWrap(Value); });
}
TColor TExStringGrid::FontColors(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), clNone, [](const TCellProperties& p) { return p.FontColor; });
}
void TExStringGrid::SetFontColors(int i, int j, TColor Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.FontColor = Value; });
}
TFontStyles TExStringGrid::FontStyles(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), TFontStyles(0), [](const TCellProperties& p) { return p.FontStyle; });
}
void TExStringGrid::SetFontStyles(int i, int j, TFontStyles Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.FontStyle = Value; });
}
int TExStringGrid::FontSizes(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), 0, [](const TCellProperties& p) { return p.FontSize; });
}
void TExStringGrid::SetFontSizes(int i, int j, int Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.FontSize = Value; });
}
std::string TExStringGrid::FontNames(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), std::string(), [](const TCellProperties& p) { return p.FontName; });
}
void TExStringGrid::SetFontNames(int i, int j, const std::string& Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.FontName = Value; });
}
TAlignment TExStringGrid::Alignments(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), taLeftJustify, [](const TCellProperties& p) { return p.Alignment; });
}
void TExStringGrid::SetAlignments(int i, int j, TAlignment Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.Alignment = Value; });
}

void TExStringGrid::SetRowColor(int i, TColor Value) {
  for (int c = FixedCols(); c < TotalColCount(); ++c) {
    if (Value != clNone) {
      GetCellProperties(c, i)->SetBrushColor(Value);
    } else if (HasCellProperties(c, i)) {
      if (GetCellType(c, i) == ctNone || GetCellType(c, i) == ctEmpty) {
        RemoveCellGraphic(c, i);
        SetCellProperties(c, i, nullptr);
      } else {
        GridObjects(c, i)->SetBrushColor(clNone);
      }
    }
  }
  RepaintRow(i);
}

void TExStringGrid::SetRowColorTo(int i, TColor Value) {
  for (int c = FixedCols(); c < TotalColCount(); ++c) {
    if (Value != clNone) {
      GetCellProperties(c, i)->SetBrushColorTo(Value);
    } else if (HasCellProperties(c, i)) {
      RemoveCellGraphic(c, i);
      SetCellProperties(c, i, nullptr);
    }
  }
  RepaintRow(i);
}

void TExStringGrid::SetRowFontColor(int i, TColor Value) {
  for (int c = FixedCols(); c < TotalColCount(); ++c) {
    if (Value != clNone) GetCellProperties(c, i)->FontColor = Value;
    else if (HasCellProperties(c, i) && Colors(c, i) == clNone) SetCellProperties(c, i, nullptr);
  }
  RepaintRow(i);
}
