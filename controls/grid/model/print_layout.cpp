/*
 * Turns print settings into the numbers and texts of a page: conversions between screen pixels,
 * points and page units, the scale that fits the columns to the page width, how many columns one
 * band holds, the page number, and the six header and footer texts. The functions are
 * free-standing and are chained by the caller. The text from PageNumberText is passed into
 * ComposeHeaderFooter, which formats its time and date through FormatPrintDateTime.
 */
#include "controls/grid/model/print_layout.h"

#include <cctype>
#include <cmath>

#include "controls/grid/model/number_text.h"
#include "platform/gfx/graphics.h"

double PrintUnitsPerPixel() { return double(kPageUnitsPerInch) / kPixelsPerInch; }

int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

int MapFontHeightScaled(int pointsize, double scale) {
  // With 254 units per inch, 10 points at scale 1 give -trunc(35.28) = -35.
  return -int(std::trunc(pointsize * double(kPageUnitsPerInch) / 72.0 * scale));
}

// The reverse truncates too, so 35 gives trunc(9.92) = 9 and a round trip can lose a point.
int MapFontSizeOf(int height) { return int(std::trunc(height * 72.0 / kPageUnitsPerInch)); }

int ScreenRowPrintHeight(int pixels) { return RoundHalfEven(pixels * PrintUnitsPerPixel()) - 4; }

double FitToPageFactor(TFitToPage mode, double S, double V, int W, int LeftSize, int RightSize,
                       const std::function<void(double&, bool&)>& custom) {
  if (mode == fpNever) return 1.0;
  // f solves V + f * (S - V) = W - margins, so only the column widths scale and the spacing stays.
  // With W 2100, both margins 100, S 2500 and V 100, f = 1800 / 2400 = 0.75. When S equals V there
  // is nothing to scale and f is 1, which also avoids a division by zero.
  double f = S != V ? (W - RightSize - LeftSize - V) / (S - V) : 1.0;
  if (mode == fpShrink && f > 1) f = 1;
  if (mode == fpGrow && f < 1) f = 1;
  // The callback may change f and may veto it through allow. Without a callback the computed f
  // stands.
  if (mode == fpCustom && f != 1) {
    bool allow = true;
    if (custom) custom(f, allow);
    if (!allow) f = 1;
  }
  return f;
}

int BandLastColumn(const std::vector<int>& widths, const std::vector<bool>& prints, int first, int last, int sp,
                   int room, int fixedWidth) {
  // used starts at fixedWidth, so that width shares the band's room with the columns.
  int used = fixedWidth, c = first;
  // The first column goes in whatever its width, so that every band makes progress.
  if (prints[size_t(c)]) used += widths[size_t(c)] + sp;
  // A non-printing column adds nothing, so it always joins the band. The result is at least first
  // even when that column alone overflows room.
  while (c < last) {
    const int add = prints[size_t(c + 1)] ? widths[size_t(c + 1)] + sp : 0;
    if (used + add > room) break;
    used += add;
    ++c;
  }
  return c;
}

std::string PageNumberText(const TPrintSettings& ps, bool bands, int page, int bandPage, int band, int total) {
  // In band form the offsets and total are not used.
  if (bands) return std::to_string(bandPage) + "-" + std::to_string(band);
  // Page 3, both offsets 0, separator "/", 10 pages gives "3/10".
  if (!ps.PageNumSep.empty() && total > 1)
    return std::to_string(page + ps.PageNumberOffset) + ps.PageNumSep + std::to_string(total + ps.MaxPagesOffset);
  return std::to_string(page + ps.PageNumberOffset);
}

namespace {

// Index of a position in the six texts, -1 for ppNone.
int Slot(TPrintPosition p) {
  switch (p) {
    case ppTopLeft: return 0;
    case ppTopRight: return 1;
    case ppTopCenter: return 2;
    case ppBottomLeft: return 3;
    case ppBottomRight: return 4;
    case ppBottomCenter: return 5;
    default: return -1;
  }
}

void AddItem(THeaderFooterTexts& t, TPrintPosition p, const std::string& item) {
  const int s = Slot(p);
  if (s < 0) return;
  std::string& text = t.Text[s];
  // The left slots (0 and 3) put each new item in front, the others append it. The joining space
  // is added even to an empty text, so a lone item keeps one stray space on its inner side.
  text = (s == 0 || s == 3) ? item + " " + text : text + " " + item;
}

}  // namespace

THeaderFooterTexts ComposeHeaderFooter(const TPrintSettings& ps, double now, const std::string& pageNumber,
                                       const std::string& title) {
  THeaderFooterTexts t;
  AddItem(t, ps.Time, FormatPrintDateTime("hh:nn", now));
  AddItem(t, ps.Date, FormatPrintDateTime(ps.DateFormat, now));
  // The prefix and suffix are joined by spaces even when they are empty.
  AddItem(t, ps.PageNr, ps.PagePrefix + " " + pageNumber + " " + ps.PageSuffix);
  const int s = Slot(ps.Title);
  // With TitleText set, the title is added like any other item. Without it, an empty slot takes
  // the title with no extra space.
  if (s >= 0 && !title.empty()) {
    std::string& text = t.Text[s];
    if (!ps.TitleText.empty()) AddItem(t, ps.Title, title);
    else if (text.empty()) text = title;
    else text = (s == 0 || s == 3) ? title + " " + text : text + " " + title;
  }
  return t;
}

std::string FormatPrintDateTime(const std::string& format, double dateTime) {
  int y = 0, m = 0, d = 0;
  DecodeDate(std::floor(dateTime), y, m, d);
  const double frac = dateTime - std::floor(dateTime);
  // Seconds are rounded and taken modulo a day, so a fraction that rounds up to a whole day shows
  // 00:00.
  const int secs = int(std::lround(frac * 86400.0)) % 86400;
  const int hh = secs / 3600, nn = secs / 60 % 60;
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  std::string out;
  // The format is read in runs of one letter, in any case, and the run's length picks the padding.
  // Day 5 gives "05" for dd and "5" for d. Both y and yy give two digits, and yyy or longer give
  // the full year. Any other run is copied as it stands.
  for (size_t i = 0; i < format.size();) {
    const char c = char(std::tolower(static_cast<unsigned char>(format[i])));
    size_t n = 1;
    while (i + n < format.size() && std::tolower(static_cast<unsigned char>(format[i + n])) == c) ++n;
    switch (c) {
      case 'd': out += n >= 2 ? two(d) : std::to_string(d); break;
      case 'm': out += n >= 2 ? two(m) : std::to_string(m); break;
      case 'y': out += n <= 2 ? two(y % 100) : std::to_string(y); break;
      case 'h': out += n >= 2 ? two(hh) : std::to_string(hh); break;
      case 'n': out += n >= 2 ? two(nn) : std::to_string(nn); break;
      case '/': out += std::string(n, GridDateSeparator()); break;
      case ':': out += std::string(n, GridTimeSeparator()); break;
      default: out += format.substr(i, n); break;
    }
    i += n;
  }
  return out;
}
