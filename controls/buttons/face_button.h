#pragma once
// TFaceButton: the push button of every window. It paints itself completely
// (six face styles, caption and glyph by alignment and layout, hover colour
// with an optional eight-step fade, pressed look) into an off-screen bitmap
// and copies that to the screen in one step, and it has the classic button
// keys: Space and Enter, the accelerator, and Default and Cancel buttons.
#include <memory>
#include <string>

#include "platform/gfx/graphics.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/timer.h"

enum TFaceButtonStyle { bsNormal, bsEncarta, bsModern, bsOld, bsShape, bsQuicken };
enum TFaceColorStyle {
  lcsCustom,
  lcsGold,
  lcsChrome,
  lcsBlue,
  lcsRed,
  lcsUltraFlat1,
  lcsUltraFlat2,
  lcsUltraFlatXP,
  lcsAqua,
  lcsDefault,
  lcsQuicken
};
enum TFaceButtonKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TFaceButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TFaceButton : public TCustomControl {
 public:
  explicit TFaceButton(TWinControl* AParent);
  ~TFaceButton() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool v) { FCancel = v; }
  bool Default() const { return FDefault; }
  void SetDefault(bool v) { FDefault = v; }
  // Always reads lcsCustom; writing applies a colour preset.
  TFaceColorStyle ColorStyle() const { return FDummyStyle; }
  void SetColorStyle(TFaceColorStyle s);
  TColor ColorWhenDown() const { return FColorWhenDown; }
  void SetColorWhenDown(TColor c) { FColorWhenDown = c; }
  void SetEnabled(bool v) override;
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  const TBitmap& Glyph() const { return FGlyph; }
  // Copies the bitmap; NumGlyphs becomes its width div its height. Null empties it.
  void SetGlyph(const TBitmap* bmp);
  TColor HotTrackColor() const { return FHotTrackColor; }
  void SetHotTrackColor(TColor c) { FHotTrackColor = c; }
  TFont& HotTrackFont() { return FHTFont; }
  void SetHotTrackFont(const TFont& f) { FHTFont.Assign(f); }
  TFaceButtonKind Kind() const { return FKind; }
  void SetKind(TFaceButtonKind k);
  TFaceButtonLayout Layout() const { return FLayout; }
  void SetLayout(TFaceButtonLayout l);
  TColor LightColor() const { return FLightColor; }
  void SetLightColor(TColor c);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult r);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int n);
  TColor ShadowColor() const { return FShadowColor; }
  void SetShadowColor(TColor c);
  bool SlowDecease() const { return FSlowDecease; }
  void SetSlowDecease(bool v);
  TFaceButtonStyle Style() const { return FStyle; }
  void SetStyle(TFaceButtonStyle s);
  bool UseHotTrackFont() const { return FUseHTFont; }
  void SetUseHotTrackFont(bool v) { FUseHTFont = v; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);

  // The click proper: sets the pressed mark, then OnClick and the form's modal result.
  void Click() override;
  // One step of the fade (what its timer runs every 30 ms).
  void HotTrackTick();

  // OnMouseEnter is the control's; both fire only while the button can be used.
  TNotifyEvent OnMouseExit;

  // State, for tests and for the painter.
  bool Down() const { return bDown; }
  bool CursorOnButton() const { return bCursorOnButton; }
  int HotTrackStep() const { return FHotTrackStep; }
  bool TickerRunning() const;

  // The stages of the self-painting control, as the button handles them.
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
  void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DoEnter() override;
  void DoExit() override;
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyUp(uint16_t& key, TShiftState s) override;
  bool DialogChar(TKeyChar ch, TShiftState s) override;
  bool DialogKey(uint16_t key, TShiftState shift) override;

 private:
  void DoButtonClick();
  void RepaintNow();

  TAlignment FAlignment = taCenter;
  TColor FShadowColor = 0x808080;
  TColor FColorWhenDown = clNone;
  bool FFlat = false;
  bool FWordWrap = false;
  TBitmap FGlyph;
  TColor FHotTrackColor = clNone;
  TFont FHTFont;
  TFaceButtonKind FKind = bkCustom;
  TFaceButtonLayout FLayout = blGlyphLeft;
  TColor FLightColor = 0xFFFFFF;
  TModalResult FModalResult = 0;
  int FNumGlyphs = 0;
  bool FUseHTFont = false;
  TFaceColorStyle FDummyStyle = lcsCustom;
  TFaceButtonStyle FStyle = bsNormal;
  bool FDefault = false;
  bool FCancel = false;
  bool FSlowDecease = false;
  bool bDown = false;
  bool bCursorOnButton = false;
  // The fade's timer, stopped, ticking every 30 ms once started.
  std::unique_ptr<TTimer> NewFadeTimer();
  std::unique_ptr<TTimer> FThread;  // the fade's ticks, on the main thread
  int FHotTrackStep = 0;
  bool destroying_ = false;
};

// The face of a button, painted onto a canvas of W by H (the button's painter).
void PaintFaceButtonFace(TCanvas& canvas, int W, int H, TAlignment alignment, std::string caption,
                         TFaceButtonLayout layout, const TFont& font, TColor shadow, TColor light,
                         TColor hotTrack, TColor pressedColor, TColor normal, TFaceButtonStyle style,
                         bool hasPopupMenu, bool wordWrap, bool flat, bool enabled, bool hot, bool pressed,
                         const TBitmap& glyph, int numGlyphs, int hotTrackStep);
// Each of red, green and blue rounded from normal*(1-step/8) + hot*step/8.
TColor BlendFaceFadeColor(TColor normal, TColor hot, int step);
// 32 horizontal bands from colour a to colour b over the rectangle.
void FillFaceGradient(TCanvas& canvas, TColor a, TColor b, int left, int top, int right, int bottom);

// The look the program's dialog buttons share: bsEncarta, face 0xEDF7F8,
// orange when pressed, yellow under the mouse, grey light edge.
void UseDialogButtonLook(TFaceButton* b);
