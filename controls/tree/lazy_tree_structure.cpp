// Adding, deleting, moving and copying nodes with their subtrees.
#include <algorithm>
#include <string>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/update_block.h"
#include "platform/core/scope_guard.h"

namespace {

// Gives `from` and each sibling after it consecutive Index values starting at `index`; a null
// `from` does nothing. Example: a node inserted before a sibling with Index 3 gets 3, and that
// sibling and the ones after it become 4, 5 and so on.
void Renumber(PLazyNode from, uint32_t index) {
  for (PLazyNode n = from; n; n = n->NextSibling) n->Index = index++;
}

// Reads the hidden root's Parent link as a pointer to the tree that owns it, so the argument must
// be a node for which IsHiddenRoot holds, such as the result of TreeRootOf.
TBaseLazyTree* TreeOfRoot(PLazyNode root) { return reinterpret_cast<TBaseLazyTree*>(root->Parent); }

// States that a copy does not take over (the tree stream leaves them out).
const TLazyNodeStates kTransientStates = {vsChecking,       vsCutOrCopy,
                                          vsDeleting,       vsOnFreeNodeCallRequired,
                                          vsHeightMeasured, vsReleaseCallOnUserDataRequired};

}  // namespace

// Climbs Parent links until IsHiddenRoot is true; Node must be non-null and linked into a tree, or
// the walk reaches a null Parent.
PLazyNode TBaseLazyTree::TreeRootOf(PLazyNode Node) const {
  while (!IsHiddenRoot(Node)) Node = Node->Parent;
  return Node;
}

// True only when PotentialParent is a proper ancestor of Node; a node is not its own parent. This
// is also true when PotentialParent is the hidden root, because a top-level node's Parent is
// checked before the walk stops.
bool TBaseLazyTree::HasAsParent(PLazyNode Node, PLazyNode PotentialParent) const {
  if (!Node || !PotentialParent || Node == PotentialParent) return false;
  for (PLazyNode p = Node; !IsHiddenRoot(p); p = p->Parent)
    if (p->Parent == PotentialParent) return true;
  return false;
}

// Splices Node into Destination's sibling list or child list, depending on Mode, and updates the
// first and last child links of the parent. Node's own old links are overwritten without touching
// its old neighbours, so it must already be unlinked. The count, height and visible-row sums are
// charged to Target.
void TBaseLazyTree::InternalConnectNode(PLazyNode Node, PLazyNode Destination, TBaseLazyTree* Target,
                                        TLTNodeAttachMode Mode) {
  switch (Mode) {
    case amInsertBefore:
      Node->Parent = Destination->Parent;
      Node->PrevSibling = Destination->PrevSibling;
      Node->NextSibling = Destination;
      if (Destination->PrevSibling) Destination->PrevSibling->NextSibling = Node;
      else Node->Parent->FirstChild = Node;
      Destination->PrevSibling = Node;
      Renumber(Node, Destination->Index);
      break;
    case amInsertAfter:
      Node->Parent = Destination->Parent;
      Node->PrevSibling = Destination;
      Node->NextSibling = Destination->NextSibling;
      if (Destination->NextSibling) Destination->NextSibling->PrevSibling = Node;
      else Node->Parent->LastChild = Node;
      Destination->NextSibling = Node;
      Renumber(Node, Destination->Index + 1);
      break;
    case amAddChildFirst:
      Node->Parent = Destination;
      Node->PrevSibling = nullptr;
      Node->NextSibling = Destination->FirstChild;
      if (Destination->FirstChild) Destination->FirstChild->PrevSibling = Node;
      else Destination->LastChild = Node;
      Destination->FirstChild = Node;
      Renumber(Node, 0);
      break;
    case amAddChildLast:
      LinkAsLastChild(Destination, Node);
      break;
    case amNoWhere:
      break;
  }
  // These marks are cleared for every mode, amNoWhere included, before that mode returns without
  // linking anything.
  Node->States -= {vsChecking, vsCutOrCopy, vsDeleting};
  if (Mode == amNoWhere) return;

  PLazyNode parent = Node->Parent;
  // The parent gains the whole subtree's TotalCount, not just one, because Node may bring its
  // children with it.
  ++parent->ChildCount;
  parent->States.Include(vsHasChildren);
  TNodeSums::AdjustTotalCount(parent, Node->TotalCount, true);
  // Height and visible rows change only when the new rows are actually laid out, which needs an
  // expanded parent and a visible Node.
  if (parent->States.Contains(vsExpanded) && Node->States.Contains(vsVisible)) {
    Target->AdjustTotalHeight(parent, Node->TotalHeight, true);
    // Only a node that can be seen counts; under a collapsed ancestor it
    // would be taken off again by nobody.
    if (TNodeSums::VisiblePath(Node))
      Target->FVisibleCount +=
          Target->CountVisibleChildren(Node) + (Target->FSums.EffectivelyVisible(Node) ? 1 : 0);
  }
  // The hidden root never carries vsAllChildrenHidden. A hidden Node sets the flag only when it is
  // the sole child; with other children present, the flag is left as it was.
  if (!IsHiddenRoot(parent)) {
    if (Target->FSums.EffectivelyVisible(Node)) parent->States.Exclude(vsAllChildrenHidden);
    else if (parent->ChildCount == 1) parent->States.Include(vsAllChildrenHidden);
  }
}

