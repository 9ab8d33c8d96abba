// The key-down steps, the character steps and the key release.
#include "controls/grid/input/grid_keys.h"

#include <algorithm>
#include <cctype>

#include "controls/grid/cell_editing/ex_inplace_edit.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_mouse_select.h"
#include "controls/grid/model/cell_kinds.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/text.h"

namespace {

// The range test relies on the consecutive virtual-key codes for Left, Up, Right and Down; other
// keys such as Home or PageUp fall outside it.
bool IsArrow(uint16_t k) { return k >= VK_LEFT && k <= VK_DOWN; }

// True only when HTML drawing is on, the text classifies as HTML and "<CONTROL" occurs in it in
// any letter case; the key steps then hand Enter and typed characters to the cell's form controls.
bool HoldsFormControls(const std::string& text, bool html) {
  return html && ClassifyCellText(text, true) == ctkHTML && PosInUpperCase("<CONTROL", text) > 0;
}

// Puts the bounds in ascending order so the loops below can run from Left to Right and from Top to
// Bottom, e.g. {Left 5, Top 2, Right 3, Bottom 7} becomes {3, 2, 5, 7}.
TGridRect Normalised(TGridRect r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  return r;
}

}  // namespace

// DoCanAddRow may veto the row. With a floating footer the last row holds the footer, so its texts
// are saved, a row is appended, the old footer row (now second last) is cleared and the texts move
// to the new last row: with 10 rows the footer moves from row 9 to row 10 and row 9 becomes the
// empty row.
void TGridKeys::AppendEmptyRow() {
  bool can = true;
  G.DoCanAddRow(can);
  if (!can) return;
  const int cols = G.TotalColCount();
  if (G.FloatingFooter.Visible) {
    std::vector<std::string> footer(static_cast<size_t>(cols), std::string());
    for (int c = 0; c < cols; ++c) footer[size_t(c)] = G.GetCellEx(c, G.RowCount() - 1);
    G.AppendRow();
    for (int c = 0; c < cols; ++c) {
      G.SetCellEx(c, G.RowCount() - 2, "");
      G.SetCellEx(c, G.RowCount() - 1, footer[size_t(c)]);
    }
  } else {
    G.AppendRow();
    for (int c = 0; c < cols; ++c) G.SetCellEx(c, G.RowCount() - 1, "");
  }
  // With a footer at the end, the current row steps down onto the new row, clamped to the last
  // row.
  if (G.FloatingFooter.Visible || G.FixedFooters() > 0) G.SetRow(std::min(G.Row() + 1, G.RowCount() - 1));
  if (G.FloatingFooter.Visible) G.CalcFooter(-1);
  G.FEdit.FGridModified = true;
  // The index passed is the last row before the fixed footers, which is the row just added.
  if (G.OnAutoAddRow) G.OnAutoAddRow(&G, G.RowCount() - G.FixedFooters() - 1);
}

// Raises the selection event only when the selection differs from Before, and stores the new
// selection so the next comparison starts from it.
void TGridKeys::ReportSelectionChange(const TGridRect& Before) {
  const TGridRect s = G.Selection();
  if (s == Before) return;
  G.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  G.FMoveSelection = s;
}

