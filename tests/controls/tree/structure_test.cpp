// Adding, inserting, deleting, moving and copying nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "tests/controls/tree/tree_check.h"

using tree_test::ExpectConsistent;
using tree_test::Names;

namespace {

// Exposes DoStateChange and adds helpers: SetOption adds a single misc or selection option, and
// Record logs every structure change.
class TestTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  // The tree reports its clearing while it is destroyed, after this part is gone.
  ~TestTree() override { OnStructureChange = nullptr; }
  using TBaseLazyTree::DoStateChange;
  void SetOption(TLTMiscOption o) {
    // The setter takes a whole set, so the current set is read, extended and written back; setting
    // o alone would drop options already set.
    TLTMiscOptions m = TreeOptions().MiscOptions();
    m.Include(o);
    TreeOptions().SetMiscOptions(m);
  }
  void SetOption(TLTSelectionOption o) {
    TLTSelectionOptions s = TreeOptions().SelectionOptions();
    s.Include(o);
    TreeOptions().SetSelectionOptions(s);
  }
  // Kept in the order reported. A nullptr node in an entry stands for the root, as the
  // expectations use it.
  std::vector<std::pair<PLazyNode, TChangeReason>> changes;
  void Record() {
    OnStructureChange = [this](TBaseLazyTree*, PLazyNode n, TChangeReason r) { changes.emplace_back(n, r); };
  }
};

// root: A (expanded: A1, A2 (expanded: A2a, A2b), A3), B (collapsed: B1, B2), C
struct Fixture {
  // The tree holds 10 nodes below the root (A, A1, A2, A2a, A2b, A3, B, B1, B2, C), the count the
  // refused-copy test checks.
  TestTree tree{nullptr};
  Names names;
  Fixture() {
    tree.SetRootNodeCount(3);
    // The root's children are reached through GetFirstNoInit and raw sibling links, so naming them
    // does not initialize them.
    PLazyNode a = tree.GetFirstNoInit(), b = a->NextSibling, c = b->NextSibling;
    names.Add(a, "A");
    names.Add(b, "B");
    names.Add(c, "C");
    Children(a, {"A1", "A2", "A3"});
    Children(names["A2"], {"A2a", "A2b"});
    Children(b, {"B1", "B2"});
    tree.SetExpanded(a, true);
    tree.SetExpanded(names["A2"], true);
  }
  void Children(PLazyNode n, std::vector<std::string> labels) {
    // Creates exactly labels.size() children and names them in sibling order. The node must have
    // no children yet, or the names would shift.
    tree.SetChildCount(n, uint32_t(labels.size()));
    PLazyNode c = n->FirstChild;
    for (const std::string& l : labels) {
      names.Add(c, l);
      c = c->NextSibling;
    }
  }
  std::string ChildrenOf(PLazyNode n) {
    // Names the direct children, separated by spaces, such as "N0 A B C".
    return names.Walk(n->FirstChild, [](PLazyNode x) { return x->NextSibling; });
  }
  std::string All() {
    // Walks every node in tree order, including children of collapsed nodes: "A B B1 B2 C" lists
    // B's children though B is collapsed.
    return names.Walk(tree.GetFirstNoInit(), [this](PLazyNode x) { return tree.GetNextNoInit(x); });
  }
};

}  // namespace

TEST(LazyTreeStructure, AddChildToTheRoot) {
  TestTree tree(nullptr);
  tree.Record();
  // A null parent means the root. The root's TotalCount of 2 counts the root itself plus the new
  // child.
  PLazyNode n = tree.AddChild(nullptr, nullptr);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Index, 0u);
  EXPECT_TRUE(tree.RootNode()->States.Contains(vsHasChildren));
  EXPECT_EQ(tree.RootNode()->ChildCount, 1u);
  EXPECT_EQ(tree.RootNode()->TotalCount, 2u);
  EXPECT_EQ(tree.changes, (std::vector<std::pair<PLazyNode, TChangeReason>>{{nullptr, crChildAdded}}));
  ExpectConsistent(tree);
}

