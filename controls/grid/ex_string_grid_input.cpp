// Mouse and keys of the extended grid: check boxes and radio buttons by
// click and Space, the keys that open an editor, and the cell-selection
// check that switches editing for the cell being entered.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/ex_inplace_edit.h"

namespace {

bool IsBoxType(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
         t == ctTriStateCheckBox || t == ctRadioButton;
}

}  // namespace

bool TExStringGrid::SelectCell(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return false;
  // A disabled row is passed over.
  if (FUseEnabledRows && Navigation().SkipDisabledRows() && ARow < RowCount() && !RowEnabled(ARow))
    return false;
  PrepareCellSelect(ACol, ARow);
  if (ACol < ColCount() && ARow < RowCount()) {
    const int c = DisplToRealCol(ACol);
    const bool control = IsControlCell(c, ARow);
    bool can = control || Options().Contains(goEditing) || FEditDisable;
    if (FMouseActions->EditOnDblClickOnly() && !control) {
      can = false;
    } else {
      CanEditCell(c, ARow, can);
      if (can && !control && FMouseActions->DirectEdit() && IsEditorNone(c, ARow)) can = false;
    }
    if (ACol < FixedCols() || ARow < FixedRows()) can = false;
    if (can && !Options().Contains(goEditing)) {
      FEditChange = true;
      FEditDisable = false;
      TGridOptions o = Options() + goEditing;
      if (FMouseActions->RangeSelectAndEdit()) o = o - goRowSelect;
      SetOptions(o);
    } else if (!can && Options().Contains(goEditing)) {
      FEdit.EditMode = false;
      SetOptions(Options() - goEditing);
      FEditDisable = true;
      FEditChange = true;
      if (EditorMode()) SetEditorMode(false);
    }
  }
  bool allow = true;
  DoCellChanging(ACol, ARow, allow);
  const bool allowed = allow && TBaseGrid::SelectCell(ACol, ARow);
  if (allowed && ACol < ColCount() && ARow < RowCount()) FEdit.FCellCache = GetCellEx(DisplToRealCol(ACol), ARow);
  if (allowed) NotifySelListener(ACol, ARow);
  if (!Loading() && ARow != FOldRowSel && OnRowUpdate) {
    OnRowUpdate(this, FOldRowSel, ARow);
    FOldRowSel = ARow;
  }
  return allowed;
}

bool TExStringGrid::CanEditShow() { return CanShowInplaceEdit(); }

void TExStringGrid::HandleDoubleClick(int X, int Y) {
  int col = -1, row = -1;
  MouseToCell(X, Y, col, row);
  if (col >= 0 && row >= 0) {
    const int rc = DisplToRealCol(col);
    if (IsControlCell(rc, row)) return;
    if (OnDblClickCell) OnDblClickCell(this, row, col);
    if (FMouseActions->EditOnDblClickOnly()) {
      const bool was = FMouseActions->RangeSelectAndEdit();
      FMouseActions->SetRangeSelectAndEdit(true);
      const bool editable = IsEditable(rc, row);
      FMouseActions->SetRangeSelectAndEdit(was);
      if (editable) {
        SetOptions(Options() + goEditing);
        StoreOldCellValue(col, row);
        ShowInplaceEdit();
      }
    }
  }
}

void TExStringGrid::DoEnter() {
  if (FEdit.FBlockFocus) return;
  TBaseGrid::DoEnter();
  // An open text editor keeps the keys (a double-click hands the focus back to the grid).
  if (EditorMode() && InplaceEditor() && InplaceEditor()->Visible()) {
    InplaceEditor()->SetFocus();
    return;
  }
  // Entering the grid re-checks the current cell, which may switch editing on for it.
  if (Options().Contains(goEditing) || FMouseActions->RangeSelectAndEdit()) SelectCell(Col(), Row());
  StoreOldCellValue(Col(), Row());
}

void TExStringGrid::TopLeftChanged() {
  // A special editor does not scroll with the cells: scrolling ends its edit.
  if (FEdit.EditMode && FEdit.FSpecialEditor) HideInplaceEdit();
  TBaseGrid::TopLeftChanged();
  ScrollTopLeftChanged();
}

void TExStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) UpdateHoverFixedCell(X, Y, true);
  if (Button == mbLeft && (Shift & ssDouble) != 0) {
    TBaseGrid::MouseDown(Button, Shift, X, Y);
    HandleDoubleClick(X, Y);
    return;
  }
  if (Button == mbLeft && (Shift & ssDouble) == 0) {
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    if (col >= 0 && row >= 0 && col < ColCount() && row < RowCount()) {
      const int rc = DisplToRealCol(col);
      TCellGraphic* g = GetCellGraphic(rc, row);
      bool can = Options().Contains(goEditing) || FMouseActions->RangeSelectAndEdit();
      CanEditCell(rc, row, can);
      if (g && IsBoxType(g->CellType) && (can || ControlLook.CheckAlwaysActive) && IsInCheckBox(rc, row, X, Y)) {
        // The press belongs to the box: toggle it, make the cell current, report it.
        HideInplaceEdit();
        if (!IsActiveControl() && CanFocus()) SetFocus();
        if (g->CellType == ctRadioButton) DoSelectRadioButton(rc, row, true);
        else DoToggleCheckBox(rc, row, true);
        if (ShowModified().Enabled()) {
          SetRowModified(RealRowIndex(row), true);
          InvalidateCell(0, row);
        }
        bool state = false;
        if (g->CellType == ctRadioButton) state = g->CellBoolean;
        else GetCheckBoxState(rc, RealRowIndex(row), state);
        if (!Navigation().AlwaysEdit() && col >= FixedCols() && row >= FixedRows() && (col != Col() || row != Row()))
          TBaseGrid::FocusCell(col, row, true);
        if (OnCheckBoxClick && g->CellType != ctRadioButton) OnCheckBoxClick(this, col, row, state);
        if (HideFocusRect()) InvalidateCell(col, row);
        if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
        return;
      }
      if (g && g->CellType == ctRadio && can) {
        TBaseGrid::MouseDown(Button, Shift, X, Y);
        CycleRadioCell(rc, row, true);
        return;
      }
    }
  }
  MouseDownSizing(Button, Shift, X, Y);
  SyncEditMode();
}

void TExStringGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  const int rc = DisplToRealCol(Col());
  const bool enterOrF2 = Key == VK_RETURN || Key == VK_F2;
  if (enterOrF2 && !EditorMode() && Col() >= FixedCols() && Row() >= FixedRows() && !IsControlCell(rc, Row())) {
    // A cell the user may not edit takes neither key.
    if (Options().Contains(goEditing) && !IsEditable(rc, Row())) {
      if (OnKeyDown) OnKeyDown(this, Key, Shift);
      Key = 0;
      return;
    }
  }
  if ((Key == VK_RETURN || Key == VK_SPACE) && !EditorMode() && IsControlCell(rc, Row())) {
    bool allowed = Options().Contains(goEditing) || FMouseActions->RangeSelectAndEdit();
    CanEditCell(rc, Row(), allowed);
    TCellGraphic* g = GetCellGraphic(rc, Row());
    if (Key == VK_SPACE && g && (allowed || ControlLook.CheckAlwaysActive)) {
      if (g->CellType == ctRadioButton) {
        DoSelectRadioButton(rc, Row(), true);
      } else if (g->CellType == ctRadio) {
        CycleRadioCell(rc, Row(), true);
      } else if (IsBoxType(g->CellType) && DoToggleCheckBox(rc, Row(), true)) {
        if (ShowModified().Enabled()) {
          SetRowModified(RealRowIndex(Row()), true);
          InvalidateCell(0, Row());
        }
        bool state = false;
        GetCheckBoxState(rc, RealRowIndex(Row()), state);
        if (OnCheckBoxClick) OnCheckBoxClick(this, rc, Row(), state);
      }
    } else if (g && g->CellType == ctButton && allowed) {
      DoButtonClick(rc, Row());
    }
    InvalidateCell(Col(), Row());
    // Space on a box stops here: the framework has nothing to do with it.
    if (Key == VK_SPACE) {
      Key = 0;
      return;
    }
  }
  if (enterOrF2) StoreOldCellValue(Col(), Row());
  if (OnKeyDown) {
    OnKeyDown(this, Key, Shift);
    if (Key == 0) return;
  }
  TBaseGrid::KeyDown(Key, Shift);
  SyncEditMode();
}

void TExStringGrid::KeyPress(TKeyChar& Key) {
  // The application sees (and may change or drop) every character first.
  if (OnKeyPress) OnKeyPress(this, Key);
  if (Key == 0) return;
  const int rc = DisplToRealCol(Col());
  if (IsControlCell(rc, Row()) && !EditorMode() && (Key == 13 || Key == 8 || Key >= 32)) {
    // Typing on a check box or button opens no editor.
    Key = 0;
    return;
  }
  if (!EditorMode() && Options().Contains(goEditing) && (Key == 8 || Key >= 32)) {
    // The character that opens a text editor passes the editor's filter too.
    int bc = rc, br = Row();
    ResolveBaseCell(rc, Row(), bc, br);
    TEditorType kind = DefaultEditor;
    GetCellEditorType(bc, br, kind);
    Key = FilterTypedChar(kind, Key, "", 0, 0, ValidChars, ValidCharSet).Char;
    if (Key == 0) return;
    FEdit.FStartEditChar = Key;
  }
  TBaseGrid::KeyPress(Key);
  FEdit.FStartEditChar = 0;
  SyncEditMode();
}

bool TExStringGrid::IsInCheckBox(int ACol, int ARow, int XPos, int YPos) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || !IsBoxType(g->CellType)) return false;
  if (!FMouseActions->PreciseCheckBoxCheck()) return true;
  const TRect r = CellRect(RealToDisplCol(ACol), ARow);
  const int size = ControlLook.CheckSize();
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  GetCellAlignment(ACol, ARow, ha, va);
  int top = r.Top + 2;
  if (va == vtaBottom) top = r.Bottom - size - 2;
  else if (va == vtaCenter) top = r.Top + (r.Bottom - r.Top - size) / 2;
  int left = r.Left + 2;
  if (ha == taRightJustify) {
    left = r.Right - size - 2;
    if (const std::string text = Cells(ACol, ARow); !text.empty()) {
      TCanvas measure;
      measure.Font = GetCellFont(ACol, ARow);
      left -= measure.TextWidth(text);
    }
  } else if (ha == taCenter) {
    left = r.Left + (r.Right - r.Left - size) / 2;
  }
  return XPos >= left && XPos < left + size && YPos >= top && YPos < top + size;
}