void TGridKeys::KeyDown(uint16_t& Key, TShiftState Shift) {
  // Any key ends wheel panning.
  if (G.wheelpan) G.StopPanning();
  G.FMouseSelect->Press().LButFlg = false;  // an editor a key opens keeps its own caret
  // A key an edit link's control left unused stays with it.
  if (G.EditLinkHasFocus()) return;
  G.FSearchFooterPart.Key(Key, Shift);
  // The clipboard shortcut handler is asked only outside editing; a key it takes is zeroed and
  // goes no further.
  if (!G.EditorMode() && G.ClipboardShortCut && G.ClipboardShortCut(Key, Shift)) {
    Key = 0;
    return;
  }
  // KeyPress reads this flag for the character this key produces and clears it.
  G.FKeypadDecimal = Key == VK_DECIMAL;
  // The snapshot the final ReportSelectionChange compares against.
  G.FMoveSelection = G.Selection();
  // Kept so the horizontal scroll can be restored after the framework has moved the cursor (see
  // keepScroll).
  const int leftCol = G.LeftCol();
  const int rc = G.DisplToRealCol(G.Col());
  const bool ctrl = (Shift & ssCtrl) != 0, shift = (Shift & ssShift) != 0, alt = (Shift & ssAlt) != 0;
  const bool enterOrF2 = Key == VK_RETURN || Key == VK_F2;
  const bool editing = G.Options().Contains(goEditing);
  // Ends a key without the framework; OnKeyDown still hears of it (a copy).
  auto swallow = [&] {
    if (G.OnKeyDown) {
      uint16_t k = Key;
      G.OnKeyDown(&G, k, Shift);
    }
    Key = 0;
  };
  // With row select, a view scrolled right and KeepHorizScroll, paging and vertical keys would
  // otherwise let the framework scroll back to the first column.
  const bool keepScroll = G.Options().Contains(goRowSelect) && leftCol != G.FixedCols() &&
                          G.Navigation().KeepHorizScroll() &&
                          (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN);

  // Scroll only: the view moves, the current cell stays.
  if (G.Navigation().MoveScrollOnly() && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END ||
                                          Key == VK_HOME || Key == VK_UP || Key == VK_DOWN)) {
    const int vis = G.VisibleRowCount();
    switch (Key) {
      case VK_PRIOR:
        // PageUp moves up a page if a full page lies above the fixed rows, else to the first
        // scrollable row: FixedRows 1, 10 visible rows and TopRow 15 give 5; TopRow 8 gives 1.
        G.SetTopRow(vis + G.FixedRows() < G.TopRow() ? G.TopRow() - vis : G.FixedRows());
        break;
      case VK_NEXT:
        // PageDown, and Down below, scroll only while rows remain below the visible ones.
        if (G.TopRow() + vis < G.RowCount()) G.SetTopRow(G.TopRow() + vis);
        break;
      case VK_END:
        // End shows the last page of rows.
        G.SetTopRow(G.RowCount() - vis);
        break;
      case VK_HOME:
        G.SetTopRow(G.FixedRows());
        break;
      case VK_UP:
        if (G.TopRow() > G.FixedRows()) G.SetTopRow(G.TopRow() - 1);
        break;
      default:
        if (G.TopRow() + vis < G.RowCount()) G.SetTopRow(G.TopRow() + 1);
        break;
    }
    Key = 0;
    return;
  }

  // With editing by double-click only, Enter or F2 can still switch editing on: editability is
  // judged with RangeSelectAndEdit set for the test and then restored to its former value.
  if (G.FMouseActions->EditOnDblClickOnly() && enterOrF2 && !editing) {
    const bool was = G.FMouseActions->RangeSelectAndEdit();
    G.FMouseActions->SetRangeSelectAndEdit(true);
    const bool can = G.IsEditable(rc, G.Row());
    G.FMouseActions->SetRangeSelectAndEdit(was);
    if (can) G.SetOptions(G.Options() + goEditing);
  }
  // With range select and edit, Enter or F2 opens the editor at once; on a cell that may not be
  // edited the key is swallowed.
  if (G.FMouseActions->RangeSelectAndEdit() && !G.Options().Contains(goEditing) && enterOrF2) {
    if (!G.IsEditable(rc, G.Row())) return swallow();
    G.SetOptions(G.Options() + goEditing);
    G.ShowInplaceEdit();
  }

  // The current cell lies outside the fixed columns and rows.
  const bool normal = G.Col() >= G.FixedCols() && G.Row() >= G.FixedRows();
  if (enterOrF2 && !G.EditorMode() && normal && !G.IsControlCell(rc, G.Row())) {
    // A cell the user may not edit takes neither key (its character still reaches OnKeyPress).
    if (!G.IsEditable(rc, G.Row()) && (G.Options().Contains(goEditing) || Key == VK_RETURN)) {
      // A form that previews keys has had Enter already: it goes on as the framework's.
      const TForm* form = G.ParentForm();
      if (!editing && form && form->KeyPreview) {
        // OnKeyDown may zero the key; only a key it leaves reaches the framework.
        if (G.OnKeyDown) G.OnKeyDown(&G, Key, Shift);
        if (Key != 0) G.TBaseGrid::KeyDown(Key, Shift);
        return;
      }
      return swallow();
    }
    if (HoldsFormControls(G.Cells(rc, G.Row()), G.FEnableHTML)) {
      // The cell's form controls take the keys: the first one's editor opens.
      Key = 0;
      G.FocusNextCellControl(G.Col(), G.Row(), {});
      return;
    }
  }

  if ((Key == VK_RETURN || Key == VK_SPACE) && !G.EditorMode() && G.IsControlCell(rc, G.Row())) {
    // Editing is allowed by goEditing or by range select and edit; CanEditCell may change that
    // answer.
    bool allowed = G.Options().Contains(goEditing) || G.FMouseActions->RangeSelectAndEdit();
    G.CanEditCell(rc, G.Row(), allowed);
    TCellGraphic* g = G.GetCellGraphic(rc, G.Row());
    // A check box toggles by Space when editing is allowed or when the look keeps check boxes
    // always active.
    if (Key == VK_SPACE && g && IsCheckBoxKind(g->CellType) && (allowed || G.ControlLook.CheckAlwaysActive)) {
      // Only a toggle that took place marks the row modified, repaints column 0 of the row and
      // raises OnCheckBoxClick with the state read back from the real row.
      if (G.DoToggleCheckBox(rc, G.Row(), true)) {
        if (G.ShowModified().Enabled()) {
          G.SetRowModified(G.RealRowIndex(G.Row()), true);
          G.InvalidateCell(0, G.Row());
        }
        bool state = false;
        G.GetCheckBoxState(rc, G.RealRowIndex(G.Row()), state);
        if (G.OnCheckBoxClick) G.OnCheckBoxClick(&G, rc, G.Row(), state);
      }
    } else if (Key == VK_SPACE && g && g->CellType == ctRadio &&
               (allowed || G.ControlLook.RadioAlwaysActive)) {
      // Space cycles a radio cell to its next choice; the event reports the cell's new value.
      G.CycleRadioCell(rc, G.Row(), true);
      if (G.OnRadioClick) G.OnRadioClick(&G, rc, G.Row(), g->CellVar);
    } else if (Key == VK_SPACE && g && g->CellType == ctRadioButton &&
               (allowed || G.ControlLook.RadioAlwaysActive)) {
      G.SetRadioButtonColumnIndex(rc, G.Row());
      if (G.OnRadioButtonClick) G.OnRadioButtonClick(&G, rc, G.Row());
    } else if (g && (g->CellType == ctButton || g->CellType == ctBitButton) && allowed) {
      G.DoButtonClick(rc, G.Row());
    }
    G.InvalidateCell(G.Col(), G.Row());
    // Space on a control belongs to it: no editor, no framework step.
    if (Key == VK_SPACE && !G.FMouseActions->DisjunctRowSelect() && !G.FMouseActions->DisjunctColSelect()) {
      Key = 0;
      return;
    }
  }

  // HomeEndKey returns true when it moved the cursor itself; OnKeyDown still hears of the key.
  if ((Key == VK_HOME || Key == VK_END) && HomeEndKey(Key, Shift)) return swallow();

  // Left and Right as they run along the columns (swapped when mirrored).
  const uint16_t along = G.AlongColumns(Key);
  // Node rows open and close with Right and Left.
  if ((Key == VK_RIGHT || Key == VK_LEFT) && G.IsNode(G.Row()) && G.IsMergedCell(G.Col(), G.Row())) {
    if (along == VK_RIGHT) G.ExpandNode(G.RealRowIndex(G.Row()));
    else G.ContractNode(G.RealRowIndex(G.Row()));
  }

  // Row select with columns out of view: Left and Right scroll by a column. Without
  // LeftRightRowSelect they always scroll and the key ends; with it only Ctrl+Left or Ctrl+Right
  // scroll and the key continues.
  if (G.Options().Contains(goRowSelect) && (Key == VK_LEFT || Key == VK_RIGHT) && !G.IsNode(G.Row()) &&
      G.ColCount() > G.VisibleColCount()) {
    const bool lr = G.Navigation().LeftRightRowSelect();
    if (!lr || ctrl) {
      if (along == VK_LEFT && G.LeftCol() > G.FixedCols()) G.SetLeftCol(G.LeftCol() - 1);
      if (along == VK_RIGHT && G.VisibleColCount() + G.LeftCol() < G.ColCount()) G.SetLeftCol(G.LeftCol() + 1);
      if (!lr) return swallow();
    }
  }

  // Tab moves by TabToNextCell, Shift+Tab backwards, and reports the selection change here because
  // the key ends at once.
  if (Key == VK_TAB && G.Options().Contains(goTabs)) {
    const TGridRect before = G.FMoveSelection;
    G.TabToNextCell(shift);
    ReportSelectionChange(before);
    Key = 0;
    return;
  }

  // SkipFixedCellKey gets the key as it runs along the columns, so mirrored grids skip in the
  // right direction.
  if (G.Navigation().SkipFixedCells() && IsArrow(Key) && !ctrl && SkipFixedCellKey(along)) return swallow();

  // The row is appended before the framework handles Down, so its move lands on the new row.
  if (Key == VK_DOWN && !ctrl && G.IsOnLastNormalRow() && G.Navigation().AppendOnArrowDown())
    AppendEmptyRow();

  // Ctrl+A selects all only with row or range select, but the key is zeroed in every case.
  if (Key == 'A' && ctrl && !alt) {
    if (G.Options().Contains(goRowSelect) || G.Options().Contains(goRangeSelect)) SelectAllKey();
    Key = 0;
    return;
  }

  // The cell's value before editing is kept when Enter or F2 may open the editor.
  if (enterOrF2) G.StoreOldCellValue(G.Col(), G.Row());
  // Updates are held so the horizontal jump and its restore at the end are not painted in between.
  if (keepScroll) G.BeginUpdate();
  // OnKeyDown may zero the key, in which case the framework and the steps after it do not run.
  if (G.OnKeyDown) G.OnKeyDown(&G, Key, Shift);
  if (Key != 0) HandleKeyDown(Key, Shift);
  if (keepScroll) {
    G.SetLeftCol(leftCol);
    G.EndUpdate();
  }
  // A consumed key skips insert, delete and the disjunct selection, only syncing the edit mode.
  if (Key == 0) return G.SyncEditMode();

  // Insert adds a row only without Ctrl, Shift or Alt; Delete removes one unless Alt is held.
  if (Key == VK_INSERT && G.Navigation().AllowInsertRow() && !ctrl && !shift && !alt) InsertRowKey();
  if (Key == VK_DELETE && G.Navigation().AllowDeleteRow() && !alt) DeleteRowKey();
  DisjunctKeySelect(Key, Shift);
  G.SyncEditMode();
  ReportSelectionChange(G.FMoveSelection);
}

