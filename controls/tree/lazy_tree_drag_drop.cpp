// The tree as a drag source and a drop target: starting a drag of the
// selection, the drop target node and mode under the pointer, the effect the
// keys ask for, auto-expand and auto-scroll during a drag, and the drop.
#include <algorithm>

#include "controls/tree/drag_image.h"
#include "controls/tree/lazy_tree.h"
#include "controls/tree/tree_globals.h"
#include "platform/core/scope_guard.h"
#include "platform/ui/screen.h"

namespace {

// The system's effects without the scroll bit (the window system knows only these).
int PlainEffect(int Effect) { return int(uint32_t(Effect) & ~DROPEFFECT_SCROLL); }

}  // namespace

// ---------------------------------------------------------------- the tree's services

ILTDragManager& TBaseLazyTree::DragManager() {
  // Built on first use. The OnCreateDragManager handler may supply its own manager, and the
  // default TLTDragManager is made only when the handler leaves the pointer empty. Every later
  // call returns the same object.
  if (!FDragManager) {
    if (OnCreateDragManager) OnCreateDragManager(this, FDragManager);
    if (!FDragManager) FDragManager = std::make_unique<TLTDragManager>(this);
  }
  return *FDragManager;
}

// Built once with fixed settings. Later calls return the same image, so any settings a caller
// changes afterwards stay in place.
TLTDragImage& TBaseLazyTree::DragImage() {
  if (!FDragImage) {
    // The tree's own picture fades out by its alpha and shows the rows through it.
    FDragImage = std::make_unique<TLTDragImage>(this);
    FDragImage->Fade = true;
    FDragImage->PreBlendBias = 0;
    FDragImage->PostBlendBias = 0;
    FDragImage->Transparency = 200;
  }
  return *FDragImage;
}

// FOleDropTarget always records the request, but the platform is contacted only when the state
// changes. If registration fails, FDropTargetRegistered stays false, so a later call with On true
// tries again.
void TBaseLazyTree::RegisterAsDropTarget(bool On) {
  FOleDropTarget = On;
  if (On && !FDropTargetRegistered) {
    FDropTargetRegistered = plat::RegisterDropTarget(this, &DragManager());
  } else if (!On && FDropTargetRegistered) {
    plat::RevokeDropTarget(this);
    FDropTargetRegistered = false;
  }
}

// A pending program drag (tsVCLDragPending) does not count here, while a pending system drag does.
bool TBaseLazyTree::Dragging() const {
  return FStates.Contains(tsOLEDragging) || FStates.Contains(tsOLEDragPending) ||
         FStates.Contains(tsVCLDragging);
}

// ---------------------------------------------------------------- the drag source

