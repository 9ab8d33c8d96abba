/*
 * Draws check boxes, single radio buttons, whole radio groups and sort indicators onto a borrowed
 * canvas, using the borrowed look for sizes, colours and enabled rules. For each control style it
 * picks one of four means: cached resource bitmaps, the look's own glyphs, themed or classic
 * platform parts, or pen and brush strokes. RadioGroup works out where each item and its caption
 * go and calls RadioBox for each item. Resource bitmaps stay cached in a function-static map for
 * the life of the program.
 */
#include "controls/grid/painting/glyph_painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/gfx/themes.h"

namespace {

// A resource bitmap drawn with its bottom-left pixel left out. The pictures
// are made once: every visible check box draws one at each paint.
void DrawResource(TCanvas& cv, int x, int y, const char* name) {
  // Keyed by resource name. A failed load is not stored, so it is retried at every paint and draws
  // nothing.
  static std::map<std::string, TBitmap> made;
  auto it = made.find(name);
  if (it == made.end()) {
    TBitmap bmp;
    if (!bmp.LoadFromResourceName(name)) return;
    it = made.emplace(name, bmp).first;
  }
  const TBitmap& bmp = it->second;
  // The bitmap's bottom-left pixel gives the transparent colour.
  cv.DrawTransparent(x, y, bmp, bmp.Pixel(0, bmp.Height() - 1));
}

void DrawGlyph(TCanvas& cv, int x, int y, const TBitmap& bmp) {
  // An empty glyph draws nothing, and Pixel is never read on an empty bitmap.
  if (bmp.Empty()) return;
  cv.DrawTransparent(x, y, bmp, bmp.Pixel(0, bmp.Height() - 1));
}

}  // namespace

void TGlyphPainter::CheckBox(TRect R, bool Checked, TCheckBoxState State, bool IsTriState, TControlStyle Style,
                             bool Grayed, bool Enabled) {
  // The look can force the enabled appearance even for a read-only cell.
  Enabled = Enabled || FLook.NoDisabledCheckRadioLook() || FLook.CheckAlwaysActive;
  // Themed style falls back to classic when themes are off, before the style switch below.
  if (Style == csTheme && !ThemesEnabled()) Style = csClassic;
  // For a tri-state box, State replaces both flags: cbGrayed gives Checked false and Grayed true.
  if (IsTriState) {
    Checked = State == cbChecked;
    Grayed = State == cbGrayed;
  }
  const int cs = FLook.CheckSize();
  auto pick = [&](const char* on, const char* onOff, const char* off, const char* offOff) {
    // Arguments run checked-enabled, checked-disabled, unchecked-enabled, unchecked-disabled.
    return Checked ? (Enabled ? on : onOff) : (Enabled ? off : offOff);
  };
  switch (Style) {
    case csWinXP: DrawResource(cv, R.Left, R.Top, pick("ESGCHK05", "ESGCHK07", "ESGCHK06", "ESGCHK08")); return;
    case csSuite: DrawResource(cv, R.Left, R.Top, pick("ESGCHK01", "ESGCHK03", "ESGCHK02", "ESGCHK04")); return;
    // The glyph style has no disabled variant, so Enabled is ignored.
    case csGlyph: DrawGlyph(cv, R.Left, R.Top, Checked ? FLook.CheckedGlyph() : FLook.UnCheckedGlyph()); return;
    case csCorvane: {
      cv.Pen = TPen{clBtnFace, 1, psSolid, pmCopy};
      cv.Brush.Style = bsSolid;
      cv.Brush.Color = Enabled ? clBtnFace : clBtnShadow;
      cv.Rectangle(R);
      cv.Pen.Color = clBtnHighlight;
      cv.MoveTo(R.Left, R.Bottom - 1);
      cv.LineTo(R.Left, R.Top);
      cv.LineTo(R.Right - 1, R.Top);
      cv.Pen.Color = clBtnShadow;
      cv.LineTo(R.Right - 1, R.Bottom - 1);
      cv.LineTo(R.Left, R.Bottom - 1);
      if (Checked) {
        cv.Pen.Color = Enabled ? FLook.Color() : TColor(0x808080);
        // t and b sit one pixel above the edges. The tick is drawn as two parallel strokes one
        // pixel apart, and its short arm starts halfway down the check size.
        const int t = R.Top - 1, b = R.Bottom - 1;
        cv.MoveTo(R.Left + 2, t + cs / 2);
        cv.LineTo(R.Left + 2, b - 1);
        cv.MoveTo(R.Left + 3, t + cs / 2);
        cv.LineTo(R.Left + 3, b - 2);
        cv.MoveTo(R.Left + 2, b - 1);
        cv.LineTo(R.Right - 2, t + 3);
        cv.MoveTo(R.Left + 3, b - 1);
        cv.LineTo(R.Right - 1, t + 3);
      }
      return;
    }
    default: break;
  }
  // Grayed outranks Checked.
  const int check = Grayed ? kThemeMixed : Checked ? kThemeChecked : kThemeUnchecked;
  const TThemedState st = Enabled ? thsNormal : thsDisabled;
  if (Style == csTheme) {
    // The themed part is drawn at the top-left of R at check size, while the classic part below is
    // centred.
    DrawThemedPart(cv, thpCheckBox, st, TRect{R.Left, R.Top, R.Left + cs, R.Top + cs}, check);
    return;
  }
  // Centring example: a box 20 wide with a check size of 13 gives l = Left + 3.
  const int l = R.Left + (R.Width() - cs) / 2, t = R.Top + (R.Height() - cs) / 2;
  DrawClassicPart(cv, thpCheckBox, st, TRect{l, t, l + cs, t + cs}, check, Style == csFlat);
}

