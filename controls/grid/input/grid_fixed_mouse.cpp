// Fixed cells under the mouse: sizing fixed columns and rows, fixed cells
// drawn as pressed buttons, the title drop-down button with its menu, the
// pressed title look, the fixed-cell editor opened by a click, rating cells,
// the hot fixed cell and the cursor the pointer shows.
#include "controls/grid/input/grid_fixed_mouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_cursors.h"
#include "controls/grid/rows/grid_filter_list.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

namespace {

// Half-open: the right and bottom edges are outside.
bool Inside(const TRect& r, int X, int Y) { return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom; }

// The framework sizes columns from the title row and rows from the fixed
// column: which of them a border under the pointer would size.
int SizingBorder(TExStringGrid& G, int X, int Y) {
  // Gives 1 for a column border, 2 for a row border, 0 for none.
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return 0;
  const TRect rc = G.CellRect(c, r);
  // Without fixed rows the title row is row 0; the fixed column likewise.
  const bool titleRow = G.FixedRows() > 0 ? r < G.FixedRows() : r == 0;
  const bool titleCol = G.FixedCols() > 0 ? c < G.FixedCols() : c == 0;
  // A border is within 4 pixels of the cell's right edge, or of its left edge except in column 0.
  if (titleRow && G.Options().Contains(goColSizing) && (rc.Right - X < 4 || (X - rc.Left < 4 && c > 0)))
    return 1;
  if (titleCol && G.Options().Contains(goRowSizing) && (rc.Bottom - Y < 4 || (Y - rc.Top < 4 && r > 0)))
    return 2;
  return 0;
}

}  // namespace

bool TGridFixedMouse::FixedSizingPress(int X, int Y) {
  // Only when the grid has flagged a fixed sizing; with both flags set the column sizing wins.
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
    FSizingFixed = true;
    FSizeFixedX = X;
    // Borders counted from the side the columns start at.
    FSizingFixedCol = which(G.FixedCols(), G.MirrorColX(X), [this](int i) { return G.ColWidths(i); });
  } else {
    FSizingFixedR = true;
    FSizeFixedY = Y;
    FSizingFixedRow = which(G.FixedRows(), Y, [this](int i) { return G.RowHeights(i); });
  }
  // Repaints to draw the dotted sizing line from PaintFixedFeedback.
  G.Invalidate();
  return true;
}

void TGridFixedMouse::FixedCellPushPress(int ACol, int ARow, const TRect& CellR, int X) {
  const bool header = ACol < G.FixedCols() || ARow < G.FixedRows();
  // Title cells always qualify; other cells only when IsFixed says so.
  const bool byEvent = !header && G.IsFixed(ACol, ARow);
  if (!G.FixedAsButtons() || !G.Options().Contains(goFixedVertLine) || !G.Options().Contains(goFixedHorzLine))
    return;
  if (!header && !byEvent) return;
  // A press on a node's glyph is left to the node.
  if (G.IsNode(ARow) && G.IsNodeGlyphClick(ARow, X)) return;
  // The rect is kept for the sunken look in PaintFixedFeedback and for the repaint on release.
  FPushedFixedCell = CellR;
  H.FixedPress().PushedCellButton = TGridCoord{ACol, ARow};
  FFixedCellPushed = true;
  G.InvalidateRect(CellR);
}

bool TGridFixedMouse::RatingPress(int ACol, int ARow, const TRect& CellR, int X) {
  const int rc = G.DisplToRealCol(ACol);
  if (!G.HasRating(rc, ARow) || !G.IsEditable(rc, ARow)) return false;
  G.HideInplaceEdit();
  // Half a star per 9 pixels.
  double rate = std::trunc((X - CellR.Left) / 9.0) / 2.0;
  if (G.DoRatingChange(ACol, ARow, rate)) {
    G.SetFloats(rc, ARow, rate);
    G.RepaintCell(ACol, ARow);
  }
  // True even when DoRatingChange refuses, so the press counts as handled.
  return true;
}

