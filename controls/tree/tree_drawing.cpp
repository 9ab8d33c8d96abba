/*
 * Drawing helpers of the tree: measuring, shortening with an ellipsis and word wrapping text on a
 * canvas; alpha blending of 32-bit bitmap rows and rectangles; the rectangles a drag image moves
 * through; and drawing image-list images greyed or tinted. Blending reads pixel rows through
 * GetBitmapBits, which reports a negative height so that GetScanLineAddress treats the bits as
 * top-down. Every row function except the colour one goes through BlendLane, and BlendBitmapRect
 * clips the rectangle to both bitmaps and picks the row function by mode.
 */
#include "controls/tree/tree_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "controls/tree/model/tree_errors.h"
#include "platform/gfx/text_fit.h"

namespace {

// Byte offsets where the characters of a UTF-8 text start, plus its length.
std::vector<size_t> CharStarts(const std::string& s) {
  std::vector<size_t> starts;
  // Skips UTF-8 continuation bytes (10xxxxxx): "aé" (bytes 61 C3 A9) gives 0, 1 and 3.
  for (size_t i = 0; i < s.size(); ++i)
    if ((uint8_t(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

int MeasuredWidth(TCanvas& canvas, const std::string& s, unsigned format) {
  // Starts from a zero rect, so the width is that of the text alone.
  TRect r{};
  MeasureTextRect(canvas, s, r, format);
  return r.Width();
}

// Every byte up to the space, control characters included, counts as blank; bytes of multi-byte
// UTF-8 characters are above it and stay.
std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && uint8_t(s[b]) <= ' ') ++b;
  while (e > b && uint8_t(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// One 16-bit lane of the blend: the weighted sum wraps like the packed
// multiply, the bias saturates around 128, the pack saturates to a byte.
inline uint8_t BlendLane(int d, int s, uint16_t a, int16_t bias) {
  // Each product and the sum are cut to 16 bits. e.g. d 100, s 200, a 128: 12800 + 25600 = 38400,
  // shifted gives 150; bias 0 keeps 150, bias 20 gives 170.
  const uint16_t sum = uint16_t(uint16_t(d * uint16_t(256 - a)) + uint16_t(s * a));
  const int value = sum >> 8;
  int biased = std::clamp(value - 128 + bias, -32768, 32767);
  biased = int16_t(uint16_t(biased + 128));
  return uint8_t(std::clamp(biased, 0, 255));
}

}  // namespace

TRect SortRectCorners(TRect R) {
  if (R.Left > R.Right) std::swap(R.Left, R.Right);
  if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
  return R;
}

void ClipCanvasToRect(TCanvas& Canvas, const TRect& ClipRect, const TRegion* VisibleRegion) {
  TRegion region = TRegion::FromRect(ClipRect);
  if (VisibleRegion) region.Combine(*VisibleRegion, rcAnd);
  Canvas.SetClipRegion(region);
}

void MeasureTextRect(TCanvas& Canvas, const std::string& S, TRect& R, unsigned DrawFormat) {
  // A 1x1 rect at R's top-left; with DT_CALCRECT, DrawText grows it to the text's extent instead
  // of drawing.
  R.Right = R.Left + 1;
  R.Bottom = R.Top + 1;
  Canvas.DrawText(S, R, DrawFormat | DT_CALCRECT);
}

std::string ShortenTextToWidth(TCanvas& Canvas, const std::string& S, int Width, int EllipsisWidth) {
  if (S.empty() || Width <= 0) return {};
  // 0 means not known, so the width of "..." is measured here.
  if (EllipsisWidth == 0) EllipsisWidth = Canvas.TextWidth("...");
  const std::string kept = LongestFittingPrefix(
      S, [&](const std::string& prefix) { return Canvas.TextWidth(prefix) + EllipsisWidth <= Width; });
  // The test asks for prefix width plus EllipsisWidth at most Width, e.g. at most 40 for Width 50
  // and EllipsisWidth 10; when kept is the whole text, it comes back without an ellipsis.
  if (kept.size() == S.size()) return S;
  if (EllipsisWidth < Width) return kept + "...";
  // When the ellipsis alone is at least Width wide, nothing is shown.
  return {};
}

std::string WrapCaptionLines(TCanvas& Canvas, const std::string& S, const TRect& Bounds, bool RightToLeft,
                             unsigned DrawFormat) {
  const std::string text = Trimmed(S);
  if (text.empty()) return {};
  const int maxWidth = Bounds.Right - Bounds.Left;
  std::vector<std::string> words;
  // Splits at single spaces, so two spaces in a row give an empty word.
  for (size_t from = 0;;) {
    const size_t blank = text.find(' ', from);
    words.push_back(text.substr(from, blank == std::string::npos ? std::string::npos : blank - from));
    if (blank == std::string::npos) break;
    from = blank + 1;
  }
  // Reversed words put before the line mean the first line holds the text's last words, each line
  // still in the text's order.
  if (RightToLeft) std::reverse(words.begin(), words.end());
  auto join = [&](const std::string& line, const std::string& word) {
    return RightToLeft ? word + " " + line : line + " " + word;
  };
  std::string result, line;
  int onLine = 0;
  auto endLine = [&] {
    result += line + "\n";
    line.clear();
    onLine = 0;
  };
  for (size_t i = 0; i < words.size();) {
    const std::string candidate = onLine == 0 ? words[i] : join(line, words[i]);
    // A word that fits is added and the next word is taken; one that does not ends a non-empty
    // line and is tried again on a fresh line.
    if (MeasuredWidth(Canvas, candidate, DrawFormat) <= maxWidth) {
      line = candidate;
      ++onLine;
      ++i;
      continue;
    }
    if (onLine > 0) {
      endLine();
      continue;
    }
    // A word wider than the line: its longest fitting piece goes on this
    // line (its start, or its end right to left), the rest comes next.
    const std::string& word = words[i];
    const std::vector<size_t> starts = CharStarts(word);
    const int length = int(starts.size()) - 1;
    auto piece = [&](int n) {
      return RightToLeft ? word.substr(starts[length - n]) : word.substr(0, starts[n]);
    };
    int keep = 1;
    // n stops below length, since the whole word is known not to fit, and at 2; e.g. "abcdef"
    // where only four characters fit tries 5 then 4, puts "abcd" on its own line and leaves "ef"
    // to place next.
    for (int n = length - 1; n >= 2; --n)
      if (MeasuredWidth(Canvas, piece(n), DrawFormat) <= maxWidth) {
        keep = n;
        break;
      }
    // When no piece of two or more characters fits, one character goes on the line anyway, so the
    // loop always advances; a word without characters gives an empty line.
    if (length <= 1) keep = length;
    line = piece(keep);
    endLine();
    std::string rest = RightToLeft ? word.substr(0, starts[length - keep]) : word.substr(starts[keep]);
    if (rest.empty()) ++i;
    else words[i] = rest;
  }
  if (onLine > 0) result += line + "\n";
  // Only the one trailing line break is dropped.
  if (!result.empty() && result.back() == '\n') result.pop_back();
  return result;
}

uint8_t* GetScanLineAddress(uint8_t* Bits, int Width, int Height, int Row) {
  // Rows of 32-bit pixels padded to 32 bits, so the stride is Width * 4: Width 10 gives 40.
  const int stride = ((Width * 32 + 31) & ~31) / 8;
  // A positive Height means bottom-up rows: with Height 5 and Width 10, row 0 is physical row 4 at
  // byte offset 160.
  const int physical = Height > 0 ? Height - Row - 1 : Row;
  return Bits + ptrdiff_t(stride) * physical;
}

uint8_t* GetBitmapBits(TBitmap* Bitmap, int& Width, int& Height) {
  Width = 0;
  Height = 0;
  uint8_t* bits = nullptr;
  if (Bitmap && !Bitmap->Empty()) {
    // 24-bit bitmaps are rejected, since rows are read as 4 bytes per pixel.
    TreeAssert(Bitmap->PixelFormat() != pf24bit, "Alpha blending error: bitmap must use 32 bpp.");
    bits = Bitmap->ScanLine(0);
    Width = Bitmap->Width();
    // Negative, so GetScanLineAddress counts rows down from ScanLine(0) and callers use -Height as
    // the row count.
    Height = -Bitmap->Height();
  }
  TreeAssert(bits != nullptr, "Alpha blending DC error: no bitmap available.");
  return bits;
}

void BlendLineConstantAlpha(const uint8_t* Source, uint8_t* Destination, int Count, int ConstantAlpha,
                            int Bias) {
  const uint16_t a = uint16_t(ConstantAlpha);
  // Count pixels are 4 * Count bytes, alpha included, all with the same weight.
  for (int i = 0; i < Count * 4; ++i) Destination[i] = BlendLane(Destination[i], Source[i], a, int16_t(Bias));
}

void BlendLinePixelAlpha(const uint8_t* Source, uint8_t* Destination, int Count, int Bias) {
  for (int p = 0; p < Count; ++p, Source += 4, Destination += 4) {
    // The weight is the source pixel's own alpha, its fourth byte.
    const uint16_t a = Source[3];
    for (int c = 0; c < 4; ++c) Destination[c] = BlendLane(Destination[c], Source[c], a, int16_t(Bias));
  }
}

void BlendLineMasterAlpha(const uint8_t* Source, uint8_t* Destination, int Count, int ConstantAlpha,
                          int Bias) {
  for (int p = 0; p < Count; ++p, Source += 4, Destination += 4) {
    // Source alpha scaled by ConstantAlpha: 255 and 128 give 32640 >> 8 = 127.
    const uint16_t a = uint16_t(uint16_t(Source[3] * uint16_t(ConstantAlpha)) >> 8);
    for (int c = 0; c < 4; ++c) Destination[c] = BlendLane(Destination[c], Source[c], a, int16_t(Bias));
  }
}

void BlendLineMasterAlphaColor(uint8_t* Destination, int Count, int ConstantAlpha, TColor Color) {
  // In the pixels' byte order (blue, green, red, alpha); the alpha byte is blended toward 0.
  const uint8_t color[4] = {uint8_t(GetBValue(Color)), uint8_t(GetGValue(Color)), uint8_t(GetRValue(Color)),
                            0};
  const uint16_t a = uint16_t(ConstantAlpha);
  // No bias and no saturation: a 128, destination 100 and colour 200 give (12800 + 25600) >> 8 =
  // 150.
  for (int p = 0; p < Count; ++p, Destination += 4)
    for (int c = 0; c < 4; ++c)
      Destination[c] =
          uint8_t(uint16_t(uint16_t(Destination[c] * uint16_t(256 - a)) + uint16_t(color[c] * a)) >> 8);
}

void BlendBitmapRect(TBitmap* Source, TBitmap* Destination, TRect R, TPoint Target, TBlendRectMode Mode,
                     int ConstantAlpha, int Bias) {
  if (R.IsEmpty()) return;
  int dw = 0, dh = 0;
  uint8_t* dest = GetBitmapBits(Destination, dw, dh);
  if (Mode == brmUniformColor) {
    // In this mode Bias carries the colour; masking to 24 bits turns clNone into 0xFFFFFF and
    // clDefault into 0.
    const TColor color = TColor(ColorToBlendValue(Bias) & 0xFFFFFF);
    const int left = std::max(R.Left, 0), right = std::min(R.Right, dw);
    // Rows and columns are clipped to the destination; its alpha bytes are saved and written back,
    // so only colour changes.
    for (int y = std::max(R.Top, 0); y < std::min(R.Bottom, -dh) && left < right; ++y) {
      uint8_t* row = GetScanLineAddress(dest, dw, dh, y) + left * 4;
      const int count = right - left;
      std::vector<uint8_t> alpha(count);
      for (int x = 0; x < count; ++x) alpha[x] = row[x * 4 + 3];
      BlendLineMasterAlphaColor(row, count, ConstantAlpha, color);
      for (int x = 0; x < count; ++x) row[x * 4 + 3] = alpha[x];
    }
    EndMmxBlending();
    return;
  }
  int sw = 0, sh = 0;
  uint8_t* source = GetBitmapBits(Source, sw, sh);
  if (Source == Destination) dest = source;
  // Only the part that lies in both bitmaps is blended.
  const int fromX = std::max({0, -R.Left, -Target.X});
  // e.g. R.Left -3, Target.X 2, R width 10, source width 20, destination width 8: fromX 3, toX
  // min(10, 23, 6) = 6, so three pixels per row are blended.
  const int toX = std::min({R.Width(), sw - R.Left, dw - Target.X});
  for (int y = std::max({0, -R.Top, -Target.Y}); y < std::min({R.Height(), -sh - R.Top, -dh - Target.Y});
       ++y) {
    if (fromX >= toX) break;
    const uint8_t* s = GetScanLineAddress(source, sw, sh, R.Top + y) + (R.Left + fromX) * 4;
    uint8_t* d = GetScanLineAddress(dest, dw, dh, Target.Y + y) + (Target.X + fromX) * 4;
    const int count = toX - fromX;
    switch (Mode) {
      case brmUniform:
        BlendLineConstantAlpha(s, d, count, ConstantAlpha, Bias);
        break;
      case brmSourceAlpha:
        BlendLinePixelAlpha(s, d, count, Bias);
        break;
      // Every other mode weights each source pixel's alpha by ConstantAlpha.
      default:
        BlendLineMasterAlpha(s, d, count, ConstantAlpha, Bias);
        break;
    }
  }
  EndMmxBlending();
}

uint32_t ColorToBlendValue(TColor Color) {
  // clNone and clDefault are not colours, so they get values outside the 24-bit RGB range.
  if (Color == clNone) return 0xFFFFFFFFu;
  if (Color == clDefault) return 0xFF000000u;
  return uint32_t(ColorToRGB(Color));
}

void StretchBitmapToCanvas(TCanvas& Canvas, const TRect& R, const TBitmap& Bitmap) {
  Canvas.StretchDraw(R, Bitmap);
}

bool CpuSupportsMmx() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("mmx");
#else
  // The blending rows are plain code that gives the same bytes anywhere.
  return true;
#endif
}

void ComputeDragMoveRects(int W, int H, int DX, int DY, TRect& Clip, TRect& Scroll, TRect& StripA,
                          TRect& StripB, TRect& StripC, TRect& StripD) {
  const int a = std::abs(DX), b = std::abs(DY);
  // Rects not assigned keep the caller's values: with DY 0, StripA and StripC are left alone; with
  // DX 0, StripB and StripD.
  Clip = Rect(0, 0, W, H);
  if (DX > 0) {
    if (DY != 0) {
      Scroll = Rect(0, DY > 0 ? 0 : b, W - a, DY > 0 ? H - b : H);
      StripA = Rect(W - a, 0, a, H);
      StripB = Rect(0, DY > 0 ? H - b : 0, W - a, b);
      StripC = Rect(a, DY > 0 ? 0 : H - b, W - a, b);
      StripD = Rect(0, 0, a, H);
    } else {
      Scroll = Rect(0, 0, W - a, H);
      StripB = Rect(W - a, 0, a, H);
      StripD = Rect(0, 0, a, H);
    }
  } else if (DX < 0) {
    if (DY != 0) {
      Scroll = Rect(a, DY < 0 ? b : 0, W, H);
      StripA = Rect(a, DY > 0 ? H - b : 0, W - a, b);
      StripB = Rect(0, 0, a, H);
      StripC = Rect(W - a, 0, a, H);
      StripD = Rect(0, DY > 0 ? 0 : H - b, W - a, b);
    } else {
      Scroll = Rect(a, 0, W, H);
      StripB = Rect(0, 0, a, H);
      StripD = Rect(W - a, 0, a, H);
    }
  } else {
    Scroll = Rect(0, DY >= 0 ? 0 : b, W, DY >= 0 ? H - b : H);
    StripA = Rect(0, DY >= 0 ? H - b : 0, W, b);
    StripC = Rect(0, DY >= 0 ? 0 : H - b, W, b);
  }
}

void DrawImageGrayed(const TCustomImageList& ImageList, TCanvas& Canvas, int X, int Y, int Index) {
  ImageList.Draw(Canvas, X, Y, Index, false);
}

void DrawImageBlended(const TCustomImageList& ImageList, TCanvas& Canvas, int X, int Y, int Index,
                      TColor BlendColor, bool Enabled) {
  // An out-of-range index draws nothing.
  if (Index < 0 || Index >= ImageList.Count()) return;
  constexpr TColor kKey = clFuchsia;
  TBitmap image(ImageList.Width(), ImageList.Height());
  image.Canvas().Brush.Color = kKey;
  image.Canvas().FillRect(Rect(0, 0, image.Width(), image.Height()));
  ImageList.Draw(image.Canvas(), 0, 0, Index, Enabled);
  const TColor blend = ColorToRGB(BlendColor);
  for (int y = 0; y < image.Height(); ++y) {
    uint8_t* row = image.ScanLine(y);
    for (int x = 0; x < image.Width(); ++x, row += 4) {
      // Pixels still of the key colour were not drawn by the image and stay transparent in
      // DrawTransparent; the rest are blended halfway (weight 128) toward BlendColor.
      if (RGB(row[2], row[1], row[0]) == kKey) continue;
      BlendLineMasterAlphaColor(row, 1, 128, blend);
      row[3] = 255;  // the bitmap stays opaque
    }
  }
  Canvas.DrawTransparent(X, Y, image, kKey);
}

void DrawImageState(const TCustomImageList& ImageList, int Index, TCanvas& Canvas, int X, int Y,
                    unsigned /*Style*/, bool Enabled) {
  // Disabled images go through DrawImageGrayed, which asks the list to draw them disabled.
  if (Enabled) ImageList.Draw(Canvas, X, Y, Index, true);
  else DrawImageGrayed(ImageList, Canvas, X, Y, Index);
}
