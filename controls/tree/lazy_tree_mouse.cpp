// The mouse: which part of a node lies under the pointer, the hot node, and
// what a press, release, double click or move does to focus, selection,
// expansion, check boxes, row heights, editing, dragging and the rubber band.
#include <algorithm>
#include <cstdlib>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/model/check_states.h"
#include "controls/tree/tree_globals.h"

namespace {

// Puts a rectangle's corners in order. The rubber band keeps the press point in Left/Top and the
// pointer in Right/Bottom, so dragging up and to the left gives Left > Right. For example,
// (50,40,10,20) becomes (10,20,50,40).
TRect Ordered(TRect r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  return r;
}

// True only for the three pressed variants. On release this decides whether a box still shows
// pressed and must be put back.
bool IsPressedState(TCheckState s) {
  return s == csUncheckedPressed || s == csCheckedPressed || s == csMixedPressed;
}

// Only Shift and Ctrl count as selection modifiers. HandleMouseDown tests Alt on its own, so
// masking with this leaves Alt out of the no-modifier checks.
constexpr TShiftState kModifierKeys = ssShift | ssCtrl;

}  // namespace

// ---------------------------------------------------------------- hit positions

bool TBaseLazyTree::HasImage(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column) {
  // The node is initialized before the image query, so the handler always sees an initialized
  // node.
  if (!Node->States.Contains(vsInitialized)) InitNode(Node);
  bool ghosted = false;
  int index = -1;
  // The index starts at -1, so a handler that sets nothing reports no image. The ghosted flag is
  // filled in but not used here.
  DoGetImageIndex(Node, Kind, Column, ghosted, index);
  return index >= 0;
}

void TBaseLazyTree::DetermineHitPositionRTL(THitInfo& HitInfo, int X, TAlignment ColumnAlignment,
                                            int ColumnRight) {
  // The mirror of the left-to-right rules: measured from the right edge, and
  // the alignments swap; left and right of the label keep their meaning.
  const TAlignment mirrored = ColumnAlignment == taLeftJustify    ? taRightJustify
                              : ColumnAlignment == taRightJustify ? taLeftJustify
                                                                  : taCenter;
  // Snapshot of the flags from before the call, so only the left/right flags the call adds are
  // considered for swapping.
  const THitPositions before = HitInfo.HitPositions;
  // Mirrors X against the column's right edge. With ColumnRight 200, X 199 becomes 0 and X 190
  // becomes 9.
  DetermineHitPositionLTR(HitInfo, ColumnRight - 1 - X, mirrored, ColumnRight);
  const bool left = HitInfo.HitPositions.Contains(hiOnItemLeft) && !before.Contains(hiOnItemLeft);
  const bool right = HitInfo.HitPositions.Contains(hiOnItemRight) && !before.Contains(hiOnItemRight);
  // Swapped only when exactly one side was newly set. If both or neither were set, the flags are
  // left as they are.
  if (left != right) {
    HitInfo.HitPositions -= {hiOnItemLeft, hiOnItemRight};
    HitInfo.HitPositions.Include(left ? hiOnItemRight : hiOnItemLeft);
  }
}

bool TBaseLazyTree::CanSplitterResizeNode(TPoint P, PLazyNode Node, TColumnIndex Column) {
  // The starting answer needs the height-resize option, a real non-root node and a fixed column (a
  // negative column fails). The handler receives this value and may change it either way.
  const bool allowed = TreeOptions().MiscOptions().Contains(toNodeHeightResize) && Node && Node != FRoot &&
                       Column >= 0 && IsFixedColumn(Column);
  return DoCanSplitterResizeNode(P, Node, Column, allowed);
}

bool TBaseLazyTree::HasPopupMenu(PLazyNode Node, TColumnIndex Column, TPoint P) {
  // Short-circuits, so the handler is not asked when the control already has a popup menu.
  return PopupMenu || DoGetPopupMenu(Node, Column, P);
}

// ---------------------------------------------------------------- hot tracking

