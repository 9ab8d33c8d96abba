// The header filter drop-down's members forward to TGridFilterDropDown.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_filter_drop_down.h"

TDropList* TExStringGrid::FilterDropList() { return TGridFilterDropDown(*this).DropList(); }
TDropCheckList* TExStringGrid::FilterCheckList() { return TGridFilterDropDown(*this).CheckList(); }
void TExStringGrid::HideFilterDropDown() { TGridFilterDropDown(*this).Hide(); }
bool TExStringGrid::FilterDropDownMouseUp(int X, int Y) { return TGridFilterDropDown(*this).MouseUp(X, Y); }
bool TExStringGrid::OpenFilterDropDown(int ACol) { return TGridFilterDropDown(*this).Open(ACol); }
void TExStringGrid::DoFilterDropListSelect(TObject*, int ItemIndex) {
  TGridFilterDropDown(*this).DropListSelect(ItemIndex);
}
void TExStringGrid::DoFilterCheckListSelect(TObject*, int) { TGridFilterDropDown(*this).CheckListSelect(); }
