// The search footer's members forward to TGridSearchFooter, which keeps the panel.
#include "controls/grid/ex_string_grid.h"

TSearchPanel* TExStringGrid::SearchPanel() { return FSearchFooterPart.Panel(); }
bool TExStringGrid::DialogChar(TKeyChar Ch, TShiftState Shift) {
  // The footer's accelerator gets the character first; the base dialog handling runs only when the
  // footer does not take it.
  return FSearchFooterPart.AcceleratorChar(Ch) || TBaseGrid::DialogChar(Ch, Shift);
}
void TExStringGrid::SearchFooterEditChange() { FSearchFooterPart.EditChange(); }
// Find(false) searches for the next match and Find(true) for the previous one.
void TExStringGrid::SearchFooterFindNext() { FSearchFooterPart.Find(false); }
void TExStringGrid::SearchFooterFindPrevious() { FSearchFooterPart.Find(true); }
void TExStringGrid::SearchFooterClose() { FSearchFooterPart.Close(); }
void TExStringGrid::SearchFooterHighlight() { FSearchFooterPart.Highlight(); }

void TExStringGrid::DoSearchFooterAction(const std::string& Value, int ACol, int ARow,
                                         TSearchAction SearchAction) {
  // The handler receives the cell before the text, in a different order from this method's
  // parameters.
  if (OnSearchFooterAction) OnSearchFooterAction(this, ACol, ARow, Value, SearchAction);
}
