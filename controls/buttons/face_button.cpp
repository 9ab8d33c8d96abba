/*
 * Paints and runs a self-drawn push button. PaintFaceButtonFace draws background, frame, caption
 * and one glyph cell onto any canvas, from state passed in. TFaceButton::Paint builds an
 * off-screen bitmap, hands it the button's state (bDown, hover, FHotTrackStep), and copies the
 * bitmap to the control. Mouse and key handlers set bDown, and a release over the button or a
 * dialog key goes through Click and DoButtonClick to OnClick and the form's modal result. Hover
 * sets FHotTrackStep to 8, and with SlowDecease a 30 ms timer counts it back to 0 after the mouse
 * leaves.
 */
#include "controls/buttons/face_button.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/text_fit.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

namespace {
// Fills the bsShape background, and Paint makes it the bitmap's transparent colour, so pixels left
// in it show what lies behind the button.
constexpr TColor kTransparentKey = 0xFF00FF;
}  // namespace

// ---- painting helpers -------------------------------------------------------------

TColor BlendFaceFadeColor(TColor normal, TColor hot, int step) {
  TColor n = ColorToRGB(normal), h = ColorToRGB(hot);
  // Example: step 4 with channel values 0 and 255 gives 127.5, rounded to 128; step 0 gives normal
  // and step 8 gives hot.
  auto mix = [&](int a, int b) { return int(std::lround(a * (1.0 - step / 8.0) + b * (step / 8.0))); };
  return RGB(mix(GetRValue(n), GetRValue(h)), mix(GetGValue(n), GetGValue(h)),
             mix(GetBValue(n), GetBValue(h)));
}

void FillFaceGradient(TCanvas& c, TColor a, TColor b, int left, int top, int right, int bottom) {
  // Pen and brush styles are saved and restored so callers keep their drawing state.
  TPenStyle keep = c.Pen.Style;
  TBrushStyle keepBrush = c.Brush.Style;
  c.Pen.Style = psClear;
  c.Brush.Style = bsSolid;
  TColor ca = ColorToRGB(a), cb = ColorToRGB(b);
  const int span = bottom - top;
  // Each band is span/31 + 1 rows tall. Example: span 62 gives bands of 3 rows starting every 2
  // rows, so each band overlaps the next and no row is left unpainted.
  const int band = span / 31 + 1;
  for (int i = 0; i <= 31; ++i) {
    int start = top + i * span / 31;
    int end = std::min(start + band, bottom);
    // The channel at step i of 31 between x and y: i = 0 gives colour a.
    auto ch = [&](int x, int y) { return int(std::lround(x + i * (y - x) / 31.0)); };
    c.Brush.Color = RGB(ch(GetRValue(ca), GetRValue(cb)), ch(GetGValue(ca), GetGValue(cb)),
                        ch(GetBValue(ca), GetBValue(cb)));
    // Empty rectangles are skipped, as when span is 0, or for i = 31, whose start equals bottom.
    if (end > start) c.FillRect(Rect(left, start, right, end));
  }
  c.Pen.Style = keep;
  c.Brush.Style = keepBrush;
}

namespace {
// Left and top edge in one colour, then right and bottom in the other, the
// bottom line running to endX.
void OuterEdge(TCanvas& c, int W, int H, TColor topLeft, TColor bottomRight, int endX) {
  c.Pen.Color = topLeft;
  c.MoveTo(0, H - 1);
  c.LineTo(0, 0);
  c.LineTo(W - 1, 0);
  c.Pen.Color = bottomRight;
  c.LineTo(W - 1, H - 1);
  c.LineTo(endX, H - 1);
}
}  // namespace

