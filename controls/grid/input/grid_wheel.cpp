// The wheel steps, zooming and middle-button panning.
#include "controls/grid/input/grid_wheel.h"

#include <algorithm>
#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_cursors.h"
#include "platform/ui/form.h"

namespace {
// The pointer moves nothing within this many pixels of the pan's start.
constexpr int kPanDeadZone = 5;
// The pan timer's interval, as passed to SetTimer.
constexpr int kPanInterval = 10;
}  // namespace

bool TGridWheel::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // While a pan runs, the wheel goes to the framework unchanged.
  if (G.Panning()) return G.TBaseGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
  // A parent that claims the wheel sends it the framework's way.
  if (TForm* form = G.ParentForm(); form && form->OnMouseWheel) {
    bool handled = false;
    form->OnMouseWheel(form, Shift, WheelDelta, MousePos, handled);
    // Only a handler that sets handled diverts the wheel; otherwise the grid's own handling goes
    // on.
    if (handled) return G.TBaseGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
  }
  const bool down = WheelDelta < 0;
  // With Ctrl and IntelliZoom, a notch down grows the sizes by FLines and a notch up shrinks them;
  // the cells are then auto-sized.
  if ((Shift & ssCtrl) && G.IntelliZoom) {
    Zoom(down ? FLines : -FLines);
    G.AutoSizeCells(true, 4, 4);
    return true;
  }
  // With the wheel off, or only a single fixed row, the notch is consumed and nothing moves.
  if (!G.EnableWheel || (G.FixedRowAlways && G.RowCount() == 1)) return true;
  const TGridRect before = G.Selection();
  TMouseActions& ma = G.MouseActions();
  // A positive WheelIncrement overrides the lines per notch; 0 falls back to FLines.
  const int step = ma.WheelIncrement() > 0 ? ma.WheelIncrement() : FLines;
  const bool moveSel = ma.WheelAction() == waMoveSelection;
  int newRow = G.Row();
  if (moveSel) {
    newRow = down ? G.Row() + step : G.Row() - step;
  } else if (down) {
    // Scrolling down happens only while rows remain below the view.
    if (G.RowCount() - G.VisibleRowCount() > G.TopRow() && G.TopRow() + step >= G.FixedRows())
      G.SetTopRow(G.TopRow() + step);
  } else {
    // Scrolling up is cut so that TopRow stops at the first normal row: TopRow 4 with FixedRows 1
    // and step 5 becomes step 3, leaving TopRow at 1.
    int s = step;
    if (G.TopRow() - s < G.FixedRows()) s = G.TopRow() - G.FixedRows();
    if (G.TopRow() > G.FixedRows() && G.TopRow() - s >= G.FixedRows()) G.SetTopRow(G.TopRow() - s);
  }
  // The target stays among the normal rows above the footers: with 1 fixed row, 20 rows and 2
  // footers, the range is 1..17. In scroll mode newRow stays at Row unless it gets clamped.
  newRow = std::clamp(newRow, G.FixedRows(), std::max(G.FixedRows(), G.RowCount() - G.FixedFooters() - 1));
  // A current cell left outside the grid, for example after lines were removed, is brought back
  // inside first.
  if (G.Col() > G.ColCount() - 1 && G.Row() > G.RowCount() - 1)
    G.FocusCell(G.ColCount() - 1, G.RowCount() - 1);
  if (G.Col() > G.ColCount() - 1 || G.Col() < G.FixedCols())
    G.TBaseGrid::MoveColRow(std::clamp(G.Col(), G.FixedCols(), G.ColCount() - 1), G.Row(), false, false);
  const int left = G.LeftCol();
  int moved = 0;
  if (newRow >= 0 && newRow < G.RowCount()) {
    G.StartUpdate();
    // The old disjunct rows are cleared so that moving does not leave them selected.
    if (ma.DisjunctRowSelect() && moveSel) G.ClearRowSelect();
    // moved is the requested distance, taken before any refusal.
    moved = newRow - G.Row();
    if (moveSel) G.SetRow(newRow);
    // If SetRow refuses the row, half the distance is tried: a refused move from 5 to 8 goes to 7,
    // since 1.5 rounds to 2, and the view steps up one row.
    if (G.Row() != newRow) {
      // A refused move goes half the way (to the even neighbour on a tie).
      const int half = int(std::nearbyint((newRow - G.Row()) / 2.0));
      G.SetRow(G.Row() + half);
      if (G.TopRow() > G.FixedRows()) G.SetTopRow(G.TopRow() - 1);
    }
    if (G.Options().Contains(goRowSelect) && G.Navigation().KeepHorizScroll()) G.SetLeftCol(left);
    G.ResetUpdate();
    G.Invalidate();
  }
  bool handled = true;
  // WheelScrolled can clear handled, which keeps the wheel events below from firing. Those events
  // get screen coordinates.
  H.WheelScrolled(moved, handled);
  if ((ma.WheelIncrement() != 0 || ma.DisjunctRowSelect()) && handled) {
    bool h = false;
    const TPoint screen = G.ClientToScreen(MousePos);
    if (down && G.OnMouseWheelDown) G.OnMouseWheelDown(&G, Shift, screen, h);
    if (!down && G.OnMouseWheelUp) G.OnMouseWheelUp(&G, Shift, screen, h);
  }
  const TGridRect s = G.Selection();
  if (!(s == before)) G.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  // With the search footer shown and the view at its last rows, ScrollAboveSearchFooter is called.
  if (G.SearchFooter().Visible() && G.TopRow() == G.RowCount() - G.VisibleRowCount())
    G.ScrollAboveSearchFooter();
  return true;
}

