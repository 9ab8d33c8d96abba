/*
 * Routes Enter and Tab from the grid's two form-control editors, a text edit and a combo, to one
 * shared function that ends the cell-control edit and gives the focus back to the grid. The edit
 * hooks its key-down event and claims Tab for itself, while the combo overrides KeyDown. Both act
 * only while the grid reports a cell-control edit in progress. The combo also ends that edit when
 * it loses the focus, unless its own list is dropping or dropped down, and it tells the grid when
 * an item is picked.
 */
#include "controls/grid/cell_editing/cell_control_editors.h"

#include "controls/grid/ex_string_grid.h"

bool CellControlEditorKey(TExStringGrid& Grid, uint16_t& Key, TShiftState) {
  if (Key == VK_RETURN) {
    Key = 0;
    Grid.EndCellControlEdit();
    if (Grid.CanFocus()) Grid.SetFocus();
    return true;
  }
  if (Key != VK_TAB) return false;
  Key = 0;
  // Read before the edit ends, so that FocusNextCellControl starts its search from the control
  // that was being edited.
  const std::string current = Grid.CellControlID();
  Grid.EndCellControlEdit();
  // With auto advance, Tab leaves the cell's controls for the next cell. Otherwise it stays inside
  // the cell and goes on to the cell's next control.
  if (Grid.Navigation().AdvanceAuto()) {
    if (Grid.CanFocus()) Grid.SetFocus();
    Grid.AdvanceToNextCell(Grid.Col(), Grid.Row(), true, false, true, false, false);
  } else {
    Grid.FocusNextCellControl(Grid.Col(), Grid.Row(), current);
  }
  return true;
}

TControlEdit::TControlEdit(TExStringGrid* AGrid) : TEdit(AGrid), FGrid(AGrid) {
  SetVisible(false);
  // Tab is the editor's own; Enter reaches its key handling as it does in every edit.
  OnWantsTab = [](TObject*) { return true; };
  OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) { HandleKeyPress(Key, Shift); };
}

void TControlEdit::HandleKeyPress(uint16_t& Key, TShiftState Shift) {
  if (FGrid && FGrid->CellControlEditing()) CellControlEditorKey(*FGrid, Key, Shift);
}

TControlCombo::TControlCombo(TExStringGrid* AGrid) : TEsgComboBox(AGrid), FGrid(AGrid) {
  SetVisible(false);
  SetClaimsEditorKeys(true);
}

void TControlCombo::KeyDown(uint16_t& Key, TShiftState Shift) { HandleKeyPress(Key, Shift); }

void TControlCombo::HandleKeyPress(uint16_t& Key, TShiftState Shift) {
  if (FGrid && FGrid->CellControlEditing()) CellControlEditorKey(*FGrid, Key, Shift);
}

void TControlCombo::FocusExit() {
  TEsgComboBox::FocusExit();
  // Its own list taking the focus is no exit.
  if (Dropping || DroppedDown()) return;
  if (FGrid && FGrid->CellControlEditing()) FGrid->EndCellControlEdit();
}

void TControlCombo::Picked(int Index) {
  TEsgComboBox::Picked(Index);
  if (FGrid) FGrid->HandleControlComboSelect(this);
}
