/*
 * Implements a self-painted speed button: press, move and release drive FState and FDown, and
 * Paint turns state, hover and the colour fields into a face before DrawContent lays out the glyph
 * and caption. Buttons under one parent that share a nonzero group index exclude each other
 * through UpdateExclusive. SetLook fills every colour field from one of seven presets, and
 * ApplyThemePreset picks that preset from the system's colour scheme. The free helpers derive the
 * disabled and shade glyphs and paint plain or 16-band gradient faces. Throughout, a glyph's
 * bottom-left pixel is its transparent colour.
 */
#include "controls/grid/parts/grid_button.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/gfx/themes.h"
#include "platform/ui/menus.h"

namespace {
// Width in pixels of the drop-down strip at the right edge; MouseDown hit-tests it, and Paint
// draws its divider and arrow there.
constexpr int kDropDownPart = 12;

// Grows the rectangle by d on every side; a negative d shrinks it, so Grown(r, -1) insets by one
// pixel.
TRect Grown(TRect r, int d) { return Rect(r.Left - d, r.Top - d, r.Right + d, r.Bottom + d); }

void DrawGlyph(TCanvas& c, int x, int y, const TBitmap& g) {
  // An empty glyph draws nothing; otherwise its bottom-left pixel's colour is drawn transparent.
  if (!g.Empty()) c.DrawTransparent(x, y, g, g.Pixel(0, g.Height() - 1));
}
}  // namespace

// The result has range 96 to 223: a pixel (200, 100, 30) has mean 110, which becomes 110 / 2 + 96
// = 151, so it is drawn as RGB(151, 151, 151).
void MakeDisabledGlyph(const TBitmap& glyph, TBitmap& out) {
  out.Assign(glyph);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      const TColor p = out.Pixel(x, y);
      const int mean = int(std::lrint((GetRValue(p) + GetGValue(p) + GetBValue(p)) / 3.0));
      const int g = mean / 2 + 96;
      out.SetPixel(x, y, RGB(g, g, g));
    }
}

void MakeShadeGlyph(const TBitmap& glyph, TBitmap& out) {
  // The output takes the glyph's size even when the glyph is empty, so an empty glyph yields an
  // empty shade.
  out.SetSize(glyph.Width(), glyph.Height());
  if (glyph.Empty()) return;
  const TColor key = glyph.Pixel(0, glyph.Height() - 1);
  for (int y = 0; y < glyph.Height(); ++y)
    for (int x = 0; x < glyph.Width(); ++x) out.SetPixel(x, y, glyph.Pixel(x, y) != key ? clGray : clBlack);
}

void DrawBandGradient(TCanvas& c, TColor c1, TColor c2, TColor border, const TRect& r) {
  const TColor a = ColorToRGB(c1), b = ColorToRGB(c2);
  const int h = r.Bottom - r.Top;
  // Band i lies i/16 of the way from one colour to the other, so the last band stops one step
  // short of c2; a channel from 0 to 255 gives lrint(4 * 255 / 16.0) = 64 at i = 4.
  auto channel = [](int from, int to, int i) { return from + int(std::lrint(i * (to - from) / 16.0)); };
  c.Brush.Style = bsSolid;
  for (int i = 0; i < 16; ++i) {
    c.Brush.Color = RGB(channel(GetRValue(a), GetRValue(b), i), channel(GetGValue(a), GetGValue(b), i),
                        channel(GetBValue(a), GetBValue(b), i));
    // Each band reaches one pixel past its share so integer rounding leaves no gaps; with h = 32,
    // band 0 covers rows 0 to 2 and band 1 starts at row 2. The bottom is clipped to r.Bottom.
    const int top = r.Top + i * h / 16, bottom = r.Top + (i + 1) * h / 16 + 1;
    c.FillRect(Rect(r.Left, top, r.Right, std::min(r.Bottom, bottom)));
  }
  if (border != clNone) {
    // A clear brush makes Rectangle draw only the outline over the bands; the brush is set back to
    // solid afterwards for later fills.
    c.Brush.Style = bsClear;
    c.Pen.Color = border;
    c.Rectangle(r);
    c.Brush.Style = bsSolid;
  }
}

// A face in one colour, or the band gradient to the second, framed in the
// border colour (the face's own colour without one).
void FillFace(TCanvas& c, TColor c1, TColor c2, TColor border, const TRect& r) {
  // A second colour switches to the gradient, which draws the frame itself when a border is given.
  if (c2 != clNone) return DrawBandGradient(c, c1, c2, border, r);
  c.Brush.Style = bsSolid;
  c.Brush.Color = c1;
  // Without a border, the outline takes the fill colour, so the face shows no visible frame.
  c.Pen.Color = border == clNone ? c1 : border;
  c.Rectangle(r);
}

