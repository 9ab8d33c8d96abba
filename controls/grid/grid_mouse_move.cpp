// What the grid does while the mouse moves over it: the hover row, hot fixed
// cells and cell buttons, fixed borders that can be sized, the select mode a
// press would take, links under the pointer, cancelling a hint or balloon
// of another cell, and the sizing events and hint while a line is sized.
#include "controls/grid/grid_mouse_move.h"

#include <cstdlib>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_enh_move.h"
#include "controls/grid/grid_fixed_mouse.h"
#include "controls/grid/grid_mouse_select.h"
#include "controls/grid/html_hint_window.h"
#include "controls/grid/model/cell_text.h"

// Handles pointer movement for a grid whose state all lives on the TExStringGrid it is given:
// MouseMove runs on each move, MouseLeave when the pointer leaves, and CloseSizingHint hides the
// sizing hint. MouseMove maps the point to a display cell once. It then updates the hover row, hot
// fixed cell and hot cell button, works out which fixed borders could be sized and which select
// mode a press would start, updates link hover and the cursor, and drops a hint or balloon that
// belongs to another base cell. Only after that does it pass the move to the base grid. It then
// restores a kept left column, shows the sizing hint and reports a selection change against the
// selection taken at the start.
void TGridMouseMove::MouseMove(TShiftState Shift, int X, int Y) {
  if (G.wheelpan) G.FPanPointer = TPoint{X, Y};
  // A drag with the button down selects a range instead of editing.
  if (G.FMouseDownMove && G.FMouseActions->RangeSelectAndEdit() && G.Options().Contains(goEditing) &&
      !G.EditorMode())
    G.SetOptions(G.Options() - goEditing);
  // Taken before any step below can move the selection, so the change reported at the end also
  // covers what the base grid's handler does.
  const TGridRect before = G.Selection();
  int c = -1, r = -1;
  // c and r start at -1, so a point that MouseToCell does not map to a cell reads as off-cell; c
  // is a display column.
  G.MouseToCell(X, Y, c, r);
  const bool onCell = c >= 0 && r >= 0;
  if (onCell) UpdateHoverRow(r);
  if (onCell) TGridMouseSelect(G).CellScrollBarMove(c, r);
  G.UpdateHoverFixedCell(X, Y, (Shift & ssLeft) != 0);
  if (onCell) UpdateHoverButton(c, r, X, Y);
  // This runs even off a cell. Its result lets a press in a fixed row count as a row select when
  // the title drag has scrolled up.
  const bool scrolledUp = TGridMouseSelect(G).TitleDragSelect(c, r, Y);

  // Borders of fixed columns and rows that the mouse may size.
  G.FSizeFixed = false;
  // Fixed column i's right edge lies at the widths of columns 0..i plus one pixel per grid line,
  // and a point within 2 pixels of it counts. With widths 20 and 30, the second edge is at 20+1+30
  // = 51, so X from 49 to 53 matches.
  if (G.FixedCols() > 0 && onCell)
    for (int i = 0, sum = 0; i < G.FixedCols(); ++i) {
      if (std::abs(G.ColWidths(i) + sum - X) < 3) G.FSizeFixed = G.FMouseActions->SizeFixedCol();
      sum += G.ColWidths(i) + 1;
    }
  G.FSizeFixedR = false;
  if (G.FixedRows() > 0 && onCell)
    for (int i = 0, sum = 0; i < G.FixedRows(); ++i) {
      // This is the same edge test for the bottom edges of fixed rows against Y.
      if (std::abs(G.RowHeights(i) + sum - Y) < 3) G.FSizeFixedR = G.FMouseActions->SizeFixedRow();
      sum += G.RowHeights(i) + 1;
    }
  TGridFixedMouse(G).FixedSizingMove(X, Y);

  // The grip test is shared by the OLE drag step and the select mode below.
  const bool onGrip = TGridMouseSelect(G).SelectionGripAt(X, Y);
  TGridMouseSelect(G).OleDragMove(c, r, Shift, X, Y, onGrip);
  TGridEnhancedMove(G).Step(c, r, X, Y);

  // What a press here would do.
  G.FMouseSelectMode = onGrip ? TExStringGrid::msResize : TExStringGrid::msNormal;
  if (onCell) {
    // footer is 2 when a floating footer takes the fixed last row, so that row is kept out of the
    // row-select test: with RowCount 10, r may reach 9, or only 8 with such a footer.
    const int footer = G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow ? 2 : 1;
    // The cases are tried in order: the top-left corner selects all, fixed rows over scrollable
    // columns select a column, and fixed columns select a row. A point on a sizing edge or a node
    // glyph keeps msNormal or msResize.
    if (r < G.FixedRows() && c < G.FixedCols() && G.FMouseActions->AllSelect())
      G.FMouseSelectMode = TExStringGrid::msAll;
    else if (r < G.FixedRows() && c >= G.FixedCols() && G.FMouseActions->ColSelect() &&
             !G.IsOnSizingEdge(X, Y))
      G.FMouseSelectMode = TExStringGrid::msColumn;
    else if (c < G.FixedCols() && (r >= G.FixedRows() || scrolledUp) && r <= G.RowCount() - footer &&
             G.FMouseActions->RowSelect() && !G.IsOnSizingEdge(X, Y) && !G.IsNodeGlyphClick(r, X))
      G.FMouseSelectMode = TExStringGrid::msRow;
  }

  // UpdateLinkHover sets this when the pointer is on a link; otherwise a cursor it saved earlier
  // is put back.
  bool cursorHandled = false;
  UpdateLinkHover(X, Y, cursorHandled);
  if (!cursorHandled && G.FCursorSet) {
    G.FCursorSet = false;
    G.SetCursor(G.FOldCursor);
  }

  // A hint or balloon of another cell goes.
  const TGridCoord base = onCell ? G.BaseCell(c, r) : TGridCoord{-1, -1};
  // Hints are compared by base cell, so moves within one base cell keep the hint. Off a cell the
  // base is -1,-1, so any shown hint goes.
  if (G.FLastHintPos.X >= 0 && !(base == G.FLastHintPos)) {
    plat::HideHint(&G);
    G.FLastHintPos = TGridCoord{-1, -1};
  }
  // The balloon follows the same base-cell rule as the hint above.
  if (G.Balloon.Enable() && G.FBalloonTip && !(base == G.FLastBalloonPos)) {
    G.FBalloonTip->Pop();
    G.FLastBalloonPos = TGridCoord{-1, -1};
  }

  // The outline of a selection being dragged follows it.
  if (G.GridState() == gsSelecting && G.FSelectionRectangle && !(G.Selection() == G.FMoveSelection)) {
    // FMoveSelection remembers the range last drawn, so a repaint happens only when the dragged
    // selection actually changed.
    const TGridRect s = G.Selection();
    G.InvalidateCellRange(TRect{s.Left, s.Top, s.Right, s.Bottom});
    G.FMoveSelection = s;
  }
  // The base grid's handling runs after this grid's flags and select mode are set for the point.
  G.TBaseGrid::MouseMove(Shift, X, Y);
  // With KeepHorizScroll and the button held, any horizontal scroll is undone, unless a column is
  // being moved.
  if (G.Navigation().KeepHorizScroll() && G.FMouseKeepDown && G.GridState() != gsColMoving &&
      G.LeftCol() != G.FOldKeepLeftCol)
    G.SetLeftCol(G.FOldKeepLeftCol);
  ShowSizingHint(X, Y);
  if (G.FEnhMoving) G.Repaint();
  const TGridRect s = G.Selection();
  if (!(s == before)) G.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  G.HandleSetCursorMessage(X, Y);
}

