// Check boxes in cells: adding, states, whole columns and the user's toggle.
#include "controls/grid/grid_check_boxes.h"

#include <stdexcept>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_graphic_store.h"

void TGridCheckBoxes::AddCheckBox(int ACol, int ARow, bool State, bool Data) {
  // The row must lie below RowCount, otherwise a std::runtime_error "Invalid cell" is thrown.
  if (ACol < 0 || ARow < 0 || ACol >= G.TotalColCount() || ARow >= G.RowCount() + G.NumHiddenRows() ||
      ARow >= G.RowCount())
    throw std::runtime_error("Invalid cell");
  TCellGraphic* g = G.CreateCellGraphic(ACol, ARow);
  // A data box keeps its state in the cell text rather than in CellBoolean.
  g->CellType = Data ? ctDataCheckBox : ctCheckBox;
  g->CellAngle = 0;
  g->CellBoolean = State;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = TGridGraphicStore::VAlignFor(G.VAlignment());
  g->CellTransparent = true;
  if (Data) {
    const std::string t = G.GetCellEx(ACol, ARow);
    // Text that already equals CheckTrue or CheckFalse wins over State. Any other text is replaced
    // by the value for State.
    if (t != G.CheckTrue && t != G.CheckFalse) G.SetCellEx(ACol, ARow, State ? G.CheckTrue : G.CheckFalse);
  }
}

void TGridCheckBoxes::AddCheckBox(int ACol, int ARow, TCheckBoxState State) {
  if (ACol < 0 || ARow < 0 || ACol >= G.TotalColCount() || ARow >= G.RowCount())
    throw std::runtime_error("Invalid cell");
  TCellGraphic* g = G.CreateCellGraphic(ACol, ARow);
  g->CellType = ctTriStateCheckBox;
  g->CellCheckBoxState = State;
  // A tri-state box keeps its state in CellCheckBoxState, and CellBoolean is cleared.
  g->CellBoolean = false;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = TGridGraphicStore::VAlignFor(G.VAlignment());
  g->CellTransparent = true;
}

void TGridCheckBoxes::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox) {
  // When CheckAllCheck is set, the fixed top rows get boxes too. The grid's AddCheckBox is called
  // per row, so its range check applies to each row.
  const int first = G.FMouseActions->CheckAllCheck() ? 0 : G.FixedRows();
  for (int r = first; r < G.RowCount(); ++r) G.AddCheckBox(ACol, r, DefaultState, DataCheckBox);
}

void TGridCheckBoxes::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State) {
  const int first = G.FMouseActions->CheckAllCheck() ? 0 : G.FixedRows();
  for (int r = first; r < G.RowCount(); ++r) G.AddCheckBox(ACol, r, State);
}

void TGridCheckBoxes::RemoveCheckBox(int ACol, int ARow) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g || (g->CellType != ctCheckBox && g->CellType != ctDataCheckBox && g->CellType != ctTriStateCheckBox))
    return;
  // When CellAngle is 1, the BalloonTexts list is deleted and cleared before the graphic goes.
  if (g->CellAngle == 1) {
    g->CellAngle = 0;
    delete g->BalloonTexts;
    g->BalloonTexts = nullptr;
  }
  G.RemoveCellGraphic(ACol, ARow);
}

void TGridCheckBoxes::RemoveCheckBoxColumn(int ACol) {
  const int first = G.FMouseActions->CheckAllCheck() ? 0 : G.FixedRows();
  // Only rows that actually hold a box are touched.
  for (int r = first; r < G.RowCount(); ++r)
    if (G.HasCheckBox(ACol, r)) G.RemoveCheckBox(ACol, r);
}

