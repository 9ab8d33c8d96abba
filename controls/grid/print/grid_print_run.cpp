// The print driver's page walk: the columns that print and their widths,
// row heights, page metrics, header and footer reserves, column bands, the
// header and footer texts, and the pages one after another.
#include <algorithm>
#include <climits>
#include <cmath>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/print_layout.h"
#include "controls/grid/painting/html_render.h"
#include "controls/grid/painting/html_text.h"
#include "controls/grid/print/grid_print_run.h"
#include "platform/core/clock.h"

// With Sel set, only selected rows print, and fixed rows also print when FFixedCellsAlways is set.
// Disjunct row selection checks each row's own flag; otherwise the rows of the selection rectangle
// print.
bool TGridPrintRun::IsPrintRow(int r) {
  if (!Sel) return true;
  if (r < G.FixedRows() && PS.FFixedCellsAlways) return true;
  if (G.MouseActions().DisjunctRowSelect()) return G.RowSelect(r);
  const TGridRect s = G.Selection();
  return r >= s.Top && r <= s.Bottom;
}

bool TGridPrintRun::IsPrintCol(int c) {
  // Under disjunct row selection every column prints, because only rows are chosen.
  if (!Sel || G.MouseActions().DisjunctRowSelect()) return true;
  if (c < G.FixedCols() && PS.FFixedCellsAlways) return true;
  if (G.MouseActions().DisjunctColSelect()) return G.ColSelect(c);
  const TGridRect s = G.Selection();
  return c >= s.Left && c <= s.Right;
}

void TGridPrintRun::CalcColumnWidths() {
  // The arrays keep one slot past the last column, where Indents holds the band's right edge.
  const size_t need = size_t(std::max(G.ColCount(), R.Right + 1) + 1);
  if (Widths().size() < need) Widths().resize(need);
  if (Indents().size() < need) Indents().resize(need);
  std::fill(Widths().begin(), Widths().end(), 0);
  colPrints.assign(need, false);
  // Repeated fixed columns outside the rectangle are measured as well.
  const int firstCol = PS.RepeatFixedCols ? std::min(R.Left, 0) : R.Left;
  for (int c = firstCol; c <= R.Right; ++c) colPrints[size_t(c)] = IsPrintCol(c);
  G.FPrintFontScale = 1.0;
  for (int c = firstCol; c <= R.Right; ++c) {
    if (!colPrints[size_t(c)]) continue;
    if (PS.NoAutoSize) {
      // With NoAutoSize the width is the screen width scaled by k and rounded half to even.
      Widths()[size_t(c)] = RoundHalfEven(G.ColWidths(c) * k);
      continue;
    }
    int w = 0;
    auto measure = [&](int r) {
      // Cells merged across columns are skipped, so a wide range does not widen its first column.
      if (G.IsXMergedCell(G.DisplToRealCol(c), r)) return;
      w = std::max(w, PS.UseFixedWidth ? PS.FixedWidth : MeasureCell(c, r).cx);
    };
    if (PS.RepeatFixedRows)
      for (int r = 0; r < std::min(G.FixedRows(), R.Top); ++r) measure(r);
    for (int r = R.Top; r <= R.Bottom; ++r)
      if (IsPrintRow(r)) measure(r);
    Widths()[size_t(c)] = w;
  }
  // Columns are spaced by ColumnSpacing plus 20 units, with no spacing when widths are fixed.
  sp = PS.UseFixedWidth ? 0 : PS.ColumnSpacing + 20;
  // S sums the widths and spacing of the printing columns, and V sums the spacing of every column
  // in the rectangle; both feed the fit factor.
  double S = 0, V = 0;
  for (int c = R.Left; c <= R.Right; ++c) {
    if (colPrints[size_t(c)]) S += Widths()[size_t(c)] + sp;
    V += sp;
  }
  fit = FitToPageFactor(PS.FitToPage, S, V, W, PS.LeftSize, PS.RightSize, [&](double& f, bool& allow) {
    if (G.OnFitToPage) G.OnFitToPage(&G, f, allow);
  });
  if (fit != 1.0)
    for (int c = firstCol; c <= R.Right; ++c) Widths()[size_t(c)] = int(std::trunc(Widths()[size_t(c)] * fit));
  if (G.OnPrintSetColumnWidth)
    for (int c = R.Left; c <= R.Right; ++c) G.OnPrintSetColumnWidth(&G, c, Widths()[size_t(c)]);
}

