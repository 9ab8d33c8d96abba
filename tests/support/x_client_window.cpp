/*
 * Opens its own connection to the named X server and makes a plain 160 by 100 window at x 900 on
 * the default screen's root. TakeFocus maps the window once, waits until it is viewable, then sets
 * the input focus to it. GiveFocusTo sets the focus on another window through the same connection.
 * When the display cannot be opened, both methods do nothing and TakeFocus returns false.
 */
#include "tests/support/x_client_window.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace testsupport {

OtherClientWindow::OtherClientWindow(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return;
  display_ = d;
  const int screen = DefaultScreen(d);
  window_ = XCreateSimpleWindow(d, RootWindow(d, screen), 900, 0, 160, 100, 0, BlackPixel(d, screen),
                                WhitePixel(d, screen));
}

OtherClientWindow::~OtherClientWindow() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

bool OtherClientWindow::TakeFocus() {
  auto* d = static_cast<Display*>(display_);
  if (!d) return false;
  if (!shown_) {
    XMapRaised(d, window_);
    // Only a viewable window takes the focus.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, window_, &a) && a.map_state == IsViewable) break;
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    shown_ = true;
  }
  XSetInputFocus(d, window_, RevertToPointerRoot, CurrentTime);
  // XSync makes the server handle the focus request before the call returns, so the caller's wait
  // starts after it.
  XSync(d, False);
  return true;
}

void OtherClientWindow::GiveFocusTo(unsigned long window) {
  auto* d = static_cast<Display*>(display_);
  if (!d) return;
  XSetInputFocus(d, window, RevertToPointerRoot, CurrentTime);
  XSync(d, False);
}

}  // namespace testsupport
