/*
 * Checks the print layout helpers as plain functions. The tests cover font height scaling and row
 * heights at 96 dpi, the fit-to-page factor in each mode, which columns fill a band, page number
 * text, and header and footer composition under a locale override. Each test feeds in fixed
 * numbers and compares the results with values worked out in the cases. The locale override is
 * cleared at the end so later code sees the normal separators.
 */
#include "controls/grid/model/print_layout.h"

#include <gtest/gtest.h>

#include "controls/grid/model/number_text.h"
#include "platform/core/locale.h"

TEST(PrintLayout, FontHeightsAndScreenRowsAt96Dpi) {
  struct Case {
    int points;
    double scale;
    int height;
  } cases[] = {{10, 1.0, -35}, {12, 1.0, -42}, {8, 1.0, -28}, {10, 0.5, -17}, {20, 0.5, -35}};
  for (const auto& c : cases) EXPECT_EQ(MapFontHeightScaled(c.points, c.scale), c.height) << c.points << " " << c.scale;
  // MapFontSizeOf keeps the sign of its input: 35 gives 9, and -42 gives -11.
  EXPECT_EQ(MapFontSizeOf(35), 9);
  EXPECT_EQ(MapFontSizeOf(-42), -11);
  EXPECT_EQ(MapFontSizeOf(254), 72);
  EXPECT_NEAR(PrintUnitsPerPixel(), 2.6458, 1e-4);
  // round(21 * 2.6458) - 4
  EXPECT_EQ(ScreenRowPrintHeight(21), 52);
  // Halves round to the even neighbour: 2.5 gives 2, and 3.5 gives 4.
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
}

TEST(PrintLayout, FitToPageFactorClampsByMode) {
  // Page 2100 wide, margins 100 each: 1900 for the columns. Three columns with
  // spacing 40 each (V = 120).
  const double V = 120;
  // The factor scales the column widths without their spacing, (2100 - 100 - 100 - V) / (S - V);
  // for the narrow table that is 1780 / 1000 = 1.78.
  const double narrow = 1000 + V, wide = 3680 + V;  // f = 1780/1000 and 1780/3680
  struct Case {
    TFitToPage mode;
    double S;
    double f;
  } cases[] = {
      {fpNever, wide, 1.0},           {fpShrink, narrow, 1.0},          {fpShrink, wide, 1780.0 / 3680},
      {fpGrow, wide, 1.0},            {fpGrow, narrow, 1.78},           {fpAlways, narrow, 1.78},
      {fpAlways, wide, 1780.0 / 3680}, {fpAlways, V, 1.0},
  };
  // Shrink only lowers the factor and Grow only raises it; Always does either, and a table made of
  // spacing alone (S equal to V) stays at 1.0.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(FitToPageFactor(c.mode, c.S, V, 2100, 100, 100, {}), c.f) << c.mode << " " << c.S;

  int asked = 0;
  // With fpCustom, the handler receives the computed factor and may replace it, or clear its bool
  // to keep 1.0.
  EXPECT_DOUBLE_EQ(FitToPageFactor(fpCustom, wide, V, 2100, 100, 100, [&](double& f, bool&) { ++asked, f = 0.75; }),
                   0.75);
  EXPECT_DOUBLE_EQ(FitToPageFactor(fpCustom, wide, V, 2100, 100, 100, [&](double&, bool& a) { ++asked, a = false; }),
                   1.0);
  // Already fitting: the handler is not asked.
  EXPECT_DOUBLE_EQ(FitToPageFactor(fpCustom, 1780 + V, V, 2100, 100, 100, [&](double&, bool&) { ++asked; }), 1.0);
  // Only the two calls whose tables did not already fit reached the handler.
  EXPECT_EQ(asked, 2);
}

TEST(PrintLayout, BandsTakeWhatFitsAndAlwaysOneColumn) {
  const std::vector<int> w = {300, 500, 5000, 400, 400, 0};
  const std::vector<bool> all(6, true);
  // Each column takes its width plus the spacing of 20: 320 + 520 = 840 fits into 1000, but adding
  // 5020 does not.
  EXPECT_EQ(BandLastColumn(w, all, 0, 4, 20, 1000, 0), 1);  // 320 + 520; the wide one does not fit
  EXPECT_EQ(BandLastColumn(w, all, 2, 4, 20, 1000, 0), 2);  // wider than the page: a band of its own
  EXPECT_EQ(BandLastColumn(w, all, 3, 4, 20, 1000, 0), 4);
  // The repeated columns take 320 of the 1000 and leave 680; 420 fits, but 420 + 420 does not.
  EXPECT_EQ(BandLastColumn(w, all, 3, 4, 20, 1000, 320), 3);  // repeated fixed columns take room first
  std::vector<bool> some = all;
  some[2] = false;  // a column that does not print takes no room
  // With column 2 skipped, columns 0 to 2 take 840, and column 3 would make 1260, which is over
  // 1200.
  EXPECT_EQ(BandLastColumn(w, some, 0, 4, 20, 1200, 0), 2);
}

TEST(PrintLayout, PageNumbersAndHeaderFooterTexts) {
  TPrintSettings ps(nullptr);
  EXPECT_EQ(PageNumberText(ps, false, 3, 3, 1, 10), "3/10");
  // A single page of one shows no total.
  EXPECT_EQ(PageNumberText(ps, false, 1, 1, 1, 1), "1");
  EXPECT_EQ(PageNumberText(ps, true, 4, 2, 1, 6), "2-1");
  ps.PageNumberOffset = 10;
  ps.MaxPagesOffset = 20;
  // The offsets are added to both numbers: 3 + 10 and 10 + 20.
  EXPECT_EQ(PageNumberText(ps, false, 3, 3, 1, 10), "13/30");
  ps.PageNumSep.clear();
  // Without a separator, only the page number is printed.
  EXPECT_EQ(PageNumberText(ps, false, 3, 3, 1, 10), "13");

  plat::LocaleSettings loc;
  loc.date_separator = ".";
  loc.time_separator = ":";
  // The override fixes the date and time separators, so the expected strings do not depend on the
  // machine's locale.
  plat::SetLocaleOverride(loc);
  const double when = EncodeDate(2026, 3, 7) + (14 * 60 + 5) / 1440.0;
  TPrintSettings hf(nullptr);
  hf.Time = ppTopLeft;
  hf.Date = ppTopLeft;
  hf.PageNr = ppBottomCenter;
  hf.PagePrefix = "Page";
  hf.Title = ppTopRight;
  auto t = ComposeHeaderFooter(hf, when, "3/3", "Stock");
  // Date and time at the same position share one text, with the date first and each part followed
  // by a space.
  EXPECT_EQ(t.Text[0], "07.03.2026 14:05 ");
  EXPECT_EQ(t.Text[5], " Page 3/3 ");
  EXPECT_EQ(t.Text[1], "Stock");  // a title line alone at its position
  hf.TitleText = "Stock";
  hf.Title = ppTopLeft;
  t = ComposeHeaderFooter(hf, when, "1", "Stock");
  // With TitleText set and the title moved to the top left, the title comes before the date and
  // time in the same text.
  EXPECT_EQ(t.Text[0], "Stock 07.03.2026 14:05 ");
  // The slashes in the format come out as the locale's date separator.
  EXPECT_EQ(FormatPrintDateTime("yy/m/d hh:nn", when), "26.3.7 14:05");
  plat::ClearLocaleOverride();
}
