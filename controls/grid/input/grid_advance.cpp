// The Tab advance over the tab stops and the Enter advance.
#include "controls/grid/input/grid_advance.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"

// Fixed rows and columns and cells outside the grid never qualify. Under goEditing the cell must
// be editable in its real column. OnSelectCell is consulted only while the answer is still true,
// and it may veto.
bool TGridAdvance::CanTabToCell(int ACol, int ARow) {
  if (ACol < G.FixedCols() || ARow < G.FixedRows() || ACol >= G.ColCount() || ARow >= G.RowCount())
    return false;
  bool can = G.Options().Contains(goEditing) ? G.IsEditable(G.DisplToRealCol(ACol), ARow) : true;
  // A cell fixed by the fixed-cell event is never a tab stop.
  if (can) can = !G.IsFixed(ACol, ARow);
  if (can && G.OnSelectCell) G.OnSelectCell(&G, ACol, ARow, can);
  return can;
}

// Both scans return -1 when the row has no tab stop. The fixed columns are scanned too, but
// CanTabToCell rejects them.
int TGridAdvance::FirstTabStopCol(int ARow) {
  for (int c = 0; c < G.ColCount(); ++c)
    if (CanTabToCell(c, ARow)) return c;
  return -1;
}

int TGridAdvance::LastTabStopCol(int ARow) {
  for (int c = G.ColCount() - 1; c >= 0; --c)
    if (CanTabToCell(c, ARow)) return c;
  return -1;
}

void TGridAdvance::GoToTabCell(int ACol, int ARow) {
  // Out-of-range targets are ignored, which leaves the current cell in place. The loop below
  // detects this as a step that did not move.
  if (ACol < 0 || ARow < 0 || ACol >= G.ColCount() || ARow >= G.RowCount()) return;
  G.SetSelection({ACol, ARow, ACol, ARow});
}

