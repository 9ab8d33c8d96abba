#pragma once
// The title button of a column dragged out of the grid without a picture of
// its cells: the look of the grid's title cell, with the column's title
// (HTML titles drawn as such).
#include "controls/grid/parts/header_drag_button.h"

class TExStringGrid;

class TGridTitleDragButton : public THeaderDragButton {
 public:
  explicit TGridTitleDragButton(TExStringGrid* AGrid);
  void Paint() override;

 private:
  TExStringGrid* FGrid;
};
