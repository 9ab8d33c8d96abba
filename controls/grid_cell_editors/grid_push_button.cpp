/*
 * Connects the grid's push button to the edit cycle. A left-button release while the grid is the
 * parent, or a released Space, stores DoEllipsClick's answer as both caption and cell text. The
 * arrows and Escape close the cycle through Leave and pass the key to the grid.
 */
#include "controls/grid_cell_editors/grid_push_button.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid_cell_editors/cell_editor_steps.h"

TGridButton::TGridButton(TExStringGrid* AOwner) : TExGridButton(AOwner), FGrid(AOwner) {
  SetVisible(false);
  SetEnabled(false);
  SetTabStop(false);
}

void TGridButton::HandleExit() {
  if (cell_editors::ExitEndsEdit(*FGrid, *this)) FGrid->HideInplaceEdit();
}

void TGridButton::DoExit() {
  HandleExit();
  TExGridButton::DoExit();
}

void TGridButton::ClickToCell() {
  SetCaption(FGrid->DoEllipsClick(Caption()));
  FGrid->SetCurrentCell(Caption());
}

void TGridButton::HandleLeftButtonUpMessage(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Only a release inside the grid counts as a click; the base MouseUp runs in every case.
  if (Button == mbLeft && Parent() == FGrid) ClickToCell();
  TExGridButton::MouseUp(Button, Shift, X, Y);
}

void TGridButton::HandleKeyUp(uint16_t& Key, TShiftState Shift) {
  if (Key != VK_SPACE) return;
  ClickToCell();
  if (CanFocus()) SetFocus();
  Invalidate();
  TExGridButton::KeyUp(Key, Shift);
}

void TGridButton::Leave() {
  // The button writes nothing back: closing the cycle only hides it.
  cell_editors::EndEdit(*FGrid);
}

void TGridButton::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  TExStringGrid& g = *FGrid;
  if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) {
    // The grid moves its cursor first, which ends the edit.
    uint16_t k = Key;
    // A copy of the key goes to the grid, so the grid's handler cannot change Key before it is
    // zeroed here.
    g.EditorKeyToGrid(k, Shift);
    Leave();
    Key = 0;
    return;
  }
  if (Key == VK_ESCAPE) {
    // The text from before the edit (closing re-reads the current cell).
    const std::string before = g.EditState().FCellCache;
    Leave();
    // Putting the saved text back before RestoreCellText lets it undo what a click stored during
    // the edit.
    g.EditCycle().FCellCache = before;
    g.RestoreCellText();
    uint16_t k = Key;
    g.EditorKeyToGrid(k, Shift);
    Key = 0;
    return;
  }
  TExGridButton::KeyDown(Key, Shift);
}