void TBaseLazyTree::HandleHotTrack(int X, int Y) {
  THitInfo hit;
  GetHitTestInfoAt(X, Y, true, hit);
  const THitPositions& at = hit.HitPositions;
  const bool fullRow = TreeOptions().SelectionOptions().Contains(toFullRowSelect);
  // A node turns hot only on its label or check box, on the exact button under the explorer theme,
  // or anywhere in its row under full-row select. Otherwise the hot node becomes null.
  const bool hot = at.Contains(hiOnItemLabel) || at.Contains(hiOnItemCheckbox) ||
                   (FStates.Contains(tsUseExplorerTheme) && at.Contains(hiOnItemButtonExact)) ||
                   (fullRow && !at.Contains(hiNowhere));
  PLazyNode newHot = hot ? hit.HitNode : nullptr;
  const bool repaintHot = TreeOptions().PaintOptions().Contains(toHotTrack) ||
                          TreeOptions().MiscOptions().Contains(toCheckSupport);
  bool changed = false;
  // A change of column alone also counts, so DoHotChange fires even when the node stays the same.
  // The old node is repainted only when hot tracking or check support paints a hot look.
  if (newHot != FCurrentHotNode || hit.HitColumn != FCurrentHotColumn) {
    PLazyNode old = FCurrentHotNode;
    DoHotChange(old, newHot);
    if (old && repaintHot) InvalidateNode(old);
    FCurrentHotNode = newHot;
    FCurrentHotColumn = hit.HitColumn;
    changed = true;
  }
  const bool buttonHit = at.Contains(hiOnItemButtonExact);
  if (FCurrentHotNode) {
    // The node is repainted only when the button-hot flag flips or the hot node changed, not on
    // every move.
    if (buttonHit != FHotNodeButtonHit || changed) {
      FHotNodeButtonHit = buttonHit;
      InvalidateNode(FCurrentHotNode);
    }
  } else {
    FHotNodeButtonHit = false;
  }
}

// ---------------------------------------------------------------- check boxes

bool TBaseLazyTree::PressCheckBox(PLazyNode Node, TLazyTreeState PendingState, bool LeftButton) {
  // Only one check press can be pending at a time, because FCheckNode holds a single node.
  // Disabled nodes are refused.
  if (FStates.Contains(tsKeyCheckPending) || FStates.Contains(tsMouseCheckPending) ||
      Node->States.Contains(vsDisabled))
    return false;
  TCheckState next = DetermineNextCheckState(TCheckType(Node->CheckType), TCheckState(Node->CheckState));
  // A right-button press is refused before DoChecking is called. DoChecking can veto the change by
  // returning false.
  if (!LeftButton || !DoChecking(Node, next)) return false;
  DoStateChange({PendingState});
  FCheckNode = Node;
  FPendingCheckState = next;
  // Only the pressed look is applied now. The real state change waits for HandleMouseUp, which
  // uses FPendingCheckState.
  Node->CheckState = PressedCheckState[Node->CheckState];
  InvalidateNode(Node);
  return true;
}

// ---------------------------------------------------------------- press