void TBaseLazyTree::DoDragging(TPoint P) {
  // Editing ends and the hot node loses its highlight before the drag. The invalidation repaints
  // the row that was hot.
  DoCancelEdit();
  if (FCurrentHotNode) {
    InvalidateNode(FCurrentHotNode);
    FCurrentHotNode = nullptr;
  }
  // A focused node outside the selection joins it, so the sorted selection taken below always
  // holds the focused node. Repaint shows the new selection before the drag loop starts.
  if (FFocusedNode && !FFocusedNode->States.Contains(vsSelected)) {
    InternalAddToSelection(FFocusedNode, false);
    InvalidateNode(FFocusedNode);
  }
  Repaint();
  FDragSelection = GetSortedSelection(true);
  // The release after a drag belongs to the drop: no selection change waits for it.
  DoStateChange({tsOLEDragging}, {tsOLEDragPending, tsClearPending, tsToggleFocusedSelection});
  // A drag object from OnStartDrag is not kept for a system drag. It is deleted at once.
  if (OnStartDrag) {
    TLTDragObject* object = nullptr;
    OnStartDrag(this, object);
    delete object;
  }
  // Runs however DoDragging leaves, including by exception. It reports the end with the pointer's
  // client position and ends the drag image. It deletes the selection only when the final effect
  // was a move and toAutoDeleteMovedNodes is set. It then clears FDragSelection and the drag and
  // button states.
  plat::TScopeGuard finish([this] {
    const TPoint pointer = ScreenToClient(plat::CursorPos());
    if (OnEndDrag) OnEndDrag(this, pointer.X, pointer.Y);
    DragImage().EndDrag();
    if (FLastDragEffect == DROPEFFECT_MOVE && TreeOptions().AutoOptions().Contains(toAutoDeleteMovedNodes))
      DeleteSelectedNodes();
    FDragSelection.clear();
    if (auto* manager = dynamic_cast<TLTDragManager*>(FDragManager.get())) manager->ReleaseSourceObject();
    // The window system took the release of the button that dragged.
    DoStateChange({}, {tsOLEDragging, tsLeftButtonDown, tsMiddleButtonDown, tsRightButtonDown});
  });
  // The tree is not a drop target here, so this builds a new source data object.
  TLTDataObject* data = DragManager().GetCurrentDataObject();
  PrepareDragImage(P, data);
  FLastDropMode = dmOnNode;
  FLastDragEffect = DROPEFFECT_NONE;
  // DragOperations maps to effects, so doCopy alone gives DROPEFFECT_COPY only. An empty set
  // allows all three effects.
  int allowed = (DragOperations.Contains(doCopy) ? DROPEFFECT_COPY : 0) |
                (DragOperations.Contains(doMove) ? DROPEFFECT_MOVE : 0) |
                (DragOperations.Contains(doLink) ? DROPEFFECT_LINK : 0);
  if (allowed == 0) allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  // Returns when the drag ends. FLastDragEffect then holds the final effect, which the guard
  // reads.
  DragAndDrop(allowed, data, FLastDragEffect);
  DragManager().ForceDragLeave();
}

// A null data object gives empty drag data. The system image and hot spot replace the data's own
// only when the tree's drag image has one.
void TBaseLazyTree::DragAndDrop(int AllowedEffects, TLTDataObject* DataObject, int& DragEffect) {
  plat::TDragData data = DataObject ? DataObject->ToDragData() : plat::TDragData{};
  if (FDragImage && FDragImage->SystemImage()) {
    data.Image = FDragImage->SystemImage();
    data.HotSpot = FDragImage->SystemHotSpot();
  }
  plat::DoDragDrop(this, data, AllowedEffects, DragManager(), DragEffect);
}

// The image covers DragWidth by DragHeight centred on the hot spot, in tree coordinates. Example:
// hot spot (50,20), no scrolling, 200 by 100 gives r = (-50,-30,150,70). The window becomes
// (0,0,150,70) and target becomes (50,30), so the tree's corner lands 50,30 into the bitmap.
void TBaseLazyTree::PrepareDragImage(TPoint HotSpot, TLTDataObject* DataObject) {
  if (DragImageKind == diNoImage) return;
  const TPoint p = Point(HotSpot.X + FEffectiveOffsetX, HotSpot.Y - FOffsetY);
  TRect r = Rect(p.X - DragWidth / 2, p.Y - DragHeight / 2, p.X + DragWidth / 2, p.Y + DragHeight / 2);
  TRect window = r;
  TPoint target = Point(0, 0);
  if (window.Left < 0) {
    target.X = -window.Left;
    window.Left = 0;
  }
  if (window.Top < 0) {
    target.Y = -window.Top;
    window.Top = 0;
  }
  TBitmap image(r.Right - r.Left, r.Bottom - r.Top);
  image.SetPixelFormat(pf32bit);
  // Areas the paint leaves untouched keep the background colour, which also becomes the drag
  // image's colour key below.
  image.Canvas().Brush.Color = FColors->BackGroundColor();
  image.Canvas().FillRect(Rect(0, 0, image.Width(), image.Height()));
  // Only selected nodes are drawn, with their selection look. diMainColumnOnly limits the drawing
  // to the main column.
  TLTInternalPaintOptions options{poDrawSelection, poSelectedOnly};
  if (DragImageKind == diMainColumnOnly) options.Include(poMainOnly);
  PaintTree(image.Canvas(), window, target, options, pf32bit);
  // Undoes the scroll offsets on r's top-left, so the image first appears exactly over the rows it
  // shows.
  const TPoint imagePosition = ClientToScreen(Point(r.Left - FEffectiveOffsetX, r.Top + FOffsetY));
  DragImage().ColorKey = FColors->BackGroundColor();
  DragImage().PrepareDrag(image, imagePosition, ClientToScreen(HotSpot), DataObject);
}

