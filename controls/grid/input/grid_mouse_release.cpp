// The grid's mouse release: the pushed cell button, the fixed cells', the
// selection's and the enhanced move's release steps, the disjunct cell list
// and the sort on a release in the sort row.
#include "controls/grid/input/grid_mouse_release.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_clicks.h"
#include "controls/grid/input/grid_enh_move.h"
#include "controls/grid/input/grid_fixed_mouse.h"
#include "controls/grid/input/grid_mouse_move.h"
#include "controls/grid/input/grid_mouse_select.h"

void TGridMouseRelease::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TGridRect old = G.Selection();
  const TGridState state = G.GridState();
  TGridPress& press = H.ReleaseRecord();
  // The press row is read and reset, so each press can lead to at most one sort.
  const int pressRow = press.PressRow;
  press.PressRow = -1;
  H.ReleaseFormControlButton();
  H.ReleaseResetColMoved();
  // The next press starts from the normal select mode.
  Move.SetSelectMode(TExStringGrid::msNormal);
  const bool fixedSized = Fixed.FixedRelease(X, Y);
  if (G.HintShowSizing) Move.CloseSizingHint();
  // The release after a title border double-click ends there: no click, no sort.
  const bool afterBorderDblClick = Button == mbLeft && H.ReleaseTakeBorderDblClick();
  if (press.PushedCellButton.X >= 0) {
    // The button clicks when the release is over the cell it was pushed in.
    const TGridCoord p = press.PushedCellButton;
    press.PushedCellButton = TGridCoord{-1, -1};
    G.PushButton(p.X, p.Y, false);
    G.SetMouseCapture(false);
    int c = -1, r = -1;
    G.MouseToCell(X, Y, c, r);
    // A fixed cell pushed as a button clicks wherever over the cells it is released.
    const bool fixedPushed = (G.FixedAsButtons() && p.X < G.FixedCols()) || p.Y < G.FixedRows();
    if (c >= 0 && r >= 0) {
      const TGridCoord b = G.BaseCell(c, r);
      const int brc = G.DisplToRealCol(b.X);
      if (G.HasExpand(brc, b.Y)) {
        const TRect er = G.GetExpandButtonRect(b.X, b.Y);
        const bool inside = X >= er.Left && X < er.Right && Y >= er.Top && Y < er.Bottom;
        // The expand button toggles when the release is over it, or anywhere over the cells for a
        // pushed fixed cell.
        if (inside || fixedPushed) {
          const int prc = G.DisplToRealCol(p.X);
          G.DoExpandClick(prc, p.Y, G.ToggleExpand(prc, p.Y));
        }
      } else if ((c == p.X && r == p.Y) || fixedPushed) {
        G.DoButtonClick(G.DisplToRealCol(p.X), p.Y);
      }
    }
  }
  // A release on a cell or expand button ends the release here, after that button's own handling
  // above.
  if (Button == mbLeft && EndsOnCellButton(X, Y)) {
    press.DoOnClick = false;
    return;
  }
  // Runs before DoOnClick is cleared, so the click logic still sees the flag the press set.
  if (Button == mbLeft) TGridClicks(G).ReleaseClick(X, Y, state, fixedSized);
  press.DoOnClick = false;
  bool deselected = false, moved = false;
  if (Button == mbLeft) {
    Enhanced.HideArrows();
    // The selection part can end the release here; Drop reports whether a row or column move took
    // place.
    if (!Select.SelectionReleaseBefore(Shift, X, Y, deselected)) return;
    int c = -1, r = -1;
    G.MouseToCell(X, Y, c, r);
    moved = Enhanced.Drop(c, r);
  } else if (Button == mbRight && Enhanced.Running()) {
    // No popup menu over a running move.
    return;
  }
  // Stops when OnSelectCell refused the released cell.
  if (Button == mbLeft && G.MouseActions().DisjunctCellSelect() && !DisjunctCellRelease(Shift, X, Y)) return;
  H.ReleaseSizing(Button, Shift, X, Y);
  if (deselected) H.ReleaseNoSelectionChange();
  if (Button == mbLeft) Select.SelectionResizeRelease();
  Fixed.RepaintPressedTitle(X, Y);
  if (Button == mbLeft) G.FilterDropDownMouseUp(X, Y);
  if (Button == mbLeft) TGridClicks(G).CheckMouseUpEvents(X, Y);
  // Sorting needs a plain left release: no border double-click, no line sizing, no row or column
  // move, no fixed sizing and no drop-down button, with the press in a row.
  if (Button == mbLeft && !afterBorderDblClick && state != gsColSizing && state != gsRowSizing && !moved &&
      !((state == gsColMoving || state == gsRowMoving) && !G.EnhRowColMove) && pressRow >= 0 &&
      !H.ReleaseColMoved() && !fixedSized && !Fixed.OnFixedDropDownButton(X, Y))
    SortOnRelease(X, Y, Shift, pressRow);
  const TGridRect s = G.Selection();
  // A change the press made is reported with the release, as one the release made.
  if (!(s == old) || (Button == mbLeft && !(s == press.PressSelection))) {
    press.PressSelection = s;
    G.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  }
}

