// Selection by click (with Ctrl and Shift) and by the rubber band the user
// drags over the rows.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"

namespace {

// The band keeps its anchor corner and its moving corner, so it may run in any direction. This
// puts the corners in order, e.g. (50,80)-(10,20) becomes (10,20)-(50,80).
TRect Normalized(TRect r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  return r;
}

// Inclusive spans.
bool Overlap(int a1, int a2, int b1, int b2) { return a1 <= b2 && b1 <= a2; }

}  // namespace

// Ctrl+Shift adds the range from the anchor to the existing selection, and Ctrl alone toggles the
// clicked node. Shift alone selects the range from the anchor without adding to the selection. A
// plain click adds the node if it is unselected and makes it the new anchor.
void TBaseLazyTree::HandleClickSelection(PLazyNode /*LastFocused*/, PLazyNode NewNode, TShiftState Shift,
                                         bool DragPending) {
  if ((Shift & ssCtrl)) {
    if ((Shift & ssShift)) {
      SelectNodes(FRangeAnchor, NewNode, true);
    } else {
      // With toSiblingSelectConstraint the old anchor is kept, so later Shift ranges still start
      // from it.
      if (!TreeOptions().SelectionOptions().Contains(toSiblingSelectConstraint)) FRangeAnchor = NewNode;
      if (DragPending) {
        // While a drag may still begin, the toggle is only flagged, so the node is not deselected
        // under the pointer.
        FStates.Include(tsToggleFocusedSelection);
      } else if (NewNode->States.Contains(vsSelected)) {
        // The only selected node stays with toAlwaysSelectNode, as on a release.
        if (!(TreeOptions().SelectionOptions().Contains(toAlwaysSelectNode) && FSelectionCount == 1))
          RemoveFromSelection(NewNode);
      } else {
        AddToSelection(NewNode);
      }
    }
    Invalidate();
  } else if ((Shift & ssShift)) {
    // With no anchor yet, the range starts at the first top-level node; in an empty tree
    // Shift+click does nothing.
    if (!FRangeAnchor) FRangeAnchor = FRoot->FirstChild;
    if (FRangeAnchor) {
      SelectNodes(FRangeAnchor, NewNode, false);
      Invalidate();
    }
  } else {
    if (!NewNode->States.Contains(vsSelected)) {
      AddToSelection(NewNode);
      InvalidateNode(NewNode);
    }
    FRangeAnchor = NewNode;
  }
}

// The moving corner goes from client to content coordinates and is clamped to the larger of the
// client area and the scroll range. Example: X=30, FEffectiveOffsetX=100, client width 400,
// FRangeX 1000 gives Right=130; a Y above the content clamps to 0. Returns whether the band
// changed.
bool TBaseLazyTree::UpdateSelectionRect(int X, int Y) {
  if (FStates.Contains(tsDrawSelecting)) FLastSelRect = FNewSelRect;
  FNewSelRect.Right = std::clamp(X + FEffectiveOffsetX, 0, std::max(ClientWidth(), int(FRangeX)));
  FNewSelRect.Bottom = std::clamp(Y - FOffsetY, 0, std::max(ClientHeight(), int(FRangeY)));
  return !(FNewSelRect == FLastSelRect);
}

// Both bands are normalised and the rows' horizontal extent is taken from the main column when
// columns are in use. The changed nodes are gathered in FTempNodeCache and then added as one
// batch, followed by a single Change notification.
bool TBaseLazyTree::HandleDrawSelection(int /*X*/, int /*Y*/) {
  if (!FRoot->FirstChild || !FStates.Contains(tsDrawSelecting)) return false;
  const TRect newRect = Normalized(FNewSelRect), oldRect = Normalized(FLastSelRect);
  ClearTempCache();
  // The band is in content coordinates; without header columns the rows span the client width.
  int nodeLeft = 0, nodeRight = ClientWidth();
  TAlignment alignment = FAlignment;
  bool rightToLeft = BiDiMode() != bdLeftToRight;
  if (FHeader->UseColumns() && FHeader->Columns().IsValidColumn(MainColumn())) {
    const TLazyTreeColumn* main = FHeader->Columns()[MainColumn()];
    FHeader->Columns().GetColumnBounds(MainColumn(), nodeLeft, nodeRight);
    nodeLeft += FEffectiveOffsetX;
    nodeRight = nodeLeft + main->Width();
    alignment = main->Alignment();
    rightToLeft = main->BiDiMode() != bdLeftToRight;
  }
  const bool changed = rightToLeft
                           ? CollectSelectedNodesRTL(newRect, oldRect, nodeLeft, nodeRight, alignment)
                           : CollectSelectedNodesLTR(newRect, oldRect, nodeLeft, nodeRight, alignment);
  // No node changed its side of the band, so there is no selection change and no notification.
  if (!changed) return false;
  CompactNodeArray();
  AddToSelection(FTempNodeCache, int(FTempNodeCache.size()), false);
  ClearTempCache();
  Change(nullptr);
  return true;
}

