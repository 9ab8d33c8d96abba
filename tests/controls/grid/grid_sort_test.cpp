/*
 * Tests the grid's sorting: how two cells compare under each sort style and format handler, whole
 * sorts by one column or by an index of several columns, blank placement, unsorting, header
 * clicks, and the text form of the sort settings. SortGrid builds a small grid of text columns
 * through TextColumnGrid and fixes the locale for as long as the grid lives, so number and date
 * parsing do not depend on the machine. Format installs an OnGetFormat handler that gives every
 * column the same style, prefix and suffix. Cases that leave the style automatic install no
 * handler, which lets the grid choose the comparison.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/grid_error.h"
#include "platform/core/locale.h"
#include "platform/gfx/keys.h"
#include "tests/controls/grid/text_column_grid.h"

namespace {

struct EnglishLocale {
  // Sets a fixed locale when constructed and clears it when destroyed; the dates below are
  // day-first, as the dd/MM/yyyy pattern reads, so 12/05/2020 sorts before 03/01/2021.
  EnglishLocale() { plat::SetLocaleOverride({".", ",", "/", ":", "dd/MM/yyyy"}); }
  ~EnglishLocale() { plat::ClearLocaleOverride(); }
};

// EnglishLocale is listed first, and bases are built in order of declaration and destroyed in
// reverse, so the locale is set before the grid exists and cleared only after the grid is gone.
struct SortGrid : EnglishLocale, TextColumnGrid {
  using TextColumnGrid::TextColumnGrid;
  // Captures style, prefix and suffix by value because the handler outlives this call; calling
  // Format again replaces the earlier handler.
  void Format(TSortStyle style, std::string prefix = "", std::string suffix = "") {
    // Ignores the sender and the int argument, so every call reports the same format.
    g.OnGetFormat = [=](TObject*, int, TSortStyle& s, std::string& p, std::string& x) {
      s = style;
      p = prefix;
      x = suffix;
    };
  }
};

}  // namespace

// Each case compares rows 1 and 2 of column 1 and expects 1 when the first sorts after the second,
// -1 when before, and 0 when equal. For example, ssShortDateEU reads 05/01/2020 as 5 January and
// 01/05/2020 as 1 May, giving -1, while ssShortDateUS reads them as 1 May and 5 January, giving 1.
// With the $ prefix, ssNumeric compares 5 with 10 and gives -1, where a text comparison would give
// 1.
TEST(GridSort, CompareCellsWithTheDefaultsAndWithFormats) {
  struct Case {
    std::string a, b;
    bool ignoreCase;
    TSortStyle style;  // ssAutomatic: no format handler
    std::string prefix;
    int expected;
  };
  const Case cases[] = {
      {"10", "9", false, ssAutomatic, "", 1},
      {"abc", "Abd", false, ssAutomatic, "", 1},
      {"12", "x", false, ssAutomatic, "", 1},
      {"abc", "ABC", true, ssAutomatic, "", 0},
      {"$5", "$10", false, ssNumeric, "$", -1},
      {"x", "y", false, ssNumeric, "", 0},  // neither reads: equal
      {"12/05/2020", "03/01/2021", false, ssAutomatic, "", -1},
      {"2020/01/05", "2019/01/05", false, ssAutomatic, "", 1},  // not a date shape: alphabetic
      {"10:30", "9:15", false, ssAutomatic, "", 1},
      {"05/01/2020", "01/05/2020", false, ssShortDateEU, "", -1},
      {"05/01/2020", "01/05/2020", false, ssShortDateUS, "", 1},
      {"<b>b</b>", "a", false, ssHTML, "", 1},
      {"7", "x", false, ssAlphaNumeric, "", -1},  // not both numbers: alphabetic
      {"10", "9", false, ssAlphaNumeric, "", 1},
      {"abc", "ABD", false, ssAlphaNumericNoCase, "", -1},
  };
  for (const Case& c : cases) {
    SortGrid s({c.a, c.b});
    s.g.SortSettings.IgnoreCase = c.ignoreCase;
    // Automatic cases install no format handler, so the grid picks the comparison from the cell
    // texts alone.
    if (c.style != ssAutomatic) s.Format(c.style, c.prefix);
    EXPECT_EQ(s.g.CompareCells(1, 1, 2), c.expected) << c.a << " vs " << c.b;
  }
}

TEST(GridSort, CustomRawAndCheckBoxComparisons) {
  SortGrid s({"a", "b"});
  s.Format(ssCustom);
  EXPECT_EQ(s.g.CompareCells(1, 1, 2), 0);  // no handler: all equal
  s.g.OnCustomCompare = [](TObject*, const std::string& a, const std::string& b, int& r) { r = a == "a" && b == "b" ? 7 : 0; };
  // The handler's 7 comes back as it is, not reduced to 1.
  EXPECT_EQ(s.g.CompareCells(1, 1, 2), 7);
  s.Format(ssRaw);
  s.g.OnRawCompare = [](TObject*, int col, int r1, int r2, int& r) { r = col * 100 + r1 * 10 + r2; };
  // 112 = 1*100 + 1*10 + 2, so the raw handler received column 1 and rows 1 and 2 exactly as
  // passed to CompareCells.
  EXPECT_EQ(s.g.CompareCells(1, 1, 2), 112);

  // Three empty rows, with only row 1 checked once the check box column is added; QSort takes its
  // column from SortSettings.Column.
  SortGrid c({"", "", ""});
  c.g.AddCheckBoxColumn(1);
  c.g.SetCheckBoxState(1, 1, true);
  c.g.SortSettings.Column = 1;
  c.g.QSort();
  EXPECT_EQ(c.Column(0)[2], "1");  // unchecked first
}

// Each case sorts column 1 through Sort and checks the whole column. ssFinancial accepts the comma
// as a thousands separator, so 1,000.50 sorts above 999. ssAlphabetic is case-sensitive and puts C
// before a, while ssAlphaNoCase ignores case. An empty cell sorts first in an ascending numeric
// sort.
TEST(GridSort, SortsByEachStyle) {
  struct Case {
    Texts cells;
    TSortStyle style;
    std::string prefix, suffix;
    TSortDirection dir;
    Texts expected;
  };
  const Case cases[] = {
      {{"$40 kg", "$5 kg", "$7 kg"}, ssNumeric, "$", " kg", sdAscending, {"$5 kg", "$7 kg", "$40 kg"}},
      {{"1,000.50", "999", "12"}, ssFinancial, "", "", sdAscending, {"12", "999", "1,000.50"}},
      {{"03/01/2021", "12/05/2020", "01/01/2019"}, ssAutomatic, "", "", sdAscending,
       {"01/01/2019", "12/05/2020", "03/01/2021"}},
      {{"03/01/2021", "12/05/2020", "01/01/2019"}, ssAutomatic, "", "", sdDescending,
       {"03/01/2021", "12/05/2020", "01/01/2019"}},
      {{"10", "", "9"}, ssNumeric, "", "", sdAscending, {"", "9", "10"}},
      {{"b", "C", "a"}, ssAlphabetic, "", "", sdAscending, {"C", "a", "b"}},
      {{"b", "C", "a"}, ssAlphaNoCase, "", "", sdDescending, {"C", "b", "a"}},
  };
  for (const Case& c : cases) {
    SortGrid s(c.cells);
    if (c.style != ssAutomatic) s.Format(c.style, c.prefix, c.suffix);
    s.g.Sort(1, c.dir);
    EXPECT_EQ(s.Column(1), c.expected) << c.cells[0] << " style " << int(c.style);
  }
}

// With IgnoreBlanks, the two empty cells must sit together at the chosen end while the three
// numbers follow the direction, so the blank position does not flip with sdDescending.
TEST(GridSort, BlanksGoFirstOrLastInBothDirections) {
  for (TSortBlankPosition pos : {blFirst, blLast})
    for (TSortDirection dir : {sdAscending, sdDescending}) {
      SortGrid s({"10", "", "9", "", "30"});
      s.g.SortSettings.IgnoreBlanks = true;
      s.g.SortSettings.BlankPos = pos;
      s.g.Sort(1, dir);
      const Texts v = s.Column(1);
      const bool blanksFirst = v[0].empty() && v[1].empty(), blanksLast = v[3].empty() && v[4].empty();
      EXPECT_TRUE(pos == blFirst ? blanksFirst : blanksLast) << int(pos) << " " << int(dir);
      // Takes the three filled cells from the end the blanks left free.
      const Texts filled = pos == blFirst ? Texts{v[2], v[3], v[4]} : Texts{v[0], v[1], v[2]};
      EXPECT_EQ(filled, dir == sdAscending ? (Texts{"9", "10", "30"}) : (Texts{"30", "10", "9"}));
    }
}

// Column 1 ties the two a rows and the two b rows. Full, on by default, breaks the ties by column
// 2, so the a rows come out as 3 then 9 and the b rows as 1 then 2. The header in row 0 and the
// one footer row stay in place, and the row count is unchanged.
TEST(GridSort, TiesFallToTheNextColumnAndFixedRowsAndFootersStay) {
  SortGrid s({"b", "a", "b", "a", "z"}, {"2", "9", "1", "3", "0"});
  s.g.SetCells(1, 0, "header");
  s.g.SetFixedFooters(1);
  s.g.Sort(1, sdAscending);
  EXPECT_EQ(s.g.Cells(1, 0), "header");
  EXPECT_EQ(s.Column(1), (Texts{"a", "a", "b", "b", "z"}));
  EXPECT_EQ(s.Column(2), (Texts{"3", "9", "1", "2", "0"}));
  EXPECT_EQ(s.g.RowCount(), 6);
}

// The inner catch checks the message and rethrows, so EXPECT_THROW still sees EGridError; the
// failed call leaves the rows as they were.
TEST(GridSort, IndexedSortAndItsMissingIndex) {
  SortGrid s({"b", "a", "b", "a"}, {"1", "2", "3", "4"});
  EXPECT_THROW(
      {
        try {
          s.g.QSortIndexed();
        } catch (const EGridError& e) {
          EXPECT_STREQ(e.what(), "No indexes specified for indexed sort");
          throw;
        }
      },
      EGridError);
  EXPECT_EQ(s.Column(1), (Texts{"b", "a", "b", "a"}));
  // Column 1 ascending, then column 2 descending: the a rows (values 2 and 4) become 4, 2 and the
  // b rows (1 and 3) become 3, 1.
  s.g.SortIndexes.AddIndex(1, true);
  s.g.SortIndexes.AddIndex(2, false);
  s.g.QSortIndexed();
  EXPECT_EQ(s.Column(2), (Texts{"4", "2", "3", "1"}));
}

// Row 1 (c) has a height of 40 that follows it to row 3 when sorted. UnSortedCells still reads row
// 1 in the order before the sort, and QUnSort restores both the texts and the height.
TEST(GridSort, UnSortRestoresTheOrderOfTheLastReset) {
  SortGrid s({"c", "a", "b"});
  s.g.SetRowHeights(1, 40);
  s.g.Sort(1, sdAscending);
  EXPECT_EQ(s.Column(1), (Texts{"a", "b", "c"}));
  EXPECT_EQ(s.g.RowHeights(3), 40);
  EXPECT_EQ(s.g.UnSortedCells(1, 1), "c");
  s.g.QUnSort();
  EXPECT_EQ(s.Column(1), (Texts{"c", "a", "b"}));
  EXPECT_EQ(s.g.RowHeights(1), 40);
}

// With NormalCellsOnly, the fixed column 0 keeps its order while the data rows sort; column 2,
// hidden during the sort, still moved with its rows, as shows once it is visible again.
TEST(GridSort, NormalCellsOnlyKeepsColumnZeroAndHiddenColumnsMove) {
  SortGrid s({"c", "a", "b"}, {"3", "1", "2"});
  s.g.SortSettings.NormalCellsOnly = true;
  s.g.HideColumn(2);
  s.g.Sort(1, sdAscending);
  EXPECT_EQ(s.Column(0), (Texts{"1", "2", "3"}));
  s.g.UnHideColumn(2);
  EXPECT_EQ(s.Column(2), (Texts{"1", "2", "3"}));
}

// The handler's exception propagates out of Sort. Afterwards the grid still has its header plus
// three rows, and no update is left open, so UpdateCount is back at 0.
TEST(GridSort, AComparisonThatRaisesLeavesTheRowCount) {
  SortGrid s({"c", "a", "b"});
  s.Format(ssCustom);
  s.g.OnCustomCompare = [](TObject*, const std::string&, const std::string&, int&) {
    throw std::runtime_error("handler failed");
  };
  EXPECT_THROW(s.g.Sort(1, sdAscending), std::runtime_error);
  EXPECT_EQ(s.g.RowCount(), 4);
  EXPECT_EQ(s.g.UpdateCount(), 0);
}

// SortLine swaps rows 1 and 2 only when they are out of order in column 1 and returns whether it
// swapped; the second call finds them ordered and returns false.
TEST(GridSort, SortLineSwapsRowsOutOfOrder) {
  SortGrid s({"b", "a"});
  EXPECT_TRUE(s.g.SortLine(1, 1, 2));
  EXPECT_EQ(s.Column(1), (Texts{"a", "b"}));
  EXPECT_FALSE(s.g.SortLine(1, 1, 2));
}

// SaveToString writes the direction letter followed by the column, so the default saves as u-1. An
// empty string turns Show off. A letter with a column sets Show, the direction and the column, and
// sorts at once, as the load of d1 shows. With no column number the direction is still taken and
// the column is kept. The i; form lists index entries, sets IndexShow and sorts by them. A lone u
// raises runtime_error, and i;x raises EGridError.
TEST(GridSortSettings, DefaultsTextFormsAndErrors) {
  SortGrid s({"c", "a", "b", "d", "e"}, {"1", "2", "3", "4", "5"});
  TSortSettings& ss = s.g.SortSettings;
  EXPECT_EQ(ss.Column, -1);
  EXPECT_TRUE(ss.Full && ss.AutoFormat && ss.AutoSortForGrouping && ss.SortOnVirtualCells);
  EXPECT_EQ(ss.IndexColor, TColor(0x0000FFFF));
  EXPECT_EQ(ss.SaveToString(), "u-1");

  ss.LoadFromString("");
  EXPECT_FALSE(ss.Show);
  ss.LoadFromString("d3");
  EXPECT_TRUE(ss.Show);
  EXPECT_EQ(ss.Column, 3);
  EXPECT_EQ(ss.Direction, sdDescending);
  EXPECT_EQ(ss.SaveToString(), "d3");
  ss.LoadFromString("d1");
  EXPECT_EQ(s.Column(1), (Texts{"e", "d", "c", "b", "a"}));

  ss.LoadFromString("ux");  // no column: direction set, rows stay
  EXPECT_EQ(ss.Direction, sdAscending);
  EXPECT_EQ(ss.Column, 1);

  ss.LoadFromString("i;u1;d4");
  EXPECT_TRUE(ss.IndexShow);
  EXPECT_EQ(s.g.SortIndexes.Count(), 2);
  EXPECT_EQ(ss.SaveToString(), "i;u1;d4");
  EXPECT_EQ(s.Column(1), (Texts{"a", "b", "c", "d", "e"}));

  try {
    ss.LoadFromString("u");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Invalid sort settings specifier");
  }
  EXPECT_THROW(ss.LoadFromString("i;x"), EGridError);  // no entry read

  EXPECT_THROW(ss.SetRow(1), std::runtime_error);
  ss.SetRow(0);

  ss.Remove();
  EXPECT_EQ(ss.Column, -1);
  EXPECT_EQ(s.g.SortIndexes.Count(), 0);
  // an empty index saves as "i;" and loads back without sorting or raising
  s.g.SetCells(1, 1, "z");
  ASSERT_EQ(ss.SaveToString(), "i;");
  EXPECT_NO_THROW(ss.LoadFromString("i;"));
  EXPECT_TRUE(ss.IndexShow);
  EXPECT_EQ(s.Column(1)[0], "z");
}

// Assign copies the sort column and the glyph but not IgnoreCase or SortOnVirtualCells, so b keeps
// its defaults of false and true.
TEST(GridSortSettings, AssignLeavesCaseAndVirtualCells) {
  TSortSettings a, b;
  a.Column = 4;
  a.IgnoreCase = true;
  a.SortOnVirtualCells = false;
  a.UpGlyph.SetSize(8, 8);
  b.Assign(a);
  EXPECT_EQ(b.Column, 4);
  EXPECT_EQ(b.UpGlyph.Width(), 8);
  EXPECT_FALSE(b.IgnoreCase);
  EXPECT_TRUE(b.SortOnVirtualCells);
}

// With UndoSort, clicks on the same header cycle through ascending, descending, and back to the
// unsorted order with the column reset to -1; a fourth click starts the cycle again. OnClickSort
// gets the column, or -1 for the undoing click. With IndexShow, a shift-click adds a column as a
// further index after the plain-clicked one, and a second shift-click flips it to descending. An
// OnCanSort handler that clears its flag stops a click from changing the index.
TEST(GridSortSettings, HeaderClickCycleWithUndoSort) {
  SortGrid s({"b", "c", "a"});
  s.g.SortSettings.Show = true;
  s.g.SortSettings.UndoSort = true;
  std::vector<int> clicked;
  s.g.OnClickSort = [&](TObject*, int c) { clicked.push_back(c); };
  s.g.HeaderClickSort(1, 0);
  EXPECT_EQ(s.Column(1), (Texts{"a", "b", "c"}));
  s.g.HeaderClickSort(1, 0);
  EXPECT_EQ(s.Column(1), (Texts{"c", "b", "a"}));
  s.g.HeaderClickSort(1, 0);
  EXPECT_EQ(s.Column(1), (Texts{"b", "c", "a"}));
  EXPECT_EQ(s.g.SortSettings.Column, -1);
  s.g.HeaderClickSort(1, 0);
  EXPECT_EQ(s.Column(1), (Texts{"a", "b", "c"}));
  EXPECT_EQ(clicked, (std::vector<int>{1, 1, -1, 1}));

  s.g.SortSettings.IndexShow = true;
  s.g.HeaderClickSort(2, 0);
  s.g.HeaderClickSort(1, ssShift);
  EXPECT_EQ(s.g.SortIndexes.SaveToString(), "u2;u1");
  s.g.HeaderClickSort(1, ssShift);
  EXPECT_EQ(s.g.SortIndexes.SaveToString(), "u2;d1");
  s.g.OnCanSort = [](TObject*, int, bool& d) { d = false; };
  s.g.HeaderClickSort(1, 0);
  EXPECT_EQ(s.g.SortIndexes.SaveToString(), "u2;d1");
}

// A large sort orders row numbers over keys read once and moves the rows at the
// end; where a handler may read rows by position it moves them one by one. Both
// must leave the same grid, ties included.
TEST(GridSort, SortingByKeysLeavesTheGridOfSingleMoves) {
  // Mixes numbers, blanks, case variants, prefixed and grouped numbers, dates, times and
  // near-misses of those shapes, so the comparison paths are exercised.
  const Texts pool = {"10",       "9",    "",    "abc", "Abd",        "ABC",        "$5",    "$40",
                      "1,000.50", "999",  "-3",  "1e3", "12/05/2020", "03/01/2021", "10:30", "9:15",
                      "x",        "12/x", "7.5", " 8",  "b",          "a"};
  struct Case {
    const char* what;
    bool autoFormat, ignoreCase, ignoreBlanks, full, indexed;
    TSortBlankPosition pos;
    TSortDirection dir;
    TSortStyle style;  // ssAutomatic: no format handler
    std::string prefix;
  };
  const Case cases[] = {
      {"automatic", true, false, false, true, false, blFirst, sdAscending, ssAutomatic, ""},
      {"automatic down, blanks last", true, false, true, true, false, blLast, sdDescending, ssAutomatic, ""},
      {"no case, one column", true, true, true, false, false, blFirst, sdAscending, ssAutomatic, ""},
      {"alphabetic", false, false, false, true, false, blFirst, sdDescending, ssAutomatic, ""},
      {"numeric with prefix", true, false, true, true, false, blLast, sdAscending, ssNumeric, "$"},
      {"financial", true, false, false, true, false, blFirst, sdAscending, ssFinancial, ""},
      {"alphanumeric no case", true, false, false, false, false, blFirst, sdDescending, ssAlphaNumericNoCase,
       ""},
      {"indexed", true, false, true, true, true, blFirst, sdAscending, ssAutomatic, ""},
  };
  // A fixed seed and a linear congruential step give the same 300 rows on every run; the shift
  // drops the low bits.
  unsigned seed = 7;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  Texts col1, col2;
  for (int i = 0; i < 300; ++i) {
    col1.push_back(pool[next() % pool.size()]);
    // Column 2 draws only from the first four pool entries, so column 1 ties are often broken, or
    // left tied, by it.
    col2.push_back(pool[next() % 4]);
  }
  for (const Case& c : cases) {
    // Two grids with the same data; only the one-by-one grid gets a raw compare handler.
    SortGrid byKeys(col1, col2), oneByOne(col1, col2);
    for (SortGrid* s : {&byKeys, &oneByOne}) {
      TSortSettings& ss = s->g.SortSettings;
      ss.AutoFormat = c.autoFormat;
      ss.IgnoreCase = c.ignoreCase;
      ss.IgnoreBlanks = c.ignoreBlanks;
      ss.BlankPos = c.pos;
      ss.Full = c.full;
      if (c.style != ssAutomatic) s->Format(c.style, c.prefix);
      // Never called (no raw style), but a raw handler may read rows by position.
      if (s == &oneByOne) s->g.OnRawCompare = [](TObject*, int, int, int, int&) {};
      // A row height and the current row are set so the checks below can see that both follow
      // their rows in the same way on either path.
      s->g.SetRowHeights(5, 40);
      s->g.SetRow(9);
      if (c.indexed) {
        s->g.SortIndexes.AddIndex(1, c.dir == sdAscending);
        s->g.SortIndexes.AddIndex(2, false);
        s->g.QSortIndexed();
      } else {
        s->g.Sort(1, c.dir);
      }
    }
    EXPECT_EQ(byKeys.Column(0), oneByOne.Column(0)) << c.what;
    EXPECT_EQ(byKeys.Column(1), oneByOne.Column(1)) << c.what;
    EXPECT_EQ(byKeys.g.Row(), oneByOne.g.Row()) << c.what;
    for (int r = 1; r < byKeys.g.RowCount(); ++r)
      EXPECT_EQ(byKeys.g.RowHeights(r), oneByOne.g.RowHeights(r)) << c.what << " row " << r;
    // Unsorting the by-keys grid must give column 1 back in its generated order.
    byKeys.g.QUnSort();
    EXPECT_EQ(byKeys.Column(1), col1) << c.what;
  }
}

// With AutoColumnMerge, a header click on column 2 sorts by it and merges column 1 anew. In the
// first case, a, a, b with values 1, 3, 2 sorts to a, b, a, so rows 1 and 2 split. In the second,
// a, b, a sorts to a, a, b, so rows 1 and 2 merge.
TEST(GridSortSettings, HeaderClickWithAutoColumnMergeSplitsAndMergesAgain) {
  struct Case {
    Texts col1, col2, sorted1;
    bool mergedBefore, mergedAfter;  // rows 1 and 2 of column 1
  };
  const Case cases[] = {
      {{"a", "a", "b"}, {"1", "3", "2"}, {"a", "b", "a"}, true, false},
      {{"a", "b", "a"}, {"1", "3", "2"}, {"a", "a", "b"}, false, true},
  };
  for (const Case& c : cases) {
    SortGrid s(c.col1, c.col2);
    s.g.SortSettings.AutoColumnMerge = true;
    s.g.FMergedColumns.Add(1);
    EXPECT_EQ(s.g.IsMergedCell(1, 1), c.mergedBefore);
    s.g.HeaderClickSort(2, 0);
    EXPECT_EQ(s.Column(2), (Texts{"1", "2", "3"}));
    EXPECT_EQ(s.Column(1), c.sorted1);
    EXPECT_EQ(s.g.IsMergedCell(1, 1), c.mergedAfter) << c.col1[1];
    EXPECT_FALSE(s.g.IsMergedCell(1, 3));
  }
}
