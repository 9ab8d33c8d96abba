/*
 * Draws and drives the thin scroll bar that sits inside the grid. The bar keeps no scroll state of
 * its own apart from where a drag started: each reading (line counts, first line, sizes) comes
 * fresh from the parent grid through Read, ThumbOffset and TrackLength. GetThumb maps the scrolled
 * lines onto the track that lies between the fixed lines and the footers, and Paint draws that
 * thumb as a flat rectangle in the bar's colour. The mouse handlers page the grid by one view when
 * the click lands beside the thumb, and follow a drag on the thumb, by writing TopRow or LeftCol.
 * Without an extended-grid parent the geometry is zero and the handlers return early.
 */
#include "controls/grid/input/thin_scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "controls/grid/ex_string_grid.h"

// With csCaptureMouse, a drag started on the thumb keeps getting moves and the release even after
// the pointer leaves the bar.
TScrollControl::TScrollControl(TWinControl* AParent) : TCustomControl(AParent) {
  TCustomControl::SetColor(clSilver);
  ControlStyle = csCaptureMouse;
}

void TScrollControl::SetColor(TColor c) {
  if (c == Color()) return;
  TCustomControl::SetColor(c);
}

TExStringGrid* TScrollControl::GetGrid() const { return dynamic_cast<TExStringGrid*>(Parent()); }

TScrollControl::Terms TScrollControl::Read() const {
  Terms t;
  const TExStringGrid* g = GetGrid();
  if (!g) return t;
  // The fields fill in order count, fixed, visible, first, extent, so the same arithmetic serves
  // both directions.
  if (Direction == sdVertical) t = {g->RowCount(), g->FixedRows(), g->VisibleRowCount(), g->TopRow(), Height()};
  else t = {g->ColCount(), g->FixedCols(), g->VisibleColCount(), g->LeftCol(), Width()};
  return t;
}

int TScrollControl::ThumbOffset() const {
  const TExStringGrid* g = GetGrid();
  if (!g) return 0;
  int sum = 0;
  if (Direction == sdVertical)
    for (int r = 0; r < g->FixedRows(); ++r) sum += g->RowHeights(r);
  else
    for (int c = 0; c < g->FixedCols(); ++c) sum += g->ColWidths(c);
  return sum;
}

int TScrollControl::TrackLength() const {
  const TExStringGrid* g = GetGrid();
  if (!g) return 0;
  int len = (Direction == sdVertical ? Height() : Width()) - ThumbOffset();
  if (Direction == sdVertical)
    for (int r = g->RowCount() - g->FixedFooters(); r < g->RowCount(); ++r) len -= g->RowHeights(r);
  else
    for (int c = g->ColCount() - g->FixedRightCols(); c < g->ColCount(); ++c) len -= g->ColWidths(c);
  return len;
}

// Example: 100 rows, 1 fixed, 20 visible, TopRow 41, a track of 400 starting at offset 20 gives c
// 0.2 and b 40/99, so the position is 20+162=182 and the size is 80. The size is never below 20,
// and a thumb that would run past the extent is pulled back inside it.
void TScrollControl::GetThumb(int& Position, int& Size) const {
  Position = Size = 0;
  const Terms t = Read();
  if (!GetGrid() || t.count <= 0 || t.count == t.fixed) return;
  const double T = TrackLength();
  const double c = double(t.visible) / t.count, b = double(t.first - t.fixed) / (t.count - t.fixed);
  Position = ThumbOffset() + int(std::lrint(T * b));
  Size = std::max(20, int(std::lrint(T * c)));
  if (Position + Size > t.extent) Position = t.extent - Size;
}

void TScrollControl::Paint() {
  const Terms t = Read();
  // Nothing is drawn while every scrollable line fits in the view.
  if (!GetGrid() || t.visible >= t.count - t.fixed) return;
  int pos = 0, size = 0;
  GetThumb(pos, size);
  TCanvas& c = Canvas();
  c.Pen.Color = Color();
  c.Brush.Color = Color();
  c.Brush.Style = bsSolid;
  if (Direction == sdVertical) c.Rectangle(0, pos, ScrollWidth, pos + size);
  else c.Rectangle(pos, 0, pos + size, ScrollWidth);
}

void TScrollControl::SetFirst(int Value) {
  TExStringGrid* g = GetGrid();
  if (Direction == sdVertical) g->SetTopRow(Value);
  else g->SetLeftCol(Value);
}

void TScrollControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (!GetGrid()) return;
  const Terms t = Read();
  const int p = Direction == sdVertical ? Y : X;
  int pos = 0, size = 0;
  GetThumb(pos, size);
  // A click before the thumb pages back one view but stops at the first normal line; a click after
  // it pages forward but stops at the last full view; a click on it records where the drag starts.
  if (p < pos) {
    SetFirst(std::max(t.fixed, t.first - t.visible));
  } else if (p > pos + size) {
    SetFirst(std::min(t.first + t.visible, t.count - t.visible));
  } else {
    FDownOnScroller = true;
    FDownPos = p;
    FDownRow = t.first;
  }
}

void TScrollControl::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const TExStringGrid* g = GetGrid();
  if (!FDownOnScroller || !g) return;
  const Terms t = Read();
  const int p = Direction == sdVertical ? Y : X;
  // The drag span is the bar's extent less the first line's size.
  const int span = t.extent - (Direction == sdVertical ? g->RowHeights(0) : g->ColWidths(0));
  // A bar no longer than the first row has no room to drag in.
  if (span <= 0) return;
  // Lines move in proportion to the pointer's travel. For example, 60 pixels over a span of 400
  // with 100 rows gives 15 lines from the row held at the press, clamped between the fixed lines
  // and the last full view.
  const int n = int(std::lrint(double(p - FDownPos) / span * t.count));
  SetFirst(std::max(t.fixed, std::min(n + FDownRow, t.count - t.visible)));
}

void TScrollControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // Any button release ends the drag, whichever button it is.
  FDownOnScroller = false;
}
