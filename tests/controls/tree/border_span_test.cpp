// The border ring painted around the tree, and a string tree's text spanning
// into the empty columns that follow its cell.
#include <gtest/gtest.h>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/ui/input_sim.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>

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

  tree.SetBorderWidth(3);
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
  tree.SetBevelKind(bkFlat);
  tree.SetBevelInner(bvNone);
  tree.SetBevelOuter(bvRaised);
  tree.SetBevelEdges({beLeft});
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

// A shown tree: its window keeps a frame of the sunken edge, the ring in
// BorderColor and the header band inside them; the rows start within.
TEST(LazyTreeBorder, TheShownWindowPaintsItsFrameAroundTheHeaderAndTheRows) {
  std::unique_ptr<TWinControl> host = std::make_unique<TWinControl>(nullptr, new QWidget);
  host->Handle()->resize(200, 160);
  auto* tree = new TLazyStringTree(host.get());
  tree->SetBounds(0, 0, 120, 100);
  tree->SetColor(clWhite);
  tree->Colors().SetBorderColor(clRed);
  tree->Header().Columns().Add()->SetWidth(40);
  tree->Header().SetHeight(20);
  tree->Header().SetBackground(clLime);
  tree->Header().SetOptions(tree->Header().Options() + TLTHeaderOptions{hoVisible});
  tree->OnGetText = [](TBaseLazyTree*, PLazyNode, TColumnIndex, TVSTTextType, std::string& text) {
    text = "Node";
  };
  tree->SetRootNodeCount(10);
  host->Handle()->show();
  QApplication::setActiveWindow(host->Handle());
  tree->SetFocus();
  ProcessEvents();
  // Set on the shown tree: the frame is laid out and painted anew.
  tree->SetBorderWidth(3);
  ProcessEvents();

  const int edge = -tree->GetBorderDimensions().cx;  // the sunken client edge
  ASSERT_EQ(edge, 2);
  const int inside = edge + 3;
  EXPECT_EQ(tree->ClientOrigin(), Point(inside, inside + 20));
  // Ten rows do not fit: the vertical bar stands beside them, inside the ring.
  EXPECT_EQ(tree->ClientWidth(), 120 - 2 * inside - SM_CXVSCROLL);
  EXPECT_EQ(tree->ClientHeight(), 100 - 2 * inside - 20);
  EXPECT_EQ(tree->HeaderRect(), Rect(inside, inside, 120 - inside, inside + 20));
  EXPECT_EQ(tree->HeaderClientRect(), Rect(0, -20, 120 - 2 * inside, 0));

  // What the window shows, painted through its own paint events.
  TBitmap shot;
  shot.TakeQtImage(tree->Handle()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
  const auto at = [&](int x, int y) { return shot.Pixel(x, y); };
  const auto rgb = [](TColor c) { return c; };
  // The ring on every side, the edge outside it.
  for (const TPoint p : {Point(edge, 50), Point(inside - 1, 50), Point(60, edge), Point(119 - edge, 50),
                         Point(60, 99 - edge), Point(60, 100 - inside)})
    EXPECT_EQ(at(p.X, p.Y), rgb(clRed)) << p.X << "," << p.Y;
  EXPECT_NE(at(0, 50), rgb(clRed));
  EXPECT_NE(at(1, 50), rgb(clRed));
  // The header band inside the ring's top, the rows below it.
  EXPECT_EQ(at(inside + 70, inside + 10), rgb(clLime));
  EXPECT_EQ(at(inside + 1, inside + 20), rgb(clWhite));
  EXPECT_EQ(at(119 - inside - SM_CXVSCROLL, 80), rgb(clWhite));
  EXPECT_NE(at(119 - inside, 80), rgb(clWhite));

  // A click finds the row in client coordinates: the second row lies 18 pixels below the header.
  SimMouseDown(tree, mbLeft, inside + 30, inside + 20 + 18 + 4);
  SimMouseUp(tree, mbLeft, inside + 30, inside + 20 + 18 + 4);
  EXPECT_EQ(tree->FocusedNode(), tree->GetNext(tree->GetFirst()));
}

}  // namespace
