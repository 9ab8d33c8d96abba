/*
 * Draws its own frame and flat drop-down button over a native date-time picker. The constructor
 * reads the common-controls major version and OS level through the replaceable SystemProbe to fix
 * the themed and XP flags. Setters and mouse or focus events record state and Repaint. PaintOver,
 * run over the native painting, draws the thin border, then FramePainting's frame and button edge,
 * and for Metro combo-style date pickers blanks the native button and draws FlatButton. Virtual
 * hooks let descendants choose which parts apply.
 */
#include "controls/editors/esg_date_time_picker.h"

#include <cstdlib>

#include "platform/gfx/themes.h"

namespace {
// The frame colour of a themed picker.
const TColor kThemedFrame = RGB(127, 157, 185);
// The system's vertical scroll-bar width.
constexpr int kScrollBarWidth = 17;

bool ComCtlMajor(const TSystemProbe& probe, int& major) {
  const auto v = probe("COMCTL32.DLL#version");
  if (!v) return false;
  // atoi reads only leading digits, so "6.10" gives 6 and a non-numeric answer gives 0.
  major = std::atoi(v->c_str());
  return true;
}
}  // namespace

TSystemProbe TEsgDateTimePicker::SystemProbe = DefaultSystemProbe;

TEsgDateTimePicker::TEsgDateTimePicker(TWinControl* AParent) : TDateTimePicker(AParent) {
  SetBorderStyle(bsSingle);
  // Set directly after the setter, so construction ends with bsNone and requests no repaint.
  FBorderStyle = bsNone;
  int major = 0;
  // A version that cannot be read counts as all ones: themed.
  FIsThemed = !ComCtlMajor(SystemProbe, major) || (major & 0xFF) > 5;
  FIsWinXP = IsWinXPOrLater(SystemProbe);
  // Scroll-bar width plus 2 pixels, which is 19.
  FButtonWidth = kScrollBarWidth + 2;
}

bool TEsgDateTimePicker::ComCtl6() const {
  int major = 0;
  // Unlike FIsThemed, a version that cannot be read counts as not version 6 here.
  return ComCtlMajor(SystemProbe, major) && major >= 6;
}

bool TEsgDateTimePicker::Vista() const { return IsVistaOrLater(SystemProbe); }
bool TEsgDateTimePicker::ThemesActive() const { return FIsThemed && ThemesEnabled(); }

TColor TEsgDateTimePicker::ParentColor() const {
  if (!Parent()) return clBtnFace;
  // A missing parent and a parent left at clDefault both give clBtnFace.
  return Parent()->Color() == clDefault ? clBtnFace : Parent()->Color();
}

void TEsgDateTimePicker::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  Repaint();
}

void TEsgDateTimePicker::SetBorderColor(TColor c) {
  if (c == FBorderColor) return;
  FBorderColor = c;
  Repaint();
}

void TEsgDateTimePicker::SetMetroStyle(bool v) {
  if (v == FMetroStyle) return;
  FMetroStyle = v;
  Repaint();
}

void TEsgDateTimePicker::SetCtl3D(bool v) {
  if (v == FCtl3D) return;
  FCtl3D = v;
  Repaint();
}

// ---- mouse and focus --------------------------------------------------------------

void TEsgDateTimePicker::MouseEnter() {
  if (!Enabled()) return;
  FMouseInControl = true;
  Repaint();
}

void TEsgDateTimePicker::MouseLeave() {
  // Button hover is cleared even when disabled; FMouseInControl was never set while disabled.
  if (Enabled()) FMouseInControl = false;
  FButtonHover = false;
  Repaint();
}

void TEsgDateTimePicker::MouseMove(TShiftState, int X, int) {
  // Strictly inside the rightmost FButtonWidth pixels: with width 100 and button 19, X from 82 to
  // 99 counts as hover.
  const bool hover = X > Width() - FButtonWidth && X < Width();
  if (hover == FButtonHover) return;
  FButtonHover = hover;
  Repaint();
}

void TEsgDateTimePicker::DoEnter() {
  FHasFocus = true;
  Repaint();
  TDateTimePicker::DoEnter();
}

void TEsgDateTimePicker::DoExit() {
  FHasFocus = false;
  Repaint();
  TDateTimePicker::DoExit();
}

// Uses the platform's Focused(), not FHasFocus.
bool TEsgDateTimePicker::HotOrFocused() const { return FMouseInControl || Focused(); }

// ---- painting -----------------------------------------------------------------------

TColor TEsgDateTimePicker::ThinBorderPen() const {
  // With no border and a parent, the frame takes the parent's colour and blends into it.
  if (FBorderStyle == bsNone && Parent()) return ParentColor();
  return FIsThemed ? kThemedFrame : FBorderColor;
}

void TEsgDateTimePicker::ThinBorder(TCanvas& c) {
  const int w = Width(), h = Height();
  c.Pen.Color = ThinBorderPen();
  // Starting at (0,h) carries the left edge down to the last pixel row.
  c.Polyline({Point(0, h), Point(0, 0), Point(w - 1, 0), Point(w - 1, h - 1), Point(0, h - 1)});
  if (Parent()) {
    if (FBorderStyle == bsSingle) c.Pen.Color = ParentColor();
    // A second line just inside the top and left; for bsSingle it is in the parent's colour,
    // otherwise it keeps the frame pen.
    c.Polyline({Point(1, h - 2), Point(1, 1), Point(w - 1, 1)});
  }
}

