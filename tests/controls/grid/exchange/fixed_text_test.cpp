/*
 * Checks the grid's plain-text table writer and its fixed-width reader and writer. The plain table
 * pads columns, honours alignments and adds continuation lines for multi-line cells. The
 * fixed-width writer fills in missing field widths and keeps given ones, and the reader takes
 * fields at sorted start positions. A round trip of single-line texts and the wait cursor during
 * writing are checked too. Table builds a grid with no fixed rows or columns, so every given cell
 * is data and sizes follow the first row.
 */
#include "tests/controls/grid/exchange/exchange_fixture.h"

#include "platform/core/text_file.h"
#include "platform/ui/screen.h"

using namespace exchange_test;

namespace {

std::unique_ptr<TExStringGrid> Table(const std::vector<std::vector<std::string>>& rows) {
  auto g = std::make_unique<TExStringGrid>();
  g->SetColCount(int(rows[0].size()));
  g->SetRowCount(int(rows.size()));
  g->SetFixedRows(0);
  g->SetFixedCols(0);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) g->SetCells(int(c), int(r), rows[r][c]);
  return g;
}

}  // namespace

TEST(GridPlainTable, SlotsAlignmentAndContinuationLines) {
  TempDir dir;
  // Each column is padded to its longest text plus one space. The right-justified "7" becomes "  7
  // " in the 4-wide first column. The second line of "one\r\ntwo" goes on an extra line with the
  // earlier columns blank and no trailing padding.
  auto g = Table({{"abc", "hello"}, {"7", "x"}, {"ab", "one\r\ntwo"}});
  g->SetAlignments(0, 1, taRightJustify);
  g->SetAlignments(1, 1, taCenter);
  g->SetMultilinecells(true);
  std::string error;
  ASSERT_TRUE(TGridExchange(*g).SaveToASCII(dir / "t.txt", false, error)) << error;
  EXPECT_EQ(Bytes(dir / "t.txt"),
            "abc hello \r\n"
            "  7   x   \r\n"
            "ab  one   \r\n"
            "    two\r\n");
  // without Multilinecells only the first line, and no continuation
  g->SetMultilinecells(false);
  ASSERT_TRUE(TGridExchange(*g).SaveToASCII(dir / "t.txt", true, error)) << error;
  // The file is compared through DecodeText, since the second argument changes how it is written.
  EXPECT_EQ(plat::DecodeText(Bytes(dir / "t.txt")), "abc hello \r\n  7   x   \r\nab  one   \r\n");
  // Appending adds the same table after the existing text, doubling the decoded size.
  ASSERT_TRUE(TGridExchange(*g).AppendToASCII(dir / "t.txt", false, error)) << error;
  EXPECT_EQ(plat::DecodeText(Bytes(dir / "t.txt")).size(),
            2 * std::string("abc hello \r\n  7   x   \r\nab  one   \r\n").size());
}

TEST(GridFixedWidth, SaveFillsPositionsCutsAndKeepsWideColumns) {
  TempDir dir;
  const std::string wide(300, 'w');
  auto g = Table({{"abc", "hello", wide}, {"toolong", "x", "y"}});
  TIntList positions;
  // Here the list holds field widths, not start positions. The loaders below take start positions.
  positions.Add(4);  // the first column's field is given: 4 characters
  std::string error;
  ASSERT_TRUE(TGridExchange(*g).SaveToFixed(dir / "f.txt", positions, error)) << error;
  ASSERT_EQ(positions.Count(), 3);
  // Missing widths are filled in: "hello" is 5 characters plus one space, giving 6. A given width
  // cuts longer texts, so "toolong" becomes "tool".
  EXPECT_EQ(positions[1], 6);
  EXPECT_EQ(positions[2], 301);  // past one byte
  EXPECT_EQ(Bytes(dir / "f.txt"), "abc hello " + wide + " \r\ntoolx     y" + std::string(300, ' ') + "\r\n");
  EXPECT_FALSE(TGridExchange(*g).SaveToFixed(dir / "no" / "f.txt", positions, error));
  // A file in a missing folder is refused with this exact message.
  EXPECT_EQ(error, "Cannot Create file " + (dir / "no" / "f.txt").string());
}

TEST(GridFixedWidth, LoadReadsFieldsAtSortedPositions) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "f.txt", "aaaaabbbbbc\r\n  x    y  \r\nthird\r\n", error));
  TIntList positions;
  for (int p : {11, 1, 6}) positions.Add(p);
  TExStringGrid g;
  g.SaveFixedCells = false;
  g.SetRowCount(2);
  // The positions are 1-based start columns, so each field here is 5 characters wide. The data
  // goes to the non-fixed cells from (1, 1), and the row count grows to fit three lines.
  ASSERT_TRUE(TGridExchange(g).LoadFromFixed(dir / "f.txt", positions, true, -1, error)) << error;
  EXPECT_EQ(g.ColCount(), 3);
  EXPECT_EQ(g.Cells(1, 1), "aaaaa");
  EXPECT_EQ(g.Cells(2, 1), "bbbbb");
  EXPECT_EQ(g.Cells(1, 2), "x");
  EXPECT_EQ(g.Cells(2, 2), "y");
  EXPECT_EQ(g.Cells(1, 3), "third");
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(positions.Values(), (std::vector<int32_t>{1, 6, 11}));  // the caller's list is sorted

  TExStringGrid one;
  one.SaveFixedCells = false;
  // With these arguments only the first line arrives.
  ASSERT_TRUE(TGridExchange(one).LoadFromFixed(dir / "f.txt", positions, false, 0, error));
  EXPECT_EQ(one.Cells(1, 1), "aaaaa");
  EXPECT_EQ(one.Cells(1, 2), "");

  EXPECT_FALSE(TGridExchange(one).LoadFromFixed(dir / "none.txt", positions, false, -1, error));
  EXPECT_EQ(error, "File " + (dir / "none.txt").string() + " not found");
}

TEST(GridFixedWidth, RoundTripOfSingleLineTexts) {
  TempDir dir;
  auto g = Table({{"a,b", "he said \"hi\"", "tab\there"}, {"Grüße €", "", "x"}});
  TIntList positions;
  std::string error;
  ASSERT_TRUE(TGridExchange(*g).SaveToFixed(dir / "f.txt", positions, error)) << error;
  TIntList starts;
  int at = 1;
  starts.Add(at);
  // Turns the saved widths into 1-based start positions: 1, then 1 plus each running width in
  // turn.
  for (int w : positions.Values()) starts.Add(at += w);
  auto back = Table({{"", "", ""}});
  ASSERT_TRUE(TGridExchange(*back).LoadFromFixed(dir / "f.txt", starts, true, -1, error)) << error;
  ExpectSameCells(*g, *back);
}

TEST(GridPlainTable, TheHourglassShowsWhileTheTableIsWritten) {
  struct Watched : TExStringGrid {
    std::vector<TCursor> cursors;
    // The writers' notification (the one of the global export states).
    void ExportNotification(::TGridExportState, int) override { cursors.push_back(plat::ScreenCursor()); }
  };
  TempDir dir;
  Watched g;
  std::string error;
  ASSERT_TRUE(TGridExchange(g).SaveToASCII(dir / "t.txt", false, error)) << error;
  ASSERT_FALSE(g.cursors.empty());
  for (TCursor c : g.cursors) EXPECT_EQ(c, crHourGlass);
  // After the write, the default cursor is back.
  EXPECT_EQ(plat::ScreenCursor(), crDefault);
}
