// The view moving by itself: a rubber band held at an edge, and wheel
// panning with the middle button.
#include <gtest/gtest.h>

#include "platform/ui/popup_window.h"
#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

namespace {

// Ten rows in a window that shows three and a bit.
struct TallTree : ShownTree {
  TallTree() : ShownTree(60) {
    tree->FullExpand();
    tree->AutoScrollDelay = 150;
    tree->AutoScrollInterval = 10;
  }
  bool Scrolling() const {
    return tree->TreeStates().Contains(tsScrolling) || tree->TreeStates().Contains(tsScrollPending);
  }
};

}  // namespace

TEST(LazyTreeAutoScroll, ARubberBandAtTheEdgesScrollsAfterTheDelay) {
  plat::FakeTimers clock;
  TallTree t;
  t.Options({toMultiSelect});
  t.tree->TreeOptions().SetAutoOptions(t.tree->TreeOptions().AutoOptions() + TLTAutoOptions{toAutoScroll});
  SimMouseDown(t.tree, mbLeft, 280, 9);
  SimMouseMove(t.tree, 30, 55, ssLeft);
  ASSERT_TRUE(t.tree->TreeStates().Contains(tsDrawSelecting));
  // In the lower zone for less than the delay: nothing scrolls yet.
  SimMouseMove(t.tree, 30, 56, ssLeft);
  EXPECT_FALSE(t.Scrolling());
  EXPECT_EQ(t.tree->OffsetY(), 0);
  ShownTree::Pass(clock, 170);
  SimMouseMove(t.tree, 30, 57, ssLeft);
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsScrollPending));
  EXPECT_TRUE(t.tree->ScrollDirections() == TScrollDirections{sdDown});
  // Down to the end, with the band growing along; then the timer stops.
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return !t.Scrolling(); }));
  EXPECT_EQ(t.tree->OffsetY(), -120);
  EXPECT_FALSE(t.tree->TimerActive(TBaseLazyTree::ScrollTimer));
  EXPECT_NE(t.Selected().find("E"), std::string::npos);

  // Upwards it stops at the top.
  SimMouseMove(t.tree, 30, 3, ssLeft);
  EXPECT_TRUE(t.tree->ScrollDirections() == TScrollDirections{sdUp});
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return !t.Scrolling(); }));
  EXPECT_EQ(t.tree->OffsetY(), 0);
  SimMouseUp(t.tree, mbLeft, 30, 3);

  // Without the auto-scroll option nothing moves.
  t.tree->TreeOptions().SetAutoOptions(t.tree->TreeOptions().AutoOptions() - TLTAutoOptions{toAutoScroll});
  SimMouseDown(t.tree, mbLeft, 280, 9);
  SimMouseMove(t.tree, 30, 55, ssLeft);
  SimMouseMove(t.tree, 30, 56, ssLeft);
  ShownTree::Pass(clock, 170);
  SimMouseMove(t.tree, 30, 57, ssLeft);
  EXPECT_FALSE(t.Scrolling());
  SimMouseUp(t.tree, mbLeft, 30, 57);
}

TEST(LazyTreeAutoScroll, WheelPanningWithTheMiddleButton) {
  plat::FakeTimers clock;
  TallTree t;
  SimMouseDown(t.tree, mbMiddle, 100, 30);
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsWheelPanning));
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsWheelScrolling));
  EXPECT_EQ(t.tree->PanningImage(), "LT_MOVENS");
  // The mark is a 32-pixel window centred on the start, its magenta corners see-through.
  TCustomControl* mark = t.tree->PanningWindow();
  ASSERT_NE(mark, nullptr);
  const TPoint start = t.tree->ClientToScreen(Point(100, 30));
  EXPECT_EQ(mark->BoundsRect(), Rect(start.X - 16, start.Y - 16, start.X + 16, start.Y + 16));
  EXPECT_TRUE(mark->Visible());
  EXPECT_TRUE(WindowRegion(mark).Contains(Point(16, 16)));
  EXPECT_FALSE(WindowRegion(mark).Contains(Point(0, 0)));
  // Within eight pixels of the start nothing scrolls.
  SimMouseMove(t.tree, 100, 36, ssMiddle);
  ShownTree::Pass(clock, 60);
  EXPECT_EQ(t.tree->OffsetY(), 0);
  // Further down the view follows; the move makes it panning, which the release ends.
  SimMouseMove(t.tree, 100, 50, ssMiddle);
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsWheelScrolling));
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return t.tree->OffsetY() < -12; }));
  SimMouseUp(t.tree, mbMiddle, 100, 50);
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsWheelPanning));
  EXPECT_FALSE(t.tree->TimerActive(TBaseLazyTree::ScrollTimer));
  EXPECT_EQ(t.tree->PanningImage(), "");
  EXPECT_EQ(t.tree->PanningWindow(), nullptr);

  // A release without a move keeps the view following the pointer until the next click.
  t.tree->SetOffsetY(0);
  SimMouseDown(t.tree, mbMiddle, 130, 20);
  SimMouseUp(t.tree, mbMiddle, 130, 20);
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsWheelScrolling));
  SimMouseMove(t.tree, 130, 55);
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return t.tree->OffsetY() < 0; }));
  const std::string selected = t.Selected();
  t.Click(t.Label(t["A"]));
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsWheelScrolling));
  EXPECT_EQ(t.Selected(), selected);  // that click only ended the scrolling

  // Content that fits starts no panning.
  ShownTree small;
  SimMouseDown(small.tree, mbMiddle, 100, 30);
  EXPECT_FALSE(small.tree->TreeStates().Contains(tsWheelPanning));
  SimMouseUp(small.tree, mbMiddle, 100, 30);
}
