/*
 * Exercises the spin editor through simulated keys, clicks and timers on a shown form. It covers
 * stepping of integer, float, date and time values, the character filter of each kind, clipboard
 * refusal in integer mode, focus handling, the repeat timing of held arrows, and the layout of the
 * arrow button and edit. Every test builds a ShownSpin, which fixes the decimal, thousand and
 * short date settings before the editor is made, so each expected text depends on them. Most
 * checks set the text and caret, send one key, then read back Text, SelStart or a BeepRecorder
 * count.
 */
#include "controls/editors/esg_spin_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "controls/grid/model/number_text.h"
#include "editor_test_support.h"
#include "tests/support/context_menu.h"
#include "platform/ui/sound.h"
#include "platform/ui/timer.h"

namespace {

// A spin editor on a shown form, its edit focused, under regional settings
// of the test's choosing.
struct ShownSpin {
  // The members are built in declaration order, so locale is set up before shown and spin, and the
  // editor is made under these separators; the date separator and time separator are always "/"
  // and ":".
  ShownSpin(const char* dec, const char* thousand, const char* shortDate)
      : locale(dec, thousand, "/", ":", shortDate) {
    // The editor is created on the fixture's form, and nothing here deletes it.
    spin = new TEsgSpinEdit(&shown.form);
    spin->SetBounds(10, 10, 121, 21);
    shown.Show();
    // The inner edit is focused and pending events are processed, so later simulated keys reach a
    // focused edit.
    spin->Edit()->SetFocus();
    ProcessEvents();
  }
  // Puts the caret (or a selection) into the text, then a key as typed.
  void Type(const std::string& text, int selStart, int selLength, uint16_t key, char32_t ch,
            TShiftState s = 0) {
    // The text is set before the selection, so the selection applies to the new text; key and ch
    // go separately, so a case can send a character with key 0.
    spin->SetText(text);
    spin->Edit()->SetSelection(selStart, selLength);
    SimKey(spin->Edit(), key, s, ch);
  }
  // Places a bare caret at caret and sends key with no character; the date and time tests use this
  // to pick which part steps.
  void Key(const std::string& text, int caret, uint16_t key) {
    spin->SetText(text);
    spin->SetSelStart(caret);
    SimKey(spin->Edit(), key);
  }
  ScopedLocale locale;
  ShownForm shown;
  TEsgSpinEdit* spin;
};

// Uses "." decimal, "," thousands and day-first dates, the settings every SpinHost expectation
// assumes.
struct SpinHost : ::testing::Test, ShownSpin {
  SpinHost() : ShownSpin(".", ",", "dd/MM/yyyy") {}
};

// The default range is 0 to 100, as the steps show: Up and PageUp each add 1 (0 to 1 to 2), Up at
// 100 stays 100, and -5 is raised to 0.
TEST_F(SpinHost, IntegerStepsWithinItsRangeAndReadsBadTextAsTheMinimum) {
  EXPECT_EQ(spin->Text(), "0");
  SimKey(spin->Edit(), VK_UP);
  EXPECT_EQ(spin->Text(), "1");
  SimKey(spin->Edit(), VK_PRIOR);
  EXPECT_EQ(spin->Text(), "2");
  spin->SetValue(100);
  SimKey(spin->Edit(), VK_UP);
  EXPECT_EQ(spin->Text(), "100");
  spin->SetValue(-5);
  EXPECT_EQ(spin->Text(), "0");
  // Equal ends: no clamping at all.
  spin->MinValue = spin->MaxValue = 5;
  spin->SetValue(250);
  EXPECT_EQ(spin->Text(), "250");
  // Empty text reads as 0 even though MinValue is 5, while the unparsable "1a" reads as the
  // MinValue of 3.
  spin->SetText("");
  EXPECT_EQ(spin->Value(), 0);
  spin->MinValue = 3;
  spin->SetText("1a");
  EXPECT_EQ(spin->Value(), 3);
}

// With precision 2, Up adds 0.1 (1.50 to 1.60) and PageDown subtracts 1 (1.60 to 0.60); with
// precision 0 the text is not padded, so 1.5 shows as 1.5 and 100.5 shows as 100.
TEST_F(SpinHost, FloatTextsFollowThePrecisionAndBadTextReadsAsTheFloatMinimum) {
  spin->SetSpinType(sptFloat);
  spin->SetPrecision(2);
  spin->SetFloatValue(1.5);
  EXPECT_EQ(spin->Text(), "1.50");
  SimKey(spin->Edit(), VK_UP);
  EXPECT_EQ(spin->Text(), "1.60");
  SimKey(spin->Edit(), VK_NEXT);
  EXPECT_EQ(spin->Text(), "0.60");
  spin->SetPrecision(0);
  spin->SetFloatValue(1.5);
  EXPECT_EQ(spin->Text(), "1.5");
  spin->SetFloatValue(100.5);
  EXPECT_EQ(spin->Text(), "100");
  // Bad float text reads as MinFloatValue, -2.5, not as the integer MinValue of 7.
  spin->MinValue = 7;
  spin->MinFloatValue = -2.5;
  spin->SetText("abc");
  EXPECT_DOUBLE_EQ(spin->FloatValue(), -2.5);
}

// One typed character: the editor's kind and precision, the text with its selection, and whether
// the character is taken (no beep) or refused (one beep, text unchanged).
struct FilterCase {
  TEsgSpinType type;
  int precision;
  const char* text;
  int selStart, selLength;
  char32_t ch;
  bool accepted;
};

// From the cases, a minus is taken only at position 0 when there is none or when the selection
// covers the existing one. A second decimal point is refused unless the selection replaces the
// first. With precision 2 a digit after two decimals is refused at the end but taken before the
// point. "," and ":" are refused in floats, dates take "/", and times take ":" only while the
// seconds part is still missing.
TEST_F(SpinHost, TheCharacterFilterOfEachKind) {
  const FilterCase cases[] = {
      {sptNormal, 0, "12", 2, 0, '5', true},      {sptNormal, 0, "12", 2, 0, 'a', false},
      {sptNormal, 0, "12", 2, 0, '.', false},     {sptNormal, 0, "12", 2, 0, '/', false},
      {sptNormal, 0, "12", 0, 0, '-', true},      {sptNormal, 0, "12", 1, 0, '-', false},
      {sptNormal, 0, "-12", 0, 0, '-', false},    {sptNormal, 0, "-12", 0, 1, '-', true},
      {sptFloat, 0, "1.5", 3, 0, '.', false},     {sptFloat, 0, "1.5", 0, 3, '.', true},
      {sptFloat, 0, "15", 2, 0, ',', false},      {sptFloat, 0, "15", 2, 0, ':', false},
      {sptFloat, 2, "1.50", 4, 0, '7', false},    {sptFloat, 2, "1.50", 0, 0, '7', true},
      {sptFloat, 2, "1.5", 3, 0, '7', true},      {sptDate, 0, "01/02", 5, 0, '/', true},
      {sptDate, 0, "01/02", 5, 0, ':', false},    {sptTime, 0, "12:30", 5, 0, ':', true},
      {sptTime, 0, "12:30:00", 8, 0, ':', false}, {sptTime, 0, "12:30", 5, 0, 'x', false},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " + " + char(c.ch));
    spin->SetSpinType(c.type);
    spin->SetPrecision(c.precision);
    // A fresh recorder for each case, so the count belongs to that case alone.
    plat::BeepRecorder beeps;
    Type(c.text, c.selStart, c.selLength, 0, c.ch);
    EXPECT_EQ(beeps.Count, c.accepted ? 0 : 1);
    if (!c.accepted) {
      EXPECT_EQ(spin->Text(), c.text);
    }
  }
}

