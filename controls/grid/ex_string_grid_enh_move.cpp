// The mouse selection's and the enhanced column and row move's public face;
// the work is TGridMouseSelect's and TGridEnhancedMove's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_enh_move.h"
#include "controls/grid/input/grid_mouse_select.h"

bool TExStringGrid::SelectionResizing() const { return FMouseSelect->Resizing(); }
const TNoActiveForm* TExStringGrid::MovePicture() const { return FEnhMove->Picture(); }
const TControl* TExStringGrid::MoveTitleButton() const { return FEnhMove->TitleButton(); }
const TControl* TExStringGrid::MoveArrow(int Index) const { return FEnhMove->Arrow(Index); }
TColor TExStringGrid::ArrowColor() const { return FEnhMove->ArrowColor(); }
void TExStringGrid::SetArrowColor(TColor v) { FEnhMove->SetArrowColor(v); }

void TExStringGrid::SelectPasteUnchecked() {
  FEditDisable = true;
  if (PasteSelectionHook) PasteSelectionHook();
  FEditDisable = false;
}
