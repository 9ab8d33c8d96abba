/*
 * Exercises the canvas, bitmaps, the built-in bitmap resources and themed part drawing by painting
 * small bitmaps and checking their pixels. Most shape tests start from White and compare the Rows
 * picture. Text tests first measure with TextWidth or TextHeight on a canvas, then find the ink
 * with InkColumns or InkTop, so they hold for any font. Two tests change global state, the system
 * colour slot 13 and the themes flag, and set it back at the end; they use EXPECT so a failed
 * check still reaches that reset.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/gfx/graphics.h"
#include "platform/gfx/palette.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {
// A white bitmap with the canvas set to a black pen and a red brush.
TBitmap White(int w, int h) {
  // The test below on a fresh bitmap expects it to start white, so every Rows picture begins as
  // dots.
  TBitmap b(w, h);
  b.Canvas().Pen.Color = clBlack;
  b.Canvas().Brush.Color = clRed;
  return b;
}

// Renders the bitmap top row first, one text line per row: '#' black, 'r' red, '.' white and '?'
// any other colour. A mismatch then shows where in the picture it is; a 2x1 bitmap holding black
// then white gives "#.\n".
std::string Rows(const TBitmap& b) {
  std::string s;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      TColor c = b.Pixel(x, y);
      s += c == clBlack ? '#' : c == clRed ? 'r' : c == clWhite ? '.' : '?';
    }
    s += '\n';
  }
  return s;
}
}  // namespace

TEST(Canvas, RectangleFramesTheOuterPixelsRightAndBottomExclusive) {
  TBitmap b = White(6, 5);
  // Right and bottom are exclusive: (0,0,4,3) covers columns 0-3 and rows 0-2, with the black pen
  // on the outer pixels and the red brush only on the 2x1 inside.
  b.Canvas().Rectangle(0, 0, 4, 3);
  EXPECT_EQ(Rows(b),
            "####..\n"
            "#rr#..\n"
            "####..\n"
            "......\n"
            "......\n");
}

TEST(Canvas, FillRectAndClearBrushAndClearPen) {
  TBitmap b = White(5, 4);
  // FillRect uses the brush alone, with no pen frame: Rect(1,1,3,3) fills columns 1-2 of rows 1-2.
  b.Canvas().FillRect(Rect(1, 1, 3, 3));
  EXPECT_EQ(Rows(b), ".....\n.rr..\n.rr..\n.....\n");
  TBitmap c = White(5, 4);
  // A clear brush leaves the inside of the frame white.
  c.Canvas().Brush.Style = bsClear;
  c.Canvas().Rectangle(0, 0, 3, 3);
  EXPECT_EQ(Rows(c), "###..\n#.#..\n###..\n.....\n");
  TBitmap d = White(5, 4);
  // A clear pen leaves no frame, and the brush covers the whole 3x3 box.
  d.Canvas().Pen.Style = psClear;
  d.Canvas().Rectangle(0, 0, 3, 3);
  EXPECT_EQ(Rows(d), "rrr..\nrrr..\nrrr..\n.....\n");
}

TEST(Canvas, LineToLeavesOutTheEndPixel) {
  TBitmap b = White(6, 4);
  b.Canvas().MoveTo(0, 0);
  // Draws x 0 to 4 but not the end point at 5.
  b.Canvas().LineTo(5, 0);
  b.Canvas().MoveTo(0, 1);
  // The diagonal draws (0,1) and (1,2) and stops short of (2,3).
  b.Canvas().LineTo(2, 3);
  b.Canvas().MoveTo(5, 3);
  // Drawing upward from (5,3) sets rows 3 and 2, but not row 1.
  b.Canvas().LineTo(5, 1);
  EXPECT_EQ(Rows(b),
            "#####.\n"
            "#.....\n"
            ".#...#\n"
            ".....#\n");
  // The pen position is the last LineTo target, even though that pixel was left out.
  EXPECT_EQ(b.Canvas().PenPos(), Point(5, 1));
}

TEST(Canvas, XorPenAndFocusRectUndoThemselves) {
  TBitmap b = White(8, 8);
  // Left half red, right half white; before keeps this picture to compare against.
  b.Canvas().FillRect(Rect(0, 0, 4, 8));
  TBitmap before = b;
  TCanvas& c = b.Canvas();
  c.Pen.Mode = pmXor;
  c.Pen.Color = clWhite;
  c.Brush.Style = bsClear;
  c.Rectangle(1, 1, 7, 7);
  // Red (255,0,0) xor white (255,255,255) gives (0,255,255).
  EXPECT_EQ(b.Pixel(1, 1), RGB(0, 255, 255));  // red xor white
  // (6,6) is the frame's bottom-right corner, because right 7 is exclusive; it lies in the white
  // half.
  EXPECT_EQ(b.Pixel(6, 6), clBlack);           // white xor white
  // Xor-ing the same frame again restores every pixel it touched.
  c.Rectangle(1, 1, 7, 7);
  // The focus rectangle flips every second pixel along its edge: (0,0) changes and (1,0) stays,
  // and a second call flips them all back.
  c.DrawFocusRect(Rect(0, 0, 8, 8));
  EXPECT_NE(b.Pixel(0, 0), before.Pixel(0, 0));
  EXPECT_EQ(b.Pixel(1, 0), before.Pixel(1, 0));  // every second pixel only
  c.DrawFocusRect(Rect(0, 0, 8, 8));
  EXPECT_EQ(Rows(b), Rows(before));
}

TEST(Canvas, DottedPenSkipsPixels) {
  TBitmap b = White(12, 1);
  b.Canvas().Pen.Style = psDot;
  b.Canvas().MoveTo(0, 0);
  // With the end at 12 all twelve pixels are in range, and the dots come out as three on, three
  // off.
  b.Canvas().LineTo(12, 0);
  EXPECT_EQ(Rows(b), "###...###...\n");
}

TEST(Canvas, SystemColoursResolveThroughThePalette) {
  // System colours resolve through the palette, while plain colours and clNone pass through
  // unchanged.
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  EXPECT_EQ(ColorToRGB(clNone), clNone);
  // Slot 13 is the one clHighlight reads, as the next checks show. The palette is global, so the
  // old value is kept and put back at the end for the tests that follow.
  TColor keep = GetSysColor(13);
  SetSysColor(13, RGB(1, 2, 3));
  EXPECT_EQ(ColorToRGB(clHighlight), RGB(1, 2, 3));
  TBitmap b(2, 2);
  b.Canvas().Brush.Color = clHighlight;
  b.Canvas().FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(b.Pixel(1, 1), RGB(1, 2, 3));
  SetSysColor(13, keep);
}

TEST(Canvas, TransparentCopyKeepsDestinationWhereSourceHasKeyColour) {
  TBitmap src(3, 3);
  src.Canvas().Brush.Color = clFuchsia;
  src.Canvas().FillRect(Rect(0, 0, 3, 3));
  src.SetPixel(1, 1, clRed);
  TBitmap dst(5, 5);
  dst.Canvas().Brush.Color = clBlue;
  dst.Canvas().FillRect(Rect(0, 0, 5, 5));
  // Source pixel (1,1), the only red one, lands on destination (2,2). Every fuchsia pixel leaves
  // the blue below it in place.
  dst.Canvas().DrawTransparent(1, 1, src, clFuchsia);
  EXPECT_EQ(dst.Pixel(1, 1), clBlue);
  EXPECT_EQ(dst.Pixel(2, 2), clRed);
  EXPECT_EQ(dst.Pixel(3, 3), clBlue);
  // A transparent bitmap drawn normally takes its bottom-left pixel as the key.
  src.Transparent = true;
  TBitmap dst2(3, 3);
  // The key is src(0,2), which is fuchsia, so the white destination shows through everywhere but
  // the red centre.
  dst2.Canvas().Draw(0, 0, src);
  EXPECT_EQ(dst2.Pixel(0, 0), clWhite);
  EXPECT_EQ(dst2.Pixel(1, 1), clRed);
}

TEST(Canvas, CopyStretchAndTile) {
  TBitmap src(2, 1);
  src.SetPixel(0, 0, clRed);
  src.SetPixel(1, 0, clBlue);
  TBitmap dst(8, 2);
  // Each source pixel becomes a 2x2 block: columns 0-1 red, 2-3 blue.
  dst.Canvas().StretchDraw(Rect(0, 0, 4, 2), src);
  EXPECT_EQ(dst.Pixel(1, 1), clRed);
  EXPECT_EQ(dst.Pixel(2, 0), clBlue);
  // Tiling repeats the source at its own size: columns 4 to 7 read red, blue, red, blue.
  dst.Canvas().TileDraw(Rect(4, 0, 8, 2), src);
  EXPECT_EQ(dst.Pixel(4, 1), clRed);
  EXPECT_EQ(dst.Pixel(5, 1), clBlue);
  EXPECT_EQ(dst.Pixel(6, 0), clRed);
  TBitmap copy(2, 2);
  copy.Canvas().CopyRect(Rect(0, 0, 1, 1), dst.Canvas(), Rect(5, 0, 6, 1));
  EXPECT_EQ(copy.Pixel(0, 0), clBlue);
  // A bitmap copied onto itself, moved by one pixel.
  dst.Canvas().CopyRect(Rect(1, 0, 8, 2), dst.Canvas(), Rect(0, 0, 7, 2));
  EXPECT_EQ(dst.Pixel(1, 0), clRed);
  EXPECT_EQ(dst.Pixel(3, 0), clBlue);
}

TEST(Canvas, ClipWithSaveAndRestore) {
  TBitmap b = White(6, 1);
  TCanvas& c = b.Canvas();
  c.SetClipRect(Rect(1, 0, 5, 1));
  // Save records the clip and the brush; Restore(level) brings both back, so the brush is red
  // again after the black fill.
  int level = c.Save();
  // The clip narrows from columns 1-4 to column 2 alone.
  c.IntersectClipRect(Rect(2, 0, 3, 1));
  c.Brush.Color = clBlack;
  c.FillRect(Rect(0, 0, 6, 1));
  EXPECT_EQ(Rows(b), "..#...\n");
  c.Restore(level);
  EXPECT_EQ(c.Brush.Color, clRed);
  // Removing column 3 from the restored clip leaves 1, 2 and 4. The red fill paints over the
  // earlier black at column 2.
  c.ExcludeClipRect(Rect(3, 0, 4, 1));
  c.FillRect(Rect(0, 0, 6, 1));
  EXPECT_EQ(Rows(b), ".rr.r.\n");
  c.RemoveClip();
  // After RemoveClip the new region is column 5 alone, so only the last pixel turns black.
  c.SetClipRegion(TRegion::FromRect(Rect(5, 0, 6, 1)));
  c.Brush.Color = clBlack;
  c.FillRect(Rect(0, 0, 6, 1));
  EXPECT_EQ(Rows(b), ".rr.r#\n");
}

TEST(Canvas, ShapesPixelsAndFloodFill) {
  TBitmap b = White(20, 20);
  TCanvas& c = b.Canvas();
  // Centre filled red, corner (0,0) outside the ellipse, leftmost edge point (0,10) drawn by the
  // pen.
  c.Ellipse(0, 0, 20, 20);
  EXPECT_EQ(b.Pixel(10, 10), clRed);
  EXPECT_EQ(b.Pixel(0, 0), clWhite);
  EXPECT_EQ(b.Pixel(0, 10), clBlack);
  TBitmap p = White(20, 20);
  // (4,4) lies inside the triangle; (16,16) lies past the hypotenuse x+y=19.
  p.Canvas().Polygon({Point(0, 0), Point(19, 0), Point(0, 19)});
  EXPECT_EQ(p.Pixel(4, 4), clRed);
  EXPECT_EQ(p.Pixel(16, 16), clWhite);
  TBitmap pie = White(20, 20);
  // The radials run to (20,10) and (10,0), to the right and the top of the centre, and the filled
  // wedge lies between them.
  pie.Canvas().Pie(0, 0, 20, 20, 20, 10, 10, 0);  // the upper right quarter
  EXPECT_EQ(pie.Pixel(14, 5), clRed);
  EXPECT_EQ(pie.Pixel(5, 14), clWhite);
  // Flood fill inside a frame.
  TBitmap f = White(6, 6);
  f.Canvas().Brush.Style = bsClear;
  f.Canvas().Rectangle(0, 0, 5, 5);
  f.Canvas().Brush.Style = bsSolid;
  f.Canvas().Brush.Color = clBlue;
  // fsSurface fills the connected white pixels from (2,2). The black frame at 0-4 stops it, so
  // (5,5) outside stays white.
  f.Canvas().FloodFill(2, 2, clWhite, fsSurface);
  EXPECT_EQ(f.Pixel(2, 2), clBlue);
  EXPECT_EQ(f.Pixel(3, 1), clBlue);
  EXPECT_EQ(f.Pixel(5, 5), clWhite);
  f.Canvas().Brush.Color = clLime;
  // fsBorder fills until it meets black. Starting at (5,0) it covers the outside strip along
  // column 5 and row 5, and the frame keeps it from the blue inside.
  f.Canvas().FloodFill(5, 0, clBlack, fsBorder);
  EXPECT_EQ(f.Pixel(5, 5), clLime);
  EXPECT_EQ(f.Pixel(2, 2), clBlue);
  EXPECT_EQ(f.Canvas().Pixel(0, 0), clBlack);
  // Reading outside the bitmap gives clNone.
  EXPECT_EQ(f.Canvas().Pixel(9, 9), clNone);
}

TEST(Canvas, EdgesFrameAndGradient) {
  TBitmap b(4, 4);
  TRect r = Rect(0, 0, 4, 4);
  // A raised edge is two rings: outer light and dark shadow, inner highlight and shadow. BF_ADJUST
  // shrinks r by two on each side, so 4x4 becomes the empty Rect(2,2,2,2).
  b.Canvas().DrawEdge(r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  EXPECT_EQ(r, Rect(2, 2, 2, 2));
  EXPECT_EQ(b.Pixel(0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(b.Pixel(3, 3), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(b.Pixel(1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(b.Pixel(2, 2), ColorToRGB(clBtnShadow));
  TBitmap f(4, 4);
  TRect fr = Rect(0, 0, 4, 4);
  // Blue goes on the top and left, red on the bottom and right. The corners (0,3) and (3,0) take
  // red, and fr shrinks by the width, 1.
  f.Canvas().Frame3D(fr, clBlue, clRed, 1);
  EXPECT_EQ(fr, Rect(1, 1, 3, 3));
  EXPECT_EQ(f.Pixel(0, 2), clBlue);
  EXPECT_EQ(f.Pixel(0, 3), clRed);
  EXPECT_EQ(f.Pixel(3, 0), clRed);
  EXPECT_EQ(f.Pixel(3, 3), clRed);
  TBitmap g(2, 5);
  // Five rows from black to (200,100,0) step by a quarter each: row 2 is (100,50,0) and row 4 is
  // the end colour exactly.
  g.Canvas().GradientFill(Rect(0, 0, 2, 5), clBlack, RGB(200, 100, 0), true);
  EXPECT_EQ(g.Pixel(0, 0), clBlack);
  EXPECT_EQ(g.Pixel(1, 2), RGB(100, 50, 0));
  EXPECT_EQ(g.Pixel(1, 4), RGB(200, 100, 0));
}

namespace {
// Leftmost and rightmost columns with a non-white pixel.
std::pair<int, int> InkColumns(const TBitmap& b) {
  // Scans column by column: lo is the first column with a non-white pixel and hi the last. Both
  // stay -1 on a blank bitmap.
  int lo = -1, hi = -1;
  for (int x = 0; x < b.Width(); ++x)
    for (int y = 0; y < b.Height(); ++y)
      if (b.Pixel(x, y) != clWhite) {
        if (lo < 0) lo = x;
        hi = x;
      }
  return {lo, hi};
}
int InkTop(const TBitmap& b) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Pixel(x, y) != clWhite) return y;
  return -1;
}
}  // namespace

TEST(Canvas, FontsAndTextExtent) {
  TFont f;
  f.SetSize(8);
  // A point size of 8 gives the negative pixel height -11, and Size reads back 8.
  EXPECT_EQ(f.Height(), -11);
  EXPECT_EQ(f.Size(), 8);
  TBitmap b(10, 10);
  TCanvas& c = b.Canvas();
  TSize plain = c.TextExtent("Hello World");
  EXPECT_GT(plain.cx, 30);
  EXPECT_GE(plain.cy, 11);
  c.Font.SetStyle(fsBold);
  EXPECT_GT(c.TextWidth("Hello World"), plain.cx);
  c.Font.SetHeight(-20);
  EXPECT_GT(c.TextHeight("x"), plain.cy);
}

TEST(Canvas, DrawTextAlignment) {
  struct Case { unsigned flags; int lo, hi; };
  TBitmap probe(200, 20);
  probe.Canvas().Brush.Style = bsClear;
  int w = probe.Canvas().TextWidth("Wide");
  // The box spans 10-190, 180 wide. For a text width of 30, centring puts the ink within 85-115.
  // The 3-pixel slack on lo allows for the glyph's side bearing.
  for (Case k : {Case{DT_LEFT, 10, 10 + w}, Case{DT_CENTER, 10 + (180 - w) / 2, 10 + (180 - w) / 2 + w},
                 Case{DT_RIGHT, 190 - w, 190}}) {
    TBitmap b(200, 20);
    b.Canvas().Brush.Style = bsClear;
    TRect r = Rect(10, 0, 190, 20);
    b.Canvas().DrawText("Wide", r, k.flags | DT_SINGLELINE);
    auto [lo, hi] = InkColumns(b);
    EXPECT_GE(lo, k.lo) << k.flags;
    EXPECT_LE(hi, k.hi) << k.flags;
    EXPECT_LE(lo, k.lo + 3) << k.flags;
  }
  // Vertical centre and bottom on a single line.
  int lh = probe.Canvas().TextHeight("W");
  TBitmap top(60, 60), mid(60, 60), bot(60, 60);
  for (auto* p : {&top, &mid, &bot}) p->Canvas().Brush.Style = bsClear;
  TRect r1 = Rect(0, 0, 60, 60), r2 = r1, r3 = r1;
  top.Canvas().DrawText("W", r1, DT_SINGLELINE);
  mid.Canvas().DrawText("W", r2, DT_SINGLELINE | DT_VCENTER);
  bot.Canvas().DrawText("W", r3, DT_SINGLELINE | DT_BOTTOM);
  // Offsets are measured from the top-aligned ink, so any blank space above the glyph cancels out.
  // Centring moves it by (60-lh)/2 and bottom alignment by 60-lh.
  EXPECT_EQ(InkTop(mid) - InkTop(top), (60 - lh) / 2);
  EXPECT_EQ(InkTop(bot) - InkTop(top), 60 - lh);
}

TEST(Canvas, DrawTextWordBreakCalcRectAndEllipsis) {
  TBitmap b(100, 100);
  TCanvas& c = b.Canvas();
  int lh = c.TextHeight("x");
  int wWord = c.TextWidth("alpha beta");
  TRect r = Rect(0, 0, wWord + 2, 0);
  // The box is 2 pixels wider than "alpha beta", so "gamma" wraps to a second line. CALCRECT
  // returns the height and narrows Right to the widest line.
  int h = c.DrawText("alpha beta gamma", r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(h, 2 * lh);
  EXPECT_EQ(r.Bottom, 2 * lh);
  EXPECT_EQ(r.Right, wWord);
  TRect one = Rect(0, 0, 500, 0);
  c.DrawText("alpha beta gamma", one, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(one.Bottom, lh);
  TRect lines = Rect(0, 0, 500, 0);
  // "\n" and "\r\n" each end one line, giving three lines; with DT_SINGLELINE below they give one.
  c.DrawText("a\nb\r\nc", lines, DT_CALCRECT);
  EXPECT_EQ(lines.Bottom, 3 * lh);
  TRect single = Rect(0, 0, 500, 0);
  c.DrawText("a\nb", single, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(single.Bottom, lh);
  // Prefix: the ampersand is not drawn, "&&" is one ampersand.
  TRect pre = Rect(0, 0, 500, 0);
  c.DrawText("&OK", pre, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(pre.Right, c.TextWidth("OK"));
  TRect nopre = Rect(0, 0, 500, 0);
  c.DrawText("&OK", nopre, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(nopre.Right, c.TextWidth("&OK"));

  // End ellipsis: the text is cut until it fits with "..." after it.
  const std::string text = "A rather long caption for a narrow cell";
  int room = c.TextWidth("A rather long") + 3;
  std::string cut = text;
  while (!cut.empty() && c.TextWidth(cut + "...") > room) cut.pop_back();
  TBitmap got(120, 20), want(120, 20);
  got.Canvas().Brush.Style = bsClear;
  want.Canvas().Brush.Style = bsClear;
  TRect er = Rect(0, 0, room, 20);
  got.Canvas().DrawText(text, er, DT_SINGLELINE | DT_END_ELLIPSIS);
  want.Canvas().TextOut(0, 0, cut + "...");
  EXPECT_TRUE(got.QtImage() == want.QtImage());
  EXPECT_LT(InkColumns(got).second, room);
}

TEST(Canvas, RightToLeftReadingPutsTrailingPunctuationFirst) {
  // "ab!" read right to left shows the exclamation mark at the start, on the left.
  TBitmap got(80, 20), want(80, 20), plain(80, 20);
  for (TBitmap* b : {&got, &want, &plain}) b->Canvas().Brush.Style = bsClear;
  TRect r = Rect(0, 0, 80, 20), p = r;
  // In right-to-left reading the trailing "!" shows first, on the left, matching TextOut of "!ab";
  // the plain left-to-right draw does not match.
  got.Canvas().DrawText("ab!", r, DT_SINGLELINE | DT_RTLREADING);
  plain.Canvas().DrawText("ab!", p, DT_SINGLELINE);
  want.Canvas().TextOut(0, 0, "!ab");
  EXPECT_TRUE(got.QtImage() == want.QtImage());
  EXPECT_FALSE(plain.QtImage() == want.QtImage());
  // Right-aligned it still ends at the box's right edge, and it measures the same.
  TBitmap right(80, 20), rightWant(80, 20);
  right.Canvas().Brush.Style = bsClear;
  rightWant.Canvas().Brush.Style = bsClear;
  TRect rr = r;
  right.Canvas().DrawText("ab!", rr, DT_SINGLELINE | DT_RTLREADING | DT_RIGHT);
  // Right-aligned reference: start x is 80 minus the width of "!ab", so the ink ends at the box
  // edge.
  rightWant.Canvas().TextOut(80 - rightWant.Canvas().TextWidth("!ab"), 0, "!ab");
  EXPECT_EQ(InkColumns(right), InkColumns(rightWant));
  TRect calc = Rect(0, 0, 80, 20);
  right.Canvas().DrawText("ab!", calc, DT_SINGLELINE | DT_RTLREADING | DT_CALCRECT);
  EXPECT_EQ(calc.Width(), rightWant.Canvas().TextWidth("!ab"));
}

TEST(Canvas, TextOutFillsItsBoxWithASolidBrush) {
  TBitmap b(60, 20);
  b.Canvas().Brush.Color = clYellow;
  // A solid brush paints the text's background box, so (0,0) turns yellow; with bsClear below,
  // (30,0) stays white.
  b.Canvas().TextOut(0, 0, "i");
  EXPECT_EQ(b.Pixel(0, 0), clYellow);
  b.Canvas().Brush.Style = bsClear;
  b.Canvas().Brush.Color = clBlue;
  b.Canvas().TextOut(30, 0, "i");
  EXPECT_EQ(b.Pixel(30, 0), clWhite);
}

TEST(Bitmap, SizeLoadAndSave) {
  TBitmap b(3, 2);
  EXPECT_EQ(b.Pixel(2, 1), clWhite);
  b.SetPixel(0, 0, clRed);
  // Growing keeps the existing pixels and fills the new area white.
  b.SetSize(4, 4);
  EXPECT_EQ(b.Pixel(0, 0), clRed);
  EXPECT_EQ(b.Pixel(3, 3), clWhite);
  TempDir dir;
  for (const char* name : {"x.png", "x.bmp"}) {
    std::string path = (dir / name).string();
    ASSERT_TRUE(b.SaveToFile(path));
    TBitmap l;
    ASSERT_TRUE(l.LoadFromFile(path)) << name;
    EXPECT_EQ(l.Width(), 4);
    EXPECT_EQ(l.Pixel(0, 0), clRed);
    // The loaded bitmap's canvas is expected to paint with a white brush by default.
    l.Canvas().FillRect(Rect(0, 0, 1, 1));  // the loaded bitmap paints
    EXPECT_EQ(l.Pixel(0, 0), clWhite);
  }
  // A save cut short part-way keeps the old picture.
  TBitmap big(300, 300);
  {
    // The cap stops a 300x300 save part-way. The file from the 4-wide save must still load
    // afterwards, so a failed save leaves the old file in place.
    FileSizeLimit cap(200);
    EXPECT_FALSE(big.SaveToFile((dir / "x.bmp").string()));
  }
  TBitmap kept;
  ASSERT_TRUE(kept.LoadFromFile((dir / "x.bmp").string()));
  EXPECT_EQ(kept.Width(), 4);
  EXPECT_FALSE(b.SaveToFile((dir / "x.nosuchformat").string()));
  TBitmap bad;
  // A failed load leaves the bitmap empty.
  EXPECT_FALSE(bad.LoadFromFile((dir / "missing.png").string()));
  EXPECT_TRUE(bad.Empty());
  EXPECT_FALSE(bad.LoadFromResourceName("NO_SUCH_BITMAP"));
  // Copies are independent: painting the copy leaves b red.
  TBitmap copy = b;
  copy.SetPixel(0, 0, clBlue);
  EXPECT_EQ(b.Pixel(0, 0), clRed);
}

#include "platform/gfx/bitmap_resources.h"

TEST(BitmapResources, KindGlyphsAreTwoCellStrips) {
  for (const char* name : {"LBOK", "LBCANCEL", "LBHELP", "LBYES", "LBNO", "LBCLOSE", "LBABORT", "LBRETRY",
                           "LBIGNORE"}) {
    TBitmap b;
    ASSERT_TRUE(b.LoadFromResourceName(name)) << name;
    EXPECT_EQ(b.Width(), 36) << name;
    EXPECT_EQ(b.Height(), 18) << name;
    // The disabled cell only holds the corner colour, grey and white.
    TColor key = b.Pixel(0, 17);
    bool sawGrey = false;
    for (int y = 0; y < 18; ++y)
      for (int x = 18; x < 36; ++x) {
        TColor c = b.Pixel(x, y);
        EXPECT_TRUE(c == key || c == clGray || c == clWhite) << name;
        sawGrey |= c == clGray;
      }
    EXPECT_TRUE(sawGrey) << name;
  }
  TBitmap all, arrow;
  // Lower-case "lball" finds the resource, and "mine" is found as "MINE" below.
  ASSERT_TRUE(all.LoadFromResourceName("lball"));  // names ignore case
  EXPECT_EQ(all.Width(), 36);
  EXPECT_EQ(all.Height(), 19);
  ASSERT_TRUE(arrow.LoadFromResourceName("LBARROW"));
  EXPECT_EQ(arrow.Width(), 5);
  EXPECT_EQ(arrow.Height(), 3);
  EXPECT_EQ(arrow.Pixel(2, 2), clBlack);
  EXPECT_NE(arrow.Pixel(0, 2), clBlack);
  for (const std::string& n : BitmapResourceNames()) {
    TBitmap b;
    EXPECT_TRUE(b.LoadFromResourceName(n)) << n;
    EXPECT_FALSE(b.Empty()) << n;
  }
  RegisterBitmapResource("mine", [](TBitmap& b) { b.SetSize(2, 2); });
  EXPECT_TRUE(BitmapResourceExists("MINE"));
}

#include "platform/gfx/themes.h"

TEST(Themes, EveryPartAndStateDrawsBothLooks) {
  const TThemedPart parts[] = {thpCheckBox, thpRadioButton, thpPushButton, thpComboButton,
                               thpSpinUp,   thpSpinDown,    thpHeaderSection};
  const TThemedState states[] = {thsNormal, thsHot, thsPressed, thsDisabled};
  for (bool themed : {true, false}) {
    // Themed and classic looks are both checked. Each drawing must change more than 20 pixels and
    // leave (0,0), outside Rect(2,2,17,17), untouched. The flag is global and is set back on
    // afterwards.
    SetThemesEnabled(themed);
    for (TThemedPart part : parts)
      for (TThemedState state : states) {
        TBitmap b(20, 20);
        b.Canvas().Brush.Color = clFuchsia;
        b.Canvas().FillRect(Rect(0, 0, 20, 20));
        DrawThemedPart(b.Canvas(), part, state, Rect(2, 2, 17, 17), kThemeChecked);
        int changed = 0;
        for (int y = 0; y < 20; ++y)
          for (int x = 0; x < 20; ++x) changed += b.Pixel(x, y) != clFuchsia;
        EXPECT_GT(changed, 20) << part << "/" << state << (themed ? " themed" : " classic");
        EXPECT_EQ(b.Pixel(0, 0), clFuchsia);  // stays inside its rectangle
      }
  }
  SetThemesEnabled(true);
}

TEST(Themes, ClassicCheckBoxShowsTheMarkOnlyWhenChecked) {
  // Counts window-text pixels in the 9x9 inside (2-10), so the frame is left out of the count.
  auto ink = [](int check) {
    TBitmap b(13, 13);
    DrawClassicPart(b.Canvas(), thpCheckBox, thsNormal, Rect(0, 0, 13, 13), check);
    int n = 0;
    for (int y = 2; y < 11; ++y)
      for (int x = 2; x < 11; ++x) n += b.Pixel(x, y) == ColorToRGB(clWindowText);
    return n;
  };
  EXPECT_EQ(ink(kThemeUnchecked), 0);
  EXPECT_GT(ink(kThemeChecked), 10);
  TBitmap b(13, 13);
  DrawClassicPart(b.Canvas(), thpCheckBox, thsNormal, Rect(0, 0, 13, 13));
  EXPECT_EQ(b.Pixel(0, 0), ColorToRGB(clBtnShadow));    // sunken edge
  EXPECT_EQ(b.Pixel(12, 12), ColorToRGB(clBtnHighlight));
}

TEST(Canvas, RotatedTextRunsUpward) {
  TBitmap b(60, 80);
  TCanvas& c = b.Canvas();
  c.Brush.Style = bsClear;
  const int w = c.TextWidth("WWWW");
  // With orientation 900 the text is expected to rise from (10,70): its ink is at least w-3 tall
  // and under w/2 wide.
  c.Font.SetOrientation(900);
  c.TextOut(10, 70, "WWWW");
  int top = 80, bottom = -1, left = 60, right = -1;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 60; ++x)
      if (b.Pixel(x, y) != clWhite) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_LE(bottom, 70);
  EXPECT_GE(bottom - top + 1, w - 3);  // the run of the text is vertical
  EXPECT_LT(right - left + 1, w / 2);
  EXPECT_GE(left, 10);
}
