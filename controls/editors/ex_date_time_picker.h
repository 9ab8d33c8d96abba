#pragma once
// TCustomDateTimePicker: the platform's picker with the flat drawing and
// auto tab (after a typed digit that changed a field, the next field). With
// TExDateTimePicker: a date, time or date-and-time picker with an optional
// caption label beside it; the date-and-time kind edits the time in a second,
// time-only picker inside its right part.
#include <memory>
#include <string>

#include "controls/editors/esg_date_time_picker.h"
#include "controls/editors/label_placement.h"
#include "platform/ui/stdctrls.h"

class TCustomDateTimePicker : public TEsgDateTimePicker {
 public:
  explicit TCustomDateTimePicker(TWinControl* AParent = nullptr);
  ~TCustomDateTimePicker() override;

  bool AutoTab() const { return FAutoTab; }
  virtual void SetAutoTab(bool Value) { FAutoTab = Value; }
  std::string Version() const override { return ""; }
  // The auto-tab test, run after the picker took a typed digit.
  virtual void ShiftFocusCheck();
  virtual bool IsPlainPicker() const { return true; }

  void KeyPress(TKeyChar& Key) override;
  void KeyPressed(TKeyChar Key) override;

 protected:
  bool MetroActive() const override { return MetroStyle() && !IsPlainPicker(); }
  bool FramePaintingAllowed() const override { return !IsPlainPicker(); }
  bool ThinBorderWanted() const override { return !FCtl3D; }
  int CoverOffset() const override { return 4; }
  void AfterFlatButton(TCanvas& c) override;
  // Remembers the value's parts before a typed digit.
  virtual void RememberValue();
  // Whether the time of day differs from the remembered one.
  bool TimeChanged() const;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  bool FAutoTab = false;
  int FHour = 0, FMinute = 0, FSecond = 0, FMSec = 0;
};

enum TExDateTimeKind { dkDate, dkTime, dkDateTime };

class TExDateTimePicker : public TCustomDateTimePicker {
 public:
  explicit TExDateTimePicker(TWinControl* AParent = nullptr);
  ~TExDateTimePicker() override;

  std::string Version() const override { return "1.2.0.0"; }
  bool IsPlainPicker() const override { return false; }
  void ShiftFocusCheck() override;
  void SetAutoTab(bool Value) override;
  void SetBorderStyle(TFormBorderStyle Value) override;

  TExDateTimeKind Kind() const { return FKind; }
  void SetKind(TExDateTimeKind k);
  // The embedded time picker of the date-and-time kind, or null.
  TCustomDateTimePicker* TimePicker() const { return FTimePicker; }

  double DateTime() const;
  virtual void SetDateTime(double Value);
  double Date() const;
  void SetDate(double Value);
  double Time() const;
  void SetTime(double Value);
  std::string TimeFormat() const { return FTimeFormat; }
  void SetTimeFormat(const std::string& f);

  // ---- caption label (created by the first LabelCaption)
  TLabel* PickerLabel() const { return FLabel; }
  std::string LabelCaption() const { return FLabel ? FLabel->Caption() : ""; }
  void SetLabelCaption(const std::string& c);
  int LabelMargin() const { return FLabelMargin; }
  void SetLabelMargin(int m);
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition p);
  bool LabelTransparent() const { return FLabelTransparent; }
  void SetLabelTransparent(bool v);
  bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
  void SetLabelAlwaysEnabled(bool v);
  TFont& LabelFont() { return FLabelFont; }
  bool FocusLabel = false;
  TNotifyEvent OnLabelClick, OnLabelDblClick;
  TNotifyEvent OnTimeChange;

  virtual void DoChange();
  virtual void DoClick();
  virtual void TimePickerKeyPress(TObject* /*Sender*/, TKeyChar& /*Key*/) {}

  void Loaded() override;
  void SetChecked(bool v) override;
  void SetParent(TWinControl* p) override;
  void SetBounds(int l, int t, int w, int h) override;
  void SetEnabled(bool v) override;
  void SetVisible(bool v) override;
  void SetColor(TColor c) override;
  void Change() override;
  void DoEnter() override;
  void DoExit() override;
  void Resize() override;
  void PaintOver(TCanvas& c) override;
  // Places the label again.
  void UpdateLabel();
  // Lays the time picker out (frees it when it is no longer shown).
  void LayoutTimePicker();

 protected:
  void RememberValue() override;
  void FontChanged() override;

 private:
  void ApplyKind();
  void CreateTimePicker();
  TExDateTimeKind FKind = dkDateTime;
  TCustomDateTimePicker* FTimePicker = nullptr;
  std::string FTimeFormat;
  std::string FPendingCaption;
  TLabel* FLabel = nullptr;
  int FLabelMargin = 4;
  TLabelPosition FLabelPosition = lpLeftTop;
  bool FLabelTransparent = false, FLabelAlwaysEnabled = false;
  TFont FLabelFont;
  bool FFirstRun = true;
  // The check box state a value set by code left the time picker in, for
  // the change notification that follows.
  bool FIgnoreTimePickerCheck = false;
  // The label takes the picker's font (set from ParentFont when loading ends).
  bool FParentFnt = false;
  int FYear = 0, FMonth = 0, FDay = 0;
};
