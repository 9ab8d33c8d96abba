// The mouse wheel (moving the current row or scrolling, Ctrl zooms), Zoom,
// and the middle-button panning that moves the cell while the pointer stays
// away from where the press was.
#include <algorithm>
#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/form.h"

namespace {
// The pointer moves nothing within this many pixels of the pan's start.
constexpr int kPanDeadZone = 5;
constexpr int kPanInterval = 10;
}  // namespace

bool TExStringGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (wheelpan) return TBaseGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
  // A parent that claims the wheel sends it the framework's way.
  if (TForm* form = ParentForm(); form && form->OnMouseWheel) {
    bool handled = false;
    form->OnMouseWheel(form, Shift, WheelDelta, MousePos, handled);
    if (handled) return TBaseGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
  }
  const bool down = WheelDelta < 0;
  if ((Shift & ssCtrl) && IntelliZoom) {
    Zoom(down ? wheelscrl : -wheelscrl);
    AutoSizeCells(true, 4, 4);
    return true;
  }
  if (!EnableWheel || (FixedRowAlways && RowCount() == 1)) return true;
  const TGridRect before = Selection();
  const int step = FMouseActions->WheelIncrement() > 0 ? FMouseActions->WheelIncrement() : wheelscrl;
  const bool moveSel = FMouseActions->WheelAction() == waMoveSelection;
  int newRow = Row();
  if (moveSel) {
    newRow = down ? Row() + step : Row() - step;
  } else if (down) {
    if (RowCount() - VisibleRowCount() > TopRow() && TopRow() + step >= FixedRows())
      SetTopRow(TopRow() + step);
  } else {
    int s = step;
    if (TopRow() - s < FixedRows()) s = TopRow() - FixedRows();
    if (TopRow() > FixedRows() && TopRow() - s >= FixedRows()) SetTopRow(TopRow() - s);
  }
  newRow = std::clamp(newRow, FixedRows(), std::max(FixedRows(), RowCount() - FixedFooters() - 1));
  if (Col() > ColCount() - 1 && Row() > RowCount() - 1) FocusCell(ColCount() - 1, RowCount() - 1);
  if (Col() > ColCount() - 1 || Col() < FixedCols())
    TBaseGrid::MoveColRow(std::clamp(Col(), FixedCols(), ColCount() - 1), Row(), false, false);
  const int left = LeftCol();
  int moved = 0;
  if (newRow >= 0 && newRow < RowCount()) {
    StartUpdate();
    if (FMouseActions->DisjunctRowSelect() && moveSel) ClearRowSelect();
    moved = newRow - Row();
    if (moveSel) SetRow(newRow);
    if (Row() != newRow) {
      // A refused move goes half the way (to the even neighbour on a tie).
      const int half = int(std::nearbyint((newRow - Row()) / 2.0));
      SetRow(Row() + half);
      if (TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
    }
    if (Options().Contains(goRowSelect) && Navigation().KeepHorizScroll()) SetLeftCol(left);
    ResetUpdate();
    Invalidate();
  }
  bool handled = true;
  DoWheelScrolled(moved, handled);
  if ((FMouseActions->WheelIncrement() != 0 || FMouseActions->DisjunctRowSelect()) && handled) {
    bool h = false;
    const TPoint screen = ClientToScreen(MousePos);
    if (down && OnMouseWheelDown) OnMouseWheelDown(this, Shift, screen, h);
    if (!down && OnMouseWheelUp) OnMouseWheelUp(this, Shift, screen, h);
  }
  const TGridRect s = Selection();
  if (!(s == before)) DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  if (SearchFooter().Visible() && TopRow() == RowCount() - VisibleRowCount()) ScrollAboveSearchFooter();
  return true;
}

bool TExStringGrid::HandleWheelStep(bool Down, TShiftState Shift, TPoint MousePos) {
  if (FMouseActions->WheelAction() == waScroll || !EnableWheel) {
    bool handled = false;
    if (Down && OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
    if (!Down && OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
  }
  const bool direct = FMouseActions->DirectEdit();
  FMouseActions->SetDirectEdit(false);
  bool result = true;
  if (Options().Contains(goRowSelect) && Navigation().KeepHorizScroll()) {
    StartUpdate();
    const int left = LeftCol();
    result = Down ? TBaseGrid::DoMouseWheelDown(Shift, MousePos) : TBaseGrid::DoMouseWheelUp(Shift, MousePos);
    SetLeftCol(left);
    ResetUpdate();
  } else {
    const bool editing = FEdit.EditMode;
    if (Down) result = TBaseGrid::DoMouseWheelDown(Shift, MousePos);
    else if (Row() < RowCount() && Col() < ColCount()) result = TBaseGrid::DoMouseWheelUp(Shift, MousePos);
    if (editing && CanFocus()) SetFocus();
  }
  FMouseActions->SetDirectEdit(direct);
  return result;
}

bool TExStringGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return HandleWheelStep(true, Shift, MousePos);
}

bool TExStringGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return HandleWheelStep(false, Shift, MousePos);
}

