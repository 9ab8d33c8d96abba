/*
 * Tests the grid's check box: its defaults, the states set from code, mouse and keyboard toggling,
 * read-only behaviour, Return acting as Tab, and where it paints its box. Input tests run on a
 * shown form, Panel, with the box first in tab order and an edit after it. Paint tests check
 * BoxRect and sample pixels from PaintTo.
 */
#include <gtest/gtest.h>

#include "controls/grid/parts/check_box.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"

namespace {
// Builds a shown, active form with the box at tab order 0 and an edit at 1; clicks counts OnClick
// calls.
struct Panel : TForm {
  TExCheckBox* box;
  TEdit* next;
  int clicks = 0;
  Panel() {
    SetClientWidth(200);
    SetClientHeight(80);
    box = new TExCheckBox(this);
    box->SetBounds(10, 10, 120, 20);
    box->SetTabStop(true);
    box->SetTabOrder(0);
    box->SetCaption("Match case");
    next = new TEdit(this);
    next->SetBounds(10, 40, 100, 21);
    next->SetTabOrder(1);
    box->OnClick = [this](TObject*) { ++clicks; };
    SetVisible(true);
    SimActivate(Handle());
    ProcessEvents();
  }
};
}  // namespace

TEST(GridCheckBox, NewControlAndStates) {
  TExCheckBox b;
  // A new box has its class name as caption, is 98 x 20 and has no tab stop.
  EXPECT_EQ(b.Caption(), "TExCheckBox");
  EXPECT_EQ(b.Width(), 98);
  EXPECT_EQ(b.Height(), 20);
  EXPECT_FALSE(b.TabStop());
  EXPECT_EQ(b.State(), cbUnchecked);
  // Grayed does not count as checked.
  b.SetState(cbGrayed);
  EXPECT_FALSE(b.Checked());
  b.SetChecked(true);
  EXPECT_EQ(b.State(), cbChecked);
  b.Toggle();
  EXPECT_EQ(b.State(), cbUnchecked);
  // Read-only stops the user, not the code.
  b.SetReadOnly(true);
  b.Toggle();
  EXPECT_FALSE(b.Checked());
  b.SetChecked(true);
  EXPECT_TRUE(b.Checked());
}

TEST(GridCheckBox, ClicksAndSpaceToggleAndReadOnlyOnlyClicks) {
  Panel p;
  // A click on the box checks it, focuses it and fires OnClick once.
  SimClick(p.box, 5, 10);
  EXPECT_TRUE(p.box->Checked());
  EXPECT_TRUE(p.box->Focused());
  EXPECT_EQ(p.clicks, 1);
  SimKey(p.box, VK_SPACE, 0, U' ');
  EXPECT_FALSE(p.box->Checked());
  EXPECT_EQ(p.clicks, 2);
  // Pressed inside, released outside: nothing changes.
  SimMouseDown(p.box, mbLeft, 5, 10);
  // Down is set while the button is held inside and cleared once the mouse leaves.
  EXPECT_TRUE(p.box->Down());
  SimMouseMove(p.box, 150, 60, ssLeft);
  EXPECT_FALSE(p.box->Down());
  SimMouseUp(p.box, mbLeft, 150, 60);
  EXPECT_FALSE(p.box->Checked());
  EXPECT_EQ(p.clicks, 2);

  p.box->SetReadOnly(true);
  SimClick(p.box, 5, 10);
  SimKey(p.box, VK_SPACE, 0, U' ');
  EXPECT_FALSE(p.box->Checked());
  // In read-only mode the click and the space still fire OnClick, taking the count from 2 to 4,
  // but the state does not change.
  EXPECT_EQ(p.clicks, 4);
}

TEST(GridCheckBox, EnterWithReturnIsTabMovesTheFocusOn) {
  Panel p;
  p.box->SetFocus();
  ProcessEvents();
  // Without ReturnIsTab, Return keeps the focus; with it, the focus moves to the edit, which is
  // next in tab order.
  SimKey(p.box, VK_RETURN, 0, U'\r');
  EXPECT_TRUE(p.box->Focused());
  p.box->SetReturnIsTab(true);
  SimKey(p.box, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_TRUE(p.next->Focused());
}

TEST(GridCheckBox, PaintsTheBoxByStateAlignmentAndTheDisabledCaption) {
  TExCheckBox b;
  b.SetBounds(0, 0, 98, 20);
  b.SetCaption("Match case");
  TBitmap off, on, grey;
  b.PaintTo(off);
  const TRect box = b.BoxRect();
  // The box is 13 pixels square at the left, from row 4 in the 20-pixel height.
  EXPECT_EQ(box, Rect(0, 4, 13, 17));
  const int cx = (box.Left + box.Right) / 2, cy = (box.Top + box.Bottom) / 2;
  b.SetChecked(true);
  b.PaintTo(on);
  EXPECT_NE(on.Pixel(cx, cy), off.Pixel(cx, cy));
  b.SetState(cbGrayed);
  b.PaintTo(grey);
  EXPECT_NE(grey.Pixel(cx, cy), on.Pixel(cx, cy));

  b.SetAlignment(taRightJustify);
  b.SetButtonVertAlign(tlBottom);
  // Right-justified, the box moves to the right edge (98 - 13 = 85); bottom alignment gives rows 3
  // to 16.
  EXPECT_EQ(b.BoxRect(), Rect(85, 3, 98, 16));
  b.SetButtonVertAlign(tlCenter);
  EXPECT_EQ(b.BoxRect().Top, 4);

  // A disabled caption: white first, then grey one pixel up and left.
  b.SetAlignment(taLeftJustify);
  b.SetEnabled(false);
  TBitmap dis;
  b.PaintTo(dis);
  int grayPixels = 0;
  // Only the caption area right of the box, from x = 15, is counted.
  for (int y = 4; y < 20; ++y)
    for (int x = 15; x < 98; ++x) grayPixels += dis.Pixel(x, y) == clGray;
  EXPECT_GT(grayPixels, 5);
}
