/*
 * Paints the tree's scroll bars in the tree's own colours on two child windows laid over the
 * system bars, and drives their element states from the mouse. Each size, move or update message
 * reads the system bar geometry into rectangles, places the windows over them and invalidates
 * them. Each window's paint calls back into the hook, which draws track, thumb and arrows into a
 * bitmap. The mouse handlers share the per-element states and the drag fields: a press on the
 * thumb starts a drag, later moves turn into scroll positions, and a release or lost capture ends
 * it.
 */
#include "controls/tree/vcl_style_scroll_bars.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/drawing/color_routines.h"
#include "controls/drawing/theme_services.h"
#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/ui/mouse_transparency.h"

namespace {

// Each element's states follow its normal value in the order normal, hot, pressed, disabled, so a
// state is its normal plus 0 to 3. NormalOf needs every normal value to be a multiple of four: a
// normal of 8 pressed is 10, and 10 - 10 % 4 gives back 8.
bool IsHot(TThemedScrollBar State, TThemedScrollBar Normal) { return State == TThemedScrollBar(Normal + 1); }
bool IsPressed(TThemedScrollBar State, TThemedScrollBar Normal) { return State == TThemedScrollBar(Normal + 2); }
TThemedScrollBar Hot(TThemedScrollBar Normal) { return TThemedScrollBar(Normal + 1); }
TThemedScrollBar Pressed(TThemedScrollBar Normal) { return TThemedScrollBar(Normal + 2); }
TThemedScrollBar Disabled(TThemedScrollBar Normal) { return TThemedScrollBar(Normal + 3); }
// The normal state of the element a state belongs to.
TThemedScrollBar NormalOf(TThemedScrollBar State) { return TThemedScrollBar(State - State % 4); }

// Normal and hot follow the pointer; a pressed element keeps its look. True when the state changed.
bool FollowHot(TThemedScrollBar& State, TThemedScrollBar Normal, bool Over) {
  if (IsPressed(State, Normal)) return false;
  const TThemedScrollBar wanted = Over ? Hot(Normal) : Normal;
  if (State == wanted) return false;
  State = wanted;
  return true;
}

void ArrowGlyph(TCanvas& Canvas, TThemedScrollBar Normal, const TRect& R, TColor Color) {
  const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  // Half is a quarter of the shorter side, at least 2. A 17 by 17 button gives half 4, so the up
  // arrow's base lies 2 below the centre and its tip 3 above it.
  const int half = std::max(2, std::min(R.Width(), R.Height()) / 4);
  std::vector<TPoint> pts;
  switch (Normal) {
    case tsArrowBtnUpNormal:
      pts = {Point(cx - half, cy + half / 2), Point(cx + half, cy + half / 2), Point(cx, cy - half / 2 - 1)};
      break;
    case tsArrowBtnDownNormal:
      pts = {Point(cx - half, cy - half / 2), Point(cx + half, cy - half / 2), Point(cx, cy + half / 2 + 1)};
      break;
    case tsArrowBtnLeftNormal:
      pts = {Point(cx + half / 2, cy - half), Point(cx + half / 2, cy + half), Point(cx - half / 2 - 1, cy)};
      break;
    // Anything not up, down or left is drawn as a right arrow.
    default:
      pts = {Point(cx - half / 2, cy - half), Point(cx - half / 2, cy + half), Point(cx + half / 2 + 1, cy)};
      break;
  }
  Canvas.Brush.Color = Color;
  Canvas.Pen.Color = Color;
  Canvas.Polygon(pts);
}

}  // namespace

