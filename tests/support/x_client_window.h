#pragma once
// A window of another X client on the test's server, as another program's
// window on the same screen: shown, and given the keyboard as a window
// manager gives it on Alt+Tab. Its connection and window end with it.
#include <string>

namespace testsupport {

class OtherClientWindow {
 public:
  explicit OtherClientWindow(const std::string& display);
  ~OtherClientWindow();
  OtherClientWindow(const OtherClientWindow&) = delete;
  OtherClientWindow& operator=(const OtherClientWindow&) = delete;

  // Shows the window (the first time) and gives it the keyboard; false when
  // the server could not be reached or the window did not show.
  bool TakeFocus();
  // Gives the keyboard to another window, as a window manager does on the
  // way back (Alt+Tab, a click on its title bar); a program's own request
  // for it would be older than the focus this client took, and refused.
  void GiveFocusTo(unsigned long window);

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
  bool shown_ = false;
};

}  // namespace testsupport
