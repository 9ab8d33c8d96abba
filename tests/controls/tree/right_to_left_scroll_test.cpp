// Scrolling a right-to-left tree across: the view starts at the right end,
// where the rows begin, and keys, the wheel, the scroll bar, scrolling into
// view, auto-scrolling and the rubber band move it as a person sees it.
#include <gtest/gtest.h>

#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

namespace {

// Six columns of 100 pixels in a window 300 wide: 300 pixels to scroll.
struct WideTree : ShownTree {
  explicit WideTree(bool rightToLeft = true) {
    for (int i = 0; i < 6; ++i) tree->Header().Columns().Add()->SetWidth(100);
    if (rightToLeft) host->SetBiDiMode(bdRightToLeft);
    tree->SetOffsetX(0);
    ProcessEvents();
  }
  // The content hidden left of the view.
  int HiddenLeft() const { return tree->EffectiveOffsetX(); }
};

}  // namespace

TEST(LazyTreeRightToLeftScroll, TheViewStartsAtTheRightEndAndMovesAsTheKeysPoint) {
  WideTree t;
  ASSERT_EQ(t.tree->RangeX(), 600u);
  EXPECT_EQ(t.tree->OffsetX(), 0);
  EXPECT_EQ(t.HiddenLeft(), 300);
  // The last column lies at the view's right edge.
  int left = 0, right = 0;
  t.tree->Header().Columns().GetColumnBounds(5, left, right);
  EXPECT_EQ(right, 300);

  std::vector<int> scrolled;
  t.tree->OnScroll = [&](TBaseLazyTree*, int dx, int) { scrolled.push_back(dx); };
  // Ctrl+Left shows more on the left: the content moves right by a column.
  t.Key(VK_LEFT, ssCtrl);
  EXPECT_EQ(t.HiddenLeft(), 200);
  EXPECT_EQ(t.tree->OffsetX(), -100);
  t.Key(VK_RIGHT, ssCtrl);
  t.Key(VK_RIGHT, ssCtrl);  // already at the right end
  EXPECT_EQ(t.HiddenLeft(), 300);
  EXPECT_EQ(scrolled, (std::vector<int>{100, -100}));

  // Ctrl+End goes to the far (left) end, Ctrl+Home back to where the rows start.
  t.Key(VK_END, ssCtrl);
  EXPECT_EQ(t.HiddenLeft(), 0);
  EXPECT_EQ(t.tree->OffsetX(), -300);
  t.Key(VK_HOME, ssCtrl);
  EXPECT_EQ(t.HiddenLeft(), 300);

  // The wheel with Shift: a notch up shows the left, a notch down the right.
  const int lines = WheelScrollLines();
  SetWheelScrollLines(1);
  SimWheel(t.tree, 120, 10, 10, ssShift);
  EXPECT_EQ(t.HiddenLeft(), 200);
  SimWheel(t.tree, -120, 10, 10, ssShift);
  EXPECT_EQ(t.HiddenLeft(), 300);
  SetWheelScrollLines(lines);

  // The scroll bar's position is what is hidden on the left; its arrows point as drawn.
  t.tree->Perform(WM_HSCROLL, SB_THUMBTRACK, 50);
  EXPECT_EQ(t.HiddenLeft(), 50);
  t.tree->Perform(WM_HSCROLL, SB_ENDSCROLL);
  EXPECT_EQ(t.tree->HorzScrollBar().Position, 50);
  t.tree->Perform(WM_HSCROLL, SB_LINEUP);  // the left arrow
  EXPECT_EQ(t.HiddenLeft(), 30);
  t.tree->Perform(WM_HSCROLL, SB_PAGEDOWN);  // the track right of the thumb
  EXPECT_EQ(t.HiddenLeft(), 300);

  // Left to right the same keys keep their meaning.
  WideTree ltr(false);
  EXPECT_EQ(ltr.HiddenLeft(), 0);
  ltr.Key(VK_RIGHT, ssCtrl);
  EXPECT_EQ(ltr.HiddenLeft(), 100);
  ltr.Key(VK_END, ssCtrl);
  EXPECT_EQ(ltr.HiddenLeft(), 300);
}

