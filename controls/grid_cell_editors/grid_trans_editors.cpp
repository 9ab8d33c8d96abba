/*
 * Both fixed-cell editors stop through StopFixedCellEdit. The grid's OnCellValidate may rewrite or
 * refuse the text. A refusal moves the grid back to the edited cell and refocuses the editor.
 * Otherwise OnEditingDone fires, the cell takes the text and the editor hides. Each editor stops
 * when focus leaves it while visible, and drops Enter.
 */
#include "controls/grid_cell_editors/grid_trans_editors.h"

#include "controls/grid/ex_string_grid.h"

bool StopFixedCellEdit(TExStringGrid* Grid, TWinControl& Editor, int Col, int Row, const std::string& Text) {
  // Without a grid there is nothing to validate or store, so the editor only hides and the stop
  // counts as done.
  if (!Grid) {
    Editor.SetVisible(false);
    return true;
  }
  // A copy, so the validation handler can change the text that gets stored.
  std::string s = Text;
  bool valid = true;
  if (Grid->OnCellValidate) Grid->OnCellValidate(Grid, Col, Row, s, valid);
  if (!valid) {
    Grid->SetCol(Col);
    Grid->SetRow(Row);
    if (Editor.CanFocus()) Editor.SetFocus();
    return false;
  }
  // OnEditingDone fires before the cell is written.
  if (Grid->OnEditingDone) Grid->OnEditingDone(Grid);
  Grid->SetCells(Col, Row, s);
  Editor.SetVisible(false);
  return true;
}

TGridTransCombo::TGridTransCombo(TExStringGrid* AOwner) : TComboBox(AOwner), FGrid(AOwner) {
  SetVisible(false);
  OnExit = [this](TObject*) { HandleExit(); };
  OnKeyPress = [this](TObject*, TKeyChar& Key) { HandleKeyPress(Key); };
}

bool TGridTransCombo::StopEdit() { return StopFixedCellEdit(FGrid, *this, Col, Row, Text()); }

void TGridTransCombo::HandleExit() {
  // StopEdit hides the editor, so an exit that arrives after a stop stores nothing again.
  if (Visible()) StopEdit();
}

void TGridTransCombo::HandleKeyPress(TKeyChar& Key) {
  if (Key == 13) Key = 0;
}

TGridTransEdit::TGridTransEdit(TExStringGrid* AOwner) : TEdit(AOwner), FGrid(AOwner) {
  SetVisible(false);
  OnExit = [this](TObject*) { HandleExit(); };
  OnKeyPress = [this](TObject*, TKeyChar& Key) { HandleKeyPress(Key); };
}

bool TGridTransEdit::StopEdit() { return StopFixedCellEdit(FGrid, *this, Col, Row, Text()); }

void TGridTransEdit::HandleExit() {
  if (Visible()) StopEdit();
}

void TGridTransEdit::HandleKeyPress(TKeyChar& Key) {
  if (Key == 13) Key = 0;
}
