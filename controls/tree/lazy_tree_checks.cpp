// Check boxes, tri-state boxes and radio buttons of the nodes, with the
// propagation of states between a tri-state parent and its children.
#include "controls/tree/lazy_tree.h"
#include "controls/tree/model/check_states.h"
#include "controls/tree/update_block.h"
#include "platform/core/scope_guard.h"

namespace {

// Both kinds of check box count; radio buttons and nodes without a check box do not.
bool IsBox(const TLazyNode* n) { return n->CheckType == ctTriStateCheckBox || n->CheckType == ctCheckBox; }

// The state a tri-state box takes from its children's states.
TCheckState CombinedState(int checked, int unchecked, int mixed, TCheckState noneCounted) {
  if (mixed > 0) return csMixedNormal;
  if (checked > 0) return unchecked > 0 ? csMixedNormal : csCheckedNormal;
  return noneCounted;
}

}  // namespace

void TBaseLazyTree::SetCheckState(PLazyNode Node, TCheckState Value) {
  // An unchanged state or a disabled node is a no-op. OnChecking may refuse the change or alter
  // the value, since it gets it by reference.
  if (Node->CheckState == Value || Node->States.Contains(vsDisabled)) return;
  if (DoChecking(Node, Value)) DoCheckClick(Node, Value);
}

bool TBaseLazyTree::DoChecking(PLazyNode Node, TCheckState& NewState) {
  // A read-only tree refuses before the handler is asked.
  if (IsReadOnly()) return false;
  bool allowed = true;
  if (OnChecking) OnChecking(this, Node, NewState, allowed);
  return allowed;
}

void TBaseLazyTree::DoCheckClick(PLazyNode Node, TCheckState NewState) {
  if (ApplyCheckState(Node, NewState)) DoChecked(Node);
}

void TBaseLazyTree::DoChecked(PLazyNode Node) {
  if (OnChecked) OnChecked(this, Node);
}

TCheckState TBaseLazyTree::DetermineNextCheckState(TCheckType CheckType, TCheckState CheckState) {
  return NextCheckStateFor(CheckType, CheckState);
}

bool TBaseLazyTree::ApplyCheckState(PLazyNode Node, TCheckState Value) {
  // vsChecking keeps propagation from re-entering a node that is already being changed; the guard
  // clears the mark on every return path.
  if (Node->States.Contains(vsChecking)) return false;
  WaitForWorker();
  Node->States.Include(vsChecking);
  plat::TScopeGuard clear([Node] { Node->States.Exclude(vsChecking); });

  // An uninitialized node is initialized and skips the equality test, so the new value is always
  // applied to it.
  if (!Node->States.Contains(vsInitialized)) InitNode(Node);
  else if (Node->CheckState == Value) return false;
  // The counter keeps tsCheckPropagation set until the outermost of the nested calls has finished.
  if (FCheckPropagationCount++ == 0) FStates.Include(tsCheckPropagation);

  const bool tracking = TreeOptions().AutoOptions().Contains(toAutoTristateTracking);
  if (Node->CheckType == ctTriStateCheckBox && tracking && Node->ChildCount > 0 &&
      (Value == csUncheckedNormal || Value == csCheckedNormal)) {
    // Down: every enabled box child follows, then the parent takes what they became.
    int checked = 0, unchecked = 0, mixed = 0;
    for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) {
      if (!IsBox(c)) continue;
      if (!IsDisabledCheckState(TCheckState(c->CheckState))) SetCheckState(c, Value);
      const auto s = TCheckState(c->CheckState);
      // When checking, children with disabled states are not counted. For example, checking a
      // parent whose children are two unchecked and one csUncheckedDisabled checks the two, counts
      // checked 2 and unchecked 0, and so gives csCheckedNormal. When unchecking, every box child
      // counts.
      const bool counted = Value == csUncheckedNormal || !IsDisabledCheckState(s);
      if (!counted) continue;
      if (s == csUncheckedNormal || s == csUncheckedDisabled) ++unchecked;
      if (s == csCheckedNormal || s == csCheckedDisabled) ++checked;
      if (s == csMixedNormal) ++mixed;
    }
    Value = CombinedState(checked, unchecked, mixed, Value);
  } else if (Node->CheckType == ctRadioButton && Value == csCheckedNormal) {
    // Sibling radio buttons are cleared directly, without OnChecking or OnChecked.
    for (PLazyNode s = Node->Parent->FirstChild; s; s = s->NextSibling)
      if (s != Node && s->CheckType == ctRadioButton) s->CheckState = csUncheckedNormal;
    Invalidate();
  }
  Node->CheckState = Value;

  PLazyNode parent = Node->Parent;
  if (parent != FRoot && !parent->States.Contains(vsInitialized)) InitNode(parent);
  bool result = true;
  // The parent is skipped while it is itself being checked, so the downward pass does not bounce
  // back up into it.
  if (tracking && parent != FRoot && !parent->States.Contains(vsChecking) &&
      !parent->States.Contains(vsDisabled) && IsBox(Node) && parent->CheckType == ctTriStateCheckBox)
    result = CheckParentCheckState(Node, Value);
  if (FUpdateCount == 0) Invalidate();
  if (--FCheckPropagationCount == 0) FStates.Exclude(tsCheckPropagation);
  return result;
}

