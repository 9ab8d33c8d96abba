/*
 * Makes the grid's popup windows. Each arrow window is 11 by 11 pixels, cut by a window region to
 * the seven-point outline that ArrowOutline returns for its direction.
 */
#include "controls/grid/parts/arrow_window.h"

#include "platform/ui/popup_window.h"

std::vector<TPoint> ArrowOutline(TArrowDirection direction) {
  switch (direction) {
    case arrUp: return {{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}};
    case arrDown: return {{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}};
    case arrLeft: return {{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}};
    case arrRight: return {{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}};
  }
  // A direction outside the four listed ones gets no points.
  return {};
}

TArrowWindow::TArrowWindow(TWinControl* AOwner, TArrowDirection direction)
    : TCustomControl(AOwner), FDir(direction) {
  SetColor(clLime);
  SetVisible(false);
  MakePopupWindow(this, psNoActivate);
  SetBounds(0, 0, 11, 11);
  FArrow = ArrowOutline(direction);
  SetWindowRegion(this, TRegion::FromPolygon(FArrow));
}

void TArrowWindow::Paint() {
  Canvas().Brush.Color = Color();
  Canvas().Brush.Style = bsSolid;
  Canvas().Pen.Color = Color();
  // Fills the whole client area; the window region limits what shows to the arrow.
  Canvas().FillRect(ClientRect());
}

TGridFocusWindow::TGridFocusWindow(TWinControl* AOwner) : TCustomControl(AOwner) {
  SetColor(clRed);
  SetVisible(false);
  MakePopupWindow(this, psTopmost | psToolWindow | psNoInput | psNoActivate);
  SetBounds(0, 0, 0, 0);
}