void TGlyphPainter::RadioBox(int x, int y, int size, TControlStyle style, bool checked, bool enabled) {
  auto pick = [&](const char* on, const char* onOff, const char* off, const char* offOff) {
    return checked ? (enabled ? on : onOff) : (enabled ? off : offOff);
  };
  switch (style) {
    case csWinXP: DrawResource(cv, x, y, pick("ESGRAD05", "ESGRAD07", "ESGRAD06", "ESGRAD08")); return;
    case csSuite: DrawResource(cv, x, y, pick("ESGRAD01", "ESGRAD03", "ESGRAD02", "ESGRAD04")); return;
    case csGlyph: DrawGlyph(cv, x, y, checked ? FLook.RadioOnGlyph() : FLook.RadioOffGlyph()); return;
    case csTheme:
      // The themed radio is always 16 pixels, whatever size is passed.
      DrawThemedPart(cv, thpRadioButton, enabled ? thsNormal : thsDisabled, TRect{x, y, x + 16, y + 16},
                     checked ? kThemeChecked : kThemeUnchecked);
      return;
    case csCorvane: {
      cv.Brush.Style = bsSolid;
      cv.Brush.Color = clBtnFace;
      cv.Pen = TPen{clBtnFace, 1, psSolid, pmCopy};
      // Diamond face, then its outline: the upper-left edges are white and the lower-right gray
      // when unchecked, and swapped when checked; a checked button adds a small diamond filled
      // with the look's colour.
      cv.Polygon({{x + 2, y + 8}, {x + 8, y + 2}, {x + 14, y + 8}, {x + 8, y + 14}});
      const TColor gray = 0x808080;
      cv.Pen.Color = checked ? gray : TColor(clWhite);
      cv.MoveTo(x + 8, y + 14);
      cv.LineTo(x + 2, y + 8);
      cv.LineTo(x + 8, y + 2);
      cv.Pen.Color = checked ? TColor(clWhite) : gray;
      cv.LineTo(x + 14, y + 8);
      cv.LineTo(x + 8, y + 14);
      if (checked) {
        cv.Brush.Color = FLook.Color();
        cv.Pen.Color = FLook.Color();
        cv.Polygon({{x + 6, y + 8}, {x + 8, y + 6}, {x + 10, y + 8}, {x + 8, y + 10}});
      }
      return;
    }
    default:
      DrawClassicPart(cv, thpRadioButton, enabled ? thsNormal : thsDisabled, TRect{x, y, x + size, y + size},
                      checked ? kThemeChecked : kThemeUnchecked, style == csFlat);
      return;
  }
}