void PaintFaceButtonFace(TCanvas& c, int W, int H, TAlignment alignment, std::string caption,
                         TFaceButtonLayout layout, const TFont& font, TColor shadow, TColor light,
                         TColor hotTrack, TColor pressedColor, TColor normal, TFaceButtonStyle style,
                         bool hasPopupMenu, bool wordWrap, bool flat, bool enabled, bool hot, bool pressed,
                         const TBitmap& glyph, int numGlyphs, int hotTrackStep) {
  // 1-3: the pressed look, its offset and the face colour.
  if (!enabled) pressed = false;
  // bsEncarta never shifts when pressed; it shows the press with a bold caption instead.
  const int off = pressed && style != bsEncarta ? 1 : 0;
  TColor face = normal;
  // The hover blend is applied whenever a hot-track colour is set; at step 0 it gives the normal
  // colour, so a button that is not hovered keeps its face.
  if (enabled && hotTrack != clNone) face = BlendFaceFadeColor(normal, hotTrack, hotTrackStep);
  // A pressed colour overrides the hover blend.
  if (pressed && pressedColor != clNone) face = pressedColor;

  // 4: background.
  c.Pen.Style = psSolid;
  c.Pen.Width = 1;
  c.Pen.Mode = pmCopy;
  c.Brush.Style = bsSolid;
  switch (style) {
    case bsShape:
      c.Brush.Color = kTransparentKey;
      c.FillRect(Rect(-1, -1, W + 1, H + 1));
      break;
    case bsNormal:
    case bsEncarta:
    case bsOld:
      c.Brush.Color = face;
      c.FillRect(Rect(-1, -1, W + 1, H + 1));
      break;
    case bsModern:
      // Example: H = 23 gives a gradient from light to face over rows 2 to 5, then from face back
      // to light down to row 22; off moves the split one row down while pressed.
      FillFaceGradient(c, light, face, 2, 2, W - 2, H / 4 + off);
      FillFaceGradient(c, face, light, 2, H / 4 + off, W - 2, H - 1);
      break;
    case bsQuicken:
      break;
  }

  // 5: frame, outlines only.
  c.Brush.Style = bsClear;
  // A frame is drawn on any button that is not flat; a flat button gets one only while enabled and
  // hot or pressed.
  const bool framed = (enabled && (!flat || hot || pressed)) || (!enabled && !flat);
  switch (style) {
    case bsNormal:
    case bsEncarta:
      if (framed) {
        // Pressing swaps the light and shadow edges, so the raised look turns sunken.
        OuterEdge(c, W, H, pressed ? shadow : light, pressed ? light : shadow, 0);
      }
      break;
    case bsOld:
      if (framed) {
        c.Pen.Color = shadow;
        if (pressed) {
          c.MoveTo(1, H - 3);
          c.LineTo(1, 1);
          c.LineTo(W - 2, 1);
        } else {
          c.MoveTo(W - 2, 0);
          c.LineTo(W - 2, H - 2);
          c.LineTo(0, H - 2);
        }
        // bsOld adds an inner shadow line (top-left when pressed, bottom-right otherwise) inside
        // an outer edge in cl3DDkShadow.
        OuterEdge(c, W, H, pressed ? cl3DDkShadow : light, pressed ? light : cl3DDkShadow, -1);
      }
      break;
    case bsModern:
      // The inner rectangle matches the face unless pressed, so it shows only as a pressed
      // outline.
      c.Pen.Color = pressed ? shadow : face;
      c.Rectangle(1, 1, W - 1, H - 1);
      c.Pen.Color = shadow;
      c.RoundRect(0, 0, W, H, 6, 6);
      break;
    case bsQuicken:
      c.Brush.Style = bsSolid;
      c.Brush.Color = face;
      c.Pen.Style = psClear;
      // The rounded face is filled with no pen; the top and bottom lines, inset by 4 pixels, are
      // then drawn on it.
      c.RoundRect(0, 1, W, H, 4, 4);
      c.Pen.Style = psSolid;
      c.Brush.Style = bsClear;
      c.Pen.Color = shadow;
      c.MoveTo(4, 0);
      c.LineTo(W - 5, 0);
      c.MoveTo(4, H - 1);
      c.LineTo(W - 5, H - 1);
      break;
    case bsShape:
      break;
  }

  // 6: the working font.
  c.Font.Assign(font);
  if (style == bsEncarta && pressed) c.Font.SetStyle(c.Font.Style() | fsBold);

  // 7: which glyph cell.
  const bool hasGlyph = !glyph.Empty() && numGlyphs > 0;
  // The strip holds numGlyphs cells of equal width side by side.
  const int cellW = hasGlyph ? glyph.Width() / numGlyphs : 0;
  const int cellH = hasGlyph ? glyph.Height() : 0;
  int cell = 0;
  if (!enabled) cell = 1;
  if (hot && numGlyphs > 3) cell = 3;
  // Later checks override earlier ones. Example: with four cells, hot and pressed give cell 2, and
  // a disabled button that is hot gives cell 3; with one cell, disabled asks for cell 1.
  if (pressed && numGlyphs > 2) cell = 2;

  // 8: room for the caption; cut it to the room unless it wraps, with "…"
  // where it was cut, so a long translation does not read as a whole word.
  int room = (style == bsShape || layout == blGlyphTop || layout == blGlyphBottom)
                 ? W - 8
                 : W - 8 - (hasGlyph && cellW > 0 ? cellW + 4 : 0);
  room = std::max(0, room);
  if (!wordWrap && c.TextWidth(caption) > room) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const auto fits = [&](const std::string& cut) { return c.TextWidth(cut + ellipsis) <= room; };
    caption = LongestFittingPrefix(caption, fits);
    // The ellipsis is added only when it fits behind the prefix, so a room too narrow even for it
    // leaves only the prefix.
    if (fits(caption)) caption += ellipsis;
  }
  unsigned alignFlag = alignment == taLeftJustify    ? DT_LEFT
                       : alignment == taRightJustify ? DT_RIGHT
                                                     : DT_CENTER;
  TRect measure = Rect(0, 0, room, 0);
  // DT_CALCRECT measures the caption wrapped to room without drawing it: the height comes back,
  // and measure takes the width; an empty caption skips the call and counts as 0 by 0.
  const int capH = caption.empty() ? 0 : c.DrawText(caption, measure, DT_CALCRECT | DT_WORDBREAK | alignFlag);
  const int capW = caption.empty() ? 0 : measure.Width();

  // 9: placement.
  int glyphLeft = 0, glyphTop = 0, capLeft = 4, capTop = 0;
  if (style == bsShape) {
    glyphLeft = (W - cellW) / 2;
    glyphTop = (H - cellH) / 2;
  } else if (layout == blGlyphLeft || layout == blGlyphRight) {
    // Caption and glyph are each centred vertically.
    capTop = (H - capH) / 2;
    capLeft = layout == blGlyphLeft && hasGlyph ? 8 + cellW : 4;
    glyphTop = (H - cellH) / 2;
    const int T = caption.empty() ? 0 : capW + 4;
    if (layout == blGlyphLeft) {
      glyphLeft = 4;
      if (!wordWrap) {
        // T is the caption's width plus a gap. Example: W = 100, cellW = 16, capW = 40 gives T =
        // 44, and centred gives (100 - 16)/2 - 22 = 20.
        if (alignment == taRightJustify) glyphLeft = W - 4 - cellW - T;
        else if (alignment == taCenter) glyphLeft = (W - cellW) / 2 - T / 2;
      }
    } else {
      glyphLeft = 4 + T;
      if (!wordWrap) {
        if (alignment == taRightJustify) glyphLeft = W - 4 - cellW;
        else if (alignment == taCenter) glyphLeft = (W - cellW) / 2 + T / 2;
      }
    }
  } else {
    // Glyph, gap and caption are stacked into one block centred vertically. Example: H = 60, capH
    // = 16, cellH = 16 gives block 36, so a top glyph starts at row 12 and the caption at row 28.
    const int block = capH + (hasGlyph ? cellH + 4 : 0);
    capLeft = 4;
    if (layout == blGlyphTop) {
      glyphTop = (H - block) / 2;
      capTop = glyphTop + cellH;
    } else {
      capTop = (H - block) / 2;
      glyphTop = capTop + capH;
    }
    glyphLeft = alignment == taLeftJustify    ? 4
                : alignment == taRightJustify ? W - cellW - 4
                                              : (W - cellW) / 2;
  }

  // 10: caption, then the glyph cell.
  c.Brush.Style = bsClear;
  if (style == bsShape) {
    // A bsShape caption is centred over the full width, not limited to room.
    TRect r = Rect(off, (H - capH) / 2 + off, W, H);
    c.DrawText(caption, r, DT_WORDBREAK | DT_CENTER);
  } else {
    // A disabled caption gets a fixed colour in place of the font's.
    if (!enabled) c.Font.SetColor(0x808080);
    TRect r = Rect(capLeft + off, capTop + off, capLeft + off + room, capTop + off + capH);
    if (!caption.empty()) c.DrawText(caption, r, DT_WORDBREAK | alignFlag);
  }
  // The glyph is drawn after the caption, so where the two overlap the glyph is on top.
  if (hasGlyph && cellW > 0) {
    // One cell: cell 0 first, the chosen cell over it (a cell beyond the strip leaves cell 0).
    TBitmap one(cellW, cellH);
    one.Canvas().CopyRect(Rect(0, 0, cellW, cellH), glyph.Canvas(), Rect(0, 0, cellW, cellH));
    // The whole strip is drawn shifted left by cell times cellW, so the chosen cell lands at x =
    // 0.
    one.Canvas().Draw(-cell * cellW, 0, glyph);
    // The cell's bottom-left pixel is taken as its transparent colour.
    c.DrawTransparent(glyphLeft + off, glyphTop + off, one, one.Pixel(0, cellH - 1));
  }

  // 11: the pop-up menu arrow.
  if (hasPopupMenu) {
    TBitmap arrow;
    if (arrow.LoadFromResourceName("LBARROW"))
      c.DrawTransparent(W - 11, H / 2 - 1, arrow, arrow.Pixel(0, arrow.Height() - 1));
  }
}