void TBaseLazyTree::HandleMouseDown(TMessage& Message, THitInfo& HitInfo) {
  const int x = LParamX(Message.LParam), y = LParamY(Message.LParam);
  const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
  const TLTMiscOptions misc = TreeOptions().MiscOptions();

  // A press during wheel panning only ends the panning and does nothing else.
  if (FStates.Contains(tsWheelPanning) || FStates.Contains(tsWheelScrolling)) {
    StopWheelPanning();
    return;
  }
  // Cancels an edit armed by an earlier click, so the editor does not open after this new press.
  if (FStates.Contains(tsEditPending)) {
    StopTimer(EditTimer);
    DoStateChange({}, {tsEditPending});
  }
  // If the running edit refuses to end, the press is dropped.
  if (FStates.Contains(tsEditing) && !DoEndEdit()) return;
  // Taking the focus may scroll the focused node into view.
  if (!Focused() && CanFocus()) {
    SetFocus();
    // The hit info is measured again, so every test below uses positions after the scroll.
    GetHitTestInfoAt(x, y, true, HitInfo);
  }
  // Remembered so the release fires a column click only when press and release fall in the same
  // column.
  FHeaderClickIndex = HitInfo.HitColumn;

  const THitPositions at = HitInfo.HitPositions;
  PLazyNode node = HitInfo.HitNode;
  const bool altPressed = (Message.Shift & ssAlt) != 0;
  const TShiftState shiftState = Message.Shift & kModifierKeys;
  const bool noModifiers = shiftState == 0;
  // A label hit covers the label or the normal icon. Alt or toSimpleDrawSelection turns it off.
  const bool labelHit = !altPressed && !selection.Contains(toSimpleDrawSelection) &&
                        (at.Contains(hiOnItemLabel) || at.Contains(hiOnNormalIcon));
  // A cell hit is elsewhere in the row, under full-row select or on a real column with grid
  // extensions. It is never true together with labelHit.
  const bool cellHit = !altPressed && !labelHit && node && !at.Contains(hiOnItemButton) &&
                       !at.Contains(hiOnItemCheckbox) && !at.Contains(hiNowhere) &&
                       (selection.Contains(toFullRowSelect) ||
                        (misc.Contains(toGridExtensions) && HitInfo.HitColumn > NoColumn));
  const bool anyHit = labelHit || cellHit;
  const bool multiSelect = selection.Contains(toMultiSelect);
  // hitSelected requires anyHit, so node is non-null here.
  const bool hitSelected = anyHit && node->States.Contains(vsSelected);
  const bool drawSelection = !selection.Contains(toDisableDrawSelection);
  bool fullRowDrag = misc.Contains(toFullRowDrag);
  // With multi-select and the rubber band, full-row drag stays on only for a cell hit that is
  // selected or lies on the label or icon. The label case arises when Alt or simple draw selection
  // suppressed labelHit.
  if (multiSelect && drawSelection)
    fullRowDrag = fullRowDrag && cellHit && !at.Contains(hiNowhere) &&
                  (hitSelected || at.Contains(hiOnItemLabel) || at.Contains(hiOnNormalIcon));

  TColumnIndex newColumn = FFocusedColumn;
  // Focus moves to the hit column only under extended focus; otherwise it moves to the main
  // column. Without a label hit, full-row select or grid extensions, the focused column stays put.
  if (at.Contains(hiOnItemLabel) || selection.Contains(toFullRowSelect) || misc.Contains(toGridExtensions))
    newColumn = selection.Contains(toExtendedFocus) ? HitInfo.HitColumn : MainColumn();
  // A column the header keeps the focus from (none without columns) leaves it where it is.
  if (!FHeader->AllowFocus(newColumn)) newColumn = FFocusedColumn;
  const bool columnChange = newColumn != FFocusedColumn;

  const bool dragging = FStates.Contains(tsOLEDragging) || FStates.Contains(tsVCLDragging);
  // A drag is possible in automatic mode or while a drag runs, unless the press is on a cell
  // without full-row drag. In manual mode the handler decides, and only for a label hit or
  // full-row drag.
  bool autoDrag = (DragMode == dmAutomatic || dragging) && (!cellHit || fullRowDrag);
  if (!autoDrag && node && DragMode == dmManual)
    autoDrag = DoDragAllowed(node, newColumn) && (fullRowDrag || labelHit);

  // A left double click counts as a left press too.
  const bool leftButton = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK;
  if (leftButton && at.Contains(hiOnItem) && (at.Contains(hiUpperSplitter) || at.Contains(hiLowerSplitter))) {
    // The upper splitter is the bottom edge of the previous visible node, so that node is the one
    // resized.
    PLazyNode sized = at.Contains(hiUpperSplitter) ? GetPreviousVisible(node, true) : node;
    if (sized && CanSplitterResizeNode(HitInfo.HitPoint, sized, HitInfo.HitColumn)) {
      FHeightTrackNode = sized;
      FHeightTrackColumn = HitInfo.HitColumn;
      const TRect r = GetDisplayRect(sized, HitInfo.HitColumn, false);
      // The track point is the top-left of the node's display rectangle. HandleMouseMove measures
      // the new height from its Y. Returning here skips focus and selection.
      FHeightTrackPoint = Point(r.Left, r.Top);
      DoStateChange({tsNodeHeightTrackPending});
      return;
    }
  }
  // A button press on a node without children falls through to the normal selection handling
  // below.
  if (at.Contains(hiOnItemButton) && node && node->States.Contains(vsHasChildren)) {
    ToggleNode(node);
    return;
  }
  if (at.Contains(hiOnItemCheckbox) && node) {
    // Returns even when the press was refused, so a check box click never changes focus or
    // selection.
    PressCheckBox(node, tsMouseCheckPending, leftButton);
    return;
  }

  // The anchor level is taken from the hit node, or from the last visible node when nothing was
  // hit. It is -1 in an empty tree. While modifiers are held over an existing selection, the old
  // level is kept.
  if ((FRoot->FirstChild && noModifiers) || FSelectionCount == 0) {
    PLazyNode levelNode = node ? node : GetLastVisible(nullptr, true);
    FLastSelectionLevel = levelNode ? int(GetNodeLevel(levelNode)) : -1;
  }
  // On an already selected node where a drag may follow, clearing is deferred. The whole selection
  // can then be dragged, and the release or a rubber band does the clearing.
  if (multiSelect && noModifiers && anyHit && autoDrag && hitSelected && !FSelectionLocked)
    DoStateChange({tsClearPending});

  // popupGuard is false when a drag is possible. For a right press it is true only when no popup
  // menu exists, so right-clicking a selected node with a menu keeps the selection.
  bool popupGuard = true;
  if (autoDrag) popupGuard = false;
  else if (FStates.Contains(tsRightButtonDown))
    popupGuard = !HasPopupMenu(node, HitInfo.HitColumn, Point(x, y));

  if (drawSelection && !labelHit && !fullRowDrag && multiSelect) {
    // Arms the rubber band. The mouse is captured, and the start rectangle has zero size at the
    // press point, shifted into content coordinates by the scroll offsets. HandleMouseMove
    // reverses that shift before invalidating.
    SetMouseCapture(true);
    DoStateChange({tsDrawSelPending});
    FDrawSelShiftState = shiftState;
    FNewSelRect = Rect(x + FEffectiveOffsetX, y - FOffsetY, x + FEffectiveOffsetX, y - FOffsetY);
    FLastSelRect = Rect(0, 0, 0, 0);
  }

  // Clears directly on a plain multi-select press on empty space. It also clears on a hit node
  // that is unselected, or selected with popupGuard, when no modifiers are held or single select
  // is on.
  if (!FSelectionLocked && ((multiSelect && !anyHit && !fullRowDrag && noModifiers) ||
                            (anyHit && (!hitSelected || popupGuard) && (noModifiers || !multiSelect)))) {
    TreeAssert(!FStates.Contains(tsClearPending), "Pending and direct clearance are mutual exclusive!");
    if ((node && node->States.Contains(vsSelected)) ||
        (altPressed && node && HitInfo.HitColumn == MainColumn() && !at.Contains(hiNowhere))) {
      // A full repaint and Change happen only when more than one node was selected before.
      const bool several = FSelectionCount > 1;
      InternalClearSelection();
      InternalAddToSelection(node, true);
      if (several) {
        Invalidate();
        Change(nullptr);
      }
    } else if (!(at.Contains(hiNowhere) && selection.Contains(toAlwaysSelectNode))) {
      ClearSelectionWithNotify(false);
    }
  }

  // A slow second click on the focused, selected node may start editing.
  if (Focused() &&
      (at.Contains(hiOnItemLabel) || (misc.Contains(toGridExtensions) && at.Contains(hiOnItem))) &&
      hitSelected && !columnChange && noModifiers)
    DoStateChange({tsEditPending});

  // A rubber band may follow: no focus change.
  if (drawSelection && !labelHit && !fullRowDrag && (multiSelect || at.Contains(hiNowhere)) && !cellHit)
    return;

  // The origin for the drag and panning thresholds in HandleMouseMove, and the start point for an
  // immediate drag.
  FLastClickPos = Point(x, y);
  // Focus changes only on a label or cell hit, and only when the handler agrees.
  if (anyHit && DoFocusChanging(FFocusedNode, node, FFocusedColumn, newColumn)) {
    // The previous focus is kept as the old end for HandleClickSelection and to detect a change
    // afterwards.
    PLazyNode lastFocused = FFocusedNode;
    // The whole control is repainted because the focus moves across columns.
    if (columnChange) {
      Invalidate();
      FFocusedColumn = newColumn;
    }
    if (DragKind == dkDock) {
      StopTimer(ScrollTimer);
      DoStateChange({}, {tsScrollPending, tsScrolling});
    }
    if (node != FFocusedNode) DoFocusNode(node, false);
    // Shift or Ctrl in multi-select goes to range or toggle logic. A plain click sets the range
    // anchor and selects the node if needed.
    if (multiSelect && !noModifiers) {
      HandleClickSelection(lastFocused, node, shiftState, autoDrag);
    } else {
      if (noModifiers) FRangeAnchor = node;
      if (!node->States.Contains(vsSelected)) AddToSelection(node);
    }
    if (lastFocused != FFocusedNode || columnChange) {
      const TLTSelectionOptions now = TreeOptions().SelectionOptions();
      // Horizontal scrolling is suppressed under toDisableAutoscrollOnFocus or full-row select.
      ScrollIntoView(FFocusedNode, now.Contains(toCenterScrollIntoView),
                     !(TreeOptions().AutoOptions().Contains(toDisableAutoscrollOnFocus) ||
                       now.Contains(toFullRowSelect)));
      DoFocusChanged(FFocusedNode, FFocusedColumn);
    }
  }
  if (FSelectionCount == 0) Change(nullptr);
  // The drag is only armed here and starts once the pointer moves far enough. It needs a button
  // recorded as down.
  if (autoDrag && anyHit &&
      (FStates.Contains(tsLeftButtonDown) || FStates.Contains(tsMiddleButtonDown) ||
       FStates.Contains(tsRightButtonDown)))
    BeginDrag(false);
}

