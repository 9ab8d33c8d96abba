// The edit cycle of the extended grid: which cells may be edited and with
// which editor, opening and closing the text and combo editors, writing a
// special editor's value back, validating an edited text and reporting the
// end of an edit.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/ex_inplace_edit.h"
#include "controls/grid/grid_combo.h"
#include "platform/ui/application.h"

TInplaceEdit* TExStringGrid::CreateEditor() { return new TExInplaceEdit(this); }

TGridCombo* TExStringGrid::Combobox() {
  if (!FCombo) FCombo = std::make_unique<TGridCombo>(this);
  return FCombo.get();
}

bool TExStringGrid::WantsTabInEditor() const { return Options().Contains(goTabs) || bool(OnCellValidate); }

bool TExStringGrid::IsCellEditAllowed(int ACol, int ARow) {
  int bc = ACol, br = ARow;
  ResolveBaseCell(ACol, ARow, bc, br);
  bool can = true;
  CanEditCell(bc, br, can);
  bool fixed = false;
  DoIsFixedCell(DisplColIndex(bc), br, fixed);
  return can && !fixed;
}

bool TExStringGrid::CanShowInplaceEdit() {
  if (FEdit.FValidating) return false;
  const bool base = Options().Contains(goEditing) && !Options().Contains(goRowSelect) && EditorMode() &&
                    (Options().Contains(goAlwaysShowEditor) || IsActiveControl());
  if (Col() < FixedCols() || Row() < FixedRows() || !base) return false;
  int bc = DisplToRealCol(Col()), br = Row();
  ResolveBaseCell(bc, br, bc, br);
  if (!FEdit.EditMode) {
    // Check boxes, radio buttons and buttons work by click and Space only.
    if (IsControlCell(bc, br)) return false;
    bool can = true;
    CanEditCell(bc, br, can);
    if (!can) return false;
    FEdit.FCellCache = CurrentCell();
    TEditorType kind = DefaultEditor;
    FEdit.ComboTouched = false;
    GetCellEditorType(bc, br, kind);
    // The grid's own choices count unless OnGetEditorType gave others.
    if (!FEdit.ComboTouched) DefaultComboItems(FEdit.ComboItems);
    if (kind == edNone) return false;
    FEdit.Open(kind);
    StoreOldCellValue(Col(), Row());
    if (!TGridEditCycle::IsTextEditor(kind)) {
      ShowSpecialEditor(DisplColIndex(bc), br);
      FEdit.FEntered = true;
      return false;
    }
  } else if (!TGridEditCycle::IsTextEditor(FEdit.EditControl)) {
    return false;
  }
  FEdit.FEntered = true;
  FEdit.FEditing = true;
  return true;
}

void TExStringGrid::PrepareCellSelect(int ACol, int ARow) {
  SyncEditMode();
  if (ACol == Col() && ARow == Row()) return;
  // Leaving the cell ends its edit cycle.
  if (FEdit.EditMode && !TGridEditCycle::IsTextEditor(FEdit.EditControl)) {
    HideInplaceEdit();
  } else if (FEdit.EditMode) {
    FEdit.EditMode = false;
    FEdit.FEditing = false;
    NotifyEditingDone(DisplToRealCol(Col()), Row());
  }
}

void TExStringGrid::SyncEditMode() {
  // The framework closes the text editor itself (Enter, Escape, moves).
  if (FEdit.EditMode && TGridEditCycle::IsTextEditor(FEdit.EditControl) &&
      !(EditorMode() && InplaceEditor() && InplaceEditor()->Visible())) {
    FEdit.EditMode = false;
    FEdit.FEditing = false;
    NotifyEditingDone(DisplToRealCol(Col()), Row());
  }
}

void TExStringGrid::EditCell(int ACol, int ARow) {
  if (CanFocus()) SetFocus();
  GotoCell(ACol, ARow);
  ShowInplaceEdit();
}

