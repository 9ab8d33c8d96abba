// The edit cycle of the extended grid: which cells may be edited and with
// which editor, opening and closing the text and combo editors, writing a
// special editor's value back and reporting the end of an edit. The cycle's
// state and the validation steps live in TGridEditCycle; the members here
// forward to it and answer its questions about cells.
#include "controls/grid/ex_inplace_edit.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_combo.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_text.h"
#include "platform/ui/application.h"
#include "platform/ui/balloon_tip.h"

TInplaceEdit* TExStringGrid::CreateEditor() { return new TExInplaceEdit(this); }

TGridCombo* TExStringGrid::Combobox() {
  if (!FCombo) FCombo = std::make_unique<TGridCombo>(this);
  return FCombo.get();
}

std::function<std::unique_ptr<TSpecialEditors>(TExStringGrid&)> TExStringGrid::SpecialEditorFactory;

TSpecialEditors* TExStringGrid::SpecialEditors() {
  if (!FSpecialEditors && SpecialEditorFactory && !FDestroying) FSpecialEditors = SpecialEditorFactory(*this);
  return FSpecialEditors.get();
}

void TExStringGrid::SetSpecialEditors(std::unique_ptr<TSpecialEditors> Editors) {
  FSpecialEditors = std::move(Editors);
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
    FEdit.SpinLimitsSet = false;
    GetCellEditorType(bc, br, kind);
    // The grid's own choices count unless OnGetEditorType gave others.
    if (!FEdit.ComboTouched) {
      DefaultComboItems(FEdit.ComboItems);
      FEdit.ComboObjects.assign(FEdit.ComboItems.size(), nullptr);
    }
    if (kind == edNone) return false;
    FEdit.Open(kind);
    StoreOldCellValue(Col(), Row());
    if (!TGridEditCycle::IsTextEditor(kind)) {
      ShowSpecialEditor(DisplColIndex(bc), br);
      FEdit.FEntered = true;
      if (FocusHelper().Enabled()) ShowFocusWindow(CellRect(Col(), Row()));
      return false;
    }
    FEdit.FShowEditProcess = true;
  } else if (!TGridEditCycle::IsTextEditor(FEdit.EditControl)) {
    return false;
  }
  FEdit.FEntered = true;
  FEdit.FEditing = true;
  if (FocusHelper().Enabled()) ShowFocusWindow(CellRect(Col(), Row()));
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
    FEdit.FShowEditProcess = false;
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
  FEdit.FShowEditProcess = false;
  SelectCell(Col(), Row());
  InvalidateCell(Col(), Row());
}

void TExStringGrid::HideCellEdit() { HideSpecialEditor(Col(), Row()); }

void TExStringGrid::ShowCellEdit() {
  uint16_t key = VK_F2;
  KeyDown(key, 0);
}

