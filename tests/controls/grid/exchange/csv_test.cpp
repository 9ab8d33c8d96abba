/*
 * Checks how the grid's exchange object writes and reads CSV: round trips in both encodings,
 * quoting, the Java form, delimiter detection, the field splitter, load limits, footers, stray
 * quotes, OEM conversion and appending. Most tests write a file into a per-test TempDir and load
 * it back into a fresh grid. The WriteRow helper reshapes the given grid to a single row without
 * fixed parts, saves it without Unicode and returns the file converted from code page 1252 to
 * UTF-8. Each WriteRow call overwrites r.csv, so a load that follows reads the row just written.
 */
#include "tests/controls/grid/exchange/exchange_fixture.h"

#include "platform/core/text_file.h"

using namespace exchange_test;
using grid_exchange::DetectCSVDelimiter;
using grid_exchange::SplitCSVLine;

namespace {

// One row of cells (no fixed parts) written as CSV; the file's text.
std::string WriteRow(const std::vector<std::string>& cells, TExStringGrid& g, const TempDir& dir) {
  g.SetColCount(int(cells.size()));
  g.SetRowCount(1);
  g.SetFixedRows(0);
  g.SetFixedCols(0);
  // With no fixed rows or columns, the single row is row 0 and the cells start at column 0.
  for (size_t i = 0; i < cells.size(); ++i) g.SetCells(int(i), 0, cells[i]);
  std::string error;
  EXPECT_TRUE(TGridExchange(g).SaveToCSV(dir / "r.csv", false, error)) << error;
  return plat::Cp1252ToUtf8(Bytes(dir / "r.csv"));
}

}  // namespace

TEST(GridCsv, RoundTripKeepsEveryTextInBothEncodings) {
  TempDir dir;
  auto g = AwkwardGrid();
  for (bool unicode : {false, true}) {
    std::string error;
    ASSERT_TRUE(TGridExchange(*g).SaveToCSV(dir / "g.csv", unicode, error)) << error;
    auto back = EmptyGrid();
    // The file's first line is loaded as a row instead of being skipped, so the expected count of
    // 4 includes it.
    back->LoadFirstRow = true;
    ASSERT_TRUE(TGridExchange(*back).LoadFromCSV(dir / "g.csv", 0, error)) << error;
    EXPECT_EQ(back->RowCount(), 4);
    ExpectSameCells(*g, *back);
  }
}

TEST(GridCsv, FieldsAreQuotedByTheGridsRules) {
  TempDir dir;
  TExStringGrid g;
  // A lone CR LF is written as a vertical tab, but the text that also holds a quote keeps its CR
  // LF inside the quotes. The empty cell is quoted because QuoteEmptyCells is left at its default.
  EXPECT_EQ(WriteRow({"a,b", "he said \"hi\"", "", "x\r\ny", "plain"}, g, dir),
            "\"a,b\",\"he said \"\"hi\"\"\",\"\",\"x\vy\",plain\r\n");
  // a quoted text keeps its CR LF inside the quotes and reads back whole
  EXPECT_EQ(WriteRow({"q\"\r\nz", "next"}, g, dir), "\"q\"\"\r\nz\",next\r\n");
  TExStringGrid back;
  std::string error;
  ASSERT_TRUE(TGridExchange(back).LoadFromCSV(dir / "r.csv", 0, error)) << error;
  EXPECT_EQ(back.Cells(0, 0), "q\"\r\nz");
  EXPECT_EQ(back.Cells(1, 0), "next");

  // AlwaysQuotes quotes every field, including the empty one that QuoteEmptyCells alone would now
  // leave bare.
  g.QuoteEmptyCells = false;
  g.AlwaysQuotes = true;
  EXPECT_EQ(WriteRow({"a", ""}, g, dir), "\"a\",\"\"\r\n");
  g.AlwaysQuotes = false;
  EXPECT_EQ(WriteRow({"a", ""}, g, dir), "a,\r\n");
  g.Delimiter = ';';
  // Only the active delimiter forces quotes, so "c,d" stays plain once the delimiter is ';'.
  EXPECT_EQ(WriteRow({"a;b", "c,d"}, g, dir), "\"a;b\";c,d\r\n");
}

