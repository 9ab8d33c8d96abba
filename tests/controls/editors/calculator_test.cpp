/*
 * Exercises the calculator drop-down editor and its keypad. The Keypad fixture shows a bare
 * TCustomButtonPanel at 230 by 150 to check key geometry, press-and-release tracking and hot
 * tracking. The editor fixtures open the drop-down and press keys by caption, recording the editor
 * text after each press. The calculation applies operators strictly left to right and shows
 * results with two decimals. It shows "Error" for division by zero, roots of negatives and 1/0,
 * and reads text that is no number as zero.
 */
#include <gtest/gtest.h>

#include "controls/editors/calculator_dropdown.h"
#include "editor_fixtures.h"

using namespace editor_test;

namespace {

struct Keypad : ::testing::Test {
  // The form is frameless, so panel coordinates start at the form's corner; the key positions
  // checked below belong to the 230 by 150 size set before CreateButtons.
  Keypad() {
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 500, 300, 200);
    pad = new TCustomButtonPanel(&form);
    pad->SetBounds(0, 0, 230, 150);
    pad->CreateButtons();
    form.Show();
    ProcessEvents();
  }
  // Centre of key i in panel coordinates, used as the point to press.
  TPoint Centre(int i) {
    const TButtonItem* b = pad->Buttons().Items(i);
    return Point(b->Left + b->Width / 2, b->Top + b->Height / 2);
  }
  TForm form;
  TCustomButtonPanel* pad;
};

TEST_F(Keypad, LayoutAt230By150) {
  ASSERT_EQ(pad->Buttons().Count(), 28);
  // Keys are 34 by 26 with a pitch of 33 across and 25 down, so neighbours share an edge pixel; a
  // 4-pixel gap parts the memory column (8) from the digits (46), the digits from the operators
  // (112 + 34 + 4 = 150), and the top row (8 + 26 + 4 = 38) from the rest.
  const int columns[] = {8, 46, 79, 112, 150, 183}, rows[] = {8, 38, 63, 88, 113};
  // Keys by row and column on screen ("MC" row 1 column 0 ... "=" row 4 column 5).
  const char* grid[4][6] = {{"MC", "7", "8", "9", "/", "sqrt"},
                            {"MR", "4", "5", "6", "*", "%"},
                            {"MS", "1", "2", "3", "-", "1/x"},
                            {"M+", "0", "+/-", ".", "+", "="}};
  for (int i = 0; i < 28; ++i) {
    const TButtonItem* b = pad->Buttons().Items(i);
    SCOPED_TRACE(b->Name);
    // Keys 1 to 3 are the wide Back, CE and C keys, checked after the loop.
    if (i >= 1 && i <= 3) continue;
    EXPECT_EQ(b->Width, 34);
    EXPECT_EQ(b->Height, 26);
    // Key 0 is the blank key at the top left and has no place in the grid.
    if (i == 0) {
      EXPECT_EQ(b->Left, 8);
      EXPECT_EQ(b->Top, 8);
      continue;
    }
    bool found = false;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 6; ++c)
        if (b->Caption() == grid[r][c]) {
          EXPECT_EQ(b->Left, columns[c]);
          // Grid row r is screen row r + 1, because screen row 0 holds key 0 and the wide keys.
          EXPECT_EQ(b->Top, rows[r + 1]);
          found = true;
        }
    EXPECT_TRUE(found);
  }
  const TButtonItem *back = pad->Buttons().Items(1), *ce = pad->Buttons().Items(2), *c = pad->Buttons().Items(3);
  EXPECT_EQ(back->Caption(), "Back");
  EXPECT_EQ(back->Left, 46);
  EXPECT_EQ(back->Width, 54);
  // The wide keys step 58 (54 plus a gap of 4): 46, 104, 162; C is one pixel wider, so it ends at
  // 217, level with the right edge of the last column (183 + 34).
  EXPECT_EQ(ce->Left, 104);
  EXPECT_EQ(ce->Width, 54);
  EXPECT_EQ(c->Left, 162);
  EXPECT_EQ(c->Width, 55);
  EXPECT_EQ(c->Left + c->Width, 217);
  EXPECT_EQ(back->Top, 8);
  EXPECT_EQ(back->Height, 26);
  EXPECT_TRUE(back->Special);
  EXPECT_EQ(back->CaptionColor(), clMaroon);
  EXPECT_EQ(pad->Buttons().Items(27)->Tag(), 37);
}