// ---------------------------------------------------------------- release

void TBaseLazyTree::HandleMouseUp(TMessage& Message, const THitInfo& HitInfo) {
  // Capture is released first, since the rubber band or drag ends with any release.
  SetMouseCapture(false);
  if (FStates.Contains(tsVCLDragging)) {
    // A running VCL drag drops here, and nothing else about the release is handled.
    DropInside(Message.Shift, LParamX(Message.LParam), LParamY(Message.LParam));
    return;
  }
  // Released before the pointer moved far enough: a plain click.
  DoStateChange({}, {tsVCLDragPending});
  // Clears the rubber band states and repaints to erase the band.
  if (IsMouseSelecting()) {
    DoStateChange({}, {tsDrawSelPending, tsDrawSelecting, tsToggleFocusedSelection});
    Invalidate();
  }
  // Performs the clear deferred at press time, keeping the focused node selected if it was.
  if (FStates.Contains(tsClearPending)) {
    const bool focusedSelected = FFocusedNode && FFocusedNode->States.Contains(vsSelected);
    ClearSelection();
    if (focusedSelected) AddToSelection(FFocusedNode);
  }
  // The deferred toggle applies only when the release lands on the focused node. Under
  // toAlwaysSelectNode the last selected node cannot be removed.
  if (FStates.Contains(tsToggleFocusedSelection) && HitInfo.HitNode && HitInfo.HitNode == FFocusedNode) {
    PLazyNode node = HitInfo.HitNode;
    if (node->States.Contains(vsSelected)) {
      if (!(TreeOptions().SelectionOptions().Contains(toAlwaysSelectNode) && FSelectionCount == 1))
        RemoveFromSelection(node);
    } else {
      AddToSelection(node);
    }
    InvalidateNode(node);
  }
  // Cleared only after the tests above, which read tsClearPending and tsToggleFocusedSelection.
  DoStateChange({}, {tsOLEDragPending, tsOLEDragging, tsClearPending, tsDrawSelPending,
                     tsToggleFocusedSelection, tsScrollPending, tsScrolling});
  StopTimer(ScrollTimer);

  if (FStates.Contains(tsMouseCheckPending)) {
    // Clearing the flag and FCheckNode lets PressCheckBox accept the next press.
    DoStateChange({}, {tsMouseCheckPending});
    if (PLazyNode check = FCheckNode) {
      FCheckNode = nullptr;
      if (HitInfo.HitNode == check && HitInfo.HitPositions.Contains(hiOnItem))
        DoCheckClick(check, FPendingCheckState);
      // A box the change did not reach (or a release elsewhere) shows unpressed again.
      if (IsPressedState(TCheckState(check->CheckState)))
        check->CheckState = UnpressedCheckState[check->CheckState];
      InvalidateNode(check);
    }
  }
  // Fires only when press and release were in the same real column.
  if (FHeaderClickIndex >= 0 && FHeaderClickIndex == HitInfo.HitColumn)
    DoColumnClick(HitInfo.HitColumn, Message.Shift);
  if (HitInfo.HitNode) DoNodeClick(HitInfo);
  if (FStates.Contains(tsEditPending)) {
    // The edit armed at press opens only after EditDelay, and only if the release lands on the
    // focused, editable cell under toEditOnClick. A double click before the timer fires cancels
    // it.
    if (HitInfo.HitNode && HitInfo.HitNode == FFocusedNode && HitInfo.HitPositions.Contains(hiOnItem) &&
        TreeOptions().MiscOptions().Contains(toEditOnClick) && FFocusedColumn == HitInfo.HitColumn &&
        CanEdit(FFocusedNode, FFocusedColumn)) {
      FEditColumn = FFocusedColumn;
      SetTimer(EditTimer, int(EditDelay));
    } else {
      DoStateChange({}, {tsEditPending});
    }
  }
}

