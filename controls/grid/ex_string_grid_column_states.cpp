// Column order in the INI store and the column states' text form: the work is
// TGridColumnStates's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/structure/grid_column_states.h"

bool TExStringGrid::SaveColPositions() { return TGridColumnStates(*this).SaveColPositions(); }

void TExStringGrid::LoadColPositions() { TGridColumnStates(*this).LoadColPositions(); }

std::string TExStringGrid::ColumnStatesToString() { return TGridColumnStates(*this).ColumnStatesToString(); }

void TExStringGrid::StringToColumnStates(const std::string& Value) {
  TGridColumnStates(*this).StringToColumnStates(Value);
}
