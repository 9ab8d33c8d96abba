#pragma once
// Small top-level windows without a frame that never take the focus: the
// marks and glows a control shows over the screen. The control stays the
// child of its parent for ownership, but its window floats at screen
// coordinates (Left and Top are screen positions).
#include "platform/gfx/graphics.h"
#include "platform/ui/custom_control.h"

enum TPopupStyle : unsigned {
  psPopup = 0,       // a plain popup window
  psTopmost = 1,     // above the other windows
  psToolWindow = 2,  // no task bar button
  psNoInput = 4,     // disabled: the mouse goes through it
  psNoActivate = 8,  // never activated, also where showing a window activates it
};

// Turns the control into such a window, hidden until shown.
void MakePopupWindow(TCustomControl* control, unsigned style);
bool IsPopupWindow(const TControl* control);
// Whether showing or clicking the window could take the focus.
bool PopupTakesFocus(const TControl* control);
bool PopupTopmost(const TControl* control);

// Only the region's pixels of the window show and take the mouse.
void SetWindowRegion(TControl* control, const TRegion& region);
// The region set last; empty when none.
TRegion WindowRegion(const TControl* control);

// The whole window drawn with a constant opacity (0 clear to 255 opaque).
void SetWindowOpacity(TControl* control, int opacity);
int WindowOpacity(const TControl* control);

// Shows a 32-bit bitmap of premultiplied pixels as the window's picture,
// pixel by pixel translucent, and the whole faded by opacity (0 to 255).
// The window takes the bitmap's size.
void SetLayeredPicture(TCustomControl* control, const TBitmap& picture, int opacity);
// What the window shows now, with its alpha (tests).
void GrabLayeredPicture(const TCustomControl* control, TBitmap& out);

// What the screen shows in r (screen coordinates) as a 32-bit bitmap of r's
// size; parts no window covers come out white.
void GrabScreenPicture(const TRect& r, TBitmap& out);
