// The tree side of in-place editing: asking for an editor, placing it,
// starting it, and ending or cancelling it. What the editor is stays behind
// the edit link.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/ui/application.h"

namespace {

// Timer id that DoEdit, DoEndEdit and DoCancelEdit stop, so the edit step it drives cannot fire
// again once editing starts, ends or is cancelled.
constexpr int kEditTimer = 2;
// Timer id that DoEdit stops before the editor opens, so the tree does not scroll under it.
constexpr int kScrollTimer = 4;

}  // namespace

// Editing needs all of these: the toEditable option, an enabled control, no toReadOnly, and either
// column -1 (no header) or a valid column with coEditable. OnEditing is asked only when these
// checks pass, and it can still refuse.
bool TBaseLazyTree::CanEdit(PLazyNode Node, TColumnIndex Column) {
  const TLTMiscOptions misc = TreeOptions().MiscOptions();
  bool allowed = misc.Contains(toEditable) && Enabled() && !misc.Contains(toReadOnly) &&
                 (Column < 0 || (FHeader->Columns().IsValidColumn(Column) &&
                                 FHeader->Columns()[Column]->Options().Contains(coEditable)));
  allowed = allowed && DoEditing(Node, Column);
  return allowed;
}

bool TBaseLazyTree::DoEditing(PLazyNode Node, TColumnIndex Column) {
  // Editing is allowed unless the OnEditing handler sets the flag to false.
  bool allowed = true;
  if (OnEditing) OnEditing(this, Node, Column, allowed);
  return allowed;
}

bool TBaseLazyTree::EditNode(PLazyNode Node, TColumnIndex Column) {
  TreeAssert(Node, kErrNodeNil);
  TreeAssert(Column >= -1 && Column < FHeader->Columns().Count(),
             "Column must be a valid column index (-1 if no header is shown).");
  // Asking again while an edit runs returns true and leaves the edit as it is; a read-only tree
  // returns false.
  if (FStates.Contains(tsEditing) || TreeOptions().MiscOptions().Contains(toReadOnly))
    return FStates.Contains(tsEditing);
  SetFocusedNode(Node);
  // Focus may be refused or redirected by focus handling, so the edit goes ahead only if Node
  // really became the focused node.
  if (FFocusedNode != Node || !CanEdit(FFocusedNode, Column)) return false;
  FEditColumn = Column;
  if (!Node->States.Contains(vsInitialized)) InitNode(Node);
  DoEdit();
  // The result is read from the state after DoEdit, because the edit link can refuse in
  // PrepareEdit or BeginEdit.
  return FStates.Contains(tsEditing);
}

bool TBaseLazyTree::EndEditNode() {
  // With nothing to end, this counts as success and returns true.
  if (FStates.Contains(tsEditing) || FStates.Contains(tsEditPending)) return DoEndEdit();
  return true;
}

bool TBaseLazyTree::CancelEditNode() {
  // Without a window handle there is nothing to cancel, so this reports success.
  if (HandleAllocated() && (FStates.Contains(tsEditing) || FStates.Contains(tsEditPending)))
    return DoCancelEdit();
  return true;
}

ILTEditLink* TBaseLazyTree::DoCreateEditor(PLazyNode Node, TColumnIndex Column) {
  // With no OnCreateEditor handler the link stays null, and DoEdit then starts no edit.
  ILTEditLink* link = nullptr;
  if (OnCreateEditor) OnCreateEditor(this, Node, Column, link);
  return link;
}

void TBaseLazyTree::ReleaseEditLink() {
  // The field is cleared before Release, so any call made back into the tree during the release
  // already finds no link.
  ILTEditLink* link = FEditLink;
  FEditLink = nullptr;
  if (link) link->Release();
}