bool TGridKeys::HomeEndKey(uint16_t Key, TShiftState Shift) {
  const bool ctrl = (Shift & ssCtrl) != 0, shift = (Shift & ssShift) != 0;
  const THomeEndAction mode = G.Navigation().HomeEndKey();
  // The grid shows only its single always-fixed row, so there is no normal row to go to.
  const bool single = G.FixedRowAlways && G.RowCount() == 1;
  const int row0 = G.Row();
  const bool home = Key == VK_HOME;
  // Of the Ctrl combinations only Ctrl+Home in first/last column mode is handled here; the others
  // go to the framework.
  if (ctrl && !(home && mode == heFirstLastColumn)) return false;
  // First/last cell mode: Home goes to the first normal cell and End to the bottom-right cell;
  // Shift+Home/End is left to the framework.
  if (mode == heFirstLastCell) {
    if (shift) return false;
    if (home) G.FocusCell(G.FixedCols(), G.FixedRows());
    else G.FocusCell(G.ColCount() - 1, G.RowCount() - 1);
    G.SnapToBaseCell();
    return true;
  }
  if (mode == heFirstLastRow) {
    if (single) return false;
    int target = G.FixedRows();
    if (!home) {
      // End goes to the row before a floating footer, or to the last row before fixed footers: 20
      // rows with 2 fixed footers give row 17.
      target = G.FloatingFooter.Visible && G.RowCount() > 2 ? G.RowCount() - 2
                                                            : G.RowCount() - G.FixedFooters() - 1;
      // With fixed footers the last page is scrolled into view first.
      if (G.FixedFooters() > 0 && !G.FloatingFooter.Visible) G.SetTopRow(G.RowCount() - G.VisibleRowCount());
    }
    const int left = G.LeftCol();
    if (shift) {
      // Whole rows from the row of the key to the target; the anchor stays on the first.
      G.SetSelection({G.FixedCols(), row0, G.ColCount() - 1, row0});
      G.TBaseGrid::FocusCell(G.FixedCols(), target, false);
    } else {
      G.SetRow(target);
      G.SnapToBaseCell();
    }
    // Without Shift, disjunct row selection starts again; then the range selection is copied into
    // it.
    if (!shift && G.FMouseActions->DisjunctRowSelect()) {
      G.ClearRowSelect();
    }
    if (G.FMouseActions->DisjunctRowSelect()) G.SelectionToRowSelect(false);
    if (!home && G.FloatingFooter.Visible) G.SetTopRow(G.RowCount() - G.VisibleRowCount());
    // Row select keeps its horizontal scroll across the jump, with repaints held.
    if (G.Options().Contains(goRowSelect) && G.Navigation().KeepHorizScroll()) {
      G.StartUpdate();
      G.SetLeftCol(left);
      G.ResetUpdate();
    }
    return true;
  }
  // heFirstLastColumn
  if (home && ctrl) {
    // Ctrl+Home goes to the first tab-stop column of the first normal row, or just to that row
    // when no column is a tab stop.
    const int c = G.FirstTabStopCol(G.FixedRows());
    if (c >= 0) G.FocusCell(c, G.FixedRows());
    else G.SetRow(G.FixedRows());
    G.SnapToBaseCell();
    G.SetLeftCol(G.FirstNavigableCol());
    return true;
  }
  if (G.Options().Contains(goRowSelect)) return false;
  if (single) return false;
  if (shift) {
    // Shift+End stops before the fixed right columns.
    const int to = home ? G.FixedCols() : G.ColCount() - G.FixedRightCols() - 1;
    // The anchor stays on the current cell.
    G.TBaseGrid::FocusCell(to, row0, false);
    G.RepaintRow(row0);
    return true;
  }
  if (home) {
    const int c = G.FirstTabStopCol(row0);
    G.SetCol(c >= 0 ? c : G.FixedCols());
    G.SnapToBaseCell();
    G.SetLeftCol(G.FirstNavigableCol());
  } else {
    // End goes to the last column and scrolls so the last VisibleColCount columns show.
    G.SetCol(G.ColCount() - 1);
    G.SnapToBaseCell();
    G.SetLeftCol(G.ColCount() - G.VisibleColCount());
  }
  return true;
}