// ---- TFaceButton -------------------------------------------------------------------

std::unique_ptr<TTimer> TFaceButton::NewFadeTimer() {
  // The timer has no owner; the unique_ptr returned is its only holder.
  auto t = std::make_unique<TTimer>(nullptr);
  t->SetEnabled(false);
  t->SetInterval(30);
  // The lambda captures this, so the timer must be stopped and freed before the button goes; the
  // destructor does this.
  t->OnTimer = [this](TObject*) { HotTrackTick(); };
  return t;
}

TFaceButton::TFaceButton(TWinControl* AParent) : TCustomControl(AParent) {
  ControlStyle = csCaptureMouse;
  SetTabStop(true);
  // Only the size is set, to 100 by 23; the position stays.
  SetBounds(Left(), Top(), 100, 23);
  TControl::SetColor(clBtnFace);
  // The hot-track font starts as the owning form's font only when the owner is a TForm.
  if (TForm* f = dynamic_cast<TForm*>(Owner())) FHTFont.Assign(f->Font());
  // A fade timer is made even while SlowDecease is false; MouseLeave uses it only when SlowDecease
  // is set.
  FThread = NewFadeTimer();
}

TFaceButton::~TFaceButton() {
  // destroying_ is set first, so a tick or Paint reached during teardown returns at once.
  destroying_ = true;
  if (FThread) FThread->SetEnabled(false);
  FThread.reset();
}