// ---------------------------------------------------------------- double click

void TBaseLazyTree::HandleMouseDblClick(TMessage& Message, const THitInfo& HitInfo) {
  const TLTMiscOptions misc = TreeOptions().MiscOptions();
  // Editing after the double click is wanted only under toEditOnDblClick when no edit runs. Each
  // action below cancels it.
  bool editAfter = !FStates.Contains(tsEditing) && misc.Contains(toEditOnDblClick);
  if (FStates.Contains(tsEditPending)) {
    StopTimer(EditTimer);
    DoStateChange({}, {tsEditPending});
  }
  if (FStates.Contains(tsEditing) && !DoEndEdit()) return;

  // Unlike the single click, this fires with the pressed column without checking the release
  // column.
  DoColumnDblClick(FHeaderClickIndex, Message.Shift);
  if (HitInfo.HitNode) DoNodeDblClick(HitInfo);

  const THitPositions& at = HitInfo.HitPositions;
  PLazyNode node = HitInfo.HitNode;
  PLazyNode sized = nullptr;
  if (at.Contains(hiUpperSplitter) && node) sized = GetPreviousVisible(node, true);
  else if (at.Contains(hiLowerSplitter)) sized = node;
  // Restores the default height. This needs a fixed column, a non-root node and the option, and
  // the handler may refuse.
  if (at.Contains(hiOnItem) && HitInfo.HitColumn > NoColumn && IsFixedColumn(HitInfo.HitColumn) && sized &&
      sized != FRoot && misc.Contains(toNodeHeightDblClickResize)) {
    if (DoNodeHeightDblClickResize(sized, HitInfo.HitColumn, Message.Shift, HitInfo.HitPoint)) {
      SetNodeHeight(sized, FDefaultNodeHeight);
      Repaint();
      editAfter = false;
    }
  } else if (at.Contains(hiOnItemCheckbox) && node) {
    // The second click of a double click presses the box again. Editing is skipped only if that
    // press was accepted.
    if (PressCheckBox(node, tsMouseCheckPending, Message.Msg == WM_LBUTTONDBLCLK)) editAfter = false;
  } else if (at.Contains(hiOnItemButton) && node) {
    ToggleNode(node);
    editAfter = false;
  } else if (misc.Contains(toToggleOnDblClick)) {
    if (node && (at.Contains(hiOnItemButton) || at.Contains(hiOnItemLabel) || at.Contains(hiOnNormalIcon) ||
                 at.Contains(hiOnStateIcon) || TreeOptions().SelectionOptions().Contains(toFullRowSelect))) {
      ToggleNode(node);
      editAfter = false;
    }
  }
  // A zero delay opens the editor as soon as the timer message arrives.
  if (editAfter && node && node == FFocusedNode && HitInfo.HitColumn == FFocusedColumn &&
      CanEdit(FFocusedNode, FFocusedColumn)) {
    DoStateChange({tsEditPending});
    FEditColumn = FFocusedColumn;
    SetTimer(EditTimer, 0);
  }
}