// Unlinks Node from its siblings and parent and takes its subtree off the parent's count, height
// and visible rows. Node keeps its Parent link and its children. The return value is the next
// sibling, or the parent when Node was last, as a place to continue from.
PLazyNode TBaseLazyTree::InternalDisconnectNode(PLazyNode Node, bool KeepFocus, bool Reindex,
                                                bool ParentClearing) {
  TreeAssert(Node && Node != FRoot, kErrNilOrRoot);
  PLazyNode parent = Node->Parent;
  PLazyNode result = Node->NextSibling ? Node->NextSibling : parent;
  // MoveTo passes KeepFocus, so a node moved within the same tree stays focused.
  if (Node == FFocusedNode && !KeepFocus) {
    FFocusedNode = nullptr;
    DoFocusChanged(nullptr, FFocusedColumn);
  }
  if (Node == FRangeAnchor) ResetRangeAnchor();
  // DeleteChildren marks each child vsDeleting and itself handles that child's visible row, the
  // links and the parent's counters. Such a child returns here, before any unlinking or
  // bookkeeping.
  if (Node->States.Contains(vsDeleting)) return result;

  // Both values are read before the drop in ChildCount below can collapse the parent.
  const bool wasExpanded = parent->States.Contains(vsExpanded);
  const bool fullyVisible = TNodeSums::FullyVisible(Node);
  Node->States.Exclude(vsChecking);
  // When the last child leaves, the parent loses its child flags, and a non-root parent is also
  // collapsed; the hidden root keeps vsExpanded.
  if (--parent->ChildCount == 0) {
    parent->States -= {vsHasChildren, vsAllChildrenHidden};
    if (parent != FRoot) parent->States.Exclude(vsExpanded);
  }
  TNodeSums::AdjustTotalCount(parent, -int64_t(Node->TotalCount), true);
  if (wasExpanded && Node->States.Contains(vsVisible))
    AdjustTotalHeight(parent, -int64_t(Node->TotalHeight), true);
  // Only rows that were on the visible path before removal are subtracted: Node's visible
  // descendants, plus one for Node if it is effectively visible.
  if (fullyVisible) FVisibleCount -= CountVisibleChildren(Node) + (FSums.EffectivelyVisible(Node) ? 1 : 0);

  if (Node->PrevSibling) Node->PrevSibling->NextSibling = Node->NextSibling;
  else parent->FirstChild = Node->NextSibling;
  if (Node->NextSibling) Node->NextSibling->PrevSibling = Node->PrevSibling;
  else parent->LastChild = Node->PrevSibling;
  // With Reindex false, a gap is left in the Index sequence. Example: deleting Index 2 from 0..4
  // with Reindex renumbers the old 3 and 4 to 2 and 3.
  if (Reindex) Renumber(Node->NextSibling, Node->Index);
  Node->PrevSibling = Node->NextSibling = nullptr;

  // Skipped when the parent is the hidden root or is itself being cleared by DeleteChildren.
  if (!ParentClearing && parent != FRoot) AddInvisibleChange(parent);
  return result;
}

