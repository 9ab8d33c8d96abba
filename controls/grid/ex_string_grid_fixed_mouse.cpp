// Fixed cells under the mouse: the events' raisers and the members the rest
// of the grid calls; the work is TGridFixedMouse's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_fixed_mouse.h"

bool TExStringGrid::DoCanShowFixedDropDown(int ACol) {
  bool can = true;
  if (OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, ACol, can);
  return can;
}

bool TExStringGrid::DoRatingChange(int ACol, int ARow, double& NewRate) {
  bool allow = true;
  if (OnRatingChange) OnRatingChange(this, ACol, ARow, NewRate, allow);
  return allow;
}

void TExStringGrid::DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor) {
  if (OnGetCellCursor) OnGetCellCursor(this, ACol, ARow, X, Y, ACursor);
}

void TExStringGrid::FixedEditorChanged(const std::string& Text) {
  if (OnEditChange) OnEditChange(this, FFixedColEdit, FFixedRowEdit, Text);
}

void TExStringGrid::Click() { TGridFixedMouse(*this).Click(); }
void TExStringGrid::PaintFixedFeedback() { TGridFixedMouse(*this).PaintFixedFeedback(); }
void TExStringGrid::HandleSetCursorMessage(int X, int Y) {
  TGridFixedMouse(*this).HandleSetCursorMessage(X, Y);
}
void TExStringGrid::HandleCancelMode() { TGridFixedMouse(*this).HandleCancelMode(); }

void TExStringGrid::HandleThemeChanged() {
  if (FAutoThemeAdapt) AdaptToOfficeTheme();
}

void TExStringGrid::UpdateHoverFixedCell(int X, int Y, bool Down) {
  TGridFixedMouse(*this).UpdateHoverFixedCell(X, Y, Down);
}
