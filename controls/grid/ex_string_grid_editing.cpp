// The edit cycle of the extended grid: opening and closing the editors is
// TGridEditor's work, the cycle's state and the validation steps live in
// TGridEditCycle; the members here forward to them and answer the cycle's
// questions about cells.
#include "controls/grid/cell_editing/ex_inplace_edit.h"
#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/cell_editing/grid_editor.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_text.h"
#include "platform/ui/application.h"
#include "platform/ui/balloon_tip.h"

// Returns a raw pointer to a new TExInplaceEdit each time it is called.
TInplaceEdit* TExStringGrid::CreateEditor() { return new TExInplaceEdit(this); }

// The combo is created on first use and owned by FCombo. Later calls return the same object.
TGridCombo* TExStringGrid::Combobox() {
  if (!FCombo) FCombo = std::make_unique<TGridCombo>(this);
  return FCombo.get();
}

// A static factory shared by every grid. While it is empty, no grid gets special editors unless
// they are set directly.
std::function<std::unique_ptr<TSpecialEditors>(TExStringGrid&)> TExStringGrid::SpecialEditorFactory;

TSpecialEditors* TExStringGrid::SpecialEditors() {
  // Built lazily from the factory. The result is null when there is no factory, or while the grid
  // is being destroyed, so that teardown creates no new editors.
  if (!FSpecialEditors && SpecialEditorFactory && !FDestroying) FSpecialEditors = SpecialEditorFactory(*this);
  return FSpecialEditors.get();
}

// Replaces any earlier set; the unique_ptr destroys the previous one.
void TExStringGrid::SetSpecialEditors(std::unique_ptr<TSpecialEditors> Editors) {
  FSpecialEditors = std::move(Editors);
}

// The mask starts as EditMask for every cell, and the handler may change it per cell.
std::string TExStringGrid::GetCellEditMask(int ACol, int ARow) {
  std::string mask = EditMask;
  if (OnGetEditMask) OnGetEditMask(this, ACol, ARow, mask);
  return mask;
}

// Tab goes to the editor when goTabs is set, or when an OnCellValidate handler is assigned.
bool TExStringGrid::WantsTabInEditor() const { return Options().Contains(goTabs) || bool(OnCellValidate); }

// ---- opening and closing the editors (TGridEditor) ----

bool TExStringGrid::IsCellEditAllowed(int ACol, int ARow) {
  return TGridEditor(*this).IsCellEditAllowed(ACol, ARow);
}
// ACol comes back as a real column. Combo kinds give text only in edit mode, with a visible combo
// on which an item is chosen. Other kinds need an open in-place editor of a text kind. When the
// result is false, Text is left untouched.
bool TExStringGrid::OpenEditorText(int& ACol, int& ARow, std::string& Text) {
  ACol = DisplToRealCol(Col());
  ARow = Row();
  const TEditorType kind = FEdit.EditControl;
  if (kind == edComboEdit || kind == edComboList) {
    if (!FEdit.EditMode || !FCombo || !FCombo->Visible() || !FCombo->Chosen()) return false;
    Text = FCombo->Text();
    return true;
  }
  if (!EditorMode() || !InplaceEditor() || !TGridEditCycle::IsTextEditor(kind)) return false;
  Text = InplaceEditor()->Text();
  return true;
}
bool TExStringGrid::CanShowInplaceEdit() { return TGridEditor(*this).CanShowInplaceEdit(); }
void TExStringGrid::PrepareCellSelect(int ACol, int ARow) {
  TGridEditor(*this).PrepareCellSelect(ACol, ARow);
}
void TExStringGrid::SyncEditMode() { TGridEditor(*this).SyncEditMode(); }
void TExStringGrid::EditCell(int ACol, int ARow) { TGridEditor(*this).EditCell(ACol, ARow); }
void TExStringGrid::ShowInplaceEdit() { TGridEditor(*this).ShowInplaceEdit(); }
void TExStringGrid::HideInplaceEdit() { TGridEditor(*this).HideInplaceEdit(); }
void TExStringGrid::DoneInplaceEdit(uint16_t Key, TShiftState Shift) {
  TGridEditor(*this).DoneInplaceEdit(Key, Shift);
}
void TExStringGrid::ShowSpecialEditor(int ACol, int ARow) {
  TGridEditor(*this).ShowSpecialEditor(ACol, ARow);
}
void TExStringGrid::HideSpecialEditor(int ACol, int ARow) {
  TGridEditor(*this).HideSpecialEditor(ACol, ARow);
}
void TExStringGrid::NotifyEditingDone(int ACol, int ARow) {
  TGridEditor(*this).NotifyEditingDone(ACol, ARow);
}
bool TExStringGrid::ValidateCellWide(const std::u16string& NewValue) {
  return TGridEditor(*this).ValidateCellWide(NewValue);
}
std::string TExStringGrid::GetEditText(int ACol, int ARow) {
  return TGridEditor(*this).GetEditText(ACol, ARow);
}
void TExStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  TGridEditor(*this).SetEditText(ACol, ARow, Value);
}

// The current column is passed as a display index, just as Col() gives it.
void TExStringGrid::HideCellEdit() { HideSpecialEditor(Col(), Row()); }

