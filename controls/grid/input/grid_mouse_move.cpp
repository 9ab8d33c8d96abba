// What the grid does while the mouse moves over it: the hover row, hot fixed
// cells and cell buttons, fixed borders that can be sized, the select mode a
// press would take, links under the pointer, cancelling a hint or balloon
// of another cell, and the sizing events and hint while a line is sized.
#include "controls/grid/input/grid_mouse_move.h"

#include <cstdlib>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_enh_move.h"
#include "controls/grid/input/grid_fixed_mouse.h"
#include "controls/grid/input/grid_mouse_select.h"
#include "controls/grid/looks/html_hint_window.h"
#include "controls/grid/model/cell_text.h"

// The grid's own hover, link and sizing state is brought up to date before the base grid's move
// runs, and the selection is compared with a snapshot at the end so that a change made by any step
// is reported once.
void TGridMouseMove::MouseMove(TShiftState Shift, int X, int Y) {
  H.MovePanPointer(TPoint{X, Y});
  // A drag with the button down selects a range instead of editing.
  if (H.MoveHotCellDown() && G.MouseActions().RangeSelectAndEdit() && G.Options().Contains(goEditing) &&
      !G.EditorMode())
    G.SetOptions(G.Options() - goEditing);
  const TGridRect before = G.Selection();
  int c = -1, r = -1;
  // c and r start at -1, so a point that MouseToCell does not map to a cell counts as off the
  // cells.
  G.MouseToCell(X, Y, c, r);
  const bool onCell = c >= 0 && r >= 0;
  if (onCell) UpdateHoverRow(r);
  if (onCell) H.MoveSelectPart().CellScrollBarMove(c, r);
  // Called even off the cells, so a fixed cell stops being hot when the pointer moves away; the
  // flag tells it whether the left button is held.
  H.MoveFixedPart().UpdateHoverFixedCell(X, Y, (Shift & ssLeft) != 0);
  if (onCell) UpdateHoverButton(c, r, X, Y);
  const bool scrolledUp = H.MoveSelectPart().TitleDragSelect(c, r, Y);

  // Borders of fixed columns and rows that the mouse may size.
  G.FSizeFixed = false;
  // Each border lies at the running sum plus the column's width, and each earlier column adds one
  // for its grid line; with widths 64 and 40 the borders are at 64 and 105, so X = 103 is within
  // the 3-pixel band of the second. FSizeFixed takes whatever SizeFixedCol() allows, and a later
  // matching column overwrites an earlier one.
  if (G.FixedCols() > 0 && onCell)
    for (int i = 0, sum = 0; i < G.FixedCols(); ++i) {
      if (std::abs(G.ColWidths(i) + sum - X) < 3) G.FSizeFixed = G.MouseActions().SizeFixedCol();
      sum += G.ColWidths(i) + 1;
    }
  G.FSizeFixedR = false;
  // The same test on fixed row heights and Y.
  if (G.FixedRows() > 0 && onCell)
    for (int i = 0, sum = 0; i < G.FixedRows(); ++i) {
      if (std::abs(G.RowHeights(i) + sum - Y) < 3) G.FSizeFixedR = G.MouseActions().SizeFixedRow();
      sum += G.RowHeights(i) + 1;
    }
  H.MoveFixedPart().FixedSizingMove(X, Y);

  const bool onGrip = H.MoveSelectPart().SelectionGripAt(X, Y);
  H.MoveSelectPart().OleDragMove(c, r, Shift, X, Y, onGrip);
  H.MoveEnhancedPart().Step(c, r, X, Y);

  // What a press here would do.
  FMouseSelectMode = onGrip ? TExStringGrid::msResize : TExStringGrid::msNormal;
  if (onCell) {
    // A visible floating footer drawn as the fixed last row keeps that row out of row selection:
    // with 10 rows, footer is 2, so r must be at most 8 and row 9 is excluded.
    const int footer = G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow ? 2 : 1;
    // The corner cell wins first, then the column titles unless the point is on a sizing edge,
    // then the row headers unless the point is on a sizing edge or a node glyph.
    if (r < G.FixedRows() && c < G.FixedCols() && G.MouseActions().AllSelect())
      FMouseSelectMode = TExStringGrid::msAll;
    else if (r < G.FixedRows() && c >= G.FixedCols() && G.MouseActions().ColSelect() &&
             !G.IsOnSizingEdge(X, Y))
      FMouseSelectMode = TExStringGrid::msColumn;
    else if (c < G.FixedCols() && (r >= G.FixedRows() || scrolledUp) && r <= G.RowCount() - footer &&
             G.MouseActions().RowSelect() && !G.IsOnSizingEdge(X, Y) && !G.IsNodeGlyphClick(r, X))
      FMouseSelectMode = TExStringGrid::msRow;
  }

  // UpdateLinkHover sets cursorHandled only while a link is under the pointer. Otherwise the
  // cursor saved when the hand cursor was first set is put back once, and FCursorSet is cleared so
  // that it is not restored again.
  bool cursorHandled = false;
  UpdateLinkHover(X, Y, cursorHandled);
  if (!cursorHandled && FCursorSet) {
    FCursorSet = false;
    G.SetCursor(FOldCursor);
  }

  // A hint or balloon of another cell goes.
  const TGridCoord base = onCell ? G.BaseCell(c, r) : TGridCoord{-1, -1};
  // The base cell is passed, so moving inside one merged range keeps that range's hint.
  H.MoveHideHintsBesides(base);

  // The outline of a selection being dragged follows it.
  H.MoveFollowDraggedSelection();
  // The framework's own move runs after the grid's state is current.
  G.TBaseGrid::MouseMove(Shift, X, Y);
  // While the button is still held from a press, the left column recorded at that press is
  // restored whenever the base move scrolled it, unless columns are being moved.
  if (G.Navigation().KeepHorizScroll() && H.MovePress().MouseKeepDown && G.GridState() != gsColMoving &&
      G.LeftCol() != H.MovePress().OldKeepLeftCol)
    G.SetLeftCol(H.MovePress().OldKeepLeftCol);
  // Runs after the base move, so it sees the grid state and sizing fields that the move left.
  ShowSizingHint(X, Y);
  // An enhanced row or column move repaints the whole grid on every step.
  if (H.MoveEnhancedPart().Moving()) G.Repaint();
  const TGridRect s = G.Selection();
  if (!(s == before)) G.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  G.HandleSetCursorMessage(X, Y);
}

