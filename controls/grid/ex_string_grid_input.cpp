// The cell-selection check, focus gain and loss, the view's scroll step and
// the check-box hit test; the work is TGridCellEntry's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_cell_entry.h"

bool TExStringGrid::SelectCell(int ACol, int ARow) { return FCellEntry.SelectCell(ACol, ARow); }
bool TExStringGrid::CanEditShow() { return CanShowInplaceEdit(); }
void TExStringGrid::DoEnter() { FCellEntry.DoEnter(); }
void TExStringGrid::DoExit() { FCellEntry.DoExit(); }
void TExStringGrid::TopLeftChanged() { FCellEntry.TopLeftChanged(); }
bool TExStringGrid::IsInCheckBox(int ACol, int ARow, int XPos, int YPos) {
  return FCellEntry.IsInCheckBox(ACol, ARow, XPos, YPos);
}
