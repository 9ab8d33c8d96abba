// Check boxes in cells: plain ones that hold their state, data ones whose
// cell text is the state (CheckTrue/CheckFalse), virtual and row-select
// ones, and three-state ones; adding and removing them, reading and setting
// the state by real row (a hidden row's box too), checking whole columns,
// and the toggle by the user.
#include <stdexcept>
#include <string>

#include "controls/grid/cells/grid_graphic_store.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_kinds.h"

namespace {

// A box of real row ARow: its graphic and the displayed row it sits on
// (-1 while the row is hidden, its cells then live in the hidden-row item).
struct TLookup {
  // This is null when the cell has no graphic, or when a hidden row has no cell at ACol.
  TCellGraphic* g = nullptr;
  int displRow = -1;
  // This points into the hidden row's stored text for the cell, so writes go straight into it. It
  // is null for a shown row.
  std::string* hiddenText = nullptr;
};

// ARow is a real row. A hidden row is looked up in its stored cells. A column out of that range
// leaves g null and displRow at -1. A shown row is first translated to its displayed index.
TLookup FindBox(TExStringGrid& G, int ACol, int ARow) {
  TLookup l;
  if (auto* cells = G.GetHiddenRowTexts(ARow)) {
    if (ACol >= 0 && ACol < int(cells->size())) {
      auto& cell = (*cells)[size_t(ACol)];
      l.hiddenText = &cell.first;
      l.g = G.HiddenCellGraphic(ACol, ARow, HiddenProps(cell));
    }
    return l;
  }
  l.displRow = G.DisplRowIndex(ARow);
  l.g = G.GetCellGraphic(ACol, l.displRow);
  return l;
}

}  // namespace

void TExStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data) {
  // Any cell outside the TotalColCount columns and RowCount rows throws instead of being added.
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount() + NumHiddenRows() ||
      ARow >= RowCount())
    throw std::runtime_error("Invalid cell");
  // CreateCellGraphic drops whatever graphic the cell held before.
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = Data ? ctDataCheckBox : ctCheckBox;
  // RemoveCheckBox frees BalloonTexts only when CellAngle is 1, so a new box starts at 0.
  g->CellAngle = 0;
  g->CellBoolean = State;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = TGridGraphicStore::VAlignFor(VAlignment());
  g->CellTransparent = true;
  // For a data box the text is the state. A cell already holding CheckTrue or CheckFalse keeps it
  // even when State disagrees; any other text is overwritten. Example: text CheckTrue with State
  // false stays checked.
  if (Data) {
    const std::string t = GetCellEx(ACol, ARow);
    if (t != CheckTrue && t != CheckFalse) SetCellEx(ACol, ARow, State ? CheckTrue : CheckFalse);
  }
}

void TExStringGrid::AddCheckBox(int ACol, int ARow, TCheckBoxState State) {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount())
    throw std::runtime_error("Invalid cell");
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctTriStateCheckBox;
  g->CellCheckBoxState = State;
  // A tri-state box keeps its state in CellCheckBoxState; CellBoolean is just cleared.
  g->CellBoolean = false;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = TGridGraphicStore::VAlignFor(VAlignment());
  g->CellTransparent = true;
}

void TExStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox) {
  // With CheckAllCheck on, the fixed rows get a box too; otherwise the loop starts at the first
  // normal row.
  const int first = FMouseActions->CheckAllCheck() ? 0 : FixedRows();
  for (int r = first; r < RowCount(); ++r) AddCheckBox(ACol, r, DefaultState, DataCheckBox);
}

void TExStringGrid::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State) {
  const int first = FMouseActions->CheckAllCheck() ? 0 : FixedRows();
  for (int r = first; r < RowCount(); ++r) AddCheckBox(ACol, r, State);
}