int TGridPrintRun::RowHeight(int r) {
  // Caches the last row asked for, because the page walk asks for the same row several times in a
  // row.
  if (r == lastRowAsked) return lastRowHeight;
  int h = 0;
  if (PS.NoAutoSizeRow) {
    h = ScreenRowPrintHeight(G.RowHeights(r));
  } else if (PS.UseFixedHeight) {
    h = PS.FixedHeight;
  } else {
    const double scale = G.FPrintFontScale;
    // The row is measured at the fit scale, and the caller's font scale is restored afterwards.
    G.FPrintFontScale = fit;
    int m = -1, last = 0;
    for (int c = R.Left; c <= R.Right; ++c) {
      if (!colPrints[size_t(c)]) continue;
      last = MeasureCell(c, r).cy;
      // Cells merged downwards do not count; when every printing cell is merged, the last one
      // measured is used.
      if (!G.IsYMergedCell(G.DisplToRealCol(c), r)) m = std::max(m, last);
    }
    G.FPrintFontScale = scale;
    if (m < 0) m = last;
    // One eighth is added for spacing, so 80 becomes 90.
    h = m + m / 8;
    if (G.OnPrintSetRowHeight) G.OnPrintSetRowHeight(&G, r, h);
  }
  lastRowAsked = r;
  lastRowHeight = h;
  return h;
}

void TGridPrintRun::PageMetrics() {
  // Takes the header and footer line heights from their fonts; from the body font, pad is an
  // eighth of a line and inset is half the width of a "g".
  G.FPrintFontScale = 1.0;
  SetFont(PS.HeaderFont);
  hdrLine = C.TextHeight("gh");
  SetFont(PS.FooterFont);
  ftrLine = C.TextHeight("gh");
  SetFont(PS.Font);
  pad = C.TextHeight("gh") / 8;
  inset = C.TextWidth("g") / 2;
}

namespace {
bool AtTop(TPrintPosition p) { return p == ppTopLeft || p == ppTopRight || p == ppTopCenter; }
bool AtBottom(TPrintPosition p) { return p == ppBottomLeft || p == ppBottomRight || p == ppBottomCenter; }
}  // namespace

namespace {
// The title lines as one HTML title, or empty when they are plain text.
std::string HTMLTitle(const TExStringGrid& g, const TPrintSettings& ps) {
  if (!ps.TitleText.empty() || ps.TitleLines.empty()) return {};
  // A non-empty TitleText or no title lines means there is no HTML title; the lines are joined
  // without separators before they are classified.
  std::string joined;
  for (const std::string& l : ps.TitleLines) joined += l;
  return ClassifyCellText(joined, g.EnableHTML()) == ctkHTML ? joined : std::string();
}
}  // namespace

int TGridPrintRun::HTMLTitleHeight(const std::string& html) {
  TCanvas cv;
  cv.Font = AtTop(PS.Title) ? PS.HeaderFont : PS.FooterFont;
  THTMLDrawIn in;
  // Measured in screen pixels over the page width less the left margin, and returned in page
  // units.
  in.Rect = TRect{0, 0, int((W - PS.LeftSize) / DeviceScale()), 1 << 20};
  in.MeasureOnly = in.Printing = true;
  in.PictureCache = &G.FImageCache;
  in.PictureContainer = G.PictureContainer;
  THTMLDrawOut out;
  DrawHTMLText(cv, html, in, out);
  return int(std::lround(out.Height * DeviceScale()));
}

void TGridPrintRun::Reserves() {
  // hdrRes and ftrRes are the page space kept above and below the rows. The header adds a line
  // when any item sits at the top, plus a line for each further title line. The footer always
  // keeps one line and one pad, and two of each when an item sits at the bottom.
  const TPrintPosition items[] = {PS.Time, PS.Date, PS.PageNr, PS.Title};
  const std::string html = HTMLTitle(G, PS);
  const int lines = PS.TitleText.empty() && html.empty() ? int(PS.TitleLines.size()) : 1;
  hdrRes = PS.HeaderSize;
  if (std::any_of(std::begin(items), std::end(items), AtTop)) {
    hdrRes += pad + hdrLine;
    if (AtTop(PS.Title) && lines > 1) hdrRes += (lines - 1) * hdrLine;
  }
  ftrRes = pad + ftrLine + PS.FooterSize;
  if (std::any_of(std::begin(items), std::end(items), AtBottom)) {
    ftrRes = 2 * pad + 2 * ftrLine + PS.FooterSize;
    if (AtBottom(PS.Title) && lines > 1) ftrRes += (lines - 1) * ftrLine;
  }
  // The rows start below an HTML title at the top.
  if (!html.empty() && AtTop(PS.Title)) {
    const double scale = G.FPrintFontScale;
    G.FPrintFontScale = fit;
    const int th = HTMLTitleHeight(html);
    G.FPrintFontScale = scale;
    // The HTML title's own height applies when it needs more room than the line count gives.
    hdrRes = std::max(hdrRes, PS.HeaderSize + th + pad);
  }
}

