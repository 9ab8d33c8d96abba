// The grid's keyboard: the key-down steps around the framework's cursor
// movement (editing keys, check boxes by Space, Home/End modes, fixed-cell
// skipping, row insert and delete, select-all, disjunct selection), the Tab
// and Enter advance, the character steps and the key release.
#include <algorithm>
#include <cctype>

#include "controls/grid/ex_inplace_edit.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/text.h"

namespace {

bool IsBoxType(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
         t == ctTriStateCheckBox;
}

bool IsArrow(uint16_t k) { return k >= VK_LEFT && k <= VK_DOWN; }

bool HoldsFormControls(const std::string& text, bool html) {
  return html && ClassifyCellText(text, true) == ctkHTML && PosInUpperCase("<CONTROL", text) > 0;
}

TGridRect Normalised(TGridRect r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  return r;
}

}  // namespace

// ---- small navigation routines ----

int TExStringGrid::FirstNavigableCol() { return FixedCols() == 0 && HasNodes() ? 1 : FixedCols(); }

int TExStringGrid::VisibleFixedRightCols() const {
  if (NumHiddenColumns() == 0) return FixedRightCols();
  int n = 0;
  const int all = TotalColCount();
  for (int c = all - FixedRightCols(); c < all; ++c)
    if (c >= 0 && !IsHiddenColumn(c)) ++n;
  return n;
}

void TExStringGrid::GotoFirstRow() { SetRow(FixedRows()); }

bool TExStringGrid::IsOnLastNormalRow() const {
  if (FloatingFooter.Visible) return Row() == RowCount() - 2;
  return Row() == RowCount() - FixedFooters() - 1;
}

bool TExStringGrid::CanTabToCell(int ACol, int ARow) {
  if (ACol < FixedCols() || ARow < FixedRows() || ACol >= ColCount() || ARow >= RowCount()) return false;
  bool can = Options().Contains(goEditing) ? IsEditable(DisplToRealCol(ACol), ARow) : true;
  // A cell fixed by the fixed-cell event is never a tab stop.
  if (can) can = !IsFixed(ACol, ARow);
  if (can && OnSelectCell) OnSelectCell(this, ACol, ARow, can);
  return can;
}

int TExStringGrid::FirstTabStopCol(int ARow) {
  for (int c = 0; c < ColCount(); ++c)
    if (CanTabToCell(c, ARow)) return c;
  return -1;
}

int TExStringGrid::LastTabStopCol(int ARow) {
  for (int c = ColCount() - 1; c >= 0; --c)
    if (CanTabToCell(c, ARow)) return c;
  return -1;
}

void TExStringGrid::AppendEmptyRow() {
  bool can = true;
  DoCanAddRow(can);
  if (!can) return;
  const int cols = TotalColCount();
  if (FloatingFooter.Visible) {
    std::vector<std::string> footer(static_cast<size_t>(cols), std::string());
    for (int c = 0; c < cols; ++c) footer[size_t(c)] = GetCellEx(c, RowCount() - 1);
    AppendRow();
    for (int c = 0; c < cols; ++c) {
      SetCellEx(c, RowCount() - 2, "");
      SetCellEx(c, RowCount() - 1, footer[size_t(c)]);
    }
  } else {
    AppendRow();
    for (int c = 0; c < cols; ++c) SetCellEx(c, RowCount() - 1, "");
  }
  if (FloatingFooter.Visible || FixedFooters() > 0) SetRow(std::min(Row() + 1, RowCount() - 1));
  if (FloatingFooter.Visible) CalcFooter(-1);
  FEdit.FGridModified = true;
  if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FixedFooters() - 1);
}

// ---- key down ----

void TExStringGrid::ReportSelectionChange(const TGridRect& Before) {
  const TGridRect s = Selection();
  if (s == Before) return;
  DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  FMoveSelection = s;
}

void TExStringGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (wheelpan) StopPanning();
  // A key an edit link's control left unused stays with it.
  if (EditLinkHasFocus()) return;
  SearchFooterKey(Key, Shift);
  if (!EditorMode() && ClipboardShortCut && ClipboardShortCut(Key, Shift)) {
    Key = 0;
    return;
  }
  FKeypadDecimal = Key == VK_DECIMAL;
  FMoveSelection = Selection();
  const int leftCol = LeftCol();
  const int rc = DisplToRealCol(Col());
  const bool ctrl = (Shift & ssCtrl) != 0, shift = (Shift & ssShift) != 0, alt = (Shift & ssAlt) != 0;
  const bool enterOrF2 = Key == VK_RETURN || Key == VK_F2;
  const bool editing = Options().Contains(goEditing);
  // Ends a key without the framework; OnKeyDown still hears of it (a copy).
  auto swallow = [&] {
    if (OnKeyDown) {
      uint16_t k = Key;
      OnKeyDown(this, k, Shift);
    }
    Key = 0;
  };
  const bool keepScroll = Options().Contains(goRowSelect) && leftCol != FixedCols() &&
                          Navigation().KeepHorizScroll() &&
                          (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN);

  // Scroll only: the view moves, the current cell stays.
  if (Navigation().MoveScrollOnly() && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END ||
                                        Key == VK_HOME || Key == VK_UP || Key == VK_DOWN)) {
    const int vis = VisibleRowCount();
    switch (Key) {
      case VK_PRIOR:
        SetTopRow(vis + FixedRows() < TopRow() ? TopRow() - vis : FixedRows());
        break;
      case VK_NEXT:
        if (TopRow() + vis < RowCount()) SetTopRow(TopRow() + vis);
        break;
      case VK_END:
        SetTopRow(RowCount() - vis);
        break;
      case VK_HOME:
        SetTopRow(FixedRows());
        break;
      case VK_UP:
        if (TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
        break;
      default:
        if (TopRow() + vis < RowCount()) SetTopRow(TopRow() + 1);
        break;
    }
    Key = 0;
    return;
  }

  if (FMouseActions->EditOnDblClickOnly() && enterOrF2 && !editing) {
    const bool was = FMouseActions->RangeSelectAndEdit();
    FMouseActions->SetRangeSelectAndEdit(true);
    const bool can = IsEditable(rc, Row());
    FMouseActions->SetRangeSelectAndEdit(was);
    if (can) SetOptions(Options() + goEditing);
  }
  if (FMouseActions->RangeSelectAndEdit() && !Options().Contains(goEditing) && enterOrF2) {
    if (!IsEditable(rc, Row())) return swallow();
    SetOptions(Options() + goEditing);
    ShowInplaceEdit();
  }

  const bool normal = Col() >= FixedCols() && Row() >= FixedRows();
  if (enterOrF2 && !EditorMode() && normal && !IsControlCell(rc, Row())) {
    // A cell the user may not edit takes neither key (its character still reaches OnKeyPress).
    if (!IsEditable(rc, Row()) && (Options().Contains(goEditing) || Key == VK_RETURN)) {
      // A form that previews keys has had Enter already: it goes on as the framework's.
      const TForm* form = ParentForm();
      if (!editing && form && form->KeyPreview) {
        if (OnKeyDown) OnKeyDown(this, Key, Shift);
        if (Key != 0) TBaseGrid::KeyDown(Key, Shift);
        return;
      }
      return swallow();
    }
    if (HoldsFormControls(Cells(rc, Row()), EnableHTML)) {
      // The cell's form controls take the keys: the first one's editor opens.
      Key = 0;
      FocusNextCellControl(Col(), Row(), {});
      return;
    }
  }

  if ((Key == VK_RETURN || Key == VK_SPACE) && !EditorMode() && IsControlCell(rc, Row())) {
    bool allowed = Options().Contains(goEditing) || FMouseActions->RangeSelectAndEdit();
    CanEditCell(rc, Row(), allowed);
    TCellGraphic* g = GetCellGraphic(rc, Row());
    if (Key == VK_SPACE && g && IsBoxType(g->CellType) && (allowed || ControlLook.CheckAlwaysActive)) {
      if (DoToggleCheckBox(rc, Row(), true)) {
        if (ShowModified().Enabled()) {
          SetRowModified(RealRowIndex(Row()), true);
          InvalidateCell(0, Row());
        }
        bool state = false;
        GetCheckBoxState(rc, RealRowIndex(Row()), state);
        if (OnCheckBoxClick) OnCheckBoxClick(this, rc, Row(), state);
      }
    } else if (Key == VK_SPACE && g && g->CellType == ctRadio && (allowed || ControlLook.RadioAlwaysActive)) {
      CycleRadioCell(rc, Row(), true);
      if (OnRadioClick) OnRadioClick(this, rc, Row(), g->CellVar);
    } else if (Key == VK_SPACE && g && g->CellType == ctRadioButton &&
               (allowed || ControlLook.RadioAlwaysActive)) {
      SetRadioButtonColumnIndex(rc, Row());
      if (OnRadioButtonClick) OnRadioButtonClick(this, rc, Row());
    } else if (g && (g->CellType == ctButton || g->CellType == ctBitButton) && allowed) {
      DoButtonClick(rc, Row());
    }
    InvalidateCell(Col(), Row());
    // Space on a control belongs to it: no editor, no framework step.
    if (Key == VK_SPACE && !FMouseActions->DisjunctRowSelect() && !FMouseActions->DisjunctColSelect()) {
      Key = 0;
      return;
    }
  }

  if ((Key == VK_HOME || Key == VK_END) && HomeEndKey(Key, Shift)) return swallow();

  // Node rows open and close with Right and Left.
  if ((Key == VK_RIGHT || Key == VK_LEFT) && IsNode(Row()) && IsMergedCell(Col(), Row())) {
    if (Key == VK_RIGHT) ExpandNode(RealRowIndex(Row()));
    else ContractNode(RealRowIndex(Row()));
  }

  if (Options().Contains(goRowSelect) && (Key == VK_LEFT || Key == VK_RIGHT) && !IsNode(Row()) &&
      ColCount() > VisibleColCount()) {
    const bool lr = Navigation().LeftRightRowSelect();
    if (!lr || ctrl) {
      if (Key == VK_LEFT && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
      if (Key == VK_RIGHT && VisibleColCount() + LeftCol() < ColCount()) SetLeftCol(LeftCol() + 1);
      if (!lr) return swallow();
    }
  }

  if (Key == VK_TAB && Options().Contains(goTabs)) {
    const TGridRect before = FMoveSelection;
    TabToNextCell(shift);
    ReportSelectionChange(before);
    Key = 0;
    return;
  }

  if (Navigation().SkipFixedCells() && IsArrow(Key) && !ctrl && SkipFixedCellKey(Key)) return swallow();

  if (Key == VK_DOWN && !ctrl && IsOnLastNormalRow() && Navigation().AppendOnArrowDown()) AppendEmptyRow();

  if (Key == 'A' && ctrl && !alt) {
    if (Options().Contains(goRowSelect) || Options().Contains(goRangeSelect)) SelectAllKey();
    Key = 0;
    return;
  }

  if (enterOrF2) StoreOldCellValue(Col(), Row());
  if (keepScroll) BeginUpdate();
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
  if (Key != 0) HandleKeyDown(Key, Shift);
  if (keepScroll) {
    SetLeftCol(leftCol);
    EndUpdate();
  }
  if (Key == 0) return SyncEditMode();

  if (Key == VK_INSERT && Navigation().AllowInsertRow() && !ctrl && !shift && !alt) InsertRowKey();
  if (Key == VK_DELETE && Navigation().AllowDeleteRow() && !alt) DeleteRowKey();
  DisjunctKeySelect(Key, Shift);
  SyncEditMode();
  ReportSelectionChange(FMoveSelection);
}

bool TExStringGrid::HomeEndKey(uint16_t Key, TShiftState Shift) {
  const bool ctrl = (Shift & ssCtrl) != 0, shift = (Shift & ssShift) != 0;
  const THomeEndAction mode = Navigation().HomeEndKey();
  const bool single = FixedRowAlways && RowCount() == 1;
  const int row0 = Row();
  const bool home = Key == VK_HOME;
  if (ctrl && !(home && mode == heFirstLastColumn)) return false;
  if (mode == heFirstLastCell) {
    if (shift) return false;
    if (home) FocusCell(FixedCols(), FixedRows());
    else FocusCell(ColCount() - 1, RowCount() - 1);
    SnapToBaseCell();
    return true;
  }
  if (mode == heFirstLastRow) {
    if (single) return false;
    int target = FixedRows();
    if (!home) {
      target = FloatingFooter.Visible && RowCount() > 2 ? RowCount() - 2 : RowCount() - FixedFooters() - 1;
      if (FixedFooters() > 0 && !FloatingFooter.Visible) SetTopRow(RowCount() - VisibleRowCount());
    }
    const int left = LeftCol();
    if (shift) {
      // Whole rows from the row of the key to the target; the anchor stays on the first.
      SetSelection({FixedCols(), row0, ColCount() - 1, row0});
      TBaseGrid::FocusCell(FixedCols(), target, false);
    } else {
      SetRow(target);
      SnapToBaseCell();
    }
    if (!shift && FMouseActions->DisjunctRowSelect()) {
      ClearRowSelect();
    }
    if (FMouseActions->DisjunctRowSelect()) SelectionToRowSelect(false);
    if (!home && FloatingFooter.Visible) SetTopRow(RowCount() - VisibleRowCount());
    if (Options().Contains(goRowSelect) && Navigation().KeepHorizScroll()) {
      StartUpdate();
      SetLeftCol(left);
      ResetUpdate();
    }
    return true;
  }
  // heFirstLastColumn
  if (home && ctrl) {
    const int c = FirstTabStopCol(FixedRows());
    if (c >= 0) FocusCell(c, FixedRows());
    else SetRow(FixedRows());
    SnapToBaseCell();
    SetLeftCol(FirstNavigableCol());
    return true;
  }
  if (Options().Contains(goRowSelect)) return false;
  if (single) return false;
  if (shift) {
    const int to = home ? FixedCols() : ColCount() - FixedRightCols() - 1;
    // The anchor stays on the current cell.
    TBaseGrid::FocusCell(to, row0, false);
    RepaintRow(row0);
    return true;
  }
  if (home) {
    const int c = FirstTabStopCol(row0);
    SetCol(c >= 0 ? c : FixedCols());
    SnapToBaseCell();
    SetLeftCol(FirstNavigableCol());
  } else {
    SetCol(ColCount() - 1);
    SnapToBaseCell();
    SetLeftCol(ColCount() - VisibleColCount());
  }
  return true;
}

bool TExStringGrid::SkipFixedCellKey(uint16_t Key) {
  auto fixedAt = [this](int c, int r) { return IsFixed(c, r); };
  const bool rowSel = Options().Contains(goRowSelect);
  const int c0 = Col(), r0 = Row();
  const int rightEnd = ColCount() - FixedRightCols();
  switch (Key) {
    case VK_RIGHT: {
      if (!(c0 + 1 < rightEnd && fixedAt(c0 + 1, r0))) return false;
      int c = c0;
      while (c + 1 < rightEnd && fixedAt(c + 1, r0)) ++c;
      if (c + 1 < rightEnd && !fixedAt(c + 1, r0)) SetCol(c + 1);
      return true;
    }
    case VK_LEFT: {
      if (!(c0 - 1 >= FixedCols() && fixedAt(c0 - 1, r0))) return false;
      int c = c0;
      while (c - 1 >= FixedCols() && fixedAt(c - 1, r0)) --c;
      if (c - 1 >= FixedCols() && !fixedAt(c - 1, r0)) SetCol(c - 1);
      return true;
    }
    case VK_UP: {
      if (!(r0 > FixedRows() && fixedAt(c0, r0 - 1))) return false;
      int r = r0;
      while (r - 1 >= FixedRows() && fixedAt(c0, r - 1)) {
        --r;
        if (rowSel) break;
      }
      if ((r - 1 >= FixedRows() && !fixedAt(c0, r - 1)) || rowSel) SetRow(std::max(FixedRows(), r - 1));
      return true;
    }
    case VK_DOWN: {
      const int end = RowCount() - FixedFooters();
      if (!(r0 + 1 < end && fixedAt(c0, r0 + 1))) return false;
      int r = r0;
      while (r + 1 < end && fixedAt(c0, r + 1)) {
        ++r;
        if (rowSel) break;
      }
      if ((r + 1 < end && !fixedAt(c0, r + 1)) || rowSel) SetRow(std::min(end - 1, r + 1));
      return true;
    }
    default:
      return false;
  }
}

void TExStringGrid::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  const TGridCoord last{Col(), Row()};
  TBaseGrid::KeyDown(Key, Shift);
  const bool ctrl = (Shift & ssCtrl) != 0;
  const TGridRect s = Normalised(Selection());
  if (Navigation().CursorMoveRows() && ctrl && (Key == VK_DOWN || Key == VK_UP)) {
    const int d = Key == VK_DOWN ? 1 : -1;
    if ((d > 0 && s.Bottom < RowCount() - 1) || (d < 0 && s.Top > FixedRows())) {
      if (s.Top == s.Bottom) {
        MoveRow(s.Top, s.Top + d);
        SetRow(s.Top + d);
      } else {
        MoveRows(s.Top, s.Top + d, s.Bottom - s.Top + 1);
        SetSelection({FixedCols(), s.Top + d, ColCount() - 1, s.Bottom + d});
      }
    }
  }
  const TCursorAdvance ca = Navigation().CursorAdvance();
  if (ca != caDefault && !ctrl) {
    const bool snake = ca == caSnake;
    const int lastNormalRow = RowCount() - FixedFooters() - 1;
    const int lastNormalCol = ColCount() - FixedRightCols() - 1;
    if (Key == VK_LEFT && last.X == FixedCols()) {
      FocusCell(lastNormalCol, snake && last.Y > FixedRows() ? last.Y - 1 : last.Y);
    } else if (Key == VK_UP && last.Y == FixedRows()) {
      FocusCell(snake && last.X > FixedCols() ? last.X - 1 : last.X, lastNormalRow);
    } else if (Key == VK_RIGHT && last.X == ColCount() - 1) {
      FocusCell(FixedCols(), snake && last.Y < lastNormalRow ? last.Y + 1 : last.Y);
    } else if (Key == VK_DOWN && last.Y == RowCount() - 1) {
      FocusCell(snake && last.X < lastNormalCol ? last.X + 1 : last.X, FixedRows());
    }
  }
  // A disabled row in the way: the next enabled one beyond it.
  if (FUseEnabledRows && Navigation().SkipDisabledRows() && Row() == last.Y &&
      (Key == VK_UP || Key == VK_DOWN)) {
    if (Key == VK_UP) {
      for (int r = last.Y - 1; r >= FixedRows(); --r)
        if (RowEnabled(r)) {
          SetRow(r);
          break;
        }
    } else {
      for (int r = last.Y + 1; r < RowCount(); ++r)
        if (RowEnabled(r)) {
          SetRow(r);
          break;
        }
    }
  }
  FollowInSyncGrid();
}

