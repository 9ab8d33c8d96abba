// The selection: a sorted array of node references beside each node's
// vsSelected, with the level and sibling constraints, ranges, the range
// anchor and the rule that keeps one node selected.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/tree_globals.h"
#include "platform/ui/application.h"

namespace {

uintptr_t Address(PLazyNode n) { return reinterpret_cast<uintptr_t>(n); }
// An entry on its way out has its lowest bit set (nodes are aligned).
bool IsMarked(PLazyNode n) { return (Address(n) & 1) != 0; }
PLazyNode Marked(PLazyNode n) { return reinterpret_cast<PLazyNode>(Address(n) | 1); }

constexpr const char* kErrNodeNilBang = "Node must not be nil!";

}  // namespace

// Moves the unmarked entries to the front in their order and returns how many were kept; the tail
// past that count is left stale, so callers resize. Example: [A, B|1, C] becomes [A, C, C] and 2
// is returned. A Count of zero returns -1 without scanning.
int TBaseLazyTree::CompactNodeArray(std::vector<PLazyNode>& TheArray, int Count) {
  if (Count == 0) return -1;
  int kept = 0;
  for (int i = 0; i < Count; ++i)
    if (!IsMarked(TheArray[size_t(i)])) TheArray[size_t(kept++)] = TheArray[size_t(i)];
  return kept;
}

void TBaseLazyTree::CompactNodeArray() {
  const int kept = CompactNodeArray(FSelection, int(FSelection.size()));
  // A result of -1 only comes from an empty array, which needs no resize.
  if (kept >= 0) FSelection.resize(size_t(kept));
}

// A lower-bound binary search by address. Index receives the slot where P sits, or where it would
// be inserted. Negative bounds mean the whole array. Example: addresses [10, 20, 30] with P at 25
// gives mid 1 (20 < 25, low 2), then mid 2 (30 >= 25, high 1), so Index is 2 and the result is
// false.
bool TBaseLazyTree::FindNodeInSelection(PLazyNode P, int& Index, int LowBound, int HighBound) {
  int high = HighBound < 0 ? int(FSelection.size()) - 1 : HighBound;
  int low = LowBound < 0 ? 0 : LowBound;
  bool found = false;
  while (low <= high) {
    const int mid = (low + high) / 2;
    if (Address(FSelection[size_t(mid)]) < Address(P)) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (FSelection[size_t(mid)] == P) {
        // With low at mid and high at mid - 1 the loop ends at once, leaving Index on the match.
        low = mid;
        found = true;
      }
    }
  }
  Index = low;
  return found;
}

bool TBaseLazyTree::InternalAddToSelection(PLazyNode Node, bool ForceInsert) {
  TreeAssert(Node, kErrNodeNilBang);
  // The shared one-element array is overwritten on each call, so its content only matters until
  // the call returns.
  FSingletonNodeArray[0] = Node;
  return InternalAddToSelection(FSingletonNodeArray, 1, ForceInsert);
}

bool TBaseLazyTree::InternalAddToSelection(const std::vector<PLazyNode>& NewItems, int NewLength,
                                           bool ForceInsert) {
  WaitForWorker();
  const size_t before = FSelectionCount;
  // The batch is copied, so marking refused items below never touches the caller's array.
  // NewLength must not exceed NewItems.size().
  std::vector<PLazyNode> items(NewItems.begin(), NewItems.begin() + NewLength);
  const TLTSelectionOptions options = TreeOptions().SelectionOptions();
  // The first item of the first constrained addition fixes the level, and the anchor whose parent
  // every later item must share. A level of -1 means none is fixed yet.
  if (!ForceInsert && !items.empty()) {
    if (options.Contains(toLevelSelectConstraint) && FLastSelectionLevel < 0)
      FLastSelectionLevel = int(GetNodeLevel(items[0]));
    if (options.Contains(toSiblingSelectConstraint) && !FRangeAnchor) FRangeAnchor = items[0];
  }
  for (PLazyNode& item : items) {
    // ForceInsert skips every check, including the one against a node that is already selected.
    const bool refused =
        !ForceInsert &&
        (item->States.Contains(vsSelected) || item->States.Contains(vsDisabled) ||
         (options.Contains(toLevelSelectConstraint) && int(GetNodeLevel(item)) != FLastSelectionLevel) ||
         (options.Contains(toSiblingSelectConstraint) && FRangeAnchor &&
          item->Parent != FRangeAnchor->Parent));
    if (refused) {
      // A refused item is only flagged with the low bit; the compaction below drops it.
      item = Marked(item);
      continue;
    }
    item->States.Include(vsSelected);
    ++FSelectionCount;
    if (OnAddToSelection) OnAddToSelection(this, item);
  }
  const int added = CompactNodeArray(items, int(items.size()));
  // Either zero accepted items or an empty batch (-1) adds nothing.
  if (added <= 0) return false;
  items.resize(size_t(added));
  // The new batch is sorted alone and then merged behind the old entries. The merge masks the low
  // bit, so entries marked by InternalRemoveFromSelection still order by their node's address.
  SortNodeArrayByAddress(items, 0, added - 1);
  // Merged in behind the old entries, the array stays in address order.
  const auto middle = FSelection.insert(FSelection.end(), items.begin(), items.end());
  std::inplace_merge(FSelection.begin(), middle, FSelection.end(), [](PLazyNode a, PLazyNode b) {
    return (Address(a) & ~uintptr_t(1)) < (Address(b) & ~uintptr_t(1));
  });
  TreeAssert(before + size_t(added) == FSelectionCount, "Selection count out of step after adding nodes.");
  return true;
}

