// How the header band reacts to the mouse: hot and pressed cells, clicks and
// double clicks, sorting by click, column check boxes, dragging column
// borders and the lower edge, dragging whole columns with a picture and a
// drop mark, the cursor over splitters and the right-click menus.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/tree/header_drag_image.h"
#include "controls/tree/header_popup.h"
#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"

namespace {

// Each set holds both the pending and the active phase, so tests and clearing with these sets
// cover a press that has not yet moved as well as a running track.
constexpr THeaderStates kWidthTracking{hsColumnWidthTracking, hsColumnWidthTrackPending};
constexpr THeaderStates kHeightTracking{hsHeightTracking, hsHeightTrackPending};

// Relies on the non-client mouse messages lying in one contiguous range, from move to middle
// double-click; those carry screen points, not client points.
bool IsNonClient(uint32_t Msg) { return Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCMBUTTONDBLCLK; }

// Everything else in Message.Shift is dropped before it reaches the events.
TShiftState KeysOf(const TMessage& Message) { return Message.Shift & (ssShift | ssCtrl | ssAlt); }

TPoint LParamPoint(intptr_t L) { return Point(LParamX(L), LParamY(L)); }

}  // namespace

// ---- TLTHeader: places

TRect TBaseLazyTree::HeaderClientRect() const {
  // Shifts the band's rectangle by minus the client origin. With a client area starting 24 below
  // the window top, a band at window y 2..22 lands at client y -22..-2. So header points have
  // negative Y, which is why the lookups add the header height.
  TRect r = FHeaderRect;
  const TPoint origin = ClientOrigin();
  OffsetRect(r, -origin.X, -origin.Y);
  return r;
}

bool TLTHeader::InHeader(TPoint P) const { return FOwner && PtInRect(FOwner->HeaderClientRect(), P); }

bool TLTHeader::InHeaderSplitterArea(TPoint P) const {
  // Only points within 2 pixels of client y 0, the band's lower edge, count. The band rect is
  // grown by 2 below so that points just inside the client area also hit.
  if (P.Y > 2 || P.Y < -2 || !FOptions.Contains(hoVisible) || !FOwner) return false;
  TRect r = FOwner->HeaderClientRect();
  r.Bottom += 2;
  return PtInRect(r, P);
}

TPoint TLTHeader::MessagePoint(const TMessage& Message) const {
  const TPoint p = LParamPoint(Message.LParam);
  // Non-client messages carry screen points; converting them makes every handler below work in
  // client coordinates.
  return IsNonClient(Message.Msg) ? FOwner->ScreenToClient(p) : p;
}

// Walks the visible columns in display order, keeping each border's x, and stops at the first
// border whose zone holds P. It then sets TrackIndex and FTrackPoint, the column's opposite edge,
// from which the new width is measured on each move. With no columns TrackIndex is left as it was;
// when no border hits, it ends as NoColumn.
bool TLTHeader::DetermineSplitterIndex(TPoint P) {
  TLazyTreeColumns& columns = *FColumns;
  if (columns.Count() == 0) return false;
  columns.TrackIndex = NoColumn;
  // With a tolerance of 8: 8*0.6 = 4.8 rounds to 5 near and leaves 3 far.
  const int nearZone = int(std::nearbyint(FSplitterHitTolerance * 0.6));  // halves to even
  const int farZone = FSplitterHitTolerance - nearZone;
  const int fixedWidth = columns.GetVisibleFixedWidth();
  const int offset = FOwner->EffectiveOffsetX();
  const std::vector<TColumnIndex>& order = columns.PositionToIndex();
  // The zone around a border: wider on the side the column lies on.
  auto hit = [&](TColumnIndex Index, int X, int Before, int After) {
    const TLazyTreeColumn* c = columns.Items(Index);
    const bool fixed = c->Options().Contains(coFixed);
    // Fixed columns do not scroll, so adding offset back undoes the scroll in x. A scrolling
    // column's border that lies under the fixed area (P.X <= fixedWidth) cannot be hit.
    const int border = fixed ? X + offset : X;
    return P.X > border - Before && P.X < border + After && (fixed || P.X > fixedWidth) &&
           columns.CanSplitterResize(P, Index);
  };
  // Right to left the walk runs forward from the left start, and the border checked is x, the
  // column's left edge. The zone reaches nearZone to the left of it and farZone to the right.
  if (FOwner->UseRightToLeftAlignment()) {
    // Each column is sized at its left edge; the track point is its right edge.
    // The start the column lookups use (the room the client has beyond the columns).
    int x = -offset + FOwner->ComputeRTLOffset(true);
    for (TColumnIndex index : order) {
      TLazyTreeColumn* c = columns.Items(index);
      if (!c->Options().Contains(coVisible)) continue;
      if (hit(index, x, nearZone, farZone)) {
        columns.TrackIndex = index;
        // Track point = left edge + width. A column at 100 with width 80 gives 180; the pointer at
        // 90 then asks for width 90.
        FTrackPoint = Point(x + c->Width() + (c->Options().Contains(coFixed) ? offset : 0), P.Y);
        return true;
      }
      x += c->Width();
    }
    return false;
  }
  // Left to right the walk runs backwards from the right end of all columns. The border is each
  // column's right edge, with farZone to its left and nearZone to its right. Where two zones
  // overlap, the column further right is checked first and wins.
  int x = int(FOwner->RangeX()) - offset;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    TLazyTreeColumn* c = columns.Items(*it);
    if (!c->Options().Contains(coVisible)) continue;
    if (hit(*it, x, farZone, nearZone)) {
      columns.TrackIndex = *it;
      // Track point = right edge - width. A right border at 300 with width 120 gives 180; the
      // pointer at 330 then asks for width 150.
      FTrackPoint = Point(x - c->Width() + (c->Options().Contains(coFixed) ? offset : 0), P.Y);
      return true;
    }
    x -= c->Width();
  }
  return false;
}