// False when the neighbour in the key's direction is not fixed, so the framework moves normally.
// Otherwise it walks over the run of fixed cells and moves to the first normal cell past it, or
// stays when the run reaches the edge; either way true swallows the key. Column 3 with columns 4
// and 5 fixed and 6 normal goes to 6.
bool TGridKeys::SkipFixedCellKey(uint16_t Key) {
  auto fixedAt = [this](int c, int r) { return G.IsFixed(c, r); };
  const bool rowSel = G.Options().Contains(goRowSelect);
  const int c0 = G.Col(), r0 = G.Row();
  const int rightEnd = G.ColCount() - G.FixedRightCols();
  switch (Key) {
    case VK_RIGHT: {
      if (!(c0 + 1 < rightEnd && fixedAt(c0 + 1, r0))) return false;
      int c = c0;
      while (c + 1 < rightEnd && fixedAt(c + 1, r0)) ++c;
      if (c + 1 < rightEnd && !fixedAt(c + 1, r0)) G.SetCol(c + 1);
      return true;
    }
    case VK_LEFT: {
      if (!(c0 - 1 >= G.FixedCols() && fixedAt(c0 - 1, r0))) return false;
      int c = c0;
      while (c - 1 >= G.FixedCols() && fixedAt(c - 1, r0)) --c;
      if (c - 1 >= G.FixedCols() && !fixedAt(c - 1, r0)) G.SetCol(c - 1);
      return true;
    }
    case VK_UP: {
      if (!(r0 > G.FixedRows() && fixedAt(c0, r0 - 1))) return false;
      int r = r0;
      while (r - 1 >= G.FixedRows() && fixedAt(c0, r - 1)) {
        --r;
        // Row select moves one row past a single fixed row, clamped to the first normal row.
        if (rowSel) break;
      }
      // From row 5 with row 4 fixed and row 3 normal, the cursor goes to row 3.
      if ((r - 1 >= G.FixedRows() && !fixedAt(c0, r - 1)) || rowSel) G.SetRow(std::max(G.FixedRows(), r - 1));
      return true;
    }
    case VK_DOWN: {
      const int end = G.RowCount() - G.FixedFooters();
      if (!(r0 + 1 < end && fixedAt(c0, r0 + 1))) return false;
      int r = r0;
      while (r + 1 < end && fixedAt(c0, r + 1)) {
        ++r;
        if (rowSel) break;
      }
      // Down never lands in the fixed footers: the target is clamped to the last row before them.
      if ((r + 1 < end && !fixedAt(c0, r + 1)) || rowSel) G.SetRow(std::min(end - 1, r + 1));
      return true;
    }
    default:
      return false;
  }
}

