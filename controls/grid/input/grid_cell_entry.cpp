// The cell-selection check, focus gain and loss, the view's scroll step and
// the check-box hit test.
#include "controls/grid/input/grid_cell_entry.h"

#include "controls/grid/cell_editing/ex_inplace_edit.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_scroller.h"
#include "controls/grid/model/cell_kinds.h"
#include "controls/grid/model/cell_text.h"

bool TGridCellEntry::SelectCell(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return false;
  TMouseActions& ma = *G.FMouseActions;
  // The footer row of a floating footer drawn as the last row is never entered.
  if (G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow &&
      ARow == G.RowCount() - 1 && ARow >= G.FixedRows())
    return false;
  // A covered cell of a merged range hands the current cell to its base cell.
  if (!G.Options().Contains(goRangeSelect) && ACol < G.ColCount() && ARow < G.RowCount() &&
      G.IsMergedNonBaseCell(ACol, ARow)) {
    const TGridCoord b = G.BaseCell(ACol, ARow);
    if (b.X >= G.FixedCols() && b.Y >= G.FixedRows() && !(b.X == G.Col() && b.Y == G.Row())) {
      G.MoveColRow(b.X, b.Y, true, true);
      G.InvalidateCell(b.X, b.Y);
      if (ma.DirectEdit() ||
          (G.ControlLook.DropDownAlwaysVisible() && G.DoHasComboBox(G.DisplToRealCol(b.X), b.Y)))
        G.ShowInplaceEdit();
    }
    return false;
  }
  // The node column holds the node buttons, not a cell to enter.
  if (ACol == 0 && G.HasNodes() && !G.Options().Contains(goRowSelect)) return false;
  // A disabled row is passed over.
  if (G.FUseEnabledRows && G.Navigation().SkipDisabledRows() && ARow < G.RowCount() && !G.RowEnabled(ARow))
    return false;
  if (!ValidateLeftEdit(ACol, ARow)) return false;
  G.PrepareCellSelect(ACol, ARow);
  if (ACol < G.ColCount() && ARow < G.RowCount()) {
    const int c = G.DisplToRealCol(ACol);
    const bool control = G.IsControlCell(c, ARow);
    bool can = control || G.Options().Contains(goEditing) || G.FEditDisable;
    if (ma.EditOnDblClickOnly() && !control) {
      can = false;
    } else {
      G.CanEditCell(c, ARow, can);
      if (can && !control && ma.DirectEdit() && G.IsEditorNone(c, ARow)) can = false;
    }
    if (ACol < G.FixedCols() || ARow < G.FixedRows()) can = false;
    if (can && !G.Options().Contains(goEditing)) {
      FEditChange = true;
      G.FEditDisable = false;
      TGridOptions o = G.Options() + goEditing;
      if (ma.RangeSelectAndEdit()) o = o - goRowSelect;
      G.SetOptions(o);
    } else if (!can && G.Options().Contains(goEditing)) {
      G.FEdit.EditMode = false;
      G.SetOptions(G.Options() - goEditing);
      G.FEditDisable = true;
      FEditChange = true;
      if (G.EditorMode()) G.SetEditorMode(false);
    }
  }
  bool allow = true;
  // The grid's own moves (Tab advance, simulated clicks) are not asked about.
  if (!G.FForceSel) G.DoCellChanging(ACol, ARow, allow);
  // Footer rows and fixed right columns hold totals: the cursor goes there
  // only as part of a row selection.
  const bool footer = G.FixedFooters() > 0 && ARow >= G.RowCount() - G.FixedFooters();
  const bool right = G.FixedRightCols() > 0 && ACol >= G.ColCount() - G.FixedRightCols();
  if ((footer || right) && !G.Options().Contains(goRowSelect)) allow = false;
  const bool allowed = allow && G.TBaseGrid::SelectCell(ACol, ARow);
  if (allowed && ACol < G.ColCount() && ARow < G.RowCount())
    G.FEdit.FCellCache = G.GetCellEx(G.DisplToRealCol(ACol), ARow);
  if (allowed) G.NotifySelListener(ACol, ARow);
  if (!G.Loading() && ARow != G.FOldRowSel && G.OnRowUpdate) {
    G.OnRowUpdate(&G, G.FOldRowSel, ARow);
    G.FOldRowSel = ARow;
  }
  return allowed;
}

