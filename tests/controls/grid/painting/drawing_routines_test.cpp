/*
 * Checks the grid's drawing routines by painting into bitmaps and reading the pixels back. The
 * routines covered are plain and styled progress bars, a progress pie, a range indicator, cell
 * shapes, rating stars, a small triangle, an error underline, in-cell buttons and transparent
 * bitmaps. Board pre-fills its bitmap with kBack, so any pixel still of that colour was left
 * untouched; Count and SameAs compare areas and whole boards. The expected pixels sit at edges
 * worked out from each routine's geometry, as noted beside the cases.
 */
#include <gtest/gtest.h>

#include "controls/grid/painting/drawing_routines.h"

namespace {

// No routine is given this colour, so finding it means a pixel was not painted.
constexpr TColor kBack = 0x123456;

struct Board {
  TBitmap bmp;
  TCanvas& cv;
  // cv binds to bmp's canvas, which is safe to reference because bmp is declared first and so is
  // built first.
  explicit Board(int w = 130, int h = 40) : bmp(w, h), cv(bmp.Canvas()) {
    cv.Brush.Color = kBack;
    cv.FillRect(Rect(0, 0, w, h));
  }
  TColor At(int x, int y) const { return bmp.Pixel(x, y); }
  // Counts the pixels of colour c within r, with the right and bottom edges excluded.
  int Count(const TRect& r, TColor c) const {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += bmp.Pixel(x, y) == c;
    return n;
  }
  bool SameAs(const Board& o) const {
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (bmp.Pixel(x, y) != o.bmp.Pixel(x, y)) return false;
    return true;
  }
};

// The bar's rectangle is 100 pixels wide, so with the default range of 0 to 100 one unit is one
// pixel.
void Bar(Board& b, double pos, const std::string& format, int min = 0, int max = 100,
         TColor border = clBlue) {
  b.cv.Font.SetColor(clBlack);
  DrawProgressBar(b.cv, Rect(10, 10, 110, 30), clRed, clWhite, clLime, clBlack, pos, 0, 0, min, max, format,
                  border, false);
}

TEST(DrawProgressBar, BarEdgeTextBorderAndRing) {
  Board b;
  // 50.4 % of the 100-pixel width gives a complete part of 50 pixels, from x 10 to 59.
  Bar(b, 50.4, "");
  EXPECT_EQ(b.At(12, 11), clRed);   // complete part, left of the text
  EXPECT_EQ(b.At(59, 11), clRed);   // bar edge at 10 + 50
  EXPECT_EQ(b.At(60, 11), clLime);  // uncomplete part
  EXPECT_EQ(b.At(108, 28), clLime);
  EXPECT_EQ(b.At(9, 15), clBlue);  // border one pixel out
  EXPECT_EQ(b.At(110, 15), clBlue);
  EXPECT_EQ(b.At(8, 15), kBack);                          // ring in the canvas's former brush colour
  EXPECT_GT(b.Count(Rect(10, 10, 60, 30), clWhite), 0);   // text in the complete colour left of the edge
  EXPECT_GT(b.Count(Rect(60, 10, 110, 30), clBlack), 0);  // and in the other colour right of it

  Board full;  // beyond the range: full bar, the value still shown
  Bar(full, 150, "%d", 0, 100);
  EXPECT_EQ(full.At(108, 11), clRed);
  Board empty;
  // A value below the minimum leaves no complete part.
  Bar(empty, -20, "%d");
  EXPECT_EQ(empty.At(11, 11), clLime);

  Board noBorder;
  Bar(noBorder, 50, "", 0, 100, clNone);
  EXPECT_EQ(noBorder.At(9, 15), kBack);
}

TEST(DrawProgressBar, FormatTakesTheRoundedValueOnlyForIntegerConversions) {
  Board plain, integer, real, noSpan;
  Bar(plain, 50.4, "");
  Bar(integer, 50.4, "%d%%");  // "50%", like the empty format
  // The integer conversion receives the value rounded to 50, so the picture is identical to the
  // one for the default text.
  EXPECT_TRUE(integer.SameAs(plain));
  Bar(real, 50.4, "%.1f%%");  // "50.4%"
  EXPECT_FALSE(real.SameAs(plain));
  Bar(noSpan, 5, "%d", 5, 5);  // no span: 0 %, no division by zero
  EXPECT_EQ(noSpan.At(11, 11), clLime);
  Board literalD;  // a "d" in the text is no integer conversion
  // Only the conversion letter counts, so "%.1f" followed by a later d still formats the real
  // value.
  Bar(literalD, 50.4, "%.1f done");
  EXPECT_FALSE(literalD.SameAs(plain));
}

TEST(DrawStyledProgressBar, BlocksStackedSmoothAndEmpty) {
  TStyledProgress p;
  p.Level0Color = clRed;
  p.Level1Color = clLime;
  p.Level2Color = clYellow;
  p.Level3Color = clBlue;
  p.Level1Perc = 30;
  p.Level2Perc = 70;
  p.BorderColor = clBlack;
  p.ShowBorder = true;
  p.UnCompleteColor = clWhite;
  // Inside the one-pixel border the bar is 100 pixels wide, so one percent equals one pixel.
  const TRect r = Rect(0, 0, 102, 10);  // q = 100

  Board blocks;  // t = 20: two blocks, 20 mod 9 = 2 gives no partial block
  DrawStyledProgressBar(blocks.cv, r, 20, p);
  const std::pair<int, TColor> row[] = {{1, clWhite}, {2, clRed},  {8, clRed},    {9, clWhite},
                                        {11, clRed},  {17, clRed}, {18, clWhite}, {21, clWhite}};
  // Each block is 7 pixels wide with a 2-pixel gap after it, starting at x 2: the first spans 2 to
  // 8, the second 11 to 17.
  for (auto [x, c] : row) EXPECT_EQ(blocks.At(x, 5), c) << "x " << x;
  EXPECT_EQ(blocks.At(5, 1), clWhite);  // blocks keep a row free at top and bottom
  EXPECT_EQ(blocks.At(0, 5), clBlack);
  EXPECT_EQ(blocks.At(101, 5), clBlack);

  Board stacked;  // 30 + 40 + 30 = q; the third segment in the last level's colours
  p.Stacked = true;
  // At 100, the stack shows 30 in level 0, 40 in level 1 and the remaining 30 in level 3.
  DrawStyledProgressBar(stacked.cv, r, 100, p);
  EXPECT_EQ(stacked.At(30, 5), clRed);
  EXPECT_EQ(stacked.At(31, 5), clLime);
  EXPECT_EQ(stacked.At(70, 5), clLime);
  EXPECT_EQ(stacked.At(71, 5), clBlue);
  EXPECT_EQ(stacked.At(100, 5), clBlue);
  EXPECT_EQ(stacked.At(101, 5), clBlack);

  Board smooth;  // one bar; 80 % is below 100 so the third pair
  p.Stacked = false;
  p.CompletionSmooth = true;
  DrawStyledProgressBar(smooth.cv, r, 80, p);
  // 80 lies between Level2Perc 70 and 100, so the whole bar takes level 2's colour up to x 80, and
  // the smooth fill reaches row 1, unlike the blocks.
  EXPECT_EQ(smooth.At(80, 1), clYellow);
  EXPECT_EQ(smooth.At(81, 5), clWhite);

  Board none;  // nothing done: background, outline and "0%"
  p.ShowPercentage = true;
  p.CompleteFontColor = clRed;
  DrawStyledProgressBar(none.cv, Rect(0, 0, 102, 20), 0, p);
  EXPECT_EQ(none.At(0, 0), clBlack);
  EXPECT_EQ(none.At(5, 5), clWhite);
  // The percentage text is drawn in CompleteFontColor even when nothing is done.
  EXPECT_GT(none.Count(Rect(30, 1, 70, 19), clRed), 0);
}

TEST(DrawProgressPie, SectorClockwiseFromTwelve) {
  auto pie = [](int percent) {
    auto b = std::make_unique<Board>(30, 30);
    b->cv.Brush.Color = clWhite;
    // The unfilled part of the pie comes out in the brush colour set just before the call.
    DrawProgressPie(b->cv, Rect(0, 0, 21, 21), clRed, percent, false);
    return b;
  };
  auto zero = pie(0);
  EXPECT_EQ(zero->At(10, 5), TColor(0x808080));  // the twelve o'clock radius
  EXPECT_EQ(zero->At(14, 6), clWhite);
  EXPECT_EQ(zero->At(6, 14), clWhite);
  auto quarter = pie(25);
  // A quarter fills only the upper right, so the upper left and lower left stay white.
  EXPECT_EQ(quarter->At(14, 6), clRed);
  EXPECT_EQ(quarter->At(6, 14), clWhite);
  EXPECT_EQ(quarter->At(6, 6), clWhite);
  auto full = pie(100);
  EXPECT_EQ(full->At(14, 6), clRed);
  EXPECT_EQ(full->At(6, 14), clRed);
  EXPECT_EQ(full->At(6, 6), clRed);
  // Pixels outside the 21 x 21 rectangle are left untouched.
  EXPECT_EQ(full->At(25, 25), kBack);
}

TEST(DrawRangeIndicator, HalfBarsFromTheCentre) {
  struct Case {
    int value;
    int fromX, toX;  // filled columns, [from, to)
    TColor c;
  } cases[] = {
      {5, 22, 42, clLime}, {50, 22, 42, clLime}, {-5, 2, 22, clRed}, {-2, 14, 22, clRed}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    Board b(50, 12);
    DrawRangeIndicator(b.cv, Rect(0, 0, 44, 12), c.value, 5, false, clRed, clLime);
    const int filled = b.Count(Rect(0, 0, 50, 12), c.c);
    if (c.toX == 0) {
      EXPECT_EQ(b.Count(Rect(0, 0, 50, 12), kBack), 50 * 12) << c.value;
      continue;
    }
    // Each filled column is 8 pixels high.
    EXPECT_EQ(filled, (c.toX - c.fromX) * 8) << c.value;
    EXPECT_EQ(b.At(c.fromX, 5), c.c) << c.value;
    EXPECT_EQ(b.At(c.toX - 1, 5), c.c) << c.value;
  }
  Board zeroRange(50, 12);  // no range: nothing, and no division by zero
  DrawRangeIndicator(zeroRange.cv, Rect(0, 0, 44, 12), 3, 0, true, clRed, clLime);
  EXPECT_EQ(zeroRange.Count(Rect(0, 0, 50, 12), kBack), 50 * 12);
}

TEST(DrawCellShape, ShapesInTheirBox) {
  struct Px {
    int x, y;
    TColor c;
  };
  struct Case {
    TCellShape shape;
    int w, h;
    std::vector<Px> px;
  } cases[] = {
      {csCircle, 20, 10, {{5, 5, clRed}, {15, 5, kBack}}},                 // 10 x 10 circle
      {csSquare, 20, 10, {{1, 1, clBlue}, {5, 5, clRed}, {9, 5, kBack}}},  // (1, 1, 9, 9)
      {csRectangle, 20, 10, {{18, 8, clBlue}, {19, 5, kBack}, {10, 5, clRed}}},
      {csTriangleUp, 16, 16, {{8, 10, clRed}, {1, 2, kBack}}},
      {csTriangleDown, 16, 16, {{8, 4, clRed}, {1, 14, kBack}}},
      {csLineVert, 16, 16, {{8, 3, clBlue}, {6, 3, kBack}}},
      {csLineHorz, 16, 16, {{3, 8, clBlue}, {3, 6, kBack}}},
      {csStar, 16, 16, {{8, 8, clRed}, {1, 1, kBack}, {15, 15, kBack}}},
      {csHalfStar, 16, 16, {{6, 8, clRed}, {11, 8, kBack}}},
      {csArrowUp, 16, 16, {{8, 12, clRed}, {1, 12, kBack}}},
      {csArrowRight, 16, 16, {{3, 8, clRed}, {3, 1, kBack}}},
      {TCellShape(19), 16, 16, {{8, 8, kBack}}},
  };
  for (const Case& c : cases) {
    Board b(30, 30);
    // Shapes fill in the first colour and outline in the second, as the square's border at (1, 1)
    // and the blue lines show.
    DrawCellShape(b.cv, 0, 0, c.w, c.h, c.shape, clRed, clBlue);
    for (const Px& p : c.px)
      EXPECT_EQ(b.At(p.x, p.y), p.c) << "shape " << c.shape << " at " << p.x << "," << p.y;
  }
}

TEST(DrawRating, FullHalfAndEmptyStars) {
  Board b(100, 20);
  DrawRating(b.cv, 0, 0, 1.7, 3, clRed, clSilver);  // 1.7 counts as 1.5
  EXPECT_EQ(b.At(8, 8), clRed);
  // Stars are 18 pixels apart; the second star's left half is red and its right half silver, and
  // the third star is all silver.
  EXPECT_EQ(b.At(18 + 6, 8), clRed);
  EXPECT_EQ(b.At(18 + 11, 8), clSilver);
  EXPECT_EQ(b.At(36 + 8, 8), clSilver);
}

TEST(DrawDownTriangle, SmallFilledTriangle) {
  Board b(20, 20);
  // The triangle's top row lies at y 10 around x 10 and narrows downward; nothing is drawn above
  // it or at y 14.
  DrawDownTriangle(b.cv, 10, 10, clRed);
  EXPECT_EQ(b.At(10, 10), clRed);
  EXPECT_EQ(b.At(8, 10), clRed);
  EXPECT_EQ(b.At(10, 11), clRed);
  EXPECT_EQ(b.At(10, 14), kBack);
  EXPECT_EQ(b.At(10, 9), kBack);
}

TEST(DrawErrorUnderline, ZigzagUnderTheFaultyCharacters) {
  Board b(200, 30);
  b.cv.Font.SetName("Sans");
  b.cv.Font.SetSize(9);
  const int charsBefore = b.cv.TextWidth("abc"), charsTo = b.cv.TextWidth("abcdef");
  DrawErrorUnderline(nullptr, b.cv, "abcdefghij", Rect(10, 0, 190, 20), 10, 3, 4);
  EXPECT_EQ(b.Count(Rect(0, 0, 10 + charsBefore, 30), clRed), 0);
  // The zigzag begins where the text before the faulty characters ends, and nothing is drawn from
  // 12 pixels after their end onward.
  EXPECT_GT(b.Count(Rect(10 + charsBefore, 10, 10 + charsTo + 1, 20), clRed), 0);
  EXPECT_EQ(b.Count(Rect(10 + charsTo + 12, 0, 200, 30), clRed), 0);

  Board past(200, 30);  // an error at the end of the text lies after the last character
  past.cv.Font = b.cv.Font;
  // Here the error lies at the end of the three-character text, so the zigzag starts 4 pixels past
  // the last character.
  DrawErrorUnderline(nullptr, past.cv, "abc", Rect(10, 0, 190, 20), 10, 3, 2);
  EXPECT_EQ(past.Count(Rect(0, 0, 10 + charsBefore + 4, 30), clRed), 0);
  EXPECT_GT(past.Count(Rect(10 + charsBefore + 4, 10, 200, 20), clRed), 0);
}

// Each state has its own triple of distinct colours, so a pixel's colour shows both the state and
// the role of the tone that drew it.
TColorTones Tones() {
  TColorTones t;
  t.Background = {0x010101, 0x020202, 0x030303};
  t.Hover = {0x111111, 0x121212, 0x131313};
  t.Selected = {0x212121, 0x222222, 0x232323};
  t.Disabled = {0x313131, 0x323232, 0x333333};
  return t;
}

TEST(InCellButtons, ColourTones) {
  const TColorTones t = Tones();
  // States 0 to 3 take the Background, Hover, Selected and Disabled brushes in that order.
  for (int state = 0; state < 4; ++state) {
    const TColor brush[] = {0x010101, 0x111111, 0x212121, 0x313131};
    Board combo(40, 20);  // B = (21, 1, 38, 19), left edge moved to 24
    // Style 3 is the one painted from the tones; the other styles are only checked for staying
    // inside their box.
    DrawComboButton(combo.cv, Rect(0, 0, 40, 20), 3, state, t);
    EXPECT_EQ(combo.At(24, 5), brush[state]);
    EXPECT_EQ(combo.At(23, 5), kBack);
    EXPECT_EQ(combo.At(25, 5), TColor(0x020202));  // separator in the background border colour
    EXPECT_EQ(combo.At(32, 9), TColor(0x030303));  // arrow in the background text colour
    EXPECT_EQ(combo.At(37, 18), brush[state]);
    EXPECT_EQ(combo.At(38, 5), kBack);

    Board face(40, 20);
    DrawButtonFace(face.cv, Rect(2, 2, 30, 18), 3, state, t);
    EXPECT_EQ(face.At(10, 10), brush[state]);
    // The face's edge takes the state's own border tone, which in these tones is one step above
    // its brush.
    EXPECT_EQ(face.At(2, 2), TColor(brush[state] + 0x010101));  // its own border colour

    Board spin(40, 20);  // B = (24, -1, 39, 19), mid 9: up above, down below row 9
    DrawSpinButtons(spin.cv, Rect(0, 0, 40, 20), 3, state, t);
    EXPECT_EQ(spin.At(25, 0), brush[state]);
    // Row 9 is the split between the up and down halves and stays unpainted.
    EXPECT_EQ(spin.At(25, 9), kBack);
    EXPECT_EQ(spin.At(25, 12), brush[state]);
    EXPECT_EQ(spin.At(31, 3), clBlack);
    EXPECT_EQ(spin.At(31, 11), clBlack);
  }
}

TEST(InCellButtons, ThemedClassicAndFlatDrawInTheirBox) {
  for (int style = 0; style < 3; ++style) {
    Board combo(40, 20);
    DrawComboButton(combo.cv, Rect(0, 0, 40, 20), style, 0, Tones());
    // The button area is painted at least in part, and nothing to its left changes.
    EXPECT_LT(combo.Count(Rect(21, 1, 38, 19), kBack), 17 * 18) << style;
    EXPECT_EQ(combo.Count(Rect(0, 0, 21, 20), kBack), 21 * 20) << style;
    Board spin(40, 20);
    DrawSpinButtons(spin.cv, Rect(0, 0, 40, 20), style, 3, Tones());
    EXPECT_LT(spin.Count(Rect(24, 0, 39, 19), kBack), 15 * 19) << style;
    EXPECT_EQ(spin.Count(Rect(0, 0, 24, 20), kBack), 24 * 20) << style;
  }
  Board none(40, 20);
  // Style 4 draws no face at all.
  DrawButtonFace(none.cv, Rect(0, 0, 40, 20), 4, 0, Tones());
  EXPECT_EQ(none.Count(Rect(0, 0, 40, 20), kBack), 40 * 20);
}

TEST(DrawBitmapTransparent, TopLeftColourTakesTheBackground) {
  TBitmap pic(4, 3);
  pic.Canvas().Brush.Color = clRed;
  pic.Canvas().FillRect(Rect(0, 0, 4, 3));
  pic.SetPixel(2, 1, clBlue);
  Board b(20, 20);
  DrawBitmapTransparent(b.cv, pic, clLime, Rect(5, 5, 15, 15));
  // The picture's top-left colour, red, is replaced by lime, so only the blue pixel keeps its
  // colour; the 4 x 3 picture lands unscaled at (5, 5).
  EXPECT_EQ(b.At(5, 5), clLime);
  EXPECT_EQ(b.At(8, 7), clLime);
  EXPECT_EQ(b.At(7, 6), clBlue);
  EXPECT_EQ(b.At(9, 5), kBack);  // the rest of the rectangle is left alone
  EXPECT_EQ(b.At(5, 8), kBack);

  Board missing(20, 20);
  // A missing resource name throws EResNotFound, and the board shows that nothing was painted.
  EXPECT_THROW(DrawResourceBitmapTransparent(missing.cv, clLime, Rect(0, 0, 10, 10), "NOSUCHBITMAP"),
               EResNotFound);
  EXPECT_EQ(missing.Count(Rect(0, 0, 20, 20), kBack), 400);
}

}  // namespace