// Clears each hover state the move handler sets and repaints what was highlighted. The old hover
// row is repainted only while it is still within RowCount.
void TGridMouseMove::MouseLeave() {
  G.TBaseGrid::MouseLeave();
  G.FMouseSelectMode = TExStringGrid::msNormal;
  G.FSizeFixed = G.FSizeFixedR = false;
  // When FNoMouseLeave is set, the hot fixed cell stays.
  if (!G.FNoMouseLeave && G.FHoverFixedCells != TExStringGrid::hfNone) G.SetHoverFixedCell(-1, -1, false);
  if (G.HoverRow && G.FHoverRowIdx >= 0) {
    const int old = G.FHoverRowIdx;
    G.FHoverRowIdx = -1;
    if (old < G.RowCount()) G.RepaintRow(old);
  }
  if (G.FHoverButton.X >= 0) {
    const TGridCoord old = G.FHoverButton;
    G.FHoverButton = TGridCoord{-1, -1};
    G.RepaintDisplCell(old.X, old.Y);
  }
  if (G.FHoverCell.X >= 0) SetHoverLink(-1, -1, -1);
}

// Does nothing when HoverRow is off or the row is unchanged. Otherwise it repaints the new row
// and, if it is still in range, the old one.
void TGridMouseMove::UpdateHoverRow(int ARow) {
  if (!G.HoverRow || ARow == G.FHoverRowIdx) return;
  const int old = G.FHoverRowIdx;
  G.FHoverRowIdx = ARow;
  G.RepaintRow(ARow);
  if (old >= 0 && old < G.RowCount()) G.RepaintRow(old);
}