void TExStringGrid::FollowInSyncGrid() {
  auto* other = dynamic_cast<TExStringGrid*>(SyncGrid().Grid());
  if (!other) return;
  if (SyncGrid().SelectionColumn() && Col() < other->ColCount()) other->SetCol(Col());
  if (SyncGrid().SelectionRow() && Row() < other->RowCount()) other->SetRow(Row());
}

void TExStringGrid::InsertRowKey() {
  bool allow = true;
  DoCanInsertRow(Row(), allow);
  if (!allow) return;
  int newRow = Row();
  const bool filtered = FilterActive();
  if (filtered) SetFilterActive(false);
  if (RealRowIndex(Row()) < RowCount()) SetRow(RealRowIndex(Row()));
  int at;
  if (Navigation().InsertPosition() == pInsertAfter) {
    if (FixedRowAlways && FixedRows() == RowCount()) {
      at = RealRowIndex(Row());
      newRow = 1;
    } else if (Row() < RowCount()) {
      // Below the current row; past the last row it is appended.
      at = Row() + 1 < RowCount() ? RealRowIndex(Row() + 1) : RowCount();
      if (newRow + 1 < RowCount()) ++newRow;
    } else {
      at = RealRowIndex(Row());
    }
  } else {
    at = RealRowIndex(Row());
  }
  AutoInsertRow(at);
  if (OnAutoInsertRow) OnAutoInsertRow(this, at);
  FEdit.FGridModified = true;
  if (filtered) SetFilterActive(true);
  SetRow(std::min(newRow, RowCount() - 1));
  CalcFooter(-1);
}