bool TGridCellEntry::ValidateLeftEdit(int ACol, int ARow) {
  TInplaceEdit* ed = G.InplaceEditor();
  const TGridEditCycle& e = G.FEdit;
  // (The editor takes the focus back from a click on the grid, as the keys stay with it.)
  if (G.FForceSel || !e.FEditing || !e.EditMode || !TGridEditCycle::IsTextEditor(e.EditControl) || !ed ||
      !ed->Visible() || (ed->Focused() && !ed->LeftByClick()) || (ACol == G.Col() && ARow == G.Row()))
    return true;
  // The editor writes through, so the cell holds the edited text.
  const int rc = G.DisplToRealCol(G.Col());
  // Only packed wide text goes the wide way: a typed text that merely begins
  // like it is plain and is kept as typed.
  const std::string text = G.Cells(rc, G.Row());
  if (IsPackedWideText(text)) return G.ValidateCellWide(TExStringGrid::DecodeWideTextOf(text));
  return G.ValidateCell(G.GetCellEx(rc, G.Row()));
}

void TGridCellEntry::DoEnter() {
  if (G.FEdit.FBlockFocus) return;
  G.TBaseGrid::DoEnter();
  // An open text editor keeps the keys (a double-click hands the focus back to the grid).
  if (G.EditorMode() && G.InplaceEditor() && G.InplaceEditor()->Visible()) {
    G.InplaceEditor()->SetFocus();
    return;
  }
  TMouseActions& ma = *G.FMouseActions;
  // Entering the grid re-checks the current cell, which may switch editing on for it.
  if (G.Options().Contains(goEditing) || ma.RangeSelectAndEdit()) G.SelectCell(G.Col(), G.Row());
  G.StoreOldCellValue(G.Col(), G.Row());
  // Always-edit grids open the text editor of a visible current cell on entry.
  if (G.Navigation().AlwaysEdit() && G.GridState() == gsNormal &&
      G.EditorKind(G.RealCol(), G.Row()) == edNormal && !G.IsControlCell(G.RealCol(), G.Row())) {
    bool can = G.Options().Contains(goEditing) || ma.RangeSelectAndEdit();
    G.CanEditCell(G.RealCol(), G.Row(), can);
    if (can && G.Col() >= G.LeftCol() && G.Col() < G.LeftCol() + G.VisibleColCount() &&
        G.Row() >= G.TopRow() && G.Row() < G.TopRow() + G.VisibleRowCount()) {
      if (!G.Options().Contains(goEditing)) G.SetOptions(G.Options() + goEditing);
      G.ShowInplaceEdit();
    }
  }
}

void TGridCellEntry::DoExit() {
  if (G.FEdit.FBlockKill) return;
  if (G.FSelChange && G.FMouseActions->DisjunctRowSelect()) G.SelectionToRowSelect(false);
  G.FSelChange = false;
  G.TBaseGrid::DoExit();
}

void TGridCellEntry::TopLeftChanged() {
  // A special editor does not scroll with the cells: scrolling ends its edit.
  if (G.FEdit.EditMode && G.FEdit.FSpecialEditor) G.HideInplaceEdit();
  G.TBaseGrid::TopLeftChanged();
  G.FScroller.TopLeftChanged();
  G.PlaceCellControls();
  G.MoveFocusWindow();
}

bool TGridCellEntry::IsInCheckBox(int ACol, int ARow, int XPos, int YPos) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g || !IsBoxKind(g->CellType)) return false;
  if (!G.FMouseActions->PreciseCheckBoxCheck()) return true;
  const TRect r = G.CellRect(G.RealToDisplCol(ACol), ARow);
  const int size = G.ControlLook.CheckSize();
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  G.GetCellAlignment(ACol, ARow, ha, va);
  int top = r.Top + 2;
  if (va == vtaBottom) top = r.Bottom - size - 2;
  else if (va == vtaCenter) top = r.Top + (r.Bottom - r.Top - size) / 2;
  int left = r.Left + 2;
  if (ha == taRightJustify) {
    left = r.Right - size - 2;
    if (const std::string text = G.Cells(ACol, ARow); !text.empty()) {
      TCanvas measure;
      measure.Font = G.GetCellFont(ACol, ARow);
      left -= measure.TextWidth(text);
    }
  } else if (ha == taCenter) {
    left = r.Left + (r.Right - r.Left - size) / 2;
  }
  return XPos >= left && XPos < left + size && YPos >= top && YPos < top + size;
}