void TBaseLazyTree::DoEdit() {
  CancelHint();
  StopTimer(kScrollTimer);
  StopTimer(kEditTimer);
  FStates.Exclude(tsEditPending);
  if (FFocusedNode && !FFocusedNode->States.Contains(vsDisabled) &&
      !TreeOptions().MiscOptions().Contains(toReadOnly) && !FEditLink) {
    FEditLink = DoCreateEditor(FFocusedNode, FEditColumn);
    // This reference is the one ReleaseEditLink gives back; a link that already exists is reused
    // without another AddRef.
    if (FEditLink) FEditLink->AddRef();
  }
  if (FEditLink) {
    // Editing is set and every mouse, drag and scroll state is cleared in one change, so no
    // pending selection or drag acts while the editor is open.
    DoStateChange({tsEditing},
                  {tsToggleFocusedSelection, tsClearPending, tsDrawSelPending, tsDrawSelecting,
                   tsMouseCheckPending, tsOLEDragging, tsOLEDragPending, tsScrolling, tsScrollPending});
    const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
    ScrollIntoView(FFocusedNode, selection.Contains(toCenterScrollIntoView),
                   !TreeOptions().AutoOptions().Contains(toDisableAutoscrollOnEdit));
    // Bounds are set only after PrepareEdit succeeds, and the node is repainted before BeginEdit.
    // Either call failing drops tsEditing again.
    if (FEditLink->PrepareEdit(this, FFocusedNode, FEditColumn)) {
      UpdateEditBounds();
      InvalidateNode(FFocusedNode);
      if (!FEditLink->BeginEdit()) DoStateChange({}, {tsEditing});
    } else {
      DoStateChange({}, {tsEditing});
    }
  }
  // Each failure path above ends here with tsEditing cleared, so the link is released and no
  // half-opened editor is kept.
  if (!FStates.Contains(tsEditing)) ReleaseEditLink();
}

bool TBaseLazyTree::DoEndEdit() {
  StopTimer(kEditTimer);
  // The link may refuse to end, for example on input it rejects. Then editing goes on and false is
  // returned.
  const bool result = FStates.Contains(tsEditing) && FEditLink && FEditLink->EndEdit();
  if (result) {
    DoStateChange({}, {tsEditing});
    ReleaseEditLink();
    // OnEdited runs after the link is gone but still gets the node and column that were edited.
    if (OnEdited) OnEdited(this, FFocusedNode, FEditColumn);
  }
  // A pending edit is dropped whether or not the end succeeded.
  FStates.Exclude(tsEditPending);
  return result;
}

bool TBaseLazyTree::DoCancelEdit() {
  StopTimer(kEditTimer);
  FStates.Exclude(tsEditPending);
  const bool result = FStates.Contains(tsEditing) && FEditLink && FEditLink->CancelEdit();
  if (result) {
    DoStateChange({}, {tsEditing});
    if (OnEditCancelled) OnEditCancelled(this, FEditColumn);
    // While the tree is being destroyed the link is not released here.
    if (!FDestroying) ReleaseEditLink();
  }
  return result;
}

void TBaseLazyTree::UpdateEditBounds() {
  // Bounds are only placed while an edit runs on the focused node with a link, for a column inside
  // the header, and only on the main thread.
  if (!FStates.Contains(tsEditing) || !FFocusedNode || !FEditLink ||
      FEditColumn >= FHeader->Columns().Count() || !plat::IsMainThread())
    return;
  TRect r =
      GetDisplayRect(FFocusedNode, FEditColumn, false, !FFocusedNode->States.Contains(vsMultiline), true);
  if (TreeOptions().MiscOptions().Contains(toGridExtensions)) {
    // The editor takes the cell up to its far side.
    TAlignment alignment = FAlignment;
    TRect bounds = Rect(0, r.Top, std::max(int(RangeX()), ClientWidth()), r.Bottom);
    if (FEditColumn >= 0) {
      const TLazyTreeColumn* column = FHeader->Columns()[FEditColumn];
      alignment =
          column->BiDiMode() == bdLeftToRight ? column->Alignment() : MirroredAlignment(column->Alignment());
      bounds = GetDisplayRect(FFocusedNode, FEditColumn, false);
    }
    // The editor keeps the side it is aligned to and stretches to the far edge of the cell. With
    // no column, bounds span from 0 to the wider of the scroll range and the client width.
    if (alignment == taLeftJustify) r.Right = bounds.Right;
    else r.Left = bounds.Left;
  }
  // The bottom pixel is left to the horizontal grid line.
  if (TreeOptions().PaintOptions().Contains(toShowHorzGridLines)) --r.Bottom;
  const TRect current = FEditLink->GetBounds();
  // The editor never becomes shorter than it is now. For example, a rect 18 high with an editor 22
  // high gets Bottom = Top + 22.
  if (r.Bottom - r.Top < current.Bottom - current.Top) r.Bottom = r.Top + (current.Bottom - current.Top);
  FEditLink->SetBounds(r);
}