void TExStringGrid::DeleteRowKey() {
  if (RowCount() - FixedFooters() - FixedRows() < 1) return;
  const int r = RealRowIndex(Row());
  const bool filtered = FilterActive();
  if (filtered) SetFilterActive(false);
  bool can = true;
  if (OnCanDeleteRow) OnCanDeleteRow(this, r, can);
  if (can) AutoDeleteRow(r);
  if (filtered) SetFilterActive(true);
  if (!can) return;
  if (FloatingFooter.Visible && Row() == RowCount() - 1) SetRow(RowCount() - 2);
  StoreOldCellValue(Col(), Row());
  FEdit.FGridModified = true;
  CalcFooter(-1);
}

void TExStringGrid::SelectAllKey() {
  const TGridRect before = FMoveSelection;
  const TGridRect r{FirstNavigableCol(), FixedRows(), ColCount() - FixedRightCols() - 1,
                    RowCount() - FixedFooters() - 1};
  if (FMouseActions->DisjunctRowSelect())
    for (int i = FixedRows(); i <= r.Bottom; ++i) SetRowSelect(i, true);
  AdjustSelectAll(r);
  // The current cell ends on the last normal cell, the anchor on the first.
  auto select = [this, &r] {
    SetSelection({r.Left, r.Top, r.Left, r.Top});
    TBaseGrid::FocusCell(r.Right, r.Bottom, false);
  };
  select();
  // The press and release of a click at the last cell, as the mouse steps see it.
  const TRect cr = CellRect(r.Right, r.Bottom);
  MouseDown(mbLeft, 0, cr.Left + 2, cr.Top + 2);
  MouseUp(mbLeft, 0, cr.Left + 2, cr.Top + 2);
  select();
  ReportSelectionChange(before);
}

