// The tree's window procedure: every input stage of the platform becomes its
// message, the first look decides who gets it, and one handler per message
// adjusts the tree states and hands the work to the mouse, key, scrolling
// and painting units.
#include <algorithm>
#include <cstring>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/model/check_states.h"
#include "controls/tree/tree_globals.h"
#include "platform/core/scope_guard.h"

namespace {

// Builds a mouse message with the point packed into LParam; WParam keeps its default value.
TMessage MouseMessage(uint32_t Msg, TShiftState Shift, int X, int Y) {
  TMessage m;
  m.Msg = Msg;
  m.LParam = PointToLParam(X, Y);
  m.Shift = Shift;
  return m;
}

// Maps a button to its message; anything that is not right or middle counts as the left button.
uint32_t DownMessage(TMouseButton b) {
  return b == mbRight ? WM_RBUTTONDOWN : b == mbMiddle ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
}
uint32_t UpMessage(TMouseButton b) {
  return b == mbRight ? WM_RBUTTONUP : b == mbMiddle ? WM_MBUTTONUP : WM_LBUTTONUP;
}
uint32_t DblClickMessage(TMouseButton b) {
  return b == mbRight ? WM_RBUTTONDBLCLK : b == mbMiddle ? WM_MBUTTONDBLCLK : WM_LBUTTONDBLCLK;
}
// The same over the header band (the window system's non-client messages).
uint32_t NonClientMessage(uint32_t Msg) {
  // Any message not listed, WM_MBUTTONDBLCLK among them, becomes WM_NCMBUTTONDBLCLK.
  switch (Msg) {
    case WM_MOUSEMOVE: return WM_NCMOUSEMOVE;
    case WM_LBUTTONDOWN: return WM_NCLBUTTONDOWN;
    case WM_LBUTTONUP: return WM_NCLBUTTONUP;
    case WM_LBUTTONDBLCLK: return WM_NCLBUTTONDBLCLK;
    case WM_RBUTTONDOWN: return WM_NCRBUTTONDOWN;
    case WM_RBUTTONUP: return WM_NCRBUTTONUP;
    case WM_RBUTTONDBLCLK: return WM_NCRBUTTONDBLCLK;
    case WM_MBUTTONDOWN: return WM_NCMBUTTONDOWN;
    case WM_MBUTTONUP: return WM_NCMBUTTONUP;
    default: return WM_NCMBUTTONDBLCLK;
  }
}
// Inverse of the maps above: any message that is not a right or middle button message gives
// mbLeft.
TMouseButton ButtonOf(uint32_t Msg) {
  switch (Msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return mbMiddle;
    default:
      return mbLeft;
  }
}

}  // namespace

// Sends a message through the same path as platform input (style hook, header, dispatch) and
// returns its Result.
intptr_t TBaseLazyTree::Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam, TShiftState Shift) {
  TMessage m;
  m.Msg = Msg;
  m.WParam = WParam;
  m.LParam = LParam;
  m.Shift = Shift;
  HandleWindowMessage(m);
  return m.Result;
}

void TBaseLazyTree::HandleWindowMessage(TMessage& Message) {
  // Reset for every message, so MouseUp reads only whether the header took this particular
  // message.
  FHeaderTookMessage = false;
  // The style hook sees every message first; what it handles the tree does not see.
  if (FStyleHook && FStyleHook->HandleMessage(Message)) return;
  DispatchWindowMessage(Message);
}

