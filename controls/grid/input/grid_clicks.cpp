// The grid's clicks: the left double-click (auto-size from a title border,
// OnDblClickCell, editing on a double-click, the fixed-cell editor), the right
// button (selecting on a right click, OnRightClickCell), the events of a
// release on a check box or radio cell, and the clicks of a left release.
#include "controls/grid/input/grid_clicks.h"

#include <cstdlib>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_fixed_mouse.h"
#include "controls/grid/input/grid_mouse_select.h"

namespace {

// The edges are half-open: the right and bottom edges fall outside.
bool Inside(const TRect& r, int X, int Y) { return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom; }

}  // namespace

void TGridClicks::BorderDoubleClickSize(int ACol) {
  bool allow = true;
  // OnColumnSize may veto the auto-size. OnEndColumnSize fires only after the column has actually
  // been sized.
  if (G.OnColumnSize) G.OnColumnSize(&G, ACol, allow);
  if (!allow) return;
  G.AutoSizeCol(ACol, 0);
  if (G.OnEndColumnSize) G.OnEndColumnSize(&G, ACol);
}

void TGridClicks::HandleLeftDoubleClick(TShiftState Shift, int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  // For range-select editing, FForceSel keeps the cell change this click causes from being asked
  // about. It is cleared again before most returns.
  if (G.FMouseActions->RangeSelectAndEdit() && c >= 0 && r >= 0 && !G.IsControlCell(G.DisplToRealCol(c), r))
    G.FForceSel = true;
  // Right of the last column counts as the last title cell.
  if (c < 0 && G.ColCount() > 0) {
    const TRect last = G.CellRect(G.ColCount() - 1, 0);
    if (!last.IsEmpty() && X >= last.Right) {
      if (G.FixedRowAlways) {
        G.TBaseGrid::MouseDown(mbLeft, Shift, X, Y);
        return;
      }
      c = G.ColCount() - 1;
      r = 0;
    }
  }
  if (c >= 0 && r >= 0 && r < G.FixedRows() && G.Options().Contains(goColSizing) &&
      G.FMouseActions->AutoSizeColOnDblClick()) {
    const TRect R = G.CellRect(c, r);
    // A double-click within 3 pixels of the left border, for example X 102 with R.Left 100, sizes
    // the column to the left. This happens only if that column is a normal column. The right
    // border sizes column c itself.
    if (std::abs(X - R.Left) < 4) {
      G.FDblClk = true;
      if (c - 1 >= G.FixedCols()) {
        BorderDoubleClickSize(c - 1);
        G.FForceSel = false;
        G.TBaseGrid::MouseDown(mbLeft, Shift, X, Y);
        return;
      }
    }
    if (std::abs(X - R.Right) < 4 && c >= G.FixedCols()) {
      G.FDblClk = true;
      BorderDoubleClickSize(c);
      G.FForceSel = false;
      return;
    }
  }
  if (c >= 0 && r >= 0) {
    const int rc = G.DisplToRealCol(c);
    // A double-click on a cell button or an expand button is otherwise ignored.
    if ((G.HasButton(rc, r) && Inside(G.GetCellGraphicRect(c, r), X, Y)) ||
        (G.HasExpand(rc, r) && Inside(G.GetExpandButtonRect(c, r), X, Y))) {
      G.FForceSel = false;
      return;
    }
    if (G.IsControlCell(rc, r)) {
      G.TBaseGrid::MouseDown(mbLeft, Shift, X, Y);
      G.FForceSel = false;
      return;
    }
  }
  G.TBaseGrid::MouseDown(mbLeft, Shift, X, Y);
  G.MouseToCell(X, Y, c, r);
  // The row comes first, and the event fires even when the click is outside any cell (-1).
  if (G.OnDblClickCell) G.OnDblClickCell(&G, r, c);
  if (c >= 0 && r >= 0 && G.FMouseActions->EditOnDblClickOnly()) {
    // Editability is tested as if range-select editing were on, and the setting is restored right
    // after.
    const bool was = G.FMouseActions->RangeSelectAndEdit();
    G.FMouseActions->SetRangeSelectAndEdit(true);
    const bool editable = G.IsEditable(G.DisplToRealCol(c), r);
    G.FMouseActions->SetRangeSelectAndEdit(was);
    if (editable) {
      G.SetOptions(G.Options() + goEditing);
      G.StoreOldCellValue(c, r);
      G.ShowInplaceEdit();
    }
  }
  if (c >= 0 && r >= 0 && G.FMouseActions->RangeSelectAndEdit() && !G.FMouseActions->EditOnDblClickOnly() &&
      G.IsEditable(G.DisplToRealCol(c), r)) {
    G.SetOptions(G.Options() + goEditing);
    const TGridCoord b = G.BaseCell(c, r);
    const TRect br = G.CellRect(b.X, b.Y);
    // A plain press is re-sent 4 pixels inside the base cell's top-left corner, so a merged range
    // is entered at its base cell.
    G.MouseDown(mbLeft, 0, br.Left + 4, br.Top + 4);
  }
  G.FForceSel = false;
  if (c >= 0 && r >= 0) {
    // Fixed cells set to double-click editing get their editor opened later rather than here.
    if ((r < G.FixedRows() && G.FMouseActions->FixedRowsEdit() == fceDblClick) ||
        (c < G.FixedCols() && G.FMouseActions->FixedColsEdit() == fceDblClick))
      G.FFixedMouse->ShowFixedCellEditorLater(c, r);
  }
}