// Made on each call, so that a change of the system's colours shows at the next paint.
TColorTones ScrollBarStyleTones() {
  // ColorToRGB turns system colour names into plain values before blending.
  const TColor face = ColorToRGB(clBtnFace), shadow = ColorToRGB(clBtnShadow);
  const TColor highlight = ColorToRGB(clHighlight), text = ColorToRGB(clBtnText);
  TColorTones t;
  t.Background = {BlendColors(face, ColorToRGB(clWindow), 70), face, text};
  t.Foreground = {BlendColors(shadow, face, 45), shadow, text};
  t.Hover = {BlendColors(shadow, face, 75), ScaleColorPercent(shadow, -20), text};
  t.Selected = {BlendColors(highlight, shadow, 60), highlight, ColorToRGB(clHighlightText)};
  // The disabled tone repeats the track's fill colour and differs only by the gray text colour, so
  // a disabled arrow shows just a gray glyph on the track.
  t.Disabled = {t.Background.BrushColor, t.Background.BrushColor, ColorToRGB(clGrayText)};
  return t;
}

void DrawScrollBarElement(TCanvas& Canvas, TThemedScrollBar Element, const TRect& R) {
  // Empty or inverted rectangles, such as a track squeezed out by its two buttons, draw nothing.
  if (R.Width() <= 0 || R.Height() <= 0) return;
  const TColorTones tones = ScrollBarStyleTones();
  const TThemedScrollBar normal = NormalOf(Element);
  // The offset is 0 for normal, 1 for hot, 2 for pressed and 3 for disabled, and the tone is
  // picked from it.
  const int state = Element - normal;
  const TColorTone& tone = state == 1   ? tones.Hover
                           : state == 2 ? tones.Selected
                           : state == 3 ? tones.Disabled
                                        : tones.Foreground;
  switch (normal) {
    // The track ignores the state and fills with the background brush.
    case tsUpperTrackHorzNormal:
    case tsUpperTrackVertNormal:
      Canvas.Brush.Color = tones.Background.BrushColor;
      Canvas.FillRect(R);
      break;
    case tsThumbBtnHorzNormal:
    case tsThumbBtnVertNormal: {
      // A bar narrower than the track, framed in the tone's border colour.
      TRect r = R;
      // A vertical thumb loses 2 pixels on the left and right, a horizontal one on the top and
      // bottom. On a 17 pixel wide bar the thumb is 13 wide.
      if (normal == tsThumbBtnVertNormal) InflateRect(r, -2, 0);
      else InflateRect(r, 0, -2);
      Canvas.Brush.Color = tone.BrushColor;
      Canvas.FillRect(r);
      Canvas.Brush.Color = tone.BorderColor;
      Canvas.FrameRect(r);
      break;
    }
    default:
      // Arrow buttons: a normal or disabled one shows the track behind its arrow.
      Canvas.Brush.Color = state == 1 || state == 2 ? tone.BrushColor : tones.Background.BrushColor;
      Canvas.FillRect(R);
      ArrowGlyph(Canvas, normal, R, tone.TextColor);
      break;
  }
}

// ---------------------------------------------------------------- the overlay window

TVclStyleScrollBarsHook::TVclStyleScrollBarWindow::TVclStyleScrollBarWindow(TBaseLazyTree* ATree,
                                                                            TVclStyleScrollBarsHook* AOwner,
                                                                            bool AVertical)
    : TCustomControl(ATree), FScrollBarWindowOwner(AOwner), FScrollBarVertical(AVertical) {
  // Every mouse message goes to the tree below, whose scroll bar lies under the window.
  SetMouseTransparent(*this, true);
  // Stays hidden until PlaceScrollBarWindows finds its bar visible and shows it.
  SetVisible(false);
}

TVclStyleScrollBarsHook::TVclStyleScrollBarWindow::~TVclStyleScrollBarWindow() = default;

void TVclStyleScrollBarsHook::TVclStyleScrollBarWindow::Paint() {
  // A window whose owner is gone paints nothing.
  if (!FScrollBarWindowOwner) return;
  if (FScrollBarVertical) FScrollBarWindowOwner->PaintVertScrollBar(Canvas());
  else FScrollBarWindowOwner->PaintHorzScrollBar(Canvas());
}

// ---------------------------------------------------------------- the hook

