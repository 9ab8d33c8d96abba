#pragma once
// TExGridButton: the grid suite's speed button (the search footer's find and
// highlight buttons). Glyph and caption, flat or raised, own colours and
// gradients for the normal, hot, pressed and checked looks, rounded corners,
// a drop-down part, groups of buttons that exclude each other, and colour
// presets.
#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/drawing/look_store.h"
#include "controls/grid/model/grid_types.h"
#include "platform/ui/custom_control.h"

// Where the glyph sits beside the caption: the push button's layouts.
using TExGridButtonLayout = TFaceButtonLayout;
enum TExGridButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// A pop-up menu of plain entries; OnItemClick gets the chosen entry's index.
struct TGridButtonMenu {
  std::vector<std::string> Items;
  std::function<void(TObject* Sender, int Index)> OnItemClick;
};

class TExGridButton : public TCustomControl, private TLookStore<> {
 public:
  explicit TExGridButton(TWinControl* AParent = nullptr);

  const TBitmap& Glyph() const { return FGlyph; }
  // Also builds the disabled glyph while none was given.
  void SetGlyph(const TBitmap& v);
  const TBitmap& GlyphHot() const { return FGlyphHot; }
  void SetGlyphHot(const TBitmap& v) { CopyGlyph(FGlyphHot, v); }
  const TBitmap& GlyphDown() const { return FGlyphDown; }
  void SetGlyphDown(const TBitmap& v) { CopyGlyph(FGlyphDown, v); }
  const TBitmap& GlyphDisabled() const { return FGlyphDisabled; }
  void SetGlyphDisabled(const TBitmap& v) { CopyGlyph(FGlyphDisabled, v); }
  const TBitmap& GlyphShade() const { return FGlyphShade; }

  bool Down() const { return FDown; }
  void SetDown(bool v);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool v);
  TExGridButtonLayout Layout() const { return FLayout; }
  void SetLayout(TExGridButtonLayout v) { Store(FLayout, v); }
  int Margin() const { return FMargin; }
  void SetMargin(int v);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int v) { Store(FSpacing, v); }
  bool Flat() const { return FFlat; }
  void SetFlat(bool v) { Store(FFlat, v); }
  bool Shaded() const { return FShaded; }
  void SetShaded(bool v);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool v) { Store(FShowCaption, v); }
  TExGridButtonStyle Style() const { return FStyle; }
  void SetStyle(TExGridButtonStyle v) { Store(FStyle, v); }
  bool Rounded() const { return FRounded; }
  void SetRounded(bool v) { Store(FRounded, v); }
  bool DropDownButton() const { return FDropDownButton; }
  void SetDropDownButton(bool v) { Store(FDropDownButton, v); }

  TColor ColorTo() const { return FColorTo; }
  void SetColorTo(TColor v) { Store(FColorTo, v); }
  TColor ColorHot() const { return FColorHot; }
  void SetColorHot(TColor v) { FColorHot = v; }
  TColor ColorHotTo() const { return FColorHotTo; }
  void SetColorHotTo(TColor v) { FColorHotTo = v; }
  TColor ColorDown() const { return FColorDown; }
  void SetColorDown(TColor v) { FColorDown = v; }
  TColor ColorDownTo() const { return FColorDownTo; }
  void SetColorDownTo(TColor v) { FColorDownTo = v; }
  TColor ColorChecked() const { return FColorChecked; }
  void SetColorChecked(TColor v) { Store(FColorChecked, v); }
  TColor ColorCheckedTo() const { return FColorCheckedTo; }
  void SetColorCheckedTo(TColor v) { Store(FColorCheckedTo, v); }
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor v) { Store(FBorderColor, v); }
  TColor BorderDownColor() const { return FBorderDownColor; }
  void SetBorderDownColor(TColor v) { FBorderDownColor = v; }
  TColor BorderHotColor() const { return FBorderHotColor; }
  void SetBorderHotColor(TColor v) { FBorderHotColor = v; }
  bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
  void SetAutoThemeAdapt(bool v);
  bool AutoXPStyle() const { return FAutoXPStyle; }
  void SetAutoXPStyle(bool v) { FAutoXPStyle = v; }
  int Look() const { return FLook; }
  // Applies the colour preset 0 to 6; other values change nothing.
  void SetLook(int v);

  TExGridButtonState State() const { return FState; }
  bool MouseInControl() const { return FMouseInControl; }
  // After the stored properties were read: the shade glyph and the theme preset.
  void Loaded();
  // The look that follows the system's colour scheme.
  void ApplyThemePreset();
  // The system's look changed.
  void ThemeChanged() override;

  // The menu the drop-down part pops up (not owned; null: none).
  TGridButtonMenu* DropDownMenu = nullptr;
  TNotifyEvent OnDropDown;

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool DialogChar(TKeyChar Ch, TShiftState Shift) override;
  void EnabledChanged() override;

 private:
  void Changed() override { Invalidate(); }
  void CopyGlyph(TBitmap& to, const TBitmap& from);
  void BuildShade();
  // Tells the other buttons of the group that this one is down, and gives
  // them its AllowAllUp.
  void UpdateExclusive();
  void UpdateTracking(int X, int Y);
  bool Inside(int X, int Y) const;
  void DrawContent(TCanvas& c, TRect area, TPoint offset);

  TBitmap FGlyph, FGlyphHot, FGlyphDown, FGlyphDisabled, FGlyphShade;
  bool FDown = false;
  int FGroupIndex = 0;
  bool FAllowAllUp = false;
  TExGridButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1, FSpacing = 4;
  bool FFlat = true, FShaded = true, FShowCaption = true;
  TExGridButtonStyle FStyle = tasButton;
  bool FRounded = false, FDropDownButton = false;
  TColor FColorTo = clNone, FColorHot = RGB(199, 199, 202), FColorHotTo = clNone;
  TColor FColorDown = RGB(210, 211, 216), FColorDownTo = clNone;
  TColor FColorChecked = clGray, FColorCheckedTo = clNone;
  TColor FBorderColor = clNone, FBorderDownColor = clNone, FBorderHotColor = clNone;
  bool FAutoThemeAdapt = false, FAutoXPStyle = false;
  int FLook = 0;
  TExGridButtonState FState = bsUp;
  bool FDragging = false, FMouseInControl = false;
  bool FIsComCtl6 = false;
};

// The disabled form of a glyph: every pixel the grey of its mean brightness,
// halved and lifted by 96.
void MakeDisabledGlyph(const TBitmap& glyph, TBitmap& out);
// clGray where the glyph is not transparent (its bottom-left pixel's colour), black elsewhere.
void MakeShadeGlyph(const TBitmap& glyph, TBitmap& out);
// The suite's band gradient: 16 bands from c1 to c2 (top to bottom), then a
// frame in border unless it is clNone.
void DrawBandGradient(TCanvas& c, TColor c1, TColor c2, TColor border, const TRect& r);
void FillFace(TCanvas& c, TColor c1, TColor c2, TColor border, const TRect& r);