bool TLazyTreeColumns::CanSplitterResize(TPoint P, TColumnIndex Column) {
  // A valid, visible, resizable column is allowed by default; the event may turn that either way.
  // P only goes to the event.
  bool allowed = IsValidColumn(Column) && Items(Column)->Options().Contains(coVisible) &&
                 Items(Column)->Options().Contains(coResizable);
  if (Tree() && Tree()->OnCanSplitterResizeColumn)
    Tree()->OnCanSplitterResizeColumn(FHeader, P, Column, allowed);
  return allowed;
}

bool TLTHeader::CanSplitterResize(TPoint P) {
  // The band's height can be dragged only with hoHeightResize, unless the event changes the
  // answer.
  bool allowed = FOptions.Contains(hoHeightResize);
  DoCanSplitterResize(P, allowed);
  return allowed;
}

// Inside the band, or (for the fixed area) on the border between the last
// fixed and the first scrolling column anywhere down the rows.
bool TLTHeader::ColumnSplitterHit(TPoint P) {
  // DetermineSplitterIndex must run first: it sets TrackIndex, which the check below and the
  // callers use (button down, double click, cursor). Hovering over a border therefore leaves
  // TrackIndex set.
  if (!FOptions.Contains(hoColumnResize) || !DetermineSplitterIndex(P)) return false;
  if (InHeader(P)) return true;
  const TColumnIndex track = FColumns->TrackIndex;
  const TColumnIndex next = FColumns->GetNextVisibleColumn(track);
  // The next visible column must exist and scroll, and the point must lie within RangeY, the rows'
  // total height.
  return FColumns->Items(track)->Options().Contains(coFixed) && next >= 0 &&
         !FColumns->Items(next)->Options().Contains(coFixed) && P.Y <= int(FOwner->RangeY());
}

bool TLTHeader::HeightSplitterHit(TPoint P) { return InHeaderSplitterArea(P) && CanSplitterResize(P); }

// ---- TLazyTreeColumns: hot, pressed and clicked cells

bool TLazyTreeColumns::DetermineHoverIndex(TPoint P) {
  // The lookup wants header coordinates, so the band's height is added to the client Y. Only a
  // change returns true, and both the old and the new hot cell are repainted.
  const TColumnIndex column = ColumnFromPosition(Point(P.X, P.Y + FHeader->Height()));
  const TColumnIndex hover = IsValidColumn(column) ? column : NoColumn;
  if (hover == HoverIndex) return false;
  if (IsValidColumn(HoverIndex)) FHeader->Invalidate(Items(HoverIndex));
  HoverIndex = hover;
  if (IsValidColumn(HoverIndex)) FHeader->Invalidate(Items(HoverIndex));
  return true;
}

void TLazyTreeColumns::DetermineDownIndex(TPoint P) {
  const TPoint headerPoint = Point(P.X, P.Y + FHeader->Height());
  const TColumnIndex column = ColumnFromPosition(headerPoint);
  // A press outside every column or on the cell already pressed changes nothing. A disabled or
  // unclickable column leaves the previous DownIndex in place.
  if (!IsValidColumn(column) || column == DownIndex) return;
  TLazyTreeColumn* c = Items(column);
  if (!c->Options().Contains(coAllowClick) || !c->Options().Contains(coEnabled)) return;
  if (IsValidColumn(DownIndex)) FHeader->Invalidate(Items(DownIndex));
  DownIndex = column;
  // CheckBoxHit is decided only here, when the pressed cell changes.
  CheckBoxHit = c->CheckBox() && c->HasImage() && PtInRect(c->ImageRect(), headerPoint);
  FHeader->Invalidate(c);
}

