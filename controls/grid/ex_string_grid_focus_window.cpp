// The focus frame: a soft glow in a top-level window around the edited
// cell, which never takes the focus and lets the mouse through.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/looks/window_translucency.h"
#include "controls/grid/parts/alpha_mask.h"
#include "controls/grid/parts/arrow_window.h"
#include "platform/ui/application.h"
#include "platform/ui/popup_window.h"

namespace {

TExStringGrid* gFocusFrameOwner = nullptr;

constexpr TColor kFocusGlowColor = 0xFDD397;
constexpr int kFocusGlowOpacity = 230;

}  // namespace

TExStringGrid* TExStringGrid::FocusFrameOwner() { return gFocusFrameOwner; }

void TExStringGrid::ShowFocusWindow(const TRect& R) {
  gFocusFrameOwner = this;
  // One hook for the process: whichever grid owns the frame follows its window.
  static const int moveHook = plat::AddWindowMoveHook([] {
    if (gFocusFrameOwner) gFocusFrameOwner->MoveFocusWindow();
  });
  (void)moveHook;
  if (!FFocusWindow) FFocusWindow = new TGridFocusWindow(this);
  FFocusWindow->SetVisible(false);
  const int w = R.Width() + 9, h = R.Height() + 9;
  TBitmap mask;
  MakeRoundRectMask(mask, w, h, 3, 5, 4);
  TBitmap fill;
  fill.SetPixelFormat(pf24bit);
  fill.SetSize(w, h);
  fill.Canvas().Brush.Color = kFocusGlowColor;
  fill.Canvas().Brush.Style = bsSolid;
  fill.Canvas().FillRect(TRect{0, 0, w, h});
  TGridAlphaMask glow;
  glow.MergeMask(mask, fill, kFocusGlowColor);
  glow.SetOpacity(kFocusGlowOpacity);
  ApplyAlphaMaskToWindow(FFocusWindow, glow);
  // The cell itself stays uncovered: only the ring around it is the window.
  TRegion ring = TRegion::FromRect(TRect{0, 0, w, h});
  ring.Combine(TRegion::FromRect(TRect{4, 4, 4 + R.Width(), 4 + R.Height()}), rcDiff);
  SetWindowRegion(FFocusWindow, ring);
  const TPoint p = ClientToScreen(TPoint{R.Left, R.Top});
  FFocusWindow->SetBounds(p.X - 4, p.Y - 4, w, h);
  FFocusWindow->SetVisible(true);
}

void TExStringGrid::MoveFocusWindow() {
  if (!FFocusWindow || gFocusFrameOwner != this) return;
  const TRect r = CellRect(Col(), Row());
  const TPoint p = ClientToScreen(TPoint{r.Left, r.Top});
  FFocusWindow->SetBounds(p.X - 4, p.Y - 4, r.Width() + 9, r.Height() + 9);
  FFocusWindow->Invalidate();
}

void TExStringGrid::HideFocusWindow() {
  if (gFocusFrameOwner == this) gFocusFrameOwner = nullptr;
  if (FFocusWindow) FFocusWindow->SetVisible(false);
}
