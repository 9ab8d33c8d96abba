// The editors of fixed cells opened by the grid's mouse: an edit, or a combo
// that may be typed in or only offers its items, over the title cell.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid_cell_editors/grid_cell_editors.h"
#include "controls/grid_cell_editors/grid_trans_editors.h"

bool TGridCellEditors::StopFixedEditors() {
  // The first visible editor that refuses to stop makes this return false, and the combo is not
  // asked. Hidden editors count as stopped.
  if (FTransEdit && FTransEdit->Visible() && !FTransEdit->StopEdit()) return false;
  if (FTransCombo && FTransCombo->Visible() && !FTransCombo->StopEdit()) return false;
  return true;
}

void TGridCellEditors::ShowFixedEditor(TGridFixedCellEditor Kind, int ACol, int ARow, const TRect& R,
                                       const std::string& Text, const std::vector<std::string>& Items) {
  TWinControl* editor = nullptr;
  if (Kind == fceEdit) {
    TGridTransEdit* e = TransEdit();
    // OnChange is detached while the text is set, so filling the editor does not report a change
    // to the grid.
    e->OnChange = nullptr;
    e->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    e->SetText(Text);
    e->OnChange = [this, e](TObject*) { G.FixedEditorChanged(e->Text()); };
    e->Col = ACol;
    e->Row = ARow;
    editor = e;
  } else {
    TGridTransCombo* c = TransCombo();
    c->OnChange = nullptr;
    // The combo sits one pixel up and left and is one pixel wider than the cell, while its height
    // stays the cell's own.
    c->SetBounds(R.Left - 1, R.Top - 1, R.Right - R.Left + 1, R.Bottom - R.Top);
    // fceComboEdit allows typing. Any other combo kind only offers its items.
    c->SetStyle(Kind == fceComboEdit ? csDropDown : csDropDownList);
    c->Items().Clear();
    c->Items().AddStrings(Items);
    c->SetText(Text);
    c->OnChange = [this, c](TObject*) { G.FixedEditorChanged(c->Text()); };
    c->Col = ACol;
    c->Row = ARow;
    editor = c;
  }
  editor->SetVisible(true);
  editor->SetEnabled(true);
  editor->BringToFront();
  if (editor->CanFocus()) editor->SetFocus();
}
