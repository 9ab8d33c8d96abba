#pragma once
// What a grid does while the mouse moves over it: the hover row, hot fixed
// cells and cell buttons, fixed borders that can be sized, the select mode a
// press would take, links under the pointer, cancelling a hint or balloon of
// another cell, and the sizing events and hint while a line is sized. Made
// once with the grid, it keeps the hover and link state and the sizing hint.
#include <memory>
#include <string>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_mouse_hosts.h"
#include "platform/gfx/keys.h"

class TGridMouseMove {
 public:
  TGridMouseMove(TExStringGrid& g, TGridMouseMoveHost& host) : G(g), H(host) {}
  TGridMouseMove(const TGridMouseMove&) = delete;
  TGridMouseMove& operator=(const TGridMouseMove&) = delete;
  TExStringGrid::TMouseSelectMode SelectMode() const { return FMouseSelectMode; }
  void SetSelectMode(TExStringGrid::TMouseSelectMode Mode) { FMouseSelectMode = Mode; }
  TGridCoord HoverButton() const { return FHoverButton; }
  // The cell whose link URLUnderlineOnHover underlines, and the link (from 1, -1 none).
  TGridCoord HoverCell() const { return FHoverCell; }
  int HoverLink() const { return FHoverlink; }
  THintWindow* SizingHintWindow() const { return FScrollHintWnd.get(); }
  void MouseMove(TShiftState Shift, int X, int Y);
  void MouseLeave();
  void CloseSizingHint();

 private:
  void UpdateHoverRow(int ARow);
  void UpdateHoverButton(int ACol, int ARow, int X, int Y);
  void UpdateLinkHover(int X, int Y, bool& CursorHandled);
  // The link (from 1, -1 none) of a cell that URLUnderlineOnHover underlines.
  void SetHoverLink(int ACol, int ARow, int Link);
  void ShowSizingHint(int X, int Y);
  TExStringGrid& G;
  TGridMouseMoveHost& H;
  TExStringGrid::TMouseSelectMode FMouseSelectMode = TExStringGrid::msNormal;
  TGridCoord FHoverButton{-1, -1};
  TGridCoord FHoverCell{-1, -1};
  int FHoverlink = -1;
  std::string FAnchor;
  TCursor FOldCursor = crDefault;
  bool FCursorSet = false;
  std::unique_ptr<THintWindow> FScrollHintWnd;
};
