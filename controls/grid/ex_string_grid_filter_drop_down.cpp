// The header filter drop-down's members forward to TGridFilterDropDown.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/rows/grid_filter_drop_down.h"

// Each member here passes its call straight to FFilterLists, which holds the drop list and the
// check list, so the grid keeps no drop-down state of its own.
TDropList* TExStringGrid::FilterDropList() { return FFilterLists.DropList(); }
TDropCheckList* TExStringGrid::FilterCheckList() { return FFilterLists.CheckList(); }
void TExStringGrid::HideFilterDropDown() { FFilterLists.Hide(); }
bool TExStringGrid::FilterDropDownMouseUp(int X, int Y) { return FFilterLists.MouseUp(X, Y); }
bool TExStringGrid::OpenFilterDropDown(int ACol) { return FFilterLists.Open(ACol); }
// The sender is dropped and only the chosen item index reaches FFilterLists; the check list's
// handler below passes on neither argument.
void TExStringGrid::DoFilterDropListSelect(TObject*, int ItemIndex) {
  FFilterLists.DropListSelect(ItemIndex);
}
void TExStringGrid::DoFilterCheckListSelect(TObject*, int) { FFilterLists.CheckListSelect(); }