// A column counts as clicked only when it allows clicks and either Force is set or it is the cell
// pressed on button down. A press on one column and a release on another gives no column click.
void TLazyTreeColumns::HandleClick(TPoint P, TMouseButton Button, bool Force, bool DblClick) {
  TBaseLazyTree* tree = Tree();
  if (!tree) return;
  TLTHeaderHitInfo info;
  info.X = P.X;
  info.Y = P.Y + FHeader->Height();
  info.Button = Button;
  info.Shift = FHeader->FMessageShift | (DblClick ? ssDouble : 0);
  const TColumnIndex column = ColumnFromPosition(Point(info.X, info.Y));
  if (IsValidColumn(column) && Items(column)->Options().Contains(coAllowClick) &&
      (Force || column == DownIndex)) {
    TLazyTreeColumn* c = Items(column);
    ClickIndex = column;
    info.Column = column;
    info.HitPosition = {hhiOnColumn};
    if (c->HasImage() && PtInRect(c->ImageRect(), Point(info.X, info.Y))) {
      info.HitPosition.Include(hhiOnIcon);
      if (c->CheckBox()) {
        info.HitPosition.Include(hhiOnCheckbox);
        // A left click on the check box cycles the column's check state before the events run, so
        // handlers see the new state.
        if (Button == mbLeft) tree->UpdateColumnCheckState(c);
      }
    }
  } else {
    ClickIndex = NoColumn;
  }
  if (DblClick) {
    if (tree->OnHeaderDblClick) tree->OnHeaderDblClick(FHeader, info);
  } else {
    // Auto sorting needs a left click on a column but not on its check box. The same column flips
    // the direction; a new column starts with its own default direction.
    if (FHeader->Options().Contains(hoHeaderClickAutoSort) && Button == mbLeft &&
        !info.HitPosition.Contains(hhiOnCheckbox) && info.Column >= 0) {
      if (FHeader->SortColumn() == info.Column) {
        FHeader->SetSortDirection(FHeader->SortDirection() == sdAscending ? sdDescending : sdAscending);
      } else {
        FHeader->SetSortColumn(info.Column);
        FHeader->SetSortDirection(Items(info.Column)->DefaultSortDirection());
      }
    }
    if (Button == mbRight && FHeader->Options().Contains(hoAutoColumnPopupMenu)) {
      // A new menu each time replaces the previous one, whose owner is this pointer. Resize-to-fit
      // is offered only with hoDblClickResize and at least one top-level node.
      FColumnPopupMenu = std::make_unique<TLTHeaderPopupMenu>(nullptr);
      FColumnPopupMenu->OnColumnChange = [tree](TBaseLazyTree*, TColumnIndex Column, bool Visible) {
        tree->DoColumnVisibilityChanged(Column, Visible);
      };
      FColumnPopupMenu->PopupComponent = tree;
      if (FHeader->Options().Contains(hoDblClickResize) && tree->ChildCount(nullptr) > 0)
        FColumnPopupMenu->Options.Include(poResizeToFitItem);
      const TPoint screen = tree->ClientToScreen(P);
      FColumnPopupMenu->Popup(screen.X, screen.Y);
    }
    if (tree->OnHeaderClick) tree->OnHeaderClick(FHeader, info);
  }
  // Repaints the clicked cell so its pressed or check look follows.
  if (IsValidColumn(info.Column)) FHeader->Invalidate(Items(info.Column));
}

// ---- TLTHeader: the messages

bool TLTHeader::HandleMessage(TMessage& Message) {
  // True means the header used the message; false lets the tree go on with it. FMessageShift is
  // stored first so HandleClick can read it whichever message led there.
  if (!FOwner) return false;
  FMessageShift = KeysOf(Message);
  switch (Message.Msg) {
    case WM_KILLFOCUS:
      // Losing the focus or pressing Escape aborts a drag or a track; other keys pass on.
      return CancelTracking(Message);
    case WM_KEYDOWN:
      return Message.WParam == VK_ESCAPE && CancelTracking(Message);
    case WM_SETCURSOR:
      return HandleSetCursor(Message);
    case WM_NCMOUSEMOVE:
      // Only reports the hover; false lets the tree handle the move as well.
      HandleHover(MessagePoint(Message), Message.Shift, Message.LParam);
      return false;
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDOWN:
      return HandleButtonDown(Message, MessagePoint(Message));
    case WM_NCLBUTTONUP:
    case WM_LBUTTONUP:
      return HandleButtonUp(Message, MessagePoint(Message));
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDBLCLK:
    case WM_LBUTTONDBLCLK:
      return HandleDblClick(Message, MessagePoint(Message));
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: {
      const TPoint p = MessagePoint(Message);
      // Right and middle presses are only reported here; their clicks are handled on button up.
      if (InHeader(p) && FOwner->OnHeaderMouseDown)
        FOwner->OnHeaderMouseDown(this, Message.Msg == WM_NCRBUTTONDOWN ? mbRight : mbMiddle, KeysOf(Message),
                                  p.X, p.Y + FHeight);
      return false;
    }
    case WM_NCRBUTTONUP:
      return HandleRightButtonUp(Message, MessagePoint(Message));
    case WM_NCMBUTTONUP: {
      const TPoint p = MessagePoint(Message);
      if (InHeader(p)) {
        // Forced because the middle button never sets a pressed cell; the pressed state is then
        // cleared.
        FColumns->HandleClick(p, mbMiddle, true, false);
        if (FOwner->OnHeaderMouseUp)
          FOwner->OnHeaderMouseUp(this, mbMiddle, KeysOf(Message), p.X, p.Y + FHeight);
        FColumns->DownIndex = NoColumn;
        FColumns->CheckBoxHit = false;
      }
      return false;
    }
    case WM_TIMER: {
      // HandleHover starts this timer at 50 ms. Once the pointer has left the band, or a pressed
      // cell is no longer under it, hot, pressed and clicked cells are cleared and the band
      // repainted. That removes the hot look when the pointer leaves without a message reaching
      // the header.
      if (int(Message.WParam) != TBaseLazyTree::HeaderTimer) return false;
      const bool outside = !FOwner->FPointerInside || !InHeader(FOwner->FLastPointerPos);
      if (outside || (FColumns->DownIndex >= 0 && FColumns->DownIndex != FColumns->HoverIndex)) {
        FOwner->StopTimer(TBaseLazyTree::HeaderTimer);
        FColumns->HoverIndex = FColumns->ClickIndex = FColumns->DownIndex = NoColumn;
        FColumns->CheckBoxHit = false;
        Message.Result = 0;
        Invalidate(nullptr);
        return true;
      }
      return false;
    }
    case WM_MOUSEMOVE:
      return HandleHeaderMouseMove(Message);
    case CM_PARENTFONTCHANGED:
      if (FParentFont) FFont.Assign(FOwner->Font());
      return false;
    case CM_PARENTBIDIMODECHANGED:
      for (int i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->Options().Contains(coParentBidiMode))
          FColumns->Items(i)->ParentBiDiModeChanged();
      return false;
    default:
      return false;
  }
}

