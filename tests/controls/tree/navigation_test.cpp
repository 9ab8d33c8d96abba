// The walks over a small fixture tree, in every order, with and without
// initialising, and the enumerations.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "tests/controls/tree/tree_check.h"

using tree_test::Names;

namespace {

// root
//   A        expanded
//     A1
//     A2     expanded
//       A2a
//       A2b  hidden
//     A3     filtered
//   B        collapsed
//     B1
//   C        hidden, expanded
//     C1
//   D        has children (made on first need: D1, D2)
// Children of D and the initialisations are made by the application's handlers.
class NavTree : public TBaseLazyTree {
 public:
  // Builds the tree drawn above. With initEvents false no handlers are set, and the nodes keep the
  // states the building left.
  explicit NavTree(bool initEvents) : TBaseLazyTree(nullptr) {
    SetRootNodeCount(4);
    // SetRootNodeCount(4) makes the four top-level nodes, reached here through the sibling links.
    PLazyNode a = RootNode()->FirstChild, b = a->NextSibling, c = b->NextSibling, d = c->NextSibling;
    names.Add(a, "A");
    names.Add(b, "B");
    names.Add(c, "C");
    names.Add(d, "D");
    Kids(a, {"A1", "A2", "A3"});
    Kids(names["A2"], {"A2a", "A2b"});
    Kids(b, {"B1"});
    Kids(c, {"C1"});
    SetExpanded(a, true);
    SetExpanded(names["A2"], true);
    SetExpanded(c, true);
    SetVisible(names["A2b"], false);
    SetVisible(c, false);
    SetFiltered(names["A3"], true);
    // D is only marked as having children. Its children come from OnInitChildren when a walk asks
    // for them.
    SetHasChildren(d, true);
    if (!initEvents) return;
    // Later initialisations are recorded; D gets its children when asked.
    OnInitNode = [this](TBaseLazyTree*, PLazyNode, PLazyNode n, TLazyNodeInitStates&) { inits.insert(n); };
    OnInitChildren = [this](TBaseLazyTree*, PLazyNode n, uint32_t& count) {
      // Every other node returns with the count untouched.
      if (n != names["D"]) return;  // the others keep the children they have
      count = 2;
      childrenAsked.push_back(n);
    };
    // Clears vsInitialized on every node built above. Only initialisations made by the walks then
    // reach the handlers.
    ResetInit(RootNode());
  }
  using TBaseLazyTree::CountLevelDifference;
  // Switches the toChildrenAbove paint option on or off.
  void SetChildrenAbove(bool on) { tree_test::SetPaintOption(*this, toChildrenAbove, on); }
  // Names D's children once they exist.
  void NameLateChildren() {
    PLazyNode d = names["D"];
    // Names D's two children the first time they exist. The lookup in the name map keeps repeated
    // calls from naming them again.
    if (d->FirstChild && !names.name.count(d->FirstChild)) {
      names.Add(d->FirstChild, "D1");
      names.Add(d->LastChild, "D2");
    }
  }
  template <typename Step>
  std::string Walk(PLazyNode start, Step step) {
    std::string out;
    for (PLazyNode n = start; n; n = step(n)) {
      NameLateChildren();
      out += (out.empty() ? "" : " ") + names.Of(n);
    }
    return out;
  }
  // Steps with a member of the (node, bool) kind and passes cca as that bool on every step.
  std::string Forward(PLazyNode (TBaseLazyTree::*next)(PLazyNode, bool), PLazyNode first, bool cca = false) {
    return Walk(first, [&](PLazyNode n) { return (this->*next)(n, cca); });
  }
  Names names;
  std::set<PLazyNode> inits;
  std::vector<PLazyNode> childrenAsked;

 private:
  // Sets the child count, then names the new children in order. labels must have one entry per
  // child.
  void Kids(PLazyNode n, std::vector<std::string> labels) {
    SetChildCount(n, uint32_t(labels.size()));
    PLazyNode c = n->FirstChild;
    for (const std::string& l : labels) {
      names.Add(c, l);
      c = c->NextSibling;
    }
  }
  // Makes every node uninitialised again, so that the walks' own
  // initialisations can be seen.
  void ResetInit(PLazyNode n) {
    for (PLazyNode c = n->FirstChild; c; c = c->NextSibling) {
      c->States.Exclude(vsInitialized);
      ResetInit(c);
    }
  }
};

}  // namespace

