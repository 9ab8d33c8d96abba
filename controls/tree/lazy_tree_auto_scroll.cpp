// Moving the view without the scroll bars: auto-scrolling near the edges
// during a rubber band or a drag, wheel panning with the middle button, and
// the one routine that changes the scroll offsets.
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "controls/tree/lazy_tree.h"
#include "platform/gfx/bitmap_resources.h"
#include "platform/ui/application.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/timer.h"

namespace {

// On the timers' clock, so a test's fake clock times the delay too; never 0,
// which marks no start.
uint64_t TickCount() { return uint64_t(plat::ClockMs()) + 1; }

// The dead zone around the start of wheel panning.
constexpr int kWheelDeadZone = 8;
constexpr int kWheelInterval = 20;
constexpr int kPanningSize = 32;
constexpr TColor kTransparent = TColor(0xFF00FF);

// The panning pictures: a disk with the arrows of the directions the view can
// move in, on magenta (see-through).
void DrawPanningImage(TBitmap& b, bool across, bool upDown) {
  b.SetSize(kPanningSize, kPanningSize);
  TCanvas& c = b.Canvas();
  c.Brush.Color = kTransparent;
  c.Brush.Style = bsSolid;
  c.FillRect(Rect(0, 0, kPanningSize, kPanningSize));
  c.Brush.Color = clWhite;
  c.Pen.Color = clBlack;
  c.Ellipse(0, 0, kPanningSize, kPanningSize);
  c.Brush.Color = clBlack;
  c.Ellipse(14, 14, 18, 18);
  if (upDown) {
    c.Polygon({{16, 3}, {21, 9}, {11, 9}});
    c.Polygon({{16, 28}, {21, 22}, {11, 22}});
  }
  if (across) {
    c.Polygon({{3, 16}, {9, 11}, {9, 21}});
    c.Polygon({{28, 16}, {22, 11}, {22, 21}});
  }
}

void RegisterPanningImages() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterBitmapResource("LT_MOVEALL", [](TBitmap& b) { DrawPanningImage(b, true, true); });
    RegisterBitmapResource("LT_MOVEEW", [](TBitmap& b) { DrawPanningImage(b, true, false); });
    RegisterBitmapResource("LT_MOVENS", [](TBitmap& b) { DrawPanningImage(b, false, true); });
  });
}

// The small window that marks where wheel panning started.
class TPanningWindow : public TCustomControl {
 public:
  explicit TPanningWindow(const std::string& ImageName) : TCustomControl(nullptr) {
    SetVisible(false);
    MakePopupWindow(this, psToolWindow | psNoInput | psNoActivate);
    RegisterPanningImages();
    TreeAssert(FImage.LoadFromResourceName(ImageName) && FImage.Width() > 0, "Invalid wheel panning image.");
    // Every run of pixels that are not magenta, row by row, shows.
    TRegion region;
    for (int y = 0; y < FImage.Height(); ++y)
      for (int x = 0; x < FImage.Width();) {
        if (FImage.Pixel(x, y) == kTransparent) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < FImage.Width() && FImage.Pixel(x, y) != kTransparent) ++x;
        region.Combine(TRegion::FromRect(Rect(start, y, x, y + 1)), rcOr);
      }
    SetWindowRegion(this, region);
  }
  void Paint() override { Canvas().Draw(0, 0, FImage); }

 private:
  TBitmap FImage;
};

}  // namespace