bool TGridCheckBoxes::HasCheckBox(int ACol, int ARow) {
  // Five types count as a box. HasDataCheckBox takes the three whose state GetCheckBoxState reads
  // from text or row selection rather than from the graphic.
  return G.BaseCellTypeIn(ACol, ARow,
                          {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

bool TGridCheckBoxes::HasDataCheckBox(int ACol, int ARow) {
  return G.BaseCellTypeIn(ACol, ARow, {ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

TGridCheckBoxes::TLookup TGridCheckBoxes::Find(int ACol, int ARow) {
  TLookup l;
  // ARow is a real row. For a hidden row, the graphic and text come from the stored hidden cells,
  // and displRow is not set. A column outside those cells finds no graphic.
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

bool TGridCheckBoxes::GetCheckBoxState(int ACol, int ARow, bool& state) {
  TLookup l = Find(ACol, ARow);
  if (!l.g) return false;
  auto text = [&]() { return l.hiddenText ? *l.hiddenText : G.GetCellEx(ACol, l.displRow); };
  switch (l.g->CellType) {
    case ctCheckBox:
      state = l.g->CellBoolean;
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      std::string t;
      G.GetCheckTrue(ACol, ARow, t);
      // A data or virtual box is checked when its text equals the true text that GetCheckTrue
      // gives for this cell.
      state = text() == t;
      return true;
    }
    case ctRowCheckBox:
      // A row box counts only in column 0, where its state is the row's selection.
      if (ACol != 0) return false;
      state = G.RowSelect(ARow);
      return true;
    default:
      return false;
  }
}

bool TGridCheckBoxes::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& state) {
  TLookup l = Find(ACol, ARow);
  if (!l.g) return false;
  if (l.g->CellType == ctTriStateCheckBox) {
    state = TCheckBoxState(l.g->CellCheckBoxState);
    return true;
  }
  bool b = false;
  // Other box types map true to cbChecked and false to cbUnchecked, so they never report grey.
  if (!G.GetCheckBoxState(ACol, ARow, b)) return false;
  state = b ? cbChecked : cbUnchecked;
  return true;
}

bool TGridCheckBoxes::SetCheckBoxState(int ACol, int ARow, bool State) {
  TLookup l = Find(ACol, ARow);
  if (!l.g) return false;
  switch (l.g->CellType) {
    case ctCheckBox:
      l.g->CellBoolean = State;
      // Only a displayed cell is repainted. A cell in a hidden row changes without a repaint.
      if (l.displRow >= 0) G.RepaintDisplCell(ACol, l.displRow);
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      std::string t;
      if (State) G.GetCheckTrue(ACol, ARow, t);
      else G.GetCheckFalse(ACol, ARow, t);
      // In a hidden row, the stored text is written directly.
      if (l.hiddenText) *l.hiddenText = t;
      else G.SetCellEx(ACol, l.displRow, t);
      return true;
    }
    case ctRowCheckBox:
      if (ACol != 0) return false;
      G.SetRowSelect(ARow, State);
      return true;
    default:
      return false;
  }
}

bool TGridCheckBoxes::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State) {
  TLookup l = Find(ACol, ARow);
  // Only a tri-state box takes a three-way state.
  if (!l.g || l.g->CellType != ctTriStateCheckBox) return false;
  l.g->CellCheckBoxState = State;
  if (l.displRow >= 0) G.RepaintDisplCell(ACol, l.displRow);
  return true;
}

bool TGridCheckBoxes::IsChecked(int ACol, int ARow) {
  bool b = false;
  // A cell without a box reads as unchecked.
  return G.GetCheckBoxState(ACol, ARow, b) && b;
}

bool TGridCheckBoxes::ApplyCheckBoxState(int ACol, int ARow, bool Value) {
  // ARow is a displayed row here, while the state and row-selection calls take the real row.
  const int realRow = G.RealRowIndex(ARow);
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g) return false;
  switch (g->CellType) {
    case ctCheckBox:
      if (g->CellBoolean != Value) {
        g->CellBoolean = Value;
        // The change event fires only when the state actually changes. Tri-state boxes fall to the
        // default and return false.
        G.DoCheckBoxChange(ACol, ARow, Value);
        G.RepaintDisplCell(ACol, ARow);
      }
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      bool was = false;
      G.GetCheckBoxState(ACol, realRow, was);
      if (was != Value) {
        std::string t;
        if (Value) G.GetCheckTrue(ACol, ARow, t);
        else G.GetCheckFalse(ACol, ARow, t);
        G.SetCellEx(ACol, ARow, t);
        G.DoCheckBoxChange(ACol, ARow, Value);
      }
      return true;
    }
    case ctRowCheckBox:
      if (ACol != 0) return false;
      if (G.RowSelect(realRow) != Value) {
        G.SetRowSelect(realRow, Value);
        G.DoCheckBoxChange(ACol, ARow, Value);
      }
      return true;
    default:
      return false;
  }
}

void TGridCheckBoxes::CheckAll(int ACol) {
  // Starts at the first non-fixed row, even where the column's boxes were added from row 0.
  for (int r = G.FixedRows(); r < G.RowCount(); ++r) G.ApplyCheckBoxState(ACol, r, true);
  if (!G.FColMap.Empty()) G.RepaintCol(G.RealToDisplCol(ACol));
}

void TGridCheckBoxes::UnCheckAll(int ACol) {
  for (int r = G.FixedRows(); r < G.RowCount(); ++r) G.ApplyCheckBoxState(ACol, r, false);
}

bool TGridCheckBoxes::Toggle(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g) return false;
  const bool follow = G.FGrouping->AutoCheckGroup();
  // The group note is taken before anything changes, so it reflects the rows' state before this
  // toggle.
  const TGroupCheckNote note = follow ? G.FGrouper.NoteGroupCheck(ARow) : TGroupCheckNote();
  const TCellType t = g->CellType;
  if (t != ctCheckBox && t != ctDataCheckBox && t != ctVirtCheckBox && t != ctRowCheckBox &&
      t != ctTriStateCheckBox)
    return false;
  // A user click is refused where CanEditCell says no, unless CheckAlwaysActive is set.
  if (UserAction && !G.ControlLook.CheckAlwaysActive) {
    bool can = true;
    G.CanEditCell(ACol, ARow, can);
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
    G.GetCheckTrue(ACol, ARow, yes);
    G.GetCheckFalse(ACol, ARow, no);
    // Any text other than the true text, even empty, turns into the true text.
    newState = G.GetCellEx(ACol, ARow) != yes;
    G.SetCellEx(ACol, ARow, newState ? yes : no);
  }
  G.RepaintDisplCell(ACol, ARow);
  // The change event fires after the repaint. Group following comes last and uses the note taken
  // before the change.
  G.DoCheckBoxChange(ACol, ARow, newState);
  if (follow) G.FGrouper.FollowGroupCheck(ACol, ARow, note, newState);
  return true;
}
