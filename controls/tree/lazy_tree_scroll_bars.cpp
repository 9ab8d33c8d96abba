// The window's own scroll bars: their room in the frame beside the rows,
// what they tell (range, page, position, thumb) and what a press on their
// arrows or track does. The style hook paints them and drags their thumbs.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"

// The bars lie just outside the client area. The vertical bar is on the right, or at negative X
// when the scroll bar is on the left for right to left; the horizontal bar is below. A hidden bar
// gets an empty rect.
TRect TBaseLazyTree::ScrollBarRect(int Bar) const {
  const int width = ClientWidth(), height = ClientHeight();
  if (Bar == SB_VERT) {
    if (!FVertScrollBar.Visible) return TRect{};
    return UseRightToLeftScrollBar() ? Rect(-SM_CXVSCROLL, 0, 0, height) : Rect(width, 0, width + SM_CXVSCROLL, height);
  }
  if (!FHorzScrollBar.Visible) return TRect{};
  return Rect(0, height, width, height + SM_CYHSCROLL);
}

bool TBaseLazyTree::ScrollBarEnabled(int Bar) const {
  const TScrollBarState& state = Bar == SB_VERT ? FVertScrollBar : FHorzScrollBar;
  // A bar is usable only when its range Max+1 exceeds the page; e.g. Max 99 with Page 100 leaves
  // it disabled.
  return state.Visible && Enabled() && state.Max + 1 > state.Page;
}

void TBaseLazyTree::GetScrollBarInfo(int32_t ObjectId, TScrollBarInfo& Info) const {
  const int bar = ObjectId == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
  const TScrollBarState& state = bar == SB_VERT ? FVertScrollBar : FHorzScrollBar;
  Info = TScrollBarInfo{};
  if (!state.Visible) {
    Info.rgstate = STATE_SYSTEM_INVISIBLE;
    return;
  }
  const TRect r = ScrollBarRect(bar);
  const TPoint topLeft = ClientToScreen(Point(r.Left, r.Top));
  Info.rcScrollBar = Rect(topLeft.X, topLeft.Y, topLeft.X + r.Width(), topLeft.Y + r.Height());
  const int button = bar == SB_VERT ? SM_CYVTHUMB : SM_CXHTHUMB;
  Info.dxyLineButton = button;
  if (!ScrollBarEnabled(bar)) {
    Info.rgstate = STATE_SYSTEM_UNAVAILABLE;
    return;
  }
  // The thumb shows the page's share of the range, where the position lies in what can be scrolled.
  const int length = bar == SB_VERT ? r.Height() : r.Width();
  const int track = std::max(0, length - 2 * button);
  // Done in 64 bits so that track*Page cannot overflow for large ranges.
  const int64_t range = int64_t(state.Max) + 1;
  // Example: length 200 and button 17 give track 166. Max 999 and Page 250 give thumb
  // 166*250/1000=41, unless kMinThumbLength is larger. Position 375 of span 750 then gives top
  // 17+125*375/750=79 and bottom 120.
  const int thumb = std::min(track, std::max(kMinThumbLength, int(int64_t(track) * state.Page / range)));
  const int64_t span = range - state.Page;
  const int64_t position = std::clamp<int64_t>(state.Position, 0, span);
  Info.xyThumbTop = button + int(span > 0 ? int64_t(track - thumb) * position / span : 0);
  Info.xyThumbBottom = Info.xyThumbTop + thumb;
}

void TBaseLazyTree::GetScrollInfo(int Bar, TScrollInfo& Info) const {
  const TScrollBarState& state = Bar == SB_VERT ? FVertScrollBar : FHorzScrollBar;
  Info.nMin = 0;
  Info.nMax = state.Max;
  Info.nPage = uint32_t(std::max(0, state.Page));
  Info.nPos = Info.nTrackPos = state.Position;
}