bool TGridAdvance::TabToNextCell(bool Backward) {
  // If the handler replaces the key with anything other than VK_TAB, the Tab counts as consumed.
  // It returns true without moving.
  if (G.OnKeyDown) {
    uint16_t k = VK_TAB;
    G.OnKeyDown(&G, k, Backward ? TShiftState(ssShift) : TShiftState(0));
    if (k != VK_TAB) return true;
  }
  if (G.Col() == G.FAdvance.LastTabCol && G.Row() == G.FAdvance.LastTabRow) return true;
  G.FAdvance.LastTabCol = G.Col();
  G.FAdvance.LastTabRow = G.Row();
  bool result = true;
  const TGridCoord start{G.Col(), G.Row()};
  const bool goNext = G.Navigation().TabToNextAtEnd();
  // Footers are excluded from the rows: with RowCount 10 and 1 fixed footer, the last normal row
  // is 8. Visible fixed right columns are excluded from the columns: with ColCount 6 and one right
  // column, tabbing stays below 5.
  const int lastNormalRow = G.RowCount() - G.FixedFooters() - 1;
  const int endCol = G.ColCount() - G.VisibleFixedRightCols();
  // Passing the Tab on re-posts it to the parent with the same shift state. Setting result false
  // also ends the stepping loop.
  auto postTab = [&] {
    if (goNext && G.Parent()) {
      G.Parent()->PostKeyDown(VK_TAB, Backward ? TShiftState(ssShift) : TShiftState(0));
      result = false;
    }
  };
  // One step; true when the reached cell is passed over again.
  auto step = [&]() -> bool {
    const int c = G.Col(), r = G.Row();
    if (Backward && G.Navigation().TabAdvanceDirection() == adLeftRight) {
      if (c > G.FirstNavigableCol()) {
        int found = -1;
        // The search runs leftward for a tab stop that is the base cell of any merged range.
        // Covered cells are skipped.
        for (int x = c - 1; x >= G.FirstNavigableCol(); --x)
          if (CanTabToCell(x, r) && G.IsBaseCell(x, r)) {
            found = x;
            break;
          }
        if (found >= 0) {
          GoToTabCell(found, r);
        } else if (r > G.FixedRows()) {
          if (const int l = LastTabStopCol(r - 1); l >= 0) GoToTabCell(l, r - 1);
        } else if (const int l = LastTabStopCol(lastNormalRow); l >= 0) {
          GoToTabCell(l, lastNormalRow);
          G.ScrollInView(l, lastNormalRow);
        }
        G.SnapToBaseCell();
      } else {
        // From the first navigable column, the scan runs left from endCol-1. For example, with
        // endCol 5, column 4 not a stop and column 3 a stop, b is 2 and the target is 3. If there
        // is no stop, the target clamps to FixedCols.
        int b = 1;
        while (endCol - b >= G.FixedCols() && !CanTabToCell(endCol - b, r)) ++b;
        const int nc = std::max(G.FixedCols(), endCol - b);
        GoToTabCell(nc, r > G.FixedRows() ? r - 1 : lastNormalRow);
      }
    } else if (Backward) {
      if (r > G.FixedRows()) GoToTabCell(c, r - 1);
      else GoToTabCell(c > G.FirstNavigableCol() ? c - 1 : endCol - 1, lastNormalRow);
    } else if (G.Navigation().TabAdvanceDirection() == adLeftRight) {
      // A merged cell is stepped over as a whole. With c 2 and span 1, the first candidate is
      // column 4. A negative span counts as 0.
      const int span = std::max(0, G.CellSpan(c, r).X);
      if (c + span + 1 < endCol) {
        int b = 1;
        while (c + span + b < endCol && !CanTabToCell(c + span + b, r)) ++b;
        if (c + span + b >= endCol) {
          // FForceSel keeps SelectCell from asking about this move itself. The changing events are
          // asked here instead, and a veto leaves the cell where it is.
          G.FForceSel = true;
          if (r < lastNormalRow) {
            const int fc = FirstTabStopCol(r + 1);
            bool allow = true;
            if (G.OnRowChanging) G.OnRowChanging(&G, r, r + 1, allow);
            if (G.OnCellChanging) G.OnCellChanging(&G, r, c, r + 1, fc, allow);
            if (G.OnColChanging) G.OnColChanging(&G, c, fc, allow);
            if (allow) GoToTabCell(fc < 0 ? G.FixedCols() : fc, r + 1);
          } else {
            if (const int fc = FirstTabStopCol(G.FixedRows()); fc >= 0) GoToTabCell(fc, G.FixedRows());
            postTab();
          }
          G.FForceSel = false;
        } else {
          GoToTabCell(c + span + b, r);
          // Landing on a covered cell returns true, so the loop takes another step.
          if (!G.IsBaseCell(G.Col(), G.Row())) return true;
        }
      } else if (r < lastNormalRow) {
        int e = -1;
        for (int x = G.FirstNavigableCol(); x < G.ColCount(); ++x)
          if (G.IsBaseCell(x, r + 1) && CanTabToCell(x, r + 1)) {
            e = x;
            break;
          }
        if (e >= 0) {
          G.FForceSel = true;
          GoToTabCell(e, r + 1);
          G.FForceSel = false;
        } else {
          // If the next row has no base-cell stop, the rows below it are searched. When none is
          // found, the move goes to the bottom-right cell and steps again.
          int g = -1;
          for (int y = r + 2; y < G.RowCount() && g < 0; ++y)
            if (FirstTabStopCol(y) >= 0) g = y;
          if (g >= 0) {
            GoToTabCell(FirstTabStopCol(g), g);
          } else {
            GoToTabCell(G.ColCount() - 1, G.RowCount() - 1);
            return true;
          }
        }
      } else {
        // A row is appended only when the Tab is not passed on, AdvanceInsert is set, and
        // DoCanAddRow agrees. Otherwise the move goes back to the first row. With a visible
        // floating footer, the new row is inserted before the last row, so the footer stays last.
        bool add = !goNext && G.Navigation().AdvanceInsert();
        if (add) G.DoCanAddRow(add);
        if (!add) {
          G.GotoFirstRow();
        } else {
          if (G.FloatingFooter.Visible) {
            G.InsertRows(G.RowCount() - 1, 1);
            G.SetRow(G.RowCount() - 2);
          } else {
            G.SetRowCount(G.RowCount() + 1);
            G.SetRow(G.RowCount() - 1);
          }
          G.FEdit.FGridModified = true;
          if (G.OnAutoAddRow) G.OnAutoAddRow(&G, G.RowCount() - G.FixedFooters() - 1);
        }
        if (const int fc = FirstTabStopCol(G.Row()); fc >= 0) GoToTabCell(fc, G.Row());
        postTab();
      }
    } else {
      // Going down skips the merged cell's vertical span. From the bottom of the last column the
      // move wraps to the top-left and may pass the focus on. From the bottom of any other column
      // it goes to the top of the next column.
      const int span = std::max(0, G.CellSpan(c, r).Y);
      if (r + span + 1 < G.RowCount() - G.FixedFooters()) {
        GoToTabCell(c, r + span + 1);
      } else if (c >= endCol - 1) {
        GoToTabCell(G.FirstNavigableCol(), G.FixedRows());
        postTab();
      } else {
        GoToTabCell(c + 1, G.FixedRows());
      }
    }
    // Under goEditing, a cell that may not be edited makes the loop step again.
    return G.Options().Contains(goEditing) && !G.IsEditable(G.DisplToRealCol(G.Col()), G.Row());
  };
  // The passes over cells that may not be edited end after one round of the grid.
  const int limit = std::max(1, G.ColCount() * G.RowCount());
  for (int i = 0; i < limit && result; ++i) {
    const TGridCoord before{G.Col(), G.Row()};
    if (!step()) break;
    // The loop also stops when the grid is back at the starting cell, or when a step did not move
    // the current cell.
    if ((G.Col() == start.X && G.Row() == start.Y) || (G.Col() == before.X && G.Row() == before.Y)) break;
  }
  // The editor opens only when the Tab stayed in the grid and the reached cell is an editable
  // non-control cell.
  if (result && G.Navigation().AdvanceAutoEdit() && !G.IsControlCell(G.DisplToRealCol(G.Col()), G.Row()) &&
      G.Options().Contains(goEditing) && G.IsEditable(G.DisplToRealCol(G.Col()), G.Row()))
    G.ShowInplaceEdit();
  G.FAdvance.LastTabCol = G.FAdvance.LastTabRow = -1;
  if (G.Navigation().AlwaysEdit() && G.CanFocus()) G.SetFocus();
  return result;
}