// ---------------------------------------------------------------- movement

void TBaseLazyTree::HandleMouseMove(TShiftState Shift, int X, int Y) {
  // The first move after a splitter press turns it into tracking and stops hints, panning, timers
  // and search.
  if (FStates.Contains(tsNodeHeightTrackPending)) {
    CancelHint();
    StopWheelPanning();
    for (int timer : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer}) StopTimer(timer);
    ClearSearch();
    DoStateChange({tsNodeHeightTracking}, {tsEditPending, tsNodeHeightTrackPending, tsIncrementalSearching,
                                           tsOLEDragPending, tsScrolling, tsScrollPending, tsVCLDragPending});
  }
  if (FStates.Contains(tsDrawSelPending)) {
    // Repaints the area of the still-pending band, shifted back to window coordinates.
    if (UpdateSelectionRect(X, Y)) {
      TRect band = Ordered(FNewSelRect);
      band.Left -= FEffectiveOffsetX;
      band.Right -= FEffectiveOffsetX;
      band.Top += FOffsetY;
      band.Bottom += FOffsetY;
      InvalidateRect(band);
    }
    const int threshold = MouseDragThreshold();
    // The band becomes real only past the threshold on either axis. With threshold 4, a press at
    // (10,10) moving to (13,16) has height 6 and starts it.
    if (std::abs(FNewSelRect.Right - FNewSelRect.Left) > threshold ||
        std::abs(FNewSelRect.Bottom - FNewSelRect.Top) > threshold) {
      if (FStates.Contains(tsClearPending)) {
        DoStateChange({}, {tsClearPending});
        ClearSelection();
      }
      DoStateChange({tsDrawSelecting}, {tsDrawSelPending});
      FFocusedColumn = MainColumn();
      if (HandleDrawSelection(X, Y)) Invalidate();
    }
    // Returns even below the threshold, so no hot tracking happens while the band is pending.
    return;
  }
  if (FStates.Contains(tsNodeHeightTracking) && FHeightTrackNode) {
    TPoint track = FHeightTrackPoint;
    // The handler may move the track point or refuse. It sees only Shift, Ctrl and Alt.
    if (DoNodeHeightTracking(FHeightTrackNode, FHeightTrackColumn, Shift & (kModifierKeys | ssAlt), track,
                             Point(X, Y))) {
      FHeightTrackPoint = track;
      // The height is at least 1. With track.Y 100, Y 130 gives 30, while Y 90 gives max(90,101) −
      // 100 = 1.
      SetNodeHeight(FHeightTrackNode, uint32_t(std::max(Y, track.Y + 1) - track.Y));
      Repaint();
      return;
    }
  }
  if (FStates.Contains(tsWheelPanning) && FStates.Contains(tsWheelScrolling)) {
    const int threshold = MouseDragThreshold();
    // Wheel scrolling stops and panning continues once the pointer leaves the threshold around the
    // last click.
    if (std::abs(X - FLastClickPos.X) >= threshold || std::abs(Y - FLastClickPos.Y) >= threshold)
      DoStateChange({}, {tsWheelScrolling});
  }
  if (FStates.Contains(tsOLEDragPending)) {
    // Uses >=, so moving exactly FDragThreshold on either axis starts the drag.
    if (std::abs(X - FLastClickPos.X) >= FDragThreshold || std::abs(Y - FLastClickPos.Y) >= FDragThreshold)
      DoDragging(FLastClickPos);
    return;
  }
  if (FStates.Contains(tsVCLDragPending)) {
    if (std::abs(X - FLastClickPos.X) >= FDragThreshold || std::abs(Y - FLastClickPos.Y) >= FDragThreshold) {
      TLTDragObject* object = nullptr;
      // Starts the drag and at once reports the current position as a drag-over.
      HandleStartDrag(object);
      DragOverInside(Shift, X, Y);
    }
    return;
  }
  if (FStates.Contains(tsVCLDragging)) {
    DragOverInside(Shift, X, Y);
    return;
  }
  if (CanAutoScroll()) {
    DoAutoScroll(X, Y);
    if (FStates.Contains(tsWheelPanning) || FStates.Contains(tsWheelScrolling)) UpdatePanningCursor(X, Y);
  }
  // Outside rubber banding, the move only updates the hot node and goes to the base handler.
  if (!IsMouseSelecting()) {
    HandleHotTrack(X, Y);
    TCustomControl::MouseMove(Shift, X, Y);
    return;
  }
  // The band is not updated while auto scrolling is running.
  if (FStates.Contains(tsScrolling)) return;
  if (UpdateSelectionRect(X, Y)) {
    if (HandleDrawSelection(X, Y)) {
      Invalidate();
    } else {
      // Repaints the union of the old and new band, so both the shrunk and the grown parts are
      // redrawn.
      const TRect a = Ordered(FLastSelRect), b = Ordered(FNewSelRect);
      TRect u = Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                     std::max(a.Bottom, b.Bottom));
      u.Left -= FEffectiveOffsetX;
      u.Right -= FEffectiveOffsetX;
      u.Top += FOffsetY;
      u.Bottom += FOffsetY;
      InvalidateRect(u);
    }
  }
}

