/*
 * Declares the arrow pair's building blocks: the flags an arrow carries, the directions it can
 * draw, and the two classes. The spin button's public colours are what a custom-coloured arrow
 * reads from its parent in Paint, and the spin button reaches its arrows through its three arrow
 * pointers.
 */
#pragma once
// The arrow pair of the spin editor: TEsgSpinButton holds an up and a down
// TExTimerSpeedButton, which repeat their click while held (first after
// 400 ms, then every 100 ms).
#include <string>

#include "controls/editors/esg_speed_button.h"
#include "platform/ui/timer.h"

// Bit flags combined in TTimeBtnStates: tbFocusRect marks the focused arrow while the spin button
// has focus, and tbAllowTimer lets a left press start the repeat timer.
enum TTimeBtnState : unsigned { tbFocusRect = 1, tbAllowTimer = 2 };
using TTimeBtnStates = unsigned;
enum TButtonDirection { bdLeft, bdRight, bdUp, bdDown };
enum TSpinDirection { spVertical, spHorizontal };

class TEsgSpinButton;

class TExTimerSpeedButton : public TEsgSpeedButton {
 public:
  explicit TExTimerSpeedButton(TWinControl* AParent);
  ~TExTimerSpeedButton() override;

  TTimeBtnStates TimeBtnState = 0;
  TButtonDirection ButtonDirection = bdUp;
  bool IsWinXP = false;
  bool HasMouse() const { return Hot(); }
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  // The repeat timer, null until the first press that repeats.
  TTimer* RepeatTimer() const { return FRepeatTimer; }

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  // A release inside the arrow clicks it, which TEsgSpinButton turns into OnUpClick or
  // OnDownClick.
  void Released() override { Click(); }

 private:
  void TimerExpired();
  void InvalidateParent();
  TEsgSpinButton* Owner() const;
  // Created with no owner; the arrow deletes it in its destructor.
  TTimer* FRepeatTimer = nullptr;
  bool FFlat = false;
  bool FTransparent = false;
};

class TEsgSpinButton : public TCustomControl {
 public:
  explicit TEsgSpinButton(TWinControl* AParent = nullptr);
  ~TEsgSpinButton() override;

  TExTimerSpeedButton* UpButton() const { return FUpButton; }
  TExTimerSpeedButton* DownButton() const { return FDownButton; }
  TExTimerSpeedButton* FocusedButton() const { return FFocusedButton; }
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* c);
  TSpinDirection Direction() const { return FDirection; }
  void SetDirection(TSpinDirection d);
  bool IsWinXP() const { return FIsWinXP; }
  void SetIsWinXP(bool v);

  // The arrows' Paint reads ButtonColor, ButtonColorHot and ButtonColorDown; while ButtonColor is
  // clNone they draw themed or classic faces instead.
  TColor ButtonColorDown = clNone, ButtonBorderColor = clNone, ButtonTextColor = clNone,
         ButtonTextColorHot = clNone, ButtonColor = clNone, ButtonColorHot = clNone,
         ButtonTextColorDown = clNone;

  // An empty bitmap brings back the built-in arrow glyph.
  TBitmap& UpGlyph() { return FUpButton->Glyph(); }
  void SetUpGlyph(const TBitmap* b);
  TBitmap& DownGlyph() { return FDownButton->Glyph(); }
  void SetDownGlyph(const TBitmap* b);
  int UpNumGlyphs() const { return FUpButton->NumGlyphs(); }
  void SetUpNumGlyphs(int n) { FUpButton->SetNumGlyphs(n); }
  int DownNumGlyphs() const { return FDownButton->NumGlyphs(); }
  void SetDownNumGlyphs(int n) { FDownButton->SetNumGlyphs(n); }

  TNotifyEvent OnUpClick, OnDownClick;

  void SetBounds(int l, int t, int w, int h) override;
  // Asks for the arrow keys so KeyDown receives Up and Down.
  unsigned WantedKeys() const override { return dlgcWantArrows; }
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void Paint() override;

 private:
  void LayoutArrows(int& w, int& h);
  void ArrowMouseDown(TExTimerSpeedButton* b, TMouseButton button);
  void ArrowClick(TExTimerSpeedButton* b);
  void SetFocusBtn(TExTimerSpeedButton* b);
  TExTimerSpeedButton* FUpButton = nullptr;
  TExTimerSpeedButton* FDownButton = nullptr;
  // Always the up or the down arrow once constructed; it starts as the up arrow.
  TExTimerSpeedButton* FFocusedButton = nullptr;
  TWinControl* FFocusControl = nullptr;
  TSpinDirection FDirection = spVertical;
  bool FIsWinXP = false;
};
