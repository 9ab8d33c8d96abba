/*
 * Tests outline nodes on a TExStringGrid of 3 columns and 8 rows whose column 1 holds r1 to r7, so
 * the cell text shows which real row sits at a displayed row once rows are hidden. The fixture's
 * Level reads the node level stored in column 0's cell properties, or 0 where none exist. Nodes
 * are added by start row and span, then contracted, expanded and hit-tested for glyph clicks.
 */
#include <gtest/gtest.h>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/outline_nodes.h"

namespace {

struct NodeGrid : ::testing::Test {
  TExStringGrid g;
  NodeGrid() {
    g.SetColCount(3);
    g.SetRowCount(8);
    for (int r = 1; r < 8; ++r) g.SetCells(1, r, "r" + std::to_string(r));
  }
  int Level(int r) { return g.HasCellProperties(0, r) ? g.CellProperties(0, r)->NodeLevel : 0; }
};

TEST_F(NodeGrid, AddNodeSetsLevelsAndMovesOffColumnZero) {
  g.SetCol(0);
  g.AddNode(1, 3);
  EXPECT_TRUE(g.IsNode(1));
  EXPECT_EQ(g.NumNodes(), 1);
  // Adding a node moves the current column off column 0, where the node data is kept.
  EXPECT_EQ(g.Col(), 1);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Level(r), 1) << r;
  EXPECT_EQ(Level(4), 0);
  EXPECT_FALSE(g.NodeState(1));
  EXPECT_EQ(g.GetNodeSpan(1), 3);
  EXPECT_EQ(g.GetNodeLevel(1), 1);
  // Level and span are reported only for the node's own row; rows inside it give -1 but still know
  // their parent.
  EXPECT_EQ(g.GetNodeLevel(2), -1);
  EXPECT_EQ(g.GetNodeSpan(2), -1);
  EXPECT_EQ(g.GetParentRow(2), 1);
  EXPECT_EQ(g.GetParentRow(5), -1);
  // The span types are 0 for the node row, 2 for a row inside the span and 1 for the last row of
  // the span.
  EXPECT_EQ(g.GetNodeSpanType(1), 0);
  EXPECT_EQ(g.GetNodeSpanType(2), 2);
  EXPECT_EQ(g.GetNodeSpanType(3), 1);
}

TEST_F(NodeGrid, ContractAndExpandKeepTheHiddenRows) {
  g.AddNode(1, 3);
  g.SetRowHeights(3, 40);
  g.ContractNode(1);
  EXPECT_TRUE(g.NodeState(1));
  // Contracting a node of span 3 hides the 2 rows below it, so 8 rows become 6 and row 2 shows r4.
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_EQ(g.NumHiddenRows(), 2);
  EXPECT_EQ(g.Cells(1, 2), "r4");
  g.ContractNode(1);  // already contracted
  EXPECT_EQ(g.RowCount(), 6);
  g.SetNodeState(1, false);
  EXPECT_EQ(g.RowCount(), 8);
  EXPECT_EQ(g.Cells(1, 2), "r2");
  EXPECT_EQ(g.Cells(1, 3), "r3");
  // Expanding restores the hidden rows with their height and node level.
  EXPECT_EQ(g.RowHeights(3), 40);
  EXPECT_EQ(Level(3), 1);
}

TEST_F(NodeGrid, NestedAndZeroSpanNodes) {
  g.AddNode(1, 5);  // rows 1..5
  g.AddNode(2, 2);  // rows 2..3
  EXPECT_EQ(g.GetNodeLevel(2), 2);
  EXPECT_EQ(g.GetParentRow(3), 2);
  EXPECT_EQ(g.GetParentRow(2), 1);
  g.ContractNode(2);
  g.ContractNode(1);
  // Contracting the inner node and then the outer one hides rows 2 to 5, which leaves 4 rows.
  EXPECT_EQ(g.RowCount(), 4);
  g.ExpandNode(1);
  EXPECT_EQ(g.RowCount(), 8);
  // Expanding the outer node also leaves the inner one expanded.
  EXPECT_FALSE(g.NodeState(2));
  for (int r = 1; r < 8; ++r) EXPECT_EQ(g.Cells(1, r), "r" + std::to_string(r));
  g.RemoveAllNodes();
  EXPECT_EQ(g.NumNodes(), 0);
  EXPECT_EQ(Level(3), 0);

  // From row 2, span 0 covers rows 2 to 4, so contracting it hides two rows and row 3 then shows
  // r5.
  g.AddNode(2, 0);  // up to the next node
  g.AddNode(5, 2);
  g.ContractNode(2);
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_EQ(g.Cells(1, 3), "r5");
  g.ContractAll();
  // ContractAll also contracts the node at row 5 and hides one more row, which leaves 5.
  EXPECT_EQ(g.RowCount(), 5);
  g.ExpandAll();
  EXPECT_EQ(g.RowCount(), 8);
}

TEST_F(NodeGrid, ExpandOneContractsTheOthers) {
  g.AddNode(1, 2);
  g.AddNode(3, 2);
  g.CellNode().SetExpandOne(true);
  g.ContractAll();
  g.ExpandNode(1);
  EXPECT_FALSE(g.NodeState(1));
  g.ExpandNode(3);
  // Expanding node 3 contracted node 1 again.
  EXPECT_TRUE(g.NodeState(1));
}

TEST_F(NodeGrid, GlyphHitTest) {
  g.AddNode(1, 2);
  // In precise mode, only a narrow x range counts as a glyph click: x 5 hits, while x 4 and x 16
  // miss.
  EXPECT_TRUE(g.IsNodeGlyphClick(1, 5));
  EXPECT_FALSE(g.IsNodeGlyphClick(1, 4));
  EXPECT_FALSE(g.IsNodeGlyphClick(1, 16));
  g.MouseActions().SetPreciseNodeClick(false);
  // Without precise clicks, any x on a node row counts.
  EXPECT_TRUE(g.IsNodeGlyphClick(1, 100));
  TCellNode n(nullptr);
  n.SetNodeType(cn3D);
  EXPECT_TRUE(NodeGlyphHit(n, true, 2, 13));
  EXPECT_FALSE(NodeGlyphHit(n, true, 2, 30));
  EXPECT_TRUE(NodeGlyphHitRightToLeft(n, true, 1, 90, 100, 0));
  EXPECT_FALSE(NodeGlyphHitRightToLeft(n, true, 1, 100, 100, 0));
}

}  // namespace