TExGridButton::TExGridButton(TWinControl* AParent) : TCustomControl(AParent) {
  // Clicks are the button's own: a release inside after a press.
  ControlStyle = csCaptureMouse | csDoubleClicks;
  // Keeps the current position and sets the default size of 23 by 22.
  SetBounds(Left(), Top(), 23, 22);
  // atoi reads the leading number of the reported version, so "6.0" gives 6 and sets the flag;
  // when nothing is reported, "0" leaves it false.
  FIsComCtl6 = std::atoi(ProbeSystem("COMCTL32.DLL#version").value_or("0").c_str()) > 5;
  FGlyph.Transparent = true;
}

// Unlike SetGlyph, the hot, down and disabled setters that use this derive nothing from the copied
// glyph.
void TExGridButton::CopyGlyph(TBitmap& to, const TBitmap& from) {
  to.Assign(from);
  Invalidate();
}

void TExGridButton::SetGlyph(const TBitmap& v) {
  FGlyph.Assign(v);
  // The disabled glyph is derived only while it is empty; after one glyph or an explicit disabled
  // glyph has been set, later glyphs leave it as it is.
  if (FGlyphDisabled.Empty()) MakeDisabledGlyph(FGlyph, FGlyphDisabled);
  Invalidate();
}

void TExGridButton::BuildShade() { MakeShadeGlyph(FGlyph, FGlyphShade); }

void TExGridButton::SetShaded(bool v) {
  FShaded = v;
  // The shade is built from the glyph at this moment; turning shading off keeps the old shade
  // bitmap.
  if (v) BuildShade();
}

void TExGridButton::SetMargin(int v) {
  // -1 means an automatic margin in DrawContent; values below it are ignored.
  if (v < -1) return;
  Store(FMargin, v);
}

void TExGridButton::Loaded() {
  // Rebuilds the shade after loading, because the glyph may have been read after Shaded.
  if (FShaded) BuildShade();
  if (FAutoThemeAdapt) ApplyThemePreset();
}

void TExGridButton::SetAutoThemeAdapt(bool v) {
  FAutoThemeAdapt = v;
  if (v) ApplyThemePreset();
}

void TExGridButton::ApplyThemePreset() {
  // Preset 1 is used when themes are off or the scheme name matches none of the three below.
  int look = 1;
  if (ThemesEnabled()) {
    const std::string scheme = ProbeSystem("UXTHEME.DLL#ColorScheme").value_or("");
    if (scheme == "NormalColor") look = 2;
    else if (scheme == "HomeStead") look = 3;
    else if (scheme == "Metallic") look = 4;
  }
  SetLook(look);
}

void TExGridButton::ThemeChanged() {
  if (FAutoThemeAdapt) ApplyThemePreset();
}

void TExGridButton::SetLook(int v) {
  struct Preset {
    TColor color, colorTo, hot, hotTo, down, downTo, checked, checkedTo, border;
  };
  static const Preset kXP = {0, 0, RGB(255, 244, 204), RGB(255, 208, 145), RGB(254, 145, 78), RGB(255, 211, 142),
                             RGB(255, 211, 142), RGB(255, 173, 85), clBlack};
  // Cases 2 to 4 share kXP's hot, down, checked and border colours and replace only the normal
  // colour pair; case 2's comma operator makes these assignments one statement.
  Preset p;
  switch (v) {
    case 0:
      p = {RGB(241, 241, 237), RGB(235, 235, 223), RGB(252, 252, 250), RGB(237, 236, 229), RGB(231, 230, 224),
           RGB(225, 224, 216), clWhite, clNone, clNone};
      break;
    case 1:
      p = {clBtnFace, clNone, RGB(193, 210, 238), clNone, RGB(152, 181, 226), clNone, RGB(225, 230, 232), clNone,
           RGB(49, 106, 197)};
      break;
    case 2: p = kXP, p.color = RGB(218, 234, 253), p.colorTo = RGB(136, 174, 228); break;
    case 3: p = kXP, p.color = RGB(234, 240, 207), p.colorTo = RGB(177, 192, 140); break;
    case 4: p = kXP, p.color = RGB(225, 226, 236), p.colorTo = RGB(152, 150, 179); break;
    case 5:
      p = {clBtnFace, clNone, clBtnFace, clNone, RGB(210, 211, 216), clNone, RGB(199, 199, 202), clNone, clNone};
      break;
    case 6:
      p = {RGB(255, 255, 202), RGB(255, 255, 166), RGB(253, 240, 168), RGB(252, 233, 124), RGB(251, 224, 77),
           RGB(252, 233, 122), RGB(242, 230, 181), RGB(237, 221, 156), clGray};
      break;
    // An unknown look returns before anything changes, FLook included.
    default: return;
  }
  FLook = v;
  SetColor(p.color);
  FColorTo = p.colorTo;
  FColorHot = p.hot;
  FColorHotTo = p.hotTo;
  FColorDown = p.down;
  FColorDownTo = p.downTo;
  FColorChecked = p.checked;
  FColorCheckedTo = p.checkedTo;
  // Every preset clears the normal border and makes the button flat; only look 0 is rounded.
  FBorderColor = clNone;
  FFlat = true;
  FRounded = v == 0;
  if (v == 0) {
    FBorderDownColor = RGB(122, 152, 175);
    FBorderHotColor = RGB(206, 206, 195);
  } else {
    // Outside look 0, the hot and down borders both take the preset's single border colour.
    FBorderDownColor = FBorderHotColor = p.border;
  }
  Invalidate();
}