// Only the part of TreeRect inside the client area is redrawn. An empty overlap does nothing.
// After the repaint, the source tree's drag image takes a new copy of that background.
void TBaseLazyTree::UpdateWindowAndDragImage(TBaseLazyTree* Tree, TRect TreeRect, bool UpdateNCArea,
                                             bool ReshowDragImage) {
  const TRect client = ClientRect();
  const TRect r = Rect(std::max(TreeRect.Left, client.Left), std::max(TreeRect.Top, client.Top),
                       std::min(TreeRect.Right, client.Right), std::min(TreeRect.Bottom, client.Bottom));
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  InvalidateRect(r);
  Repaint();
  if (Tree) Tree->DragImage().RecaptureBackground(this, r, UpdateNCArea, ReshowDragImage);
}

// Acts only while a system or program drag state is set, and clears the program drag states.
void TBaseLazyTree::DragFinished() {
  if (!FStates.Contains(tsOLEDragging) && !FStates.Contains(tsVCLDragging) &&
      !FStates.Contains(tsVCLDragPending) && !FStates.Contains(tsVCLDragFinished))
    return;
  DoStateChange({}, {tsUserDragObject, tsVCLDragging, tsVCLDragPending, tsVCLDragFinished});
  // A drag ended by its own release has had its button-up already.
  if (!FStates.Contains(tsLeftButtonDown) && !FStates.Contains(tsMiddleButtonDown) &&
      !FStates.Contains(tsRightButtonDown))
    return;
  // A button still recorded as down gets a matching button-up message at the cursor, so the normal
  // mouse-up handling runs. Right wins over middle, and middle over left.
  const TPoint p = ScreenToClient(plat::CursorPos());
  const uint32_t message = FStates.Contains(tsRightButtonDown)    ? WM_RBUTTONUP
                           : FStates.Contains(tsMiddleButtonDown) ? WM_MBUTTONUP
                                                                  : WM_LBUTTONUP;
  // X goes in the low 16 bits and Y in the high 16 bits. A negative coordinate wraps, so X = -1
  // becomes 0xFFFF.
  Perform(message, 0, intptr_t(uint16_t(p.X)) | intptr_t(uint16_t(p.Y)) << 16);
}

// ---------------------------------------------------------------- the program's own drag

void TBaseLazyTree::HandleStartDrag(TLTDragObject*& DragObject) {
  // Unlike a system drag, the drag object from OnStartDrag is kept and owned by FDragObject, and
  // tsUserDragObject marks its presence.
  DoCancelEdit();
  CancelHint();
  DoStateChange({tsVCLDragging}, {tsVCLDragPending, tsClearPending, tsToggleFocusedSelection});
  if (OnStartDrag) OnStartDrag(this, DragObject);
  FDragObject.reset(DragObject);
  if (DragObject) DoStateChange({tsUserDragObject});
  FDropTargetNode = nullptr;
  FLastDropMode = dmNowhere;
}

// The hit node becomes the target only if OnDragOver accepts. When neither target nor mode
// changed, it returns without repainting; otherwise the old and new target rows are invalidated.
void TBaseLazyTree::DragOverInside(TShiftState Shift, int X, int Y) {
  THitInfo hit;
  GetHitTestInfoAt(X, Y, true, hit);
  TRect r = hit.HitNode ? GetDisplayRect(hit.HitNode, NoColumn, false) : TRect{};
  const TLTDropMode mode = DetermineDropMode(Point(X, Y), hit, r);
  int effect = DROPEFFECT_MOVE;
  // The handler may change effect, but this path discards it.
  PLazyNode target = DoDragOver(this, Shift, dsDragMove, Point(X, Y), mode, effect) ? hit.HitNode : nullptr;
  if (target == FDropTargetNode && mode == FLastDropMode) return;
  if (FDropTargetNode) InvalidateNode(FDropTargetNode);
  FDropTargetNode = target;
  FLastDropMode = target ? mode : dmNowhere;
  if (FDropTargetNode) InvalidateNode(FDropTargetNode);
}

