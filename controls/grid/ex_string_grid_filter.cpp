// Filtering: the filter settings' setters; matching rows and hiding the
// failing ones are TGridFilterRun's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_filter_run.h"

bool TExStringGrid::MatchFilter(int ARow) { return TGridFilterRun(*this).RowMatches(ARow); }

void TExStringGrid::FilterRow(int ARow) {
  if (!MatchFilter(ARow)) HideRow(RealRowIndex(ARow));
}

void TExStringGrid::SetFilterDropDownRow(int Value) {
  if (Value >= FixedRows()) return;
  FilterDropDownRow = Value;
  Invalidate();
}

void TExStringGrid::SetFilterDropDownAuto(bool Value) {
  FilterDropDownAuto = Value;
  Invalidate();
}

void TExStringGrid::ApplyFilter() { TGridFilterRun(*this).ApplyFilter(); }
bool TExStringGrid::RemoveLastFilter() { return TGridFilterRun(*this).RemoveLastFilter(); }
void TExStringGrid::RemoveAllFilters() { TGridFilterRun(*this).RemoveAllFilters(); }
void TExStringGrid::SetFilterActive(bool Value) { TGridFilterRun(*this).SetFilterActive(Value); }
void TExStringGrid::NarrowDown(const std::string& ACondition, int AColumn) {
  TGridFilterRun(*this).NarrowDown(ACondition, AColumn);
}
