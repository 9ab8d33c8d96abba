// What a printed cell shows: merged ranges over their rows, HTML and rich
// text with their formatting, graphics, turned text and custom drawing. Read
// back from PDF files (text) and from previews (painted pixels).
#include <gtest/gtest.h>

#include <string>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/rich_text.h"
#include "controls/grid/painting/graphic_painter.h"
#include "platform/ui/printer.h"
#include "tests/controls/grid/grid_print_support.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/temp_dir.h"

namespace {

// A portrait A4 page, previewed.
TBitmap preview(TExStringGrid& g) {
  TBitmap b = a4Page();
  g.PrintPreview(b.Canvas(), TRect{0, 0, b.Width(), b.Height()});
  return b;
}

bool reddish(TColor c) { return GetRValue(c) > 160 && GetGValue(c) < 110 && GetBValue(c) < 110; }
bool bluish(TColor c) { return GetBValue(c) > 160 && GetRValue(c) < 110 && GetGValue(c) < 110; }
bool greenish(TColor c) { return GetGValue(c) > 100 && GetRValue(c) < 90 && GetBValue(c) < 90; }
bool dark(TColor c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }

// The pixel columns of display column c on the preview.
std::pair<int, int> columnPixels(TExStringGrid& g, int c) {
  const double k = 254.0 / 96;
  return {int(g.PrintColOffset(c) / k) + 2, int((g.PrintColOffset(c) + g.PrintColWidth(c)) / k) - 1};
}

// Rows of the picture with at least one pixel of the kind within [x0, x1].
template <class Pred>
int rowsWith(const TBitmap& b, std::pair<int, int> x, Pred p) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int px = x.first; px <= x.second; ++px)
      if (p(b.Pixel(px, y))) {
        ++n;
        break;
      }
  return n;
}

bool inked(TColor c) { return GetRValue(c) < 200 || GetGValue(c) < 200 || GetBValue(c) < 200; }

// Ink inside the columns' pixels, as a bounding box.
TRect inkBox(const TBitmap& b, std::pair<int, int> x, int y0, int y1, bool (*ink)(TColor) = dark) {
  TRect r{1 << 20, 1 << 20, -1, -1};
  for (int y = y0; y < y1; ++y)
    for (int px = x.first; px <= x.second; ++px)
      if (ink(b.Pixel(px, y))) {
        r.Left = std::min(r.Left, px);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, px);
        r.Bottom = std::max(r.Bottom, y);
      }
  return r;
}

}  // namespace

TEST(GridPrintCells, MergedCellCoversEveryRowOfItsRange) {
  TExStringGrid g;
  fillPrintGrid(g, 8);
  auto& ps = g.PrintSettings();
  ps.UseFixedHeight = true;
  ps.FixedHeight = 80;
  // Column 1: a range over rows 2 to 4; column 2: row 2 alone, same colour.
  g.MergeCells(1, 2, 1, 3);
  g.SetColors(1, 2, clRed);
  g.SetColors(2, 2, clRed);
  const TBitmap b = preview(g);
  const int merged = rowsWith(b, columnPixels(g, 1), reddish),
            single = rowsWith(b, columnPixels(g, 2), reddish);
  ASSERT_GT(single, 10);
  // Three rows high, less no more than the lines left out between them.
  EXPECT_NEAR(merged, 3 * single, 6);
  // The covered rows print no text of their own, the range its base text once.
  TempDir dir;
  PdfPrinter to(dir / "merged.pdf");
  ASSERT_TRUE(g.Print()) << g.LastPrintError;
  const std::string t = pageText(dir / "merged.pdf", 1);
  EXPECT_NE(t.find("r2c1"), std::string::npos);
  EXPECT_EQ(t.find("r3c1"), std::string::npos);
  EXPECT_NE(t.find("r5c1"), std::string::npos);
}

TEST(GridPrintCells, MergedRangeGoingOnOnTheNextPageKeepsItsLines) {
  TExStringGrid g;
  fillPrintGrid(g, 4);
  g.MergeCells(0, 2, 1, 2);
  // Row 3, covered by the range of row 2, goes on the second page alone.
  g.OnPrintNewPage = [](TObject*, int row, bool& np) { np = row == 3; };
  TBitmap b = a4Page();
  g.PrintPreview(b.Canvas(), TRect{0, 0, b.Width(), b.Height()});
  ASSERT_EQ(g.PrintNrOfPages(), 2);
  g.SetPreviewPage(2);
  b = a4Page();
  g.PrintPreview(b.Canvas(), TRect{0, 0, b.Width(), b.Height()});
  const auto x = columnPixels(g, 0);
  const TRect left = inkBox(b, {x.first - 4, x.first - 1}, 0, b.Height(), inked);
  ASSERT_GE(left.Bottom, left.Top) << "the covered cell's left line";
  EXPECT_GT(left.Bottom - left.Top, 5);
  // ... and no text of its own.
  const TRect inside = inkBox(b, {x.first + 2, x.second - 3}, left.Top + 2, left.Bottom - 2, inked);
  EXPECT_LT(inside.Right, inside.Left);
}