// Grows Parent's ChildCount by one through SetChildCount and returns Parent->LastChild as the new
// node. A null Parent means the hidden root, and a read-only tree gives null. The guard lowers
// FUpdateCount on any exit, exceptions included, and the refresh below then runs only when no
// outer update is open.
PLazyNode TBaseLazyTree::AddChild(PLazyNode Parent, void* UserData) {
  if (IsReadOnly()) return nullptr;
  if (!Parent) Parent = FRoot;
  if (Parent != FRoot && !Parent->States.Contains(vsInitialized)) InitNode(Parent);
  {
    ++FUpdateCount;
    plat::TScopeGuard lower([this] { --FUpdateCount; });
    SetChildCount(Parent, Parent->ChildCount + 1);
    Parent->States.Exclude(vsAllChildrenHidden);
  }
  // The new node is taken to be the last child after SetChildCount.
  PLazyNode result = Parent->LastChild;
  if (UserData) SetNodeData(result, UserData);
  InvalidateCache();
  if (FUpdateCount == 0) {
    ValidateCache();
    // A structure change is reported only when one is pending, with null standing for the hidden
    // root.
    if (FStates.Contains(tsStructureChangePending))
      DoStructureChange(Parent == FRoot ? nullptr : Parent, crChildAdded);
    AutoSortChildren(Parent, true);
    Invalidate();
    UpdateScrollBars(true);
  }
  return result;
}

// The node is created without data, and the interface data is then set through its own SetNodeData
// overload. A null result, as from a read-only tree, skips that step.
PLazyNode TBaseLazyTree::AddChild(PLazyNode Parent, IInterface* UserData) {
  PLazyNode result = AddChild(Parent, static_cast<void*>(nullptr));
  if (result && UserData) SetNodeData(result, UserData);
  return result;
}

// Creates a node placed relative to Node; amNoWhere or a read-only tree gives null. Relative to
// the hidden root, the sibling modes become child modes. Example: InsertNode(nullptr,
// amInsertAfter) appends a last top-level node.
PLazyNode TBaseLazyTree::InsertNode(PLazyNode Node, TLTNodeAttachMode Mode, void* UserData) {
  if (Mode == amNoWhere || IsReadOnly()) return nullptr;
  if (!Node) Node = FRoot;
  PLazyNode result = MakeNewNode();
  if (Node == FRoot) {
    if (Mode == amInsertBefore) Mode = amAddChildFirst;
    if (Mode == amInsertAfter) Mode = amAddChildLast;
  }
  // Only the child modes initialize Node; the sibling modes leave it as it is.
  if ((Mode == amAddChildFirst || Mode == amAddChildLast) && Node != FRoot &&
      !Node->States.Contains(vsInitialized))
    InitNode(Node);
  InternalConnectNode(result, Node, this, Mode);
  if (UserData) SetNodeData(result, UserData);
  InvalidateCache();
  if (FUpdateCount == 0)
    AutoSortChildren(Mode == amInsertBefore || Mode == amInsertAfter ? result->Parent : Node, true);
  RefreshView();
  StructureChange(result, crNodeAdded);
  return result;
}