void TBaseLazyTree::DispatchWindowMessage(TMessage& Message) {
  // The header sees every message next: while it tracks or drags it owns the
  // mouse, otherwise it takes what happens over its band (not over a scroll bar).
  const bool onScrollBar =
      Message.Msg >= WM_NCMOUSEMOVE && Message.Msg <= WM_NCMBUTTONDBLCLK &&
      (PtInRect(ScrollBarRect(SB_VERT), ScreenToClient(Point(LParamX(Message.LParam), LParamY(Message.LParam)))) ||
       PtInRect(ScrollBarRect(SB_HORZ), ScreenToClient(Point(LParamX(Message.LParam), LParamY(Message.LParam)))));
  FHeaderTookMessage = FHeader && !onScrollBar && FHeader->HandleMessage(Message);
  if (FHeaderTookMessage) return;
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      HandleButtonDownMessage(Message, ButtonOf(Message.Msg));
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      HandleButtonUpMessage(Message, ButtonOf(Message.Msg));
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      HandleButtonDblClickMessage(Message, ButtonOf(Message.Msg));
      break;
    case WM_MOUSEMOVE:
      HandleMouseMoveMessage(Message);
      break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      // A press on the header band or a scroll bar focuses the tree when it can take focus. Only
      // left presses go on to the scroll-bar handler.
      if (!Focused() && CanFocus()) SetFocus();
      if (Message.Msg == WM_NCLBUTTONDOWN || Message.Msg == WM_NCLBUTTONDBLCLK) HandleScrollBarPress(Message);
      break;
    case WM_NCLBUTTONUP:
      HandleScrollBarRelease();
      break;
    case WM_KEYDOWN:
      HandleKeyDownMessage(Message);
      break;
    case WM_KEYUP:
      HandleKeyUpMessage(Message);
      break;
    case WM_CHAR:
      HandleCharMessage(Message);
      break;
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (WantTabs ? DLGC_WANTTAB : 0);
      break;
    case WM_KILLFOCUS:
      HandleKillFocusMessage(Message);
      break;
    case WM_SETFOCUS:
      HandleSetFocusMessage(Message);
      break;
    case WM_CANCELMODE:
      HandleCancelModeMessage(Message);
      break;
    case WM_CONTEXTMENU:
      HandleContextMenuMessage(Message);
      break;
    case WM_ERASEBKGND:
      // Reports the erase as done, so no separate erase happens before painting.
      Message.Result = 1;
      break;
    case WM_ENABLE:
    case CM_ENABLEDCHANGED:
      Invalidate();
      // A disabled tree's bars show disabled.
      Perform(CM_UPDATE_SCROLLBARS);
      break;
    case WM_TIMER:
      HandleTimerMessage(Message);
      break;
    case WM_HSCROLL:
      HandleHScrollMessage(Message);
      break;
    case WM_VSCROLL:
      HandleVScrollMessage(Message);
      break;
    case WM_SETCURSOR:
      HandleSetCursorMessage(Message);
      break;
    case WM_SIZE:
      HandleSizeMessage(Message);
      break;
    case WM_THEMECHANGED:
      HandleThemeChangedMessage(Message);
      break;
    case WM_NCHITTEST: {
      // Screen point in LParam.
      const TPoint p = ScreenToClient(Point(LParamX(Message.LParam), LParamY(Message.LParam)));
      if (FHeader->Options().Contains(hoVisible) && FHeader->InHeader(p)) Message.Result = HTBORDER;
      else if (PtInRect(ScrollBarRect(SB_VERT), p)) Message.Result = HTVSCROLL;
      else if (PtInRect(ScrollBarRect(SB_HORZ), p)) Message.Result = HTHSCROLL;
      break;
    }
    case CM_MOUSEENTER:
      InheritedMessage(Message);
      break;
    case CM_MOUSELEAVE:
      HandleMouseLeaveMessage(Message);
      break;
    case CM_MOUSEWHEEL:
      HandleMouseWheelMessage(Message);
      break;
    case CM_FONTCHANGED:
      HandleFontChangedMessage(Message);
      break;
    case CM_BIDIMODECHANGED:
      HandleBiDiModeChangedMessage(Message);
      break;
    case CM_CTL3DCHANGED:
      // Only a single border is rebuilt, by re-creating the window.
      if (BorderStyle() == bsSingle) RecreateWnd();
      break;
    case CM_BORDERCHANGED:
      // The frame is measured again (no visual styles paint the border here).
      UpdateHeaderRect();
      Invalidate();
      break;
    case CM_STYLECHANGED:
      VclStyleChanged();
      RecreateWnd();
      break;
    case CM_TREE_PROBE:
      // Answers 1, so a sender can tell this control handles the probe.
      Message.Result = 1;
      break;
    case CM_SYSCOLORCHANGE:
      ReloadTreeImageStrips();
      Invalidate();
      break;
    case WM_PRINTCLIENT:
      HandlePrintClientMessage(Message);
      break;
    case WM_CUT:
      CutToClipboard();
      break;
    case WM_COPY:
      CopyToClipboard();
      break;
    case WM_PASTE:
      PasteFromClipboard();
      break;
    case WM_GETOBJECT:
      HandleGetObjectMessage(Message);
      break;
    case TVM_GETNEXTITEM:
      HandleGetNextItemMessage(Message);
      break;
    case TVM_GETITEMW:
      HandleGetItemMessage(Message);
      break;
    case TVM_GETITEMRECT:
      HandleGetItemRectMessage(Message);
      break;
    case CM_HINTSHOW:
      HandleHintShowMessage(Message);
      break;
    case CM_HINTSHOWPAUSE:
      HandleHintShowPauseMessage(Message);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- the platform's stages

bool TBaseLazyTree::PointerInHeaderBand(int X, int Y) const {
  // While the header is in any of kHeaderMouseStates, no point counts as in the band. The header
  // then gets plain client messages for the rest of its tracking or drag.
  return (FHeader->States() * kHeaderMouseStates).Empty() && FHeader->InHeader(Point(X, Y));
}

// Band messages become non-client messages with a screen point, the form in which
// DispatchWindowMessage tests for the scroll bars.
TMessage TBaseLazyTree::PointerMessage(uint32_t Msg, TShiftState Shift, int X, int Y, bool InBand) {
  if (!InBand) return MouseMessage(Msg, Shift, X, Y);
  const TPoint screen = ClientToScreen(Point(X, Y));
  return MouseMessage(NonClientMessage(Msg), Shift, screen.X, screen.Y);
}

void TBaseLazyTree::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FLastPointerPos = Point(X, Y);
  FPressOnScrollBar = false;
  FPressOnScrollBar = PointerOnScrollBar(X, Y);
  // Where the press began is kept for MouseMove, which keeps the moves of a press among the rows
  // as client moves.
  FPressInHeader = !FPressOnScrollBar && PointerInHeaderBand(X, Y);
  // The second press of a double click comes as the double-click message, as the window system sends it.
  TMessage m = PointerMessage((Shift & ssDouble) ? DblClickMessage(Button) : DownMessage(Button), Shift, X, Y,
                              FPressInHeader || FPressOnScrollBar);
  HandleWindowMessage(m);
}

void TBaseLazyTree::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FLastPointerPos = Point(X, Y);
  const bool onScrollBar = PointerOnScrollBar(X, Y);
  const bool inBand = onScrollBar || PointerInHeaderBand(X, Y);
  FPressOnScrollBar = false;
  TMessage m = PointerMessage(UpMessage(Button), Shift, X, Y, inBand);
  HandleWindowMessage(m);
  // The window system follows a right-button release with the context-menu
  // message, unless the header took the release.
  if (Button == mbRight && !FHeaderTookMessage && !inBand) {
    const TPoint screen = ClientToScreen(Point(X, Y));
    TMessage menu = MouseMessage(WM_CONTEXTMENU, Shift, screen.X, screen.Y);
    HandleWindowMessage(menu);
  }
}