// The target is brought up to date for the final point first. OnDragDrop runs only with an
// accepted target, with this tree as source and no data object.
void TBaseLazyTree::DropInside(TShiftState Shift, int X, int Y) {
  DragOverInside(Shift, X, Y);
  PLazyNode target = FDropTargetNode;
  const bool accepted = target != nullptr;
  if (accepted) {
    int effect = DROPEFFECT_MOVE;
    if (OnDragDrop) OnDragDrop(this, this, nullptr, {}, Shift, Point(X, Y), effect, FLastDropMode);
    InvalidateNode(target);
  }
  FDropTargetNode = nullptr;
  HandleEndDrag(accepted ? this : nullptr, X, Y);
}

void TBaseLazyTree::HandleEndDrag(TBaseLazyTree* Target, int X, int Y) {
  // Only an accepted drop reports its point. A refused drop reports (0,0).
  if (OnEndDrag) Target ? OnEndDrag(this, X, Y) : OnEndDrag(this, 0, 0);
  FDragObject.reset();
  DragFinished();
}

// Ends like a refused drop, but also removes the drop mark.
void TBaseLazyTree::HandleDragCanceled() {
  if (FDropTargetNode) InvalidateNode(FDropTargetNode);
  FDropTargetNode = nullptr;
  if (OnEndDrag) OnEndDrag(this, 0, 0);
  FDragObject.reset();
  DragFinished();
}

// ---------------------------------------------------------------- the drop target

bool TBaseLazyTree::DoDragOver(TBaseLazyTree* Source, TShiftState Shift, TDragState State, TPoint Pt,
                               TLTDropMode Mode, int& Effect) {
  // Without a handler, or unless the handler sets accept, every drag over is refused.
  bool accept = false;
  if (OnDragOver) OnDragOver(this, Source, Shift, State, Pt, Mode, Effect, accept);
  return accept;
}

void TBaseLazyTree::DoDragDrop(TBaseLazyTree* Source, TLTDataObject* DataObject,
                               const std::vector<uint16_t>& Formats, TShiftState Shift, TPoint Pt,
                               int& Effect, TLTDropMode Mode) {
  if (OnDragDrop) OnDragDrop(this, Source, DataObject, Formats, Shift, Pt, Effect, Mode);
}

// By default the effect is a move within the same tree and a copy from elsewhere, when allowed;
// otherwise all allowed effects. Keys override only with an allowed effect. Example: from another
// tree with COPY|MOVE allowed, Shift gives MOVE, and Alt (LINK not allowed) gives COPY.
int TBaseLazyTree::SuggestDropEffect(TBaseLazyTree* Source, TShiftState Shift, TPoint /*Pt*/,
                                     int AllowedEffects) {
  int result = AllowedEffects;
  if (Source == this && (AllowedEffects & DROPEFFECT_MOVE)) result = DROPEFFECT_MOVE;
  else if (Source != this && (AllowedEffects & DROPEFFECT_COPY)) result = DROPEFFECT_COPY;
  int wish = 0;
  const bool ctrl = Shift & ssCtrl, shift = Shift & ssShift, alt = Shift & ssAlt;
  if (ctrl && shift) wish = DROPEFFECT_LINK;
  else if (ctrl) wish = DROPEFFECT_COPY;
  else if (shift) wish = DROPEFFECT_MOVE;
  else if (alt) wish = DROPEFFECT_LINK;
  return wish && (AllowedEffects & wish) ? wish : result;
}

