// The header of a tree laid out right to left: the columns end at the right
// edge, each column's border is at its left edge and drags to the left, and
// dragging a column finds its target there too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tree/header_drag_image.h"
#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/tree/header_window.h"

namespace {

// The band (window rows 0..19) as painted.
TBitmap Band(TLazyStringTree* Tree) {
  TBitmap bmp;
  Tree->PaintTo(bmp);
  return bmp;
}

// The tree of the fixture in right-to-left layout: its three columns of 100
// end at the band's right edge, so they begin E pixels from the left.
struct RightToLeftWindow : HeaderWindow {
  int E = 0;
  explicit RightToLeftWindow(TLTHeaderOptions extra = {}) : HeaderWindow(extra) {
    tree->SetBiDiMode(bdRightToLeft);
    ProcessEvents();
    E = tree->ComputeRTLOffset();
  }
};

}  // namespace

TEST(LazyTreeHeaderRightToLeft, ColumnsEndAtTheRightEdge) {
  RightToLeftWindow w;
  const int E = w.E;
  EXPECT_EQ(E, w.tree->HeaderRect().Width() - 300);
  // Header points: the band's top at 0.
  EXPECT_EQ(w.columns->ColumnFromPosition(Point(E - 1, 10)), InvalidColumn);
  EXPECT_EQ(w.columns->ColumnFromPosition(Point(E, 10)), 0);
  EXPECT_EQ(w.columns->ColumnFromPosition(Point(E + 299, 10)), 2);
  int left = 0, right = 0;
  w.columns->GetColumnBounds(1, left, right);
  EXPECT_EQ(left, E + 100);
  EXPECT_EQ(right, E + 200);
  SimClick(w.tree, E + 110, 10);
  EXPECT_EQ(w.events, std::vector<std::string>{"click 1 column"});
}

TEST(LazyTreeHeaderRightToLeft, TheBandIsTheLeftToRightPictureMovedToTheRightEdge) {
  // With and without a fixed first column: the fixed area is painted last, over the rest.
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed" : "not fixed");
    HeaderWindow w;
    w.header->SetBackground(RGB(0, 150, 0));
    for (int i = 0; i < 3; ++i) {
      TLazyTreeColumn* c = w.columns->Items(i);
      // The captions keep their own reading direction, so only the place changes.
      TLTColumnOptions options = c->Options() - TLTColumnOptions{coParentBidiMode};
      if (fixed && i == 0) options.Include(coFixed);
      c->SetOptions(options);
    }
    const TBitmap ltr = Band(w.tree);
    w.tree->SetBiDiMode(bdRightToLeft);
    ProcessEvents();
    const int E = w.tree->ComputeRTLOffset();
    ASSERT_GT(E, 0);
    const TBitmap rtl = Band(w.tree);
    int differing = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < E; ++x) differing += rtl.Pixel(x, y) != RGB(0, 150, 0);
      for (int x = 0; x < 300; ++x) differing += rtl.Pixel(x + E, y) != ltr.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST(LazyTreeHeaderRightToLeft, ABorderIsAtTheColumnsLeftEdgeAndDragsToTheLeft) {
  RightToLeftWindow w;
  const int E = w.E;
  // Column 0 begins at E: the zone is E - 4 .. E + 2 (left to right it is 98..104 around 100).
  struct Case {
    int dx;
    bool hit;
  } cases[] = {{-5, false}, {-4, true}, {0, true}, {2, true}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    EXPECT_EQ(w.header->DetermineSplitterIndex(Point(E + c.dx, -10)), c.hit);
    if (c.hit) {
      EXPECT_EQ(w.columns->TrackIndex, 0);
      EXPECT_EQ(w.header->TrackPoint().X, E + 100);  // the column's right edge stays
    }
  }

  // Column 1 taken at its left border and pulled 20 pixels to the left.
  const int border = E + 100;
  SimMouseMove(w.tree, border - 1, 10);
  EXPECT_EQ(w.tree->ShownCursor(), crHSplit);
  w.Drag({Point(border - 1, 10), Point(border - 10, 10), Point(border - 21, 10)});
  EXPECT_EQ(w.columns->Items(1)->Width(), 121);
  EXPECT_EQ(w.columns->Items(0)->Width(), 100);
  // The columns still end at the right edge: column 1 now begins 21 pixels further left.
  EXPECT_EQ(w.columns->ColumnFromPosition(Point(border - 21, 10)), 1);
  EXPECT_EQ(w.columns->ColumnFromPosition(Point(border - 22, 10)), 0);
  EXPECT_TRUE(w.events.empty());
}

