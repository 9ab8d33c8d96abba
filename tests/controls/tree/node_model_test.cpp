// The node record, its sums, lazy initialisation and the user data.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_family.h"
#include "platform/ui/extctrls.h"
#include "tests/controls/tree/tree_check.h"

using tree_test::ExpectConsistent;

namespace {

// Exposes the protected steps that the node model offers to descendants.
class TestTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::AllocateInternalDataArea;
  using TBaseLazyTree::InternalData;
  using TBaseLazyTree::TBaseLazyTree;
  // Forwards to the shared test helper, so a test can switch one paint option on or off without
  // rebuilding the whole option set itself.
  void SetPaintOption(TLTPaintOption o, bool on) { tree_test::SetPaintOption(*this, o, on); }
};

// A reference counter with nothing else behind it: refs is the number of AddRef calls minus the
// number of Release calls, so a test can see when the tree takes or drops a reference. Release
// never frees the object, which may live on the stack.
class CountedInterface : public IInterface {
 public:
  // Returns the new count, as the interface expects.
  unsigned AddRef() override { return ++refs; }
  unsigned Release() override { return --refs; }
  unsigned refs = 0;
};

}  // namespace

// The root counts itself, so its TotalCount is 1, while the tree's TotalCount leaves the root out
// and is 0. With no rows, the scroll range is only the bottom space. The root's Parent field
// points back at the tree object itself, hence the cast.
TEST(LazyTreeNodeModel, EmptyTreeHasOnlyTheRoot) {
  TestTree tree(nullptr);
  EXPECT_EQ(tree.RootNode()->TotalCount, 1u);
  EXPECT_EQ(tree.TotalCount(), 0u);
  EXPECT_EQ(tree.RootNode()->TotalHeight, tree.DefaultNodeHeight());
  EXPECT_EQ(tree.DefaultNodeHeight(), 18u);
  EXPECT_EQ(tree.RangeY(), tree.BottomSpace());
  EXPECT_TRUE(tree.RootNode()->States ==
              (TLazyNodeStates{vsInitialized, vsExpanded, vsHasChildren, vsVisible}));
  EXPECT_EQ(reinterpret_cast<TBaseLazyTree*>(tree.RootNode()->Parent), &tree);
}

// Three children of 18 pixels give 3 × 18 = 54. The root's TotalHeight also holds its own 18, so
// it is 72, while RangeY counts only the 54 of real rows.
TEST(LazyTreeNodeModel, ChildCountMakesUninitialisedNodesWithSums) {
  TestTree tree(nullptr);
  tree.SetChildCount(nullptr, 3);
  EXPECT_EQ(tree.TotalCount(), 3u);
  EXPECT_EQ(tree.RootNode()->TotalHeight, 18u + 54u);
  EXPECT_EQ(tree.VisibleCount(), 3u);
  EXPECT_EQ(tree.RangeY(), 54u);
  uint32_t index = 0;
  // Walks the sibling chain to check the indices 0, 1 and 2, the default alignment of 50 and the
  // default height of 18 on each new node.
  for (PLazyNode n = tree.RootNode()->FirstChild; n; n = n->NextSibling) {
    EXPECT_EQ(n->Index, index++);
    EXPECT_EQ(n->Align, 50);
    EXPECT_EQ(n->NodeHeight, 18);
  }
  EXPECT_EQ(index, 3u);
  // Shrinking deletes from the end.
  PLazyNode first = tree.RootNode()->FirstChild;
  // Going from 3 to 1 keeps the same first node, so the nodes are removed from the end.
  tree.SetChildCount(nullptr, 1);
  EXPECT_EQ(tree.RootNode()->FirstChild, first);
  EXPECT_EQ(tree.RootNode()->LastChild, first);
  ExpectConsistent(tree);
}

