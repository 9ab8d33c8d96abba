// The tree in right-to-left reading: the direction taken from the window
// around it, the columns that follow it, and the offset that moves the
// content to the right edge.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/ui/scrollbar.h"

namespace {

struct RtlTree {
  std::unique_ptr<TWinControl> host = std::make_unique<TWinControl>(nullptr, new QWidget);
  TLazyStringTree* tree = new TLazyStringTree(host.get());
  RtlTree() {
    tree->SetBounds(0, 0, 300, 200);
    for (int i = 0; i < 3; ++i) tree->Header().Columns().Add()->SetWidth(50);
    tree->Header().SetOptions(tree->Header().Options() + TLTHeaderOptions{hoVisible});
  }
};

TEST(LazyTreeRightToLeft, TheTreeAndItsColumnsFollowTheWindowAround) {
  RtlTree t;
  TLazyTreeColumns& columns = t.tree->Header().Columns();
  // A column of its own direction.
  columns[2]->SetOptions(columns[2]->Options() - TLTColumnOptions{coParentBidiMode});
  t.tree->TreeOptions().SetAutoOptions(t.tree->TreeOptions().AutoOptions() +
                                       TLTAutoOptions{toAutoBidiColumnOrdering});
  t.host->SetBiDiMode(bdRightToLeft);
  EXPECT_TRUE(t.tree->UseRightToLeftAlignment());
  EXPECT_EQ(columns[0]->BiDiMode(), bdRightToLeft);
  EXPECT_EQ(columns[1]->BiDiMode(), bdRightToLeft);
  EXPECT_EQ(columns[2]->BiDiMode(), bdLeftToRight);
  // The columns are ordered for the direction: the first at the right.
  EXPECT_EQ(columns[0]->Position(), 2);
  EXPECT_EQ(columns[2]->Position(), 0);
  EXPECT_GT(columns[0]->Left(), columns[2]->Left());

  t.host->SetBiDiMode(bdLeftToRight);
  EXPECT_EQ(columns[0]->BiDiMode(), bdLeftToRight);
  EXPECT_EQ(columns[0]->Position(), 0);
  EXPECT_EQ(columns[2]->Position(), 2);

  // Reading only keeps the order (no mirrored layout).
  t.tree->SetBiDiMode(bdRightToLeftReadingOnly);
  EXPECT_EQ(columns[1]->BiDiMode(), bdRightToLeftReadingOnly);
  EXPECT_EQ(columns[0]->Position(), 0);
}

TEST(LazyTreeRightToLeft, TheOffsetMovesTheColumnsToTheRightEdge) {
  RtlTree t;
  const int bar = TScrollBar::SystemSize();
  const int header = t.tree->HeaderRect().Width();
  // Columns narrower than the header: what the header is wider.
  EXPECT_EQ(t.tree->ComputeRTLOffset(false), header - 150);
  // Rows taller than the window show the vertical bar; its room is left out on request.
  t.tree->SetRootNodeCount(40);
  EXPECT_EQ(t.tree->ComputeRTLOffset(false), header - 150);
  EXPECT_EQ(t.tree->ComputeRTLOffset(true), header - 150 - bar);
  // Columns wider than the header: only the bar's room.
  t.tree->Header().Columns()[0]->SetWidth(400);
  EXPECT_EQ(t.tree->ComputeRTLOffset(false), bar);
  EXPECT_EQ(t.tree->ComputeRTLOffset(true), 0);
  // Without a vertical bar there is none to make room for.
  t.tree->ScrollBarOptions().SetScrollBars(ssHorizontal);
  EXPECT_EQ(t.tree->ComputeRTLOffset(false), 0);
}

}  // namespace
