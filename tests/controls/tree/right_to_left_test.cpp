// The tree in right-to-left reading: the direction taken from the window
// around it, the columns that follow it, and the offset that moves the
// content to the right edge.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"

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
  const int header = t.tree->HeaderRect().Width();
  // Columns narrower than the header: what the header is wider.
  EXPECT_EQ(t.tree->ComputeRTLOffset(false), header - 150);
  // A shown vertical bar stands beside the rows below the header: the same in
  // all, of which the bar's width is its room.
  t.tree->SetRootNodeCount(40);
  EXPECT_TRUE(t.tree->VertScrollBar().Visible);
  EXPECT_EQ(t.tree->ComputeRTLOffset(false), header - 150);
  EXPECT_EQ(t.tree->ComputeRTLOffset(true), header - 150 - SM_CXVSCROLL);
  // Columns wider than the header: only the bar's room.
  t.tree->Header().Columns()[0]->SetWidth(400);
  EXPECT_EQ(t.tree->ComputeRTLOffset(false), SM_CXVSCROLL);
}

// Ink: pixels that are not the white background.
int Ink(const TBitmap& bmp, const TRect& r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += bmp.Pixel(x, y) != clWhite;
  return n;
}

TEST(LazyTreeRightToLeft, RowsArePaintedFromTheRightEdge) {
  std::unique_ptr<TWinControl> host = std::make_unique<TWinControl>(nullptr, new QWidget);
  auto* tree = new TLazyStringTree(host.get());
  tree->SetBorderStyle(bsNone);
  tree->SetBounds(0, 0, 300, 60);
  tree->SetColor(clWhite);
  for (int i = 0; i < 2; ++i) tree->Header().Columns().Add()->SetWidth(100);
  tree->OnGetText = [](TBaseLazyTree*, PLazyNode, TColumnIndex column, TVSTTextType, std::string& text) {
    text = column == 1 ? "B" : "";
  };
  tree->SetRootNodeCount(1);
  TBitmap bmp;
  tree->PaintTo(bmp);
  // Left to right: the second column from 100, its text at its left.
  EXPECT_GT(Ink(bmp, Rect(100, 0, 120, 18)), 0);
  EXPECT_EQ(Ink(bmp, Rect(180, 0, 300, 18)), 0);

  tree->SetBiDiMode(bdRightToLeft);
  tree->PaintTo(bmp);
  // The columns end at the right edge; the second's text is mirrored to its right end.
  EXPECT_EQ(tree->ComputeRTLOffset(true), 100);
  EXPECT_EQ(Ink(bmp, Rect(0, 0, 100, 60)), 0);
  EXPECT_EQ(Ink(bmp, Rect(200, 0, 270, 18)), 0);
  EXPECT_GT(Ink(bmp, Rect(280, 0, 300, 18)), 0);
}

}  // namespace