// Node is counted with NewState. For example, one of three box children checked gives mixed, all
// three give checked, and none checked and none mixed give unchecked. A refusal by OnChecking
// returns false.
bool TBaseLazyTree::CheckParentCheckState(PLazyNode Node, TCheckState NewState) {
  PLazyNode parent = Node->Parent;
  int count = 0, checked = 0;
  bool mixed = false;
  for (PLazyNode c = parent->FirstChild; c; c = c->NextSibling) {
    if (!IsBox(c)) continue;
    const TCheckState s = c == Node ? NewState : TCheckState(c->CheckState);
    ++count;
    if (IsCheckedState(s)) ++checked;
    if (s == csMixedNormal) mixed = true;
  }
  TCheckState state = checked == 0 && !mixed ? csUncheckedNormal
                      : checked < count      ? csMixedNormal
                                             : csCheckedNormal;
  if (!DoChecking(parent, state)) return false;
  DoCheckClick(parent, state);
  return true;
}

void TBaseLazyTree::SetCheckType(PLazyNode Node, TCheckType Value) {
  if (Node->CheckType == Value || IsReadOnly()) return;
  Node->CheckType = Value;
  // Only tri-state boxes keep mixed states; any other type falls back to unchecked.
  if (Value != ctTriStateCheckBox &&
      (Node->CheckState == csMixedNormal || Node->CheckState == csMixedPressed))
    Node->CheckState = csUncheckedNormal;
  PLazyNode parent = Node->Parent;
  if (TreeOptions().AutoOptions().Contains(toAutoTristateTracking) && IsBox(Node) && parent != FRoot) {
    if (!parent->States.Contains(vsInitialized)) InitNode(parent);
    // A node that becomes a box under a tri-state parent follows the parent's definite state; a
    // mixed parent leaves it unchanged.
    if (parent->CheckType == ctTriStateCheckBox) {
      const auto s = TCheckState(parent->CheckState);
      if (s == csUncheckedNormal || s == csUncheckedDisabled) SetCheckState(Node, csUncheckedNormal);
      if (s == csCheckedNormal || s == csCheckedDisabled) SetCheckState(Node, csCheckedNormal);
    }
  }
  if (FUpdateCount == 0) Invalidate();
}

void TBaseLazyTree::SetCheckStateForAll(TCheckState aCheckState, bool pSelectedOnly, bool pExcludeDisabled) {
  // The update block batches the repaints and change reports of the whole pass.
  const auto update = UpdateBlock(this);
  PLazyNode n = pSelectedOnly ? GetFirstSelected() : GetFirst();
  while (n) {
    if (!(pExcludeDisabled && IsDisabledCheckState(TCheckState(n->CheckState))))
      SetCheckState(n, aCheckState);
    n = pSelectedOnly ? GetNextSelected(n) : GetNext(n);
  }
}

int TBaseLazyTree::CheckedCount() {
  int count = 0;
  // Only csCheckedNormal nodes are counted; disabled checked nodes are not.
  for (PLazyNode n = GetFirstChecked(csCheckedNormal); n; n = GetNextChecked(n, csCheckedNormal)) ++count;
  return count;
}