bool TLTHeader::CancelTracking(TMessage& Message) {
  // A cancelled drag hides the picture and drops the mark without moving any column.
  if (FStates.Contains(hsDragging)) {
    FOwner->SetMouseCapture(false);
    FDragImage->EndDrag();
    FStates.Exclude(hsDragging);
    FColumns->DropTarget = NoColumn;
    Invalidate(nullptr);
    Message.Result = 0;
    return true;
  }
  bool result = false;
  // A cancelled track still sends the after event, even from the pending phase; widths and height
  // already set stay. When nothing was active, false passes the message on.
  if (!(FStates * (kWidthTracking + kHeightTracking)).Empty()) {
    FOwner->SetMouseCapture(false);
    if (!(FStates * kWidthTracking).Empty()) DoAfterColumnWidthTracking(FColumns->TrackIndex);
    else DoAfterHeightTracking();
    Message.Result = 0;
    result = true;
  }
  FStates -= kWidthTracking + kHeightTracking;
  return result;
}

bool TLTHeader::HandleSetCursor(TMessage& Message) {
  // While any header mouse state is active, result 1 keeps the current cursor.
  if (!(FStates * kHeaderMouseStates).Empty()) {
    Message.Result = 1;
    return true;
  }
  const TPoint p = LParamPoint(Message.LParam);
  // The height splitter wins over a column border. ColumnSplitterHit also sets TrackIndex as it
  // tests.
  const bool height = HeightSplitterHit(p);
  const bool column = !height && ColumnSplitterHit(p);
  if (!height && !column) return false;
  TCursor cursor = FOwner->Cursor();
  if (height) cursor = crVSplit;
  else cursor = crHSplit;
  if (FOwner->OnGetHeaderCursor) FOwner->OnGetHeaderCursor(this, cursor);
  // The event may choose another cursor; crDefault leaves the tree's own cursor.
  if (cursor == crDefault) return false;
  FOwner->ShowCursor(cursor);
  Message.Result = 1;
  return true;
}

void TLTHeader::HandleHover(TPoint P, TShiftState Shift, intptr_t /*ScreenLParam*/) {
  if (FOwner->OnHeaderMouseMove)
    FOwner->OnHeaderMouseMove(this, Shift & (ssShift | ssCtrl | ssAlt), P.X, P.Y + FHeight);
  if (!InHeader(P)) return;
  const bool changed = FColumns->DetermineHoverIndex(P);
  // The timer runs while the hot cell changed or a pressed cell is not under the pointer, so the
  // header can notice the pointer leaving.
  if (changed || (FColumns->DownIndex >= 0 && FColumns->DownIndex != FColumns->HoverIndex))
    FOwner->SetTimer(TBaseLazyTree::HeaderTimer, 50);
}

