#pragma once
// The grid's small floating windows: the arrows that mark where a dragged
// column or row will land, and the window that shows the glow around the
// current cell. Both are top-level windows without a frame that never take
// the focus; their Left and Top are screen positions.
#include <vector>

#include "controls/grid/model/grid_types.h"
#include "platform/ui/custom_control.h"

class TArrowWindow : public TCustomControl {
 public:
  // Hidden, lime, owned by AOwner; only the arrow's outline shows.
  TArrowWindow(TWinControl* AOwner, TArrowDirection direction);
  TArrowDirection Dir() const { return FDir; }
  // The seven points that outline the window (its region).
  const std::vector<TPoint>& Arrow() const { return FArrow; }
  void Paint() override;

 private:
  TArrowDirection FDir;
  std::vector<TPoint> FArrow;
};

// The outline of an arrow window of the direction (arrLeft points right and
// arrRight points left, as the grid uses them beside a row).
std::vector<TPoint> ArrowOutline(TArrowDirection direction);

class TGridFocusWindow : public TCustomControl {
 public:
  // Topmost, disabled, never activated, no task bar button; 0 by 0 and red until the grid
  // gives it a picture (SetLayeredPicture).
  explicit TGridFocusWindow(TWinControl* AOwner);
};