// Nodes gathered here are added as one batch by the range operations, which clear the cache before
// and after.
void TBaseLazyTree::InternalCacheNode(PLazyNode Node) { FTempNodeCache.push_back(Node); }

void TBaseLazyTree::ClearTempCache() { FTempNodeCache.clear(); }

// The slot is only marked, not erased, so a loop removing many nodes shifts nothing. Callers run
// CompactNodeArray afterwards. The range anchor is left alone.
void TBaseLazyTree::InternalRemoveFromSelection(PLazyNode Node) {
  int index = 0;
  if (!FindNodeInSelection(Node, index, -1, -1)) return;
  WaitForWorker();
  Node->States.Exclude(vsSelected);
  FSelection[size_t(index)] = Marked(Node);
  --FSelectionCount;
  DoRemoveFromSelection(Node);
  RecordPendingChange(false, Node, crIgnore);
}

void TBaseLazyTree::RemoveFromSelection(PLazyNode Node) {
  if (FSelectionLocked) return;
  TreeAssert(Node, kErrNodeNilBang);
  if (!plat::IsMainThread())
    throw EAssertionFailed(std::string(ClassName()) +
                           ".RemoveFromSelection() must only be called from UI thread.");
  // Unlike the internal removal, this erases the entry at once and keeps the anchor and the next
  // node to select up to date.
  if (!Node->States.Contains(vsSelected)) return;
  WaitForWorker();
  Node->States.Exclude(vsSelected);
  int index = 0;
  if (FindNodeInSelection(Node, index, -1, -1)) FSelection.erase(FSelection.begin() + index);
  if (FSelectionCount > 0) --FSelectionCount;
  // An emptied selection moves the anchor back to the focused node and unfixes the level.
  if (FSelectionCount == 0) ResetRangeAnchor();
  // At one node or fewer, a neighbour is remembered for the toAlwaysSelectNode rule.
  if (FSelectionCount <= 1) UpdateNextNodeToSelect(Node);
  DoRemoveFromSelection(Node);
  Change(Node);
}

void TBaseLazyTree::InternalClearSelection() {
  WaitForWorker();
  if (FUpdateCount > 0) CompactNodeArray();
  for (auto it = FSelection.rbegin(); it != FSelection.rend(); ++it) {
    if (IsMarked(*it)) continue;
    (*it)->States.Exclude(vsSelected);
    DoRemoveFromSelection(*it);
  }
  FSelectionCount = 0;
  ResetRangeAnchor();
  FSelection.clear();
  DoStateChange({}, {tsClearPending});
}

void TBaseLazyTree::ClearSelection() { ClearSelectionWithNotify(true); }

void TBaseLazyTree::ClearSelectionWithNotify(bool Notify) {
  if (FSelectionLocked || FSelectionCount == 0 || FDestroying) return;
  if (FUpdateCount == 0) Invalidate();
  InternalClearSelection();
  if (Notify) Change(nullptr);
}

void TBaseLazyTree::AddToSelection(PLazyNode Node) {
  if (FSelectionLocked) return;
  TreeAssert(Node, kErrNodeNilBang);
  FSingletonNodeArray[0] = Node;
  if (!InternalAddToSelection(FSingletonNodeArray, 1, false)) return;
  // The node that starts a selection also takes the focus.
  if (FSelectionCount == 1) SetFocusedNode(Node);
  InvalidateNode(Node);
  Change(Node);
}

