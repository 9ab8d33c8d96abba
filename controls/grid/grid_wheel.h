#pragma once
// The mouse wheel of a grid (moving the current row or scrolling, Ctrl
// zooms), zooming, and the middle-button panning that moves the cell while
// the pointer stays away from where the press was. The grid keeps the wheel
// and pan settings and events as its public face; this class does the work.
#include "platform/gfx/geometry.h"
#include "platform/gfx/keys.h"

class TExStringGrid;

class TGridWheel {
 public:
  explicit TGridWheel(TExStringGrid& g) : G(g) {}
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  // One notch down or up through the framework's wheel steps.
  bool WheelStep(bool Down, TShiftState Shift, TPoint MousePos);
  void Zoom(int x);
  void StartPanning(int X, int Y);
  void StopPanning();
  void PanStep();
  // The pan mark where the pan started, drawn over the painted cells.
  void PaintPanMark();

 private:
  TExStringGrid& G;
  void InvalidatePanMark();
};
