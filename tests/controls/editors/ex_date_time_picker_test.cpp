/*
 * Exercises the extended date-time picker. It covers where the attached label goes for each label
 * position, how the label follows the picker's bounds, enabled state and visibility, the companion
 * time picker of the date-and-time kind, the check box, auto-tab between fields and pickers, the
 * calendar drop-down, and the flat painting of the simple picker. Values are doubles of whole days
 * plus a fraction of a day; At builds them and Stamp shows them in the fixture locale's day-first
 * format.
 */
#include "controls/editors/ex_date_time_picker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "controls/grid/model/number_text.h"
#include "editor_test_support.h"
#include "platform/gfx/themes.h"

namespace {

// Joins a date and a time of day into one value: the day number plus the fraction TryEncodeTime
// gives.
double At(int y, int mo, int d, int h, int mi, int s, int ms) {
  double t = 0;
  TryEncodeTime(h, mi, s, ms, t);
  return EncodeDate(y, mo, d) + t;
}

// Date and time texts joined by one space, so tests take the first 10 characters for the date and
// from position 11 for the time.
std::string Stamp(double v) { return FormatShortDate(v) + " " + FormatLongTime(v); }

struct PickerHost : ::testing::Test {
  PickerHost() {
    picker = new TExDateTimePicker(&shown.form);
    picker->SetBounds(100, 50, 200, 21);
    shown.Show();
  }
  // Declared before shown, so the locale is in place before the form and picker are made.
  ScopedLocale locale{".", ",", "/", ":", "dd/MM/yyyy"};
  ShownForm shown;
  TExDateTimePicker* picker;
};

// Worked examples: left positions give x = 100-30-4 = 66, top gives y = 50-13-4 = 33, bottom gives
// 71+4 = 75, and right gives 220+4 = 224. Vertical centring gives 50+(21-13)/2 = 54 and bottom
// alignment gives 71-13 = 58. Top-centre gives 100+(120-30)/2 = 145, and the left-left positions
// give x = 100-4 = 96. A 30-high label centres at 50+(21-30)/2, where -4.5 becomes -4, giving 46.
TEST(LabelPlacement, PositionsAroundAPicker) {
  // A picker at (100, 50), 120 x 21; a label 30 x 13 whose caption is 30 wide; margin 4.
  const TRect p = Rect(100, 50, 220, 71);
  struct Case {
    TLabelPosition pos;
    TPoint at;
  } cases[] = {
      {lpLeftTop, Point(66, 50)},        {lpLeftCenter, Point(66, 54)},     {lpLeftBottom, Point(66, 58)},
      {lpTopLeft, Point(100, 33)},       {lpBottomLeft, Point(100, 75)},    {lpLeftTopLeft, Point(96, 50)},
      {lpLeftCenterLeft, Point(96, 54)}, {lpLeftBottomLeft, Point(96, 58)}, {lpTopCenter, Point(145, 33)},
      {lpBottomCenter, Point(145, 75)},  {lpRightTop, Point(224, 50)},      {lpRightCenter, Point(224, 54)},
      {lpRighBottom, Point(224, 58)},
  };
  for (const Case& c : cases) EXPECT_EQ(LabelPlace(c.pos, p, 30, 30, 13, 4), c.at) << int(c.pos);
  // A label taller than the picker centres by truncating toward zero.
  EXPECT_EQ(LabelPlace(lpLeftCenter, p, 30, 30, 30, 4).Y, 46);
}

// The label's parent is the form, not the picker, yet it moves with the picker: right-centre puts
// it at 224, and shifting the picker 10 right moves it to 234. Once LabelAlwaysEnabled is set the
// label stays enabled through disabling, hiding the picker hides it, and a label click reports the
// picker as sender.
TEST_F(PickerHost, TheLabelFollowsThePickerAndItsEnabledState) {
  picker->SetBounds(100, 50, 120, 21);
  picker->SetLabelCaption("Start");
  TLabel* label = picker->PickerLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Parent(), &shown.form);
  label->SetAutoSize(false);
  label->SetBounds(0, 0, 30, 13);
  picker->SetLabelPosition(lpTopCenter);
  EXPECT_EQ(label->BoundsRect(), Rect(145, 33, 175, 46));
  picker->SetLabelPosition(lpRightCenter);
  EXPECT_EQ(label->BoundsRect(), Rect(224, 54, 254, 67));
  picker->SetBounds(110, 50, 120, 21);
  EXPECT_EQ(label->Left(), 234);
  picker->SetEnabled(false);
  EXPECT_FALSE(label->Enabled());
  picker->SetLabelAlwaysEnabled(true);
  EXPECT_TRUE(label->Enabled());
  picker->SetEnabled(true);
  picker->SetEnabled(false);
  EXPECT_TRUE(label->Enabled());
  picker->SetVisible(false);
  EXPECT_FALSE(label->Visible());
  int clicks = 0;
  picker->OnLabelClick = [&](TObject* sender) {
    EXPECT_EQ(sender, picker);
    ++clicks;
  };
  picker->SetVisible(true);
  SimClick(label, 2, 2);
  EXPECT_EQ(clicks, 1);
}

