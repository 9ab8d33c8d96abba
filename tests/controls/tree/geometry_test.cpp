// Rows, cells and hits at points; scrolling a node into view; the position
// cache of a large tree built on the worker.
#include <gtest/gtest.h>

#include "controls/tree/lazy_tree.h"
#include "tests/controls/tree/tree_check.h"

namespace {

// Every node's text is 40 pixels wide.
class TextTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  int DoGetNodeWidth(PLazyNode, TColumnIndex, TCanvas*) override { return 40; }
};

}  // namespace

TEST(LazyTreeGeometry, RowsAndTextRectangles) {
  TextTree tree(nullptr);
  tree.SetBounds(0, 0, 200, 100);
  tree.SetRootNodeCount(3);
  PLazyNode a = tree.GetFirst(), b = tree.GetNextSibling(a);
  tree.SetChildCount(a, 2);
  PLazyNode a1 = tree.GetFirstChild(a);
  EXPECT_EQ(tree.GetDisplayRect(a1, NoColumn, false), (TRect{0, 0, 0, 0}));  // parent collapsed
  tree.SetExpanded(a, true);
  EXPECT_EQ(tree.GetDisplayRect(b, NoColumn, false), Rect(0, 3 * 18, 200, 4 * 18));
  // Margin 4, the root's indent 18 and the parent's 18, then 40 of text.
  EXPECT_EQ(tree.GetDisplayRect(a1, NoColumn, true), Rect(4 + 36, 18, 4 + 36 + 40, 36));
  tree.SetAlignment(taRightJustify);
  EXPECT_EQ(tree.GetDisplayRect(a1, NoColumn, true), Rect(160, 18, 200, 36));
  EXPECT_THROW(tree.GetDisplayRect(nullptr, NoColumn, false), EAssertionFailed);
  EXPECT_THROW(tree.GetDisplayRect(tree.RootNode(), NoColumn, false), EAssertionFailed);
}

TEST(LazyTreeGeometry, TheWidestCellOfTheTreeColumn) {
  TextTree tree(nullptr);
  tree.SetRootNodeCount(2);
  PLazyNode a = tree.GetFirst();
  tree.SetChildCount(a, 1);
  EXPECT_EQ(tree.GetMaxColumnWidth(NoColumn), 18 + 4 + 40);
  tree.SetExpanded(a, true);
  EXPECT_EQ(tree.GetMaxColumnWidth(NoColumn), 2 * 18 + 4 + 40);
  tree_test::SetPaintOption(tree, toShowVertGridLines, true);
  EXPECT_EQ(tree.GetMaxColumnWidth(NoColumn), 2 * 18 + 4 + 40 + 1);
}

TEST(LazyTreeGeometry, NodesAndHitsAtPoints) {
  TextTree tree(nullptr);
  tree.SetBounds(0, 0, 200, 100);
  tree.SetRootNodeCount(3);
  PLazyNode a = tree.GetFirst();
  tree.SetChildCount(a, 1);
  EXPECT_EQ(tree.GetNodeAt(0, -30), a);  // above the rows: the first
  EXPECT_EQ(tree.GetNodeAt(0, 3 * 18), nullptr);
  int top = -1;
  EXPECT_EQ(tree.GetNodeAt(0, 40, false, top), tree.GetLast());
  EXPECT_EQ(top, 36);

  struct Case {
    int x, y;
    THitPositions expected;
  };
  const Case cases[] = {
      {-1, 5, {hiToLeft}},
      {10, 60, {hiNowhere}},
      {9, 5, {hiOnItem, hiOnItemButton, hiOnItemButtonExact}},
      {2, 5, {hiOnItem, hiOnItemButton}},
      {12, 20, {hiOnItem, hiOnItemIndent}},  // second node: no children
      {30, 5, {hiOnItem, hiOnItemLabel}},
      {70, 5, {hiOnItem, hiOnItemRight}},
  };
  for (const Case& c : cases) {
    THitInfo hit;
    tree.GetHitTestInfoAt(c.x, c.y, true, hit);
    EXPECT_TRUE(hit.HitPositions == c.expected) << c.x << "," << c.y << ": " << hit.HitPositions.ToBits();
  }
  THitInfo hit;
  tree.GetHitTestInfoAt(30, 5, true, hit);
  EXPECT_EQ(hit.HitNode, a);
  EXPECT_EQ(hit.HitColumn, NoColumn);
  tree.GetHitTestInfoAt(-1, 5, true, hit);
  EXPECT_EQ(hit.HitNode, nullptr);
}

