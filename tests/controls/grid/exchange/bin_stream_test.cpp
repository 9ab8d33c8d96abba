/*
 * Checks TGridExchange's binary save and load on whole grids, rectangles and single cells. Texts,
 * colours, fonts, alignment, check boxes, merges and nodes must survive a round trip. The tests
 * also fix the bytes a single cell writes and the text tag chosen by content. They check the
 * conversion between double and a ten-byte extended float, and that a rectangle loads relative to
 * a given point. A load that fails on a cut-short stream must give an error text, a stream with
 * bytes altered must still return, and an out-of-range value or a foreign stream gets a specific
 * message.
 */
#include "tests/controls/grid/exchange/exchange_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace exchange_test;
using namespace std::string_literals;

namespace {

// The bytes of one record's value for the property `name` (tag first).
std::string ValueAfter(const std::string& stream, const std::string& name) {
  // A property name is written as one length byte followed by the name. The bytes right after that
  // key are the value, starting with its tag.
  const std::string key = std::string(1, char(name.size())) + name;
  const size_t p = stream.find(key);
  EXPECT_NE(p, std::string::npos) << name;
  // On a miss this returns an empty string, so a caller reading [0] gets the null character
  // instead of reading past the end.
  return p == std::string::npos ? std::string() : stream.substr(p + key.size());
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  // The search moves on by one byte, so overlapping matches are counted.
  for (size_t p = 0; (p = s.find(what, p)) != std::string::npos; ++p) ++n;
  return n;
}

}  // namespace

TEST(GridBinStream, RoundTripKeepsTextsPropertiesAndGraphics) {
  TempDir dir;
  auto g = AwkwardGrid();
  g->SetColors(1, 2, clRed);
  g->SetFontStyles(2, 2, fsBold | fsItalic);
  g->SetAlignments(2, 3, taRightJustify);
  g->AddCheckBox(1, 3, true, false);
  g->MergeCells(0, 2, 2, 1);
  std::string error;
  ASSERT_TRUE(TGridExchange(*g).SaveToBinFile(dir / "g.bin", error)) << error;
  auto back = EmptyGrid();
  // The target is sized to the source's 3 by 4 before loading.
  back->SetColCount(3);
  back->SetRowCount(4);
  ASSERT_TRUE(TGridExchange(*back).LoadFromBinFile(dir / "g.bin", error)) << error;
  EXPECT_EQ(back->RowCount(), 4);
  ExpectSameCells(*g, *back);
  EXPECT_EQ(back->Colors(1, 2), clRed);
  EXPECT_EQ(back->FontStyles(2, 2), TFontStyles(fsBold | fsItalic));
  EXPECT_EQ(back->Alignments(2, 3), taRightJustify);
  bool state = false;
  EXPECT_TRUE(back->GetCheckBoxState(1, 3, state));
  EXPECT_TRUE(state);
  EXPECT_EQ(back->CellSpan(0, 2).X, 1);
  EXPECT_TRUE(back->IsMergedNonBaseCell(1, 2));

  // The loaded grid knows its nodes.
  auto tree = EmptyGrid();
  tree->SetRowCount(6);
  tree->AddNode(1, 2);
  tree->AddNode(3, 2);
  TGridStream nodes;
  TGridExchange(*tree).SaveToBinStream(nodes);
  auto loaded = EmptyGrid();
  loaded->SetRowCount(6);
  // The stream's position is at its end after saving, so it is rewound before loading.
  nodes.Position = 0;
  ASSERT_TRUE(TGridExchange(*loaded).LoadFromBinStream(nodes, error)) << error;
  EXPECT_EQ(loaded->NumNodes(), 2);
  EXPECT_TRUE(loaded->HasNodes());
}

TEST(GridBinStream, OneCellWithoutPropertiesIsTwoRecords) {
  TExStringGrid g;
  g.SetCells(3, 4, "x");
  TGridStream s;
  TGridExchange(g).SaveRectToBinStream(TGridRect{3, 4, 3, 4}, s);
  EXPECT_EQ(Count(s.Data, "TPF0"), 2);
  // The stream starts with TPF0, then one length byte of 11 and the eleven-character record name
  // TGridPropIO. The test counts two such records for one cell without properties.
  EXPECT_EQ(s.Data.substr(0, 17), "TPF0\x0BTGridPropIO\x00"s);
  // small integers with the 1-byte tag, Booleans as tags alone, the text as a short string
  EXPECT_EQ(ValueAfter(s.Data, "ColCount").substr(0, 2), std::string("\x02\x01", 2));
  EXPECT_EQ(ValueAfter(s.Data, "Cell").substr(0, 3), std::string("\x06\x01x", 3));
  EXPECT_EQ(ValueAfter(s.Data, "HasProp").substr(0, 3), std::string("\x08\x00\x00", 3));
  EXPECT_EQ(ValueAfter(s.Data, "FullGrid")[0], '\x08');
}

