// What the grid does while the mouse moves over it: the hover row, hot fixed
// cells and cell buttons, fixed borders that can be sized, the select mode a
// press would take, links under the pointer, cancelling a hint or balloon
// of another cell, and the sizing events and hint while a line is sized.
#include <cstdlib>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_mouse_select.h"
#include "controls/grid/grid_fixed_mouse.h"
#include "controls/grid/grid_enh_move.h"
#include "controls/grid/html_hint_window.h"
#include "controls/grid/model/cell_text.h"

void TExStringGrid::MouseMove(TShiftState Shift, int X, int Y) {
  if (wheelpan) FPanPointer = TPoint{X, Y};
  // A drag with the button down selects a range instead of editing.
  if (FMouseDownMove && FMouseActions->RangeSelectAndEdit() && Options().Contains(goEditing) && !EditorMode())
    SetOptions(Options() - goEditing);
  const TGridRect before = Selection();
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  const bool onCell = c >= 0 && r >= 0;
  if (onCell) UpdateHoverRow(r);
  if (onCell) TGridMouseSelect(*this).CellScrollBarMove(c, r);
  UpdateHoverFixedCell(X, Y, (Shift & ssLeft) != 0);
  if (onCell) UpdateHoverButton(c, r, X, Y);
  const bool scrolledUp = TGridMouseSelect(*this).TitleDragSelect(c, r, Y);

  // Borders of fixed columns and rows that the mouse may size.
  FSizeFixed = false;
  if (FixedCols() > 0 && onCell)
    for (int i = 0, sum = 0; i < FixedCols(); ++i) {
      if (std::abs(ColWidths(i) + sum - X) < 3) FSizeFixed = FMouseActions->SizeFixedCol();
      sum += ColWidths(i) + 1;
    }
  FSizeFixedR = false;
  if (FixedRows() > 0 && onCell)
    for (int i = 0, sum = 0; i < FixedRows(); ++i) {
      if (std::abs(RowHeights(i) + sum - Y) < 3) FSizeFixedR = FMouseActions->SizeFixedRow();
      sum += RowHeights(i) + 1;
    }
  TGridFixedMouse(*this).FixedSizingMove(X, Y);

  const bool onGrip = TGridMouseSelect(*this).SelectionGripAt(X, Y);
  TGridMouseSelect(*this).OleDragMove(c, r, Shift, X, Y, onGrip);
  TGridEnhancedMove(*this).Step(c, r, X, Y);

  // What a press here would do.
  FMouseSelectMode = onGrip ? msResize : msNormal;
  if (onCell) {
    const int footer = FloatingFooter.Visible && FloatingFooter.FooterStyle == fsFixedLastRow ? 2 : 1;
    if (r < FixedRows() && c < FixedCols() && FMouseActions->AllSelect()) FMouseSelectMode = msAll;
    else if (r < FixedRows() && c >= FixedCols() && FMouseActions->ColSelect() && !IsOnSizingEdge(X, Y))
      FMouseSelectMode = msColumn;
    else if (c < FixedCols() && (r >= FixedRows() || scrolledUp) && r <= RowCount() - footer &&
             FMouseActions->RowSelect() &&
             !IsOnSizingEdge(X, Y) && !IsNodeGlyphClick(r, X))
      FMouseSelectMode = msRow;
  }

  bool cursorHandled = false;
  UpdateLinkHover(X, Y, cursorHandled);
  if (!cursorHandled && FCursorSet) {
    FCursorSet = false;
    SetCursor(FOldCursor);
  }

  // A hint or balloon of another cell goes.
  const TGridCoord base = onCell ? BaseCell(c, r) : TGridCoord{-1, -1};
  if (FLastHintPos.X >= 0 && !(base == FLastHintPos)) {
    plat::HideHint(this);
    FLastHintPos = TGridCoord{-1, -1};
  }
  if (Balloon.Enable() && FBalloonTip && !(base == FLastBalloonPos)) {
    FBalloonTip->Pop();
    FLastBalloonPos = TGridCoord{-1, -1};
  }

  // The outline of a selection being dragged follows it.
  if (GridState() == gsSelecting && FSelectionRectangle && !(Selection() == FMoveSelection)) {
    const TGridRect s = Selection();
    InvalidateCellRange(TRect{s.Left, s.Top, s.Right, s.Bottom});
    FMoveSelection = s;
  }
  TBaseGrid::MouseMove(Shift, X, Y);
  if (Navigation().KeepHorizScroll() && FMouseKeepDown && GridState() != gsColMoving &&
      LeftCol() != FOldKeepLeftCol)
    SetLeftCol(FOldKeepLeftCol);
  ShowSizingHint(X, Y);
  if (FEnhMoving) Repaint();
  const TGridRect s = Selection();
  if (!(s == before)) DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  HandleSetCursorMessage(X, Y);
}

