/*
 * Exercises the colour picker drop-down through the ShownEditor fixture. It checks how a selected
 * colour becomes text in each TColorValueText form, and how the default colour list maps colours
 * to item indexes. It also covers how the value view paints, and how keys, the list's type-ahead
 * search, the colour cube and the discrete palette change or restore the selection. Tests that
 * open or close the drop-down wait for the form to be exposed, or process pending events, before
 * checking DroppedDown.
 */
#include <gtest/gtest.h>

#include "controls/editors/color_picker_dropdown.h"
#include "editor_fixtures.h"
#include "platform/ui/timer.h"

using namespace editor_test;

namespace {

using Picker = ShownEditor<TExColorPickerDropDown>;

// Red has no list item before the default colours are added, so ItemIndex stays -1. The table then
// reads the same red in every text form. The hex form gives "0000FF" where the HTML form gives
// "#FF0000", so the two forms order the channels differently.
TEST_F(Picker, DefaultColoursAndTheTextForms) {
  editor->SetSelectedColor(RGB(255, 0, 0));
  EXPECT_EQ(editor->ItemIndex(), -1);
  struct {
    TColorValueText form;
    const char* text;
  } const forms[] = {{cvtNone, ""},
                     {cvtHTML, "#FF0000"},
                     {cvtHex, "0000FF"},
                     {cvtRGB, "Red:255,Green:0,Blue:0"},
                     {cvtWebName, "clWebRed"}};
  for (const auto& f : forms) {
    editor->ColorValueText = f.form;
    EXPECT_EQ(editor->SelectedColorText(), f.text);
  }
  // A colour with no web name falls back to the HTML form under cvtWebName.
  editor->SetSelectedColor(RGB(1, 2, 3));
  editor->ColorValueText = cvtWebName;
  EXPECT_EQ(editor->SelectedColorText(), "#010203");

  // Selecting olive, RGB(128, 128, 0), finds list item 3 and fires OnSelect exactly once. While a
  // list item is selected, the text is the item's name "Olive" rather than the cvtWebName form.
  editor->AddDefaultColors();
  EXPECT_EQ(editor->Colors().Count(), 16);
  int selects = 0;
  editor->OnSelect = [&](TObject*) { ++selects; };
  editor->SetSelectedColor(RGB(0x80, 0x80, 0));
  EXPECT_EQ(editor->ItemIndex(), 3);
  EXPECT_EQ(editor->SelectedColorText(), "Olive");
  EXPECT_EQ(selects, 1);
  editor->SetItemIndex(16);  // beyond the colours: ignored
  EXPECT_EQ(editor->ItemIndex(), 3);
  // In the cube style, the text follows ColorValueText again and gives the web name instead of the
  // list name.
  editor->SetColorSelectionStyle(csColorCube);
  EXPECT_EQ(editor->SelectedColorText(), "clWebOlive");
}

// With no colour selected, every third pixel along row 8 must match the background. Selecting a
// colour then draws its box in the value view.
TEST_F(Picker, NoColourPaintsNothingAndAColourShowsItsBox) {
  TBitmap bmp;
  editor->ValueView()->PaintTo(bmp);
  const TColor back = bmp.Pixel(10, 8);
  for (int x = 0; x < bmp.Width(); x += 3) EXPECT_EQ(bmp.Pixel(x, 8), back) << x;
  editor->SetSelectedColor(RGB(0, 0, 255));
  editor->ValueView()->PaintTo(bmp);
  // The box from x = 5 in the editor, the view lying at the edit's left.
  const int x = 5 + 7 - editor->ValueView()->Left();
  EXPECT_EQ(bmp.Pixel(x, bmp.Height() / 2), RGB(0, 0, 255));
}

// FakeTimers lets the test step the type-ahead timer by hand. While the drop-down is closed, Down,
// Home and End move ItemIndex directly: 2 becomes 3, then 0, then 15, the last of the 16 colours.
TEST_F(Picker, ListKeysTypeAheadAndEscapeRestores) {
  plat::FakeTimers clock;
  editor->AddDefaultColors();
  editor->SetItemIndex(2);
  Focus(0);
  SimKey(editor->Edit(), VK_DOWN);  // closed: the next colour
  EXPECT_EQ(editor->ItemIndex(), 3);
  SimKey(editor->Edit(), VK_HOME);
  EXPECT_EQ(editor->ItemIndex(), 0);
  SimKey(editor->Edit(), VK_END);
  EXPECT_EQ(editor->ItemIndex(), 15);
  editor->SetItemIndex(4);
  // Alt+Down opens the drop-down. The list then holds all 16 colours, and its keys go to the
  // drop-down form.
  SimKey(editor->Edit(), VK_DOWN, ssAlt);
  ProcessEvents();
  ASSERT_TRUE(editor->DroppedDown());
  ASSERT_NE(editor->ItemSelector(), nullptr);
  EXPECT_EQ(editor->ItemSelector()->Items().Count(), 16);
  TControl* target = editor->DropDownForm();
  SimKey(target, VK_DOWN);  // open: a step in the list, the form stays
  EXPECT_TRUE(editor->DroppedDown());
  EXPECT_EQ(editor->ItemIndex(), 5);
  // Type-ahead builds "GR" from two keys 200 ms apart and lands on Green at 2. The third key
  // extends the search to Gray at 7, and the editor's ItemIndex follows while the list stays open.
  SimKey(target, 'G');
  clock.Advance(200);
  SimKey(target, 'R');
  EXPECT_EQ(editor->CurSearch(), "GR");
  EXPECT_EQ(editor->ItemSelector()->ItemIndex(), 2);  // Green
  clock.Advance(200);
  SimKey(target, 'A');
  EXPECT_EQ(editor->ItemSelector()->ItemIndex(), 7);  // Gray
  EXPECT_EQ(editor->ItemIndex(), 7);
  EXPECT_TRUE(editor->DroppedDown());
  // The search clears on a timer that later keys do not restart. It is empty 550 ms after the G,
  // although the last key came only 150 ms earlier.
  clock.Advance(150);  // 500 ms after the G, though typing went on
  EXPECT_EQ(editor->CurSearch(), "");
  // Escape closes the list and restores ItemIndex 4, the value before opening, which undoes the
  // steps to 5 and 7.
  SimKey(target, VK_ESCAPE);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->ItemIndex(), 4);
}