void TGridPrintRun::LayoutBand(int first, bool repeatFixed) {
  // Fills the band with the repeated fixed columns and then with the columns from first that fit
  // the printable width, setting each one's left x in Indents. A band that ends before R.Right
  // sets bands, which the page numbering reads.
  bandCols.clear();
  bandRepeatsFixed = repeatFixed;
  int fixedW = 0;
  if (repeatFixed)
    for (int c = 0; c < G.FixedCols(); ++c)
      if (colPrints[size_t(c)]) fixedW += Widths()[size_t(c)] + sp;
  const int room = W - PS.RightSize - (PS.Centered ? 0 : PS.LeftSize);
  const int last = BandLastColumn(Widths(), colPrints, first, R.Right, sp, room, fixedW);
  if (last < R.Right) bands = true;
  int x = PS.Centered ? 0 : PS.LeftSize;
  if (repeatFixed)
    for (int c = 0; c < G.FixedCols(); ++c) {
      bandCols.push_back(c);
      Indents()[size_t(c)] = x;
      // A fixed column that does not print still gets an indent but takes no width.
      if (colPrints[size_t(c)]) x += Widths()[size_t(c)] + sp;
    }
  for (int c = first; c <= last; ++c) {
    bandCols.push_back(c);
    Indents()[size_t(c)] = x;
    if (colPrints[size_t(c)]) x += Widths()[size_t(c)] + sp;
  }
  // The slot after last holds the band's right edge, which PrintCell, PrintCellText and FinishPage
  // read.
  Indents()[size_t(last) + 1] = x;
  const int start = PS.Centered ? 0 : PS.LeftSize;
  const int width = x - start;
  if (PS.Centered && width < W) {
    // Centring example: a band 3000 wide on a page 4000 wide moves every column right by 500.
    const int shift = (W - width) / 2;
    for (int c : bandCols) Indents()[size_t(c)] += shift;
    Indents()[size_t(last) + 1] += shift;
  }
  G.FPrintPageWidth = width;
  G.FPrintColStart = first;
  G.FPrintColEnd = last;
}

void TGridPrintRun::HeaderFooter() {
  if (!DrawsPage()) return;
  std::string number = PageNumberText(PS, bands, page, bandPage, band, Total);
  if (G.OnPrintGetPageNum) G.OnPrintGetPageNum(&G, bands ? bandPage : page, band, number);
  const std::string html = HTMLTitle(G, PS);
  std::vector<std::string> lines = html.empty() ? PS.TitleLines : std::vector<std::string>{};
  const std::string title = !PS.TitleText.empty() ? PS.TitleText : lines.empty() ? std::string() : lines.front();
  const THeaderFooterTexts t = ComposeHeaderFooter(PS, plat::Now(), number, title);
  G.FPrintFontScale = fit;
  C.Brush.Style = bsClear;
  // Six slots: 0 to 2 are top left, right and centre, and 3 to 5 the same at the bottom. Top texts
  // stand at -HeaderSize and bottom texts below the footer's line and pad.
  for (int i = 0; i < 6; ++i) {
    const bool top = i < 3;
    SetFont(top ? PS.HeaderFont : PS.FooterFont);
    const int y = top ? -PS.HeaderSize : H + PS.FooterSize + ftrLine + pad;
    auto xOf = [&](const std::string& s) {
      const int tw = C.TextWidth(s);
      // Right-aligned texts keep a further 20 units from the right margin.
      return i % 3 == 0 ? PS.LeftSize : i % 3 == 1 ? W - tw - PS.RightSize - 20 : (W - tw) / 2;
    };
    if (!t.Text[i].empty()) C.TextOut(xOf(t.Text[i]), y, t.Text[i]);
    // Further title lines below the title's position.
    const int slot = PS.Title == ppTopLeft ? 0 : PS.Title == ppTopRight ? 1 : PS.Title == ppTopCenter ? 2
                   : PS.Title == ppBottomLeft ? 3 : PS.Title == ppBottomRight ? 4 : PS.Title == ppBottomCenter ? 5 : -1;
    // slot maps the title position to the loop index, or -1 when there is no title; each further
    // line stands one line height lower.
    if (slot == i && PS.TitleText.empty())
      for (size_t l = 1; l < lines.size(); ++l)
        C.TextOut(xOf(lines[l]), y - int(l) * C.TextHeight("gh"), lines[l]);
  }
  if (!html.empty() && PS.Title != ppNone) {
    const bool top = AtTop(PS.Title);
    const TRect area = top ? TRect{PS.LeftSize, -PS.HeaderSize, W, -PS.HeaderSize - HTMLTitleHeight(html)}
                           : TRect{PS.LeftSize, H + PS.FooterSize, W, H};
    DrawHTML(html, area, top ? PS.HeaderFont : PS.FooterFont, true, clNone);
  }
  C.Brush.Style = bsSolid;
  G.FPrintFontScale = 1.0;
}