void TGridClicks::CheckMouseUpEvents(int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return;
  const int rc = G.DisplToRealCol(c);
  if (G.HasCheckBox(rc, r)) {
    bool state = false;
    // The check box state is read with the real row index, but the event receives the displayed
    // row. The radio index stays -1 if GetRadioIdx leaves it unset.
    G.GetCheckBoxState(rc, G.RealRowIndex(r), state);
    if (G.OnCheckBoxMouseUp) G.OnCheckBoxMouseUp(&G, rc, r, state);
  } else if (G.IsRadio(rc, r)) {
    int idx = -1;
    G.GetRadioIdx(rc, r, idx);
    if (G.OnRadioMouseUp) G.OnRadioMouseUp(&G, rc, r, idx);
  }
}

void TGridClicks::ShowFixedCellEditor(int ACol, int ARow) {
  // The editors lie in the library above; without them no editor opens.
  TSpecialEditors* editors = G.SpecialEditors();
  // DoCanEditCell may veto. The fixed cell being edited is recorded before DoFixedEdit may change
  // the editor kind and the combo items.
  if (editors && !editors->StopFixedEditors()) return;
  bool allow = true;
  G.DoCanEditCell(ACol, ARow, allow);
  if (!allow) return;
  G.FFixedColEdit = ACol;
  G.FFixedRowEdit = ARow;
  // Column 0 uses the fixed-columns editor, and every other column uses the fixed-rows editor,
  // including cells of a fixed row.
  const TGridFixedCellEditor kind =
      ACol == 0 ? G.FMouseActions->FixedColsEditor() : G.FMouseActions->FixedRowsEditor();
  TEditorType editor = kind == fceComboEdit ? edComboEdit : kind == fceComboList ? edComboList : edNormal;
  std::vector<std::string> items = G.FMouseActions->FixedComboValues();
  G.DoFixedEdit(ACol, ARow, editor, items);
  if (!editors) return;
  TRect R = G.CellRect(ACol, ARow);
  // The editor is placed 1 pixel inside the cell on each side.
  R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  const int rc = G.DisplToRealCol(ACol);
  editors->ShowFixedEditor(kind, rc, ARow, R, G.Cells(rc, ARow), items);
}

void TGridClicks::HandleRightButtonDown(TShiftState Shift, int X, int Y) {
  // A press on a fixed cell's drop-down skips the sizing and the fixed editor's click.
  if (!G.FFixedMouse->FixedDropDownPress(X, Y)) {
    G.MouseDownSizing(mbRight, Shift, X, Y);
    G.FFixedMouse->FixedEditorOnClick(mbRight, X, Y);
  }
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  // The move happens only for normal, non-fixed cells that are not already in a disjunct cell
  // selection.
  if (G.FMouseActions->SelectOnRightClick() && c >= 0 && r >= 0 && !G.IsFixed(c, r) && c >= G.FixedCols() &&
      r >= G.FixedRows() && (!G.FMouseActions->DisjunctCellSelect() || !G.FCellSel.Has(c, r))) {
    if (!G.IsControlCell(G.DisplToRealCol(c), r)) {
      if (!G.OnRightClickCell) {
        G.SimulateCellClick(c, r);
      } else {
        G.FocusCell(c, r);
      }
    }
    // On an already selected cell only OnSelectCell is fired, with its answer ignored. Otherwise
    // the base cell is focused, keeping the left column when KeepHorizScroll is set.
    if (G.IsSelected(c, r)) {
      bool can = true;
      if (G.OnSelectCell) G.OnSelectCell(&G, c, r, can);
    } else {
      const TGridCoord b = G.BaseCell(c, r);
      const int left = G.LeftCol();
      G.BeginUpdate();
      G.TBaseGrid::FocusCell(b.X, b.Y, true);
      if (G.Navigation().KeepHorizScroll()) G.SetLeftCol(left);
      G.EndUpdate();
    }
    if (G.FMouseActions->DisjunctRowSelect()) {
      const int real = G.RealRowIndex(r);
      if ((Shift & ssCtrl) || G.FMouseActions->DisjunctRowSelectNoCtrl()) {
        G.SetRowSelect(real, !G.RowSelect(real));
      } else if (!(G.RowSelectCount() > 1 && G.PopupMenu && G.RowSelect(real))) {
        G.ClearRowSelect();
        G.SetRowSelect(real, true);
      }
    }
  }
  // This fires on every right press, even outside the cells, where the row and column are -1.
  if (G.OnRightClickCell) G.OnRightClickCell(&G, r, c);
}

void TGridClicks::ReleaseClick(int X, int Y, TGridState State, bool FixedSized) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  const bool outside = c < 0 || r < 0;
  // A release on a column sizer is seen through the split cursor shown over a fixed row.
  const bool onSizer =
      !outside && r < G.FixedRows() && G.Options().Contains(goColSizing) && G.ShownCursor() == crHSplit;
  const bool sized = onSizer || FixedSized || State == gsColSizing || State == gsRowSizing;
  // OnClick fires only for releases outside the cells or on fixed rows or columns, and never after
  // a sizing.
  if (G.OnClick && G.FMouseSelect->Press().DoOnClick && !sized && (outside || r < G.FixedRows() || c < G.FixedCols()))
    G.OnClick(&G);
  // The framework's own release still ends the selecting.
  if (State == gsSelecting) G.Click();
}
