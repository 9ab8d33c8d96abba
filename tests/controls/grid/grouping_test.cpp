/*
 * Tests grouping in TExStringGrid. Grouping on a key column sorts the rows, removes that column
 * and puts a node row above each run of equal keys, with an optional summary row after each group.
 * Ungrouping restores the rows, columns, widths and cell properties. Further tests cover footers,
 * merged and coloured headers, group counts and statistics written to node or summary rows,
 * sub-groups, child rows inserted inside nodes, sorting within groups, finding inside contracted
 * nodes, header borders, cell controls and group check boxes. GroupGrid builds the common layout:
 * row 0 is a header, column 1 holds the keys and column 2 the values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/column_grid.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/grouping.h"
#include "platform/ui/extctrls.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

// A fixed row and column; column 1 holds the group keys, column 2 the values.
struct GroupGrid {
  TExStringGrid g;
  explicit GroupGrid(const std::vector<std::pair<std::string, std::string>>& rows) {
    g.SetColCount(3);
    g.SetRowCount(int(rows.size()) + 1);
    g.SetCells(1, 0, "Key");
    g.SetCells(2, 0, "Value");
    // A width of 77 lets the ungroup tests check that the key column's width comes back.
    g.SetColWidths(1, 77);
    for (size_t i = 0; i < rows.size(); ++i) {
      g.SetCells(1, int(i) + 1, rows[i].first);
      g.SetCells(2, int(i) + 1, rows[i].second);
    }
  }
  // Reads every row, header included, through GridCells.
  std::vector<std::string> Column(int c) {
    std::vector<std::string> v;
    for (int r = 0; r < g.RowCount(); ++r) v.push_back(g.GridCells(c, r));
    return v;
  }
};

using Strings = std::vector<std::string>;

}  // namespace

// Grouping on column 1 drops that column, so the values move into column 1. Each key becomes a
// node row spanning itself and its rows: a at row 1 spanning 3 and b at row 4 spanning 2. With
// Summary on, a summary row follows each group at node row plus span, so b moves to row 5 and two
// empty rows appear.
TEST(GridGrouping, GroupLayoutWithAndWithoutSummary) {
  struct Case {
    bool summary;
    std::vector<int> headers, spans;
    int summaries;
    Strings col1;
  };
  // The header text takes the place of the removed key column.
  const Case cases[] = {
      {false, {1, 4}, {3, 2}, 0, {"Value", "a", "1", "2", "b", "3"}},
      {true, {1, 5}, {3, 2}, 2, {"Value", "a", "1", "2", "", "b", "3", ""}},
  };
  for (const Case& c : cases) {
    GroupGrid s({{"a", "1"}, {"a", "2"}, {"b", "3"}});
    s.g.Grouping().SetSummary(c.summary);
    s.g.Group(1);
    EXPECT_EQ(s.g.GroupColumn, 1);
    EXPECT_EQ(s.g.ColCount(), 2);
    EXPECT_EQ(s.Column(1), c.col1) << c.summary;
    for (size_t i = 0; i < c.headers.size(); ++i) {
      EXPECT_TRUE(s.g.IsNode(c.headers[i]));
      EXPECT_EQ(s.g.GetNodeSpan(c.headers[i]), c.spans[i]);
      // The row just past a node's span is a summary row exactly when Summary is on.
      EXPECT_EQ(s.g.IsSummary(c.headers[i] + c.spans[i]), c.summary);
    }
    int summaries = 0;
    for (int r = 0; r < s.g.RowCount(); ++r) summaries += s.g.IsSummary(r);
    EXPECT_EQ(summaries, c.summaries);
    EXPECT_EQ(s.g.NumNodes(), 2);

    // UnGroup must bring back four rows, three columns, the key texts and the width, and leave no
    // node level in column 0's cell properties.
    s.g.UnGroup();
    EXPECT_EQ(s.g.GroupColumn, -1);
    EXPECT_EQ(s.g.RowCount(), 4);
    EXPECT_EQ(s.g.ColCount(), 3);
    EXPECT_EQ(s.Column(1), (Strings{"Key", "a", "a", "b"}));
    EXPECT_EQ(s.Column(2), (Strings{"Value", "1", "2", "3"}));
    EXPECT_EQ(s.g.ColWidths(1), 77);
    EXPECT_EQ(s.g.NumNodes(), 0);
    EXPECT_FALSE(s.g.HasNodes());
    for (int r = 0; r < 4; ++r)
      EXPECT_TRUE(!s.g.HasCellProperties(0, r) || s.g.CellProperties(0, r)->NodeLevel == 0) << r;
  }
}

// SetGroupColumn(1) groups with a sort first, so the b rows 1 and 3 end up together under one
// node.
TEST(GridGrouping, GroupingSortsFirstAndUnGroupsAContractedGrid) {
  GroupGrid s({{"b", "1"}, {"a", "2"}, {"b", "3"}, {"c", "4"}});
  s.g.SetColWidths(2, 50);
  s.g.SetGroupColumn(0);  // changes nothing
  EXPECT_EQ(s.g.GroupColumn, -1);
  s.g.SetGroupColumn(1);
  EXPECT_EQ(s.Column(1), (Strings{"Value", "a", "2", "b", "1", "3", "c", "4"}));
  // Regrouping ungroups first.
  s.g.Group(2);
  EXPECT_EQ(s.g.GroupColumn, 2);
  EXPECT_EQ(s.g.ColCount(), 2);
  // Four distinct values give four nodes, so contracting them all leaves the header plus four node
  // rows.
  s.g.ContractAll();
  EXPECT_EQ(s.g.RowCount(), 5);
  // Setting the group column to -1 ungroups even the contracted grid: all four rows come back
  // unhidden and in their order before grouping (b, a, b, c), not the sorted order.
  s.g.SetGroupColumn(-1);
  EXPECT_EQ(s.g.RowCount(), 5);
  EXPECT_EQ(s.g.NumHiddenRows(), 0);
  EXPECT_EQ(s.Column(1), (Strings{"Key", "b", "a", "b", "c"}));
  EXPECT_EQ(s.Column(2), (Strings{"Value", "1", "2", "3", "4"}));
  EXPECT_EQ(s.g.ColWidths(2), 50);
}

// With one fixed footer, the last row (total) stays outside and below the groups. Only a and b
// form nodes, with b at row 3 spanning 2, and the footer's value 3 follows.
TEST(GridGrouping, FootersStayOutOfTheGroups) {
  GroupGrid s({{"a", "1"}, {"b", "2"}, {"total", "3"}});
  s.g.SetFixedFooters(1);
  s.g.Group(1);
  EXPECT_EQ(s.Column(1), (Strings{"Value", "a", "1", "b", "2", "3"}));
  EXPECT_EQ(s.g.GetNodeSpan(3), 2);
  s.g.UnGroup();
  EXPECT_EQ(s.Column(1), (Strings{"Key", "a", "b", "total"}));

  // When the only row below the header is a footer there is nothing to group, so Group changes
  // neither the group column nor the columns.
  GroupGrid f(std::vector<std::pair<std::string, std::string>>{{"total", "1"}});
  f.g.SetFixedFooters(1);
  f.g.Group(1);  // no normal row: nothing changes
  EXPECT_EQ(f.g.GroupColumn, -1);
  EXPECT_EQ(f.g.ColCount(), 3);
  EXPECT_FALSE(f.g.HasNodes());
}

// MergeHeader spans the node row across columns 1 and 2. The header colour lands on row 1 and the
// summary colour on a's summary at row 3. UnGroup clears these properties, so rows 1 and 2 of
// column 1 have none left.
TEST(GridGrouping, MergedHeadersAndColoursComeOffAgain) {
  GroupGrid s({{"a", "1"}, {"b", "2"}});
  s.g.SetColCount(4);
  s.g.Grouping().SetMergeHeader(true);
  s.g.Grouping().SetHeaderColor(clRed);
  s.g.Grouping().SetSummary(true);
  s.g.Grouping().SetSummaryColor(clYellow);
  s.g.Group(1);
  EXPECT_EQ(s.g.CellSpan(1, 1).X, 1);  // columns 1 and 2 merged
  EXPECT_EQ(s.g.Colors(1, 1), clRed);
  EXPECT_EQ(s.g.Colors(1, 3), clYellow);
  s.g.UnGroup();
  EXPECT_EQ(s.Column(2), (Strings{"Value", "1", "2"}));
  for (int r = 1; r < 3; ++r) EXPECT_FALSE(s.g.HasCellProperties(1, r)) << r;
}

// Turning on ShowGroupCount changes the node text that Cells returns without regrouping, while
// child rows keep their values. The format's %d takes the group's row count: 2 for a, 1 for b.
TEST(GridGrouping, GroupCountShownInTheHeader) {
  GroupGrid s({{"a", "1"}, {"a", "2"}, {"b", "3"}});
  s.g.Group(1);
  EXPECT_EQ(s.g.Cells(1, 1), "a");
  s.g.Grouping().SetShowGroupCount(true);
  EXPECT_EQ(s.g.Cells(1, 1), "a (2)");
  EXPECT_EQ(s.g.Cells(1, 4), "b (1)");
  EXPECT_EQ(s.g.Cells(1, 2), "1");
  s.g.Grouping().SetGroupCountFormat(" [%d rows]");
  EXPECT_EQ(s.g.Cells(1, 1), "a [2 rows]");
}

// Column 3 copies the values so both value columns hold numbers. Without summary rows, GroupSum
// writes each group's total to its node row with two decimals: a 1+2 = 3.00, b 3.00, c 4+10 =
// 14.00. Contracting node 4 hides a row and moves c's node to row 5. The custom handler sees From
// and To as the first and last child rows: a gives 2*100+3 = 203 and c gives 6*100+7 = 607, while
// the contracted b is skipped.
TEST(GridGrouping, GroupStatisticsGoToHeaderOrSummary) {
  GroupGrid s({{"a", "1"}, {"a", "2"}, {"b", "3"}, {"c", "4"}, {"c", "10"}});
  s.g.SetColCount(4);
  for (int r = 1; r <= 5; ++r) s.g.SetCells(3, r, s.g.Cells(2, r));
  s.g.Group(1);  // a: 1..3, b: 4..5, c: 6..8
  s.g.GroupSum(1);
  EXPECT_EQ(s.g.Cells(1, 1), "3.00");
  EXPECT_EQ(s.g.Cells(1, 4), "3.00");
  EXPECT_EQ(s.g.Cells(1, 6), "14.00");
  s.g.GroupCount(2);
  EXPECT_EQ(s.g.Cells(2, 1), "2");
  EXPECT_EQ(s.g.Cells(2, 6), "2");
  s.g.OnGroupCalc = [](TObject*, int, int From, int To, double& Res) { Res = From * 100 + To; };
  s.g.ContractNode(4);
  s.g.SetCells(2, 4, "kept");
  s.g.GroupCustomCalc(2);
  EXPECT_EQ(s.g.Cells(2, 1), "203.00");
  EXPECT_EQ(s.g.Cells(2, 4), "kept");  // contracted: passed
  EXPECT_EQ(s.g.Cells(2, 5), "607.00");

  // With Summary on, the maximum goes to the summary rows instead. With the floating footer
  // visible, the added last row's cell object records acMAX as its calculation.
  GroupGrid t({{"a", "1"}, {"a", "2"}, {"b", "5"}});
  t.g.Grouping().SetSummary(true);
  t.g.Group(1);  // a 1..3, summary 4, b 5..6, summary 7
  t.g.SetRowCount(t.g.RowCount() + 1);
  t.g.FloatingFooter.Visible = true;
  t.g.GroupMax(1);
  EXPECT_EQ(t.g.Cells(1, 4), "2.00");
  EXPECT_EQ(t.g.Cells(1, 7), "5.00");
  EXPECT_EQ(t.g.GridObjects(1, t.g.RowCount() - 1)->CalcType, acMAX);
}

// After Group(1), the kind sits in column 1 and the values in column 2, with a at row 1 spanning 4
// and b at row 5 spanning 3. SubGroup(1) adds a level-2 node above each run of equal kinds inside
// each group: a/x at 2 over 1 and 2, a/y at 5 over 3, b at 7, and b/x at 8 over 4 and 5. a now
// spans 6 rows, the sub-node's kind shows in column 2, and the rows' own kind cells are emptied.
TEST(GridGrouping, SubGroupAndSubUnGroupKeepTheCounts) {
  // Key, kind, value: grouped by key, then by kind.
  TExStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(6);
  const Strings key{"a", "a", "a", "b", "b"}, kind{"x", "x", "y", "x", "x"}, val{"1", "2", "3", "4", "5"};
  for (int r = 1; r <= 5; ++r) {
    g.SetCells(1, r, key[size_t(r - 1)]);
    g.SetCells(2, r, kind[size_t(r - 1)]);
    g.SetCells(3, r, val[size_t(r - 1)]);
  }
  g.Group(1);  // a: 1..4, b: 5..7; kind now column 1, value column 2
  g.Grouping().SetShowGroupCount(true);
  g.SubGroup(1);
  // a / x(1,2) / y(3); b / x(4,5)
  std::vector<int> nodes;
  for (int r = 0; r < g.RowCount(); ++r)
    if (g.IsNode(r)) nodes.push_back(r);
  EXPECT_EQ(nodes, (std::vector<int>{1, 2, 5, 7, 8}));
  EXPECT_EQ(g.GetNodeSpan(1), 6);
  EXPECT_EQ(g.GetSubNodeCount(1), 2);
  EXPECT_EQ(g.GetNodeLevel(2), 2);
  EXPECT_EQ(g.GetNodeSpan(2), 3);
  EXPECT_EQ(g.GridCells(2, 2), "x");
  EXPECT_EQ(g.GridCells(1, 3), "");   // the run's key cells are emptied
  EXPECT_EQ(g.Cells(1, 1), "a (3)");  // the group count leaves the sub-headers out
  EXPECT_EQ(g.Cells(2, 3), "1");

  // SubUnGroup removes the three sub-nodes, restoring 8 rows and a's span of 4; UnGroup then
  // returns every key, kind and value to its original row.
  g.SubUnGroup(1);
  EXPECT_EQ(g.RowCount(), 8);
  EXPECT_EQ(g.GetNodeSpan(1), 4);
  EXPECT_EQ(g.GetSubNodeCount(1), 0);
  EXPECT_EQ(g.Cells(1, 1), "a (3)");
  g.UnGroup();
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(g.Cells(1, r), key[size_t(r - 1)]);
    EXPECT_EQ(g.Cells(2, r), kind[size_t(r - 1)]);
    EXPECT_EQ(g.Cells(3, r), val[size_t(r - 1)]);
  }
}

// Node 2 (rows 2..4) nests inside node 1 (rows 1..6), and node 7 is contracted. InsertChildRow(3,
// 1) adds row 4 inside the inner node, widens both enclosing spans by one and gives the new row
// level 2. It also shifts the rows below it, r4 to row 5 and node 7 to row 8. Expanding node 8
// then shows its hidden r8 at row 9, so hidden rows were shifted too.
TEST(GridGrouping, ChildRowsWidenAndNarrowTheirNodes) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(9);
  for (int r = 1; r < 9; ++r) g.SetCells(1, r, "r" + std::to_string(r));
  g.AddNode(1, 6);  // rows 1..6
  g.AddNode(2, 3);  // rows 2..4
  g.AddNode(7, 2);
  g.ContractNode(7);
  g.InsertChildRow(3, 1);  // a new row 4 inside the inner node
  EXPECT_EQ(g.GetNodeSpan(2), 4);
  EXPECT_EQ(g.GetNodeSpan(1), 7);
  EXPECT_EQ(g.GetSubNodeCount(2), 1);
  EXPECT_EQ(g.GetSubNodeCount(1), 1);
  EXPECT_EQ(g.CellProperties(0, 4)->NodeLevel, 2);
  EXPECT_EQ(g.Cells(1, 5), "r4");
  // The contracted node below kept its hidden row under the right real index.
  g.ExpandNode(8);
  EXPECT_EQ(g.Cells(1, 9), "r8");

  // RemoveChildRow narrows both spans back and returns every text to its original row.
  g.RemoveChildRow(4);
  EXPECT_EQ(g.GetNodeSpan(2), 3);
  EXPECT_EQ(g.GetNodeSpan(1), 6);
  EXPECT_EQ(g.GetSubNodeCount(1), 0);
  for (int r = 1; r < 9; ++r) EXPECT_EQ(g.Cells(1, r), "r" + std::to_string(r));

  // Under a node row with InsertAt 0 the node row's contents move down.
  g.InsertChildRow(7, 0);
  EXPECT_TRUE(g.IsNode(7));
  EXPECT_EQ(g.Cells(1, 7), "");
  EXPECT_EQ(g.Cells(1, 8), "r7");
  EXPECT_EQ(g.GetNodeSpan(7), 3);

  g.InsertNormalRow(1);
  EXPECT_EQ(g.Cells(1, 2), "r1");
  g.RemoveNormalRow(1);
  EXPECT_EQ(g.Cells(1, 1), "r1");
}

// With AutoSortForGrouping off, grouping keeps the input order. QSortGroup sorts the rows inside
// each expanded group by the values now in column 1, but leaves the contracted c group's hidden
// rows as they were, 7 before 5. Once c is expanded, the indexed group sort with one descending
// entry orders all three groups, and every node row stays a node.
TEST(GridGrouping, GroupSortSortsInsideTheDeepestGroups) {
  GroupGrid s({{"a", "3"}, {"a", "1"}, {"a", "2"}, {"b", "9"}, {"b", "8"}, {"c", "7"}, {"c", "5"}});
  s.g.SortSettings.AutoSortForGrouping = false;
  s.g.Group(1);  // a: 1..4, b: 5..7, c: 8..10
  s.g.ContractNode(8);
  s.g.SortSettings.Column = 1;
  s.g.SortSettings.Direction = sdAscending;
  s.g.QSortGroup();
  EXPECT_EQ(s.Column(1), (Strings{"Value", "a", "1", "2", "3", "b", "8", "9", "c"}));
  s.g.ExpandNode(8);
  EXPECT_EQ(s.g.Cells(1, 9), "7");  // the contracted group kept its order
  s.g.SortIndexes.Clear();
  s.g.SortIndexes.AddIndex(1, false);
  s.g.QSortGroupIndexed();
  EXPECT_EQ(s.Column(1), (Strings{"Value", "a", "3", "2", "1", "b", "9", "8", "c", "7", "5"}));
  for (int r : {1, 5, 8}) EXPECT_TRUE(s.g.IsNode(r));
}

// Node 2 (rows 2..4) nests inside node 1 (rows 1..5). With all three nodes contracted, only row 0
// and node rows 1 and 6 are left. With fnIncludeHiddenRows and fnAutoGoto, finding r4 expands the
// nodes hiding it, makes it the current row and returns its real cell, while node 6 stays
// contracted. Finding r7 then moves to node 6's hidden row.
TEST(GridGrouping, FindExpandsTheNodeOverAHiddenRow) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(8);
  for (int r = 1; r < 8; ++r) g.SetCells(1, r, "r" + std::to_string(r));
  g.AddNode(1, 5);
  g.AddNode(2, 3);
  g.AddNode(6, 2);
  g.ContractNode(2);
  g.ContractNode(1);
  g.ContractNode(6);
  EXPECT_EQ(g.RowCount(), 3);
  const TPoint hit = g.Find({-1, -1}, "r4", {fnIncludeHiddenRows, fnAutoGoto});
  EXPECT_EQ(hit, (TPoint{1, 4}));
  EXPECT_FALSE(g.IsHiddenRow(4));
  EXPECT_EQ(g.Row(), 4);
  EXPECT_TRUE(g.NodeState(6));  // the other node stays contracted
  g.Find({-1, -1}, "r7", {fnIncludeHiddenRows, fnAutoGoto});
  EXPECT_EQ(g.Cells(1, g.Row()), "r7");
}

// With HeaderUnderline on, the node row's cell in column 1 gets a bottom border in the header line
// width, 3, while column 0 and child rows get none. With SummaryLine on, the summary row gets a
// top border of width 2. With the underline off, the node cell reports no border and a pen width
// of 1.
TEST(GridGrouping, HeaderAndSummaryLines) {
  GroupGrid s({{"a", "1"}, {"a", "2"}});
  s.g.Grouping().SetSummary(true);
  s.g.Group(1);  // header 1, rows 2 and 3, summary 4
  struct Case {
    int col, row;
    bool underline, summaryLine;
    TCellBorders borders;
    int width;
  };
  s.g.Grouping().SetHeaderLineWidth(3);
  const Case cases[] = {
      {1, 1, true, true, TCellBorders(1 << cbBottom), 3}, {0, 1, true, true, 0, 1}, {1, 1, false, true, 0, 1},
      {1, 4, true, true, TCellBorders(1 << cbTop), 2},    {1, 2, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    s.g.Grouping().SetHeaderUnderline(c.underline);
    s.g.Grouping().SetSummaryLine(c.summaryLine);
    TCellBorders b = 0;
    TPen pen;
    s.g.DoGetCellBorder(c.col, c.row, b, pen);
    EXPECT_EQ(b, c.borders) << c.col << "," << c.row;
    EXPECT_EQ(pen.Width, c.width) << c.col << "," << c.row;
  }
}

// After grouping and ungrouping, the column item for column 1 of a TExColumnGrid keeps its right
// alignment, and the cells keep their texts.
TEST(GridGrouping, ColumnGridGetsTheGroupedColumnItemBack) {
  TExColumnGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  g.Columns().Items(1)->SetAlignment(taRightJustify);
  g.SetCells(1, 1, "a");
  g.SetCells(1, 2, "b");
  g.Group(1);
  g.UnGroup();
  EXPECT_EQ(g.Columns().Items(1)->Alignment(), taRightJustify);
  EXPECT_EQ(g.Cells(1, 2), "b");
}

// A panel placed in cell (2, 3), inside node 1, is hidden when the node is contracted and shown
// again on expand, one pixel above the cell's top.
TEST(GridGrouping, ControlsOfContractedRowsAreHidden) {
  TExStringGrid g;
  g.SetDefaultColWidth(64);
  g.SetColCount(3);
  g.SetRowCount(6);
  g.SetBounds(0, 0, 400, 300);
  g.SetVisible(true);
  TPanel panel(nullptr);
  g.AddNode(1, 3);
  g.SetCellControls(2, 3, &panel);
  g.CellControlsUpdate();
  EXPECT_TRUE(panel.Visible());
  g.ContractNode(1);
  EXPECT_FALSE(panel.Visible());
  g.ExpandNode(1);
  EXPECT_TRUE(panel.Visible());
  EXPECT_EQ(panel.Top(), g.CellRect(2, 3).Top - 1);
  // The panel is declared after the grid and so is destroyed before it; it is taken off its parent
  // first.
  panel.SetParent(nullptr);
}

// Clear drops the nodes, even a contracted one, but keeps the row count. RemoveRows(0, 2) takes
// out rows 0 and 1 along with the first node, leaving one node; the next removal takes that node,
// which is now at row 1.
TEST(GridGrouping, NodeCountFollowsClear) {
  TExStringGrid g;
  g.SetRowCount(5);
  EXPECT_FALSE(g.HasNodes());
  g.AddNode(1, 2);
  g.ContractNode(1);
  EXPECT_TRUE(g.HasNodes());
  g.Clear();
  EXPECT_FALSE(g.HasNodes());
  EXPECT_EQ(g.RowCount(), 5);
  g.AddNode(1, 2);
  g.AddNode(3, 2);
  g.RemoveRows(0, 2);
  EXPECT_EQ(g.NumNodes(), 1);
  // A group sort on a grid whose nodes are gone sorts every row.
  g.RemoveRows(1, 1);
  EXPECT_FALSE(g.HasNodes());
  g.SetRowCount(4);
  // Rows 1 to 3 hold 2, 1 and 0, so a sort of every row puts 0 first.
  for (int r = 1; r < 4; ++r) g.SetCells(1, r, std::to_string(3 - r));
  g.SortSettings.Column = 1;
  g.QSortGroup();
  EXPECT_EQ(g.Cells(1, 1), "0");
}

// With AutoCheckGroup, the node's box at (2, 1) follows its rows: one checked row makes it grayed,
// and both checked make it checked. Clicking the node box sets it to unchecked and clears both
// rows. On the contracted node, space checks the node and its rows, which shows once the node is
// expanded.
TEST(GridGrouping, GroupCheckBoxesFollowEachOtherByClickAndSpace) {
  TExStringGrid g;
  g.SetDefaultColWidth(64);
  g.SetColCount(3);
  g.SetRowCount(5);
  g.SetBounds(0, 0, 400, 300);
  g.ControlLook.CheckAlwaysActive = true;
  g.Grouping().SetAutoCheckGroup(true);
  g.AddNode(1, 3);
  g.AddCheckBox(2, 1, cbUnchecked);
  g.AddCheckBox(2, 2, false, false);
  g.AddCheckBox(2, 3, false, false);
  ShowFocused(g);
  auto nodeState = [&] {
    TCheckBoxState s = cbUnchecked;
    g.GetCheckBoxState(2, 1, s);
    return s;
  };
  ClickCell(g, 2, 2);
  EXPECT_TRUE(g.IsChecked(2, 2));
  EXPECT_EQ(nodeState(), cbGrayed);
  ClickCell(g, 2, 3);
  EXPECT_EQ(nodeState(), cbChecked);
  // The node's box goes straight between checked and unchecked and takes its rows along.
  ClickCell(g, 2, 1);
  EXPECT_EQ(nodeState(), cbUnchecked);
  EXPECT_FALSE(g.IsChecked(2, 2));
  EXPECT_FALSE(g.IsChecked(2, 3));
  g.ContractNode(1);
  SimKey(&g, VK_SPACE, 0, U' ');
  EXPECT_EQ(nodeState(), cbChecked);
  g.ExpandNode(1);
  EXPECT_TRUE(g.IsChecked(2, 2));
  EXPECT_TRUE(g.IsChecked(2, 3));
}
