// Sorting siblings, visiting subtrees and the operations on the whole selection.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "tests/controls/tree/tree_check.h"

using tree_test::ExpectConsistent;

namespace {

// Every node carries a name; column 0 compares the names' first letters,
// column 1 the whole names.
class SortingTree : public TBaseLazyTree {
 public:
  explicit SortingTree(bool AutoSort = false) : TBaseLazyTree(nullptr) {
    SetNodeDataSize(int(sizeof(const char*)));
    // These trees sort when asked; auto-sorting has its own test.
    TLTAutoOptions ao = TreeOptions().AutoOptions();
    if (!AutoSort) ao.Exclude(toAutoSort);
    TreeOptions().SetAutoOptions(ao);
    OnCompareNodes = [this](TBaseLazyTree*, PLazyNode a, PLazyNode b, TColumnIndex column, int& result) {
      ++comparisons;
      const std::string x = Name(a), y = Name(b);
      result = column == 0 ? x[0] - y[0] : x.compare(y);
    };
  }
  PLazyNode Add(PLazyNode parent, const char* name) {
    PLazyNode n = AddChild(parent);
    *GetNodeData<const char*>(n) = name;
    return n;
  }
  std::string Name(PLazyNode n) { return *GetNodeData<const char*>(n); }
  std::string Children(PLazyNode parent) {
    std::string out;
    for (PLazyNode c = (parent ? parent : RootNode())->FirstChild; c; c = c->NextSibling)
      out += (out.empty() ? "" : " ") + Name(c);
    return out;
  }
  void MultiSelect() {
    TLTSelectionOptions so = TreeOptions().SelectionOptions();
    so.Include(toMultiSelect);
    TreeOptions().SetSelectionOptions(so);
  }
  int comparisons = 0;
};

TEST(LazyTreeSort, ColumnAndDirectionGiveAStableOrder) {
  // b1 and b2 (and a1, a2) compare equal by their first letter.
  const struct {
    TColumnIndex column;
    TSortDirection direction;
    const char* order;
  } cases[] = {
      {0, sdAscending, "a2 a1 b1 b2 c"},        {0, sdDescending, "c b1 b2 a2 a1"},
      {1, sdAscending, "a1 a2 b1 b2 c"},        {1, sdDescending, "c b2 b1 a2 a1"},
      {NoColumn, sdAscending, "a2 a1 b1 b2 c"},
  };
  for (const auto& c : cases) {
    SortingTree t;
    for (const char* n : {"b1", "c", "a2", "b2", "a1"}) t.Add(nullptr, n);
    // The comparison of NoColumn falls back to column 0's rule here.
    if (c.column == NoColumn)
      t.OnCompareNodes = [&t](TBaseLazyTree*, PLazyNode a, PLazyNode b, TColumnIndex, int& r) {
        r = t.Name(a)[0] - t.Name(b)[0];
      };
    t.Sort(nullptr, c.column, c.direction);
    EXPECT_EQ(t.Children(nullptr), c.order) << c.column << " " << int(c.direction);
    ExpectConsistent(t);
  }
}

TEST(LazyTreeSort, SortTreeWalksInitialisedNodesAndAutoSortSkipsCollapsedOnes) {
  SortingTree t;
  PLazyNode b = t.Add(nullptr, "b");
  PLazyNode a = t.Add(nullptr, "a");
  t.Add(b, "b2");
  t.Add(b, "b1");
  t.Add(a, "a2");
  t.Add(a, "a1");
  t.SetExpanded(a, true);
  TLTAutoOptions ao = t.TreeOptions().AutoOptions();
  ao.Exclude(toAutoSort);
  t.TreeOptions().SetAutoOptions(ao);
  t.SortTree(1, sdAscending);
  EXPECT_EQ(t.Children(nullptr), "a b");
  EXPECT_EQ(t.Children(a), "a1 a2");
  EXPECT_EQ(t.Children(b), "b1 b2");
  ExpectConsistent(t);

  ao.Include(toAutoSort);
  t.TreeOptions().SetAutoOptions(ao);
  t.SortTree(1, sdDescending);
  EXPECT_EQ(t.Children(nullptr), "b a");
  EXPECT_EQ(t.Children(a), "a2 a1");
  EXPECT_EQ(t.Children(b), "b1 b2");  // collapsed: sorted when it expands

  // One child, or a single node: nothing compared.
  SortingTree one;
  PLazyNode p = one.Add(nullptr, "p");
  one.Add(p, "q");
  one.comparisons = 0;
  one.Sort(p, 1, sdAscending);
  SortingTree single;
  single.Add(nullptr, "x");
  single.SortTree(1, sdAscending);
  EXPECT_EQ(one.comparisons + single.comparisons, 0);
}

TEST(LazyTreeSort, AutoSortOnInsertionExpansionAndTheEndOfAnUpdate) {
  SortingTree t(true);
  const auto add = [&t](PLazyNode parent, const char* name) {
    return t.AddChild(parent, const_cast<char*>(name));
  };
  add(nullptr, "c");
  add(nullptr, "a");
  PLazyNode b = add(nullptr, "b");
  EXPECT_EQ(t.Children(nullptr), "a b c");
  t.InsertNode(b, amInsertBefore, const_cast<char*>("d"));
  EXPECT_EQ(t.Children(nullptr), "a b c d");

  // During an update nothing moves; its end sorts the tree, but not below collapsed nodes.
  t.BeginUpdate();
  add(nullptr, "ab");
  add(b, "b2");
  add(b, "b1");
  EXPECT_EQ(t.Children(nullptr), "a b c d ab");
  t.EndUpdate();
  EXPECT_EQ(t.Children(nullptr), "a ab b c d");
  EXPECT_EQ(t.Children(b), "b2 b1");
  // Expanding sorts the children.
  t.SetExpanded(b, true);
  EXPECT_EQ(t.Children(b), "b1 b2");
  ExpectConsistent(t);

  // Without a comparison the order could not change: the new nodes stay uninitialised.
  TBaseLazyTree lazy(nullptr);
  lazy.SetRootNodeCount(5);
  lazy.AddChild(nullptr);
  for (PLazyNode n = lazy.RootNode()->FirstChild; n; n = n->NextSibling)
    EXPECT_FALSE(n->States.Contains(vsInitialized));
}

TEST(LazyTreeSort, CancelledSortKeepsTheOrderItFinds) {
  SortingTree t;
  for (const char* n : {"d", "c", "b", "a"}) t.Add(nullptr, n);
  t.OnCompareNodes = [&t](TBaseLazyTree*, PLazyNode a, PLazyNode b, TColumnIndex, int& r) {
    t.CancelOperation();
    r = t.Name(a).compare(t.Name(b));
  };
  t.Sort(nullptr, 1, sdAscending);
  // Only the first comparison (d, c) counted.
  EXPECT_EQ(t.Children(nullptr), "c d b a");
  ExpectConsistent(t);
}

// A handler that raises inside a long step leaves no bracket open: the tree
// is out of its update, its operation and its expanding state afterwards.
TEST(LazyTreeSort, AFailingHandlerLeavesNoBracketOpen) {
  SortingTree t;
  PLazyNode b = t.Add(nullptr, "b");
  t.Add(b, "b1");
  t.Add(nullptr, "a");
  const auto closed = [&] {
    EXPECT_EQ(t.UpdateCount(), 0u);
    EXPECT_EQ(t.OperationCount(), 0u);
    EXPECT_FALSE(t.TreeStates().Contains(tsExpanding));
  };
  t.OnCompareNodes = [](TBaseLazyTree*, PLazyNode, PLazyNode, TColumnIndex, int&) {
    throw std::runtime_error("compare");
  };
  EXPECT_THROW(t.SortTree(0, sdAscending, false), std::runtime_error);
  closed();
  t.OnExpanding = [](TBaseLazyTree*, PLazyNode, bool&) { throw std::runtime_error("expand"); };
  EXPECT_THROW(t.FullExpand(), std::runtime_error);
  closed();
  t.OnChecking = [](TBaseLazyTree*, PLazyNode, TCheckState&, bool&) { throw std::runtime_error("check"); };
  EXPECT_THROW(t.SetCheckStateForAll(csCheckedNormal, false, false), std::runtime_error);
  closed();
  ExpectConsistent(t);
}

TEST(LazyTreeSort, IterateSubtreeVisitsItsNodesOnly) {
  SortingTree t;
  PLazyNode a = t.Add(nullptr, "a");
  PLazyNode a1 = t.Add(a, "a1");
  PLazyNode a2 = t.Add(a, "a2");
  t.Add(a2, "a2x");
  t.Add(nullptr, "b");
  const auto visit = [&](PLazyNode n, TLazyNodeStates filter = {}, bool childOnly = false) {
    std::string out;
    t.IterateSubtree(
        n, [&](TBaseLazyTree*, PLazyNode x, void*, bool&) { out += (out.empty() ? "" : " ") + t.Name(x); },
        nullptr, filter, false, childOnly);
    return out;
  };
  EXPECT_EQ(visit(a), "a a1 a2 a2x");
  EXPECT_EQ(visit(a2), "a2 a2x");  // stops before b, the next sibling of its parent
  EXPECT_EQ(visit(a, {}, true), "a1 a2 a2x");
  EXPECT_EQ(visit(a1, {}, true), "");
  EXPECT_EQ(visit(nullptr), "a a1 a2 a2x b");
  t.MultiSelect();
  t.SetSelected(a1, true);
  t.SetSelected(a2, true);
  EXPECT_EQ(visit(nullptr, {vsSelected}), "a1 a2");

  PLazyNode found = t.IterateSubtree(
      nullptr,
      [&](TBaseLazyTree* s, PLazyNode x, void*, bool& abort) {
        abort = x == a2;
        EXPECT_TRUE(s->TreeStates().Contains(tsIterating));
      },
      nullptr);
  EXPECT_EQ(found, a2);
  EXPECT_FALSE(t.TreeStates().Contains(tsIterating));
  // Deleting from inside the walk is refused.
  EXPECT_THROW(t.IterateSubtree(
                   a, [&](TBaseLazyTree* s, PLazyNode x, void*, bool&) { s->DeleteNode(x); }, nullptr),
               EAssertionFailed);
  EXPECT_FALSE(t.TreeStates().Contains(tsIterating));
  EXPECT_THROW(t.IterateSubtree(
                   t.RootNode(), [](TBaseLazyTree*, PLazyNode, void*, bool&) {}, nullptr),
               EAssertionFailed);
}

TEST(LazyTreeSort, WholeSelectionOperations) {
  SortingTree t;
  PLazyNode a = t.Add(nullptr, "a");
  PLazyNode a1 = t.Add(a, "a1");
  PLazyNode b = t.Add(nullptr, "b");
  t.SelectAll(false);
  EXPECT_EQ(t.SelectedCount(), 0u);  // single selection

  t.MultiSelect();
  t.SetSelected(a, true);
  t.SetSelected(a1, true);
  EXPECT_EQ(t.GetSortedSelection(true), std::vector<PLazyNode>{a});
  EXPECT_EQ(t.GetSortedSelection(false), (std::vector<PLazyNode>{a, a1}));

  int changes = 0;
  t.OnChange = [&](TBaseLazyTree*, PLazyNode) { ++changes; };
  t.InvertSelection(false);
  EXPECT_EQ(t.GetSortedSelection(false), std::vector<PLazyNode>{b});
  t.InvertSelection(false);
  EXPECT_EQ(t.GetSortedSelection(false), (std::vector<PLazyNode>{a, a1}));
  EXPECT_GE(changes, 2);
  // Shown nodes only: a1 is under the collapsed a.
  t.InvertSelection(true);
  EXPECT_EQ(t.GetSortedSelection(false), (std::vector<PLazyNode>{a1, b}));

  t.SelectAll(false);
  EXPECT_EQ(t.SelectedCount(), 3u);
  t.ClearSelection();
  EXPECT_EQ(t.SelectedCount(), 0u);
  t.InvertSelection(false);
  t.InvertSelection(false);
  EXPECT_EQ(t.SelectedCount(), 0u);

  a->States.Include(vsCutOrCopy);
  a1->States.Include(vsCutOrCopy);
  EXPECT_EQ(t.GetSortedCutCopySet(true), std::vector<PLazyNode>{a});
  EXPECT_EQ(t.GetSortedCutCopySet(false), (std::vector<PLazyNode>{a, a1}));
}

TEST(LazyTreeSort, TheHeadersSortColumnAndDirectionSortUnderAutoSort) {
  for (const bool autoSort : {false, true}) {
    SortingTree t(autoSort);
    for (int i = 0; i < 2; ++i) t.Header().Columns().Add();
    for (const char* n : {"b1", "c", "a2", "b2", "a1"}) t.AddChild(nullptr, const_cast<char*>(n));
    TLTHeader& h = t.Header();
    if (!autoSort) {
      // Neither option: the header only shows the order.
      h.SetSortColumn(0);
      h.SetSortDirection(sdDescending);
      EXPECT_EQ(t.Children(nullptr), "b1 c a2 b2 a1");
      // A header sorting by clicks sorts here too.
      h.SetOptions(h.Options() + TLTHeaderOptions{hoHeaderClickAutoSort});
      h.SetSortDirection(sdAscending);
      EXPECT_EQ(t.Children(nullptr), "a2 a1 b1 b2 c");
      continue;
    }
    h.SetSortDirection(sdDescending);
    EXPECT_EQ(t.Children(nullptr), "c b2 b1 a2 a1");
    h.SetSortColumn(0);
    h.SetSortDirection(sdAscending);
    EXPECT_EQ(t.Children(nullptr), "a2 a1 b2 b1 c");  // by first letters, stable
    // Within an update the order waits for its end.
    t.BeginUpdate();
    h.SetSortColumn(1);
    EXPECT_EQ(t.Children(nullptr), "a2 a1 b2 b1 c");
    t.EndUpdate();
    EXPECT_EQ(t.Children(nullptr), "a1 a2 b1 b2 c");
    ExpectConsistent(t);
  }
}

}  // namespace