void TGlyphPainter::RadioGroup(const TRadioGroup& g) {
  // A group with no items draws nothing and leaves the canvas untouched.
  if (g.Count <= 0) return;
  const bool enabled = !g.Disabled || FLook.NoDisabledCheckRadioLook() || FLook.RadioAlwaysActive;
  TControlStyle style = g.Style;
  if (style == csTheme && !ThemesEnabled()) style = csClassic;
  // With Upward, items stack upwards from R.Top.
  const int dir = g.Upward ? -1 : 1;
  const TRect& r = g.R;
  const TBrushStyle oldBrush = cv.Brush.Style;
  cv.Brush.Style = bsClear;
  if (g.SelectedTextColor != clNone) cv.Font.SetColor(g.SelectedTextColor);
  // Every style except classic and flat draws 16-pixel radios; classic and flat use the look's
  // radio size times Scale.
  const bool sixteen = style != csClassic && style != csFlat;
  const bool glyphText = style == csWinXP || style == csSuite || style == csGlyph;
  const int rs = FLook.RadioSize();
  const int scaled = int(std::lround(g.Scale * rs));
  int offset = 0;
  for (int i = 1; i <= g.Count; ++i) {
    std::string text;
    const bool hasText = g.Items && int(g.Items->size()) >= i;
    if (hasText) text = (*g.Items)[size_t(i - 1)];
    // Items are counted from 1 here while Index is 0-based. Index -1 instead checks the item whose
    // text equals CellText, and any other negative index checks none.
    bool checked = i == g.Index + 1;
    if (g.Index == -1 && hasText && text == g.CellText) checked = true;
    int x, y, tx = 0, ty = 0;
    if (sixteen) {
      if (g.Horizontal) {
        // Each item moves 16 pixels plus the caption widths of earlier items: item 1 starts at
        // Left + 2, and item 2 after a caption 30 wide starts at Left + 48.
        x = offset + r.Left + 16 * i - 14;
        y = r.Top + (r.Height() - 16) / 2;
        tx = x + 16;
        // Glyph-based styles put the caption one pixel below the radio's top; the others put it
        // two pixels above.
        ty = glyphText ? y + 1 : y - 2;
        if (hasText) offset += cv.TextWidth(text);
      } else {
        // A row is at least 16 pixels high even for a small font.
        const int h = std::max(16, cv.TextHeight("gh"));
        y = r.Top + h * (i - 1) * dir + 2;
        if (hasText) {
          x = r.Left + 2;
          tx = glyphText ? r.Left + 18 : r.Left + 20;
          ty = glyphText ? y + 1 : r.Top + h * (i - 1) * dir;
        } else {
          // An item without a caption is centred across the cell.
          x = r.Left + (r.Width() - 16) / 2;
        }
      }
      RadioBox(x, y, 16, style, checked, enabled);
    } else {
      if (g.Horizontal) {
        // The unscaled radio size sets the item step, while the caption follows the scaled size.
        x = (i - 1) * rs + offset + r.Left + 2;
        y = r.Top + (r.Height() - rs) / 2;
        tx = x + scaled;
        ty = y - 2;
        if (hasText) offset += cv.TextWidth(text);
      } else {
        const int h = cv.TextHeight("gh");
        y = r.Top + h * (i - 1) * dir + 2;
        if (hasText) {
          x = r.Left + 2;
          tx = x + int(std::lround(g.Scale * (rs + 4)));
          ty = y - 2;
        } else {
          x = r.Left + (r.Width() - scaled) / 2;
        }
      }
      // Flat radios are two pixels larger: a radio size of 13 at Scale 1.5 gives lround(22.5) =
      // 23.
      const int s = int(std::lround(g.Scale * (style == csFlat ? rs + 2 : rs)));
      RadioBox(x, y, s, style, checked, enabled);
    }
    if (hasText) cv.TextOut(tx, ty, text);
  }
  // Only the brush style is restored; a caption colour set above stays on the font.
  cv.Brush.Style = oldBrush;
}