TScrollDirections TBaseLazyTree::DetermineScrollDirections(int X, int Y) {
  TScrollDirections result;
  if (!CanAutoScroll()) return result;
  if (FStates.Contains(tsWheelPanning) || FStates.Contains(tsWheelScrolling)) {
    const int dx = X - FLastClickPos.X, dy = Y - FLastClickPos.Y;
    if (dx > kWheelDeadZone) result.Include(sdRight);
    if (dx < -kWheelDeadZone) result.Include(sdLeft);
    if (dy < -kWheelDeadZone) result.Include(sdUp);
    if (dy > kWheelDeadZone) result.Include(sdDown);
    return result;
  }
  const int zone = int(FDefaultNodeHeight);
  const int width = ClientWidth(), height = ClientHeight();
  if (X < zone && FEffectiveOffsetX != 0) result.Include(sdLeft);
  if (width + FEffectiveOffsetX < int(FRangeX) && X > width - zone) result.Include(sdRight);
  if (Y < zone && FOffsetY != 0) result.Include(sdUp);
  if (height - FOffsetY < int(FRangeY) && Y > height - zone) result.Include(sdDown);
  if (result.Empty()) {
    FDragScrollStart = 0;
    return result;
  }
  // Only for the tree under the pointer: inside its client area, or holding
  // the pointer (a rubber band drawn past the edge).
  if (!PtInRect(ClientRect(), Point(X, Y)) && !MouseCapture()) return {};
  if (FDragScrollStart == 0) FDragScrollStart = TickCount();
  if (TickCount() - FDragScrollStart < AutoScrollDelay) return {};
  return result;
}

void TBaseLazyTree::DoAutoScroll(int X, int Y) {
  FScrollDirections = DetermineScrollDirections(X, Y);
  if (FStates.Contains(tsWheelPanning) || FStates.Contains(tsWheelScrolling)) return;
  const bool running = FStates.Contains(tsScrolling) || FStates.Contains(tsScrollPending);
  if (!FScrollDirections.Empty()) {
    if (!running) {
      DoStateChange({tsScrollPending});
      SetTimer(ScrollTimer, int(AutoScrollDelay));
    }
  } else if (running) {
    StopTimer(ScrollTimer);
    DoStateChange({}, {tsScrolling, tsScrollPending});
  }
}

void TBaseLazyTree::DoTimerScroll() {
  const TPoint p = FLastPointerPos;
  const int width = ClientWidth(), height = ClientHeight();
  const bool inClient = FPointerInside && PtInRect(ClientRect(), p);
  const bool wheel = FStates.Contains(tsWheelPanning) || FStates.Contains(tsWheelScrolling);
  const bool band = IsMouseSelecting();
  if (!band && !inClient && !wheel) return;

  int dx = 0, dy = 0;
  const int stepY = std::min(int(FScrollBarOptions->VerticalIncrement()), height);
  const int stepX = FScrollBarOptions->HorizontalIncrement();
  if (FScrollDirections.Contains(sdUp)) {
    dy = wheel ? FLastClickPos.Y - p.Y - kWheelDeadZone : inClient ? stepY : stepY * std::abs(p.Y);
    if (FOffsetY == 0) FScrollDirections.Exclude(sdUp);
  }
  if (FScrollDirections.Contains(sdDown)) {
    dy = wheel ? FLastClickPos.Y - p.Y + kWheelDeadZone : inClient ? -stepY : -stepY * std::abs(p.Y - height);
    if (height - FOffsetY == int(FRangeY)) FScrollDirections.Exclude(sdDown);
  }
  if (FScrollDirections.Contains(sdLeft)) {
    dx = wheel ? FLastClickPos.X - p.X - kWheelDeadZone : inClient ? stepX : stepX * std::abs(p.X);
    if (FEffectiveOffsetX == 0) FScrollDirections.Exclude(sdLeft);
  }
  if (FScrollDirections.Contains(sdRight)) {
    dx = wheel ? FLastClickPos.X - p.X + kWheelDeadZone : inClient ? -stepX : -stepX * std::abs(p.X - width);
    if (width + FEffectiveOffsetX == int(FRangeX)) FScrollDirections.Exclude(sdRight);
  }

  if (band) {
    TRect clip = ClientRect();
    clip.Left += dx;
    clip.Right += dx;
    clip.Top += dy;
    clip.Bottom += dy;
    DoSetOffsetXY(Point(OffsetXMovedBy(dx), FOffsetY + dy), kAllScrollUpdates, &clip);
    // The band's moving corner stays under the pointer while the view moves.
    if (UpdateSelectionRect(p.X, p.Y)) HandleDrawSelection(p.X, p.Y);
    Invalidate();
  } else if (dx != 0 || dy != 0) {
    DoSetOffsetXY(Point(OffsetXMovedBy(dx), FOffsetY + dy), kAllScrollUpdates);
  }
  if (FScrollDirections.Empty() && !wheel) {
    StopTimer(ScrollTimer);
    DoStateChange({}, {tsScrolling, tsScrollPending});
  }
}