// Clears every piece of hover state so that nothing stays hot or underlined once the pointer has
// left.
void TGridMouseMove::MouseLeave() {
  G.TBaseGrid::MouseLeave();
  FMouseSelectMode = TExStringGrid::msNormal;
  G.FSizeFixed = G.FSizeFixedR = false;
  // FNoMouseLeave keeps the hot fixed cell when it is set.
  if (!G.FNoMouseLeave && G.HoverFixedCells() != TExStringGrid::hfNone) G.SetHoverFixedCell(-1, -1, false);
  if (G.HoverRow && G.FHoverRowIdx >= 0) {
    const int old = G.FHoverRowIdx;
    G.FHoverRowIdx = -1;
    // The old hover row is repainted only if it still exists, since rows may have been removed
    // since it was set.
    if (old < G.RowCount()) G.RepaintRow(old);
  }
  if (FHoverButton.X >= 0) {
    const TGridCoord old = FHoverButton;
    FHoverButton = TGridCoord{-1, -1};
    H.MoveRepaintCell(old.X, old.Y);
  }
  // Repaints the cell whose link was underlined.
  if (FHoverCell.X >= 0) SetHoverLink(-1, -1, -1);
}

// Repaints only on a change of row, and both the new and the old row repaint so that the highlight
// moves.
void TGridMouseMove::UpdateHoverRow(int ARow) {
  if (!G.HoverRow || ARow == G.FHoverRowIdx) return;
  const int old = G.FHoverRowIdx;
  G.FHoverRowIdx = ARow;
  G.RepaintRow(ARow);
  if (old >= 0 && old < G.RowCount()) G.RepaintRow(old);
}