void TBaseLazyTree::MouseMove(TShiftState Shift, int X, int Y) {
  FLastPointerPos = Point(X, Y);
  FPointerInside = true;
  // A press that began among the rows keeps its moves there (the band is the rows' capture area then).
  const bool held = (Shift & (ssLeft | ssRight | ssMiddle)) != 0;
  // Example: moving over the header with the left button held after a press among the rows stays
  // WM_MOUSEMOVE; with no button held it becomes WM_NCMOUSEMOVE.
  TMessage m = PointerMessage(WM_MOUSEMOVE, Shift, X, Y,
                              PointerOnScrollBar(X, Y) || ((!held || FPressInHeader) && PointerInHeaderBand(X, Y)));
  HandleWindowMessage(m);
  // Every move is followed by WM_SETCURSOR at the client point, so the cursor follows the splitter
  // and hot-node hit tests.
  TMessage cursor = MouseMessage(WM_SETCURSOR, Shift, X, Y);
  HandleWindowMessage(cursor);
}

void TBaseLazyTree::MouseEnter() {
  FPointerInside = true;
  Perform(CM_MOUSEENTER);
}

void TBaseLazyTree::MouseLeave() {
  FPointerInside = false;
  Perform(CM_MOUSELEAVE);
}

bool TBaseLazyTree::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // A nonzero Result means the wheel was handled.
  return Perform(CM_MOUSEWHEEL, WheelDelta, PointToLParam(MousePos.X, MousePos.Y), Shift) != 0;
}

void TBaseLazyTree::KeyDown(uint16_t& Key, TShiftState Shift) {
  TMessage m;
  m.Msg = WM_KEYDOWN;
  m.WParam = Key;
  m.Shift = Shift;
  HandleWindowMessage(m);
  // The key is written back, so a handler that changed or cleared it reaches the caller.
  Key = uint16_t(m.WParam);
}

void TBaseLazyTree::KeyPress(TKeyChar& Key) {
  TMessage m;
  m.Msg = WM_CHAR;
  m.WParam = Key;
  HandleWindowMessage(m);
  Key = TKeyChar(m.WParam);
}

void TBaseLazyTree::KeyUp(uint16_t& Key, TShiftState Shift) {
  TMessage m;
  m.Msg = WM_KEYUP;
  m.WParam = Key;
  m.Shift = Shift;
  HandleWindowMessage(m);
  Key = uint16_t(m.WParam);
}

// These overrides route platform events through Perform. InheritedMessage calls the TCustomControl
// versions directly, so the message path never loops back here.
void TBaseLazyTree::DoExit() { Perform(WM_KILLFOCUS); }

void TBaseLazyTree::Resize() { Perform(WM_SIZE); }

void TBaseLazyTree::EnabledChanged() { Perform(CM_ENABLEDCHANGED); }

void TBaseLazyTree::Timer(int id) { Perform(WM_TIMER, id); }

unsigned TBaseLazyTree::WantedKeys() const {
  // The dialog code: arrows and characters, Tab only when the tree wants tabs;
  // Escape while the header tracks or drags (it cancels that).
  const bool headerBusy = FHeader && !(FHeader->States() * kHeaderMouseStates).Empty();
  return dlgcWantArrows | dlgcWantChars | (WantTabs ? dlgcWantTab : 0u) | (headerBusy ? dlgcWantEscape : 0u);
}

// Hands a message to the TCustomControl handler that matches it, with LParam unpacked to x and y.
// Double clicks arrive there as MouseDown. Keys and characters changed by the base class are
// written back into WParam, and messages not listed are ignored.
void TBaseLazyTree::InheritedMessage(TMessage& Message) {
  const int x = LParamX(Message.LParam), y = LParamY(Message.LParam);
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      TCustomControl::MouseDown(ButtonOf(Message.Msg), Message.Shift, x, y);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      TCustomControl::MouseUp(ButtonOf(Message.Msg), Message.Shift, x, y);
      break;
    case WM_MOUSEMOVE:
      TCustomControl::MouseMove(Message.Shift, x, y);
      break;
    case WM_KEYDOWN: {
      uint16_t key = uint16_t(Message.WParam);
      TCustomControl::KeyDown(key, Message.Shift);
      Message.WParam = key;
      break;
    }
    case WM_KEYUP: {
      uint16_t key = uint16_t(Message.WParam);
      TCustomControl::KeyUp(key, Message.Shift);
      Message.WParam = key;
      break;
    }
    case WM_CHAR: {
      TKeyChar ch = TKeyChar(Message.WParam);
      TCustomControl::KeyPress(ch);
      Message.WParam = ch;
      break;
    }
    case WM_KILLFOCUS:
      TCustomControl::DoExit();
      break;
    case WM_SETFOCUS:
      TCustomControl::DoEnter();
      break;
    case CM_MOUSEENTER:
      TCustomControl::MouseEnter();
      break;
    case CM_MOUSELEAVE:
      TCustomControl::MouseLeave();
      break;
    case CM_MOUSEWHEEL:
      Message.Result = TCustomControl::DoMouseWheel(Message.Shift, int(Message.WParam), Point(x, y)) ? 1 : 0;
      break;
    case WM_SIZE:
      TCustomControl::Resize();
      break;
    case WM_TIMER:
      TCustomControl::Timer(int(Message.WParam));
      break;
    case WM_CONTEXTMENU:
      // The control's own menu pops up where the window system says.
      if (PopupMenu) {
        PopupMenu->PopupComponent = this;
        PopupMenu->Popup(x, y);
      }
      break;
    default:
      break;
  }
}

