// Fixed cells under the mouse: sizing fixed columns and rows, fixed cells
// drawn as pressed buttons, the title drop-down button with its menu, the
// pressed title look, the fixed-cell editor opened by a click, rating cells,
// and the cursor the pointer shows.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_enh_move.h"
#include "controls/grid/parts/no_active_form.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"

namespace {

bool Inside(const TRect& r, int X, int Y) { return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom; }

// The select modes' cursors, drawn once: a black arrow with a white rim that
// points down a column (8011), along a row (8010) or into the grid (8012, 8014).
TCursor SelectModeCursorShape(int Id) {
  static std::set<int> made;
  const int own = kCursorFirstOwn + Id;
  if (made.insert(Id).second) {
    TBitmap b;
    b.SetPixelFormat(pf32bit);
    b.SetSize(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x) b.ScanLine(y)[x] = 0;
    std::vector<TPoint> arrow;
    TPoint hot{};
    if (Id == 8011) {
      arrow = {{5, 0}, {10, 0}, {10, 8}, {14, 8}, {7, 15}, {1, 8}, {5, 8}};
      hot = {7, 15};
    } else if (Id == 8010) {
      arrow = {{0, 5}, {0, 10}, {8, 10}, {8, 14}, {15, 7}, {8, 1}, {8, 5}};
      hot = {15, 7};
    } else {
      arrow = {{0, 4}, {4, 0}, {10, 6}, {13, 3}, {15, 15}, {3, 13}, {6, 10}};
      hot = {15, 15};
    }
    TCanvas& c = b.Canvas();
    c.Pen = TPen{clWhite, 1, psSolid, pmCopy};
    c.Brush.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Polygon(arrow);
    RegisterCursor(own, b, hot.X, hot.Y);
  }
  return TCursor(own);
}

// The framework sizes columns from the title row and rows from the fixed
// column: which of them a border under the pointer would size.
int SizingBorder(TExStringGrid& G, int X, int Y) {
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

bool TExStringGrid::DoCanShowFixedDropDown(int ACol) {
  bool can = true;
  if (OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, ACol, can);
  return can;
}

bool TExStringGrid::DoRatingChange(int ACol, int ARow, double& NewRate) {
  bool allow = true;
  if (OnRatingChange) OnRatingChange(this, ACol, ARow, NewRate, allow);
  return allow;
}

void TExStringGrid::DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor) {
  if (OnGetCellCursor) OnGetCellCursor(this, ACol, ARow, X, Y, ACursor);
}

// ---- the press ----

bool TExStringGrid::FixedSizingPress(int X, int Y) {
  if (!FSizeFixed && !FSizeFixedR) return false;
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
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
  if (FSizeFixed) {
    FSizingFixed = true;
    FSizeFixedX = X;
    FSizingFixedCol = which(FixedCols(), X, [this](int i) { return ColWidths(i); });
  } else {
    FSizingFixedR = true;
    FSizeFixedY = Y;
    FSizingFixedRow = which(FixedRows(), Y, [this](int i) { return RowHeights(i); });
  }
  Invalidate();
  return true;
}

void TExStringGrid::FixedCellPushPress(int ACol, int ARow, const TRect& CellR, int X) {
  const bool header = ACol < FixedCols() || ARow < FixedRows();
  const bool byEvent = !header && IsFixed(ACol, ARow);
  if (!FixedAsButtons || !Options().Contains(goFixedVertLine) || !Options().Contains(goFixedHorzLine)) return;
  if (!header && !byEvent) return;
  if (IsNode(ARow) && IsNodeGlyphClick(ARow, X)) return;
  FPushedFixedCell = CellR;
  FPushedCellButton = TGridCoord{ACol, ARow};
  FFixedCellPushed = true;
  InvalidateRect(CellR);
}

bool TExStringGrid::RatingPress(int ACol, int ARow, const TRect& CellR, int X) {
  const int rc = DisplToRealCol(ACol);
  if (!HasRating(rc, ARow) || !IsEditable(rc, ARow)) return false;
  HideInplaceEdit();
  // Half a star per 9 pixels.
  double rate = std::trunc((X - CellR.Left) / 9.0) / 2.0;
  if (DoRatingChange(ACol, ARow, rate)) {
    SetFloats(rc, ARow, rate);
    RepaintCell(ACol, ARow);
  }
  return true;
}

// ---- the mouse-down steps of title cells ----

bool TExStringGrid::FixedDropDownPress(int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const TRect R = CellRect(c, r);
  const int inset = Options().Contains(goColSizing) ? 2 : 0;
  if (!(R.Right - 16 < X && X < R.Right - inset) || !IsHoverFixedCell(c, r) ||
      !ControlLook.FixedDropDownButton)
    return false;
  FDropDownDown = true;
  if (!FixedDropDownMenu && !OnFixedDropDownClick) return false;
  bool keep = false;
  FNoMouseLeave = true;
  TPopupMenu* menu = FixedDropDownMenu;
  if (menu) menu->Tag = c;
  if (OnFixedDropDownClick) OnFixedDropDownClick(this, c, r, menu, keep);
  if (menu) {
    FMouseDownMove = false;
    FHoverFixedX = c;
    FHoverFixedY = r;
    RepaintCell(c, r);
    const TPoint p = ClientToScreen(TPoint{R.Right - 16, R.Bottom});
    menu->PopupComponent = this;
    menu->Popup(p.X, p.Y);
    FHoverFixedX = FHoverFixedY = -1;
    RepaintCell(c, r);
  }
  FNoMouseLeave = keep;
  return true;
}

void TExStringGrid::RepaintPressedTitle(int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0 || !IsHoverFixedCell(c, r) || ControlLook.FixedGradientDownTo() == clNone ||
      r != FixedRows() - 1)
    return;
  RepaintCell(c, r);
}