// ParentClearing is true when DeleteChildren calls this for each child. It skips the per-node
// notification, the validation interrupt, AddInvisibleChange and the refresh, which the caller
// does once. The order is fixed: children first, then unlinking, then freeing Node.
void TBaseLazyTree::InternalDeleteNode(PLazyNode Node, bool Reindex, bool ParentClearing) {
  if (!Node || Node == FRoot || IsReadOnly()) return;
  TreeAssert(!FStates.Contains(tsIterating), kErrDeleteWhileIterating);
  PLazyNode parent = Node->Parent;
  if (!ParentClearing) StructureChange(parent == FRoot ? nullptr : parent, crChildDeleted);
  // The offsets are kept so a full repaint happens only if the removal scrolled the view.
  const int oldX = FOffsetX, oldY = FOffsetY;
  if (Node->States.Contains(vsSelected)) {
    if (FUpdateCount > 0) {
      InternalRemoveFromSelection(Node);
    } else {
      // Synch mode is forced around RemoveFromSelection and cleared afterwards only if it was not
      // already set.
      const bool wasSynch = FStates.Contains(tsSynchMode);
      FStates.Include(tsSynchMode);
      RemoveFromSelection(Node);
      if (!wasSynch) FStates.Exclude(tsSynchMode);
    }
  }
  FStates.Exclude(tsHint);
  if (!ParentClearing) InterruptValidation();

  DeleteChildren(Node, false);
  InternalDisconnectNode(Node, false, Reindex, ParentClearing);
  DoFreeNode(Node);

  if (!ParentClearing) {
    // The parent's hidden-children flag is recomputed, since the removed node may have been its
    // only visible child.
    if (parent != FRoot) DetermineHiddenChildrenFlag(parent);
    InvalidateCache();
    if (FUpdateCount == 0) {
      ValidateCache();
      UpdateScrollBars(true);
      if (oldX != FOffsetX || oldY != FOffsetY) Invalidate();
    }
  }
}

// The public delete renumbers the siblings that follow and reports the structure change.
void TBaseLazyTree::DeleteNode(PLazyNode Node) { InternalDeleteNode(Node, true, false); }

// Removes every child of Node, last to first. A childless node, or any node in a read-only tree,
// only has its vsHasChildren flag cleared when ResetHasChildren is set; its children are not
// deleted.
void TBaseLazyTree::DeleteChildren(PLazyNode Node, bool ResetHasChildren) {
  if (!Node) return;
  if (!Node->FirstChild || IsReadOnly()) {
    if (ResetHasChildren) Node->States.Exclude(vsHasChildren);
    return;
  }
  TreeAssert(!FStates.Contains(tsIterating), kErrDeleteWhileIterating);
  const int oldX = FOffsetX, oldY = FOffsetY;
  {
    ++FUpdateCount;
    plat::TScopeGuard lower([this] { --FUpdateCount; });
    InterruptValidation();
    // Decides whether the children's rows were counted in FVisibleCount: the root's always are,
    // and another node's are only when it is fully visible and expanded.
    const bool shown = Node == FRoot || (TNodeSums::FullyVisible(Node) && Node->States.Contains(vsExpanded));
    for (PLazyNode child = Node->LastChild; child;) {
      PLazyNode previous = child->PrevSibling;
      // The child's own row is taken off here, because its InternalDisconnectNode returns early on
      // vsDeleting; the recursive DeleteChildren takes off its descendants' rows.
      if (shown && TNodeSums::FullyVisible(child) && FSums.EffectivelyVisible(child)) --FVisibleCount;
      child->States.Include(vsDeleting);
      // The child being deleted is always the last in the shortened chain, so cutting the link to
      // it from the previous sibling is the only unlinking needed.
      if (previous) previous->NextSibling = nullptr;
      InternalDeleteNode(child, false, true);
      child = previous;
    }
    if (ResetHasChildren) Node->States.Exclude(vsHasChildren);
    if (Node != FRoot) Node->States.Exclude(vsExpanded);
    Node->ChildCount = 0;
    Node->FirstChild = Node->LastChild = nullptr;
    // The root, or a node that is itself being deleted, is reset directly to one row of its own
    // height. Otherwise the adjust helpers are called with false, the same form ToggleNode uses to
    // bring a collapsing node down to its own row.
    if (Node == FRoot || Node->States.Contains(vsDeleting)) {
      Node->TotalCount = 1;
      Node->TotalHeight = Node->NodeHeight;
      UpdateVerticalRange();
    } else {
      AdjustTotalHeight(Node, FSums.OwnHeight(Node), false);
      TNodeSums::AdjustTotalCount(Node, 1, false);
    }
  }
  InvalidateCache();
  if (FUpdateCount == 0) {
    CompactNodeArray();
    ValidateCache();
    UpdateScrollBars(true);
    if (oldX != FOffsetX || oldY != FOffsetY) Invalidate();
    if (FStates.Contains(tsChangePending)) DoChange(FLastChangedNode);
  }
  // Reported on every call, even inside an update block.
  StructureChange(Node == FRoot ? nullptr : Node, crChildDeleted);
}

