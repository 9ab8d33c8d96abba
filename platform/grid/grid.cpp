/*
 * Implements a grid control on a Qt widget, with fixed header cells, scrolled cells, a current
 * cell and selection, scroll bars, sizing and moving by mouse, and an in-place editor. The Axis
 * struct turns one direction's counts, sizes, line width and first scrolled cell into pixel
 * positions. Nearly every geometric query builds a fresh Axis from the grid's members, so changes
 * to sizes or counts take effect on the next query. EnsureLayout caches the bar layout and client
 * size until LayoutChanged marks it dirty or the size changes, and it pushes cell-index ranges
 * into the bars under syncing_bars_. Scroll bar actions become ScrollMessage calls that
 * DefaultScroll turns into a new top-left cell. Cell moves pass through MoveCurrent (asking
 * SelectCell), then MoveColRow, which repaints the changed cells and brings the cell into view.
 */
#include "platform/grid/grid.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

#include "platform/gfx/qt_bridge.h"
#include "platform/ui/qt_glue.h"
#include "platform/grid/draw_state.h"
#include "platform/grid/inplace_edit.h"

namespace {

// Messages for EInvalidGridOperation: a bad index, and a fixed count that would leave no scrolled
// line.
const char* kIndexOutOfRange = "Grid index out of range";
const char* kFixedColTooBig = "Fixed column count must be less than column count";
const char* kFixedRowTooBig = "Fixed row count must be less than row count";

// Edges are half-open, so rectangles that only touch do not overlap: a.Right == b.Left gives
// false.
bool Overlaps(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// A press counts as a sizing grip when it lies fewer than this many pixels from a cell edge, so
// offsets 0 to 3 qualify.
constexpr int kSizingMargin = 4;

}  // namespace

// ---------------------------------------------------------------------------
// Axis geometry: one struct computes the layout of columns or rows.

struct TCustomGrid::Axis {
  // first is the top-left index along this axis, extent is the client pixels available, and line
  // is the grid line width added after every shown cell.
  int count = 0, fixed = 0, first = 0, extent = 0, line = 0;
  int fixed_boundary = 0;  // pixel where the scrolled cells start
  int last_full = -1;      // last scrolled cell that is wholly shown
  int last_partial = -1;   // last scrolled cell that is shown at all
  // Points into the grid's width or height vector; an Axis is built per query and is not kept past
  // the call that made it.
  const std::vector<int>* sizes = nullptr;
  int def = 0;

  // Cells beyond the vector's end take def, so counts larger than the vector still have a size.
  int Size(int i) const {
    return i < int(sizes->size()) ? (*sizes)[size_t(i)] : def;
  }
  // Pixels the cell takes with its line; a negative size hides the cell.
  int Extent(int i) const {
    int s = Size(i);
    return s < 0 ? 0 : s + line;
  }
  // Worked case: extent 100, fixed_boundary 20, every extent 31, first 1. Cell 1 starts at 20 and
  // ends at 51 (full). Cell 2 runs 51 to 82 (full). Cell 3 starts at 82, is partial, and ends at
  // 113. The result is last_full 2, last_partial 3.
  void Compute() {
    int pos = 0;
    for (int i = 0; i < fixed && i < count; ++i) pos += Extent(i);
    fixed_boundary = pos;
    // last_full starts at first even when that cell does not fit wholly, so the page of wholly
    // shown cells is never counted below one. last_partial starts before first, which means no
    // scrolled cell is shown.
    last_full = first;
    last_partial = first - 1;
    int p = fixed_boundary;
    for (int i = first; i < count; ++i) {
      // A cell that starts at or past the extent is not shown at all. This also stops the loop at
      // once when the fixed cells fill the whole extent.
      if (p >= extent) break;
      last_partial = i;
      p += Extent(i);
      if (p <= extent) last_full = i;
    }
    // With first past the last cell, last_full - first + 1 comes out as zero.
    if (first >= count) last_full = first - 1;
  }
  // Start pixel of a shown cell, or -1.
  int Start(int i) const {
    if (i < 0 || i >= count) return -1;
    if (i < fixed) {
      int pos = 0;
      for (int k = 0; k < i; ++k) pos += Extent(k);
      return pos < extent ? pos : -1;
    }
    if (i < first || i > last_partial) return -1;
    int pos = fixed_boundary;
    for (int k = first; k < i; ++k) pos += Extent(k);
    return pos;
  }
  // A pixel inside a cell's trailing line belongs to that cell, and zero-extent cells are never
  // hit. Pixels past the last shown cell give -1.
  int At(int pix) const {
    if (pix < 0 || pix >= extent) return -1;
    int pos = 0;
    for (int i = 0; i < fixed && i < count; ++i) {
      pos += Extent(i);
      if (pix < pos) return i;
    }
    pos = fixed_boundary;
    for (int i = first; i <= last_partial; ++i) {
      pos += Extent(i);
      if (pix < pos) return i;
    }
    return -1;
  }
  // The largest first cell that shows cell i wholly.
  int FirstFor(int i) const {
    int room = extent - fixed_boundary;
    int f = i, used = Extent(i);
    while (f > fixed && used + Extent(f - 1) <= room) {
      --f;
      used += Extent(f);
    }
    return f;
  }
  // The first cell to show so that cell i is wholly shown, moving as little as possible.
  int FirstShowing(int i) const {
    // Fixed cells never scroll, and a wholly shown cell keeps the view. A cell before first
    // becomes first; a cell after the page is brought in at the bottom.
    if (i < fixed || (i >= first && i <= last_full)) return first;
    return i < first ? i : FirstFor(i);
  }
  // The largest first cell that still shows the last cell wholly.
  int MaxFirst() const { return count <= fixed ? fixed : FirstFor(count - 1); }
};

// ---------------------------------------------------------------------------

TCustomGrid::TCustomGrid(TWinControl* AParent) : TCustomControl(AParent) {
  // Initial sizes: each cell takes the default for the initial counts, and the vectors grow or
  // shrink with the counts later.
  QWidget* w = Handle();
  SetColor(clWindow);
  SetTabStop(true);
  // Strong focus lets both Tab and clicks focus the grid. With opaque paint, Qt does not clear the
  // widget first, so Paint fills the dirty area itself.
  w->setFocusPolicy(Qt::StrongFocus);
  w->setAttribute(Qt::WA_OpaquePaintEvent);
  col_widths_.assign(size_t(col_count_), default_col_width_);
  row_heights_.assign(size_t(row_count_), default_row_height_);
  // The bars are children of the grid widget and stay hidden until EnsureLayout places them.
  vbar_ = new QScrollBar(Qt::Vertical, w);
  hbar_ = new QScrollBar(Qt::Horizontal, w);
  // The grid paints only its cells (opaque paint): the corner between the
  // bars is a square of its own in the face colour, as the bars' own surface.
  corner_ = new QWidget(w);
  corner_->setAutoFillBackground(true);
  QPalette face = corner_->palette();
  face.setColor(QPalette::Window, ToQColor(clBtnFace));
  corner_->setPalette(face);
  corner_->hide();
  ConnectBar(vbar_, true);
  ConnectBar(hbar_, false);
  // Last: in a parent already shown the size is handled at once, and that
  // lays out the bars.
  w->resize(320, 120);
}

// The bars do not scroll by themselves: each action becomes a scroll request
// that the grid (or a subclass) handles, ended by scEndScroll.
void TCustomGrid::ConnectBar(QScrollBar* bar, bool vertical) {
  // NoFocus keeps keyboard focus on the grid when a bar is clicked. Without tracking, the bar's
  // value stays put while its slider is dragged; only the grid moves it, in MoveTopLeft.
  bar->hide();
  bar->setFocusPolicy(Qt::NoFocus);
  bar->setTracking(false);
  // Bar values are cell indexes, because EnsureLayout sets the ranges in cells, so v is a
  // first-cell index. syncing_bars_ ignores signals caused by the grid setting the bar itself.
  QObject::connect(bar, &QScrollBar::sliderMoved, SignalContext(this), [this, vertical](int v) {
    if (!syncing_bars_) Guarded([&] { SendScroll(vertical, scTrack, v); });
  });
  QObject::connect(bar, &QScrollBar::sliderReleased, SignalContext(this), [this, bar, vertical] {
    if (syncing_bars_) return;
    // The wanted position is read, then the slider is put back to the current value, so the bar
    // shows a new place only once the grid has moved and set it.
    const int v = bar->sliderPosition();
    bar->setSliderPosition(bar->value());
    Guarded([&] {
      SendScroll(vertical, scPosition, v);
      ScrollMessage(vertical, scEndScroll, 0);
    });
  });
  // While dragging, sliderMoved and sliderReleased handle the bar, so actions are skipped then.
  // Otherwise the slider position already holds the action's target, which is read and then
  // undone.
  QObject::connect(bar, &QScrollBar::actionTriggered, SignalContext(this), [this, bar, vertical](int action) {
    if (syncing_bars_ || bar->isSliderDown()) return;
    const int v = bar->sliderPosition();
    bar->setSliderPosition(bar->value());
    // Any other action, such as a plain move, is sent as scPosition with the target cell.
    TScrollCode code = scPosition;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = scLineDown; break;
      case QAbstractSlider::SliderSingleStepSub: code = scLineUp; break;
      case QAbstractSlider::SliderPageStepAdd: code = scPageDown; break;
      case QAbstractSlider::SliderPageStepSub: code = scPageUp; break;
      case QAbstractSlider::SliderToMinimum: code = scTop; break;
      case QAbstractSlider::SliderToMaximum: code = scBottom; break;
      default: break;
    }
    Guarded([&] {
      SendScroll(vertical, code, v);
      ScrollMessage(vertical, scEndScroll, 0);
    });
  });
}