// a is expanded with a1 and a2, and a1 is expanded with two children; b is collapsed with 10
// children. The visible rows are a, a1, its two children, a2 and b, which makes 6.
TEST(LazyTreeNodeModel, HidingUnderExpandedAndCollapsedParents) {
  TestTree tree(nullptr);
  tree.SetRootNodeCount(2);
  PLazyNode a = tree.GetFirst(), b = tree.GetNextSibling(a);
  tree.SetChildCount(a, 2);
  tree.SetChildCount(b, 10);
  tree.SetExpanded(a, true);
  PLazyNode a1 = a->FirstChild;
  tree.SetChildCount(a1, 2);
  tree.SetExpanded(a1, true);
  ExpectConsistent(tree);
  EXPECT_EQ(tree.VisibleCount(), 6u);

  // Under an expanded parent every ancestor loses the node's whole height.
  const uint32_t rootBefore = tree.RootNode()->TotalHeight, aBefore = a->TotalHeight;
  // a1 and its two visible children are 3 rows, so a and the root each lose 3 × 18 = 54, leaving
  // a, a2 and b visible.
  tree.SetVisible(a1, false);
  EXPECT_EQ(a->TotalHeight, aBefore - 54);
  EXPECT_EQ(tree.RootNode()->TotalHeight, rootBefore - 54);
  EXPECT_EQ(tree.VisibleCount(), 3u);
  ExpectConsistent(tree);
  // Hiding a node that is already hidden changes no count.
  tree.SetVisible(a1, false);
  EXPECT_EQ(tree.VisibleCount(), 3u);
  tree.SetVisible(a1, true);
  EXPECT_EQ(tree.VisibleCount(), 6u);
  ExpectConsistent(tree);

  // Under a collapsed parent nothing above the parent changes.
  const uint32_t rootNow = tree.RootNode()->TotalHeight;
  // b is collapsed, so its TotalHeight is only its own row of 18, and hiding a child leaves every
  // sum above b as it was.
  tree.SetVisible(b->FirstChild, false);
  EXPECT_EQ(tree.RootNode()->TotalHeight, rootNow);
  EXPECT_EQ(b->TotalHeight, 18u);
  ExpectConsistent(tree);
  // A collapsed node with 10 children hides one row.
  tree.SetVisible(b, false);
  EXPECT_EQ(tree.VisibleCount(), 5u);
  EXPECT_EQ(tree.RootNode()->TotalHeight, rootNow - 18);
  ExpectConsistent(tree);
}

// Filtering the first of three top-level rows leaves 2 rows, a range of 2 × 18 = 36.
TEST(LazyTreeNodeModel, FilteringWithAndWithoutShowingFilteredNodes) {
  TestTree tree(nullptr);
  tree.SetRootNodeCount(3);
  PLazyNode leaf = tree.GetFirst();
  tree.SetFiltered(leaf, true);
  EXPECT_EQ(tree.VisibleCount(), 2u);
  EXPECT_EQ(tree.RangeY(), 36u);
  EXPECT_TRUE(tree.GetEffectivelyFiltered(leaf));
  EXPECT_FALSE(tree.GetEffectivelyVisible(leaf));
  ExpectConsistent(tree);

  // Showing filtered nodes brings the row back; filtering then changes no sum.
  tree.SetPaintOption(toShowFilteredNodes, true);
  EXPECT_EQ(tree.VisibleCount(), 3u);
  EXPECT_EQ(tree.RangeY(), 54u);
  ExpectConsistent(tree);
  PLazyNode second = tree.GetNextSibling(leaf);
  // With filtered nodes shown, the filtered flag is set but the visible count and range stay at 3
  // rows and 54.
  tree.SetFiltered(second, true);
  EXPECT_TRUE(tree.GetFiltered(second));
  EXPECT_EQ(tree.VisibleCount(), 3u);
  EXPECT_EQ(tree.RangeY(), 54u);

  // Turning the option off again hides both filtered rows at once, leaving 1.
  tree.SetPaintOption(toShowFilteredNodes, false);
  EXPECT_EQ(tree.VisibleCount(), 1u);
  ExpectConsistent(tree);
  tree.SetFiltered(leaf, false);
  tree.SetFiltered(second, false);
  EXPECT_EQ(tree.VisibleCount(), 3u);
  ExpectConsistent(tree);
}

// A filtered node loses only its own row: its two expanded children keep 2 × 18 = 36. Once it is
// collapsed it contributes nothing, so its TotalHeight is 0.
TEST(LazyTreeNodeModel, ExpandedFilteredNodeStillShowsItsChildren) {
  TestTree tree(nullptr);
  tree.SetRootNodeCount(1);
  PLazyNode n = tree.GetFirst();
  tree.SetChildCount(n, 2);
  tree.SetExpanded(n, true);
  tree.SetFiltered(n, true);
  EXPECT_EQ(tree.VisibleCount(), 2u);
  EXPECT_EQ(n->TotalHeight, 36u);
  ExpectConsistent(tree);
  tree.SetExpanded(n, false);
  EXPECT_EQ(tree.VisibleCount(), 0u);
  EXPECT_EQ(n->TotalHeight, 0u);
  ExpectConsistent(tree);
}

