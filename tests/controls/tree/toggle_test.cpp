// Expanding and collapsing single nodes and whole subtrees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "tests/controls/tree/input_fixture.h"
#include "tests/controls/tree/tree_check.h"

namespace {

// Counts the steps of every slide.
class SlidingTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  // Wraps the caller's callback so that each call the base animation makes adds one to steps
  // before it is forwarded. The base class decides how many calls happen, so steps counts callback
  // calls, not the Steps argument.
  void Animate(uint32_t Steps, uint32_t Duration,
               const std::function<bool(uint32_t, int)>& Callback) override {
    TBaseLazyTree::Animate(Steps, Duration, [&](uint32_t step, int size) {
      ++steps;
      return Callback(step, size);
    });
  }
  // Callback calls counted across every Animate call; a test sets it back to 0 before it measures
  // one toggle.
  uint32_t steps = 0;
};

}  // namespace

// Toggling a node without the children flag still asks OnExpanding, but OnExpanded never fires,
// the node stays collapsed and tsToggling is cleared again. A null node is rejected with an
// assertion.
TEST(LazyTreeToggle, ALeafWithoutTheChildrenFlagIsAskedAndStaysCollapsed) {
  TBaseLazyTree tree(nullptr);
  tree.SetRootNodeCount(1);
  PLazyNode leaf = tree.GetFirst();
  std::vector<std::string> events;
  tree.OnExpanding = [&](TBaseLazyTree*, PLazyNode, bool&) { events.push_back("expanding"); };
  tree.OnExpanded = [&](TBaseLazyTree*, PLazyNode) { events.push_back("expanded"); };
  tree.ToggleNode(leaf);
  EXPECT_EQ(events, (std::vector<std::string>{"expanding"}));
  EXPECT_FALSE(tree.GetExpanded(leaf));
  EXPECT_FALSE(tree.TreeStates().Contains(tsToggling));
  EXPECT_THROW(tree.ToggleNode(nullptr), EAssertionFailed);
}

TEST(LazyTreeToggle, ARefusedCollapseAndFreeingOnCollapse) {
  int freed = 0;  // before the tree: its destructor still counts
  TBaseLazyTree tree(nullptr);
  tree.SetRootNodeCount(1);
  PLazyNode parent = tree.GetFirst();
  tree.SetChildCount(parent, 3);
  tree.SetExpanded(parent, true);
  // One parent row plus its three child rows gives 4.
  ASSERT_EQ(tree.VisibleCount(), 4u);
  // Setting allowed to false vetoes the collapse, so the node stays expanded and the visible count
  // keeps its 4 rows.
  tree.OnCollapsing = [](TBaseLazyTree*, PLazyNode, bool& allowed) { allowed = false; };
  tree.ToggleNode(parent);
  EXPECT_TRUE(tree.GetExpanded(parent));
  EXPECT_EQ(tree.VisibleCount(), 4u);

  tree.OnCollapsing = nullptr;
  // The option set is edited as a copy and only takes effect when it is written back with
  // SetAutoOptions.
  TLTAutoOptions options = tree.TreeOptions().AutoOptions();
  options.Include(toAutoFreeOnCollapse);
  tree.TreeOptions().SetAutoOptions(options);
  tree.OnFreeNode = [&](TBaseLazyTree*, PLazyNode) { ++freed; };
  for (PLazyNode c = tree.GetFirstChild(parent); c; c = tree.GetNextSibling(c)) {
  }
  tree.ToggleNode(parent);
  EXPECT_FALSE(tree.GetExpanded(parent));
  // With toAutoFreeOnCollapse, collapsing frees every child, and each of the three is reported
  // once through OnFreeNode.
  EXPECT_EQ(freed, 3);
  EXPECT_EQ(parent->FirstChild, nullptr);
  EXPECT_TRUE(tree.GetHasChildren(parent));  // made again on the next expansion
  tree_test::ExpectConsistent(tree);
}

