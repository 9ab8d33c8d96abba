// The per-cell property arrays and the row-wide colour setters.
#include "controls/grid/grid_cell_props.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"

namespace {

// A field of the cell's property object, or the default without one.
template <class T, class F>
T fieldOr(const TCellProperties* p, T def, F get) {
  // The getter is called only when a record exists. Otherwise the default is returned.
  return p ? get(*p) : def;
}

}  // namespace

// Reads go through here, so asking for a property never creates a record.
TCellProperties* TGridCellProps::PropsIfAny(int i, int j) const {
  return G.HasCellProperties(i, j) ? G.GridObjects(i, j) : nullptr;
}

template <class F>
void TGridCellProps::EditProps(int i, int j, F set) {
  set(*G.GetCellProperties(i, j));
  // Writes go through GetCellProperties, and the cell is repainted after every edit. SetColors and
  // SetFonts instead skip the repaint while FUpdateCount is above zero.
  G.RepaintDisplCell(i, j);
}

TColor TGridCellProps::Colors(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), clNone, [](const TCellProperties& p) { return p.BrushColor(); });
}
void TGridCellProps::SetColors(int i, int j, TColor Value) {
  G.GetCellProperties(i, j)->SetBrushColor(Value);
  // No repaint happens while FUpdateCount is above zero.
  if (G.FUpdateCount == 0) G.RepaintDisplCell(i, j);
}
TColor TGridCellProps::ColorsTo(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), clNone, [](const TCellProperties& p) { return p.BrushColorTo(); });
}
void TGridCellProps::SetColorsTo(int i, int j, TColor Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.SetBrushColorTo(Value); });
}
TCellGradientDirection TGridCellProps::Gradients(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), GradientVertical,
                 [](const TCellProperties& p) { return p.GradientDirection; });
}
void TGridCellProps::SetGradients(int i, int j, TCellGradientDirection Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.GradientDirection = Value; });
}
const TFont& TGridCellProps::Fonts(int i, int j) {
  if (!G.HasCellProperties(i, j)) return G.Font;
  // The font is built into the grid's single FCellFont member. The returned reference therefore
  // shows whichever cell was asked for last, and a cell without a record gets the grid's own Font
  // instead.
  G.FCellFont = G.GetCellFont(i, j);
  return G.FCellFont;
}
void TGridCellProps::SetFonts(int i, int j, const TFont& Value) {
  TCellProperties* p = G.GetCellProperties(i, j);
  // Name, size, style and colour are copied into the record, not the font object itself.
  p->FontName = Value.Name();
  p->FontSize = Value.Size();
  p->FontStyle = Value.Style();
  p->FontColor = Value.Color();
  if (G.FUpdateCount == 0) G.RepaintDisplCell(i, j);
}
bool TGridCellProps::ReadOnly(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), false, [](const TCellProperties& p) { return p.ReadOnly; });
}
void TGridCellProps::SetReadOnly(int i, int j, bool Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.ReadOnly = Value; });
}
// Unlike the other reads, this one goes through GetCellProperties, which is why it is not const.
bool TGridCellProps::WordWraps(int i, int j) { return G.GetCellProperties(i, j)->WordWrap(); }
void TGridCellProps::SetWordWraps(int i, int j, bool Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.SetWordWrap(Value); });
}
TColor TGridCellProps::FontColors(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), clNone, [](const TCellProperties& p) { return p.FontColor; });
}
void TGridCellProps::SetFontColors(int i, int j, TColor Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.FontColor = Value; });
}
TFontStyles TGridCellProps::FontStyles(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), TFontStyles(0), [](const TCellProperties& p) { return p.FontStyle; });
}
void TGridCellProps::SetFontStyles(int i, int j, TFontStyles Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.FontStyle = Value; });
}
int TGridCellProps::FontSizes(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), 0, [](const TCellProperties& p) { return p.FontSize; });
}
void TGridCellProps::SetFontSizes(int i, int j, int Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.FontSize = Value; });
}
std::string TGridCellProps::FontNames(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), std::string(), [](const TCellProperties& p) { return p.FontName; });
}
void TGridCellProps::SetFontNames(int i, int j, const std::string& Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.FontName = Value; });
}
TAlignment TGridCellProps::Alignments(int i, int j) const {
  return fieldOr(PropsIfAny(i, j), taLeftJustify, [](const TCellProperties& p) { return p.Alignment; });
}
void TGridCellProps::SetAlignments(int i, int j, TAlignment Value) {
  EditProps(i, j, [&](TCellProperties& p) { p.Alignment = Value; });
}

