// The focused node and column and the protocol that moves them.
#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"

// A column move is allowed by default only when the column stays the same, goes to NoColumn, or
// the header lets the new column take focus. The OnFocusChanging handler then gets the verdict by
// reference and may overturn it either way.
bool TBaseLazyTree::DoFocusChanging(PLazyNode OldNode, PLazyNode NewNode, TColumnIndex OldColumn,
                                    TColumnIndex NewColumn) {
  bool allowed = NewColumn == OldColumn || NewColumn == NoColumn || FHeader->AllowFocus(NewColumn);
  if (OnFocusChanging) OnFocusChanging(this, OldNode, NewNode, OldColumn, NewColumn, allowed);
  return allowed;
}

void TBaseLazyTree::DoFocusNode(PLazyNode Node, bool Ask) {
  // If an edit is running and cannot be ended, focus stays where it is.
  if (FStates.Contains(tsEditing) && !EndEditNode()) return;
  // The hidden root is never focused, so asking for it clears the focus.
  if (Node == FRoot) Node = nullptr;
  const TLTAutoOptions autoOptions = TreeOptions().AutoOptions();
  // With Ask false the veto is skipped. The column is passed unchanged on both sides because only
  // the node moves here.
  if (Node != FFocusedNode && (!Ask || DoFocusChanging(FFocusedNode, Node, FFocusedColumn, FFocusedColumn))) {
    if (FFocusedNode) {
      // With toAutoExpand, moving to a sibling of an expanded focused node collapses that node.
      // Otherwise the old row is only repainted.
      if (autoOptions.Contains(toAutoExpand) && Node && Node->Parent == FFocusedNode->Parent &&
          FFocusedNode->States.Contains(vsExpanded))
        ToggleNode(FFocusedNode);
      else InvalidateNode(FFocusedNode);
    }
    FFocusedNode = Node;
  }
  // This block also runs when the node did not change, for example after a veto. The current focus
  // is then re-expanded, repainted and scrolled to.
  if (FFocusedNode) {
    if (autoOptions.Contains(toAutoExpand) && !FFocusedNode->States.Contains(vsExpanded))
      ToggleNode(FFocusedNode);
    InvalidateNode(FFocusedNode);
    // Centering is suppressed while a mouse button is down, and horizontal scrolling is skipped
    // with full-row selection.
    if (FUpdateCount == 0 && !autoOptions.Contains(toDisableAutoscrollOnFocus)) {
      const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
      const bool buttonDown = FStates.Contains(tsLeftButtonDown) || FStates.Contains(tsMiddleButtonDown) ||
                              FStates.Contains(tsRightButtonDown);
      ScrollIntoView(FFocusedNode, selection.Contains(toCenterScrollIntoView) && !buttonDown,
                     !selection.Contains(toFullRowSelect));
    }
  }
  if (FSelectionCount == 0) ResetRangeAnchor();
}

void TBaseLazyTree::SetFocusedNode(PLazyNode Value) {
  PLazyNode old = FFocusedNode;
  DoFocusNode(Value, true);
  // The event fires only when focus really landed on the requested node. A veto, a failed edit
  // end, or asking for the root produces no event.
  if (Value != old && FFocusedNode == Value) DoFocusChanged(FFocusedNode, FFocusedColumn);
}

void TBaseLazyTree::SetFocusedColumn(TColumnIndex Value) {
  if (Value == FFocusedColumn) return;
  if (!DoFocusChanging(FFocusedNode, FFocusedNode, FFocusedColumn, Value)) return;
  // The edit is cancelled and the whole client repainted before the column changes, because a cell
  // edit belongs to the old column.
  CancelEditNode();
  Invalidate();
  FFocusedColumn = Value;
  const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
  // A non-zero ScrollIntoView result means the view moved, so the focused row is painted again.
  if (FFocusedNode && !TreeOptions().AutoOptions().Contains(toDisableAutoscrollOnFocus))
    if (ScrollIntoView(FFocusedNode, selection.Contains(toCenterScrollIntoView), true))
      InvalidateNode(FFocusedNode);
  if (FDropTargetNode) InvalidateNode(FDropTargetNode);
  DoFocusChanged(FFocusedNode, FFocusedColumn);
}

void TBaseLazyTree::SetFocusedNodeAndColumn(PLazyNode Node, TColumnIndex Column) {
  // An unfocusable column falls back to the current one, so only the node moves.
  if (!FHeader->AllowFocus(Column)) Column = FFocusedColumn;
  const bool changed = Node != FFocusedNode || Column != FFocusedColumn;
  const TColumnIndex oldColumn = FFocusedColumn;
  // The column is set before DoFocusNode so that its scrolling already uses it. It is put back
  // below if focus did not land on the node.
  FFocusedColumn = Column;
  DoFocusNode(Node, true);
  if (FFocusedNode == (Node == FRoot ? nullptr : Node)) {
    CancelEditNode();
    if (changed) DoFocusChanged(FFocusedNode, FFocusedColumn);
  } else {
    FFocusedColumn = oldColumn;
  }
}

void TBaseLazyTree::DoEnter() { Perform(WM_SETFOCUS); }
