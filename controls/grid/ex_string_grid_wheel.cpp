// The wheel, zoom and panning steps; the work is TGridWheel's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_wheel.h"

bool TExStringGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  return TGridWheel(*this).DoMouseWheel(Shift, WheelDelta, MousePos);
}
bool TExStringGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return TGridWheel(*this).WheelStep(true, Shift, MousePos);
}
bool TExStringGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return TGridWheel(*this).WheelStep(false, Shift, MousePos);
}
void TExStringGrid::Zoom(int x) { TGridWheel(*this).Zoom(x); }
void TExStringGrid::Select() { SelectCell(Col(), Row()); }
void TExStringGrid::StartPanning(int X, int Y) { TGridWheel(*this).StartPanning(X, Y); }
void TExStringGrid::StopPanning() { TGridWheel(*this).StopPanning(); }
void TExStringGrid::PanStep() { TGridWheel(*this).PanStep(); }