void TGridKeys::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  // The cell before the framework's move; the wrap and disabled-row steps compare with it.
  const TGridCoord last{G.Col(), G.Row()};
  G.TBaseGrid::KeyDown(Key, Shift);
  const bool ctrl = (Shift & ssCtrl) != 0;
  const TGridRect s = Normalised(G.Selection());
  // Ctrl+Up or Ctrl+Down moves the selected rows by one while there is room: a single row moves
  // and the cursor follows; a block of rows moves and the selection shifts with it.
  if (G.Navigation().CursorMoveRows() && ctrl && (Key == VK_DOWN || Key == VK_UP)) {
    const int d = Key == VK_DOWN ? 1 : -1;
    if ((d > 0 && s.Bottom < G.RowCount() - 1) || (d < 0 && s.Top > G.FixedRows())) {
      if (s.Top == s.Bottom) {
        G.MoveRow(s.Top, s.Top + d);
        G.SetRow(s.Top + d);
      } else {
        G.MoveRows(s.Top, s.Top + d, s.Bottom - s.Top + 1);
        G.SetSelection({G.FixedCols(), s.Top + d, G.ColCount() - 1, s.Bottom + d});
      }
    }
  }
  // Wrapping is judged from the cell before the key: Left from the first normal column goes to the
  // last normal column, Right from the last column to the first normal one, Up from the first
  // normal row to the last normal row, Down from the last row to the first normal one. In snake
  // mode the row or column also steps by one when not already at its end.
  const TCursorAdvance ca = G.Navigation().CursorAdvance();
  if (ca != caDefault && !ctrl) {
    const bool snake = ca == caSnake;
    const int lastNormalRow = G.RowCount() - G.FixedFooters() - 1;
    const int lastNormalCol = G.ColCount() - G.FixedRightCols() - 1;
    if (G.AlongColumns(Key) == VK_LEFT && last.X == G.FixedCols()) {
      G.FocusCell(lastNormalCol, snake && last.Y > G.FixedRows() ? last.Y - 1 : last.Y);
    } else if (Key == VK_UP && last.Y == G.FixedRows()) {
      G.FocusCell(snake && last.X > G.FixedCols() ? last.X - 1 : last.X, lastNormalRow);
    } else if (G.AlongColumns(Key) == VK_RIGHT && last.X == G.ColCount() - 1) {
      G.FocusCell(G.FixedCols(), snake && last.Y < lastNormalRow ? last.Y + 1 : last.Y);
    } else if (Key == VK_DOWN && last.Y == G.RowCount() - 1) {
      G.FocusCell(snake && last.X < lastNormalCol ? last.X + 1 : last.X, G.FixedRows());
    }
  }
  // A disabled row in the way: the next enabled one beyond it.
  if (G.FUseEnabledRows && G.Navigation().SkipDisabledRows() && G.Row() == last.Y &&
      (Key == VK_UP || Key == VK_DOWN)) {
    // When the framework left the row unchanged, the nearest enabled row in the key's direction
    // becomes current; with none the row stays.
    if (Key == VK_UP) {
      for (int r = last.Y - 1; r >= G.FixedRows(); --r)
        if (G.RowEnabled(r)) {
          G.SetRow(r);
          break;
        }
    } else {
      for (int r = last.Y + 1; r < G.RowCount(); ++r)
        if (G.RowEnabled(r)) {
          G.SetRow(r);
          break;
        }
    }
  }
  FollowInSyncGrid();
}

void TGridKeys::FollowInSyncGrid() {
  // Only a sync grid of this grid's own type follows; its column and row are set only where they
  // exist in it.
  auto* other = dynamic_cast<TExStringGrid*>(G.SyncGrid().Grid());
  if (!other) return;
  if (G.SyncGrid().SelectionColumn() && G.Col() < other->ColCount()) other->SetCol(G.Col());
  if (G.SyncGrid().SelectionRow() && G.Row() < other->RowCount()) other->SetRow(G.Row());
}