// Deletes the selection last to first, with one update block held for the whole call. Example: for
// a selection [A, B1, B2, B3] where the B nodes share a parent, B3 and B2 are deleted without
// renumbering, and B1 then renumbers all later siblings starting from its own Index.
void TBaseLazyTree::DeleteSelectedNodes() {
  if (FSelectionCount == 0 || IsReadOnly()) return;
  const auto update = UpdateBlock(this);
  // A node whose ancestor is selected goes with that ancestor.
  std::vector<PLazyNode> nodes = GetSortedSelection(true);
  if (nodes.empty()) return;
  // Renumbering once per run of siblings, at the first of them.
  for (size_t i = nodes.size() - 1; i > 0; --i)
    InternalDeleteNode(nodes[i], nodes[i]->Parent != nodes[i - 1]->Parent, false);
  // The first node has no earlier entry to compare with, so it always renumbers.
  InternalDeleteNode(nodes[0], true, false);
}

void TBaseLazyTree::Clear() {
  // Runs when there are nodes in a writable tree, or whenever the tree is being destroyed, even if
  // it is empty or read-only.
  if (!((FRoot->FirstChild && !IsReadOnly()) || FDestroying)) return;
  const auto update = UpdateBlock(this);
  InterruptValidation();
  if (FStates.Contains(tsEditing)) DoCancelEdit();
  // The clipboard no longer holds nodes of this tree.
  EmptyClipboardOfNodes();
  ClearSelection();
  // Every node pointer the tree keeps is cleared before the nodes are freed, so none points at
  // freed memory.
  FFocusedNode = FCurrentHotNode = FDropTargetNode = FLastChangedNode = nullptr;
  FRangeAnchor = FCheckNode = FLastVCLDragTarget = FLastSearchNode = nullptr;
  DeleteChildren(FRoot, true);
  FStore.ReleaseAll();
  FOffsetX = FOffsetY = 0;
}

// Iterates with the NoInit functions, so uninitialized nodes are visited without being
// initialized; only nodes that are not already unchecked are changed.
void TBaseLazyTree::ClearChecked() {
  for (PLazyNode n = GetFirstNoInit(); n; n = GetNextNoInit(n))
    if (n->CheckState != csUncheckedNormal) SetCheckState(n, csUncheckedNormal);
}

// ---------------------------------------------------------------- move and copy