// Scales a cell index from the lo..hi range of first cells onto 0..kGridScrollMax, with rounding.
// Example: lo 1, hi 11, index 6 gives (5*kGridScrollMax + 5) / 10, which is half the scale. The
// product is taken in long long so large counts cannot overflow int. An empty range gives 0.
int TCustomGrid::ToBarPos(bool vertical, int index) const {
  const Axis a = vertical ? VertAxis() : HorzAxis();
  const int lo = a.fixed, hi = std::max(a.fixed, a.MaxFirst());
  if (hi <= lo) return 0;
  const long long n = (long long)(std::clamp(index, lo, hi) - lo) * kGridScrollMax;
  return int((n + (hi - lo) / 2) / (hi - lo));
}

// The exact cell is published around the call, so DefaultScroll can take it back when several
// cells round to the same bar position. Both values are reset to -1, so positions from other
// callers always go through the scale.
void TCustomGrid::SendScroll(bool vertical, TScrollCode code, int index) {
  exact_index_ = index;
  exact_pos_ = ToBarPos(vertical, index);
  ScrollMessage(vertical, code, exact_pos_);
  exact_index_ = exact_pos_ = -1;
}

// The default sends the message on to DefaultScroll; the bars reach it through SendScroll and
// ScrollMessage.
void TCustomGrid::ScrollMessage(bool Vertical, TScrollCode Code, int Pos) { DefaultScroll(Vertical, Code, Pos); }

void TCustomGrid::DefaultScroll(bool Vertical, TScrollCode Code, int Pos) {
  // lo..hi bounds the first scrolled cell. A page is the count of wholly shown scrolled cells, at
  // least 1. Example: first 5, last_full 12 gives a page of 8.
  const Axis a = Vertical ? VertAxis() : HorzAxis();
  const int lo = a.fixed, hi = std::max(a.fixed, a.MaxFirst());
  const int page = std::max(1, a.last_full - a.first + 1);
  int first = a.first;
  switch (Code) {
    case scLineUp: --first; break;
    case scLineDown: ++first; break;
    case scPageUp: first -= page; break;
    case scPageDown: first += page; break;
    case scTop: first = lo; break;
    case scBottom: first = hi; break;
    case scTrack:
      // Without goThumbTracking a drag does not scroll. The release sends scPosition, which does.
      if (!options_.Contains(goThumbTracking)) return;
      [[fallthrough]];
    case scPosition:
      // A position the bar sent unchanged stands for its exact cell.
      if (Pos == exact_pos_ && exact_index_ >= 0)
        first = exact_index_;
      else
        first = lo + int(((long long)Pos * (hi - lo) + kGridScrollMax / 2) / kGridScrollMax);
      break;
    case scEndScroll: return;
  }
  // Clamping keeps line and page steps inside the range. scLineUp at lo leaves first at lo, and
  // MoveTopLeft then does nothing.
  first = std::clamp(first, lo, hi);
  if (Vertical) MoveTopLeft(top_left_.X, first);
  else MoveTopLeft(first, top_left_.Y);
}

bool TCustomGrid::ScrollBarShown(bool Vertical) const {
  EnsureLayout();
  return Vertical ? layout_.vbar : layout_.hbar;
}

bool TCustomGrid::ScrollBarEnabled(bool Vertical) const {
  EnsureLayout();
  // A bar can be shown but disabled, when it is always shown yet nothing scrolls.
  return (Vertical ? vbar_ : hbar_)->isEnabled();
}

void TCustomGrid::SetScrollBarAlwaysShown(bool Vertical, bool on) {
  if (always_bar_[Vertical] == on) return;
  always_bar_[Vertical] = on;
  LayoutChanged();
}

// Min, Max and Page come from what SetScrollInfo stored. Pos comes from the top-left cell and
// TrackPos from the slider during a drag, both on the kGridScrollMax scale.
TScrollInfo TCustomGrid::GetScrollInfo(bool Vertical) const {
  EnsureLayout();
  TScrollInfo i = bar_info_[Vertical];
  const QScrollBar* bar = Vertical ? vbar_ : hbar_;
  i.Pos = ToBarPos(Vertical, Vertical ? top_left_.Y : top_left_.X);
  i.TrackPos = bar->isSliderDown() ? ToBarPos(Vertical, bar->sliderPosition()) : i.Pos;
  return i;
}

// Only stores the values reported by GetScrollInfo. The bars themselves and Pos are not changed.
void TCustomGrid::SetScrollInfo(bool Vertical, const TScrollInfo& Info) {
  bar_info_[Vertical].Min = Info.Min;
  bar_info_[Vertical].Max = Info.Max;
  bar_info_[Vertical].Page = Info.Page;
}

// A non-regular look draws flat bars from a style sheet, with no arrow buttons. The thumb is the
// background darkened by a factor of 140 for sblEncarta and 125 otherwise. sblRegular clears the
// sheet, which brings back the style's bars. The layout is redone because the bar width may
// change.
void TCustomGrid::SetScrollBarLook(TScrollBarLook Look, TColor Color, int Width) {
  bar_look_ = Look;
  bar_color_ = Color;
  bar_width_ = Width;
  QString sheet;
  if (Look != sblRegular) {
    const QColor back = Color == clNone ? QColor(240, 240, 240) : ToQColor(Color);
    const QColor thumb = back.darker(Look == sblEncarta ? 140 : 125);
    sheet = QString("QScrollBar { background: %1; border: none; margin: 0; }"
                    "QScrollBar::handle { background: %2; border: none; min-width: 8px; min-height: 8px; }"
                    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }")
                .arg(back.name(), thumb.name());
  }
  vbar_->setStyleSheet(sheet);
  hbar_->setStyleSheet(sheet);
  LayoutChanged();
}

