#pragma once
// TExWatch: an analogue clock. It shows a time of day and lets the user set
// it: releasing the mouse inside the dial sets the hour, outside it the
// minute, and on the AM/PM box switches the half of the day. Changes can walk
// the hand to its target in steps. In Auto mode it shows the running current
// time and ignores the user.
#include "controls/editors/watch_appearance.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/timer.h"

// Hours, minutes, seconds and milliseconds of the time of day of a date-time value.
struct TTimeOfDay {
  int Hour = 0, Minute = 0, Second = 0, MSec = 0;
};
TTimeOfDay DecodeTimeOfDay(double t);
double EncodeTimeOfDay(const TTimeOfDay& t);

class TExWatch : public TCustomControl {
 public:
  explicit TExWatch(TWinControl* AParent = nullptr);
  ~TExWatch() override;

  double Time() const { return FTime; }
  void SetTime(double x);
  void SetHour(int Value);
  // Raises std::invalid_argument "Invalid time" for 60 or more.
  void SetMinute(int Value);
  bool Animation = true;
  int AnimationFactor = 10;
  bool ShowAMPM() const { return FShowAMPM; }
  void SetShowAMPM(bool v);
  bool ShowNumbers() const { return FShowNumbers; }
  void SetShowNumbers(bool v);
  TWatchAppearance& Appearance() { return FAppearance; }
  void SetAppearance(const TWatchAppearance& a) { FAppearance.Assign(a); }
  TWatchSettings& Settings() { return FSettings; }
  void SetSettings(const TWatchSettings& s) { FSettings.Assign(s); }
  TWatchStyle Style() const { return FStyle; }
  void SetStyle(TWatchStyle Value);
  void SetComponentStyle(TSuiteStyle AStyle) { ApplyWatchComponentStyle(FAppearance, AStyle); }
  bool AM() const { return FAM; }
  TNotifyEvent OnChange;

  // Key steps for the owner that routes keys to the clock.
  void HandleClockKey(uint16_t Key);

  // Geometry of painting and hit-testing.
  TRect GetFaceRect() const;
  TPoint GetCenter() const;
  double GetRadius() const;
  TRect GetAMPMRect();
  int MinuteAtPoint(TPoint P) const;
  int HourAtPoint(TPoint P) const;
  // The time shown: the running time in Auto mode, else Time.
  double GetCurrentTime() const;
  TTimer* AnimationTimer() const { return FAnimationTimer; }
  TTimer* WatchTimer() const { return FWatchTimer; }
  // While the AM/PM box rolls from one text to the other: the pixels rolled
  // so far; -1 otherwise.
  int AMPMRollStep() const { return FRollStep; }
  TTimer* AMPMRollTimer() const { return FRollTimer; }

  unsigned WantedKeys() const override { return TabStop() ? dlgcWantArrows | dlgcWantAllKeys : 0; }
  void Paint() override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;

 private:
  void StoreTime(double x);
  void SetAM(bool Value);
  void RefreshHands();
  void DrawFace(TCanvas& Canvas, const TRect& R);
  void DrawMarks(TCanvas& Canvas);
  void DrawNumbers(TCanvas& Canvas);
  void DrawAMPM(TCanvas& Canvas);
  void DrawHands(TCanvas& Canvas);
  void AnimationTick();
  void SettingsChanged();
  // OnChange for a change made directly, or for the step that ends an animation.
  void Completed(bool TargetReached);
  template <class F>
  void Internal(F f) {
    const bool old = FInternalCall;
    FInternalCall = true;
    f();
    FInternalCall = old;
  }
  TWatchAppearance FAppearance;
  TWatchSettings FSettings;
  double FTime = 0;
  TBitmap FBKGCache;
  TTimer* FWatchTimer;
  TTimer* FAnimationTimer;
  TTimer* FRollTimer;
  int FRollStep = -1;
  int FCurrentHourTo = 0, FCurrentMinuteTo = 0, FMinuteFrom = 0;
  bool FHourAnimating = false;
  bool FInternalCall = false;
  bool FAM = true;
  bool FShowAMPM = true;
  bool FShowNumbers = true;
  bool FInternalSet = false;
  TWatchStyle FStyle = wsClassic;
};