TEST(LazyTreeNavigation, TreeOrderWithoutInitialising) {
  NavTree t(true);
  // The NoInit walks visit hidden, filtered and collapsed nodes alike. D has no children yet, so
  // both walks stop at D and no handler runs.
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetNextNoInit, t.GetFirstNoInit()), "A A1 A2 A2a A2b A3 B B1 C C1 D");
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetPreviousNoInit, t.GetLastNoInit()),
            "D C1 C B1 B A3 A2b A2a A2 A1 A");
  EXPECT_TRUE(t.inits.empty());
  EXPECT_TRUE(t.childrenAsked.empty());
}

TEST(LazyTreeNavigation, TreeOrderInitialisesAndMakesChildren) {
  NavTree t(true);
  // Initialising walks fire OnInitNode for all 13 nodes, D1 and D2 included, and ask only D for
  // children.
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetNext, t.GetFirst()), "A A1 A2 A2a A2b A3 B B1 C C1 D D1 D2");
  EXPECT_EQ(t.inits.size(), 13u);
  EXPECT_EQ(t.childrenAsked, (std::vector<PLazyNode>{t.names["D"]}));
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetPrevious, t.GetLast()), "D2 D1 D C1 C B1 B A3 A2b A2a A2 A1 A");
}

TEST(LazyTreeNavigation, ChildrenAboveOrder) {
  NavTree t(false);
  // Without the option the wish changes nothing.
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetNextNoInit, t.GetFirstNoInit(true), true),
            "A A1 A2 A2a A2b A3 B B1 C C1 D");
  t.SetChildrenAbove(true);
  EXPECT_EQ(t.names.Of(t.GetFirstNoInit(true)), "A1");
  // With the option on, every child comes before its parent. A2a and A2b precede A2, and A3
  // precedes A.
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetNextNoInit, t.GetFirstNoInit(true), true),
            "A1 A2a A2b A2 A3 A B1 B C1 C D");
  EXPECT_EQ(t.names.Of(t.GetNextNoInit(t.names["A3"], true)), "A");
  EXPECT_EQ(t.names.Of(t.GetLastNoInit(nullptr, true)), "D");
  // The backward walk is the exact reverse of the forward one.
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetPreviousNoInit, t.GetLastNoInit(nullptr, true), true),
            "D C C1 B B1 A A3 A2 A2b A2a A1");
}

TEST(LazyTreeNavigation, DisplayOrder) {
  NavTree t(true);
  // Visible nodes: expanded parents only, hidden and filtered ones skipped.
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetNextVisibleNoInit, t.GetFirstVisibleNoInit()), "A A1 A2 A2a B D");
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetPreviousVisibleNoInit, t.GetLastVisibleNoInit()), "D B A2a A2 A1 A");
  EXPECT_TRUE(t.inits.empty());
  // Expanding D lets the initialising walks make and show D1 and D2.
  t.SetExpanded(t.names["D"], true);
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetNextVisible, t.GetFirstVisible()), "A A1 A2 A2a B D D1 D2");
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetPreviousVisible, t.GetLastVisible()), "D2 D1 D B A2a A2 A1 A");
  // The filtered node counts when asked for.
  EXPECT_EQ(t.names.Of(t.GetLastVisible(t.names["A"], true, true)), "A3");
  EXPECT_EQ(t.names.Of(t.GetLastVisible(t.names["A"])), "A2a");
  EXPECT_EQ(t.GetLastVisible(t.names["B"]), nullptr);
  t.SetChildrenAbove(true);
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetNextVisible, t.GetFirstVisible(nullptr, true), true),
            "A1 A2a A2 A B D1 D2 D");
  EXPECT_EQ(t.Forward(&TBaseLazyTree::GetPreviousVisible, t.names["D"], true), "D D2 D1 B A A2 A2a A1");
}

TEST(LazyTreeNavigation, DisplayOrderFromANodeOutOfView) {
  NavTree t(false);
  // Under a collapsed parent, and under a hidden one: the walk goes on after
  // the part that cannot be seen.
  EXPECT_EQ(t.names.Of(t.GetNextVisible(t.names["B1"])), "D");
  EXPECT_EQ(t.names.Of(t.GetPreviousVisible(t.names["B1"])), "B");
  EXPECT_EQ(t.names.Of(t.GetNextVisible(t.names["C1"])), "D");
  EXPECT_EQ(t.names.Of(t.GetPreviousVisible(t.names["C1"])), "B");
  EXPECT_EQ(t.names.Of(t.GetNextVisible(t.names["A2b"])), "B");
  EXPECT_EQ(t.names.Of(t.GetNextVisible(t.names["A3"])), "B");
  EXPECT_EQ(t.names.Of(t.GetVisibleParent(t.names["B1"])), "B");
  // C1's parent C is hidden, so the visible parent is the root.
  EXPECT_EQ(t.GetVisibleParent(t.names["C1"]), t.RootNode());
}