void TExStringGrid::ShowInplaceEdit() {
  if (IsControlCell(DisplToRealCol(Col()), Row())) return;
  if (Row() < TopRow()) SetTopRow(Row());
  if (Col() < LeftCol()) SetLeftCol(Col());
  SetEditorMode(true);
}

void TExStringGrid::HideInplaceEdit() {
  if (!FEdit.EditMode) return;
  const bool text = TGridEditCycle::IsTextEditor(FEdit.EditControl);
  SetEditorMode(false);
  HideSpecialEditor(Col(), Row());
  if (FEdit.EditMode && text) {
    FEdit.EditMode = false;
    NotifyEditingDone(DisplToRealCol(Col()), Row());
  }
  FEdit.EditMode = false;
  FEdit.FEditing = false;
  SelectCell(Col(), Row());
  InvalidateCell(Col(), Row());
}

void TExStringGrid::HideCellEdit() { HideSpecialEditor(Col(), Row()); }

void TExStringGrid::DoneInplaceEdit(uint16_t Key, TShiftState Shift) {
  FEdit.FBlockFocus = true;
  FEdit.FEditing = false;
  HideInplaceEdit();
  if (Key == VK_TAB || (Key >= VK_LEFT && Key <= VK_DOWN)) KeyDown(Key, Shift);
  if (CanFocus()) SetFocus();
  FEdit.FBlockFocus = false;
}

void TExStringGrid::ShowSpecialEditor(int ACol, int ARow) {
  FEdit.FEditing = FEdit.FSpecialEditor = FEdit.FEditActive = true;
  const TRect R = CellRect(ACol, ARow);
  const int rc = DisplToRealCol(ACol);
  const int W = R.Width() - 1, H = R.Height() - 1;
  // The editor takes the cell's own background and font.
  TGridDrawState st;
  TBrush brush;
  TFont font;
  GetCellBrushAndFont(ACol, Row(), st, false, brush, font);
  FEdit.FLastValidation = true;
  const TEditorType kind = FEdit.EditControl;
  if (kind == edComboEdit || kind == edComboList) {
    TGridCombo* cb = Combobox();
    FEdit.EditMode = true;
    cb->SetEditable(kind == edComboEdit);
    cb->SetItems(FEdit.ComboItems);
    cb->SetDropDownCount(ControlLook.DropDownCount);
    DoGetEditorProp(rc, ARow, nullptr);
    bool defaulted = false;
    if (kind == edComboEdit) {
      cb->SetText(GetEditText(ACol, ARow));
      if (FEdit.FComboIdx != -1 && cb->ItemIndex() < 0) cb->SetItemIndex(FEdit.FComboIdx);
      cb->SetMaxLength(MaxComboLength);
    } else {
      int idx = cb->IndexOf(GetCellEx(rc, ARow));
      if (idx < 0 && FEdit.FComboIdx == -1) {
        idx = cb->IndexOf(GetEditText(ACol, ARow));
        if (idx < 0) idx = cb->Count() > 0 ? 0 : -1;
        defaulted = true;
      } else if (idx < 0) {
        idx = FEdit.FComboIdx;
      }
      cb->SetItemIndex(idx);
    }
    cb->SetColor(brush.Color);
    cb->SetFont(font);
    cb->Place(TRect{R.Left, R.Top, R.Left + W, R.Top + H});
    cb->SetFocus();
    if (MouseActions().DirectComboDrop() || ControlLook.DropDownAlwaysVisible) cb->SetDroppedDown(true);
    if (defaulted && cb->Count() > 0 && OnComboChange) OnComboChange(this, rc, ARow, 0, cb->Item(0));
    if (FEdit.FStartEditChar != 0) cb->TypeStartChar(FEdit.FStartEditChar);
  }
  // edDataCheckBox has no control: the cycle only reports its end.
  FEdit.FStartEditChar = 0;
}