void TExStringGrid::DisjunctKeySelect(uint16_t Key, TShiftState Shift) {
  const bool ctrl = (Shift & ssCtrl) != 0, shift = (Shift & ssShift) != 0;
  const int selRow = FMouseActions->DisjunctRowSelect() && FMouseActions->RowSelectPersistent()
                         ? DisplToRealRow(Row())
                         : Row();
  if (Key >= VK_PRIOR && Key <= VK_DOWN) {
    if (FMouseActions->DisjunctRowSelect()) {
      if (!shift && !ctrl) ClearRowSelect();
      if (shift) SelectionToRowSelect(false);
      else SetRowSelect(selRow, true);
    }
    if (FMouseActions->DisjunctColSelect()) {
      if (!shift && !ctrl) ClearColSelect();
      if (shift) SelectionToColSelect(false);
      else SetColSelect(Col(), true);
    }
  } else if (Key == VK_SPACE) {
    if (FMouseActions->DisjunctRowSelect()) SetRowSelect(selRow, !RowSelect(selRow));
    if (FMouseActions->DisjunctColSelect()) SetColSelect(Col(), !ColSelect(Col()));
  }
}

// ---- Tab advance ----

void TExStringGrid::GoToTabCell(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return;
  SetSelection({ACol, ARow, ACol, ARow});
}