// The button tests take the real column, while the rectangles and repaints take the display
// column. A cell button is tried first, then the expand button; the rectangles include Left/Top
// and exclude Right/Bottom.
void TGridMouseMove::UpdateHoverButton(int ACol, int ARow, int X, int Y) {
  const int rc = G.DisplToRealCol(ACol);
  bool hot = false;
  if (G.HasButton(rc, ARow)) {
    const TRect br = G.GetCellGraphicRect(ACol, ARow);
    hot = X >= br.Left && X < br.Right && Y >= br.Top && Y < br.Bottom;
  }
  if (!hot && G.HasExpand(rc, ARow)) {
    const TRect er = G.GetExpandButtonRect(ACol, ARow);
    hot = X >= er.Left && X < er.Right && Y >= er.Top && Y < er.Bottom;
  }
  const TGridCoord cell{ACol, ARow};
  if (hot && !(G.FHoverButton == cell)) {
    if (G.FHoverButton.X >= 0) G.RepaintDisplCell(G.FHoverButton.X, G.FHoverButton.Y);
    G.FHoverButton = cell;
    G.RepaintDisplCell(ACol, ARow);
  } else if (!hot && G.FHoverButton.X >= 0) {
    G.RepaintDisplCell(G.FHoverButton.X, G.FHoverButton.Y);
    G.FHoverButton = TGridCoord{-1, -1};
  }
}

// Plain URL text counts as a link only with URLShow on; HTML text counts only while the pointer is
// on an anchor. Enter and exit events fire when the anchor value changes, and the hand cursor
// shows while on a link.
void TGridMouseMove::UpdateLinkHover(int X, int Y, bool& CursorHandled) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  std::string anchor;
  bool link = false;
  if (c >= 0 && r >= 0 && c < G.ColCount() && r < G.RowCount()) {
    const std::string text = G.Cells(G.DisplToRealCol(c), r);
    const int kind = ClassifyCellText(text, G.FEnableHTML);
    if (G.URLShow() && kind != ctkHTML && IsURLText(text)) link = true;
    if (kind == ctkHTML) {
      THTMLDrawOut hit;
      const bool onAnchor = G.AnchorAt(c, r, X, Y, hit);
      if (G.URLUnderlineOnHover) SetHoverLink(c, r, onAnchor ? hit.MouseAnchor : -1);
      if (onAnchor) {
        anchor = hit.AnchorValue;
        std::string hint = hit.AnchorHint;
        // An anchor without its own hint asks OnAnchorHint for one.
        if (hint.empty() && G.OnAnchorHint) G.OnAnchorHint(&G, r, c, hint);
        // Another anchor's hint replaces the one shown.
        if (!G.FLastAnchorHint.empty() && hint != G.FLastAnchorHint && anchor != G.FAnchor) {
          G.FLastAnchorHint = hint;
          plat::HideHint(&G);
        }
        link = true;
        if (anchor != G.FAnchor) {
          if (G.OnAnchorEnter) G.OnAnchorEnter(&G, r, c, anchor);
          G.FAnchor = anchor;
        }
      }
    } else if (G.URLUnderlineOnHover) {
      SetHoverLink(-1, -1, -1);
    }
  } else if (G.URLUnderlineOnHover) {
    SetHoverLink(-1, -1, -1);
  }
  // Leaving an anchor fires OnAnchorExit with the point's cell, which may be -1,-1 or outside the
  // grid.
  if (anchor.empty() && !G.FAnchor.empty()) {
    if (G.OnAnchorExit) G.OnAnchorExit(&G, r, c, G.FAnchor);
    G.FAnchor.clear();
  }
  if (link) {
    CursorHandled = true;
    // The cursor is saved only on the first link, so moving between links keeps the one to
    // restore.
    if (!G.FCursorSet) {
      G.FOldCursor = G.Cursor();
      G.FCursorSet = true;
    }
    if (G.Cursor() != crHandPoint) G.SetCursor(crHandPoint);
  }
}