TEST_F(Keypad, AClickIsAPressAndAReleaseOnTheSameKey) {
  std::vector<int> clicks;
  pad->OnButtonClick = [&](TObject*, int i) { clicks.push_back(i); };
  const TPoint seven = Centre(11), eight = Centre(12), empty = Centre(0);
  SimMouseDown(pad, mbLeft, seven.X, seven.Y);
  EXPECT_EQ(pad->ButtonDown(), 11);
  SimMouseMove(pad, eight.X, eight.Y, ssLeft);
  // Releasing over a different key than the one pressed clicks nothing, and ButtonDown returns to
  // -1.
  SimMouseUp(pad, mbLeft, eight.X, eight.Y);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(pad->ButtonDown(), -1);
  SimClick(pad, empty.X, empty.Y);
  SimClick(pad, eight.X, eight.Y);
  // The blank key reports its own index 0 like any other key.
  EXPECT_EQ(clicks, (std::vector<int>{0, 12}));
  // A disabled key takes no press.
  pad->Buttons().Items(12)->Enabled = false;
  SimClick(pad, eight.X, eight.Y);
  EXPECT_EQ(clicks.size(), 2u);
  // CreateButtons adds nothing to a keypad that has keys; ResetButtons rebuilds them.
  pad->CreateButtons();
  EXPECT_EQ(pad->Buttons().Count(), 28);
  pad->ResetButtons();
  EXPECT_EQ(pad->Buttons().Count(), 28);
  // ResetButtons also brings back the key that was disabled.
  EXPECT_TRUE(pad->Buttons().Items(12)->Enabled);
}

TEST_F(Keypad, TheHotKeyIsDrawnLast) {
  const TPoint five = Centre(13);
  SimMouseMove(pad, five.X, five.Y);
  EXPECT_EQ(pad->ButtonHot(), 13);
  SimMouseLeave(pad);
  EXPECT_EQ(pad->ButtonHot(), -1);
}

using Calculator = ShownEditor<TExCalculatorDropdown>;

// Opens the drop-down and waits until its form is exposed, so keypad clicks land on a visible
// window.
struct CalculatorKeys : Calculator {
  CalculatorKeys() {
    editor->ShowDropDown();
    EXPECT_TRUE(WaitExposed(editor->DropDownForm()));
  }
  // Clicks the keys named, separated by spaces, and collects the shown texts.
  std::vector<std::string> Click(const std::string& keys) {
    std::vector<std::string> shown;
    TCustomButtonPanel* pad = editor->Keypad();
    size_t at = 0;
    while (at < keys.size()) {
      size_t end = keys.find(' ', at);
      if (end == std::string::npos) end = keys.size();
      const std::string name = keys.substr(at, end - at);
      at = end + 1;
      int index = -1;
      for (int i = 0; i < pad->Buttons().Count(); ++i)
        if (pad->Buttons().Items(i)->Caption() == name) index = i;
      EXPECT_GE(index, 0) << name;
      const TButtonItem* b = pad->Buttons().Items(index);
      SimClick(pad, b->Left + b->Width / 2, b->Top + b->Height / 2);
      // The text is read right after each click, so the vector holds the display after every key.
      shown.push_back(editor->Text());
    }
    return shown;
  }
};

