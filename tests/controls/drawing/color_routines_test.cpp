/*
 * Checks the colour helpers against worked numbers: halving, percentage scaling held to 0..255,
 * interpolation across a span, and blending by a percentage weight. Halves round down, and the
 * other results round half to even. clNone, or a system colour, passes through unchanged where
 * there is nothing to mix.
 */
#include <gtest/gtest.h>

#include "controls/drawing/color_routines.h"
#include "platform/gfx/palette.h"

namespace {

TEST(ColorRoutines, HalveAndScale) {
  // Each channel 255 / 2 truncates to 127, giving 0x7F7F7F.
  EXPECT_EQ(HalveColor(clWhite), TColor(0x7F7F7F));
  const TColor face = GetSysColor(15);
  // A system colour is halved per channel from the value GetSysColor reports, so the result is a
  // plain RGB value.
  EXPECT_EQ(HalveColor(clBtnFace), RGB(GetRValue(face) / 2, GetGValue(face) / 2, GetBValue(face) / 2));
  struct Case {
    TColor in;
    int percent;
    TColor out;
  } cases[] = {
      {RGB(250, 100, 0), 7, RGB(255, 107, 0)},     // limited to 255
      {RGB(200, 100, 50), -20, RGB(160, 80, 40)},  // darker
      {RGB(50, 30, 10), 5, RGB(52, 32, 10)},       // 52.5 and 31.5 round to even
      {RGB(10, 20, 30), -200, RGB(0, 0, 0)},       // limited to 0
      {clWhite, 0, clWhite},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaleColorPercent(c.in, c.percent), c.out) << std::hex << c.in << " " << std::dec << c.percent;
}

TEST(ColorRoutines, Interpolate) {
  // Position 5 of a span of 10 from black to white gives 255 * 0.5 = 127.5, which rounds to 128.
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, 0, 5, 10), TColor(0x808080));  // 127.5 to even
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, 0, 0, 10), clBlack);
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, 0, 10, 10), clWhite);
  // 200 + (100 - 200) * 3 / 4 = 125.
  EXPECT_EQ(InterpolateColor(RGB(200, 0, 0), RGB(100, 0, 0), 0, 3, 4), RGB(125, 0, 0));
  // No end colour, or no span: the start colour as given, even a system colour.
  EXPECT_EQ(InterpolateColor(clBtnFace, clNone, 0, 5, 10), clBtnFace);
  EXPECT_EQ(InterpolateColor(clRed, clBlue, 7, 7, 7), clRed);
}

// The percentage is the share of the first colour: 20% of white is 51 (0x33) per channel, 100
// keeps a, 0 gives b, and clNone on either side gives the other.
TEST(ColorRoutines, Blend) {
  struct Case {
    TColor a, b;
    int percent;
    TColor out;
  } cases[] = {
      {0x0000FF, 0xFF0000, 50, 0x800080},                                      // 127.5 rounds to the even 128
      {clWhite, clBlack, 20, 0x333333},   {clBtnFace, clRed, 100, clBtnFace},  // unchanged, still a system
                                                                               // colour
      {clRed, clBtnFace, 0, clBtnFace},   {clNone, clRed, 50, clRed},         {clRed, clNone, 50, clRed},
      {clWhite, clWhite, 50, clWhite},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BlendColors(c.a, c.b, c.percent), c.out) << std::hex << c.a << " " << c.b;
}

}  // namespace
