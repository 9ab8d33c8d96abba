/*
 * Tests TEsgEditBtn, an edit whose button and F4 key raise OnClickBtn, and TEsgUnitEditBtn, which
 * adds a unit text drawn between the value and the button and chosen from a popup menu. The
 * EditBtnHost fixture shows the edit on a ShownForm, records each OnClickBtn sender in order, and
 * focuses the inner edit. The popup menu is answered through plat::PopupMenuHook and beeps are
 * counted by plat::BeepRecorder, so the tests assert on what the code asked for, not on a real
 * menu or sound.
 */
#include "controls/editors/esg_edit_btn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <deque>

#include "controls/editors/esg_unit_edit_btn.h"
#include "editor_test_support.h"
#include "platform/ui/menus.h"
#include "platform/ui/sound.h"

namespace {

struct EditBtnHost : ::testing::Test {
  EditBtnHost() {
    edit = new TEsgEditBtn(&shown.form);
    edit->SetBounds(10, 10, 121, 21);
    edit->OnClickBtn = [this](TObject* sender) { senders.push_back(sender); };
    shown.Show();
    edit->Edit()->SetFocus();
    ProcessEvents();
  }
  ShownForm shown;
  TEsgEditBtn* edit;
  std::vector<TObject*> senders;
};

// Plain F4 runs the action with the editor as sender, while Ctrl+F4 and Alt+F4 do not. A right
// press and release on the button does nothing. A left click does, with the button component as
// sender, and it also moves focus from the other edit into this one.
TEST_F(EditBtnHost, F4AndTheButtonRunTheAction) {
  SimKey(edit->Edit(), VK_F4);
  SimKey(edit->Edit(), VK_F4, ssCtrl);
  SimKey(edit->Edit(), VK_F4, ssAlt);
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_EQ(senders[0], edit);
  TExSpeedButton* b = edit->Button()->Button();
  SimMouseDown(b, mbRight, 4, 4);
  SimMouseUp(b, mbRight, 4, 4);
  EXPECT_EQ(senders.size(), 1u);
  shown.next->SetFocus();
  SimClick(b, 4, 4);
  ASSERT_EQ(senders.size(), 2u);
  EXPECT_EQ(senders[1], edit->Button());
  // The press hands the focus to the edit.
  EXPECT_TRUE(edit->Edit()->Focused());
}

TEST_F(EditBtnHost, WithTheEditorDisabledTypingAndPastingDoNothingButTheButtonWorks) {
  // With editing disabled, typing, Ctrl+V and Shift+Insert change nothing and make no beep, but F4
  // still fires the action. Re-enabled, Ctrl+V inserts "99" at caret 2.
  edit->SetEditorEnabled(false);
  edit->SetText("12");
  edit->SetSelStart(2);
  plat::BeepRecorder beeps;
  SimType(edit->Edit(), "34");
  QApplication::clipboard()->setText("99");
  SimKey(edit->Edit(), 'V', ssCtrl);
  SimKey(edit->Edit(), VK_INSERT, ssShift);
  EXPECT_EQ(edit->Text(), "12");
  EXPECT_EQ(beeps.Count, 0);
  SimKey(edit->Edit(), VK_F4);
  EXPECT_EQ(senders.size(), 1u);
  edit->SetEditorEnabled(true);
  SimKey(edit->Edit(), 'V', ssCtrl);
  EXPECT_EQ(edit->Text(), "1299");
}

TEST(EditBtn, TheEditRectangleKeepsRoomForButtonAndUnit) {
  TEsgUnitEditBtn u;
  u.SetBounds(0, 0, 150, 24);
  // With an 18-wide button and a 20-wide unit space, the edit rectangle's right end stops 46 short
  // of the client width. Without a unit it stops 23 short. A new TEsgEditBtn shows "0".
  ASSERT_EQ(u.ButtonWidth(), 18);
  EXPECT_EQ(u.UnitSpace(), 20);
  EXPECT_TRUE(u.RightAlign());
  EXPECT_EQ(u.EditRect().Right, u.ClientWidth() - 46);
  EXPECT_EQ(u.EditRect().Left, 1);
  TEsgEditBtn plain;
  plain.SetBounds(0, 0, 150, 24);
  EXPECT_EQ(plain.EditRect().Right, plain.ClientWidth() - 23);
  EXPECT_EQ(plain.Text(), "0");
}

TEST(UnitEditBtn, TextAndUnitTakesTheFirstUnitThatEndsTheValueAlone) {
  struct Case {
    std::vector<std::string> units;
    const char* value;
    const char* text;
    const char* unit;
  } cases[] = {
      {{"m", "km"}, "12km", "12k", "m"},
      {{"km", "m"}, "12km", "12", "km"},
      {{"m"}, "m5m", "0", "s"},
      {{"m", "km"}, "12 kg", "0", "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TEsgUnitEditBtn u;
    u.SetUnitID("s");
    u.Units().AddStrings(c.units);
    u.SetTextAndUnit(c.value);
    EXPECT_EQ(u.Text(), c.text);
    EXPECT_EQ(u.UnitID(), c.unit);
    EXPECT_EQ(u.TextAndUnit(), std::string(c.text) + c.unit);
  }
}

TEST(UnitEditBtn, TheButtonOffersTheUnitsAndReportsAChange) {
  ShownForm shown;
  auto* u = new TEsgUnitEditBtn(&shown.form);
  u->SetBounds(20, 30, 150, 24);
  u->Units().AddStrings({"mm", "cm", "m"});
  u->SetUnitID("cm");
  std::vector<std::string> changes;
  u->OnUnitChanged = [&](TObject* sender, const std::string& unit) {
    EXPECT_EQ(sender, u);
    changes.push_back(unit);
  };
  int clicks = 0;
  u->OnClickBtn = [&](TObject* sender) {
    EXPECT_EQ(sender, u);
    ++clicks;
  };
  shown.Show();
  // Menu answers count from 1: 3 picks "m" and 2 picks "cm", while 0 leaves the unit as it is.
  // OnClickBtn fires on every click, and the menu opens at the control's bottom, 15 pixels left of
  // its right edge, in screen coordinates.
  std::deque<int> answers = {3, 2, 0};
  std::vector<plat::PopupMenuCall> calls;
  plat::PopupMenuHook hook([&](const plat::PopupMenuCall& c) {
    calls.push_back(c);
    const int a = answers.front();
    answers.pop_front();
    return a;
  });
  for (int i = 0; i < 3; ++i) SimClick(u->Button()->Button(), 5, 5);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Items, (std::vector<std::string>{"mm", "cm", "m"}));
  EXPECT_EQ(calls[0].Pos, u->ClientToScreen(Point(u->ClientWidth() - 15, u->ClientHeight())));
  EXPECT_EQ(clicks, 3);
  // m, then cm again (a change), then nothing chosen.
  EXPECT_EQ(changes, (std::vector<std::string>{"m", "cm"}));
  EXPECT_EQ(u->UnitID(), "cm");
  // The same unit again is written but not reported.
  u->UnitCommand(2);
  EXPECT_EQ(changes.size(), 2u);
}

TEST(UnitEditBtn, TheUnitIsDrawnBeforeTheButton) {
  TEsgUnitEditBtn u;
  u.SetBounds(0, 0, 150, 24);
  u.SetUnitID("W");
  u.Font().SetColor(RGB(255, 0, 0));
  TBitmap bmp;
  u.PaintTo(bmp);
  // The column between left and right ends the 3-pixel gap before the button, shifted by the
  // 2-pixel frame, and is 20 wide like the unit space. Any red pixel outside it fails the test.
  const int f = 2, right = f + u.ClientWidth() - (u.ButtonWidth() + 3), left = right - 20;
  int red = 0, outside = 0;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x)
      if (bmp.Pixel(x, y) == RGB(255, 0, 0)) ++(x >= left && x < right ? red : outside);
  EXPECT_GT(red, 0);
  EXPECT_EQ(outside, 0);
}

}  // namespace
