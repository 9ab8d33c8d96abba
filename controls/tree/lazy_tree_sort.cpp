// Reordering siblings, visiting a subtree, and operations on the whole
// selection.
#include <algorithm>
#include <functional>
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
  // A merge sort of the siblings: the first half, the second half, then a
  // merge that takes from the first list on equal, so equal nodes keep their
  // order. After a cancel every comparison counts as equal, so the remaining
  // merges keep the order they find. It sorts an array of the siblings, not
  // their chain: walking a long chain at every level jumps through memory for
  // every node, which made a long flat list sort many times slower per node.
  const auto compare = [&](PLazyNode a, PLazyNode b) {
    return OperationCanceled() ? 0 : DoCompareNodes(a, b, Column);
  };
  const auto takeSecond = [&](PLazyNode first, PLazyNode second) {
    const int c = compare(first, second);
    return Direction == sdAscending ? c > 0 : c < 0;
  };
  std::vector<PLazyNode> nodes;
  nodes.reserve(Node->ChildCount);
  for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) nodes.push_back(c);
  {
    plat::TScopeGuard end([this] { EndOperation(okSortNode); });
    // A comparison that raises leaves the chain untouched: only the array moved.
    std::vector<PLazyNode> merged(nodes.size());
    const std::function<void(size_t, size_t)> mergeSort = [&](size_t from, size_t n) {
      if (n <= 1) return;
      const size_t half = n / 2;
      mergeSort(from, half);
      mergeSort(from + half, n - half);
      size_t a = from, b = from + half, out = from;
      const size_t aEnd = from + half, bEnd = from + n;
      while (a < aEnd && b < bEnd) merged[out++] = takeSecond(nodes[a], nodes[b]) ? nodes[b++] : nodes[a++];
      while (a < aEnd) merged[out++] = nodes[a++];
      while (b < bEnd) merged[out++] = nodes[b++];
      std::copy(merged.begin() + std::ptrdiff_t(from), merged.begin() + std::ptrdiff_t(bEnd),
                nodes.begin() + std::ptrdiff_t(from));
    };
    mergeSort(0, nodes.size());
  }

  PLazyNode prev = nullptr;
  uint32_t index = 0;
  for (PLazyNode c : nodes) {
    if (prev) prev->NextSibling = c;
    else Node->FirstChild = c;
    c->PrevSibling = prev;
    c->Index = index++;
    prev = c;
  }
  if (prev) prev->NextSibling = nullptr;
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
          // A collapsed node under auto-sort is sorted when it expands. A leaf
          // has nothing to sort (a long flat list would pay a sort call per node).
          if (c->States.Contains(vsInitialized) && c->States.Contains(vsHasChildren) &&
              !(autoSort && !c->States.Contains(vsExpanded)))
            step(c);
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
