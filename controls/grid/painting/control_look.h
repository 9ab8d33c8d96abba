#pragma once
// The look of the small controls a grid draws into its cells (check boxes,
// radio buttons, buttons, progress bars, comment marks) and the suite's own
// fixed-cell gradients. Setters that change what is drawn ask the owner to
// repaint (OnChange); the gradient colours also reach the owner's painted
// colours (OnFixedGradient), each by its own rule.
#include <functional>
#include <memory>

#include "controls/drawing/look_store.h"
#include "platform/gfx/graphics.h"

class THeaderAppearance;
class TFooterAppearance;

enum TGridLook { glStandard, glSoft, glClassic, glSuite, glXP, glListView, glVista, glWin7, glOffice2007, glCustom };
enum TControlStyle { csClassic, csFlat, csWinXP, csCorvane, csSuite, csGlyph, csTheme };

class TControlLook : private TLookStore<TLookChange::Always> {
 public:
  TControlLook();
  ~TControlLook();
  TControlLook(const TControlLook&) = delete;
  TControlLook& operator=(const TControlLook&) = delete;

  // The colours back to their defaults (mark, comment, progress border and
  // the fourteen gradient colours, each through its setter).
  void Init();
  // Copies what a stored layout carries (the drop-down header and footer
  // included), writing the fields directly: no repaint and nothing passed on
  // to the owner. FlatButton, ProgressXP, the two no-disabled-look flags and
  // FixedDropDownButton stay.
  void Assign(const TControlLook& Source);

  // Plain settings without a repaint.
  bool FixedDropDownButton = false;
  bool CheckAlwaysActive = false;
  bool RadioAlwaysActive = false;
  int DropDownCount = 8;
  TColor ProgressBorderColor = 0x808080;
  int HintMaxWidth = 0;

  int CheckSize() const { return FCheckSize; }
  void SetCheckSize(int v) { Store(FCheckSize, v); }
  int RadioSize() const { return FRadioSize; }
  void SetRadioSize(int v) { Store(FRadioSize, v); }
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle v) { Store(FControlStyle, v); }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { Store(FColor, v); }
  TColor CommentColor() const { return FCommentColor; }
  void SetCommentColor(TColor v) { Store(FCommentColor, v); }
  bool FlatButton() const { return FFlatButton; }
  void SetFlatButton(bool v) { Store(FFlatButton, v); }
  bool NoDisabledCheckRadioLook() const { return FNoDisabledCheckRadioLook; }
  void SetNoDisabledCheckRadioLook(bool v) { Store(FNoDisabledCheckRadioLook, v); }
  bool NoDisabledButtonLook() const { return FNoDisabledButtonLook; }
  void SetNoDisabledButtonLook(bool v) { Store(FNoDisabledButtonLook, v); }
  int ProgressMarginX() const { return FProgressMarginX; }
  void SetProgressMarginX(int v) { Store(FProgressMarginX, v); }
  int ProgressMarginY() const { return FProgressMarginY; }
  void SetProgressMarginY(int v) { Store(FProgressMarginY, v); }
  bool ProgressXP() const { return FProgressXP; }
  void SetProgressXP(bool v) { Store(FProgressXP, v); }
  bool DropDownAlwaysVisible() const { return FDropDownAlwaysVisible; }
  void SetDropDownAlwaysVisible(bool v) { Store(FDropDownAlwaysVisible, v); }
  bool SpinButtonsAlwaysVisible() const { return FSpinButtonsAlwaysVisible; }
  void SetSpinButtonsAlwaysVisible(bool v) { Store(FSpinButtonsAlwaysVisible, v); }

  // The header and footer look every in-cell drop-down takes when it opens.
  THeaderAppearance& DropDownHeader() { return *FDropDownHeader; }
  void SetDropDownHeader(const THeaderAppearance& v);
  TFooterAppearance& DropDownFooter() { return *FDropDownFooter; }
  void SetDropDownFooter(const TFooterAppearance& v);

  // The glyph style's pictures; an empty one draws nothing.
  const TBitmap& CheckedGlyph() const { return FGlyphs[0]; }
  void SetCheckedGlyph(const TBitmap& v) { SetGlyph(0, v); }
  const TBitmap& UnCheckedGlyph() const { return FGlyphs[1]; }
  void SetUnCheckedGlyph(const TBitmap& v) { SetGlyph(1, v); }
  const TBitmap& RadioOnGlyph() const { return FGlyphs[2]; }
  void SetRadioOnGlyph(const TBitmap& v) { SetGlyph(2, v); }
  const TBitmap& RadioOffGlyph() const { return FGlyphs[3]; }
  void SetRadioOffGlyph(const TBitmap& v) { SetGlyph(3, v); }

  // The fixed cells' gradients.
  enum TFixedGradient {
    fgFrom, fgTo, fgMirrorFrom, fgMirrorTo, fgHoverFrom, fgHoverTo, fgHoverMirrorFrom, fgHoverMirrorTo,
    fgHoverBorder, fgDownFrom, fgDownTo, fgDownMirrorFrom, fgDownMirrorTo, fgDownBorder, fgCount
  };
  TColor FixedGradient(TFixedGradient which) const { return FFixedGradient[which]; }
  void SetFixedGradient(TFixedGradient which, TColor value) {
    FFixedGradient[which] = value;
    if (OnFixedGradient) OnFixedGradient(which, value);
  }

