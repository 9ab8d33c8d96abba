/*
 * Draws and drives a check box with a caption. Input handlers track press, hover and focus in
 * FDown, FHot, FMouseDown and FFocused, and Paint reads them to choose the themed or classic state
 * of the box drawn at BoxRect. The box toggles on a mouse release inside after a press on the
 * control, on the release of Space, or on the caption's accelerator. Toggle does nothing when the
 * box is read-only.
 */
#include "controls/grid/parts/check_box.h"

#include <cctype>
#include <cstdlib>

#include "platform/gfx/themes.h"

namespace {
constexpr int kStrip = 20;  // the box's part of the control, repainted on a state change
}

TExCheckBox::TExCheckBox(TWinControl* AParent) : TCustomControl(AParent) {
  // The click is the box's own: a release inside after a press on it.
  ControlStyle = csCaptureMouse | csDoubleClicks;
  SetCaption("TExCheckBox");
  SetBounds(Left(), Top(), 98, 20);
  SetTabStop(false);
  FIsWinXP = ProbeSystem("#version").has_value();
}

bool TExCheckBox::Themed() const {
  // Themed only when the system probe answered, themes are on and the common-controls version
  // parses above 5; a missing version reads as 0.
  return FIsWinXP && ThemesEnabled() && std::atoi(ProbeSystem("COMCTL32.DLL#version").value_or("0").c_str()) > 5;
}

void TExCheckBox::SetState(TCheckBoxState v) {
  if (v == FState) return;
  FState = v;
  // Repaints only the strip on the box's side: the right 20 pixels for taRightJustify, otherwise
  // the left 20.
  InvalidateRect(FAlignment == taRightJustify ? Rect(Width() - kStrip, 0, Width(), Height()) : Rect(0, 0, kStrip, Height()));
}

void TExCheckBox::SetChecked(bool v) {
  SetState(v ? cbChecked : cbUnchecked);
  Invalidate();
}

void TExCheckBox::Toggle() {
  if (!FReadOnly) SetChecked(!Checked());
}

// Transparency needs no cached background: the window system paints the
// parent behind the parts the box leaves unpainted.
void TExCheckBox::SetTransparent(bool v) {
  FTransparent = v;
  Invalidate();
}

void TExCheckBox::SetBounds(int l, int t, int w, int h) {
  TCustomControl::SetBounds(l, t, w, h);
  if (FTransparent) Invalidate();
}

TRect TExCheckBox::BoxRect() const {
  const int H = Height();
  if (Themed()) {
    const int left = FAlignment == taRightJustify ? Width() - 15 : 0;
    const int top = FBtnVAlign == tlTop ? 4 : FBtnVAlign == tlBottom ? H - 14 : H / 2 - 6;
    return Rect(left, top, left + 14, top + 14);
  }
  const int left = FAlignment == taRightJustify ? Width() - 13 : 0;
  const int top = FBtnVAlign == tlTop ? 4 : FBtnVAlign == tlBottom ? H - 17 : H / 2 - 6;
  return Rect(left, top, left + 13, top + 13);
}

void TExCheckBox::InvalidateBox() {
  const TRect b = BoxRect();
  // Invalidates a 16-pixel square from the box's corner, a little larger than either box size.
  InvalidateRect(Rect(b.Left, b.Top, b.Left + 16, b.Top + 16));
}

// ---- input --------------------------------------------------------------------------

void TExCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  FMouseDown = true;
  if (!Focused() && Enabled()) SetFocus();
  // Capture makes MouseUp arrive here even when the release is outside, so the inside test there
  // can refuse it.
  SetMouseCapture(true);
  FDown = true;
  if (FIsWinXP) InvalidateBox();
}

void TExCheckBox::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // While pressed, the box looks down only when the pointer is inside; the test counts Width and
  // Height themselves as inside.
  if (FMouseDown) FDown = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
}

void TExCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SetMouseCapture(false);
  FDown = false;
  const bool inside = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
  // FMouseDown requires the press to have started on this control. Toggle runs before Click, so a
  // click handler sees the new state.
  if (inside && Focused() && FMouseDown) {
    Toggle();
    Click();
  }
  FMouseDown = false;
  if (FIsWinXP) InvalidateBox();
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TExCheckBox::MouseEnter() {
  FHot = true;
  InvalidateBox();
  TCustomControl::MouseEnter();
}

void TExCheckBox::MouseLeave() {
  FHot = false;
  InvalidateBox();
  TCustomControl::MouseLeave();
}

void TExCheckBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == VK_RETURN && FReturnIsTab) {
    Key = 0;
    // Swallows the Enter key and posts a Tab in its place, keeping Shift, so Shift+Enter moves the
    // focus backwards.
    PostKeyDown(VK_TAB, Shift & ssShift);
    return;
  }
  if (Key == VK_SPACE) FDown = true;
}

void TExCheckBox::KeyUp(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  if (Key != VK_SPACE) return;
  FDown = false;
  Toggle();
  Click();
}

bool TExCheckBox::DialogChar(TKeyChar Ch, TShiftState) {
  const std::string& c = Caption();
  const size_t amp = c.find('&');
  if (amp == std::string::npos || amp + 1 >= c.size() || !Enabled() || !Showing()) return false;
  // Matches the character after the first '&' without regard to case: with the caption "Match
  // &case", either C or c toggles.
  if (std::toupper(static_cast<unsigned char>(c[amp + 1])) != std::toupper(int(Ch))) return false;
  Toggle();
  if (TabStop()) SetFocus();
  return true;
}

void TExCheckBox::DoEnter() {
  FFocused = true;
  Invalidate();
  TCustomControl::DoEnter();
}

void TExCheckBox::DoExit() {
  FFocused = false;
  Invalidate();
  TCustomControl::DoExit();
}

// ---- painting ----------------------------------------------------------------------

void TExCheckBox::Paint() {
  TCanvas& c = Canvas();
  c.Font.Assign(EffectiveFont());
  // Transparent: the parent shows through where nothing is drawn.
  if (!FTransparent) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = Color();
    c.FillRect(ClientRect());
  }
  const TRect box = BoxRect();
  const int check = FState == cbChecked ? kThemeChecked : FState == cbGrayed ? kThemeMixed : kThemeUnchecked;
  if (Themed()) {
    const TThemedState st = !Enabled() ? thsDisabled : FDown ? thsPressed : FHot ? thsHot : thsNormal;
    DrawThemedPart(c, thpCheckBox, st, box, check);
  } else {
    // The classic box has no mixed glyph, so a grayed state is drawn as a disabled unchecked box.
    const bool inactive = !Enabled() || FState == cbGrayed;
    DrawClassicPart(c, thpCheckBox, inactive ? thsDisabled : thsNormal, box,
                    FState == cbChecked ? kThemeChecked : kThemeUnchecked);
  }
  TRect r = ClientRect();
  r.Top += 4;
  if (FAlignment == taRightJustify) {
    r.Left += 6;
    r.Right -= 9;
  } else {
    r.Left += 15;
  }
  const unsigned flags = DT_LEFT | DT_SINGLELINE | (FEllipsis ? DT_END_ELLIPSIS : 0);
  c.Brush.Style = bsClear;
  if (!Enabled()) {
    // Disabled text is drawn twice, first in white one pixel down and right, then in gray on top,
    // which gives an etched look.
    TRect lit = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    c.Font.SetColor(clWhite);
    c.DrawText(Caption(), lit, flags);
    c.Font.SetColor(clGray);
  }
  c.DrawText(Caption(), r, flags);
  c.Brush.Style = bsSolid;
  if (FFocused) {
    TRect m = r;
    // DT_CALCRECT only measures the caption into m, so the focus rectangle hugs the text rather
    // than the whole text area.
    c.DrawText(Caption(), m, flags | DT_CALCRECT);
    c.DrawFocusRect(Rect(r.Left - 2, r.Top, r.Left + (m.Right - m.Left) + 1, r.Top + (m.Bottom - m.Top) + 1));
  }
}