// HitInfo is changed in place: callers see HitNode cleared too. In report mode the hit survives
// only on the main column's label or icons, or anywhere on a full-row drag or select row.
TLTDropMode TBaseLazyTree::DetermineDropMode(const TPoint& P, THitInfo& HitInfo, TRect& NodeRect) {
  const bool fullRowHit =
      HitInfo.HitPositions.Contains(hiOnItem) && (TreeOptions().MiscOptions().Contains(toFullRowDrag) ||
                                                  TreeOptions().SelectionOptions().Contains(toFullRowSelect));
  const bool inNodeHit = !HitInfo.HitPositions.Contains(hiOnItemLabel) &&
                         !HitInfo.HitPositions.Contains(hiOnNormalIcon) &&
                         !HitInfo.HitPositions.Contains(hiOnStateIcon);
  if (TreeOptions().MiscOptions().Contains(toReportMode) && !fullRowHit &&
      (inNodeHit || HitInfo.HitColumn != MainColumn()))
    HitInfo.HitNode = nullptr;
  if (!HitInfo.HitNode) return dmNowhere;
  // Off the label and icons with drop marks shown, the node's halves decide the mode. With Top 40
  // and Bottom 58, the middle is 49: Y 45 gives dmAbove and Y 49 gives dmBelow.
  if (inNodeHit && TreeOptions().PaintOptions().Contains(toShowDropmark))
    return P.Y < (NodeRect.Top + NodeRect.Bottom) / 2 ? dmAbove : dmBelow;
  return dmOnNode;
}

namespace {

// The keys plus the button that started the drag.
TShiftState WithDragButton(TShiftState Keys, TLazyTreeStates States) {
  // Adds the button the tree recorded as down, so handlers see which button drags.
  if (States.Contains(tsLeftButtonDown)) Keys |= ssLeft;
  if (States.Contains(tsMiddleButtonDown)) Keys |= ssMiddle;
  if (States.Contains(tsRightButtonDown)) Keys |= ssRight;
  return Keys;
}

}  // namespace