void TBaseLazyTree::SetScrollInfo(int Bar, const TScrollInfo& Info, bool Redraw) {
  TScrollBarState& state = Bar == SB_VERT ? FVertScrollBar : FHorzScrollBar;
  if (Info.fMask & SIF_RANGE) state.Max = Info.nMax;
  if (Info.fMask & SIF_PAGE) state.Page = int(Info.nPage);
  // The position is clamped with the Max and Page just set, so a range or page change in the same
  // call applies to it.
  if (Info.fMask & SIF_POS) state.Position = std::clamp(Info.nPos, 0, std::max(0, state.Max - state.Page + 1));
  if (Redraw) Perform(CM_UPDATE_SCROLLBARS);
}

// The header spans the bar's room, so its rect is recomputed before the show change is passed on.
void TBaseLazyTree::ScrollBarShownChanged(int Bar, bool Show) {
  UpdateHeaderRect();
  DoShowScrollBar(Bar, Show);
}

bool TBaseLazyTree::PointerOnScrollBar(int X, int Y) const {
  // While the mouse is captured the pointer never counts as on a bar. After a press on a bar it
  // always does, until FPressOnScrollBar clears.
  if (MouseCapture()) return false;
  if (FPressOnScrollBar) return true;
  const TPoint p = Point(X, Y);
  return PtInRect(ScrollBarRect(SB_VERT), p) || PtInRect(ScrollBarRect(SB_HORZ), p);
}

// Maps a point to a scroll code: the arrow at each end, then the page areas on either side of the
// thumb. It returns -1 outside the bar, on a disabled bar, or on the thumb.
int TBaseLazyTree::ScrollBarCodeAt(int Bar, TPoint P) const {
  const TRect r = ScrollBarRect(Bar);
  if (!PtInRect(r, P) || !ScrollBarEnabled(Bar)) return -1;
  TScrollBarInfo info;
  GetScrollBarInfo(Bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, info);
  const int along = Bar == SB_VERT ? P.Y - r.Top : P.X - r.Left;
  const int length = Bar == SB_VERT ? r.Height() : r.Width();
  if (along < info.dxyLineButton) return SB_LINEUP;
  if (along >= length - info.dxyLineButton) return SB_LINEDOWN;
  if (along < info.xyThumbTop) return SB_PAGEUP;
  if (along >= info.xyThumbBottom) return SB_PAGEDOWN;
  return -1;  // the thumb is the style hook's to drag
}

// The first bar under the point wins. One step is sent at once, then the timer starts with the
// initial delay for auto-repeat.
void TBaseLazyTree::HandleScrollBarPress(const TMessage& Message) {
  const TPoint p = ScreenToClient(Point(LParamX(Message.LParam), LParamY(Message.LParam)));
  for (int bar : {SB_VERT, SB_HORZ}) {
    const int code = ScrollBarCodeAt(bar, p);
    if (code < 0) continue;
    FScrollBarPressBar = bar;
    FScrollBarPressCode = code;
    Perform(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code, 0);
    SetTimer(ScrollBarTimer, kScrollBarRepeatDelay);
    return;
  }
}

// Only while the pointer stays on the pressed part: a page step stops where the thumb reaches the pointer.
void TBaseLazyTree::HandleScrollBarRepeat() {
  if (FScrollBarPressBar < 0) {
    StopTimer(ScrollBarTimer);
    return;
  }
  // Each tick re-arms the timer with the repeat interval, but steps only while the pointer is
  // still over the pressed part.
  SetTimer(ScrollBarTimer, kScrollBarRepeatInterval);
  if (ScrollBarCodeAt(FScrollBarPressBar, FLastPointerPos) == FScrollBarPressCode)
    Perform(FScrollBarPressBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, FScrollBarPressCode, 0);
}

void TBaseLazyTree::HandleScrollBarRelease() {
  StopTimer(ScrollBarTimer);
  if (FScrollBarPressBar < 0) return;
  const int bar = FScrollBarPressBar;
  // The press is cleared before SB_ENDSCROLL is sent, so any timer tick that follows finds no
  // press and stops the timer.
  FScrollBarPressBar = FScrollBarPressCode = -1;
  Perform(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, 0);
}
