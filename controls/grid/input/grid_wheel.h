#pragma once
// The mouse wheel of a grid (moving the current row or scrolling, Ctrl
// zooms), zooming, and the middle-button panning that moves the cell while
// the pointer stays away from where the press was. The grid keeps the wheel
// and pan settings and events as its public face; the wheel, made once with
// the grid, keeps the lines per notch and the pan's start, cursor and the
// cursor it put aside.
#include "platform/gfx/geometry.h"
#include "platform/gfx/keys.h"
#include "platform/ui/types.h"

class TExStringGrid;

// What the wheel needs of the grid beyond its public members.
class TGridWheelHost {
 public:
  // The framework's own step for one notch down (up).
  virtual bool WheelDefaultStep(bool Down, TShiftState Shift, TPoint MousePos) = 0;
  // Tells the grid (DoWheelScrolled) how many rows a notch moved.
  virtual void WheelScrolled(int Moved, bool& Handled) = 0;
  // Whether a pan runs, which the keys and the mouse also ask and end.
  virtual void WheelSetPanning(bool On) = 0;
  // The pointer at the last move while panning (the mouse move keeps it).
  virtual TPoint& WheelPanPointer() = 0;

 protected:
  ~TGridWheelHost() = default;
};

class TGridWheel {
 public:
  TGridWheel(TExStringGrid& g, TGridWheelHost& host) : G(g), H(host) {}
  TGridWheel(const TGridWheel&) = delete;
  TGridWheel& operator=(const TGridWheel&) = delete;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  // One notch down or up through the framework's wheel steps.
  bool WheelStep(bool Down, TShiftState Shift, TPoint MousePos);
  void Zoom(int x);
  void StartPanning(int X, int Y);
  void StopPanning();
  void PanStep();
  // The pan mark where the pan started, drawn over the painted cells.
  void PaintPanMark();
  int Lines() const { return FLines; }
  void SetLines(int v) { FLines = v; }
  int PanCursor() const { return FPanCursor; }

 private:
  TExStringGrid& G;
  TGridWheelHost& H;
  void InvalidatePanMark();
  int FLines = 3;
  TPoint FPanStart{};
  TCursor FCursorBefore = crDefault;
  int FPanCursor = 8000;
};
