// The cell-selection check that switches editing for the cell being
// entered, focus gain and the check-box hit test.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/ex_inplace_edit.h"
#include "controls/grid/grid_scroller.h"

namespace {

bool IsBoxType(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
         t == ctTriStateCheckBox || t == ctRadioButton;
}

}  // namespace

bool TExStringGrid::SelectCell(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return false;
  // The footer row of a floating footer drawn as the last row is never entered.
  if (FloatingFooter.Visible && FloatingFooter.FooterStyle == fsFixedLastRow && ARow == RowCount() - 1 &&
      ARow >= FixedRows())
    return false;
  // A covered cell of a merged range hands the current cell to its base cell.
  if (!Options().Contains(goRangeSelect) && ACol < ColCount() && ARow < RowCount() &&
      IsMergedNonBaseCell(ACol, ARow)) {
    const TGridCoord b = BaseCell(ACol, ARow);
    if (b.X >= FixedCols() && b.Y >= FixedRows() && !(b.X == Col() && b.Y == Row())) {
      MoveColRow(b.X, b.Y, true, true);
      InvalidateCell(b.X, b.Y);
      if (FMouseActions->DirectEdit() || (ControlLook.DropDownAlwaysVisible() && DoHasComboBox(DisplToRealCol(b.X), b.Y)))
        ShowInplaceEdit();
    }
    return false;
  }
  // The node column holds the node buttons, not a cell to enter.
  if (ACol == 0 && HasNodes() && !Options().Contains(goRowSelect)) return false;
  // A disabled row is passed over.
  if (FUseEnabledRows && Navigation().SkipDisabledRows() && ARow < RowCount() && !RowEnabled(ARow))
    return false;
  if (!ValidateLeftEdit(ACol, ARow)) return false;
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
  // The grid's own moves (Tab advance, simulated clicks) are not asked about.
  if (!FForceSel) DoCellChanging(ACol, ARow, allow);
  const bool allowed = allow && TBaseGrid::SelectCell(ACol, ARow);
  if (allowed && ACol < ColCount() && ARow < RowCount()) FEdit.FCellCache = GetCellEx(DisplToRealCol(ACol), ARow);
  if (allowed) NotifySelListener(ACol, ARow);
  if (!Loading() && ARow != FOldRowSel && OnRowUpdate) {
    OnRowUpdate(this, FOldRowSel, ARow);
    FOldRowSel = ARow;
  }
  return allowed;
}

bool TExStringGrid::ValidateLeftEdit(int ACol, int ARow) {
  TInplaceEdit* ed = InplaceEditor();
  // (The editor takes the focus back from a click on the grid, as the keys stay with it.)
  if (FForceSel || !FEdit.FEditing || !FEdit.EditMode || !TGridEditCycle::IsTextEditor(FEdit.EditControl) ||
      !ed || !ed->Visible() || (ed->Focused() && !ed->LeftByClick()) || (ACol == Col() && ARow == Row()))
    return true;
  // The editor writes through, so the cell holds the edited text.
  const int rc = DisplToRealCol(Col());
  if (IsWideCell(rc, Row())) return ValidateCellWide(DecodeWideTextOf(Cells(rc, Row())));
  return ValidateCell(GetCellEx(rc, Row()));
}

bool TExStringGrid::CanEditShow() { return CanShowInplaceEdit(); }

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
  // Always-edit grids open the text editor of a visible current cell on entry.
  if (Navigation().AlwaysEdit() && GridState() == gsNormal && EditorKind(RealCol(), Row()) == edNormal &&
      !IsControlCell(RealCol(), Row())) {
    bool can = Options().Contains(goEditing) || FMouseActions->RangeSelectAndEdit();
    CanEditCell(RealCol(), Row(), can);
    if (can && Col() >= LeftCol() && Col() < LeftCol() + VisibleColCount() && Row() >= TopRow() &&
        Row() < TopRow() + VisibleRowCount()) {
      if (!Options().Contains(goEditing)) SetOptions(Options() + goEditing);
      ShowInplaceEdit();
    }
  }
}

void TExStringGrid::DoExit() {
  if (FEdit.FBlockKill) return;
  if (FSelChange && FMouseActions->DisjunctRowSelect()) SelectionToRowSelect(false);
  FSelChange = false;
  TBaseGrid::DoExit();
}

void TExStringGrid::TopLeftChanged() {
  // A special editor does not scroll with the cells: scrolling ends its edit.
  if (FEdit.EditMode && FEdit.FSpecialEditor) HideInplaceEdit();
  TBaseGrid::TopLeftChanged();
  TGridScroller(*this).TopLeftChanged();
  PlaceCellControls();
  MoveFocusWindow();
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
