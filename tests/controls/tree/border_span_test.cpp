// The border ring painted around the tree, and a string tree's text spanning
// into the empty columns that follow its cell.
#include <gtest/gtest.h>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"

namespace {

class BorderTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::PaintNonClientBorder;
  using TBaseLazyTree::TBaseLazyTree;
};

class SpanTree : public TLazyStringTree {
 public:
  using TLazyStringTree::AdjustPaintCellRect;
  using TLazyStringTree::TLazyStringTree;
};

TEST(LazyTreeBorder, TheRingInBorderColorInsideTheFrame) {
  BorderTree tree(nullptr);
  tree.SetBounds(0, 0, 60, 40);
  tree.Colors().SetBorderColor(clRed);
  TBitmap bmp(60, 40);
  bmp.Canvas().Brush.Color = clWhite;
  bmp.Canvas().FillRect(Rect(0, 0, 60, 40));
  // No bevel and no border width: nothing.
  tree.PaintNonClientBorder(bmp.Canvas());
  EXPECT_EQ(bmp.Pixel(3, 3), clWhite);

  tree.BorderWidth = 3;
  tree.PaintNonClientBorder(bmp.Canvas());
  // The sunken client edge takes 2 pixels; the ring the next 3.
  const int frame = -tree.GetBorderDimensions().cx;
  EXPECT_EQ(bmp.Pixel(frame - 1, 20), clWhite);
  for (int x : {frame, frame + 2}) EXPECT_EQ(bmp.Pixel(x, 20), clRed) << x;
  EXPECT_EQ(bmp.Pixel(frame + 3, 20), clWhite);
  EXPECT_EQ(bmp.Pixel(30, frame + 1), clRed);
  EXPECT_EQ(bmp.Pixel(59 - frame, 20), clRed);
  EXPECT_EQ(bmp.Pixel(30, 39 - frame - 2), clRed);
  EXPECT_EQ(bmp.Pixel(30, 20), clWhite);

  // A flat bevel on the left only moves the ring's left side in by the bevel.
  tree.BevelKind = bkFlat;
  tree.BevelInner = bvNone;
  tree.BevelOuter = bvRaised;
  tree.BevelEdges = {beLeft};
  bmp.Canvas().Brush.Color = clWhite;
  bmp.Canvas().FillRect(Rect(0, 0, 60, 40));
  tree.PaintNonClientBorder(bmp.Canvas());
  EXPECT_NE(bmp.Pixel(frame, 20), clRed);
  EXPECT_EQ(bmp.Pixel(frame + 1, 20), clRed);
  EXPECT_EQ(bmp.Pixel(frame + 3, 20), clRed);
  EXPECT_EQ(bmp.Pixel(frame + 4, 20), clWhite);
}

TEST(LazyStringTreeSpan, TextRunsOnOverTheFollowingEmptyColumns) {
  SpanTree tree(nullptr);
  for (int i = 0; i < 4; ++i) tree.Header().Columns().Add()->SetWidth(50);
  tree.OnGetText = [](TBaseLazyTree*, PLazyNode, TColumnIndex column, TVSTTextType, std::string& text) {
    text = column == 0 || column == 3 ? "text" : "";
  };
  tree.SetRootNodeCount(1);
  TLTPaintInfo pi;
  pi.Node = tree.GetFirst();
  pi.Column = 0;
  pi.CellRect = Rect(0, 0, 50, 18);
  TColumnIndex next = NoColumn;
  // Without auto-spanning the cell stays and the next column follows.
  tree.AdjustPaintCellRect(pi, next);
  EXPECT_EQ(pi.CellRect.Right, 50);
  EXPECT_EQ(next, 1);
  TLTAutoOptions ao = tree.TreeOptions().AutoOptions();
  ao.Include(toAutoSpanColumns);
  tree.TreeOptions().SetAutoOptions(ao);
  tree.AdjustPaintCellRect(pi, next);
  EXPECT_EQ(pi.CellRect.Right, 150);
  EXPECT_EQ(next, 3);
  // The last column: nothing follows.
  pi.Column = 3;
  pi.CellRect = Rect(150, 0, 200, 18);
  tree.AdjustPaintCellRect(pi, next);
  EXPECT_EQ(pi.CellRect.Right, 200);
  EXPECT_EQ(next, InvalidColumn);
}

}  // namespace
