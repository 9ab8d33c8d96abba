// The read side of the node structure: queries on one node, the walks and
// the enumerations.
#include "controls/tree/lazy_tree.h"

// The level count is left to a TNodeWalker built on the spot from FRoot, FSums and FChildrenAbove,
// with nullptr as its last argument. Nothing is stored, so the method can stay const, unlike the
// walks below that go through Walker.
uint32_t TBaseLazyTree::GetNodeLevel(PLazyNode Node) const {
  return TNodeWalker(FRoot, FSums, FChildrenAbove, nullptr).Level(Node);
}

// Counts the nodes ahead of Node in tree order. It moves left across earlier siblings, adding each
// one's TotalCount, and up to the parent, adding one. Example: root has children A (TotalCount 3,
// with children A1 and A2) and B, and B's first child is C. From C: there is no previous sibling,
// so move to B, which is not the root, giving 1. Then from B to A, adding 3, giving 4. Then A has
// no previous sibling, so move to the root. The order is A, A1, A2, B, C, so C has index 4.
uint32_t TBaseLazyTree::AbsoluteIndex(PLazyNode Node) {
  uint32_t result = 0;
  // A nil node gives 0, the same index as the first node and as the root itself.
  if (!Node) return 0;
  while (Node != FRoot) {
    // Each node the loop stands on is initialised before it is left. The call can therefore change
    // node state, which is one reason the method is not const.
    if (!Node->States.Contains(vsInitialized)) InitNode(Node);
    if (Node->PrevSibling) {
      Node = Node->PrevSibling;
      result += Node->TotalCount;
    } else {
      Node = Node->Parent;
      // The root is not counted, so top-level nodes start from zero. Reaching the root ends the
      // loop.
      if (Node != FRoot) ++result;
    }
  }
  return result;
}

// Climbs from the parent until it finds an ancestor that is fully visible and, unless
// IncludeFiltered is set, not effectively filtered. If no ancestor qualifies, the root is
// returned.
PLazyNode TBaseLazyTree::GetVisibleParent(PLazyNode Node, bool IncludeFiltered) {
  TreeAssert(Node, kErrNodeNil);
  // The root has no parent to start from, so passing it is rejected along with nil.
  TreeAssert(Node != FRoot, kErrHiddenRoot);
  PLazyNode r = Node->Parent;
  // Each step reads FSums only, so the climb initialises nothing. The root ends the loop whatever
  // its own visibility is.
  while (r != FRoot && !(TNodeSums::FullyVisible(r) && (IncludeFiltered || !FSums.EffectivelyFiltered(r))))
    r = r->Parent;
  return r;
}