// ---------------------------------------------------------------- dragging from the tree

void TBaseLazyTree::BeginDrag(bool Immediate, int Threshold) {
  if (DragType == dtVCL) {
    // Ignored while a drag runs. A negative Threshold means the system drag threshold.
    if (Dragging()) return;
    FDragThreshold = Threshold < 0 ? MouseDragThreshold() : Threshold;
    TLTDragObject* object = nullptr;
    // Immediate starts now; otherwise the drag waits in the pending state until the pointer moves.
    if (Immediate) HandleStartDrag(object);
    else DoStateChange({tsVCLDragPending});
    return;
  }
  // A second call is ignored while an OLE drag is pending or running.
  if (FStates.Contains(tsOLEDragPending) || FStates.Contains(tsOLEDragging)) return;
  FDragThreshold = Threshold < 0 ? MouseDragThreshold() : Threshold;
  if (Immediate) DoDragging(FLastClickPos);
  else DoStateChange({tsOLEDragPending});
}

// ---------------------------------------------------------------- events of the mouse

void TBaseLazyTree::DoColumnClick(TColumnIndex Column, TShiftState Shift) {
  if (OnColumnClick) OnColumnClick(this, Column, Shift);
}

void TBaseLazyTree::DoColumnDblClick(TColumnIndex Column, TShiftState Shift) {
  if (OnColumnDblClick) OnColumnDblClick(this, Column, Shift);
}