void TBaseLazyTree::StartWheelPanning(TPoint Position) {
  StopTimer(ScrollTimer);
  DoStateChange({tsWheelPanning, tsWheelScrolling});
  FLastClickPos = Position;
  // The picture shows the directions the view can move in.
  const bool wider = int(FRangeX) > ClientWidth(), taller = int(FRangeY) > ClientHeight();
  FPanningImage = wider && taller ? "LT_MOVEALL" : wider ? "LT_MOVEEW" : "LT_MOVENS";
  UpdatePanningCursor(Position.X, Position.Y);
  ShowCursor(TCursor(kCursorSizeAll));
  auto window = std::make_unique<TPanningWindow>(FPanningImage);
  const TPoint screen = ClientToScreen(Position);
  window->SetBounds(screen.X - kPanningSize / 2, screen.Y - kPanningSize / 2, kPanningSize, kPanningSize);
  window->SetVisible(true);
  FPanningWindow = std::move(window);
  if (!Focused() && CanFocus()) SetFocus();
  SetMouseCapture(true);
  SetTimer(ScrollTimer, kWheelInterval);
}

void TBaseLazyTree::StopWheelPanning() {
  if (!FStates.Contains(tsWheelPanning) && !FStates.Contains(tsWheelScrolling)) return;
  StopTimer(ScrollTimer);
  SetMouseCapture(false);
  DoStateChange({}, {tsWheelPanning, tsWheelScrolling});
  // Freed once the window system is done with it (this may run inside its focus change).
  if (TCustomControl* window = FPanningWindow.release()) {
    window->SetVisible(false);
    plat::QueueCall([window] { delete window; });
  }
  FPanningImage.clear();
  FPanningCursor.clear();
  ShowCursor(Cursor());
}

void TBaseLazyTree::DoShowScrollBar(int Bar, bool Show) {
  if (OnShowScrollBar) OnShowScrollBar(this, Bar, Show);
}

void TBaseLazyTree::DoScroll(int DeltaX, int DeltaY) {
  if (OnScroll) OnScroll(this, DeltaX, DeltaY);
}

bool TBaseLazyTree::DoSetOffsetXY(TPoint Value, TScrollUpdateOptions Options, const TRect* ClipRect) {
  // The lower bound first: content narrower than the window stays at 0.
  Value.X = std::min(0, std::max(Value.X, ClientWidth() - int(FRangeX)));
  Value.Y = std::min(0, std::max(Value.Y, ClientHeight() - int(FRangeY)));
  // How far the content moves right on screen: right to left OffsetX grows the other way.
  const int dx = (Value.X - FOffsetX) * (UseRightToLeftAlignment() ? -1 : 1), dy = Value.Y - FOffsetY;
  if (dx == 0 && dy == 0) return false;
  FOffsetX = Value.X;
  FOffsetY = Value.Y;
  FEffectiveOffsetX = EffectiveOffsetOf(FOffsetX);
  if (FStates.Contains(tsHint)) CancelHint();
  if (FUpdateCount == 0) {
    if (Options.Contains(suoScrollClientArea) && !FStates.Contains(tsToggling)) {
      if (ClipRect) InvalidateRect(*ClipRect);
      Invalidate();
    }
    if (Options.Contains(suoUpdateNCArea)) {
      if (dx != 0 && !FStates.Contains(tsSizing))
        UpdateHorizontalScrollBar(Options.Contains(suoRepaintScrollBars));
      if (dy != 0 && !FStates.Contains(tsSizing) && !FStates.Contains(tsThumbTracking))
        UpdateVerticalScrollBar(Options.Contains(suoRepaintScrollBars));
    }
  }
  if (FPointerInside && PtInRect(ClientRect(), FLastPointerPos))
    HandleHotTrack(FLastPointerPos.X, FLastPointerPos.Y);
  DoScroll(dx, dy);
  Perform(CM_UPDATE_SCROLLBARS);
  return true;
}
