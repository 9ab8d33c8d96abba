#pragma once
// A grid's mouse press: what the grid's own steps claim (check boxes, radio
// cells, cell buttons, node glyphs, anchors, the selection grip, titles)
// before the framework sees the press, what follows the framework's
// selection (the cell click, direct editing), and the radio group item and
// the simulated cell click. Made once with the grid; what a press starts
// goes into the press record the mouse parts share.
#include "controls/grid/input/grid_mouse_hosts.h"
#include "platform/gfx/keys.h"

class TExStringGrid;

class TGridMousePress {
 public:
  TGridMousePress(TExStringGrid& g, TGridMousePressHost& host, TGridMouseSelect& select, TGridFixedMouse& fixed,
                  TGridEnhancedMove& enhanced)
      : G(g), H(host), Select(select), Fixed(fixed), Enhanced(enhanced) {}
  TGridMousePress(const TGridMousePress&) = delete;
  TGridMousePress& operator=(const TGridMousePress&) = delete;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  // Selects the item of a radio group cell (ACol real) under a point relative to the cell.
  void ClickRadioGroup(int ACol, int ARow, int X, int Y);
  // The framework's own press and release at a cell, as a click there would.
  void SimulateCellClick(int ACol, int ARow);

 private:
  // A press the grid's own steps claim before the framework sees it.
  bool LeftPressClaimed(TShiftState Shift, int X, int Y);
  bool AnchorPress(int ACol, int ARow, int OrigCol, int OrigRow, int X, int Y);
  TExStringGrid& G;
  TGridMousePressHost& H;
  TGridMouseSelect& Select;
  TGridFixedMouse& Fixed;
  TGridEnhancedMove& Enhanced;
};
