// Update and synchronous brackets, validation, re-initialisation and reset.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "tests/controls/tree/tree_check.h"

using tree_test::ExpectConsistent;

// Nested BeginUpdate calls report usBegin only on the first call. Each inner Begin and each
// non-final End reports usUpdate, and the outermost End reports usEnd.
TEST(LazyTreeUpdates, BracketNotificationsInOrder) {
  TBaseLazyTree tree(nullptr);
  std::vector<TLTUpdateState> states;
  tree.OnUpdating = [&](TBaseLazyTree*, TLTUpdateState s) { states.push_back(s); };
  tree.BeginUpdate();
  tree.BeginUpdate();
  tree.EndUpdate();
  // Begin gives usBegin, Begin gives usUpdate, and End (depth 2 to 1) gives usUpdate.
  EXPECT_EQ(states, (std::vector<TLTUpdateState>{usBegin, usUpdate, usUpdate}));
  tree.EndUpdate();
  EXPECT_EQ(states.back(), usEnd);
  EXPECT_FALSE(tree.TreeStates().Contains(tsUpdating));
  // An unmatched end keeps the count at 0 and still reports the end.
  tree.EndUpdate();
  EXPECT_EQ(tree.UpdateCount(), 0u);
  EXPECT_EQ(states.back(), usEnd);

  states.clear();
  // Synch brackets nest the same way, with tsSynchMode held until the outermost EndSynch.
  tree.BeginSynch();
  tree.BeginSynch();
  EXPECT_TRUE(tree.TreeStates().Contains(tsSynchMode));
  tree.EndSynch();
  tree.EndSynch();
  EXPECT_FALSE(tree.TreeStates().Contains(tsSynchMode));
  EXPECT_EQ(states, (std::vector<TLTUpdateState>{usBeginSynch, usSynch, usSynch, usEndSynch}));
}

// Structure changes made inside update brackets are held back. The outermost EndUpdate reports
// them as one crAccumulated change for a, not one change per AddChild.
TEST(LazyTreeUpdates, PendingReportsComeAtTheOutermostEnd) {
  TBaseLazyTree tree(nullptr);
  std::vector<std::pair<PLazyNode, TChangeReason>> changes;
  tree.OnStructureChange = [&](TBaseLazyTree*, PLazyNode n, TChangeReason r) { changes.emplace_back(n, r); };
  tree.BeginUpdate();
  PLazyNode a = tree.AddChild(nullptr);
  tree.BeginUpdate();
  tree.AddChild(a);
  tree.EndUpdate();
  EXPECT_TRUE(changes.empty());
  tree.EndUpdate();
  EXPECT_EQ(changes, (std::vector<std::pair<PLazyNode, TChangeReason>>{{a, crAccumulated}}));
  // A synchronous bracket delivers what is pending at once.
  changes.clear();
  tree.BeginUpdate();
  tree.AddChild(a);
  tree.BeginSynch();
  // Opening a synch bracket inside an update delivers the pending change at once, so closing both
  // brackets adds nothing more.
  EXPECT_EQ(changes.size(), 1u);
  tree.EndSynch();
  tree.EndUpdate();
  EXPECT_EQ(changes.size(), 1u);
  tree.OnStructureChange = nullptr;
}

TEST(LazyTreeUpdates, OnlyTheMainThreadMayOpenAnUpdate) {
  TBaseLazyTree tree(nullptr);
  std::string message;
  // BeginUpdate off the main thread throws. The exception is caught inside the thread, because an
  // exception that escapes a std::thread function ends the program.
  std::thread([&] {
    try {
      tree.BeginUpdate();
    } catch (const EAssertionFailed& e) {
      message = e.what();
    }
  }).join();
  EXPECT_EQ(message, "UI controls like TBaseLazyTree should only be manipulated through the main thread.");
  EXPECT_EQ(tree.UpdateCount(), 0u);
}

TEST(LazyTreeUpdates, ReinitialisingAndResetting) {
  TBaseLazyTree tree(nullptr);
  std::vector<bool> reinit;
  tree.OnInitNode = [&](TBaseLazyTree*, PLazyNode parent, PLazyNode, TLazyNodeInitStates& s) {
    reinit.push_back(s.Contains(ivsReInit));
    // Only top-level nodes, whose parent arrives as null, get the children flag.
    if (!parent) s.Include(ivsHasChildren);
  };
  uint32_t children = 2;
  tree.OnInitChildren = [&](TBaseLazyTree*, PLazyNode, uint32_t& count) { count = children; };
  tree.SetRootNodeCount(2);
  PLazyNode a = tree.GetFirstNoInit(), b = a->NextSibling;
  tree.ReinitNode(b, false);
  EXPECT_TRUE(reinit.empty());  // never initialised: left for later
  tree.ValidateNode(a, true);
  EXPECT_EQ(a->ChildCount, 2u);
  // Recursive validation initialises a and its two children for the first time, so none of them
  // carries ivsReInit.
  EXPECT_EQ(reinit, (std::vector<bool>{false, false, false}));
  reinit.clear();
  children = 1;
  // Non-recursive validation of the top level initialises only b (a is already done) and creates
  // none of b's children.
  tree.ValidateChildren(nullptr, false);
  EXPECT_EQ(b->ChildCount, 0u);  // only the top level
  EXPECT_EQ(reinit, (std::vector<bool>{false}));
  reinit.clear();
  tree.ValidateChildren(b, false);
  EXPECT_EQ(b->ChildCount, 1u);
  EXPECT_EQ(reinit, (std::vector<bool>{false}));
  reinit.clear();
  // A recursive reinit covers b and its one child, and both come flagged ivsReInit.
  tree.ReinitNode(b, true);
  EXPECT_EQ(reinit, (std::vector<bool>{true, true}));
  ExpectConsistent(tree);

  std::vector<PLazyNode> reset;
  tree.OnResetNode = [&](TBaseLazyTree*, PLazyNode n) { reset.push_back(n); };
  // OnResetNode is called only for b, even though b had a child. Afterwards b is uninitialised and
  // has no children.
  tree.ResetNode(b);
  EXPECT_EQ(reset, (std::vector<PLazyNode>{b}));
  EXPECT_FALSE(b->States.Contains(vsInitialized));
  EXPECT_EQ(b->FirstChild, nullptr);
  ExpectConsistent(tree);
  tree.ResetNode(nullptr);
  EXPECT_EQ(tree.RootNodeCount(), 0u);
}

// With toVariableNodeHeight, OnMeasureItem is asked only once. A later change to the height is
// seen only after ReinitNode clears the measurement.
TEST(LazyTreeUpdates, AMeasuredNodeIsNotMeasuredAgain) {
  TBaseLazyTree tree(nullptr);
  TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
  misc.Include(toVariableNodeHeight);
  tree.TreeOptions().SetMiscOptions(misc);
  int height = 30;
  tree.OnMeasureItem = [&](TBaseLazyTree*, TCanvas*, PLazyNode, int& h) { h = height; };
  PLazyNode n = tree.AddChild(nullptr);
  EXPECT_EQ(tree.GetNodeHeight(n), 30u);
  height = 50;
  EXPECT_EQ(tree.GetNodeHeight(n), 30u);
  tree.ReinitNode(n, false);
  EXPECT_EQ(tree.GetNodeHeight(n), 50u);
  ExpectConsistent(tree);
}