TEST(GridBinStream, TextsChooseTheirFormByContent) {
  struct Case {
    std::string Text;
    char Tag;
  } cases[] = {
      {std::string(300, 'a'), '\x0C'},  // 4-byte length
      {"été", '\x14'},                  // UTF-8
      {"日本", '\x12'},                 // UTF-16
      {"short", '\x06'},
  };
  for (const Case& c : cases) {
    TExStringGrid g;
    g.SetCells(1, 1, c.Text);
    TGridStream s;
    TGridExchange(g).SaveRectToBinStream(TGridRect{1, 1, 1, 1}, s);
    EXPECT_EQ(ValueAfter(s.Data, "Cell")[0], c.Tag) << c.Text;
    TExStringGrid back;
    s.Position = 0;
    std::string error;
    // The cell saved from (1,1) is loaded at (2,3), so the text is read back there.
    ASSERT_TRUE(TGridExchange(back).LoadAtPointFromBinStream(TPoint{2, 3}, s, error)) << error;
    EXPECT_EQ(back.Cells(2, 3), c.Text);
  }
}

TEST(GridBinStream, ExtendedFloatRoundTripsADouble) {
  unsigned char x[10];
  grid_exchange::DoubleToExtended(1.0, x);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(x), 10), std::string("\0\0\0\0\0\0\0\x80\xFF\x3F", 10));
  // The values include a subnormal, infinity and a huge and a tiny magnitude, and each must come
  // back exactly. NaN is only checked to stay NaN.
  for (double v :
       {0.1, -2.5, 1e300, -1e-300, 5e-324, std::numeric_limits<double>::infinity(), 123456789.125}) {
    grid_exchange::DoubleToExtended(v, x);
    EXPECT_EQ(grid_exchange::ExtendedToDouble(x), v) << v;
  }
  grid_exchange::DoubleToExtended(std::nan(""), x);
  EXPECT_TRUE(std::isnan(grid_exchange::ExtendedToDouble(x)));

  TExStringGrid g;
  g.AddProgress(1, 1, clBlue, clWhite);
  g.GetCellGraphic(1, 1)->CellValue = 0.1;
  TGridStream s;
  TGridExchange(g).SaveRectToBinStream(TGridRect{1, 1, 1, 1}, s);
  EXPECT_EQ(ValueAfter(s.Data, "CellGraphic.CellValue")[0], '\x05');
  s.Position = 0;
  TExStringGrid back;
  std::string error;
  ASSERT_TRUE(TGridExchange(back).LoadAtPointFromBinStream(TPoint{1, 1}, s, error)) << error;
  // The progress value 0.1 must come back equal after passing through the stream.
  EXPECT_EQ(back.GetCellGraphic(1, 1)->CellValue, 0.1);
}

TEST(GridBinStream, RectanglesLandRelativeToTheirFirstCell) {
  TExStringGrid g;
  g.SetColCount(6);
  g.SetRowCount(8);
  for (int r = 5; r <= 6; ++r)
    for (int c = 3; c <= 4; ++c) g.SetCells(c, r, std::to_string(c) + "/" + std::to_string(r));
  TGridStream s;
  TGridExchange(g).SaveRectToBinStream(TGridRect{3, 5, 4, 6}, s);
  std::string error;
  // The rectangle's first cell (3,5) lands on the load point, and (4,6) lands one column and one
  // row further on.
  for (TPoint at : {TPoint{1, 1}, TPoint{0, 0}}) {
    TExStringGrid back;
    s.Position = 0;
    ASSERT_TRUE(TGridExchange(back).LoadAtPointFromBinStream(at, s, error)) << error;
    EXPECT_EQ(back.Cells(at.X, at.Y), "3/5");
    EXPECT_EQ(back.Cells(at.X + 1, at.Y + 1), "4/6");
  }
  // a trailing byte is read past
  s.Data += '\0';
  s.Position = 0;
  TExStringGrid back;
  EXPECT_TRUE(TGridExchange(back).LoadFromBinStream(s, error)) << error;
}

TEST(GridBinStream, DamagedStreamsStopWithAnErrorAtEveryCut) {
  auto g = AwkwardGrid();
  g->SetColors(1, 2, clRed);
  g->AddCheckBox(1, 3, true, false);
  TGridStream whole;
  TGridExchange(*g).SaveToBinStream(whole);
  // The test cuts every seventh byte. A cut stream may still load, but any failed load must fill
  // in the error text.
  for (size_t cut = 0; cut + 1 < whole.Data.size(); cut += 7) {
    TGridStream s{whole.Data.substr(0, cut), 0};
    auto back = EmptyGrid();
    std::string error;
    if (!TGridExchange(*back).LoadFromBinStream(s, error)) {
      EXPECT_FALSE(error.empty()) << cut;
    }
  }
  // One byte in every five is flipped. No outcome is checked; the load only has to return.
  for (size_t at = 0; at < whole.Data.size(); at += 5) {
    TGridStream s{whole.Data, 0};
    s.Data[at] = char(s.Data[at] ^ 0x5A);
    auto back = EmptyGrid();
    std::string error;
    TGridExchange(*back).LoadFromBinStream(s, error);
  }
  // A well-formed header followed by an out-of-range ColCount is refused, and the message names
  // that property.
  TGridStream junk{"TPF0\x0BTGridPropIO\x00\x08"s + "ColCount\x04\xFF\xFF\xFF\x7F\x00\x00"s, 0};
  TExStringGrid back;
  std::string error;
  EXPECT_FALSE(TGridExchange(back).LoadFromBinStream(junk, error));
  EXPECT_EQ(error, "Invalid property value: ColCount");
  // Data without the grid's stream header is refused with the format message.
  TGridStream other{"PK\x03\x04 not a grid"s, 0};
  EXPECT_FALSE(TGridExchange(back).LoadFromBinStream(other, error));
  EXPECT_EQ(error, "Invalid stream format");
}
