/*
 * Extends the combo box with a flat or coloured look, a label placed beside it, hover tracking and
 * focus colours. Most property setters store a value and then call Invalidate or
 * UpdateLabelPosition. Painting goes through PaintCombo, which draws the background, the button
 * and the text, then calls RedrawBorders for the frame. During loading, SetColor records the
 * colour in FLoadedColor. Loaded then applies it along with the drop width and the label state,
 * and Init records FNormalColor, which FocusExit restores.
 */
#include "controls/grid/parts/esg_combo.h"

#include <cstdlib>

#include "platform/gfx/themes.h"
#include "platform/ui/form.h"
#include "platform/ui/screen.h"

TEsgCustomCombo::TEsgCustomCombo(TWinControl* AParent)
    : TComboBox(AParent), FButtonWidth(plat::VerticalScrollBarWidth() + 2) {
  FIsThemed = std::atoi(ProbeSystem("COMCTL32.DLL#version").value_or("0").c_str()) > 5;
  TComboBox::SetColor(clWindow);
  // Any change to the label font repositions the label; the destructor clears this handler first.
  FLabelFont.OnChange = [this] { UpdateLabelPosition(); };
}

TEsgCustomCombo::~TEsgCustomCombo() {
  FLabelFont.OnChange = nullptr;
  // The label belongs to the parent; a parent that is freeing its controls
  // frees it too (and has already let this control go).
  if (FLabel && (Owner() || !FLabelHasOwner)) delete FLabel;
}

bool TEsgCustomCombo::ThemesActive() const { return FIsThemed && ThemesEnabled(); }

void TEsgCustomCombo::Loaded() {
  FLoading = false;
  if (FDropWidth > 0) SetDroppedWidth(FDropWidth);
  FOldColor = FLoadedColor;
  // The loaded colour is skipped only when FFlatParentColor is set on a control that is not flat.
  if (!FFlatParentColor || FFlat) SetColorQuiet(FLoadedColor);
  if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
  if (FLabel && ParentFont()) FLabel->Font().Assign(EffectiveFont());
  UpdateLabelPosition();
  // Init runs last, so FNormalColor is the colour the control has when loading ends.
  Init();
}

void TEsgCustomCombo::Init() { FNormalColor = Color(); }

void TEsgCustomCombo::SelectItem(const std::string& s) {
  // Selects the first exact match; with no match the selection stays as it was.
  for (int i = 0; i < Items().Count(); ++i)
    if (Items().Get(i) == s) {
      SetItemIndex(i);
      return;
    }
}

// ---- properties ------------------------------------------------------------------

void TEsgCustomCombo::SetButtonWidth(int v) {
  if (v < 14 || v > 32) return;
  FButtonWidth = v;
  Invalidate();
}

TColor TEsgCustomCombo::ParentBrushColor() const {
  const TColor c = Parent() ? Parent()->Color() : clBtnFace;
  // No parent, or a parent colour of clDefault or clNone, falls back to clBtnFace.
  return c == clDefault || c == clNone ? clBtnFace : c;
}

void TEsgCustomCombo::SetFlat(bool v) {
  if (v == FFlat) return;
  FFlat = v;
  SetCtl3D(!v);
  // Going flat with FFlatParentColor set takes the parent's colour; every other change, including
  // leaving flat, restores the loaded colour.
  if (FFlatParentColor && v && Parent()) SetColorQuiet(ParentBrushColor());
  else SetColorQuiet(FLoadedColor);
  Invalidate();
}

void TEsgCustomCombo::SetEtched(bool v) {
  if (v == FEtched) return;
  FEtched = v;
  Invalidate();
}

void TEsgCustomCombo::SetFlatLineColor(TColor v) {
  FFlatLineColor = v;
  Invalidate();
}

void TEsgCustomCombo::SetFlatParentColor(bool v) {
  FFlatParentColor = v;
  Invalidate();
}

void TEsgCustomCombo::SetBorderColor(TColor v) {
  if (v == FBorderColor) return;
  FBorderColor = v;
  Invalidate();
}

void TEsgCustomCombo::SetDropWidth(int v) {
  FDropWidth = v;
  if (v > 0) SetDroppedWidth(v);
}

