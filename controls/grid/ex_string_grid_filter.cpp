// Filtering: the filter settings' setters; matching rows and hiding the
// failing ones are TGridFilterRun's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/rows/grid_filter_run.h"

// Whether the row passes the active filters is decided by FFilterRun.
bool TExStringGrid::MatchFilter(int ARow) { return FFilterRun.RowMatches(ARow); }

// A failing row is hidden by its real index. A passing row is left as it is and is not shown
// again.
void TExStringGrid::FilterRow(int ARow) {
  if (!MatchFilter(ARow)) HideRow(RealRowIndex(ARow));
}

// Only values below FixedRows are taken; any other value leaves the setting unchanged. For
// example, with one fixed row, 0 is accepted and 1 is ignored.
void TExStringGrid::SetFilterDropDownRow(int Value) {
  if (Value >= FixedRows()) return;
  FilterDropDownRow = Value;
  Invalidate();
}

// Both setters repaint the whole grid so the drop-down buttons follow the new setting.
void TExStringGrid::SetFilterDropDownAuto(bool Value) {
  FilterDropDownAuto = Value;
  Invalidate();
}

void TExStringGrid::ApplyFilter() { FFilterRun.ApplyFilter(); }
bool TExStringGrid::RemoveLastFilter() { return FFilterRun.RemoveLastFilter(); }
void TExStringGrid::RemoveAllFilters() { FFilterRun.RemoveAllFilters(); }
void TExStringGrid::SetFilterActive(bool Value) { FFilterRun.SetFilterActive(Value); }
void TExStringGrid::NarrowDown(const std::string& ACondition, int AColumn) {
  FFilterRun.NarrowDown(ACondition, AColumn);
}