// A fresh call (Resumed false) records the start cell and resets Depth. The recursive passes over
// cells that may not be edited resume with Resumed true.
void TGridAdvance::AdvanceToNextCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward,
                                     bool Resumed, bool ShowEdit) {
  if (!G.Navigation().AdvanceOnEnter() && !Force) return;
  if (G.FMouseActions->RangeSelectAndEdit() && !G.Options().Contains(goEditing))
    G.SetOptions(G.Options() + goEditing);
  if (!Resumed) {
    G.FAdvance.StartCol = ACol;
    G.FAdvance.StartRow = ARow;
    G.FAdvance.Depth = 0;
  }
  const int c0 = ACol, r0 = ARow;
  G.FEdit.FStartEditChar = 0;
  const int sx = std::max(0, G.CellSpan(ACol, ARow).X);
  const TAdvanceDirection dir = G.Navigation().AdvanceDirection();
  const int lastNormalRow = G.RowCount() - G.FixedFooters() - 1;
  const int lastNormalCol = G.ColCount() - G.FixedRightCols() - 1;
  if (Forward && (dir == adLeftRight || dir == adLeftRightInRow)) {
    // The move steps past the merged span while there is room before the visible fixed right
    // columns. With ColCount 8 and one right column, the limit is 6: column 5 moves to 6, while
    // column 6 wraps.
    if (ACol + sx < G.ColCount() - 1 - G.VisibleFixedRightCols()) {
      ACol += sx + 1;
    } else if (dir == adLeftRightInRow) {
      if (G.Navigation().AdvanceOnEnterLoop()) ACol = G.FirstNavigableCol();
    } else if (ARow < lastNormalRow) {
      ++ARow;
      ACol = G.FirstNavigableCol();
    } else if (G.Navigation().AdvanceInsert()) {
      bool can = true;
      G.DoCanAddRow(can);
      ACol = G.FirstNavigableCol();
      if (can) {
        G.AddRow();
        ++ARow;
        if (G.OnAutoAddRow) G.OnAutoAddRow(&G, G.RowCount() - G.FixedFooters() - 1);
        bool any = false;
        for (int c = G.FixedCols(); c < G.ColCount() && !any; ++c) {
          bool e = true;
          G.CanEditCell(G.DisplToRealCol(c), ARow, e);
          any = e;
        }
        if (!any) return;
      }
    } else if (G.Navigation().AdvanceOnEnterLoop()) {
      ARow = G.FixedRows();
      ACol = G.FirstNavigableCol();
    }
  } else if (Forward) {
    if (ARow < lastNormalRow) {
      ++ARow;
    } else if (dir == adTopBottomInCol) {
      ARow = G.FixedRows();
    } else {
      if (ACol != lastNormalCol) {
        ARow = G.FixedRows();
        ++ACol;
        if (ACol >= G.ColCount()) ACol = G.FirstNavigableCol();
      } else if (G.Navigation().AdvanceInsert()) {
        G.SetColCount(G.ColCount() + 1);
        ACol += sx + 1;
        ARow = G.FixedRows();
        if (G.OnAutoInsertCol) G.OnAutoInsertCol(&G, G.ColCount() - G.FixedRightCols() - 1);
      } else {
        ARow = G.FixedRows();
        ACol = G.FirstNavigableCol();
      }
      G.Invalidate();
    }
  } else if (dir == adLeftRight) {
    if (ACol > G.FirstNavigableCol()) {
      --ACol;
    } else {
      ACol = lastNormalCol;
      ARow = ARow <= G.FixedRows() ? lastNormalRow : ARow - 1;
    }
  } else if (dir == adTopBottom) {
    if (ARow > G.FixedRows()) {
      --ARow;
    } else {
      ARow = lastNormalRow;
      ACol = ACol <= G.FirstNavigableCol() ? lastNormalCol : ACol - 1;
    }
  }
  ACol = std::clamp(ACol, 0, G.ColCount() - 1);
  ARow = std::clamp(ARow, 0, G.RowCount() - 1);
  bool can = true;
  G.CanEditCell(G.DisplToRealCol(ACol), ARow, can);
  if (!can) {
    // Passing over cells that may not be edited stops after one round of the grid.
    if (G.Navigation().AdvanceSkipReadOnlyCells() && ++G.FAdvance.Depth < G.ColCount() * G.RowCount() &&
        !(ACol == G.FAdvance.StartCol && ARow == G.FAdvance.StartRow)) {
      AdvanceToNextCell(ACol, ARow, Force, AutoEdit, Forward, true, ShowEdit);
      return;
    }
    G.SetCol(ACol);
    G.SetRow(ARow);
  } else {
    bool allow = true;
    // Both events receive the start cell first, row before column. If either refuses, the grid
    // returns to the cell the call was given. FDisableChange stays set during the move.
    if (G.OnAutoAdvance) G.OnAutoAdvance(&G, G.FAdvance.StartRow, G.FAdvance.StartCol, ARow, ACol, allow);
    if (allow && G.OnCellChanging)
      G.OnCellChanging(&G, G.FAdvance.StartRow, G.FAdvance.StartCol, ARow, ACol, allow);
    G.FDisableChange = true;
    if (allow) {
      G.SetCol(ACol);
      G.SetRow(ARow);
    } else {
      GoToTabCell(c0, r0);
    }
    G.FDisableChange = false;
  }
  if (ShowEdit) {
    const int rc = G.DisplToRealCol(G.Col());
    // A control cell is always handled: it gets a simulated click unless the advance came from a
    // control cell. OnCellChanging is then fired with its answer ignored.
    if ((AutoEdit && G.Navigation().AdvanceAutoEdit()) || G.IsControlCell(rc, G.Row())) {
      if (!G.IsEditable(rc, G.Row())) return;
      if (!G.IsControlCell(rc, G.Row())) {
        G.ShowInplaceEdit();
      } else {
        if (!G.IsControlCell(G.DisplToRealCol(c0), r0)) G.SimulateCellClick(G.Col(), G.Row());
        bool unused = true;
        if (G.OnCellChanging) G.OnCellChanging(&G, r0, c0, G.Row(), G.Col(), unused);
      }
    }
  }
  // With disjunct row selection, the row selection becomes just the reached row.
  if (G.FMouseActions->DisjunctRowSelect()) {
    G.ClearRowSelect();
    G.SetRowSelect(G.Row(), true);
  }
}