bool TExStringGrid::FixedEditorOnClick(TMouseButton Button, int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const TRect R = CellRect(c, r);
  // Along a border that sizes, the press belongs to the sizing.
  const auto inner = [&](bool sizing) {
    return !sizing || Inside(TRect{R.Left + 4, R.Top + 4, R.Right - 4, R.Bottom - 4}, X, Y);
  };
  bool open = false;
  if (Button == mbLeft) {
    open = (r < FixedRows() && FMouseActions->FixedRowsEdit() == fceLeftClick &&
            inner(Options().Contains(goColSizing))) ||
           (c < FixedCols() && FMouseActions->FixedColsEdit() == fceLeftClick &&
            inner(Options().Contains(goRowSizing)));
  } else if (Button == mbRight) {
    open = (r < FixedRows() && FMouseActions->FixedRowsEdit() == fceRightClick) ||
           (c < FixedCols() && FMouseActions->FixedColsEdit() == fceRightClick);
  }
  if (!open) return false;
  ShowFixedCellEditor(c, r);
  return true;
}

void TExStringGrid::ShowFixedCellEditorLater(int ACol, int ARow) {
  std::weak_ptr<TExStringGrid*> alive = FLifeToken;
  plat::QueueCall([alive, ACol, ARow] {
    if (auto g = alive.lock()) (*g)->ShowFixedCellEditor(ACol, ARow);
  });
}

void TExStringGrid::FixedEditorChanged(const std::string& Text) {
  if (OnEditChange) OnEditChange(this, FFixedColEdit, FFixedRowEdit, Text);
}

// ---- the move ----

void TExStringGrid::FixedSizingMove(int X, int Y) {
  // The line follows the pointer; the sizing hint reports it.
  if (FSizingFixed) FSizeFixedX = X;
  if (FSizingFixedR) FSizeFixedY = Y;
  if (FSizingFixed || FSizingFixedR) Invalidate();
}

// ---- the release ----

bool TExStringGrid::FixedRelease(int X, int Y) {
  bool sized = false;
  if (FSizingFixed) {
    FSizeFixed = FSizingFixed = false;
    const int col = FSizingFixedCol;
    FSizingFixedCol = -1;
    if (col >= 0 && col < ColCount()) {
      int before = 0;
      for (int i = 0; i < col; ++i) before += ColWidths(i);
      int w = std::max(0, X - before);
      SetColWidths(col, w);
      if (OnEndColumnSize) OnEndColumnSize(this, col);
      if (OnUpdateColumnSize) OnUpdateColumnSize(this, col, w);
      if (w != ColWidths(col)) SetColWidths(col, std::max(0, w));
    }
    Invalidate();
    sized = true;
  }
  if (FSizingFixedR) {
    FSizeFixedR = FSizingFixedR = false;
    const int row = FSizingFixedRow;
    FSizingFixedRow = -1;
    if (row >= 0 && row < RowCount()) {
      int before = 0;
      for (int i = 0; i < row; ++i) before += RowHeights(i);
      SetRowHeights(row, std::max(0, Y - before));
      if (OnEndRowSize) OnEndRowSize(this, row);
    }
    Invalidate();
    sized = true;
  }
  if (FFixedCellPushed) {
    FFixedCellPushed = false;
    InvalidateRect(FPushedFixedCell);
  }
  FDropDownDown = false;
  return sized;
}

