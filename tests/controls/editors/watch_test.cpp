/*
 * Tests for the clock control TExWatch, for the appearance object and presets that colour it, and
 * for the time picker drop-down that embeds it. The appearance tests work on bare TWatchAppearance
 * objects. The Watch fixture shows a clock on a borderless form with animation off and counts its
 * OnChange calls. plat::FakeTimers lets a test run animation timers on demand with clock.Advance.
 * The TimePicker tests use the ShownEditor fixture with its Focus and Open helpers, driving the
 * editor with simulated keys and clicks.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "controls/editors/ex_watch.h"
#include "controls/editors/time_picker_dropdown.h"
#include "editor_fixtures.h"
#include "platform/ui/timer.h"

using namespace editor_test;

namespace {

// Builds the time value that SetTime and Time() use, with zero milliseconds; the tests compare
// Time() with it exactly, so a parsed or stepped time must land on the same encoding.
double At(int h, int m, int s = 0) { return EncodeTimeOfDay({h, m, s, 0}); }

TEST(WatchAppearance, DefaultsNotificationsAndAssign) {
  TWatchAppearance a;
  EXPECT_EQ(a.BorderWidth(), 4);
  EXPECT_EQ(a.CenterPointSize(), 4);
  EXPECT_EQ(a.SecondPointer(), clRed);
  EXPECT_EQ(a.BackgroundGradient(), wgVertical);
  EXPECT_EQ(a.HourFont().Name(), "Tahoma");
  EXPECT_EQ(a.HourFont().Size(), 8);
  EXPECT_EQ(a.AMPMFont().Size(), 10);
  int changes = 0;
  a.OnChange = [&](TObject*) { ++changes; };
  // Setting tmAll must not fire OnChange here, while SetHourFont fires once even for a font equal
  // to the current one.
  a.SetTickMarks(tmAll);
  EXPECT_EQ(changes, 0);
  TFont same;
  same.Assign(a.HourFont());
  a.SetHourFont(same);
  EXPECT_EQ(changes, 1);
  TWatchAppearance b;
  b.SetBackgroundColor(clRed);
  // Assign copies the values, here the red background, without firing OnChange, so the count stays
  // at 1.
  a.Assign(b);
  EXPECT_EQ(a.BackgroundColor(), clRed);
  EXPECT_EQ(changes, 1);
}

TEST(WatchAppearance, PresetsAndColourSets) {
  TWatchAppearance a;
  // The 180 passed to each preset matches the clock size that the Watch fixture measures.
  ApplyWatchStyle(a, wsSuperNova, 180);
  EXPECT_EQ(a.HourMarkLength(), 40);
  EXPECT_EQ(a.MinuteMarkLength(), 60);
  ApplyWatchStyle(a, wsSports, 180);
  EXPECT_EQ(a.CenterPointSize(), 50);
  EXPECT_EQ(a.HourMarkLength(), 0);  // the defaults come first
  TWatchPresetSwitches s = ApplyWatchStyle(a, wsTower, 180);
  // An empty optional means the preset leaves the watch's AM/PM switch as it is; Emerald below
  // sets it to false explicitly.
  EXPECT_FALSE(s.ShowAMPM.has_value());
  EXPECT_EQ(s.ShowNumbers, false);
  EXPECT_EQ(a.AMPMColor, RGB(0xFE, 0xF0, 0xB1));
  EXPECT_EQ(a.BackgroundColorTo(), RGB(0xE8, 0xCC, 0x5B));  // the later entry wins
  s = ApplyWatchStyle(a, wsEmerald, 180);
  EXPECT_EQ(s.ShowAMPM, false);
  EXPECT_EQ(s.ShowNumbers, false);
  EXPECT_EQ(a.HourFont().Color(), RGB(0x00, 0xE8, 0x3A));
  s = ApplyWatchStyle(a, wsClassic, 180);
  EXPECT_EQ(a.HourFont().Name(), "Comic Sans MS");
  EXPECT_EQ(a.HourFont().Style(), TFontStyles(fsBold));
  EXPECT_EQ(s.AnimationFactor, 10);

  TWatchAppearance c;
  // tsCustom resets the component colours to plain black on white; the next two styles then
  // overwrite them with their own tables.
  ApplyWatchComponentStyle(c, tsCustom);
  EXPECT_EQ(c.CenterPointOuterBorderColor(), clBlack);
  EXPECT_EQ(c.HourFont().Color(), clBlack);
  EXPECT_EQ(c.BackgroundColor(), clWhite);
  ApplyWatchComponentStyle(c, tsOffice2007Luna);
  EXPECT_EQ(c.HourPointer(), RGB(0x08, 0x37, 0x72));
  EXPECT_EQ(c.AMPMColor, RGB(0xD0, 0xDE, 0xF0));
  ApplyWatchComponentStyle(c, tsOffice2007Obsidian);
  EXPECT_EQ(c.BackgroundColor(), RGB(0x4C, 0x53, 0x5C));
}

// A clock on a shown window.
struct Watch : ::testing::Test {
  // Animation is switched off before the form is shown so that each setter changes Time at once.
  // The form is exposed, activated and drained of events so that painting and mouse tests start on
  // a visible, active clock.
  Watch() {
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 400, 300, 250);
    watch = new TExWatch(&form);
    watch->Animation = false;
    watch->OnChange = [this](TObject*) { ++changes; };
    form.Show();
    WaitExposed(&form);
    SimActivate(&form);
    ProcessEvents();
  }
  // Declared before form, so it is constructed before and destroyed after the form and every timer
  // its controls own.
  plat::FakeTimers clock;
  TForm form;
  TExWatch* watch;
  int changes = 0;
};

TEST_F(Watch, GeometryOfA180Clock) {
  EXPECT_EQ(watch->Width(), 180);
  // The face rect is inset 10 pixels on each side of the 180-pixel control, giving a 160-pixel
  // dial of radius 80 around (90,90).
  EXPECT_EQ(watch->GetFaceRect(), Rect(10, 10, 170, 170));
  EXPECT_EQ(watch->GetCenter(), Point(90, 90));
  EXPECT_EQ(watch->GetRadius(), 80);
  struct {
    int x, y, minute;
  } const points[] = {{90, 0, 0}, {179, 90, 15}, {90, 179, 30}, {0, 90, 45}, {175, 10, 8}};
  for (const auto& p : points) EXPECT_EQ(watch->MinuteAtPoint(Point(p.x, p.y)), p.minute) << p.x << "," << p.y;
}

TEST_F(Watch, HoursFromPointsOnBothSidesOfTwelve) {
  // Minute 58 or 59 (just left of 12) and minute 1 (just right) give the same hour.
  const TPoint left = Point(85, 40), right = Point(95, 40), three = Point(130, 90);
  EXPECT_EQ(watch->MinuteAtPoint(left), 59);
  EXPECT_EQ(watch->HourAtPoint(left), 0);
  EXPECT_EQ(watch->HourAtPoint(right), 0);
  EXPECT_EQ(watch->HourAtPoint(three), 3);
  // After 14:00 the clock is in PM, so the same points give hours 12 and 15 instead of 0 and 3.
  watch->SetTime(At(14, 0));
  EXPECT_FALSE(watch->AM());
  EXPECT_EQ(watch->HourAtPoint(left), 12);
  EXPECT_EQ(watch->HourAtPoint(right), 12);
  EXPECT_EQ(watch->HourAtPoint(three), 15);
}

TEST_F(Watch, MouseSetsMinuteOutsideAndHourInsideTheDial) {
  // (178,90) is 88 pixels from the centre, beyond radius 80, so the click sets the minute.
  // (130,90) is 40 pixels away, inside the dial, so it sets the hour. Each click fires OnChange
  // once.
  SimClick(watch, 178, 90);  // a corner area right of the dial
  EXPECT_EQ(DecodeTimeOfDay(watch->Time()).Minute, 15);
  SimClick(watch, 130, 90);
  EXPECT_EQ(DecodeTimeOfDay(watch->Time()).Hour, 3);
  EXPECT_EQ(changes, 2);
  const TRect ampm = watch->GetAMPMRect();
  // A click in the AM/PM box switches the half of the day, turning hour 3 into 15.
  SimClick(watch, (ampm.Left + ampm.Right) / 2, (ampm.Top + ampm.Bottom) / 2);
  EXPECT_EQ(DecodeTimeOfDay(watch->Time()).Hour, 15);
  EXPECT_FALSE(watch->AM());
}

TEST_F(Watch, TheAMPMBoxRollsToTheOtherText) {
  watch->Animation = true;
  const TRect ampm = watch->GetAMPMRect();
  const int mid = (ampm.Top + ampm.Bottom) / 2;
  TBitmap before;
  watch->PaintTo(before);
  // With animation on, AM() switches at the click, and only the drawing rolls, starting at step 0.
  SimClick(watch, (ampm.Left + ampm.Right) / 2, mid);
  EXPECT_FALSE(watch->AM());
  EXPECT_EQ(watch->AMPMRollStep(), 0);
  auto box = [&](TBitmap& b) {
    std::vector<TColor> px;
    for (int y = ampm.Top + 1; y < ampm.Bottom - 1; ++y)
      for (int x = ampm.Left + 1; x < ampm.Right - 1; ++x) px.push_back(b.Pixel(x, y));
    return px;
  };
  int steps = 0;
  TBitmap half;
  // Each 10 ms advance moves the roll one pixel until AMPMRollStep returns -1; the cap of 100
  // stops the loop if it never ends.
  while (watch->AMPMRollStep() >= 0 && steps < 100) {
    clock.Advance(10);
    ++steps;
    // A snapshot about halfway, which must differ from both the AM and the PM picture.
    if (steps == ampm.Height() / 2) watch->PaintTo(half);
  }
  EXPECT_EQ(steps, ampm.Height() - 2);  // a pixel a step over the box's inner height
  TBitmap after;
  watch->PaintTo(after);
  EXPECT_NE(box(before), box(after));  // AM, then PM
  EXPECT_NE(box(half), box(before));   // halfway it shows neither whole
  EXPECT_NE(box(half), box(after));
  // Without animation the box switches at once.
  watch->Animation = false;
  watch->SetHour(3);
  EXPECT_TRUE(watch->AM());
  EXPECT_EQ(watch->AMPMRollStep(), -1);
}

TEST_F(Watch, MinuteZeroFromLateMinutesMovesTheHour) {
  // From minute 45 a move to minute 0 goes forward into the next hour; from minute 20 it stays in
  // the same hour.
  watch->SetTime(At(5, 45));
  watch->SetMinute(0);
  EXPECT_EQ(DecodeTimeOfDay(watch->Time()).Hour, 6);
  watch->SetTime(At(5, 20));
  watch->SetMinute(0);
  EXPECT_EQ(DecodeTimeOfDay(watch->Time()).Hour, 5);
  // Minute 60 is rejected with invalid_argument, and the time keeps the minute 0 set before.
  EXPECT_THROW(watch->SetMinute(60), std::invalid_argument);
  EXPECT_EQ(DecodeTimeOfDay(watch->Time()).Minute, 0);
}

TEST_F(Watch, AnimationWalksTheHandAndReportsOnceAtTheTarget) {
  watch->SetTime(At(2, 0));
  changes = 0;
  watch->Animation = true;
  // With animation, SetHour only starts the timer: Time still reads hour 2 until the ticks walk
  // the hand.
  watch->SetHour(9);
  EXPECT_EQ(DecodeTimeOfDay(watch->Time()).Hour, 2);
  int ticks = 0;
  // Each 1 ms tick moves one hour, 2 to 9 in 7 ticks. OnChange must stay silent on the way and
  // fire once on arrival; the cap of 50 guards against a timer that never stops.
  while (watch->AnimationTimer()->Enabled() && ticks < 50) {
    clock.Advance(1);
    ++ticks;
    if (DecodeTimeOfDay(watch->Time()).Hour < 9) {
      EXPECT_EQ(changes, 0);
    }
  }
  EXPECT_EQ(ticks, 7);  // one hour per tick
  EXPECT_EQ(DecodeTimeOfDay(watch->Time()).Hour, 9);
  EXPECT_EQ(changes, 1);
  watch->Animation = false;
  watch->SetHour(4);
  EXPECT_EQ(changes, 2);
}

TEST_F(Watch, KeysStepTheTime) {
  watch->SetTime(At(23, 0));
  struct {
    uint16_t key;
    int hour, minute;
  } const steps[] = {{VK_PRIOR, 0, 0}, {VK_NEXT, 23, 0}, {'A', 11, 0},  {'P', 23, 0},
                     {VK_HOME, 12, 0}, {VK_LEFT, 11, 59}, {VK_RIGHT, 12, 0}, {VK_RIGHT, 12, 1}, {VK_END, 12, 0}};
  for (const auto& s : steps) {
    watch->HandleClockKey(s.key);
    const TTimeOfDay t = DecodeTimeOfDay(watch->Time());
    EXPECT_EQ(t.Hour, s.hour) << s.key;
    EXPECT_EQ(t.Minute, s.minute) << s.key;
  }
}

TEST_F(Watch, AutoModeIgnoresTheUser) {
  // The style is already wsClassic, so no preset is applied and Animation stays false.
  watch->SetStyle(wsClassic);  // already the style: nothing
  EXPECT_FALSE(watch->Animation);
  watch->Settings().SetTimeOffset(60);
  // With Auto on the watch timer runs, and keys and clicks leave Time exactly as it was.
  watch->Settings().SetAuto(true);
  EXPECT_TRUE(watch->WatchTimer()->Enabled());
  const double t = watch->Time();
  watch->HandleClockKey(VK_HOME);
  SimClick(watch, 130, 90);
  EXPECT_EQ(watch->Time(), t);
  TBitmap bmp;
  watch->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(90, 90), clBlack);  // the centre disc
}

using TimePicker = ShownEditor<TExTimePickerDropDown>;

TEST_F(TimePicker, TypingReadsCompleteTimesOnly) {
  EXPECT_EQ(editor->Text(), "00:00:00");
  editor->SetEditorEnabled(true);
  struct {
    bool seconds;
    const char* text;
    // In the table, Time must stay at 03:03:03 when the text is partial or out of range. Without
    // seconds, the parsed seconds are 0. A blank after the hour digit reads as 0, so "1 :30" gives
    // 10:30, but a leading blank is rejected.
    int h, m, s;  // -1: Time unchanged
  } const cases[] = {{true, "12:30:45", 12, 30, 45}, {true, "12:30   ", -1, 0, 0}, {true, "25:00:00", -1, 0, 0},
                     {true, "12:61:00", -1, 0, 0},   {false, "12:30", 12, 30, 0},  {false, "1 :30", 10, 30, 0},
                     {false, " 7:30", -1, 0, 0},     {false, "07:30", 7, 30, 0},  {false, "25:00", -1, 0, 0},
                     {false, "12:61", -1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    editor->SetShowSeconds(c.seconds);
    editor->SetTime(At(3, 3, 3));
    editor->SetText(c.text);
    const TTimeOfDay t = DecodeTimeOfDay(editor->Time());
    if (c.h < 0) {
      EXPECT_EQ(editor->Time(), At(3, 3, 3));
    } else {
      EXPECT_EQ(t.Hour, c.h);
      EXPECT_EQ(t.Minute, c.m);
      EXPECT_EQ(t.Second, c.s);
    }
  }
  // Typed by the keyboard over the selected text.
  editor->SetShowSeconds(false);
  // Selects all five characters so that the typed text replaces them.
  Focus(0, 5);
  SimType(editor->Edit(), "08:15");
  EXPECT_EQ(DecodeTimeOfDay(editor->Time()).Hour, 8);
  EXPECT_EQ(DecodeTimeOfDay(editor->Time()).Minute, 15);
}

TEST_F(TimePicker, KeysOfTheTimeEditReachTheEditor) {
  editor->ShowTimePicker = true;
  editor->SetEditorEnabled(true);
  std::string got;
  editor->OnKeyUp = [&](TObject*, uint16_t& Key, TShiftState) { got += "up" + std::to_string(Key) + " "; };
  editor->OnKeyPress = [&](TObject*, TKeyChar& Key) { got += "press" + std::to_string(Key) + " "; };
  // Key events from the drop-down's time edit are passed on to the editor's own OnKeyUp and
  // OnKeyPress.
  Focus(0);
  Open();
  TDateTimePicker* e = editor->TimeEdit();
  ASSERT_NE(e, nullptr);
  e->SetFocus();
  ProcessEvents();
  // ProcessEvents delivers the release of the Alt+Down that opened the drop-down, and clearing got
  // drops it before counting.
  got.clear();  // the release of the Alt+Down that opened it
  SimKey(e, VK_RIGHT);
  SimKey(e, VK_UP);  // a step key stays with the time edit
  SimKey(e, '5', 0, U'5');
  // VK_RIGHT (39) reports only its key-up, and VK_UP reports nothing. '5' (53) reports a press and
  // a key-up.
  EXPECT_EQ(got, "up39 press53 up53 ");
}

TEST_F(TimePicker, UpAndDownStepTheFieldUnderTheCaret) {
  int changes = 0;
  editor->OnTimeChange = [&](TObject*) { ++changes; };
  editor->SetTime(At(12, 30, 45));
  EXPECT_EQ(editor->Text(), "12:30:45");
  struct {
    int caret;
    uint16_t key;
    const char* text;
  } const steps[] = {{0, VK_UP, "11:30:45"}, {2, VK_DOWN, "12:30:45"}, {3, VK_UP, "12:29:45"},
                     {5, VK_DOWN, "12:30:45"}, {6, VK_UP, "12:30:44"}, {8, VK_DOWN, "12:30:45"}};
  for (const auto& s : steps) {
    Focus(s.caret);
    SimKey(editor->Edit(), s.key);
    EXPECT_EQ(editor->Text(), s.text) << s.caret;
    EXPECT_EQ(editor->Edit()->SelStart(), s.caret);
  }
  EXPECT_EQ(changes, 6);
  editor->SetTime(At(0, 59, 0));
  Focus(0);
  // Stepping wraps within the field: hour 0 up gives 23. At caret 4, minute 59 down gives 00
  // without carrying into the hour.
  SimKey(editor->Edit(), VK_UP);
  EXPECT_EQ(editor->Text(), "23:59:00");
  Focus(4);
  SimKey(editor->Edit(), VK_DOWN);
  EXPECT_EQ(editor->Text(), "23:00:00");
  // The caret that the keys move to the end of the hour stays before the separator.
  editor->SetEditorEnabled(true);
  editor->SetTime(At(12, 30, 45));
  Focus(0);
  SimKey(editor->Edit(), VK_RIGHT);
  SimKey(editor->Edit(), VK_RIGHT);
  // The caret sits at 2, just before the first separator, and still steps the hour.
  ASSERT_EQ(editor->Edit()->SelStart(), 2);
  SimKey(editor->Edit(), VK_UP);
  EXPECT_EQ(editor->Text(), "11:30:45");
  // Typing goes over the mask's digits, never its separators.
  Focus(2);
  // The caret at 2 skips the separator, 'x' is not a digit and is dropped, and 4 and 7 fill the
  // minute to give 11:47:45.
  SimType(editor->Edit(), "4x7");
  EXPECT_EQ(editor->Text(), "11:47:45");
  EXPECT_EQ(editor->Time(), At(11, 47, 45));
  editor->SetTime(At(12, 30, 45));
  editor->SetShowSeconds(false);
  EXPECT_EQ(editor->Text(), "12:30");
  // Hiding the seconds changes only the text; Time keeps its 45 seconds.
  EXPECT_EQ(editor->Time(), At(12, 30, 45));
  SimKey(editor->Edit(), VK_END);
  SimType(editor->Edit(), "9");  // no room behind the minutes any more
  EXPECT_EQ(editor->Text(), "12:30");
}

TEST_F(TimePicker, TheClockSetsTheMinuteAndClosingKeepsIt) {
  editor->Animation = false;
  editor->SetTime(At(4, 0));
  Focus(0);
  // Alt+Down opens the drop-down, and the embedded clock starts from the editor's time.
  SimKey(editor->Edit(), VK_DOWN, ssAlt);
  ProcessEvents();
  ASSERT_TRUE(editor->DroppedDown());
  TExWatch* w = editor->Watch();
  EXPECT_EQ(w->Time(), At(4, 0));
  // Width-2 lies beyond the dial's radius, so the click sets the minute to 15, and the editor text
  // follows at once.
  SimClick(w, w->Width() - 2, w->Height() / 2);  // outside the dial, at 3 o'clock
  EXPECT_EQ(editor->Text(), "04:15:00");
  // Keys sent to the drop-down form reach the clock, where PgUp moves an hour on.
  SimKey(editor->DropDownForm(), VK_PRIOR);  // the clock's key: an hour on
  EXPECT_EQ(editor->Text(), "05:15:00");
  // Return closes the drop-down and keeps the time chosen on the clock.
  SimKey(editor->DropDownForm(), VK_RETURN);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(DecodeTimeOfDay(editor->Time()).Minute, 15);
  EXPECT_EQ(editor->Text(), "05:15:00");
}

}  // namespace