void TGridPrintRun::PrintRow(int y, int r) {
  // Prints the printing columns of the band for row r at y, at the fit scale.
  if (!DrawsPage()) return;
  const int space = RowSpace(r);
  G.FPrintFontScale = fit;
  for (int c : bandCols)
    if (colPrints[size_t(c)]) PrintCell(c, r, y, space);
  G.FPrintFontScale = 1.0;
}

void TGridPrintRun::StartPage() {
  // Pages outside the range start nothing. In Mode 1 a new sheet is taken only after one has been
  // drawn on, so the first page uses the current sheet.
  if (!InRange(page)) return;
  if (Mode == 1 && sheetUsed && NewSheet) NewSheet();
  if (Drawing()) {
    sheetUsed = true;
    if (G.OnPrintPage) G.OnPrintPage(&G, C, page, W, H);
  }
}

void TGridPrintRun::FinishPage(int y) {
  // Draws the page-wide borders: a frame around the rows, a line under the last row, or lines at
  // the repeated fixed columns, from the top of the row area to just below y.
  if (!DrawsPage()) return;
  const bool around = PS.Borders == pbAround || PS.Borders == pbAroundVertical || PS.Borders == pbAroundHorizontal;
  const bool line = PS.Borders == pbDouble || PS.Borders == pbHorizontal || PS.Borders == pbAroundHorizontal;
  const bool fixedLines =
      bandRepeatsFixed && (PS.Borders == pbDouble || PS.Borders == pbVertical || PS.Borders == pbAroundVertical);
  if (!around && !line && !fixedLines) return;
  C.Pen.Color = clBlack;
  C.Pen.Style = PS.BorderStyle;
  C.Pen.Width = PS.Borders == pbDouble ? 10 : 2;
  const int left = bandCols.empty() ? 0 : Indents()[size_t(bandCols.front())];
  const int right = Indents()[size_t(G.FPrintColEnd) + 1];
  const int top = -hdrRes - PS.TitleSpacing, bottom = y + pad / 2;
  if (around) C.FrameRect(TRect{left, top, right, bottom});
  if (line) C.MoveTo(left, bottom), C.LineTo(right, bottom);
  if (fixedLines)
    for (int c = 0; c < G.FixedCols(); ++c)
      if (colPrints[size_t(c)]) C.MoveTo(Indents()[size_t(c)], top), C.LineTo(Indents()[size_t(c)], bottom);
}

void TGridPrintRun::PageDone(int r, int y, bool& cancel) {
  if (!Drawing()) return;
  if (G.OnPrintPageDone) G.OnPrintPageDone(&G, C, r, y, page, W, H);
  if (G.OnPrintCancel) G.OnPrintCancel(&G, page, cancel);
}