void TGridKeys::InsertRowKey() {
  // DoCanInsertRow may veto the insert.
  bool allow = true;
  G.DoCanInsertRow(G.Row(), allow);
  if (!allow) return;
  int newRow = G.Row();
  const bool filtered = G.FilterActive();
  // The filter is off during the insert so the row indexes are real ones; it is turned back on
  // afterwards.
  if (filtered) G.SetFilterActive(false);
  if (G.RealRowIndex(G.Row()) < G.RowCount()) G.SetRow(G.RealRowIndex(G.Row()));
  int at;
  if (G.Navigation().InsertPosition() == pInsertAfter) {
    // A grid holding only its always-fixed row gets its row at the current real index, and row 1
    // becomes current.
    if (G.FixedRowAlways && G.FixedRows() == G.RowCount()) {
      at = G.RealRowIndex(G.Row());
      newRow = 1;
    } else if (G.Row() < G.RowCount()) {
      // Below the current row; past the last row it is appended.
      at = G.Row() + 1 < G.RowCount() ? G.RealRowIndex(G.Row() + 1) : G.RowCount();
      if (newRow + 1 < G.RowCount()) ++newRow;
    } else {
      at = G.RealRowIndex(G.Row());
    }
  } else {
    at = G.RealRowIndex(G.Row());
  }
  // OnAutoInsertRow hears of the real index where the row was inserted.
  G.AutoInsertRow(at);
  if (G.OnAutoInsertRow) G.OnAutoInsertRow(&G, at);
  G.FEdit.FGridModified = true;
  if (filtered) G.SetFilterActive(true);
  // Clamped in case the new row index lies past the last row.
  G.SetRow(std::min(newRow, G.RowCount() - 1));
  G.CalcFooter(-1);
}

void TGridKeys::DeleteRowKey() {
  // At least one normal row must remain: 3 rows with 1 fixed row and 1 fixed footer leave one, so
  // Delete may proceed.
  if (G.RowCount() - G.FixedFooters() - G.FixedRows() < 1) return;
  // The real index is taken before the filter is turned off.
  const int r = G.RealRowIndex(G.Row());
  const bool filtered = G.FilterActive();
  if (filtered) G.SetFilterActive(false);
  bool can = true;
  if (G.OnCanDeleteRow) G.OnCanDeleteRow(&G, r, can);
  if (can) G.AutoDeleteRow(r);
  // The filter returns whether or not the row was deleted.
  if (filtered) G.SetFilterActive(true);
  if (!can) return;
  // The current row moves off a floating footer that the deletion left it on.
  if (G.FloatingFooter.Visible && G.Row() == G.RowCount() - 1) G.SetRow(G.RowCount() - 2);
  G.StoreOldCellValue(G.Col(), G.Row());
  G.FEdit.FGridModified = true;
  G.CalcFooter(-1);
}

void TGridKeys::SelectAllKey() {
  const TGridRect before = G.FMoveSelection;
  // The range runs from the first navigable column to the last normal column and from the first
  // normal row to the last row before the footers.
  const TGridRect r{G.FirstNavigableCol(), G.FixedRows(), G.ColCount() - G.FixedRightCols() - 1,
                    G.RowCount() - G.FixedFooters() - 1};
  // Disjunct row selection marks each of those rows as well.
  if (G.FMouseActions->DisjunctRowSelect())
    for (int i = G.FixedRows(); i <= r.Bottom; ++i) G.SetRowSelect(i, true);
  G.AdjustSelectAll(r);
  // The current cell ends on the last normal cell, the anchor on the first.
  auto select = [this, &r] {
    G.SetSelection({r.Left, r.Top, r.Left, r.Top});
    G.TBaseGrid::FocusCell(r.Right, r.Bottom, false);
  };
  select();
  // The press and release of a click at the last cell, as the mouse steps see it.
  const TRect cr = G.CellRect(r.Right, r.Bottom);
  // The points lie 2 pixels inside the last cell's rectangle.
  G.MouseDown(mbLeft, 0, cr.Left + 2, cr.Top + 2);
  G.MouseUp(mbLeft, 0, cr.Left + 2, cr.Top + 2);
  // The range is set again after the simulated click so it replaces whatever the click left.
  select();
  ReportSelectionChange(before);
}

void TGridKeys::DisjunctKeySelect(uint16_t Key, TShiftState Shift) {
  const bool ctrl = (Shift & ssCtrl) != 0, shift = (Shift & ssShift) != 0;
  // Persistent disjunct row selection is kept by real row index, so the displayed row is
  // converted.
  const int selRow = G.FMouseActions->DisjunctRowSelect() && G.FMouseActions->RowSelectPersistent()
                         ? G.DisplToRealRow(G.Row())
                         : G.Row();
  // PageUp through Down covers the paging, End, Home and arrow keys. Without modifiers the row or
  // column selection is cleared and the current one selected; Shift copies the range selection;
  // Ctrl keeps the others and adds the current one.
  if (Key >= VK_PRIOR && Key <= VK_DOWN) {
    if (G.FMouseActions->DisjunctRowSelect()) {
      if (!shift && !ctrl) G.ClearRowSelect();
      if (shift) G.SelectionToRowSelect(false);
      else G.SetRowSelect(selRow, true);
    }
    if (G.FMouseActions->DisjunctColSelect()) {
      if (!shift && !ctrl) G.ClearColSelect();
      if (shift) G.SelectionToColSelect(false);
      else G.SetColSelect(G.Col(), true);
    }
  } else if (Key == VK_SPACE) {
    // Space toggles the current row and column in their disjunct selections.
    if (G.FMouseActions->DisjunctRowSelect()) G.SetRowSelect(selRow, !G.RowSelect(selRow));
    if (G.FMouseActions->DisjunctColSelect()) G.SetColSelect(G.Col(), !G.ColSelect(G.Col()));
  }
}

