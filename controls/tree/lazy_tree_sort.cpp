// Reordering siblings, visiting a subtree, and operations on the whole
// selection.
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/core/scope_guard.h"

namespace {

constexpr int kEditTimer = 2;

}  // namespace

void TBaseLazyTree::Sort(PLazyNode Node, TColumnIndex Column, TSortDirection Direction, bool DoInit) {
  InterruptValidation();
  if (FStates.Contains(tsEditPending)) {
    StopTimer(kEditTimer);
    DoStateChange({}, {tsEditPending});
  }
  if (FStates.Contains(tsEditing) && !DoEndEdit()) return;
  if (!Node) Node = FRoot;
  if (!Node->States.Contains(vsHasChildren)) return;
  if (DoInit) {
    if (Node->ChildCount == 0) InitChildren(Node);
    ValidateChildren(Node, false);
  }
  if (Node->ChildCount <= 1) return;

  StartOperation(okSortNode);
  // A merge sort over the sibling chain; taking from the first list on
  // equal keeps the order of equal nodes. After a cancel every comparison
  // counts as equal, so the remaining merges keep the order they find.
  const auto compare = [&](PLazyNode a, PLazyNode b) {
    return OperationCanceled() ? 0 : DoCompareNodes(a, b, Column);
  };
  const auto takeSecond = [&](PLazyNode first, PLazyNode second) {
    const int c = compare(first, second);
    return Direction == sdAscending ? c > 0 : c < 0;
  };
  std::function<PLazyNode(PLazyNode, uint32_t)> mergeSort = [&](PLazyNode head, uint32_t n) -> PLazyNode {
    if (n <= 1) {
      if (head) head->NextSibling = nullptr;
      return head;
    }
    const uint32_t half = n / 2;
    PLazyNode middle = head;
    for (uint32_t i = 0; i < half; ++i) middle = middle->NextSibling;
    PLazyNode a = mergeSort(head, half);
    PLazyNode b = mergeSort(middle, n - half);
    PLazyNode result = nullptr;
    PLazyNode* tail = &result;
    while (a && b) {
      PLazyNode& from = takeSecond(a, b) ? b : a;
      *tail = from;
      tail = &from->NextSibling;
      from = from->NextSibling;
    }
    *tail = a ? a : b;
    return result;
  };
  {
    plat::TScopeGuard end([this] { EndOperation(okSortNode); });
    // A comparison that raises leaves the chain half merged: the siblings go
    // back into the order they had, so that none is lost.
    std::vector<PLazyNode> before;
    for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) before.push_back(c);
    plat::TScopeGuard relink([&] {
      for (size_t i = 0; i < before.size(); ++i)
        before[i]->NextSibling = i + 1 < before.size() ? before[i + 1] : nullptr;
      if (!before.empty()) Node->FirstChild = before.front();
    });
    Node->FirstChild = mergeSort(Node->FirstChild, Node->ChildCount);
    relink.Dismiss();
  }

  PLazyNode prev = nullptr;
  uint32_t index = 0;
  for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) {
    c->PrevSibling = prev;
    c->Index = index++;
    prev = c;
  }
  Node->LastChild = prev;
  InvalidateCache();
  if (FUpdateCount == 0) {
    ValidateCache();
    Invalidate();
  }
}

void TBaseLazyTree::AutoSortChildren(PLazyNode Node, bool DoInit) {
  // Without a comparison every pair is equal and the stable sort would keep
  // the order: it is left out, so that the children stay uninitialised.
  if (!TreeOptions().AutoOptions().Contains(toAutoSort) || FHeader->SortColumn() < NoColumn ||
      !HasNodeComparison())
    return;
  Sort(Node, FHeader->SortColumn(), FHeader->SortDirection(), DoInit);
}

void TBaseLazyTree::AutoSortTree() {
  if (TreeOptions().AutoOptions().Contains(toAutoSort) && HasNodeComparison())
    SortTree(FHeader->SortColumn(), FHeader->SortDirection(), true);
}