void TEsgCustomCombo::SetParentColor(bool v) {
  FParentColor = v;
  if (v) TComboBox::SetColor(ParentBrushColor());
}

void TEsgCustomCombo::SetColorQuiet(TColor c) {
  FParentColor = false;
  TComboBox::SetColor(c);
}

void TEsgCustomCombo::SetColor(TColor c) {
  // During loading the colour is also kept, so that Loaded and SetFlat can return to it.
  if (FLoading) FLoadedColor = c;
  SetColorQuiet(c);
}

void TEsgCustomCombo::SetEnabled(bool v) {
  const bool changed = v != Enabled();
  // A flat control shows its parent's colour while disabled.
  if (changed && FFlat && !FLoading) {
    if (!v) {
      FOldParentColor = FParentColor;
      FOldColor = Color();
      SetParentColor(true);
    } else {
      TComboBox::SetColor(FOldColor);
      FParentColor = FOldParentColor;
    }
  }
  TComboBox::SetEnabled(v);
  // The label follows only real changes made after loading; Loaded sets the label's state itself.
  if (FLoading || !changed) return;
  if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(v);
  UpdateLabelPosition();
}

void TEsgCustomCombo::SetVisible(bool v) {
  TComboBox::SetVisible(v);
  if (FLabel) FLabel->SetVisible(v && Parent());
}

void TEsgCustomCombo::SetBounds(int l, int t, int w, int h) {
  TComboBox::SetBounds(l, t, w, h);
  UpdateLabelPosition();
}

void TEsgCustomCombo::FontChanged() {
  TComboBox::FontChanged();
  if (FLabel && ParentFont()) {
    FLabel->Font().Assign(EffectiveFont());
    UpdateLabelPosition();
  }
}

// ---- the label ------------------------------------------------------------------------

std::string TEsgCustomCombo::LabelCaption() const { return FLabel ? FLabel->Caption() : std::string(); }

void TEsgCustomCombo::SetLabelCaption(const std::string& v) {
  if (!FLabel) CreateLabel();
  FLabel->SetCaption(v);
  UpdateLabelPosition();
}

void TEsgCustomCombo::CreateLabel() {
  FLabel = new TLabel(Parent());
  // The label is placed on this control's parent, and FLabelHasOwner records whether there was
  // one; the destructor reads this flag.
  FLabelHasOwner = Parent() != nullptr;
  FLabel->Font().Assign(ParentFont() ? EffectiveFont() : FLabelFont);
  FLabel->SetFocusControl(this);
}

void TEsgCustomCombo::SetLabelPosition(TLabelPosition v) {
  FLabelPosition = v;
  UpdateLabelPosition();
}

void TEsgCustomCombo::SetLabelMargin(int v) {
  FLabelMargin = v;
  UpdateLabelPosition();
}

void TEsgCustomCombo::SetLabelFont(const TFont& f) {
  if (!ParentFont()) FLabelFont.Assign(f);
  UpdateLabelPosition();
}

void TEsgCustomCombo::SetLabelTransparent(bool v) {
  FLabelTransparent = v;
  UpdateLabelPosition();
}

void TEsgCustomCombo::SetLabelAlwaysEnabled(bool v) {
  FLabelAlwaysEnabled = v;
  if (FLabel) FLabel->SetEnabled(v || Enabled());
  UpdateLabelPosition();
}

void TEsgCustomCombo::UpdateLabelPosition() {
  if (!FLabel) return;
  FLabel->SetTransparent(FLabelTransparent);
  // When the label has its own font, it takes FLabelFont only if the two differ, so an unchanged
  // font is not assigned again.
  if (!ParentFont() && !FLabel->Font().SameAs(FLabelFont)) FLabel->Font().Assign(FLabelFont);
  const TPoint at = LabelPlace(FLabelPosition, BoundsRect(), LabelTextWidth(FLabel->Caption(), FLabel->Font()),
                               FLabel->Width(), FLabel->Height(), FLabelMargin);
  FLabel->SetBounds(at.X, at.Y, FLabel->Width(), FLabel->Height());
  // Without a parent the label has nowhere to show.
  FLabel->SetVisible(Visible() && Parent());
}

// ---- input and focus ----------------------------------------------------------------

void TEsgCustomCombo::InvalidateButton() { Invalidate(); }