TEST(LazyTreeToggle, FullExpandAndCollapse) {
  TBaseLazyTree tree(nullptr);
  int asked = 0;
  tree.OnExpanding = [&](TBaseLazyTree*, PLazyNode, bool&) { ++asked; };
  tree.FullExpand(nullptr);  // empty: nothing
  EXPECT_EQ(asked, 0);

  // Only levels 0 and 1 get the children flag, and each node asks for 2 children: 2 roots, 4 at
  // level 1 and 8 leaves at level 2.
  tree.OnInitNode = [](TBaseLazyTree* t, PLazyNode, PLazyNode n, TLazyNodeInitStates& s) {
    if (t->GetNodeLevel(n) < 2) s.Include(ivsHasChildren);
  };
  tree.OnInitChildren = [](TBaseLazyTree*, PLazyNode, uint32_t& count) { count = 2; };
  tree.SetRootNodeCount(2);
  tree.FullExpand(nullptr);
  EXPECT_EQ(tree.VisibleCount(), 2u + 4u + 8u);
  // 2 + 4 + 8 = 14, the same total as the visible count above.
  EXPECT_EQ(asked, 14);  // every node, leaves included
  EXPECT_FALSE(tree.TreeStates().Contains(tsExpanding));
  tree_test::ExpectConsistent(tree);

  tree.FullCollapse(nullptr);
  // Collapsing leaves only the 2 root rows visible.
  EXPECT_EQ(tree.VisibleCount(), 2u);
  EXPECT_FALSE(tree.GetExpanded(tree.GetFirst()));

  // A handler may cancel the long operation; the walk stops there.
  asked = 0;
  tree.OnExpanding = [&](TBaseLazyTree* t, PLazyNode, bool&) {
    // The third OnExpanding call cancels the running operation, so no fourth node is asked.
    if (++asked == 3) t->CancelOperation();
  };
  std::vector<TLTOperationKind> operations;
  tree.OnStartOperation = [&](TBaseLazyTree*, TLTOperationKind k) { operations.push_back(k); };
  tree.OnEndOperation = [&](TBaseLazyTree*, TLTOperationKind k) { operations.push_back(k); };
  tree.FullExpand(nullptr);
  EXPECT_EQ(asked, 3);
  // A cancelled walk still reports one start and one end of okExpand.
  EXPECT_EQ(operations, (std::vector<TLTOperationKind>{okExpand, okExpand}));
  EXPECT_FALSE(tree.OperationCanceled());  // reads true only while an operation runs
  // Ending an operation that is not running fails with an assertion.
  EXPECT_THROW(tree.EndOperation(okExpand), EAssertionFailed);
}

TEST(LazyTreeToggle, TheSlideRunsOnlyWithADuration) {
  SlidingTree tree(nullptr);
  int calls = 0;
  auto step = [&](uint32_t, int) {
    ++calls;
    return true;
  };
  // A duration of 0 skips the animation, so the callback is never called.
  tree.Animate(10, 0, step);
  EXPECT_EQ(calls, 0);
  tree.Animate(10, 20, step);
  EXPECT_GE(calls, 2);  // the steps, then the closing call
  EXPECT_FALSE(tree.TreeStates().Contains(tsInAnimation));

  // Toggling with the slide on but a duration of 0 does not slide.
  tree.SetBounds(0, 0, 200, 100);
  tree.SetRootNodeCount(1);
  tree.SetChildCount(tree.GetFirst(), 2);
  // With toAnimatedToggle on, a duration of 0 still makes the toggle happen at once, with no
  // counted steps.
  tree.SetAnimationDuration(0);
  tree.steps = 0;
  TLTAnimationOptions a = tree.TreeOptions().AnimationOptions();
  a.Include(toAnimatedToggle);
  tree.TreeOptions().SetAnimationOptions(a);
  tree.ToggleNode(tree.GetFirst());
  EXPECT_EQ(tree.steps, 0u);
  EXPECT_TRUE(tree.GetExpanded(tree.GetFirst()));
  // A nonzero duration makes the following collapse slide, which the wrapper records in steps.
  tree.SetAnimationDuration(30);
  tree.ToggleNode(tree.GetFirst());
  EXPECT_GT(tree.steps, 0u);
  EXPECT_FALSE(tree.GetExpanded(tree.GetFirst()));
}