void TFaceButton::RepaintNow() { Repaint(); }

void TFaceButton::SetAlignment(TAlignment a) {
  FAlignment = a;
  RepaintNow();
}
void TFaceButton::SetFlat(bool v) {
  FFlat = v;
  RepaintNow();
}
void TFaceButton::SetLayout(TFaceButtonLayout l) {
  FLayout = l;
  RepaintNow();
}
void TFaceButton::SetLightColor(TColor c) {
  FLightColor = c;
  RepaintNow();
}
void TFaceButton::SetShadowColor(TColor c) {
  FShadowColor = c;
  RepaintNow();
}
void TFaceButton::SetWordWrap(bool v) {
  FWordWrap = v;
  RepaintNow();
}
void TFaceButton::SetNumGlyphs(int n) {
  // Negative counts become 0, which leaves no glyph drawn.
  FNumGlyphs = std::max(0, n);
  Invalidate();
}
void TFaceButton::SetModalResult(TModalResult r) {
  FModalResult = r;
  // Any explicit modal result makes the button bkCustom; SetKind sets FKind back after using this
  // setter.
  FKind = bkCustom;
}
void TFaceButton::SetStyle(TFaceButtonStyle s) {
  FStyle = s;
  Invalidate();
}

void TFaceButton::SetEnabled(bool v) {
  TCustomControl::SetEnabled(v);
  // bDown is cleared, so a button disabled mid-press is not left pressed and its release gives no
  // click.
  bDown = false;
  RepaintNow();
}

