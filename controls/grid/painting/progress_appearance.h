#pragma once
// The grid's progress-bar look (ProgressAppearance): the values the styled
// progress bar draws with, each behind a setter that tells OnChange when the
// value changes (the grid repaints).
#include "controls/drawing/look_store.h"
#include "controls/grid/painting/drawing_routines.h"
#include "platform/ui/types.h"

enum TProgressStyle { psXP, psClassic };

class TGridProgressAppearance : public TObject, private TLookStore<> {
 public:
  const TStyledProgress& Values() const { return FValues; }
  // Copies every property but OnChange, then tells OnChange once.
  void Assign(const TGridProgressAppearance& Source);

#define KT_PROGRESS_PROP(T, N)      \
  T N() const { return FValues.N; } \
  void Set##N(T v) { Store(FValues.N, v); }
  KT_PROGRESS_PROP(TColor, Level0Color)
  KT_PROGRESS_PROP(TColor, Level0ColorTo)
  KT_PROGRESS_PROP(TColor, Level1Color)
  KT_PROGRESS_PROP(TColor, Level1ColorTo)
  KT_PROGRESS_PROP(TColor, Level2Color)
  KT_PROGRESS_PROP(TColor, Level2ColorTo)
  KT_PROGRESS_PROP(TColor, Level3Color)
  KT_PROGRESS_PROP(TColor, Level3ColorTo)
  KT_PROGRESS_PROP(int, Level1Perc)
  KT_PROGRESS_PROP(int, Level2Perc)
  KT_PROGRESS_PROP(TColor, CompleteFontColor)
  KT_PROGRESS_PROP(TColor, UnCompleteColor)
  KT_PROGRESS_PROP(TColor, BorderColor)
  KT_PROGRESS_PROP(bool, ShowBorder)
  KT_PROGRESS_PROP(bool, Stacked)
  KT_PROGRESS_PROP(bool, ShowPercentage)
  KT_PROGRESS_PROP(bool, CompletionSmooth)
  KT_PROGRESS_PROP(bool, ShowGradient)
  KT_PROGRESS_PROP(int, Steps)
#undef KT_PROGRESS_PROP
  // Kept and copied; the drawing reads none of them.
  TColor CompleteColor() const { return FCompleteColor; }
  void SetCompleteColor(TColor v) { Store(FCompleteColor, v); }
  TColor UnCompleteFontColor() const { return FUnCompleteFontColor; }
  void SetUnCompleteFontColor(TColor v) { Store(FUnCompleteFontColor, v); }
  TProgressStyle Style() const { return FStyle; }
  void SetStyle(TProgressStyle v) { Store(FStyle, v); }

  TNotifyEvent OnChange;

 private:
  void Changed() override {
    if (OnChange) OnChange(this);
  }
  TStyledProgress FValues = DefaultProgressAppearance();
  TColor FCompleteColor = TColor(0x0000FF), FUnCompleteFontColor = clWindowText;
  TProgressStyle FStyle = psXP;
};
