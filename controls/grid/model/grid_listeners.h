#pragma once
// Objects that hear from a grid: the one selection listener and change
// notifiers for ranges of cells.
#include "controls/grid/model/grid_types.h"

// Told the new current cell.
class ITExStringGridSelect {
 public:
  virtual ~ITExStringGridSelect() = default;
  virtual void SelectionChanged(int ACol, int ARow) = 0;
};

// Told every range of cells that changed; descendants do the work.
class TGridChangeNotifier : public TObject {
 public:
  virtual void NotifyCellsChanged(const TGridRect&) {}
};