void TExStringGrid::DoneInplaceEdit(uint16_t Key, TShiftState Shift) {
  FEdit.FBlockFocus = true;
  FEdit.FEditing = false;
  HideInplaceEdit();
  if (Key == VK_TAB || (Key >= VK_LEFT && Key <= VK_DOWN)) KeyDown(Key, Shift);
  // Enter moves on only with the Enter advance; the caller opens the next editor.
  if (Key == VK_RETURN) AdvanceToNextCell(Col(), Row(), false, true, true, false, false);
  const bool always = Navigation().AlwaysEdit();
  Navigation().SetAlwaysEdit(false);
  if (CanFocus()) SetFocus();
  Navigation().SetAlwaysEdit(always);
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
  if (FEdit.EditControl != edCustom) FEdit.FLastValidation = true;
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
      // The list's own search ignores letter case; an unlisted text falls
      // back to the default index or the first item.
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
    if (Navigation().AutoComboDropSize()) cb->SizeDropDownWidth();
    else if (cb->DropWidth() > 0) cb->SetDroppedWidth(cb->DropWidth());
    cb->SetFocus();
    if (MouseActions().DirectComboDrop() || ControlLook.DropDownAlwaysVisible()) cb->SetDroppedDown(true);
    if (MouseActions().DirectEdit() && MouseActions().DirectComboDrop()) {
      const TGridRect s = Selection();
      DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    }
    if (defaulted && cb->Count() > 0) {
      if (OnComboChange) OnComboChange(this, rc, ARow, 0, cb->Item(0));
      if (OnComboObjectChange) OnComboObjectChange(this, rc, ARow, 0, cb->Item(0), FEdit.ComboObjects.at(0));
    }
    if (FEdit.FStartEditChar != 0) cb->TypeStartChar(FEdit.FStartEditChar);
  } else if (kind == edCustom) {
    ShowEditLink(ACol, ARow, R, brush.Color, font);
  } else if (kind != edDataCheckBox) {
    if (TSpecialEditors* editors = SpecialEditors()) editors->ShowEditor(kind, ACol, ARow, R, brush.Color, font);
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
  } else if (kind == edCustom) {
    HideEditLink(ACol, ARow);
  } else if (kind != edDataCheckBox && !TGridEditCycle::IsTextEditor(kind) && FSpecialEditors) {
    FSpecialEditors->HideEditor(kind, ACol, ARow);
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
    if (FMouseActions->EditOnDblClickOnly()) {
      // The next edit again needs a double click.
      HideInplaceEdit();
      FEdit.EditMode = false;
      SetOptions(Options() - goEditing);
    }
  });
}

void TExStringGrid::StoreOldCellValue(int ACol, int ARow) { FEdit.StoreOldValue(*this, ACol, ARow); }

bool TExStringGrid::ValidateCell(const std::string& NewValue) {
  const bool ok = FEdit.Validate(*this, NewValue, AlwaysValidate);
  HideFocusWindow();
  return ok;
}

bool TExStringGrid::ValidateCellWide(const std::u16string& NewValue) {
  if (FEdit.FValidating) return true;
  FEdit.FValidating = true;
  struct Finally {
    TExStringGrid& g;
    ~Finally() {
      g.StoreOldCellValue(g.Col(), g.Row());
      g.FEdit.FValidating = false;
      g.HideFocusWindow();
    }
  } finally{*this};
  const int ac = DisplToRealCol(FEdit.FOldCol), ar = FEdit.FOldRow;
  const std::u16string old = DecodeWideTextOf(FEdit.FOldCellText);
  if (NewValue == old && !AlwaysValidate) return true;
  const bool changed = NewValue != old;
  UpdateColumnFooter(ac);
  std::u16string value = NewValue;
  bool valid = true;
  if (OnCellValidateWide) OnCellValidateWide(this, ac, ar, value, valid);
  if (valid) {
    SetCellEx(ac, ar, EncodeWideText(value));
  } else {
    // A handler's correction goes into the cell; otherwise the old text comes back.
    SetCellEx(ac, ar, value == NewValue ? FEdit.FOldCellText : EncodeWideText(value));
    FModified = FEdit.FOldModifiedValue;
  }
  if (changed) {
    FEdit.FGridModified = true;
    if (ShowModified().Enabled()) CycleRowModified(ar);
  }
  if (valid && changed) DoCellsChanged(TGridRect{ac, ar, ac, ar});
  return valid;
}

void TExStringGrid::DoCellChanging(int ACol, int ARow, bool& Allow) {
  if (ARow != Row() && OnRowChanging) OnRowChanging(this, Row(), ARow, Allow);
  if (ACol != Col() && OnColChanging) OnColChanging(this, Col(), ACol, Allow);
  if ((ACol != Col() || ARow != Row()) && OnCellChanging && !FDisableChange)
    OnCellChanging(this, Row(), Col(), ARow, ACol, Allow);
}

void TExStringGrid::DoComboCloseUp(int ARow, int ACol) {
  if (OnComboCloseUp) OnComboCloseUp(this, ARow, ACol);
}

void TExStringGrid::DoComboDropDown(int ARow, int ACol) {
  if (OnComboDropDown) OnComboDropDown(this, ARow, ACol);
}

