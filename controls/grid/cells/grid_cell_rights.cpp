// Fixed cells, editing rights and the editor a cell takes.
#include "controls/grid/cells/grid_cell_rights.h"

#include "controls/grid/ex_string_grid.h"

// An IsFixed that is already true on entry is kept and returned at once, so neither the grid's
// rules nor the event can clear it.
void TGridCellRights::IsFixedCell(int ACol, int ARow, bool& IsFixed) {
  if (IsFixed) return;
  // There are two ways a cell is made fixed here. The first is a "kept minimum" case: a flag is
  // set and the grid has shrunk to exactly its requested count of fixed rows or fixed columns. The
  // second is that the cell lies inside the current fixed rows or columns. With 2 requested fixed
  // rows and RowCount 2, the row test accepts rows 0 to 2.
  if ((G.FixedRowAlways && ARow <= G.FixedRowsRequested() && G.RowCount() == G.FixedRowsRequested()) ||
      (G.FixedColAlways && ACol < G.FixedColsRequested() && G.ColCount() == G.FixedColsRequested()) ||
      ACol < G.FixedCols() || ARow < G.FixedRows())
    IsFixed = true;
  // The event is asked only when the grid's own rules left the cell unfixed, so it can add fixed
  // cells but never remove one. It receives the row before the column.
  if (!IsFixed && G.OnIsFixedCell) G.OnIsFixedCell(&G, ARow, ACol, IsFixed);
}

void TGridCellRights::CanEditCell(int ACol, int ARow, bool& CanEdit) {
  int bc = ACol, br = ARow;
  // For a merged cell, the read-only flag and the event both work on the base cell, not on the
  // clicked one.
  G.ResolveBaseCell(ACol, ARow, bc, br);
  // The property record only narrows a CanEdit that arrives true. Its ReadOnly flag decides first.
  // Even a writable record is refused unless goEditing, paused editing or range-select-and-edit is
  // on.
  if (G.HasCellProperties(bc, br) && CanEdit) {
    CanEdit = !G.GridObjects(bc, br)->ReadOnly;
    if (!G.Options().Contains(goEditing) && !G.EditingPaused() && !G.MouseActions().RangeSelectAndEdit())
      CanEdit = false;
  }
  // Columns at or past TotalColCount skip the event and always come back editable.
  if (bc < G.TotalColCount()) G.DoCanEditCell(bc, br, CanEdit);
  else CanEdit = true;
}

bool TGridCellRights::IsEditable(int ACol, int ARow) {
  // The option gate is checked first. CanEditCell, through the grid's hook, can then only narrow a
  // true answer.
  bool can = G.Options().Contains(goEditing) || G.MouseActions().RangeSelectAndEdit() || G.EditingPaused();
  if (!can) return false;
  G.CanEditCell(ACol, ARow, can);
  return can;
}

bool TGridCellRights::IsEditorNone(int ACol, int ARow) {
  // Without an OnGetEditorType handler no cell counts as edNone. The handler starts from edNormal,
  // so it must set edNone itself.
  if (!G.OnGetEditorType) return false;
  TEditorType e = edNormal;
  G.OnGetEditorType(&G, ACol, ARow, e);
  return e == edNone;
}

TEditorType TGridCellRights::EditorKind(int ACol, int ARow) {
  // The grid's DefaultEditor is the starting value, and GetCellEditorType may replace it.
  TEditorType e = G.DefaultEditor;
  G.GetCellEditorType(ACol, ARow, e);
  return e;
}

bool TGridCellRights::HasComboBox(int ACol, int ARow) {
  // An assigned handler's answer wins outright, even false. Otherwise a combo shows only when
  // drop-downs are always visible and the cell's editor kind is a combo.
  if (G.OnHasComboBox) {
    bool has = false;
    G.OnHasComboBox(&G, ACol, ARow, has);
    return has;
  }
  if (G.ControlLook.DropDownAlwaysVisible()) {
    TEditorType e = G.EditorKind(ACol, ARow);
    return e == edComboEdit || e == edComboList;
  }
  return false;
}

bool TGridCellRights::HasSpinEdit(int ACol, int ARow) {
  // Fixed cells never show a spin button, whatever the handler or editor kind says.
  if (ACol < G.FixedCols() || ARow < G.FixedRows()) return false;
  if (G.OnHasSpinEdit) {
    bool has = false;
    G.OnHasSpinEdit(&G, ACol, ARow, has);
    return has;
  }
  if (G.ControlLook.SpinButtonsAlwaysVisible()) {
    // The spin test uses GetSpinEditorType rather than EditorKind, starting from DefaultEditor.
    // Only the four spin kinds count.
    TEditorType e = G.DefaultEditor;
    G.GetSpinEditorType(ACol, ARow, e);
    return e == edSpinEdit || e == edFloatSpinEdit || e == edTimeSpinEdit || e == edDateSpinEdit;
  }
  return false;
}