namespace {

using Slide = TBaseLazyTree::TToggleAnimationData;

}  // namespace

// Worked rows of 18: A 0–18, B 18–36, C 36–54, D from 54. Opening C adds two rows, 36 pixels, so
// the rows from 54 down to the height of 200 slide down by 36. With the children above, A and B
// (0–36) move up by 36. In the advanced case with a height of 60, the two areas share the 36 as 31
// up and 5 down.
TEST(LazyTreeToggle, TheSlidePlanFollowsTheRowsAToggleMoves) {
  // Each case clicks the expand button of a node in a shown tree (rows of 18,
  // A B C D E at the top level, C with two children) and reads the slide's plan.
  struct Case {
    const char* name;
    int height;
    TLTAnimationOptions animation;
    TLTPaintOptions paint;
    bool cExpandedAndScrolled;  // C open and the view scrolled by 26
    TRect r1;
    TBaseLazyTree::TSlideMode mode1;
    int distance1;
    TRect r2;
    TBaseLazyTree::TSlideMode mode2;
    int distance2;
  };
  using T = TBaseLazyTree;
  // Scrolled case: with C open the content is 126 high (7 rows) and the offset is 26, so C shows
  // at 10–28. After the collapse the 90 pixels of content fit in 100, so the area from 0 to 28
  // slides down by the 26 it was scrolled.
  const std::vector<Case> cases = {
      {"expanding: the rows below slide down", 200, {toAnimatedToggle}, {}, false, Rect(0, 54, 300, 200),
       T::smScrollDown, 36, TRect{}, T::smNoScroll, 0},
      {"advanced, the children do not fit below: the rows above move up, those below down", 60,
       {toAnimatedToggle, toAdvancedAnimatedToggle}, {}, false, Rect(0, 0, 300, 55), T::smScrollUp, 31,
       Rect(0, 55, 300, 60), T::smScrollDown, 5},
      {"children above: the rows above the node move up", 200, {toAnimatedToggle}, {toChildrenAbove}, false,
       Rect(0, 0, 300, 36), T::smScrollUp, 36, TRect{}, T::smNoScroll, 0},
      {"advanced collapse near the end of a scrolled view: the rows down to the node slide down", 100,
       {toAnimatedToggle, toAdvancedAnimatedToggle}, {}, true, Rect(0, 0, 300, 28), T::smScrollDown, 26,
       TRect{}, T::smNoScroll, 0},
  };
  for (const Case& c : cases) {
    // Names the failing case in every message that follows.
    SCOPED_TRACE(c.name);
    tree_test::ShownTree s(c.height);
    s.tree->TreeOptions().SetPaintOptions(s.tree->TreeOptions().PaintOptions() + c.paint);
    if (c.cExpandedAndScrolled) {
      s.tree->ToggleNode(s["C"]);
      s.tree->SetOffsetY(-26);
    }
    s.tree->TreeOptions().SetAnimationOptions(c.animation);
    // Any nonzero duration lets the slide run, so its plan gets filled in.
    s.tree->SetAnimationDuration(1);
    const bool wasExpanded = s.tree->GetExpanded(s["C"]);
    s.Click(s.Button(s["C"]));
    // The click on the button toggled C whichever way it stood.
    EXPECT_NE(s.tree->GetExpanded(s["C"]), wasExpanded);
    const Slide& d = s.tree->ToggleAnimationData();
    // The areas span the client width of the moment (a vertical bar comes and goes).
    auto rows = [](const TRect& r) { return std::make_pair(r.Top, r.Bottom); };
    EXPECT_EQ(rows(d.R1), rows(c.r1));
    EXPECT_EQ(d.Mode1, c.mode1);
    EXPECT_EQ(d.Distance1, c.distance1);
    EXPECT_EQ(rows(d.R2), rows(c.r2));
    EXPECT_EQ(d.Mode2, c.mode2);
    EXPECT_EQ(d.Distance2, c.distance2);
  }
}