TEST(LazyTreeStructure, AddChildWithUserDataNeedsRoomForIt) {
  TestTree tree(nullptr);
  int value = 7;
  PLazyNode n = tree.AddChild(nullptr, &value);
  // The user data pointer lands in the node's data as its first pointer-sized slot, and the node
  // is marked for a free-node call.
  EXPECT_EQ(*static_cast<int**>(tree.GetNodeData(n))[0], 7);
  EXPECT_TRUE(n->States.Contains(vsOnFreeNodeCallRequired));

  TestTree none(nullptr);
  none.SetNodeDataSize(0);
  // With no room for the data the assertion fires after the child was added: ChildCount is 1, the
  // flag is unset, and UpdateCount back at 0 shows the update was closed despite the throw.
  EXPECT_THROW(none.AddChild(nullptr, &value), EAssertionFailed);
  EXPECT_EQ(none.RootNode()->ChildCount, 1u);
  EXPECT_FALSE(none.GetFirstNoInit()->States.Contains(vsOnFreeNodeCallRequired));
  EXPECT_EQ(none.UpdateCount(), 0u);
}

TEST(LazyTreeStructure, InsertNodeBeforeAndAfterRenumbers) {
  Fixture f;
  // Inserting before a null target puts the new node first among the root's children.
  PLazyNode first = f.tree.InsertNode(nullptr, amInsertBefore);
  f.names.Add(first, "N0");
  EXPECT_EQ(f.ChildrenOf(f.tree.RootNode()), "N0 A B C");
  PLazyNode a2 = f.names["A2"];
  f.tree.Record();
  PLazyNode after = f.tree.InsertNode(a2, amInsertAfter);
  f.names.Add(after, "X");
  EXPECT_EQ(f.ChildrenOf(f.names["A"]), "A1 A2 X A3");
  EXPECT_EQ(after->Index, a2->Index + 1);
  // Indexes are renumbered behind the insert: X takes A2's index plus 1, and A3 moves from 2 to 3.
  EXPECT_EQ(f.names["A3"]->Index, 3u);
  PLazyNode before = f.tree.InsertNode(f.names["A1"], amInsertBefore);
  f.names.Add(before, "Y");
  EXPECT_EQ(f.ChildrenOf(f.names["A"]), "Y A1 A2 X A3");
  PLazyNode child = f.tree.InsertNode(f.names["B"], amAddChildFirst);
  f.names.Add(child, "Z");
  EXPECT_EQ(f.ChildrenOf(f.names["B"]), "Z B1 B2");
  // amNoWhere inserts nothing and reports nothing, so exactly three changes remain, one each for
  // X, Y and Z.
  EXPECT_EQ(f.tree.InsertNode(a2, amNoWhere), nullptr);
  ASSERT_EQ(f.tree.changes.size(), 3u);
  EXPECT_EQ(f.tree.changes[0], std::make_pair(after, crNodeAdded));
  EXPECT_FALSE(after->States.Contains(vsInitialized));
  ExpectConsistent(f.tree);
}

TEST(LazyTreeStructure, DeleteNodeKeepsTheSums) {
  Fixture f;
  // Deleting A2 takes A2a and A2b with it, and A3's index drops from 2 to 1.
  f.tree.DeleteNode(f.names["A2"]);
  EXPECT_EQ(f.ChildrenOf(f.names["A"]), "A1 A3");
  EXPECT_EQ(f.names["A3"]->Index, 1u);
  ExpectConsistent(f.tree);
  f.tree.DeleteNode(f.names["B"]);
  EXPECT_EQ(f.All(), "A A1 A3 C");
  ExpectConsistent(f.tree);
  f.tree.DeleteNode(f.names["A1"]);
  f.tree.DeleteNode(f.names["A3"]);
  // Once A's last child is gone, A loses both the children flag and the expanded state.
  EXPECT_FALSE(f.names["A"]->States.Contains(vsHasChildren));
  EXPECT_FALSE(f.names["A"]->States.Contains(vsExpanded));
  ExpectConsistent(f.tree);
}

TEST(LazyTreeStructure, DeleteChildrenOfANodeWithOnlyTheFlag) {
  TestTree tree(nullptr);
  tree.SetRootNodeCount(1);
  PLazyNode n = tree.GetFirst();
  tree.SetHasChildren(n, true);
  tree.Record();
  // The node only had the children flag and no actual children. With true the flag is cleared, and
  // nothing is reported because no node was removed.
  tree.DeleteChildren(n, true);
  EXPECT_FALSE(n->States.Contains(vsHasChildren));
  EXPECT_TRUE(tree.changes.empty());
  ExpectConsistent(tree);
}

TEST(LazyTreeStructure, DeleteChildrenOfAnExpandedNode) {
  Fixture f;
  f.tree.Record();
  // With false A keeps its children flag. Visible are A, B and C, with B collapsed, which makes 3;
  // the last change names A.
  f.tree.DeleteChildren(f.names["A"], false);
  EXPECT_EQ(f.All(), "A B B1 B2 C");
  EXPECT_TRUE(f.names["A"]->States.Contains(vsHasChildren));
  EXPECT_EQ(f.tree.VisibleCount(), 3u);
  ASSERT_FALSE(f.tree.changes.empty());
  EXPECT_EQ(f.tree.changes.back().first, f.names["A"]);
  ExpectConsistent(f.tree);
}