void TFaceButton::SetGlyph(const TBitmap* bmp) {
  if (bmp && !bmp->Empty()) {
    FGlyph.Assign(*bmp);
    // Example: a 64 by 16 strip gives 4 cells; a zero height gives 0.
    FNumGlyphs = FGlyph.Height() > 0 ? FGlyph.Width() / FGlyph.Height() : 0;
  } else {
    FGlyph.Clear();
    FNumGlyphs = 0;
  }
  FKind = bkCustom;
  Invalidate();
}

void TFaceButton::SetKind(TFaceButtonKind k) {
  if (k == bkCustom) {
    FKind = k;
    Invalidate();
    return;
  }
  struct KindRow {
    const char* res;
    const char* caption;
    TModalResult mr;
  };
  // Rows follow the order of TFaceButtonKind, so rows[k] matches k; row 0 is never read, since
  // bkCustom returns above.
  static const KindRow rows[] = {
      {"", "", 0},
      {"LBOK", "OK", 1},
      {"LBCANCEL", "Abbrechen", 2},
      {"LBHELP", "Hilfe", 0},
      {"LBYES", "Ja", 6},
      {"LBNO", "Nein", 7},
      {"LBCLOSE", "Schließen", 0},
      {"LBABORT", "Abbrechen", 3},
      {"LBRETRY", "Wiederholen", 4},
      {"LBIGNORE", "Ignorieren", 5},
      {"LBALL", "Alle", 12},
  };
  const KindRow& row = rows[k];
  // Two cells for each kind's glyph: normal, then disabled as cell 1.
  FNumGlyphs = 2;
  SetModalResult(row.mr);
  FGlyph.LoadFromResourceName(row.res);
  SetCaption(row.caption);
  // FKind is set last, since SetModalResult just above reset it to bkCustom.
  FKind = k;
  Invalidate();
}

void TFaceButton::SetColorStyle(TFaceColorStyle s) {
  if (s == lcsCustom) return;
  struct Preset {
    TColor color, light, shadow, down, hot, font;
    bool flat;
    TFaceButtonStyle style;
  };
  // Entries follow the order of TFaceColorStyle; entry 0 is never read, since lcsCustom returns
  // above. FDummyStyle is never written, so ColorStyle keeps reading lcsCustom.
  static const Preset presets[] = {
      {},
      {0x00C0C0, 0x00FFFF, 0x008080, clNone, 0x00DFDF, 0x000000, false, bsModern},
      {0xC0C0C0, 0xFFFFFF, 0x808080, clNone, clNone, 0x000000, false, bsModern},
      {0xFF8000, 0xFFFF00, 0xFF0000, clNone, clNone, 0x000000, false, bsModern},
      {0x0000FF, 0xC0C0FF, 0x0000C0, clNone, clNone, 0x000000, false, bsModern},
      {clBtnFace, 0xB59284, 0xB59284, 0xB59284, 0xDED3D6, 0x000000, true, bsNormal},
      {clBtnFace, 0x000000, 0x000000, 0x24DABC, 0x8CF6E4, 0x000000, true, bsNormal},
      {0xD1D8DB, 0xB59284, 0xB59285, 0xB59285, 0xD2BDB6, 0x000000, true, bsNormal},
      {0xECCE94, 0xFCE6D4, 0x000000, clNone, clNone, 0x000000, false, bsModern},
      {clBtnFace, 0xFFFFFF, 0x808080, clNone, clNone, 0x000000, false, bsNormal},
      {0x603000, 0xC0C0C0, 0xC0C0C0, 0xAD6529, 0xCEAE9C, 0xFFFFFF, false, bsQuicken},
  };
  const Preset& p = presets[s];
  FFlat = false;
  Font().SetColor(clBlack);
  TControl::SetColor(p.color);
  FLightColor = p.light;
  FShadowColor = p.shadow;
  FColorWhenDown = p.down;
  FHotTrackColor = p.hot;
  Font().SetColor(p.font);
  FFlat = p.flat;
  // Setting the field skips SetStyle's Invalidate; the RepaintNow below paints the new style.
  FStyle = p.style;  // the field only, as the preset does
  RepaintNow();
}