PLazyNode TBaseLazyTree::GetFirst(bool ConsiderChildrenAbove) {
  // Each public walk below comes as a pair. The plain method passes true to Walker and its NoInit
  // twin passes false, and that flag is the only difference between them in this file.
  return Walker(true).First(ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetFirstNoInit(bool ConsiderChildrenAbove) {
  return Walker(false).First(ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetNext(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Walker(true).Next(Node, ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetNextNoInit(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Walker(false).Next(Node, ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetPrevious(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Walker(true).Previous(Node, ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetPreviousNoInit(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Walker(false).Previous(Node, ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetLast(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Walker(true).Last(Node, ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetLastNoInit(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Walker(false).Last(Node, ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetFirstChild(PLazyNode Node) { return Walker(true).FirstChild(Node); }
PLazyNode TBaseLazyTree::GetFirstChildNoInit(PLazyNode Node) { return Walker(false).FirstChild(Node); }
PLazyNode TBaseLazyTree::GetLastChild(PLazyNode Node) { return Walker(true).LastChild(Node); }
PLazyNode TBaseLazyTree::GetLastChildNoInit(PLazyNode Node) { return Walker(false).LastChild(Node); }
PLazyNode TBaseLazyTree::GetNextSibling(PLazyNode Node) { return Walker(true).NextSibling(Node); }
PLazyNode TBaseLazyTree::GetNextSiblingNoInit(PLazyNode Node) { return Walker(false).NextSibling(Node); }
PLazyNode TBaseLazyTree::GetPreviousSibling(PLazyNode Node) { return Walker(true).PreviousSibling(Node); }
PLazyNode TBaseLazyTree::GetPreviousSiblingNoInit(PLazyNode Node) {
  return Walker(false).PreviousSibling(Node);
}

PLazyNode TBaseLazyTree::GetFirstVisible(PLazyNode Node, bool ConsiderChildrenAbove, bool IncludeFiltered) {
  return Walker(true).FirstVisible(Node, ConsiderChildrenAbove, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetFirstVisibleNoInit(PLazyNode Node, bool ConsiderChildrenAbove,
                                               bool IncludeFiltered) {
  return Walker(false).FirstVisible(Node, ConsiderChildrenAbove, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetNextVisible(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Walker(true).NextVisible(Node, ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetNextVisibleNoInit(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Walker(false).NextVisible(Node, ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetPreviousVisible(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Walker(true).PreviousVisible(Node, ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetPreviousVisibleNoInit(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Walker(false).PreviousVisible(Node, ConsiderChildrenAbove);
}
PLazyNode TBaseLazyTree::GetFirstVisibleChild(PLazyNode Node, bool IncludeFiltered) {
  return Walker(true).FirstVisibleChild(Node, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetFirstVisibleChildNoInit(PLazyNode Node, bool IncludeFiltered) {
  return Walker(false).FirstVisibleChild(Node, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetLastVisibleChild(PLazyNode Node, bool IncludeFiltered) {
  return Walker(true).LastVisibleChild(Node, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetLastVisibleChildNoInit(PLazyNode Node, bool IncludeFiltered) {
  return Walker(false).LastVisibleChild(Node, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetNextVisibleSibling(PLazyNode Node, bool IncludeFiltered) {
  return Walker(true).NextVisibleSibling(Node, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetNextVisibleSiblingNoInit(PLazyNode Node, bool IncludeFiltered) {
  return Walker(false).NextVisibleSibling(Node, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetPreviousVisibleSibling(PLazyNode Node, bool IncludeFiltered) {
  return Walker(true).PreviousVisibleSibling(Node, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetPreviousVisibleSiblingNoInit(PLazyNode Node, bool IncludeFiltered) {
  return Walker(false).PreviousVisibleSibling(Node, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetLastVisible(PLazyNode Node, bool ConsiderChildrenAbove, bool IncludeFiltered) {
  return Walker(true).LastVisible(Node, ConsiderChildrenAbove, IncludeFiltered);
}
PLazyNode TBaseLazyTree::GetLastVisibleNoInit(PLazyNode Node, bool ConsiderChildrenAbove,
                                              bool IncludeFiltered) {
  return Walker(false).LastVisible(Node, ConsiderChildrenAbove, IncludeFiltered);
}

// ---------------------------------------------------------------- filtered walks

namespace {

// This shorthand keeps the predicates passed to Seek short. It reads the state set as stored and
// never initialises the node.
bool HasState(PLazyNode n, TLazyNodeState s) { return n->States.Contains(s); }

// The next (or previous) node after `n` in tree order that `wanted` accepts,
// walking without initialising; from nil the walk starts at the first (or
// the very last) node.
template <typename Wanted>
PLazyNode Seek(TBaseLazyTree* t, PLazyNode n, bool forward, bool cca, Wanted wanted) {
  // Seek only moves with the NoInit walks, so a predicate sees each node's fields as they are,
  // even if the node has not been initialised.
  auto step = [&](PLazyNode x) { return forward ? t->GetNextNoInit(x, cca) : t->GetPreviousNoInit(x, cca); };
  // A given start node is stepped past before testing. Feeding back the last result therefore
  // moves on instead of returning the same node again.
  n = n ? step(n) : forward ? t->GetFirstNoInit(cca) : t->GetLastNoInit(nullptr, cca);
  while (n && !wanted(n)) n = step(n);
  return n;
}

}  // namespace

PLazyNode TBaseLazyTree::GetFirstInitialized(bool ConsiderChildrenAbove) {
  return Seek(this, nullptr, true, ConsiderChildrenAbove,
              [](PLazyNode n) { return HasState(n, vsInitialized); });
}

PLazyNode TBaseLazyTree::GetNextInitialized(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Seek(this, Node, true, ConsiderChildrenAbove,
              [](PLazyNode n) { return HasState(n, vsInitialized); });
}

PLazyNode TBaseLazyTree::GetPreviousInitialized(PLazyNode Node, bool ConsiderChildrenAbove) {
  return Seek(this, Node, false, ConsiderChildrenAbove,
              [](PLazyNode n) { return HasState(n, vsInitialized); });
}

PLazyNode TBaseLazyTree::GetLastInitialized(PLazyNode Node, bool ConsiderChildrenAbove) {
  // Starts at the last node (of Node's subtree or, for nil, of the tree). If that node is
  // initialised it is the answer. Otherwise the search runs backward from it, which skips the node
  // itself.
  PLazyNode n = GetLastNoInit(Node, ConsiderChildrenAbove);
  return n && !HasState(n, vsInitialized) ? GetPreviousInitialized(n, ConsiderChildrenAbove) : n;
}

PLazyNode TBaseLazyTree::GetFirstChecked(TCheckState State, bool ConsiderChildrenAbove) {
  return GetNextChecked(nullptr, State, ConsiderChildrenAbove);
}

PLazyNode TBaseLazyTree::GetNextChecked(PLazyNode Node, TCheckState State, bool ConsiderChildrenAbove) {
  // The search compares CheckState without initialising anything. Only the node that matches is
  // initialised before it is returned, so nodes passed over keep their current state.
  Node =
      Seek(this, Node, true, ConsiderChildrenAbove, [State](PLazyNode n) { return n->CheckState == State; });
  if (Node && !HasState(Node, vsInitialized)) InitNode(Node);
  return Node;
}

PLazyNode TBaseLazyTree::GetPreviousChecked(PLazyNode Node, TCheckState State, bool ConsiderChildrenAbove) {
  Node =
      Seek(this, Node, false, ConsiderChildrenAbove, [State](PLazyNode n) { return n->CheckState == State; });
  if (Node && !HasState(Node, vsInitialized)) InitNode(Node);
  return Node;
}

PLazyNode TBaseLazyTree::GetFirstCutCopy(bool ConsiderChildrenAbove) {
  return GetNextCutCopy(nullptr, ConsiderChildrenAbove);
}

PLazyNode TBaseLazyTree::GetNextCutCopy(PLazyNode Node, bool ConsiderChildrenAbove) {
  // When neither a cut nor a copy is pending in FStates, the call answers nil at once and walks
  // nothing.
  if (!FStates.Contains(tsCutPending) && !FStates.Contains(tsCopyPending)) return nullptr;
  // A node counts when it carries vsCutOrCopy. Nil starts the search from the first node.
  return Seek(this, Node, true, ConsiderChildrenAbove, [](PLazyNode n) { return HasState(n, vsCutOrCopy); });
}

PLazyNode TBaseLazyTree::GetPreviousCutCopy(PLazyNode Node, bool ConsiderChildrenAbove) {
  if (!FStates.Contains(tsCutPending) && !FStates.Contains(tsCopyPending)) return nullptr;
  return Seek(this, Node, false, ConsiderChildrenAbove, [](PLazyNode n) { return HasState(n, vsCutOrCopy); });
}

PLazyNode TBaseLazyTree::GetFirstSelected(bool ConsiderChildrenAbove) {
  return GetNextSelected(nullptr, ConsiderChildrenAbove);
}

PLazyNode TBaseLazyTree::GetNextSelected(PLazyNode Node, bool ConsiderChildrenAbove) {
  // With FSelectionCount at zero there is nothing to find, so the whole walk is skipped. This
  // relies on the count matching the vsSelected flags.
  if (FSelectionCount == 0) return nullptr;
  return Seek(this, Node, true, ConsiderChildrenAbove, [](PLazyNode n) { return HasState(n, vsSelected); });
}

// From nil the walk starts at the very last node, so that selected nodes
// inside the last top-level subtree are found too.
PLazyNode TBaseLazyTree::GetPreviousSelected(PLazyNode Node, bool ConsiderChildrenAbove) {
  // The same FSelectionCount shortcut as the forward search applies here.
  if (FSelectionCount == 0) return nullptr;
  return Seek(this, Node, false, ConsiderChildrenAbove, [](PLazyNode n) { return HasState(n, vsSelected); });
}

PLazyNode TBaseLazyTree::GetFirstLeaf() { return GetNextLeaf(nullptr); }

PLazyNode TBaseLazyTree::GetNextLeaf(PLazyNode Node) {
  // These steps use GetNext, the initialising walk, unlike the Seek-based searches above. A node
  // counts as a leaf when it lacks vsHasChildren.
  Node = Node ? GetNext(Node) : GetFirst();
  while (Node && Node->States.Contains(vsHasChildren)) Node = GetNext(Node);
  return Node;
}

PLazyNode TBaseLazyTree::GetPreviousLeaf(PLazyNode Node) {
  // Nil starts from GetLast with its default arguments, and the search then walks backward with
  // GetPrevious.
  Node = Node ? GetPrevious(Node) : GetLast();
  while (Node && Node->States.Contains(vsHasChildren)) Node = GetPrevious(Node);
  return Node;
}

PLazyNode TBaseLazyTree::GetFirstLevel(uint32_t NodeLevel) {
  PLazyNode n = GetFirst();
  // The first node is tested here because it is returned directly when its level already matches.
  // Otherwise the search moves on from it with GetNextLevel.
  return n && GetNodeLevel(n) != NodeLevel ? GetNextLevel(n, NodeLevel) : n;
}

PLazyNode TBaseLazyTree::GetNextLevel(PLazyNode Node, uint32_t NodeLevel) {
  // Nil yields nil instead of restarting, so a level walk that has run out stays finished.
  return Node ? Walker(true).NextLevel(Node, NodeLevel) : nullptr;
}

PLazyNode TBaseLazyTree::GetPreviousLevel(PLazyNode Node, uint32_t NodeLevel) {
  return Node ? Walker(true).PreviousLevel(Node, NodeLevel) : nullptr;
}

// ---------------------------------------------------------------- enumerations

TLTLazyNodeEnumeration TBaseLazyTree::Nodes(bool ConsiderChildrenAbove) {
  // Each enumeration just records a mode together with the tree, the start node, the
  // children-above flag, a level, a check state and a filtered flag. Nothing is walked until
  // MoveNext runs.
  return TLTLazyNodeEnumeration(vneAll, this, nullptr, ConsiderChildrenAbove);
}
TLTLazyNodeEnumeration TBaseLazyTree::CheckedNodes(TCheckState State, bool ConsiderChildrenAbove) {
  // The 0 only fills the level slot so that State can reach the check-state position.
  return TLTLazyNodeEnumeration(vneChecked, this, nullptr, ConsiderChildrenAbove, 0, State);
}
TLTLazyNodeEnumeration TBaseLazyTree::ChildNodes(PLazyNode Node) {
  return TLTLazyNodeEnumeration(vneChild, this, Node);
}
TLTLazyNodeEnumeration TBaseLazyTree::CutCopyNodes(bool ConsiderChildrenAbove) {
  return TLTLazyNodeEnumeration(vneCutCopy, this, nullptr, ConsiderChildrenAbove);
}
TLTLazyNodeEnumeration TBaseLazyTree::InitializedNodes(bool ConsiderChildrenAbove) {
  return TLTLazyNodeEnumeration(vneInitialized, this, nullptr, ConsiderChildrenAbove);
}
TLTLazyNodeEnumeration TBaseLazyTree::LeafNodes() { return TLTLazyNodeEnumeration(vneLeaf, this); }
TLTLazyNodeEnumeration TBaseLazyTree::LevelNodes(uint32_t NodeLevel) {
  // Level walks always pass false for the children-above flag, since GetNextLevel takes no such
  // argument.
  return TLTLazyNodeEnumeration(vneLevel, this, nullptr, false, NodeLevel);
}
TLTLazyNodeEnumeration TBaseLazyTree::NoInitNodes(bool ConsiderChildrenAbove) {
  return TLTLazyNodeEnumeration(vneNoInit, this, nullptr, ConsiderChildrenAbove);
}
TLTLazyNodeEnumeration TBaseLazyTree::SelectedNodes(bool ConsiderChildrenAbove) {
  return TLTLazyNodeEnumeration(vneSelected, this, nullptr, ConsiderChildrenAbove);
}
TLTLazyNodeEnumeration TBaseLazyTree::VisibleNodes(PLazyNode Node, bool ConsiderChildrenAbove,
                                                   bool IncludeFiltered) {
  // csCheckedNormal only fills the state slot so that IncludeFiltered can be passed. MoveNext
  // never reads FState in the visible modes.
  return TLTLazyNodeEnumeration(vneVisible, this, Node, ConsiderChildrenAbove, 0, csCheckedNormal,
                                IncludeFiltered);
}
TLTLazyNodeEnumeration TBaseLazyTree::VisibleChildNodes(PLazyNode Node, bool IncludeFiltered) {
  return TLTLazyNodeEnumeration(vneVisibleChild, this, Node, false, 0, csCheckedNormal, IncludeFiltered);
}
TLTLazyNodeEnumeration TBaseLazyTree::VisibleChildNoInitNodes(PLazyNode Node, bool IncludeFiltered) {
  return TLTLazyNodeEnumeration(vneVisibleNoInitChild, this, Node, false, 0, csCheckedNormal,
                                IncludeFiltered);
}
TLTLazyNodeEnumeration TBaseLazyTree::VisibleNoInitNodes(PLazyNode Node, bool ConsiderChildrenAbove,
                                                         bool IncludeFiltered) {
  return TLTLazyNodeEnumeration(vneVisibleNoInit, this, Node, ConsiderChildrenAbove, 0, csCheckedNormal,
                                IncludeFiltered);
}

bool TLTLazyNodeEnumerator::MoveNext() {
  // Once a step has returned nil, later calls keep answering false. They never restart from the
  // first node, even though FNode is nil again.
  if (!FCanModeNext) return false;
  const TLTLazyNodeEnumeration& e = *FEnumeration;
  TBaseLazyTree* t = e.FTree;
  const bool cca = e.FConsiderChildrenAbove;
  // A nil FNode means nothing has been produced yet. Each branch then calls its First routine, and
  // from then on its Next routine with the current node.
  PLazyNode n = FNode;
  switch (e.FMode) {
    case vneAll:
      n = n ? t->GetNext(n, cca) : t->GetFirst(cca);
      break;
    case vneChecked:
      n = n ? t->GetNextChecked(n, e.FState, cca) : t->GetFirstChecked(e.FState, cca);
      break;
    case vneChild:
      // In child mode the enumeration's FNode is the parent. Siblings are then followed until they
      // run out.
      n = n ? t->GetNextSibling(n) : t->GetFirstChild(e.FNode);
      break;
    case vneCutCopy:
      n = n ? t->GetNextCutCopy(n, cca) : t->GetFirstCutCopy(cca);
      break;
    case vneInitialized:
      n = n ? t->GetNextInitialized(n, cca) : t->GetFirstInitialized(cca);
      break;
    case vneLeaf:
      n = n ? t->GetNextLeaf(n) : t->GetFirstLeaf();
      break;
    case vneLevel:
      n = n ? t->GetNextLevel(n, e.FNodeLevel) : t->GetFirstLevel(e.FNodeLevel);
      break;
    case vneNoInit:
      n = n ? t->GetNextNoInit(n, cca) : t->GetFirstNoInit(cca);
      break;
    case vneSelected:
      n = n ? t->GetNextSelected(n, cca) : t->GetFirstSelected(cca);
      break;
    case vneVisible:
      // GetNextVisible has no IncludeFiltered argument. The loop below therefore skips effectively
      // filtered nodes itself, and it also re-checks the first node found.
      n = n ? t->GetNextVisible(n, cca) : t->GetFirstVisible(e.FNode, cca, e.FIncludeFiltered);
      while (n && !e.FIncludeFiltered && t->GetEffectivelyFiltered(n)) n = t->GetNextVisible(n, cca);
      break;
    case vneVisibleChild:
      // The sibling walks take IncludeFiltered directly, so no extra skipping loop is needed here.
      n = n ? t->GetNextVisibleSibling(n, e.FIncludeFiltered)
            : t->GetFirstVisibleChild(e.FNode, e.FIncludeFiltered);
      break;
    case vneVisibleNoInitChild:
      n = n ? t->GetNextVisibleSiblingNoInit(n, e.FIncludeFiltered)
            : t->GetFirstVisibleChildNoInit(e.FNode, e.FIncludeFiltered);
      break;
    case vneVisibleNoInit:
      // This is the NoInit version of the vneVisible branch, with the same loop that skips
      // filtered nodes.
      n = n ? t->GetNextVisibleNoInit(n, cca) : t->GetFirstVisibleNoInit(e.FNode, cca, e.FIncludeFiltered);
      while (n && !e.FIncludeFiltered && t->GetEffectivelyFiltered(n)) n = t->GetNextVisibleNoInit(n, cca);
      break;
  }
  FNode = n;
  // Reaching nil ends the enumeration for good. The flag records this because FNode being nil
  // alone would mean "start over".
  FCanModeNext = n != nullptr;
  return FCanModeNext;
}

TLTLazyNodeEnumerator TLTLazyNodeEnumeration::begin() const {
  // The first step happens here, so begin already holds the first node, or has FCanModeNext false
  // when there is none.
  TLTLazyNodeEnumerator e(this);
  e.MoveNext();
  return e;
}

TLTLazyNodeEnumerator TLTLazyNodeEnumeration::end() const {
  // The end enumerator is never advanced. It only carries FCanModeNext set to false, the state a
  // finished begin enumerator also reaches.
  TLTLazyNodeEnumerator e(this);
  e.FCanModeNext = false;
  return e;
}