bool TLTHeader::HandleButtonDown(TMessage& Message, TPoint P) {
  // Scroll and edit timers and states are stopped first, so a press on the band starts neither an
  // autoscroll nor an edit.
  CancelHint();
  FOwner->StopTimer(TBaseLazyTree::ScrollTimer);
  FOwner->StopTimer(TBaseLazyTree::EditTimer);
  FOwner->DoStateChange({}, {tsScrolling, tsScrollPending, tsEditPending});
  // Kept in screen coordinates (a non-client lParam already is one) so later moves can be compared
  // against the drag threshold.
  FDragStart = Message.Msg == WM_NCLBUTTONDOWN ? LParamPoint(Message.LParam) : FOwner->ClientToScreen(P);
  const TShiftState keys = KeysOf(Message);
  bool result = false;
  const bool height = HeightSplitterHit(P);
  if (height || ColumnSplitterHit(P)) {
    FTrackStart = P;
    FColumns->HoverIndex = NoColumn;
    // A splitter press only arms the pending state; tracking begins with the first move, and the
    // capture keeps moves arriving outside the window.
    if (height) {
      DoBeforeHeightTracking(keys);
      FStates.Include(hsHeightTrackPending);
    } else {
      DoBeforeColumnWidthTracking(FColumns->TrackIndex, keys);
      FStates.Include(hsColumnWidthTrackPending);
    }
    FOwner->SetMouseCapture(true);
    Message.Result = 0;
    result = true;
  } else if (InHeader(P)) {
    FColumns->DetermineDownIndex(P);
    const TColumnIndex down = FColumns->DownIndex;
    // Pressing a draggable column arms a drag. A plain click returns false, so the tree still sees
    // the press.
    if (FOptions.Contains(hoDrag) && down >= 0 && FColumns->Items(down)->Options().Contains(coDraggable)) {
      FStates.Include(hsDragPending);
      FOwner->SetMouseCapture(true);
      Message.Result = 0;
      result = true;
    }
  }
  // Reported for every press inside the band, splitter and drag presses included.
  if (InHeader(P) && FOwner->OnHeaderMouseDown)
    FOwner->OnHeaderMouseDown(this, mbLeft, keys, P.X, P.Y + FHeight);
  return result;
}

bool TLTHeader::HandleHeaderMouseMove(TMessage& Message) {
  const TPoint p = LParamPoint(Message.LParam);
  const TShiftState keys = KeysOf(Message);
  // The first move after a press only turns the pending state into tracking; it resizes nothing.
  // Later moves do the resizing.
  if (FStates.Contains(hsColumnWidthTrackPending)) {
    FOwner->StopTimer(TBaseLazyTree::HeaderTimer);
    FStates.Exclude(hsColumnWidthTrackPending);
    FStates.Include(hsColumnWidthTracking);
  } else if (FStates.Contains(hsHeightTrackPending)) {
    FOwner->StopTimer(TBaseLazyTree::HeaderTimer);
    FStates.Exclude(hsHeightTrackPending);
    FStates.Include(hsHeightTracking);
  } else if (FStates.Contains(hsColumnWidthTracking)) {
    const TColumnIndex track = FColumns->TrackIndex;
    // The event may veto the move or change FTrackPoint, which it gets by reference, before the
    // width is taken.
    if (FColumns->IsValidColumn(track) && DoColumnWidthTracking(track, keys, FTrackPoint, p)) {
      TLazyTreeColumn* c = FColumns->Items(track);
      // Right to left the column grows to the left, and its neighbour there gives way.
      const bool rightToLeft = FOwner->UseRightToLeftAlignment();
      const int newWidth = rightToLeft ? FTrackPoint.X - p.X : p.X - FTrackPoint.X;
      const TColumnIndex next =
          rightToLeft ? FColumns->GetPreviousVisibleColumn(track) : FColumns->GetNextVisibleColumn(track);
      // For the auto-size column within its limits (exclusive), only the neighbour is resized, by
      // the opposite amount. Width 100 asked to become 120 turns a neighbour of 80 into 60.
      // Otherwise the new width is set directly, and SetWidth keeps the limits.
      if (FOptions.Contains(hoAutoResize) && track == FAutoSizeIndex && next >= 0 &&
          FColumns->Items(next)->Options().Contains(coResizable) && c->MinWidth() < newWidth &&
          newWidth < c->MaxWidth()) {
        TLazyTreeColumn* n = FColumns->Items(next);
        n->SetWidth(n->Width() + c->Width() - newWidth);
      } else {
        c->SetWidth(newWidth);
      }
    }
  } else if (FStates.Contains(hsHeightTracking)) {
    TPoint q = p;
    // q.Y is the pointer's distance below client y 0, the band's lower edge: a height of 22 and
    // the pointer at y 6 ask for 28. The handler may change q.
    if (DoHeightTracking(q, keys)) SetHeight(FHeight + q.Y);
  } else if (FStates.Contains(hsDragPending)) {
    const TPoint screen = FOwner->ClientToScreen(p);
    const int threshold = MouseDragThreshold();
    if (!FOptions.Contains(hoDrag)) return false;
    bool allowed = true;
    if (FOwner->OnHeaderDragging) FOwner->OnHeaderDragging(this, FColumns->DownIndex, allowed);
    if (!allowed) return false;
    // Until the pointer has moved more than the threshold along some axis from FDragStart, nothing
    // happens. OnHeaderDragging is asked again on each such move.
    if (std::abs(FDragStart.X - screen.X) <= threshold && std::abs(FDragStart.Y - screen.Y) <= threshold)
      return false;
    FOwner->StopTimer(TBaseLazyTree::HeaderTimer);
    const TColumnIndex down = FColumns->DownIndex;
    // Clears the pressed and hot look so the dragged column is not drawn pressed, then builds the
    // picture.
    FColumns->DownIndex = FColumns->HoverIndex = NoColumn;
    if (FColumns->IsValidColumn(down)) Invalidate(FColumns->Items(down));
    PrepareDrag(screen, FDragStart);
    FStates.Exclude(hsDragPending);
    FStates.Include(hsDragging);
  } else if (FStates.Contains(hsDragging)) {
    DragTo(FOwner->ClientToScreen(p));
  } else {
    return false;
  }
  Message.Result = 0;
  return true;
}