// ---- Down and groups -------------------------------------------------------------

void TExGridButton::SetDown(bool v) {
  // An ungrouped button of button style can never be down.
  if (FGroupIndex == 0 && FStyle == tasButton) v = false;
  // Check style toggles freely; it takes no part in group exclusion and ignores AllowAllUp.
  if (FStyle == tasCheck) {
    FDown = v;
    Invalidate();
    return;
  }
  // Nothing changes when the value is the same, or when a down button may not be released because
  // AllowAllUp is false; SetDown(false) is then ignored.
  if (v == FDown || (FDown && !FAllowAllUp)) return;
  FDown = v;
  if (v) {
    // Repaints only when the face was up; a button already shown pressed keeps its face.
    if (FState == bsUp) Invalidate();
    FState = bsExclusive;
    UpdateExclusive();
  } else {
    FState = bsUp;
    Invalidate();
  }
}

// A changed group index calls UpdateExclusive at once, so a down button joining a group releases
// the group's other down buttons.
void TExGridButton::SetGroupIndex(int v) {
  if (v == FGroupIndex) return;
  FGroupIndex = v;
  UpdateExclusive();
}

void TExGridButton::SetAllowAllUp(bool v) {
  if (v == FAllowAllUp) return;
  FAllowAllUp = v;
  UpdateExclusive();
}

void TExGridButton::UpdateExclusive() {
  // Group 0 means no group, and without a parent there are no siblings to reach.
  if (FGroupIndex == 0 || !Parent()) return;
  // Only TExGridButton siblings under the same parent and in the same group are touched. If this
  // button is down, they are released; either way, each takes this button's AllowAllUp.
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* b = dynamic_cast<TExGridButton*>(Parent()->Controls(i));
    if (!b || b == this || b->FGroupIndex != FGroupIndex) continue;
    if (FDown && b->FDown) {
      b->FDown = false;
      b->FState = bsUp;
      b->Invalidate();
    }
    b->FAllowAllUp = FAllowAllUp;
  }
}

// ---- mouse -------------------------------------------------------------------------

bool TExGridButton::Inside(int X, int Y) const { return X >= 0 && X < Width() && Y >= 0 && Y <= Height(); }

void TExGridButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  // A left press in the rightmost 12 pixels of a drop-down button fires OnDropDown and pops the
  // menu below the button. It returns without starting a drag, so the release clicks nothing.
  if (FDropDownButton && X >= Width() - kDropDownPart) {
    FState = bsUp;
    if (OnDropDown) OnDropDown(this);
    if (DropDownMenu) {
      const int choice = plat::TrackPopupMenu(DropDownMenu->Items, ClientToScreen(Point(0, Height())), this);
      // The popup returns a 1-based choice, and 0 means nothing was chosen; OnItemClick gets the
      // 0-based index into Items.
      if (choice > 0 && DropDownMenu->OnItemClick) DropDownMenu->OnItemClick(this, choice - 1);
    }
    return;
  }
  // A button that is down and not of check style keeps its exclusive face while pressed.
  if (!FDown || FStyle == tasCheck) {
    FState = bsDown;
    Invalidate();
  }
  FDragging = true;
}