void TExStringGrid::Zoom(int x) {
  if (ZoomFactor() + x < -10 || ZoomFactor() + x > 10) return;
  FScrollLock = true;
  SetZoomFactor(ZoomFactor() + x);
  // Sizes change by the step, and hidden (zero-size) lines stay hidden.
  for (int c = 0; c < ColCount(); ++c)
    if (ColWidths(c) > 0 && ColWidths(c) + x > 0) SetColWidths(c, ColWidths(c) + x);
  for (int r = 0; r < RowCount(); ++r)
    if (RowHeights(r) > 0 && RowHeights(r) + x > 0) SetRowHeights(r, RowHeights(r) + x);
  FScrollLock = false;
  if (ScrollProportional()) {
    UpdateVertScrollProportional();
    UpdateHorzScrollProportional();
  }
}

void TExStringGrid::Select() { SelectCell(Col(), Row()); }

// ---- panning ----

void TExStringGrid::StartPanning(int X, int Y) {
  prevcurs = Cursor();
  FPanCursor = 8000;
  SetCursor(crSizeAll);
  wheelpan = true;
  SetTimer(kPanTimerID, kPanInterval);
  wheelpanpos = TPoint{X, Y};
  FPanPointer = wheelpanpos;
  SetMouseCapture(true);
  SetShowHint(false);
  InvalidateRect(Rect(wheelpanpos.X, wheelpanpos.Y, wheelpanpos.X + 32, wheelpanpos.Y + 32));
}

void TExStringGrid::StopPanning() {
  SetMouseCapture(false);
  KillTimer(kPanTimerID);
  SetCursor(prevcurs);
  // Hints come back on, whatever they were before.
  SetShowHint(true);
  wheelpan = false;
  InvalidateRect(Rect(wheelpanpos.X, wheelpanpos.Y, wheelpanpos.X + 32, wheelpanpos.Y + 32));
}

void TExStringGrid::PanStep() {
  const TGridRect before = Selection();
  const TPoint p = FPanPointer;
  int dx = p.X < wheelpanpos.X - kPanDeadZone ? -1 : p.X > wheelpanpos.X + kPanDeadZone ? 1 : 0;
  int dy = p.Y < wheelpanpos.Y - kPanDeadZone ? -1 : p.Y > wheelpanpos.Y + kPanDeadZone ? 1 : 0;
  if (IntelliPan == ipHorizontal) dy = 0;
  if (IntelliPan == ipVertical) dx = 0;
  static const int kCursors[3][3] = {{8006, 8004, 8005}, {8002, 8000, 8003}, {8008, 8001, 8007}};
  FPanCursor = kCursors[dy + 1][dx + 1];
  // The current cell first goes back among the normal cells.
  const int lastRow = RowCount() - FixedFooters() - 1, lastCol = ColCount() - FixedRightCols() - 1;
  int c = std::clamp(Col(), FixedCols(), std::max(FixedCols(), lastCol));
  int r = std::clamp(Row(), FixedRows(), std::max(FixedRows(), lastRow));
  if (c != Col() || r != Row()) TBaseGrid::MoveColRow(c, r, true, false);
  if (FMouseActions->WheelAction() == waMoveSelection) {
    if (dx < 0 && Col() > FixedCols()) SetCol(Col() - 1);
    if (dx > 0 && Col() < lastCol) SetCol(Col() + 1);
    if (dy < 0 && Row() > FixedRows()) SetRow(Row() - 1);
    if (dy > 0 && Row() < lastRow) SetRow(Row() + 1);
  } else {
    if (dx < 0 && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
    if (dx > 0 && LeftCol() < ColCount() - VisibleColCount()) SetLeftCol(LeftCol() + 1);
    if (dy < 0 && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
    if (dy > 0 && TopRow() < RowCount() - VisibleRowCount()) SetTopRow(TopRow() + 1);
  }
  const TGridRect s = Selection();
  if (!(s == before)) DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
}
