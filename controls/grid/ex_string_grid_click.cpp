// The clicks of a left release: a release over the fixed cells raises OnClick
// unless it ends a sizing; a release that ends a selecting press runs the
// grid's click step.
#include "controls/grid/ex_string_grid.h"

void TExStringGrid::ReleaseClick(int X, int Y, TGridState State, bool FixedSized) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  const bool outside = c < 0 || r < 0;
  const bool onSizer =
      !outside && r < FixedRows() && Options().Contains(goColSizing) && ShownCursor() == crHSplit;
  const bool sized = onSizer || FixedSized || State == gsColSizing || State == gsRowSizing;
  if (OnClick && FDoOnClick && !sized && (outside || r < FixedRows() || c < FixedCols())) OnClick(this);
  // The framework's own release still ends the selecting.
  if (State == gsSelecting) Click();
}
