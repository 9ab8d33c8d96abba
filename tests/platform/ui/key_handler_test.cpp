/*
 * Checks that an exception thrown from a key handler, or from a click that a key triggers, is
 * shown in a message box instead of leaving Qt's event dispatch, and that the control keeps
 * working afterwards. Each test builds a shown Window, gives its controls throwing handlers,
 * focuses one and sends presses through PressThroughQt, while a plat::MessageBoxRecorder collects
 * the texts shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <stdexcept>

#include "platform/ui/custom_control.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/ui.h"

namespace {

struct Window : TForm {
  Window() {
    SetClientWidth(300);
    SetClientHeight(200);
    Show();
  }
};

// A key press sent through Qt's own dispatch below the program's application
// object, which would otherwise catch what leaks out: an exception must not
// reach this far.
void PressThroughQt(TControl* c, int qtKey, const QString& text) {
  // Qt delivers keys to the window's focus widget, so the press goes there, falling back to the
  // control's own handle when nothing has focus yet.
  QWidget* target = c->Handle()->window()->focusWidget();
  if (!target) target = c->Handle();
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
  EXPECT_NO_THROW(qApp->QApplication::notify(target, &press)) << "key " << text.toStdString();
  QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
  EXPECT_NO_THROW(qApp->QApplication::notify(target, &release));
}

TEST(KeyHandler, RaisingKeyPressIsShownAndItsKeyDropped) {
  Window f;
  auto* edit = new TEdit(&f);
  auto* memo = new TMemo(&f);
  auto* combo = new TComboBox(&f);  // editable
  auto raiseOnX = [](TObject*, TKeyChar& k) {
    if (k == 'x') throw std::runtime_error("no x here");
  };
  edit->OnKeyPress = raiseOnX;
  memo->OnKeyPress = raiseOnX;
  combo->OnKeyPress = raiseOnX;

  // A fresh recorder for each control means each expects exactly its own single message: 'a'
  // lands, 'x' throws in OnKeyPress and is dropped, and 'b' then types normally, giving "ab".
  for (TWinControl* c : std::initializer_list<TWinControl*>{edit, memo, combo}) {
    plat::MessageBoxRecorder rec;
    c->SetFocus();
    PressThroughQt(c, Qt::Key_A, "a");
    PressThroughQt(c, Qt::Key_X, "x");
    // typing goes on after the error
    SimType(c->Handle(), "b");
    EXPECT_EQ(c->Text(), "ab");
    EXPECT_EQ(rec.Texts(), std::vector<std::string>{"no x here"});
  }
}

TEST(KeyHandler, EnterOnAButtonWhoseClickRaisesIsShown) {
  Window f;
  auto* b = new TButton(&f);
  int clicks = 0;
  b->OnClick = [&](TObject*) {
    ++clicks;
    throw std::runtime_error("click failed");
  };
  plat::MessageBoxRecorder rec;
  b->SetFocus();
  PressThroughQt(b, Qt::Key_Return, "\r");
  // Return clicks the focused button exactly once, and the click's exception text is recorded.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{"click failed"});
}

TEST(KeyHandler, RaisingKeyStagesOfASelfPaintedControlAreShown) {
  Window f;
  auto* c = new TCustomControl(&f);
  c->SetBounds(10, 10, 100, 50);
  c->SetTabStop(true);
  std::string seen;
  c->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
    seen += "d" + std::to_string(key);
    if (key == 'X') throw std::runtime_error("down failed");
  };
  c->OnKeyPress = [&](TObject*, TKeyChar& ch) {
    seen += "p" + std::string(1, char(ch));
    if (ch == 'y') throw std::runtime_error("press failed");
  };
  c->OnKeyUp = [&](TObject*, uint16_t& key, TShiftState) {
    seen += "u" + std::to_string(key);
    if (key == 'Z') throw std::runtime_error("up failed");
  };
  plat::MessageBoxRecorder rec;
  c->SetFocus();
  PressThroughQt(c, Qt::Key_X, "x");  // the character stage is not reached
  PressThroughQt(c, Qt::Key_Y, "y");
  PressThroughQt(c, Qt::Key_Z, "z");
  PressThroughQt(c, Qt::Key_A, "a");
  // Each key is recorded as d, p and u stages with its key code ('X' is 88). X throws in the down
  // stage, so it has no p, yet u88 still runs; Y throws in p and Z in u, and every later stage and
  // key still arrives, ending with the full d65 pa u65.
  EXPECT_EQ(seen, "d88u88d89pyu89d90pzu90d65pau65");
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"down failed", "press failed", "up failed"}));
}

}  // namespace
