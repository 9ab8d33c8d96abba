// The wheel, zoom and panning steps; the work is TGridWheel's.
#include "controls/grid/ex_string_grid.h"

bool TExStringGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  return FWheel.DoMouseWheel(Shift, WheelDelta, MousePos);
}
bool TExStringGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  // Wheel down and wheel up share WheelStep and are told apart by its first flag, which is true
  // for down.
  return FWheel.WheelStep(true, Shift, MousePos);
}
bool TExStringGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return FWheel.WheelStep(false, Shift, MousePos);
}
// Zoom passes its amount to FWheel as given.
void TExStringGrid::Zoom(int x) { FWheel.Zoom(x); }
// Select works on the current cell and does not involve FWheel.
void TExStringGrid::Select() { SelectCell(Col(), Row()); }
void TExStringGrid::StartPanning(int X, int Y) { FWheel.StartPanning(X, Y); }
void TExStringGrid::StopPanning() { FWheel.StopPanning(); }
void TExStringGrid::PanStep() { FWheel.PanStep(); }
