#pragma once
// TNoActiveForm: a frameless popup with a thin border that never takes the
// activation or the focus, also when clicked (the grid's selection snapshot).
#include "platform/ui/custom_control.h"

class TNoActiveForm : public TCustomControl {
 public:
  // Without a parent the form floats over the screen (Left and Top are screen positions).
  explicit TNoActiveForm(TWinControl* AParent = nullptr);
  void Paint() override;
};
