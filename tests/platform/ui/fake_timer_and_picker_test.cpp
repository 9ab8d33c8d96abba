/*
 * Checks a fake clock that fires TTimer ticks in time order, an edit that types characters past a
 * key-down handler, and the date-time picker's digit entry, check box, drop-down calendar and
 * up-down mode. The picker tests share PickerForm, which builds a shown and activated form with a
 * focused picker formatted dd/MM/yyyy and set to a known day, so typing starts in the day field.
 * OnChange counters tell the user's edits apart from values set in code.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <cmath>

#include "platform/ui/datetime_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

namespace {

TEST(FakeTimers, TicksRunInTheirOrderAsTheClockAdvances) {
  std::vector<std::string> log;
  TTimer a(nullptr), b(nullptr);
  plat::FakeTimers clock;
  a.SetInterval(30);
  b.SetInterval(50);
  // The handlers read clock.Now(), so each entry records the fake time at which that tick ran.
  a.OnTimer = [&](TObject*) { log.push_back("a" + std::to_string(clock.Now())); };
  b.OnTimer = [&](TObject*) {
    log.push_back("b" + std::to_string(clock.Now()));
    // A new interval counts from this tick.
    b.SetInterval(10);
  };
  EXPECT_EQ(a.RemainingTime(), 30);
  // 29 leaves a one short of its first tick at 30.
  clock.Advance(29);
  EXPECT_TRUE(log.empty());
  // The clock now stands at 70: a fires at 30 and 60, b at 50 and then, with its new interval, at
  // 60 and 70; at 60 both are due and a is expected first.
  clock.Advance(41);
  EXPECT_EQ(log, (std::vector<std::string>{"a30", "b50", "a60", "b60", "b70"}));
  a.SetEnabled(false);
  EXPECT_FALSE(a.Running());
  // b last fired at 70, where the clock now stands, so its whole interval of 10 remains.
  EXPECT_EQ(b.RemainingTime(), 10);
}

TEST(EditKeys, CharactersWithoutAKeyCodeReachTheTextPastAKeyDownHandler) {
  TForm form;
  auto* e = new TEdit(&form);
  int downs = 0;
  e->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++downs; };
  form.Show();
  SimActivate(&form);
  e->SetFocus();
  SimType(e, "-1.5");
  EXPECT_EQ(e->Caption(), "-1.5");
  // One key-down per typed character, the minus sign and the point included.
  EXPECT_EQ(downs, 4);
  e->SetSelection(1, 2);
  EXPECT_EQ(e->SelStart(), 1);
  // Start 1 and length 2 of "-1.5" select "1.".
  EXPECT_EQ(e->SelText(), "1.");
}

struct PickerForm : ::testing::Test {
  PickerForm() {
    picker = new TDateTimePicker(&form);
    picker->SetFormat("dd/MM/yyyy");
    picker->SetDateTime(45730);  // 14/03/2025
    form.Show();
    SimActivate(&form);
    picker->SetFocus();
  }
  TForm form;
  TDateTimePicker* picker;
};

TEST_F(PickerForm, DigitsFillAFieldThatTakesThemWhenComplete) {
  int changes = 0;
  picker->OnChange = [&](TObject*) { ++changes; };
  EXPECT_EQ(picker->Caption(), "14/03/2025");
  EXPECT_EQ(picker->CurrentField(), 0);
  // A 3 could still begin 30 or 31, so the field holds it and the caption keeps the old day.
  SimType(picker, "3");
  EXPECT_EQ(picker->Caption(), "14/03/2025");
  SimType(picker, "0");
  EXPECT_EQ(picker->Caption(), "30/03/2025");
  // "4" can take no second digit in a day: complete at once; the field stays.
  SimType(picker, "4");
  EXPECT_EQ(picker->Caption(), "04/03/2025");
  SimKey(picker, VK_RIGHT);
  SimType(picker, "2");
  // No month has two digits starting with 2, so this digit completes the month at once.
  EXPECT_EQ(picker->Caption(), "04/02/2025");
  SimKey(picker, VK_RIGHT);
  SimType(picker, "199");
  EXPECT_EQ(picker->Caption(), "04/02/2025");
  SimType(picker, "9");
  EXPECT_EQ(picker->Caption(), "04/02/1999");
  // One change per completed value: 30, 04, 02 and 1999; digits still pending count for none.
  EXPECT_EQ(changes, 4);
  // Code changes are not the user's.
  picker->SetDateTime(45000);
  EXPECT_EQ(changes, 4);
}

TEST_F(PickerForm, TheCheckBoxTakesTheDateAwayUntilAValueIsSet) {
  int changes = 0;
  picker->OnChange = [&](TObject*) { ++changes; };
  EXPECT_FALSE(picker->ShowCheckbox());
  picker->SetShowCheckbox(true);
  EXPECT_TRUE(picker->Checked());
  // A click on the check box unchecks it and counts as the user's change.
  SimClick(picker->CheckboxHandle(), 3, 3);
  EXPECT_FALSE(picker->Checked());
  EXPECT_EQ(changes, 1);
  // Without a date the fields take nothing.
  SimType(picker, "05");
  EXPECT_EQ(picker->Caption(), "14/03/2025");
  // A value set in code checks the box again without firing OnChange.
  picker->SetDateTime(45731);
  EXPECT_TRUE(picker->Checked());
  EXPECT_EQ(changes, 1);
  SimType(picker, "05");
  EXPECT_EQ(picker->Caption(), "05/03/2025");
}

TEST_F(PickerForm, TheCalendarOpensOnF4AndClosesWithEscape) {
  SimKey(picker, VK_F4);
  ProcessEvents();
  ASSERT_TRUE(picker->DroppedDown());
  SimKey(picker->CalendarHandle(), VK_ESCAPE);
  ProcessEvents();
  EXPECT_FALSE(picker->DroppedDown());
  EXPECT_EQ(picker->Caption(), "14/03/2025");
}

// Up-down arrows step the field and drop no calendar; the calendar shows a
// line with today's date and a circle around today unless switched off, and
// week numbers when asked for; a click on the today line chooses today.
TEST_F(PickerForm, UpDownModeAndTheCalendarsTodayAndWeekNumbers) {
  picker->SetDateMode(dmUpDown);
  SimKey(picker, VK_F4);
  ProcessEvents();
  EXPECT_FALSE(picker->DroppedDown());
  // A click at the right edge near the top hits the up arrow and steps the day field from 14 to
  // 15; near the bottom it steps back.
  SimClick(picker, picker->Width() - 6, 4);
  EXPECT_EQ(picker->Caption(), "15/03/2025");
  SimClick(picker, picker->Width() - 6, picker->Height() - 4);
  EXPECT_EQ(picker->Caption(), "14/03/2025");
  picker->SetDateMode(dmComboBox);

  // Sets today as a day count through QDate::daysTo, the same count Date() is checked against at
  // the end.
  picker->SetDateTime(double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
  SimKey(picker, VK_F4);
  ProcessEvents();
  ASSERT_TRUE(picker->DroppedDown());
  auto* cal = static_cast<QCalendarWidget*>(picker->CalendarHandle());
  EXPECT_EQ(cal->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
  QLabel* today = nullptr;
  for (QLabel* l : cal->findChildren<QLabel*>())
    if (l->text().startsWith("Today: ")) today = l;
  ASSERT_NE(today, nullptr);
  EXPECT_TRUE(today->isVisible());
  // Counts strongly red pixels in a grab of the calendar; the circle around today adds such
  // pixels, so switching it off must lower the count.
  auto reds = [&] {
    const QImage img = cal->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
      }
    return n;
  };
  const int withCircle = reds();
  picker->SetCalendarShowTodayCircle(false);
  EXPECT_LT(reds(), withCircle);
  picker->SetCalendarWeekNumbers(true);
  picker->SetCalendarShowToday(false);
  EXPECT_EQ(cal->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
  EXPECT_FALSE(today->isVisible());
  picker->SetCalendarShowToday(true);
  picker->SetDateTime(45730);
  // Clicking the today line picks today over the date just set and closes the drop-down.
  SimClick(today, 5, 5);
  ProcessEvents();
  EXPECT_FALSE(picker->DroppedDown());
  EXPECT_EQ(picker->Date(), double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
}

}  // namespace