void TGlyphPainter::SortIndicator(int X, int Y, const TSortGlyphs& s) {
  const TPen oldPen = cv.Pen;
  if (s.IndexShow) {
    // With IndexShow, a column that has no place in the sort index gets no indicator at all.
    if (s.IndexPos < 0) return;
    cv.Brush.Style = bsSolid;
    cv.Brush.Color = s.IndexColor;
    cv.Pen.Color = s.IndexColor;
    const bool glyphs = s.IndexUpGlyph && s.IndexDownGlyph && !s.IndexUpGlyph->Empty() &&
                        !s.IndexDownGlyph->Empty();
    // The shown number is 1-based.
    const std::string nr = std::to_string(s.IndexPos + 1);
    if (s.IndexDescending) {
      if (!glyphs) cv.Polygon({{X - 7, Y - 5}, {X + 7, Y - 5}, {X, Y + 8}});
      else DrawGlyph(cv, X - 7, Y - 7, *s.IndexUpGlyph);
    } else {
      if (!glyphs) cv.Polygon({{X - 6, Y + 8}, {X + 6, Y + 8}, {X, Y - 4}});
      else DrawGlyph(cv, X - 7, Y - 7, *s.IndexDownGlyph);
    }
    const TFont oldFont = cv.Font;
    cv.Font.SetColor(clBlack);
    cv.Font.SetSize(6);
    cv.Brush.Style = bsClear;
    // A 6-point number is drawn over the triangle, set lower for the descending shape.
    cv.TextOut(X - 2, s.IndexDescending ? Y - 4 : Y - 2, nr);
    cv.Font = oldFont;
    // This branch restores the whole pen and the font but leaves the brush solid with the index
    // colour.
    cv.Brush.Style = bsSolid;
    cv.Pen = oldPen;
    return;
  }
  // Glyphs are used only when both bitmaps exist and neither is empty; otherwise lines are drawn.
  const bool glyphs = s.UpGlyph && s.DownGlyph && !s.UpGlyph->Empty() && !s.DownGlyph->Empty();
  if (!glyphs) {
    cv.Pen.Width = 1;
    cv.Pen.Style = psSolid;
    // White for the lit edges and gray for the shaded ones give a bevelled triangle, pointing down
    // when descending.
    if (s.Descending) {
      cv.Pen.Color = clWhite;
      cv.MoveTo(X + 4, Y - 4);
      cv.LineTo(X, Y + 4);
      cv.Pen.Color = 0x808080;
      cv.LineTo(X - 4, Y - 4);
      cv.LineTo(X + 4, Y - 4);
    } else {
      cv.Pen.Color = clWhite;
      cv.MoveTo(X - 4, Y + 4);
      cv.LineTo(X + 4, Y + 4);
      cv.LineTo(X, Y - 4);
      cv.Pen.Color = 0x808080;
      cv.LineTo(X - 4, Y + 4);
    }
    cv.Pen.Color = clBlack;
  } else {
    DrawGlyph(cv, X - 4, Y - 4, s.Descending ? *s.DownGlyph : *s.UpGlyph);
    // The brush is left at the fixed-cell colour after a glyph.
    cv.Brush.Color = s.FixedColor;
  }
  // Only pen width and style are restored, so the pen colour stays as set here.
  cv.Pen.Width = oldPen.Width;
  cv.Pen.Style = oldPen.Style;
}
