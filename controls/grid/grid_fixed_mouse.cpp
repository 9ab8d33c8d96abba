// Fixed cells under the mouse: sizing fixed columns and rows, fixed cells
// drawn as pressed buttons, the title drop-down button with its menu, the
// pressed title look, the fixed-cell editor opened by a click, rating cells,
// the hot fixed cell and the cursor the pointer shows.
#include "controls/grid/grid_fixed_mouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_cursors.h"
#include "controls/grid/grid_filter_list.h"
#include "controls/grid/grid_enh_move.h"
#include "controls/grid/parts/no_active_form.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

namespace {

// Half-open test: the right and bottom edges count as outside.
bool Inside(const TRect& r, int X, int Y) { return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom; }

// The framework sizes columns from the title row and rows from the fixed
// column: which of them a border under the pointer would size.
int SizingBorder(TExStringGrid& G, int X, int Y) {
  // Returns 1 for a column border, 2 for a row border and 0 otherwise. A border counts within 4
  // pixels of a cell's far edge, or of its near edge for any column or row except 0.
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return 0;
  const TRect rc = G.CellRect(c, r);
  const bool titleRow = G.FixedRows() > 0 ? r < G.FixedRows() : r == 0;
  const bool titleCol = G.FixedCols() > 0 ? c < G.FixedCols() : c == 0;
  if (titleRow && G.Options().Contains(goColSizing) && (rc.Right - X < 4 || (X - rc.Left < 4 && c > 0)))
    return 1;
  if (titleCol && G.Options().Contains(goRowSizing) && (rc.Bottom - Y < 4 || (Y - rc.Top < 4 && r > 0)))
    return 2;
  return 0;
}

}  // namespace

// Starts only when FSizeFixed or FSizeFixedR is already set, and the column case wins when both
// are. It records the start coordinate and the fixed line to size; that line is -1 when no border
// lies within 2 pixels or the pointer is off the cells.
bool TGridFixedMouse::FixedSizingPress(int X, int Y) {
  if (!G.FSizeFixed && !G.FSizeFixedR) return false;
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  const bool valid = c >= 0 && r >= 0;
  // Which fixed line's border is under the pointer (one pixel per grid line).
  const auto which = [valid](int count, int at, const std::function<int(int)>& size) {
    int found = -1;
    for (int i = 0, sum = 0; i < count; ++i) {
      if (valid && std::abs(size(i) + sum - at) < 3) found = i;
      sum += size(i) + 1;
    }
    return found;
  };
  if (G.FSizeFixed) {
    G.FSizingFixed = true;
    G.FSizeFixedX = X;
    // Borders counted from the side the columns start at.
    G.FSizingFixedCol = which(G.FixedCols(), G.MirrorColX(X), [this](int i) { return G.ColWidths(i); });
  } else {
    G.FSizingFixedR = true;
    G.FSizeFixedY = Y;
    G.FSizingFixedRow = which(G.FixedRows(), Y, [this](int i) { return G.RowHeights(i); });
  }
  G.Invalidate();
  return true;
}

// Pushes only when fixed cells draw as buttons and both fixed grid lines are on. A header cell
// qualifies; any other cell qualifies only when IsFixed says so. A click on a node's glyph stays
// with the node.
void TGridFixedMouse::FixedCellPushPress(int ACol, int ARow, const TRect& CellR, int X) {
  const bool header = ACol < G.FixedCols() || ARow < G.FixedRows();
  const bool byEvent = !header && G.IsFixed(ACol, ARow);
  if (!G.FixedAsButtons() || !G.Options().Contains(goFixedVertLine) || !G.Options().Contains(goFixedHorzLine))
    return;
  if (!header && !byEvent) return;
  if (G.IsNode(ARow) && G.IsNodeGlyphClick(ARow, X)) return;
  // PaintFixedFeedback draws the pushed look from this rectangle, and FixedRelease repaints it.
  G.FPushedFixedCell = CellR;
  G.FPushedCellButton = TGridCoord{ACol, ARow};
  G.FFixedCellPushed = true;
  G.InvalidateRect(CellR);
}

