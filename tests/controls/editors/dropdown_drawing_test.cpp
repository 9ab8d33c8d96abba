/*
 * Tests the free drawing and text helpers of the dropdown namespace. These cover HTML caption
 * measuring and drawing, colour blending and channel scaling, banded gradients and gradient
 * frames, and text measuring with ellipsis fitting. They also cover hex parsing, edit-text
 * classification and image-plus-text drawing. FixedLocale installs a locale override for its
 * lifetime and clears it on destruction, so classification does not depend on the machine's
 * settings.
 */
#include "controls/editors/dropdown_drawing.h"

#include <gtest/gtest.h>

#include "platform/core/locale.h"

using namespace dropdown;

namespace {

struct FixedLocale {
  FixedLocale(const char* decimal = ".", const char* thousand = ",") {
    plat::LocaleSettings s;
    s.decimal_separator = decimal;
    s.thousand_separator = thousand;
    s.date_separator = "/";
    s.time_separator = ":";
    s.short_date_format = "dd/MM/yyyy";
    plat::SetLocaleOverride(s);
  }
  ~FixedLocale() { plat::ClearLocaleOverride(); }
};

TEST(DropDownText, HTMLCaptionsAreDrawnWithTheirMarkup) {
  // Counts pixels with a strong red channel and weak green and blue channels. The count shows
  // whether the red font markup was actually painted.
  auto reddish = [](TBitmap& b) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) {
        const TColor c = b.Pixel(x, y);
        n += GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100;
      }
    return n;
  };
  TBitmap bmp(200, 40);
  bmp.Canvas().Brush.Color = clWhite;
  bmp.Canvas().FillRect(Rect(0, 0, 200, 40));
  const std::string text = "<font color=\"#FF0000\">HHHH</font><br>two";
  // Passing false only measures. Nothing red appears on the white bitmap, yet the size matches the
  // painted call exactly.
  const TSize measured = DrawHTMLCaption(bmp.Canvas(), text, Rect(0, 0, 200, 40), false, nullptr);
  EXPECT_EQ(reddish(bmp), 0);  // measuring paints nothing
  const TSize drawn = DrawHTMLCaption(bmp.Canvas(), text, Rect(0, 0, 200, 40), true, nullptr);
  EXPECT_GT(reddish(bmp), 10);
  EXPECT_EQ(measured.cx, drawn.cx);
  EXPECT_EQ(measured.cy, drawn.cy);
  const TSize one = DrawHTMLCaption(bmp.Canvas(), "HHHH", Rect(0, 0, 200, 40), false, nullptr);
  // The one pixel of slack allows the two lines to overlap by a pixel.
  EXPECT_GE(drawn.cy, 2 * one.cy - 1);  // the line break makes two lines
  EXPECT_EQ(DrawHTMLCaption(bmp.Canvas(), "", Rect(0, 0, 200, 40), true, nullptr).cx, 0);
}

TEST(DropDownColors, BlendAndScale) {
  // The percentage weights the first colour. Blending (100,0,0) with (0,0,200) at 20 gives 0.2*100
  // = 20 red and 0.8*200 = 160 blue. At 100 the result is the first colour, and at 0 it is the
  // second, system colours included.
  EXPECT_EQ(BlendColors(clRed, clBlue, 50), RGB(128, 0, 128));
  EXPECT_EQ(BlendColors(clBtnFace, clBlue, 100), clBtnFace);
  EXPECT_EQ(BlendColors(clRed, clBtnFace, 0), clBtnFace);
  EXPECT_EQ(BlendColors(RGB(100, 0, 0), RGB(0, 0, 200), 20), RGB(20, 0, 160));
  EXPECT_EQ(ScaleColorChannels(RGB(200, 0, 100), -50, 20, 10), RGB(100, 20, 100));
  // A positive delta leaves a non-zero channel; a negative one on a zero channel gives 0.
  EXPECT_EQ(ScaleColorChannels(RGB(10, 0, 0), 30, -5, 0), RGB(10, 0, 0));
}

// Bands are read in the middle of each band, away from the one-pixel overlaps.
TEST(DropDownColors, GradientBands) {
  // Two bands from black to white: the first band is black, and the second is the halfway grey
  // 128.
  TBitmap b(100, 20);
  DrawGradientBands(b.Canvas(), clBlack, clWhite, 2, Rect(0, 0, 100, 20), true);
  EXPECT_EQ(b.Pixel(20, 10), clBlack);
  EXPECT_EQ(b.Pixel(75, 10), RGB(128, 128, 128));
  // The reduced right edge: the last column stays as it was.
  EXPECT_EQ(b.Pixel(99, 10), RGB(128, 128, 128));

  TBitmap v(20, 100);
  // A band count of 0 gives a single band of the start colour covering the whole rectangle.
  DrawGradientBands(v.Canvas(), clRed, clBlue, 0, Rect(0, 0, 20, 100), false);
  EXPECT_EQ(v.Pixel(10, 10), clRed);
  EXPECT_EQ(v.Pixel(10, 99), clRed);  // one band of size d + 1 reaches the last row

  TBitmap four(80, 10);
  DrawGradientBands(four.Canvas(), RGB(0, 0, 0), RGB(200, 100, 40), 4, Rect(0, 0, 80, 10), true);
  // With 4 bands, each band steps a quarter of the way to the end colour. For example, the green
  // of band 1 is 100/4 = 25, and the last band reaches 150,75,30, not the end colour itself.
  const TColor expect[] = {RGB(0, 0, 0), RGB(50, 25, 10), RGB(100, 50, 20), RGB(150, 75, 30)};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(four.Pixel(n * 20 + 10, 5), expect[n]) << "band " << n;
}