// The given width applies only to non-regular looks and only when positive; otherwise the style's
// bar extent is used.
int TCustomGrid::ScrollBarWidth() const {
  if (bar_look_ != sblRegular && bar_width_ > 0) return bar_width_;
  return Handle()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// The editor is released in the destructor body, before the members and the base are destroyed.
TCustomGrid::~TCustomGrid() { editor_.reset(); }

int TCustomGrid::ClientWidth() const {
  EnsureLayout();
  return layout_.cw;
}
int TCustomGrid::ClientHeight() const {
  EnsureLayout();
  return layout_.ch;
}

bool TCustomGrid::IsActiveControl() const {
  // Uses the window's focus widget, which stays set even while that window is inactive. Focus in
  // the in-place editor counts as focus in the grid.
  QWidget* f = Handle()->window()->focusWidget();
  return f == Handle() || (editor_ && f == editor_->Widget());
}

void TCustomGrid::DoEnter() {
  // The gdFocused state and the focus rectangle depend on focus, so the whole grid is repainted.
  InvalidateGrid();
  TCustomControl::DoEnter();
}

void TCustomGrid::DoExit() {
  InvalidateGrid();
  TCustomControl::DoExit();
}

unsigned TCustomGrid::WantedKeys() const {
  // Tab is wanted only with goTabs and without row select, because KeyDown's Tab moves between
  // columns. Escape is wanted only while editing, for KeyPress to cancel the edit.
  unsigned keys = dlgcWantArrows;
  if (options_.Contains(goTabs) && !options_.Contains(goRowSelect)) keys |= dlgcWantTab;
  if (options_.Contains(goEditing)) keys |= dlgcWantChars | dlgcWantReturn;
  if (editor_mode_) keys |= dlgcWantEscape;
  return keys;
}

// --- counts ---------------------------------------------------------------

void TCustomGrid::SetColCount(int value) {
  if (value == col_count_) return;
  // Counts below 1 become 1. A fixed count that would cover every column is cut so one scrolled
  // column remains: value 2 with fixed 3 leaves fixed 1.
  if (value < 1) value = 1;
  int oldCols = col_count_;
  if (value <= fixed_cols_) fixed_cols_ = value - 1;
  col_count_ = value;
  // resize keeps the widths already set and gives new columns the default.
  col_widths_.resize(size_t(value), default_col_width_);
  LayoutChanged();
  AdjustAfterCountChange(oldCols, row_count_);
}

void TCustomGrid::SetRowCount(int value) {
  if (value == row_count_) return;
  if (value < 1) value = 1;
  int oldRows = row_count_;
  if (value <= fixed_rows_) fixed_rows_ = value - 1;
  row_count_ = value;
  row_heights_.resize(size_t(value), default_row_height_);
  LayoutChanged();
  AdjustAfterCountChange(col_count_, oldRows);
}

void TCustomGrid::AdjustAfterCountChange(int oldCols, int oldRows) {
  // The std::max guards keep lo <= hi for std::clamp. The current cell and the anchor are kept
  // inside the scrolled cells.
  auto clampCoord = [this](TGridCoord& p) {
    p.X = std::clamp(p.X, fixed_cols_, std::max(fixed_cols_, col_count_ - 1));
    p.Y = std::clamp(p.Y, fixed_rows_, std::max(fixed_rows_, row_count_ - 1));
  };
  TGridCoord oldCur = cur_;
  clampCoord(cur_);
  clampCoord(anchor_);
  // Row select keeps the selection spanning every scrolled column of the current row.
  if (options_.Contains(goRowSelect)) {
    cur_.X = fixed_cols_;
    anchor_.X = col_count_ - 1;
  }
  TGridCoord maxTL = MaxTopLeft();
  TGridCoord tl = top_left_;
  tl.X = std::clamp(tl.X, fixed_cols_, std::max(fixed_cols_, maxTL.X));
  tl.Y = std::clamp(tl.Y, fixed_rows_, std::max(fixed_rows_, maxTL.Y));
  if (!(tl == top_left_)) MoveTopLeft(tl.X, tl.Y);
  // If the current cell was moved by the clamp, the editor is closed at the old cell and reopened
  // at the new one.
  if (editor_mode_ && !(oldCur == cur_)) {
    HideEdit();
    UpdateEdit();
  }
  SizeChanged(oldCols, oldRows);
  InvalidateGrid();
}

void TCustomGrid::SetFixedCols(int value) { SetFixed(true, value); }
void TCustomGrid::SetFixedRows(int value) { SetFixed(false, value); }

void TCustomGrid::SetFixed(bool cols, int value) {
  int& fixed = cols ? fixed_cols_ : fixed_rows_;
  if (value == fixed) return;
  // A negative count throws, and so does a count that would leave no scrolled line.
  if (value < 0) throw EInvalidGridOperation(kIndexOutOfRange);
  if (value >= (cols ? col_count_ : row_count_))
    throw EInvalidGridOperation(cols ? kFixedColTooBig : kFixedRowTooBig);
  // The view and the current cell go to the first scrolled line along this axis, and the selection
  // collapses onto the current cell. This sets cur_ directly, without asking SelectCell.
  fixed = value;
  (cols ? top_left_.X : top_left_.Y) = value;
  (cols ? cur_.X : cur_.Y) = value;
  anchor_ = cur_;
  if (options_.Contains(goRowSelect)) anchor_.X = col_count_ - 1;
  HideEdit();
  LayoutChanged();
}

// --- sizes ----------------------------------------------------------------

void TCustomGrid::SetDefaultColWidth(int value) {
  default_col_width_ = value;
  // Overwrites every existing width, including widths set one by one.
  std::fill(col_widths_.begin(), col_widths_.end(), value);
  ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
  default_row_height_ = value;
  std::fill(row_heights_.begin(), row_heights_.end(), value);
  RowHeightsChanged();
}

int TCustomGrid::ColWidths(int c) const {
  // Out-of-range indexes read the default instead of throwing, unlike the setter.
  return c >= 0 && c < int(col_widths_.size()) ? col_widths_[size_t(c)] : default_col_width_;
}
int TCustomGrid::RowHeights(int r) const {
  return r >= 0 && r < int(row_heights_.size()) ? row_heights_[size_t(r)] : default_row_height_;
}

void TCustomGrid::SetColWidths(int c, int value) {
  // A negative width hides the column: its extent is 0 in layout and painting.
  if (c < 0 || c >= col_count_) throw EInvalidGridOperation(kIndexOutOfRange);
  if (col_widths_[size_t(c)] == value) return;
  col_widths_[size_t(c)] = value;
  ColWidthsChanged();
}

void TCustomGrid::SetRowHeights(int r, int value) {
  if (r < 0 || r >= row_count_) throw EInvalidGridOperation(kIndexOutOfRange);
  if (row_heights_[size_t(r)] == value) return;
  row_heights_[size_t(r)] = value;
  RowHeightsChanged();
}

void TCustomGrid::SetGridLineWidth(int value) {
  if (value == grid_line_width_) return;
  // Negative widths become 0.
  grid_line_width_ = std::max(0, value);
  LayoutChanged();
}

int TCustomGrid::LineWidth(bool cols) const {
  // Every cell along an axis takes the line width when either line option for that axis is on.
  // Fixed and scrolled cells share one geometry even when only one kind of line is painted.
  bool any = cols ? (options_.Contains(goFixedVertLine) || options_.Contains(goVertLine))
                  : (options_.Contains(goFixedHorzLine) || options_.Contains(goHorzLine));
  return any ? grid_line_width_ : 0;
}

int TCustomGrid::GridWidth() const {
  // Total pixels of all columns, whether or not they are shown; hidden columns add nothing, not
  // even a line.
  int line = LineWidth(true), sum = 0;
  for (int c = 0; c < col_count_; ++c)
    if (ColWidths(c) >= 0) sum += ColWidths(c) + line;
  return sum;
}
int TCustomGrid::GridHeight() const {
  int line = LineWidth(false), sum = 0;
  for (int r = 0; r < row_count_; ++r)
    if (RowHeights(r) >= 0) sum += RowHeights(r) + line;
  return sum;
}

void TCustomGrid::ColWidthsChanged() {
  LayoutChanged();
  // The current cell's rectangle may have moved, so the open editor is placed again.
  if (editor_mode_) PlaceEditor();
  InvalidateGrid();
}
void TCustomGrid::RowHeightsChanged() {
  LayoutChanged();
  if (editor_mode_) PlaceEditor();
  InvalidateGrid();
}

// --- axis helpers -----------------------------------------------------------

TCustomGrid::Axis TCustomGrid::MakeAxis(bool cols, int extent) const {
  Axis a;
  a.count = cols ? col_count_ : row_count_;
  a.fixed = cols ? fixed_cols_ : fixed_rows_;
  a.first = cols ? top_left_.X : top_left_.Y;
  a.extent = extent;
  a.line = LineWidth(cols);
  a.sizes = cols ? &col_widths_ : &row_heights_;
  a.def = cols ? default_col_width_ : default_row_height_;
  a.Compute();
  return a;
}

// ClientWidth and ClientHeight refresh the layout first, so these axes see the current bars.
TCustomGrid::Axis TCustomGrid::HorzAxis() const { return MakeAxis(true, ClientWidth()); }
TCustomGrid::Axis TCustomGrid::VertAxis() const { return MakeAxis(false, ClientHeight()); }

void TCustomGrid::LayoutChanged() {
  // Only marks the layout; it is recomputed at the next query that calls EnsureLayout.
  layout_.dirty = true;
  InvalidateGrid();
}

// Which scroll bars show depends on the room each leaves the other; the
// result is kept until a size, count or option changes.
void TCustomGrid::EnsureLayout() const {
  // The cells and the bars share what the frame leaves.
  const TRect frame = NonClientFrame();
  const int width = std::max(0, Width() - frame.Left - frame.Right);
  const int height = std::max(0, Height() - frame.Top - frame.Bottom);
  // The cache holds while the layout is clean and the area inside the frame is unchanged.
  if (!layout_.dirty && layout_.w == width && layout_.h == height) return;
  layout_.dirty = false;
  layout_.w = width;
  layout_.h = height;
  int ext = ScrollBarWidth();
  bool allowV = scroll_bars_ == sbVertical || scroll_bars_ == sbBoth;
  bool allowH = scroll_bars_ == sbHorizontal || scroll_bars_ == sbBoth;
  bool needV = false, needH = false, scrollV = false, scrollH = false;
  // Showing one bar takes room from the other, which may then need its own bar. Example: 300 by
  // 200 with bar 16, 290 pixels of columns and too many rows. The vertical bar comes first; then
  // 284 pixels are too few for the columns, so the horizontal bar is added. The third pass
  // confirms both, and the loop keeps whatever its last pass set.
  for (int pass = 0; pass < 3; ++pass) {
    int cw = std::max(0, width - (needV ? ext : 0));
    int ch = std::max(0, height - (needH ? ext : 0));
    // An axis scrolls when, with the first scrolled cell first, the last cell is still not wholly
    // shown.
    scrollV = MakeAxis(false, ch).MaxFirst() > fixed_rows_;
    scrollH = MakeAxis(true, cw).MaxFirst() > fixed_cols_;
    // always_bar_ is indexed by the bool Vertical: [1] is the vertical bar and [0] the horizontal
    // one.
    bool v = allowV && (scrollV || always_bar_[1]);
    bool h = allowH && (scrollH || always_bar_[0]);
    if (v == needV && h == needH) break;
    needV = v;
    needH = h;
  }
  layout_.vbar = needV;
  layout_.hbar = needH;
  layout_.cw = std::max(0, width - (needV ? ext : 0));
  layout_.ch = std::max(0, height - (needH ? ext : 0));
  const int oldLeft = layout_.left;
  // In right-to-left bar mode the vertical bar sits on the left, and the client area starts after
  // it.
  layout_.left = needV && UseRightToLeftScrollBar() ? ext : 0;
  Axis h = MakeAxis(true, layout_.cw), v = MakeAxis(false, layout_.ch);
  // The method is const for callers but must move bars and child widgets.
  auto* self = const_cast<TCustomGrid*>(this);
  // Child controls keep their places in client coordinates when the client
  // area moves past a bar that came or went on the left.
  if (layout_.left != oldLeft)
    for (QObject* o : Handle()->children())
      if (auto* child = qobject_cast<QWidget*>(o);
          child && !child->isWindow() && child != vbar_ && child != hbar_ && child != corner_)
        child->move(child->pos() + QPoint(layout_.left - oldLeft, 0));
  // Guards the bar signals while their visibility, range and value are set here.
  self->syncing_bars_ = true;
  vbar_->setVisible(needV);
  hbar_->setVisible(needH);
  vbar_->setEnabled(scrollV);
  hbar_->setEnabled(scrollH);
  // Bar geometry is in widget coordinates, inside the frame, after the client area or before it
  // when the bar is on the left.
  if (needV) vbar_->setGeometry(frame.Left + (layout_.left > 0 ? 0 : layout_.cw), frame.Top, ext, layout_.ch);
  if (needH) hbar_->setGeometry(frame.Left + layout_.left, frame.Top + layout_.ch, layout_.cw, ext);
  corner_->setVisible(needV && needH);
  if (needV && needH)
    corner_->setGeometry(frame.Left + (layout_.left > 0 ? 0 : layout_.cw), frame.Top + layout_.ch, ext, ext);
  // Ranges run over first-cell indexes from fixed to MaxFirst, with a page of the wholly shown
  // count.
  vbar_->setRange(fixed_rows_, std::max(fixed_rows_, v.MaxFirst()));
  vbar_->setPageStep(std::max(1, v.last_full - v.first + 1));
  vbar_->setValue(top_left_.Y);
  hbar_->setRange(fixed_cols_, std::max(fixed_cols_, h.MaxFirst()));
  hbar_->setPageStep(std::max(1, h.last_full - h.first + 1));
  hbar_->setValue(top_left_.X);
  self->syncing_bars_ = false;
}

int TCustomGrid::LastVisible(bool cols, bool full) const {
  if (cols) {
    const Axis a = HorzAxis();
    return full ? a.last_full : a.last_partial;
  }
  const Axis a = VertAxis();
  return full ? a.last_full : a.last_partial;
}

int TCustomGrid::VisibleColCount() const {
  // A first cell past the count shows nothing. Otherwise the first cell is counted even when only
  // partly shown, as Compute sets last_full.
  if (top_left_.X >= col_count_) return 0;
  return std::max(0, LastVisible(true, true) - top_left_.X + 1);
}
int TCustomGrid::VisibleRowCount() const {
  if (top_left_.Y >= row_count_) return 0;
  return std::max(0, LastVisible(false, true) - top_left_.Y + 1);
}

TGridCoord TCustomGrid::MaxTopLeft() const {
  const Axis h = HorzAxis();
  const Axis v = VertAxis();
  return TGridCoord{h.MaxFirst(), v.MaxFirst()};
}

// Cells not shown give an empty rectangle. A hidden cell gives a zero-width rectangle at its
// start. The rectangle leaves out the grid lines and is mirrored in right-to-left.
TRect TCustomGrid::CellRect(int ACol, int ARow) const {
  const Axis h = HorzAxis();
  const Axis v = VertAxis();
  int x = h.Start(ACol), y = v.Start(ARow);
  if (x < 0 || y < 0) return TRect{};
  return MirrorColRect(Rect(x, y, x + std::max(0, h.Size(ACol)), y + std::max(0, v.Size(ARow))));
}

// Example: client width 300 and a rectangle from 0 to 64 becomes 236 to 300.
TRect TCustomGrid::MirrorColRect(const TRect& r) const {
  if (!UseRightToLeftAlignment()) return r;
  const int cw = ClientWidth();
  return Rect(cw - r.Right, r.Top, cw - r.Left, r.Bottom);
}

// Works on pixels rather than edges, hence the -1: X 0 maps to 299 for width 300.
int TCustomGrid::MirrorColX(int X) const { return UseRightToLeftAlignment() ? ClientWidth() - 1 - X : X; }

uint16_t TCustomGrid::AlongColumns(uint16_t Key) const {
  // In right-to-left, left and right swap so the arrows move the way the cells are shown.
  if (!UseRightToLeftAlignment() || (Key != VK_LEFT && Key != VK_RIGHT)) return Key;
  return Key == VK_LEFT ? VK_RIGHT : VK_LEFT;
}

// Moves the origin past a vertical bar on the left, to match the client coordinates used by
// MouseCoord and child controls.
TPoint TCustomGrid::ClientOrigin() const {
  TPoint o = TCustomControl::ClientOrigin();
  EnsureLayout();
  o.X += layout_.left;
  return o;
}

void TCustomGrid::BiDiModeChanged() {
  LayoutChanged();
  if (editor_mode_) PlaceEditor();
  TCustomControl::BiDiModeChanged();
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
  const Axis h = HorzAxis();
  const Axis v = VertAxis();
  // Only a hit on both axes gives a cell; anything else gives {-1, -1}.
  int c = h.At(MirrorColX(X)), r = v.At(Y);
  if (c < 0 || r < 0) return TGridCoord{-1, -1};
  return TGridCoord{c, r};
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
  TGridCoord c = MouseCoord(X, Y);
  ACol = c.X;
  ARow = c.Y;
}

// --- current cell and scrolling -------------------------------------------------

TGridRect TCustomGrid::Selection() const {
  // Returns the rectangle given to SetSelection while neither the current cell nor the anchor has
  // moved since. Otherwise the result is the box spanned by the two.
  if (cur_ == set_cur_ && anchor_ == set_anchor_) return set_sel_;
  TGridRect r{std::min(cur_.X, anchor_.X), std::min(cur_.Y, anchor_.Y), std::max(cur_.X, anchor_.X),
              std::max(cur_.Y, anchor_.Y)};
  if (options_.Contains(goRowSelect)) {
    r.Left = fixed_cols_;
    r.Right = col_count_ - 1;
  }
  return r;
}

void TCustomGrid::SelectBetween(const TGridCoord& Current, const TGridCoord& Anchor) {
  // The old selection is taken before the cache is cleared. If SelectCell refuses the move, the
  // current cell stays but the anchor is still set.
  TGridRect old = Selection();
  set_cur_ = set_anchor_ = TGridCoord{-1, -1};
  MoveCurrent(Current.X, Current.Y, true, true);
  anchor_ = Anchor;
  if (options_.Contains(goRowSelect)) anchor_.X = col_count_ - 1;
  InvalidateSelectionChange(old);
}

void TCustomGrid::SetSelection(const TGridRect& r) {
  SelectBetween({r.Left, r.Top}, {r.Right, r.Bottom});
  // Kept as given only while the current cell is the corner the rectangle
  // names (a refused move leaves the block between the two).
  const bool rowSelect = options_.Contains(goRowSelect);
  // A refused move leaves the current cell elsewhere, so the cached rectangle is dropped and
  // Selection works from the current cell and the anchor.
  if (cur_.Y != r.Top || (!rowSelect && cur_.X != r.Left)) return;
  set_sel_ = r;
  if (rowSelect) {
    set_sel_.Left = fixed_cols_;
    set_sel_.Right = col_count_ - 1;
  }
  set_cur_ = cur_;
  set_anchor_ = anchor_;
  // A reversed rectangle is kept as an empty selection. It differs from what SelectBetween
  // compared against, so the whole grid is repainted.
  if (r.Right < r.Left || r.Bottom < r.Top) InvalidateGrid();
}

void TCustomGrid::SetCol(int value) {
  // The anchor moves with the cell. The move goes through SelectCell, and an index out of range
  // throws.
  if (value != cur_.X) FocusCell(value, cur_.Y, true);
}
void TCustomGrid::SetRow(int value) {
  if (value != cur_.Y) FocusCell(cur_.X, value, true);
}
void TCustomGrid::SetLeftCol(int value) {
  if (value == top_left_.X) return;
  // Clamped to the scrolled columns' indexes, not to MaxTopLeft.
  value = std::clamp(value, fixed_cols_, std::max(fixed_cols_, col_count_ - 1));
  MoveTopLeft(value, top_left_.Y);
}
void TCustomGrid::SetTopRow(int value) {
  if (value == top_left_.Y) return;
  value = std::clamp(value, fixed_rows_, std::max(fixed_rows_, row_count_ - 1));
  MoveTopLeft(top_left_.X, value);
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
  MoveCurrent(ACol, ARow, MoveAnchor, true);
  // After the move, the editor opens at the new current cell if it may be shown.
  UpdateEdit();
}

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show) {
  // Unlike MoveCurrent, this does not ask SelectCell.
  if (ACol < 0 || ARow < 0 || ACol >= col_count_ || ARow >= row_count_)
    throw EInvalidGridOperation(kIndexOutOfRange);
  TGridRect old = Selection();
  TGridCoord oldCur = cur_;
  if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
  cur_ = TGridCoord{ACol, ARow};
  // The anchor stays only for a range extension: range select on and MoveAnchor false.
  if (MoveAnchor || !options_.Contains(goRangeSelect)) anchor_ = cur_;
  if (options_.Contains(goRowSelect)) {
    cur_.X = fixed_cols_;
    anchor_.X = col_count_ - 1;
  }
  if (Show) ClampInView(cur_.X, cur_.Y);
  // The old current cell is repainted so its focus rectangle goes away.
  InvalidateCell(oldCur.X, oldCur.Y);
  InvalidateSelectionChange(old);
}