void TGridMouseMove::UpdateHoverButton(int ACol, int ARow, int X, int Y) {
  // HasButton and HasExpand take the real column, while the rectangles take the display column.
  const int rc = G.DisplToRealCol(ACol);
  bool hot = false;
  if (G.HasButton(rc, ARow)) {
    const TRect br = G.GetCellGraphicRect(ACol, ARow);
    hot = X >= br.Left && X < br.Right && Y >= br.Top && Y < br.Bottom;
  }
  // The expand button is tested only when the cell button is not already hot.
  if (!hot && G.HasExpand(rc, ARow)) {
    const TRect er = G.GetExpandButtonRect(ACol, ARow);
    hot = X >= er.Left && X < er.Right && Y >= er.Top && Y < er.Bottom;
  }
  const TGridCoord cell{ACol, ARow};
  // Moving onto another button repaints the old one unhot and the new one hot; leaving every
  // button repaints the old one and clears FHoverButton.
  if (hot && !(FHoverButton == cell)) {
    if (FHoverButton.X >= 0) H.MoveRepaintCell(FHoverButton.X, FHoverButton.Y);
    FHoverButton = cell;
    H.MoveRepaintCell(ACol, ARow);
  } else if (!hot && FHoverButton.X >= 0) {
    H.MoveRepaintCell(FHoverButton.X, FHoverButton.Y);
    FHoverButton = TGridCoord{-1, -1};
  }
}

void TGridMouseMove::UpdateLinkHover(int X, int Y, bool& CursorHandled) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  std::string anchor;
  bool link = false;
  if (c >= 0 && r >= 0 && c < G.ColCount() && r < G.RowCount()) {
    const std::string text = G.Cells(G.DisplToRealCol(c), r);
    const int kind = ClassifyCellText(text, G.EnableHTML());
    // Plain text counts as a link only when it is a URL and URLShow is on; HTML cells are
    // hit-tested per anchor instead.
    if (G.URLShow() && kind != ctkHTML && IsURLText(text)) link = true;
    if (kind == ctkHTML) {
      THTMLDrawOut hit;
      const bool onAnchor = H.MoveAnchorAt(c, r, X, Y, hit);
      // Records the anchor under the pointer, or -1 when the pointer is in the cell but on no
      // anchor.
      if (G.URLUnderlineOnHover) SetHoverLink(c, r, onAnchor ? hit.MouseAnchor : -1);
      if (onAnchor) {
        anchor = hit.AnchorValue;
        std::string hint = hit.AnchorHint;
        // The event supplies a hint only for an anchor that carries none of its own.
        if (hint.empty() && G.OnAnchorHint) G.OnAnchorHint(&G, r, c, hint);
        // Another anchor's hint replaces the one shown.
        if (!H.MoveLastAnchorHint().empty() && hint != H.MoveLastAnchorHint() && anchor != FAnchor) {
          // The hint is replaced only when one was shown before, it differs from the new one and
          // the pointer has reached another anchor.
          H.MoveLastAnchorHint() = hint;
          plat::HideHint(&G);
        }
        link = true;
        // OnAnchorEnter fires once for each anchor entered, not on every move over it.
        if (anchor != FAnchor) {
          if (G.OnAnchorEnter) G.OnAnchorEnter(&G, r, c, anchor);
          FAnchor = anchor;
        }
      }
    } else if (G.URLUnderlineOnHover) {
      SetHoverLink(-1, -1, -1);
    }
  } else if (G.URLUnderlineOnHover) {
    SetHoverLink(-1, -1, -1);
  }
  // Leaving an anchor fires OnAnchorExit with the cell now under the pointer, which may be -1, -1
  // when the pointer is off the cells.
  if (anchor.empty() && !FAnchor.empty()) {
    if (G.OnAnchorExit) G.OnAnchorExit(&G, r, c, FAnchor);
    FAnchor.clear();
  }
  if (link) {
    CursorHandled = true;
    // The cursor in use before the hand cursor is saved only once per stretch of link hovering, so
    // that moving between links does not overwrite it with the hand cursor.
    if (!FCursorSet) {
      FOldCursor = G.Cursor();
      FCursorSet = true;
    }
    if (G.Cursor() != crHandPoint) G.SetCursor(crHandPoint);
  }
}

