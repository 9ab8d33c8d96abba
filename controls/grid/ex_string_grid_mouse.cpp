// The grid's mouse press and release; the work is TGridMousePress' and
// TGridMouseRelease's. What they ask of the grid beyond its public members.
#include "controls/grid/cell_editing/ex_inplace_edit.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_mouse_press.h"
#include "controls/grid/input/grid_mouse_release.h"
#include "controls/grid/input/grid_mouse_select.h"

// The steps of a press or release after the text editor opened may move its
// caret again: the one the press asked for is put back at their end.
void TExStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FMousePress->MouseDown(Button, Shift, X, Y);
  if (auto* ed = dynamic_cast<TExInplaceEdit*>(InplaceEditor()); ed && FMouseSelect->Press().LButFlg)
    ed->CaretToPress();
}

void TExStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FMouseRelease->MouseUp(Button, Shift, X, Y);
  TGridPress& press = FMouseSelect->Press();
  if (auto* ed = dynamic_cast<TExInplaceEdit*>(InplaceEditor()); ed && press.LButFlg) ed->CaretToPress();
  press.LButFlg = false;
}

void TExStringGrid::ClickRadioGroup(int ACol, int ARow, int X, int Y) {
  FMousePress->ClickRadioGroup(ACol, ARow, X, Y);
}

void TExStringGrid::SimulateCellClick(int ACol, int ARow) {
  FMousePress->SimulateCellClick(ACol, ARow);
}

TGridPress& TExStringGrid::PressRecord() { return FMouseSelect->Press(); }

void TExStringGrid::PressPanning(TMouseButton Button, int X, int Y) {
  if (wheelpan) StopPanning();
  else if (Button == mbMiddle && IntelliPan != ipNone && RowCount() > FixedRows())
    StartPanning(X, Y);
}

void TExStringGrid::ReleaseFormControlButton() {
  if (!FCtrlDown) return;
  FCtrlDown = false;
  InvalidateCell(RealToDisplCol(FCtrlXY.X), FCtrlXY.Y);
}

bool TExStringGrid::ReleaseTakeBorderDblClick() {
  const bool was = FDblClk;
  FDblClk = false;
  return was;
}