TEST(LazyTreeStructure, DeletingWhileIteratingIsRefused) {
  Fixture f;
  // The iterating state is set by hand to check the guard, and cleared afterwards so the
  // consistency check runs on a normal tree.
  f.tree.DoStateChange({tsIterating});
  try {
    f.tree.DeleteNode(f.names["A1"]);
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "Deleting nodes during tree iteration leads to invalid pointers.");
  }
  f.tree.DoStateChange({}, {tsIterating});
  ExpectConsistent(f.tree);
}

TEST(LazyTreeStructure, ClearEmptiesAPendingCut) {
  Fixture f;
  f.tree.DoStateChange({tsCutPending});
  f.tree.Clear();
  EXPECT_FALSE(f.tree.TreeStates().Contains(tsCutPending));
  EXPECT_EQ(f.tree.TotalCount(), 0u);
  EXPECT_EQ(f.tree.VisibleCount(), 0u);
  // Clear leaves no counted nodes, and the root's TotalHeight ends at 18.
  EXPECT_EQ(f.tree.RootNode()->TotalHeight, 18u);
  ExpectConsistent(f.tree);

  // An empty tree has nothing to clear and reports nothing.
  TestTree empty(nullptr);
  empty.Record();
  int updates = 0;
  empty.OnUpdating = [&](TBaseLazyTree*, TLTUpdateState) { ++updates; };
  empty.Clear();
  EXPECT_TRUE(empty.changes.empty());
  EXPECT_EQ(updates, 0);
}

TEST(LazyTreeStructure, DeletingTheFocusedNodeAndTheRangeAnchor) {
  Fixture f;
  std::vector<PLazyNode> focus;
  f.tree.OnFocusChanged = [&](TBaseLazyTree*, PLazyNode n, TColumnIndex) { focus.push_back(n); };
  // Selecting A1 also focuses it. Deleting it reports focus moving to nullptr and empties the
  // selection.
  f.tree.SetSelected(f.names["A1"], true);
  EXPECT_EQ(f.tree.FocusedNode(), f.names["A1"]);
  f.tree.DeleteNode(f.names["A1"]);
  EXPECT_EQ(f.tree.FocusedNode(), nullptr);
  EXPECT_EQ(f.tree.SelectedCount(), 0u);
  EXPECT_EQ(focus, (std::vector<PLazyNode>{f.names["A1"], nullptr}));
  EXPECT_EQ(f.tree.GetFirstSelected(), nullptr);
}

TEST(LazyTreeStructure, DeleteSelectedNodesTakesSubtreesOnce) {
  Fixture f;
  f.tree.SetOption(toMultiSelect);
  // A2a lies inside the selected A2 and goes with it, so no subtree is deleted twice; B2 becomes
  // index 0.
  for (const char* n : {"A2", "A2a", "A3", "B1", "C"}) f.tree.SetSelected(f.names[n], true);
  f.tree.DeleteSelectedNodes();
  EXPECT_EQ(f.All(), "A A1 B B2");
  EXPECT_EQ(f.names["B2"]->Index, 0u);
  EXPECT_EQ(f.tree.SelectedCount(), 0u);
  ExpectConsistent(f.tree);
}

TEST(LazyTreeStructure, ChangesInsideAnUpdateAreReportedOnceAtTheEnd) {
  TestTree tree(nullptr);
  tree.Record();
  tree.BeginUpdate();
  tree.AddChild(nullptr);
  tree.AddChild(nullptr);
  EXPECT_TRUE(tree.changes.empty());
  tree.EndUpdate();
  // Both additions are held back until EndUpdate, which reports a single accumulated change for
  // the root.
  EXPECT_EQ(tree.changes, (std::vector<std::pair<PLazyNode, TChangeReason>>{{nullptr, crAccumulated}}));
}

TEST(LazyTreeStructure, ReadOnlyTreeRefusesEveryChange) {
  Fixture f;
  f.tree.SetOption(toReadOnly);
  const std::string before = f.All();
  // With toReadOnly each structural call changes nothing: adding and copying return nullptr, and
  // the walk stays the same.
  EXPECT_EQ(f.tree.AddChild(nullptr), nullptr);
  EXPECT_EQ(f.tree.InsertNode(f.names["A"], amInsertAfter), nullptr);
  f.tree.DeleteNode(f.names["A1"]);
  f.tree.DeleteChildren(f.names["A"]);
  f.tree.Clear();
  f.tree.MoveTo(f.names["C"], f.names["A"], amAddChildFirst, false);
  EXPECT_EQ(f.tree.CopyTo(f.names["C"], f.names["A"], amAddChildFirst, false), nullptr);
  f.tree.SetChildCount(f.names["C"], 5);
  EXPECT_EQ(f.All(), before);
}