bool TExStringGrid::TabToNextCell(bool Backward) {
  if (OnKeyDown) {
    uint16_t k = VK_TAB;
    OnKeyDown(this, k, Backward ? TShiftState(ssShift) : TShiftState(0));
    if (k != VK_TAB) return true;
  }
  if (Col() == FLastTabCol && Row() == FLastTabRow) return true;
  FLastTabCol = Col();
  FLastTabRow = Row();
  bool result = true;
  const TGridCoord start{Col(), Row()};
  const bool goNext = Navigation().TabToNextAtEnd();
  const int lastNormalRow = RowCount() - FixedFooters() - 1;
  const int endCol = ColCount() - VisibleFixedRightCols();
  auto postTab = [&] {
    if (goNext && Parent()) {
      Parent()->PostKeyDown(VK_TAB, Backward ? TShiftState(ssShift) : TShiftState(0));
      result = false;
    }
  };
  // One step; true when the reached cell is passed over again.
  auto step = [&]() -> bool {
    const int c = Col(), r = Row();
    if (Backward && Navigation().TabAdvanceDirection() == adLeftRight) {
      if (c > FirstNavigableCol()) {
        int found = -1;
        for (int x = c - 1; x >= FirstNavigableCol(); --x)
          if (CanTabToCell(x, r) && IsBaseCell(x, r)) {
            found = x;
            break;
          }
        if (found >= 0) {
          GoToTabCell(found, r);
        } else if (r > FixedRows()) {
          if (const int l = LastTabStopCol(r - 1); l >= 0) GoToTabCell(l, r - 1);
        } else if (const int l = LastTabStopCol(lastNormalRow); l >= 0) {
          GoToTabCell(l, lastNormalRow);
          ScrollInView(l, lastNormalRow);
        }
        SnapToBaseCell();
      } else {
        int b = 1;
        while (endCol - b >= FixedCols() && !CanTabToCell(endCol - b, r)) ++b;
        const int nc = std::max(FixedCols(), endCol - b);
        GoToTabCell(nc, r > FixedRows() ? r - 1 : lastNormalRow);
      }
    } else if (Backward) {
      if (r > FixedRows()) GoToTabCell(c, r - 1);
      else GoToTabCell(c > FirstNavigableCol() ? c - 1 : endCol - 1, lastNormalRow);
    } else if (Navigation().TabAdvanceDirection() == adLeftRight) {
      const int span = std::max(0, CellSpan(c, r).X);
      if (c + span + 1 < endCol) {
        int b = 1;
        while (c + span + b < endCol && !CanTabToCell(c + span + b, r)) ++b;
        if (c + span + b >= endCol) {
          FForceSel = true;
          if (r < lastNormalRow) {
            const int fc = FirstTabStopCol(r + 1);
            bool allow = true;
            if (OnRowChanging) OnRowChanging(this, r, r + 1, allow);
            if (OnCellChanging) OnCellChanging(this, r, c, r + 1, fc, allow);
            if (OnColChanging) OnColChanging(this, c, fc, allow);
            if (allow) GoToTabCell(fc < 0 ? FixedCols() : fc, r + 1);
          } else {
            if (const int fc = FirstTabStopCol(FixedRows()); fc >= 0) GoToTabCell(fc, FixedRows());
            postTab();
          }
          FForceSel = false;
        } else {
          GoToTabCell(c + span + b, r);
          if (!IsBaseCell(Col(), Row())) return true;
        }
      } else if (r < lastNormalRow) {
        int e = -1;
        for (int x = FirstNavigableCol(); x < ColCount(); ++x)
          if (IsBaseCell(x, r + 1) && CanTabToCell(x, r + 1)) {
            e = x;
            break;
          }
        if (e >= 0) {
          FForceSel = true;
          GoToTabCell(e, r + 1);
          FForceSel = false;
        } else {
          int g = -1;
          for (int y = r + 2; y < RowCount() && g < 0; ++y)
            if (FirstTabStopCol(y) >= 0) g = y;
          if (g >= 0) {
            GoToTabCell(FirstTabStopCol(g), g);
          } else {
            GoToTabCell(ColCount() - 1, RowCount() - 1);
            return true;
          }
        }
      } else {
        bool add = !goNext && Navigation().AdvanceInsert();
        if (add) DoCanAddRow(add);
        if (!add) {
          GotoFirstRow();
        } else {
          if (FloatingFooter.Visible) {
            InsertRows(RowCount() - 1, 1);
            SetRow(RowCount() - 2);
          } else {
            SetRowCount(RowCount() + 1);
            SetRow(RowCount() - 1);
          }
          FEdit.FGridModified = true;
          if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FixedFooters() - 1);
        }
        if (const int fc = FirstTabStopCol(Row()); fc >= 0) GoToTabCell(fc, Row());
        postTab();
      }
    } else {
      const int span = std::max(0, CellSpan(c, r).Y);
      if (r + span + 1 < RowCount() - FixedFooters()) {
        GoToTabCell(c, r + span + 1);
      } else if (c >= endCol - 1) {
        GoToTabCell(FirstNavigableCol(), FixedRows());
        postTab();
      } else {
        GoToTabCell(c + 1, FixedRows());
      }
    }
    return Options().Contains(goEditing) && !IsEditable(DisplToRealCol(Col()), Row());
  };
  // The passes over cells that may not be edited end after one round of the grid.
  const int limit = std::max(1, ColCount() * RowCount());
  for (int i = 0; i < limit && result; ++i) {
    const TGridCoord before{Col(), Row()};
    if (!step()) break;
    if ((Col() == start.X && Row() == start.Y) || (Col() == before.X && Row() == before.Y)) break;
  }
  if (result && Navigation().AdvanceAutoEdit() && !IsControlCell(DisplToRealCol(Col()), Row()) &&
      Options().Contains(goEditing) && IsEditable(DisplToRealCol(Col()), Row()))
    ShowInplaceEdit();
  FLastTabCol = FLastTabRow = -1;
  if (Navigation().AlwaysEdit() && CanFocus()) SetFocus();
  return result;
}

// ---- Enter advance ----