// Hit test at the message's client point, moved into content coordinates.
THitInfo TBaseLazyTree::HitAt(const TMessage& Message) {
  THitInfo hit;
  GetHitTestInfoAt(LParamX(Message.LParam), LParamY(Message.LParam), true, hit);
  return hit;
}

// ---------------------------------------------------------------- mouse buttons

void TBaseLazyTree::HandleButtonDownMessage(TMessage& Message, TMouseButton Button) {
  // Each button first sets its down state and runs the base handler. Only then is the hit test
  // taken, for the left button always and for the others only when their click-select option is
  // on.
  const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
  switch (Button) {
    case mbLeft: {
      DoStateChange({tsLeftButtonDown});
      InheritedMessage(Message);
      THitInfo hit = HitAt(Message);
      HandleMouseDown(Message, hit);
      break;
    }
    case mbMiddle: {
      DoStateChange({tsMiddleButtonDown});
      InheritedMessage(Message);
      const bool wheel = FStates.Contains(tsWheelPanning) || FStates.Contains(tsWheelScrolling);
      // Wheel panning starts only when it is allowed, not already running, and the content is
      // larger than the client in either direction. Otherwise any panning stops and the press may
      // select.
      if (TreeOptions().MiscOptions().Contains(toWheelPanning) && !wheel &&
          (int(FRangeX) > ClientWidth() || int(FRangeY) > ClientHeight())) {
        FLastClickPos = Point(LParamX(Message.LParam), LParamY(Message.LParam));
        StartWheelPanning(FLastClickPos);
      } else {
        StopWheelPanning();
        if (selection.Contains(toMiddleClickSelect)) {
          THitInfo hit = HitAt(Message);
          HandleMouseDown(Message, hit);
        }
      }
      break;
    }
    case mbRight: {
      DoStateChange({tsRightButtonDown});
      InheritedMessage(Message);
      if (selection.Contains(toRightClickSelect)) {
        THitInfo hit = HitAt(Message);
        HandleMouseDown(Message, hit);
      }
      break;
    }
  }
}

void TBaseLazyTree::HandleButtonUpMessage(TMessage& Message, TMouseButton Button) {
  const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
  switch (Button) {
    case mbLeft:
      // The left release ends node height tracking before HandleMouseUp. The base handler runs
      // after it here, the reverse of the press order.
      DoStateChange({}, {tsNodeHeightTracking, tsNodeHeightTrackPending, tsLeftButtonDown});
      HandleMouseUp(Message, HitAt(Message));
      InheritedMessage(Message);
      break;
    case mbMiddle:
      DoStateChange({}, {tsMiddleButtonDown});
      if (FStates.Contains(tsWheelPanning) || FStates.Contains(tsWheelScrolling)) {
        // Without a move the view keeps following the pointer until the next click.
        if (FStates.Contains(tsWheelScrolling)) DoStateChange({}, {tsWheelPanning});
        else StopWheelPanning();
      } else {
        InheritedMessage(Message);
        if (selection.Contains(toMiddleClickSelect)) HandleMouseUp(Message, HitAt(Message));
      }
      break;
    case mbRight: {
      // A right release clears the menu-shown flag. A rubber band is cancelled only when the
      // control has a PopupMenu.
      DoStateChange({}, {tsRightButtonDown, tsPopupMenuShown});
      CancelHint();
      if (IsMouseSelecting() && PopupMenu) {
        DoStateChange({}, {tsDrawSelPending, tsDrawSelecting});
        Invalidate();
      }
      InheritedMessage(Message);
      const THitInfo hit = HitAt(Message);
      if (selection.Contains(toRightClickSelect)) HandleMouseUp(Message, hit);
      // Without a control menu, OnGetPopupMenu is asked. A control menu is shown by the base
      // WM_CONTEXTMENU handler, which MouseUp sends after this release.
      if (!PopupMenu)
        DoPopupMenu(hit.HitNode, hit.HitColumn, Point(LParamX(Message.LParam), LParamY(Message.LParam)));
      break;
    }
  }
}

void TBaseLazyTree::HandleButtonDblClickMessage(TMessage& Message, TMouseButton Button) {
  const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
  // The double-click state is set for the duration of the handlers below and cleared at the end.
  const TLazyTreeState state = Button == mbRight    ? tsRightDblClick
                               : Button == mbMiddle ? tsMiddleDblClick
                                                    : tsLeftDblClick;
  DoStateChange({state});
  InheritedMessage(Message);
  // A left double click always goes to HandleMouseDblClick; right and middle ones only with their
  // click-select option.
  const bool offered = Button == mbLeft || (Button == mbRight && selection.Contains(toRightClickSelect)) ||
                       (Button == mbMiddle && selection.Contains(toMiddleClickSelect));
  if (offered) HandleMouseDblClick(Message, HitAt(Message));
  DoStateChange({}, {state});
}

// WParam is the canvas to paint the client area on.
void TBaseLazyTree::HandlePrintClientMessage(TMessage& Message) {
  auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam);
  if (!canvas || ((Message.LParam & PRF_CHECKVISIBLE) && !Visible())) return;
  TRect window = ClientRect();
  // Moves the client rectangle into content coordinates. Example: FOffsetY -200 moves a top of 0
  // to 200.
  OffsetRect(window, FEffectiveOffsetX, -FOffsetY);
  PaintTree(*canvas, window, Point(0, 0),
            {poBackground, poDrawFocusRect, poDrawSelection, poDrawDropMark, poGridLines});
}