TEST(GridPrintCells, HtmlAndRichTextPrintWithTheirFormatting) {
  TExStringGrid g;
  fillPrintGrid(g, 4);
  g.SetCells(1, 1, "<B>Alarm</B> <FONT COLOR=\"clRed\">hot</FONT>");
  g.SetCells(1, 2, "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue255;}\\cf1 Blue\\cf0  plain\\par}");
  TempDir dir;
  const auto pdf = dir / "marked.pdf";
  PdfPrinter to(pdf);
  ASSERT_TRUE(g.Print()) << g.LastPrintError;
  const std::string t = pageText(pdf, 1);
  EXPECT_NE(t.find("Alarm hot"), std::string::npos) << t;
  EXPECT_NE(t.find("Blue plain"), std::string::npos) << t;
  EXPECT_EQ(t.find("<B>"), std::string::npos);
  EXPECT_EQ(t.find("rtf1"), std::string::npos);
  EXPECT_EQ(t.find("colortbl"), std::string::npos);
  const TBitmap b = preview(g);
  EXPECT_GT(rowsWith(b, columnPixels(g, 1), reddish), 3) << "the red words of the HTML cell";
  EXPECT_GT(rowsWith(b, columnPixels(g, 1), bluish), 3) << "the blue words of the rich text";
}

TEST(GridPrintCells, HtmlTitleIsDrawnAboveTheRows) {
  TExStringGrid g;
  fillPrintGrid(g, 4);
  auto& ps = g.PrintSettings();
  ps.Title = ppTopLeft;
  ps.TitleLines = {"<B>Monthly</B> ", "<I>report</I>"};
  ps.HeaderSize = 100;
  TempDir dir;
  const auto pdf = dir / "title.pdf";
  PdfPrinter to(pdf);
  ASSERT_TRUE(g.Print()) << g.LastPrintError;
  const std::string t = pageText(pdf, 1);
  const size_t title = t.find("Monthly report"), head = t.find("Head0");
  ASSERT_NE(title, std::string::npos) << t;
  ASSERT_NE(head, std::string::npos);
  EXPECT_LT(title, head);
  EXPECT_EQ(t.find("<I>"), std::string::npos);
}

TEST(GridPrintCells, GraphicsPrintOnlyWithPrintGraphics) {
  TExStringGrid g;
  fillPrintGrid(g, 4);
  g.SetCells(1, 1, "");
  g.AddCheckBox(1, 1, true, false);
  g.SetCells(2, 2, "");
  g.AddNode(2, 2);
  const auto cols = columnPixels(g, 1);
  g.PrintSettings().PrintGraphics = false;
  TBitmap plain = preview(g);
  const int without = rowsWith(plain, columnPixels(g, 1), dark);
  g.PrintSettings().PrintGraphics = true;
  TBitmap drawn = preview(g);
  const int with = rowsWith(drawn, columnPixels(g, 1), dark);
  // The check box adds its frame and mark to the rows of column 1.
  EXPECT_GT(with, without + 5) << cols.first;
}

// A radio button takes the room of a box before the text, as a check box
// does: left-justified text starts at the same place behind either.
TEST(GridPrintCells, RadioButtonMovesTheTextAsACheckBoxDoes) {
  TExStringGrid g;
  fillPrintGrid(g, 4);
  g.ControlLook.SetRadioSize(g.ControlLook.CheckSize());
  g.PrintSettings().PrintGraphics = true;
  // Each row's text in its own colour: check box, radio button, nothing.
  const TColor colours[] = {clRed, clBlue, clGreen};
  for (int r = 1; r < 4; ++r) {
    g.SetCells(1, r, "Word");
    g.SetFontColors(1, r, colours[r - 1]);
  }
  g.AddCheckBox(1, 1, false, false);
  g.AddRadioButton(1, 2, false);
  const TBitmap b = preview(g);
  const auto cols = columnPixels(g, 1);
  const int check = inkBox(b, cols, 0, b.Height(), reddish).Left;
  const int radio = inkBox(b, cols, 0, b.Height(), bluish).Left;
  const int plain = inkBox(b, cols, 0, b.Height(), greenish).Left;
  ASSERT_LT(plain, cols.second);
  EXPECT_GT(check, plain);
  EXPECT_EQ(radio, check);
}

TEST(GridPrintCells, TurnedTextStandsUpright) {
  TExStringGrid g;
  fillPrintGrid(g, 3);
  auto& ps = g.PrintSettings();
  ps.Borders = pbNoborder;
  for (int r = 0; r < 3; ++r) g.SetCells(1, r, ""), g.SetCells(2, r, "");
  g.AddRotated(1, 1, 90, "Upright");
  g.SetCells(2, 1, "Lying");
  const TBitmap b = preview(g);
  const TRect up = inkBox(b, columnPixels(g, 1), 0, b.Height());
  const TRect flat = inkBox(b, columnPixels(g, 2), 0, b.Height());
  ASSERT_GE(up.Bottom, up.Top);
  // Turned by 90 degrees the word is higher than wide, the other one wider;
  // the turned word is whole, about as high as it is long lying.
  EXPECT_GT(up.Bottom - up.Top, 2 * (up.Right - up.Left));
  EXPECT_GT(flat.Right - flat.Left, 2 * (flat.Bottom - flat.Top));
  EXPECT_GT(up.Bottom - up.Top, (flat.Right - flat.Left) * 5 / 4);
}