TEST(LazyTreeNodeModel, NodeDataSizeChangeRebuildsTopLevelNodes) {
  int freed = 0;  // before the tree: its destructor still counts
  TestTree tree(nullptr);
  tree.OnFreeNode = [&](TBaseLazyTree*, PLazyNode) { ++freed; };
  tree.SetRootNodeCount(4);
  PLazyNode first = tree.GetFirst();
  tree.SetNodeData(first, reinterpret_cast<void*>(uintptr_t(0x1234)));
  // The rebuild keeps the count of 4, but each top-level node comes back uninitialised, with 64
  // zeroed bytes of data.
  tree.SetNodeDataSize(64);
  EXPECT_EQ(freed, 1);  // only the node whose data was touched
  EXPECT_EQ(tree.NodeDataSize(), 64);
  EXPECT_EQ(tree.RootNodeCount(), 4u);
  // The NoInit walk keeps the check itself from initialising the nodes it inspects.
  for (PLazyNode n = tree.GetFirstNoInit(); n; n = tree.GetNextNoInit(n)) {
    EXPECT_FALSE(n->States.Contains(vsInitialized));
    const auto* data = static_cast<const unsigned char*>(tree.GetNodeData(n));
    for (int i = 0; i < 64; ++i) ASSERT_EQ(data[i], 0) << i;
  }
  ExpectConsistent(tree);
  TestTree empty(nullptr);
  // A negative size is stored as -1.
  empty.SetNodeDataSize(-5);
  EXPECT_EQ(empty.NodeDataSize(), -1);

  // A read-only tree keeps its nodes, so it keeps their data size too.
  TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
  // Read-only is switched on through a copy of the misc options, which is then written back.
  misc.Include(toReadOnly);
  tree.TreeOptions().SetMiscOptions(misc);
  tree.SetNodeDataSize(256);
  EXPECT_EQ(tree.NodeDataSize(), 64);
  EXPECT_EQ(tree.RootNodeCount(), 4u);
}

TEST(LazyTreeNodeModel, UserDataHoldsAWholePointer) {
  TestTree tree(nullptr);
  int askedSize = 0;
  // The handler records the size it is offered. The test expects that value to already be
  // sizeof(void*) when the first node is added.
  tree.OnGetNodeDataSize = [&](TBaseLazyTree*, int& size) { askedSize = size; };
  PLazyNode n = tree.AddChild(nullptr);
  EXPECT_EQ(askedSize, int(sizeof(void*)));
  EXPECT_EQ(tree.NodeDataSize(), int(sizeof(void*)));
  // All the high bits are set, so any store narrower than a pointer would change the value read
  // back.
  void* wide = reinterpret_cast<void*>(~uintptr_t(0) - 0x10);
  tree.SetNodeData(n, wide);
  void* back;
  // The bytes are copied out rather than read through a cast pointer; the next check then confirms
  // the data address is pointer-aligned.
  std::memcpy(&back, tree.GetNodeData(n), sizeof back);
  EXPECT_EQ(back, wide);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(tree.GetNodeData(n)) % alignof(void*), 0u);

  // Too small a data size refuses the pointer and names the tree class.
  TLazyStringTree small(nullptr);
  // With 4 bytes of data, SetNodeData throws EAssertionFailed, and its message starts with the
  // tree's class name.
  small.SetNodeDataSize(4);
  PLazyNode s = small.AddChild(nullptr);
  try {
    small.SetNodeData(s, wide);
    // Reached only when no exception was thrown.
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(),
                 "TLazyStringTree: Cannot set initial user data because there is not enough user data space "
                 "allocated.");
  }
}

// item is declared outside the tree's scope, so its count can still be read after the tree is
// destroyed.
TEST(LazyTreeNodeModel, InterfaceInUserDataIsReleasedWithTheNode) {
  CountedInterface item;
  {
    TestTree tree(nullptr);
    // Storing an interface takes one reference and flags the node so that the reference is
    // released later.
    PLazyNode n = tree.AddChild(nullptr, static_cast<IInterface*>(&item));
    EXPECT_EQ(item.refs, 1u);
    EXPECT_EQ(tree.GetNodeDataInterface(n), &item);
    EXPECT_TRUE(n->States.Contains(vsReleaseCallOnUserDataRequired));
    tree.AddChild(nullptr, static_cast<IInterface*>(&item));
    EXPECT_EQ(item.refs, 2u);
    // Deleting one of the two nodes drops its reference; destroying the tree at the end of the
    // block drops the other, bringing the count back to 0.
    tree.DeleteNode(n);
    EXPECT_EQ(item.refs, 1u);
  }
  EXPECT_EQ(item.refs, 0u);
}