void TBaseLazyTree::HandleMouseMoveMessage(TMessage& Message) {
  HandleMouseMove(Message.Shift, LParamX(Message.LParam), LParamY(Message.LParam));
}

// ---------------------------------------------------------------- focus and modes

void TBaseLazyTree::ClearSearch() {
  FSearchBuffer.clear();
  FLastSearchNode = nullptr;
}

// Does nothing unless PendingState is set. Otherwise the pressed box goes back to its unpressed
// state with its checked state unchanged.
void TBaseLazyTree::CancelPendingCheck(TLazyTreeState PendingState) {
  if (!FStates.Contains(PendingState)) return;
  DoStateChange({}, {PendingState});
  if (!FCheckNode) return;
  FCheckNode->CheckState = UnpressedCheckState[FCheckNode->CheckState];
  InvalidateNode(FCheckNode);
  FCheckNode = nullptr;
}

void TBaseLazyTree::HandleKillFocusMessage(TMessage& Message) {
  InheritedMessage(Message);
  CancelHint();
  StopWheelPanning();
  // Five timers stop here; the change, structure-change, theme and scroll-bar timers keep running.
  for (int timer : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer}) StopTimer(timer);
  ClearSearch();
  DoStateChange({}, {tsEditPending, tsNodeHeightTracking, tsNodeHeightTrackPending, tsIncrementalSearching,
                     tsLeftButtonDown, tsMiddleButtonDown, tsOLEDragPending, tsRightButtonDown, tsScrolling,
                     tsScrollPending, tsVCLDragPending});
  // A check pressed by key and a rubber band would stay pending with the
  // key or button released elsewhere: both end here, changing nothing.
  CancelPendingCheck(tsKeyCheckPending);
  CancelPendingCheck(tsMouseCheckPending);
  if (IsMouseSelecting()) {
    DoStateChange({}, {tsDrawSelPending, tsDrawSelecting, tsClearPending, tsToggleFocusedSelection});
    SetMouseCapture(false);
  }
  // With nothing selected and ghosting on, only the focused row needs a repaint.
  if (FSelectionCount == 0 && TreeOptions().PaintOptions().Contains(toGhostedIfUnfocused)) {
    if (FFocusedNode) InvalidateNode(FFocusedNode);
  } else {
    Invalidate();
  }
}

void TBaseLazyTree::HandleSetFocusMessage(TMessage& Message) {
  InheritedMessage(Message);
  // The focus entering the tree may select a node.
  EnsureNodeSelected();
  // Repaints the whole tree except with nothing selected and ghosting on.
  if (!(FSelectionCount == 0 && TreeOptions().PaintOptions().Contains(toGhostedIfUnfocused))) Invalidate();
}

void TBaseLazyTree::HandleCancelModeMessage(TMessage& Message) {
  if (FStates.Contains(tsVCLDragging)) HandleDragCanceled();
  // Unlike losing the focus, this also stops the theme timer and releases the capture and any
  // scroll-bar press.
  for (int timer : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer, ThemeChangedTimer})
    StopTimer(timer);
  ClearSearch();
  DoStateChange({}, {tsClearPending, tsDrawSelPending, tsDrawSelecting, tsEditPending, tsIncrementalSearching,
                     tsOLEDragPending, tsVCLDragPending});
  const bool captured = MouseCapture();
  SetMouseCapture(false);
  FPressOnScrollBar = false;
  HandleScrollBarRelease();
  InheritedMessage(Message);
  // WM_CAPTURECHANGED goes through the tree's own message path, and only if the tree held the
  // capture.
  if (captured) Perform(WM_CAPTURECHANGED);
}

void TBaseLazyTree::HandleContextMenuMessage(TMessage& Message) {
  DoStateChange({}, {tsClearPending, tsEditPending, tsOLEDragPending, tsVCLDragPending});
  // When DoPopupMenu has already shown a menu for this click, the base handler does not show the
  // control's own.
  if (!FStates.Contains(tsPopupMenuShown)) InheritedMessage(Message);
}

// Asks OnGetPopupMenu for the node, then each ancestor below the root, until a menu comes back or
// the handler clears askParent. Without a node it asks once, with column -1.
TPopupMenu* TBaseLazyTree::DoGetPopupMenu(PLazyNode Node, TColumnIndex Column, TPoint Position) {
  TPopupMenu* menu = nullptr;
  if (!OnGetPopupMenu) return nullptr;
  bool askParent = true;
  if (!Node) {
    OnGetPopupMenu(this, nullptr, -1, Position, askParent, menu);
    return menu;
  }
  for (PLazyNode n = Node; n && n != FRoot && !menu && askParent; n = n->Parent)
    OnGetPopupMenu(this, n, Column, Position, askParent, menu);
  return menu;
}

void TBaseLazyTree::DoPopupMenu(PLazyNode Node, TColumnIndex Column, TPoint Position) {
  TPopupMenu* menu = DoGetPopupMenu(Node, Column, Position);
  if (!menu) return;
  // The flag keeps HandleContextMenuMessage from showing the control's menu as well. The edit
  // timer stops so a delayed edit does not start under the menu.
  DoStateChange({tsPopupMenuShown});
  StopTimer(EditTimer);
  menu->PopupComponent = this;
  const TPoint screen = ClientToScreen(Position);
  menu->Popup(screen.X, screen.Y);
}