bool TGridFixedMouse::RatingPress(int ACol, int ARow, const TRect& CellR, int X) {
  // The rating is looked up by real column, while DoRatingChange and the repaint take the
  // displayed one.
  const int rc = G.DisplToRealCol(ACol);
  if (!G.HasRating(rc, ARow) || !G.IsEditable(rc, ARow)) return false;
  G.HideInplaceEdit();
  // Half a star per 9 pixels.
  double rate = std::trunc((X - CellR.Left) / 9.0) / 2.0;
  if (G.DoRatingChange(ACol, ARow, rate)) {
    G.SetFloats(rc, ARow, rate);
    G.RepaintCell(ACol, ARow);
  }
  // True for any editable rating cell, even when the change was refused.
  return true;
}

bool TGridFixedMouse::FixedDropDownPress(int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const TRect R = G.CellRect(c, r);
  // The button takes the last 16 pixels of the title, less 2 pixels at the edge when column sizing
  // is on. Mirrored example: Left 100, Right 200 and X 105 give x = 194, which lies on the button.
  const int inset = G.Options().Contains(goColSizing) ? 2 : 0;
  // Mirrored columns draw the button at the title's left side.
  const bool rtl = G.UseRightToLeftAlignment();
  const int x = rtl ? R.Left + R.Right - 1 - X : X;
  if (!(R.Right - 16 < x && x < R.Right - inset) || !G.IsHoverFixedCell(c, r) ||
      !G.ControlLook.FixedDropDownButton)
    return false;
  G.FDropDownDown = true;
  // A press on the button sets FDropDownDown even without a menu or handler, but then returns
  // false.
  if (!G.FixedDropDownMenu && !G.OnFixedDropDownClick) return false;
  bool keep = false;
  // FNoMouseLeave is set during the handler and the menu, and afterwards takes the handler's keep
  // value.
  G.FNoMouseLeave = true;
  TPopupMenu* menu = G.FixedDropDownMenu;
  // The menu's Tag carries the displayed column of the title that opened it.
  if (menu) menu->Tag = c;
  if (G.OnFixedDropDownClick) G.OnFixedDropDownClick(&G, c, r, menu, keep);
  if (menu) {
    // The cell is made hot and repainted before Popup, and cleared and repainted after the call.
    G.FMouseDownMove = false;
    G.FHoverFixedX = c;
    G.FHoverFixedY = r;
    G.RepaintCell(c, r);
    const TPoint p = G.ClientToScreen(TPoint{rtl ? R.Left : R.Right - 16, R.Bottom});
    menu->PopupComponent = &G;
    menu->Popup(p.X, p.Y);
    G.FHoverFixedX = G.FHoverFixedY = -1;
    G.RepaintCell(c, r);
  }
  G.FNoMouseLeave = keep;
  return true;
}

void TGridFixedMouse::RepaintPressedTitle(int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  // Only the last fixed row repaints, and only while a gradient-down colour is set.
  if (c < 0 || r < 0 || !G.IsHoverFixedCell(c, r) || G.ControlLook.FixedGradientDownTo() == clNone ||
      r != G.FixedRows() - 1)
    return;
  G.RepaintCell(c, r);
}

bool TGridFixedMouse::FixedEditorOnClick(TMouseButton Button, int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const TRect R = G.CellRect(c, r);
  // Along a border that sizes, the press belongs to the sizing.
  const auto inner = [&](bool sizing) {
    return !sizing || Inside(TRect{R.Left + 4, R.Top + 4, R.Right - 4, R.Bottom - 4}, X, Y);
  };
  bool open = false;
  if (Button == mbLeft) {
    open = (r < G.FixedRows() && G.FMouseActions->FixedRowsEdit() == fceLeftClick &&
            inner(G.Options().Contains(goColSizing))) ||
           (c < G.FixedCols() && G.FMouseActions->FixedColsEdit() == fceLeftClick &&
            inner(G.Options().Contains(goRowSizing)));
  } else if (Button == mbRight) {
    open = (r < G.FixedRows() && G.FMouseActions->FixedRowsEdit() == fceRightClick) ||
           (c < G.FixedCols() && G.FMouseActions->FixedColsEdit() == fceRightClick);
  }
  if (!open) return false;
  G.ShowFixedCellEditor(c, r);
  return true;
}

void TGridFixedMouse::ShowFixedCellEditorLater(int ACol, int ARow) {
  // The queued call keeps only a weak reference to the grid's life token, so a grid destroyed
  // before the queue runs is skipped.
  std::weak_ptr<TExStringGrid*> alive = G.FLifeToken;
  plat::QueueCall([alive, ACol, ARow] {
    if (auto g = alive.lock()) (*g)->ShowFixedCellEditor(ACol, ARow);
  });
}