bool TGridFixedMouse::FixedDropDownPress(int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const TRect R = G.CellRect(c, r);
  const int inset = G.Options().Contains(goColSizing) ? 2 : 0;
  // Mirrored columns draw the button at the title's left side.
  const bool rtl = G.UseRightToLeftAlignment();
  // Mirrored, X is flipped inside the cell so one test covers both sides; the button is 16 pixels
  // wide, less a 2-pixel inset when columns size.
  const int x = rtl ? R.Left + R.Right - 1 - X : X;
  if (!(R.Right - 16 < x && x < R.Right - inset) || !G.IsHoverFixedCell(c, r) ||
      !G.ControlLook.FixedDropDownButton)
    return false;
  // Set even when there is no menu or handler, in which case the press is not taken.
  FDropDownDown = true;
  if (!G.FixedDropDownMenu && !G.OnFixedDropDownClick) return false;
  bool keep = false;
  H.FixedKeepHoverOnLeave(true);
  TPopupMenu* menu = G.FixedDropDownMenu;
  // Tag carries the displayed column so menu items can tell which title opened them.
  if (menu) menu->Tag = c;
  if (G.OnFixedDropDownClick) G.OnFixedDropDownClick(&G, c, r, menu, keep);
  if (menu) {
    // The hover is marked around the popup call and cleared after it, each with a repaint of the
    // cell.
    H.FixedMenuHover(c, r);
    G.RepaintCell(c, r);
    const TPoint p = G.ClientToScreen(TPoint{rtl ? R.Left : R.Right - 16, R.Bottom});
    menu->PopupComponent = &G;
    menu->Popup(p.X, p.Y);
    H.FixedMenuHover(-1, -1);
    G.RepaintCell(c, r);
  }
  // After the menu, the handler's keep decides whether the hover stays when the pointer leaves.
  H.FixedKeepHoverOnLeave(keep);
  return true;
}

void TGridFixedMouse::RepaintPressedTitle(int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  // Only the last fixed row repaints, and only with a gradient down color set.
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
    // With sizing on, only the part 4 pixels in from each side opens the editor, matching
    // SizingBorder's 4-pixel band.
    return !sizing || Inside(TRect{R.Left + 4, R.Top + 4, R.Right - 4, R.Bottom - 4}, X, Y);
  };
  bool open = false;
  if (Button == mbLeft) {
    open = (r < G.FixedRows() && G.MouseActions().FixedRowsEdit() == fceLeftClick &&
            inner(G.Options().Contains(goColSizing))) ||
           (c < G.FixedCols() && G.MouseActions().FixedColsEdit() == fceLeftClick &&
            inner(G.Options().Contains(goRowSizing)));
  } else if (Button == mbRight) {
    // A right click opens the editor whatever the sizing options.
    open = (r < G.FixedRows() && G.MouseActions().FixedRowsEdit() == fceRightClick) ||
           (c < G.FixedCols() && G.MouseActions().FixedColsEdit() == fceRightClick);
  }
  if (!open) return false;
  G.ShowFixedCellEditor(c, r);
  return true;
}

void TGridFixedMouse::ShowFixedCellEditorLater(int ACol, int ARow) {
  // The call is queued; the weak token lets it skip a grid destroyed before it runs.
  std::weak_ptr<TExStringGrid*> alive = G.LifeToken();
  plat::QueueCall([alive, ACol, ARow] {
    if (auto g = alive.lock()) (*g)->ShowFixedCellEditor(ACol, ARow);
  });
}

void TGridFixedMouse::FixedSizingMove(int X, int Y) {
  // The line follows the pointer; the sizing hint reports it.
  if (FSizingFixed) FSizeFixedX = X;
  if (FSizingFixedR) FSizeFixedY = Y;
  if (FSizingFixed || FSizingFixedR) G.Invalidate();
}

bool TGridFixedMouse::FixedRelease(int X, int Y) {
  bool sized = false;
  if (FSizingFixed) {
    G.FSizeFixed = FSizingFixed = false;
    const int col = FSizingFixedCol;
    FSizingFixedCol = -1;
    if (col >= 0 && col < G.ColCount()) {
      int before = 0;
      for (int i = 0; i < col; ++i) before += G.ColWidths(i);
      // Width from the columns' start to the pointer, lines not counted, at least 0: column 1
      // after a 64-pixel column, pointer at 100, gives 36.
      int w = std::max(0, G.MirrorColX(X) - before);
      G.SetColWidths(col, w);
      if (G.OnEndColumnSize) G.OnEndColumnSize(&G, col);
      if (G.OnUpdateColumnSize) G.OnUpdateColumnSize(&G, col, w);
      // If a handler left a width other than w, w is applied again.
      if (w != G.ColWidths(col)) G.SetColWidths(col, std::max(0, w));
    }
    G.Invalidate();
    sized = true;
  }
  if (FSizingFixedR) {
    G.FSizeFixedR = FSizingFixedR = false;
    const int row = FSizingFixedRow;
    FSizingFixedRow = -1;
    if (row >= 0 && row < G.RowCount()) {
      int before = 0;
      for (int i = 0; i < row; ++i) before += G.RowHeights(i);
      G.SetRowHeights(row, std::max(0, Y - before));
      if (G.OnEndRowSize) G.OnEndRowSize(&G, row);
    }
    G.Invalidate();
    sized = true;
  }
  if (FFixedCellPushed) {
    FFixedCellPushed = false;
    G.InvalidateRect(FPushedFixedCell);
  }
  FDropDownDown = false;
  // True tells ReleaseClick the release ended a sizing, so no OnClick follows.
  return sized;
}

