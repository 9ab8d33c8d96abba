// The keyboard: navigation through the nodes with range selection, scrolling,
// expanding and collapsing, the check box under the space key, the context
// menu, help and editing keys, and the arming of the incremental search.
#include <algorithm>
#include <climits>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/model/check_states.h"

namespace {

// The modifier flags the key handlers look at; mouse-button and double-click flags in a shift
// state are masked off.
constexpr TShiftState kKeys = ssShift | ssCtrl | ssAlt;

// Keys that go to HandleNavigationKey, provided the tree has at least one node.
bool IsNavigationKey(uint16_t Key) {
  switch (Key) {
    case VK_BACK:
    case VK_TAB:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

// The pressed check states, which a key release turns back through UnpressedCheckState.
bool IsPressedState(TCheckState s) {
  return s == csUncheckedPressed || s == csCheckedPressed || s == csMixedPressed;
}

}  // namespace

// Returns false when the OnKeyAction handler clears doDefault. The handler may also change the key
// and shift, and the caller goes on with the changed values.
bool TBaseLazyTree::DoKeyAction(uint16_t& CharCode, TShiftState& Shift) {
  bool doDefault = true;
  if (OnKeyAction) OnKeyAction(this, CharCode, Shift, doDefault);
  return doDefault;
}

void TBaseLazyTree::HandleKeyDownMessage(TMessage& Message) {
  InheritedMessage(Message);
  uint16_t key = uint16_t(Message.WParam);
  TShiftState shift = Message.Shift & kKeys;
  // A key the handler set to zero, or vetoed, stops here, after the base class has already seen
  // it.
  if (key == 0 || !DoKeyAction(key, shift)) return;
  // Another key cancels a check the space key pressed.
  if (FStates.Contains(tsKeyCheckPending) && key != VK_SPACE) CancelPendingCheck(tsKeyCheckPending);
  if (IsNavigationKey(key) && FRoot->FirstChild) HandleNavigationKey(key, shift);
  else HandleOtherKey(key, shift);
  // The key may have been mapped to a keypad code by HandleOtherKey; KeyDown hands this value back
  // to its caller.
  Message.WParam = key;
}

// First moves the focus or scrolls according to the key. Then, in one place after the switch, it
// clears the selection, selects a range from the start node, or adds the new focused node.
void TBaseLazyTree::HandleNavigationKey(uint16_t Key, TShiftState Shift) {
  const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
  const TLTMiscOptions misc = TreeOptions().MiscOptions();
  const bool multiSelect = selection.Contains(toMultiSelect);
  const bool gridExtensions = misc.Contains(toGridExtensions);
  const bool editing = FStates.Contains(tsEditing);
  const bool modifier = (Shift & kKeys) != 0;
  const bool ctrl = (Shift & ssCtrl) != 0, shiftKey = (Shift & ssShift) != 0, alt = (Shift & ssAlt) != 0;
  const bool extendSelection = shiftKey && multiSelect && !editing;
  bool rangeKey =
      (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME) && extendSelection && !editing;
  const bool needInvalidate = rangeKey || FSelectionCount > 1;
  // The selection survives only with a modifier under multi-select (with grid extensions, only
  // Shift counts). Back and Tab clear it in every case.
  const bool needClear =
      !(modifier && (!gridExtensions || shiftKey) && multiSelect && Key != VK_BACK && Key != VK_TAB);
  PLazyNode startNode = FFocusedNode;
  // With a modifier and no focus, the first visible node stands as the start, so a range can begin
  // there.
  if (!startNode && modifier) startNode = GetFirstVisible(nullptr, true);
  if (!FRangeAnchor) FRangeAnchor = GetFirstSelected();
  if (!FRangeAnchor) FRangeAnchor = GetFirst();
  const int clientHeight = ClientHeight();

  switch (Key) {
    case VK_BACK:
      if (FStates.Contains(tsIncrementalSearching)) DoStateChange({tsIncrementalSearchPending});
      else if (FFocusedNode && FFocusedNode->Parent != FRoot) SetFocusedNode(FFocusedNode->Parent);
      break;
    case VK_TAB:
      if (selection.Contains(toExtendedFocus) && FHeader->UseColumns()) TabToNextCell(shiftKey);
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      // Scroll offsets run from 0 down to negative values, as SB_TOP and SB_BOTTOM set them, so
      // Page Up adds to the offset to move back toward the start.
      const int sign = Key == VK_PRIOR ? 1 : -1;
      if (shiftKey && ctrl) {
        SetOffsetX(FOffsetX + sign * ClientWidth());
      } else if (shiftKey && alt) {
        if (FHeader->UseColumns()) PageColumns(Key == VK_NEXT);
      } else if (ctrl) {
        SetOffsetY(FOffsetY + sign * clientHeight);
      } else if (Key == VK_PRIOR) {
        PLazyNode node = FFocusedNode ? FFocusedNode : GetFirstVisible(nullptr, true);
        int height = 0;
        // Walks back while the heights passed stay below the client height. Example: client 100,
        // nodes 20 high; the sums 0, 20, 40, 60 pass and 80 + 20 fails, so focus moves four nodes
        // up.
        for (PLazyNode prev; node && (prev = GetPreviousVisible(node, true)) &&
                             height + int(GetNodeHeight(node)) < clientHeight;) {
          node = prev;
          height += int(GetNodeHeight(node));
        }
        if (node) SetFocusedNode(node);
      } else {
        PLazyNode node = FFocusedNode ? FFocusedNode : GetLastVisible(nullptr, true);
        int height = 0;
        // The same walk downward, adding the height of each node left behind.
        for (PLazyNode next; node && (next = GetNextVisible(node, true)) &&
                             height + int(GetNodeHeight(node)) < clientHeight;) {
          height += int(GetNodeHeight(node));
          node = next;
        }
        if (node) SetFocusedNode(node);
      }
      break;
    }
    case VK_END:
    case VK_HOME: {
      const bool toStart = Key == VK_HOME;
      PLazyNode target = toStart ? GetFirstVisible(nullptr, true) : GetLastVisible(nullptr, true);
      // The candidate column moves inwards past the columns the focus may not
      // take. Right to left the rows start at the right: Home goes to the
      // rightmost column (rows keep their order, and OffsetX 0 is the start).
      const bool leftmost = toStart != UseRightToLeftAlignment();
      TColumnIndex column = NoColumn;
      if (FHeader->UseColumns()) {
        const TLazyTreeColumns& columns = FHeader->Columns();
        column = leftmost ? columns.GetFirstVisibleColumn() : columns.GetLastVisibleColumn();
        while (column >= 0 && !DoFocusChanging(FFocusedNode, FFocusedNode, FFocusedColumn, column))
          column = leftmost ? columns.GetNextVisibleColumn(column) : columns.GetPreviousVisibleColumn(column);
        // A column index below NoColumn ends the key before any focus or scroll change.
        if (column < NoColumn) break;
      }
      // Ctrl alone, without grid extensions, only scrolls to the first or last node and the
      // horizontal start or far end. The focus stays where it is.
      if ((Shift & kKeys) == ssCtrl && !gridExtensions) {
        ScrollIntoView(target, selection.Contains(toCenterScrollIntoView),
                       !TreeOptions().AutoOptions().Contains(toDisableAutoscrollOnFocus));
        SetOffsetX(toStart ? 0 : -INT_MAX);
      } else {
        // With grid extensions and no Ctrl, Home/End keep the row and move only the column.
        if (!(gridExtensions && !ctrl) && target) SetFocusedNode(target);
        if (gridExtensions && !selection.Contains(toFullRowSelect)) SetFocusedColumn(column);
      }
      break;
    }
    case VK_LEFT:
    case VK_RIGHT: {
      const bool left = Key == VK_LEFT;
      if (ctrl) {
        // Ctrl scrolls sideways by ScrollWidth: Left gives a positive amount, toward the start.
        SetOffsetX(OffsetXMovedBy((left ? 1 : -1) * ScrollWidth()));
      } else if (selection.Contains(toExtendedFocus) && gridExtensions) {
        const TLazyTreeColumns& columns = FHeader->Columns();
        const TColumnIndex next = left ? columns.GetPreviousVisibleColumn(FFocusedColumn, true)
                                       : columns.GetNextVisibleColumn(FFocusedColumn, true);
        if (next >= 0) SetFocusedColumn(next);
      } else if (!FFocusedNode) {
        SetFocusedNode(GetFirstVisible(nullptr, true));
      } else if (left && FFocusedNode->States.Contains(vsExpanded) && !modifier &&
                 FFocusedNode->States.Contains(vsHasChildren)) {
        ToggleNode(FFocusedNode);
      } else if (!left && !FFocusedNode->States.Contains(vsExpanded) && !modifier &&
                 FFocusedNode->States.Contains(vsHasChildren)) {
        ToggleNode(FFocusedNode);
      } else if (left) {
        PLazyNode parent = FFocusedNode->Parent;
        if (parent != FRoot) {
          if (extendSelection) {
            // Shift+Left from a later sibling selects up to the parent through rangeKey. From a
            // first child, the child is deselected when the parent lies after the anchor, which
            // shrinks a range that grew downward.
            if (FFocusedNode->Index > 0) rangeKey = true;
            else if (FRangeAnchor && CompareNodePositions(parent, FRangeAnchor, true) > 0)
              RemoveFromSelection(FFocusedNode);
          }
          SetFocusedNode(parent);
        }
      } else {
        PLazyNode child = GetFirstVisibleChild(FFocusedNode);
        if (child) {
          // Moving right into a child that lies before the anchor deselects the parent, shrinking
          // a range that grew upward.
          if (extendSelection && FRangeAnchor && CompareNodePositions(child, FRangeAnchor, true) < 0)
            RemoveFromSelection(FFocusedNode);
          SetFocusedNode(child);
        }
      }
      break;
    }
    case VK_UP:
    case VK_DOWN: {
      const bool up = Key == VK_UP;
      if (ctrl) {
        SetOffsetY(FOffsetY + (up ? 1 : -1) * int(FDefaultNodeHeight));
        break;
      }
      PLazyNode target =
          FFocusedNode ? (up ? GetPreviousVisible(FFocusedNode, true) : GetNextVisible(FFocusedNode, true))
                       : (up ? GetLastVisible(nullptr, true) : GetFirstVisible(nullptr, true));
      if (!target) {
        // At the first or last node there is nowhere to go, so only the focused row is repainted.
        if (FFocusedNode) InvalidateNode(FFocusedNode);
        break;
      }
      // An edit that will not end keeps the key from doing anything.
      if (FStates.Contains(tsEditPending)) {
        StopTimer(EditTimer);
        DoStateChange({}, {tsEditPending});
      }
      if (FStates.Contains(tsEditing) && !EndEditNode()) return;
      if (FFocusedNode) {
        // side tells where the start node lies against the anchor. Example: anchor at row 5, focus
        // at row 8 (side > 0), Shift+Up: keep is false, so row 8 is deselected and the range
        // becomes 5–7.
        const int side = startNode && FRangeAnchor ? CompareNodePositions(startNode, FRangeAnchor, true) : 0;
        const bool keep = extendSelection && (up ? side <= 0 : side >= 0);
        if (!keep) RemoveFromSelection(FFocusedNode);
      }
      // A focus without a column takes the main column before the node changes.
      if (FFocusedColumn < 0) FFocusedColumn = MainColumn();
      SetFocusedNode(target);
      break;
    }
    default:
      break;
  }

  bool cleared = false;
  // The clear runs only if the focus moved or the selection is not exactly one node, so a key that
  // leaves a single selection in place changes nothing.
  if (needClear && (FFocusedNode != startNode || FSelectionCount != 1)) {
    ClearSelection();
    cleared = true;
  }
  // Without a modifier, the anchor and the selection level follow the focus; with one, they stay
  // for the next range.
  if (!modifier) {
    FRangeAnchor = FFocusedNode;
    FLastSelectionLevel = FFocusedNode ? int(GetNodeLevel(FFocusedNode)) : -1;
  }
  if (FFocusedNode) {
    if (rangeKey && startNode) SelectNodes(startNode, FFocusedNode, true);
    if ((FFocusedNode != startNode || cleared) && !FFocusedNode->States.Contains(vsSelected))
      AddToSelection(FFocusedNode);
  }
  // A range key or a multi-node selection may change many rows, so the whole tree is repainted.
  if (needInvalidate) Invalidate();
}

// Handles keys that are not navigation keys. Key is a reference, so a mapped keypad code reaches
// WParam in HandleKeyDownMessage.
void TBaseLazyTree::HandleOtherKey(uint16_t& Key, TShiftState Shift) {
  // The main keyboard's signs act as the keypad's.
  switch (KeyDownChar()) {
    case u'*':
      Key = VK_MULTIPLY;
      break;
    case u'+':
      Key = VK_ADD;
      break;
    case u'-':
      Key = VK_SUBTRACT;
      break;
    case u'/':
      Key = VK_DIVIDE;
      break;
    default:
      break;
  }
  const bool ctrl = (Shift & ssCtrl) != 0, alt = (Shift & ssAlt) != 0, shiftKey = (Shift & ssShift) != 0;
  const bool searching = FStates.Contains(tsIncrementalSearching);
  // Only marks the search as pending. The WM_CHAR that follows carries the character into
  // HandleIncrementalSearch.
  auto toSearch = [this] { DoStateChange({tsIncrementalSearchPending}); };
  // reverse swaps the Ctrl and Ctrl+Shift meanings of plus and minus. Without the option, reverse
  // != shiftKey is false for Ctrl+Plus, which auto-fits the columns, while Ctrl+Shift+Plus expands
  // every node.
  const bool reverse = TreeOptions().MiscOptions().Contains(toReverseFullExpandHotKey);
  switch (Key) {
    case VK_ESCAPE:
      // Escape ends the first of these that is running: a drag, a rubber band, an edit.
      if (FStates.Contains(tsVCLDragging)) {
        HandleDragCanceled();
      } else if (IsMouseSelecting()) {
        DoStateChange({}, {tsDrawSelPending, tsDrawSelecting});
        Invalidate();
      } else if (FStates.Contains(tsEditing)) {
        CancelEditNode();
      }
      break;
    case VK_SPACE:
      // Space presses the focused node's check box. Its release in HandleKeyUpMessage completes
      // the check, and any other key in between cancels it.
      if (TreeOptions().MiscOptions().Contains(toCheckSupport) && FFocusedNode &&
          FFocusedNode->CheckType != ctNone)
        PressCheckBox(FFocusedNode, tsKeyCheckPending);
      else toSearch();
      break;
    case 'A':
      if (ctrl) SelectAll(true);
      else toSearch();
      break;
    case VK_APPS:
      if (FFocusedNode) {
        // The menu opens at the middle of the node's text (at most the client width) and the
        // rectangle's vertical middle. Example: Left 40, width 120, Top 60, Bottom 78 gives (100,
        // 69).
        const TRect r = GetDisplayRect(FFocusedNode, FFocusedColumn, true, false);
        const int width = std::min(DoGetNodeWidth(FFocusedNode, FFocusedColumn, nullptr), ClientWidth());
        DoPopupMenu(FFocusedNode, FFocusedColumn, Point(r.Left + width / 2, (r.Top + r.Bottom) / 2));
      } else {
        DoPopupMenu(nullptr, NoColumn, Point(-1, -1));
      }
      break;
    case VK_MULTIPLY:
      // While a search runs, these signs become search text instead of expanding or collapsing.
      if (searching) toSearch();
      else if (FFocusedNode) FullExpand(FFocusedNode);
      break;
    case VK_DIVIDE:
      if (searching) toSearch();
      else if (FFocusedNode) FullCollapse(FFocusedNode);
      break;
    case VK_ADD:
      if (searching) {
        toSearch();
      } else if (ctrl) {
        if (reverse != shiftKey) FullExpand(nullptr);
        else FHeader->AutoFitColumns(true, smaUseColumnOption, NoColumn, NoColumn);
      } else if (FFocusedNode && !FFocusedNode->States.Contains(vsExpanded)) {
        ToggleNode(FFocusedNode);
      }
      break;
    case VK_SUBTRACT:
      if (searching) {
        toSearch();
      } else if (ctrl) {
        if (reverse != shiftKey) FullCollapse(nullptr);
        else FHeader->RestoreColumns();
      } else if (FFocusedNode && FFocusedNode->States.Contains(vsExpanded)) {
        ToggleNode(FFocusedNode);
      }
      break;
    case VK_F1:
      HandleHelpKey();
      break;
    case VK_F2:
      // F2 with no modifier edits the focused cell when CanEdit allows it.
      if (!(Shift & kKeys) && FFocusedNode && CanEdit(FFocusedNode, FFocusedColumn)) {
        FEditColumn = FFocusedColumn;
        DoEdit();
      }
      break;
    default:
      // Typing (AltGr is Ctrl and Alt together) goes to the search.
      if (((!ctrl && !alt) || (ctrl && alt)) && Key >= 32) toSearch();
      break;
  }
}

// Asks OnGetHelpContext for the focused node and then each ancestor until one gives a nonzero
// context. It then falls back to the HelpContext of the tree and each parent control. If every
// context is 0, nothing is shown.
void TBaseLazyTree::HandleHelpKey() {
  if (!OnGetHelpContext) return;
  int context = 0;
  // A negative focused column is asked about as column 0.
  const TColumnIndex column = FFocusedColumn < 0 ? 0 : FFocusedColumn;
  for (PLazyNode n = FFocusedNode; n && n != FRoot && context == 0; n = n->Parent)
    OnGetHelpContext(this, n, column, context);
  for (const TControl* c = this; c && context == 0; c = c->Parent()) context = c->HelpContext;
  if (context != 0) plat::ShowHelpContext(context);
}

void TBaseLazyTree::HandleKeyUpMessage(TMessage& Message) {
  InheritedMessage(Message);
  const uint16_t key = uint16_t(Message.WParam);
  if (key == VK_TAB) {
    // The focus came by Tab: some node takes it.
    if (!FFocusedNode) {
      PLazyNode node = GetFirstSelected();
      if (!node) node = GetFirstVisible(nullptr, true);
      if (node) SetFocusedNode(node);
    }
  } else if (key == VK_SPACE && FStates.Contains(tsKeyCheckPending)) {
    // The pending flag is cleared first. The check is then carried out only if the pressed node
    // still has the focus, using FPendingCheckState.
    DoStateChange({}, {tsKeyCheckPending});
    if (PLazyNode check = FCheckNode) {
      FCheckNode = nullptr;
      if (check == FFocusedNode) DoCheckClick(check, FPendingCheckState);
      // A box the change did not reach shows unpressed again.
      if (IsPressedState(TCheckState(check->CheckState)))
        check->CheckState = UnpressedCheckState[check->CheckState];
      InvalidateNode(check);
    }
  }
}

void TBaseLazyTree::HandleCharMessage(TMessage& Message) {
  // Only a key down that armed the search feeds it, and the flag is cleared at once, so each armed
  // key adds one character.
  if (FStates.Contains(tsIncrementalSearchPending)) {
    HandleIncrementalSearch(uint16_t(Message.WParam));
    DoStateChange({}, {tsIncrementalSearchPending});
  }
  InheritedMessage(Message);
}

// Gathers the nodes not yet selected in the temp cache and adds them in one AddToSelection call.
// Nothing happens while the selection is locked or without multi-select.
void TBaseLazyTree::SelectAll(bool VisibleOnly) {
  if (FSelectionLocked || !TreeOptions().SelectionOptions().Contains(toMultiSelect)) return;
  ClearTempCache();
  for (PLazyNode n = VisibleOnly ? GetFirstVisible(nullptr, true, false) : GetFirst(false); n;
       n = VisibleOnly ? GetNextVisible(n, false) : GetNext(n, false))
    if (!n->States.Contains(vsSelected)) InternalCacheNode(n);
  AddToSelection(FTempNodeCache, int(FTempNodeCache.size()), false);
  ClearTempCache();
  Invalidate();
}

// The next (previous) focusable column on the focused row, then on the next
// (previous) visible rows; the first pair the focus may move to takes it.
void TBaseLazyTree::TabToNextCell(bool Backward) {
  const TLazyTreeColumns& columns = FHeader->Columns();
  PLazyNode node = FFocusedNode;
  TColumnIndex column = FFocusedColumn;
  auto step = [&](TColumnIndex c) {
    return Backward ? columns.GetPreviousVisibleColumn(c, true) : columns.GetNextVisibleColumn(c, true);
  };
  // Without a focused column, the search starts at the first column (the last one when going
  // backward); otherwise it starts at the next column.
  column = column < 0 ? (Backward ? columns.GetLastVisibleColumn(true) : columns.GetFirstVisibleColumn(true))
                      : step(column);
  if (!node) node = GetFirstVisible(nullptr, true);
  while (node) {
    for (; column >= 0; column = step(column))
      if (DoFocusChanging(FFocusedNode, node, FFocusedColumn, column)) {
        if (node != FFocusedNode) SetFocusedNode(node);
        SetFocusedColumn(column);
        return;
      }
    // Each following row starts again from its first (or last) column. If no pair accepts the
    // focus, nothing changes.
    node = Backward ? GetPreviousVisible(node, false) : GetNextVisible(node, false);
    column = Backward ? columns.GetLastVisibleColumn(true) : columns.GetFirstVisibleColumn(true);
  }
}

// A page of columns to the left or right: as many as the client width shows
// beside the fixed ones, never into the fixed area.
void TBaseLazyTree::PageColumns(bool Forward) {
  const TLazyTreeColumns& columns = FHeader->Columns();
  TColumnIndex column =
      columns.IsValidColumn(FFocusedColumn) ? FFocusedColumn : columns.GetFirstVisibleColumn();
  int width = columns.GetVisibleFixedWidth();
  const int clientWidth = ClientWidth();
  // Adds widths from the fixed width on, and stops before a column would reach the client width or
  // the next one is fixed. Example: fixed 50, client 300, columns 100 wide: 150 and 250 pass, 350
  // stops, so the focus moves two columns.
  for (TColumnIndex step; column >= 0;) {
    step = Forward ? columns.GetNextVisibleColumn(column) : columns.GetPreviousVisibleColumn(column);
    if (step < 0 || width + columns[column]->Width() >= clientWidth ||
        columns[step]->Options().Contains(coFixed))
      break;
    width += columns[column]->Width();
    column = step;
  }
  if (column >= 0) SetFocusedColumn(column);
}