bool TGridWheel::WheelStep(bool Down, TShiftState Shift, TPoint MousePos) {
  TMouseActions& ma = G.MouseActions();
  // In scroll mode, or with the wheel off, the framework step is skipped. Only the user's events
  // run, and their handled flag becomes the result.
  if (ma.WheelAction() == waScroll || !G.EnableWheel) {
    bool handled = false;
    if (Down && G.OnMouseWheelDown) G.OnMouseWheelDown(&G, Shift, MousePos, handled);
    if (!Down && G.OnMouseWheelUp) G.OnMouseWheelUp(&G, Shift, MousePos, handled);
    return handled;
  }
  const bool direct = ma.DirectEdit();
  // DirectEdit is off during the framework step and is put back afterwards.
  ma.SetDirectEdit(false);
  bool result = true;
  // With row selection and KeepHorizScroll, the left column is restored inside one update, so the
  // view does not shift sideways.
  if (G.Options().Contains(goRowSelect) && G.Navigation().KeepHorizScroll()) {
    G.StartUpdate();
    const int left = G.LeftCol();
    result = Down ? H.WheelDefaultStep(true, Shift, MousePos) : H.WheelDefaultStep(false, Shift, MousePos);
    G.SetLeftCol(left);
    G.ResetUpdate();
  } else {
    const bool editing = G.EditCycleOpen();
    if (Down) result = H.WheelDefaultStep(true, Shift, MousePos);
    else if (G.Row() < G.RowCount() && G.Col() < G.ColCount())
      result = H.WheelDefaultStep(false, Shift, MousePos);
    // If an edit cycle was open before the step, focus returns to the grid when it can take it.
    if (editing && G.CanFocus()) G.SetFocus();
  }
  ma.SetDirectEdit(direct);
  return result;
}

void TGridWheel::Zoom(int x) {
  // ZoomFactor stays within -10..10, and a notch that would leave that range changes nothing.
  if (G.ZoomFactor() + x < -10 || G.ZoomFactor() + x > 10) return;
  G.SetZoomFactor(G.ZoomFactor() + x);
  // Sizes change by the step, and hidden (zero-size) lines stay hidden.
  for (int c = 0; c < G.ColCount(); ++c)
    if (G.ColWidths(c) > 0 && G.ColWidths(c) + x > 0) G.SetColWidths(c, G.ColWidths(c) + x);
  for (int r = 0; r < G.RowCount(); ++r)
    if (G.RowHeights(r) > 0 && G.RowHeights(r) + x > 0) G.SetRowHeights(r, G.RowHeights(r) + x);
  // Proportional thumbs are recomputed so they match the new sizes.
  if (G.ScrollProportional()) {
    G.UpdateVertScrollProportional();
    G.UpdateHorzScrollProportional();
  }
}

// ---- panning ----