void TExStringGrid::MouseLeave() {
  TBaseGrid::MouseLeave();
  FMouseSelectMode = msNormal;
  FSizeFixed = FSizeFixedR = false;
  if (!FNoMouseLeave && FHoverFixedCells != hfNone) SetHoverFixedCell(-1, -1, false);
  if (HoverRow && FHoverRowIdx >= 0) {
    const int old = FHoverRowIdx;
    FHoverRowIdx = -1;
    if (old < RowCount()) RepaintRow(old);
  }
  if (FHoverButton.X >= 0) {
    const TGridCoord old = FHoverButton;
    FHoverButton = TGridCoord{-1, -1};
    RepaintDisplCell(old.X, old.Y);
  }
  if (FHoverCell.X >= 0) SetHoverLink(-1, -1, -1);
}

void TExStringGrid::UpdateHoverRow(int ARow) {
  if (!HoverRow || ARow == FHoverRowIdx) return;
  const int old = FHoverRowIdx;
  FHoverRowIdx = ARow;
  RepaintRow(ARow);
  if (old >= 0 && old < RowCount()) RepaintRow(old);
}

void TExStringGrid::UpdateHoverButton(int ACol, int ARow, int X, int Y) {
  const int rc = DisplToRealCol(ACol);
  bool hot = false;
  if (HasButton(rc, ARow)) {
    const TRect br = GetCellGraphicRect(ACol, ARow);
    hot = X >= br.Left && X < br.Right && Y >= br.Top && Y < br.Bottom;
  }
  if (!hot && HasExpand(rc, ARow)) {
    const TRect er = GetExpandButtonRect(ACol, ARow);
    hot = X >= er.Left && X < er.Right && Y >= er.Top && Y < er.Bottom;
  }
  const TGridCoord cell{ACol, ARow};
  if (hot && !(FHoverButton == cell)) {
    if (FHoverButton.X >= 0) RepaintDisplCell(FHoverButton.X, FHoverButton.Y);
    FHoverButton = cell;
    RepaintDisplCell(ACol, ARow);
  } else if (!hot && FHoverButton.X >= 0) {
    RepaintDisplCell(FHoverButton.X, FHoverButton.Y);
    FHoverButton = TGridCoord{-1, -1};
  }
}