TEST(GridPrintCells, CustomDrawAndCustomSizeSeeThePrintedCell) {
  TExStringGrid g;
  fillPrintGrid(g, 3);
  int drawn = 0;
  g.OnCustomCellDraw = [&](TObject*, TCanvas& cv, int c, int r, TGridDrawState, TRect R, bool printing) {
    if (!printing || c != 1 || r != 1) return;
    ++drawn;
    cv.Brush.Color = clBlue;
    cv.FillRect(R);
  };
  g.OnCustomCellSize = [](TObject*, int c, int r, TSize& s, bool printing) {
    if (printing && c == 2 && r == 2) s.cx = 700;
  };
  const TBitmap b = preview(g);
  EXPECT_GE(drawn, 1);
  EXPECT_GT(rowsWith(b, columnPixels(g, 1), bluish), 5);
  EXPECT_EQ(g.PrintColWidth(2), 700);
}

TEST(CellLayoutMeasures, MarginsLinesAndWidestLine) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(2);
  g.SetXYOffset({2, 3});
  EXPECT_EQ(g.GetHorzCellMargin(), 4);
  EXPECT_EQ(g.GetVertCellMargin(), 6);
  g.SetXYOffsetTopLeftOnly(true);
  EXPECT_EQ(g.GetHorzCellMargin(), 2);
  EXPECT_EQ(g.GetVertCellMargin(), 3);

  g.SetCells(0, 1, "a");
  g.SetCells(1, 1, "one\r\ntwo\r\nthree lines");
  g.SetCells(2, 1, "x\r\ny");
  g.SetCells(1, 0, "héllo");
  EXPECT_EQ(g.MaxLinesInRow(1), 1);
  EXPECT_EQ(g.MaxColumnChars(1), 5);  // the first lines only: "héllo"
  g.SetMultilinecells(true);
  EXPECT_EQ(g.MaxLinesInRow(1), 3);
  EXPECT_EQ(g.MaxColumnChars(1), 11);  // "three lines"
  EXPECT_EQ(g.MaxColumnChars(0), 1);
}

TEST(CellLayoutMeasures, TurnedTextOriginByQuarterAndAlignment) {
  // A 100 x 60 rectangle at (10, 20); extents dx, sx, cy, sy = 30, 40, 8, 6.
  struct Case {
    int angle, ha, va, left, top;
  } cases[] = {
      {90, 0, 0, 10, 60},                // Top + sx
      {90, 1, 2, 110 - 30 - 6, 80 - 8},  // Right - dx - sy, Bottom - cy
      {90, 2, 1, 10 + (100 - 6 - 30) / 2, 20 + 40 - (40 + 8 - 60) / 2},
      {180, 0, 0, 40, 20 + 8 + 40},  // Left + dx, Top + cy + sx
      {180, 2, 2, 110 - (6 + 100 - 30) / 2, 80},
      {270, 0, 2, 10 + 6 + 30, 80 - 40},  // Left + sy + dx, Bottom - sx
      {270, 1, 0, 110, 28},
      {300, 0, 0, 16, 20},  // Left + sy, Top
      {300, 2, 2, 10 + (6 + 100 - 30) / 2, 80 - 8 - 40},
  };
  for (const Case& c : cases) {
    TRect r{10, 20, 110, 80};
    RotatedTextOrigin(r, c.ha, c.va, c.angle, 30, 40, 8, 6);
    EXPECT_EQ(r.Left, c.left) << c.angle << " " << c.ha << c.va;
    EXPECT_EQ(r.Top, c.top) << c.angle << " " << c.ha << c.va;
  }
  // At 90 degrees, left and top aligned: at the left edge after the inset,
  // lower than the top by the measured width.
  TRect r{0, 0, 100, 200};
  PlaceRotatedText(r, 90, TSize{37, 15}, taLeftJustify, vtaTop);
  EXPECT_EQ(r.Left, 2);
  EXPECT_EQ(r.Top, 2 + 37);
}

TEST(RichTextCells, MarkupOfTheRuns) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\b Bold\\b0  and {\\i\\fs28 big} \\cf1 red\\cf0\\par second a<b & c\\par}";
  EXPECT_EQ(
      RichTextToHTML(rtf),
      "<B>Bold</B> and <FONT SIZE=\"14\"><I>big</I></FONT> <FONT COLOR=\"#FF0000\">red</FONT><BR>second "
      "a&lt;b &amp; c");
}