void TExStringGrid::HideSpecialEditor(int ACol, int ARow) {
  if (FDestroying) return;
  FEdit.FSpecialEditor = false;
  FEdit.FBlockKill = true;
  const int rc = DisplToRealCol(ACol);
  FEdit.FStartEditChar = 0;
  const TEditorType kind = FEdit.EditControl;
  if ((kind == edComboEdit || kind == edComboList) && FEdit.EditMode && FCombo) {
    FEdit.EditMode = false;
    const std::string value = FCombo->Text();
    if (FCombo->Focused() && CanFocus()) SetFocus();
    FCombo->Hide();
    StoreEditValue(rc, ARow, value);
  }
  if (!TGridEditCycle::IsTextEditor(kind) && FEdit.FEditActive) NotifyEditingDone(rc, ARow);
  FEdit.FBlockKill = false;
  FEdit.FEditActive = false;
}

void TExStringGrid::StoreEditValue(int ACol, int ARow, const std::string& Value) {
  SetEditText(DisplColIndex(ACol), ARow, Value);
  SetCellEx(ACol, ARow, Value);
}

void TExStringGrid::RestoreCellText() { SetCellEx(DisplToRealCol(Col()), Row(), FEdit.FCellCache); }

void TExStringGrid::NotifyEditingDone(int ACol, int ARow) {
  if (OnEditingDone) OnEditingDone(this);
  FEdit.EditMode = false;
  // Reported once the current input has been handled, as a posted message would be.
  std::weak_ptr<int> alive = FEdit.Alive;
  plat::QueueCall([this, alive, ACol, ARow] {
    if (alive.expired()) return;
    if (OnEditCellDone) OnEditCellDone(this, ACol, ARow);
  });
}

void TExStringGrid::StoreOldCellValue(int ACol, int ARow) {
  FEdit.FOldCol = ACol;
  FEdit.FOldRow = ARow;
  FEdit.FOldCellText =
      ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount() ? GetCellEx(DisplToRealCol(ACol), ARow) : "";
}

bool TExStringGrid::ValidateCell(const std::string& NewValue) {
  if (!FEdit.FEditing || FEdit.FValidating) return true;
  FEdit.FEditing = false;
  FEdit.FValidating = true;
  struct Finally {
    TExStringGrid* g;
    ~Finally() {
      g->StoreOldCellValue(g->Col(), g->Row());
      g->FEdit.FValidating = false;
    }
  } finally{this};
  const int ac = DisplToRealCol(FEdit.FOldCol), ar = FEdit.FOldRow;
  FEdit.FNewCellText = NewValue;
  bool valid = true;
  if (NewValue == FEdit.FOldCellText && !AlwaysValidate) return true;
  const bool changed = NewValue != FEdit.FOldCellText;
  std::string value = NewValue;
  if (OnCellValidate) OnCellValidate(this, ac, ar, value, valid);
  if (value != FEdit.FOldCellText) {
    FEdit.FGridModified = true;
    if (FixedCols() > 0 && ar >= 0 && ar < RowCount()) {
      SetRowModified(RealRowIndex(ar), true);
      if (ShowModified().Enabled()) InvalidateCell(0, ar);
    }
  }
  if (valid && changed) DoCellsChanged(TGridRect{ac, ar, ac, ar});
  FEdit.FNewCellText = value;
  if (valid) {
    SetCellEx(ac, ar, value);
    int bc = ac, br = ar;
    if (!ResolveBaseCell(ac, ar, bc, br)) SetCellEx(bc, br, value);
  } else {
    FEdit.FLastValidation = false;
    // A handler's correction goes into the cell; otherwise the old text comes back.
    if (value == NewValue) FEdit.FNewCellText = FEdit.FOldCellText;
    SetCellEx(ac, ar, FEdit.FNewCellText);
    FEdit.FEditing = true;
  }
  FEdit.FOldCellText = GetCellEx(ac, ar);
  return valid;
}