#define KT_FIXED_GRADIENT(N, W) \
  TColor N() const { return FixedGradient(W); } \
  void Set##N(TColor v) { SetFixedGradient(W, v); }
  KT_FIXED_GRADIENT(FixedGradientFrom, fgFrom)
  KT_FIXED_GRADIENT(FixedGradientTo, fgTo)
  KT_FIXED_GRADIENT(FixedGradientMirrorFrom, fgMirrorFrom)
  KT_FIXED_GRADIENT(FixedGradientMirrorTo, fgMirrorTo)
  KT_FIXED_GRADIENT(FixedGradientHoverFrom, fgHoverFrom)
  KT_FIXED_GRADIENT(FixedGradientHoverTo, fgHoverTo)
  KT_FIXED_GRADIENT(FixedGradientHoverMirrorFrom, fgHoverMirrorFrom)
  KT_FIXED_GRADIENT(FixedGradientHoverMirrorTo, fgHoverMirrorTo)
  KT_FIXED_GRADIENT(FixedGradientHoverBorder, fgHoverBorder)
  KT_FIXED_GRADIENT(FixedGradientDownFrom, fgDownFrom)
  KT_FIXED_GRADIENT(FixedGradientDownTo, fgDownTo)
  KT_FIXED_GRADIENT(FixedGradientDownMirrorFrom, fgDownMirrorFrom)
  KT_FIXED_GRADIENT(FixedGradientDownMirrorTo, fgDownMirrorTo)
  KT_FIXED_GRADIENT(FixedGradientDownBorder, fgDownBorder)
#undef KT_FIXED_GRADIENT

  std::function<void()> OnChange;
  std::function<void(TFixedGradient, TColor)> OnFixedGradient;

 private:
  void Changed() override {
    if (OnChange) OnChange();
  }
  void SetGlyph(int i, const TBitmap& v) {
    FGlyphs[i].Assign(v);
    Changed();
  }
  int FCheckSize = 15, FRadioSize = 10;
  TControlStyle FControlStyle = csTheme;
  TColor FColor = 0, FCommentColor = 0x0000FF;
  bool FFlatButton = false, FNoDisabledCheckRadioLook = false, FNoDisabledButtonLook = false;
  int FProgressMarginX = 2, FProgressMarginY = 2;
  bool FProgressXP = false, FDropDownAlwaysVisible = false, FSpinButtonsAlwaysVisible = false;
  TBitmap FGlyphs[4];
  TColor FFixedGradient[fgCount];
  std::unique_ptr<THeaderAppearance> FDropDownHeader;
  std::unique_ptr<TFooterAppearance> FDropDownFooter;
};
