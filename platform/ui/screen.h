#pragma once
// The screen as pop-up windows place themselves on it: the primary screen's
// size and the work area (the screen less task bars) of the monitor nearest
// to a point. Tests set a screen of their own.
#include "platform/gfx/geometry.h"
#include "platform/ui/types.h"

namespace plat {

TRect PrimaryScreenRect();
TRect WorkAreaNear(const TPoint& p);
// The whole monitor nearest to a point.
TRect MonitorRectNear(const TPoint& p);

// Every screen query answers with these until cleared.
void SetScreenOverride(const TRect& screen, const TRect& workArea);
void ClearScreenOverride();

// The width of the system's vertical scroll bar in pixels.
int VerticalScrollBarWidth();
// Where the mouse pointer is, in screen coordinates.
TPoint CursorPos();

// The hourglass over the whole program while it lives (nested ones stack);
// the cursor before comes back when it goes, also on an exception.
class TBusyCursor {
 public:
  TBusyCursor();
  ~TBusyCursor();
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};
// crHourGlass while a TBusyCursor lives, else crDefault.
TCursor ScreenCursor();

}  // namespace plat