void TGridFixedMouse::FixedSizingMove(int X, int Y) {
  // The line follows the pointer; the sizing hint reports it.
  if (G.FSizingFixed) G.FSizeFixedX = X;
  if (G.FSizingFixedR) G.FSizeFixedY = Y;
  if (G.FSizingFixed || G.FSizingFixedR) G.Invalidate();
}

// Example: columns before col summing to 30 and a pointer at 85 give width 55, never below 0. If
// the size events leave w different from the stored width, w is applied again. Rows take the
// pointer's Y the same way.
bool TGridFixedMouse::FixedRelease(int X, int Y) {
  bool sized = false;
  if (G.FSizingFixed) {
    G.FSizeFixed = G.FSizingFixed = false;
    const int col = G.FSizingFixedCol;
    G.FSizingFixedCol = -1;
    if (col >= 0 && col < G.ColCount()) {
      int before = 0;
      for (int i = 0; i < col; ++i) before += G.ColWidths(i);
      int w = std::max(0, G.MirrorColX(X) - before);
      G.SetColWidths(col, w);
      if (G.OnEndColumnSize) G.OnEndColumnSize(&G, col);
      if (G.OnUpdateColumnSize) G.OnUpdateColumnSize(&G, col, w);
      if (w != G.ColWidths(col)) G.SetColWidths(col, std::max(0, w));
    }
    G.Invalidate();
    sized = true;
  }
  if (G.FSizingFixedR) {
    G.FSizeFixedR = G.FSizingFixedR = false;
    const int row = G.FSizingFixedRow;
    G.FSizingFixedRow = -1;
    if (row >= 0 && row < G.RowCount()) {
      int before = 0;
      for (int i = 0; i < row; ++i) before += G.RowHeights(i);
      G.SetRowHeights(row, std::max(0, Y - before));
      if (G.OnEndRowSize) G.OnEndRowSize(&G, row);
    }
    G.Invalidate();
    sized = true;
  }
  // A pushed cell is released here in every case, and the drop-down flag is cleared.
  if (G.FFixedCellPushed) {
    G.FFixedCellPushed = false;
    G.InvalidateRect(G.FPushedFixedCell);
  }
  G.FDropDownDown = false;
  return sized;
}

bool TGridFixedMouse::OnFixedDropDownButton(int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const TRect R = G.CellRect(c, r);
  // Uses the same 16-pixel zone as FixedDropDownPress, mirrored the same way. The button counts
  // when the look shows it and DoCanShowFixedDropDown agrees, or when the filter list has entries
  // for the real column.
  if ((G.UseRightToLeftAlignment() ? R.Left + R.Right - 1 - X : X) <= R.Right - 16) return false;
  const int rc = G.DisplToRealCol(c);
  if (G.ControlLook.FixedDropDownButton && G.DoCanShowFixedDropDown(rc)) return true;
  return TGridFilterList(G).HasEntries(rc);
}

void TGridFixedMouse::Click() {
  // A release that ends a sizing is no click.
  const TPoint p = G.ScreenToClient(plat::CursorPos());
  // A crHSplit cursor within the height of cell (0,0) also counts as sizing. After a real click,
  // FEntered is cleared and the cell's value is stored as its old value.
  const bool sizer = G.FSizingFixed || G.FSizingFixedR || G.GridState() == gsColSizing ||
                     G.GridState() == gsRowSizing ||
                     (G.ShownCursor() == crHSplit && p.Y >= 0 && p.Y < G.CellRect(0, 0).Bottom);
  if (sizer) return;
  G.TBaseGrid::Click();
  G.FEdit.FEntered = false;
  G.StoreOldCellValue(G.Col(), G.Row());
}