TEST(LazyTreeStructure, MoveWithinTheTree) {
  Fixture f;
  std::vector<PLazyNode> moved;
  // OnNodeMoved fires once, for A2 only, not for the children moving with it.
  f.tree.OnNodeMoved = [&](TBaseLazyTree*, PLazyNode n) { moved.push_back(n); };
  f.tree.MoveTo(f.names["A2"], f.names["B"], amAddChildLast, false);
  EXPECT_EQ(f.ChildrenOf(f.names["A"]), "A1 A3");
  EXPECT_EQ(f.ChildrenOf(f.names["B"]), "B1 B2 A2");
  EXPECT_EQ(moved, (std::vector<PLazyNode>{f.names["A2"]}));
  ExpectConsistent(f.tree);
  f.tree.MoveTo(f.names["B"], f.names["A1"], amInsertBefore, false);
  EXPECT_EQ(f.ChildrenOf(f.names["A"]), "B A1 A3");
  ExpectConsistent(f.tree);
  // Nil target: first child of the root.
  f.tree.MoveTo(f.names["C"], static_cast<PLazyNode>(nullptr), amInsertAfter, false);
  EXPECT_EQ(f.ChildrenOf(f.tree.RootNode()), "C A");
  ExpectConsistent(f.tree);
}

TEST(LazyTreeStructure, MoveIntoItsOwnSubtreeFailsUnchanged) {
  Fixture f;
  const std::string before = f.All();
  try {
    // A2a lies inside A, so the move throws ELazyTreeError with help context 2001, and the tree is
    // left as it was.
    f.tree.MoveTo(f.names["A"], f.names["A2a"], amInsertAfter, false);
    FAIL() << "no error";
  } catch (const ELazyTreeError& e) {
    EXPECT_STREQ(e.what(), "Target node cannot be a child node of the node to be moved.");
    EXPECT_EQ(e.HelpContext, 2001);
  }
  EXPECT_EQ(f.All(), before);
  ExpectConsistent(f.tree);
}

TEST(LazyTreeStructure, MovingChildrenAfterTheirParentReversesThem) {
  Fixture f;
  // Children only, after A itself: A1 goes right after A, then A2 goes right after A ahead of A1,
  // then A3, so the order ends up A3 A2 A1, and A loses its children flag.
  f.tree.MoveTo(f.names["A"], f.names["A"], amInsertAfter, true);
  EXPECT_EQ(f.ChildrenOf(f.tree.RootNode()), "A A3 A2 A1 B C");
  EXPECT_FALSE(f.names["A"]->States.Contains(vsHasChildren));
  ExpectConsistent(f.tree);
}

TEST(LazyTreeStructure, RefusedMoveIsStillReported) {
  Fixture f;
  // Though the handler refuses the move and C stays put, a crNodeMoved change for C is still
  // recorded.
  f.tree.OnNodeMoving = [](TBaseLazyTree*, PLazyNode, PLazyNode, bool& allowed) { allowed = false; };
  f.tree.Record();
  f.tree.MoveTo(f.names["C"], f.names["A"], amAddChildFirst, false);
  EXPECT_EQ(f.ChildrenOf(f.names["A"]), "A1 A2 A3");
  EXPECT_EQ(f.tree.changes.back(), std::make_pair(f.names["C"], crNodeMoved));
}

TEST(LazyTreeStructure, MoveChildrenIntoAnotherTree) {
  Fixture f;
  TestTree other(nullptr);
  other.SetRootNodeCount(1);
  PLazyNode target = other.GetFirst();
  // A's children move into the other tree with their own subtrees. Its TotalCount of 6 counts
  // target, the three moved nodes and A2's two children.
  f.tree.MoveTo(f.names["A"], target, amAddChildLast, true);
  EXPECT_EQ(f.names["A"]->FirstChild, nullptr);
  EXPECT_EQ(f.names["A"]->ChildCount, 0u);
  EXPECT_EQ(target->ChildCount, 3u);
  EXPECT_EQ(target->FirstChild->NextSibling->ChildCount, 2u);
  EXPECT_EQ(other.TotalCount(), 1u + 3u + 2u);
  ExpectConsistent(f.tree);
  ExpectConsistent(other);
  // The whole node into the other tree's root.
  f.tree.MoveTo(f.names["B"], &other, amAddChildFirst, false);
  EXPECT_EQ(f.All(), "A C");
  EXPECT_EQ(other.RootNode()->FirstChild->ChildCount, 2u);
  ExpectConsistent(f.tree);
  ExpectConsistent(other);
}