TVclStyleScrollBarsHook::TVclStyleScrollBarsHook(TBaseLazyTree* AControl)
    : TMouseTrackControlStyleHook(AControl) {
  FVertScrollBarWindow = std::make_unique<TVclStyleScrollBarWindow>(AControl, this, true);
  FHorzScrollBarWindow = std::make_unique<TVclStyleScrollBarWindow>(AControl, this, false);
}

TVclStyleScrollBarsHook::~TVclStyleScrollBarsHook() {
  // The windows' link back to the hook is cut before they are destroyed, so no paint can reach a
  // half-destroyed hook.
  FVertScrollBarWindow->SetScrollBarWindowOwner(nullptr);
  FHorzScrollBarWindow->SetScrollBarWindowOwner(nullptr);
  FVertScrollBarWindow.reset();
  FHorzScrollBarWindow.reset();
}

bool TVclStyleScrollBarsHook::BarVisible(int Bar) const {
  // The visible flags are the ones ComputeScrollBarRects read from the system bar info, so they
  // are as fresh as the last computation.
  return (Bar == SB_VERT ? FVertScrollBarWindow : FHorzScrollBarWindow)->ScrollBarVisible();
}
bool TVclStyleScrollBarsHook::BarEnabled(int Bar) const {
  return BarVisible(Bar) && (Bar == SB_VERT ? FVertScrollBarWindow : FHorzScrollBarWindow)->ScrollBarEnabled();
}

// With a border (and a client edge) the rectangles and the points move alike,
// so that both name the same pixels.
TPoint TVclStyleScrollBarsHook::BorderOffset() const {
  const TCreateParams& params = Control()->CreateParams();
  // A client edge is checked first and wins over a plain border.
  if ((params.ExStyle & WS_EX_CLIENTEDGE) != 0) return Point(SM_CXEDGE, SM_CYEDGE);
  if ((params.Style & WS_BORDER) != 0) return Point(1, 1);
  return Point(0, 0);
}

TPoint TVclStyleScrollBarsHook::MessagePoint(const TMessage& Message) const {
  TPoint p = Point(LParamX(Message.LParam), LParamY(Message.LParam));
  // Non-client messages carry screen coordinates and client messages carry client ones. Both end
  // in client coordinates shifted by the border offset, the space the bar rectangles use.
  const bool nonClient = Message.Msg >= WM_NCMOUSEMOVE && Message.Msg <= WM_NCMBUTTONDBLCLK;
  if (nonClient) p = Control()->ScreenToClient(p);
  const TPoint offset = BorderOffset();
  return Point(p.X + offset.X, p.Y + offset.Y);
}

bool TVclStyleScrollBarsHook::InHeader(TPoint P) const {
  const TPoint offset = BorderOffset();
  const TLTHeader& header = Control()->Header();
  // The header tests unshifted client points, so the border offset comes off again. A hidden
  // header never claims a point.
  return header.Options().Contains(hoVisible) && header.InHeader(Point(P.X - offset.X, P.Y - offset.Y));
}

