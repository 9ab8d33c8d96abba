/*
 * Checks the grid's HTML export. It covers the style block with one class per cell look, the table
 * markup (header rows, spans, links, entities and empty cells), the page's encoding, and pictures
 * written to an images folder beside the page. It also checks that appending to a path that is not
 * a readable file is refused. Html returns the string form and fails the test if the export
 * reports an error. FontPart rebuilds the CSS font part the writer emits for a font, so expected
 * styles follow the grid's actual fonts.
 */
#include "tests/controls/grid/exchange/exchange_fixture.h"

#include "controls/grid/model/cell_text.h"
#include "platform/core/text.h"
#include "platform/gfx/color.h"
#include "tests/support/not_a_file.h"

using namespace exchange_test;

namespace {

// dir is where the images folder is placed and referenced from; the default is empty.
std::string Html(TExStringGrid& g, const std::string& dir = "") {
  std::string html, error;
  EXPECT_TRUE(TGridExchange(g).SaveToHTMLString(dir, html, error)) << error;
  return html;
}

// The order is size, italic, bold, family, then vertical-align top. A 10 pt bold font gives
// "font-size:10pt;font-weight: bold;font-family: <name>;vertical-align: top".
std::string FontPart(const TFont& f) {
  return "font-size:" + IntToStr(f.Size()) + "pt" + (f.Style() & fsItalic ? ";font-style: italic" : "") +
         (f.Style() & fsBold ? ";font-weight: bold" : "") + ";font-family: " + f.Name() +
         ";vertical-align: top";
}

}  // namespace

// With SaveFixedRows on, row 0 is written with the fixed colour and font as class c0, and the data
// row shares class c1.
TEST(GridHtml, TableLayoutWithHeaderRowAndStyles) {
  TExStringGrid g;
  g.SetColCount(2);
  g.SetRowCount(2);
  g.SetFixedCols(0);
  g.SaveFixedCells = false;
  g.SaveFixedRows = true;
  g.SetCells(0, 0, "H1");
  g.SetCells(1, 0, "H2");
  g.SetCells(0, 1, "a");
  g.SetCells(1, 1, "b");
  const std::string head =
      "background-color: #" + ColorToHTMLHex(ColorToRGB(g.FixedColor())) + ";" + FontPart(g.FixedFont);
  const std::string body = FontPart(g.Font);
  EXPECT_EQ(Html(g),
            "<style>\r\n"
            ".c0 {" +
                head +
                "}\r\n"
                ".c1 {" +
                body +
                "}\r\n"
                "</style>\r\n"
                "<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  WIDTH=\"100%\">\r\n"
                "<TR>\r\n<TD class=\"c0\">H1</td>\r\n<TD class=\"c0\">H2</td>\r\n</TR>\r\n"
                "<TR>\r\n<TD class=\"c1\">a</td>\r\n<TD class=\"c1\">b</td>\r\n</TR>\r\n"
                "</TABLE>\r\n");
}