void TCustomGrid::InvalidateSelectionChange(const TGridRect& old) {
  TGridRect now = Selection();
  // An unchanged selection needs only the current cell repainted, for its focus state.
  if (old == now) {
    InvalidateCell(cur_.X, cur_.Y);
    return;
  }
  // A single cell each: two small repaints; anything larger: the whole grid.
  if (old.Left == old.Right && old.Top == old.Bottom && now.Left == now.Right && now.Top == now.Bottom) {
    InvalidateCell(old.Left, old.Top);
    InvalidateCell(now.Left, now.Top);
    return;
  }
  InvalidateGrid();
}

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
  // The range check runs before SelectCell, and a refusal leaves the cell, anchor and view as they
  // were.
  if (ACol < 0 || ARow < 0 || ACol >= col_count_ || ARow >= row_count_)
    throw EInvalidGridOperation(kIndexOutOfRange);
  if (!SelectCell(ACol, ARow)) return;
  MoveColRow(ACol, ARow, MoveAnchor, Show);
}

void TCustomGrid::MoveAnchor(const TGridCoord& c) {
  // Without range select there is no separate anchor, so moving it moves the current cell.
  if (!options_.Contains(goRangeSelect)) {
    MoveCurrent(c.X, c.Y, true, true);
    return;
  }
  TGridRect old = Selection();
  anchor_ = c;
  if (options_.Contains(goRowSelect)) anchor_.X = col_count_ - 1;
  ClampInView(c.X, c.Y);
  InvalidateSelectionChange(old);
}