void TExStringGrid::AdvanceToNextCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward,
                                      bool Resumed, bool ShowEdit) {
  if (!Navigation().AdvanceOnEnter() && !Force) return;
  if (FMouseActions->RangeSelectAndEdit() && !Options().Contains(goEditing))
    SetOptions(Options() + goEditing);
  if (!Resumed) {
    FAECol = ACol;
    FAERow = ARow;
    FAdvanceDepth = 0;
  }
  const int c0 = ACol, r0 = ARow;
  FEdit.FStartEditChar = 0;
  const int sx = std::max(0, CellSpan(ACol, ARow).X);
  const TAdvanceDirection dir = Navigation().AdvanceDirection();
  const int lastNormalRow = RowCount() - FixedFooters() - 1;
  const int lastNormalCol = ColCount() - FixedRightCols() - 1;
  if (Forward && (dir == adLeftRight || dir == adLeftRightInRow)) {
    if (ACol + sx < ColCount() - 1 - VisibleFixedRightCols()) {
      ACol += sx + 1;
    } else if (dir == adLeftRightInRow) {
      if (Navigation().AdvanceOnEnterLoop()) ACol = FirstNavigableCol();
    } else if (ARow < lastNormalRow) {
      ++ARow;
      ACol = FirstNavigableCol();
    } else if (Navigation().AdvanceInsert()) {
      bool can = true;
      DoCanAddRow(can);
      ACol = FirstNavigableCol();
      if (can) {
        AddRow();
        ++ARow;
        if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FixedFooters() - 1);
        bool any = false;
        for (int c = FixedCols(); c < ColCount() && !any; ++c) {
          bool e = true;
          CanEditCell(DisplToRealCol(c), ARow, e);
          any = e;
        }
        if (!any) return;
      }
    } else if (Navigation().AdvanceOnEnterLoop()) {
      ARow = FixedRows();
      ACol = FirstNavigableCol();
    }
  } else if (Forward) {
    if (ARow < lastNormalRow) {
      ++ARow;
    } else if (dir == adTopBottomInCol) {
      ARow = FixedRows();
    } else {
      if (ACol != lastNormalCol) {
        ARow = FixedRows();
        ++ACol;
        if (ACol >= ColCount()) ACol = FirstNavigableCol();
      } else if (Navigation().AdvanceInsert()) {
        SetColCount(ColCount() + 1);
        ACol += sx + 1;
        ARow = FixedRows();
        if (OnAutoInsertCol) OnAutoInsertCol(this, ColCount() - FixedRightCols() - 1);
      } else {
        ARow = FixedRows();
        ACol = FirstNavigableCol();
      }
      Invalidate();
    }
  } else if (dir == adLeftRight) {
    if (ACol > FirstNavigableCol()) {
      --ACol;
    } else {
      ACol = lastNormalCol;
      ARow = ARow <= FixedRows() ? lastNormalRow : ARow - 1;
    }
  } else if (dir == adTopBottom) {
    if (ARow > FixedRows()) {
      --ARow;
    } else {
      ARow = lastNormalRow;
      ACol = ACol <= FirstNavigableCol() ? lastNormalCol : ACol - 1;
    }
  }
  ACol = std::clamp(ACol, 0, ColCount() - 1);
  ARow = std::clamp(ARow, 0, RowCount() - 1);
  bool can = true;
  CanEditCell(DisplToRealCol(ACol), ARow, can);
  if (!can) {
    // Passing over cells that may not be edited stops after one round of the grid.
    if (Navigation().AdvanceSkipReadOnlyCells() && ++FAdvanceDepth < ColCount() * RowCount() &&
        !(ACol == FAECol && ARow == FAERow)) {
      AdvanceToNextCell(ACol, ARow, Force, AutoEdit, Forward, true, ShowEdit);
      return;
    }
    SetCol(ACol);
    SetRow(ARow);
  } else {
    bool allow = true;
    if (OnAutoAdvance) OnAutoAdvance(this, FAERow, FAECol, ARow, ACol, allow);
    if (allow && OnCellChanging) OnCellChanging(this, FAERow, FAECol, ARow, ACol, allow);
    FDisableChange = true;
    if (allow) {
      SetCol(ACol);
      SetRow(ARow);
    } else {
      GoToTabCell(c0, r0);
    }
    FDisableChange = false;
  }
  if (ShowEdit) {
    const int rc = DisplToRealCol(Col());
    if ((AutoEdit && Navigation().AdvanceAutoEdit()) || IsControlCell(rc, Row())) {
      if (!IsEditable(rc, Row())) return;
      if (!IsControlCell(rc, Row())) {
        ShowInplaceEdit();
      } else {
        if (!IsControlCell(DisplToRealCol(c0), r0)) SimulateCellClick(Col(), Row());
        bool unused = true;
        if (OnCellChanging) OnCellChanging(this, r0, c0, Row(), Col(), unused);
      }
    }
  }
  if (FMouseActions->DisjunctRowSelect()) {
    ClearRowSelect();
    SetRowSelect(Row(), true);
  }
}

// ---- characters ----

bool TExStringGrid::HandleKeyPress(TKeyChar& Key) {
  if (Key == 27) {
    if (Options().Contains(goEditing) && FEdit.FEditing) RestoreCellText();
    if (OnKeyPress) OnKeyPress(this, Key);
    return false;
  }
  const int rcol = RealCol();
  if (Key == 13 && !Navigation().AdvanceOnEnter() && !IsEditable(rcol, Row())) {
    if (OnKeyPress) OnKeyPress(this, Key);
    Key = 0;
    return false;
  }
  // The editor has the focus, or the cell is a control: Enter may advance.
  if (Key == 13 && (!Focused() || IsControlCell(rcol, Row()))) {
    AdvanceToNextCell(Col(), Row(), false, false, true, false, EditorMode());
    if (!Navigation().AdvanceAutoEdit()) {
      if (OnKeyPress) OnKeyPress(this, Key);
      Key = 0;
      return false;
    }
    if (IsControlCell(rcol, Row())) {
      if (OnKeyPress) OnKeyPress(this, Key);
      if (Navigation().AdvanceOnEnter()) ShowInplaceEdit();
      return false;
    }
  }
  if (!Options().Contains(goEditing) && Navigation().AutoGotoWhenSorted() && Key >= 8) {
    const char ch = Key < 128 ? char(Key) : '?';
    if (Navigation().AutoGotoIncremental()) {
      if (Key == 8) {
        if (!SearchInc.empty()) SearchInc.pop_back();
      } else {
        SearchInc += ch;
      }
      SearchTics = 0;
    } else {
      SearchInc = std::string(1, ch);
    }
    const int hit = SearchInc.empty() ? -1 : Search(UpperCase(SearchInc));
    if (hit >= 0) SetRow(hit);
    else SearchInc.clear();
  }
  return true;
}