// The dragged column is the one under the press point, not under the current pointer.
void TLTHeader::PrepareDrag(TPoint P, TPoint Start) {
  TLazyTreeColumns& columns = *FColumns;
  columns.DropTarget = NoColumn;
  const TPoint start = FOwner->ScreenToClient(Start);
  columns.DragIndex = columns.ColumnFromPosition(Point(start.X, start.Y + FHeight));
  if (!columns.IsValidColumn(columns.DragIndex)) return;
  TLazyTreeColumn* c = columns.Items(columns.DragIndex);
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(c->Width(), FHeight);
  // The background is filled before the cell is painted over it.
  picture.Canvas().Brush.Color = clBtnFace;
  picture.Canvas().Brush.Style = bsSolid;
  picture.Canvas().FillRect(Rect(0, 0, c->Width(), FHeight));
  // The band is painted unscrolled here: the cell of this column alone.
  columns.PaintHeader(picture.Canvas(), Rect(c->AbsoluteLeft(), 0, c->AbsoluteLeft() + c->Width(), FHeight),
                      Point(0, 0));
  // The picture starts exactly over the column's cell at the band's top, and the current pointer
  // is its hot spot, so it keeps its offset to the pointer while following it.
  const int left = c->Left() + (FOwner->UseRightToLeftAlignment() ? FOwner->ComputeRTLOffset(true) : 0);
  const TPoint position = FOwner->ClientToScreen(Point(left, -FHeight));
  FDragImage->RestrictHorizontal = FOptions.Contains(hoRestrictDrag);
  FDragImage->PrepareAndShow(picture, position, P);
}

void TLTHeader::DragTo(TPoint P) {
  TLazyTreeColumns& columns = *FColumns;
  const TPoint q = FOwner->ScreenToClient(P);
  const TColumnIndex column = columns.ColumnFromPosition(Point(q.X, q.Y + FHeight));
  bool repaint = column != InvalidColumn && column != columns.DropTarget;
  if (column >= 0) {
    int left, right;
    columns.GetColumnBounds(column, left, right);
    // The drop goes before the column when the pointer lies left of its middle: bounds 100..180
    // give a middle of 140, so x 139 means before.
    const bool before = q.X < (left + right) / 2;
    if (before != columns.DropBefore) {
      columns.DropBefore = before;
      repaint = true;
    }
  }
  // Repaints only when the target or its side changed. The old target is cleared before its cell
  // is invalidated so it paints without the mark.
  if (repaint) {
    if (columns.IsValidColumn(columns.DropTarget)) {
      const TColumnIndex old = columns.DropTarget;
      columns.DropTarget = NoColumn;
      Invalidate(columns.Items(old));
    }
    if (column >= 0) {
      Invalidate(columns.Items(column));
      columns.DropTarget = column;
    }
  }
  FDragImage->DragTo(P, repaint);
}