void TFaceButton::SetSlowDecease(bool v) {
  if (v == FSlowDecease) return;
  FSlowDecease = v;
  if (v) {
    if (!FThread) FThread = NewFadeTimer();
  } else if (FThread) {
    // Turning the fade off ends any fade at once: the step drops to 0 and the timer is freed.
    FHotTrackStep = 0;
    FThread->SetEnabled(false);
    FThread.reset();
    Invalidate();
  }
}

bool TFaceButton::TickerRunning() const { return FThread && FThread->Enabled(); }

void TFaceButton::HotTrackTick() {
  if (destroying_) return;
  // Each 30 ms tick lowers the step by one, so from full hover at 8 the colour is back to normal
  // after 8 ticks, about 240 ms, and the timer then stops.
  --FHotTrackStep;
  if (FHotTrackStep <= 0) {
    if (FThread) FThread->SetEnabled(false);
    FHotTrackStep = 0;
  }
  RepaintNow();
}

void TFaceButton::MouseEnter() {
  if (!(Enabled() && Visible() && ParentShowing())) return;
  bCursorOnButton = true;
  // Hover starts at the full hot-track colour, and any fade still running is stopped.
  FHotTrackStep = 8;
  if (FThread) FThread->SetEnabled(false);
  RepaintNow();
  if (OnMouseEnter) Guarded([this] { OnMouseEnter(this); });
}

void TFaceButton::MouseLeave() {
  bCursorOnButton = false;
  // With the fade on, the timer counts down from the current step; otherwise the hover colour
  // drops at once.
  if (FSlowDecease && FThread) {
    FThread->SetEnabled(true);
  } else {
    FHotTrackStep = 0;
    RepaintNow();
  }
  if (Enabled() && Visible() && ParentShowing() && OnMouseExit) Guarded([this] { OnMouseExit(this); });
}

// The control's own OnEnter and OnExit run too: a window may act when a button
// takes the focus, before its click.
void TFaceButton::DoEnter() {
  RepaintNow();
  TCustomControl::DoEnter();
}
void TFaceButton::DoExit() {
  RepaintNow();
  TCustomControl::DoExit();
}

void TFaceButton::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
  if (b == mbLeft && Enabled()) {
    bDown = true;
    // The button takes the focus on press, so the focus look is already on when the click follows.
    if (!Focused()) SetFocus();
    RepaintNow();
  }
  TCustomControl::MouseDown(b, s, x, y);
}

void TFaceButton::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
  if (bDown) {
    // A release away from the button takes the press back (no click).
    if (PtInRect(Rect(0, 0, Width(), Height()), Point(x, y))) Guarded([this] { Click(); });
    bDown = false;
    RepaintNow();
  }
  TCustomControl::MouseUp(b, s, x, y);
}

void TFaceButton::KeyDown(uint16_t& key, TShiftState s) {
  TCustomControl::KeyDown(key, s);
  // Space or Enter only shows the press; the click comes on release in KeyUp, and only if bDown is
  // still set then.
  if ((key == VK_SPACE || key == VK_RETURN) && Enabled() && Focused()) {
    bDown = true;
    RepaintNow();
  }
}

void TFaceButton::KeyUp(uint16_t& key, TShiftState s) {
  TCustomControl::KeyUp(key, s);
  if ((key == VK_SPACE || key == VK_RETURN) && bDown) {
    Guarded([this] { Click(); });
    bDown = false;
    RepaintNow();
  }
}

bool TFaceButton::DialogChar(TKeyChar ch, TShiftState) {
  if (!IsAccel(ch, Caption())) return false;
  if (!(Visible() && Enabled() && ParentShowing())) return false;
  Guarded([this] { Click(); });
  return true;
}

