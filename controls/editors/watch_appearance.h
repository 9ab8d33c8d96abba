#pragma once
// The look (TWatchAppearance) and running mode (TWatchSettings) of the
// analogue clock, its twelve presets and its colour sets by component style.
#include <optional>

#include "controls/drawing/theme_services.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/control.h"

enum TAMPMFrame { apRect, apRoundRect };
enum TWatchShape { wsCircle, wsRect, wsRoundRect };
enum TPointerStyle { psLine, psShortLine, psPointer, psLineArrow };
enum TWatchBorderStyle { wbLine, wbDoubleLine, wbNone };
enum TWatchGradient { wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward };
enum TTickMarks { tmAll, tmHours, tmQuartHours, tmNone };
enum THourMarkStyle { hmsLine, hmsQuartDblLine };
enum TWatchStyle {
  wsClassic, wsTower, wsFluorescent, wsEmerald, wsBlueStar, wsFuchsia, wsBlack, wsBlackWhite, wsGray,
  wsSuperNova, wsSports, wsSmooth
};

class TWatchAppearance {
 public:
  TWatchAppearance();
  TWatchAppearance(const TWatchAppearance&) = delete;
  TWatchAppearance& operator=(const TWatchAppearance&) = delete;
  void InitDefaults();
  // Copies every value; only the last three setters may notify.
  void Assign(const TWatchAppearance& Source);
  TNotifyEvent OnChange;

#define KT_WATCH_VALUE(Type, Name, Initial) \
  Type Name() const { return F##Name; }     \
  void Set##Name(Type v) {                  \
    if (v == F##Name) return;               \
    F##Name = v;                            \
    Changed();                              \
  }                                         \
                                            \
 private:                                   \
  Type F##Name = Initial;                   \
                                            \
 public:
  KT_WATCH_VALUE(int, Size, 0)
  KT_WATCH_VALUE(TColor, HourPointer, clBlack)
  KT_WATCH_VALUE(TColor, BackgroundColor, clWhite)
  KT_WATCH_VALUE(TColor, MinutePointerShadow, clBtnShadow)
  KT_WATCH_VALUE(TColor, BackgroundColorTo, clNone)
  KT_WATCH_VALUE(TColor, HourPointerShadow, clBtnShadow)
  KT_WATCH_VALUE(TColor, SecondPointer, clRed)
  KT_WATCH_VALUE(TColor, BorderColor, clBlack)
  KT_WATCH_VALUE(TColor, MinutePointer, clBlack)
  KT_WATCH_VALUE(TAMPMFrame, AMPMFrame, apRect)
  KT_WATCH_VALUE(TWatchShape, Shape, wsCircle)
  KT_WATCH_VALUE(TPointerStyle, PointerStyle, psLine)
  KT_WATCH_VALUE(int, HourPointerSize, 4)
  KT_WATCH_VALUE(int, SecondPointerSize, 1)
  KT_WATCH_VALUE(int, MinutePointerSize, 3)
  KT_WATCH_VALUE(TColor, HourColor, clBlack)
  KT_WATCH_VALUE(TColor, MinuteColor, clGray)
  KT_WATCH_VALUE(int, CenterPointSize, 4)
  KT_WATCH_VALUE(TColor, CenterPointColor, clBlack)
  KT_WATCH_VALUE(TColor, CenterPointBorderColor, clNone)
  KT_WATCH_VALUE(TWatchGradient, BackgroundGradient, wgVertical)
  KT_WATCH_VALUE(int, HourMarkLength, 0)
  KT_WATCH_VALUE(int, HourMarkWidth, 1)
  KT_WATCH_VALUE(int, MinuteMarkLength, 0)
  KT_WATCH_VALUE(int, MinuteMarkWidth, 1)
  KT_WATCH_VALUE(int, BorderWidth, 4)
  KT_WATCH_VALUE(TColor, CenterPointOuterBorderColor, clNone)
  KT_WATCH_VALUE(TTickMarks, TickMarks, tmAll)
  KT_WATCH_VALUE(THourMarkStyle, HourMarkStyle, hmsLine)
#undef KT_WATCH_VALUE

  TFont& HourFont() { return FHourFont; }
  void SetHourFont(const TFont& f);
  TFont& AMPMFont() { return FAMPMFont; }
  void SetAMPMFont(const TFont& f);
  // Drawn stretched over the face.
  const TBitmap& Picture() const { return FPicture; }
  void SetPicture(const TBitmap& p);
  // Written without notifying anybody.
  TColor AMPMColor = clWhite;
  TColor AMPMBorderColor = clBlack;
  // Stored and copied, not drawn.
  TColor SecondPointerShadow = clBtnShadow;
  TWatchBorderStyle BorderStyle = wbLine;
  int Rounding = 5;

  void Changed() {
    if (OnChange) OnChange(nullptr);
  }

 private:
  TFont FHourFont, FAMPMFont;
  TBitmap FPicture;
};

class TWatchSettings {
 public:
  bool Auto() const { return FAuto; }
  void SetAuto(bool v);
  bool Second() const { return FSeconds; }
  void SetSecond(bool v);
  // Minutes added to the current time in Auto mode.
  int TimeOffset() const { return FTimeOffset; }
  void SetTimeOffset(int v);
  void Assign(const TWatchSettings& Source);
  TNotifyEvent OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange(nullptr);
  }
  bool FAuto = false;
  bool FSeconds = true;
  int FTimeOffset = 0;
};

// What a preset sets on the clock itself besides its appearance.
struct TWatchPresetSwitches {
  std::optional<bool> ShowAMPM, ShowNumbers, Animation;
  std::optional<int> AnimationFactor;
};

// Loads a preset into A; the clock's smaller side sizes some marks.
TWatchPresetSwitches ApplyWatchStyle(TWatchAppearance& A, TWatchStyle Style, int SmallerSide);
// Loads the colour set of a component style into A.
void ApplyWatchComponentStyle(TWatchAppearance& A, TSuiteStyle Style);