void TCustomGrid::ClampInView(int ACol, int ARow) {
  const Axis h = HorzAxis();
  const Axis v = VertAxis();
  // Each axis moves only as far as needed for the cell to be wholly shown.
  TGridCoord tl{h.FirstShowing(ACol), v.FirstShowing(ARow)};
  if (!(tl == top_left_)) MoveTopLeft(tl.X, tl.Y);
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
  // No clamping is done here; callers pass values already in range.
  if (ALeft == top_left_.X && ATop == top_left_.Y) return;
  top_left_ = TGridCoord{ALeft, ATop};
  // The layout is refreshed before the bars are set, so their ranges match the new view.
  EnsureLayout();
  syncing_bars_ = true;
  hbar_->setValue(ALeft);
  vbar_->setValue(ATop);
  syncing_bars_ = false;
  InvalidateGrid();
  if (editor_mode_) PlaceEditor();
  TopLeftChanged();
}

void TCustomGrid::TopLeftChanged() {
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

// A hook for subclasses, called with the counts before the change.
void TCustomGrid::SizeChanged(int, int) {}

void TCustomGrid::Resize() {
  // After a resize the view may run past the last cell. The top-left is only lowered, never
  // raised, to keep the last cells wholly shown.
  EnsureLayout();
  TGridCoord maxTL = MaxTopLeft();
  int l = std::min(top_left_.X, std::max(fixed_cols_, maxTL.X));
  int t = std::min(top_left_.Y, std::max(fixed_rows_, maxTL.Y));
  MoveTopLeft(l, t);
  if (editor_mode_) PlaceEditor();
  TCustomControl::Resize();
}

void TCustomGrid::SetScrollBars(TGridScrollBars value) {
  if (value == scroll_bars_) return;
  scroll_bars_ = value;
  LayoutChanged();
}

// --- options and looks -----------------------------------------------------------

void TCustomGrid::SetOptions(TGridOptions value) {
  if (value == options_) return;
  bool wasRowSel = options_.Contains(goRowSelect);
  options_ = value;
  // Without goEditing the editor closes.
  if (!options_.Contains(goEditing)) HideEditor();
  // Turning row select on widens the selection to the whole current row.
  if (options_.Contains(goRowSelect) && !wasRowSel) {
    cur_.X = fixed_cols_;
    anchor_ = TGridCoord{col_count_ - 1, cur_.Y};
  }
  if (options_.Contains(goAlwaysShowEditor) && options_.Contains(goEditing)) {
    editor_mode_ = true;
    UpdateEdit();
  }
  // The line options change line widths, and therefore the layout.
  LayoutChanged();
}

void TCustomGrid::SetDefaultDrawing(bool value) {
  if (value == default_drawing_) return;
  default_drawing_ = value;
  InvalidateGrid();
}
void TCustomGrid::SetFixedColor(TColor value) {
  fixed_color_ = value;
  InvalidateGrid();
}

// --- structure ------------------------------------------------------------------

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) { MoveLine(true, FromIndex, ToIndex); }
void TCustomGrid::MoveRow(int FromIndex, int ToIndex) { MoveLine(false, FromIndex, ToIndex); }

// The grid keeps no cell data, so moving a line only calls the hooks for data holders. Sizes are
// not moved here. The editor is closed before the hook and reopened after, so it shows the moved
// content.
void TCustomGrid::MoveLine(bool cols, int from, int to) {
  if (from == to) return;
  int count = cols ? col_count_ : row_count_;
  if (from < 0 || to < 0 || from >= count || to >= count) throw EInvalidGridOperation(kIndexOutOfRange);
  HideEdit();
  if (cols)
    ColumnMoved(from, to);
  else
    RowMoved(from, to);
  InvalidateGrid();
  UpdateEdit();
}

