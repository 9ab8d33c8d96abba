// The cell editors' opening and closing and the edit-text view of a cell.
#include "controls/grid/cell_editing/grid_editor.h"

#include "controls/grid/cell_editing/ex_inplace_edit.h"
#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/scope_guard.h"
#include "platform/ui/application.h"

bool TGridEditor::IsCellEditAllowed(int ACol, int ARow) {
  // All checks run on the base cell ResolveBaseCell gives; editing is allowed only when
  // CanEditCell leaves can true and DoIsFixedCell, given the displayed column, leaves fixed false.
  int bc = ACol, br = ARow;
  G.ResolveBaseCell(ACol, ARow, bc, br);
  bool can = true;
  G.CanEditCell(bc, br, can);
  bool fixed = false;
  G.DoIsFixedCell(G.DisplColIndex(bc), br, fixed);
  return can && !fixed;
}

// Returns true only when the framework's text editor is to show; a special editor is opened here
// and false comes back so the text editor stays closed.
bool TGridEditor::CanShowInplaceEdit() {
  // While a value is being validated no editor opens, so ValidateCellWide is not entered again
  // through a new edit.
  if (G.FEdit.FValidating) return false;
  const bool base = G.Options().Contains(goEditing) && !G.Options().Contains(goRowSelect) && G.EditorMode() &&
                    (G.Options().Contains(goAlwaysShowEditor) || G.IsActiveControl());
  // Fixed columns and rows are never edited, and nothing opens without goEditing, without editor
  // mode, with row select, or when the grid is neither active nor set to always show the editor.
  if (G.Col() < G.FixedCols() || G.Row() < G.FixedRows() || !base) return false;
  int bc = G.DisplToRealCol(G.Col()), br = G.Row();
  G.ResolveBaseCell(bc, br, bc, br);
  if (!G.FEdit.EditMode) {
    // Check boxes, radio buttons and buttons work by click and Space only.
    if (G.IsControlCell(bc, br)) return false;
    bool can = true;
    G.CanEditCell(bc, br, can);
    if (!can) return false;
    G.FEdit.FCellCache = G.CurrentCell();
    TEditorType kind = G.DefaultEditor;
    // Both flags are cleared before GetCellEditorType, so afterwards ComboTouched tells whether
    // OnGetEditorType gave the cell its own combo items.
    G.FEdit.ComboTouched = false;
    G.FEdit.SpinLimitsSet = false;
    G.GetCellEditorType(bc, br, kind);
    // The grid's own choices count unless OnGetEditorType gave others.
    if (!G.FEdit.ComboTouched) {
      G.DefaultComboItems(G.FEdit.ComboItems);
      // The objects get one null per item, keeping ComboObjects at the same length and places as
      // ComboItems.
      G.FEdit.ComboObjects.assign(G.FEdit.ComboItems.size(), nullptr);
    }
    if (kind == edNone) return false;
    G.FEdit.Open(kind);
    // The old value is stored before any editor shows; validation compares the new value against
    // it.
    G.StoreOldCellValue(G.Col(), G.Row());
    if (!TGridEditCycle::IsTextEditor(kind)) {
      G.ShowSpecialEditor(G.DisplColIndex(bc), br);
      G.FEdit.FEntered = true;
      if (G.FocusHelper().Enabled()) G.ShowFocusWindow(G.CellRect(G.Col(), G.Row()));
      return false;
    }
    G.FEdit.FShowEditProcess = true;
  } else if (!TGridEditCycle::IsTextEditor(G.FEdit.EditControl)) {
    return false;
  }
  G.FEdit.FEntered = true;
  G.FEdit.FEditing = true;
  if (G.FocusHelper().Enabled()) G.ShowFocusWindow(G.CellRect(G.Col(), G.Row()));
  return true;
}

void TGridEditor::PrepareCellSelect(int ACol, int ARow) {
  G.SyncEditMode();
  // Selecting the current cell again ends nothing.
  if (ACol == G.Col() && ARow == G.Row()) return;
  // Leaving the cell ends its edit cycle.
  if (G.FEdit.EditMode && !TGridEditCycle::IsTextEditor(G.FEdit.EditControl)) {
    G.HideInplaceEdit();
  } else if (G.FEdit.EditMode) {
    G.FEdit.EditMode = false;
    G.FEdit.FEditing = false;
    G.NotifyEditingDone(G.DisplToRealCol(G.Col()), G.Row());
  }
}

