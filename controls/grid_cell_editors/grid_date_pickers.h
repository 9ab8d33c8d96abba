#pragma once
// The grid's date editors: TGridDatePicker for a date (calendar or up-down
// arrows) or a time, which moves on to the next field once a digit completed
// one; TGridDateTimePicker for date and time together.
#include <cstdint>
#include <memory>

#include "controls/editors/ex_date_time_picker.h"

class TExStringGrid;

class TGridDatePicker : public TEsgDateTimePicker {
 public:
  explicit TGridDatePicker(TExStringGrid* AOwner);
  TExStringGrid* Grid() const { return FGrid; }
  void ReCreate() {}
  bool Weeknumbers = false, ShowToday = true, ShowTodayCircle = true;
  // Set by Escape over a cell whose text is no date: the write-back keeps that text.
  bool KeepCellText = false;
  // Limits of the date taken from the cell (0: none).
  double MinDate = 0, MaxDate = 0;

  // Moves the input to the next field after a digit completed one.
  virtual void ShiftFocus();
  void HandleExit();
  void HandleKeyDown(uint16_t& Key, TShiftState Shift);
  void HandleKeyPress(TKeyChar& Key) override;
  bool HandleWantSpecialKey(uint16_t Key) const;

  void KeyDown(uint16_t& Key, TShiftState Shift) override { HandleKeyDown(Key, Shift); }
  void KeyPressed(TKeyChar Key) override;
  void DoExit() override;
  // The calendar shows week numbers and today as the three settings say.
  void CalendarDropping() override;
  // No frame inside the cell: the outer two pixels in the window colour.
  void PaintOver(TCanvas& Canvas) override;

 private:
  // The value's parts before the last digit key.
  void RememberParts();
  TExStringGrid* FGrid;
  uint16_t Fy = 0, Fm = 0, Fd = 0, Fth = 0, Ftm = 0, Fts = 0, Ftms = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TGridDateTimePicker : public TExDateTimePicker {
 public:
  explicit TGridDateTimePicker(TExStringGrid* AOwner);
  TExStringGrid* Grid() const { return FGrid; }
  // The value the editor opened with; Escape brings it back.
  double FOriginalDateTime = 0;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift);
  void KeyDown(uint16_t& Key, TShiftState Shift) override { HandleKeyDown(Key, Shift); }

 private:
  TExStringGrid* FGrid;
};

// Splits a date-time value into its parts.
void DecodeDateTimeParts(double Value, uint16_t& Y, uint16_t& M, uint16_t& D, uint16_t& H, uint16_t& Mi,
                         uint16_t& S, uint16_t& Ms);