// Setting a value drops its 750 ms. SetDate replaces only the day and keeps 12:30:15 rather than
// taking the 0.9 fraction. Setting the time picker's time changes only the time of day, and Time
// reads it on day zero, 30/12/1899.
TEST_F(PickerHost, DateTimeDropsTheMillisecondsAndTheTimePickerHoldsTheTime) {
  ASSERT_EQ(picker->Kind(), dkDateTime);
  ASSERT_NE(picker->TimePicker(), nullptr);
  picker->SetDateTime(At(2025, 3, 14, 12, 30, 15, 750));
  EXPECT_EQ(Stamp(picker->DateTime()), "14/03/2025 12:30:15");
  EXPECT_DOUBLE_EQ(picker->DateTime(), At(2025, 3, 14, 12, 30, 15, 0));
  picker->SetDate(EncodeDate(2026, 1, 2) + 0.9);
  EXPECT_EQ(Stamp(picker->DateTime()), "02/01/2026 12:30:15");
  // The time shown in the time picker is the value's time of day.
  picker->TimePicker()->TDateTimePicker::SetTime(At(1899, 12, 30, 8, 5, 0, 0));
  EXPECT_EQ(Stamp(picker->DateTime()), "02/01/2026 08:05:00");
  EXPECT_EQ(Stamp(picker->Time()), "30/12/1899 08:05:00");
}

// Only the date-and-time kind has a time picker, a visible child that ends inside the picker's
// width. dkDate and dkTime remove it and set the base kind, and disabling the picker disables it
// too.
TEST_F(PickerHost, TheTimePickerGoesWithTheDateAndTimeKind) {
  TCustomDateTimePicker* tp = picker->TimePicker();
  ASSERT_NE(tp, nullptr);
  EXPECT_TRUE(tp->Visible());
  EXPECT_EQ(tp->Parent(), picker);
  EXPECT_EQ(tp->Kind(), dtkTime);
  EXPECT_LT(tp->Left() + tp->Width(), picker->Width());
  picker->SetKind(dkDate);
  EXPECT_EQ(picker->TimePicker(), nullptr);
  EXPECT_EQ(picker->TDateTimePicker::Kind(), dtkDate);
  picker->SetKind(dkTime);
  EXPECT_EQ(picker->TDateTimePicker::Kind(), dtkTime);
  picker->SetKind(dkDateTime);
  EXPECT_NE(picker->TimePicker(), nullptr);
  picker->SetEnabled(false);
  EXPECT_FALSE(picker->TimePicker()->Enabled());
}

// A click that clears the box raises one change and disables the time picker, and a second click
// enables it again. Reading DateTime leaves the box cleared, while a value set by code checks it
// again and raises a second change.
TEST_F(PickerHost, TheCheckBoxDisablesTheTimeWhileNoDateIsSet) {
  picker->SetShowCheckbox(true);
  picker->LayoutTimePicker();
  TCustomDateTimePicker* tp = picker->TimePicker();
  ASSERT_TRUE(tp->Enabled());
  int changes = 0;
  picker->OnChange = [&](TObject*) { ++changes; };
  // The user clears the box: a change with no date.
  SimClick(picker->CheckboxHandle(), 3, 3);
  EXPECT_FALSE(picker->Checked());
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(tp->Enabled());
  SimClick(picker->CheckboxHandle(), 3, 3);
  EXPECT_TRUE(tp->Enabled());
  picker->SetChecked(false);
  EXPECT_FALSE(tp->Enabled());
  // Reading the value leaves the box as it is.
  picker->DateTime();
  EXPECT_FALSE(picker->Checked());
  // A value set by code sets the date again.
  picker->SetDateTime(At(2025, 1, 1, 9, 0, 0, 0));
  EXPECT_TRUE(picker->Checked());
  EXPECT_TRUE(tp->Enabled());
  EXPECT_EQ(changes, 2);
}