void TVclStyleScrollBarsHook::ComputeScrollBarRects() {
  const TPoint offset = BorderOffset();
  const auto compute = [&](int32_t Object, TVclStyleScrollBarWindow& Window, TRect& Bar, TRect& Up, TRect& Down,
                           TRect& Track) {
    TScrollBarInfo info;
    // The system reports the bar in screen coordinates, together with its invisible and
    // unavailable flags.
    Control()->GetScrollBarInfo(Object, info);
    Window.SetScrollBarVisible((info.rgstate & STATE_SYSTEM_INVISIBLE) == 0);
    Window.SetScrollBarEnabled((info.rgstate & STATE_SYSTEM_UNAVAILABLE) == 0);
    // For a hidden bar the rectangles keep their last values; readers check the visible flag
    // before using them.
    if (!Window.ScrollBarVisible()) return;
    const TPoint topLeft = Control()->ScreenToClient(Point(info.rcScrollBar.Left, info.rcScrollBar.Top));
    Bar = Rect(topLeft.X, topLeft.Y, topLeft.X + info.rcScrollBar.Width(), topLeft.Y + info.rcScrollBar.Height());
    OffsetRect(Bar, offset.X, offset.Y);
    Up = Down = Track = Bar;
    if (Object == OBJID_VSCROLL) {
      // The arrow buttons take one thumb size at each end and the track gets the rest. With size
      // 17 on a bar 200 high, up is 0 to 17, down is 183 to 200 and the track is 17 to 183.
      const int size = SM_CYVTHUMB;
      Down.Top = Down.Bottom - size;
      Up.Bottom = Up.Top + size;
      Track.Top += size;
      Track.Bottom -= size;
    } else {
      const int size = SM_CXHTHUMB;
      Down.Left = Down.Right - size;
      Up.Right = Up.Left + size;
      Track.Left += size;
      Track.Right -= size;
    }
  };
  compute(OBJID_VSCROLL, *FVertScrollBarWindow, FVertScrollBarRect, FVertScrollBarUpButtonRect,
          FVertScrollBarDownButtonRect, FVertScrollBarSliderTrackRect);
  compute(OBJID_HSCROLL, *FHorzScrollBarWindow, FHorzScrollBarRect, FHorzScrollBarUpButtonRect,
          FHorzScrollBarDownButtonRect, FHorzScrollBarSliderTrackRect);
}

TRect TVclStyleScrollBarsHook::ThumbRect(int Bar) const {
  const bool vertical = Bar == SB_VERT;
  // A disabled bar has no thumb. The empty rectangle contains no point, so hit tests against it
  // fail.
  if (!BarEnabled(Bar)) return TRect{};
  TScrollBarInfo info;
  Control()->GetScrollBarInfo(vertical ? OBJID_VSCROLL : OBJID_HSCROLL, info);
  const TPoint topLeft = Control()->ScreenToClient(Point(info.rcScrollBar.Left, info.rcScrollBar.Top));
  TRect r = Rect(topLeft.X, topLeft.Y, topLeft.X + info.rcScrollBar.Width(), topLeft.Y + info.rcScrollBar.Height());
  if (vertical) {
    // xyThumbTop and xyThumbBottom are distances from the bar's start. A bar at y 50 with 17 and
    // 60 gives a thumb from 67 to 110.
    r.Bottom = r.Top + info.xyThumbBottom;
    r.Top += info.xyThumbTop;
  } else {
    r.Right = r.Left + info.xyThumbBottom;
    r.Left += info.xyThumbTop;
  }
  const TPoint offset = BorderOffset();
  OffsetRect(r, offset.X, offset.Y);
  return r;
}

TRect TVclStyleScrollBarsHook::GetVertThumbRect() const { return ThumbRect(SB_VERT); }
TRect TVclStyleScrollBarsHook::GetHorzThumbRect() const { return ThumbRect(SB_HORZ); }

void TVclStyleScrollBarsHook::PlaceScrollBarWindows() {
  // The windows are the tree's children, placed in its client coordinates:
  // the bar rectangles without the border adjustment. The vertical window
  // reaches down over the corner beside a horizontal bar.
  const TPoint offset = BorderOffset();
  const auto place = [&](TVclStyleScrollBarWindow& Window, bool Shown, TRect R) {
    if (!Shown) {
      Window.SetVisible(false);
      return;
    }
    OffsetRect(R, -offset.X, -offset.Y);
    Window.SetBounds(R.Left, R.Top, R.Width(), R.Height());
    // A window is brought to front only when newly shown, so moves and resizes leave the z-order
    // alone.
    if (!Window.Visible()) {
      Window.SetVisible(true);
      Window.BringToFront();
    }
  };
  TRect vertical = FVertScrollBarRect;
  if (BarVisible(SB_HORZ)) vertical.Bottom += FHorzScrollBarRect.Height();
  place(*FVertScrollBarWindow, BarVisible(SB_VERT), vertical);
  place(*FHorzScrollBarWindow, BarVisible(SB_HORZ), FHorzScrollBarRect);
}

