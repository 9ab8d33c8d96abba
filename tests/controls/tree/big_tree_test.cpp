// A tree of a million nodes is built, walked and emptied with exact sums.
#include <gtest/gtest.h>

#include "controls/tree/lazy_tree.h"
#include "tests/controls/tree/tree_check.h"

TEST(LazyTreeBig, AMillionNodesBuiltAndWalked) {
  // Each of the 1000 top-level nodes gets 999 children, so the tree holds 1000 * 1000 = 1,000,000
  // nodes.
  constexpr uint32_t kTop = 1000, kChildren = 999;
  TBaseLazyTree tree(nullptr);
  tree.BeginUpdate();
  for (uint32_t i = 0; i < kTop; ++i) {
    PLazyNode top = tree.AddChild(nullptr);
    for (uint32_t j = 0; j < kChildren; ++j) tree.AddChild(top);
    tree.SetExpanded(top, true);
  }
  tree.EndUpdate();
  constexpr uint32_t kAll = kTop * (kChildren + 1);
  // The hidden root counts itself in its own TotalCount, hence the - 1.
  EXPECT_EQ(tree.RootNode()->TotalCount - 1, kAll);
  EXPECT_EQ(tree.VisibleCount(), kAll);
  // Each row is 18 pixels high here, so 1,000,000 rows span 18,000,000 pixels.
  EXPECT_EQ(tree.RangeY(), uint64_t(kAll) * 18);

  uint32_t visible = 0, lastIndexSum = 0;
  for (PLazyNode n = tree.GetFirstVisible(); n; n = tree.GetNextVisible(n)) {
    ++visible;
    lastIndexSum += n->Index;
  }
  EXPECT_EQ(visible, kAll);
  // Index is a node's place among its siblings. The top-level nodes sum to 0+...+999 = 499,500,
  // and each group of children sums to 0+...+998 = 498,501. In all that is 499,500 + 1000 *
  // 498,501 = 499,000,500, which fits in uint32_t.
  EXPECT_EQ(lastIndexSum, kTop * (kTop - 1) / 2 + kTop * (kChildren * (kChildren - 1) / 2));
  uint32_t backwards = 0;
  for (PLazyNode n = tree.GetLastVisible(); n; n = tree.GetPreviousVisible(n)) ++backwards;
  EXPECT_EQ(backwards, kAll);
  EXPECT_EQ(tree.TotalCount(), kAll);
  EXPECT_EQ(tree.AbsoluteIndex(tree.GetLast()), kAll - 1);

  uint32_t pos = 0;
  ASSERT_TRUE(tree_test::WaitForCache(tree));
  // The position 9,000,005 lies inside row 500,000, and the entry reports that row's top,
  // 9,000,000. One cache entry per 2000 nodes gives 500 entries.
  PLazyNode entry = tree.FindCacheEntryByPosition(18 * 500000 + 5, pos);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(pos, 18u * 500000);
  EXPECT_EQ(tree.PositionCache().Count(), kAll / 2000);

  // Collapsing every second top-level node hides its children.
  tree.BeginUpdate();
  // The step skips one sibling each time. The break stops the loop before the NextSibling of a
  // null sibling is read.
  for (PLazyNode n = tree.GetFirstChild(nullptr); n; n = n->NextSibling->NextSibling) {
    tree.SetExpanded(n, false);
    if (!n->NextSibling) break;
  }
  tree.EndUpdate();
  // 500 collapsed nodes hide 500 * 999 children, which leaves 500,500 rows visible.
  EXPECT_EQ(tree.VisibleCount(), kAll - kTop / 2 * kChildren);
  tree.Clear();
  EXPECT_EQ(tree.TotalCount(), 0u);
  EXPECT_EQ(tree.VisibleCount(), 0u);
  EXPECT_EQ(tree.RangeY(), 0u);
}