TEST(LazyTreeHeaderRightToLeft, AnAutoSizedColumnsLeftNeighbourGivesWay) {
  RightToLeftWindow w;
  w.header->SetAutoSizeIndex(1);
  w.header->SetOptions(w.header->Options() + TLTHeaderOptions{hoAutoResize});
  ProcessEvents();
  // The auto-size column fills the rest of the client after column 0.
  const int width = w.columns->Items(1)->Width();
  ASSERT_EQ(width, w.tree->ClientWidth() - 200);
  int left = 0, right = 0;
  w.columns->GetColumnBounds(1, left, right);
  w.Drag({Point(left + 1, 10), Point(left + 10, 10), Point(left + 20, 10)});
  // Narrowing it by 20 widens its left neighbour (column 0) by as much.
  EXPECT_EQ(w.columns->Items(0)->Width(), 120);
  EXPECT_EQ(w.columns->Items(1)->Width(), width - 20);
}

TEST(LazyTreeHeaderRightToLeft, DraggingAColumnDropsItBeforeOrAfterTheTarget) {
  struct Case {
    int dx;  // from the left edge of column 2
    TColumnPosition position;
    bool before;
  } cases[] = {{70, 2, false}, {15, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    RightToLeftWindow w;
    const int E = w.E;
    SimMouseDown(w.tree, mbLeft, E + 50, 10);
    SimMouseMove(w.tree, E + 80, 10, ssLeft);
    ASSERT_TRUE(w.header->States().Contains(hsDragging));
    // The picture starts over the column where it lies now.
    EXPECT_EQ(w.header->DragImage().Picture().Width(), 100);
    EXPECT_EQ(w.header->DragImage().Position(), w.tree->ClientToScreen(Point(E, -20)));
    SimMouseMove(w.tree, E + 200 + c.dx, 12, ssLeft);
    EXPECT_EQ(w.columns->DropTarget, 2);
    EXPECT_EQ(w.columns->DropBefore, c.before);
    SimMouseUp(w.tree, mbLeft, E + 200 + c.dx, 12);
    EXPECT_EQ(w.columns->Items(0)->Position(), c.position);
    EXPECT_EQ(w.events, (std::vector<std::string>{"dragged 0 from 0"}));
  }
}

TEST(LazyTreeHeaderRightToLeft, ACaptionReadRightToLeftStartsAtTheRight) {
  // Read right to left, "ab!" is aligned to the right and its mark comes first:
  // the caption looks as "!ab" aligned to the right does, two pixels further
  // left (its box is two pixels wider than the text, which starts at the box's left).
  HeaderWindow rtl, ltr;
  rtl.columns->Items(0)->SetText("ab!");
  rtl.columns->Items(0)->SetBiDiMode(bdRightToLeft);
  ltr.columns->Items(0)->SetText("!ab");
  ltr.columns->Items(0)->SetCaptionAlignment(taRightJustify);
  const TBitmap a = Band(rtl.tree), b = Band(ltr.tree);
  int differing = 0, ink = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) {
      if (x > 4 && x < 90) differing += a.Pixel(x, y) != b.Pixel(x + 2, y);
      ink += x > 50 && a.Pixel(x, y) == clBlack;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 0);
}

TEST(LazyTreeHeaderRightToLeft, LoadingOrdersTheColumnsForTheDirection) {
  TLazyStringTree tree(nullptr);
  tree.BeginLoading();
  for (int i = 0; i < 3; ++i) tree.Header().Columns().Add();
  tree.SetBiDiMode(bdRightToLeft);
  tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() +
                                    TLTAutoOptions{toAutoBidiColumnOrdering});
  tree.Loaded();
  EXPECT_EQ(tree.Header().Columns().PositionToIndex(), (std::vector<TColumnIndex>{2, 1, 0}));
}
