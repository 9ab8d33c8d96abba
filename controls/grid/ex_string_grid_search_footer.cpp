// The search footer's members forward to TGridSearchFooter.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_search_footer.h"

TSearchPanel* TExStringGrid::SearchPanel() { return TGridSearchFooter(*this).Panel(); }
void TExStringGrid::SearchFooterChanged() { TGridSearchFooter(*this).Changed(); }
void TExStringGrid::PlaceSearchPanel() { TGridSearchFooter(*this).Place(); }
bool TExStringGrid::SearchFooterKey(uint16_t Key, TShiftState Shift) {
  return TGridSearchFooter(*this).Key(Key, Shift);
}
bool TExStringGrid::DialogChar(TKeyChar Ch, TShiftState Shift) {
  return TGridSearchFooter(*this).AcceleratorChar(Ch) || TBaseGrid::DialogChar(Ch, Shift);
}
void TExStringGrid::SearchFooterEditChange() { TGridSearchFooter(*this).EditChange(); }
void TExStringGrid::SearchFooterFindNext() { TGridSearchFooter(*this).Find(false); }
void TExStringGrid::SearchFooterFindPrevious() { TGridSearchFooter(*this).Find(true); }
void TExStringGrid::SearchFooterClose() { TGridSearchFooter(*this).Close(); }
void TExStringGrid::SearchFooterHighlight() { TGridSearchFooter(*this).Highlight(); }

void TExStringGrid::DoSearchFooterAction(const std::string& Value, int ACol, int ARow,
                                         TSearchAction SearchAction) {
  if (OnSearchFooterAction) OnSearchFooterAction(this, ACol, ARow, Value, SearchAction);
}
