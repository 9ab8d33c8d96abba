// The per-cell property arrays (colours, fonts, alignment, read-only, word
// wrap, the control a cell holds) and the row-wide colour setters: a read
// answers the default where a cell has no property record, a write makes
// one and repaints the cell.
#include <algorithm>
#include <string>

#include "controls/grid/ex_string_grid.h"

namespace {

// A field of the cell's property object, or the default without one.
template <class T, class F>
T fieldOr(const TCellProperties* p, T def, F get) {
  return p ? get(*p) : def;
}

}  // namespace

// The cell's property record; nil where it has none.
static TCellProperties* PropsIfAny(const TExStringGrid& G, int i, int j) {
  // Only reads an existing record and never makes one.
  return G.HasCellProperties(i, j) ? G.GridObjects(i, j) : nullptr;
}

// Makes the cell's property record, sets a field and repaints the cell.
template <class F>
static void EditProps(TExStringGrid& G, int i, int j, F set) {
  set(*G.GetCellProperties(i, j));
  // The repaint happens even inside an update, unlike SetColors and SetFonts.
  G.RepaintDisplCell(i, j);
}

TColor TExStringGrid::Colors(int i, int j) const {
  return fieldOr(PropsIfAny(*this, i, j), clNone, [](const TCellProperties& p) { return p.BrushColor(); });
}
void TExStringGrid::SetColors(int i, int j, TColor Value) {
  GetCellProperties(i, j)->SetBrushColor(Value);
  // The repaint is skipped while FUpdateCount is above zero.
  if (FUpdateCount == 0) RepaintDisplCell(i, j);
}
TColor TExStringGrid::ColorsTo(int i, int j) const {
  return fieldOr(PropsIfAny(*this, i, j), clNone, [](const TCellProperties& p) { return p.BrushColorTo(); });
}
void TExStringGrid::SetColorsTo(int i, int j, TColor Value) {
  EditProps(*this, i, j, [&](TCellProperties& p) { p.SetBrushColorTo(Value); });
}
TCellGradientDirection TExStringGrid::Gradients(int i, int j) const {
  return fieldOr(PropsIfAny(*this, i, j), GradientVertical,
                 [](const TCellProperties& p) { return p.GradientDirection; });
}
void TExStringGrid::SetGradients(int i, int j, TCellGradientDirection Value) {
  EditProps(*this, i, j, [&](TCellProperties& p) { p.GradientDirection = Value; });
}
const TFont& TExStringGrid::Fonts(int i, int j) {
  if (!HasCellProperties(i, j)) return Font;
  // The font is copied into a single member, so a later Fonts call changes what an earlier
  // returned reference shows.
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
  return fieldOr(PropsIfAny(*this, i, j), false, [](const TCellProperties& p) { return p.ReadOnly; });
}
void TExStringGrid::SetReadOnly(int i, int j, bool Value) {
  EditProps(*this, i, j, [&](TCellProperties& p) { p.ReadOnly = Value; });
}
// The read goes through GetCellProperties, so querying a cell without a record makes one.
bool TExStringGrid::WordWraps(int i, int j) { return GetCellProperties(i, j)->WordWrap(); }
void TExStringGrid::SetWordWraps(int i, int j, bool Value) {
  EditProps(*this, i, j, [&](TCellProperties& p) { p.SetWordWrap(Value); });
}
TColor TExStringGrid::FontColors(int i, int j) const {
  return fieldOr(PropsIfAny(*this, i, j), clNone, [](const TCellProperties& p) { return p.FontColor; });
}
void TExStringGrid::SetFontColors(int i, int j, TColor Value) {
  EditProps(*this, i, j, [&](TCellProperties& p) { p.FontColor = Value; });
}
TFontStyles TExStringGrid::FontStyles(int i, int j) const {
  return fieldOr(PropsIfAny(*this, i, j), TFontStyles(0),
                 [](const TCellProperties& p) { return p.FontStyle; });
}
void TExStringGrid::SetFontStyles(int i, int j, TFontStyles Value) {
  EditProps(*this, i, j, [&](TCellProperties& p) { p.FontStyle = Value; });
}
int TExStringGrid::FontSizes(int i, int j) const {
  return fieldOr(PropsIfAny(*this, i, j), 0, [](const TCellProperties& p) { return p.FontSize; });
}
void TExStringGrid::SetFontSizes(int i, int j, int Value) {
  EditProps(*this, i, j, [&](TCellProperties& p) { p.FontSize = Value; });
}
std::string TExStringGrid::FontNames(int i, int j) const {
  return fieldOr(PropsIfAny(*this, i, j), std::string(), [](const TCellProperties& p) { return p.FontName; });
}
void TExStringGrid::SetFontNames(int i, int j, const std::string& Value) {
  EditProps(*this, i, j, [&](TCellProperties& p) { p.FontName = Value; });
}
TAlignment TExStringGrid::Alignments(int i, int j) const {
  return fieldOr(PropsIfAny(*this, i, j), taLeftJustify,
                 [](const TCellProperties& p) { return p.Alignment; });
}
void TExStringGrid::SetAlignments(int i, int j, TAlignment Value) {
  EditProps(*this, i, j, [&](TCellProperties& p) { p.Alignment = Value; });
}

void TExStringGrid::SetRowColor(int i, TColor Value) {
  for (int c = FixedCols(); c < TotalColCount(); ++c) {
    if (Value != clNone) {
      GetCellProperties(c, i)->SetBrushColor(Value);
    } else if (HasCellProperties(c, i)) {
      // With clNone, an empty or untyped cell loses its record and graphic. Other cells keep the
      // record with the brush reset.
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
      // With clNone, every cell that has a record loses it, whatever its type.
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

TControl* TExStringGrid::CellControls(int i, int j) const {
  const TCellProperties* p = PropsIfAny(*this, i, j);
  return p ? static_cast<TControl*>(p->Control) : nullptr;
}

void TExStringGrid::SetCellControls(int i, int j, TControl* Value) {
  const int realRow = RealRowIndex(j);
  // Clearing a cell without a record does nothing, because no record is made for a null Value.
  TCellProperties* p = Value ? GetCellProperties(i, j) : PropsIfAny(*this, i, j);
  if (!p) return;
  // FNumCellControls counts cells holding a control. It rises only when the cell held none and
  // falls, never below 0, when a held control is cleared.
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
  // Same one-pixel overlap as in the cell controls' Update.
  Value->SetBounds(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
}