void TCustomGrid::ColumnMoved(int FromIndex, int ToIndex) {
  if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}
void TCustomGrid::RowMoved(int FromIndex, int ToIndex) {
  if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

void TCustomGrid::DeleteColumn(int ACol) { DeleteLine(true, ACol); }
void TCustomGrid::DeleteRow(int ARow) { DeleteLine(false, ARow); }

// The deleted line travels to the end with its size and falls out of the count.
void TCustomGrid::DeleteLine(bool cols, int index) {
  int count = cols ? col_count_ : row_count_;
  if (index < 0 || index >= count) throw EInvalidGridOperation(kIndexOutOfRange);
  MoveLine(cols, index, count - 1);
  std::vector<int>& sizes = cols ? col_widths_ : row_heights_;
  std::rotate(sizes.begin() + index, sizes.begin() + index + 1, sizes.end());
  if (cols)
    SetColCount(count - 1);
  else
    SetRowCount(count - 1);
}

// --- editor --------------------------------------------------------------------

bool TCustomGrid::CanEditShow() {
  // Row-select grids never show the editor. With goAlwaysShowEditor it shows even without focus.
  return options_.Contains(goEditing) && !options_.Contains(goRowSelect) && editor_mode_ &&
         (options_.Contains(goAlwaysShowEditor) || IsActiveControl());
}

// Without a handler the editor starts empty.
std::string TCustomGrid::GetEditText(int ACol, int ARow) {
  std::string s;
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, s);
  return s;
}

void TCustomGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

// Ownership passes to editor_ in UpdateEdit.
TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

// Switching on leaves the text unselected, unlike the select-all that UpdateEdit does on a new
// cell.
void TCustomGrid::SetEditorMode(bool value) {
  if (!value) {
    HideEditor();
  } else {
    ShowEditor();
    if (editor_) editor_->Deselect();
  }
}

void TCustomGrid::ShowEditor() {
  editor_mode_ = true;
  UpdateEdit();
}

void TCustomGrid::HideEditor() {
  editor_mode_ = false;
  HideEdit();
}

void TCustomGrid::ShowEditorChar(TKeyChar ch) {
  ShowEditor();
  if (!editor_ || !editor_->Visible()) return;
  // The typed character replaces the selected text, as if typed into the editor.
  editor_->SetText(QString(QChar(ch)).toStdString());
  editor_->Deselect();
  UpdateText();
}

void TCustomGrid::InvalidateEditor() {
  // Forgetting the in-place cell makes UpdateEdit reload the contents even at the same cell.
  inplace_ = TGridCoord{-1, -1};
  UpdateEdit();
}

void TCustomGrid::UpdateText() {
  // Writes the editor's text to the in-place cell, with editor_typing_ raised during the call.
  if (!editor_ || inplace_.X < 0 || inplace_.Y < 0) return;
  editor_typing_ = true;
  SetEditText(inplace_.X, inplace_.Y, editor_->Text());
  editor_typing_ = false;
}

void TCustomGrid::UpdateEdit() {
  if (!CanEditShow()) return;
  bool fresh = false;
  // The editor is created on first use.
  if (!editor_) {
    editor_.reset(CreateEditor());
    fresh = true;
  }
  // A new cell loads its text, and that text is kept for Escape to restore.
  if (fresh || !(inplace_ == cur_)) {
    if (!fresh) HideEdit();
    inplace_ = cur_;
    editor_->UpdateContents();
    edit_start_text_ = editor_->Text();
    editor_->SelectAll();
  }
  // The show test runs again before the editor is placed.
  if (CanEditShow()) PlaceEditor();
}

void TCustomGrid::PlaceEditor() {
  // An off-screen cell hides the editor but keeps inplace_, so scrolling back shows it again.
  if (!editor_ || inplace_.X < 0) return;
  TRect r = CellRect(inplace_.X, inplace_.Y);
  if (r.IsEmpty()) {
    editor_->HideEditor();
    return;
  }
  // Focus is taken before the move and given back to the editor afterwards, if the grid or editor
  // had it.
  bool hadFocus = IsActiveControl();
  editor_->Place(EditorRect(r));
  if (hadFocus) editor_->SetFocus();
}

void TCustomGrid::HideEdit() {
  if (!editor_) return;
  bool hadFocus = editor_->Focused();
  // The text is written back before hiding. The cell is then repainted, because Paint skipped it
  // while the editor covered it.
  if (inplace_.X >= 0) {
    TGridCoord was = inplace_;
    UpdateText();
    inplace_ = TGridCoord{-1, -1};
    editor_->HideEditor();
    InvalidateCell(was.X, was.Y);
  } else {
    editor_->HideEditor();
  }
  // If the editor had focus, focus returns to the grid rather than leaving the control.
  if (hadFocus) Handle()->setFocus(Qt::OtherFocusReason);
}


// --- hooks with framework behaviour ------------------------------------------------

bool TCustomGrid::SelectCell(int ACol, int ARow) {
  // Without a handler every cell may be selected.
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
  return can;
}

void TCustomGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

// Builds a new current cell nc and top-left ntl from the key, then clamps and applies them. Ctrl
// with up or down scrolls the view only; Ctrl with Prior or Next jumps within the visible page.
void TCustomGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  bool ctrl = (Shift & ssCtrl) != 0, shift = (Shift & ssShift) != 0;
  bool rowSel = options_.Contains(goRowSelect);
  TGridCoord nc = cur_, ntl = top_left_;
  int pageW = std::max(1, VisibleColCount()), pageH = std::max(1, VisibleRowCount());
  bool handled = true;
  const uint16_t key = AlongColumns(Key);
  if (ctrl) {
    switch (key) {
      case VK_UP: --ntl.Y; break;
      case VK_DOWN: ++ntl.Y; break;
      case VK_LEFT:
        // With row select the columns are not selectable, so left and right scroll the view
        // instead.
        if (!rowSel) { nc.X = top_left_.X; } else { --ntl.X; }
        break;
      case VK_RIGHT:
        if (!rowSel) { nc.X = LastVisible(true, true); } else { ++ntl.X; }
        break;
      case VK_PRIOR: nc.Y = top_left_.Y; break;
      case VK_NEXT: nc.Y = top_left_.Y + pageH - 1; break;
      case VK_HOME: nc = TGridCoord{fixed_cols_, fixed_rows_}; break;
      case VK_END: nc = TGridCoord{col_count_ - 1, row_count_ - 1}; break;
      default: handled = false;
    }
  } else {
    switch (key) {
      case VK_UP: --nc.Y; break;
      case VK_DOWN: ++nc.Y; break;
      case VK_LEFT:
        if (rowSel) --ntl.X; else --nc.X;
        break;
      case VK_RIGHT:
        if (rowSel) ++ntl.X; else ++nc.X;
        break;
      case VK_NEXT:
        // Page keys move both the cell and the view by the visible page, which keeps the cell at
        // the same place on screen.
        nc.Y += pageH;
        ntl.Y += pageH;
        break;
      case VK_PRIOR:
        nc.Y -= pageH;
        ntl.Y -= pageH;
        break;
      case VK_HOME:
        if (rowSel) nc.Y = fixed_rows_; else nc.X = fixed_cols_;
        break;
      case VK_END:
        if (rowSel) nc.Y = row_count_ - 1; else nc.X = col_count_ - 1;
        break;
      case VK_TAB:
        if (options_.Contains(goTabs) && !(Shift & ssAlt)) {
          // Example: Tab on the last column of row 3 goes to the first scrolled column of row 4.
          // Shift+Tab goes back the other way. At the grid's ends the cell stays.
          if (shift) {
            if (nc.X > fixed_cols_) --nc.X;
            else if (nc.Y > fixed_rows_) { nc.X = col_count_ - 1; --nc.Y; }
          } else {
            if (nc.X < col_count_ - 1) ++nc.X;
            else if (nc.Y < row_count_ - 1) { nc.X = fixed_cols_; ++nc.Y; }
          }
          shift = false;  // Tab moves, it never extends the selection
        } else {
          handled = false;
        }
        break;
      case VK_F2:
        // Opens the editor but reports no move, so no cell change follows.
        SetEditorMode(true);
        handled = false;
        break;
      default: handled = false;
    }
  }
  (void)pageW;
  if (!handled) return;
  // The view is clamped to MaxTopLeft and the cell to the scrolled cells. For instance, Up on the
  // first scrolled row stays there.
  TGridCoord maxTL = MaxTopLeft();
  ntl.X = std::clamp(ntl.X, fixed_cols_, std::max(fixed_cols_, maxTL.X));
  ntl.Y = std::clamp(ntl.Y, fixed_rows_, std::max(fixed_rows_, maxTL.Y));
  nc.X = std::clamp(nc.X, fixed_cols_, std::max(fixed_cols_, col_count_ - 1));
  nc.Y = std::clamp(nc.Y, fixed_rows_, std::max(fixed_rows_, row_count_ - 1));
  // The view moves first, so the ClampInView inside FocusCell sees the new top-left.
  if (!(ntl == top_left_)) MoveTopLeft(ntl.X, ntl.Y);
  if (!(nc == cur_)) {
    // Shift with range select keeps the anchor and extends the selection; otherwise the anchor
    // follows the cell.
    if (col_count_ > fixed_cols_ && row_count_ > fixed_rows_)
      FocusCell(nc.X, nc.Y, !(shift && options_.Contains(goRangeSelect)));
  }
}

