/*
 * Exercises the appearance-driven button. It covers group and check behaviour of Down, face and
 * border colours for each mouse and enabled state, sizing to the caption, and footer buttons in a
 * drop-down editor's pop-up whose modal results close it. The Buttons fixture shows and activates
 * a coloured form before each test. The Footer fixture also pins the screen area, so the pop-up is
 * placed the same way each run, and records the drop-up flags and footer click indices in the
 * order they arrive.
 */
#include "controls/editors/ex_button.h"

#include <gtest/gtest.h>

#include "controls/editors/ex_custom_dropdown.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/screen.h"

namespace {

// The form is shown, exposed and activated before any test, so simulated clicks reach a live
// window.
struct Buttons : ::testing::Test {
  Buttons() {
    form.SetBounds(0, 0, 300, 100);
    form.SetColor(RGB(10, 200, 30));
    form.Show();
    WaitExposed(&form);
    SimActivate(&form);
    ProcessEvents();
  }
  // Each button is 40 by 20 at top 10; callers space their lefts 50 apart, so a click at (5,5)
  // hits only one.
  TExButton* Make(int left) {
    auto* b = new TExButton(&form);
    b->SetBounds(left, 10, 40, 20);
    return b;
  }
  TForm form;
};

// Buttons in the same group are exclusive. An ungrouped button of the plain style ignores
// SetDown(true), while the tasCheck style toggles on each click.
TEST_F(Buttons, GroupedButtonsActAsRadioButtons) {
  TExButton *a = Make(0), *b = Make(50);
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  SimClick(a, 5, 5);
  EXPECT_TRUE(a->Down());
  SimClick(b, 5, 5);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  SimClick(b, 5, 5);  // a down button of a group without AllowAllUp stays down
  EXPECT_TRUE(b->Down());
  b->SetAllowAllUp(true);
  SimClick(b, 5, 5);
  EXPECT_FALSE(b->Down());

  TExButton* plain = Make(100);
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down());
  plain->SetStyle(tasCheck);
  SimClick(plain, 5, 5);
  EXPECT_TRUE(plain->Down());
  SimClick(plain, 5, 5);
  EXPECT_FALSE(plain->Down());
}

// Pixel (20,10) is inside the face and pixel (0,10) is on the border; their colours come from the
// appearance's normal, hot, down and disabled entries in turn.
TEST_F(Buttons, FacesByState) {
  TExButtonAppearance look;
  look.SetColor(RGB(1, 2, 3));
  look.SetColorTo(clNone);
  look.SetBorderColor(clNone);
  TExButton* b = Make(0);
  TBitmap bmp;
  b->PaintTo(bmp);  // without an appearance nothing is drawn
  EXPECT_EQ(bmp.Pixel(20, 10), clWhite);
  b->SetAppearance(&look);
  b->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(20, 10), RGB(1, 2, 3));
  SimMouseEnter(b);
  b->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(20, 10), look.ColorHot());
  EXPECT_EQ(bmp.Pixel(0, 10), look.BorderColorHot());
  SimMouseDown(b, mbLeft, 5, 5);
  b->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(20, 10), look.ColorDown());
  SimMouseUp(b, mbLeft, 5, 5);
  b->SetEnabled(false);
  b->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(20, 10), look.ColorDisabled());
  EXPECT_EQ(b->State(), absDisabled);
}

// The button grows to the caption's extent in the appearance font, plus 8 across and 4 down.
TEST_F(Buttons, SizeToContent) {
  TExButtonAppearance look;
  TExButton* b = Make(0);
  b->SetAppearance(&look);
  b->SetCaption("Caption");
  b->SizeToContent();
  TBitmap m(1, 1);
  m.Canvas().Font.Assign(look.Font());
  const TSize s = m.Canvas().TextExtent("Caption");
  EXPECT_EQ(b->Width(), s.cx + 8);
  EXPECT_EQ(b->Height(), s.cy + 4);
}

// An editor whose pop-up has a footer with closing and non-closing buttons.
struct Footer : ::testing::Test {
  Footer() {
    // Pins the screen and work area, so the pop-up's placement does not depend on the real
    // display; the destructor clears it again.
    plat::SetScreenOverride(Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 768));
    form.SetBounds(0, 0, 400, 300);
    editor = new TExCustomDropDown(&form);
    editor->SetBounds(10, 10, 200, 21);
    editor->DropDownHeader().SetVisible(false);
    editor->SetDropDownHeight(100);
    // Three footer buttons in index order: OK as 0, No as 1, Retry as 2.
    for (auto [caption, result] : {std::pair{"OK", mrOk}, {"No", mrNo}, {"Retry", mrRetry}}) {
      TFooterButton* item = editor->DropDownFooter().Buttons().Add();
      item->SetCaption(caption);
      item->ModalResult = result;
    }
    editor->OnDropUp = [this](TObject*, bool c) { ups.push_back(c); };
    editor->OnDropDownFooterButtonClick = [this](TObject*, int i) { clicks.push_back(i); };
    editor->SetText("start");
    form.Show();
    // On an X server the window's exposure and focus come a round trip later;
    // arriving after the pop-up opened, they would close it.
    WaitExposed(&form);
    SimActivate(&form);
    ProcessEvents();
  }
  ~Footer() override { plat::ClearScreenOverride(); }
  // Opens the pop-up and then changes the editor text to "new", so a test can see whether closing
  // keeps it or restores "start".
  TExButton* Open(int index) {
    editor->ShowDropDown();
    editor->SetEditText("new");
    return editor->DropDownForm()->Footer()->ButtonList().GetItemsEx(index);
  }
  TForm form;
  TExCustomDropDown* editor;
  std::vector<bool> ups;
  std::vector<int> clicks;
};

// OK closes and keeps "new" with a drop-up flag of false, No closes and restores "start" with
// true, and Retry leaves the pop-up open with its modal result set; every click reaches the footer
// event, giving 0, 1, 2.
TEST_F(Footer, ModalResultsCloseAcceptingOrCancelling) {
  SimClick(Open(0), 3, 3);
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "new");
  SimClick(Open(1), 3, 3);
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "start");
  EXPECT_EQ(ups, (std::vector<bool>{false, true}));
  SimClick(Open(2), 3, 3);
  EXPECT_TRUE(editor->DroppedDown());
  EXPECT_EQ(editor->DropDownForm()->ModalResult(), mrRetry);
  EXPECT_EQ(clicks, (std::vector<int>{0, 1, 2}));
}

// Return on a focused footer button closes the pop-up as OK does, with flag false, but raises no
// footer click event.
TEST_F(Footer, EnterOnAFooterButtonClosesWithoutItsClickEvent) {
  TExButton* ok = Open(0);
  WaitExposed(editor->DropDownForm());
  SimActivate(editor->DropDownForm());
  ok->SetTabStop(true);
  ok->SetFocus();
  ProcessEvents();
  ASSERT_TRUE(ok->Focused());
  SimKey(ok, VK_RETURN);
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(ups, (std::vector<bool>{false}));
}

}  // namespace
