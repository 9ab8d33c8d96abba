#pragma once
// TExTimePickerDropDown: a drop-down editor for a time of day. The edit shows
// hh:mm or hh:mm:ss with the locale's separator; Up and Down step the field
// under the caret; the drop-down form holds the analogue clock and, on
// request, a time edit below it.
#include "controls/editors/ex_custom_dropdown.h"
#include "controls/editors/ex_watch.h"
#include "platform/ui/datetime_picker.h"
#include "platform/ui/extctrls.h"

class TExTimePickerDropDown : public TExCustomDropDown {
 public:
  explicit TExTimePickerDropDown(TWinControl* AParent = nullptr);

  double Time() const { return FTime; }
  void SetTime(double x);
  bool ShowSeconds() const { return FShowSeconds; }
  void SetShowSeconds(bool Value);
  bool ShowTimePicker = false;
  bool ShowWatchAMPM = true;
  bool ShowWatchNumbers = true;
  bool Animation = true;
  int AnimationFactor = 10;
  TWatchAppearance& WatchAppearance() { return FWatchAppearance; }
  void SetWatchAppearance(const TWatchAppearance& a) { FWatchAppearance.Assign(a); }
  TWatchSettings& WatchSettings() { return FWatchSettings; }
  void SetWatchSettings(const TWatchSettings& s) { FWatchSettings.Assign(s); }
  TNotifyEvent OnTimeChange;

  TExWatch* Watch() const { return FExWatch; }
  TDateTimePicker* TimeEdit() const { return FDateTimePicker; }
  TPanel* PanelCtrl() const { return FPanelCtrl; }
  // hh S mm, and S ss with ShowSeconds.
  std::string FormatTime(int h, int m, int s) const;
  // The edit mask of the current form (with or without seconds).
  std::string TimeMask() const;

  void SetComponentStyle(TSuiteStyle AStyle) override;
  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void DoHideDropDown(bool CancelChanges) override;
  void DropDownClosed() override;
  void ForwardFormKeyDown(uint16_t& Key, TShiftState Shift) override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  void HandleChange() override;

 private:
  void SetHourPart(int v);
  void SetMinutePart(int v);
  void SetSecondPart(int v);
  void SetPart(int TTimeOfDay::*Part, int v, int Limit);
  void WatchChanged();
  void TimeEditChanged();
  char Separator() const;
  TExWatch* FExWatch = nullptr;
  TDateTimePicker* FDateTimePicker = nullptr;
  TPanel* FPanelCtrl = nullptr;
  TWatchAppearance FWatchAppearance;
  double FTime = 0;
  TWatchSettings FWatchSettings;
  bool FInternalCall = false;
  bool FShowSeconds = true;
};
