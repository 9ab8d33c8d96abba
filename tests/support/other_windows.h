#pragma once
// Other windows taking the keyboard from the one under test, as a user meets
// them: another program's window, and a real message box (shown on the screen
// rather than answered by a hook) answered by a key.
#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "tests/support/x_client_window.h"

// In its scope the message boxes are real ones.
class RealMessageBoxes {
 public:
  RealMessageBoxes() : kept_(plat::SetUnhookedMessageBoxHandler(nullptr)) {}
  ~RealMessageBoxes() { plat::SetUnhookedMessageBoxHandler(kept_); }
  RealMessageBoxes(const RealMessageBoxes&) = delete;
  RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

 private:
  plat::MessageBoxHandler kept_;
};

// The next box that shows gets the key (with the character it types), once
// it is exposed and has the keyboard.
inline void PressInNextBox(uint16_t key, char32_t ch = 0) {
  plat::QueueCall([key, ch] {
    QWidget* box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      box = QApplication::activeModalWidget();
      return box && IsExposed(box) && QApplication::activeWindow() == box;
    }));
    SimKey(box, key, 0, ch);
  });
}

// Another program's window, beside the one under test. On an X server it is
// a window of another client, which a modal window of ours does not take the
// keyboard back from; on the off-screen platform a window of ours, which that
// platform activates as it would another program's.
class AnotherProgram {
 public:
  // Gives it the keyboard as the window system does (as Alt+Tab does), and
  // waits until ours have lost it; false when the window system did not.
  bool TakeTheKeys() {
    if (QGuiApplication::platformName() == "xcb") {
      if (!x_) x_ = std::make_unique<testsupport::OtherClientWindow>(std::getenv("DISPLAY"));
      return x_->TakeFocus() && WaitUntil([] { return QApplication::activeWindow() == nullptr; });
    }
    window_.SetBounds(900, 0, 160, 100);
    window_.Show();
    return WaitExposed(&window_) && WaitActive(&window_);
  }
  // Gives the keyboard back to `to` as the window system does on the way
  // back, and waits until it has it; false when it did not get it.
  bool GiveTheKeysTo(TForm& to) {
    if (x_) x_->GiveFocusTo(to.Handle()->winId());
    return WaitActive(&to);
  }

 private:
  TForm window_;
  std::unique_ptr<testsupport::OtherClientWindow> x_;
};
