#pragma once
// The date-and-time picker: a window that shows a date or a time in fields
// (day, month, year; hours, minutes, seconds) and drops down a month
// calendar for dates. Values are days since 30 December 1899 with the time of
// day as the fraction. Left and Right move between the fields, Up and Down
// step the field, digits type into it, F4 and Alt+Down open the calendar.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/graphics.h"
#include "platform/ui/control.h"

enum TDateTimeKind { dtkDate, dtkTime };
// How a date is changed besides typing: a drop-down calendar, or up-down
// arrows at the right that step the field under the caret.
enum TDateMode { dmComboBox, dmUpDown };

class TDateTimePicker : public TWinControl {
 public:
  explicit TDateTimePicker(TWinControl* AParent);
  ~TDateTimePicker() override;

  TDateTimeKind Kind() const { return kind_; }
  void SetKind(TDateTimeKind k);
  TDateMode DateMode() const { return mode_; }
  void SetDateMode(TDateMode m);
  // The drop-down calendar: week numbers in a column at its left, a line
  // with today's date below the days (a click on it chooses today), a
  // circle around today's day.
  bool CalendarWeekNumbers() const { return weekNumbers_; }
  void SetCalendarWeekNumbers(bool v);
  bool CalendarShowToday() const { return showToday_; }
  void SetCalendarShowToday(bool v);
  bool CalendarShowTodayCircle() const { return todayCircle_; }
  void SetCalendarShowTodayCircle(bool v);
  // Setting a value by code runs no OnChange.
  double DateTime() const;
  void SetDateTime(double v);
  double Date() const;
  void SetDate(double v);
  double Time() const;
  void SetTime(double v);
  // The field pattern (d, M, y, h, H, m, s, t as the picker writes them);
  // empty: the locale's short date, or the long time.
  std::string Format() const { return format_; }
  void SetFormat(const std::string& f);
  // The text the picker shows.
  std::string Caption() const override;
  void SetColor(TColor c) override;
  // Index of the field that takes typed digits, from 0.
  int CurrentField() const;

  // A check box before the fields: unchecked, the picker holds no date (its
  // fields stay grey and take no input). The user's click on it is a change;
  // setting a value by code checks it.
  bool ShowCheckbox() const;
  void SetShowCheckbox(bool v);
  bool Checked() const;
  virtual void SetChecked(bool v);

  bool DroppedDown() const;
  void DropDown();
  void CloseUp();
  // A character typed into the picker as its key types it (a digit goes
  // into the field under the caret).
  void TypeChar(TKeyChar Ch);

  // A change the user made (typing, stepping, a calendar choice).
  TNotifyEvent OnChange;
  // Before the picker handles a key; Key 0 takes it.
  std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)> OnKeyDown;
  // After the picker handled a key, as it is released.
  std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)> OnKeyUp;
  // A typed character before the picker takes it; 0 drops it.
  TKeyPressEvent OnKeyPress;
  // Asked for Tab: true lets it reach KeyDown instead of moving the focus.
  std::function<bool(TObject* Sender)> OnWantsTab;

  // The stages a descendant overrides (the base versions fire the events).
  virtual void Change();
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(TKeyChar& Key);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  // After the picker took a typed character.
  virtual void KeyPressed(TKeyChar /*Key*/) {}
  // Just before the calendar drops down (by a key, the mouse or DropDown).
  virtual void CalendarDropping() {}
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void MouseMove(TShiftState /*Shift*/, int /*X*/, int /*Y*/) {}
  virtual void DoEnter() {}
  virtual void DoExit() {}
  // Paints over the picker after its own painting (client coordinates).
  virtual void PaintOver(TCanvas& /*Canvas*/) {}
  virtual void Resize() {}

  // Paints the picker as it shows now into a bitmap of its size (tests).
  void PaintTo(TBitmap& bmp);

  // Platform internal: the calendar's window, while it exists; the check box.
  QWidget* CalendarHandle() const;
  QWidget* CheckboxHandle() const;

 private:
  void ApplyFormat();
  void ApplyMode();
  void ApplyCalendar();
  TDateTimeKind kind_ = dtkDate;
  TDateMode mode_ = dmComboBox;
  bool weekNumbers_ = false, showToday_ = true, todayCircle_ = true;
  std::string format_;
};