bool TGridKeys::HandleKeyPress(TKeyChar& Key) {
  // Escape restores the cell's text when editing and ends the key press after OnKeyPress.
  if (Key == 27) {
    if (G.Options().Contains(goEditing) && G.FEdit.FEditing) G.RestoreCellText();
    if (G.OnKeyPress) G.OnKeyPress(&G, Key);
    return false;
  }
  const int rcol = G.RealCol();
  // Enter on a cell that may not be edited, without advance on Enter, is consumed after
  // OnKeyPress.
  if (Key == 13 && !G.Navigation().AdvanceOnEnter() && !G.IsEditable(rcol, G.Row())) {
    if (G.OnKeyPress) G.OnKeyPress(&G, Key);
    Key = 0;
    return false;
  }
  // The editor has the focus, or the cell is a control: Enter may advance.
  if (Key == 13 && (!G.Focused() || G.IsControlCell(rcol, G.Row()))) {
    G.AdvanceToNextCell(G.Col(), G.Row(), false, false, true, false, G.EditorMode());
    // Without auto-edit after advancing, the Enter ends here; on a control cell the editor opens
    // only when AdvanceOnEnter is on.
    if (!G.Navigation().AdvanceAutoEdit()) {
      if (G.OnKeyPress) G.OnKeyPress(&G, Key);
      Key = 0;
      return false;
    }
    if (G.IsControlCell(rcol, G.Row())) {
      if (G.OnKeyPress) G.OnKeyPress(&G, Key);
      if (G.Navigation().AdvanceOnEnter()) G.ShowInplaceEdit();
      return false;
    }
  }
  // Type-ahead search outside editing; codes from 8 on count, so Backspace takes part. Characters
  // outside ASCII are searched as '?'.
  if (!G.Options().Contains(goEditing) && G.Navigation().AutoGotoWhenSorted() && Key >= 8) {
    const char ch = Key < 128 ? char(Key) : '?';
    // Incremental search grows the text by each character and Backspace drops its last one;
    // otherwise each character starts a new one-letter search.
    if (G.Navigation().AutoGotoIncremental()) {
      if (Key == 8) {
        if (!G.SearchInc.empty()) G.SearchInc.pop_back();
      } else {
        G.SearchInc += ch;
      }
      G.SearchTics = 0;
    } else {
      G.SearchInc = std::string(1, ch);
    }
    // A hit becomes the current row; a miss clears the search text.
    const int hit = G.SearchInc.empty() ? -1 : G.Search(UpperCase(G.SearchInc));
    if (hit >= 0) G.SetRow(hit);
    else G.SearchInc.clear();
  }
  return true;
}

void TGridKeys::KeyPress(TKeyChar& Key) {
  // The flag belongs to this one character: the main keyboard's "." has no
  // key code of its own and would otherwise find it still set.
  const bool keypad = G.FKeypadDecimal;
  G.FKeypadDecimal = false;
  const int rc = G.DisplToRealCol(G.Col());
  // A cell with form controls takes no typed character.
  if (HoldsFormControls(G.Cells(rc, G.Row()), G.FEnableHTML)) {
    Key = 0;
    return;
  }
  // With editing by double-click only, typing on a cell that may be edited switches editing on.
  if (G.FMouseActions->EditOnDblClickOnly()) {
    bool allowed = G.Options().Contains(goEditing) || G.FMouseActions->RangeSelectAndEdit();
    G.CanEditCell(rc, G.Row(), allowed);
    if (allowed) G.SetOptions(G.Options() + goEditing);
  }
  // The Ctrl+C, Ctrl+V and Ctrl+X characters are swallowed so they are not typed into the cell.
  if (G.Navigation().AllowClipboardShortCuts() && (Key == 3 || Key == 22 || Key == 24)) {
    Key = 0;
    return;
  }
  // The keypad's decimal key types the grid's decimal separator when Excel-style separators are
  // on.
  if (Key == '.' && G.ExcelStyleDecimalSeparator && keypad) Key = TKeyChar(GridDecimalSeparator());
  // With range select and edit, a printable character on an editable cell opens the editor.
  // FStartEditChar holds the character only while the framework opens it, and OnKeyPress may zero
  // it first.
  if (G.FMouseActions->RangeSelectAndEdit() && !G.IsControlCell(rc, G.Row()) && G.IsEditable(rc, G.Row()) &&
      Key != 9 && Key != 27 && Key >= 32 && !G.EditorMode()) {
    if (G.OnKeyPress) G.OnKeyPress(&G, Key);
    if (Key == 0) return;
    G.FEdit.FStartEditChar = Key;
    G.SetOptions(G.Options() + goEditing);
    G.ScrollInView(G.Col(), G.Row());
    G.TBaseGrid::KeyPress(Key);
    G.FEdit.FStartEditChar = 0;
    return G.SyncEditMode();
  }
  if (Key == 13 && G.IsControlCell(rc, G.Row()) && G.Navigation().AdvanceOnEnter()) {
    HandleKeyPress(Key);
    return;
  }
  if (!G.EditorMode() && G.Options().Contains(goEditing) && (Key == 8 || (Key >= 32 && Key <= 255))) {
    // The application sees (and may change or drop) the character first.
    if (G.OnKeyPress) G.OnKeyPress(&G, Key);
    if (Key == 0) return;
    if (G.IsControlCell(rc, G.Row())) {
      // Typing on a check box or button opens no editor.
      Key = 0;
      return;
    }
    // The character that opens a text editor passes the editor's filter too.
    int bc = rc, br = G.Row();
    G.ResolveBaseCell(rc, G.Row(), bc, br);
    TEditorType kind = G.DefaultEditor;
    G.GetCellEditorType(bc, br, kind);
    // The text is empty and the caret at 0, so the filter judges the character as the first of the
    // cell; a rejected character comes back as 0.
    Key = FilterTypedChar(kind, Key, "", 0, 0, G.ValidChars, G.ValidCharSet).Char;
    if (Key == 0) return;
    G.FEdit.FStartEditChar = Key;
    G.TBaseGrid::KeyPress(Key);
    G.FEdit.FStartEditChar = 0;
    return G.SyncEditMode();
  }
  // HandleKeyPress returning false, or a zeroed key, ends here with the edit mode synced.
  if (!HandleKeyPress(Key) || Key == 0) return G.SyncEditMode();
  if (G.OnKeyPress) G.OnKeyPress(&G, Key);
  if (Key == 0) return;
  // On a control cell outside the editor, Enter, Backspace and printable characters are swallowed.
  if (G.IsControlCell(rc, G.Row()) && !G.EditorMode() && (Key == 13 || Key == 8 || Key >= 32)) {
    Key = 0;
    return;
  }
  G.TBaseGrid::KeyPress(Key);
  G.SyncEditMode();
}