void TExStringGrid::KeyPress(TKeyChar& Key) {
  const int rc = DisplToRealCol(Col());
  if (HoldsFormControls(Cells(rc, Row()), EnableHTML)) {
    Key = 0;
    return;
  }
  if (FMouseActions->EditOnDblClickOnly()) {
    bool allowed = Options().Contains(goEditing) || FMouseActions->RangeSelectAndEdit();
    CanEditCell(rc, Row(), allowed);
    if (allowed) SetOptions(Options() + goEditing);
  }
  if (Navigation().AllowClipboardShortCuts() && (Key == 3 || Key == 22 || Key == 24)) {
    Key = 0;
    return;
  }
  if (Key == '.' && ExcelStyleDecimalSeparator && FKeypadDecimal) Key = TKeyChar(GridDecimalSeparator());
  if (FMouseActions->RangeSelectAndEdit() && !IsControlCell(rc, Row()) && IsEditable(rc, Row()) && Key != 9 &&
      Key != 27 && Key >= 32 && !EditorMode()) {
    if (OnKeyPress) OnKeyPress(this, Key);
    if (Key == 0) return;
    FEdit.FStartEditChar = Key;
    SetOptions(Options() + goEditing);
    ScrollInView(Col(), Row());
    TBaseGrid::KeyPress(Key);
    FEdit.FStartEditChar = 0;
    return SyncEditMode();
  }
  if (Key == 13 && IsControlCell(rc, Row()) && Navigation().AdvanceOnEnter()) {
    HandleKeyPress(Key);
    return;
  }
  if (!EditorMode() && Options().Contains(goEditing) && (Key == 8 || (Key >= 32 && Key <= 255))) {
    // The application sees (and may change or drop) the character first.
    if (OnKeyPress) OnKeyPress(this, Key);
    if (Key == 0) return;
    if (IsControlCell(rc, Row())) {
      // Typing on a check box or button opens no editor.
      Key = 0;
      return;
    }
    // The character that opens a text editor passes the editor's filter too.
    int bc = rc, br = Row();
    ResolveBaseCell(rc, Row(), bc, br);
    TEditorType kind = DefaultEditor;
    GetCellEditorType(bc, br, kind);
    Key = FilterTypedChar(kind, Key, "", 0, 0, ValidChars, ValidCharSet).Char;
    if (Key == 0) return;
    FEdit.FStartEditChar = Key;
    TBaseGrid::KeyPress(Key);
    FEdit.FStartEditChar = 0;
    return SyncEditMode();
  }
  if (!HandleKeyPress(Key) || Key == 0) return SyncEditMode();
  if (OnKeyPress) OnKeyPress(this, Key);
  if (Key == 0) return;
  if (IsControlCell(rc, Row()) && !EditorMode() && (Key == 13 || Key == 8 || Key >= 32)) {
    Key = 0;
    return;
  }
  TBaseGrid::KeyPress(Key);
  SyncEditMode();
}

// ---- key release ----

void TExStringGrid::KeyUp(uint16_t& Key, TShiftState Shift) {
  const uint16_t key = Key;
  if (key == VK_PRIOR || key == VK_NEXT || key == VK_END || IsArrow(key) || key == VK_INSERT ||
      key == VK_DELETE)
    SearchInc.clear();
  const TGridRect r0 = Normalised(Selection());
  TBaseGrid::KeyUp(Key, Shift);
  if (Navigation().AlwaysEdit() && (IsArrow(key) || (key == VK_TAB && Options().Contains(goTabs))) &&
      !IsControlCell(DisplToRealCol(Col()), Row()))
    ShowInplaceEdit();
  if (IsArrow(key) || key == VK_TAB) ReportSelectionChange(FMoveSelection);
  const bool cells = FMouseActions->DisjunctCellSelect() && !Options().Contains(goEditing);
  if (cells && (Shift & ssShift)) {
    for (int c = r0.Left; c <= r0.Right; ++c)
      for (int r = r0.Top; r <= r0.Bottom; ++r) FCellSel.Set(c, r, false);
    const TGridRect s = Normalised(Selection());
    for (int r = s.Top; r <= s.Bottom; ++r)
      for (int c = s.Left; c <= s.Right; ++c)
        if (c != Col() || r != Row()) FCellSel.Set(c, r, true);
  }
  if (!cells || key != VK_SPACE) return;
  const TGridCoord b = BaseCell(Col(), Row());
  if (!IsFixed(b.X, b.Y) && b.X >= FixedCols() && b.Y >= FixedRows()) {
    bool allow = true;
    if (OnSelectCell) OnSelectCell(this, b.X, b.Y, allow);
    if (!allow) return;
    if (Shift & ssCtrl) {
      if (FCellSel.Has(b.X, b.Y)) FCellSel.Set(b.X, b.Y, false);
      else FCellSel.Set(b.X, b.Y, true);
    } else {
      FCellSel.Clear();
      FCellSel.Set(b.X, b.Y, true);
    }
  }
  const TGridRect s = Normalised(Selection());
  if (s.Left != s.Right || s.Top != s.Bottom)
    for (int r = s.Top; r <= s.Bottom; ++r)
      for (int c = s.Left; c <= s.Right; ++c)
        if ((c != b.X || r != b.Y) && !FCellSel.Has(c, r)) FCellSel.Set(c, r, true);
  Invalidate();
}