TEST(LazyTreeRightToLeftScroll, HomeAndEndFocusTheColumnsFromTheRightAndScrollThemIntoView) {
  WideTree t;
  t.Options({toExtendedFocus}, {toGridExtensions});
  t.Click(Point(250, t.RowY(t["B"])));
  EXPECT_EQ(t.tree->FocusedColumn(), 5);
  // End: the column where the rows end, at the far left; the view follows it.
  t.Key(VK_END);
  EXPECT_EQ(t.tree->FocusedColumn(), 0);
  EXPECT_EQ(t.HiddenLeft(), 0);
  EXPECT_EQ(t.Focused(), "B");  // grid extensions: only the column moves
  t.Key(VK_HOME);
  EXPECT_EQ(t.tree->FocusedColumn(), 5);
  EXPECT_EQ(t.HiddenLeft(), 300);
  // A column brought to the middle.
  EXPECT_TRUE(t.tree->ScrollIntoView(2, true));
  EXPECT_EQ(t.HiddenLeft(), 100);
  // Without columns there is none to bring into view.
  EXPECT_FALSE(t.tree->ScrollIntoView(9, false));
}

TEST(LazyTreeRightToLeftScroll, ARubberBandAtTheLeftEdgeScrollsTheViewLeft) {
  plat::FakeTimers clock;
  WideTree t;
  t.Options({toMultiSelect});
  t.tree->TreeOptions().SetAutoOptions(t.tree->TreeOptions().AutoOptions() + TLTAutoOptions{toAutoScroll});
  t.tree->AutoScrollDelay = 0;
  t.tree->AutoScrollInterval = 10;
  // From the empty area below the rows.
  SimMouseDown(t.tree, mbLeft, 150, 150);
  SimMouseMove(t.tree, 100, 30, ssLeft);
  ASSERT_TRUE(t.tree->TreeStates().Contains(tsDrawSelecting));
  SimMouseMove(t.tree, 3, 30, ssLeft);
  SimMouseMove(t.tree, 2, 30, ssLeft);
  EXPECT_TRUE(t.tree->ScrollDirections() == TScrollDirections{sdLeft});
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return t.HiddenLeft() == 0; }));
  EXPECT_EQ(t.tree->OffsetX(), -300);
  SimMouseUp(t.tree, mbLeft, 2, 30);
}

TEST(LazyTreeRightToLeftScroll, TheRubberBandMeetsTheTextsAtTheRightEnd) {
  // Without columns the texts of a right-to-left tree end at the right edge:
  // a band over the right half catches them, one over the left half does not.
  for (const bool rightHalf : {true, false}) {
    SCOPED_TRACE(rightHalf);
    ShownTree s;
    s.host->SetBiDiMode(bdRightToLeft);
    s.Options({toMultiSelect});
    const int from = rightHalf ? 160 : 10, to = rightHalf ? 295 : 140;
    SimMouseDown(s.tree, mbLeft, from, s.RowY(s["A"]));
    SimMouseMove(s.tree, (from + to) / 2, s.RowY(s["B"]), ssLeft);
    SimMouseMove(s.tree, to, s.RowY(s["C"]), ssLeft);
    SimMouseUp(s.tree, mbLeft, to, s.RowY(s["C"]));
    EXPECT_EQ(s.Selected(), rightHalf ? "A B C" : "");
  }
}

namespace {

bool SameArea(const TBitmap& a, const TBitmap& b, const TRect& r) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

}  // namespace

TEST(LazyTreeRightToLeftScroll, TheFixedColumnHasAPaintPassOfItsOwnAndStaysWhileTheRestScrolls) {
  for (const bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft);
    WideTree t(rightToLeft);
    TLazyTreeColumn* fixed = t.tree->Header().Columns()[0];
    fixed->SetOptions(fixed->Options() + TLTColumnOptions{coFixed});
    t.tree->OnGetText = [](TBaseLazyTree*, PLazyNode, TColumnIndex column, TVSTTextType, std::string& text) {
      text = column == 0 ? "fixed" : std::string(size_t(column), 'W');
    };
    int passes = 0;
    t.tree->OnBeforePaint = [&](TBaseLazyTree*, TCanvas&) { ++passes; };
    TBitmap before, after;
    t.tree->PaintTo(before);
    EXPECT_EQ(passes, 2);
    t.Key(rightToLeft ? VK_LEFT : VK_RIGHT, ssCtrl);
    ASSERT_EQ(t.HiddenLeft(), rightToLeft ? 200 : 100);
    t.tree->PaintTo(after);
    EXPECT_TRUE(SameArea(before, after, Rect(0, 0, 100, 90)));
    EXPECT_FALSE(SameArea(before, after, Rect(100, 0, 300, 90)));
  }
}
