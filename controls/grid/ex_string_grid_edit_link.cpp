// The edit link's members forward to TGridEditLink.
#include "controls/grid/cell_editing/grid_edit_link.h"
#include "controls/grid/ex_string_grid.h"

// Each member builds a TGridEditLink over the grid for each call. The focus test is a static that
// only reads the grid.
void TExStringGrid::ShowEditLink(int ACol, int ARow, const TRect& R, TColor Color, const TFont& Font) {
  TGridEditLink(*this).Show(ACol, ARow, R, Color, Font);
}
void TExStringGrid::HideEditLink(int ACol, int ARow) { TGridEditLink(*this).Hide(ACol, ARow); }
bool TExStringGrid::EditLinkHasFocus() const { return TGridEditLink::HasFocus(*this); }
