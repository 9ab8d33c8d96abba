/*
 * Tests the grid's alpha-mask bitmap, the rounded-rectangle mask and blur helpers, and two
 * frameless popup windows. One popup is an arrow shaped by its window region; the other is a focus
 * window that shows a layered picture. Mask tests read raw 32-bit pixels through Px as blue,
 * green, red and alpha bytes. Window tests show a real form and pump events before checking focus.
 */
#include <gtest/gtest.h>

#include "controls/grid/parts/alpha_mask.h"
#include "controls/grid/parts/arrow_window.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/stdctrls.h"

namespace {
// Fills the bitmap with c and then converts it to f, so tests can hand in 24- or 32-bit bitmaps
// with the same content.
TBitmap Solid(int w, int h, TColor c, TPixelFormat f) {
  TBitmap b(w, h);
  b.Canvas().Brush.Color = c;
  b.Canvas().FillRect(Rect(0, 0, w, h));
  b.SetPixelFormat(f);
  return b;
}

// Points at pixel x of row y assuming 4 bytes per pixel, so it is meant for 32-bit bitmaps.
const uint8_t* Px(const TBitmap& b, int x, int y) { return b.ScanLine(y) + x * 4; }
}  // namespace

TEST(GridAlphaMask, MergeMaskWeightsThePictureByTheMasksRed) {
  struct Case {
    int red;
    uint8_t b, g, r, a;
  };
  // The picture's pixel is RGB(200, 101, 50).
  const Case cases[] = {{0, 0, 0, 0, 0}, {255, 50, 101, 200, 255}, {128, 25, 51, 100, 128}};
  for (const Case& c : cases) {
    const TBitmap picture = Solid(4, 3, RGB(200, 101, 50), pf24bit);
    const TBitmap mask = Solid(4, 3, RGB(c.red, 7, 9), pf24bit);
    TGridAlphaMask m;
    m.MergeMask(mask, picture, clNone);
    ASSERT_EQ(m.Width(), 4);
    ASSERT_EQ(m.Height(), 3);
    EXPECT_EQ(m.PixelFormat(), pf32bit);
    const uint8_t* p = Px(m, 2, 1);
    EXPECT_EQ(p[0], c.b) << c.red;
    EXPECT_EQ(p[1], c.g) << c.red;
    EXPECT_EQ(p[2], c.r) << c.red;
    EXPECT_EQ(p[3], c.a) << c.red;
  }
  // Only 24-bit pictures are merged.
  TGridAlphaMask m;
  // Merging a 32-bit picture leaves the mask empty.
  m.MergeMask(Solid(4, 3, clWhite, pf24bit), Solid(4, 3, clRed, pf32bit), clNone);
  EXPECT_TRUE(m.Empty());
}

TEST(GridAlphaMask, AssignFromAMaskCopiesOpacityAndKeepsTheSize) {
  TGridAlphaMask src;
  src.MergeMask(Solid(4, 2, clWhite, pf24bit), Solid(4, 2, RGB(9, 8, 7), pf24bit), clNone);
  src.SetOpacity(230);
  TGridAlphaMask dst;
  dst.SetSize(2, 2);
  // dst keeps the 2 x 2 size set before Assign and takes the source's opacity. Its pixel (1, 1)
  // has red byte 9 from RGB(9, 8, 7).
  dst.Assign(src);
  EXPECT_EQ(dst.Opacity(), 230);
  EXPECT_EQ(dst.Width(), 2);
  EXPECT_EQ(Px(dst, 1, 1)[2], 9);
  TGridAlphaMask other;
  // Assigning from a plain bitmap takes that bitmap's size and makes the mask 32-bit.
  other.Assign(Solid(3, 3, clRed, pf24bit));
  EXPECT_EQ(other.Width(), 3);
  EXPECT_EQ(other.PixelFormat(), pf32bit);
}

