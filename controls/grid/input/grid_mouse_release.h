#pragma once
// A grid's mouse release: the pushed cell button, the fixed cells' and the
// selection's release steps, the enhanced move's drop, the disjunct cell
// list, the sort on a release in the sort row and the selection change it
// reports. Made once with the grid; it ends what the press record holds.
#include "controls/grid/input/grid_mouse_hosts.h"
#include "platform/gfx/keys.h"

class TExStringGrid;

class TGridMouseRelease {
 public:
  TGridMouseRelease(TExStringGrid& g, TGridMouseReleaseHost& host, TGridMouseSelect& select, TGridFixedMouse& fixed,
                    TGridMouseMove& move, TGridEnhancedMove& enhanced)
      : G(g), H(host), Select(select), Fixed(fixed), Move(move), Enhanced(enhanced) {}
  TGridMouseRelease(const TGridMouseRelease&) = delete;
  TGridMouseRelease& operator=(const TGridMouseRelease&) = delete;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

 private:
  // A release on a cell's button or expand button ends there.
  bool EndsOnCellButton(int X, int Y);
  // The disjunct cell list after a release; false when OnSelectCell refused the cell.
  bool DisjunctCellRelease(TShiftState Shift, int X, int Y);
  void SortOnRelease(int X, int Y, TShiftState Shift, int PressRow);
  TExStringGrid& G;
  TGridMouseReleaseHost& H;
  TGridMouseSelect& Select;
  TGridFixedMouse& Fixed;
  TGridMouseMove& Move;
  TGridEnhancedMove& Enhanced;
};