TEST(DropDownColors, GradientFrame) {
  TBitmap b(30, 30);
  // The fill colour goes inside and the border colour on the outer ring. With every colour clNone,
  // nothing is drawn and the bitmap keeps its white. The null canvas is passed only to check that
  // the call returns.
  DrawGradientFrame(&b.Canvas(), Rect(0, 0, 30, 30), RGB(10, 20, 30), clNone, clRed, 1, true);
  EXPECT_EQ(b.Pixel(15, 15), RGB(10, 20, 30));
  EXPECT_EQ(b.Pixel(0, 15), clRed);
  EXPECT_EQ(b.Pixel(29, 29), clRed);
  TBitmap n(30, 30);
  DrawGradientFrame(&n.Canvas(), Rect(0, 0, 30, 30), clNone, clNone, clNone, 1, true);
  EXPECT_EQ(n.Pixel(0, 0), clWhite);
  DrawGradientFrame(nullptr, Rect(0, 0, 30, 30), clRed, clNone, clRed, 1, true);
}

TEST(DropDownText, MeasureAndFit) {
  TBitmap b(10, 10);
  TCanvas& c = b.Canvas();
  // Empty text measures as a zero size.
  EXPECT_EQ(GetTextSize(c, ""), TSize{});
  const TSize s = GetTextSize(c, "Hello world");
  EXPECT_GT(s.cx, 0);
  EXPECT_GT(s.cy, 0);
  EXPECT_EQ(FitTextToWidth(c, "Hello world", s.cx, true), "Hello world");
  // At two thirds of the full width, the text is cut and ends in "...", and the result is narrower
  // than the limit. A width of 1 returns the text unchanged, and with the flag false no ellipsis
  // is added.
  const std::string cut = FitTextToWidth(c, "Hello world", s.cx * 2 / 3, true);
  EXPECT_LT(cut.size(), std::string("Hello world").size() + 3);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_LT(GetTextSize(c, cut).cx, s.cx * 2 / 3);
  EXPECT_EQ(FitTextToWidth(c, "Hello world", 1, true), "Hello world");
  EXPECT_EQ(FitTextToWidth(c, "Hello world", s.cx * 2 / 3, false).find("..."), std::string::npos);
}

TEST(DropDownText, HexAndSmallRoutines) {
  // Characters that are not hex count as digit 0, as 'z' shows, so "G1" reads as 0*16 + 1 = 1.
  // Eight F digits fill all 32 bits and come back as -1.
  EXPECT_EQ(HexToInt("1F"), 31);
  EXPECT_EQ(HexToInt("G1"), 1);
  EXPECT_EQ(HexToInt("ff"), 255);
  EXPECT_EQ(HexToInt("FFFFFFFF"), -1);
  EXPECT_EQ(HexToInt(""), 0);
  EXPECT_EQ(HexDigitValue('z'), 0);
  EXPECT_TRUE(IsRangeSeparator(','));
  EXPECT_TRUE(IsRangeSeparator(';'));
  EXPECT_TRUE(IsRangeSeparator('-'));
  EXPECT_FALSE(IsRangeSeparator('.'));
  EXPECT_EQ(MatchCaseText("aBc", true), "aBc");
  EXPECT_EQ(MatchCaseText("aBc", false), "ABC");
}

TEST(DropDownText, ClassifyUnderFixedLocale) {
  FixedLocale locale;
  // The kinds come from ClassifyEditText under "." decimal and "," thousands. Grouped numbers such
  // as "1,234,567" give 1, while a misplaced separator as in ",123" or "1,2,3" gives 2.
  const std::pair<const char*, int> cases[] = {{"", 2},        {"-", 0},     {"12", 0},   {"1,234.5", 1},
                                               {"1,2", 1},     {",123", 2},  {"1,2,3", 2}, {"ABC", 5},
                                               {"1.2.3", 2},   {"--1", 2},   {"-1F", 5},  {"1,234,567", 1}};
  for (const auto& [text, kind] : cases) EXPECT_EQ(ClassifyEditText(text), kind) << '"' << text << '"';
  EXPECT_EQ(RemoveThousandSeparators("1,234,567.5"), "1234567.5");
  EXPECT_EQ(DropDownDecimalSeparator(), ".");
  // The second override replaces the first while both live. With the separators swapped, "1.234,5"
  // classifies like "1,234.5" did, and only the dots are removed.
  FixedLocale german(",", ".");
  EXPECT_EQ(ClassifyEditText("1.234,5"), 1);
  EXPECT_EQ(ClassifyEditText("1,2,3"), 2);
  EXPECT_EQ(RemoveThousandSeparators("1.234,5"), "1234,5");
}

}  // namespace

namespace {

// Image 0 is an 8 by 8 red square. Red at both (4, 6) and (11, 13), with white one pixel left and
// one above, pins its exact placement. Index -1 draws no image.
TEST(DropDownText, ImageBeforeTheText) {
  TCustomImageList images(8, 8);
  TBitmap red(8, 8);
  red.Canvas().Brush.Color = clRed;
  red.Canvas().FillRect(Rect(0, 0, 8, 8));
  images.Add(red);
  TBitmap b(60, 20);
  DrawImageText(&b.Canvas(), Rect(0, 0, 60, 20), "", 0, &images);
  EXPECT_EQ(b.Pixel(4, 6), clRed);  // left + 4, (20 - 8) / 2
  EXPECT_EQ(b.Pixel(11, 13), clRed);
  EXPECT_EQ(b.Pixel(3, 6), clWhite);
  EXPECT_EQ(b.Pixel(4, 5), clWhite);
  TBitmap none(60, 20);
  DrawImageText(&none.Canvas(), Rect(0, 0, 60, 20), "", -1, &images);
  EXPECT_EQ(none.Pixel(4, 6), clWhite);
}

}  // namespace
