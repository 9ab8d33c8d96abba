// Reading, making and removing cell graphics.
#include "controls/grid/cells/grid_graphic_store.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_kinds.h"

bool TGridGraphicStore::Owns(const TObject* g) const {
  auto* cg = dynamic_cast<const TCellGraphic*>(g);
  // The shared graphic is excluded because the grid hands it to many cells; no cell owns it.
  return cg && cg != G.SharedGraphic();
}

TCellGraphic* TGridGraphicStore::CellGraphic(int ACol, int ARow) {
  TCellGraphic* g = nullptr;
  if (G.HasCellProperties(ACol, ARow))
    g = dynamic_cast<TCellGraphic*>(G.GridObjects(ACol, ARow)->FGraphicObject);
  // With row select on, column 0 always answers the shared graphic, even over the record's own.
  // Its fields are rewritten on each call, so an earlier pointer sees the new values.
  if (ACol == 0 && G.MouseActions().HotmailRowSelect()) {
    TCellGraphic* s = G.SharedGraphic();
    s->CellType = ctRowCheckBox;
    s->CellTransparent = G.ControlLook.ControlStyle() == csFlat;
    const int normal = G.RowCount() - G.FixedRows();
    if (ARow == 0) {
      const int sel = G.SelectedRowCount();
      // Row 0 is the select-all box. With 10 normal rows and 4 selected, CellAngle is 1 and
      // CellBoolean is false. With all 10 selected, CellAngle is 0 and CellBoolean is true.
      s->CellAngle = (sel > 0 && sel < normal) ? 1 : 0;
      s->CellBoolean = sel >= normal;
    } else {
      s->CellAngle = 0;
      // Other rows take their real row's selection, since ARow is displayed.
      s->CellBoolean = G.RowSelect(G.RealRowIndex(ARow));
    }
    return s;
  }
  return g;
}

TCellType TGridGraphicStore::CellType(int ACol, int ARow) {
  // Negative coordinates read as ctEmpty.
  if (ACol < 0 || ARow < 0) return ctEmpty;
  TCellType t = ctEmpty;
  bool other = false;
  if (G.HasCellProperties(ACol, ARow)) {
    TObject* o = G.GridObjects(ACol, ARow)->FGraphicObject;
    if (auto* g = dynamic_cast<TCellGraphic*>(o)) t = g->CellType;
    else other = o != nullptr;
  }
  // The row-select column reports a row check box unless the record holds some non-graphic object.
  if (ACol == 0 && G.MouseActions().HotmailRowSelect() && !other) t = ctRowCheckBox;
  return t;
}

TCellGraphic* TGridGraphicStore::Create(int ACol, int ARow) {
  // The cell is validated before the old graphic is removed, so a refused cell keeps what it had.
  G.TBaseGrid::CheckCell(ACol, ARow);
  G.RemoveCellGraphic(ACol, ARow);
  auto* g = new TCellGraphic();
  G.SetGraphicObjectEx(ACol, ARow, g);
  // A column shifted by hidden columns is repainted at its displayed place.
  if (G.NumHiddenColumns() != 0 && G.RealToDisplCol(ACol) != ACol) G.RepaintDisplCell(ACol, ARow);
  return g;
}

bool TGridGraphicStore::Remove(int ACol, int ARow) {
  if (!G.HasCellProperties(ACol, ARow)) return false;
  TCellProperties* p = G.GridObjects(ACol, ARow);
  auto* g = dynamic_cast<TCellGraphic*>(p->FGraphicObject);
  if (!g) return false;
  // The record is detached before any delete, so it never points at a freed graphic.
  p->FGraphicObject = nullptr;
  if (g != G.SharedGraphic() && g->CellType != ctVirtCheckBox && g->CellType != ctRowCheckBox) delete g;
  // No repaint happens while the grid is being destroyed.
  if (!G.Destroying()) G.RepaintCell(ACol, ARow);
  return true;
}

bool TGridGraphicStore::RemoveOfType(int ACol, int ARow, TCellType kind) {
  // Only a graphic of the given kind is removed; any other kind stays.
  if (G.GetCellType(ACol, ARow) != kind) return false;
  return G.RemoveCellGraphic(ACol, ARow);
}

bool TGridGraphicStore::BaseCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> kinds) {
  if (ACol < 0 || ARow < 0) return false;
  // The test runs on the merged cell's base cell. Negative coordinates answer false.
  TGridCoord b = G.BaseCell(ACol, ARow);
  TCellGraphic* g = G.GetCellGraphic(b.X, b.Y);
  if (!g) return false;
  return std::find(kinds.begin(), kinds.end(), g->CellType) != kinds.end();
}

TCellGraphic* TGridGraphicStore::BaseGraphicOf(int ACol, int ARow, TCellType kind) {
  if (ACol < 0 || ARow < 0) return nullptr;
  TGridCoord b = G.BaseCell(ACol, ARow);
  TCellGraphic* g = G.GetCellGraphic(b.X, b.Y);
  return (g && g->CellType == kind) ? g : nullptr;
}

bool TGridGraphicStore::IsDataDrivenCell(int ACol, int ARow) {
  TGridCoord b = G.BaseCell(ACol, ARow);
  TCellType t = G.GetCellType(b.X, b.Y);
  // These are the four kinds whose state lives in the cell's text or the row's selection rather
  // than in the graphic.
  return t == ctDataCheckBox || t == ctDataImage || t == ctVirtCheckBox || t == ctRowCheckBox;
}

bool TGridGraphicStore::IsControlCell(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return false;
  TGridCoord b = G.BaseCell(ACol, ARow);
  TCellType t = G.GetCellType(b.X, b.Y);
  return IsControlKind(t);
}

TCellVAlign TGridGraphicStore::VAlignFor(TVAlignment v) {
  // Every value other than centre or bottom maps to the top.
  return v == vtaCenter ? vaCenter : v == vtaBottom ? vaBottom : vaTop;
}
