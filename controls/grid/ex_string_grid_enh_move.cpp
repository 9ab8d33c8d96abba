// The enhanced column and row move's arrows for tests; the move itself is
// TGridEnhancedMove's.
#include "controls/grid/ex_string_grid.h"

const TControl* TExStringGrid::MoveArrow(int Index) const {
  const TControl* arrows[] = {ArwU, ArwD, ArwL, ArwR};
  return Index >= 0 && Index < 4 ? arrows[Index] : nullptr;
}

TColor TExStringGrid::ArrowColor() const { return ArwU ? ArwU->Color() : FArrowColor; }

void TExStringGrid::SetArrowColor(TColor v) {
  FArrowColor = v;
  for (TControl* a : {ArwU, ArwD, ArwL, ArwR})
    if (a) a->SetColor(v);
}