// ---------------------------------------------------------------- timers

void TBaseLazyTree::HandleTimerMessage(TMessage& Message) {
  switch (int(Message.WParam)) {
    case ExpandTimer:
      DoDragExpand();
      break;
    case EditTimer:
      DoEdit();
      break;
    case ScrollTimer:
      if (FStates.Contains(tsScrollPending)) {
        CancelHint();
        // The first tick of a pending scroll restarts the timer at AutoScrollInterval and turns
        // the state into scrolling. Every tick scrolls.
        SetTimer(ScrollTimer, int(AutoScrollInterval));
        DoStateChange({tsScrolling}, {tsScrollPending});
      }
      DoTimerScroll();
      break;
    case ChangeTimer:
      // The timer fires once and stops itself; the change event follows only if it is still
      // pending.
      StopTimer(ChangeTimer);
      if (FStates.Contains(tsChangePending)) DoChange(FLastChangedNode);
      break;
    case StructureChangeTimer:
      StopTimer(StructureChangeTimer);
      if (FStates.Contains(tsStructureChangePending))
        DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
      break;
    case SearchTimer:
      // The search timeout ends the incremental search and empties its buffer.
      DoStateChange({}, {tsIncrementalSearching});
      StopTimer(SearchTimer);
      ClearSearch();
      break;
    case ThemeChangedTimer:
      StopTimer(ThemeChangedTimer);
      RecreateWnd();
      break;
    case ScrollBarTimer:
      HandleScrollBarRepeat();
      break;
    default:
      break;
  }
  // The base handler sees every timer message after the tree's handling.
  InheritedMessage(Message);
}

void TBaseLazyTree::DoDragExpand() {
  // The expand timer fires once; the drop target expands only if it is collapsed and has children.
  StopTimer(ExpandTimer);
  if (FDropTargetNode && !FDropTargetNode->States.Contains(vsExpanded) &&
      FDropTargetNode->States.Contains(vsHasChildren))
    ToggleNode(FDropTargetNode);
}

void TBaseLazyTree::ThemeChanged() { Perform(WM_THEMECHANGED); }

void TBaseLazyTree::HandleThemeChangedMessage(TMessage& /*Message*/) {
  if (TreeOptions().PaintOptions().Contains(toThemeAware)) DoStateChange({tsUseThemes});
  else DoStateChange({}, {tsUseThemes});
  // A change of the tree's own making does not re-create the window.
  if (!FChangingTheme) SetTimer(ThemeChangedTimer, 500);
  // Reset after every message, so the flag covers a single theme change.
  FChangingTheme = false;
}

// ---------------------------------------------------------------- scrolling

// The scroll-bar code comes in WParam and the track position in LParam; the
// bar's position is the effective offset, its line and page steps move the
// content as the bar's arrows point.
void TBaseLazyTree::HandleHScrollMessage(TMessage& Message) {
  // Example: client 400 with 100 of fixed columns gives a page of 300.
  const int increment = FScrollBarOptions->HorizontalIncrement();
  const int page = ClientWidth() - FHeader->Columns().GetVisibleFixedWidth();  // the fixed area stays
  switch (int(Message.WParam)) {
    case SB_LINEUP:
      SetOffsetX(OffsetXMovedBy(increment));
      break;
    case SB_LINEDOWN:
      SetOffsetX(OffsetXMovedBy(-increment));
      break;
    case SB_PAGEUP:
      SetOffsetX(OffsetXMovedBy(page));
      break;
    case SB_PAGEDOWN:
      SetOffsetX(OffsetXMovedBy(-page));
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      DoStateChange({tsThumbTracking});
      // OffsetXOf turns the bar's track position into an offset. tsThumbTracking stays set until
      // SB_ENDSCROLL.
      SetOffsetX(OffsetXOf(int(Message.LParam)));
      break;
    case SB_TOP:
      SetOffsetX(0);
      break;
    case SB_BOTTOM:
      SetOffsetX(-int(FRangeX));
      break;
    case SB_ENDSCROLL:
      DoStateChange({}, {tsThumbTracking});
      UpdateHorizontalScrollBar(false);
      break;
    default:
      break;
  }
  Message.Result = 0;
}

void TBaseLazyTree::HandleVScrollMessage(TMessage& Message) {
  const int increment = FScrollBarOptions->VerticalIncrement();
  switch (int(Message.WParam)) {
    case SB_LINEUP:
      SetOffsetY(FOffsetY + increment);
      break;
    case SB_LINEDOWN:
      SetOffsetY(FOffsetY - increment);
      break;
    case SB_PAGEUP:
      SetOffsetY(FOffsetY + ClientHeight());
      break;
    case SB_PAGEDOWN:
      SetOffsetY(FOffsetY - ClientHeight());
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      DoStateChange({tsThumbTracking});
      // The vertical bar's position is the negated offset.
      SetOffsetY(-int(Message.LParam));
      break;
    case SB_TOP:
      SetOffsetY(0);
      break;
    case SB_BOTTOM:
      SetOffsetY(-int(FRoot->TotalHeight));
      break;
    case SB_ENDSCROLL:
      DoStateChange({}, {tsThumbTracking});
      UpdateScrollBars(true);
      Invalidate();
      break;
    default:
      break;
  }
  Message.Result = 0;
}