void TCustomGrid::KeyPress(TKeyChar& Key) {
  // Key 13 toggles the editor unless it is always shown.
  if (Key == 13 && !options_.Contains(goAlwaysShowEditor)) {
    if (editor_mode_) HideEditor(); else ShowEditor();
    Key = 0;
    return;
  }
  if (Key == 27 && editor_mode_ && !options_.Contains(goAlwaysShowEditor)) {
    // Escape gives the cell back the text it had when editing began.
    if (editor_ && inplace_.X >= 0) editor_->SetText(edit_start_text_);
    HideEditor();
    Key = 0;
    return;
  }
  // Only keys from 32 upward and key 8 open the editor, and only when not yet editing and
  // CanEditAcceptKey agrees. Key 8 opens it with the text emptied; other keys replace the text
  // with the typed character.
  if (Key != 0 && options_.Contains(goEditing) && !editor_mode_ && (Key == 8 || Key >= 32) &&
      CanEditAcceptKey(Key)) {
    if (Key == 8) {
      ShowEditor();
      if (editor_ && editor_->Visible()) {
        editor_->SetText("");
        UpdateText();
      }
    } else {
      ShowEditorChar(Key);
    }
    Key = 0;
  }
}


bool TCustomGrid::DoMouseWheelDown(TShiftState, TPoint) {
  // Moves the current row, not just the view. It reports the wheel as used even at the last row.
  if (cur_.Y < row_count_ - 1) SetRow(cur_.Y + 1);
  return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState, TPoint) {
  if (cur_.Y > fixed_rows_) SetRow(cur_.Y - 1);
  return true;
}

// Returns the start pixel of the line being sized, in unmirrored coordinates, and sets index.
// Column grips lie in the fixed rows, or in row 0 when there are none; row grips likewise.
// Example: column 2 spans 100 to 164. X 162 is 2 from the right edge, so index 2 and 100 come
// back. X 101 is near the left edge, so column 1 is sized if shown.
int TCustomGrid::SizingEdge(bool cols, int X, int Y, int& index) const {
  // Sizing grips lie on the lines of the fixed rows (columns) and the first cells.
  TGridCoord cell = MouseCoord(X, Y);
  index = -1;
  if (cell.X < 0 || cell.Y < 0) return -1;
  if (cols) {
    if (cell.Y >= fixed_rows_ && fixed_rows_ > 0) return -1;
    if (fixed_rows_ == 0 && cell.Y > 0) return -1;
    // X runs along the columns (mirrored in right-to-left), as the result does.
    X = MirrorColX(X);
    TRect r = MirrorColRect(CellRect(cell.X, cell.Y));
    if (r.Right - X < kSizingMargin && X >= r.Left) index = cell.X;
    else if (X - r.Left < kSizingMargin && cell.X > 0) {
      // The left edge belongs to the column before, when that is shown next to it.
      int prev = cell.X - 1;
      if (!CellRect(prev, cell.Y).IsEmpty()) index = prev;
    }
    return index >= 0 ? MirrorColRect(CellRect(index, cell.Y)).Left : -1;
  }
  if (cell.X >= fixed_cols_ && fixed_cols_ > 0) return -1;
  if (fixed_cols_ == 0 && cell.X > 0) return -1;
  TRect r = CellRect(cell.X, cell.Y);
  if (r.Bottom - Y < kSizingMargin) index = cell.Y;
  else if (Y - r.Top < kSizingMargin && cell.Y > 0) {
    int prev = cell.Y - 1;
    if (!CellRect(cell.X, prev).IsEmpty()) index = prev;
  }
  return index >= 0 ? CellRect(cell.X, index).Top : -1;
}

// Any button focuses the grid; only the left button acts on cells.
void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (!IsActiveControl() && CanFocus()) SetFocus();
  if (Button != mbLeft) return;
  // A double click came to DblClick already. Its first press made the cell
  // current: on an editing grid the double click opens the editor there, as
  // a second, slower click would.
  if ((Shift & ssDouble) != 0) {
    const TGridCoord cell = MouseCoord(X, Y);
    if (options_.Contains(goEditing) && cell == cur_ && cell.X >= fixed_cols_ && cell.Y >= fixed_rows_ &&
        !editor_mode_)
      ShowEditor();
    return;
  }
  int idx = -1;
  if (options_.Contains(goColSizing)) {
    int left = SizingEdge(true, X, Y, idx);
    if (idx >= 0) {
      state_ = gsColSizing;
      sizing_index_ = idx;
      sizing_left_ = left;
      // The offset is the distance from the press to the column's right edge, so MouseUp keeps it.
      // Example: left 100, width 64, press at 162 gives offset 2; release at 190 makes the width
      // 190 + 2 - 100 = 92.
      sizing_ofs_ = left + ColWidths(idx) - MirrorColX(X);
      return;
    }
  }
  if (options_.Contains(goRowSizing)) {
    int top = SizingEdge(false, X, Y, idx);
    if (idx >= 0) {
      state_ = gsRowSizing;
      sizing_index_ = idx;
      sizing_left_ = top;
      sizing_ofs_ = top + RowHeights(idx) - Y;
      return;
    }
  }
  TGridCoord cell = MouseCoord(X, Y);
  if (cell.X < 0 || cell.Y < 0) return;
  // Pressing a header cell in the fixed rows starts dragging that column; the fixed columns on the
  // side do the same for rows.
  if (cell.Y < fixed_rows_ && cell.X >= fixed_cols_ && options_.Contains(goColMoving)) {
    state_ = gsColMoving;
    move_index_ = cell.X;
    move_pos_ = cell.X;
    return;
  }
  if (cell.X < fixed_cols_ && cell.Y >= fixed_rows_ && options_.Contains(goRowMoving)) {
    state_ = gsRowMoving;
    move_index_ = cell.Y;
    move_pos_ = cell.Y;
    return;
  }
  // Other fixed cells do nothing.
  if (cell.X < fixed_cols_ || cell.Y < fixed_rows_) return;
  // Editing grids do not drag-select: a press on the current cell opens the editor, and a press
  // elsewhere moves there.
  if (options_.Contains(goEditing)) {
    if (cell == cur_) {
      ShowEditor();
    } else {
      MoveCurrent(cell.X, cell.Y, true, true);
      UpdateEdit();
    }
    return;
  }
  state_ = gsSelecting;
  // Shift+click extends the selection from the current cell.
  if ((Shift & ssShift) != 0)
    MoveAnchor(cell);
  else
    MoveCurrent(cell.X, cell.Y, true, true);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  switch (state_) {
    case gsSelecting: {
      // Past an edge of the scrolled cells the selection reaches one cell
      // further, which scrolls it into view.
      const Axis h = HorzAxis(), v = VertAxis();
      auto reach = [](const Axis& a, int pix, int at) {
        // Above or left of the scrolled cells the anchor goes one before first, but not into the
        // fixed cells. Past the far edge it goes one after the last full cell. Example: first 5,
        // dragging above the scrolled rows makes row 4 the anchor, and MoveAnchor scrolls it into
        // view.
        if (pix < a.fixed_boundary) return std::max(a.fixed, a.first - 1);
        if (pix >= a.extent) return std::min(a.count - 1, a.last_full + 1);
        return at;
      };
      const int x = MirrorColX(X);
      TGridCoord cell{reach(h, x, h.At(x)), reach(v, Y, v.At(Y))};
      // Pixels that hit no scrolled cell give -1 and are ignored.
      if (cell.X >= fixed_cols_ && cell.Y >= fixed_rows_ && !(cell == anchor_)) MoveAnchor(cell);
      break;
    }
    case gsColMoving: {
      TGridCoord cell = MouseCoord(X, Y);
      // Only the drop target is tracked; nothing is drawn during the drag.
      if (cell.X >= fixed_cols_) move_pos_ = cell.X;
      break;
    }
    case gsRowMoving: {
      TGridCoord cell = MouseCoord(X, Y);
      if (cell.Y >= fixed_rows_) move_pos_ = cell.Y;
      break;
    }
    default: break;
  }
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGridState st = state_;
  // The state is cleared first, so the final MouseMove and the resize or move calls run in the
  // normal state.
  state_ = gsNormal;
  switch (st) {
    case gsSelecting: MouseMove(Shift, X, Y); break;
    case gsColSizing:
      if (sizing_index_ >= 0 && sizing_index_ < col_count_)
        SetColWidths(sizing_index_, std::max(0, MirrorColX(X) + sizing_ofs_ - sizing_left_));
      break;
    case gsRowSizing:
      if (sizing_index_ >= 0 && sizing_index_ < row_count_)
        SetRowHeights(sizing_index_, std::max(0, Y + sizing_ofs_ - sizing_left_));
      break;
    case gsColMoving: {
      TGridCoord cell = MouseCoord(X, Y);
      // A release outside the scrolled columns uses the last column tracked during the drag.
      int to = cell.X >= fixed_cols_ ? cell.X : move_pos_;
      if (to >= fixed_cols_ && to != move_index_) MoveColumn(move_index_, to);
      break;
    }
    case gsRowMoving: {
      TGridCoord cell = MouseCoord(X, Y);
      int to = cell.Y >= fixed_rows_ ? cell.Y : move_pos_;
      if (to >= fixed_rows_ && to != move_index_) MoveRow(move_index_, to);
      break;
    }
    default: break;
  }
  // Both indexes go back to -1, meaning no sizing or moving is under way.
  sizing_index_ = move_index_ = -1;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// --- painting ---------------------------------------------------------------------

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  if (!Showing()) return;
  // Cells scrolled off above or to the left need no layout to be skipped.
  if ((ARow >= fixed_rows_ && ARow < top_left_.Y) || (ACol >= fixed_cols_ && ACol < top_left_.X)) return;
  InvalidateRect(CellRect(ACol, ARow));
}