void TExGridButton::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // Without a press, moves only update flat hover tracking.
  if (!FDragging) {
    UpdateTracking(X, Y);
    return;
  }
  // While dragging, the pressed face shows only while the pointer is inside; a down button keeps
  // its exclusive state, and a down check button always shows bsDown.
  TExGridButtonState s = FDown ? bsExclusive : bsUp;
  if (Inside(X, Y)) s = FDown ? bsExclusive : bsDown;
  if (FStyle == tasCheck && FDown) s = bsDown;
  if (s != FState) {
    FState = s;
    Invalidate();
  }
}

void TExGridButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // Only the release that ends this button's own left-button drag counts.
  if (!FDragging || Button != mbLeft) return;
  FDragging = false;
  const bool inside = Inside(X, Y);
  // An ungrouped button always returns to up; check style toggles only when released inside.
  if (FGroupIndex == 0) {
    FState = bsUp;
    if (FStyle == tasCheck && inside) SetDown(!FDown);
    Invalidate();
  } else if (inside) {
    // In a group, the toggle goes through SetDown, which refuses to release when AllowAllUp is
    // false and releases the other group members when it goes down.
    SetDown(!FDown);
    if (FDown) Repaint();
  } else {
    // Releasing outside cancels the press and restores the exclusive face of a down button.
    if (FDown) FState = bsExclusive;
    Repaint();
  }
  if (inside) Click();
  // Hover is refreshed here because MouseEnter and MouseLeave are ignored during the capture.
  UpdateTracking(X, Y);
}

void TExGridButton::DblClick() {
  TCustomControl::DblClick();
  // The button's own OnDblClick fires only while it is down.
  if (FDown && OnDblClick) OnDblClick(this);
}

void TExGridButton::UpdateTracking(int X, int Y) {
  if (!FFlat || !Enabled()) return;
  // Inside accepts Y equal to Height(), so the extra Y < Height() test keeps that row out of the
  // hover area.
  const bool over = Inside(X, Y) && Y < Height();
  if (over && !FMouseInControl) MouseEnter();
  else if (!over && FMouseInControl) MouseLeave();
}

void TExGridButton::MouseEnter() {
  TCustomControl::MouseEnter();
  // Ignored while the mouse is captured, so a drag from another control does not light this one.
  if (FMouseInControl || !Enabled() || MouseCapture()) return;
  FMouseInControl = true;
  Invalidate();
}

void TExGridButton::MouseLeave() {
  TCustomControl::MouseLeave();
  // During a drag, the button stays hot after the pointer leaves.
  if (!FMouseInControl || !Enabled() || FDragging) return;
  FMouseInControl = false;
  Invalidate();
}

bool TExGridButton::DialogChar(TKeyChar Ch, TShiftState) {
  const std::string& c = Caption();
  const size_t amp = c.find('&');
  // The accelerator is the character after the first '&', compared case-insensitively, so "&Find"
  // reacts to 'f' and 'F'. It works only while the button and its parents are shown and it is
  // enabled.
  if (amp == std::string::npos || amp + 1 >= c.size() || !Enabled() || !Visible() || !ParentShowing()) return false;
  if (std::toupper(c[amp + 1]) != std::toupper(int(Ch))) return false;
  Click();
  return true;
}

void TExGridButton::EnabledChanged() {
  // Hover is cleared before the base notification so a disabled button is not painted hot.
  if (!Enabled()) FMouseInControl = false;
  TCustomControl::EnabledChanged();
}

// ---- painting ----------------------------------------------------------------------

