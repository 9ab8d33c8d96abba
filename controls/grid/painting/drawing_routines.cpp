/*
 * Implements the free drawing routines declared in the header, each painting straight onto the
 * caller's canvas with no state kept between calls. Small helpers in the unnamed namespace round
 * values, set pen and brush together, map a button state to a colour tone or a themed state, and
 * count UTF-8 characters. The progress routines turn their input into a percent clamped to 0..100
 * before splitting the rectangle. The button routines choose a themed, classic or flat, or
 * colour-tone path by a style number.
 */
#include "controls/grid/painting/drawing_routines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "controls/drawing/gradients.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/text.h"
#include "platform/gfx/themes.h"
#include "platform/ui/control.h"

namespace {

// Under the default rounding mode, std::nearbyint sends halves to the even neighbour, so 2.5 gives
// 2 and 3.5 gives 4.
int Round(double v) { return int(std::nearbyint(v)); }

void PenAndBrush(TCanvas& cv, TColor c) {
  cv.Pen.Color = c;
  cv.Brush.Color = c;
}

// A value text of the progress bar. The integer conversions get the rounded
// value, the others the value itself; the conversion character decides, so
// a "d" in the literal text can not hand a number to the wrong conversion.
std::string ProgressText(const std::string& format, double position) {
  const char conv = FloatFormatConversion(format);
  return FormatFloat(format, conv == 'd' || conv == 'i' || conv == 'u' ? std::nearbyint(position) : position);
}

// States 0 to 3 map to Background, Hover, Selected and Disabled. Any other state gives null, and
// callers then keep the brush colour already on the canvas.
const TColorTone* ToneForState(const TColorTones& t, int state) {
  switch (state) {
    case 0:
      return &t.Background;
    case 1:
      return &t.Hover;
    case 2:
      return &t.Selected;
    case 3:
      return &t.Disabled;
    default:
      return nullptr;
  }
}

// State 0 and any unknown state fall back to thsNormal.
TThemedState ThemedState(int state) {
  switch (state) {
    case 1:
      return thsHot;
    case 2:
      return thsPressed;
    case 3:
      return thsDisabled;
    default:
      return thsNormal;
  }
}

// Byte length of the first n characters of a UTF-8 text.
size_t Utf8Prefix(const std::string& s, int n) {
  // Each step moves past one lead byte and then its 10xxxxxx continuation bytes. For "aé" (bytes
  // 61 C3 A9), n=1 gives 1 and n=2 gives 3. An n beyond the character count stops at s.size().
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// Counts every byte that is not a 10xxxxxx continuation byte, so each ASCII or lead byte is one
// character.
int Utf8Length(const std::string& s) {
  return int(std::count_if(s.begin(), s.end(),
                           [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void DrawProgressBar(TCanvas& canvas, TRect r, TColor color, TColor completeTextColor, TColor uncompleteColor,
                     TColor uncompleteTextColor, double position, int marginX, int marginY, int min, int max,
                     const std::string& format, TColor borderColor, bool printing) {
  // The brush colour on entry is kept so that the outermost frame can repaint the surrounding
  // pixel in it.
  const TColor background = canvas.Brush.Color;
  PenAndBrush(canvas, color);
  canvas.Brush.Style = bsSolid;
  canvas.Font.SetColor(completeTextColor);
  std::string text;
  int p = 0;
  // With no format, position is taken as already being a percent. With a format, it is scaled
  // between min and max: min 0, max 200 and position 50 give 25. Equal min and max give 0 instead
  // of dividing by zero.
  if (format.empty()) {
    p = Round(position);
    text = IntToStr(p) + "%";
  } else {
    text = ProgressText(format, position);
    p = max == min ? 0 : Round((position - min) * 100 / (max - min));
  }
  // Only the bar's width is clamped. The text has already been built from the unclamped value, so
  // it can read 120% over a full bar.
  p = std::clamp(p, 0, 100);
  InflateRect(r, -marginX, -marginY);
  // For example, an inner width of 100 pixels and p=37 put the split at Left+37.
  const int x = r.Left + Round(p * double(r.Right - r.Left) / 100);
  // When printing, the text height is added rather than subtracted, so y0 falls half a text height
  // below the middle instead of above it.
  const int k = printing ? -1 : 1;
  const int x0 = r.Left + (r.Right - r.Left - canvas.TextWidth(text)) / 2;
  const int y0 = r.Top + (r.Bottom - r.Top - k * canvas.TextHeight(text)) / 2;
  // The same text is drawn twice at the same origin, clipped first to the completed part and then
  // to the rest. Its colour therefore changes exactly at x.
  canvas.TextRect(Rect(r.Left, r.Top, x, r.Bottom), x0, y0, text);
  PenAndBrush(canvas, uncompleteColor);
  canvas.Font.SetColor(uncompleteTextColor);
  canvas.TextRect(Rect(x, r.Top, r.Right, r.Bottom), x0, y0, text);

  // The first frame, one pixel outside the bar, is drawn in borderColor and skipped for clNone.
  // The second frame, one pixel further out, is drawn in the saved background colour.
  canvas.Brush.Color = borderColor;
  canvas.Pen.Color = background;
  InflateRect(r, 1, 1);
  if (borderColor != clNone) canvas.FrameRect(r);
  canvas.Brush.Color = background;
  InflateRect(r, 1, 1);
  canvas.FrameRect(r);
}

// Level1Perc 70 and Level2Perc 90 are the percents at which DrawStyledProgressBar moves to the
// next colour level.
TStyledProgress DefaultProgressAppearance() {
  TStyledProgress p;
  p.Level0Color = TColor(0x00FF00);
  p.Level0ColorTo = TColor(0xE1FFE1);
  p.Level1Color = TColor(0x00FFFF);
  p.Level1ColorTo = TColor(0xCAFFFF);
  p.Level2Color = TColor(0x53A9FF);
  p.Level2ColorTo = TColor(0xA8D3FF);
  p.Level3Color = TColor(0x0000FF);
  p.Level3ColorTo = TColor(0xCACAFF);
  p.Level1Perc = 70;
  p.Level2Perc = 90;
  p.CompleteFontColor = TColor(0xFF0000);
  p.UnCompleteColor = clNone;
  p.BorderColor = TColor(0);
  p.ShowBorder = false;
  p.Stacked = false;
  p.ShowPercentage = true;
  p.CompletionSmooth = true;
  p.ShowGradient = true;
  p.Steps = 11;
  return p;
}

void DrawStyledProgressBar(TCanvas& canvas, const TRect& r, int a, const TStyledProgress& p) {
  // Without a border, the pen takes the unfilled colour, so the outline does not stand out from
  // the empty part.
  const TColor pen = p.ShowBorder ? p.BorderColor : p.UnCompleteColor;
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = p.UnCompleteColor;
  canvas.Pen.Color = pen;
  canvas.Rectangle(r);
  // q is the inner width, leaving a one-pixel border on each side.
  const int q = r.Right - r.Left - 2;
  // An empty segment is skipped. With a gradient, the segment is split at half its height and the
  // two halves get the colour pair in opposite order, mirrored about the middle line.
  auto fill = [&](const TRect& seg, TColor c, TColor cTo) {
    if (seg.IsEmpty()) return;
    canvas.Brush.Style = bsSolid;
    if (p.ShowGradient) {
      TRect upper = seg, lower = seg;
      upper.Bottom = lower.Top = seg.Top + seg.Height() / 2;
      DrawGradient(canvas, cTo, c, p.Steps, upper, false);
      DrawGradient(canvas, c, cTo, p.Steps, lower, false);
    } else {
      PenAndBrush(canvas, c);
      canvas.FillRect(seg);
    }
  };
  if (a > 0) {
    const int top = r.Top + 1, bottom = r.Bottom - 1;
    if (p.Stacked) {
      int x = r.Left + 1;
      // With q=100, a=95 and the default levels, c0=70, c1=20 and c2=5. At a=100, c2 is whatever
      // width is left after c0 and c1, so rounding cannot leave a gap at the right end.
      const int c0 = a >= p.Level1Perc ? Round(p.Level1Perc / 100.0 * q) : Round(a / 100.0 * q);
      fill(Rect(x, top, x + c0, bottom), p.Level0Color, p.Level0ColorTo);
      x += c0;
      if (a >= p.Level1Perc) {
        const int c1 = a >= p.Level2Perc ? Round(q * (p.Level2Perc - p.Level1Perc) / 100.0)
                                         : Round(q * (a - p.Level1Perc) / 100.0);
        fill(Rect(x, top, x + c1, bottom), p.Level1Color, p.Level1ColorTo);
        x += c1;
        if (a >= p.Level2Perc) {
          const int c2 = a == 100 ? q - c0 - c1 : Round(q * (a - p.Level2Perc) / 100.0);
          fill(Rect(x, top, x + c2, bottom), p.Level3Color, p.Level3ColorTo);
        }
      }
    } else {
      // The non-stacked bar uses one colour pair chosen by the level: level 0 below Level1Perc,
      // level 1 below Level2Perc, level 2 below 100, and level 3 at 100 or above.
      TColor c = p.Level3Color, cTo = p.Level3ColorTo;
      if (a < p.Level1Perc) c = p.Level0Color, cTo = p.Level0ColorTo;
      else if (a < p.Level2Perc) c = p.Level1Color, cTo = p.Level1ColorTo;
      else if (a < 100) c = p.Level2Color, cTo = p.Level2ColorTo;
      if (p.CompletionSmooth) {
        fill(Rect(r.Left + 1, top, r.Left + 1 + Round(a / 100.0 * q), bottom), c, cTo);
      } else {
        // The blocks are 7 pixels wide and start every 9 pixels from Left+2. For t=30 there are 3
        // full blocks, and the remainder 3 is more than 2, so a 2-pixel partial block follows. A t
        // from 2 to 9 draws a single block t-1 wide.
        const int t = Round(a * q / 100.0);
        const int bt = r.Top + 2, bb = r.Bottom - 2;
        if (t > 9) {
          const int n = t / 9;
          for (int i = 0; i < n; ++i) fill(Rect(r.Left + 2 + 9 * i, bt, r.Left + 9 + 9 * i, bb), c, cTo);
          if (t % 9 > 2) fill(Rect(r.Left + 2 + 9 * n, bt, r.Left + 2 + 9 * n + t % 9 - 1, bb), c, cTo);
        } else if (t > 1) {
          fill(Rect(r.Left + 2, bt, r.Left + 2 + t - 1, bb), c, cTo);
        }
        canvas.Brush.Style = bsClear;
      }
    }
  }
  if (p.ShowPercentage) {
    canvas.Brush.Style = bsClear;
    if (p.Font) {
      canvas.Font.SetName(p.Font->Name());
      canvas.Font.SetHeight(p.Font->Height());
      canvas.Font.SetStyle(p.Font->Style());
    }
    canvas.Font.SetColor(p.CompleteFontColor);
    // The text shows a itself, which is not clamped.
    const std::string text = IntToStr(a) + "%";
    canvas.TextOut(r.Left + (r.Right - r.Left) / 2 - canvas.TextWidth(text) / 2,
                   r.Top + (r.Bottom - r.Top) / 2 - canvas.TextHeight(text) / 2, text);
  }
  // The outline is redrawn last so that the fills and the text cannot cover it.
  canvas.Pen.Color = pen;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(r);
}

void DrawProgressPie(TCanvas& canvas, const TRect& r, TColor color, int percent, bool printing) {
  constexpr TColor kRim = 0x808080;
  canvas.Pen.Color = kRim;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = psSolid;
  canvas.Ellipse(r);
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  const int cx = r.Left + w / 2, cy = r.Top + h / 2;
  // The angle runs clockwise from twelve: percent 25 gives pi/2, and the second radius ends at
  // three o'clock.
  const double theta = percent / 100.0 * 2 * std::numbers::pi;
  canvas.MoveTo(cx, r.Top);
  canvas.LineTo(cx, cy);
  canvas.LineTo(cx + Round((w + 1) * 0.5 * std::sin(theta)), cy - Round((h + 1) * 0.5 * std::cos(theta)));
  canvas.Brush.Color = color;
  // The seed sits just right of the vertical radius and below the top, so the fill spreads inside
  // the grey lines over the swept sector. At 0 the two radii coincide and the fill would cover the
  // whole circle, so it is skipped.
  if (percent != 0) canvas.FloodFill(cx + 1, printing ? r.Top - 2 : r.Top + 2, kRim, fsBorder);
}

void DrawRangeIndicator(TCanvas& canvas, TRect r, int value, int range, bool showValue, TColor negColor,
                        TColor posColor) {
  InflateRect(r, -2, -2);
  const int c = (r.Right - r.Left) / 2;
  // A range of 0 or less shows nothing rather than dividing by it.
  if (range <= 0) return;
  // The value is clamped before drawing, so the text shows the clamped number. With an inner width
  // of 100, c=50; a value of -30 over a range of 60 gives d=-25, a bar from Left+25 to Left+50.
  value = std::clamp(value, -range, range);
  const int d = Round(double(c) * value / range);
  if (d < 0) {
    PenAndBrush(canvas, negColor);
    canvas.Rectangle(r.Left + c + d, r.Top, r.Left + c, r.Bottom);
  } else if (d > 0) {
    PenAndBrush(canvas, posColor);
    canvas.Rectangle(r.Left + c, r.Top, r.Left + c + d, r.Bottom);
  }
  if (showValue) {
    canvas.Brush.Style = bsClear;
    const std::string text = IntToStr(value);
    const TSize ext = canvas.TextExtent(text);
    canvas.TextOut(r.Left + (r.Width() - ext.cx) / 2, r.Top + (r.Height() - ext.cy) / 2, text);
  }
}

void DrawCellShape(TCanvas& canvas, int X, int Y, int W, int H, TCellShape shape, TColor brushColor,
                   TColor penColor) {
  canvas.Brush.Color = brushColor;
  canvas.Pen.Color = penColor;
  // Circles, squares and rounded squares use the shorter side for both sides, anchored at the
  // top-left corner.
  if (shape == csCircle || shape == csSquare || shape == csRoundSquare) W = H = std::min(W, H);
  // We and He are W and H rounded down to even. qw and qh are their quarters, which bound the
  // arrow shafts.
  const int w2 = W / 2, h2 = H / 2, We = W & ~1, He = H & ~1, qw = We / 4, qh = He / 4;
  // Points k=0..9 step 36 degrees clockwise from twelve. Even points lie on the outer radii w2 and
  // h2; odd points lie on a third of them, forming the star's inner corners.
  auto star = [&](int k) {
    const double theta = k * std::numbers::pi / 5;
    const double rx = k % 2 == 0 ? w2 : w2 / 3.0, ry = k % 2 == 0 ? h2 : h2 / 3.0;
    return Point(X + w2 + Round(std::sin(theta) * rx), Y + h2 - Round(std::cos(theta) * ry));
  };
  switch (shape) {
    case csRectangle:
    case csSquare:
      canvas.Rectangle(X + 1, Y + 1, X + W - 1, Y + H - 1);
      break;
    case csCircle:
    case csEllips:
      canvas.Ellipse(X, Y, X + W, Y + H);
      break;
    case csTriangleLeft:
      canvas.Polygon({Point(X + W, Y), Point(X + W, Y + H), Point(X, Y + h2)});
      break;
    case csTriangleRight:
      canvas.Polygon({Point(X, Y), Point(X, Y + H), Point(X + W, Y + h2)});
      break;
    case csTriangleUp:
      canvas.Polygon({Point(X, Y + H), Point(X + W, Y + H), Point(X + w2, Y)});
      break;
    case csTriangleDown:
      canvas.Polygon({Point(X, Y), Point(X + W, Y), Point(X + w2, Y + H)});
      break;
    case csDiamond:
      canvas.Polygon(
          {Point(X, Y + h2), Point(X + w2, Y), Point(X + 2 * w2, Y + h2), Point(X + w2, Y + 2 * h2)});
      break;
    case csLineVert:
      canvas.Rectangle(X + w2, Y, X + w2 + 1, Y + H);
      break;
    case csLineHorz:
      canvas.Rectangle(X, Y + h2, X + W, Y + h2 + 1);
      break;
    case csRoundRect:
    case csRoundSquare:
      canvas.RoundRect(X, Y, X + W, Y + H, 10, 10);
      break;
    case csStar: {
      std::vector<TPoint> pts;
      for (int k = 0; k < 10; ++k) pts.push_back(star(k));
      canvas.Polygon(pts);
      break;
    }
    case csHalfStar: {
      // Points 6 to 9 are on the left side, and below is the inner corner under the centre, so
      // this polygon covers the star's left half.
      const TPoint below = Point(X + w2, Y + h2 + Round(h2 / 3.0));
      canvas.Polygon({star(0), below, star(6), star(7), star(8), star(9)});
      break;
    }
    case csArrowUp:
      canvas.Polygon({Point(X, Y + h2), Point(X + We / 2, Y), Point(X + We, Y + h2),
                      Point(X + 3 * qw, Y + h2), Point(X + 3 * qw, Y + H), Point(X + qw, Y + H),
                      Point(X + qw, Y + h2)});
      break;
    case csArrowDown:
      canvas.Polygon({Point(X, Y + h2), Point(X + We / 2, Y + H), Point(X + We, Y + h2),
                      Point(X + 3 * qw, Y + h2), Point(X + 3 * qw, Y), Point(X + qw, Y),
                      Point(X + qw, Y + h2)});
      break;
    case csArrowLeft:
      canvas.Polygon({Point(X, Y + He / 2), Point(X + w2, Y), Point(X + w2, Y + qh), Point(X + W, Y + qh),
                      Point(X + W, Y + 3 * qh), Point(X + w2, Y + 3 * qh), Point(X + w2, Y + He)});
      break;
    case csArrowRight:
      canvas.Polygon({Point(X + W, Y + He / 2), Point(X + w2, Y), Point(X + w2, Y + qh), Point(X, Y + qh),
                      Point(X, Y + 3 * qh), Point(X + w2, Y + 3 * qh), Point(X + w2, Y + He)});
      break;
    default:
      break;
  }
}

void DrawRating(TCanvas& canvas, int x, int y, double value, int count, TColor fillColor, TColor emptyColor) {
  // The value is truncated to halves: 3.7 becomes 3.5, so stars 0 to 2 are full, star 3 is drawn
  // empty and then half-filled, and the rest stay empty.
  const double v = std::trunc(value * 2) / 2;
  for (int i = 0; i < count; ++i) {
    const TColor c = i + 1 <= v ? fillColor : emptyColor;
    DrawCellShape(canvas, x + 18 * i, y, 16, 16, csStar, c, c);
    if (i < v && v < i + 1) DrawCellShape(canvas, x + 18 * i, y, 16, 16, csHalfStar, fillColor, fillColor);
  }
}

void DrawDownTriangle(TCanvas& canvas, int x, int y, TColor color) {
  PenAndBrush(canvas, color);
  canvas.Polygon({Point(x - 3, y), Point(x + 3, y), Point(x, y + 3)});
}

void DrawErrorUnderline(const TWinControl* owner, TCanvas& canvas, const std::string& text, const TRect& r,
                        int offsetY, int errPos, int errLen, bool fromRight) {
  // Character positions as a borderless single-line editor reports them:
  // one pixel of margin, the characters at their advance in the owner's font.
  TBitmap scratch(1, 1);
  // A 1x1 scratch bitmap supplies a canvas used only to measure text in the owner's font.
  TCanvas& m = scratch.Canvas();
  m.Font = owner ? owner->EffectiveFont() : canvas.Font;
  auto pos = [&](int index) {
    return Point(1 + m.TextWidth(text.substr(0, Utf8Prefix(text, std::max(0, index)))), 1);
  };
  const int len = Utf8Length(text);
  TPoint p1 = pos(std::min(errPos, len));
  // An error starting at or past the end is marked from 4 pixels past the last character.
  if (errPos >= len) p1.X += 4;
  TPoint p2;
  if (errPos + errLen < len) {
    // p2 is the left edge of the last erroneous character. When the error reaches the end, p2 is
    // placed 4 pixels past the start of the last character instead.
    p2 = pos(errPos + errLen - 1);
  } else {
    p2 = pos(len - 1);
    p2.X += 4;
    p2.Y = p1.Y;
  }
  // The editor's box (a pixel of margin each side) mirrored to r's right edge.
  const int left = fromRight ? r.Right - m.TextWidth(text) - 2 : r.Left;
  canvas.Pen.Color = clRed;
  canvas.Pen.Width = 2;
  canvas.Pen.Style = psSolid;
  canvas.MoveTo(left + p1.X, r.Top + p1.Y + offsetY + 3);
  // The line alternates between 3 and 0 pixels below the base every 3 pixels, up to and past p2.X.
  // With p1.X=10 and p2.X=16, it goes to 13, 16 and 19, then makes one final segment to 22.
  int level = 3, x = p1.X;
  while (x <= p2.X) {
    level = 3 - level;
    canvas.LineTo(left + x + 3, r.Top + p2.Y + offsetY + level);
    x += 3;
  }
  level = 3 - level;
  canvas.LineTo(left + x + 3, r.Top + p2.Y + offsetY + level);
}

void DrawComboButton(TCanvas& canvas, const TRect& r, int style, int state, const TColorTones& tones) {
  // The button is 17 pixels wide at the right of r, inset one pixel at the top and bottom.
  TRect b = Rect(r.Right - 19, r.Top + 1, r.Right - 2, r.Bottom - 1);
  // Only the disabled state changes the themed and classic looks; hot and down are drawn as
  // normal.
  const TThemedState st = state == 3 ? thsDisabled : thsNormal;
  switch (style) {
    case 0:
      DrawThemedPart(canvas, thpComboButton, st, b);
      break;
    case 1:
    case 2:
      DrawClassicPart(canvas, thpComboButton, st, b, kThemeUnchecked, style == 2);
      break;
    case 3: {
      b.Left += 3;
      // With an unknown state the brush colour stays as it was, and the pen copies it, so the box
      // has no visible edge.
      if (const TColorTone* t = ToneForState(tones, state)) canvas.Brush.Color = t->BrushColor;
      canvas.Pen.Color = canvas.Brush.Color;
      canvas.Rectangle(b);
      canvas.Pen.Color = tones.Background.BorderColor;
      canvas.MoveTo(b.Left + 1, b.Top);
      canvas.LineTo(b.Left + 1, b.Bottom);
      PenAndBrush(canvas, tones.Background.TextColor);
      canvas.Polygon(
          {Point(b.Left + 5, b.Top + 8), Point(b.Left + 11, b.Top + 8), Point(b.Left + 8, b.Top + 11)});
      break;
    }
    default:
      break;
  }
}

void DrawButtonFace(TCanvas& canvas, const TRect& r, int style, int state, const TColorTones& tones) {
  switch (style) {
    case 0:
      DrawThemedPart(canvas, thpPushButton, ThemedState(state), r);
      break;
    case 1:
    case 2:
      DrawClassicPart(canvas, thpPushButton, ThemedState(state), r, kThemeUnchecked, style == 2);
      break;
    case 3:
      // With an unknown state the rectangle is drawn with whatever pen and brush the canvas
      // already holds.
      if (const TColorTone* t = ToneForState(tones, state)) {
        canvas.Brush.Color = t->BrushColor;
        canvas.Pen.Color = t->BorderColor;
      }
      canvas.Rectangle(r);
      break;
    default:
      break;
  }
}

void DrawSpinButtons(TCanvas& canvas, const TRect& r, int style, int state, const TColorTones& tones) {
  // Both spin halves share a 15-pixel-wide column at the right of r, split at mid.
  const TRect b = Rect(r.Right - 16, r.Top - 1, r.Right - 1, r.Bottom - 1);
  const int mid = b.Top + (b.Bottom - b.Top) / 2;
  const TRect up = Rect(b.Left, b.Top, b.Right, mid), down = Rect(b.Left, mid + 1, b.Right, b.Bottom);
  const TThemedState st = state == 3 ? thsDisabled : thsNormal;
  switch (style) {
    case 0:
      DrawThemedPart(canvas, thpSpinUp, st, up);
      DrawThemedPart(canvas, thpSpinDown, st, Rect(b.Left, mid, b.Right, b.Bottom));
      break;
    case 1:
    case 2:
      DrawClassicPart(canvas, thpSpinUp, st, up, kThemeUnchecked, style == 2);
      DrawClassicPart(canvas, thpSpinDown, st, down, kThemeUnchecked, style == 2);
      break;
    case 3:
      if (const TColorTone* t = ToneForState(tones, state)) canvas.Brush.Color = t->BrushColor;
      canvas.Pen.Color = canvas.Brush.Color;
      canvas.Rectangle(up);
      canvas.Rectangle(down);
      PenAndBrush(canvas, clBlack);
      canvas.Polygon(
          {Point(b.Left + 5, b.Top + 5), Point(b.Left + 9, b.Top + 5), Point(b.Left + 7, b.Top + 3)});
      canvas.Polygon({Point(b.Left + 5, mid + 2), Point(b.Left + 9, mid + 2), Point(b.Left + 7, mid + 4)});
      break;
    default:
      break;
  }
}

void DrawBitmapTransparent(TCanvas& canvas, const TBitmap& bitmap, TColor background, const TRect& r) {
  if (bitmap.Empty()) return;
  // The copy is first filled with the background. The bitmap is then drawn over it with its
  // top-left pixel's colour left out, and the result is copied onto the canvas opaquely.
  TBitmap temp(bitmap.Width(), bitmap.Height());
  temp.Canvas().Brush.Color = background;
  temp.Canvas().FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
  temp.Canvas().DrawTransparent(0, 0, bitmap, bitmap.Pixel(0, 0));
  canvas.Draw(r.Left, r.Top, temp);
}

void DrawResourceBitmapTransparent(TCanvas& canvas, TColor background, const TRect& r,
                                   const std::string& name) {
  TBitmap bmp;
  // A failed load throws before anything is drawn.
  if (!bmp.LoadFromResourceName(name)) throw EResNotFound(name);
  DrawBitmapTransparent(canvas, bmp, background, r);
}