bool TBaseLazyTree::CollectSelectedNodesLTR(const TRect& NewRect, const TRect& OldRect, int NodeLeft,
                                            int NodeRight, TAlignment Alignment) {
  return CollectSelectedNodes(NewRect, OldRect, NodeLeft, NodeRight, Alignment, false);
}

bool TBaseLazyTree::CollectSelectedNodesRTL(const TRect& NewRect, const TRect& OldRect, int NodeLeft,
                                            int NodeRight, TAlignment Alignment) {
  // A left-justified column shows its text at the right edge when read right to left, so the
  // alignment is mirrored before the text spans are worked out.
  return CollectSelectedNodes(NewRect, OldRect, NodeLeft, NodeRight, MirroredAlignment(Alignment), true);
}

// Right to left mirrors every step: the indentation and the check box are
// measured leftwards from NodeRight, and the text ends at its right edge.
bool TBaseLazyTree::CollectSelectedNodes(const TRect& NewRect, const TRect& OldRect, int NodeLeft,
                                         int NodeRight, TAlignment Alignment, bool RightToLeft) {
  // dir turns every offset that follows leftwards for right-to-left layout.
  const int dir = RightToLeft ? -1 : 1;
  // With Ctrl held, a node that the band edge crosses flips its selection, in place of being
  // selected on entry and deselected on exit.
  const bool toggle = (FDrawSelShiftState & ssCtrl) != 0;
  const TLTMiscOptions misc = TreeOptions().MiscOptions();
  const TLTPaintOptions paint = TreeOptions().PaintOptions();
  const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
  // The check box takes up its image width plus 2, but only when check support is on and a check
  // image list exists.
  const int checkWidth = misc.Contains(toCheckSupport) && FCheckImages ? FCheckImages->Width() + 2 : 0;
  // In simple mode a row counts as hit once the band passes the end of its indentation; the text
  // width is ignored.
  const bool simple = selection.Contains(toSimpleDrawSelection) || selection.Contains(toFullRowSelect);
  int top = 0;
  // The walk starts at the row under the higher of the two bands and stops past the lower bottom,
  // so rows that neither band touches are never visited. For the first row, with NodeLeft 0,
  // margin 4, level 2, toShowRoot and indent 18, the edge starts at 0+4+3*18=58.
  PLazyNode node = GetNodeAt(0, std::min(NewRect.Top, OldRect.Top), false, top);
  if (!node) return false;
  const int bottom = std::max(NewRect.Bottom, OldRect.Bottom);
  // The edge where the indentation ends (its left edge, or its right one right to left).
  int edge = (RightToLeft ? NodeRight : NodeLeft) +
             dir * (FMargin + int(GetNodeLevel(node) + (paint.Contains(toShowRoot) ? 1 : 0)) * int(FIndent));
  bool result = false;
  while (node && top <= bottom) {
    int textEdge = edge;
    // Node images come with the painting; until then only the check box counts.
    if (node->CheckType != ctNone) textEdge += dir * checkWidth;
    // A row covers top to nextTop-1 inclusive, which matches the inclusive spans used by Overlap.
    const int nextTop = top + int(GetNodeHeight(node));
    bool inNew, inOld;
    if (simple) {
      inNew = Overlap(NewRect.Top, NewRect.Bottom, top, nextTop - 1) &&
              (RightToLeft ? NewRect.Left < edge : NewRect.Right > edge);
      inOld = Overlap(OldRect.Top, OldRect.Bottom, top, nextTop - 1) &&
              (RightToLeft ? OldRect.Left < edge : OldRect.Right > edge);
    } else {
      // The text's near end is textEdge; its room reaches the far limit.
      const int limit = RightToLeft ? NodeLeft : NodeRight;
      int spanLeft = std::min(textEdge, limit), spanRight = std::max(textEdge, limit);
      const TAlignment nearSide = RightToLeft ? taRightJustify : taLeftJustify;
      const bool bandsBeforeText = RightToLeft ? NewRect.Right > textEdge && OldRect.Right > textEdge
                                               : NewRect.Left < textEdge && OldRect.Left < textEdge;
      // When both bands start before the text and the text sits on the near side, overlapping the
      // text's room is the same as overlapping the text, so the width is not measured.
      if (!(bandsBeforeText && Alignment == nearSide)) {
        const int width = DoGetNodeWidth(node, NoColumn, nullptr);
        // The span narrows only when the text is narrower than its room. Centred example: room
        // 58..200 with width 40 gives (258-40)/2=109, so the span is 109..149.
        if (spanLeft + width < spanRight) {
          if (Alignment == taCenter) {
            spanLeft = (spanLeft + spanRight - width) / 2;
            spanRight = spanLeft + width;
          } else if (Alignment == taLeftJustify) {
            spanRight = spanLeft + width;
          } else {
            spanLeft = spanRight - width;
          }
        }
      }
      inNew = Overlap(NewRect.Left, NewRect.Right, spanLeft, spanRight) &&
              Overlap(NewRect.Top, NewRect.Bottom, top, nextTop - 1);
      inOld = Overlap(OldRect.Left, OldRect.Right, spanLeft, spanRight) &&
              Overlap(OldRect.Top, OldRect.Bottom, top, nextTop - 1);
    }
    // Only rows that entered or left the band since the last move are touched, so each mouse move
    // handles just the difference. Added rows are cached for the batch add; removals happen at
    // once.
    if (inNew != inOld) {
      result = true;
      if (toggle) {
        if (node->States.Contains(vsSelected)) InternalRemoveFromSelection(node);
        else InternalCacheNode(node);
      } else if (inNew) {
        InternalCacheNode(node);
      } else {
        InternalRemoveFromSelection(node);
      }
    }
    PLazyNode next = GetNextVisibleNoInit(node, true);
    // The edge moves by the level change to the next visible row in steps of FIndent along dir, so
    // GetNodeLevel is called only for the first row.
    if (next) edge += dir * CountLevelDifference(node, next) * int(FIndent);
    top = nextTop;
    node = next;
  }
  return result;
}

