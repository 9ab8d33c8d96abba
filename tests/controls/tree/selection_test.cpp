// The selection array, its constraints and ranges, clicks, the rubber band,
// delayed change reports and the editing flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "platform/ui/application.h"
#include "platform/ui/timer.h"
#include "tests/controls/tree/tree_check.h"

namespace {

// Every text is 40 pixels wide; the band is started as a mouse press would.
class BandTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::AddToSelection;
  using TBaseLazyTree::HandleClickSelection;
  using TBaseLazyTree::HandleDrawSelection;
  using TBaseLazyTree::SelectNodes;
  using TBaseLazyTree::TBaseLazyTree;
  using TBaseLazyTree::ToggleSelection;
  using TBaseLazyTree::UnselectNodes;
  using TBaseLazyTree::UpdateSelectionRect;
  // Every node and column reports the same width, so in TheRubberBand only the x position decides
  // a hit. A band reaching back to x 35 overlaps the texts, while one from 150 to 160 stays right
  // of them.
  int DoGetNodeWidth(PLazyNode, TColumnIndex, TCanvas*) override { return 40; }
  // The press is recorded as a zero-size rectangle, and the previous band is emptied so the first
  // drag has no earlier area to compare with. The shift state is kept because Ctrl makes the band
  // toggle instead of select, and the tree is then put into tsDrawSelecting.
  void StartBand(int x, int y, TShiftState shift) {
    FNewSelRect = Rect(x, y, x, y);
    FLastSelRect = TRect{};
    FDrawSelShiftState = shift;
    DoStateChange({tsDrawSelecting});
  }
  // The && means HandleDrawSelection runs only when UpdateSelectionRect reports true, so a false
  // result can come from either step.
  bool DragBand(int x, int y) { return UpdateSelectionRect(x, y) && HandleDrawSelection(x, y); }
};

// Collects the top-level nodes in sibling order; tests index into it by position.
std::vector<PLazyNode> Roots(TBaseLazyTree& t) {
  std::vector<PLazyNode> out;
  for (PLazyNode n = t.GetFirst(); n; n = t.GetNextSibling(n)) out.push_back(n);
  return out;
}

// Goes through the options setter, so the side effects of a change (such as clearing the selection
// when a constraint is added) happen as they would for a user.
void SetSelectionOptions(TBaseLazyTree& t, TLTSelectionOptions o) { t.TreeOptions().SetSelectionOptions(o); }

}  // namespace

TEST(LazyTreeSelection, TheArrayStaysSortedAndEachNodeIsInItOnce) {
  BandTree tree(nullptr);
  SetSelectionOptions(tree, {toMultiSelect});
  tree.SetRootNodeCount(50);
  std::vector<PLazyNode> roots = Roots(tree);
  int added = 0;
  tree.OnAddToSelection = [&](TBaseLazyTree*, PLazyNode) { ++added; };
  // Seven calls but only five distinct nodes, since 4 and 17 come twice; a repeat neither fires
  // OnAddToSelection again nor adds a second entry.
  for (int i : {31, 4, 17, 4, 49, 0, 17}) tree.SetSelected(roots[size_t(i)], true);
  EXPECT_EQ(added, 5);
  EXPECT_EQ(tree.SelectedCount(), 5u);
  // The range 40..45 includes both ends: 6 new nodes plus the earlier 5 make 11.
  tree.SelectNodes(roots[40], roots[45], true);
  EXPECT_EQ(tree.SelectedCount(), 11u);
  const std::vector<PLazyNode> sorted = tree.GetSortedSelection(false);
  EXPECT_EQ(sorted.size(), 11u);
  // Checks every root both ways: a node has vsSelected exactly when it appears once in the sorted
  // array.
  for (PLazyNode n : roots)
    EXPECT_EQ(n->States.Contains(vsSelected), std::count(sorted.begin(), sorted.end(), n) == 1);
  tree.SetSelected(roots[4], false);
  EXPECT_EQ(tree.SelectedCount(), 10u);
  // A null node breaks AddToSelection's precondition and raises EAssertionFailed.
  EXPECT_THROW(tree.AddToSelection(nullptr), EAssertionFailed);
}