// a is left untouched, b only has its data read, and c is initialised. Clear reports c and then b,
// and never reports a.
TEST(LazyTreeNodeModel, FreeNodeFiresForInitialisedOrTouchedNodes) {
  TestTree tree(nullptr);
  tree.SetRootNodeCount(3);
  std::vector<PLazyNode> freed;
  tree.OnFreeNode = [&](TBaseLazyTree*, PLazyNode n) { freed.push_back(n); };
  PLazyNode a = tree.GetFirstNoInit(), b = tree.GetNextNoInit(a), c = tree.GetNextNoInit(b);
  tree.GetNodeData(b);
  tree.GetVisible(c);
  tree.Clear();
  EXPECT_EQ(freed, (std::vector<PLazyNode>{c, b}));
}

TEST(LazyTreeNodeModel, InitialisationAppliesTheRequestedStates) {
  TestTree tree(nullptr);
  // Top-level nodes arrive with a null parent. Node 0 asks to have children and be expanded; node
  // 1 asks to be filtered, disabled and multiline.
  tree.OnInitNode = [](TBaseLazyTree*, PLazyNode parent, PLazyNode n, TLazyNodeInitStates& states) {
    if (!parent && n->Index == 0) states += {ivsHasChildren, ivsExpanded};
    if (!parent && n->Index == 1) states += {ivsFiltered, ivsDisabled, ivsMultiline};
  };
  tree.OnInitChildren = [](TBaseLazyTree*, PLazyNode, uint32_t& count) { count = 4; };
  tree.SetRootNodeCount(2);
  // Initialising the first node expands it, and OnInitChildren then gives it 4 children.
  PLazyNode first = tree.GetFirst();
  EXPECT_TRUE(first->States.Contains(vsExpanded));
  EXPECT_EQ(first->ChildCount, 4u);
  PLazyNode second = tree.GetNextSibling(first);
  EXPECT_TRUE(second->States.Contains(vsFiltered));
  EXPECT_TRUE(tree.GetDisabled(second));
  EXPECT_TRUE(tree.GetMultiline(second));
  EXPECT_FALSE(second->States.Contains(vsInitializing));
  // The visible rows are the first node and its 4 children, 5 in all; the filtered second node is
  // not counted.
  EXPECT_EQ(tree.VisibleCount(), 5u);
  ExpectConsistent(tree);
}

TEST(LazyTreeNodeModel, FailingInitialisationLeavesTheNodeInitialised) {
  TestTree tree(nullptr);
  tree.OnInitNode = [](TBaseLazyTree*, PLazyNode, PLazyNode, TLazyNodeInitStates&) {
    // The exception leaves GetVisible, yet the node ends up flagged vsInitialized with
    // vsInitializing cleared.
    throw std::runtime_error("application fault");
  };
  tree.SetRootNodeCount(1);
  PLazyNode n = tree.GetFirstNoInit();
  EXPECT_THROW(tree.GetVisible(n), std::runtime_error);
  EXPECT_TRUE(n->States.Contains(vsInitialized));
  EXPECT_FALSE(n->States.Contains(vsInitializing));
}

TEST(LazyTreeNodeModel, TotalCountCreatesEveryChildRecord) {
  TestTree tree(nullptr);
  // Levels 0 and 1 have children and each parent gets 3, so TotalCount is 2 + 2 × 3 + 6 × 3 = 26.
  // Every record is created even though nothing is expanded, so only the 2 top-level rows are
  // visible.
  tree.OnInitNode = [](TBaseLazyTree* t, PLazyNode, PLazyNode n, TLazyNodeInitStates& states) {
    if (t->GetNodeLevel(n) < 2) states.Include(ivsHasChildren);
  };
  tree.OnInitChildren = [](TBaseLazyTree*, PLazyNode, uint32_t& count) { count = 3; };
  tree.SetRootNodeCount(2);
  EXPECT_EQ(tree.TotalCount(), 2u + 6u + 18u);
  EXPECT_EQ(tree.VisibleCount(), 2u);
  ExpectConsistent(tree);
}