void TExGridButton::Paint() {
  TCanvas& c = Canvas();
  c.Font.Assign(EffectiveFont());
  if (!Enabled()) {
    // Disabling ends any drag, so a later release does nothing.
    FState = bsDisabled;
    FDragging = false;
  } else if (FState == bsDisabled) {
    // Coming back from disabled, a down grouped button shows exclusive, and any other shows up.
    FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
  }
  if (FStyle == tasCheck && FDown) FState = bsDown;

  TRect r = ClientRect();
  // The face is inset one pixel when there is no down border or the corners are rounded; the
  // rounded frame grows back to the full rectangle.
  if (FBorderDownColor == clNone || FRounded) r = Grown(r, -1);
  const bool hot = FMouseInControl && Enabled();
  c.Pen.Width = 1;
  c.Pen.Style = psSolid;
  c.Brush.Style = bsSolid;
  if (FFlat && !hot) {
    if (FStyle == tasCheck && FDown) {
      FillFace(c, FColorChecked, FColorCheckedTo, FBorderDownColor, r);
    } else {
      if (FColorTo == clNone) {
        c.Brush.Color = Color();
        c.FillRect(r);
      } else {
        // The gradient frame is left out when rounded; otherwise it uses the down border while
        // down and the normal border while up.
        DrawBandGradient(c, Color(), FColorTo, FRounded ? clNone : FDown ? FBorderDownColor : FBorderColor, r);
      }
      if (FBorderColor != clNone) {
        c.Brush.Style = bsClear;
        c.Pen.Color = FBorderColor;
        if (FRounded) {
          r = Grown(r, 1);
          c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, 8, 8);
        } else {
          c.Rectangle(r);
        }
        c.Brush.Style = bsSolid;
      }
    }
  } else if (FFlat) {
    // Hot colours by default; a pressed state switches to the down colours, and a down check
    // button not pressed switches to the checked colours.
    TColor c1 = FColorHot, c2 = FColorHotTo, pen = FBorderHotColor;
    if (FState == bsDown) c1 = FColorDown, c2 = FColorDownTo, pen = FBorderDownColor;
    if (FStyle == tasCheck && FDown && FState != bsDown) c1 = FColorChecked, c2 = FColorCheckedTo, pen = FBorderDownColor;
    FillFace(c, c1, c2, FRounded ? clNone : pen, r);
    if (FRounded && pen != clNone) {
      c.Brush.Style = bsClear;
      c.Pen.Color = pen;
      c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, 8, 8);
      c.Brush.Style = bsSolid;
    }
    // Draws a divider in the border colour 12 pixels from the right to mark the drop-down part.
    if (FDropDownButton && pen != clNone) {
      c.Pen.Color = pen;
      c.MoveTo(r.Right - kDropDownPart, r.Top);
      c.LineTo(r.Right - kDropDownPart, r.Bottom);
    }
  } else {
    // Raised: the classic push button (the themed one needs the system's
    // version 6 controls, which this platform does not have).
    const bool pushed = FState == bsDown || FState == bsExclusive;
    const TThemedState st = !Enabled() ? thsDisabled : pushed ? thsPressed : hot ? thsHot : thsNormal;
    // The themed face needs AutoXPStyle, the version probe from the constructor and active themes;
    // otherwise the classic face is drawn up or pressed.
    if (FAutoXPStyle && FIsComCtl6 && ThemesEnabled()) DrawThemedPart(c, thpPushButton, st, r);
    else DrawClassicPart(c, thpPushButton, pushed ? thsPressed : thsNormal, r);
  }
  // Flat faces inset the content area one more pixel so glyph and text stay off the frame.
  if (FFlat) r = Grown(r, -1);

  TPoint offset{0, 0};
  if (FState == bsDown || FState == bsExclusive) {
    if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
      // An exclusive button is refilled in the checked colours, except when it is flat and
      // hovered.
      FillFace(c, FColorChecked, FColorCheckedTo, FDown ? FBorderDownColor : FBorderColor, Grown(r, 1));
    }
    if (!FFlat) offset = Point(1, 1);
  }
  // A shaded flat button lifts its content one pixel up and left while hovered, and DrawContent
  // puts the shade below it.
  if (FFlat && hot && FShaded && FState != bsDown) offset = Point(-1, -1);
  if (FDropDownButton) {
    const int mid = (r.Top + r.Bottom) / 2;
    c.Brush.Color = c.Font.Color();
    c.Pen.Color = c.Font.Color();
    // A small triangle in the font colour sits 4 to 8 pixels from the right, centred vertically;
    // the content area then loses the 12-pixel strip.
    c.Polygon({Point(r.Right - 8, mid), Point(r.Right - 4, mid), Point(r.Right - 6, mid + 2)});
    r.Right -= kDropDownPart;
  }
  DrawContent(c, r, offset);
}