void TVclStyleScrollBarsHook::PaintScrollBar(TCanvas& DC, bool Vertical) {
  TVclStyleScrollBarWindow& window = Vertical ? *FVertScrollBarWindow : *FHorzScrollBarWindow;
  if (!window.ScrollBarVisible()) return;
  const TRect& bar = Vertical ? FVertScrollBarRect : FHorzScrollBarRect;
  // At least one pixel each way, so the bitmap is never empty.
  const int width = std::max(1, window.Width()), height = std::max(1, window.Height());
  // Bar coordinates: each element moved by minus the bar's top-left.
  TBitmap bitmap(width, height);
  TCanvas& canvas = bitmap.Canvas();
  const auto local = [&](TRect r) {
    // The bitmap's origin is the bar's top-left, which is also the window's origin once placing
    // has taken off the border offset.
    OffsetRect(r, -bar.Left, -bar.Top);
    return r;
  };
  const bool enabled = window.ScrollBarEnabled();
  const int which = Vertical ? SB_VERT : SB_HORZ;
  const TBarParts b = Parts(which);
  const TThemedScrollBar track = Vertical ? tsUpperTrackVertNormal : tsUpperTrackHorzNormal;
  // The vertical window first in whole (the corner beside a horizontal bar too), then the track.
  if (Vertical) DrawScrollBarElement(canvas, track, Rect(0, 0, width, height));
  // The track runs between the two arrow rectangles, across the bar's full width or height.
  DrawScrollBarElement(canvas, track,
                       local(Vertical ? Rect(bar.Left, b.UpRect.Bottom, bar.Right, b.DownRect.Top)
                                      : Rect(b.UpRect.Right, bar.Top, b.DownRect.Left, bar.Bottom)));
  // A disabled bar has no thumb and disabled arrows.
  if (enabled) DrawScrollBarElement(canvas, b.Slider, local(ThumbRect(which)));
  // A disabled bar draws its arrows in the disabled state, whatever state is stored.
  DrawScrollBarElement(canvas, enabled ? b.Up : Disabled(b.UpNormal), local(b.UpRect));
  DrawScrollBarElement(canvas, enabled ? b.Down : Disabled(b.DownNormal), local(b.DownRect));
  // The bar reaches the window in a single draw of the finished bitmap.
  DC.Draw(0, 0, bitmap);
}

void TVclStyleScrollBarsHook::PaintVertScrollBar(TCanvas& DC) { PaintScrollBar(DC, true); }

void TVclStyleScrollBarsHook::PaintHorzScrollBar(TCanvas& DC) { PaintScrollBar(DC, false); }

void TVclStyleScrollBarsHook::RepaintScrollBarWindows() {
  FVertScrollBarWindow->Invalidate();
  FHorzScrollBarWindow->Invalidate();
}

void TVclStyleScrollBarsHook::ScrollBarUpdateMessage(TMessage& /*Message*/) {
  ComputeScrollBarRects();
  PlaceScrollBarWindows();
  // The order matters: placement needs fresh rectangles, and the repaint needs the windows in
  // place.
  RepaintScrollBarWindows();
}

// ---------------------------------------------------------------- the mouse

TVclStyleScrollBarsHook::TBarParts TVclStyleScrollBarsHook::Parts(int Bar) {
  // The states come back as references: callers assign through a const TBarParts, and it is the
  // hook's own fields that change.
  if (Bar == SB_VERT)
    return {FVertScrollBarUpButtonRect,  FVertScrollBarDownButtonRect,  FVertScrollBarUpButtonState,
            FVertScrollBarDownButtonState, FVertScrollBarSliderState,   tsArrowBtnUpNormal,
            tsArrowBtnDownNormal,        tsThumbBtnVertNormal};
  return {FHorzScrollBarUpButtonRect,  FHorzScrollBarDownButtonRect,  FHorzScrollBarUpButtonState,
          FHorzScrollBarDownButtonState, FHorzScrollBarSliderState,   tsArrowBtnLeftNormal,
          tsArrowBtnRightNormal,       tsThumbBtnHorzNormal};
}