bool TBaseLazyTree::CanShowDragImage() { return DragImageKind != diNoImage; }

// Auto scrolling needs toAutoScroll or wheel panning/scrolling. It is then allowed during a
// pending or active band selection, an item drag, wheel use, or while the drag manager reports a
// drop target state.
bool TBaseLazyTree::CanAutoScroll() {
  const bool wheel = FStates.Contains(tsWheelPanning) || FStates.Contains(tsWheelScrolling);
  if (!(TreeOptions().AutoOptions().Contains(toAutoScroll) || wheel)) return false;
  return FStates.Contains(tsDrawSelPending) || FStates.Contains(tsDrawSelecting) ||
         FStates.Contains(tsVCLDragging) || wheel || (FDragManager && FDragManager->GetDropTargetState());
}

// Within 7 pixels of the click point, the cursor shows the axes that can scroll. Beyond that it
// points in the direction of travel, with 8-pixel dead zones for diagonals when both axes scroll;
// e.g. dx=-10, dy=3 gives LT_MOVEW.
void TBaseLazyTree::UpdatePanningCursor(int X, int Y) {
  const int dx = X - FLastClickPos.X, dy = Y - FLastClickPos.Y;
  const bool wider = int(FRangeX) > ClientWidth(), taller = int(FRangeY) > ClientHeight();
  const char* name;
  if (std::abs(dx) > 7 || std::abs(dy) > 7) {
    if (wider && taller) {
      if (dx < -8) name = dy < -8 ? "LT_MOVENW" : dy < 9 ? "LT_MOVEW" : "LT_MOVESW";
      else if (dx < 9) name = Y < FLastClickPos.Y ? "LT_MOVEN" : "LT_MOVES";
      else name = dy < -8 ? "LT_MOVENE" : dy < 9 ? "LT_MOVEE" : "LT_MOVESE";
    } else if (wider) {
      name = X < FLastClickPos.X ? "LT_MOVEW" : "LT_MOVEE";
    } else {
      name = Y < FLastClickPos.Y ? "LT_MOVEN" : "LT_MOVES";
    }
  } else {
    // LT_MOVENS is chosen whenever the content is not wider than the client, whether or not it is
    // taller.
    name = !wider ? "LT_MOVENS" : taller ? "LT_MOVEALL" : "LT_MOVEEW";
  }
  FPanningCursor = name;
}