// Ctrl+C over the whole text leaves the clipboard at "before", and Ctrl+V of "7" leaves "42", one
// beep each; in float mode the same paste inserts at the caret, giving "427".
TEST_F(SpinHost, CopyAndPasteKeysAreRefusedInIntegerMode) {
  QApplication::clipboard()->setText("before");
  plat::BeepRecorder beeps;
  Type("42", 0, 2, 'C', 0, ssCtrl);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before");
  QApplication::clipboard()->setText("7");
  Type("42", 2, 0, 'V', 0, ssCtrl);
  EXPECT_EQ(spin->Text(), "42");
  EXPECT_EQ(beeps.Count, 2);
  // A float editor lets them through.
  spin->SetSpinType(sptFloat);
  Type("42", 2, 0, 'V', 0, ssCtrl);
  EXPECT_EQ(spin->Text(), "427");
}

// The context menu's Paste item is held to the same rule as the key: refused with one beep in
// integer mode, taken in float mode.
TEST_F(SpinHost, TheContextMenusPasteIsRefusedInIntegerModeToo) {
  plat::BeepRecorder beeps;
  QApplication::clipboard()->setText("7");
  spin->SetText("42");
  spin->Edit()->SetSelection(2, 0);
  ASSERT_TRUE(ChooseFromContextMenu(spin->Edit()->Handle(), "&Paste"));
  ProcessEvents();
  EXPECT_EQ(spin->Text(), "42");
  EXPECT_EQ(beeps.Count, 1);
  spin->SetSpinType(sptFloat);
  spin->SetText("42");
  spin->Edit()->SetSelection(2, 0);
  ASSERT_TRUE(ChooseFromContextMenu(spin->Edit()->Handle(), "&Paste"));
  ProcessEvents();
  EXPECT_EQ(spin->Text(), "427");
}

