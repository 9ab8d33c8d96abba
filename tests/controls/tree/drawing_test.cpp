// The free drawing routines: text shortening and wrapping measured with the
// canvas's own font, the blend formulas byte by byte, bitmap rows.
#include <gtest/gtest.h>

#include "controls/tree/model/tree_errors.h"
#include "controls/tree/tree_drawing.h"

namespace {

struct Surface {
  TBitmap bmp{200, 40};
  TCanvas& c = bmp.Canvas();
  int W(const std::string& s) { return c.TextWidth(s); }
};

}  // namespace

TEST(LazyTreeDrawing, ShortenTextToWidth) {
  Surface s;
  const int dots = s.W("...");
  const std::string text = "Gateway";
  struct Case {
    int width, ellipsis;
    std::string expected;
  } cases[] = {
      {0, 0, ""},
      {s.W(text) + dots, 0, text},  // fits even with the ellipsis width added
      {s.W("Gate") + dots, 0, "Gate..."},
      {s.W("Gate") + dots + 1, 0, "Gate..."},
      {dots, 0, ""},                // room for the dots only
      {dots - 1, 0, ""},            // narrower than the ellipsis
      {s.W("Ga") + 5, 5, "Ga..."},  // the caller's ellipsis width
  };
  for (const Case& k : cases)
    EXPECT_EQ(ShortenTextToWidth(s.c, text, k.width, k.ellipsis), k.expected) << k.width;
  EXPECT_EQ(ShortenTextToWidth(s.c, "", 100), "");
  // Characters are never split.
  EXPECT_EQ(ShortenTextToWidth(s.c, "ääää", s.W("ää") + dots), "ää...");
}

TEST(LazyTreeDrawing, WrapCaptionLines) {
  Surface s;
  auto wrap = [&](const std::string& t, int width, bool rtl = false) {
    return WrapCaptionLines(s.c, t, Rect(10, 0, 10 + width, 20), rtl, DT_SINGLELINE);
  };
  EXPECT_EQ(wrap("ab cd", s.W("ab cd")), "ab cd");
  EXPECT_EQ(wrap("  ab cd  ", s.W("ab cd") - 1), "ab\ncd");
  EXPECT_EQ(wrap("   ", 50), "");
  // An overlong word is cut into pieces of the longest length that fits.
  EXPECT_EQ(wrap("abcdef", std::max(s.W("abc"), s.W("def"))), "abc\ndef");
  EXPECT_EQ(wrap("xy abcdefg", s.W("abcd")), "xy\nabcd\nefg");
  // Nothing fits: one character a line.
  EXPECT_EQ(wrap("abc", 1), "a\nb\nc");
  // Right to left the first line holds the end of the text.
  EXPECT_EQ(wrap("ab cd ef", s.W("cd ef"), true), "cd ef\nab");
  EXPECT_EQ(wrap("abcdef", std::max(s.W("abc"), s.W("def")), true), "def\nabc");
}