PLazyNode TBaseLazyTree::CloneForTree(PLazyNode Source, TBaseLazyTree* Dest) {
  // With toInitOnSave, the source's lazy children are created first, so the copy includes them.
  // Without it, only children that already exist are copied.
  if (TreeOptions().MiscOptions().Contains(toInitOnSave)) {
    if (!Source->States.Contains(vsInitialized)) InitNode(Source);
    if (Source->States.Contains(vsHasChildren) && Source->ChildCount == 0) InitChildren(Source);
  }
  // The node is allocated by Dest, the tree that will own it.
  PLazyNode copy = Dest->MakeNewNode();
  copy->NodeHeight = Source->NodeHeight;
  // Marks tied to the source tree's ongoing work are dropped; every other state, selection
  // included, is kept.
  copy->States = Source->States - kTransientStates;
  copy->Align = Source->Align;
  copy->CheckState = Source->CheckState;
  copy->CheckType = Source->CheckType;
  copy->ChildCount = 0;
  // A selected copy joins Dest's selection only if Dest allows multi-select; otherwise it arrives
  // unselected.
  if (copy->States.Contains(vsSelected)) {
    if (Dest->TreeOptions().SelectionOptions().Contains(toMultiSelect)) {
      Dest->InternalAddToSelection(copy, true);
    } else {
      copy->States.Exclude(vsSelected);
    }
  }
  // Copies depth-first by recursion, one call per tree level. ChildCount starts at 0 and grows by
  // one with each child linked.
  for (PLazyNode c = Source->FirstChild; c; c = c->NextSibling) {
    LinkAsLastChild(copy, CloneForTree(c, Dest));
    ++copy->ChildCount;
  }
  // Totals are computed only after all children are linked.
  TNodeSums::RecalculateTotalCount(copy);
  Dest->FSums.RecalculateTotalHeight(copy);
  return copy;
}

void TBaseLazyTree::MoveTo(PLazyNode Source, PLazyNode Target, TLTNodeAttachMode Mode, bool ChildrenOnly) {
  // Source must belong to this tree. The call does nothing when Mode is amNoWhere, when Source is
  // null, the root or read-only, or when Target equals Source. The one exception is moving
  // Source's children to be its siblings.
  TreeAssert(!Source || TreeRootOf(Source) == FRoot, kErrSourceTree);
  const bool siblingMode = Mode == amInsertBefore || Mode == amInsertAfter;
  if (!((Target != Source || (ChildrenOnly && siblingMode)) && Mode != amNoWhere && Source &&
        Source != FRoot && !IsReadOnly()))
    return;
  // A null Target means the first child of this tree's root.
  if (!Target) {
    Target = FRoot;
    Mode = amAddChildFirst;
  }
  PLazyNode targetRoot = TreeRootOf(Target);
  TBaseLazyTree* targetTree = TreeOfRoot(targetRoot);
  // A root target turns the sibling modes into child modes. Otherwise an uninitialized target is
  // only initialized in this call, and an initialized one with pending children gets them created.
  if (Target == targetRoot) {
    if (Mode == amInsertBefore) Mode = amAddChildFirst;
    if (Mode == amInsertAfter) Mode = amAddChildLast;
  } else if (!Target->States.Contains(vsInitialized)) {
    targetTree->InitNode(Target);
  } else if (Target->States.Contains(vsHasChildren) && Target->ChildCount == 0) {
    targetTree->InitChildren(Target);
  }

  const bool allowed = DoNodeMoving(Source, Target == targetRoot ? nullptr : Target);
  bool sourceGone = false;
  if (allowed) {
    if (targetTree == this) {
      // Moving a node into its own descendants throws. Target equal to Source passes, because that
      // case only moves the children next to Source.
      if (Target != Source && HasAsParent(Target, Source))
        throw ELazyTreeError(kErrMoveIntoChild, kHelpMoveIntoChild);
      if (!ChildrenOnly) {
        InternalDisconnectNode(Source, true, true, false);
        InternalConnectNode(Source, Target, this, Mode);
        DoNodeMoved(Source);
      } else {
        // For amAddChildFirst, children are taken from the last, so they keep their order.
        // Example: children a, b, c go in as c, then b, then a, each placed first, which gives a,
        // b, c. The loop ends when Source has no children left.
        const bool fromLast = Mode == amAddChildFirst;
        while (PLazyNode child = fromLast ? Source->LastChild : Source->FirstChild) {
          InternalDisconnectNode(child, true, false, false);
          InternalConnectNode(child, Target, this, Mode);
          DoNodeMoved(child);
        }
      }
    } else {
      // A move into another tree is a copy followed by a delete. The copies are linked inside the
      // target's update block, DoNodeMoved receives the copy, and Source or its children are then
      // deleted here.
      std::vector<PLazyNode> sources;
      if (ChildrenOnly)
        for (PLazyNode c = Source->FirstChild; c; c = c->NextSibling) sources.push_back(c);
      else sources.push_back(Source);
      {
        const auto update = UpdateBlock(targetTree);
        for (PLazyNode s : sources) {
          PLazyNode copy = CloneForTree(s, targetTree);
          targetTree->InternalConnectNode(copy, Target, targetTree, Mode);
          DoNodeMoved(copy);
        }
      }
      // This tree's update block lasts until the end of the method, so the refresh below is
      // deferred.
      const auto update = UpdateBlock(this);
      if (ChildrenOnly) {
        DeleteChildren(Source);
      } else {
        DeleteNode(Source);
        sourceGone = true;
      }
    }
  }
  InvalidateCache();
  if (allowed && FUpdateCount == 0) {
    RefreshView();
    if (targetTree != this) targetTree->Invalidate();
  }
  // A source deleted by a move into another tree is not reported as a node.
  StructureChange(allowed && (ChildrenOnly || sourceGone) ? nullptr : Source, crNodeMoved);
}