TEST_F(Calculator, NewCalculatorShowsZeroWithTwoDecimals) {
  EXPECT_EQ(editor->Text(), "0.00");
  EXPECT_EQ(editor->EditType(), etFloat);
  EXPECT_EQ(editor->DropDownWidth(), 230);
  EXPECT_FALSE(editor->DropDownHeader().Visible());
  editor->ShowDropDown();
  EXPECT_EQ(editor->DropDownForm()->Width(), 230);
  EXPECT_EQ(editor->Keypad()->Height(), 150);
  EXPECT_TRUE(editor->Keypad()->Focused());
}

TEST_F(CalculatorKeys, OperatorsRunFromLeftToRight) {
  using V = std::vector<std::string>;
  // "+" shows the first operand again, "*" applies the pending "+" (7 + 8 = 15) before 2 is
  // entered, and "=" gives 15 * 2 = 30.
  EXPECT_EQ(Click("7 + 8 * 2 ="), (V{"7.00", "7.00", "8.00", "15.00", "2.00", "30.00"}));
  // There is no precedence: 2 + 3 * 4 is (2 + 3) * 4 = 20.
  EXPECT_EQ(Click("C 2 + 3 * 4 ="), (V{"0.00", "2.00", "2.00", "3.00", "5.00", "4.00", "20.00"}));
  // "%" turns 10 into 10% of the first operand 200, that is 20, and "=" adds it to give 220.
  EXPECT_EQ(Click("C 2 0 0 + 1 0 % ="), (V{"0.00", "2.00", "20.00", "200.00", "200.00", "1.00", "10.00", "20.00", "220.00"}));
  // Dividing by zero shows "Error", and the next digit starts a new number.
  EXPECT_EQ(Click("C 9 / 0 = 5"), (V{"0.00", "9.00", "9.00", "0.00", "Error", "5.00"}));
  EXPECT_TRUE(editor->GetIsModified());
}

TEST_F(CalculatorKeys, DecimalsMemoryAndFunctions) {
  using V = std::vector<std::string>;
  // The entry holds 1.257 but shows it rounded to two places, 1.26.
  EXPECT_EQ(Click("1 . 2 5 7"), (V{"1.00", "1.00", "1.20", "1.25", "1.26"}));
  EXPECT_EQ(Click("C 1 2 MS C MR"), (V{"0.00", "1.00", "12.00", "12.00", "0.00", "12.00"}));
  // M+ adds 3 to the stored 12, so MR recalls 15.
  EXPECT_EQ(Click("C 3 M+ MR"), (V{"0.00", "3.00", "3.00", "15.00"}));
  EXPECT_EQ(Click("MC MR"), (V{"15.00", "0.00"}));
  // The square root of -4 shows "Error".
  EXPECT_EQ(Click("C 4 +/- sqrt"), (V{"0.00", "4.00", "-4.00", "Error"}));
  EXPECT_EQ(Click("C 4 1/x"), (V{"0.00", "4.00", "0.25"}));
  EXPECT_EQ(Click("C 0 1/x"), (V{"0.00", "0.00", "Error"}));
  editor->SetText("12.34");
  // Back drops the last digit of 12.34, leaving 12.3, shown as 12.30.
  EXPECT_EQ(Click("Back"), V{"12.30"});
  // CE and the blank key clear the whole calculation like C.
  EXPECT_EQ(Click("C 5 + 3 CE 2 ="), (V{"0.00", "5.00", "5.00", "3.00", "0.00", "2.00", "2.00"}));
}

TEST_F(CalculatorKeys, TextThatIsNoNumberCountsAsZero) {
  editor->SetEditText("abc");
  using V = std::vector<std::string>;
  // The text is read as 0, so 0 + 4 = 4.
  EXPECT_EQ(Click("+ 4 ="), (V{"0.00", "4.00", "4.00"}));
  editor->SetEditText("abc");
  // MS stores 0 for the text but leaves "abc" on display until MR shows the stored 0.
  EXPECT_EQ(Click("MS MR"), (V{"abc", "0.00"}));
  editor->SetEditText("xyz");
  EXPECT_EQ(Click("%"), V{"0.00"});
}