void TExStringGrid::UpdateLinkHover(int X, int Y, bool& CursorHandled) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  std::string anchor;
  bool link = false;
  if (c >= 0 && r >= 0 && c < ColCount() && r < RowCount()) {
    const std::string text = Cells(DisplToRealCol(c), r);
    const int kind = ClassifyCellText(text, FEnableHTML);
    if (URLShow() && kind != ctkHTML && IsURLText(text)) link = true;
    if (kind == ctkHTML) {
      THTMLDrawOut hit;
      const bool onAnchor = AnchorAt(c, r, X, Y, hit);
      if (URLUnderlineOnHover) SetHoverLink(c, r, onAnchor ? hit.MouseAnchor : -1);
      if (onAnchor) {
        anchor = hit.AnchorValue;
        std::string hint = hit.AnchorHint;
        if (hint.empty() && OnAnchorHint) OnAnchorHint(this, r, c, hint);
        // Another anchor's hint replaces the one shown.
        if (!FLastAnchorHint.empty() && hint != FLastAnchorHint && anchor != FAnchor) {
          FLastAnchorHint = hint;
          plat::HideHint(this);
        }
        link = true;
        if (anchor != FAnchor) {
          if (OnAnchorEnter) OnAnchorEnter(this, r, c, anchor);
          FAnchor = anchor;
        }
      }
    } else if (URLUnderlineOnHover) {
      SetHoverLink(-1, -1, -1);
    }
  } else if (URLUnderlineOnHover) {
    SetHoverLink(-1, -1, -1);
  }
  if (anchor.empty() && !FAnchor.empty()) {
    if (OnAnchorExit) OnAnchorExit(this, r, c, FAnchor);
    FAnchor.clear();
  }
  if (link) {
    CursorHandled = true;
    if (!FCursorSet) {
      FOldCursor = Cursor();
      FCursorSet = true;
    }
    if (Cursor() != crHandPoint) SetCursor(crHandPoint);
  }
}

void TExStringGrid::SetHoverLink(int ACol, int ARow, int Link) {
  const TGridCoord cell{ACol, ARow};
  if (FHoverCell == cell && FHoverlink == Link) return;
  // The old cell loses its underline, the new one shows it.
  if (FHoverCell.X >= 0 && FHoverCell.X < ColCount() && FHoverCell.Y < RowCount())
    RepaintDisplCell(FHoverCell.X, FHoverCell.Y);
  FHoverCell = cell;
  FHoverlink = Link;
  if (ACol >= 0) RepaintDisplCell(ACol, ARow);
}

void TExStringGrid::ShowSizingHint(int X, int Y) {
  std::string text;
  TPoint at;
  if (FSizingFixed || FSizingFixedR) {
    // A fixed column or row reports where its line is, at the corner cell.
    const int line = FSizingFixed ? FSizeFixedX : FSizeFixedY;
    if (FSizingFixed && OnColumnSizing) OnColumnSizing(this, 0, line);
    if (!FSizingFixed && OnRowSizing) OnRowSizing(this, 0, line);
    text = (FSizingFixed ? "cw=<b>" : "rh=<b>") + std::to_string(line) + "</b>";
    const TRect cr = CellRect(0, 0);
    at = TPoint{cr.Left, cr.Top};
  } else if (GridState() == gsColSizing && FSizingCol >= 0) {
    const int w = FSizingColWidth + X - FSizingPressX;
    if (OnColumnSizing) OnColumnSizing(this, FSizingCol, w);
    text = "cw=<b>" + std::to_string(w) + "</b>";
    const TRect cr = CellRect(FSizingCol, 0);
    at = TPoint{cr.Left, cr.Top};
  } else if (GridState() == gsRowSizing && FSizingRow >= 0) {
    const int h = FSizingRowHeight + Y - FSizingPressY;
    if (OnRowSizing) OnRowSizing(this, FSizingRow, h);
    text = "rh=<b>" + std::to_string(h) + "</b>";
    const TRect cr = CellRect(0, FSizingRow);
    at = TPoint{cr.Left, cr.Top};
  } else {
    return;
  }
  if (!HintShowSizing) return;
  if (!FScrollHintWnd) FScrollHintWnd = std::make_unique<THTMLHintWindow>();
  const TRect need = FScrollHintWnd->CalcHintRect(200, text, nullptr);
  FScrollHintWnd->SetColor(HintColor());
  const TPoint sp = ClientToScreen(at);
  FScrollHintWnd->ActivateHint(Rect(sp.X, sp.Y, sp.X + need.Right, sp.Y + need.Bottom), text);
  FScrollHintShow = true;
}

void TExStringGrid::CloseSizingHint() {
  if (FScrollHintWnd) FScrollHintWnd->SetVisible(false);
  FScrollHintShow = false;
}