// The pushed cell gets two sunken edges, right-bottom then left-top, with r restored from
// FPushedFixedCell before the second. A sizing line is drawn dotted and black across the whole
// client, and the pen is restored afterwards.
void TGridFixedMouse::PaintFixedFeedback() {
  TCanvas& cv = G.Canvas();
  if (G.FFixedCellPushed) {
    TRect r = G.FPushedFixedCell;
    cv.DrawEdge(r, BDR_SUNKENINNER, BF_RIGHT | BF_BOTTOM);
    r = G.FPushedFixedCell;
    cv.DrawEdge(r, BDR_SUNKENINNER, BF_LEFT | BF_TOP);
  }
  const TPen old = cv.Pen;
  cv.Pen = TPen{clBlack, 1, psDot, pmCopy};
  if (G.FSizingFixed) {
    cv.MoveTo(G.FSizeFixedX, 0);
    cv.LineTo(G.FSizeFixedX, G.ClientHeight());
  }
  if (G.FSizingFixedR) {
    cv.MoveTo(0, G.FSizeFixedY);
    cv.LineTo(G.ClientWidth(), G.FSizeFixedY);
  }
  cv.Pen = old;
}

// The last match wins. A mouse-select mode, the cell selector, or the sizing border and
// DoGetCellCursor choose first; a select-mode cursor id then replaces that choice; an active fixed
// sizing overrides everything, with rows after columns.
void TGridFixedMouse::HandleSetCursorMessage(int X, int Y) {
  TCursor cursor = G.Cursor();
  G.FSelectModeCursor = 0;
  const TGridState st = G.GridState();
  if (G.FMouseSelectMode != TExStringGrid::msNormal && st != gsRowSizing && st != gsColSizing) {
    if (G.FMouseSelectMode == TExStringGrid::msColumn) G.FSelectModeCursor = 8011;
    else if (G.FMouseSelectMode == TExStringGrid::msRow) G.FSelectModeCursor = 8010;
    else if (G.FMouseSelectMode == TExStringGrid::msAll || G.FMouseSelectMode == TExStringGrid::msResize)
      G.FSelectModeCursor = 8012;
  } else if (G.FCellSelectorMode) {
    G.FSelectModeCursor = kCellSelectorCursor;
  } else {
    // The framework's sizing cursors over the borders that size.
    const int border = SizingBorder(G, X, Y);
    if (st == gsColSizing || (st == gsNormal && border == 1)) cursor = crHSplit;
    else if (st == gsRowSizing || (st == gsNormal && border == 2)) cursor = crVSplit;
    int c = -1, r = -1;
    G.MouseToCell(X, Y, c, r);
    if (c >= 0 && r >= 0) G.DoGetCellCursor(c, r, X, Y, cursor);
  }
  if (G.FSelectModeCursor) cursor = GridCursor(G.FSelectModeCursor);
  if (G.FSizeFixed || G.FSizingFixed) cursor = crHSplit;
  if (G.FSizeFixedR || G.FSizingFixedR) cursor = crVSplit;
  G.ShowCursor(cursor);
}

// Cancels a fixed sizing or a pushed cell without applying it. Only if an enhanced move is running
// is that move undone like Drop but without dropping: the cursor is restored, the button is
// disabled and hidden, the picture is freed, the arrows are hidden and timer 1 is killed.
void TGridFixedMouse::HandleCancelMode() {
  // A fixed sizing or a pushed title ends without its effect.
  if (G.FSizingFixed || G.FSizingFixedR || G.FFixedCellPushed) {
    G.FSizingFixed = G.FSizingFixedR = G.FFixedCellPushed = false;
    G.FPushedCellButton = TGridCoord{-1, -1};
    G.Invalidate();
  }
  if (!TGridEnhancedMove(G).Running()) return;
  G.SetCursor(G.FMoveOldCursor);
  if (G.MoveButton) {
    G.MoveButton->SetEnabled(false);
    G.MoveButton->SetVisible(false);
  }
  // The picture and the arrows would stay on the screen otherwise.
  delete G.MoveForm;
  G.MoveForm = nullptr;
  TGridEnhancedMove(G).HideArrows();
  G.KillTimer(1);
  G.FEnhMoving = false;
  G.SetGridState(gsNormal);
}

void TGridFixedMouse::UpdateHoverFixedCell(int X, int Y, bool Down) {
  // With hfNone nothing is tracked. Otherwise the hot cell follows the pointer, and it is cleared
  // off the cells or over a cell that IsHoverFixedCell rejects.
  if (G.FHoverFixedCells == TExStringGrid::hfNone) return;
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0 || !G.IsHoverFixedCell(c, r)) G.SetHoverFixedCell(-1, -1, false);
  else G.SetHoverFixedCell(c, r, Down);
}