TEST(LazyTreeNodeModel, VariableNodeHeightMeasuresNewNodes) {
  TestTree tree(nullptr);
  TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
  misc.Include(toVariableNodeHeight);
  tree.TreeOptions().SetMiscOptions(misc);
  // Each row's height is 10 plus its index: the top-level rows are 10, 11 and 12, a range of 33.
  tree.OnMeasureItem = [](TBaseLazyTree*, TCanvas*, PLazyNode n, int& h) { h = 10 + int(n->Index); };
  tree.SetRootNodeCount(3);
  EXPECT_EQ(tree.RangeY(), 10u + 11u + 12u);
  PLazyNode n = tree.GetFirst();
  tree.SetChildCount(n, 2);
  // Collapsed, n holds only its own 10. Once expanded it adds children 0 and 1 at 10 and 11,
  // giving 31.
  EXPECT_EQ(n->TotalHeight, 10u);
  tree.SetExpanded(n, true);
  EXPECT_EQ(n->TotalHeight, 10u + 10u + 11u);
  ExpectConsistent(tree);
}

TEST(LazyTreeNodeModel, InternalDataAreasFollowTheUserData) {
  TestTree tree(nullptr);
  // The first area starts right after the node record. Its 6 bytes take 8, so the second area
  // starts 8 further on.
  const uint32_t first = tree.AllocateInternalDataArea(6);
  const uint32_t second = tree.AllocateInternalDataArea(4);
  EXPECT_EQ(first, kNodeRecordSize);
  EXPECT_EQ(second, first + 8);
  tree.SetNodeDataSize(24);
  PLazyNode n = tree.AddChild(nullptr);
  auto* area = static_cast<unsigned char*>(tree.InternalData(n, second));
  // The area lies after the 24 bytes of user data.
  EXPECT_GE(area, static_cast<unsigned char*>(tree.GetNodeData(n)) + 24);
  std::memset(area, 0xAB, 4);  // the area lies inside the node's block
  // The root node carries the area too.
  std::memset(tree.InternalData(tree.RootNode(), second), 0xCD, 4);
  try {
    // Once any node exists, the tree refuses to allocate another area.
    tree.AllocateInternalDataArea(4);
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "Internal data allocation must be done before any node is created.");
  }
}

// a2 is a's last child and comes before b, so it compares lower. With the third argument true and
// toChildrenAbove set, the parent a sorts after its child; with false the option is ignored.
TEST(LazyTreeNodeModel, CompareNodePositions) {
  TestTree tree(nullptr);
  tree.SetRootNodeCount(2);
  PLazyNode a = tree.GetFirst(), b = tree.GetNextSibling(a);
  tree.SetChildCount(a, 2);
  PLazyNode a2 = a->LastChild;
  EXPECT_EQ(tree.CompareNodePositions(a, a), 0);
  EXPECT_LT(tree.CompareNodePositions(a2, b), 0);
  EXPECT_GT(tree.CompareNodePositions(b, a2), 0);
  EXPECT_EQ(tree.CompareNodePositions(a, a2, true), -1);
  tree.SetPaintOption(toChildrenAbove, true);
  EXPECT_EQ(tree.CompareNodePositions(a, a2, true), 1);
  EXPECT_EQ(tree.CompareNodePositions(a, a2, false), -1);
  // A null node raises EAssertionFailed.
  EXPECT_THROW(tree.CompareNodePositions(a, nullptr), EAssertionFailed);
}

