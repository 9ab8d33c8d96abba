/*
 * Shows the check box over an edCheckBox cell: it starts hidden, disabled and outside the tab
 * order. A left click or Space toggles it. Leave keys end the edit, and Enter may advance to the
 * next cell. Losing the focus hides the in-place edit when the grid's edit is open.
 */
#include "controls/grid_cell_editors/grid_check_box.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid_cell_editors/cell_editor_steps.h"

TGridCheckBox::TGridCheckBox(TExStringGrid* AOwner) : TExCheckBox(AOwner), FGrid(AOwner) {
  SetVisible(false);
  SetEnabled(false);
  SetTabStop(false);
}

void TGridCheckBox::HandleExit() {
  if (cell_editors::ExitEndsEdit(*FGrid, *this)) FGrid->HideInplaceEdit();
}

void TGridCheckBox::DoExit() {
  HandleExit();
  TExCheckBox::DoExit();
}

void TGridCheckBox::HandleLeftButtonDownMessage(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The box turns at once; the check box's own release turns it again.
  if (Button == mbLeft) Toggle();
  TExCheckBox::MouseDown(Button, Shift, X, Y);
}

void TGridCheckBox::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  if (Key == VK_SPACE) {
    // Space toggles before the base check box sees the key.
    Toggle();
    TExCheckBox::KeyDown(Key, Shift);
    return;
  }
  const bool leave = Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
                     Key == VK_END || Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN;
  if (!leave) {
    TExCheckBox::KeyDown(Key, Shift);
    return;
  }
  TExStringGrid& g = *FGrid;
  // The caption takes the cell's text before the edit ends.
  if (Key == VK_ESCAPE) SetCaption(g.CurrentCell());
  cell_editors::EndEdit(g);
  // Enter moves on only when the grid advances on Enter. With auto edit set, the next cell's
  // editor opens too.
  if (Key == VK_RETURN && g.Navigation().AdvanceOnEnter()) {
    const bool autoEdit = g.Navigation().AdvanceAutoEdit();
    g.AdvanceToNextCell(g.Col(), g.Row(), false, autoEdit, true, false, autoEdit);
  }
  if (Key == VK_UP || Key == VK_DOWN) {
    // Up and Down are handed to the grid after the edit ends, so the grid moves its selection. A
    // copy is passed, so clearing Key below does not affect it.
    uint16_t k = Key;
    g.EditorKeyToGrid(k, Shift);
  }
  // Every leave key is used up here.
  Key = 0;
}
