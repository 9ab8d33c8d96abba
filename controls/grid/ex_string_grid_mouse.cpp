// The grid's mouse press and release; the work is TGridMousePress' and
// TGridMouseRelease's.
#include "controls/grid/ex_inplace_edit.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_mouse_press.h"
#include "controls/grid/grid_mouse_release.h"

// The steps of a press or release after the text editor opened may move its
// caret again: the one the press asked for is put back at their end.
void TExStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGridMousePress(*this).MouseDown(Button, Shift, X, Y);
  if (auto* ed = dynamic_cast<TExInplaceEdit*>(InplaceEditor()); ed && LButFlg) ed->CaretToPress();
}

void TExStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGridMouseRelease(*this).MouseUp(Button, Shift, X, Y);
  if (auto* ed = dynamic_cast<TExInplaceEdit*>(InplaceEditor()); ed && LButFlg) ed->CaretToPress();
  LButFlg = false;
}

void TExStringGrid::ClickRadioGroup(int ACol, int ARow, int X, int Y) {
  TGridMousePress(*this).ClickRadioGroup(ACol, ARow, X, Y);
}

void TExStringGrid::SimulateCellClick(int ACol, int ARow) {
  TGridMousePress(*this).SimulateCellClick(ACol, ARow);
}