void TVclStyleScrollBarsHook::HandleNCButtonDown(TMessage& Message) {
  // Over the header the press is the tree's alone.
  const TPoint p = MessagePoint(Message);
  if (InHeader(p)) return;
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (!BarVisible(bar)) continue;
    const TBarParts b = Parts(bar);
    // A thumb press starts a drag. FScrollPos keeps the position as a float so that small moves
    // add up, FPrevScrollPos keeps the cursor coordinate along the bar, and capture keeps the
    // moves coming as client messages.
    if (PtInRect(ThumbRect(bar), p)) {
      TScrollInfo info;
      info.fMask = SIF_ALL;
      Control()->GetScrollInfo(bar, info);
      FLeftMouseButtonDown = true;
      FScrollPos = float(info.nPos);
      FPrevScrollPos = bar == SB_VERT ? p.Y : p.X;
      b.Slider = Pressed(b.SliderNormal);
      RepaintScrollBarWindows();
      Control()->SetMouseCapture(true);
      Handled = true;
      return;
    }
    // An arrow press only changes its look and leaves Handled unset, so the message is not marked
    // as consumed here.
    if (BarEnabled(bar)) {
      if (PtInRect(b.DownRect, p)) b.Down = Pressed(b.DownNormal);
      if (PtInRect(b.UpRect, p)) b.Up = Pressed(b.UpNormal);
    }
  }
  // Any press outside a thumb, on an arrow or not, counts as the button being down.
  FLeftMouseButtonDown = true;
  RepaintScrollBarWindows();
}

void TVclStyleScrollBarsHook::HandleNCButtonUp(TMessage& Message) {
  const TPoint p = MessagePoint(Message);
  if (!InHeader(p)) {
    for (int bar : {SB_VERT, SB_HORZ}) {
      if (!BarEnabled(bar)) continue;
      const TBarParts b = Parts(bar);
      // The first enabled bar with a pressed thumb ends the drag and returns. Otherwise the arrows
      // go hot when still under the pointer, else normal.
      if (IsPressed(b.Slider, b.SliderNormal)) {
        b.Slider = b.SliderNormal;
        FLeftMouseButtonDown = false;
        RepaintScrollBarWindows();
        Handled = true;
        return;
      }
      b.Down = PtInRect(b.DownRect, p) ? Hot(b.DownNormal) : b.DownNormal;
      b.Up = PtInRect(b.UpRect, p) ? Hot(b.UpNormal) : b.UpNormal;
    }
  }
  CallDefaultProc(Message);
  RepaintScrollBarWindows();
  Handled = true;
}

void TVclStyleScrollBarsHook::HandleNCMouseMove(TMessage& Message) {
  // The base hook handles the move first.
  TMouseTrackControlStyleHook::WndProc(Message);
  const TPoint p = MessagePoint(Message);
  if (InHeader(p)) {
    CallDefaultProc(Message);
    RepaintScrollBarWindows();
    Handled = true;
    return;
  }
  bool changed = false;
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (!BarEnabled(bar)) continue;
    const TBarParts b = Parts(bar);
    // Each element goes hot under the pointer and normal away from it, and any change anywhere
    // leads to one repaint.
    changed |= FollowHot(b.Slider, b.SliderNormal, PtInRect(ThumbRect(bar), p));
    changed |= FollowHot(b.Down, b.DownNormal, PtInRect(b.DownRect, p));
    changed |= FollowHot(b.Up, b.UpNormal, PtInRect(b.UpRect, p));
  }
  if (changed) RepaintScrollBarWindows();
}