TEST(GridCsv, JavaFormUsesTildeAndCaret) {
  TempDir dir;
  TExStringGrid g;
  g.JavaCSV = true;
  // In the Java form a line break is written as ~ and an empty cell as ^. A comma is not quoted,
  // so it splits on reading.
  EXPECT_EQ(WriteRow({"x\r\ny", "", "a,b"}, g, dir), "x~y,^,a,b\r\n");
  TExStringGrid back;
  back.JavaCSV = true;
  std::string error;
  ASSERT_TRUE(TGridExchange(back).LoadFromCSV(dir / "r.csv", 0, error)) << error;
  const int r = 0;
  EXPECT_EQ(back.Cells(0, r), "x\r\ny");
  EXPECT_EQ(back.Cells(1, r), "");
  EXPECT_EQ(back.Cells(2, r), "a");  // the delimiter is not quoted and splits
  EXPECT_EQ(back.Cells(3, r), "b");
}

TEST(GridCsv, DelimiterDetectionOverItsCandidates) {
  struct Case {
    const char *L1, *L2;
    char Expected;
  } cases[] = {
      {"a;b;c", "1;2;3", ';'}, {"a,b;c", "1,2;3", ','}, {"a|b|c", "", '|'},
      {"a\tb", "1\t2", '\t'},  {"a,,b", "1,,2", ','},   {"a#b", "1#2", '#'},
      {"abc", "def", '\0'},    {"a&b&c", "1&2", '&'},   {"\"x,y\";z", "1;2", ';'},
  };
  // '\0' means no candidate was found, as with "abc" / "def". A comma inside quotes does not
  // count, so ';' wins in the last case.
  for (const Case& c : cases) EXPECT_EQ(DetectCSVDelimiter(c.L1, c.L2), c.Expected) << c.L1 << " / " << c.L2;
}

TEST(GridCsv, FieldReadingRules) {
  struct Case {
    const char* Line;
    std::vector<std::string> Fields;
  } cases[] = {
      {"a,b,", {"a", "b"}},
      {"  \"he said \"\"hi\"\"\" , x", {"he said \"hi\"", "x"}},
      {"\"open,never closed", {"", "never closed"}},
      {"\"a\"junk,b", {"a", "b"}},
      {"\"last\"", {"last"}},
      {"x\vy,z", {"x\r\ny", "z"}},
      {"", {}},
  };
  // A final comma adds no empty field, and blanks around a quoted field are dropped. An unclosed
  // quote gives an empty field and reading resumes after the next comma. Text after a closing
  // quote is discarded, and a vertical tab becomes CR LF.
  for (const Case& c : cases) EXPECT_EQ(SplitCSVLine(c.Line, ',', false), c.Fields) << c.Line;
}

TEST(GridCsv, ReadingHonoursFirstRowMaxRowsAndFooter) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "five.csv", "h1,h2\r\n1,2\r\n3,4\r\n5,6\r\n7,8\r\n", error));
  TExStringGrid g;
  g.LoadFirstRow = false;
  // With the header line skipped and at most 2 rows, only "1,2" and "3,4" are read, so cell (1, 1)
  // is "4".
  ASSERT_TRUE(TGridExchange(g).LoadFromCSV(dir / "five.csv", 2, error)) << error;
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.Cells(0, 0), "1");
  EXPECT_EQ(g.Cells(1, 1), "4");
  EXPECT_EQ(g.Delimiter, '\0');  // the detected one was only lent

  TExStringGrid f;
  f.SetColCount(2);
  f.SetRowCount(3);
  // With the footer visible, the four data lines are inserted before the "sum" row, in rows 2 to
  // 5. That gives 3 + 4 = 7 rows, with "sum" moved to row 6.
  f.FloatingFooter.Visible = true;
  f.SetCells(0, 2, "sum");
  f.LoadFirstRow = false;
  ASSERT_TRUE(TGridExchange(f).InsertFromCSV(dir / "five.csv", 0, error)) << error;
  EXPECT_EQ(f.RowCount(), 7);
  EXPECT_EQ(f.Cells(0, 2), "1");
  EXPECT_EQ(f.Cells(1, 5), "8");
  EXPECT_EQ(f.Cells(0, 6), "sum");
}