void TBaseLazyTree::DoNodeClick(const THitInfo& HitInfo) {
  if (OnNodeClick) OnNodeClick(this, HitInfo);
}

void TBaseLazyTree::DoNodeDblClick(const THitInfo& HitInfo) {
  if (OnNodeDblClick) OnNodeDblClick(this, HitInfo);
}

void TBaseLazyTree::DoHotChange(PLazyNode Old, PLazyNode New) {
  if (OnHotChange) OnHotChange(this, Old, New);
}

// Defaults to false, so a manual-mode drag needs the handler to allow it.
bool TBaseLazyTree::DoDragAllowed(PLazyNode Node, TColumnIndex Column) {
  bool allowed = false;
  if (OnDragAllowed) OnDragAllowed(this, Node, Column, allowed);
  return allowed;
}

// The handler receives the computed value and may overwrite it.
bool TBaseLazyTree::DoCanSplitterResizeNode(TPoint P, PLazyNode Node, TColumnIndex Column, bool Allowed) {
  if (OnCanSplitterResizeNode) OnCanSplitterResizeNode(this, P, Node, Column, Allowed);
  return Allowed;
}

// Defaults to true. The handler may also move TrackPoint, which the caller then stores.
bool TBaseLazyTree::DoNodeHeightTracking(PLazyNode Node, TColumnIndex Column, TShiftState Shift,
                                         TPoint& TrackPoint, TPoint P) {
  bool allowed = true;
  if (OnNodeHeightTracking) OnNodeHeightTracking(this, Node, Column, Shift, TrackPoint, P, allowed);
  return allowed;
}

// Defaults to true, so the height is reset unless the handler refuses.
bool TBaseLazyTree::DoNodeHeightDblClickResize(PLazyNode Node, TColumnIndex Column, TShiftState Shift,
                                               TPoint P) {
  bool allowed = true;
  if (OnNodeHeightDblClickResize) OnNodeHeightDblClickResize(this, Node, Column, Shift, P, allowed);
  return allowed;
}