TEST(LazyTreeSelection, LevelAndSiblingConstraints) {
  BandTree tree(nullptr);
  tree.SetRootNodeCount(2);
  std::vector<PLazyNode> roots = Roots(tree);
  for (PLazyNode r : roots) {
    tree.SetChildCount(r, 2);
    tree.SetExpanded(r, true);
  }
  SetSelectionOptions(tree, {toMultiSelect, toLevelSelectConstraint});
  tree.SetSelected(roots[0], true);
  // This child sits one level below roots[0], the first selected node, so the level constraint
  // rejects it.
  tree.SetSelected(tree.GetFirstChild(roots[1]), true);  // another level: ignored
  EXPECT_EQ(tree.SelectedCount(), 1u);
  tree.SetSelected(roots[1], true);
  EXPECT_EQ(tree.SelectedCount(), 2u);

  // Shift-selecting across parents keeps to the anchor's siblings.
  SetSelectionOptions(tree, {toMultiSelect, toSiblingSelectConstraint});
  EXPECT_EQ(tree.SelectedCount(), 0u);  // adding a constraint clears
  PLazyNode a1 = tree.GetFirstChild(roots[0]);
  // The focus is set before the click is handled, because Shift ranges start from the focused
  // node.
  tree.SetFocusedNode(a1);  // as a click does first
  tree.HandleClickSelection(nullptr, a1, 0, false);
  // The range would reach into roots[1]'s children, but it is cut back to a1's siblings, so both
  // children of roots[0] end up selected.
  tree.HandleClickSelection(a1, tree.GetLastChild(roots[1]), ssShift, false);
  EXPECT_EQ(tree.GetSortedSelection(false), (std::vector<PLazyNode>{a1, tree.GetLastChild(roots[0])}));

  // A locked selection ignores everything.
  tree.SetSelectionLocked(true);
  tree.ClearSelection();
  tree.SelectNodes(roots[0], roots[1], false);
  EXPECT_EQ(tree.SelectedCount(), 2u);
}

TEST(LazyTreeSelection, ClicksAndRanges) {
  BandTree tree(nullptr);
  SetSelectionOptions(tree, {toMultiSelect});
  tree.SetRootNodeCount(6);
  std::vector<PLazyNode> r = Roots(tree);
  tree.HandleClickSelection(nullptr, r[1], 0, false);
  EXPECT_EQ(tree.FocusedNode(), r[1]);  // the first selected node takes the focus
  // Shift from r[1] to r[4] selects r[1] through r[4], four nodes in all.
  tree.HandleClickSelection(r[1], r[4], ssShift, false);
  EXPECT_EQ(tree.SelectedCount(), 4u);
  tree.HandleClickSelection(r[4], r[2], ssCtrl, false);  // deselects
  EXPECT_FALSE(tree.GetSelected(r[2]));
  // With the last argument true, r[3] is selected now and tsToggleFocusedSelection remains set, so
  // the release of the button can finish the toggle.
  tree.HandleClickSelection(r[4], r[3], ssCtrl, true);  // waits for the release
  EXPECT_TRUE(tree.GetSelected(r[3]));
  EXPECT_TRUE(tree.TreeStates().Contains(tsToggleFocusedSelection));

  tree.ClearSelection();
  tree.SetSelected(r[2], true);  // the anchor
  // r[2] was already selected and stays selected, so the whole range r[0]..r[4] ends up selected
  // rather than each node being flipped.
  tree.ToggleSelection(r[0], r[4]);
  EXPECT_EQ(tree.GetSortedSelection(false), (std::vector<PLazyNode>{r[0], r[1], r[2], r[3], r[4]}));
  tree.UnselectNodes(r[1], r[3]);
  EXPECT_EQ(tree.GetSortedSelection(false), (std::vector<PLazyNode>{r[0], r[4]}));
}

TEST(LazyTreeSelection, AlwaysSelectNodePreparesTheNextNode) {
  BandTree tree(nullptr);
  SetSelectionOptions(tree, {toAlwaysSelectNode});
  tree.SetRootNodeCount(3);
  std::vector<PLazyNode> r = Roots(tree);
  tree.SetSelected(r[1], true);
  // After this, nothing is selected; toAlwaysSelectNode does not refill the selection until
  // EnsureNodeSelected is called.
  tree.SetSelected(r[1], false);
  EXPECT_TRUE(tree.GetSelected(r[2]) == false);
  tree.EnsureNodeSelected();
  EXPECT_TRUE(tree.GetSelected(r[2]));

  // Collapsing the parent of the only selected node selects the parent.
  tree.SetChildCount(r[0], 1);
  tree.SetExpanded(r[0], true);
  tree.SetSelected(tree.GetFirstChild(r[0]), true);
  // Collapsing hides the only selected node; its parent takes over, and the count stays 1.
  tree.SetExpanded(r[0], false);
  EXPECT_TRUE(tree.GetSelected(r[0]));
  EXPECT_EQ(tree.SelectedCount(), 1u);
}