TEST(LazyTreeStructure, CopyKeepsTheSumsAndReportsEveryCopy) {
  Fixture f;
  std::vector<PLazyNode> copied;
  f.tree.OnNodeCopied = [&](TBaseLazyTree*, PLazyNode n) { copied.push_back(n); };
  f.tree.Record();
  // The copy keeps the source's TotalCount and expanded state. OnNodeCopied names the copy, while
  // the structure change names the source A.
  PLazyNode copy = f.tree.CopyTo(f.names["A"], f.names["C"], amAddChildLast, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent, f.names["C"]);
  EXPECT_EQ(copy->TotalCount, f.names["A"]->TotalCount);
  EXPECT_TRUE(copy->States.Contains(vsExpanded));
  EXPECT_EQ(copied, (std::vector<PLazyNode>{copy}));
  EXPECT_EQ(f.tree.changes.back(), std::make_pair(f.names["A"], crNodeCopied));
  ExpectConsistent(f.tree);
  // A node copied into its own subtree is copied once.
  PLazyNode inner = f.tree.CopyTo(f.names["A2"], f.names["A2a"], amAddChildFirst, false);
  EXPECT_EQ(inner->TotalCount, 3u);
  ExpectConsistent(f.tree);
  // Children only: the result is the target.
  TestTree other(nullptr);
  // When only children are copied the target is returned, and the other tree then counts B1 and
  // B2.
  EXPECT_EQ(f.tree.CopyTo(f.names["B"], other.RootNode(), amAddChildLast, true), other.RootNode());
  EXPECT_EQ(other.TotalCount(), 2u);
  ExpectConsistent(other);
}

TEST(LazyTreeStructure, RefusedCopiesLeaveTheTargetUnchanged) {
  Fixture f;
  f.tree.OnNodeCopying = [](TBaseLazyTree*, PLazyNode, PLazyNode, bool& allowed) { allowed = false; };
  // A refused copy returns nullptr, adds nothing to C, and leaves the total at 10.
  EXPECT_EQ(f.tree.CopyTo(f.names["A"], f.names["C"], amAddChildLast, false), nullptr);
  EXPECT_EQ(f.names["C"]->ChildCount, 0u);
  EXPECT_EQ(f.tree.TotalCount(), 10u);
  ExpectConsistent(f.tree);
}

TEST(LazyTreeStructure, NodesOfAnotherTreeAreRefused) {
  Fixture f;
  TestTree other(nullptr);
  PLazyNode foreign = other.AddChild(nullptr);
  try {
    // A node of another tree is refused by an assertion for moving, and the same holds for
    // copying.
    f.tree.MoveTo(foreign, f.names["A"], amAddChildLast, false);
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "The source tree must contain the source node.");
  }
  EXPECT_THROW(f.tree.CopyTo(foreign, f.names["A"], amAddChildLast, false), EAssertionFailed);
  // HasAsParent holds for a grandparent, but not for the node itself or the other way round.
  EXPECT_TRUE(f.tree.HasAsParent(f.names["A2a"], f.names["A"]));
  EXPECT_FALSE(f.tree.HasAsParent(f.names["A"], f.names["A"]));
  EXPECT_FALSE(f.tree.HasAsParent(f.names["A"], f.names["A2a"]));
}

TEST(LazyTreeStructure, HidingThenMovingKeepsTheVisibleCount) {
  Fixture f;
  // Hiding A2 before moving it into collapsed B, then showing and expanding, must keep the visible
  // count consistent at each step.
  f.tree.SetVisible(f.names["A2"], false);
  f.tree.MoveTo(f.names["A2"], f.names["B"], amAddChildFirst, false);
  ExpectConsistent(f.tree);
  f.tree.SetVisible(f.names["A2"], true);
  f.tree.SetExpanded(f.names["B"], true);
  ExpectConsistent(f.tree);
  // Into a node under a collapsed parent nothing becomes visible.
  f.tree.SetExpanded(f.names["B"], false);
  f.tree.MoveTo(f.names["A1"], f.names["A2a"], amAddChildLast, false);
  ExpectConsistent(f.tree);
}