void TExStringGrid::RemoveCheckBox(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  // Nothing happens unless the cell's graphic is of a kind IsOwnCheckBoxKind accepts.
  if (!g || !IsOwnCheckBoxKind(g->CellType))
    return;
  // BalloonTexts is freed and CellAngle reset before the graphic goes.
  if (g->CellAngle == 1) {
    g->CellAngle = 0;
    delete g->BalloonTexts;
    g->BalloonTexts = nullptr;
  }
  RemoveCellGraphic(ACol, ARow);
}

void TExStringGrid::RemoveCheckBoxColumn(int ACol) {
  const int first = FMouseActions->CheckAllCheck() ? 0 : FixedRows();
  for (int r = first; r < RowCount(); ++r)
    if (HasCheckBox(ACol, r)) RemoveCheckBox(ACol, r);
}

bool TExStringGrid::HasCheckBox(int ACol, int ARow) {
  // The test looks at the graphic of a merged cell's base cell, so every cell of the merge answers
  // alike.
  return BaseCellTypeIn(ACol, ARow,
                        {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

bool TExStringGrid::HasDataCheckBox(int ACol, int ARow) {
  return BaseCellTypeIn(ACol, ARow, {ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

// ARow is a real row, so a hidden row's box can be read. This returns false and leaves state
// untouched for no box, a tri-state box, or a row box off column 0.
bool TExStringGrid::GetCheckBoxState(int ACol, int ARow, bool& state) {
  TLookup l = FindBox(*this, ACol, ARow);
  if (!l.g) return false;
  auto text = [&]() { return l.hiddenText ? *l.hiddenText : GetCellEx(ACol, l.displRow); };
  switch (l.g->CellType) {
    case ctCheckBox:
      state = l.g->CellBoolean;
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      std::string t;
      // A data or virtual box is checked only when the text equals the cell's CheckTrue.
      // CheckFalse, empty or any other text reads as unchecked.
      GetCheckTrue(ACol, ARow, t);
      state = text() == t;
      return true;
    }
    case ctRowCheckBox:
      if (ACol != 0) return false;
      // A row check box reflects the row's selection; it has no value of its own.
      state = RowSelect(ARow);
      return true;
    default:
      return false;
  }
}

bool TExStringGrid::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& state) {
  TLookup l = FindBox(*this, ACol, ARow);
  if (!l.g) return false;
  if (l.g->CellType == ctTriStateCheckBox) {
    // Only a tri-state box can report cbGrayed. The other kinds map their boolean to checked or
    // unchecked through the bool overload.
    state = TCheckBoxState(l.g->CellCheckBoxState);
    return true;
  }
  bool b = false;
  if (!GetCheckBoxState(ACol, ARow, b)) return false;
  state = b ? cbChecked : cbUnchecked;
  return true;
}

bool TExStringGrid::SetCheckBoxState(int ACol, int ARow, bool State) {
  TLookup l = FindBox(*this, ACol, ARow);
  if (!l.g) return false;
  switch (l.g->CellType) {
    case ctCheckBox:
      l.g->CellBoolean = State;
      // A hidden row has no displayed cell to repaint. Unlike ApplyCheckBoxState, no change event
      // fires here.
      if (l.displRow >= 0) RepaintDisplCell(ACol, l.displRow);
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      std::string t;
      if (State) GetCheckTrue(ACol, ARow, t);
      else GetCheckFalse(ACol, ARow, t);
      // A hidden row's text is written into its stored cell; a shown row's goes through SetCellEx.
      if (l.hiddenText) *l.hiddenText = t;
      else SetCellEx(ACol, l.displRow, t);
      return true;
    }
    case ctRowCheckBox:
      if (ACol != 0) return false;
      SetRowSelect(ARow, State);
      return true;
    default:
      return false;
  }
}

bool TExStringGrid::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State) {
  TLookup l = FindBox(*this, ACol, ARow);
  // Only a tri-state box accepts a TCheckBoxState; the other kinds return false.
  if (!l.g || l.g->CellType != ctTriStateCheckBox) return false;
  l.g->CellCheckBoxState = State;
  if (l.displRow >= 0) RepaintDisplCell(ACol, l.displRow);
  return true;
}

bool TExStringGrid::IsChecked(int ACol, int ARow) {
  bool b = false;
  // Both a missing box and a tri-state box read as not checked.
  return GetCheckBoxState(ACol, ARow, b) && b;
}

bool TExStringGrid::ApplyCheckBoxState(int ACol, int ARow, bool Value) {
  // Here ARow is a displayed row. The real row is needed for GetCheckBoxState and RowSelect, which
  // take real rows.
  const int realRow = RealRowIndex(ARow);
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  switch (g->CellType) {
    case ctCheckBox:
      // DoCheckBoxChange fires only when the value actually changes, in every kind handled here.
      // Tri-state boxes fall to default and return false.
      if (g->CellBoolean != Value) {
        g->CellBoolean = Value;
        DoCheckBoxChange(ACol, ARow, Value);
        RepaintDisplCell(ACol, ARow);
      }
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      bool was = false;
      GetCheckBoxState(ACol, realRow, was);
      if (was != Value) {
        std::string t;
        if (Value) GetCheckTrue(ACol, ARow, t);
        else GetCheckFalse(ACol, ARow, t);
        SetCellEx(ACol, ARow, t);
        DoCheckBoxChange(ACol, ARow, Value);
      }
      return true;
    }
    case ctRowCheckBox:
      if (ACol != 0) return false;
      if (RowSelect(realRow) != Value) {
        SetRowSelect(realRow, Value);
        DoCheckBoxChange(ACol, ARow, Value);
      }
      return true;
    default:
      return false;
  }
}

void TExStringGrid::CheckAll(int ACol) {
  // Only the normal rows are changed; a header box in a fixed row is left as it is.
  for (int r = FixedRows(); r < RowCount(); ++r) ApplyCheckBoxState(ACol, r, true);
  // The column is repainted at its displayed place only when FColMap is not empty.
  if (!FColMap.Empty()) RepaintCol(RealToDisplCol(ACol));
}

void TExStringGrid::UnCheckAll(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r) ApplyCheckBoxState(ACol, r, false);
}

