#pragma once
// The messages of the tree's window: one record and the numbers the tree
// answers. The platform delivers input as the control's stages; the tree
// turns each stage into its message so that every path (and a test that
// sends a message the platform never sends, such as a scroll-bar code) goes
// through the one window procedure.
#include <cstdint>

#include "platform/gfx/geometry.h"
#include "platform/gfx/keys.h"

struct TMessage {
  uint32_t Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
  // The keys and buttons held (the window system's keyboard state).
  TShiftState Shift = 0;
};

// A point packed into LParam as the window system packs it (signed 16-bit halves).
inline intptr_t PointToLParam(int X, int Y) { return intptr_t((uint32_t(uint16_t(Y)) << 16) | uint16_t(X)); }
inline int LParamX(intptr_t L) { return int(int16_t(uint16_t(L & 0xFFFF))); }
inline int LParamY(intptr_t L) { return int(int16_t(uint16_t((L >> 16) & 0xFFFF))); }

inline constexpr uint32_t WM_SIZE = 0x0005, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A,
                          WM_PAINT = 0x000F, WM_ERASEBKGND = 0x0014, WM_CANCELMODE = 0x001F,
                          WM_SETCURSOR = 0x0020, WM_CONTEXTMENU = 0x007B, WM_NCHITTEST = 0x0084,
                          WM_GETDLGCODE = 0x0087, WM_NCLBUTTONDOWN = 0x00A1, WM_NCRBUTTONDOWN = 0x00A4,
                          WM_NCMBUTTONDOWN = 0x00A7, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
                          WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115, WM_MOUSEMOVE = 0x0200,
                          WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
                          WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206,
                          WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209,
                          WM_THEMECHANGED = 0x031A, WM_PRINTCLIENT = 0x0318, WM_APP = 0x8000;
// The edit messages and the accessibility request (OBJID_CLIENT in LParam).
inline constexpr uint32_t WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302, WM_GETOBJECT = 0x003D;
inline constexpr intptr_t OBJID_CLIENT = -4;
// The mouse over the header band (screen points).
inline constexpr uint32_t WM_NCMOUSEMOVE = 0x00A0, WM_NCLBUTTONUP = 0x00A2, WM_NCLBUTTONDBLCLK = 0x00A3,
                          WM_NCRBUTTONUP = 0x00A5, WM_NCRBUTTONDBLCLK = 0x00A6, WM_NCMBUTTONUP = 0x00A8,
                          WM_NCMBUTTONDBLCLK = 0x00A9;
// WM_PRINTCLIENT: nothing for a hidden window.
inline constexpr intptr_t PRF_CHECKVISIBLE = 0x1;
// The control framework's notifications.
inline constexpr uint32_t CM_BASE = 0xB000, CM_ENABLEDCHANGED = CM_BASE + 12, CM_COLORCHANGED = CM_BASE + 13,
                          CM_PARENTFONTCHANGED = CM_BASE + 8, CM_PARENTBIDIMODECHANGED = CM_BASE + 61,
                          CM_FONTCHANGED = CM_BASE + 14, CM_CTL3DCHANGED = CM_BASE + 16,
                          CM_HINTSHOW = CM_BASE + 48, CM_HINTSHOWPAUSE = CM_BASE + 76,
                          CM_MOUSEENTER = CM_BASE + 19, CM_MOUSELEAVE = CM_BASE + 20,
                          CM_SYSCOLORCHANGE = CM_BASE + 25, CM_BIDIMODECHANGED = CM_BASE + 60,
                          CM_BORDERCHANGED = CM_BASE + 59, CM_MOUSEWHEEL = CM_BASE + 67,
                          CM_STYLECHANGED = CM_BASE + 83, CM_TREE_PROBE = CM_BASE + 2000,
                          CM_UPDATE_SCROLLBARS = CM_BASE + 2050;
// The common tree-view protocol answered for accessibility tools.
inline constexpr uint32_t TVM_GETITEMRECT = 0x1104, TVM_GETNEXTITEM = 0x110A, TVM_GETITEMW = 0x113E;
inline constexpr uint32_t TVIF_TEXT = 0x1, TVIF_IMAGE = 0x2, TVIF_STATE = 0x8, TVIF_HANDLE = 0x10,
                          TVIF_SELECTEDIMAGE = 0x20, TVIF_CHILDREN = 0x40;
inline constexpr uint32_t TVIS_FOCUSED = 0x1, TVIS_SELECTED = 0x2, TVIS_CUT = 0x4, TVIS_DROPHILITED = 0x8,
                          TVIS_EXPANDED = 0x20;
// Scroll-bar codes and bars.
inline constexpr int SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
                     SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8;
inline constexpr int SB_HORZ = 0, SB_VERT = 1;
inline constexpr intptr_t DLGC_WANTARROWS = 0x1, DLGC_WANTTAB = 0x2, DLGC_WANTCHARS = 0x80;
inline constexpr intptr_t HTBORDER = 18, HTHSCROLL = 6, HTVSCROLL = 7, HTTRANSPARENT = -1;
// Window styles the tree chooses.
inline constexpr uint32_t WS_BORDER = 0x00800000, WS_THICKFRAME = 0x00040000, WS_HSCROLL = 0x00100000,
                          WS_VSCROLL = 0x00200000, WS_CLIPCHILDREN = 0x02000000, WS_CLIPSIBLINGS = 0x04000000,
                          WS_EX_CLIENTEDGE = 0x200, CS_VREDRAW = 0x1, CS_HREDRAW = 0x2;
// The system's frame sizes.
inline constexpr int SM_CXEDGE = 2, SM_CYEDGE = 2, SM_CXDLGFRAME = 3, SM_CYDLGFRAME = 3;
// The system's scroll bars: the bar's thickness, its arrow buttons' length, the shortest thumb.
inline constexpr int SM_CXVSCROLL = 16, SM_CYHSCROLL = 16, SM_CYVTHUMB = 16, SM_CXHTHUMB = 16, kMinThumbLength = 8;
// The window moves, its placement changed, its frame is painted, the mouse
// capture went elsewhere.
inline constexpr uint32_t WM_MOVE = 0x0003, WM_WINDOWPOSCHANGED = 0x0047, WM_NCPAINT = 0x0085,
                          WM_CAPTURECHANGED = 0x0215;
// A scroll bar's information: the parts asked for, its objects and states.
inline constexpr uint32_t SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_TRACKPOS = 0x10,
                          SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
inline constexpr int32_t OBJID_HSCROLL = -6, OBJID_VSCROLL = -5;
inline constexpr uint32_t STATE_SYSTEM_UNAVAILABLE = 0x1, STATE_SYSTEM_INVISIBLE = 0x8000;
struct TScrollInfo {
  uint32_t fMask = 0;
  int nMin = 0, nMax = 0;
  uint32_t nPage = 0;
  int nPos = 0, nTrackPos = 0;
};
// rcScrollBar in screen coordinates; the thumb's start and end from the bar's top (left).
struct TScrollBarInfo {
  TRect rcScrollBar{};
  int dxyLineButton = 0, xyThumbTop = 0, xyThumbBottom = 0;
  uint32_t rgstate = 0;
};
