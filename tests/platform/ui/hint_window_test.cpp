// Hints when the mouse rests on a control, and a combo box's double-click.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/balloon_tip.h"
#include "platform/ui/form.h"
#include "platform/ui/hint_window.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/screen.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

namespace {

// Answers with the point asked about, or refuses.
class Hinted : public TCustomControl {
 public:
  bool refuse = false;
  bool HintShow(std::string& HintStr, THintInfo& Info) override {
    if (refuse) return false;
    HintStr += " at " + std::to_string(Info.CursorPos.X);
    Info.HintColor = clYellow;
    return true;
  }
};

class BigHint : public THintWindow {
 public:
  TRect CalcHintRect(int, const std::string&, void*) override { return Rect(0, 0, 300, 40); }
};

struct ScreenOverride {
  ScreenOverride() { plat::SetScreenOverride(Rect(0, 0, 800, 600), Rect(0, 0, 800, 560)); }
  ~ScreenOverride() {
    plat::HideHint();
    plat::ClearScreenOverride();
  }
};

// A shown control of 200 x 100 at (100, 100) whose hint is "help".
struct HelpControl : Hinted {
  HelpControl() {
    SetBounds(100, 100, 200, 100);
    SetHint("help");
    SetVisible(true);
  }
};

}  // namespace

TEST(HintWindow, TheControlFillsItsHintAndTheWindowFloatsWithoutFocus) {
  ScreenOverride screen;
  HelpControl c;
  SimHintPause(&c, 30, 40);
  THintWindow* w = plat::ShownHintWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(plat::ShownHintText(), "help at 30");
  EXPECT_EQ(w->Color(), clYellow);
  EXPECT_TRUE(IsPopupWindow(w));
  EXPECT_TRUE(PopupTopmost(w));
  EXPECT_FALSE(PopupTakesFocus(w));
  const TPoint at = c.ClientToScreen(TPoint{30, 60});
  EXPECT_EQ(w->Left(), at.X);
  EXPECT_EQ(w->Top(), at.Y);
  SimMouseLeave(&c);
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);

  c.refuse = true;
  SimHintPause(&c, 30, 40);
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
  c.refuse = false;
  c.SetShowHint(false);
  SimHintPause(&c, 30, 40);
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
}

// A shown hint and a balloon tip go by themselves after their pause, timed
// like every timer: a slow run never hides them early.
TEST(HintWindow, HintsAndBalloonTipsHideAfterTheirPause) {
  plat::FakeTimers clock;
  ScreenOverride screen;
  HelpControl c;
  SimHintPause(&c, 30, 40);
  ASSERT_NE(plat::ShownHintWindow(), nullptr);
  clock.Advance(2499);
  EXPECT_NE(plat::ShownHintWindow(), nullptr);
  clock.Advance(1);
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);

  plat::TBalloonTipWindow tip(&c);
  tip.SetDelays(-1, -1, 1000);
  tip.Show(TPoint{120, 120}, "Title", "text", 1);
  clock.Advance(600);
  tip.Show(TPoint{120, 120}, "Title", "again", 1);  // a new pause
  clock.Advance(999);
  EXPECT_TRUE(tip.Shown());
  clock.Advance(1);
  EXPECT_FALSE(tip.Shown());
  tip.Show(TPoint{120, 120}, "Title", "text", 1);
  tip.Pop();
  EXPECT_FALSE(tip.Shown());
}

TEST(HintWindow, TheApplicationsClassAndTheScreenEdge) {
  ScreenOverride screen;
  Hinted c;
  c.SetBounds(700, 560, 90, 30);
  c.SetHint("edge");
  c.SetVisible(true);
  plat::SetHintWindowClass([] { return new BigHint(); });
  SimHintPause(&c, 80, 20);
  THintWindow* w = plat::ShownHintWindow();
  ASSERT_NE(dynamic_cast<BigHint*>(w), nullptr);
  EXPECT_EQ(w->Left() + w->Width(), 800);
  EXPECT_EQ(w->Top() + w->Height(), 600);
  plat::SetHintWindowClass(nullptr);
  SimMouseDown(&c, mbLeft, 5, 5);  // a press hides it
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
}

// A hint valid in a part of the control, in a window that keys do not close.
class PartHinted : public TCustomControl {
 public:
  bool HintShow(std::string&, THintInfo& Info) override {
    Info.CursorRect = Rect(0, 0, 50, 50);
    return true;
  }
};
class KeptHint : public THintWindow {
 public:
  bool IsHintMsg(THintMessage Msg) const override { return Msg != hmsgKey; }
};

TEST(HintWindow, TheHintStaysInItsCursorRectangleAndAWindowMayIgnoreKeys) {
  ScreenOverride screen;
  PartHinted c;
  c.SetBounds(100, 100, 200, 100);
  c.SetHint("part");
  c.SetVisible(true);
  SimHintPause(&c, 10, 10);
  THintWindow* w = plat::ShownHintWindow();
  ASSERT_NE(w, nullptr);
  // Resting again inside the part keeps the very same hint; moving inside too.
  SimHintPause(&c, 40, 30);
  EXPECT_EQ(plat::ShownHintWindow(), w);
  // Leaving the part hides it.
  SimMouseMove(&c, 60, 30);
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
  // A key closes the standard window, not one that says otherwise.
  SimHintPause(&c, 10, 10);
  ASSERT_NE(plat::ShownHintWindow(), nullptr);
  SimKey(&c, VK_SHIFT);
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
  plat::SetHintWindowClass([] { return new KeptHint(); });
  SimHintPause(&c, 10, 10);
  SimKey(&c, VK_SHIFT);
  EXPECT_NE(dynamic_cast<KeptHint*>(plat::ShownHintWindow()), nullptr);
  plat::SetHintWindowClass(nullptr);
}

TEST(HintWindow, ComboBoxDoubleClickReachesItsStage) {
  struct Combo : TComboBox {
    using TComboBox::TComboBox;
    int dbl = 0;
    void DblClick() override { ++dbl; }
  };
  TForm f;
  f.SetBounds(0, 0, 300, 200);
  auto* c = new Combo(&f);
  c->SetBounds(10, 10, 150, 22);
  f.SetVisible(true);
  ProcessEvents();
  SimDblClick(c, 20, 10);
  EXPECT_EQ(c->dbl, 1);
  c->SetStyle(csDropDownList);
  c->SetStyle(csDropDown);  // a new typing field is watched too
  SimDblClick(c, 20, 10);
  EXPECT_EQ(c->dbl, 2);
  f.SetVisible(false);
}