void TBaseLazyTree::HandleMouseWheelMessage(TMessage& Message) {
  StopWheelPanning();
  InheritedMessage(Message);
  // Stops when the base handler reported the wheel as handled.
  if (Message.Result != 0) return;
  Message.Result = 1;
  // The wheel delta comes in units of 120 per notch. Example: delta 240, 3 lines, default height
  // 18: 2 × 3 × 18 = 108 pixels.
  const double factor = double(int(Message.WParam)) / 120.0;
  const int lines = WheelScrollLines();
  const TShiftState shift = Message.Shift;
  // Scrolls vertically when the content is taller than the client and Shift is not held; otherwise
  // it scrolls sideways.
  if (int(FRangeY) > ClientHeight() && !(shift & ssShift)) {
    double amount;
    // Ctrl, or a line count of -1, scrolls a page per notch.
    if ((shift & ssCtrl) || lines == -1) amount = ClientHeight() * factor;
    else amount = double(lines) * factor * double(FDefaultNodeHeight);
    SetOffsetY(FOffsetY + int(amount));
  } else {
    double amount;
    if ((shift & ssCtrl) || lines == -1)
      amount = (ClientWidth() - FHeader->Columns().GetVisibleFixedWidth()) * factor;
    else amount = double(ScrollWidth()) * lines * factor;
    SetOffsetX(OffsetXMovedBy(int(amount)));
  }
}

// ---------------------------------------------------------------- pointer, cursor, size

void TBaseLazyTree::HandleMouseLeaveMessage(TMessage& Message) {
  FLastHintRect = TRect{};
  DoStateChange({}, {tsHint});
  if (!FStates.Contains(tsWheelPanning) && !FStates.Contains(tsWheelScrolling)) {
    // Auto scrolling stops when the pointer leaves, except while wheel panning.
    StopTimer(ScrollTimer);
    DoStateChange({}, {tsScrolling, tsScrollPending});
  }
  if (FCurrentHotNode) {
    PLazyNode old = FCurrentHotNode;
    DoHotChange(old, nullptr);
    if (TreeOptions().PaintOptions().Contains(toHotTrack) ||
        TreeOptions().MiscOptions().Contains(toCheckSupport))
      InvalidateNode(old);
    FCurrentHotNode = nullptr;
  }
  FCurrentHotColumn = NoColumn;
  FHotNodeButtonHit = false;
  TLazyTreeColumns& columns = FHeader->Columns();
  // The header repaints only if it showed a hover or a pressed column.
  if (columns.HoverIndex != NoColumn || columns.DownIndex != NoColumn) FHeader->Invalidate(nullptr);
  columns.HoverIndex = columns.DownIndex = NoColumn;
  columns.CheckBoxHit = false;
  InheritedMessage(Message);
}

void TBaseLazyTree::HandleSetCursorMessage(TMessage& Message) {
  Message.Result = 1;
  // While wheel panning the message is answered without setting a cursor.
  if (FStates.Contains(tsWheelPanning) || FStates.Contains(tsWheelScrolling)) return;
  TCursor cursor = crDefault;
  bool splitter = false;
  if (TreeOptions().MiscOptions().Contains(toNodeHeightResize)) {
    THitInfo hit = HitAt(Message);
    if (hit.HitNode &&
        (hit.HitPositions.Contains(hiUpperSplitter) || hit.HitPositions.Contains(hiLowerSplitter))) {
      PLazyNode node =
          hit.HitPositions.Contains(hiUpperSplitter) ? GetPreviousVisible(hit.HitNode, true) : hit.HitNode;
      if (CanSplitterResizeNode(hit.HitPoint, node, hit.HitColumn)) {
        cursor = TCursor(kCursorVSplit);
        splitter = true;
      }
    }
  }
  if (!splitter) {
    // HotCursor applies only with hot tracking, a hot node and a HotCursor other than crDefault.
    // OnGetCursor may still change the result.
    if (TreeOptions().PaintOptions().Contains(toHotTrack) && FCurrentHotNode && HotCursor != crDefault)
      cursor = HotCursor;
    else cursor = Cursor();
  }
  ShowCursor(DoGetCursor(cursor));
}

TCursor TBaseLazyTree::DoGetCursor(TCursor Cursor) {
  if (OnGetCursor) OnGetCursor(this, Cursor);
  return Cursor;
}

void TBaseLazyTree::HandleSizeMessage(TMessage& Message) {
  InheritedMessage(Message);
  EnsureWindow();
  // Skipped before the window exists, while it is being created, at zero height, and when
  // re-entered while sizing.
  if (!FWindowCreated || FStates.Contains(tsSizing) || FStates.Contains(tsWindowCreating) ||
      ClientHeight() <= 0)
    return;
  DoStateChange({tsSizing});
  plat::TScopeGuard sized([this] { DoStateChange({}, {tsSizing}); });
  UpdateHeaderRect();
  FHeader->UpdateSpringColumns();
  FHeader->HandleSize();
  UpdateScrollBars(true);
  if (FStates.Contains(tsEditing)) UpdateEditBounds();
}

void TBaseLazyTree::HandleFontChangedMessage(TMessage& /*Message*/) {
  if (!IsLoading() && TreeOptions().AutoOptions().Contains(toAutoChangeScale)) {
    // Measures the new font on a 1×1 bitmap. The default node height only grows: a text height of
    // 20 over 18 gives 20, and a smaller one changes nothing.
    TBitmap probe(1, 1);
    probe.Canvas().Font.Assign(Font());
    const int height = probe.Canvas().TextHeight("Tg");
    if (height > int(FDefaultNodeHeight)) SetDefaultNodeHeight(uint32_t(height));
  }
}

void TBaseLazyTree::BiDiModeChanged() {
  // Only sent once the header exists, since the handler uses it.
  if (FHeader) Perform(CM_BIDIMODECHANGED);
}

