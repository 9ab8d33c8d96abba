#pragma once
// The rules of the grid's page layout that need no grid: units, font heights,
// the fit-to-page factor, column bands, header and footer texts and the page
// number. Page units are 0.1 mm, y growing upwards (a page's height is
// negative).
#include <functional>
#include <string>
#include <vector>

#include "controls/grid/model/grid_settings.h"

// 0.1 mm units per screen pixel.
double PrintUnitsPerPixel();
// Nearest integer, halves to even.
int RoundHalfEven(double v);

// -trunc(points * 254 / 72 * scale) and its reverse trunc(height * 72 / 254).
int MapFontHeightScaled(int pointsize, double scale);
int MapFontSizeOf(int height);

// The printed height of a screen row of `pixels` with NoAutoSizeRow.
int ScreenRowPrintHeight(int pixels);

// Step 5 of the column widths: the factor that fits the columns (their widths
// summing to S with the spacing, V the spacing alone) into the page width W
// less the margins, clamped by the mode. fpCustom asks `custom` (factor,
// allow) when the factor is not 1.
double FitToPageFactor(TFitToPage mode, double S, double V, int W, int LeftSize, int RightSize,
                       const std::function<void(double&, bool&)>& custom);

// The columns of a band from `first` on: widths[c] + sp added while the band
// stays within `room` (at least one column). Columns that do not print take no
// room. Returns the band's last column.
int BandLastColumn(const std::vector<int>& widths, const std::vector<bool>& prints, int first, int last, int sp,
                   int room, int fixedWidth);

// The page number text: "2-1" (page within band, band) with several bands,
// else "3/10" when sep is set and there is more than one page, else the page.
std::string PageNumberText(const TPrintSettings& ps, bool bands, int page, int bandPage, int band, int total);

// The six header and footer texts: top left, top right, top centre, bottom
// left, bottom right, bottom centre, composed from time, date, page number and
// the one-line title in that order.
struct THeaderFooterTexts {
  std::string Text[6];
};
THeaderFooterTexts ComposeHeaderFooter(const TPrintSettings& ps, double now, const std::string& pageNumber,
                                       const std::string& title);

// Date-time format letters d, m, y, h, n (hh, nn, dd, mm, yy, yyyy...); "/" and
// ":" stand for the locale's separators.
std::string FormatPrintDateTime(const std::string& format, double dateTime);
