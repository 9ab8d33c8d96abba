// The left double-click (auto-size from a title border, OnDblClickCell,
// editing on a double-click, the fixed-cell editor) and the right button
// (selecting on a right click, OnRightClickCell).
#include <cstdlib>

#include "controls/grid/ex_string_grid.h"

namespace {

bool Inside(const TRect& r, int X, int Y) { return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom; }

}  // namespace

void TExStringGrid::BorderDoubleClickSize(int ACol) {
  bool allow = true;
  if (OnColumnSize) OnColumnSize(this, ACol, allow);
  if (!allow) return;
  AutoSizeCol(ACol, 0);
  if (OnEndColumnSize) OnEndColumnSize(this, ACol);
}

void TExStringGrid::HandleLeftDoubleClick(TShiftState Shift, int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (FMouseActions->RangeSelectAndEdit() && c >= 0 && r >= 0 && !IsControlCell(DisplToRealCol(c), r))
    FForceSel = true;
  // Right of the last column counts as the last title cell.
  if (c < 0 && ColCount() > 0) {
    const TRect last = CellRect(ColCount() - 1, 0);
    if (!last.IsEmpty() && X >= last.Right) {
      if (FixedRowAlways) {
        TBaseGrid::MouseDown(mbLeft, Shift, X, Y);
        return;
      }
      c = ColCount() - 1;
      r = 0;
    }
  }
  if (c >= 0 && r >= 0 && r < FixedRows() && Options().Contains(goColSizing) &&
      FMouseActions->AutoSizeColOnDblClick()) {
    const TRect R = CellRect(c, r);
    if (std::abs(X - R.Left) < 4) {
      FDblClk = true;
      if (c - 1 >= FixedCols()) {
        BorderDoubleClickSize(c - 1);
        FForceSel = false;
        TBaseGrid::MouseDown(mbLeft, Shift, X, Y);
        return;
      }
    }
    if (std::abs(X - R.Right) < 4 && c >= FixedCols()) {
      FDblClk = true;
      BorderDoubleClickSize(c);
      FForceSel = false;
      return;
    }
  }
  if (c >= 0 && r >= 0) {
    const int rc = DisplToRealCol(c);
    if ((HasButton(rc, r) && Inside(GetCellGraphicRect(c, r), X, Y)) ||
        (HasExpand(rc, r) && Inside(GetExpandButtonRect(c, r), X, Y))) {
      FForceSel = false;
      return;
    }
    if (IsControlCell(rc, r)) {
      TBaseGrid::MouseDown(mbLeft, Shift, X, Y);
      FForceSel = false;
      return;
    }
  }
  TBaseGrid::MouseDown(mbLeft, Shift, X, Y);
  MouseToCell(X, Y, c, r);
  if (OnDblClickCell) OnDblClickCell(this, r, c);
  if (c >= 0 && r >= 0 && FMouseActions->EditOnDblClickOnly()) {
    const bool was = FMouseActions->RangeSelectAndEdit();
    FMouseActions->SetRangeSelectAndEdit(true);
    const bool editable = IsEditable(DisplToRealCol(c), r);
    FMouseActions->SetRangeSelectAndEdit(was);
    if (editable) {
      SetOptions(Options() + goEditing);
      StoreOldCellValue(c, r);
      ShowInplaceEdit();
    }
  }
  if (c >= 0 && r >= 0 && FMouseActions->RangeSelectAndEdit() && !FMouseActions->EditOnDblClickOnly() &&
      IsEditable(DisplToRealCol(c), r)) {
    SetOptions(Options() + goEditing);
    const TGridCoord b = BaseCell(c, r);
    const TRect br = CellRect(b.X, b.Y);
    MouseDown(mbLeft, 0, br.Left + 4, br.Top + 4);
  }
  FForceSel = false;
  if (c >= 0 && r >= 0) {
    if ((r < FixedRows() && FMouseActions->FixedRowsEdit() == fceDblClick) ||
        (c < FixedCols() && FMouseActions->FixedColsEdit() == fceDblClick))
      ShowFixedCellEditorLater(c, r);
  }
}

void TExStringGrid::CheckMouseUpEvents(int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return;
  const int rc = DisplToRealCol(c);
  if (HasCheckBox(rc, r)) {
    bool state = false;
    GetCheckBoxState(rc, RealRowIndex(r), state);
    if (OnCheckBoxMouseUp) OnCheckBoxMouseUp(this, rc, r, state);
  } else if (IsRadio(rc, r)) {
    int idx = -1;
    GetRadioIdx(rc, r, idx);
    if (OnRadioMouseUp) OnRadioMouseUp(this, rc, r, idx);
  }
}

void TExStringGrid::ShowFixedCellEditor(int ACol, int ARow) {
  // The editors lie in the library above; without them no editor opens.
  TSpecialEditors* editors = SpecialEditors();
  if (editors && !editors->StopFixedEditors()) return;
  bool allow = true;
  DoCanEditCell(ACol, ARow, allow);
  if (!allow) return;
  FFixedColEdit = ACol;
  FFixedRowEdit = ARow;
  const TGridFixedCellEditor kind =
      ACol == 0 ? FMouseActions->FixedColsEditor() : FMouseActions->FixedRowsEditor();
  TEditorType editor = kind == fceComboEdit ? edComboEdit : kind == fceComboList ? edComboList : edNormal;
  std::vector<std::string> items = FMouseActions->FixedComboValues();
  DoFixedEdit(ACol, ARow, editor, items);
  if (!editors) return;
  TRect R = CellRect(ACol, ARow);
  R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  const int rc = DisplToRealCol(ACol);
  editors->ShowFixedEditor(kind, rc, ARow, R, Cells(rc, ARow), items);
}

void TExStringGrid::HandleRightButtonDown(TShiftState Shift, int X, int Y) {
  if (!FixedDropDownPress(X, Y)) {
    MouseDownSizing(mbRight, Shift, X, Y);
    FixedEditorOnClick(mbRight, X, Y);
  }
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (FMouseActions->SelectOnRightClick() && c >= 0 && r >= 0 && !IsFixed(c, r) && c >= FixedCols() &&
      r >= FixedRows() && (!FMouseActions->DisjunctCellSelect() || !FCellSel.Has(c, r))) {
    if (!IsControlCell(DisplToRealCol(c), r)) {
      if (!OnRightClickCell) {
        SimulateCellClick(c, r);
      } else {
        FocusCell(c, r);
      }
    }
    if (IsSelected(c, r)) {
      bool can = true;
      if (OnSelectCell) OnSelectCell(this, c, r, can);
    } else {
      const TGridCoord b = BaseCell(c, r);
      const int left = LeftCol();
      BeginUpdate();
      TBaseGrid::FocusCell(b.X, b.Y, true);
      if (Navigation().KeepHorizScroll()) SetLeftCol(left);
      EndUpdate();
    }
    if (FMouseActions->DisjunctRowSelect()) {
      const int real = RealRowIndex(r);
      if ((Shift & ssCtrl) || FMouseActions->DisjunctRowSelectNoCtrl()) {
        SetRowSelect(real, !RowSelect(real));
      } else if (!(RowSelectCount() > 1 && PopupMenu && RowSelect(real))) {
        ClearRowSelect();
        SetRowSelect(real, true);
      }
    }
  }
  if (OnRightClickCell) OnRightClickCell(this, r, c);
}
