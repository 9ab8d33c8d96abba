#pragma once
// TScrollControl: the thin scroll bar that a grid with ScrollType ssMetro
// shows inside its client area in place of the window's bars: a flat thumb
// over the grid's background that pages the grid on a click beside it and
// scrolls it while it is dragged.
#include "platform/ui/custom_control.h"

class TExStringGrid;

enum TScrollDirection { sdVertical, sdHorizontal };

class TScrollControl : public TCustomControl {
 public:
  explicit TScrollControl(TWinControl* AParent = nullptr);
  // The thumb's colour; writing the same colour again does not repaint.
  void SetColor(TColor c) override;
  // Thickness of the thumb across the bar.
  int ScrollWidth = 4;
  TScrollDirection Direction = sdVertical;
  // The grid it serves: its parent when that is an extended grid, else null
  // (then the bar does nothing and its geometry is 0).
  TExStringGrid* GetGrid() const;
  // The length the thumb moves in: the extent less the fixed rows (columns)
  // and the fixed footer rows (fixed right columns).
  int TrackLength() const;
  // Where the track starts: the size of the fixed rows (columns).
  int ThumbOffset() const;
  void GetThumb(int& Position, int& Size) const;
  bool Dragging() const { return FDownOnScroller; }

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  struct Terms {
    int count = 0, fixed = 0, visible = 0, first = 0, extent = 0;
  };
  Terms Read() const;
  void SetFirst(int Value);
  bool FDownOnScroller = false;
  int FDownPos = 0, FDownRow = 0;
};