// Moves to the other tree's hidden root, so the sibling modes become child modes there.
void TBaseLazyTree::MoveTo(PLazyNode Node, TBaseLazyTree* Tree, TLTNodeAttachMode Mode, bool ChildrenOnly) {
  MoveTo(Node, Tree->FRoot, Mode, ChildrenOnly);
}

// Returns the last copy kept, or null if the last one was rejected; with ChildrenOnly, it returns
// Target instead. Only the target tree's read-only state is checked. DoNodeCopying runs after each
// copy is linked, and a rejected copy is deleted from the target tree.
PLazyNode TBaseLazyTree::CopyTo(PLazyNode Source, PLazyNode Target, TLTNodeAttachMode Mode,
                                bool ChildrenOnly) {
  TreeAssert(!Source || TreeRootOf(Source) == FRoot, kErrSourceTree);
  if (Mode == amNoWhere || !Source || Source == FRoot) return nullptr;
  if (!Target) {
    Target = FRoot;
    Mode = amAddChildFirst;
  }
  PLazyNode targetRoot = TreeRootOf(Target);
  TBaseLazyTree* targetTree = TreeOfRoot(targetRoot);
  if (targetTree->IsReadOnly()) return nullptr;
  if (Target == targetRoot) {
    if (Mode == amInsertBefore) Mode = amAddChildFirst;
    if (Mode == amInsertAfter) Mode = amAddChildLast;
  }
  // Every copy is made before any is linked in, so a node copied into its
  // own subtree is copied once.
  std::vector<PLazyNode> copies;
  if (ChildrenOnly)
    for (PLazyNode c = Source->FirstChild; c; c = c->NextSibling)
      copies.push_back(CloneForTree(c, targetTree));
  else copies.push_back(CloneForTree(Source, targetTree));

  PLazyNode result = nullptr;
  {
    const auto update = UpdateBlock(targetTree);
    for (PLazyNode copy : copies) {
      targetTree->InternalConnectNode(copy, Target, targetTree, Mode);
      if (DoNodeCopying(copy, Target == targetRoot ? nullptr : Target)) {
        DoNodeCopied(copy);
        result = copy;
      } else {
        targetTree->DeleteNode(copy);
        result = nullptr;
      }
    }
  }
  targetTree->InvalidateCache();
  targetTree->RefreshView();
  // Reported on the target tree, with the source node as the subject.
  targetTree->StructureChange(Source, crNodeCopied);
  return ChildrenOnly ? Target : result;
}

PLazyNode TBaseLazyTree::CopyTo(PLazyNode Source, TBaseLazyTree* Tree, TLTNodeAttachMode Mode,
                                bool ChildrenOnly) {
  // Copies to the other tree's hidden root, so the sibling modes become child modes there.
  return CopyTo(Source, Tree->FRoot, Mode, ChildrenOnly);
}
