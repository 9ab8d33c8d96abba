// Selection by click (with Ctrl and Shift) and by the rubber band the user
// drags over the rows.
#include <algorithm>

#include "controls/tree/lazy_tree.h"

namespace {

TRect Normalized(TRect r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  return r;
}

// Inclusive spans.
bool Overlap(int a1, int a2, int b1, int b2) { return a1 <= b2 && b1 <= a2; }

}  // namespace

void TBaseLazyTree::HandleClickSelection(PLazyNode /*LastFocused*/, PLazyNode NewNode, TShiftState Shift,
                                         bool DragPending) {
  if ((Shift & ssCtrl)) {
    if ((Shift & ssShift)) {
      SelectNodes(FRangeAnchor, NewNode, true);
    } else {
      if (!TreeOptions().SelectionOptions().Contains(toSiblingSelectConstraint)) FRangeAnchor = NewNode;
      if (DragPending) FStates.Include(tsToggleFocusedSelection);
      else if (NewNode->States.Contains(vsSelected)) RemoveFromSelection(NewNode);
      else AddToSelection(NewNode);
    }
    Invalidate();
  } else if ((Shift & ssShift)) {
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

bool TBaseLazyTree::UpdateSelectionRect(int X, int Y) {
  if (FStates.Contains(tsDrawSelecting)) FLastSelRect = FNewSelRect;
  FNewSelRect.Right = std::clamp(X + FEffectiveOffsetX, 0, std::max(ClientWidth(), int(FRangeX)));
  FNewSelRect.Bottom = std::clamp(Y - FOffsetY, 0, std::max(ClientHeight(), int(FRangeY)));
  return !(FNewSelRect == FLastSelRect);
}

bool TBaseLazyTree::HandleDrawSelection(int /*X*/, int /*Y*/) {
  if (!FRoot->FirstChild || !FStates.Contains(tsDrawSelecting)) return false;
  const TRect newRect = Normalized(FNewSelRect), oldRect = Normalized(FLastSelRect);
  ClearTempCache();
  // Without header columns the rows span the client width.
  const bool changed = CollectSelectedNodesLTR(newRect, oldRect, 0, ClientWidth(), FAlignment);
  if (!changed) return false;
  CompactNodeArray();
  AddToSelection(FTempNodeCache, int(FTempNodeCache.size()), false);
  ClearTempCache();
  Change(nullptr);
  return true;
}

bool TBaseLazyTree::CollectSelectedNodesLTR(const TRect& NewRect, const TRect& OldRect, int NodeLeft,
                                            int NodeRight, TAlignment Alignment) {
  const bool toggle = (FDrawSelShiftState & ssCtrl) != 0;
  const TLTMiscOptions misc = TreeOptions().MiscOptions();
  const TLTPaintOptions paint = TreeOptions().PaintOptions();
  const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
  const int checkWidth = misc.Contains(toCheckSupport) && FCheckImages ? FCheckImages->Width() + 2 : 0;
  const bool simple = selection.Contains(toSimpleDrawSelection) || selection.Contains(toFullRowSelect);
  int top = 0;
  PLazyNode node = GetNodeAt(0, std::min(NewRect.Top, OldRect.Top), false, top);
  if (!node) return false;
  const int bottom = std::max(NewRect.Bottom, OldRect.Bottom);
  int left =
      NodeLeft + FMargin + int(GetNodeLevel(node) + (paint.Contains(toShowRoot) ? 1 : 0)) * int(FIndent);
  bool result = false;
  while (node && top <= bottom) {
    int textLeft = left;
    // Node images come with the painting; until then only the check box counts.
    if (node->CheckType != ctNone) textLeft += checkWidth;
    const int nextTop = top + int(GetNodeHeight(node));
    bool inNew, inOld;
    if (simple) {
      inNew = Overlap(NewRect.Top, NewRect.Bottom, top, nextTop - 1) && NewRect.Right > left;
      inOld = Overlap(OldRect.Top, OldRect.Bottom, top, nextTop - 1) && OldRect.Right > left;
    } else {
      int spanLeft = textLeft, spanRight = NodeRight;
      if (!(NewRect.Left < textLeft && OldRect.Left < textLeft && Alignment == taLeftJustify)) {
        const int width = DoGetNodeWidth(node, NoColumn, nullptr);
        if (textLeft + width < NodeRight) {
          switch (Alignment) {
            case taCenter:
              spanLeft = (textLeft + NodeRight - width) / 2;
              spanRight = spanLeft + width;
              break;
            case taRightJustify:
              spanLeft = NodeRight - width;
              break;
            default:
              spanRight = textLeft + width;
          }
        }
      }
      inNew = Overlap(NewRect.Left, NewRect.Right, spanLeft, spanRight) &&
              Overlap(NewRect.Top, NewRect.Bottom, top, nextTop - 1);
      inOld = Overlap(OldRect.Left, OldRect.Right, spanLeft, spanRight) &&
              Overlap(OldRect.Top, OldRect.Bottom, top, nextTop - 1);
    }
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
    if (next) left += CountLevelDifference(node, next) * int(FIndent);
    top = nextTop;
    node = next;
  }
  return result;
}

bool TBaseLazyTree::CanShowDragImage() { return DragImageKind != diNoImage; }

bool TBaseLazyTree::CanAutoScroll() {
  const bool wheel = FStates.Contains(tsWheelPanning) || FStates.Contains(tsWheelScrolling);
  if (!(TreeOptions().AutoOptions().Contains(toAutoScroll) || wheel)) return false;
  return FStates.Contains(tsDrawSelPending) || FStates.Contains(tsDrawSelecting) ||
         FStates.Contains(tsVCLDragging) || wheel || (FDragManager && FDragManager->GetDropTargetState());
}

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
    name = !wider ? "LT_MOVENS" : taller ? "LT_MOVEALL" : "LT_MOVEEW";
  }
  FPanningCursor = name;
}