void TCustomGrid::InvalidateRow(int ARow) {
  if (!Showing()) return;
  // Column 0 or the first scrolled column gives the row's vertical span. The repaint covers the
  // whole client width and the line below.
  TRect r = CellRect(fixed_cols_ > 0 ? 0 : top_left_.X, ARow);
  if (r.IsEmpty()) return;
  InvalidateRect(Rect(0, r.Top, ClientWidth(), r.Bottom + grid_line_width_));
}

void TCustomGrid::InvalidateCol(int ACol) {
  if (!Showing()) return;
  TRect r = CellRect(ACol, fixed_rows_ > 0 ? 0 : top_left_.Y);
  if (r.IsEmpty()) return;
  // The line follows the cell: right of it, or left of it in right-to-left.
  const int line = grid_line_width_;
  // The line goes on the cell's right side, or on its left in right-to-left.
  InvalidateRect(UseRightToLeftAlignment() ? Rect(r.Left - line, 0, r.Right, ClientHeight())
                                           : Rect(r.Left, 0, r.Right + line, ClientHeight()));
}

void TCustomGrid::Paint() {
  TCanvas& cv = Canvas();
  const Axis h = HorzAxis();
  const Axis v = VertAxis();
  const int cw = h.extent, chh = v.extent;
  // Without a dirty rectangle the whole client area is painted.
  const TRect clip = PaintRect().IsEmpty() ? Rect(0, 0, cw, chh) : PaintRect();
  cv.Brush.Style = bsSolid;
  cv.Brush.Color = Color();
  // Opaque painting leaves the background to this fill; it also covers space past the last cell.
  cv.FillRect(clip);
  const TGridRect sel = Selection();
  const bool focused = IsActiveControl();
  const bool editing = editor_ && editor_->Visible() && inplace_.X >= 0;

  auto paintCell = [&](int c, int r, int x, int y) {
    const int w = h.Size(c), rh = v.Size(r);
    if (w < 0 || rh < 0) return;
    // x runs along the columns; MirrorColRect puts it on screen.
    const TRect rc = MirrorColRect(Rect(x, y, x + w, y + rh));
    // The test includes the lines, so a repaint of only a line still redraws the cell that owns
    // it.
    if (!Overlaps(MirrorColRect(Rect(x, y, x + w + h.line, y + rh + v.line)), clip)) return;
    const int right = x + w;
    const bool fixed = IsFixedCell(c, r);
    TGridDrawState st;
    if (fixed) st.Include(gdFixed);
    if (!fixed && c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom) st.Include(gdSelected);
    if (!fixed && focused && c == cur_.X && r == cur_.Y) st.Include(gdFocused);
    // The lines right of and below the cell.
    cv.Brush.Style = bsSolid;
    // Lines are gray around fixed cells and silver elsewhere. Each line is drawn only if its own
    // option is on, even though its width was set aside.
    cv.Brush.Color = fixed ? clGray : clSilver;
    if (h.line > 0 && options_.Contains(fixed ? goFixedVertLine : goVertLine))
      cv.FillRect(MirrorColRect(Rect(right, y, right + h.line, rc.Bottom + v.line)));
    if (v.line > 0 && options_.Contains(fixed ? goFixedHorzLine : goHorzLine))
      cv.FillRect(MirrorColRect(Rect(x, rc.Bottom, right + h.line, rc.Bottom + v.line)));
    if (editing && c == inplace_.X && r == inplace_.Y) return;  // the editor covers it
    // The clip is saved and narrowed to the cell, so DrawCell and its handler cannot paint outside
    // it, and it is restored after.
    int saved = cv.Save();
    cv.IntersectClipRect(rc);
    if (default_drawing_) {
      // Fixed cells take fixed_color_, selected ones the highlight colour, and the rest the grid
      // colour. The font colour follows the chosen brush.
      cv.Brush.Color = fixed ? fixed_color_ : ShowsSelectionColors(st, options_) ? clHighlight : Color();
      cv.FillRect(rc);
      cv.Font.Assign(Font());
      cv.Font.SetColor(fixed ? clBtnText : cv.Brush.Color == clHighlight ? clHighlightText : clWindowText);
    }
    DrawCell(c, r, rc, st);
    // Row-select grids draw no focus rectangle; the whole row shows as selected instead.
    if (default_drawing_ && st.Contains(gdFocused) && !options_.Contains(goRowSelect)) cv.DrawFocusRect(rc);
    cv.Restore(saved);
  };
  auto paintRow = [&](int r, int y) {
    int x = 0;
    // Fixed columns are drawn from pixel 0, then scrolled columns from fixed_boundary, each run
    // stopping at the client width.
    for (int c = 0; c < h.fixed && c < h.count && x < cw; ++c) {
      paintCell(c, r, x, y);
      x += h.Extent(c);
    }
    x = h.fixed_boundary;
    for (int c = h.first; c <= h.last_partial && x < cw; ++c) {
      paintCell(c, r, x, y);
      x += h.Extent(c);
    }
  };
  int y = 0;
  for (int r = 0; r < v.fixed && r < v.count && y < chh; ++r) {
    paintRow(r, y);
    y += v.Extent(r);
  }
  y = v.fixed_boundary;
  // Fixed rows are always walked. Scrolled rows stop below the clip and are skipped when they end
  // above it.
  for (int r = v.first; r <= v.last_partial && y < chh && y < clip.Bottom; ++r) {
    if (y + v.Extent(r) > clip.Top) paintRow(r, y);
    y += v.Extent(r);
  }
}

bool TCustomGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // A handler in the base class takes the wheel first.
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  bool done = false;
  // Whole notches are counted, and a smaller nonzero delta counts as one. Example: 240 makes two
  // DoMouseWheelUp calls, and -60 one DoMouseWheelDown.
  int notches = WheelDelta / 120;
  if (notches == 0 && WheelDelta != 0) notches = WheelDelta > 0 ? 1 : -1;
  for (int i = 0; i < std::abs(notches); ++i)
    done = (notches < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos)) || done;
  return done;
}