TEST(LazyTreeNavigation, SiblingsAndChildren) {
  NavTree t(true);
  PLazyNode a = t.names["A"];
  EXPECT_EQ(t.names.Of(t.GetFirstChildNoInit(a)), "A1");
  EXPECT_EQ(t.names.Of(t.GetLastChildNoInit(a)), "A3");
  // A null parent stands for the root, whose first child is A.
  EXPECT_EQ(t.names.Of(t.GetFirstChild(nullptr)), "A");
  EXPECT_EQ(t.Walk(t.GetFirstChild(nullptr), [&](PLazyNode n) { return t.GetNextSibling(n); }), "A B C D");
  EXPECT_EQ(t.Walk(t.GetLastChildNoInit(nullptr), [&](PLazyNode n) { return t.GetPreviousSiblingNoInit(n); }),
            "D C B A");
  EXPECT_EQ(t.GetFirstChild(t.names["A1"]), nullptr);
  EXPECT_EQ(t.GetNextSibling(nullptr), nullptr);
  // The visible siblings skip the hidden C.
  EXPECT_EQ(t.Walk(t.GetFirstVisibleChild(nullptr), [&](PLazyNode n) { return t.GetNextVisibleSibling(n); }),
            "A B D");
  // With the true argument the filtered A3 counts. Without it, A2 is A's last visible child.
  EXPECT_EQ(t.Walk(t.GetLastVisibleChild(a, true),
                   [&](PLazyNode n) { return t.GetPreviousVisibleSibling(n, true); }),
            "A3 A2 A1");
  EXPECT_EQ(t.names.Of(t.GetLastVisibleChild(a)), "A2");
  // A collapsed node: no last visible child, yet a first one.
  EXPECT_EQ(t.GetLastVisibleChild(t.names["B"]), nullptr);
  EXPECT_EQ(t.names.Of(t.GetFirstVisibleChild(t.names["B"])), "B1");
  EXPECT_THROW(t.GetNextVisibleSibling(nullptr), EAssertionFailed);
  // D's children are made by the initialising member only.
  EXPECT_EQ(t.GetFirstChildNoInit(t.names["D"]), nullptr);
  EXPECT_NE(t.GetFirstChild(t.names["D"]), nullptr);
  EXPECT_EQ(t.childrenAsked.size(), 1u);
}

TEST(LazyTreeNavigation, TheRootIsNoStartNode) {
  NavTree t(false);
  // Each step, given the hidden root with false, must raise the assertion with this message.
  for (auto step : {&TBaseLazyTree::GetNext, &TBaseLazyTree::GetNextNoInit, &TBaseLazyTree::GetPrevious,
                    &TBaseLazyTree::GetPreviousNoInit, &TBaseLazyTree::GetNextVisible,
                    &TBaseLazyTree::GetPreviousVisibleNoInit}) {
    try {
      (t.*step)(t.RootNode(), false);
      ADD_FAILURE() << "no assertion";
    } catch (const EAssertionFailed& e) {
      EXPECT_STREQ(e.what(), "Node must not be the hidden root node.");
    }
  }
  EXPECT_THROW(t.GetNextSibling(t.RootNode()), EAssertionFailed);
  EXPECT_THROW(t.GetVisibleParent(nullptr), EAssertionFailed);
}

