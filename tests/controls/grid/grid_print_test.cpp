/*
 * Tests printing and print preview of an extended string grid, mostly through tables built by
 * fillPrintGrid. PDF tests open a PdfPrinter before Print() so that the grid's output goes to a
 * file, then read that file back with pdfPages and pageText. Preview tests draw on an A4 bitmap
 * with PrintPreview and check the layout that call leaves behind in PrintNrOfPages, PrintColWidth,
 * PrintColOffset and PrintColStart/End. Settings and handlers are changed between calls on the
 * same grid, so later checks in a test depend on the earlier state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "controls/grid/ex_string_grid.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/printer.h"
#include "tests/controls/grid/grid_print_support.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/temp_dir.h"

namespace {

// Pictures match only with equal sizes and byte-equal scan lines, read as four bytes per pixel.
bool samePicture(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), size_t(a.Width()) * 4) != 0) return false;
  return true;
}

}  // namespace

TEST(GridPrint, PdfOfThreePagesHoldsCellsHeaderAndFooter) {
  TempDir dir;
  const auto pdf = dir / "table.pdf";
  PdfPrinter to(pdf);
  TExStringGrid g;
  fillPrintGrid(g, 101);
  auto& ps = g.PrintSettings();
  ps.Title = ppTopCenter;
  ps.TitleText = "Stock list";
  ps.PageNr = ppBottomCenter;
  ps.PagePrefix = "Page";
  ps.HeaderSize = ps.FooterSize = 100;
  ps.RepeatFixedRows = true;
  // Three pages whatever the font: 100 rows of 9 mm on pages about 27 cm high.
  ps.UseFixedHeight = true;
  // A row takes the fixed height plus twice the pad, so 80 gives rows of 90 units when the pad is
  // 5.
  ps.FixedHeight = 90 - 2 * 5;
  ps.RowSpacing = 0;
  int printed = 0;
  // Counts pages drawn, so that it can be compared with the page count the PDF holds.
  g.OnPrintPage = [&](TObject*, TPageCanvas&, int, int, int) { ++printed; };
  ASSERT_TRUE(g.Print()) << g.LastPrintError;

  ASSERT_TRUE(std::filesystem::exists(pdf));
  const int pages = pdfPages(pdf);
  ASSERT_EQ(pages, g.PrintNrOfPages());
  ASSERT_GE(pages, 3);
  EXPECT_EQ(printed, pages);
  std::string all;
  for (int p = 1; p <= pages; ++p) {
    const std::string t = pageText(pdf, p);
    EXPECT_NE(t.find("Stock list"), std::string::npos) << p;
    // Each page carries its number as "p/total", for example "2/3" on the second of three pages.
    EXPECT_NE(t.find(std::to_string(p) + "/" + std::to_string(pages)), std::string::npos) << p;
    EXPECT_NE(t.find("Head1"), std::string::npos) << "fixed row repeated on page " << p;
    all += t;
  }
  // Every cell on some page, in order.
  size_t at = 0;
  // Each search starts where the previous row was found, so the rows must appear in order and none
  // may be missing.
  for (int r = 1; r <= 100; ++r) {
    const size_t found = all.find("r" + std::to_string(r) + "c2", at);
    ASSERT_NE(found, std::string::npos) << "row " << r;
    at = found;
  }
}

TEST(GridPrint, PageCountsOfFiveHundredRowsPortraitAndLandscape) {
  TExStringGrid g;
  fillPrintGrid(g, 501);
  auto& ps = g.PrintSettings();
  ps.UseFixedHeight = true;
  ps.RowSpacing = 0;
  // A row's space is the fixed height and twice the pad (an eighth of the
  // font's line); the usable height is the page less the header (100) and
  // the footer reserve (pad, a line and 100).
  TPageCanvas m;
  m.Font = ps.Font;
  // The font height is mapped the way the grid maps it for printing, so the measured line matches
  // the grid's own.
  m.Font.SetHeight(g.MapFontHeight(ps.Font.Size()));
  const int line = m.TextHeight("gh"), pad = line / 8;
  ps.FixedHeight = 100 - 2 * pad;
  ps.HeaderSize = ps.FooterSize = 100;
  struct Case {
    bool landscape;
    int pageHeight;
  } cases[] = {{false, 2971}, {true, 2101}};
  for (const auto& c : cases) {
    TBitmap b = a4Page(c.landscape);
    g.PrintPreview(b.Canvas(), TRect{0, 0, b.Width(), b.Height()});
    // With a line of 40 and a pad of 5, portrait gives 2971 - 100 - 145 = 2726 usable.
    const int usable = c.pageHeight - 100 - (pad + line + 100);
    // A row fits while its bottom stays above the footer reserve.
    const int perPage = (usable - 1 - (100 - 2 * pad)) / 100 + 1;
    EXPECT_EQ(g.PrintNrOfPages(), (500 + perPage - 1) / perPage) << (c.landscape ? "landscape" : "portrait");
  }
}

TEST(GridPrint, ColumnWidthsFitClampAndFixedWidth) {
  TExStringGrid g;
  fillPrintGrid(g, 3);
  auto& ps = g.PrintSettings();
  ps.NoAutoSize = true;
  ps.LeftSize = ps.RightSize = 100;
  TBitmap b = a4Page(false);
  const TRect page{0, 0, b.Width(), b.Height()};
  struct Case {
    TFitToPage fit;
    int colPixels;
    int expected;
  } cases[] = {
      {fpNever, 378, 1000},  // round(378 * 2.6458)
      {fpShrink, 100, 265},  // narrow: kept
      {fpGrow, 378, 1000},   // wide: kept, and printed in bands
      {fpShrink, 378, 0},    // wide: shrunk to the page (checked below)
  };
  for (const auto& c : cases) {
    ps.FitToPage = c.fit;
    for (int col = 0; col < 3; ++col) g.SetColWidths(col, c.colPixels);
    g.PrintPreview(b.Canvas(), page);
    if (c.expected) {
      EXPECT_EQ(g.PrintColWidth(1), c.expected) << c.fit;
    } else {
      // (2101 - 200 - 3 * 20) / (3 * 1000) of each width.
      EXPECT_EQ(g.PrintColWidth(1), int(1000 * (2101.0 - 200 - 60) / 3000));
      EXPECT_EQ(g.PrintColStart(), 0);
      EXPECT_EQ(g.PrintColEnd(), 2);
    }
  }
  ps.FitToPage = fpNever;
  ps.NoAutoSize = false;
  ps.UseFixedWidth = true;
  ps.FixedWidth = 300;
  g.PrintPreview(b.Canvas(), page);
  EXPECT_EQ(g.PrintColWidth(0), 300);
  // With a fixed width, consecutive columns lie exactly FixedWidth apart, with no spacing added.
  EXPECT_EQ(g.PrintColOffset(1) - g.PrintColOffset(0), 300);  // no spacing
}

TEST(GridPrint, WideTablePrintsInBandsNumberedPageDashBand) {
  TExStringGrid g;
  fillPrintGrid(g, 3);
  g.SetFixedCols(1);
  g.PrintSettings().NoAutoSize = true;
  g.PrintSettings().RepeatFixedCols = true;
  g.PrintSettings().PageNr = ppBottomRight;
  // The fixed column and one of 1323 units fit on a page, two of those do not.
  g.SetColWidths(0, 100);
  g.SetColWidths(1, 500);
  g.SetColWidths(2, 500);
  std::vector<std::string> numbers;
  // Receives the default page text, which for a banded table reads "page-band".
  g.OnPrintGetPageNum = [&](TObject*, int page, int band, std::string& s) {
    numbers.push_back(s);
    EXPECT_EQ(s, std::to_string(page) + "-" + std::to_string(band));
  };
  TBitmap b = a4Page(false);
  g.PrintPreview(b.Canvas(), TRect{0, 0, b.Width(), b.Height()});
  EXPECT_EQ(g.PrintNrOfPages(), 2);
  // The second preview page is the second band of the first rows, so it starts at column 2.
  g.SetPreviewPage(2);
  g.PrintPreview(b.Canvas(), TRect{0, 0, b.Width(), b.Height()});
  EXPECT_EQ(numbers, (std::vector<std::string>{"1-1", "1-2"}));
  // Column 2 follows the repeated fixed column: its 265 units and one spacing of 20.
  EXPECT_EQ(g.PrintColOffset(0) + 265 + 20, g.PrintColOffset(2));  // the fixed column repeated before it
  EXPECT_EQ(g.PrintColStart(), 2);
}

TEST(GridPrint, RowTallerThanThePageGoesOnOverPages) {
  TempDir dir;
  const auto pdf = dir / "tall.pdf";
  PdfPrinter to(pdf);
  TExStringGrid g;
  fillPrintGrid(g, 4);
  g.OnPrintSetRowHeight = [](TObject*, int row, int& h) {
    // Taller than one portrait page of 2971 units, so the row continues over the following pages.
    if (row == 2) h = 6000;  // about two pages
  };
  ASSERT_TRUE(g.Print()) << g.LastPrintError;
  const int pages = pdfPages(pdf);
  EXPECT_GE(pages, 3);
  EXPECT_LE(pages, 4);
  EXPECT_EQ(pages, g.PrintNrOfPages());
  std::string all;
  for (int p = 1; p <= pages; ++p) all += pageText(pdf, p);
  EXPECT_NE(all.find("r1c0"), std::string::npos);
  EXPECT_NE(all.find("r2c0"), std::string::npos);
  EXPECT_NE(all.find("r3c0"), std::string::npos);
  // The row after the tall one still reaches the last page.
  EXPECT_NE(pageText(pdf, pages).find("r3c0"), std::string::npos);
}

TEST(GridPrint, StartRangeCancelAndNewPageEvents) {
  TExStringGrid g;
  fillPrintGrid(g, 6);
  TBitmap b = a4Page(false);
  const TRect page{0, 0, b.Width(), b.Height()};
  // A page for every row.
  g.OnPrintNewPage = [](TObject*, int, bool& np) { np = true; };
  g.PrintPreview(b.Canvas(), page);
  // Six rows, the fixed one included, give six pages, one for each.
  EXPECT_EQ(g.PrintNrOfPages(), 6);

  TempDir dir;
  const auto pdf = dir / "range.pdf";
  PdfPrinter to(pdf);
  std::vector<int> drawn;
  g.OnPrintPage = [&](TObject*, TPageCanvas&, int p, int, int) { drawn.push_back(p); };
  g.OnPrintStart = [](TObject*, int total, int& from, int& to) {
    EXPECT_EQ(total, 6);
    // Narrowing the range to page 2 prints only that page, which holds the first normal row.
    from = to = 2;
  };
  ASSERT_TRUE(g.Print());
  EXPECT_EQ(drawn, std::vector<int>{2});
  EXPECT_EQ(pdfPages(pdf), 1);
  EXPECT_NE(pageText(pdf, 1).find("r1c1"), std::string::npos);

  drawn.clear();
  // A start page of 0 prints nothing, and Print still succeeds without creating a file.
  g.OnPrintStart = [](TObject*, int, int& from, int&) { from = 0; };
  // Removed so that the existence check below tells whether this Print wrote a file.
  std::filesystem::remove(pdf);
  ASSERT_TRUE(g.Print());
  EXPECT_TRUE(drawn.empty());
  EXPECT_FALSE(std::filesystem::exists(pdf));

  g.OnPrintStart = nullptr;
  // Cancelling at page 1 leaves a document of that page alone.
  g.OnPrintCancel = [](TObject*, int p, bool& cancel) { cancel = p == 1; };
  ASSERT_TRUE(g.Print());
  EXPECT_EQ(drawn, std::vector<int>{1});
  EXPECT_EQ(pdfPages(pdf), 1);
}

// A page handler that raises leaves Print, and the pages so far are printed.
TEST(GridPrint, APageHandlerThatRaisesEndsTheDocument) {
  TempDir dir;
  const auto pdf = dir / "raised.pdf";
  PdfPrinter to(pdf);
  TExStringGrid g;
  fillPrintGrid(g, 6);
  g.OnPrintNewPage = [](TObject*, int, bool& np) { np = true; };
  g.OnPrintPage = [](TObject*, TPageCanvas&, int p, int, int) {
    if (p == 2) throw std::runtime_error("page failed");
  };
  // The exception passes out of Print, yet the file is written with the pages before page 2.
  EXPECT_THROW(g.Print(), std::runtime_error);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GE(pdfPages(pdf), 1);
}

TEST(GridPrint, PreviewWindowPagesThroughTheLayout) {
  TExStringGrid g;
  fillPrintGrid(g, 200);
  auto form = g.CreatePrintPreviewForm();
  const int pages = form->PageCount();
  ASSERT_GE(pages, 3);
  form->Show();
  ProcessEvents();
  EXPECT_EQ(form->Page(), 1);
  const TBitmap first = form->PagePicture();
  // Page Down moves one page on; End goes to the last page, where Page Down stays; Home goes back
  // to a picture equal to the first one; Escape hides the form.
  SimKey(form.get(), VK_NEXT);
  EXPECT_EQ(form->Page(), 2);
  EXPECT_FALSE(samePicture(form->PagePicture(), first));
  SimKey(form.get(), VK_END);
  EXPECT_EQ(form->Page(), pages);
  SimKey(form.get(), VK_NEXT);
  EXPECT_EQ(form->Page(), pages);
  SimKey(form.get(), VK_HOME);
  EXPECT_EQ(form->Page(), 1);
  EXPECT_TRUE(samePicture(form->PagePicture(), first));
  SimKey(form.get(), VK_ESCAPE);
  EXPECT_FALSE(form->Visible());
}

TEST(GridPrint, SelectedRowsOnlyAndTheTablePlacedByCentred) {
  TempDir dir;
  const auto pdf = dir / "rows.pdf";
  PdfPrinter to(pdf);
  TExStringGrid g;
  fillPrintGrid(g, 10);
  g.MouseActions().SetDisjunctRowSelect(true);
  g.SetRowSelect(3, true);
  g.SetRowSelect(7, true);
  // Keeps the fixed header row in the output, although only rows 3 and 7 are selected.
  g.PrintSettings().FFixedCellsAlways = true;
  ASSERT_TRUE(g.PrintSelectedRows()) << g.LastPrintError;
  const std::string t = pageText(pdf, 1);
  for (const char* shown : {"Head0", "r3c0", "r7c2"}) EXPECT_NE(t.find(shown), std::string::npos) << shown;
  for (const char* left : {"r1c0", "r4c0", "r9c0"}) EXPECT_EQ(t.find(left), std::string::npos) << left;

  TBitmap b = a4Page();
  const TRect page{0, 0, b.Width(), b.Height()};
  auto& ps = g.PrintSettings();
  ps.LeftSize = 150;
  ps.Centered = false;
  g.PrintPreview(b.Canvas(), page);
  EXPECT_EQ(g.PrintColOffset(0), 150);
  ps.Centered = true;
  g.PrintPreview(b.Canvas(), page);
  // The offset of column 3 is the right edge of the last of the three columns, so this is the
  // table's width.
  const int width = g.PrintColOffset(3) - g.PrintColOffset(0);
  // Centred places the table halfway between the left edge and the right edge of the page
  // rectangle.
  EXPECT_EQ(g.PrintColOffset(0), (g.PrintPageRect().Right - width) / 2);
}