// Nothing is repainted when both the cell and the link are unchanged. The old cell is repainted
// only while it lies within the grid.
void TGridMouseMove::SetHoverLink(int ACol, int ARow, int Link) {
  const TGridCoord cell{ACol, ARow};
  if (G.FHoverCell == cell && G.FHoverlink == Link) return;
  // The old cell loses its underline, the new one shows it.
  if (G.FHoverCell.X >= 0 && G.FHoverCell.X < G.ColCount() && G.FHoverCell.Y < G.RowCount())
    G.RepaintDisplCell(G.FHoverCell.X, G.FHoverCell.Y);
  G.FHoverCell = cell;
  G.FHoverlink = Link;
  if (ACol >= 0) G.RepaintDisplCell(ACol, ARow);
}

// Fires the sizing event and builds an HTML hint such as cw=<b>85</b>. The event fires even with
// HintShowSizing off, and nothing happens when no line is being sized.
void TGridMouseMove::ShowSizingHint(int X, int Y) {
  std::string text;
  TPoint at;
  if (G.FSizingFixed || G.FSizingFixedR) {
    // A fixed column or row reports where its line is, at the corner cell.
    const int line = G.FSizingFixed ? G.FSizeFixedX : G.FSizeFixedY;
    if (G.FSizingFixed && G.OnColumnSizing) G.OnColumnSizing(&G, 0, line);
    if (!G.FSizingFixed && G.OnRowSizing) G.OnRowSizing(&G, 0, line);
    text = (G.FSizingFixed ? "cw=<b>" : "rh=<b>") + std::to_string(line) + "</b>";
    const TRect cr = G.CellRect(0, 0);
    at = TPoint{cr.Left, cr.Top};
  } else if (G.GridState() == gsColSizing && G.FSizingCol >= 0) {
    // Outwards is leftwards when the columns run right to left.
    const int w = G.FSizingColWidth + G.MirrorColX(X) - G.MirrorColX(G.FSizingPressX);
    if (G.OnColumnSizing) G.OnColumnSizing(&G, G.FSizingCol, w);
    text = "cw=<b>" + std::to_string(w) + "</b>";
    const TRect cr = G.CellRect(G.FSizingCol, 0);
    at = TPoint{cr.Left, cr.Top};
  } else if (G.GridState() == gsRowSizing && G.FSizingRow >= 0) {
    // For example, height 20 pressed at Y 100 and now at 108 gives 28.
    const int h = G.FSizingRowHeight + Y - G.FSizingPressY;
    if (G.OnRowSizing) G.OnRowSizing(&G, G.FSizingRow, h);
    text = "rh=<b>" + std::to_string(h) + "</b>";
    const TRect cr = G.CellRect(0, G.FSizingRow);
    at = TPoint{cr.Left, cr.Top};
  } else {
    return;
  }
  if (!G.HintShowSizing) return;
  // The hint window is created on first use and reused on later moves.
  if (!G.FScrollHintWnd) G.FScrollHintWnd = std::make_unique<THTMLHintWindow>();
  // Only Right and Bottom of the computed rectangle are used, as the hint's size at the cell's
  // screen corner.
  const TRect need = G.FScrollHintWnd->CalcHintRect(200, text, nullptr);
  G.FScrollHintWnd->SetColor(G.HintColor());
  const TPoint sp = G.ClientToScreen(at);
  G.FScrollHintWnd->ActivateHint(Rect(sp.X, sp.Y, sp.X + need.Right, sp.Y + need.Bottom), text);
  G.FScrollHintShow = true;
}

void TGridMouseMove::CloseSizingHint() {
  // Hides the window but keeps it for the next sizing hint.
  if (G.FScrollHintWnd) G.FScrollHintWnd->SetVisible(false);
  G.FScrollHintShow = false;
}