// Computes the mode directly rather than through DetermineDropMode. A label hit, or a full-row
// item hit, means on the node; otherwise the main column cell's halves decide. A refused enter
// leaves FLastDropMode unchanged and the effect none. Exceptions become E_UNEXPECTED.
HRESULT TBaseLazyTree::DragEnter(TShiftState KeyState, TPoint Pt, int& Effect) {
  try {
    FDragScrollStart = 0;
    const TShiftState shift = WithDragButton(KeyState, FStates);
    const TPoint p = ScreenToClient(Pt);
    TBaseLazyTree* source = DragManager().GetSourceTree();
    Effect = SuggestDropEffect(source, shift, p, Effect);
    if (DoDragOver(source, shift, dsDragEnter, p, FLastDropMode, Effect)) {
      THitInfo hit;
      GetHitTestInfoAt(p.X, p.Y, true, hit);
      if (hit.HitNode) {
        FDropTargetNode = hit.HitNode;
        const bool fullRow = TreeOptions().MiscOptions().Contains(toFullRowDrag) ||
                             TreeOptions().SelectionOptions().Contains(toFullRowSelect);
        if (hit.HitPositions.Contains(hiOnItemLabel) || (hit.HitPositions.Contains(hiOnItem) && fullRow)) {
          FLastDropMode = dmOnNode;
        } else {
          const TRect r = GetDisplayRect(hit.HitNode, MainColumn(), false);
          FLastDropMode = p.Y < (r.Top + r.Bottom) / 2 ? dmAbove : dmBelow;
        }
        InvalidateNode(FDropTargetNode);
      } else {
        FLastDropMode = dmNowhere;
      }
    } else {
      Effect = DROPEFFECT_NONE;
    }
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT TBaseLazyTree::DragOver(TBaseLazyTree* Source, TShiftState KeyState, TDragState DragState, TPoint Pt,
                                int& Effect) {
  try {
    const TPoint p = ScreenToClient(Pt);
    FScrollDirections = DetermineScrollDirections(p.X, p.Y);
    TPoint step = Point(0, 0);
    // FOffsetY is zero or negative. Example: increment 20, client height 300, pointer in the top
    // zone and FOffsetY -100 gives step.Y = 20, so the new offset is -80. Scrolling down stops
    // once ClientHeight minus FOffsetY equals FRangeY.
    const int incrementY = std::min(int(FScrollBarOptions->VerticalIncrement()), ClientHeight());
    const int incrementX = int(FScrollBarOptions->HorizontalIncrement());
    if (FScrollDirections.Contains(sdUp) && FOffsetY != 0) step.Y = incrementY;
    if (FScrollDirections.Contains(sdDown) && ClientHeight() - FOffsetY != int(FRangeY)) step.Y = -incrementY;
    if (FScrollDirections.Contains(sdLeft) && FEffectiveOffsetX != 0) step.X = incrementX;
    if (FScrollDirections.Contains(sdRight) && ClientWidth() + FEffectiveOffsetX != int(FRangeX))
      step.X = -incrementX;
    bool scrolled = false;
    if (step.X != 0 || step.Y != 0)
      scrolled = DoSetOffsetXY(Point(OffsetXMovedBy(step.X), FOffsetY + step.Y), kAllScrollUpdates, nullptr);

    const TShiftState shift = WithDragButton(KeyState, FStates);
    THitInfo hit;
    GetHitTestInfoAt(p.X, p.Y, true, hit);
    TRect r = hit.HitNode ? GetDisplayRect(hit.HitNode, NoColumn, false) : Rect(0, 0, 0, 0);
    const TLTDropMode mode = DetermineDropMode(p, hit, r);
    // A source tree whose picture the tree draws itself is kept clean while the tree below changes.
    TBaseLazyTree* imageSource = DragManager().GetHelperAvailable() ? nullptr : Source;
    const bool imageMoves = imageSource && imageSource->DragImage().WillMove(Pt);
    // The expand timer restarts only when the node changes. A new node also gets the main column
    // as focused column when none is focused.
    if (hit.HitNode != FDropTargetNode || mode != FLastDropMode) {
      FLastDropMode = mode;
      PLazyNode old = FDropTargetNode;
      if (hit.HitNode != FDropTargetNode) {
        StopTimer(ExpandTimer);
        FDropTargetNode = hit.HitNode;
        if (FFocusedColumn < 0 && MainColumn() >= 0) FFocusedColumn = MainColumn();
      }
      if (old) InvalidateNode(old);
      if (FDropTargetNode) InvalidateNode(FDropTargetNode);
      // Redraws the whole client area after a scroll, otherwise only the new node's row.
      if (imageSource)
        UpdateWindowAndDragImage(imageSource, scrolled ? ClientRect() : r, scrolled, !imageMoves);
      // Expansion is scheduled only for a new target that has children, after AutoExpandDelay.
      if (old != FDropTargetNode && TreeOptions().AutoOptions().Contains(toAutoDropExpand) &&
          FDropTargetNode && FDropTargetNode->States.Contains(vsHasChildren))
        SetTimer(ExpandTimer, int(AutoExpandDelay));
    } else if (scrolled && imageSource) {
      UpdateWindowAndDragImage(imageSource, ClientRect(), true, !imageMoves);
    }
    // The image moves only after the tree below has repainted.
    if (imageMoves) imageSource->DragImage().DragTo(Pt);
    Effect = SuggestDropEffect(Source, shift, p, Effect);
    if (!DoDragOver(Source, shift, DragState, p, FLastDropMode, Effect)) Effect = DROPEFFECT_NONE;
    // The scroll bit tells the caller the view moved. The manager strips it before answering the
    // system.
    if (scrolled) Effect = int(uint32_t(Effect) | DROPEFFECT_SCROLL);
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// The handler learns of the leave with dsDragLeave, no source and effect none.
void TBaseLazyTree::DragLeave() {
  StopTimer(ExpandTimer);
  if (FDropTargetNode) InvalidateNode(FDropTargetNode);
  FDropTargetNode = nullptr;
  int effect = DROPEFFECT_NONE;
  DoDragOver(nullptr, 0, dsDragLeave, Point(0, 0), FLastDropMode, effect);
}

// Timers and scroll states stop first. A final DragOver at the drop point then sets the target and
// effect, so the drop follows the same decision as the last move.
HRESULT TBaseLazyTree::DragDrop(TLTDataObject* DataObject, TShiftState KeyState, TPoint Pt, int& Effect) {
  StopTimer(ExpandTimer);
  StopTimer(ScrollTimer);
  DoStateChange({}, {tsScrolling, tsScrollPending});
  HRESULT result = DragOver(DragManager().GetSourceTree(), KeyState, dsDragMove, Pt, Effect);
  // DragOver returns only S_OK or E_UNEXPECTED. Any failure is reported as E_FAIL.
  if (!Succeeded(result)) result = E_FAIL;
  // The drop handler runs only when the effect, without its scroll bit, is not none. Exactly one
  // button flag is added: right, else middle, else left.
  if (Succeeded(result) && PlainEffect(Effect) != DROPEFFECT_NONE) {
    TShiftState shift = KeyState;
    shift |= FStates.Contains(tsRightButtonDown)    ? ssRight
             : FStates.Contains(tsMiddleButtonDown) ? ssMiddle
                                                    : ssLeft;
    const TPoint p = ScreenToClient(Pt);
    std::vector<uint16_t> formats;
    std::unique_ptr<TEnumFormatEtc> formatsEnum;
    // Formats are read one at a time from the data object's enumeration. A missing object or
    // enumeration leaves the list empty.
    if (DataObject && DataObject->EnumFormatEtc(DATADIR_GET, formatsEnum) == S_OK) {
      TFormatEtcArray one;
      while (formatsEnum->Next(1, one) == S_OK) formats.push_back(one[0].cfFormat);
    }
    try {
      Effect = PlainEffect(Effect);
      DoDragDrop(DragManager().GetSourceTree(), DataObject, formats, shift, p, Effect, FLastDropMode);
    } catch (...) {
      result = E_UNEXPECTED;
    }
  } else {
    result = E_FAIL;
  }
  // The target is cleared whatever the outcome.
  if (FDropTargetNode) InvalidateNode(FDropTargetNode);
  FDropTargetNode = nullptr;
  return result;
}

// ---------------------------------------------------------------- the drag manager

void TLTDragManager::DragEnter(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) {
  // While FIsDropTarget is set, GetCurrentDataObject returns this received object.
  FDataObject = TLTDataObject::FromDragData(Data);
  FIsDropTarget = true;
  FDragSource = TBaseLazyTree::GetTreeFromDataObject(FDataObject.get());
  FOwner->DragEnter(Keys, Pt, Effect);
  Effect = PlainEffect(Effect);
}

void TLTDragManager::DragOver(TShiftState Keys, TPoint Pt, int& Effect) {
  FOwner->DragOver(FDragSource, Keys, dsDragMove, Pt, Effect);
  Effect = PlainEffect(Effect);
}

void TLTDragManager::DragLeave() {
  FOwner->DragLeave();
  FIsDropTarget = false;
  FDragSource = nullptr;
  FDataObject.reset();
}

// Reuses the object from DragEnter and wraps the drop data only if there is none. The session
// state is reset after the drop.
void TLTDragManager::Drop(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) {
  if (!FDataObject) FDataObject = TLTDataObject::FromDragData(Data);
  FOwner->DragDrop(FDataObject.get(), Keys, Pt, Effect);
  Effect = PlainEffect(Effect);
  FIsDropTarget = false;
  FDragSource = nullptr;
  FDataObject.reset();
}

// Escape, or left and right together, cancels. Either button alone continues. Otherwise it drops,
// so a drag held only by the middle button drops at once.
int TLTDragManager::QueryContinueDrag(bool EscapePressed, TShiftState Keys) {
  const bool left = Keys & ssLeft, right = Keys & ssRight;
  if (EscapePressed || (left && right)) return DRAGDROP_S_CANCEL;
  if (left || right) return S_OK;
  return DRAGDROP_S_DROP;
}

void TLTDragManager::GiveFeedback(int /*Effect*/) {}

// Outside a drop session, each call replaces and destroys the previous source object. The
// handler's object wins, and otherwise a plain TLTDataObject for the owner is built.
TLTDataObject* TLTDragManager::GetCurrentDataObject() {
  if (FIsDropTarget && FDataObject) return FDataObject.get();
  FSourceObject.reset();
  if (FOwner->OnCreateDataObject) FOwner->OnCreateDataObject(FOwner, FSourceObject);
  if (!FSourceObject) FSourceObject = std::make_unique<TLTDataObject>(FOwner, false);
  return FSourceObject.get();
}