void TGridWheel::StartPanning(int X, int Y) {
  // The cursor in use is kept so StopPanning can restore it.
  FCursorBefore = G.Cursor();
  FPanCursor = kPanCursorNeutral;
  G.SetCursor(GridCursor(FPanCursor));
  H.WheelSetPanning(true);
  G.SetTimer(TExStringGrid::kPanTimerID, kPanInterval);
  FPanStart = TPoint{X, Y};
  // The pointer starts at the press point, so the first step falls in the dead zone and moves
  // nothing.
  H.WheelPanPointer() = FPanStart;
  // Mouse capture keeps moves reaching the grid when the pointer leaves it.
  G.SetMouseCapture(true);
  G.SetShowHint(false);
  InvalidatePanMark();
}

void TGridWheel::StopPanning() {
  G.SetMouseCapture(false);
  G.KillTimer(TExStringGrid::kPanTimerID);
  G.SetCursor(FCursorBefore);
  // Hints come back on, whatever they were before.
  G.SetShowHint(true);
  H.WheelSetPanning(false);
  InvalidatePanMark();
}

void TGridWheel::InvalidatePanMark() {
  const TPoint p = FPanStart;
  G.InvalidateRect(Rect(p.X, p.Y, p.X + 32, p.Y + 32));
}

void TGridWheel::PaintPanMark() {
  if (!G.Panning()) return;
  const auto pan = G.IntelliPan;
  // The mark is drawn at the start point; IntelliPan decides which of its directions are shown.
  DrawPanMark(G.Canvas(), FPanStart, pan != TExStringGrid::ipVertical, pan != TExStringGrid::ipHorizontal);
}

void TGridWheel::PanStep() {
  const TGridRect before = G.Selection();
  const TPoint p = H.WheelPanPointer();
  const TPoint at = FPanStart;
  // Each axis gives -1, 0 or 1. With the start at X 100, a pointer at 103 gives 0 and one at 106
  // gives 1.
  int dx = p.X < at.X - kPanDeadZone ? -1 : p.X > at.X + kPanDeadZone ? 1 : 0;
  int dy = p.Y < at.Y - kPanDeadZone ? -1 : p.Y > at.Y + kPanDeadZone ? 1 : 0;
  if (G.IntelliPan == TExStringGrid::ipHorizontal) dy = 0;
  if (G.IntelliPan == TExStringGrid::ipVertical) dx = 0;
  FPanCursor = PanCursorId(dx, dy);
  // The current cell first goes back among the normal cells.
  const int lastRow = G.RowCount() - G.FixedFooters() - 1, lastCol = G.ColCount() - G.FixedRightCols() - 1;
  // The max guards grids that have no normal lines, where the clamp range would otherwise be
  // reversed.
  int c = std::clamp(G.Col(), G.FixedCols(), std::max(G.FixedCols(), lastCol));
  int r = std::clamp(G.Row(), G.FixedRows(), std::max(G.FixedRows(), lastRow));
  if (c != G.Col() || r != G.Row()) G.TBaseGrid::MoveColRow(c, r, true, false);
  // Each step moves one line per axis: the current cell in move-selection mode, or else the view
  // while lines remain beyond it.
  if (G.MouseActions().WheelAction() == waMoveSelection) {
    if (dx < 0 && G.Col() > G.FixedCols()) G.SetCol(G.Col() - 1);
    if (dx > 0 && G.Col() < lastCol) G.SetCol(G.Col() + 1);
    if (dy < 0 && G.Row() > G.FixedRows()) G.SetRow(G.Row() - 1);
    if (dy > 0 && G.Row() < lastRow) G.SetRow(G.Row() + 1);
  } else {
    if (dx < 0 && G.LeftCol() > G.FixedCols()) G.SetLeftCol(G.LeftCol() - 1);
    if (dx > 0 && G.LeftCol() < G.ColCount() - G.VisibleColCount()) G.SetLeftCol(G.LeftCol() + 1);
    if (dy < 0 && G.TopRow() > G.FixedRows()) G.SetTopRow(G.TopRow() - 1);
    if (dy > 0 && G.TopRow() < G.RowCount() - G.VisibleRowCount()) G.SetTopRow(G.TopRow() + 1);
  }
  G.SetCursor(GridCursor(FPanCursor));
  // The mark stays over the cells that moved under it.
  InvalidatePanMark();
  const TGridRect s = G.Selection();
  // Selection listeners hear only of real changes, checked against the rectangle from before the
  // step.
  if (!(s == before)) G.DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
}