TEST(LazyTreeNavigation, Levels) {
  NavTree t(true);
  // A null node reads as level 0, the same as a top-level node.
  EXPECT_EQ(t.GetNodeLevel(nullptr), 0u);
  EXPECT_EQ(t.GetNodeLevel(t.names["A"]), 0u);
  EXPECT_EQ(t.GetNodeLevel(t.names["A1"]), 1u);
  EXPECT_EQ(t.GetNodeLevel(t.names["A2b"]), 2u);
  EXPECT_EQ(t.Walk(t.GetFirstLevel(1), [&](PLazyNode n) { return t.GetNextLevel(n, 1); }),
            "A1 A2 A3 B1 C1 D1 D2");
  EXPECT_EQ(t.Walk(t.names["D2"], [&](PLazyNode n) { return t.GetPreviousLevel(n, 1); }),
            "D2 D1 C1 B1 A3 A2 A1");
  EXPECT_EQ(t.Walk(t.GetFirstLevel(2), [&](PLazyNode n) { return t.GetNextLevel(n, 2); }), "A2a A2b");
  EXPECT_EQ(t.names.Of(t.GetPreviousLevel(t.names["B1"], 0)), "B");
  EXPECT_EQ(t.GetFirstLevel(3), nullptr);
  // From A at level 0 to A2a at level 2.
  EXPECT_EQ(t.CountLevelDifference(t.names["A"], t.names["A2a"]), 2);
}

TEST(LazyTreeNavigation, AbsoluteIndexCountsHiddenAndCollapsedNodes) {
  NavTree t(false);
  EXPECT_EQ(t.AbsoluteIndex(nullptr), 0u);
  EXPECT_EQ(t.AbsoluteIndex(t.names["A"]), 0u);
  // A's TotalCount counts A and its five descendants, 6 in all, and B follows them. Counting A 0,
  // A1 1, A2 2, A2a 3 and A2b 4 gives A2b's index 4. B 6, B1 7 and C 8 then give C1 9.
  EXPECT_EQ(t.AbsoluteIndex(t.names["B"]), t.names["A"]->TotalCount);
  EXPECT_EQ(t.AbsoluteIndex(t.names["A2b"]), 4u);
  EXPECT_EQ(t.AbsoluteIndex(t.names["C1"]), 9u);
}

TEST(LazyTreeNavigation, FilteredFamilies) {
  NavTree t(true);
  // ResetInit left nothing initialised.
  EXPECT_EQ(t.GetFirstInitialized(), nullptr);
  // GetVisible initialises A2 and C1, and the walk finds only those two.
  t.GetVisible(t.names["A2"]);
  t.GetVisible(t.names["C1"]);
  EXPECT_EQ(t.Walk(t.GetFirstInitialized(), [&](PLazyNode n) { return t.GetNextInitialized(n); }), "A2 C1");
  EXPECT_EQ(t.names.Of(t.GetLastInitialized()), "C1");
  EXPECT_EQ(t.names.Of(t.GetPreviousInitialized(t.names["C1"])), "A2");

  t.SetCheckState(t.names["A2a"], csCheckedNormal);
  t.SetCheckState(t.names["B1"], csCheckedNormal);
  t.SetCheckState(t.names["C"], csMixedNormal);
  // The checked walk looks for csCheckedNormal only. The mixed C is found by asking for
  // csMixedNormal.
  EXPECT_EQ(t.Walk(t.GetFirstChecked(), [&](PLazyNode n) { return t.GetNextChecked(n); }), "A2a B1");
  EXPECT_EQ(t.names.Of(t.GetPreviousChecked(nullptr, csMixedNormal)), "C");
  // Setting a check state initialised B1.
  EXPECT_TRUE(t.names["B1"]->States.Contains(vsInitialized));
  t.ClearChecked();
  EXPECT_EQ(t.GetFirstChecked(), nullptr);
  EXPECT_EQ(t.GetFirstChecked(csMixedNormal), nullptr);

  EXPECT_EQ(t.GetFirstSelected(), nullptr);
  TLTSelectionOptions s = t.TreeOptions().SelectionOptions();
  s.Include(toMultiSelect);
  // Multi-select must be on, or selecting A1 would drop C1.
  t.TreeOptions().SetSelectionOptions(s);
  t.SetSelected(t.names["C1"], true);
  t.SetSelected(t.names["A1"], true);
  // Selected nodes come in tree order, not in the order they were selected.
  EXPECT_EQ(t.Walk(t.GetFirstSelected(), [&](PLazyNode n) { return t.GetNextSelected(n); }), "A1 C1");
  EXPECT_EQ(t.names.Of(t.GetPreviousSelected(nullptr)), "C1");

  // Marks stay unseen while no cut or copy is pending.
  t.names["B"]->States.Include(vsCutOrCopy);
  EXPECT_EQ(t.GetFirstCutCopy(), nullptr);
  EXPECT_EQ(t.GetNextCutCopy(t.names["A"]), nullptr);
}