// Clicking white in the cube closes the drop-down and sets SelectedColor. ItemIndex stays -1 even
// though white is one of the 16 colours, so a cube pick is not mapped back onto the list.
TEST_F(Picker, ACubeCellClosesWithAnUnnamedColour) {
  editor->AddDefaultColors();
  editor->SetColorSelectionStyle(csColorCube);
  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  ASSERT_TRUE(editor->DroppedDown());
  TExColorCubePanel* cube = editor->ColorCubePanel();
  // The form is expected to be the cube's 182 by 160 plus two pixels each way, and not resizable.
  EXPECT_EQ(editor->DropDownForm()->Width(), 182 + 2);
  EXPECT_EQ(editor->DropDownForm()->Height(), 160 + 2);
  EXPECT_FALSE(editor->DropDownForm()->Sizeable);
  SimClick(cube, 91, 80);  // white, one of the colours
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->SelectedColor(), RGB(255, 255, 255));
  EXPECT_EQ(editor->ItemIndex(), -1);
}

// In the discrete palette, grey 7F opens on cell 11. Right moves to cell 12 but keeps the form
// open. Escape leaves SelectedColor at the grey. A click on the first cell at (6, 6) then picks
// white and closes.
TEST_F(Picker, DiscretePaletteByMouseAndCancelRestores) {
  editor->SetColorSelectionStyle(csDiscrete);
  editor->SetSelectedColor(RGB(0x7F, 0x7F, 0x7F));
  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  TCustomColorSelector* s = editor->ColorSelector();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->ItemIndex(), 11);
  EXPECT_EQ(editor->DropDownForm()->Width(), 165 + 2);
  SimKey(editor->DropDownForm(), VK_RIGHT);  // moves without closing
  EXPECT_TRUE(editor->DroppedDown());
  EXPECT_EQ(s->ItemIndex(), 12);
  SimKey(editor->DropDownForm(), VK_ESCAPE);
  ProcessEvents();
  EXPECT_EQ(editor->SelectedColor(), RGB(0x7F, 0x7F, 0x7F));
  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  SimClick(s, 6, 6);  // white
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->SelectedColor(), RGB(255, 255, 255));
}

}  // namespace