void TBaseLazyTree::HandleBiDiModeChangedMessage(TMessage& /*Message*/) {
  // The horizontal position is kept as a distance from the reading start.
  FEffectiveOffsetX = std::max(0, EffectiveOffsetOf(FOffsetX));
  if (TreeOptions().AutoOptions().Contains(toAutoBidiColumnOrdering))
    FHeader->Columns().ArrangeForBiDi(UseRightToLeftAlignment());
  // Columns that follow the tree's direction take it.
  TMessage parentChanged{CM_PARENTBIDIMODECHANGED, 0, 0, 0};
  FHeader->HandleMessage(parentChanged);
  FHeader->Invalidate(nullptr);
  // The vertical scroll bar changes sides with the direction.
  UpdateHeaderRect();
}

// ---------------------------------------------------------------- the tree-view protocol

void TBaseLazyTree::HandleGetNextItemMessage(TMessage& Message) {
  // WParam selects the relation and LParam holds the node. Codes 1–4, 6 and 7 need a node and give
  // null without one. An unknown code also gives null.
  auto node = reinterpret_cast<PLazyNode>(Message.LParam);
  PLazyNode result = nullptr;
  switch (int(Message.WParam)) {
    case 0:
      result = GetFirst();
      break;
    case 1:
      if (node) result = GetNextSibling(node);
      break;
    case 2:
      if (node) result = GetPreviousSibling(node);
      break;
    case 3:
      if (node) result = GetNodeParent(node);
      break;
    case 4:
      if (node) result = GetFirstChild(node);
      break;
    case 5:
      result = GetFirstVisible(nullptr, true);
      break;
    case 6:
      if (node) result = GetNextVisible(node, true);
      break;
    case 7:
      if (node) result = GetPreviousVisible(node, true);
      break;
    case 8:
      result = FDropTargetNode;
      break;
    case 9:
      result = FFocusedNode;
      break;
    case 10:
      result = GetLastVisible(nullptr, true);
      break;
    default:
      break;
  }
  Message.Result = reinterpret_cast<intptr_t>(result);
}

void TBaseLazyTree::HandleGetItemMessage(TMessage& Message) {
  auto* item = reinterpret_cast<TTVItem*>(Message.LParam);
  Message.Result = 0;
  // Needs TVIF_HANDLE and a node. Result is 1 from then on, and each mask bit fills only its own
  // fields.
  if (!item || !(item->Mask & TVIF_HANDLE) || !item->Item) return;
  Message.Result = 1;
  PLazyNode node = item->Item;
  if (item->Mask & TVIF_CHILDREN) item->Children = int(node->ChildCount);
  if (item->Mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
    bool ghosted = false;
    int index = -1;
    DoGetImageIndex(node, ikNormal, NoColumn, ghosted, index);
    item->Image = index;
    index = -1;
    DoGetImageIndex(node, ikSelected, NoColumn, ghosted, index);
    item->SelectedImage = index;
  }
  if (item->Mask & TVIF_STATE) {
    item->StateMask = 0xFF2F;
    uint32_t state = 0;
    if (node == FFocusedNode) state |= TVIS_FOCUSED;
    if (node->States.Contains(vsSelected)) state |= TVIS_SELECTED;
    if (node->States.Contains(vsCutOrCopy)) state |= TVIS_CUT;
    if (node == FDropTargetNode) state |= TVIS_DROPHILITED;
    if (node->States.Contains(vsExpanded)) state |= TVIS_EXPANDED;
    bool ghosted = false;
    int stateImage = -1, overlay = -1;
    DoGetImageIndex(node, ikState, NoColumn, ghosted, stateImage);
    DoGetImageIndex(node, ikOverlay, NoColumn, ghosted, overlay);
    // Both images go in as index + 1 in four-bit fields, so -1 becomes 0. Example: state image 2
    // gives 3 << 12.
    state |= uint32_t((stateImage + 1) & 0xF) << 12;
    state |= uint32_t((overlay + 1) & 0xF) << 8;
    item->State = state;
  }
  if ((item->Mask & TVIF_TEXT) && item->Text && item->TextMax > 0) {
    TFont font;
    font.Assign(Font());
    TRect r{};
    std::string text;
    GetTextInfo(node, NoColumn, font, r, text);
    // Text is cut to TextMax - 1 bytes and terminated: TextMax 5 with "Folder" gives "Fold".
    const size_t n = std::min(text.size(), size_t(item->TextMax - 1));
    std::memcpy(item->Text, text.data(), n);
    item->Text[n] = '\0';
  }
}

void TBaseLazyTree::HandleGetItemRectMessage(TMessage& Message) {
  auto* buffer = reinterpret_cast<TRect*>(Message.LParam);
  Message.Result = 0;
  if (!buffer) return;
  PLazyNode node;
  // On input, the buffer's first bytes hold the node pointer; a visible node's rectangle then
  // replaces them. Result is 0 for a hidden node.
  std::memcpy(&node, buffer, sizeof node);
  if (!node || node == FRoot) return;
  const bool visible = GetVisible(node);
  Message.Result = visible ? 1 : 0;
  if (visible) *buffer = GetDisplayRect(node, NoColumn, Message.WParam != 0);
}

// Returns an empty rectangle and empty text, so HandleGetItemMessage copies an empty string.
void TBaseLazyTree::GetTextInfo(PLazyNode /*Node*/, TColumnIndex /*Column*/, TFont& /*AFont*/, TRect& R,
                                std::string& Text) {
  R = TRect{};
  Text.clear();
}