bool TGridFixedMouse::OnFixedDropDownButton(int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const TRect R = G.CellRect(c, r);
  // Only the last 16 pixels of the cell, the first 16 when mirrored.
  if ((G.UseRightToLeftAlignment() ? R.Left + R.Right - 1 - X : X) <= R.Right - 16) return false;
  const int rc = G.DisplToRealCol(c);
  if (G.ControlLook.FixedDropDownButton && G.DoCanShowFixedDropDown(rc)) return true;
  // Without a shown button, filter entries for the column still count as the button.
  return TGridFilterList(G).HasEntries(rc);
}

void TGridFixedMouse::Click() {
  // A release that ends a sizing is no click.
  const TPoint p = G.ScreenToClient(plat::CursorPos());
  // A split cursor over the title row also marks a border release.
  const bool sizer = FSizingFixed || FSizingFixedR || G.GridState() == gsColSizing ||
                     G.GridState() == gsRowSizing ||
                     (G.ShownCursor() == crHSplit && p.Y >= 0 && p.Y < G.CellRect(0, 0).Bottom);
  if (sizer) return;
  G.TBaseGrid::Click();
  H.FixedReenters();
  // Runs after the host's handling, with the current cell's value.
  G.StoreOldCellValue(G.Col(), G.Row());
}

void TGridFixedMouse::PaintFixedFeedback() {
  TCanvas& cv = G.Canvas();
  if (FFixedCellPushed) {
    TRect r = FPushedFixedCell;
    // Two calls give the sunken look: right and bottom, then left and top.
    cv.DrawEdge(r, BDR_SUNKENINNER, BF_RIGHT | BF_BOTTOM);
    r = FPushedFixedCell;
    cv.DrawEdge(r, BDR_SUNKENINNER, BF_LEFT | BF_TOP);
  }
  const TPen old = cv.Pen;
  // Dotted line across the whole client while a fixed line is sized.
  cv.Pen = TPen{clBlack, 1, psDot, pmCopy};
  if (FSizingFixed) {
    cv.MoveTo(FSizeFixedX, 0);
    cv.LineTo(FSizeFixedX, G.ClientHeight());
  }
  if (FSizingFixedR) {
    cv.MoveTo(0, FSizeFixedY);
    cv.LineTo(G.ClientWidth(), FSizeFixedY);
  }
  cv.Pen = old;
}

void TGridFixedMouse::HandleSetCursorMessage(int X, int Y) {
  TCursor cursor = G.Cursor();
  FSelectModeCursor = 0;
  const TGridState st = G.GridState();
  // Select mode cursors apply except while the framework sizes.
  if (G.MouseSelectMode() != TExStringGrid::msNormal && st != gsRowSizing && st != gsColSizing) {
    if (G.MouseSelectMode() == TExStringGrid::msColumn) FSelectModeCursor = 8011;
    else if (G.MouseSelectMode() == TExStringGrid::msRow) FSelectModeCursor = 8010;
    else if (G.MouseSelectMode() == TExStringGrid::msAll || G.MouseSelectMode() == TExStringGrid::msResize)
      FSelectModeCursor = 8012;
  } else if (G.CellSelectorMode()) {
    FSelectModeCursor = kCellSelectorCursor;
  } else {
    // The framework's sizing cursors over the borders that size.
    const int border = SizingBorder(G, X, Y);
    if (st == gsColSizing || (st == gsNormal && border == 1)) cursor = crHSplit;
    else if (st == gsRowSizing || (st == gsNormal && border == 2)) cursor = crVSplit;
    int c = -1, r = -1;
    G.MouseToCell(X, Y, c, r);
    // DoGetCellCursor may replace the cursor chosen so far.
    if (c >= 0 && r >= 0) G.DoGetCellCursor(c, r, X, Y, cursor);
  }
  if (FSelectModeCursor) cursor = GridCursor(FSelectModeCursor);
  // A fixed sizing overrides every other cursor, rows after columns.
  if (G.FSizeFixed || FSizingFixed) cursor = crHSplit;
  if (G.FSizeFixedR || FSizingFixedR) cursor = crVSplit;
  G.ShowCursor(cursor);
}

void TGridFixedMouse::HandleCancelMode() {
  if (FSizingFixed || FSizingFixedR || FFixedCellPushed) {
    // Pressed cell and sizing are dropped without resizing.
    FSizingFixed = FSizingFixedR = FFixedCellPushed = false;
    H.FixedPress().PushedCellButton = TGridCoord{-1, -1};
    G.Invalidate();
  }
}

void TGridFixedMouse::UpdateHoverFixedCell(int X, int Y, bool Down) {
  if (G.HoverFixedCells() == TExStringGrid::hfNone) return;
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  // Off a hover cell the hover is cleared; hfNone skips all tracking.
  if (c < 0 || r < 0 || !G.IsHoverFixedCell(c, r)) G.SetHoverFixedCell(-1, -1, false);
  else G.SetHoverFixedCell(c, r, Down);
}