void TVclStyleScrollBarsHook::DragThumb(int Bar, int Cursor) {
  const bool vertical = Bar == SB_VERT;
  TScrollInfo info;
  info.fMask = SIF_ALL;
  Control()->GetScrollInfo(Bar, info);
  // If something other than this drag changed the position, the drag starts again from the real
  // position instead of the stale float.
  if (int(std::lround(FScrollPos)) != info.nPos) FScrollPos = float(info.nPos);
  const TRect& track = vertical ? FVertScrollBarSliderTrackRect : FHorzScrollBarSliderTrackRect;
  const int length = std::max(1, vertical ? track.Height() : track.Width());
  // Pixels along the track scale to the range: a 100 pixel track over 0 to 999 turns a 10 pixel
  // move into 99.9.
  FScrollPos += float(Cursor - FPrevScrollPos) / float(length) * float(info.nMax - info.nMin);
  FScrollPos = std::clamp(FScrollPos, float(info.nMin), float(info.nMax));
  // With a page, the last valid position is nMax - nPage + 1, so page 100 on 0 to 999 stops at
  // 900.
  if (info.nPage > 0) FScrollPos = std::min(FScrollPos, float(info.nMax - int(info.nPage) + 1));
  FPrevScrollPos = Cursor;
  // Only the position is written back; the rest of the info stays as read.
  info.fMask = SIF_POS;
  info.nPos = int(std::lround(FScrollPos));
  Control()->SetScrollInfo(Bar, info, false);
  // The whole position goes with the message: a tall tree scrolls to its end.
  Control()->Perform(vertical ? WM_VSCROLL : WM_HSCROLL, SB_THUMBPOSITION, info.nPos);
  RepaintScrollBarWindows();
}

void TVclStyleScrollBarsHook::HandleMouseMove(TMessage& Message) {
  const TPoint p = MessagePoint(Message);
  for (int bar : {SB_VERT, SB_HORZ}) {
    const TBarParts parts = Parts(bar);
    // While a thumb is pressed, the captured moves drive the drag and go no further.
    if (IsPressed(parts.Slider, parts.SliderNormal)) {
      DragThumb(bar, bar == SB_VERT ? p.Y : p.X);
      Handled = true;
      return;
    }
  }
  // The pointer left the bars for the rows: the first hot element cools down.
  for (TThemedScrollBar* state : {&FHorzScrollBarSliderState, &FVertScrollBarSliderState,
                                  &FHorzScrollBarUpButtonState, &FHorzScrollBarDownButtonState,
                                  &FVertScrollBarUpButtonState, &FVertScrollBarDownButtonState})
    if (IsHot(*state, NormalOf(*state))) {
      *state = NormalOf(*state);
      RepaintScrollBarWindows();
      break;
    }
  CallDefaultProc(Message);
  if (FLeftMouseButtonDown) RepaintScrollBarWindows();
  Handled = true;
}

void TVclStyleScrollBarsHook::EndThumbDrag(int Bar) {
  // SB_ENDSCROLL closes the thumb sequence that DragThumb's SB_THUMBPOSITION messages opened.
  Control()->Perform(Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, 0);
  const TBarParts b = Parts(Bar);
  b.Slider = b.SliderNormal;
  FLeftMouseButtonDown = false;
  RepaintScrollBarWindows();
}

void TVclStyleScrollBarsHook::HandleButtonUp(TMessage& Message) {
  const TPoint p = MessagePoint(Message);
  if (!InHeader(p)) {
    for (int bar : {SB_VERT, SB_HORZ}) {
      const TBarParts b = Parts(bar);
      // A thumb release ends the drag and gives up the capture taken on the press.
      if (IsPressed(b.Slider, b.SliderNormal)) {
        EndThumbDrag(bar);
        Control()->SetMouseCapture(false);
        Handled = true;
        return;
      }
      if (IsPressed(b.Up, b.UpNormal)) b.Up = b.UpNormal;
      if (IsPressed(b.Down, b.DownNormal)) b.Down = b.DownNormal;
    }
    RepaintScrollBarWindows();
  }
  // Also cleared when the release falls on the header.
  FLeftMouseButtonDown = false;
}