// Defaults differ by class. The extended picker starts with no label and no time picker and a
// margin of 4. The simple picker keeps its own version whatever SetVersion is given and has no
// border. The base class has Ctl3D false, border colour 0, an empty version and AutoTab off.
TEST(DateTimePicker, DefaultsAndVersions) {
  TExDateTimePicker ex;
  EXPECT_EQ(ex.Version(), "1.2.0.0");
  EXPECT_EQ(ex.TimePicker(), nullptr);
  EXPECT_EQ(ex.PickerLabel(), nullptr);
  EXPECT_EQ(ex.LabelMargin(), 4);
  EXPECT_EQ(ex.LabelPosition(), lpLeftTop);
  EXPECT_EQ(ex.BorderStyle(), bsSingle);
  EXPECT_TRUE(ex.Ctl3D());
  EXPECT_FALSE(ex.MetroStyle());
  TEsgDateTimePicker esg;
  EXPECT_EQ(esg.Version(), "1.0.0.0");
  esg.SetVersion("9.9.9.9");
  EXPECT_EQ(esg.Version(), "1.0.0.0");
  EXPECT_EQ(esg.BorderStyle(), bsNone);
  EXPECT_EQ(esg.BorderColor(), clNone);
  EXPECT_TRUE(esg.Ctl3D());
  TCustomDateTimePicker plain;
  EXPECT_FALSE(plain.Ctl3D());
  EXPECT_EQ(plain.BorderColor(), TColor(0));
  EXPECT_EQ(plain.Version(), "");
  EXPECT_FALSE(plain.AutoTab());
}

// Two Right keys move from the day (field 0) to the year (field 2); the fourth typed digit
// completes the format's last field, and the focus passes to the time picker.
TEST_F(PickerHost, AutoTabMovesOnWhenTheLastFieldOfTheFormatIsTyped) {
  picker->SetFormat("dd/MM/yyyy");
  picker->SetDateTime(At(2025, 3, 14, 10, 0, 0, 0));
  picker->SetAutoTab(true);
  picker->SetFocus();
  ProcessEvents();
  ASSERT_TRUE(picker->Focused());
  // The year field: its last digit completes the format.
  SimKey(picker, VK_RIGHT);
  SimKey(picker, VK_RIGHT);
  ASSERT_EQ(picker->CurrentField(), 2);
  SimType(picker, "2027");
  ProcessEvents();
  ProcessEvents();
  EXPECT_EQ(Stamp(picker->DateTime()).substr(0, 10), "14/03/2027");
  EXPECT_TRUE(picker->TimePicker()->Focused());
}

// In yyyy/MM/dd, two digits fill the month and move to the day field while the focus stays;
// filling the day, now the last field, moves the focus to the time picker.
TEST_F(PickerHost, AutoTabMovesToTheNextFieldBeforeTheLast) {
  picker->SetFormat("yyyy/MM/dd");
  picker->SetDateTime(At(2025, 3, 14, 10, 0, 0, 0));
  picker->SetAutoTab(true);
  picker->SetFocus();
  ProcessEvents();
  SimKey(picker, VK_RIGHT);
  ASSERT_EQ(picker->CurrentField(), 1);
  SimType(picker, "11");
  ProcessEvents();
  ProcessEvents();
  EXPECT_EQ(picker->CurrentField(), 2);
  EXPECT_TRUE(picker->Focused());
  SimType(picker, "25");
  ProcessEvents();
  ProcessEvents();
  EXPECT_EQ(Stamp(picker->DateTime()).substr(0, 10), "25/11/2025");
  EXPECT_TRUE(picker->TimePicker()->Focused());
}

// In a time-only picker the first digit "1" stays in field 0, and the "7" that completes hour 17
// moves on to the minutes.
TEST_F(PickerHost, ATimePickerMovesToTheNextFieldWhenTheHourChanges) {
  picker->SetKind(dkTime);
  picker->SetDateTime(At(2025, 3, 14, 10, 20, 30, 0));
  picker->SetAutoTab(true);
  picker->SetFocus();
  ProcessEvents();
  ASSERT_EQ(picker->CurrentField(), 0);
  SimType(picker, "1");
  ProcessEvents();
  EXPECT_EQ(picker->CurrentField(), 0);
  SimType(picker, "7");
  ProcessEvents();
  ProcessEvents();
  EXPECT_EQ(Stamp(picker->DateTime()).substr(11), "17:20:30");
  EXPECT_EQ(picker->CurrentField(), 1);
}

// A key in the time picker raises the picker's change event and then its time change event, each
// with the picker as sender. With FocusLabel set, the label's font is bold only while the picker
// has the focus.
TEST_F(PickerHost, TheTimePickerReportsItsChangesAndTheLabelShowsTheFocus) {
  std::vector<std::string> events;
  picker->OnChange = [&](TObject* s) { events.push_back(s == picker ? "change" : "?"); };
  picker->OnTimeChange = [&](TObject* s) { events.push_back(s == picker ? "time" : "?"); };
  picker->FocusLabel = true;
  picker->SetLabelCaption("When");
  picker->TimePicker()->SetFocus();
  ProcessEvents();
  SimKey(picker->TimePicker(), VK_UP);
  EXPECT_EQ(events, (std::vector<std::string>{"change", "time"}));
  picker->SetFocus();
  ProcessEvents();
  EXPECT_TRUE(picker->PickerLabel()->Font().Style() & fsBold);
  shown.next->SetFocus();
  ProcessEvents();
  EXPECT_FALSE(picker->PickerLabel()->Font().Style() & fsBold);
}