void TGridCellProps::SetRowColor(int i, TColor Value) {
  // Columns run from the first non-fixed column up to TotalColCount.
  for (int c = G.FixedCols(); c < G.TotalColCount(); ++c) {
    if (Value != clNone) {
      G.GetCellProperties(c, i)->SetBrushColor(Value);
    } else if (G.HasCellProperties(c, i)) {
      // For cells of type ctNone or ctEmpty, the whole graphic and record are dropped, taking any
      // other properties set on them along. Other cells keep their record and only lose the brush
      // colour.
      if (G.GetCellType(c, i) == ctNone || G.GetCellType(c, i) == ctEmpty) {
        G.RemoveCellGraphic(c, i);
        G.SetCellProperties(c, i, nullptr);
      } else {
        G.GridObjects(c, i)->SetBrushColor(clNone);
      }
    }
  }
  G.RepaintRow(i);
}

void TGridCellProps::SetRowColorTo(int i, TColor Value) {
  for (int c = G.FixedCols(); c < G.TotalColCount(); ++c) {
    if (Value != clNone) {
      G.GetCellProperties(c, i)->SetBrushColorTo(Value);
    } else if (G.HasCellProperties(c, i)) {
      // With clNone, every cell in the row that has a record loses it, whatever its type.
      G.RemoveCellGraphic(c, i);
      G.SetCellProperties(c, i, nullptr);
    }
  }
  G.RepaintRow(i);
}

void TGridCellProps::SetRowFontColor(int i, TColor Value) {
  for (int c = G.FixedCols(); c < G.TotalColCount(); ++c) {
    // With clNone, a record is dropped only where the cell's brush colour is also clNone.
    if (Value != clNone) G.GetCellProperties(c, i)->FontColor = Value;
    else if (G.HasCellProperties(c, i) && G.Colors(c, i) == clNone) G.SetCellProperties(c, i, nullptr);
  }
  G.RepaintRow(i);
}

TControl* TGridCellProps::CellControls(int i, int j) const {
  const TCellProperties* p = PropsIfAny(i, j);
  return p ? static_cast<TControl*>(p->Control) : nullptr;
}

void TGridCellProps::SetCellControls(int i, int j, TControl* Value) {
  const int realRow = G.RealRowIndex(j);
  // Clearing a control never creates a record. With no record and no new control, there is nothing
  // to do.
  TCellProperties* p = Value ? G.GetCellProperties(i, j) : PropsIfAny(i, j);
  if (!p) return;
  // ControlIndex is looked up again after each removal, so every list entry for the cell goes, not
  // just the first.
  const bool held = p->Control != nullptr;
  // The control keeps its parent and lives on: the list only forgets it.
  for (int k = G.ControlList.ControlIndex(i, realRow); k >= 0; k = G.ControlList.ControlIndex(i, realRow))
    G.ControlList.RemoveControl(k);
  p->Control = nullptr;
  if (!Value) {
    // The count falls only if the cell held a control, and never below zero.
    if (held) G.FNumCellControls = std::max(0, G.FNumCellControls - 1);
    return;
  }
  // Replacing one control with another leaves the count unchanged.
  if (!held) ++G.FNumCellControls;
  G.ControlList.AddControl(i, realRow, Value);
  p->Control = Value;
  Value->SetParent(&G);
  // The list is keyed by real row, but the bounds come from the displayed position. The control is
  // grown by one pixel left and up: a cell rect of (10,20,60,40) gives bounds 9,19 with width 51
  // and height 21.
  const TRect r = G.CellRect(G.RealToDisplCol(i), j);
  Value->SetBounds(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
}