TEST(LazyTreeSelection, TheRubberBand) {
  BandTree tree(nullptr);
  tree.SetBounds(0, 0, 200, 200);
  SetSelectionOptions(tree, {toMultiSelect});
  tree.SetRootNodeCount(6);
  std::vector<PLazyNode> r = Roots(tree);
  // From right of the first row's text, left and down over four rows.
  tree.StartBand(100, 5, 0);
  // Rows are 18 pixels high, so y = 3*18+5 = 59 falls in the fourth row (54..71). The band covers
  // rows 0 to 3, and x 35 reaches into their texts.
  EXPECT_TRUE(tree.DragBand(35, 3 * 18 + 5));
  EXPECT_EQ(tree.GetSortedSelection(false), (std::vector<PLazyNode>{r[0], r[1], r[2], r[3]}));
  // Back up: the rows it left are deselected.
  EXPECT_TRUE(tree.DragBand(35, 18 + 5));
  EXPECT_EQ(tree.GetSortedSelection(false), (std::vector<PLazyNode>{r[0], r[1]}));
  // Right of the texts nothing is hit.
  tree.ClearSelection();
  tree.StartBand(150, 5, 0);
  EXPECT_FALSE(tree.DragBand(160, 80));
  EXPECT_EQ(tree.SelectedCount(), 0u);

  // With Ctrl the band toggles what it sweeps.
  tree.SetSelected(r[1], true);
  tree.StartBand(100, 5, ssCtrl);
  // y = 41 covers rows 0 to 2. With Ctrl each swept row flips: r[0] and r[2] turn on and r[1]
  // turns off.
  EXPECT_TRUE(tree.DragBand(35, 2 * 18 + 5));
  EXPECT_EQ(tree.GetSortedSelection(false), (std::vector<PLazyNode>{r[0], r[2]}));
}

TEST(LazyTreeChanges, DelayedReportsComeOnceForTheLastNode) {
  plat::FakeTimers clock;
  BandTree tree(nullptr);
  SetSelectionOptions(tree, {toMultiSelect});
  tree.SetRootNodeCount(3);
  std::vector<PLazyNode> r = Roots(tree);
  std::vector<PLazyNode> reported;
  tree.OnChange = [&](TBaseLazyTree*, PLazyNode n) { reported.push_back(n); };
  // With a 50 ms delay, the three selections below are held back and reported only once, for the
  // last node changed (r[2]).
  tree.ChangeDelay = 50;
  for (PLazyNode n : r) tree.SetSelected(n, true);
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(tree.TreeStates().Contains(tsChangePending));
  clock.Advance(50);
  EXPECT_EQ(reported, (std::vector<PLazyNode>{r[2]}));
  // Synchronous mode reports at once.
  reported.clear();
  // Between BeginSynch and EndSynch the change is reported at once, without waiting for the timer.
  tree.BeginSynch();
  tree.SetSelected(r[0], false);
  tree.EndSynch();
  EXPECT_EQ(reported, (std::vector<PLazyNode>{r[0]}));
}

TEST(LazyTreeChanges, StructureChangesAccumulateTheirReasons) {
  BandTree tree(nullptr);
  std::vector<TChangeReason> reasons;
  tree.OnStructureChange = [&](TBaseLazyTree*, PLazyNode, TChangeReason r) { reasons.push_back(r); };
  tree.SetRootNodeCount(2);
  // Drops the reports that SetRootNodeCount made, so only the updated block is counted.
  reasons.clear();
  tree.BeginUpdate();
  tree.AddChild(nullptr);
  tree.DeleteNode(tree.GetFirst());
  tree.EndUpdate();
  // The add and the delete inside BeginUpdate/EndUpdate are reported together as one
  // crAccumulated.
  EXPECT_EQ(reasons, (std::vector<TChangeReason>{crAccumulated}));
}
