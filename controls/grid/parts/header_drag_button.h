#pragma once
// THeaderDragButton: the floating title button that follows the mouse while
// a column or row of the grid is moved without a picture of its cells. A
// top-level window without a frame that never takes the focus and lets the
// mouse through; its Left and Top are screen positions.
#include "platform/ui/custom_control.h"

class THeaderDragButton : public TCustomControl {
 public:
  // Hidden, owned by AOwner.
  explicit THeaderDragButton(TWinControl* AOwner);
  // A raised button face with the caption in its middle.
  void Paint() override;
};