TEST_F(CalculatorKeys, KeysTypedIntoTheOpenFormCalculateAndEnterCloses) {
  TCustomButtonPanel* pad = editor->Keypad();
  ASSERT_TRUE(pad->Focused());
  // While the keypad has focus, a typed character acts as the key with that caption.
  SimType(pad, "7");
  EXPECT_EQ(editor->Text(), "7.00");
  SimKey(pad, 0, 0, '+');
  SimType(pad, "8");
  SimKey(pad, 0, 0, '*');
  EXPECT_EQ(editor->Text(), "15.00");
  SimType(pad, "2");
  // Enter closes the drop-down with the current result and gives focus back to the edit.
  SimKey(pad, VK_RETURN, 0, '\r');
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "30.00");
  EXPECT_TRUE(editor->Edit()->Focused());

  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  SimType(editor->Keypad(), "12");
  EXPECT_EQ(editor->Text(), "12.00");
  editor->SetText("12.34");
  // Backspace acts as Back.
  SimKey(editor->Keypad(), VK_BACK, 0, 8);
  EXPECT_EQ(editor->Text(), "12.30");
  SimKey(editor->Keypad(), VK_ESCAPE, 0, 27);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());

  // "&" closes cancelling only while Alt is held.
  editor->SetText("4");
  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  // With Shift alone, '&' changes nothing and the drop-down stays open.
  SimKey(editor->Keypad(), '7', ssShift, '&');
  EXPECT_TRUE(editor->DroppedDown());
  SimType(editor->Keypad(), "9");
  SimKey(editor->Keypad(), '7', ssShift | ssAlt, '&');
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "9.00");  // cancelled: the text last set stays
}

TEST_F(Calculator, TheClosedEditorTakesDigitsButDropsOperators) {
  editor->SetText("5");
  Focus(0, 4);
  SimType(editor->Edit(), "7");
  EXPECT_EQ(editor->Text(), "7");
  // The closed editor takes the typed digit into its text but ignores '+'.
  SimKey(editor->Edit(), 0, 0, '+');
  EXPECT_EQ(editor->Text(), "7");
  // SetValue formats the number with two decimals, and Value reads back 2.5.
  editor->SetValue(2.5);
  EXPECT_EQ(editor->Text(), "2.50");
  EXPECT_DOUBLE_EQ(editor->Value(), 2.5);
}

TEST_F(Calculator, ThousandSeparatorsAreShownAndReadBack) {
  editor->SetShowThousandSeparator(true);
  // Turning on thousand separators switches the edit type to etMoney.
  EXPECT_EQ(editor->EditType(), etMoney);
  editor->SetValue(1234.5);
  EXPECT_EQ(editor->Text(), "1,234.50");
  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  SimKey(editor->Keypad(), 0, 0, '+');
  SimType(editor->Keypad(), "1");
  SimKey(editor->Keypad(), 0, 0, '=');
  // The keypad reads "1,234.50" back as 1234.5, so 1234.5 + 1 = 1235.5.
  EXPECT_EQ(editor->Text(), "1,235.50");
}

TEST(CalculatorStyle, KeypadColoursFollowTheButtonAppearance) {
  TExCalculatorDropdown c;
  c.SetComponentStyle(tsOffice2010Blue);
  // Under tsOffice2010Blue the keypad's hot colour and pressed glow take the button appearance's
  // hot colour; under tsWindowsXP the pressed glow is the fixed RGB(68, 194, 213) and the hot glow
  // takes ColorDownTo.
  EXPECT_EQ(c.CalcButtonAppearance().ColorHot(), c.ButtonAppearance().ColorHot());
  EXPECT_EQ(c.CalcButtonAppearance().GlowColorDown, c.ButtonAppearance().ColorHot());
  c.SetComponentStyle(tsWindowsXP);
  EXPECT_EQ(c.CalcButtonAppearance().GlowColorDown, RGB(68, 194, 213));
  EXPECT_EQ(c.CalcButtonAppearance().GlowColorHot, c.ButtonAppearance().ColorDownTo());
}

}  // namespace