TEST(LazyTreeNodeModel, PositionCacheHoldsEvery2000thVisibleNode) {
  TestTree tree(nullptr);
  // 2000 rows do not start the cache: the lookup returns null and resets pos to 0.
  tree.SetRootNodeCount(2000);
  uint32_t pos = 99;
  EXPECT_EQ(tree.FindCacheEntryByPosition(500, pos), nullptr);
  EXPECT_EQ(pos, 0u);
  EXPECT_EQ(tree.PositionCache().Count(), 0u);
  EXPECT_FALSE(tree.TreeStates().Contains(tsUseCache));

  tree.SetRootNodeCount(4001);
  // Stops the test if the helper reports that no cache became ready.
  ASSERT_TRUE(tree_test::WaitForCache(tree));
  // 4001 rows give entries at indices 0, 2000 and 4000. Position 2500 × 18 + 3 = 45003 falls back
  // to the entry at index 2000, whose position is 2000 × 18 = 36000.
  PLazyNode n = tree.FindCacheEntryByPosition(2500 * 18 + 3, pos);
  ASSERT_EQ(tree.PositionCache().Count(), 3u);
  EXPECT_TRUE(tree.TreeStates().Contains(tsUseCache));
  EXPECT_EQ(tree.PositionCache()[0].Node->Index, 0u);
  EXPECT_EQ(tree.PositionCache()[1].Node->Index, 2000u);
  EXPECT_EQ(tree.PositionCache()[2].Node->Index, 4000u);
  EXPECT_EQ(n->Index, 2000u);
  EXPECT_EQ(pos, 2000u * 18);
  PLazyNode target = tree.GetLast();
  // The last node has its own entry at 4000 × 18 = 72000.
  EXPECT_EQ(tree.FindCacheEntryByNode(target, pos)->Index, 4000u);
  EXPECT_EQ(pos, 4000u * 18);

  // A change drops the cache; the worker builds it again.
  tree.InsertNode(nullptr, amInsertBefore);
  EXPECT_FALSE(tree.TreeStates().Contains(tsUseCache));
  ASSERT_TRUE(tree_test::WaitForCache(tree));
  EXPECT_EQ(tree.FindCacheEntryByNode(target, pos)->Index, 4000u);
  EXPECT_EQ(tree.PositionCache()[1].Node->Index, 2000u);
  EXPECT_EQ(tree.PositionCache()[2].Node, target->PrevSibling);
}

// Each class creates its own options object: the string tree gets TStringTreeOptions and the draw
// tree TLazyTreeOptions, while the base tree gets neither. The bit patterns pin the string tree's
// default option sets.
TEST(LazyTreeFamily, EachTreeClassMakesItsOwnOptions) {
  TLazyStringTree s(nullptr);
  TLazyDrawTree d(nullptr);
  TBaseLazyTree b(nullptr);
  EXPECT_NE(dynamic_cast<TStringTreeOptions*>(&s.TreeOptions()), nullptr);
  EXPECT_NE(dynamic_cast<TLazyTreeOptions*>(&d.TreeOptions()), nullptr);
  EXPECT_EQ(dynamic_cast<TLazyTreeOptions*>(&b.TreeOptions()), nullptr);
  EXPECT_EQ(s.TreeOptions().PaintOptions().ToBits(), 0x1B60u);
  EXPECT_EQ(s.TreeOptions().AutoOptions().ToBits(), 0x559u);
  EXPECT_EQ(s.TreeOptions().MiscOptions().ToBits(), 0x41A9u);
}

// With no OnInitChildren handler, the node gets no children, so the expansion does not take and
// only the 2 top-level rows stay visible.
TEST(LazyTreeFamily, ATreeWithoutHandlersUsesThePresetAnswers) {
  TBaseLazyTree tree(nullptr);
  tree.SetRootNodeCount(2);
  PLazyNode n = tree.GetFirst();
  tree.SetHasChildren(n, true);
  tree.SetExpanded(n, true);
  EXPECT_EQ(n->ChildCount, 0u);
  EXPECT_FALSE(tree.GetExpanded(n));
  EXPECT_EQ(tree.VisibleCount(), 2u);
}

TEST(LazyTreeFamily, ATreeIsAControlOnAPanel) {
  std::vector<PLazyNode> freed;
  {
    TPanel panel(nullptr);
    // The tree is created with new and never deleted here; the panel frees it when the block ends.
    auto* tree = new TLazyStringTree(&panel);
    tree->SetBounds(4, 8, 200, 120);
    EXPECT_EQ(tree->Parent(), &panel);
    EXPECT_EQ(tree->Width(), 200);
    EXPECT_TRUE(tree->Visible());
    // The control's own visibility, not a node's.
    tree->SetVisible(false);
    EXPECT_FALSE(tree->Visible());
    tree->OnFreeNode = [&](TBaseLazyTree*, PLazyNode n) { freed.push_back(n); };
    // Initialising the node makes it one that OnFreeNode reports when the tree goes.
    tree->GetVisible(tree->AddChild(nullptr));
  }
  // Freed with its parent, and its nodes with it.
  EXPECT_EQ(freed.size(), 1u);
}

