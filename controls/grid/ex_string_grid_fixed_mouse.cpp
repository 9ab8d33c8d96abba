// Fixed cells under the mouse: the events' raisers and the members the rest
// of the grid calls; the work is TGridFixedMouse's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_enh_move.h"
#include "controls/grid/input/grid_fixed_mouse.h"

// The raisers here start from a permissive default: true, or a cursor left unchanged. If a handler
// is assigned, it may overwrite that default through its reference argument; with no handler, the
// default is returned.
bool TExStringGrid::DoCanShowFixedDropDown(int ACol) {
  bool can = true;
  if (OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, ACol, can);
  return can;
}

// NewRate goes by reference, so the handler can change the caller's rating value as well as set
// allow to false.
bool TExStringGrid::DoRatingChange(int ACol, int ARow, double& NewRate) {
  bool allow = true;
  if (OnRatingChange) OnRatingChange(this, ACol, ARow, NewRate, allow);
  return allow;
}

void TExStringGrid::DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor) {
  if (OnGetCellCursor) OnGetCellCursor(this, ACol, ARow, X, Y, ACursor);
}

void TExStringGrid::FixedEditorChanged(const std::string& Text) {
  // The cell reported is FFixedColEdit, FFixedRowEdit, so those two fields must already be set
  // whenever the fixed editor's text changes.
  if (OnEditChange) OnEditChange(this, FFixedColEdit, FFixedRowEdit, Text);
}

void TExStringGrid::Click() { FFixedMouse->Click(); }
void TExStringGrid::HandleSetCursorMessage(int X, int Y) { FFixedMouse->HandleSetCursorMessage(X, Y); }

// Cancel mode ends the fixed-cell mouse state first and then cancels FEnhMove.
void TExStringGrid::HandleCancelMode() {
  FFixedMouse->HandleCancelMode();
  FEnhMove->Cancel();
}

void TExStringGrid::HandleThemeChanged() {
  if (FAutoThemeAdapt) AdaptToOfficeTheme();
}

int TExStringGrid::SelectModeCursor() const { return FFixedMouse->SelectModeCursor(); }
bool TExStringGrid::SizingFixedColumn() const { return FFixedMouse->SizingFixedColumn(); }
bool TExStringGrid::SizingFixedRow() const { return FFixedMouse->SizingFixedRow(); }
int TExStringGrid::FixedSizingLineX() const { return FFixedMouse->SizingLineX(); }
int TExStringGrid::FixedSizingLineY() const { return FFixedMouse->SizingLineY(); }
bool TExStringGrid::FixedCellPushed() const { return FFixedMouse->CellPushed(); }
bool TExStringGrid::TitleDropDownDown() const { return FFixedMouse->DropDownDown(); }

void TExStringGrid::FixedMenuHover(int ACol, int ARow) {
  // Only a hover on a real column (ACol >= 0) clears FMouseDownMove; a reset with -1 leaves it as
  // it was.
  if (ACol >= 0) FMouseDownMove = false;
  FHoverFixedX = ACol;
  FHoverFixedY = ARow;
}
