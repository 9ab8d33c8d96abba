/*
 * Holds the drop-down family's drawing and text helpers. The painting helpers fill gradient bands,
 * frames, images with text, and transparent bitmaps; others measure, fit and HTML-render text on a
 * canvas. The text-side helpers classify typed numbers, remove the locale's thousand separators,
 * parse hexadecimal, and map between UTF-8 bytes and UTF-16 code units. The separators come from
 * the current locale on each call.
 */
#include "controls/editors/dropdown_drawing.h"

#include <algorithm>
#include <cmath>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_render.h"
#include "platform/core/locale.h"
#include "platform/core/text.h"
#include "platform/gfx/text_fit.h"

namespace dropdown {
namespace {

// The nearest integer, a half going to the even neighbour.
int Rnd(double x) { return int(std::nearbyint(x)); }

}  // namespace

void DrawGradientBands(TCanvas& Canvas, TColor FromColor, TColor ToColor, uint16_t Steps, TRect R,
                       bool Horizontal) {
  // Zero steps count as one. The far edge moves in one pixel, and each band is drawn one pixel
  // wider than its stride so that neighbouring bands overlap with no gap.
  if (Steps == 0) Steps = 1;
  const TColor from = ColorToRGB(FromColor), to = ColorToRGB(ToColor);
  if (Horizontal) --R.Right;
  else --R.Bottom;
  const double d = double(Horizontal ? R.Width() : R.Height()) / Steps;
  // Band n gets from + n/Steps of the distance, so the last band stops one step short of ToColor.
  // For example, red 0 to 255 in 4 steps over a width of 40 gives 0, 64, 128 and 191, at offsets
  // 0, 10, 20 and 30, each 11 wide.
  auto channel = [&](int f, int t, int n) { return f + Rnd(double(n) * (t - f) / Steps); };
  Canvas.Brush.Style = bsSolid;
  Canvas.Pen.Style = psSolid;
  Canvas.Pen.Width = 1;
  for (int n = 0; n < Steps; ++n) {
    const TColor c = RGB(channel(GetRValue(from), GetRValue(to), n), channel(GetGValue(from), GetGValue(to), n),
                         channel(GetBValue(from), GetBValue(to), n));
    Canvas.Pen.Color = c;
    Canvas.Brush.Color = c;
    const int offset = uint16_t(Rnd(n * d));
    const int size = Rnd(d) + 1;
    if (Horizontal) Canvas.Rectangle(R.Left + offset, R.Top, R.Left + offset + size, R.Bottom);
    else Canvas.Rectangle(R.Left, R.Top + offset, R.Right, R.Top + offset + size);
  }
}

// Percent is the weight of Color1. For example, 25 blends white over black to 64 per channel, from
// 63.75 rounded.
TColor BlendColors(TColor Color1, TColor Color2, int Percent) {
  if (Percent >= 100) return Color1;
  if (Percent <= 0) return Color2;
  const TColor a = ColorToRGB(Color1), b = ColorToRGB(Color2);
  const double x = Percent / 100.0;
  auto mix = [x](int c1, int c2) { return Rnd(x * c1 + (1 - x) * c2); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

TColor ScaleColorChannels(TColor Color, int DeltaRed, int DeltaGreen, int DeltaBlue) {
  const TColor c = ColorToRGB(Color);
  auto scale = [](int channel, int delta) {
    // A non-zero channel is scaled by 100 + delta percent, capped at 100, so it can only darken:
    // 210 with -10 gives 189. A zero channel becomes the delta itself, or 0 if the delta is
    // negative.
    const int v = channel != 0 ? Rnd(std::min(100, 100 + delta) / 100.0 * channel) : std::max(0, delta);
    return v & 0xFF;
  };
  return RGB(scale(GetRValue(c), DeltaRed), scale(GetGValue(c), DeltaGreen), scale(GetBValue(c), DeltaBlue));
}

void DrawGradientFrame(TCanvas* Canvas, TRect R, TColor Color, TColor ColorTo, TColor FrameColor, int FrameWidth,
                       bool Vertical) {
  if (!Canvas) return;
  // A ColorTo fills 80 bands running along Vertical. Otherwise a lone Color fills flat, and clNone
  // for both leaves the background.
  if (ColorTo != clNone) {
    DrawGradientBands(*Canvas, Color, ColorTo, 80, R, !Vertical);
  } else if (Color != clNone) {
    Canvas->Brush.Style = bsSolid;
    Canvas->Brush.Color = Color;
    Canvas->FillRect(R);
  }
  if (FrameColor == clNone || FrameWidth <= 0) return;
  Canvas->Brush.Style = bsClear;
  Canvas->Pen.Style = psSolid;
  Canvas->Pen.Width = FrameWidth;
  Canvas->Pen.Color = FrameColor;
  Canvas->Rectangle(R);
}

void DrawImageText(TCanvas* Canvas, TRect R, const std::string& Text, int ImageIndex,
                   const TCustomImageList* Images) {
  if (!Canvas) return;
  const bool image = ImageIndex >= 0 && Images;
  if (image) {
    // The image sits 4 pixels in and is centred vertically. The text starts 8 pixels after it, and
    // is centred across the row only when there is no image.
    Images->Draw(*Canvas, R.Left + 4, R.Top + (R.Height() - Images->Height()) / 2, ImageIndex, true);
    R.Left += Images->Width() + 8;
  }
  if (Text.empty()) return;
  unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  if (!image) flags |= DT_CENTER;
  Canvas->DrawText(Text, R, flags);
}

void DrawTransparentBitmap(TCanvas& Canvas, const TBitmap& Bitmap, TColor Color, const TRect& R) {
  if (Bitmap.Empty()) return;
  TBitmap temp(Bitmap.Width(), Bitmap.Height());
  temp.Canvas().Brush.Style = bsSolid;
  temp.Canvas().Brush.Color = Color;
  temp.Canvas().FillRect(Rect(0, 0, temp.Width(), temp.Height()));
  // The bitmap's top-left pixel is the transparent colour, so those pixels show Color. Only the
  // top-left R.Width() by R.Height() of the result is copied into R.
  temp.Canvas().DrawTransparent(0, 0, Bitmap, Bitmap.Pixel(0, 0));
  Canvas.CopyRect(R, temp.Canvas(), Rect(0, 0, R.Width(), R.Height()));
}

TSize GetTextSize(TCanvas& Canvas, const std::string& Text) {
  if (Text.empty()) return {};
  TRect r = Rect(0, 0, 1000, 500);
  // The box starts at 0,0, so its measured right and bottom edges are the text's width and height.
  Canvas.DrawText(Text, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return TSize{r.Right, r.Bottom};
}

std::string FitTextToWidth(TCanvas& Canvas, const std::string& Text, int MaxWidth, bool Ellipsis) {
  // A text that fits, at or under MaxWidth, is returned whole. A cut text must come in strictly
  // under MaxWidth once the dots are added.
  if (MaxWidth >= GetTextSize(Canvas, Text).cx) return Text;
  const std::string dots = Ellipsis ? "..." : "";
  const auto fits = [&](const std::string& cut) { return GetTextSize(Canvas, cut + dots).cx < MaxWidth; };
  const std::string cut = LongestFittingPrefix(Text, fits);
  // The whole text minus nothing is no candidate; the empty one is the last.
  if (cut.size() < Text.size() && (!cut.empty() || fits(""))) return cut + dots;
  return Text;
}

TSize DrawHTMLCaption(TCanvas& Canvas, const std::string& Text, TRect R, bool Draw,
                      const TCustomImageList* Images) {
  if (Text.empty()) return {};
  THTMLDrawIn in;
  in.Rect = R;
  in.Images = Images;
  // With Draw false the renderer only measures, and the size it reports is returned.
  in.NoPainting = !Draw;
  in.LinkColor = RGB(0, 0, 255);
  in.HoverColor = clNone;
  in.HoverTextColor = clNone;
  in.ShadowColor = RGB(128, 128, 128);
  THTMLDrawOut out;
  DrawHTMLText(Canvas, Text, in, out);
  return TSize{out.Width, out.Height};
}

int ClassifyEditText(const std::string& Text) {
  const std::string thousand = DropDownThousandSeparator(), decimal = DropDownDecimalSeparator();
  // The result is 0 for an integer, 1 for a number with ',' or '.', 5 for hex that is not an
  // integer, and 2 for anything else, including empty text. For example, "12" gives 0, "1F" gives
  // 5, and "1-2-3" gives 2 because of its two minuses.
  bool isInt = !Text.empty(), isFloat = !Text.empty(), isHex = !Text.empty();
  int prevSeparator = -1, minuses = 0, decimals = 0;
  auto at = [&](size_t i, const std::string& sep) { return !sep.empty() && Text.compare(i, sep.size(), sep) == 0; };
  for (size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    const bool digit = c >= '0' && c <= '9';
    const int pos = int(i) + 1;
    if (c == '-') ++minuses;
    if (at(i, decimal)) ++decimals;
    if (!(digit || c == '-')) isInt = false;
    if (!(digit || c == ',' || c == '-' || c == '.')) isFloat = false;
    if (at(i, thousand)) {
      // Two thousand separators fewer than three characters apart rule out a number. A separator
      // as the first character does too, since prevSeparator starts at -1.
      if (pos - prevSeparator < 3) isFloat = false;
      prevSeparator = pos;
    }
    if (!(digit || c == '-' || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) isHex = false;
  }
  int result = 2;
  if (isHex && !isInt) result = 5;
  if (isInt) result = 0;
  else if (isFloat) result = 1;
  if (minuses > 1 || decimals > 1) result = 2;
  return result;
}

std::string RemoveThousandSeparators(const std::string& Text) {
  const std::string sep = DropDownThousandSeparator();
  // An empty separator would match at every position, so the text is returned as it is.
  if (sep.empty()) return Text;
  std::string out;
  for (size_t i = 0; i < Text.size();) {
    if (Text.compare(i, sep.size(), sep) == 0) {
      i += sep.size();
    } else {
      out += Text[i++];
    }
  }
  return out;
}

int HexDigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  // Characters that are not hex digits count as 0.
  return 0;
}

int32_t HexToInt(const std::string& Text) {
  uint32_t sum = 0, power = 1;
  for (size_t i = Text.size(); i-- > 0;) {
    // Arithmetic is modulo 2^32, so digits beyond the eighth from the right drop out. The unsigned
    // sum is then reinterpreted as signed, so "FFFFFFFF" gives -1.
    sum += uint32_t(HexDigitValue(Text[i])) * power;
    power *= 16;
  }
  return int32_t(sum);
}

bool IsRangeSeparator(char C) { return C == ',' || C == '-' || C == ';'; }

std::string MatchCaseText(const std::string& Text, bool KeepCase) {
  return KeepCase ? Text : UpperCase(Text);
}

std::string MixedCaseText(const std::string& Text) { return ToMixedCase(Text); }

std::string DropDownThousandSeparator() { return plat::CurrentLocale().thousand_separator; }
std::string DropDownDecimalSeparator() { return plat::CurrentLocale().decimal_separator; }

std::string Utf8Char(TKeyChar c) {
  std::string s;
  // Code points below 0x80 take one byte, below 0x800 two, and the rest three.
  if (c < 0x80) s += char(c);
  else if (c < 0x800) s += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
  else s += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
  return s;
}

int Units(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) {
    // Counts UTF-16 code units: each byte that is not a continuation byte counts one, and a
    // four-byte lead counts one more.
    if ((c & 0xC0) != 0x80) ++n;
    if (c >= 0xF0) ++n;
  }
  return n;
}

size_t ByteAt(const std::string& s, int units) {
  size_t i = 0;
  for (int n = 0; i < s.size() && n < units; ++n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The inverse of Units: the byte offset after the given number of UTF-16 units, with a
    // four-byte character using two. It is clamped to the string length.
    const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (c >= 0xF0) ++n;
    i += len;
  }
  return std::min(i, s.size());
}

}  // namespace dropdown