TEST(GridAlphaMask, RoundRectMaskAndBlur) {
  TBitmap m;
  // With zeros in the last position the mask has hard edges, which makes the frame checks exact.
  MakeRoundRectMask(m, 40, 30, 0, 5, 0);
  EXPECT_EQ(m.PixelFormat(), pf24bit);
  // A two-pixel black frame around a white rounded rectangle.
  EXPECT_EQ(m.Pixel(1, 15), clBlack);
  EXPECT_EQ(m.Pixel(20, 1), clBlack);
  EXPECT_EQ(m.Pixel(38, 15), clBlack);
  EXPECT_EQ(m.Pixel(2, 15), clWhite);
  EXPECT_EQ(m.Pixel(20, 15), clWhite);
  EXPECT_EQ(m.Pixel(2, 2), clBlack);  // a rounded corner

  // Blurring a white picture leaves it white; an edge gets soft, evenly on both sides.
  TBitmap white = Solid(30, 30, clWhite, pf24bit);
  BlurMaskBitmap(white, 3);
  EXPECT_EQ(white.Pixel(0, 0), clWhite);
  EXPECT_EQ(white.Pixel(15, 15), clWhite);
  // Column 4 at mid-height must be partly grey, and the same value must appear at the mirrored
  // column 55 (60 - 1 - 4).
  MakeRoundRectMask(m, 60, 50, 3, 5, 4);
  const int edge = GetRValue(m.Pixel(4, 25));
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
  EXPECT_EQ(m.Pixel(4, 25), m.Pixel(55, 25));

  // A 32-bit bitmap is rejected with EBlurError and its pixels stay unchanged.
  TBitmap deep = Solid(4, 4, clWhite, pf32bit);
  try {
    BlurMaskBitmap(deep, 3);
    ADD_FAILURE() << "no error for a 32-bit bitmap";
  } catch (const EBlurError& e) {
    EXPECT_STREQ(e.what(), "Blur only works for 24-bit bitmaps");
  }
  EXPECT_EQ(deep.Pixel(1, 1), clWhite);
}

TEST(GridArrowWindow, FramelessPopupsThatShowOnlyTheirArrow) {
  TForm f;
  f.SetClientWidth(200);
  f.SetClientHeight(80);
  auto* edit = new TEdit(&f);
  f.SetVisible(true);
  WaitExposed(f.Handle());
  SimActivate(f.Handle());
  edit->SetFocus();
  // The edit has focus before any arrow appears, so an arrow that took the focus would show in the
  // check after it is shown.
  ProcessEvents();
  // A point at the tip's side is inside, one at its corner outside.
  struct Case {
    TArrowDirection dir;
    TPoint in, out;
  };
  // For each direction, the first point lies inside the window region and the second outside it.
  const Case cases[] = {{arrUp, {5, 1}, {1, 1}},
                        {arrDown, {5, 7}, {1, 7}},
                        {arrLeft, {7, 5}, {7, 1}},
                        {arrRight, {1, 5}, {1, 1}}};
  for (const Case& c : cases) {
    auto* a = new TArrowWindow(&f, c.dir);
    EXPECT_EQ(a->Dir(), c.dir);
    EXPECT_EQ(a->Color(), clLime);
    EXPECT_FALSE(a->Visible());
    EXPECT_TRUE(IsPopupWindow(a));
    EXPECT_FALSE(PopupTakesFocus(a));
    const TRegion r = WindowRegion(a);
    EXPECT_TRUE(r.Contains(c.in)) << c.dir;
    EXPECT_FALSE(r.Contains(c.out)) << c.dir;
    a->SetBounds(f.Left() + 20, f.Top() + 20, 11, 11);
    a->SetVisible(true);
    ProcessEvents();
    // Showing the arrow must leave the focus with the edit.
    EXPECT_TRUE(edit->Focused());
    a->SetVisible(false);
  }
}

TEST(GridFocusWindow, ShowsAGlowPictureWithItsAlpha) {
  TForm f;
  TGridFocusWindow w(&f);
  EXPECT_EQ(w.Width(), 0);
  EXPECT_EQ(w.Color(), clRed);
  EXPECT_TRUE(IsPopupWindow(&w));
  EXPECT_TRUE(PopupTopmost(&w));
  EXPECT_FALSE(PopupTakesFocus(&w));
  // The glow as the grid builds it around a 40 by 20 cell.
  TBitmap mask;
  MakeRoundRectMask(mask, 49, 29, 3, 5, 4);
  TGridAlphaMask glow;
  glow.MergeMask(mask, Solid(49, 29, RGB(151, 211, 253), pf24bit), clNone);
  glow.SetOpacity(230);
  // Setting the picture gives the window the picture's 49-pixel width.
  SetLayeredPicture(&w, glow, glow.Opacity());
  EXPECT_EQ(w.Width(), 49);
  TBitmap shown;
  GrabLayeredPicture(&w, shown);
  EXPECT_LT(Px(shown, 24, 14)[3], 10);    // inside the ring: (almost) clear
  // Alpha on the ring must be above 100 yet must not pass the 230 opacity.
  EXPECT_GT(Px(shown, 4, 14)[3], 100);    // on the ring
  EXPECT_LT(Px(shown, 4, 14)[3], 231);
}
