/*
 * Tests for the grid's own text file format and its UTF-16 stream form, with a few checks on
 * reading a cell as a number and on readers of every format given truncated files. Each test
 * builds a grid, writes or loads through TGridExchange, and checks the cells, sizes and widths
 * that come back, or the exact error message. The fixture's AwkwardGrid is a 3 by 4 grid whose
 * texts are compared with ExpectSameCells after a round trip.
 */
#include "tests/controls/grid/exchange/exchange_fixture.h"

#include <functional>

#include "platform/core/text_file.h"
#include "platform/ui/application.h"

using namespace exchange_test;

TEST(GridTextFormat, FileRoundTripKeepsEveryTextInBothEncodings) {
  TempDir dir;
  auto g = AwkwardGrid();
  // LoadFromFile takes no encoding argument, so it must read back both the plain and the Unicode
  // file the writer makes.
  for (bool unicode : {false, true}) {
    std::string error;
    ASSERT_TRUE(TGridExchange(*g).SaveToFile(dir / "g.txt", unicode, error)) << error;
    auto back = EmptyGrid();
    ASSERT_TRUE(TGridExchange(*back).LoadFromFile(dir / "g.txt", error)) << error;
    EXPECT_EQ(back->ColCount(), 3);
    EXPECT_EQ(back->RowCount(), 4);
    ExpectSameCells(*g, *back);
  }
}

TEST(GridTextFormat, FileLayoutCountsWidthsAndCellLines) {
  TempDir dir;
  TExStringGrid g;
  g.SetColCount(2);
  g.SetRowCount(2);
  g.SetColWidths(1, 80);
  g.SetCells(1, 0, "x,y,z");
  g.SetCells(0, 1, "a\r\nb");
  g.SetCells(1, 1, "tab\tonly");
  std::string error;
  ASSERT_TRUE(TGridExchange(g).SaveToFile(dir / "g.txt", false, error)) << error;
  // The file starts with a "cols,rows" header, then one "cw index,width" line per column, then one
  // "col,row,text" record per cell; the cell's CR LF is written as a tab followed by a backspace.
  EXPECT_EQ(Bytes(dir / "g.txt"), "2,2\r\ncw 0," + std::to_string(g.ColWidths(0)) +
                                      "\r\ncw 1,80\r\n1,0,x,y,z\r\n0,1,a\t\bb\r\n1,1,tab\tonly\r\n");
  // Only the first two commas separate; without Multilinecells the first line stays.
  TExStringGrid back;
  ASSERT_TRUE(TGridExchange(back).LoadFromFile(dir / "g.txt", error)) << error;
  EXPECT_EQ(back.Cells(1, 0), "x,y,z");
  // This grid has no Multilinecells, so only the text before the coded line break is kept.
  EXPECT_EQ(back.Cells(0, 1), "a");
  EXPECT_EQ(back.ColWidths(1), 80);
}

TEST(GridTextFormat, ABareLineFeedIsCodedSoItCannotSplitARecord) {
  TempDir dir;
  TExStringGrid g;
  g.SetColCount(2);
  g.SetRowCount(2);
  g.SetMultilinecells(true);
  // A lone LF would otherwise end the record early; the round trip shows it comes back intact.
  g.SetCells(1, 1, "one\ntwo");
  g.SetCells(0, 0, "keep");
  std::string error;
  ASSERT_TRUE(TGridExchange(g).SaveToFile(dir / "g.txt", false, error));
  TExStringGrid back;
  back.SetMultilinecells(true);
  ASSERT_TRUE(TGridExchange(back).LoadFromFile(dir / "g.txt", error));
  EXPECT_EQ(back.Cells(1, 1), "one\ntwo");
  EXPECT_EQ(back.Cells(0, 0), "keep");
}

