/*
 * Paints onto a fresh 30 by 20 bitmap filled with kBack and reads single pixels to check the
 * gradient routines. DrawGradient splits a span into overlapping bands. DrawMirrorGradientBox
 * paints two half gradients or one solid fill with an optional frame. DrawStyledSelection builds a
 * framed selection with corners and optional ends. A pixel still equal to kBack proves nothing was
 * drawn there, which is how the tests show that right and bottom edges are exclusive.
 */
#include <gtest/gtest.h>

#include "controls/drawing/gradients.h"

namespace {

// Background colour distinct from every colour the tests draw, so an untouched pixel can be told
// apart.
constexpr TColor kBack = 0x123456;

// Each test builds its own Board, so no drawing carries over; cv is declared after bmp so that the
// bitmap exists when the reference to its canvas is bound.
struct Board {
  TBitmap bmp{30, 20};
  TCanvas& cv = bmp.Canvas();
  Board() { bmp.Canvas().Brush.Color = kBack, bmp.Canvas().FillRect(Rect(0, 0, 30, 20)); }
  TColor At(int x, int y) const { return bmp.Pixel(x, y); }
};

TColor Grey(int v) { return RGB(v, v, v); }

TEST(DrawGradient, BandsTopToBottomAndLeftToRight) {
  // Nine rows give a span of 8: four steps of two rows, five bands, each
  // overlapping the next by one row; 63.75 and 127.5 round to 64 and 128.
  Board v;
  DrawGradient(v.cv, clBlack, clWhite, 4, Rect(0, 0, 10, 9), false);
  const TColor rows[] = {Grey(0),   Grey(0),   Grey(64),  Grey(64), Grey(128),
                         Grey(128), Grey(191), Grey(191), Grey(255)};
  for (int y = 0; y < 9; ++y) EXPECT_EQ(v.At(5, y), rows[y]) << "row " << y;
  // Row 9 and column 10 lie outside Rect(0, 0, 10, 9), so they keep the background.
  EXPECT_EQ(v.At(5, 9), kBack);
  EXPECT_EQ(v.At(10, 4), kBack);

  Board h;
  // With the last argument true the same bands run along x instead of y.
  DrawGradient(h.cv, clBlack, clWhite, 4, Rect(0, 0, 9, 10), true);
  for (int x = 0; x < 9; ++x) EXPECT_EQ(h.At(x, 5), rows[x]) << "column " << x;
  EXPECT_EQ(h.At(9, 5), kBack);
}

TEST(DrawGradient, StepsAndDegenerateRectangles) {
  Board one;  // one step: all but the last row in the start colour
  DrawGradient(one.cv, clRed, clBlue, 1, Rect(0, 0, 5, 6), false);
  for (int y = 0; y < 5; ++y) EXPECT_EQ(one.At(2, y), clRed);
  // With one step the end colour appears only on the last row.
  EXPECT_EQ(one.At(2, 5), clBlue);

  Board thin;  // one row high: it ends in the end colour
  DrawGradient(thin.cv, clRed, clBlue, 64, Rect(0, 3, 5, 4), false);
  EXPECT_EQ(thin.At(2, 3), clBlue);

  Board many;  // more steps than rows: one band per row
  DrawGradient(many.cv, clBlack, clWhite, 100, Rect(0, 0, 4, 5), false);
  // Five rows give a span of 4, so row 1 is 255 / 4 = 63.75, which rounds to 64.
  EXPECT_EQ(many.At(1, 1), Grey(64));
  EXPECT_EQ(many.At(1, 4), clWhite);

  Board flat;
  DrawGradient(flat.cv, clRed, clBlue, 8, Rect(0, 4, 10, 4), false);
  // A rectangle of zero height draws nothing.
  EXPECT_EQ(flat.At(2, 4), kBack);

  Board swapped, straight;
  DrawGradient(swapped.cv, clBlack, clWhite, 4, Rect(0, 9, 10, 0), false);
  DrawGradient(straight.cv, clBlack, clWhite, 4, Rect(0, 0, 10, 9), false);
  // A rectangle given with its bottom above its top draws the same as the straight one, row for
  // row, including row 9, which neither touches.
  for (int y = 0; y < 10; ++y) EXPECT_EQ(swapped.At(5, y), straight.At(5, y)) << "row " << y;
}

TEST(DrawGradient, NoColourOnOneSideFillsWithTheOther) {
  struct Case {
    TColor from, to, expected;
  } cases[] = {{clRed, clNone, clRed}, {clNone, clBlue, clBlue}, {clNone, clNone, kBack}};
  for (const Case& c : cases) {
    Board b;
    // With clNone on one side the rectangle is filled solid with the other colour; with clNone on
    // both nothing is painted.
    DrawGradient(b.cv, c.from, c.to, 16, Rect(2, 2, 8, 8), false);
    EXPECT_EQ(b.At(2, 2), c.expected);
    EXPECT_EQ(b.At(7, 7), c.expected);
    EXPECT_EQ(b.At(8, 8), kBack);
  }
}

TEST(DrawMirrorGradientBox, SolidFillReachesOneRowLowerThanAGradient) {
  Board solid;
  // After the rectangle come the start and end colours, the mirror start and end colours, whether
  // the halves split top from bottom, the frame colour, whether only the side lines are drawn, and
  // whether to fill.
  DrawMirrorGradientBox(solid.cv, Rect(0, 0, 10, 10), clRed, clNone, clNone, clNone, true, clBlue, false,
                        true);
  // An end colour of clNone gives a solid fill, framed here by lines at x 0 and 9 and at y 10.
  EXPECT_EQ(solid.At(5, 5), clRed);
  EXPECT_EQ(solid.At(5, 10), clBlue);  // frame bottom on the enlarged rectangle
  EXPECT_EQ(solid.At(5, 9), clRed);
  EXPECT_EQ(solid.At(0, 5), clBlue);
  EXPECT_EQ(solid.At(9, 5), clBlue);

  Board grad;
  DrawMirrorGradientBox(grad.cv, Rect(0, 0, 10, 10), clRed, clLime, clNone, clNone, true, clBlue, false,
                        true);
  // With a real gradient the frame bottom lies at row 9, inside the rectangle, so row 10 stays
  // untouched.
  EXPECT_EQ(grad.At(5, 9), clBlue);
  EXPECT_EQ(grad.At(5, 10), kBack);
}

TEST(DrawMirrorGradientBox, MirrorHalvesSidesOnlyAndNoFill) {
  Board v;  // split top and bottom
  DrawMirrorGradientBox(v.cv, Rect(0, 0, 10, 10), clRed, clLime, clBlue, clWhite, true, clNone, false, true);
  // The first half runs from red at row 0 to lime at row 4, its last row, and the mirror half
  // starts at row 5.
  EXPECT_EQ(v.At(5, 0), clRed);
  EXPECT_EQ(v.At(5, 4), clLime);
  EXPECT_EQ(v.At(5, 5), clBlue);
  EXPECT_EQ(v.At(5, 9), clWhite);

  Board h;  // split left and right
  DrawMirrorGradientBox(h.cv, Rect(0, 0, 10, 10), clRed, clLime, clBlue, clWhite, false, clNone, false, true);
  // With the split argument false the halves divide left from right.
  EXPECT_EQ(h.At(0, 5), clRed);
  EXPECT_EQ(h.At(4, 5), clLime);
  EXPECT_EQ(h.At(5, 5), clBlue);
  EXPECT_EQ(h.At(9, 5), clWhite);

  Board sides;  // two side lines only, and no fill
  DrawMirrorGradientBox(sides.cv, Rect(0, 0, 10, 10), clRed, clNone, clNone, clNone, true, clBlue, true,
                        false);
  // The corner pixels belong to the side lines, while the top line and the inside stay kBack.
  EXPECT_EQ(sides.At(0, 0), clBlue);
  EXPECT_EQ(sides.At(9, 9), clBlue);
  EXPECT_EQ(sides.At(5, 0), kBack);
  EXPECT_EQ(sides.At(5, 5), kBack);
}

TEST(DrawStyledSelection, SegmentsEndsCornersAndFill) {
  constexpr TColor fill = 0x00F0F0, top = 0x101010, bottom = 0x202020, border = 0x303030, corner = 0x404040,
                   back = 0x505050;
  // Only the gradient end colour and the mirror pair vary; the fill, top, bottom, border, corner
  // and back colours are fixed distinct values, so each pixel shows which part drew it.
  auto draw = [&](Board& b, int kind, TColor to = clNone, TColor m = clNone, TColor mTo = clNone) {
    DrawStyledSelection(b.cv, fill, to, m, mTo, top, bottom, border, corner, back, Rect(0, 0, 20, 12), kind);
  };
  // L 0, T 0, Rt 19, Bt 10, M 5.
  Board whole;
  draw(whole, ssgWhole);
  struct Px {
    int x, y;
    TColor c;
  } wholePx[] = {{0, 0, back},   {1, 0, corner},  {0, 1, corner}, {5, 0, border},  {5, 1, top},
                 {5, 9, bottom}, {5, 10, border}, {0, 5, border}, {18, 5, border}, {17, 0, corner},
                 {18, 0, back},  {18, 10, back},  {1, 3, top},    {1, 7, bottom},  {5, 4, fill},
                 {16, 8, fill},  {17, 4, top},    {19, 5, kBack}, {5, 11, kBack}};
  for (const Px& p : wholePx) EXPECT_EQ(whole.At(p.x, p.y), p.c) << p.x << "," << p.y;

  Board middle;  // no ends: the lines run the whole width, no corners
  draw(middle, ssgMiddle);
  // Without ends the border lines reach x 0 and the fill reaches the left side.
  EXPECT_EQ(middle.At(0, 0), border);
  EXPECT_EQ(middle.At(0, 10), border);
  EXPECT_EQ(middle.At(0, 5), fill);
  EXPECT_EQ(middle.At(18, 5), fill);

  Board left;  // left end only
  draw(left, ssgLeftEnd);
  EXPECT_EQ(left.At(0, 0), back);
  // A left end keeps its corner at x 0, while the open right side has only the top border and fill
  // at column 18.
  EXPECT_EQ(left.At(18, 0), border);
  EXPECT_EQ(left.At(18, 5), fill);

  Board right;  // right end only
  draw(right, ssgRightEnd);
  EXPECT_EQ(right.At(0, 0), border);
  EXPECT_EQ(right.At(0, 5), fill);
  EXPECT_EQ(right.At(18, 0), back);

  Board mirror;  // F = (2, 2, 17, 9): upper half 2..4, lower half 5..8
  draw(mirror, ssgWhole, clRed, clBlue, clLime);
  // The first half runs from fill at row 2 to red at row 4, and the mirror half runs from blue at
  // row 5 to lime at row 8.
  EXPECT_EQ(mirror.At(5, 2), fill);
  EXPECT_EQ(mirror.At(5, 4), clRed);
  EXPECT_EQ(mirror.At(5, 5), clBlue);
  EXPECT_EQ(mirror.At(5, 8), clLime);
}

TEST(FillRectColor, FillsWithTheBrush) {
  Board b;
  FillRectColor(b.cv, Rect(1, 1, 3, 3), clRed);
  EXPECT_EQ(b.At(1, 1), clRed);
  EXPECT_EQ(b.At(2, 2), clRed);
  EXPECT_EQ(b.At(3, 3), kBack);
  // FillRectColor leaves the canvas brush set to the colour it filled with.
  EXPECT_EQ(b.cv.Brush.Color, clRed);
}

}  // namespace