bool TFaceButton::DialogKey(uint16_t key, TShiftState shift) {
  // A button that closes its window with Cancel answers Escape as a Cancel button does.
  const bool cancels = FCancel || FModalResult == mrCancel;
  bool mine = (key == VK_RETURN && FDefault) || (key == VK_ESCAPE && cancels);
  // Shift, Ctrl or Alt, or a hidden or disabled button, leave the key to others.
  if (!mine || (shift & (ssShift | ssCtrl | ssAlt)) || !Visible() || !Enabled()) return false;
  // A focused push button handles Enter itself; a form without an active
  // control lets this button take it. Escape has no use on a focused push
  // button, so the Cancel button takes it wherever the focus is (else the key
  // would be lost).
  if (key == VK_RETURN) {
    TForm* form = ParentForm();
    TControl* active = form ? form->ActiveControl() : nullptr;
    if (!active) active = WindowFocusedControl();
    // This includes the button itself when it is the active control.
    if (active && (dynamic_cast<TFaceButton*>(active) || dynamic_cast<TButton*>(active))) return false;
  }
  Guarded([this] { Click(); });
  return true;
}

void TFaceButton::Click() {
  // bDown is set so that a click from code also passes DoButtonClick's check.
  bDown = true;
  DoButtonClick();
}

void TFaceButton::DoButtonClick() {
  if (!(Visible() && Enabled() && bDown)) return;
  // bDown is cleared before the handlers run.
  bDown = false;
  if (OnClick) OnClick(this);
  // A zero modal result, or no parent form, leaves the form's modal result unchanged.
  if (FModalResult != 0)
    if (TForm* f = ParentForm()) f->SetModalResult(FModalResult);
}

void TFaceButton::Paint() {
  TCanvas& canvas = Canvas();
  if (!Visible() || destroying_) return;
  const int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return;
  TBitmap bmp(w, h);
  // The focus look only while the keys go to the button (not while another
  // window, such as the dialog it opened, is the active one).
  const TForm* form = ParentForm();
  const bool focused = Focused() && (!form || form->ActiveWindowInside());
  const bool hot = bCursorOnButton || focused;
  TFont font = EffectiveFont();
  if (hot && FUseHTFont) font = FHTFont;
  // These styles leave their corners unpainted, so the bitmap starts filled with the key colour
  // and is marked transparent, and the parent shows through there.
  if (FStyle == bsModern || FStyle == bsShape || FStyle == bsQuicken) {
    bmp.Canvas().Brush.Color = kTransparentKey;
    bmp.Canvas().FillRect(Rect(0, 0, w, h));
    bmp.Transparent = true;
    bmp.TransparentColor = kTransparentKey;
  }
  const bool enabled = Enabled();
  if (FStyle == bsOld && focused) {
    // A focused bsOld button is painted two pixels smaller, with the shadow colour in place of the
    // light edge while down.
    PaintFaceButtonFace(bmp.Canvas(), w - 2, h - 2, FAlignment, Caption(), FLayout, font, FShadowColor,
                        bDown ? FShadowColor : FLightColor, FHotTrackColor, FColorWhenDown, Color(), FStyle,
                        false, FWordWrap, FFlat, enabled, hot, bDown, FGlyph, FNumGlyphs, FHotTrackStep);
    // The face is then moved down and right by one pixel on the same canvas, and a black one-pixel
    // rectangle is drawn around it.
    bmp.Canvas().CopyRect(Rect(1, 1, w - 1, h - 1), bmp.Canvas(), Rect(0, 0, w - 2, h - 2));
    bmp.Canvas().Pen.Color = clBlack;
    bmp.Canvas().Pen.Style = psSolid;
    bmp.Canvas().Brush.Style = bsClear;
    bmp.Canvas().Rectangle(0, 0, w, h);
  } else {
    PaintFaceButtonFace(bmp.Canvas(), w, h, FAlignment, Caption(), FLayout, font, FShadowColor, FLightColor,
                        FHotTrackColor, FColorWhenDown, Color(), FStyle, false, FWordWrap, FFlat, enabled,
                        hot, bDown, FGlyph, FNumGlyphs, FHotTrackStep);
  }
  canvas.Draw(0, 0, bmp);
  // The focus rectangle is drawn on the control's canvas after the copy, inset by 4 pixels, except
  // for bsShape.
  if (focused && enabled && FStyle != bsShape) canvas.DrawFocusRect(Rect(4, 4, w - 4, h - 4));
}

void UseDialogButtonLook(TFaceButton* b) {
  b->SetStyle(bsEncarta);
  b->SetColor(0xEDF7F8);
  b->SetColorWhenDown(0x0080FF);
  b->SetHotTrackColor(clYellow);
  b->SetLightColor(clGray);
}