void TGridEditor::SyncEditMode() {
  // The framework closes the text editor itself (Enter, Escape, moves).
  if (G.FEdit.EditMode && TGridEditCycle::IsTextEditor(G.FEdit.EditControl) &&
      !(G.EditorMode() && G.InplaceEditor() && G.InplaceEditor()->Visible())) {
    G.FEdit.EditMode = false;
    G.FEdit.FEditing = false;
    G.FEdit.FShowEditProcess = false;
    G.NotifyEditingDone(G.DisplToRealCol(G.Col()), G.Row());
  }
}

void TGridEditor::EditCell(int ACol, int ARow) {
  // The grid takes the focus first, so the editor opens in the focused grid.
  if (G.CanFocus()) G.SetFocus();
  G.GotoCell(ACol, ARow);
  G.ShowInplaceEdit();
}

void TGridEditor::ShowInplaceEdit() {
  // Control cells (check boxes, radio buttons, buttons) never get the text editor.
  if (G.IsControlCell(G.DisplToRealCol(G.Col()), G.Row())) return;
  // A cell above or left of the view is scrolled in to be the top row or left column before the
  // editor opens.
  if (G.Row() < G.TopRow()) G.SetTopRow(G.Row());
  if (G.Col() < G.LeftCol()) G.SetLeftCol(G.Col());
  G.SetEditorMode(true);
}

void TGridEditor::HideInplaceEdit() {
  if (!G.FEdit.EditMode) return;
  // The kind is read before SetEditorMode(false) and HideSpecialEditor run, as they change the
  // cycle's state.
  const bool text = TGridEditCycle::IsTextEditor(G.FEdit.EditControl);
  G.SetEditorMode(false);
  G.HideSpecialEditor(G.Col(), G.Row());
  // A text editor's cycle still open after hiding is reported over here; special editors report
  // their end in HideSpecialEditor.
  if (G.FEdit.EditMode && text) {
    G.FEdit.EditMode = false;
    G.NotifyEditingDone(G.DisplToRealCol(G.Col()), G.Row());
  }
  G.FEdit.EditMode = false;
  G.FEdit.FEditing = false;
  G.FEdit.FShowEditProcess = false;
  G.SelectCell(G.Col(), G.Row());
  G.InvalidateCell(G.Col(), G.Row());
}

void TGridEditor::DoneInplaceEdit(uint16_t Key, TShiftState Shift) {
  // FBlockFocus stays set for the whole close, move and refocus.
  G.FEdit.FBlockFocus = true;
  G.FEdit.FEditing = false;
  G.HideInplaceEdit();
  // Tab and the arrow keys are passed to the grid's KeyDown, so the move happens as if the grid
  // had the key.
  if (Key == VK_TAB || (Key >= VK_LEFT && Key <= VK_DOWN)) G.KeyDown(Key, Shift);
  // Enter moves on only with the Enter advance; the caller opens the next editor.
  if (Key == VK_RETURN) G.AdvanceToNextCell(G.Col(), G.Row(), false, true, true, false, false);
  const bool always = G.Navigation().AlwaysEdit();
  // AlwaysEdit is off while the grid takes the focus back, so refocusing does not open an editor
  // again; its value is then restored.
  G.Navigation().SetAlwaysEdit(false);
  if (G.CanFocus()) G.SetFocus();
  G.Navigation().SetAlwaysEdit(always);
  G.FEdit.FBlockFocus = false;
}

