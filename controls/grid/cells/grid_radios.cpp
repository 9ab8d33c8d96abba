// Radio buttons in cells (a column forms one group: checking one clears the
// others) and radio groups (one cell holds a list of choices and the chosen
// index).
#include <algorithm>
#include <stdexcept>

#include "controls/grid/cells/grid_graphic_store.h"
#include "controls/grid/ex_string_grid.h"

void TExStringGrid::AddRadioButton(int ACol, int ARow, bool State) {
  // Unlike the other radio methods, this rejects coordinates outside the grid. Columns are counted
  // with hidden ones included.
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount())
    throw std::runtime_error("Invalid cell");
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctRadioButton;
  g->CellAngle = 0;
  g->CellBoolean = State;
  g->CellHAlign = haBeforeText;
  // The vertical placement follows the grid's VAlignment at the time of adding and does not change
  // later.
  g->CellVAlign = TGridGraphicStore::VAlignFor(VAlignment());
  g->CellTransparent = true;
}

void TExStringGrid::AddRadioButtonColumn(int ACol) {
  // Only non-fixed rows get a button, and each one starts unchecked.
  for (int r = FixedRows(); r < RowCount(); ++r) AddRadioButton(ACol, r, false);
}

void TExStringGrid::RemoveRadioButton(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  // A graphic of another type in the cell is left in place.
  if (g && g->CellType == ctRadioButton) RemoveCellGraphic(ACol, ARow);
}

bool TExStringGrid::HasRadioButton(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctRadioButton}); }

bool TExStringGrid::IsRadioButtonChecked(int ACol, int ARow) {
  TCellGraphic* g = BaseGraphicOf(ACol, ARow, ctRadioButton);
  return g && g->CellBoolean;
}

// Changes only this cell, so other buttons in the column stay checked. Returns false when the cell
// has no radio button, and repaints only on a real change.
bool TExStringGrid::SetRadioButtonState(int ACol, int ARow, bool State) {
  TCellGraphic* g = BaseGraphicOf(ACol, ARow, ctRadioButton);
  if (!g) return false;
  if (g->CellBoolean != State) {
    g->CellBoolean = State;
    RepaintDisplCell(ACol, ARow);
  }
  return true;
}

void TExStringGrid::SetRadioButtonColumnIndex(int ACol, int Index) {
  // Checks row Index and clears every other non-fixed row. Rows without a button are skipped, and
  // an Index outside the rows clears them all.
  for (int r = FixedRows(); r < RowCount(); ++r) SetRadioButtonState(ACol, r, r == Index);
}

// Returns the first checked non-fixed row, or -1 when none is checked.
int TExStringGrid::GetRadioButtonColumnIndex(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r)
    if (IsRadioButtonChecked(ACol, r)) return r;
  return -1;
}

bool TExStringGrid::DoSelectRadioButton(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctRadioButton) return false;
  // A user's click needs CanEditCell's consent unless CheckAlwaysActive is set. Calls from code
  // skip the check.
  if (UserAction && !ControlLook.CheckAlwaysActive) {
    bool can = true;
    CanEditCell(ACol, ARow, can);
    if (!can) return false;
  }
  // Clicking an already checked button changes nothing but still returns true.
  if (!g->CellBoolean) {
    g->CellBoolean = true;
    RepaintDisplCell(ACol, ARow);
    // Unlike SetRadioButtonColumnIndex, this scan starts at row 0, so a checked button in a fixed
    // row is cleared too.
    for (int i = 0; i < RowCount(); ++i) {
      if (i == ARow) continue;
      TCellGraphic* o = GetCellGraphic(ACol, i);
      if (o && o->CellType == ctRadioButton && o->CellBoolean) {
        o->CellBoolean = false;
        RepaintDisplCell(ACol, i);
      }
    }
  }
  return true;
}

void TExStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio,
                             const std::vector<std::string>* sl) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctRadio;
  // CellAngle holds the item count at the time of adding. Any nonzero DirRadio sets CellBoolean.
  g->CellAngle = sl ? int(sl->size()) : 0;
  g->CellBoolean = DirRadio != 0;
  g->CellIndex = IdxRadio;
  // Only the pointer is kept, so the list must stay alive as long as the graphic uses it.
  g->RadioItems = sl;
}

// The list is held inside the graphic (OwnItems) and returned for the caller to fill. CellAngle
// stays 0 however many items are added.
std::vector<std::string>* TExStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctRadio;
  g->CellAngle = 0;
  g->CellBoolean = DirRadio != 0;
  g->CellIndex = IdxRadio;
  g->CellCreated = true;
  g->RadioItems = &g->OwnItems;
  return &g->OwnItems;
}

// IdxRadio is written for any graphic, even when the return value is false because the graphic is
// not a radio group.
bool TExStringGrid::GetRadioIdx(int ACol, int ARow, int& IdxRadio) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  IdxRadio = g->CellIndex;
  return g->CellType == ctRadio;
}

// Returns true for any graphic and always repaints, but the index changes only on a radio group.
// An index of -1 also clears the cell text.
bool TExStringGrid::SetRadioIdx(int ACol, int ARow, int IdxRadio) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  if (g->CellType == ctRadio) {
    g->CellIndex = IdxRadio;
    if (IdxRadio == -1) SetCellEx(ACol, ARow, "");
  }
  RepaintCell(ACol, ARow);
  return true;
}

bool TExStringGrid::IsRadio(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctRadio}); }

void TExStringGrid::CycleRadioCell(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctRadio || !g->RadioItems) return;
  // As with radio buttons, a user action is blocked by CanEditCell unless RadioAlwaysActive is
  // set.
  if (UserAction && !ControlLook.RadioAlwaysActive) {
    bool can = true;
    CanEditCell(ACol, ARow, can);
    if (!can) return;
  }
  const auto& items = *g->RadioItems;
  int next;
  // A stored index advances by one. Otherwise the item after the one matching the cell text is
  // chosen, or item 0 when the text matches none.
  if (g->CellIndex >= 0) {
    next = g->CellIndex + 1;
  } else {
    auto it = std::find(items.begin(), items.end(), GetCellEx(ACol, ARow));
    next = it == items.end() ? 0 : int(it - items.begin()) + 1;
  }
  // Wraps to the first item. For example, with 3 items, index 2 gives 3, which becomes 0.
  if (next >= int(items.size())) next = 0;
  // An index below -1 is left as it is, so the cell keeps following its text. CellVar always gets
  // the new position.
  if (g->CellIndex >= -1) g->CellIndex = next;
  g->CellVar = next;
  // An empty list chooses position 0 but leaves the text unchanged.
  if (next < int(items.size())) SetCellEx(ACol, ARow, items[size_t(next)]);
}