void TExStringGrid::SetUndoRedo(TExGridUndoRedo* v) {
  FUndoRedo = v;
  if (v) v->SetGrid(this);
}

// ---- what the edit cycle asks of the grid ----

int TExStringGrid::CycleRealCol(int DisplCol) const { return DisplToRealCol(DisplCol); }

std::string TExStringGrid::CycleCellText(int ACol, int ARow) const {
  return ACol >= 0 && ARow >= 0 && ACol < TotalColCount() && ARow < RowCount() ? GetCellEx(ACol, ARow) : "";
}

void TExStringGrid::CycleWriteCell(int ACol, int ARow, const std::string& Value) {
  SetCellEx(ACol, ARow, Value);
  int bc = ACol, br = ARow;
  if (!ResolveBaseCell(ACol, ARow, bc, br)) SetCellEx(bc, br, Value);
}

void TExStringGrid::CycleValidateEvent(int ACol, int ARow, std::string& Value, bool& Valid) {
  if (OnCellValidate) OnCellValidate(this, ACol, ARow, Value, Valid);
}

bool TExStringGrid::CycleAutoCorrect(int ACol, int ARow, std::string& Value) {
  if (!CellChecker || !CellChecker->AutoCorrect) return false;
  Value = CellChecker->Correct(ACol, ARow, Value);
  return true;
}

bool TExStringGrid::CycleAutoMarkError(int ACol, int ARow, std::string& Value) {
  if (!CellChecker || !CellChecker->AutoMarkError) return false;
  Value = CellChecker->MarkError(ACol, ARow, Value);
  return true;
}

void TExStringGrid::CycleRowModified(int ARow) {
  if (FixedCols() <= 0 || ARow < 0 || ARow >= RowCount()) return;
  SetRowModified(RealRowIndex(ARow), true);
  if (ShowModified().Enabled()) InvalidateCell(0, ARow);
}

void TExStringGrid::CycleRegisterUndo(int ACol, int ARow, const std::string& OldValue,
                                      const std::string& NewValue) {
  if (FUndoRedo) FUndoRedo->RegisterChange(ACol, ARow, OldValue, NewValue);
}

void TExStringGrid::CycleReopenEditor(int ADisplCol, int ARow, const std::string& Value) {
  SetCellEx(DisplToRealCol(ADisplCol), ARow, Value);
  if (ADisplCol == Col() && ARow == Row()) {
    // The editor is still open on the cell: it shows the validated text.
    if (FEdit.TextEditorOpen() && InplaceEditor()) InplaceEditor()->SetText(Value);
    return;
  }
  HideInplaceEdit();
  TBaseGrid::FocusCell(ADisplCol, ARow, true);
  ShowInplaceEdit();
}

void TExStringGrid::CycleShowInvalidEntry() {
  if (InvalidEntryTitle.empty() && InvalidEntryText.empty()) return;
  const TRect r = CellRect(Col(), Row());
  plat::ShowBalloonTip(this, TPoint{r.Left + 4, r.Bottom}, InvalidEntryTitle, InvalidEntryText,
                       int(InvalidEntryIcon));
}

bool TExStringGrid::CycleSuspendAdvance() {
  const bool was = Navigation().AdvanceOnEnter();
  Navigation().SetAdvanceOnEnter(false);
  return was;
}

void TExStringGrid::CycleRestoreAdvance(bool Was) { Navigation().SetAdvanceOnEnter(Was); }

// ---- the edit-text view of a cell: base cell, real column ----

std::string TExStringGrid::GetEditText(int ACol, int ARow) {
  int bc = RealColIndex(ACol), br = ARow;
  ResolveBaseCell(bc, br, bc, br);
  std::string s = GetCellEx(bc, br);
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, s);
  // Tags stay unless the grid asked to edit HTML cells as plain text.
  if (!EditWithTags) s = StripHTMLTags(s);
  return s;
}

void TExStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  int bc = RealColIndex(ACol), br = ARow;
  ResolveBaseCell(bc, br, bc, br);
  SetCellEx(bc, br, Value);
  if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}