TEST(GridHtml, SpansLinksEntitiesAndEmptyCells) {
  TExStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(2);
  g.SetFixedCols(0);
  g.SaveFixedCells = false;
  // Columns 0 and 1 of row 1 merge into one cell, written once with COLSPAN 2.
  g.MergeCells(0, 1, 2, 1);
  g.SetCells(0, 1, "merged");
  g.SetCells(2, 1, "http://example.com/x");
  g.SetCells(3, 1, "a<b é");
  g.SetColors(3, 1, clRed);
  g.SetFontStyles(3, 1, fsBold);
  g.SetAlignments(3, 1, taRightJustify);
  g.WordWraps(3, 1);
  g.SetWordWraps(3, 1, false);
  // URLs are shown as links, with the scheme dropped from the link text until SetURLFull is turned
  // on.
  g.SetURLShow(true);
  g.HTMLSettings().ConvertSpecialChars = true;
  g.HTMLSettings().Summary = "sum";
  std::string html = Html(g);
  EXPECT_NE(
      html.find("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\" SUMMARY=\"sum\"  WIDTH=\"100%\">"),
      std::string::npos);
  // Plain cells share class c0. The red, bold, right-aligned cell gets c1, and turning word wrap
  // off adds nowrap.
  EXPECT_NE(html.find("<TD class=\"c0\" COLSPAN=\"2\">merged</td>\r\n<TD class=\"c0\">"
                      "<a href=http://example.com/x>example.com/x</a></td>\r\n<TD class=\"c1\" nowrap>a&lt;b "
                      "&eacute;</td>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find(".c1 {background-color: #FF0000;font-size:"), std::string::npos) << html;
  EXPECT_NE(html.find("font-weight: bold;font-family: "), std::string::npos);
  EXPECT_NE(html.find("text-align: right;vertical-align: top}"), std::string::npos);
  g.HTMLSettings().ConvertSpecialChars = false;
  g.SetURLFull(true);
  g.SetCells(3, 1, "");
  html = Html(g);
  EXPECT_NE(html.find("<a href=http://example.com/x>http://example.com/x</a>"), std::string::npos);
  // An empty cell is written as a non-breaking space.
  EXPECT_NE(html.find(">&nbsp;</td>"), std::string::npos);
}

TEST(GridHtml, FileIsAsciiUnlessUnicodeAndPicturesGoBesideIt) {
  TempDir dir;
  TExStringGrid g;
  g.SaveFixedCells = false;
  g.SetCells(1, 1, "é");
  TBitmap* bmp = g.CreateBitmap(2, 1, false, haLeft, vaTop);
  bmp->SetSize(4, 4);
  std::string error;
  ASSERT_TRUE(TGridExchange(g).SaveToHTML(dir / "t.html", false, false, error)) << error;
  const std::string page = Bytes(dir / "t.html");
  // The non-Unicode page writes "é" as "?".
  EXPECT_NE(page.find(">?</td>"), std::string::npos);
  // The bitmap cell is saved as images/img1.jpg beside the page and referenced by a file URL.
  EXPECT_NE(page.find("<img src= \"file://" + (dir / "images" / "img1.jpg").string() + "\">"),
            std::string::npos)
      << page;
  EXPECT_TRUE(plat::FileExists(dir / "images" / "img1.jpg"));
  ASSERT_TRUE(TGridExchange(g).SaveToHTML(dir / "u.html", false, true, error)) << error;
  // The Unicode page starts with the UTF-16 little-endian byte order mark.
  EXPECT_EQ(Bytes(dir / "u.html").substr(0, 2), "\xFF\xFE");

  g.HTMLSettings().ExportImages = false;
  g.HTMLSettings().HeaderFile = (dir / "missing-header.html").string();
  EXPECT_FALSE(TGridExchange(g).SaveToHTML(dir / "v.html", false, false, error));
  // A header file that is not there fails the save before any page is written.
  EXPECT_FALSE(plat::FileExists(dir / "v.html"));
  g.HTMLSettings().HeaderFile.clear();
  ASSERT_TRUE(TGridExchange(g).AppendToHTML(dir / "v.html", false, false, error)) << error;
  EXPECT_EQ(Bytes(dir / "v.html").find("<img"), std::string::npos);
  // With ExportImages off, no img tag is written and no further picture file is created.
  EXPECT_FALSE(plat::FileExists(dir / "images" / "img2.jpg"));
}

TEST(GridHtml, ImageListPicturesAreWrittenBesideThePage) {
  TempDir dir;
  TExStringGrid g;
  g.SaveFixedCells = false;
  TImageList list(4, 4);
  TBitmap red;
  red.SetSize(4, 4);
  red.Canvas().Brush.Color = clRed;
  red.Canvas().FillRect(Rect(0, 0, 4, 4));
  list.Add(red);
  list.Add(red);
  g.GridImages = &list;
  g.SetCells(1, 1, "idx");
  g.AddImageIdx(1, 1, 1, haLeft, vaTop);
  g.SetCells(2, 1, "1");
  g.AddDataImage(2, 1, 1, haLeft, vaTop);
  // Index 9 is past the two-entry list, so the cell gets neither a picture nor its number.
  g.SetCells(3, 1, "9");  // past the list: nothing at all
  g.AddDataImage(3, 1, 9, haLeft, vaTop);
  g.SetCells(1, 2, "two");
  g.AddMultiImage(1, 2, 0, haLeft, vaTop);
  g.CellImages(1, 2)->Add(0);
  g.CellImages(1, 2)->Add(1);
  // Pictures are numbered in the order they are written: one for the indexed image, one for the
  // data image and two for the multi image, four in all.
  const std::string page = Html(g, dir.path().string() + "/");
  auto img = [&](int n) { return "<img src= \"file://" + (dir / "images" / ("img" + IntToStr(n) + ".jpg")).string() + "\">"; };
  // The list picture first, then the text; a data image without its number.
  EXPECT_NE(page.find(img(1) + "idx</td>"), std::string::npos) << page;
  EXPECT_NE(page.find(">" + img(2) + "</td>"), std::string::npos) << page;
  EXPECT_EQ(page.find(">9</td>"), std::string::npos) << page;
  // The two pictures of the multi image come in list order, followed by the cell text.
  EXPECT_NE(page.find(img(3) + img(4) + "two</td>"), std::string::npos) << page;
  EXPECT_TRUE(plat::FileExists(dir / "images" / "img4.jpg"));
  EXPECT_FALSE(plat::FileExists(dir / "images" / "img5.jpg"));
}

// A page the table is appended to that is there but does not read is refused
// with the reason and left as it was, not written anew without its text.
TEST(GridHtml, AppendingToAPageThatDoesNotReadIsRefused) {
  TempDir dir;
  TExStringGrid g;
  g.SetCells(1, 1, "new");
  std::string error;
  // Each kind of entry that is not a readable file gets its own run, named in any failure.
  for (TNotAFile kind : kNotAFiles) {
    SCOPED_TRACE(Name(kind));
    TNotAFileInPlace thing(dir / "p.html", kind, plat::read_limit::Table);
    ASSERT_TRUE(thing.Made());
    const std::string before = Standing(dir / "p.html");
    error.clear();
    EXPECT_FALSE(TGridExchange(g).AppendToHTML(dir / "p.html", false, false, error));
    EXPECT_EQ(error, thing.Message());
    // The refused append leaves the entry's kind and, for a plain file, its size as they were.
    EXPECT_EQ(Standing(dir / "p.html"), before);
  }
}
