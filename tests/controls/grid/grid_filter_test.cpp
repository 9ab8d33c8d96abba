/*
 * Tests the filter model and the grid's use of it. The model tests cover how TFilter items combine
 * through their operations, how one TFilterData matches a cell's text, and the per-column helpers
 * of the collection. The grid tests cover applying, removing and narrowing filters, and how a
 * filter lives with rows hidden by hand. The grid tests build a TextColumnGrid, aliased as
 * FilterGrid, and read its rows back through its Column helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/filter_expression.h"
#include "controls/grid/model/row_filter.h"
#include "tests/controls/grid/text_column_grid.h"

namespace {

using FilterGrid = TextColumnGrid;

}  // namespace

// MatchFilterRow combines the items from left to right, each through its own operation. The lambda
// gives every item the text "x", so a condition "x" matches and "y" does not; with foXOR, two
// matches give false.
TEST(GridFilter, ConditionsCombineLeftToRight) {
  struct Case {
    TFilterOperation second;
    bool firstMatches, secondMatches, expected;
  };
  const Case cases[] = {
      {foAND, true, false, false}, {foOR, true, false, true},   {foXOR, true, true, false},
      {foXOR, true, false, true},  {foOR, false, true, true},   {foNONE, false, true, true},
  };
  for (const Case& c : cases) {
    TFilter f;
    TFilterData& a = f.Add();
    // The first item added gets foNONE and each later one foAND, until the test sets its own.
    EXPECT_EQ(a.Operation, foNONE);
    a.Condition = c.firstMatches ? "x" : "y";
    TFilterData& b = f.Add();
    EXPECT_EQ(b.Operation, foAND);
    b.Operation = c.second;
    b.Column = 1;
    b.Condition = c.secondMatches ? "x" : "y";
    EXPECT_EQ(MatchFilterRow(f, [](const TFilterData&) { return std::string("x"); }), c.expected) << int(c.second);
  }
  // A failing foSHORT item ends the evaluation: a later foOR does not rescue it.
  TFilter f;
  TFilterData& a = f.Insert(0);
  a.Condition = "y";
  TFilterData& b = f.Add();
  b.Operation = foOR;
  b.Condition = "x";
  EXPECT_FALSE(MatchFilterRow(f, [](const TFilterData&) { return std::string("x"); }));
}

TEST(GridFilter, ItemTextTakingAndMatching) {
  TFilterData d;
  d.Prefix = "EUR ";
  d.Condition = "12";
  // With the prefix set, the cell "EUR 12" matches the condition "12".
  EXPECT_TRUE(d.Matches("EUR 12"));
  d.Prefix.clear();
  d.Suffix = "kg";
  d.Condition = "5kg5";
  EXPECT_TRUE(d.Matches("5kg5"));  // the suffix is not at the end: kept
  d.Suffix.clear();
  d.Condition = "a*";
  d.CaseSensitive = false;
  // Without case, "a*" matches "ABC" as a pattern; fmLiteral takes the same condition as plain
  // text, so it fails.
  EXPECT_TRUE(d.Matches("ABC"));
  d.Method = fmLiteral;
  EXPECT_FALSE(d.Matches("ABC"));
  d.Data = fcRow;
  d.Condition = "abc";
  // fcRow matches against the whole row's text, cells joined by CRLF, still without case.
  EXPECT_TRUE(d.Matches("1\r\nxABCx\r\n"));

  TFilterData copy;
  copy.Method = fmLiteral;
  d.Method = fmExpression;
  // Assign copies the condition but leaves the copy's Method as it was.
  copy.Assign(d);
  EXPECT_EQ(copy.Condition, "abc");
  EXPECT_EQ(copy.Method, fmLiteral);

  // The third argument turns on case: "a?c" fails on "ABC" with it and matches without it; the
  // quoted pattern keeps its blank.
  EXPECT_TRUE(MatchFilterExpression("\"*a b*\"", "xa by", true));
  EXPECT_FALSE(MatchFilterExpression("a?c", "ABC", true));
  EXPECT_TRUE(MatchFilterExpression("a?c", "ABC", false));
}

TEST(GridFilter, ColumnFiltersOfTheCollection) {
  TFilter f;
  int removed = -1;
  f.OnColumnRemoved = [&](int c) { removed = c; };
  f.GetColFilter(2).Condition = "x";
  EXPECT_EQ(f.GetColFilter(2).Condition, "x");
  EXPECT_TRUE(f.HasFilter(2));
  f.Add().Column = 2;
  // Removes both items of column 2, including the added one, and reports the column through
  // OnColumnRemoved.
  f.RemoveColumnFilter(2);
  EXPECT_EQ(f.Count(), 0);
  EXPECT_EQ(removed, 2);
}

TEST(GridFilter, ApplyAndRemoveLevels) {
  FilterGrid s({"apple", "pear", "apricot", "plum"});
  std::vector<int> progress;
  s.g.OnFilterProgress = [&](TObject*, int p) { progress.push_back(p); };
  TFilterData& f = s.g.Filter.Add();
  f.Column = 1;
  f.Condition = "ap*";
  s.g.SetFilterActive(true);
  s.g.SetFilterActive(true);  // a second switch on applies nothing more
  EXPECT_EQ(s.Column(1), (Texts{"apple", "apricot"}));
  EXPECT_EQ(s.g.FilterLevel(), 1);
  // Four rows give 25, 50, 75 and 100, and the list holds one more 100.
  EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100, 100}));
  s.g.SetFilterActive(false);
  EXPECT_EQ(s.Column(1), (Texts{"apple", "pear", "apricot", "plum"}));

  // The handler inverts each row's result, so ApplyFilter keeps exactly the rows that "ap*"
  // rejects.
  s.g.OnCustomFilter = [](TObject*, int, bool& accept) { accept = !accept; };
  s.g.ApplyFilter();
  EXPECT_EQ(s.Column(1), (Texts{"pear", "plum"}));
  // It returns false here, yet all four rows show again afterwards.
  EXPECT_FALSE(s.g.RemoveLastFilter());
  EXPECT_EQ(s.Column(1), (Texts{"apple", "pear", "apricot", "plum"}));
  EXPECT_FALSE(s.g.RemoveLastFilter());
  s.g.RemoveAllFilters();
  EXPECT_EQ(s.g.Filter.Count(), 0);
}

TEST(GridFilter, NarrowDownAddsAndDropsLevels) {
  FilterGrid s({"abc", "xbx", "ab", "bb", "a b"});
  // A longer text adds a level on the rows left, and a shorter one drops back. The text "a b" is
  // stored quoted with stars, and the same text again leaves a single level. An empty text removes
  // every level.
  s.g.NarrowDown("a", 1);
  EXPECT_EQ(s.Column(1), (Texts{"abc", "ab", "a b"}));
  s.g.NarrowDown("ab", 1);
  EXPECT_EQ(s.Column(1), (Texts{"abc", "ab"}));
  EXPECT_EQ(s.g.FilterLevel(), 2);
  s.g.NarrowDown("a", 1);
  EXPECT_EQ(s.Column(1), (Texts{"abc", "ab", "a b"}));
  s.g.NarrowDown("a ", 1);
  s.g.NarrowDown("a b", 1);
  EXPECT_EQ(s.g.Filter.Items(0).Condition, "\"*a b*\"");
  EXPECT_EQ(s.Column(1), (Texts{"a b"}));
  s.g.NarrowDown("a b", 1);  // the same text again: one fresh level
  EXPECT_EQ(s.g.Filter.Items(0).Condition, "\"*a b*\"");
  EXPECT_EQ(s.g.FilterLevel(), 1);
  s.g.NarrowDown("", 1);
  EXPECT_EQ(s.g.FilterLevel(), 0);
  EXPECT_EQ(s.g.NumHiddenRows(), 0);
  EXPECT_EQ(s.Column(1), (Texts{"abc", "xbx", "ab", "bb", "a b"}));

  // Column -1 matches the text against the whole row, without case.
  s.g.NarrowDown("2\r\nXB", -1);  // the whole row's text, without case
  EXPECT_EQ(s.Column(1), (Texts{"xbx"}));
}

TEST(GridFilter, EmptyNarrowingKeepsRowsHiddenOtherwise) {
  FilterGrid s({"a1", "b2", "a3", "b4"}, {"p", "q", "r", "s"});
  s.g.HideRow(2);  // "b2" hidden by the application
  s.g.NarrowDown("a", 1);
  EXPECT_EQ(s.Column(1), (Texts{"a1", "a3"}));
  s.g.NarrowDown("", 1);
  // The empty narrowing shows the filtered rows again, but "b2" stays hidden until UnHideRow.
  EXPECT_EQ(s.Column(1), (Texts{"a1", "a3", "b4"}));
  EXPECT_TRUE(s.g.IsHiddenRow(2));
  s.g.UnHideRow(2);
  EXPECT_EQ(s.Column(1), (Texts{"a1", "b2", "a3", "b4"}));
  EXPECT_EQ(s.Column(2), (Texts{"p", "q", "r", "s"}));
}

TEST(GridFilter, FilterDropDownRowOnlyBelowTheFixedRows) {
  FilterGrid s({"a"});
  s.g.SetFixedRows(1);
  // Row 3 is refused, and the field keeps 0.
  s.g.SetFilterDropDownRow(3);
  EXPECT_EQ(s.g.FilterDropDownRow, 0);
  s.g.FilterRow(1);
  // An empty filter passes the row, so the row count is unchanged.
  EXPECT_EQ(s.g.RowCount(), 2);  // empty filter: the row passes
}
