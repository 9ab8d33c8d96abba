/*
 * Checks how the drop-down's header and footer strips lay out the buttons defined in the editor's
 * header or footer appearance, and how the strips paint. The Window fixture shows a 400x300 form
 * with one TExCustomDropDown. Each test creates a strip on that form, binds it with SetExDropDown,
 * and then calls UpdateButtons, ArrangeButtons or PaintTo. After an appearance change, the tests
 * call SetExDropDown again before laying out or painting.
 */
#include "controls/editors/dropdown_strips.h"

#include <gtest/gtest.h>

#include "controls/editors/ex_custom_dropdown.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/screen.h"

namespace {

struct Window : ::testing::Test {
  Window() {
    form.SetBounds(0, 0, 400, 300);
    editor = new TExCustomDropDown(&form);
    editor->SetBounds(10, 10, 200, 21);
    form.Show();
    WaitExposed(&form);
    SimActivate(&form);
    ProcessEvents();
  }
  TForm form;
  TExCustomDropDown* editor;
};

// In a 300-wide strip, the first button ends at 298, 2 pixels from the right. Each later button
// ends where the previous one starts, so A, B and C read from right to left, and the caption area
// stops 2 pixels before the leftmost button.
TEST_F(Window, RightAlignedHeaderButtonsStandInReverseOrderWithoutGaps) {
  for (const char* c : {"A", "B", "C"}) editor->DropDownHeader().Buttons().Add()->SetCaption(c);
  auto* header = new TExHeader(&form);
  header->SetBounds(0, 100, 300, 22);
  header->SetExDropDown(editor);
  header->UpdateButtons();
  const auto& list = header->ButtonList();
  ASSERT_EQ(list.Count(), 3);
  TExButton *a = list.GetItemsEx(0), *b = list.GetItemsEx(1), *c = list.GetItemsEx(2);
  EXPECT_EQ(a->Caption(), "A");
  EXPECT_EQ(a->Left() + a->Width(), 298);
  EXPECT_EQ(b->Left() + b->Width(), a->Left());
  EXPECT_EQ(c->Left() + c->Width(), b->Left());
  EXPECT_EQ(header->GetCaptionRect().Right, c->Left() - 2);

  // With baLeft, the buttons start at x 2 and run left to right in list order, with no gaps.
  editor->DropDownHeader().ButtonAlignment = baLeft;
  header->SetExDropDown(editor);
  header->UpdateButtons();
  a = list.GetItemsEx(0), b = list.GetItemsEx(1);
  EXPECT_EQ(a->Left(), 2);
  EXPECT_EQ(b->Left(), a->Left() + a->Width());
}

TEST_F(Window, TallButtonsAreCutToTheButtonArea) {
  THeaderButton* item = editor->DropDownHeader().Buttons().Add();
  item->SetCaption("Tall");
  item->SetHeight(40);
  item->SetWidth(30);
  auto* header = new TExHeader(&form);
  header->SetBounds(0, 100, 300, 22);
  header->SetExDropDown(editor);
  header->UpdateButtons();
  TExButton* b = header->ButtonList().GetItemsEx(0);
  // The strip is 22 pixels high but its button area is 17. A button 40 high is cut to 17, keeps
  // its width of 30, and sits 2 pixels from the top.
  EXPECT_EQ(header->GetButtonAreaHeight(), 17);
  EXPECT_EQ(b->Height(), 17);
  EXPECT_EQ(b->Width(), 30);
  EXPECT_EQ(b->Top(), 2);
}

TEST_F(Window, FooterButtonsEndBeforeTheSizeGrip) {
  editor->DropDownFooter().Buttons().Add()->SetCaption("OK");
  auto* footer = new TExFooter(&form);
  footer->SetBounds(0, 100, 300, 22);
  footer->SetExDropDown(editor);
  footer->UpdateButtons();
  TExButton* b = footer->ButtonList().GetItemsEx(0);
  ASSERT_TRUE(footer->SizeGripVisible());
  // With the size grip shown, the last button ends 14 pixels short of the right edge. Without
  // DropDownSizeable, ArrangeButtons moves its end to the usual 2-pixel margin.
  EXPECT_EQ(b->Left() + b->Width(), 300 - 14);
  editor->DropDownSizeable = false;
  footer->ArrangeButtons();
  EXPECT_EQ(b->Left() + b->Width(), 300 - 2);
}

// The fill runs from black to RGB(160, 80, 240) in 80 one-row bands, so each band adds 2, 1 and 3
// to the three channels. Band 1 is (2, 1, 3), band 40 is (80, 40, 120) and band 79 is (158, 79,
// 237).
TEST_F(Window, StripPaintsBandsBorderAndNothingElseWithItsOwnPainter) {
  THeaderAppearance& look = editor->DropDownHeader();
  look.Color = RGB(0, 0, 0);
  look.ColorTo = RGB(160, 80, 240);
  look.BorderColor = clNone;
  auto* header = new TExHeader(&form);
  header->SetBounds(0, 100, 100, 22);
  header->SetExDropDown(editor);
  TBitmap bmp;
  header->PaintTo(bmp);
  // 80 bands of one row over 21 rows: the first row shows band 1, the last band 79.
  EXPECT_EQ(bmp.Pixel(50, 0), RGB(2, 1, 3));
  EXPECT_EQ(bmp.Pixel(50, 21), RGB(158, 79, 237));

  // Once a border colour is set, the bottom row carries the border line and column 0 shows a light
  // inner frame, while the middle keeps its band colour.
  look.BorderColor = clBlack;
  header->SetExDropDown(editor);
  header->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(50, 21), clBlack);                  // the bottom line
  EXPECT_EQ(bmp.Pixel(0, 10), RGB(204, 204, 204));        // the light inner frame
  EXPECT_EQ(bmp.Pixel(50, 10), RGB(80, 40, 120));         // band 40
}

TEST_F(Window, DrawBackGroundReplacesThePainting) {
  auto* header = new TExHeader(&form);
  header->SetBounds(0, 100, 100, 22);
  header->SetExDropDown(editor);
  int calls = 0;
  // The handler is called once per PaintTo, and its red fill reaches the bottom row. Neither the
  // band fill nor the border appears on top of it.
  header->OnDrawBackGround = [&](TObject*, TCanvas& c, const TRect& r) {
    ++calls;
    c.Brush.Color = clRed;
    c.FillRect(r);
  };
  TBitmap bmp;
  header->PaintTo(bmp);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(bmp.Pixel(0, 21), clRed);
}

TEST_F(Window, AppearanceVisibleDrivesTheStripHeightOnlyOnChange) {
  auto* header = new TExHeader(&form);
  header->SetBounds(0, 100, 100, 22);
  // Setting Height alone leaves the strip at 22. The stored height of 30 is applied only when
  // Visible changes, which here also hides the strip.
  header->Appearance().Height = 30;
  EXPECT_EQ(header->Height(), 22);
  header->Appearance().SetVisible(false);
  EXPECT_FALSE(header->Visible());
  EXPECT_EQ(header->Height(), 30);
}

}  // namespace