void TVclStyleScrollBarsHook::HandleCaptureChanged(TMessage& Message) {
  bool changed = false;
  for (int bar : {SB_VERT, SB_HORZ}) {
    const TBarParts b = Parts(bar);
    // Only an enabled bar's arrows are reset, but a pressed thumb ends its drag whatever the bar's
    // state.
    if (BarEnabled(bar))
      for (auto [state, normal] : {std::pair{&b.Up, b.UpNormal}, std::pair{&b.Down, b.DownNormal}})
        if (IsPressed(*state, normal)) {
          *state = normal;
          changed = true;
        }
    // A thumb drag whose capture went elsewhere ends too: moves without the
    // button would otherwise go on scrolling.
    if (IsPressed(b.Slider, b.SliderNormal)) EndThumbDrag(bar);
  }
  if (changed) RepaintScrollBarWindows();
  CallDefaultProc(Message);
  Handled = true;
}

// Every hot element cools, not just the first, and the bars repaint even when none was hot.
void TVclStyleScrollBarsHook::MouseLeave() {
  for (TThemedScrollBar* state : {&FHorzScrollBarSliderState, &FVertScrollBarSliderState,
                                  &FHorzScrollBarUpButtonState, &FHorzScrollBarDownButtonState,
                                  &FVertScrollBarUpButtonState, &FVertScrollBarDownButtonState})
    if (IsHot(*state, NormalOf(*state))) *state = NormalOf(*state);
  RepaintScrollBarWindows();
}

void TVclStyleScrollBarsHook::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_UPDATE_SCROLLBARS:
      ScrollBarUpdateMessage(Message);
      break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      HandleNCButtonDown(Message);
      break;
    case WM_NCLBUTTONUP:
      HandleNCButtonUp(Message);
      break;
    case WM_NCMOUSEMOVE:
      HandleNCMouseMove(Message);
      break;
    case WM_MOUSEMOVE:
      TMouseTrackControlStyleHook::WndProc(Message);
      HandleMouseMove(Message);
      break;
    case WM_LBUTTONUP:
      HandleButtonUp(Message);
      break;
    case WM_CAPTURECHANGED:
      HandleCaptureChanged(Message);
      break;
    // Scroll changes, keys, wheel turns and clicks in the rows go to the default handling first,
    // then the bars repaint to match.
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONDOWN:
    case CM_MOUSEWHEEL:
      CallDefaultProc(Message);
      RepaintScrollBarWindows();
      Handled = true;
      break;
    case WM_ERASEBKGND:
      // Nothing to erase: every pixel is painted.
      Message.Result = 1;
      Handled = true;
      break;
    case WM_SIZE:
      CallDefaultProc(Message);
      ComputeScrollBarRects();
      PlaceScrollBarWindows();
      RepaintScrollBarWindows();
      Handled = true;
      break;
    case WM_MOVE:
    case WM_WINDOWPOSCHANGED:
      CallDefaultProc(Message);
      // While the window is being created, the geometry waits for WM_NCPAINT instead.
      if (!Control()->TreeStates().Contains(tsWindowCreating)) {
        ComputeScrollBarRects();
        PlaceScrollBarWindows();
        RepaintScrollBarWindows();
      }
      Handled = true;
      break;
    case WM_NCPAINT:
      // During creation the first non-client paint places the windows. Handled stays unset, so the
      // message is not marked as consumed.
      if (Control()->TreeStates().Contains(tsWindowCreating)) {
        ComputeScrollBarRects();
        PlaceScrollBarWindows();
      }
      break;
    default:
      TMouseTrackControlStyleHook::WndProc(Message);
      break;
  }
}

// ---------------------------------------------------------------- registration

namespace {
std::unique_ptr<TStyleHook> MakeScrollBarsHook(TBaseLazyTree* AControl) {
  return std::make_unique<TVclStyleScrollBarsHook>(AControl);
}
}  // namespace

void RegisterScrollBarsStyleHook() {
  // Both tree classes register the same factory, and unregistering removes both again.
  RegisterStyleHook(kLazyStringTreeClass, MakeScrollBarsHook);
  RegisterStyleHook(kLazyDrawTreeClass, MakeScrollBarsHook);
}

void UnregisterScrollBarsStyleHook() {
  UnregisterStyleHook(kLazyStringTreeClass);
  UnregisterStyleHook(kLazyDrawTreeClass);
}