TEST(LazyTreeNavigation, Leaves) {
  NavTree t(true);
  EXPECT_EQ(t.Walk(t.GetFirstLeaf(), [&](PLazyNode n) { return t.GetNextLeaf(n); }),
            "A1 A2a A2b A3 B1 C1 D1 D2");
  EXPECT_EQ(t.Walk(t.GetPreviousLeaf(nullptr), [&](PLazyNode n) { return t.GetPreviousLeaf(n); }),
            "D2 D1 C1 B1 A3 A2b A2a A1");
}

TEST(LazyTreeNavigation, Enumerations) {
  NavTree t(true);
  auto names = [&](TLTLazyNodeEnumeration e) {
    std::string out;
    // Names D's children as soon as the enumeration reaches them.
    for (PLazyNode n : e) {
      t.NameLateChildren();
      out += (out.empty() ? "" : " ") + t.names.Of(n);
    }
    return out;
  };
  // Enumerating without init leaves the handlers unused and D still childless.
  EXPECT_EQ(names(t.NoInitNodes()), "A A1 A2 A2a A2b A3 B B1 C C1 D");
  EXPECT_TRUE(t.inits.empty());
  EXPECT_EQ(names(t.VisibleNoInitNodes()), "A A1 A2 A2a B D");
  EXPECT_EQ(names(t.ChildNodes(t.names["A"])), "A1 A2 A3");
  EXPECT_EQ(names(t.VisibleChildNodes(t.names["A"])), "A1 A2");
  EXPECT_EQ(names(t.VisibleChildNoInitNodes(t.names["A"], true)), "A1 A2 A3");
  EXPECT_EQ(names(t.LevelNodes(2)), "A2a A2b");
  EXPECT_EQ(names(t.SelectedNodes()), "");
  EXPECT_EQ(names(t.CutCopyNodes()), "");
  EXPECT_EQ(names(t.CheckedNodes()), "");
  // Nodes() initialises as it goes and makes D1 and D2. InitializedNodes, run after it, therefore
  // lists every node.
  EXPECT_EQ(names(t.Nodes()), "A A1 A2 A2a A2b A3 B B1 C C1 D D1 D2");
  EXPECT_EQ(names(t.InitializedNodes()), "A A1 A2 A2a A2b A3 B B1 C C1 D D1 D2");
  EXPECT_EQ(names(t.LeafNodes()), "A1 A2a A2b A3 B1 C1 D1 D2");
  // D is still collapsed, so D1 and D2 are not visible.
  EXPECT_EQ(names(t.VisibleNodes()), "A A1 A2 A2a B D");
}

TEST(LazyTreeNavigation, AnEmptyTreeHasNothingToWalk) {
  TBaseLazyTree t(nullptr);
  EXPECT_EQ(t.GetFirst(), nullptr);
  EXPECT_EQ(t.GetFirstNoInit(true), nullptr);
  EXPECT_EQ(t.GetLast(), nullptr);
  EXPECT_EQ(t.GetLastNoInit(nullptr, true), nullptr);
  EXPECT_EQ(t.GetFirstVisible(), nullptr);
  EXPECT_EQ(t.GetLastVisible(), nullptr);
  EXPECT_EQ(t.GetFirstChild(nullptr), nullptr);
  EXPECT_EQ(t.GetFirstLeaf(), nullptr);
  EXPECT_EQ(t.GetFirstLevel(0), nullptr);
  EXPECT_EQ(t.GetFirstInitialized(), nullptr);
  EXPECT_EQ(t.GetFirstChecked(), nullptr);
  EXPECT_EQ(t.GetPreviousSelected(nullptr), nullptr);
  // Counts non-null items, so each enumeration is run over and must yield nothing.
  int n = 0;
  for (PLazyNode x : t.Nodes()) n += x != nullptr;
  for (PLazyNode x : t.VisibleNodes()) n += x != nullptr;
  for (PLazyNode x : t.LeafNodes()) n += x != nullptr;
  EXPECT_EQ(n, 0);
}

TEST(LazyTreeNavigation, NodeDataNeedsADataSize) {
  TBaseLazyTree t(nullptr);
  // A data size of 0 makes GetNodeData raise the assertion with this message.
  t.SetNodeDataSize(0);
  PLazyNode n = t.AddChild(nullptr);
  try {
    t.GetNodeData(n);
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "NodeDataSize not initialized.");
  }
}