bool TGridMouseRelease::EndsOnCellButton(int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const int rc = G.DisplToRealCol(c);
  const auto inside = [&](const TRect& R) {
    return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
  };
  return (G.HasButton(rc, r) && inside(G.GetCellGraphicRect(c, r))) ||
         (G.HasExpand(rc, r) && inside(G.GetExpandButtonRect(c, r)));
}

// Returns false only when OnSelectCell refuses the cell; a release off the cells changes nothing.
bool TGridMouseRelease::DisjunctCellRelease(TShiftState Shift, int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return true;
  const TGridCoord b = G.BaseCell(c, r);
  const bool fixed = b.X < G.FixedCols() || b.Y < G.FixedRows() || G.IsFixed(b.X, b.Y);
  if (!fixed) {
    bool allow = true;
    if (G.OnSelectCell) G.OnSelectCell(&G, b.X, b.Y, allow);
    if (!allow) return false;
    if (Shift & ssShift) {
      // Shift adds the cell under the pointer, Ctrl toggles the base cell, and a plain release
      // leaves only the base cell in the list.
      H.ReleaseCellSelection().Set(c, r, true);
    } else if (Shift & ssCtrl) {
      H.ReleaseCellSelection().Set(b.X, b.Y, !H.ReleaseCellSelection().Has(b.X, b.Y));
    } else {
      H.ReleaseCellSelection().Clear();
      H.ReleaseCellSelection().Set(b.X, b.Y, true);
    }
  } else if (!(Shift & ssCtrl)) {
    H.ReleaseCellSelection().Clear();
  }
  // A dragged range joins the list.
  const TGridRect s = G.Selection();
  // Min and max let a range dragged in any direction join the list. The base cell is skipped so
  // that a Ctrl toggle-off stays off: a range from columns 2 to 4 in row 1, released at column 4,
  // adds columns 2 and 3.
  if (s.Left != s.Right || s.Top != s.Bottom)
    for (int y = std::min(s.Top, s.Bottom); y <= std::max(s.Top, s.Bottom); ++y)
      for (int x = std::min(s.Left, s.Right); x <= std::max(s.Left, s.Right); ++x)
        if ((x != b.X || y != b.Y) && !H.ReleaseCellSelection().Has(x, y)) H.ReleaseCellSelection().Set(x, y, true);
  G.Invalidate();
  return true;
}

void TGridMouseRelease::SortOnRelease(int X, int Y, TShiftState Shift, int PressRow) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return;
  // Releases in fixed columns sort only when SortSettings.FixedCols allows it.
  if (c < G.FixedCols() && !G.SortSettings.FixedCols) return;
  const TSortSettings& ss = G.SortSettings;
  // Both the press and the release must be in the sort row, there must be fixed rows, sorting must
  // be shown and the grid must have more than 2 rows.
  if (ss.Row() != r || ss.Row() != PressRow || G.FixedRows() == 0 || !ss.Show || G.RowCount() <= 2) return;
  // A release on a title's check box never sorts.
  if (G.IsInCheckBox(G.DisplToRealCol(c), r, X, Y)) return;
  G.HeaderClickSort(c, Shift);
}
