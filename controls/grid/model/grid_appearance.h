#pragma once
// The balloon hints' settings: look, delays and the switch that makes or
// removes the grid's balloon window.
#include <functional>

#include "platform/gfx/color.h"

enum TBalloonIcon { biNone, biInfo, biWarning, biError };

class TBalloonSettings {
 public:
  TColor BackgroundColor = clNone;  // clNone keeps the platform's
  TColor TextColor = clNone;
  int ReshowDelay = -1, InitialDelay = -1, AutoHideDelay = -1;  // -1 keeps the platform's
  int Transparency = 0;                                         // 0 opaque
  // The balloon window has been set up.
  bool FInit = false;
  bool Enable() const { return FEnable; }
  // Stores the value (also an unchanged one) and reports it.
  void SetEnable(bool Value) {
    FEnable = Value;
    if (OnEnableChange) OnEnableChange();
  }
  std::function<void()> OnEnableChange;
  // Copies look, delays and the switch; not the transparency.
  void Assign(const TBalloonSettings& Source) {
    TextColor = Source.TextColor;
    BackgroundColor = Source.BackgroundColor;
    InitialDelay = Source.InitialDelay;
    AutoHideDelay = Source.AutoHideDelay;
    ReshowDelay = Source.ReshowDelay;
    SetEnable(Source.Enable());
  }

 private:
  bool FEnable = false;
};