TEST(LazyTreeGeometry, ScrollIntoView) {
  TBaseLazyTree tree(nullptr);
  tree.SetBorderStyle(bsNone);  // the rows are the window's whole height
  tree.SetBounds(0, 0, 200, 100);
  // The expansion itself does not scroll here.
  tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() - TLTAutoOptions{toAutoScrollOnExpand});
  tree.SetRootNodeCount(20);
  PLazyNode tenth = tree.GetFirst();
  for (int i = 0; i < 9; ++i) tenth = tree.GetNextSibling(tenth);
  tree.SetChildCount(tenth, 2);
  PLazyNode child = tree.GetLastChild(tenth);
  // In a collapsed branch: expanded first, then scrolled to the bottom edge.
  EXPECT_TRUE(tree.ScrollIntoView(child, false));
  EXPECT_TRUE(tree.GetExpanded(tenth));
  EXPECT_EQ(tree.OffsetY(), 100 - 12 * 18);
  EXPECT_EQ(tree.GetDisplayRect(child, NoColumn, false).Bottom, 100);
  // Already shown: nothing to do.
  EXPECT_FALSE(tree.ScrollIntoView(tenth, false));
  // Above the view: to the top edge; centred: to the middle.
  EXPECT_TRUE(tree.ScrollIntoView(tree.GetFirst(), false));
  EXPECT_EQ(tree.OffsetY(), 0);
  EXPECT_TRUE(tree.ScrollIntoView(tenth, true));
  EXPECT_EQ(tree.GetDisplayRect(tenth, NoColumn, false).Bottom, 50);
  EXPECT_FALSE(tree.ScrollIntoView(nullptr, false));
}

TEST(LazyTreeGeometry, TheWorkersCacheServesPositionLookups) {
  TBaseLazyTree tree(nullptr);
  tree.SetBounds(0, 0, 200, 100);
  tree.SetRootNodeCount(4001);
  ASSERT_TRUE(tree_test::WaitForCache(tree));
  ASSERT_EQ(tree.PositionCache().Count(), 3u);
  EXPECT_EQ(tree.PositionCache()[2].AbsoluteTop, 4000u * 18);
  // A row far down is found from the nearest entry, in both directions.
  int top = 0;
  PLazyNode n = tree.GetNodeAt(0, 3999 * 18 + 7, false, top);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Index, 3999u);
  EXPECT_EQ(top, 3999 * 18);
  EXPECT_EQ(tree.GetDisplayRect(tree.GetLast(), NoColumn, false).Top, 4000 * 18);
}

TEST(LazyTreeGeometry, VariableHeightsAreMeasuredBeforeTheWorkerWalks) {
  TBaseLazyTree tree(nullptr);
  tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOptions{toVariableNodeHeight});
  tree.OnMeasureItem = [](TBaseLazyTree*, TCanvas*, PLazyNode n, int& h) { h = 10 + int(n->Index % 3); };
  tree.SetRootNodeCount(5000);
  ASSERT_TRUE(tree_test::WaitForCache(tree));
  ASSERT_EQ(tree.PositionCache().Count(), 3u);
  // Nodes 0..1999 are 10, 11, 12, 10, ... high: 666 full rounds of 33 and 10 + 11.
  EXPECT_EQ(tree.PositionCache()[1].AbsoluteTop, 666u * 33 + 21);
  tree_test::ExpectConsistent(tree);
}