// F4 opens the calendar; Right moves one day and Return closes it with 15/03/2025.
TEST_F(PickerHost, TheCalendarDropsDownAndTakesAChoice) {
  picker->SetKind(dkDate);
  picker->SetDateTime(At(2025, 3, 14, 0, 0, 0, 0));
  picker->SetFocus();
  ProcessEvents();
  SimKey(picker, VK_F4);
  ProcessEvents();
  ASSERT_TRUE(picker->DroppedDown());
  QWidget* calendar = picker->CalendarHandle();
  ASSERT_NE(calendar, nullptr);
  SimKey(calendar, VK_RIGHT);
  SimKey(calendar, VK_RETURN);
  ProcessEvents();
  EXPECT_FALSE(picker->DroppedDown());
  EXPECT_EQ(FormatShortDate(picker->DateTime()), "15/03/2025");
}

// The flat look is drawn on systems from Vista on with the version 6 controls.
struct VistaSystem {
  // Makes the picker's system probe answer the two queries below and nothing else, and turns
  // themes off; the destructor restores the default probe and themes, so the change ends with each
  // test.
  VistaSystem() {
    TEsgDateTimePicker::SystemProbe = [](const std::string& name) -> std::optional<std::string> {
      if (name == "KERNEL32.DLL!GetLocaleInfoEx") return "";
      if (name == "COMCTL32.DLL#version") return "6.0";
      return std::nullopt;
    };
    SetThemesEnabled(false);
  }
  ~VistaSystem() {
    TEsgDateTimePicker::SystemProbe = DefaultSystemProbe;
    SetThemesEnabled(true);
  }
};

// What the picker draws over the platform's own painting.
int PaintedOver(TEsgDateTimePicker& p) {
  // Fills a bitmap with a marker colour, lets the picker paint over it, and counts the pixels that
  // are no longer the marker, so 0 means nothing was drawn over.
  const TColor mark = RGB(255, 0, 255);
  TBitmap bmp(p.Width(), p.Height());
  bmp.Canvas().Brush.Color = mark;
  bmp.Canvas().FillRect(Rect(0, 0, p.Width(), p.Height()));
  p.PaintOver(bmp.Canvas());
  int n = 0;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) n += bmp.Pixel(x, y) != mark;
  return n;
}

// Without metro style nothing is drawn over the platform's painting; metro style draws the flat
// button; a border colour on its own, without metro, draws nothing either.
TEST(FlatDatePicker, WithoutMetroStyleItPaintsAsThePlatformPicker) {
  VistaSystem vista;
  ShownForm shown;
  auto* p = new TEsgDateTimePicker(&shown.form);
  p->SetBounds(10, 10, 150, 21);
  shown.Show();
  EXPECT_EQ(PaintedOver(*p), 0);
  // Metro without a border colour: the flat button covers the native one, no frame.
  p->SetMetroStyle(true);
  EXPECT_GT(PaintedOver(*p), 0);
  p->SetMetroStyle(false);
  p->SetBorderColor(clRed);
  EXPECT_EQ(PaintedOver(*p), 0);
}

// The pixel 4 in from the right edge lies on the flat button: it shows ButtonColor normally and
// ButtonColorHot while the mouse is over the button. A time-only picker has no flat button, so
// that colour is gone.
TEST(FlatDatePicker, TheFlatButtonTakesItsColoursFromTheMouse) {
  ScopedLocale locale{".", ",", "/", ":", "dd/MM/yyyy"};
  VistaSystem vista;
  ShownForm shown;
  auto* p = new TEsgDateTimePicker(&shown.form);
  p->SetBounds(10, 10, 150, 21);
  p->SetMetroStyle(true);
  p->ButtonColor = RGB(10, 20, 30);
  p->ButtonColorHot = RGB(200, 100, 0);
  p->ButtonBorderColor = RGB(0, 0, 255);
  p->ButtonTextColor = clBlack;
  shown.Show();
  const int x = p->Width() - 4, y = 3;
  TBitmap bmp;
  p->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(x, y), RGB(10, 20, 30));
  SimMouseMove(p, p->Width() - 5, 10);
  EXPECT_TRUE(p->ButtonHover());
  p->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(x, y), RGB(200, 100, 0));
  SimMouseMove(p, 20, 10);
  EXPECT_FALSE(p->ButtonHover());
  // A picker of times only has no flat button.
  p->SetKind(dtkTime);
  p->PaintTo(bmp);
  EXPECT_NE(bmp.Pixel(x, y), RGB(10, 20, 30));
}

}  // namespace