// Deleting the control the button would focus clears the button's reference, so a later arrow
// click still steps 0 to 1.
TEST_F(SpinHost, AnArrowForgetsAFocusControlThatWasDestroyed) {
  auto* target = new TEdit(&shown.form);
  target->SetBounds(10, 100, 50, 21);
  spin->Button()->SetFocusControl(target);
  delete target;
  EXPECT_EQ(spin->Button()->FocusControl(), nullptr);
  SimClick(spin->Button()->UpButton(), 3, 3);  // nothing left to focus: the button itself may take it
  EXPECT_EQ(spin->Text(), "1");
}

// The part under the caret steps, in day-first order from dd/MM/yyyy, and the caret stays put. A
// day past the new month's end is cut to its last day: 31/01 plus a month gives 28/02/2025, and
// 29/02/2024 plus a year gives 28/02/2025. Day steps carry across months: 31/01 up gives 01/02,
// and 01/03 down gives 28/02.
TEST_F(SpinHost, DatePartUnderTheCaretStepsWithTheDayFirst) {
  spin->SetSpinType(sptDate);
  struct Step {
    const char* text;
    int caret;
    uint16_t key;
    const char* result;
  } steps[] = {
      {"31/01/2025", 0, VK_UP, "01/02/2025"},  // day
      {"31/01/2025", 3, VK_UP, "28/02/2025"},  // month, the day limited
      {"31/01/2025", 7, VK_UP, "31/01/2026"},  // year
      {"01/03/2025", 1, VK_DOWN, "28/02/2025"},
      {"29/02/2024", 8, VK_UP, "28/02/2025"},  // no 29 February: the month's last day
      {"29/02/2024", 9, VK_DOWN, "28/02/2023"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    Key(s.text, s.caret, s.key);
    EXPECT_EQ(spin->Text(), s.result);
    EXPECT_EQ(spin->SelStart(), s.caret);
  }
  // UsDates follows the short date format and is false for dd/MM/yyyy.
  EXPECT_FALSE(spin->UsDates);
}

// With MM/dd/yyyy the first part is the month: caret 0 steps 01/31 to 02/28, the day cut to
// February's end, and caret 4 is in the day, so 31 steps on to 02/01.
TEST(SpinDates, MonthFirstFormatSwapsTheFirstTwoParts) {
  ShownSpin host(".", ",", "MM/dd/yyyy");
  TEsgSpinEdit* spin = host.spin;
  spin->SetSpinType(sptDate);
  spin->SetText("01/31/2025");
  spin->SetSelStart(0);
  SimKey(spin->Edit(), VK_UP);
  EXPECT_EQ(spin->Text(), "02/28/2025");
  EXPECT_TRUE(spin->UsDates);
  spin->SetText("01/31/2025");
  spin->SetSelStart(4);
  SimKey(spin->Edit(), VK_UP);
  EXPECT_EQ(spin->Text(), "02/01/2025");
}

// Times wrap around midnight: 0:10 less an hour is 23:10, and 23:50 plus 15 minutes is 0:05.
// Without seconds the hour is not padded; with seconds it is, as in 00:30:58.
TEST_F(SpinHost, TimeStepsWrapWithinTheDay) {
  spin->SetSpinType(sptTime);
  spin->SetShowSeconds(false);
  double t = 0;
  TryEncodeTime(0, 10, 0, 0, t);
  spin->SetTimeValue(t);
  EXPECT_EQ(spin->Text(), "0:10");
  Key("0:10", 0, VK_DOWN);
  EXPECT_EQ(spin->Text(), "23:10");
  spin->IncrementMinutes = 15;
  Key("23:50", 3, VK_UP);
  EXPECT_EQ(spin->Text(), "0:05");
  // A step of a day or more wraps: 25 hours step as one.
  spin->IncrementHours = 25;
  Key("0:10", 0, VK_UP);
  EXPECT_EQ(spin->Text(), "1:10");
  spin->IncrementHours = 1;
  spin->SetShowSeconds(true);
  spin->IncrementSeconds = 5;
  Key("23:30:58", 0, VK_UP);
  EXPECT_EQ(spin->Text(), "00:30:58");
  // Caret 6 is in the seconds: 58 plus 5 gives 03, and the carry moves the minute from 30 to 31.
  // Caret 4 is in the minutes, so 30 steps down by the IncrementMinutes of 15 to 15.
  Key("23:30:58", 6, VK_UP);
  EXPECT_EQ(spin->Text(), "23:31:03");
  Key("23:30:58", 4, VK_DOWN);
  EXPECT_EQ(spin->Text(), "23:15:58");
}

// Text typed past the range stays as typed ("0250") while the edit has focus. Tabbing out clamps
// it to 100, and a click on the down arrow brings the focus back to the edit and steps 100 to 99.
TEST_F(SpinHost, LeavingClampsTheValueAndAnArrowTakesTheFocusBack) {
  SimKey(spin->Edit(), VK_END);
  SimType(spin->Edit(), "250");
  EXPECT_EQ(spin->Text(), "0250");
  SimKey(spin->Edit(), VK_TAB);
  ProcessEvents();
  ASSERT_TRUE(shown.next->Focused());
  EXPECT_EQ(spin->Text(), "100");
  SimClick(spin->Button()->DownButton(), 3, 3);
  EXPECT_TRUE(spin->Edit()->Focused());
  EXPECT_EQ(spin->Text(), "99");
}

// Return leaves the focus in the edit until ReturnIsTab is set; after that it moves to the form's
// next control.
TEST_F(SpinHost, ReturnIsTabMovesTheFocusOn) {
  SimKey(spin->Edit(), VK_RETURN);
  ProcessEvents();
  EXPECT_TRUE(spin->Edit()->Focused());
  spin->ReturnIsTab = true;
  SimKey(spin->Edit(), VK_RETURN);
  ProcessEvents();
  EXPECT_TRUE(shown.next->Focused());
}

// With the editor disabled, a typed digit and Backspace each beep and leave "5". The arrow key
// still steps and leaves one character selected, and so does the button.
TEST_F(SpinHost, WithTheEditorDisabledOnlyTheArrowsChangeTheValue) {
  spin->SetEditorEnabled(false);
  plat::BeepRecorder beeps;
  Type("5", 1, 0, '7', '7');
  Type("5", 1, 0, VK_BACK, 8);
  EXPECT_EQ(spin->Text(), "5");
  EXPECT_EQ(beeps.Count, 2);
  SimKey(spin->Edit(), VK_UP);
  EXPECT_EQ(spin->Text(), "6");
  EXPECT_EQ(spin->SelLength(), 1);
  SimClick(spin->Button()->UpButton(), 3, 3);
  EXPECT_EQ(spin->Text(), "7");
}

// ReadOnly blocks both the key and the button, with one beep each, and the value stays 0.
TEST_F(SpinHost, AReadOnlyEditorBeepsInsteadOfStepping) {
  spin->SetReadOnly(true);
  plat::BeepRecorder beeps;
  SimKey(spin->Edit(), VK_UP);
  SimClick(spin->Button()->DownButton(), 3, 3);
  EXPECT_EQ(spin->Text(), "0");
  EXPECT_EQ(beeps.Count, 2);
}

// The fake clock drives the repeat. Pressing alone changes nothing, the first step comes at 400
// ms, then one step every 100 ms, so 300 ms more adds three (2 to 5).
TEST_F(SpinHost, HoldingAnArrowRepeatsAfter400ThenEvery100Milliseconds) {
  plat::FakeTimers clock;
  TExTimerSpeedButton* up = spin->Button()->UpButton();
  SimMouseDown(up, mbLeft, 3, 3);
  EXPECT_EQ(spin->Text(), "0");
  clock.Advance(399);
  EXPECT_EQ(spin->Text(), "0");
  clock.Advance(1);
  EXPECT_EQ(spin->Text(), "1");
  clock.Advance(99);
  EXPECT_EQ(spin->Text(), "1");
  clock.Advance(1);
  EXPECT_EQ(spin->Text(), "2");
  clock.Advance(300);
  EXPECT_EQ(spin->Text(), "5");
  // The release clicks once more and stops the repeat.
  SimMouseUp(up, mbLeft, 3, 3);
  EXPECT_EQ(spin->Text(), "6");
  clock.Advance(1000);
  EXPECT_EQ(spin->Text(), "6");
  // The focus stays in the edit.
  EXPECT_TRUE(spin->Edit()->Focused());
}

// With "," as decimal and "." as thousands, the keypad's decimal key delivers ".", which is
// refused until ExcelStyleDecimalSeparator turns it into ",".
TEST(SpinKeys, KeypadDecimalTypesTheRegionalSeparator) {
  ShownSpin host(",", ".", "dd/MM/yyyy");
  TEsgSpinEdit* spin = host.spin;
  spin->SetSpinType(sptFloat);
  spin->SetText("1");
  spin->SetSelStart(1);
  plat::BeepRecorder beeps;
  SimKey(spin->Edit(), VK_DECIMAL, 0, '.');
  EXPECT_EQ(spin->Text(), "1");
  spin->ExcelStyleDecimalSeparator = true;
  SimKey(spin->Edit(), VK_DECIMAL, 0, '.');
  EXPECT_EQ(spin->Text(), "1,");
  // The main keyboard's "." stays the thousand separator, refused here.
  SimKey(spin->Edit(), 0, 0, '.');
  EXPECT_EQ(spin->Text(), "1,");
  // Two beeps: the keypad key before the option was set, and the main keyboard's ".".
  EXPECT_EQ(beeps.Count, 2);
}

// A vertical button set to width 10 still comes out 15 wide, and its halves overlap by one pixel
// (up ends at 12, down starts at 11). Horizontal makes it 20 wide, with down on the left and up on
// the right, a one-pixel gap between, pointing left and right.
TEST(SpinButton, ArrowLayoutFollowsTheDirection) {
  TEsgSpinButton b;
  b.SetBounds(0, 0, 10, 25);
  EXPECT_EQ(b.Width(), 15);
  EXPECT_EQ(b.UpButton()->BoundsRect(), Rect(0, 0, 15, 12));
  EXPECT_EQ(b.DownButton()->BoundsRect(), Rect(0, 11, 15, 25));
  b.SetDirection(spHorizontal);
  EXPECT_EQ(b.Width(), 20);
  EXPECT_EQ(b.DownButton()->BoundsRect(), Rect(0, 0, 10, 25));
  EXPECT_EQ(b.UpButton()->BoundsRect(), Rect(11, 0, 21, 25));
  EXPECT_EQ(b.UpButton()->ButtonDirection, bdRight);
  EXPECT_EQ(b.DownButton()->ButtonDirection, bdLeft);
}

// Pixel (1,10) is on the button face, in ButtonColor and then in ButtonColorHot once the mouse
// enters; pixel (6,3) is on the arrow, drawn black.
TEST(SpinButton, ButtonColorsDrawTheFlatArrows) {
  TEsgSpinButton b;
  b.ButtonColor = RGB(200, 0, 0);
  b.ButtonColorHot = RGB(0, 200, 0);
  TBitmap bmp;
  b.UpButton()->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(1, 10), RGB(200, 0, 0));
  EXPECT_EQ(bmp.Pixel(6, 3), clBlack);
  SimMouseEnter(b.UpButton());
  b.UpButton()->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(1, 10), RGB(0, 200, 0));
}