TEST(LazyTreeNodeProperties, HeightsAndDefaultHeight) {
  TestTree tree(nullptr);
  tree.SetRootNodeCount(2);
  PLazyNode n = tree.GetFirst();
  // Rows of 30 and 18 give 48. Once n is filtered, only the other 18 counts, even after n is set
  // to 40. Unfiltered again, the range is 40 + 18 = 58.
  tree.SetNodeHeight(n, 30);
  EXPECT_EQ(tree.RangeY(), 48u);
  tree.SetFiltered(n, true);
  tree.SetNodeHeight(n, 40);  // a filtered row does not count
  EXPECT_EQ(tree.RangeY(), 18u);
  tree.SetFiltered(n, false);
  EXPECT_EQ(tree.RangeY(), 58u);
  // A default height of 0 is ignored and 18 stays. A new default reaches the root and any later
  // node, but not the existing nodes.
  tree.SetDefaultNodeHeight(0);
  EXPECT_EQ(tree.DefaultNodeHeight(), 18u);
  tree.SetDefaultNodeHeight(20);
  EXPECT_EQ(tree.RootNode()->NodeHeight, 20);
  EXPECT_EQ(tree.GetNextSibling(n)->NodeHeight, 18);  // existing nodes keep theirs
  EXPECT_EQ(tree.AddChild(nullptr)->NodeHeight, 20);
  ExpectConsistent(tree);
  tree.SetVerticalAlignment(n, 250);
  // An alignment of 250 is limited to 100.
  EXPECT_EQ(tree.GetVerticalAlignment(n), 100);
}

TEST(LazyTreeNodeProperties, FullyVisibleAndVisiblePathOpenTheAncestors) {
  TestTree tree(nullptr);
  tree.SetRootNodeCount(1);
  PLazyNode a = tree.GetFirst();
  tree.SetChildCount(a, 1);
  PLazyNode b = a->FirstChild;
  tree.SetChildCount(b, 1);
  PLazyNode c = b->FirstChild;
  EXPECT_FALSE(tree.GetFullyVisible(c));
  EXPECT_FALSE(tree.GetVisiblePath(c));
  // Setting the visible path expands a and b, so a, b and c are all visible.
  tree.SetVisiblePath(c, true);
  EXPECT_TRUE(tree.GetVisiblePath(c));
  EXPECT_EQ(tree.VisibleCount(), 3u);
  tree.SetExpanded(a, false);
  tree.SetVisible(b, false);
  // This makes the hidden b visible again and expands a again, so the count returns to 3.
  tree.SetFullyVisible(c, true);
  EXPECT_TRUE(tree.GetFullyVisible(c));
  EXPECT_EQ(tree.VisibleCount(), 3u);
  ExpectConsistent(tree);
  // The root cannot be given a visible path.
  EXPECT_THROW(tree.SetVisiblePath(tree.RootNode(), true), EAssertionFailed);
  EXPECT_FALSE(tree.GetExpanded(nullptr));
  // A null node reads as not expanded, and setting it expanded is allowed to pass.
  tree.SetExpanded(nullptr, true);
}

TEST(LazyTreeNodeProperties, InitRecursiveStopsAtTheLevelsAndCollapsedNodes) {
  TestTree tree(nullptr);
  // Without the scroll that would show (and so describe) the new children.
  tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() - TLTAutoOptions{toAutoScrollOnExpand});
  tree.SetRootNodeCount(2);
  PLazyNode a = tree.GetFirstNoInit(), b = a->NextSibling;
  tree.SetChildCount(a, 2);
  tree.SetChildCount(b, 2);
  tree.SetExpanded(a, true);
  int inits = 0;
  tree.OnInitNode = [&](TBaseLazyTree*, PLazyNode, PLazyNode, TLazyNodeInitStates&) { ++inits; };
  // Level 1 reaches only the top-level nodes: b is initialised, and a already was when it was
  // expanded.
  tree.InitRecursive(nullptr, 1);
  EXPECT_EQ(inits, 1);  // b; a was initialised by its expansion
  // The default depth goes down through expanded nodes only: a's two children are initialised, but
  // b's are not.
  tree.InitRecursive(nullptr);
  EXPECT_EQ(inits, 3);  // a's children; b is collapsed
  // With the last argument false, the collapsed b's two children are initialised as well, bringing
  // the total to 5.
  tree.InitRecursive(nullptr, ~0u, false);
  EXPECT_EQ(inits, 5);
}