void TBaseLazyTree::SortTree(TColumnIndex Column, TSortDirection Direction, bool DoInit) {
  if (FRoot->TotalCount <= 2) return;
  ++FUpdateCount;
  {
    plat::TScopeGuard restore([this] { --FUpdateCount; });
    if (Column >= NoColumn) {
      StartOperation(okSortTree);
      plat::TScopeGuard end([this] { EndOperation(okSortTree); });
      const bool autoSort = TreeOptions().AutoOptions().Contains(toAutoSort);
      std::function<void(PLazyNode)> step = [&](PLazyNode Node) {
        Sort(Node, Column, Direction, DoInit);
        for (PLazyNode c = Node->FirstChild; c && !OperationCanceled(); c = c->NextSibling) {
          if (DoInit && !c->States.Contains(vsInitialized)) InitNode(c);
          // A collapsed node under auto-sort is sorted when it expands.
          if (c->States.Contains(vsInitialized) && !(autoSort && !c->States.Contains(vsExpanded))) step(c);
        }
      };
      step(FRoot);
    }
    InvalidateCache();
  }
  if (FUpdateCount == 0) {
    ValidateCache();
    Invalidate();
  }
}

PLazyNode TBaseLazyTree::IterateSubtree(PLazyNode Node, const TLTGetNodeProc& Callback, void* Data,
                                        TLazyNodeStates Filter, bool DoInit, bool ChildNodesOnly) {
  TreeAssert(Node != FRoot, kErrHiddenRoot);
  const bool wasIterating = FStates.Contains(tsIterating);
  if (!wasIterating) DoStateChange({tsIterating}, {});
  plat::TScopeGuard leave([&] {
    if (!wasIterating) DoStateChange({}, {tsIterating});
  });
  const auto next = [&](PLazyNode n) { return DoInit ? GetNext(n) : GetNextNoInit(n); };
  PLazyNode stop = nullptr;
  PLazyNode node = nullptr;
  if (Node) {
    // The walk ends at the first node after Node's subtree.
    for (PLazyNode p = Node; p != FRoot && !stop; p = p->Parent) stop = p->NextSibling;
    if (DoInit && !Node->States.Contains(vsInitialized)) InitNode(Node);
    node = Node;
    if (ChildNodesOnly) node = Node->ChildCount > 0 || Node->FirstChild ? next(Node) : nullptr;
  } else {
    node = DoInit ? GetFirst() : GetFirstNoInit();
  }
  bool abort = false;
  for (; node && node != stop; node = next(node)) {
    if (Filter.ToBits() == 0 || (node->States * Filter) == Filter) {
      Callback(this, node, Data, abort);
      if (abort) return node;
    }
  }
  return nullptr;
}

void TBaseLazyTree::InvertSelection(bool VisibleOnly) {
  if (FSelectionLocked || !TreeOptions().SelectionOptions().Contains(toMultiSelect)) return;
  ClearTempCache();
  bool removed = false;
  for (PLazyNode n = FRoot->FirstChild; n; n = VisibleOnly ? GetNextVisibleNoInit(n) : GetNextNoInit(n)) {
    if (n->States.Contains(vsSelected)) {
      InternalRemoveFromSelection(n);
      removed = true;
    } else {
      InternalCacheNode(n);
    }
  }
  CompactNodeArray();
  if (!FTempNodeCache.empty()) {
    AddToSelection(FTempNodeCache, int(FTempNodeCache.size()), false);
    ClearTempCache();
    removed = false;  // reported with the addition
  }
  Invalidate();
  if (removed) Change(nullptr);
  if (FSelectionCount == 0) FNextNodeToSelect = nullptr;
}

std::vector<PLazyNode> TBaseLazyTree::GetSortedCutCopySet(bool Resolve) {
  std::vector<PLazyNode> result;
  PLazyNode n = FRoot->FirstChild;
  while (n) {
    if (n->States.Contains(vsCutOrCopy)) {
      result.push_back(n);
      if (Resolve) {
        // Skip the subtree: its nodes go with this one.
        PLazyNode p = n;
        while (p != FRoot && !p->NextSibling) p = p->Parent;
        n = p == FRoot ? nullptr : p->NextSibling;
        continue;
      }
    }
    n = GetNextNoInit(n);
  }
  return result;
}