bool TLTHeader::HandleButtonUp(TMessage& Message, TPoint P) {
  CancelHint();
  TLazyTreeColumns& columns = *FColumns;
  // Busy includes the pending states, so a press that never moved also releases the capture and
  // claims the message here.
  const bool busy = !(FStates * kHeaderMouseStates).Empty();
  bool result = false;
  if (busy) {
    FOwner->SetMouseCapture(false);
    if (FStates.Contains(hsDragging)) {
      FDragImage->EndDrag();
      const TPoint screen =
          IsNonClient(Message.Msg) ? LParamPoint(Message.LParam) : FOwner->ClientToScreen(P);
      const TPoint origin = FOwner->ClientOrigin();
      const TPoint windowOrigin = FOwner->ClientToScreen(Point(-origin.X, -origin.Y));
      // The release must lie inside the whole window: the client origin is undone to get the
      // window's top-left on screen.
      const bool inWindow =
          PtInRect(Bounds(windowOrigin.X, windowOrigin.Y, FOwner->Width(), FOwner->Height()), screen);
      const TColumnIndex dragged = columns.DragIndex;
      if (inWindow && columns.IsValidColumn(columns.DropTarget) && columns.DropTarget != dragged &&
          columns.IsValidColumn(dragged)) {
        TLazyTreeColumn* c = columns.Items(dragged);
        const int oldPosition = int(c->Position());
        const int target = int(columns.Items(columns.DropTarget)->Position());
        int position;
        // The dragged column leaves its place first, which shifts the later positions. From
        // position 1 onto target 4: before gives 3, after gives 4. From 5 onto 2: before gives 2,
        // after gives 3.
        if (columns.DropBefore) position = oldPosition < target ? std::max(0, target - 1) : target;
        else position = oldPosition < target ? target : target + 1;
        c->SetPosition(TColumnPosition(position));
        if (FOwner->OnHeaderDragged) FOwner->OnHeaderDragged(this, dragged, oldPosition);
      } else if (!inWindow && FOwner->OnHeaderDraggedOut) {
        // Dropped back onto itself, or between no columns, is no drag out.
        FOwner->OnHeaderDraggedOut(this, dragged, screen);
      }
      columns.DropTarget = NoColumn;
      Invalidate(nullptr);
    }
    Message.Result = 0;
    result = true;
  }
  const TShiftState keys = KeysOf(Message);
  // A release over the band is a click only on the pressed cell. After a drag no cell is pressed,
  // since starting the drag cleared it.
  if (Message.Msg == WM_NCLBUTTONUP) {
    columns.HandleClick(P, mbLeft, false, false);
    if (FOwner->OnHeaderMouseUp) FOwner->OnHeaderMouseUp(this, mbLeft, keys, P.X, P.Y + FHeight);
  } else {
    // For a client release, the click needs a pressed cell, and the mouse-up event follows only a
    // drag or a track.
    if (columns.DownIndex >= 0) columns.HandleClick(P, mbLeft, false, false);
    if (busy && FOwner->OnHeaderMouseUp) FOwner->OnHeaderMouseUp(this, mbLeft, keys, P.X, P.Y + FHeight);
  }
  // TrackIndex can also be set by mere hovering over a border (the cursor test). The after event
  // therefore needs a width state, while the reset happens in every case.
  if (columns.TrackIndex >= 0) {
    if (!(FStates * kWidthTracking).Empty()) DoAfterColumnWidthTracking(columns.TrackIndex);
    if (columns.IsValidColumn(columns.TrackIndex)) Invalidate(columns.Items(columns.TrackIndex));
    columns.TrackIndex = NoColumn;
  }
  if (columns.DownIndex >= 0) {
    if (columns.IsValidColumn(columns.DownIndex)) Invalidate(columns.Items(columns.DownIndex));
    columns.DownIndex = NoColumn;
  }
  if (!(FStates * kHeightTracking).Empty()) DoAfterHeightTracking();
  // Clears every mouse state, so a drag armed but never moved ends here too.
  FStates -= kHeaderMouseStates;
  return result;
}

bool TLTHeader::HandleDblClick(TMessage& Message, TPoint P) {
  const TShiftState keys = KeysOf(Message);
  // The message is taken even when the event vetoes the resize.
  if (FOptions.Contains(hoHeightDblClickResize) && InHeaderSplitterArea(P) && FDefaultHeight > 0) {
    if (DoHeightDblClickResize(P, keys) && FDefaultHeight > 0) SetHeight(FMinHeight);
    return true;
  }
  const bool left = Message.Msg == WM_NCLBUTTONDBLCLK || Message.Msg == WM_LBUTTONDBLCLK;
  // Double-clicking a column border fits just that column, from its position to the same position.
  if (left && FOptions.Contains(hoDblClickResize) && ColumnSplitterHit(P) && FColumns->TrackIndex >= 0) {
    const TColumnIndex track = FColumns->TrackIndex;
    if (DoColumnWidthDblClickResize(track, P, keys)) {
      const int position = int(FColumns->Items(track)->Position());
      AutoFitColumns(true, smaUseColumnOption, position, position);
    }
    Message.Result = 0;
    return true;
  }
  // The remaining non-client double clicks inside the band are reported as forced double clicks; a
  // left one first takes the cell under the pointer as pressed.
  if (InHeader(P) && Message.Msg != WM_LBUTTONDBLCLK) {
    const TMouseButton button = Message.Msg == WM_NCRBUTTONDBLCLK   ? mbRight
                                : Message.Msg == WM_NCMBUTTONDBLCLK ? mbMiddle
                                                                    : mbLeft;
    if (button == mbLeft) FColumns->DetermineDownIndex(P);
    FColumns->HandleClick(P, button, true, true);
  }
  return false;
}

bool TLTHeader::HandleRightButtonUp(TMessage& Message, TPoint P) {
  CancelHint();
  if (!InHeader(P)) return false;
  FColumns->HandleClick(P, mbRight, true, false);
  if (FOwner->OnHeaderMouseUp) FOwner->OnHeaderMouseUp(this, mbRight, KeysOf(Message), P.X, P.Y + FHeight);
  FColumns->DownIndex = FColumns->TrackIndex = NoColumn;
  FColumns->CheckBoxHit = false;
  TPopupMenu* menu = FPopupMenu;
  // FPopupMenu comes first; otherwise OnGetPopupMenu is asked, given the column in header
  // coordinates.
  if (!menu) menu = DoGetPopupMenu(FColumns->ColumnFromPosition(Point(P.X, P.Y + FHeight)), P);
  if (!menu) return false;
  // Scrolling and hover are stopped before the menu shows, so neither keeps running behind it.
  FOwner->StopTimer(TBaseLazyTree::ScrollTimer);
  FOwner->StopTimer(TBaseLazyTree::HeaderTimer);
  FColumns->HoverIndex = NoColumn;
  FOwner->DoStateChange({}, {tsScrolling, tsScrollPending});
  menu->PopupComponent = FOwner;
  // The lParam serves as the screen point, as is true of the non-client message routed here.
  const TPoint screen = LParamPoint(Message.LParam);
  menu->Popup(screen.X, screen.Y);
  return true;
}