void TGridKeys::KeyUp(uint16_t& Key, TShiftState Shift) {
  const uint16_t key = Key;
  // Paging and editing keys end a type-ahead search.
  if (key == VK_PRIOR || key == VK_NEXT || key == VK_END || IsArrow(key) || key == VK_INSERT ||
      key == VK_DELETE)
    G.SearchInc.clear();
  // The selection before the framework's release, so its cells can be removed from the disjunct
  // list.
  const TGridRect r0 = Normalised(G.Selection());
  G.TBaseGrid::KeyUp(Key, Shift);
  // AlwaysEdit reopens the editor after an arrow, or a Tab with goTabs, on a cell that is not a
  // control.
  if (G.Navigation().AlwaysEdit() && (IsArrow(key) || (key == VK_TAB && G.Options().Contains(goTabs))) &&
      !G.IsControlCell(G.DisplToRealCol(G.Col()), G.Row()))
    G.ShowInplaceEdit();
  if (IsArrow(key) || key == VK_TAB) ReportSelectionChange(G.FMoveSelection);
  const bool cells = G.FMouseActions->DisjunctCellSelect() && !G.Options().Contains(goEditing);
  // Shift with disjunct cell selection: the old range's cells leave the list and the new range's
  // join it, all but the current cell.
  if (cells && (Shift & ssShift)) {
    for (int c = r0.Left; c <= r0.Right; ++c)
      for (int r = r0.Top; r <= r0.Bottom; ++r) G.FCellSel.Set(c, r, false);
    const TGridRect s = Normalised(G.Selection());
    for (int r = s.Top; r <= s.Bottom; ++r)
      for (int c = s.Left; c <= s.Right; ++c)
        if (c != G.Col() || r != G.Row()) G.FCellSel.Set(c, r, true);
  }
  if (!cells || key != VK_SPACE) return;
  // Space acts on the base cell of a merged cell; OnSelectCell may veto it.
  const TGridCoord b = G.BaseCell(G.Col(), G.Row());
  if (!G.IsFixed(b.X, b.Y) && b.X >= G.FixedCols() && b.Y >= G.FixedRows()) {
    bool allow = true;
    if (G.OnSelectCell) G.OnSelectCell(&G, b.X, b.Y, allow);
    if (!allow) return;
    // Ctrl+Space toggles the cell in the list; Space alone leaves it as the only one.
    if (Shift & ssCtrl) {
      if (G.FCellSel.Has(b.X, b.Y)) G.FCellSel.Set(b.X, b.Y, false);
      else G.FCellSel.Set(b.X, b.Y, true);
    } else {
      G.FCellSel.Clear();
      G.FCellSel.Set(b.X, b.Y, true);
    }
  }
  const TGridRect s = Normalised(G.Selection());
  // A range wider than one cell adds all its other cells to the list.
  if (s.Left != s.Right || s.Top != s.Bottom)
    for (int r = s.Top; r <= s.Bottom; ++r)
      for (int c = s.Left; c <= s.Right; ++c)
        if ((c != b.X || r != b.Y) && !G.FCellSel.Has(c, r)) G.FCellSel.Set(c, r, true);
  G.Invalidate();
}
