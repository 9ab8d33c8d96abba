// Radio buttons and radio groups in cells.
#include "controls/grid/grid_radios.h"

#include <algorithm>
#include <stdexcept>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_graphic_store.h"

// Adds, reads and changes radio graphics on grid cells through the grid's cell graphic store.
// ctRadioButton graphics keep their checked state in CellBoolean. ctRadio graphics keep an item
// list, a direction flag in CellBoolean and the chosen index in CellIndex. Radio buttons in one
// column act as one group through SelectRadioButton and SetRadioButtonColumnIndex. Radio group
// cells cycle through their items and write the chosen item's text into the cell. Calls made for a
// user action first ask CanEditCell, unless the control look keeps checks or radios always active.
void TGridRadios::AddRadioButton(int ACol, int ARow, bool State) {
  if (ACol < 0 || ARow < 0 || ACol >= G.TotalColCount() || ARow >= G.RowCount())
    throw std::runtime_error("Invalid cell");
  TCellGraphic* g = G.CreateCellGraphic(ACol, ARow);
  g->CellType = ctRadioButton;
  g->CellAngle = 0;
  g->CellBoolean = State;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = TGridGraphicStore::VAlignFor(G.VAlignment());
  g->CellTransparent = true;
}

void TGridRadios::AddRadioButtonColumn(int ACol) {
  // Only non-fixed rows get a button, and each starts unchecked.
  for (int r = G.FixedRows(); r < G.RowCount(); ++r) G.AddRadioButton(ACol, r, false);
}

void TGridRadios::RemoveRadioButton(int ACol, int ARow) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  // Only a radio button graphic is removed; any other graphic on the cell stays.
  if (g && g->CellType == ctRadioButton) G.RemoveCellGraphic(ACol, ARow);
}

bool TGridRadios::HasRadioButton(int ACol, int ARow) { return G.BaseCellTypeIn(ACol, ARow, {ctRadioButton}); }

bool TGridRadios::IsRadioButtonChecked(int ACol, int ARow) {
  TCellGraphic* g = G.BaseGraphicOf(ACol, ARow, ctRadioButton);
  return g && g->CellBoolean;
}

bool TGridRadios::SetRadioButtonState(int ACol, int ARow, bool State) {
  TCellGraphic* g = G.BaseGraphicOf(ACol, ARow, ctRadioButton);
  if (!g) return false;
  if (g->CellBoolean != State) {
    g->CellBoolean = State;
    // The cell is repainted only when the state actually changes.
    G.RepaintDisplCell(ACol, ARow);
  }
  return true;
}

void TGridRadios::SetRadioButtonColumnIndex(int ACol, int Index) {
  // Index is a grid row; a row outside the non-fixed rows leaves every button unchecked.
  for (int r = G.FixedRows(); r < G.RowCount(); ++r) G.SetRadioButtonState(ACol, r, r == Index);
}

int TGridRadios::GetRadioButtonColumnIndex(int ACol) {
  for (int r = G.FixedRows(); r < G.RowCount(); ++r)
    if (G.IsRadioButtonChecked(ACol, r)) return r;
  return -1;
}

bool TGridRadios::SelectRadioButton(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctRadioButton) return false;
  if (UserAction && !G.ControlLook.CheckAlwaysActive) {
    bool can = true;
    G.CanEditCell(ACol, ARow, can);
    if (!can) return false;
  }
  // Choosing a button that is already checked changes nothing but still returns true. Otherwise
  // each other checked button in the column, fixed rows included, is cleared and repainted.
  if (!g->CellBoolean) {
    g->CellBoolean = true;
    G.RepaintDisplCell(ACol, ARow);
    for (int i = 0; i < G.RowCount(); ++i) {
      if (i == ARow) continue;
      TCellGraphic* o = G.GetCellGraphic(ACol, i);
      if (o && o->CellType == ctRadioButton && o->CellBoolean) {
        o->CellBoolean = false;
        G.RepaintDisplCell(ACol, i);
      }
    }
  }
  return true;
}

void TGridRadios::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio,
                           const std::vector<std::string>* sl) {
  TCellGraphic* g = G.CreateCellGraphic(ACol, ARow);
  g->CellType = ctRadio;
  // CellAngle holds the item count, or 0 without a list; only the pointer is stored.
  g->CellAngle = sl ? int(sl->size()) : 0;
  g->CellBoolean = DirRadio != 0;
  g->CellIndex = IdxRadio;
  g->RadioItems = sl;
}

std::vector<std::string>* TGridRadios::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio) {
  TCellGraphic* g = G.CreateCellGraphic(ACol, ARow);
  g->CellType = ctRadio;
  g->CellAngle = 0;
  g->CellBoolean = DirRadio != 0;
  g->CellIndex = IdxRadio;
  g->CellCreated = true;
  // RadioItems points at the graphic's own list, so the returned pointer is valid only as long as
  // the graphic exists.
  g->RadioItems = &g->OwnItems;
  return &g->OwnItems;
}

bool TGridRadios::GetRadioIdx(int ACol, int ARow, int& IdxRadio) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g) return false;
  // IdxRadio is written for any graphic, but the result is true only for a radio group.
  IdxRadio = g->CellIndex;
  return g->CellType == ctRadio;
}

bool TGridRadios::SetRadioIdx(int ACol, int ARow, int IdxRadio) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g) return false;
  // Any graphic is repainted and returns true, but only a radio group takes the index.
  if (g->CellType == ctRadio) {
    g->CellIndex = IdxRadio;
    if (IdxRadio == -1) G.SetCellEx(ACol, ARow, "");
  }
  G.RepaintCell(ACol, ARow);
  return true;
}

bool TGridRadios::IsRadio(int ACol, int ARow) { return G.BaseCellTypeIn(ACol, ARow, {ctRadio}); }

void TGridRadios::CycleRadioCell(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctRadio || !g->RadioItems) return;
  if (UserAction && !G.ControlLook.RadioAlwaysActive) {
    bool can = true;
    G.CanEditCell(ACol, ARow, can);
    if (!can) return;
  }
  const auto& items = *g->RadioItems;
  int next;
  // With an index set, the next is index+1. With a negative index, the cell's text is looked up in
  // the items, and text that is not found starts at 0. With 3 items and index 2, next is 3, which
  // wraps to 0.
  if (g->CellIndex >= 0) {
    next = g->CellIndex + 1;
  } else {
    auto it = std::find(items.begin(), items.end(), G.GetCellEx(ACol, ARow));
    next = it == items.end() ? 0 : int(it - items.begin()) + 1;
  }
  if (next >= int(items.size())) next = 0;
  // CellIndex is updated only when it is -1 or higher; CellVar takes the new index either way.
  if (g->CellIndex >= -1) g->CellIndex = next;
  g->CellVar = next;
  // With an empty list, next stays 0 and the cell text is left alone.
  if (next < int(items.size())) G.SetCellEx(ACol, ARow, items[size_t(next)]);
}