// Opens the editor the way a user does: by sending F2, with no shift keys, through KeyDown.
void TExStringGrid::ShowCellEdit() {
  uint16_t key = VK_F2;
  KeyDown(key, 0);
}

// ACol is real. SetEditText receives its display index through DisplColIndex, and then the cell
// itself is written directly.
void TExStringGrid::StoreEditValue(int ACol, int ARow, const std::string& Value) {
  SetEditText(DisplColIndex(ACol), ARow, Value);
  SetCellEx(ACol, ARow, Value);
}

// Writes back the text held in FCellCache into the current cell.
void TExStringGrid::RestoreCellText() { SetCellEx(DisplToRealCol(Col()), Row(), FEdit.FCellCache); }

void TExStringGrid::StoreOldCellValue(int ACol, int ARow) { FEdit.StoreOldValue(*this, ACol, ARow); }

// The focus window is hidden whether validation passed or failed.
bool TExStringGrid::ValidateCell(const std::string& NewValue) {
  const bool ok = FEdit.Validate(*this, NewValue, AlwaysValidate);
  HideFocusWindow();
  return ok;
}

// The row and column handlers fire only when their own coordinate changes. OnCellChanging fires
// when either changes, unless FDisableChange is set. Each handler gets the old value and then the
// new one, and sees the Allow left by the previous handler.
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

// The grid only stores the pointer. A non-null object is bound back to this grid, and a null
// clears the link.
void TExStringGrid::SetUndoRedo(TExGridUndoRedo* v) {
  FUndoRedo = v;
  if (v) v->SetGrid(this);
}

// ---- what the edit cycle asks of the grid ----

int TExStringGrid::CycleRealCol(int DisplCol) const { return DisplToRealCol(DisplCol); }

// Out-of-range coordinates give an empty string, without reading the cell. For example, ACol equal
// to TotalColCount gives "".
std::string TExStringGrid::CycleCellText(int ACol, int ARow) const {
  return ACol >= 0 && ARow >= 0 && ACol < TotalColCount() && ARow < RowCount() ? GetCellEx(ACol, ARow) : "";
}

// The cell is always written. When ResolveBaseCell returns false, the cell it resolved to is
// written too.
void TExStringGrid::CycleWriteCell(int ACol, int ARow, const std::string& Value) {
  SetCellEx(ACol, ARow, Value);
  int bc = ACol, br = ARow;
  if (!ResolveBaseCell(ACol, ARow, bc, br)) SetCellEx(bc, br, Value);
}

void TExStringGrid::CycleValidateEvent(int ACol, int ARow, std::string& Value, bool& Valid) {
  if (OnCellValidate) OnCellValidate(this, ACol, ARow, Value, Valid);
}

// Acts only when a checker is set with AutoCorrect on. In that case it returns true after writing
// the checker's result, even when the value is unchanged.
bool TExStringGrid::CycleAutoCorrect(int ACol, int ARow, std::string& Value) {
  if (!CellChecker || !CellChecker->AutoCorrect) return false;
  Value = CellChecker->Correct(ACol, ARow, Value);
  return true;
}

// Same rule as autocorrect, using AutoMarkError and the checker's marked text.
bool TExStringGrid::CycleAutoMarkError(int ACol, int ARow, std::string& Value) {
  if (!CellChecker || !CellChecker->AutoMarkError) return false;
  Value = CellChecker->MarkError(ACol, ARow, Value);
  return true;
}

// Rows are marked only when the grid has at least one fixed column and the row is in range. The
// mark is stored under the real row index. With ShowModified enabled, column 0 of that row is
// repainted.
void TExStringGrid::CycleRowModified(int ARow) {
  if (FixedCols() <= 0 || ARow < 0 || ARow >= RowCount()) return;
  SetRowModified(RealRowIndex(ARow), true);
  if (ShowModified().Enabled()) InvalidateCell(0, ARow);
}

void TExStringGrid::CycleRegisterUndo(int ACol, int ARow, const std::string& OldValue,
                                      const std::string& NewValue) {
  if (FUndoRedo) FUndoRedo->RegisterChange(ACol, ARow, OldValue, NewValue);
}

// The value is written to the real column first. If the target is the current cell, only the open
// editor's text is updated. Otherwise the editor is closed, focus moves to the target cell, and
// the editor reopens there.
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

// Shows nothing when both the title and the text are empty. Otherwise the balloon points 4 pixels
// in from the cell's left edge, at its bottom.
void TExStringGrid::CycleShowInvalidEntry() {
  if (InvalidEntryTitle.empty() && InvalidEntryText.empty()) return;
  const TRect r = CellRect(Col(), Row());
  plat::ShowBalloonTip(this, TPoint{r.Left + 4, r.Bottom}, InvalidEntryTitle, InvalidEntryText,
                       int(InvalidEntryIcon));
}

// Returns the previous AdvanceOnEnter and switches it off. CycleRestoreAdvance puts the returned
// value back.
bool TExStringGrid::CycleSuspendAdvance() {
  const bool was = Navigation().AdvanceOnEnter();
  Navigation().SetAdvanceOnEnter(false);
  return was;
}

void TExStringGrid::CycleRestoreAdvance(bool Was) { Navigation().SetAdvanceOnEnter(Was); }