// Walks the column bands from left to right and, within each band, the rows from top to bottom,
// ending a page whenever the next row will not fit. Returns the count of pages walked, which
// includes pages outside the printed range.
int TGridPrintRun::Run() {
  R = G.FPrintRect;
  G.FPrintFontScale = 1.0;
  C.Pen.Color = clBlack;
  C.Pen.Style = PS.BorderStyle;
  C.Pen.Width = PS.Borders == pbDouble ? 10 : 2;
  PageMetrics();
  G.FPrintPageRect = TRect{0, 0, W, H};
  CalcColumnWidths();
  int pages = 0;
  bool first = true;
  for (int bc = R.Left; bc <= R.Right && !cancelled;) {
    // Fixed columns repeat on every band after the first, and on the first band too when the
    // rectangle starts past them.
    const bool repeatFixed =
        PS.RepeatFixedCols && G.FixedCols() > 0 && (!first || R.Left >= G.FixedCols());
    LayoutBand(bc, repeatFixed);
    Reserves();
    bandPage = 1;
    if (first) StartPage();
    int r = R.Top, n = 0, y = 0, rowsOnPage = 0, done = 0;
    while (r <= R.Bottom && !cancelled) {
      // Each step reports a new row when the whole body prints, and a selected row otherwise.
      G.ExportNotification(R.Top == G.FixedRows() && R.Bottom == G.RowCount() - 1 - G.FixedFooters()
                               ? esExportNewRow
                               : esExportSelRow,
                           r);
      if (n == 0) {
        HeaderFooter();
        y = -hdrRes - PS.TitleSpacing;
        rowsOnPage = 0;
        // Fixed rows repeat at the top of later pages of a band, or of the first page when the
        // rectangle starts below them; together they count as one step in n.
        if (r > 0 && PS.RepeatFixedRows && G.FixedRows() > 0 && (bandPage > 1 || R.Top >= G.FixedRows())) {
          for (int fr = 0; fr < G.FixedRows(); ++fr) {
            PrintRow(y, fr);
            y -= RowSpace(fr);
          }
          ++n;
        }
        // pageTop is where this page's body rows start; PrintCell reads it to give covered cells a
        // top line.
        pageTop = y;
      }
      // bottom is the lowest y a row may reach: H plus the footer reserve.
      const int bottom = H + ftrRes;
      bool waited = false, forceEnd = false;
      if (IsPrintRow(r)) {
        const int space = RowSpace(r);
        // done > 0 means a tall row is being continued; a first row that is too tall for the page
        // is split across pages.
        if (done > 0 || (rowsOnPage == 0 && y - RowHeight(r) <= bottom)) {
          // A row taller than the page goes on over as many pages as it needs.
          int avail = y - bottom;
          // When there is no room above the footer, the part above H is used, at least 1 unit.
          if (avail <= 0) avail = std::max(1, y - H);
          C.SetClipRect(TRect{-W, y, 2 * W, y - avail});
          // Offsetting by done prints the part not yet shown, and the clip hides the rest.
          PrintRow(y + done, r);
          C.RemoveClip();
          if (space - done <= avail) {
            y -= space - done;
            done = 0;
          } else {
            done += avail;
            y -= avail;
            // The same row is tried again on the next page.
            waited = forceEnd = true;
          }
          ++rowsOnPage;
        } else if (y - RowHeight(r) > bottom) {
          PrintRow(y, r);
          y -= space;
          ++rowsOnPage;
        } else {
          waited = true;
        }
      }
      if (!waited) ++r;
      ++n;
      bool newPage = false;
      if (G.OnPrintNewPage) G.OnPrintNewPage(&G, r, newPage);
      // Looks one row ahead, so the page ends before a row that will not fit.
      const bool nextFails = r <= R.Bottom && IsPrintRow(r) && y - RowHeight(r) <= H + ftrRes;
      const bool pageEnds = r <= R.Bottom && (newPage || forceEnd || nextFails || waited);
      // At a page end, or after the last row, the page-done and cancel events run.
      if (pageEnds || r > R.Bottom) {
        bool cancel = false;
        PageDone(r, y, cancel);
        cancelled = cancel;
      }
      if (pageEnds && !cancelled) {
        FinishPage(y);
        ++page;
        ++bandPage;
        ++pages;
        StartPage();
        n = 0;
        // FastPrint stops as soon as the walk passes the last requested page.
        if (G.FastPrint && page > G.FPrintPageTo) cancelled = true;
        Reserves();
      }
    }
    // Closes the band's last page when anything was put on it.
    if (rowsOnPage > 0 || n > 0) FinishPage(y);
    ++pages;
    // The next band starts after the last column this band held.
    bc = G.FPrintColEnd + 1;
    first = false;
    ++band;
    if (bc <= R.Right && !cancelled) {
      ++page;
      StartPage();
    }
  }
  G.FPrintFontScale = 1.0;
  return pages;
}