void TEsgCustomCombo::MouseEnter() {
  if (Enabled() && !FMouseInControl) {
    FMouseInControl = true;
    Invalidate();
  }
  if (AutoFocus) {
    TForm* form = ParentForm();
    // AutoFocus takes the focus only when there is no form, or when the form's active window is
    // inside it.
    if (!form || form->ActiveWindowInside()) SetFocus();
  }
  if (IsWinXP) Repaint();
}

void TEsgCustomCombo::MouseLeave() {
  if (Enabled() && FMouseInControl) {
    FMouseInControl = false;
    Invalidate();
  }
  FButtonHover = false;
  if (IsWinXP) Repaint();
}

void TEsgCustomCombo::MouseMove(TShiftState, int X, int) {
  // The hover test is strict at both ends: with Width 120 and a 19-pixel button, X counts from 102
  // to 119.
  const bool hover = Width() - FButtonWidth < X && X < Width();
  if (hover == FButtonHover) return;
  FButtonHover = hover;
  InvalidateButton();
}

void TEsgCustomCombo::FocusEnter() {
  FHasFocus = true;
  Invalidate();
  if (FocusColor != clNone) TComboBox::SetColor(FocusColor);
  // The label turns bold only when FocusLabel is set, but FocusExit removes bold in any case.
  if (FocusLabel && FLabel) FLabel->Font().SetStyle(FLabel->Font().Style() | fsBold);
}

void TEsgCustomCombo::FocusExit() {
  FHasFocus = false;
  Invalidate();
  // The normal colour comes back only when a focus colour was used and Init recorded a colour.
  if (FocusColor != clNone && FNormalColor != clNone) TComboBox::SetColor(FNormalColor);
  if (FLabel) FLabel->Font().SetStyle(FLabel->Font().Style() & ~TFontStyles(fsBold));
}

void TEsgCustomCombo::DropDown() { InvalidateButton(); }

void TEsgCustomCombo::CloseUp() {
  InvalidateButton();
  if (OnDropUp) OnDropUp(this);
}

// ---- painting ---------------------------------------------------------------------------

bool TEsgCustomCombo::SelfPainted() const {
  // On Vista with no button colour the system paints the control. Otherwise self painting is
  // needed for any custom look, or for a themed disabled control without DisabledBorder.
  if (IsVista && ButtonColor == clNone) return false;
  return FFlat || ButtonColor != clNone || FBorderColor != clNone || (FocusBorderColor != clNone && FHasFocus) ||
         (!Enabled() && ThemesActive() && !DisabledBorder);
}

void TEsgCustomCombo::PaintCombo(TCanvas& c) {
  const int W = Width(), H = Height();
  TRect text = Rect(3, 1, W - FButtonWidth - 4, H - 1);
  if (Style() != csSimple) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = Color();
    c.FillRect(Rect(0, 0, W, H));
    DrawButton(c);
  } else {
    text.Right = W - 3;
  }
  DrawSystemText(c, text);
  RedrawBorders(c);
}

void TEsgCustomCombo::DrawButton(TCanvas& c) {
  const int W = Width(), H = Height();
  TRect r = Rect(W - FButtonWidth + 2 + 1, 1, W - 1, H - 1);
  const bool down = IsMouseButtonDown();
  if (ButtonColor == clNone && ThemesActive()) {
    // Disabled takes precedence, then pressed (mouse down while dropped), then hot (hover while
    // closed).
    const TThemedState st = !Enabled()                         ? thsDisabled
                            : down && DroppedDown()            ? thsPressed
                            : FButtonHover && !DroppedDown()   ? thsHot
                                                               : thsNormal;
    DrawThemedPart(c, thpComboButton, st, r);
  } else if (ButtonColor == clNone) {
    r.Left -= 4;
    r.Top += 1;
    r.Bottom -= 1;
    DrawClassicPart(c, thpComboButton, Enabled() ? thsNormal : thsDisabled, r, kThemeUnchecked, Enabled());
  } else {
    TColor face = ButtonColor;
    if (FButtonHover && ButtonColorHot != clNone) face = ButtonColorHot;
    // Checked after the hot colour, so a pressed button shows the down colour over the hot one.
    if (FButtonHover && down && ButtonColorDown != clNone) face = ButtonColorDown;
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    c.Brush.Style = bsSolid;
    c.Brush.Color = face;
    c.Pen.Color = face;
    c.FillRect(r);
    if (ButtonBorderColor != clNone) {
      c.Pen.Color = ButtonBorderColor;
      c.MoveTo(r.Left, r.Top);
      c.LineTo(r.Left, r.Bottom);
    }
    TColor arrow = down && ButtonTextColorDown != clNone ? ButtonTextColorDown : ButtonTextColor;
    if (arrow == clNone) arrow = clBlack;
    c.Brush.Color = arrow;
    c.Pen.Color = arrow;
    // A downward triangle 6 pixels wide and 3 high, near the top left of the button face.
    c.Polygon({Point(r.Left + 4, r.Top + 7), Point(r.Left + 10, r.Top + 7), Point(r.Left + 7, r.Top + 10)});
  }
}