void TGridEditor::ShowSpecialEditor(int ACol, int ARow) {
  G.FEdit.FEditing = G.FEdit.FSpecialEditor = G.FEdit.FEditActive = true;
  // Mirrored, the free grid line is the cell's left one.
  TRect R = G.CellRect(ACol, ARow);
  // Mirrored, the rectangle starts one pixel right; e.g. Left 40 becomes 41.
  if (G.UseRightToLeftAlignment()) ++R.Left;
  const int rc = G.DisplToRealCol(ACol);
  // The combo is one pixel narrower and lower than the cell so the grid lines stay visible; a 100
  // by 20 cell gives a 99 by 19 combo.
  const int W = R.Width() - 1, H = R.Height() - 1;
  // The editor takes the cell's own background and font.
  TGridDrawState st;
  TBrush brush;
  TFont font;
  G.GetCellBrushAndFont(ACol, G.Row(), st, false, brush, font);
  if (G.FEdit.EditControl != edCustom) G.FEdit.FLastValidation = true;
  const TEditorType kind = G.FEdit.EditControl;
  if (kind == edComboEdit || kind == edComboList) {
    TGridCombo* cb = G.Combobox();
    G.FEdit.EditMode = true;
    cb->SetEditable(kind == edComboEdit);
    cb->SetItems(G.FEdit.ComboItems);
    cb->SetDropDownCount(G.ControlLook.DropDownCount);
    G.DoGetEditorProp(rc, ARow, nullptr);
    bool defaulted = false;
    if (kind == edComboEdit) {
      cb->SetText(G.GetEditText(ACol, ARow));
      // An edited text that matches no item takes the application's default index FComboIdx when
      // one is set.
      if (G.FEdit.FComboIdx != -1 && cb->ItemIndex() < 0) cb->SetItemIndex(G.FEdit.FComboIdx);
      cb->SetMaxLength(G.MaxComboLength);
    } else {
      // The list's own search ignores letter case; an unlisted text falls
      // back to the shown text's item or the application's default index.
      // Nothing else is chosen for the user: an empty cell opens on no item
      // and stays empty unless an item is picked.
      int idx = cb->IndexOf(G.GetCellEx(rc, ARow));
      if (idx < 0 && G.FEdit.FComboIdx == -1) {
        idx = cb->IndexOf(G.GetEditText(ACol, ARow));
        defaulted = idx >= 0;
      } else if (idx < 0) {
        idx = G.FEdit.FComboIdx;
      }
      cb->SetItemIndex(idx);
    }
    cb->SetColor(brush.Color);
    cb->SetFont(font);
    cb->Place(TRect{R.Left, R.Top, R.Left + W, R.Top + H});
    // The gradient looks draw the combo flat and etched; the classic ones 3-D.
    const TGridLook look = G.Look();
    const bool flat = look == glSoft || look == glSuite || look == glXP || look == glListView || look == glVista ||
                      look == glWin7 || look == glOffice2007;
    cb->SetFlat(flat);
    cb->SetEtched(flat);
    if (G.Navigation().AutoComboDropSize()) cb->SizeDropDownWidth();
    else if (cb->DropWidth() > 0) cb->SetDroppedWidth(cb->DropWidth());
    cb->SetFocus();
    // The list opens at once with direct combo drop or always-visible drop-downs.
    if (G.MouseActions().DirectComboDrop() || G.ControlLook.DropDownAlwaysVisible()) cb->SetDroppedDown(true);
    if (G.MouseActions().DirectEdit() && G.MouseActions().DirectComboDrop()) {
      const TGridRect s = G.Selection();
      G.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
    if (defaulted && cb->Count() > 0) {
      if (G.OnComboChange) G.OnComboChange(&G, rc, ARow, 0, cb->Item(0));
      if (G.OnComboObjectChange)
        G.OnComboObjectChange(&G, rc, ARow, 0, cb->Item(0), G.FEdit.ComboObjects.at(0));
    }
    // The opening character is typed into the combo after it has the focus.
    if (G.FEdit.FStartEditChar != 0) cb->TypeStartChar(G.FEdit.FStartEditChar);
  } else if (kind == edCustom) {
    G.ShowEditLink(ACol, ARow, R, brush.Color, font);
  } else if (kind != edDataCheckBox) {
    // Any other kind goes to the application's special editors, when the grid has them.
    if (TSpecialEditors* editors = G.SpecialEditors())
      editors->ShowEditor(kind, ACol, ARow, R, brush.Color, font);
  }
  // edDataCheckBox has no control: the cycle only reports its end.
  G.FEdit.FStartEditChar = 0;
}

void TGridEditor::HideSpecialEditor(int ACol, int ARow) {
  // Nothing is hidden or written back while the grid is being destroyed.
  if (G.FDestroying) return;
  G.FEdit.FSpecialEditor = false;
  // FBlockKill is set for the whole hide and cleared at the end.
  G.FEdit.FBlockKill = true;
  const int rc = G.DisplToRealCol(ACol);
  G.FEdit.FStartEditChar = 0;
  const TEditorType kind = G.FEdit.EditControl;
  if ((kind == edComboEdit || kind == edComboList) && G.FEdit.EditMode && G.FCombo) {
    G.FEdit.EditMode = false;
    // Value and choice are read before the focus moves and the combo hides; a pick list left with
    // no item chosen leaves the cell as it was.
    const std::string value = G.FCombo->Text();
    const bool chosen = G.FCombo->Chosen();
    // The grid takes the focus first when the combo had it, so hiding does not drop the focus.
    if (G.FCombo->Focused() && G.CanFocus()) G.SetFocus();
    G.FCombo->Hide();
    if (chosen) G.StoreEditValue(rc, ARow, value);
  } else if (kind == edCustom) {
    G.HideEditLink(ACol, ARow);
  } else if (kind != edDataCheckBox && !TGridEditCycle::IsTextEditor(kind) && G.FSpecialEditors) {
    G.FSpecialEditors->HideEditor(kind, ACol, ARow);
  }
  // Special editors report their end here only when they were active; text editors report it
  // through the cycle's own steps.
  if (!TGridEditCycle::IsTextEditor(kind) && G.FEdit.FEditActive) G.NotifyEditingDone(rc, ARow);
  G.FEdit.FBlockKill = false;
  G.FEdit.FEditActive = false;
}

void TGridEditor::NotifyEditingDone(int ACol, int ARow) {
  if (G.OnEditingDone) G.OnEditingDone(&G);
  G.FEdit.EditMode = false;
  // Reported once the current input has been handled, as a posted message would be.
  std::weak_ptr<int> alive = G.FEdit.Alive;
  TExStringGrid* g = &G;
  // OnEditCellDone fires from the queue after the current input; an expired alive pointer means
  // the cycle is gone and nothing runs.
  plat::QueueCall([g, alive, ACol, ARow] {
    if (alive.expired()) return;
    if (g->OnEditCellDone) g->OnEditCellDone(g, ACol, ARow);
    // With edit-on-double-click only, goEditing is removed after each finished edit.
    if (g->FMouseActions->EditOnDblClickOnly()) {
      // The next edit again needs a double click.
      g->HideInplaceEdit();
      g->FEdit.EditMode = false;
      g->SetOptions(g->Options() - goEditing);
    }
  });
}

bool TGridEditor::ValidateCellWide(const std::u16string& NewValue) {
  // A nested call during validation accepts the value without checks.
  if (G.FEdit.FValidating) return true;
  G.FEdit.FValidating = true;
  // On every return the old value is stored again from the current cell, the flag is cleared and
  // the focus window hidden.
  plat::TScopeGuard finally([this] {
    G.StoreOldCellValue(G.Col(), G.Row());
    G.FEdit.FValidating = false;
    G.HideFocusWindow();
  });
  // The old cell's column was kept displayed and is turned real here.
  const int ac = G.DisplToRealCol(G.FEdit.FOldCol), ar = G.FEdit.FOldRow;
  const std::u16string old = G.DecodeWideTextOf(G.FEdit.FOldCellText);
  // An unchanged value is accepted without the handler unless AlwaysValidate is set.
  if (NewValue == old && !G.AlwaysValidate) return true;
  const bool changed = NewValue != old;
  G.UpdateColumnFooter(ac);
  std::u16string value = NewValue;
  bool valid = true;
  // The handler may change both the value and valid.
  if (G.OnCellValidateWide) G.OnCellValidateWide(&G, ac, ar, value, valid);
  if (valid) {
    G.SetCellEx(ac, ar, EncodeWideText(value));
  } else {
    // A handler's correction goes into the cell; otherwise the old text comes back.
    G.SetCellEx(ac, ar, value == NewValue ? G.FEdit.FOldCellText : EncodeWideText(value));
    G.FModified = G.FEdit.FOldModifiedValue;
  }
  // A change marks the grid modified even when the value was rejected.
  if (changed) {
    G.FEdit.FGridModified = true;
    if (G.ShowModified().Enabled()) G.CycleRowModified(ar);
  }
  if (valid && changed) G.DoCellsChanged(TGridRect{ac, ar, ac, ar});
  return valid;
}

std::string TGridEditor::GetEditText(int ACol, int ARow) {
  // The displayed column is turned real and resolved to its base cell before the text is read.
  int bc = G.RealColIndex(ACol), br = ARow;
  G.ResolveBaseCell(bc, br, bc, br);
  std::string s = G.GetCellEx(bc, br);
  if (G.OnGetEditText) G.OnGetEditText(&G, ACol, ARow, s);
  // Tags stay unless the grid asked to edit HTML cells as plain text.
  if (!G.EditWithTags) s = StripHTMLTags(s);
  return s;
}

void TGridEditor::SetEditText(int ACol, int ARow, const std::string& Value) {
  int bc = G.RealColIndex(ACol), br = ARow;
  G.ResolveBaseCell(bc, br, bc, br);
  G.SetCellEx(bc, br, Value);
  // OnSetEditText gets the displayed column and row as given, not the base cell.
  if (G.OnSetEditText) G.OnSetEditText(&G, ACol, ARow, Value);
}