void TBaseLazyTree::AddToSelection(const std::vector<PLazyNode>& NewItems, int NewLength, bool ForceInsert) {
  if (!InternalAddToSelection(NewItems, NewLength, ForceInsert)) return;
  // A single node repaints only itself. A batch repaints the whole tree and reports
  // Change(nullptr).
  if (NewLength == 1) {
    InvalidateNode(NewItems[0]);
    Change(NewItems[0]);
  } else {
    Invalidate();
    Change(nullptr);
  }
}

void TBaseLazyTree::ResetRangeAnchor() {
  FRangeAnchor = FFocusedNode;
  FLastSelectionLevel = -1;
}

// A node that is not shown is replaced by the previous shown one, or the first.
PLazyNode TBaseLazyTree::ShownRangeEnd(PLazyNode Node) {
  if (Node && GetFullyVisible(Node)) return Node;
  PLazyNode shown = Node ? GetPreviousVisible(Node) : nullptr;
  return shown ? shown : GetFirstVisible();
}

void TBaseLazyTree::SelectNodes(PLazyNode StartNode, PLazyNode EndNode, bool AddOnly) {
  if (FSelectionLocked) return;
  TreeAssert(EndNode, "EndNode must not be nil!");
  ClearTempCache();
  StartNode = ShownRangeEnd(StartNode);
  if (!StartNode) return;
  if (CompareNodePositions(StartNode, EndNode, true) > 0) std::swap(StartNode, EndNode);
  // InternalClearSelection resets the anchor to the focused node, so the anchor is saved first and
  // restored once it is selected.
  PLazyNode anchor = FRangeAnchor;
  if (!AddOnly) InternalClearSelection();
  // The range keeps to the anchor's siblings, not to those of the node the
  // clearing made the anchor.
  if (anchor && TreeOptions().SelectionOptions().Contains(toSiblingSelectConstraint)) FRangeAnchor = anchor;
  // The walk follows visible nodes from the start. If EndNode is never met, it runs to the last
  // visible node.
  for (PLazyNode n = StartNode; n; n = GetNextVisible(n)) {
    InternalCacheNode(n);
    if (n == EndNode) break;
  }
  AddToSelection(FTempNodeCache, int(FTempNodeCache.size()), false);
  ClearTempCache();
  if (anchor && anchor->States.Contains(vsSelected)) FRangeAnchor = anchor;
}

// The start of a toggled or unselected range: the first top-level node for
// none, the previous shown node for one that is not shown.
PLazyNode TBaseLazyTree::ToggleRangeStart(PLazyNode StartNode, PLazyNode EndNode) {
  TreeAssert(EndNode, "EndNode must not be nil!");
  if (!StartNode) return FRoot->FirstChild;
  return GetFullyVisible(StartNode) ? StartNode : GetPreviousVisible(StartNode);
}

// Interior nodes always flip. An endpoint flips only when it lies beyond the anchor. Example: with
// the anchor at B and the range B..E, B stays as it is, C and D flip, and E flips because it
// follows B.
void TBaseLazyTree::ToggleSelection(PLazyNode StartNode, PLazyNode EndNode) {
  if (FSelectionLocked) return;
  StartNode = ToggleRangeStart(StartNode, EndNode);
  if (!StartNode) return;
  const int order = CompareNodePositions(StartNode, EndNode, true);
  // A range of one node toggles nothing.
  if (order == 0) return;
  if (order > 0) std::swap(StartNode, EndNode);
  ClearTempCache();
  auto toggle = [this](PLazyNode n) {
    if (n->States.Contains(vsSelected)) InternalRemoveFromSelection(n);
    else InternalCacheNode(n);
  };
  for (PLazyNode n = StartNode; n; n = GetNextVisible(n)) {
    const bool first = n == StartNode, last = n == EndNode;
    if ((!first && !last) || (first && FRangeAnchor && CompareNodePositions(n, FRangeAnchor, true) < 0) ||
        (last && FRangeAnchor && CompareNodePositions(n, FRangeAnchor, true) > 0))
      toggle(n);
    if (last) break;
  }
  // This drops the slots marked by the removals in the loop.
  CompactNodeArray();
  // The anchor stays selected even when the range toggled it off.
  if (FRangeAnchor && !FRangeAnchor->States.Contains(vsSelected)) InternalCacheNode(FRangeAnchor);
  AddToSelection(FTempNodeCache, int(FTempNodeCache.size()), false);
  ClearTempCache();
}