void TEsgCustomCombo::RedrawBorders(TCanvas& c) {
  // Nothing is redrawn for an enabled, non-flat control with no border colours, or on Vista
  // without a border colour.
  if ((Enabled() && !FFlat && FBorderColor == clNone && FocusBorderColor == clNone) ||
      (IsVista && FBorderColor == clNone))
    return;
  PaintBorder(c);
  if (Style() != csSimple && !(IsWinXP && ThemesActive())) PaintButtonFace(c);
}

void TEsgCustomCombo::PaintBorder(TCanvas& c) {
  const int W = Width(), H = Height();
  TRect r = Rect(0, 0, W, H);
  auto frame = [&](const TRect& f, TColor col) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = col;
    c.FrameRect(f);
  };
  // Order of precedence: first a fixed frame for a themed disabled control, then the border colour
  // (replaced by the focus border colour while focused), then the focus border colour alone, which
  // draws only while focused.
  if (!Enabled() && ThemesActive() && !DisabledBorder) return frame(r, RGB(127, 157, 185));
  if (FBorderColor != clNone) return frame(r, FHasFocus && FocusBorderColor != clNone ? FocusBorderColor : FBorderColor);
  if (FocusBorderColor != clNone) {
    if (FHasFocus) frame(r, FocusBorderColor);
    return;
  }
  // With no colours set: when FocusBorder is on and the mouse is over the control or it has the
  // focus, it draws a sunken edge with button-face and control-colour frames inside. Otherwise it
  // draws a parent-coloured outer frame and two inner frames that stop short of the button.
  const bool focusShows = FocusBorder && (FMouseInControl || FHasFocus);
  const TColor outer = focusShows ? clBtnFace : ParentBrushColor();
  const TColor inner = Color();
  if (focusShows) {
    c.DrawEdge(r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    frame(r, outer);
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    frame(r, inner);
  } else {
    frame(r, outer);
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    frame(Rect(r.Left, r.Top, r.Right - FButtonWidth, r.Bottom), outer);
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    frame(Rect(r.Left, r.Top, r.Right - FButtonWidth, r.Bottom), inner);
  }
  // The flat underline runs along the bottom row and stops at the button.
  if (FFlat && FFlatLineColor != clNone) {
    c.Pen.Color = FFlatLineColor;
    c.Pen.Width = 1;
    c.MoveTo(r.Left - 2, H - 1);
    c.LineTo(r.Right - FButtonWidth - 1, H - 1);
  }
}

void TEsgCustomCombo::PaintButtonFace(TCanvas& c) {
  const int W = Width(), H = Height();
  c.Save();
  // The inner button area is cut out of the clip, so the face fill covers only a ring around it;
  // the fill is drawn only when the control is neither hovered nor focused.
  c.ExcludeClipRect(Rect(W - FButtonWidth + 4, 4, W - 4, H - 4));
  TRect r = Rect(W - FButtonWidth - 2 + 2, 2, W - 2, H - 2);
  if (!FMouseInControl && !FHasFocus) {
    r = Rect(r.Left, r.Top + 1, r.Right - 1, r.Bottom - 1);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBtnFace;
    c.FillRect(r);
  }
  c.Restore();
  // After the clip is restored, r is excluded, so later drawing on this canvas leaves the button
  // untouched.
  c.ExcludeClipRect(r);
}
