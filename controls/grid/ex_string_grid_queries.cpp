// Questions about a cell's content and the small event dispatchers of the
// same area. Graphic places are TGridGraphicPlaces', the display text's
// additions TGridDisplayText's, the selection test TGridSelectionQuery's.
#include "controls/grid/cells/grid_display_text.h"
#include "controls/grid/cells/grid_graphic_places.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_selection_query.h"

// ---- graphic sizes and places ----

TPoint TExStringGrid::GetCellGraphicSize(int ACol, int ARow) {
  TPoint s;
  // The screen size is measured with no extra height; CalcCellGraphicSize takes the extra height
  // as its last argument.
  CalcCellGraphicSize(ACol, ARow, s, 0);
  return s;
}

void TExStringGrid::CalcCellGraphicSize(int ACol, int ARow, TPoint& Size, int ExtraHeight) {
  // A fresh TGridGraphicPlaces is built over this grid on each call, and Size is overwritten
  // without being read.
  Size = TGridGraphicPlaces(*this).ScreenSize(ACol, ARow, ExtraHeight);
}
TPoint TExStringGrid::CalcCellGraphicPrintSize(int ACol, int ARow, int CellWidth, int CellHeight,
                                               double ScaleFactor) {
  return TGridGraphicPlaces(*this).PrintSize(ACol, ARow, CellWidth, CellHeight, ScaleFactor);
}
TRect TExStringGrid::GetCellGraphicRect(int ACol, int ARow) {
  return TGridGraphicPlaces(*this).GraphicRect(ACol, ARow);
}
TRect TExStringGrid::GetExpandButtonRect(int ACol, int ARow) {
  return TGridGraphicPlaces(*this).ExpandButtonRect(ACol, ARow);
}
intptr_t TExStringGrid::GetCellImageRef(int ACol, int ARow) {
  return TGridGraphicPlaces(*this).ImageRef(ACol, ARow);
}
bool TExStringGrid::IsSortIndicatorCell(int ACol, int ARow) {
  return TGridGraphicPlaces(*this).IsSortIndicatorCell(ACol, ARow);
}

// ---- nodes and display text ----

bool TExStringGrid::IsNode(int ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctNode; }
// Negative rows give false before any type is read; the row's type is read from column 0 only, as
// in IsNode.
bool TExStringGrid::IsSummary(int ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctSummary; }

// True only while the FNumNodes count is above zero; the binary loader recounts it after each
// load.
bool TExStringGrid::HasNodes() { return FNumNodes > 0; }

int TExStringGrid::GetNodeIndent(int ARow) {
  // Column 0's properties are checked before GridObjects is dereferenced; a negative row, a row
  // without them or a grid without nodes indents nothing.
  if (ARow < 0 || !HasCellProperties(0, ARow) || !HasNodes()) return 0;
  // The indent grows linearly with the level: level 2 at a per-level indent of 12 gives 24.
  return GridObjects(0, ARow)->NodeLevel * FCellNode->NodeIndent();
}

void TExStringGrid::GetDisplText(int ACol, int ARow, std::string& Value) const {
  TBaseGrid::GetDisplText(ACol, ARow, Value);
  TGridDisplayText(*this).Decorate(ACol, ARow, Value);
}

void TExStringGrid::RepaintActiveHeaders(int OldCol, int OldRow, int NewCol, int NewRow) {
  // The old and the new position each repaint the last fixed row's cell in their column and the
  // last fixed column's cell in their row. Moving from (3,5) to (4,7) with one fixed row and one
  // fixed column invalidates (3,0), (0,5), (4,0) and (0,7).
  for (auto [c, r] : {std::pair{OldCol, OldRow}, std::pair{NewCol, NewRow}}) {
    if (FixedRows() > 0) InvalidateCell(c, FixedRows() - 1);
    if (FixedCols() > 0) InvalidateCell(FixedCols() - 1, r);
  }
}

// ---- event dispatchers ----

void TExStringGrid::DoCanAddRow(bool& CanAdd) {
  // Without a handler, CanAdd keeps the value the caller gave it; CanInsert below behaves the same
  // way.
  if (OnCanAddRow) OnCanAddRow(this, CanAdd);
}

void TExStringGrid::DoCanInsertRow(int ARow, bool& CanInsert) {
  if (OnCanInsertRow) OnCanInsertRow(this, ARow, CanInsert);
}

void TExStringGrid::DoColorSelect(TColor Color, const std::string& Value) {
  if (OnColorSelect) OnColorSelect(this, Col(), Row(), Color, Value);
}

void TExStringGrid::DoImageSelect(int Index) {
  if (OnImageSelect) OnImageSelect(this, Col(), Row(), Index);
}

void TExStringGrid::DoUnitChanged(TObject*, const std::string& Text) {
  if (OnUnitChanged) OnUnitChanged(this, Col(), Row(), Text);
}

void TExStringGrid::SetURLFull(bool v) {
  FURLFull = v;
  if (FURLShow) Invalidate();
}

void TExStringGrid::SetURLColor(TColor v) {
  // Unlike SetURLFull, an unchanged colour returns at once; either setter repaints only while URLs
  // are shown.
  if (FColors.URLColor == v) return;
  FColors.URLColor = v;
  if (FURLShow) Invalidate();
}

// ---- selection test and selected text ----

bool TExStringGrid::IsSelected(int ACol, int ARow) {
  return TGridSelectionQuery(*this).IsSelected(ACol, ARow);
}
std::string TExStringGrid::SelectedText() { return TGridSelectionQuery(*this).SelectedText(); }

std::string TExStringGrid::DoEllipsClick(const std::string& Value) {
  std::string s = Value;
  // The handler gets the real column rather than Col() and edits a copy; the copy is returned,
  // unchanged when no handler is set.
  if (OnEllipsClick) OnEllipsClick(this, RealCol(), Row(), s);
  return s;
}

bool TExStringGrid::CellIsPassword(int ACol, int ARow) {
  // A cell counts as a password cell only if DoIsPasswordCell sets the flag away from its false
  // default.
  bool is = false;
  DoIsPasswordCell(ACol, ARow, is);
  return is;
}