void TGridMouseMove::SetHoverLink(int ACol, int ARow, int Link) {
  const TGridCoord cell{ACol, ARow};
  // Nothing repaints while the cell and link stay the same.
  if (FHoverCell == cell && FHoverlink == Link) return;
  // The old cell loses its underline, the new one shows it.
  if (FHoverCell.X >= 0 && FHoverCell.X < G.ColCount() && FHoverCell.Y < G.RowCount())
    H.MoveRepaintCell(FHoverCell.X, FHoverCell.Y);
  FHoverCell = cell;
  FHoverlink = Link;
  if (ACol >= 0) H.MoveRepaintCell(ACol, ARow);
}

// The sizing events fire on every move while a line is sized, even when HintShowSizing is off;
// only the hint window depends on that flag.
void TGridMouseMove::ShowSizingHint(int X, int Y) {
  std::string text;
  TPoint at;
  const TGridFixedMouse& fixed = H.MoveFixedPart();
  if (fixed.SizingFixedColumn() || fixed.SizingFixedRow()) {
    // A fixed column or row reports where its line is, at the corner cell.
    const int line = fixed.SizingFixedColumn() ? fixed.SizingLineX() : fixed.SizingLineY();
    if (fixed.SizingFixedColumn() && G.OnColumnSizing) G.OnColumnSizing(&G, 0, line);
    if (!fixed.SizingFixedColumn() && G.OnRowSizing) G.OnRowSizing(&G, 0, line);
    text = (fixed.SizingFixedColumn() ? "cw=<b>" : "rh=<b>") + std::to_string(line) + "</b>";
    const TRect cr = G.CellRect(0, 0);
    at = TPoint{cr.Left, cr.Top};
  } else if (G.GridState() == gsColSizing && G.FSizingCol >= 0) {
    // Outwards is leftwards when the columns run right to left.
    const int w = G.FSizingColWidth + G.MirrorColX(X) - G.MirrorColX(H.MoveSizingPress().X);
    if (G.OnColumnSizing) G.OnColumnSizing(&G, G.FSizingCol, w);
    text = "cw=<b>" + std::to_string(w) + "</b>";
    const TRect cr = G.CellRect(G.FSizingCol, 0);
    at = TPoint{cr.Left, cr.Top};
  } else if (G.GridState() == gsRowSizing && G.FSizingRow >= 0) {
    // A height of 20 pressed at Y 50 and now at Y 45 gives 15.
    const int h = G.FSizingRowHeight + Y - H.MoveSizingPress().Y;
    if (G.OnRowSizing) G.OnRowSizing(&G, G.FSizingRow, h);
    text = "rh=<b>" + std::to_string(h) + "</b>";
    const TRect cr = G.CellRect(0, G.FSizingRow);
    at = TPoint{cr.Left, cr.Top};
  } else {
    return;
  }
  if (!G.HintShowSizing) return;
  // The window is made on first use and kept, owned by FScrollHintWnd, for later hints.
  if (!FScrollHintWnd) FScrollHintWnd = std::make_unique<THTMLHintWindow>();
  // The Right and Bottom of the measured rectangle serve as the hint's width and height, with 200
  // as the width limit.
  const TRect need = FScrollHintWnd->CalcHintRect(200, text, nullptr);
  FScrollHintWnd->SetColor(G.HintColor());
  const TPoint sp = G.ClientToScreen(at);
  FScrollHintWnd->ActivateHint(Rect(sp.X, sp.Y, sp.X + need.Right, sp.Y + need.Bottom), text);
  H.MoveSizingHintShown(true);
}

// Only hides the window, so the next sizing hint reuses it.
void TGridMouseMove::CloseSizingHint() {
  if (FScrollHintWnd) FScrollHintWnd->SetVisible(false);
  H.MoveSizingHintShown(false);
}
