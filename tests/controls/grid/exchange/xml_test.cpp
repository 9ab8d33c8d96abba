/*
 * Checks the grid's XML export and import through TGridExchange: the exact text SaveToXML writes,
 * the escaping of markup characters, how empty and merged cells are written, how LoadFromXML maps
 * elements and attributes onto cells, and that failures give an error text and leave the grid as
 * it was.
 */
#include "tests/controls/grid/exchange/exchange_fixture.h"

using namespace exchange_test;

namespace {

// Every cell is a data cell, with no fixed rows or columns; two texts need escaping, and the cell
// at column 0, row 1 stays empty.
std::unique_ptr<TExStringGrid> TwoByTwo() {
  auto g = std::make_unique<TExStringGrid>();
  g->SetColCount(2);
  g->SetRowCount(2);
  g->SetFixedRows(0);
  g->SetFixedCols(0);
  g->SetCells(0, 0, "a&b");
  g->SetCells(1, 0, "x<y");
  g->SetCells(1, 1, "5");
  return g;
}

}  // namespace

TEST(GridXml, WrittenLayout) {
  TempDir dir;
  auto g = TwoByTwo();
  std::string error;
  // Without field names each column becomes FIELDn, and with the last argument false the empty
  // cell is left out of its row.
  ASSERT_TRUE(TGridExchange(*g).SaveToXML(dir / "g.xml", "L", "R", nullptr, false, error)) << error;
  EXPECT_EQ(Bytes(dir / "g.xml"),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<L>\r\n"
            "<R>\r\n<FIELD0>a&amp;b</FIELD0>\r\n<FIELD1>x&lt;y</FIELD1>\r\n</R>\r\n"
            "<R>\r\n<FIELD1>5</FIELD1>\r\n</R>\r\n</L>\r\n");
  const std::vector<std::string> names = {"name"};
  // The single given name replaces FIELD0 only, and with the last argument true the empty cell is
  // written as a pair of escaped quotes.
  ASSERT_TRUE(TGridExchange(*g).SaveToXML(dir / "g.xml", "L", "R", &names, true, error)) << error;
  const std::string text = Bytes(dir / "g.xml");
  EXPECT_NE(text.find("<R>\r\n<name>&quot;&quot;</name>\r\n<FIELD1>5</FIELD1>\r\n</R>"), std::string::npos)
      << text;
  // reads back as the same cells, the empty one empty again
  auto back = EmptyGrid();
  back->SetFixedRows(0);
  back->SetFixedCols(0);
  ASSERT_TRUE(TGridExchange(*back).LoadFromXML(dir / "g.xml", false, false, error)) << error;
  ExpectSameCells(*g, *back);
}

TEST(GridXml, RoundTripOfAwkwardTextsAndEntitiesDecodedOnce) {
  TempDir dir;
  auto g = AwkwardGrid();
  // A text that already looks like an entity must be escaped once more on save and decoded only
  // once on load to come back as typed.
  g->SetCells(2, 3, "&lt; stays");
  g->SetFixedRows(0);
  g->SetFixedCols(0);
  std::string error;
  for (const char* encoding : {"ISO-8859-1", "UTF-8"}) {
    g->XMLEncoding = encoding;
    ASSERT_TRUE(TGridExchange(*g).SaveToXML(dir / "g.xml", "L", "R", nullptr, true, error)) << error;
    auto back = EmptyGrid();
    back->SetFixedRows(0);
    back->SetFixedCols(0);
    ASSERT_TRUE(TGridExchange(*back).LoadFromXML(dir / "g.xml", false, false, error)) << error;
    ExpectSameCells(*g, *back);
  }
}

TEST(GridXml, MergedCellsWriteOnlyTheirBase) {
  TempDir dir;
  auto g = TwoByTwo();
  // The merge spans both columns of row 0, so that row writes only its base cell and x<y is left
  // out.
  g->MergeCells(0, 0, 2, 1);
  std::string error;
  ASSERT_TRUE(TGridExchange(*g).SaveToXML(dir / "g.xml", "L", "R", nullptr, true, error)) << error;
  const std::string text = Bytes(dir / "g.xml");
  EXPECT_NE(text.find("<R>\r\n<FIELD0>a&amp;b</FIELD0>\r\n</R>"), std::string::npos) << text;
}

TEST(GridXml, ReadingMapsElementsAndAttributesToCells) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "d.xml",
                                    "<list><rec><a>1</a><b>2</b><c>3</c></rec>"
                                    "<rec><a>4</a><b>5</b><c>6</c></rec></list>",
                                    error));
  TExStringGrid g;
  g.SaveFixedCells = false;
  g.SaveFixedRows = true;
  ASSERT_TRUE(TGridExchange(g).LoadFromXML(dir / "d.xml", false, true, error)) << error;
  // names into row 0, values from FixedRows on, columns from the save range's start
  EXPECT_EQ(g.Cells(1, 0), "a");
  EXPECT_EQ(g.Cells(3, 0), "c");
  EXPECT_EQ(g.Cells(1, 1), "1");
  EXPECT_EQ(g.Cells(3, 2), "6");
  // Three rows are the name row plus two records; four columns are column 0, left free, plus the
  // three fields.
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.ColCount(), 4);

  ASSERT_TRUE(
      plat::WriteFileAtomic(dir / "attr.xml", "<l><r id=\"7\" n=\"x\"/><r id=\"8\" n=\"y\"/></l>", error));
  TExStringGrid a;
  a.SaveFixedCells = false;
  a.SaveFixedRows = true;
  // Attributes become columns the same way child elements do.
  ASSERT_TRUE(TGridExchange(a).LoadFromXML(dir / "attr.xml", false, true, error)) << error;
  EXPECT_EQ(a.Cells(1, 0), "id");
  EXPECT_EQ(a.Cells(2, 0), "n");
  EXPECT_EQ(a.Cells(1, 1), "7");
  EXPECT_EQ(a.Cells(2, 2), "y");
}

TEST(GridXml, ErrorsLeaveTheGridAsItWas) {
  TempDir dir;
  std::string error;
  TExStringGrid g;
  g.SetColCount(3);
  EXPECT_FALSE(TGridExchange(g).LoadFromXML(dir / "none.xml", false, false, error));
  EXPECT_EQ(error, "XML file not found");
  // The closing </b> does not match the element opened as <a>, so parsing fails.
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "bad.xml", "<l>\r\n<r>\r\n<a>1</b>\r\n</l>", error));
  EXPECT_FALSE(TGridExchange(g).LoadFromXML(dir / "bad.xml", false, false, error));
  // Named as the project files' reader names its faults: the file, the line and the column.
  EXPECT_EQ(error, "bad.xml: XMLDOM Parsing error 14 on line 3, column 7");
  // The failed load kept the earlier column count.
  EXPECT_EQ(g.ColCount(), 3);
  // The directory "no" does not exist, so the file cannot be created.
  EXPECT_FALSE(TGridExchange(g).SaveToXML(dir / "no" / "g.xml", "L", "R", nullptr, false, error));
  EXPECT_EQ(error, "Cannot Create file " + (dir / "no" / "g.xml").string());
}