TEST(GridTextFormat, FileCountsUseTheFixedOffsetsAndIgnoreWidthsOutside) {
  TempDir dir;
  std::string error;
  // The 7 in "cw 7,50" and the cell at 9,9 lie outside the grid the header makes; the load still
  // succeeds and ignores them.
  ASSERT_TRUE(
      plat::WriteFileAtomic(dir / "g.txt", "3,4\r\ncw 7,50\r\ncw 1,33\r\n2,3,z\r\n9,9,far\r\n", error));
  TExStringGrid g;
  g.SaveFixedCells = false;
  ASSERT_TRUE(TGridExchange(g).LoadFromFile(dir / "g.txt", error)) << error;
  // With SaveFixedCells false, the header's 3,4 counts only normal cells, so one fixed column and
  // one fixed row are added: 3+1 columns and 4+1 rows.
  EXPECT_EQ(g.ColCount(), 4);
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(g.ColWidths(1), 33);
  EXPECT_EQ(g.Cells(2, 3), "z");
}

TEST(GridTextFormat, LoadErrorsNameTheFile) {
  TempDir dir;
  std::string error;
  // The four texts are a zero column count, an empty file, a header that is not numbers, and
  // counts too large; each gives the same message ending in the path.
  for (const char* text : {"0,5\r\n1,1,x\r\n", "", "junk\r\n", "99999999,99999999\r\n"}) {
    ASSERT_TRUE(plat::WriteFileAtomic(dir / "bad.txt", text, error));
    TExStringGrid g;
    EXPECT_FALSE(TGridExchange(g).LoadFromFile(dir / "bad.txt", error)) << text;
    EXPECT_EQ(error, "File contains no data or corrupt file " + (dir / "bad.txt").string()) << text;
  }
  TExStringGrid g;
  g.SetCells(1, 1, "stays");
  // A missing file fails with some message and leaves the existing cell as it was.
  EXPECT_FALSE(TGridExchange(g).LoadFromFile(dir / "missing.txt", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(g.Cells(1, 1), "stays");
}

TEST(GridTextFormat, StreamRoundTripStopsBeforeOtherData) {
  auto g = AwkwardGrid();
  g->SaveFixedCells = false;
  TGridStream s;
  TGridExchange(*g).SaveToStream(s);
  // UTF-16 units, CR LF as two units, relative indexes
  const std::string first = plat::Utf8ToUtf16LE("2,3") + std::string("\r\0\n\0", 4);
  EXPECT_EQ(s.Data.substr(0, first.size()), first);
  // Data written after the grid must not be consumed: after the load, Position points at "tail".
  s.Write("tail");
  s.Position = 0;
  auto back = EmptyGrid();
  back->SaveFixedCells = false;
  std::string error;
  ASSERT_TRUE(TGridExchange(*back).LoadFromStream(s, error)) << error;
  EXPECT_EQ(s.Data.substr(s.Position), "tail");
  for (int r = 1; r < 4; ++r)
    for (int c = 1; c < 3; ++c) EXPECT_EQ(back->Cells(c, r), g->Cells(c, r));
}

TEST(GridTextFormat, StreamStopsOnABadIndexOrNumber) {
  struct Case {
    const char* Text;
    const char* Error;
  } cases[] = {
      {"5,5\r\ncw 7,40\r\n", "Grid index out of range"},
      {"5,5\r\n1,x1,text\r\n", "'x1' is not a valid integer value"},
      {"5,5\r\n1,900,text\r\n", "Grid index out of range"},
      {"five,5\r\n", "'five' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    TGridStream s{plat::Utf8ToUtf16LE(c.Text), 0};
    TExStringGrid g;
    std::string error;
    EXPECT_FALSE(TGridExchange(g).LoadFromStream(s, error)) << c.Text;
    EXPECT_EQ(error, c.Error) << c.Text;
  }
}

TEST(GridTextFormat, ProgressFollowsTheRowsWithoutRepeats) {
  TempDir dir;
  TExStringGrid g;
  g.SetColCount(2);
  g.SetRowCount(3);
  std::vector<int> seen;
  g.OnFileProgress = [&](TObject*, int16_t p) { seen.push_back(p); };
  std::string error;
  ASSERT_TRUE(TGridExchange(g).SaveToFile(dir / "g.txt", false, error));
  // Three rows give one report each, 0, 50 and 100, with no value repeated.
  EXPECT_EQ(seen, (std::vector<int>{0, 50, 100}));
}

TEST(GridCellNumber, CellToRealReadsNumbersAndNamesTheBadPosition) {
  TExStringGrid g;
  g.SetCells(1, 1, "12.5");
  EXPECT_DOUBLE_EQ(g.CellToReal(1, 1), 12.5);
  // An empty cell reads as 0 rather than failing.
  EXPECT_DOUBLE_EQ(g.CellToReal(2, 2), 0);
  g.SetCells(1, 2, "12-4");
  try {
    g.CellToReal(1, 2);
    FAIL();
  } catch (const EGridError& e) {
    // The position is 1-based: in "12-4" the third character, '-', is where parsing stops.
    EXPECT_EQ(std::string(e.what()), "Error at position: 3 in Cell [1, 2].");
  }
}

// Every reader on every cut of a file its writer made: an error with a
// message or a load, never a crash.
TEST(GridExchangeReaders, CutFilesOfEveryFormatLoadOrFailWithAMessage) {
  TempDir dir;
  auto g = AwkwardGrid();
  std::string error;
  TGridExchange x(*g);
  ASSERT_TRUE(x.SaveToFile(dir / "g.txt", true, error));
  ASSERT_TRUE(x.SaveToCSV(dir / "g.csv", false, error));
  ASSERT_TRUE(x.SaveToXML(dir / "g.xml", "L", "R", nullptr, true, error));
  TIntList widths;
  ASSERT_TRUE(x.SaveToFixed(dir / "g.fix", widths, error));
  TIntList starts;
  int at = 1;
  starts.Add(at);
  // Fixed-width starts are running sums beginning at 1; for example widths 4 and 6 would give
  // starts 1, 5 and 11.
  for (int w : widths.Values()) starts.Add(at += w);
  using Reader = std::function<bool(TGridExchange&, const std::filesystem::path&)>;
  const std::pair<const char*, Reader> readers[] = {
      {"g.txt", [&](TGridExchange& r, const auto& p) { return r.LoadFromFile(p, error); }},
      {"g.csv", [&](TGridExchange& r, const auto& p) { return r.LoadFromCSV(p, 0, error); }},
      {"g.xml", [&](TGridExchange& r, const auto& p) { return r.LoadFromXML(p, false, true, error); }},
      {"g.fix", [&](TGridExchange& r, const auto& p) { return r.LoadFromFixed(p, starts, true, -1, error); }},
  };
  for (const auto& [name, read] : readers) {
    const std::string whole = Bytes(dir / name);
    // Every third byte is tried as a cut point; a successful load is accepted, but a failed one
    // must leave a message.
    for (size_t cut = 0; cut < whole.size(); cut += 3) {
      ASSERT_TRUE(plat::WriteFileAtomic(dir / "cut", whole.substr(0, cut), error));
      auto back = EmptyGrid();
      TGridExchange r(*back);
      error.clear();
      if (!read(r, dir / "cut")) {
        EXPECT_FALSE(error.empty()) << name << " cut at " << cut;
      }
    }
  }
}

TEST(GridTextFormat, ALoadLetsPendingEventsRun) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "g.txt", "2,4\r\n1,1,a\r\n1,2,b\r\n1,3,c\r\n", error));
  TExStringGrid g;
  bool ran = false;
  std::vector<bool> seen;
  g.OnFileProgress = [&](TObject*, int16_t) { seen.push_back(ran); };
  // The call queued before the load runs during it: the first progress report still sees false,
  // and the later ones see true.
  plat::QueueCall([&] { ran = true; });
  ASSERT_TRUE(TGridExchange(g).LoadFromFile(dir / "g.txt", error)) << error;
  // The queued call ran after the first line, while the load went on.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(g.Cells(1, 3), "c");
}