bool TExStringGrid::OnFixedDropDownButton(int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const TRect R = CellRect(c, r);
  if (X <= R.Right - 16) return false;
  const int rc = DisplToRealCol(c);
  if (ControlLook.FixedDropDownButton && DoCanShowFixedDropDown(rc)) return true;
  return BuildFilterList(rc);
}

void TExStringGrid::Click() {
  // A release that ends a sizing is no click.
  const TPoint p = ScreenToClient(plat::CursorPos());
  const bool sizer = FSizingFixed || FSizingFixedR || GridState() == gsColSizing ||
                     GridState() == gsRowSizing ||
                     (ShownCursor() == crHSplit && p.Y >= 0 && p.Y < CellRect(0, 0).Bottom);
  if (sizer) return;
  TBaseGrid::Click();
  FEdit.FEntered = false;
  StoreOldCellValue(Col(), Row());
}

// ---- painting ----

void TExStringGrid::PaintFixedFeedback() {
  TCanvas& cv = Canvas();
  if (FFixedCellPushed) {
    TRect r = FPushedFixedCell;
    cv.DrawEdge(r, BDR_SUNKENINNER, BF_RIGHT | BF_BOTTOM);
    r = FPushedFixedCell;
    cv.DrawEdge(r, BDR_SUNKENINNER, BF_LEFT | BF_TOP);
  }
  const TPen old = cv.Pen;
  cv.Pen = TPen{clBlack, 1, psDot, pmCopy};
  if (FSizingFixed) {
    cv.MoveTo(FSizeFixedX, 0);
    cv.LineTo(FSizeFixedX, ClientHeight());
  }
  if (FSizingFixedR) {
    cv.MoveTo(0, FSizeFixedY);
    cv.LineTo(ClientWidth(), FSizeFixedY);
  }
  cv.Pen = old;
}

// ---- the cursor ----

void TExStringGrid::HandleSetCursorMessage(int X, int Y) {
  TCursor cursor = Cursor();
  FSelectModeCursor = 0;
  const TGridState st = GridState();
  if (FMouseSelectMode != msNormal && st != gsRowSizing && st != gsColSizing) {
    if (FMouseSelectMode == msColumn) FSelectModeCursor = 8011;
    else if (FMouseSelectMode == msRow) FSelectModeCursor = 8010;
    else if (FMouseSelectMode == msAll || FMouseSelectMode == msResize) FSelectModeCursor = 8012;
  } else {
    // The framework's sizing cursors over the borders that size.
    const int border = SizingBorder(*this, X, Y);
    if (st == gsColSizing || (st == gsNormal && border == 1)) cursor = crHSplit;
    else if (st == gsRowSizing || (st == gsNormal && border == 2)) cursor = crVSplit;
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (c >= 0 && r >= 0) DoGetCellCursor(c, r, X, Y, cursor);
  }
  if (FSelectModeCursor) cursor = SelectModeCursorShape(FSelectModeCursor);
  if (FSizeFixed || FSizingFixed) cursor = crHSplit;
  if (FSizeFixedR || FSizingFixedR) cursor = crVSplit;
  ShowCursor(cursor);
}

// ---- window steps ----

void TExStringGrid::HandleCancelMode() {
  // A fixed sizing or a pushed title ends without its effect.
  if (FSizingFixed || FSizingFixedR || FFixedCellPushed) {
    FSizingFixed = FSizingFixedR = FFixedCellPushed = false;
    FPushedCellButton = TGridCoord{-1, -1};
    Invalidate();
  }
  if (!TGridEnhancedMove(*this).Running()) return;
  SetCursor(FMoveOldCursor);
  if (MoveButton) {
    MoveButton->SetEnabled(false);
    MoveButton->SetVisible(false);
  }
  // The picture and the arrows would stay on the screen otherwise.
  delete MoveForm;
  MoveForm = nullptr;
  TGridEnhancedMove(*this).HideArrows();
  KillTimer(1);
  FEnhMoving = false;
  SetGridState(gsNormal);
}

void TExStringGrid::HandleThemeChanged() {
  if (AutoThemeAdapt) AdaptToOfficeTheme();
}