// A height of 4 is raised to a minimum. Worked example: with width 121 and the 2-pixel frame, the
// button's right edge is 2+121-5 = 118 and its left edge is 118-15 = 103. The edit stops 15+2
// short of the client's right edge, or 20+2 with a horizontal button, and without a border it
// starts at 3.
TEST(SpinEdit, LayoutKeepsAMinimumHeightAndPutsTheArrowsAtTheRight) {
  TEsgSpinEdit e;
  e.SetBounds(0, 0, 121, 4);
  const int least = e.Height();
  EXPECT_GT(least, 4);
  e.SetBounds(0, 0, 121, least + 10);
  // Inside the 2-pixel frame: 5 from the client's right edge, as tall as the edit less 5.
  EXPECT_EQ(e.Button()->BoundsRect(), Rect(2 + 121 - 15 - 5, 2, 2 + 121 - 5, 2 + least + 10 - 5));
  EXPECT_EQ(e.EditRect(), Rect(0, 0, e.ClientWidth() - 15 - 2, e.ClientHeight() + 1));
  e.SetDirection(spHorizontal);
  EXPECT_EQ(e.Button()->Width(), 20);
  EXPECT_EQ(e.EditRect().Right, e.ClientWidth() - 20 - 2);
  e.SetBorderStyle(bsNone);
  EXPECT_EQ(e.EditRect().Left, 3);
}

// While loading, setting a date leaves the text at "0"; Loaded then applies it, showing 06/05/2024
// in day-first order.
TEST(SpinEdit, LoadingKeepsTheStoredDateUntilLoaded) {
  ScopedLocale l{".", ",", "/", ":", "dd/MM/yyyy"};
  TEsgSpinEdit e;
  e.SetLoading(true);
  e.SetSpinType(sptDate);
  e.SetDateValue(EncodeDate(2024, 5, 6));
  EXPECT_EQ(e.Text(), "0");
  e.Loaded();
  EXPECT_EQ(e.Text(), "06/05/2024");
}

}  // namespace
