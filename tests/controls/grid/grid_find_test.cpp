/*
 * Tests the grid's find, replace and type-ahead search. FindTextMatches and FindSearchText are
 * checked on one cell's text for each match option. Find, FindFirst and FindNext are checked for
 * the order in which they visit cells under the direction, range, hidden-column and fixed-cell
 * options, and for auto goto. Replace is checked for its count of changed cells with and without
 * case, and Search for how it uses the sort column. FindGrid fills a grid from a table of rows,
 * with one fixed row and column in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/find_match.h"

namespace {

// 3 x 3 normal cells under one fixed row and column; cell (c, r) holds rows[r-1][c-1].
struct FindGrid {
  TExStringGrid g;
  explicit FindGrid(const std::vector<std::vector<std::string>>& rows) {
    // One extra column and row hold the fixed column and row.
    g.SetColCount(int(rows[0].size()) + 1);
    g.SetRowCount(int(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) g.SetCells(int(c) + 1, int(r) + 1, rows[r][c]);
  }
};

}  // namespace

TEST(GridFind, CellMatchingByOption) {
  struct Case {
    std::string cell, search;
    TFindParams params;
    bool expected;
  };
  // A search of two quote marks matches only an empty cell.
  const Case cases[] = {
      {"ABC", "AB", {fnMatchStart}, true},        {"CAB", "AB", {fnMatchStart}, false},
      {"AB", "AB", {fnMatchFull}, true},          {"ABC", "AB", {fnMatchFull}, false},
      {"xaby", "AB", {}, false},                  {"", "\"\"", {}, true},
      {"x", "\"\"", {}, false},                   {"ABC", "A*C", {fnMatchRegular}, true},
      {"abc", "A*C", {fnMatchRegular, fnMatchCase}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindTextMatches(c.cell, c.search, c.params), c.expected) << c.cell << " / " << c.search;
  // Without fnMatchCase the search text is upper-cased.
  EXPECT_EQ(FindSearchText("ab", {}), "AB");
  EXPECT_EQ(FindSearchText("ab", {fnMatchCase}), "ab");
}

TEST(GridFind, OrderDirectionAndFindNext) {
  FindGrid s({{"x", "", "x"}, {"", "x", ""}, {"x", "", "X"}});
  // Column-wise forward: down each column.
  std::vector<TPoint> hits;
  // FindNext goes on from the last hit until it returns a point with X below 0.
  for (TPoint p = s.g.FindFirst("x", {}); p.X >= 0; p = s.g.FindNext()) hits.push_back(p);
  // Without options the scan runs down each column; the "X" at (3, 3) counts because case is
  // ignored.
  EXPECT_EQ(hits, (std::vector<TPoint>{{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}}));
  // Past the last hit the search cell is reset to (-1, -1), so the next FindNext starts over.
  EXPECT_EQ(s.g.SearchCell, (TPoint{-1, -1}));
  EXPECT_EQ(s.g.FindNext(), (TPoint{1, 1}));  // starts again from the first cell

  // Row-wise, backward from the bottom-right, case-sensitive.
  EXPECT_EQ(s.g.Find({-1, -1}, "x", {fnDirectionLeftRight, fnBackward, fnMatchCase}), (TPoint{1, 3}));
  EXPECT_EQ(s.g.Find({-1, -1}, "x", {fnBackward}), (TPoint{3, 3}));
  EXPECT_EQ(s.g.Find({3, 3}, "x", {fnBackward}), (TPoint{3, 1}));
  // Along the rows, the first empty cell is (2, 1).
  EXPECT_EQ(s.g.FindFirst("\"\"", {fnDirectionLeftRight}), (TPoint{2, 1}));

  s.g.SetRow(2);
  EXPECT_EQ(s.g.Find({-1, -1}, "x", {fnFindInCurrentRow, fnDirectionLeftRight}), (TPoint{2, 2}));
  s.g.FindCol = 3;
  EXPECT_EQ(s.g.Find({-1, -1}, "x", {fnFindInPresetCol}), (TPoint{3, 1}));
  s.g.IgnoreColumns.Add(1);
  // Along the rows, ignored column 1 is passed over and the first hit is (3, 1); the column-wise
  // scan does not use the ignore list.
  EXPECT_EQ(s.g.Find({-1, -1}, "x", {fnDirectionLeftRight}), (TPoint{3, 1}));
  EXPECT_EQ(s.g.Find({-1, -1}, "x", {}), (TPoint{1, 1}));  // column-wise examines them
}

TEST(GridFind, HiddenColumnsFixedCellsAndAutoGoto) {
  FindGrid s({{"a", "b", "c"}, {"d", "e", "f"}});
  s.g.SetCells(0, 0, "corner");
  // The fixed corner is searched only with fnIncludeFixed, and hidden column 3 only with
  // fnIncludeHiddenColumns.
  EXPECT_EQ(s.g.Find({-1, -1}, "corner", {}), (TPoint{-1, -1}));
  EXPECT_EQ(s.g.Find({-1, -1}, "corner", {fnIncludeFixed}), (TPoint{0, 0}));
  s.g.HideColumn(3);
  EXPECT_EQ(s.g.Find({-1, -1}, "f", {}), (TPoint{-1, -1}));
  EXPECT_EQ(s.g.Find({-1, -1}, "f", {fnIncludeHiddenColumns}), (TPoint{3, 2}));
  s.g.UnHideColumn(3);
  // fnAutoGoto moves the cursor onto the hit at (2, 2).
  s.g.Find({-1, -1}, "e", {fnAutoGoto});
  EXPECT_EQ(s.g.Col(), 2);
  EXPECT_EQ(s.g.Row(), 2);
}

TEST(GridFind, ReplaceEveryCellAndHonourMatchCase) {
  FindGrid s({{"x", "y", "x"}, {"x", "", ""}});
  // Counts cells, not occurrences: three cells held "x", and each became "xx".
  EXPECT_EQ(s.g.Replace("x", "xx", {}), 3);
  EXPECT_EQ(s.g.Cells(1, 1), "xx");
  EXPECT_EQ(s.g.Cells(3, 1), "xx");
  EXPECT_EQ(s.g.Cells(1, 2), "xx");

  FindGrid m(std::vector<std::vector<std::string>>{{"Ab ab", "AB"}});
  // With case only the lower-case "ab" in "Ab ab" is replaced, so one cell changes. Without case,
  // "Ab" and "AB" are replaced, so two cells change.
  EXPECT_EQ(m.g.Replace("ab", "z", {fnMatchCase}), 1);
  EXPECT_EQ(m.g.Cells(1, 1), "Ab z");
  EXPECT_EQ(m.g.Cells(2, 1), "AB");
  EXPECT_EQ(m.g.Replace("ab", "q", {}), 2);
  EXPECT_EQ(m.g.Cells(1, 1), "q z");
  EXPECT_EQ(m.g.Cells(2, 1), "q");
}

TEST(GridFind, TypeAheadOnTheSortColumn) {
  FindGrid s({{"x", "zz"}, {"y", "Abc"}, {"z", "abd"}});
  // Returns the row whose text starts with the search text, or -1 when none does. Without a sort
  // indicator it searches column 1, so "Y" finds row 2.
  EXPECT_EQ(s.g.Search("Y"), 2);  // the first normal column without the indicator
  s.g.SortSettings.Show = true;
  s.g.SortSettings.Column = 2;
  // On sort column 2, without case, "AB" first meets "Abc" in row 2, and "ABD" meets row 3.
  EXPECT_EQ(s.g.Search("AB"), 2);
  EXPECT_EQ(s.g.Search("ABD"), 3);
  EXPECT_EQ(s.g.Search("Q"), -1);
  s.g.SortSettings.Column = -1;
  EXPECT_EQ(s.g.Search("AB"), -1);
}