bool TExStringGrid::DoToggleCheckBox(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  const bool follow = FGrouping->AutoCheckGroup();
  // The group note is taken before the box changes state.
  const TGroupCheckNote note = follow ? FGrouper.NoteGroupCheck(ARow) : TGroupCheckNote();
  const TCellType t = g->CellType;
  if (!IsCheckBoxKind(t)) return false;
  // A click obeys CanEditCell unless CheckAlwaysActive is set. A call in code, with UserAction
  // false, always toggles.
  if (UserAction && !ControlLook.CheckAlwaysActive) {
    bool can = true;
    CanEditCell(ACol, ARow, can);
    if (!can) return false;
  }
  bool newState = false;
  if (t == ctCheckBox) {
    g->CellBoolean = !g->CellBoolean;
    newState = g->CellBoolean;
  } else if (t == ctTriStateCheckBox) {
    int s = g->CellCheckBoxState;
    // A node's box never turns grey by a click: that is for mixed rows.
    if (note.Node) s = s == cbChecked ? cbUnchecked : cbChecked;
    else s = s == cbUnchecked ? cbGrayed : s == cbGrayed ? cbChecked : cbUnchecked;
    g->CellCheckBoxState = s;
    newState = s == cbChecked;
  } else {
    std::string yes, no;
    GetCheckTrue(ACol, ARow, yes);
    GetCheckFalse(ACol, ARow, no);
    // Any text other than the checked text becomes checked. An empty cell therefore turns checked
    // on its first toggle.
    newState = GetCellEx(ACol, ARow) != yes;
    SetCellEx(ACol, ARow, newState ? yes : no);
  }
  // The order is repaint, then the change event, then the group follow-up. The event therefore
  // sees the new state before the group is updated.
  RepaintDisplCell(ACol, ARow);
  DoCheckBoxChange(ACol, ARow, newState);
  if (follow) FGrouper.FollowGroupCheck(ACol, ARow, note, newState);
  return true;
}