void TBaseLazyTree::UnselectNodes(PLazyNode StartNode, PLazyNode EndNode) {
  if (FSelectionLocked) return;
  StartNode = ToggleRangeStart(StartNode, EndNode);
  if (!StartNode) return;
  if (CompareNodePositions(StartNode, EndNode, true) > 0) std::swap(StartNode, EndNode);
  for (PLazyNode n = StartNode; n; n = GetNextVisible(n)) {
    // Each node is only marked. The single compaction after the loop removes the marks.
    InternalRemoveFromSelection(n);
    if (n == EndNode) break;
  }
  CompactNodeArray();
}

void TBaseLazyTree::UpdateNextNodeToSelect(PLazyNode Node) {
  if (!TreeOptions().SelectionOptions().Contains(toAlwaysSelectNode)) return;
  // The priority is next sibling, then previous sibling, then parent, and only for a top-level
  // node with no siblings its own first child.
  if (Node->NextSibling) FNextNodeToSelect = Node->NextSibling;
  else if (Node->PrevSibling) FNextNodeToSelect = Node->PrevSibling;
  else if (Node->Parent != FRoot) FNextNodeToSelect = Node->Parent;
  else FNextNodeToSelect = Node->FirstChild;
}

void TBaseLazyTree::EnsureNodeSelected() {
  if (!TreeOptions().SelectionOptions().Contains(toAlwaysSelectNode) || !FRoot->FirstChild) return;
  // Nothing is forced when the selection is locked. Without a remembered node, the first visible
  // node is selected only while the tree has focus.
  if (FSelectionCount == 0 && !FSelectionLocked) {
    if (FNextNodeToSelect) SetSelected(FNextNodeToSelect, true);
    else if (Focused()) SetSelected(GetFirstVisible(), true);
  }
  EnsureFocusedNode();
  if (PLazyNode first = GetFirstSelected()) ScrollIntoView(first, false, false);
}

void TBaseLazyTree::EnsureFocusedNode() {
  if (FFocusedNode) return;
  PLazyNode first = GetFirstSelected();
  SetFocusedNode(first ? first : GetFirstVisible());
}

void TBaseLazyTree::MarkCutCopyNodes() {
  WaitForWorker();
  // The resolved selection leaves out descendants of selected nodes, so only the subtree roots get
  // vsCutOrCopy.
  for (PLazyNode n : GetSortedSelection(true))
    if (!n->States.Contains(vsDisabled)) n->States.Include(vsCutOrCopy);
}

std::vector<PLazyNode> TBaseLazyTree::GetSortedSelection(bool Resolve) {
  std::vector<PLazyNode> result;
  for (PLazyNode n : FSelection)
    if (!IsMarked(n)) result.push_back(n);
  // The order is tree order via CompareNodePositions, not the address order that FSelection keeps.
  std::sort(result.begin(), result.end(),
            [this](PLazyNode a, PLazyNode b) { return CompareNodePositions(a, b) < 0; });
  if (Resolve)
    std::erase_if(result, [this](PLazyNode n) {
      for (PLazyNode p = n->Parent; p != FRoot; p = p->Parent)
        if (p->States.Contains(vsSelected)) return true;
      return false;
    });
  return result;
}

void TBaseLazyTree::SetSelected(PLazyNode Node, bool Value) {
  // A call that would not change the node's state returns at once, as does one for the hidden
  // root.
  if (FSelectionLocked || !Node || Node == FRoot || Node->States.Contains(vsSelected) == Value) return;
  const TLTSelectionOptions options = TreeOptions().SelectionOptions();
  const bool multi = options.Contains(toMultiSelect);
  if (Value) {
    // The first selected node becomes the anchor. Without toMultiSelect, any earlier selection is
    // cleared first.
    if (FSelectionCount == 0) FRangeAnchor = Node;
    else if (!multi) ClearSelection();
    AddToSelection(Node);
    if (!multi) SetFocusedNode(Node);
    // A negative focused column is replaced by the main column when there is one.
    if ((FFocusedColumn < 0) && MainColumn() >= 0) FFocusedColumn = MainColumn();
    if (!FRangeAnchor) FRangeAnchor = Node;
  } else {
    RemoveFromSelection(Node);
    if (FSelectionCount == 0) ResetRangeAnchor();
  }
  if (GetFullyVisible(Node) && !FSums.EffectivelyFiltered(Node)) InvalidateNode(Node);
}