// A field opened by a quote that never closes reads as empty and the
// following lines stay rows of their own.
TEST(GridCsv, AStrayQuoteLosesNoRows) {
  struct Case {
    const char* Text;
    std::vector<std::vector<std::string>> Rows;
  } cases[] = {
      {"\"abc,d\r\ne,f", {{"", "d"}, {"e", "f"}}},
      {"\"abc,d\r\ne,\"f\"\r\ng,h\r\n", {{"", "d"}, {"e", "f"}, {"g", "h"}}},
      {"a,\"b\nc,d\n\"x,y", {{"a", "b"}, {"c", "d"}, {"", "y"}}},
      {"a,\"two\r\nlines\",z\r\ne,f", {{"a", "two\r\nlines", "z"}, {"e", "f"}}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string error;
    ASSERT_TRUE(plat::WriteFileAtomic(dir / "s.csv", c.Text, error));
    TExStringGrid g;
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    g.LoadFirstRow = true;
    ASSERT_TRUE(TGridExchange(g).LoadFromCSV(dir / "s.csv", 0, error)) << error;
    ASSERT_EQ(g.RowCount(), int(c.Rows.size())) << c.Text;
    for (size_t r = 0; r < c.Rows.size(); ++r)
      for (size_t k = 0; k < c.Rows[r].size(); ++k)
        EXPECT_EQ(g.Cells(int(k), int(r)), c.Rows[r][k]) << c.Text << " row " << r;
  }
}

TEST(GridCsv, OemConversionWritesCodePage850) {
  TempDir dir;
  TExStringGrid g;
  g.OemConvert = true;
  // The raw file bytes are compared here, not the UTF-8 text that WriteRow returns.
  WriteRow({"ü", "é"}, g, dir);
  EXPECT_EQ(Bytes(dir / "r.csv"), "\x81,\x82\r\n");
  TExStringGrid back;
  back.OemConvert = true;
  std::string error;
  ASSERT_TRUE(TGridExchange(back).LoadFromCSV(dir / "r.csv", 0, error)) << error;
  EXPECT_EQ(back.Cells(0, 0), "ü");
  EXPECT_EQ(back.Cells(1, 0), "é");
}

TEST(GridCsv, AppendKeepsTheOldLinesAndEmptyOrMissingFilesAreReported) {
  TempDir dir;
  TExStringGrid g;
  std::string error;
  // Appending to a file that does not exist fails rather than creating it.
  EXPECT_FALSE(TGridExchange(g).AppendToCSV(dir / "none.csv", false, error));
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "a.csv", "old\r\n", error));
  // Leaves g holding one row, "new", which AppendToCSV then adds after the file's existing line.
  WriteRow({"new"}, g, dir);
  ASSERT_TRUE(TGridExchange(g).AppendToCSV(dir / "a.csv", false, error)) << error;
  EXPECT_EQ(Bytes(dir / "a.csv"), "old\r\nnew\r\n");

  ASSERT_TRUE(plat::WriteFileAtomic(dir / "empty.csv", "", error));
  g.SetCells(0, 0, "stays");
  // Loading an empty file succeeds and leaves the cells untouched, while an empty stream fails
  // with a message.
  EXPECT_TRUE(TGridExchange(g).LoadFromCSV(dir / "empty.csv", 0, error));
  EXPECT_EQ(g.Cells(0, 0), "stays");
  TGridStream s;
  EXPECT_FALSE(TGridExchange(g).LoadFromCSVStream(s, 0, error));
  EXPECT_EQ(error, "File is empty");
  EXPECT_FALSE(TGridExchange(g).LoadFromCSV(dir / "missing.csv", 0, error));
}