// ---- the tree events behind the header's operations

void TLTHeader::DoAfterColumnWidthTracking(TColumnIndex Column) {
  // Each of these wrappers asks its event only when one is assigned. The permission ones start at
  // true, so without a handler the action goes ahead.
  if (FOwner->OnAfterColumnWidthTracking) FOwner->OnAfterColumnWidthTracking(this, Column);
}
void TLTHeader::DoAfterHeightTracking() {
  if (FOwner->OnAfterHeaderHeightTracking) FOwner->OnAfterHeaderHeightTracking(this);
}
void TLTHeader::DoBeforeColumnWidthTracking(TColumnIndex Column, TShiftState Shift) {
  if (FOwner->OnBeforeColumnWidthTracking) FOwner->OnBeforeColumnWidthTracking(this, Column, Shift);
}
void TLTHeader::DoBeforeHeightTracking(TShiftState Shift) {
  if (FOwner->OnBeforeHeaderHeightTracking) FOwner->OnBeforeHeaderHeightTracking(this, Shift);
}
void TLTHeader::DoCanSplitterResize(TPoint P, bool& Allowed) {
  if (FOwner->OnCanSplitterResizeHeader) FOwner->OnCanSplitterResizeHeader(this, P, Allowed);
}
bool TLTHeader::DoColumnWidthDblClickResize(TColumnIndex Column, TPoint P, TShiftState Shift) {
  bool allowed = true;
  if (FOwner->OnColumnWidthDblClickResize)
    FOwner->OnColumnWidthDblClickResize(this, Column, Shift, P, allowed);
  return allowed;
}
bool TLTHeader::DoColumnWidthTracking(TColumnIndex Column, TShiftState Shift, TPoint& TrackPoint, TPoint P) {
  bool allowed = true;
  if (FOwner->OnColumnWidthTracking)
    FOwner->OnColumnWidthTracking(this, Column, Shift, TrackPoint, P, allowed);
  return allowed;
}
TPopupMenu* TLTHeader::DoGetPopupMenu(TColumnIndex Column, TPoint P) {
  TPopupMenu* menu = nullptr;
  bool askParent = true;
  if (FOwner->OnGetPopupMenu) FOwner->OnGetPopupMenu(FOwner, nullptr, Column, P, askParent, menu);
  return menu;
}
bool TLTHeader::DoHeightTracking(TPoint& P, TShiftState Shift) {
  bool allowed = true;
  if (FOwner->OnHeaderHeightTracking) FOwner->OnHeaderHeightTracking(this, P, Shift, allowed);
  return allowed;
}
bool TLTHeader::DoHeightDblClickResize(TPoint& P, TShiftState Shift) {
  bool allowed = true;
  if (FOwner->OnHeaderHeightDblClickResize) FOwner->OnHeaderHeightDblClickResize(this, P, Shift, allowed);
  return allowed;
}

// ---- the tree's side

void TBaseLazyTree::UpdateColumnCheckState(TLazyTreeColumn* Column) {
  // The next state follows from the column's check type and its current state.
  Column->SetCheckState(DetermineNextCheckState(Column->CheckType(), Column->CheckState()));
}

void TBaseLazyTree::DoColumnVisibilityChanged(TColumnIndex Column, bool Visible) {
  if (OnColumnVisibilityChanged) OnColumnVisibilityChanged(this, Column, Visible);
}

void TBaseLazyTree::PaintNonClient() {
  TCanvas& canvas = Canvas();
  PaintWindowFrame(canvas);
  PaintNonClientBorder(canvas);
  // Frame and border are always drawn; the band only when visible and not empty.
  if (!FHeader->Options().Contains(hoVisible)) return;
  const int width = FHeaderRect.Width(), height = FHeaderRect.Height();
  if (width <= 0 || height <= 0) return;
  TBitmap band(width, height);
  // The band is painted into an off-screen bitmap of its own size and then copied. Passing minus
  // the scroll offset shifts scrolled columns left.
  FHeader->Columns().PaintHeader(band.Canvas(), Rect(0, 0, width, height), -FEffectiveOffsetX);
  canvas.Draw(FHeaderRect.Left, FHeaderRect.Top, band);
}

// The window system's part of the frame: the single line or the sunken client edge.
void TBaseLazyTree::PaintWindowFrame(TCanvas& Canvas) {
  TRect r = Rect(0, 0, Width(), Height());
  if (FCreateParams.Style & WS_BORDER) {
    Canvas.Brush.Style = bsClear;
    Canvas.Pen.Color = clWindowFrame;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Canvas.Rectangle(r);
    Canvas.Brush.Style = bsSolid;
    // After the 1-pixel line the rectangle shrinks, so the sunken edge is drawn inside it.
    InflateRect(r, -1, -1);
  }
  if (FCreateParams.ExStyle & WS_EX_CLIENTEDGE) Canvas.DrawEdge(r, EDGE_SUNKEN, BF_RECT);
}