void TEsgDateTimePicker::FramePainting(TCanvas& c) {
  const bool borderInUse = FBorderColor != clNone || FFocusBorderColor != clNone;
  // Runs only when allowed and Metro; an enabled picker also needs a border or focus-border
  // colour, a disabled one always continues.
  if (!FramePaintingAllowed() || !MetroActive() || (Enabled() && !borderInUse)) return;
  TRect r = Rect(0, 0, Width(), Height());
  c.Brush.Style = bsSolid;
  // A disabled themed picker gets only the themed frame, with no button edge.
  if (!Enabled() && FIsThemed && !FDisabledBorder) {
    c.Brush.Color = kThemedFrame;
    c.FrameRect(r);
    return;
  }
  // No border colour: an outer ring in the parent's colour, an inner ring that stops short of the
  // button column, then a ring in the control's own colour.
  if (FBorderColor == clNone) {
    c.Brush.Color = ParentColor();
    c.FrameRect(r);
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    c.FrameRect(Rect(r.Left, r.Top, r.Right - FButtonWidth, r.Bottom));
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    c.Brush.Color = Color() == clDefault ? clWindow : Color();
    c.FrameRect(r);
  } else {
    c.Brush.Color = FBorderColor;
    c.FrameRect(r);
  }
  // Under XP themes the native button stays as drawn.
  if (FIsWinXP && ThemesActive()) return;
  const int cw = Width(), ch = Height();
  c.Save();
  // Only a ring about two pixels wide around the button is painted below; with width 100 and
  // button 19, b is (81,2,98,h-2) and (85,4,96,h-4) is left alone.
  c.ExcludeClipRect(Rect(cw - FButtonWidth + 4, 4, cw - 4, ch - 4));
  TRect b = Rect(cw - FButtonWidth - 2 + 2, 2, cw - 2, ch - 2);
  if (HotOrFocused()) {
    // Dropped down: a flat raised inner edge; otherwise a full raised edge.
    c.DrawEdge(b, DroppedDown() ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT | (DroppedDown() ? BF_FLAT : 0));
  } else {
    TRect f = Rect(b.Left, b.Top + 1, b.Right - 1, b.Bottom - 1);
    c.Brush.Color = clBtnFace;
    c.FillRect(f);
  }
  c.Restore();
}

void TEsgDateTimePicker::FlatButton(TCanvas& c) {
  const int cw = Width();
  // Starts three pixels into the button column: width 100 and button 19 give R from 84 to 99.
  const TRect R = Rect(cw - FButtonWidth + 2 + 1, 1, cw - 1, Height() - 1);
  const bool mouseDown = MouseButtonDown(mbLeft) || MouseButtonDown(mbRight);
  if (ButtonColor != clNone) {
    TColor fill = ButtonColor;
    // The hot and down colours apply only while the mouse is over the button; the plain colour
    // otherwise.
    if (FButtonHover) fill = mouseDown ? ButtonColorDown : ButtonColorHot;
    c.Brush.Style = bsSolid;
    c.Brush.Color = fill;
    c.FillRect(Rect(R.Left + 2, R.Top, R.Right, R.Bottom));
    c.Pen.Color = ButtonBorderColor;
    c.MoveTo(R.Left, R.Top);
    c.LineTo(R.Left, R.Bottom);
    const TColor arrow = mouseDown ? ButtonTextColorDown : ButtonTextColor;
    c.Brush.Color = arrow;
    c.Pen.Color = arrow;
    // The arrow sits at a fixed offset of 5–11 pixels across and 7–10 down from R's corner,
    // whatever the height.
    c.Polygon({Point(R.Left + 5, R.Top + 7), Point(R.Left + 11, R.Top + 7), Point(R.Left + 8, R.Top + 10)});
  } else if (ThemesActive()) {
    // Disabled wins; pressed needs both a button down and the list dropped; a button down, no
    // hover or a dropped list give normal; only hover with no button down stays hot.
    TThemedState s = thsHot;
    if (!Enabled()) s = thsDisabled;
    else if (mouseDown && DroppedDown()) s = thsPressed;
    else if (mouseDown || !FButtonHover || DroppedDown()) s = thsNormal;
    DrawThemedPart(c, thpComboButton, s, R);
  } else {
    DrawClassicPart(c, thpComboButton, Enabled() ? thsNormal : thsDisabled, R, 0, Enabled());
  }
  // Keeps later painting off the button column and a few pixels either side.
  c.ExcludeClipRect(Rect(cw - FButtonWidth - 4, 0, cw + 2, Height()));
}

void TEsgDateTimePicker::PaintOver(TCanvas& c) {
  // What the native window draws as its frame.
  if (ThinBorderWanted()) ThinBorder(c);
  if (!Enabled() && ThemesActive()) FramePainting(c);
  // A disabled themed picker with a border colour is framed twice, with the same result.
  if (FBorderColor != clNone) FramePainting(c);
  // Over the client area.
  if ((FCtl3D && !MetroActive()) || !Vista()) return;
  c.Save();
  // (Up-down arrows show instead of the drop-down button.)
  if (MetroActive() && Kind() != dtkTime && DateMode() == dmComboBox) {
    if (ComCtl6()) {
      c.Brush.Style = bsSolid;
      c.Brush.Color = Color() == clDefault ? clWindow : Color();
      const int cw = Width();
      // Themed: covered from CoverOffset pixels left of the button to the right edge; classic: a
      // rectangle inset 4 pixels top and bottom.
      if (ThemesActive()) c.FillRect(Rect(cw - FButtonWidth - CoverOffset(), 1, cw, Height()));
      else c.FillRect(Rect(cw - FButtonWidth - 2, 4, cw - 2, Height() - 4));
    }
    FlatButton(c);
    AfterFlatButton(c);
  }
  // The button's area stays as the flat button left it.
  FramePainting(c);
  c.Restore();
}