TEST(LazyTreeDrawing, BlendRowsFollowTheIntegerFormulas) {
  const uint8_t src[8] = {200, 100, 0, 255, 10, 20, 30, 128};
  struct Case {
    const char* name;
    int alpha, bias;
    uint8_t d, expected0;  // destination byte, blended with source byte 200
  } cases[] = {
      {"alpha 0 keeps", 0, 0, 77, 77},
      {"alpha 255 is not quite the source", 255, 0, 0, uint8_t((0 + 255 * 200) / 256)},
      {"alpha 256 is the source", 256, 0, 50, 200},
      {"half", 128, 0, 100, uint8_t((100 * 128 + 200 * 128) / 256)},
      {"bias adds", 0, 10, 77, 87},
      {"bias saturates high", 0, 300, 77, 255},
      {"bias saturates low", 0, -300, 77, 0},
  };
  for (const Case& k : cases) {
    uint8_t dest[8] = {k.d, k.d, k.d, k.d, k.d, k.d, k.d, k.d};
    BlendLineConstantAlpha(src, dest, 2, k.alpha, k.bias);
    EXPECT_EQ(dest[0], k.expected0) << k.name;
    for (int i = 0; i < 8; ++i) {
      const int v = std::clamp((k.d * (256 - k.alpha) + src[i] * k.alpha) / 256 + k.bias, 0, 255);
      EXPECT_EQ(dest[i], v) << k.name << " byte " << i;
    }
  }
  // Each pixel's own alpha; scaled by a master alpha.
  uint8_t dest[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  BlendLinePixelAlpha(src, dest, 2, 0);
  EXPECT_EQ(dest[0], 200 * 255 / 256);
  EXPECT_EQ(dest[4], 10 * 128 / 256);
  uint8_t dest2[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  BlendLineMasterAlpha(src, dest2, 2, 128, 0);
  EXPECT_EQ(dest2[0], 200 * ((255 * 128) >> 8) / 256);
  EXPECT_EQ(dest2[4], 10 * ((128 * 128) >> 8) / 256);
  // Toward a colour (00BBGGRR) in pixel byte order, the alpha byte toward 0.
  uint8_t px[4] = {100, 100, 100, 255};
  BlendLineMasterAlphaColor(px, 1, 64, RGB(255, 0, 10));
  EXPECT_EQ(px[0], (100 * 192 + 10 * 64) / 256);   // blue
  EXPECT_EQ(px[1], (100 * 192) / 256);             // green
  EXPECT_EQ(px[2], (100 * 192 + 255 * 64) / 256);  // red
  EXPECT_EQ(px[3], (255 * 192) / 256);
}

TEST(LazyTreeDrawing, BlendBitmapRect) {
  TBitmap src(4, 4), dst(4, 4);
  src.SetPixelFormat(pf32bit);
  dst.SetPixelFormat(pf32bit);
  src.Canvas().Brush.Color = clBlack;
  src.Canvas().FillRect(Rect(0, 0, 4, 4));
  dst.Canvas().Brush.Color = clWhite;
  dst.Canvas().FillRect(Rect(0, 0, 4, 4));
  BlendBitmapRect(&src, &dst, Rect(1, 1, 1, 3), Point(0, 0), brmUniform, 128, 0);  // empty
  EXPECT_EQ(dst.Pixel(0, 0), clWhite);
  BlendBitmapRect(&src, &dst, Rect(0, 0, 2, 1), Point(2, 3), brmUniform, 128, 0);
  EXPECT_EQ(dst.Pixel(2, 3), RGB(127, 127, 127));
  EXPECT_EQ(dst.Pixel(3, 3), RGB(127, 127, 127));
  EXPECT_EQ(dst.Pixel(1, 3), clWhite);
  EXPECT_EQ(dst.Pixel(2, 2), clWhite);
  // Toward a colour; only the destination is used, and stays opaque.
  BlendBitmapRect(nullptr, &dst, Rect(0, 0, 1, 1), Point(0, 0), brmUniformColor, 256, clRed);
  EXPECT_EQ(dst.Pixel(0, 0), clRed);
  EXPECT_EQ(dst.ScanLine(0)[3], 255);
  // A rectangle reaching out of the bitmaps blends only what lies inside.
  BlendBitmapRect(&src, &dst, Rect(-2, -2, 10, 10), Point(-2, -2), brmUniform, 256, 0);
  EXPECT_EQ(dst.Pixel(3, 3), clBlack);
  TBitmap none, deep(2, 2);
  deep.SetPixelFormat(pf24bit);
  EXPECT_THROW(BlendBitmapRect(&src, &none, Rect(0, 0, 1, 1), Point(0, 0), brmUniform, 1, 0),
               EAssertionFailed);
  EXPECT_THROW(BlendBitmapRect(&src, &deep, Rect(0, 0, 1, 1), Point(0, 0), brmUniform, 1, 0),
               EAssertionFailed);
}

TEST(LazyTreeDrawing, ScanLinesColoursAndDragStrips) {
  uint8_t bits[3 * 4 * 2] = {};
  EXPECT_EQ(GetScanLineAddress(bits, 3, 2, 0), bits + 12);  // bottom-up
  EXPECT_EQ(GetScanLineAddress(bits, 3, -2, 0), bits);
  EXPECT_EQ(ColorToBlendValue(clNone), 0xFFFFFFFFu);
  EXPECT_EQ(ColorToBlendValue(clDefault), 0xFF000000u);
  EXPECT_EQ(ColorToBlendValue(RGB(1, 2, 3)), 0x030201u);
  EXPECT_EQ(SortRectCorners(Rect(5, 6, 1, 2)), Rect(1, 2, 5, 6));

  const TRect keep = Rect(-1, -1, -1, -1);
  struct Case {
    int dx, dy;
    TRect scroll, a, b, c, d;
  } cases[] = {
      {3, 2, Rect(0, 0, 7, 6), Rect(7, 0, 3, 8), Rect(0, 6, 7, 2), Rect(3, 0, 7, 2), Rect(0, 0, 3, 8)},
      {3, 0, Rect(0, 0, 7, 8), keep, Rect(7, 0, 3, 8), keep, Rect(0, 0, 3, 8)},
      {-3, -2, Rect(3, 2, 10, 8), Rect(3, 0, 7, 2), Rect(0, 0, 3, 8), Rect(7, 0, 3, 8), Rect(0, 6, 7, 2)},
      {-3, 0, Rect(3, 0, 10, 8), keep, Rect(0, 0, 3, 8), keep, Rect(7, 0, 3, 8)},
      {0, -2, Rect(0, 2, 10, 8), Rect(0, 0, 10, 2), keep, Rect(0, 6, 10, 2), keep},
  };
  for (const Case& k : cases) {
    TRect clip = keep, scroll = keep, a = keep, b = keep, c = keep, d = keep;
    ComputeDragMoveRects(10, 8, k.dx, k.dy, clip, scroll, a, b, c, d);
    EXPECT_EQ(clip, Rect(0, 0, 10, 8));
    EXPECT_EQ(scroll, k.scroll) << k.dx << "," << k.dy;
    EXPECT_EQ(a, k.a) << k.dx << "," << k.dy;
    EXPECT_EQ(b, k.b) << k.dx << "," << k.dy;
    EXPECT_EQ(c, k.c) << k.dx << "," << k.dy;
    EXPECT_EQ(d, k.d) << k.dx << "," << k.dy;
  }
}
