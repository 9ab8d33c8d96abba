#pragma once
// The base of the panels a colour picker shows in its drop-down form (cube,
// spectrum and discrete palette).
#include "platform/ui/custom_control.h"

class TExCustomColorSelectorPanel : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  // Fired when a mouse button is released over the panel.
  TNotifyEvent FOnShouldHide;
};
