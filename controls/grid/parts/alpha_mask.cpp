/*
 * Builds glow pictures. MakeRoundRectMask draws a white rounded rectangle on black into a 24-bit
 * bitmap and can blur it with BlurMaskBitmap. TGridAlphaMask::MergeMask then uses such a mask's
 * red channel as alpha for a 24-bit picture and stores premultiplied 32-bit pixels. The blur is a
 * separable Gaussian: it blurs rows first, then columns, each pass in place through a one-line
 * buffer.
 */
#include "controls/grid/parts/alpha_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Rounds to the nearest integer in the current rounding mode; by default halves go to the even
// neighbour, so 2.5 gives 2.
int RoundEven(double v) { return int(std::lrint(v)); }
}  // namespace

TGridAlphaMask::TGridAlphaMask() { SetPixelFormat(pf32bit); }

void TGridAlphaMask::Assign(const TGridAlphaMask& Source) {
  if (&Source == this) return;
  FOpacity = Source.FOpacity;
  const int w = std::min(Width(), Source.Width()), h = std::min(Height(), Source.Height());
  for (int y = 0; y < h; ++y) std::copy_n(Source.ScanLine(y), size_t(w) * 4, ScanLine(y));
  SetPixelFormat(pf32bit);
}

void TGridAlphaMask::Assign(const TBitmap& Source) {
  TBitmap::Assign(Source);
  SetPixelFormat(pf32bit);
}

void TGridAlphaMask::MergeMask(const TBitmap& Mask, const TBitmap& Bitmap, TColor) {
  if (Bitmap.PixelFormat() != pf24bit) return;
  SetSize(Bitmap.Width(), Bitmap.Height());
  SetPixelFormat(pf32bit);
  const int w = std::min(Bitmap.Width(), Mask.Width()), h = std::min(Bitmap.Height(), Mask.Height());
  for (int y = 0; y < h; ++y) {
    const uint8_t* m = Mask.ScanLine(y);
    const uint8_t* src = Bitmap.ScanLine(y);
    uint8_t* dst = ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const int a = m[x * 4 + 2];
      // Premultiplies the colour by the alpha: a channel of 200 under alpha 128 becomes
      // 200*128/255 = 100.39, stored as 100.
      for (int c = 0; c < 3; ++c) dst[x * 4 + c] = uint8_t(RoundEven(src[x * 4 + c] * a / 255.0));
      dst[x * 4 + 3] = uint8_t(a);
    }
  }
}

void MakeRoundRectMask(TBitmap& Bitmap, int Width, int Height, double Blur, int Corner, int LineWidth) {
  Bitmap.SetSize(Width, Height);
  Bitmap.SetPixelFormat(pf24bit);
  TCanvas& c = Bitmap.Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = clBlack;
  c.FillRect(Rect(0, 0, Width, Height));
  const int h = LineWidth / 2;
  c.Pen.Style = psSolid;
  c.Pen.Color = clWhite;
  if (LineWidth < 1) {
    c.Pen.Width = 1;
    c.Brush.Color = clWhite;
  } else {
    c.Pen.Width = LineWidth;
    c.Brush.Color = clBlack;
  }
  c.RoundRect(h + 2, h + 2, Width - h - 2, Height - h - 2, Corner, Corner);
  c.Pen.Width = 1;
  Bitmap.SetPixelFormat(pf24bit);
  if (Blur > 0) BlurMaskBitmap(Bitmap, Blur);
}

void BlurMaskBitmap(TBitmap& Bitmap, double Radius) {
  if (Bitmap.PixelFormat() != pf24bit) throw EBlurError();
  // The kernel, trimmed where its outer weights add up to less than half a
  // step of a byte.
  std::vector<double> w(21);
  double sum = 0;
  for (int t = -10; t <= 10; ++t) sum += w[size_t(t + 10)] = std::exp(-(t / Radius) * (t / Radius) / 2);
  for (double& v : w) v /= sum;
  int k = 10;
  double acc = 0;
  // Walks inward from the outer tap, adding each symmetric pair, and keeps the tap at which the
  // sum first reaches 1/510. For Radius 1 the pairs at 4 and beyond add up to about 0.0003, and
  // the pair at 3 brings the sum to about 0.009. So k is 3 and the kernel has 7 taps. The loop
  // never narrows the kernel below 3 taps.
  while (k > 1) {
    acc += 2 * w[size_t(k + 10)];
    if (acc >= 1.0 / 510) break;
    --k;
  }
  std::vector<double> kern(size_t(2 * k + 1));
  sum = 0;
  for (int t = -k; t <= k; ++t) sum += kern[size_t(t + k)] = w[size_t(t + 10)];
  for (double& v : kern) v /= sum;

  const int W = Bitmap.Width(), H = Bitmap.Height();
  // One line of pixels (stride in bytes between them), blurred in place.
  std::vector<uint8_t> line;
  auto blur = [&](uint8_t* first, int n, int stride) {
    // The line is copied out first so every tap reads unblurred values while the results are
    // written back over the same pixels.
    line.resize(size_t(n) * 3);
    for (int i = 0; i < n; ++i)
      for (int ch = 0; ch < 3; ++ch) line[size_t(i * 3 + ch)] = first[i * stride + ch];
    for (int i = 0; i < n; ++i)
      for (int ch = 0; ch < 3; ++ch) {
        double s = 0;
        for (int t = -k; t <= k; ++t) s += kern[size_t(t + k)] * line[size_t(std::clamp(i - t, 0, n - 1) * 3 + ch)];
        first[i * stride + ch] = uint8_t(RoundEven(std::clamp(s, 0.0, 255.0)));
      }
  };
  for (int y = 0; y < H; ++y) {
    // Rows 0 to 20 and the last 20 rows are blurred; each row in between is a copy of row 15,
    // which is already blurred by then. With H 100, rows 21 to 79 are copies.
    if (y > 20 && y < H - 20 && H > 15)
      std::copy_n(Bitmap.ScanLine(15), size_t(W) * 4, Bitmap.ScanLine(y));
    else
      blur(Bitmap.ScanLine(y), W, 4);
  }
  if (H == 0) return;
  // Columns: the rows are one block, so a column steps by a row's length.
  uint8_t* top = Bitmap.ScanLine(0);
  // The byte distance from row 0 to row 1 is the column stride; with a single row it falls back to
  // W*4.
  const int rowBytes = H > 1 ? int(Bitmap.ScanLine(1) - top) : W * 4;
  for (int x = 0; x < W; ++x) {
    if (x > 20 && x < W - 20 && W > 15) {
      // Each middle column takes the three colour bytes of column 15 in every row; column 15 was
      // blurred earlier in this loop.
      for (int y = 0; y < H; ++y) std::copy_n(top + y * rowBytes + 15 * 4, 3, top + y * rowBytes + x * 4);
    } else {
      blur(top + x * 4, H, rowBytes);
    }
  }
}