void TExGridButton::DrawContent(TCanvas& c, TRect area, TPoint offset) {
  const bool pressed = FState == bsDown || FState == bsExclusive;
  const bool hot = FMouseInControl && Enabled();
  const TBitmap* g = &FGlyph;
  if (!Enabled()) g = &FGlyphDisabled;
  else if (pressed) g = &FGlyphDown;
  else if (FMouseInControl) g = &FGlyphHot;
  // A hot, down or disabled glyph that was never set falls back to the normal glyph.
  if (g->Empty()) g = &FGlyph;
  const bool shade = FFlat && hot && FShaded && FState != bsDown;
  const std::string caption = FShowCaption ? Caption() : std::string();

  // Without a caption, the glyph and shade are drawn at the canvas origin, and area and offset are
  // not used.
  if (caption.empty()) {
    if (shade) DrawGlyph(c, 0, 0, FGlyphShade);
    DrawGlyph(c, 0, 0, *g);
    return;
  }
  // Glyph and text laid out along the layout's axis.
  const TSize C{area.Right - area.Left, area.Bottom - area.Top};
  const TSize G{g->Width(), g->Height()};
  TRect tb = Rect(0, 0, C.cx, 0);
  // DT_CALCRECT only measures the caption into tb; nothing is drawn.
  c.DrawText(caption, tb, DT_CALCRECT | DT_SINGLELINE);
  const TSize T{tb.Right - tb.Left, tb.Bottom - tb.Top};
  const bool horz = FLayout == blGlyphLeft || FLayout == blGlyphRight;
  TPoint gp{0, 0}, tp{0, 0};
  if (horz) {
    // Across the layout axis, the glyph and text are centred with rounding up; for example, a
    // 20-pixel height and a 16-pixel glyph give (4 + 1) / 2 = 2.
    gp.Y = (C.cy - G.cy + 1) / 2;
    tp.Y = (C.cy - T.cy + 1) / 2;
  } else {
    gp.X = (C.cx - G.cx + 1) / 2;
    tp.X = (C.cx - T.cx + 1) / 2;
  }
  const int c0 = horz ? C.cx : C.cy, g0 = horz ? G.cx : G.cy, t0 = horz ? T.cx : T.cy;
  int margin = FMargin, spacing = FSpacing;
  // With no glyph or no text, there is no gap between them.
  if (t0 == 0 || g0 == 0) spacing = 0;
  if (margin == -1) {
    // Both automatic: three equal gaps. For example, c0 = 75, g0 = 16 and t0 = 30 give 29 / 3 = 9
    // each. With only the margin automatic and spacing 4, the pair is centred at (75 - 50 + 1) / 2
    // = 13.
    if (spacing == -1) margin = spacing = (c0 - g0 - t0) / 3;
    else margin = (c0 - (g0 + spacing + t0) + 1) / 2;
  } else if (spacing == -1) {
    // With only the spacing automatic, half of what the margin, glyph and text leave is used as
    // the gap.
    spacing = (c0 - margin - g0 - t0) / 2;
  }
  // Read right to left, the glyph goes to the other side.
  TExGridButtonLayout layout = FLayout;
  // In right-to-left reading, glyph-left and glyph-right swap; top and bottom stay.
  if (UseRightToLeftReading() && (layout == blGlyphLeft || layout == blGlyphRight))
    layout = layout == blGlyphLeft ? blGlyphRight : blGlyphLeft;
  switch (layout) {
    case blGlyphLeft: gp.X = margin, tp.X = gp.X + g0 + spacing; break;
    case blGlyphRight: gp.X = c0 - margin - g0, tp.X = gp.X - spacing - t0; break;
    case blGlyphTop: gp.Y = margin, tp.Y = gp.Y + g0 + spacing; break;
    case blGlyphBottom: gp.Y = c0 - margin - g0, tp.Y = gp.Y - spacing - t0; break;
  }
  // Positions so far are relative to the area; they are moved into it and shifted by the pressed
  // or hover offset.
  gp = Point(gp.X + area.Left + offset.X, gp.Y + area.Top + offset.Y);
  TRect text = Rect(tp.X + area.Left + offset.X, tp.Y + area.Top + offset.Y, 0, 0);
  text.Right = text.Left + T.cx;
  text.Bottom = text.Top + T.cy;
  // The shade sits 2 pixels below and right of the glyph, and the text moves 1 pixel with it.
  if (shade) {
    DrawGlyph(c, gp.X + 2, gp.Y + 2, FGlyphShade);
    text = Rect(text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1);
  }
  DrawGlyph(c, gp.X, gp.Y, *g);
  c.Brush.Style = bsClear;
  const unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (!Enabled()) {
    // A disabled caption is embossed: a highlight copy 1 pixel down and right, then the
    // shadow-coloured text drawn over it.
    TRect lit = Rect(text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1);
    c.Font.SetColor(clBtnHighlight);
    c.DrawText(caption, lit, flags);
    c.Font.SetColor(clBtnShadow);
  }
  // The text rectangle is exactly the measured size, so the centring flags only keep it in place.
  c.DrawText(caption, text, flags);
  c.Brush.Style = bsSolid;
}
