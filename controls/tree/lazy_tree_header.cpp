// The header: height limits, main and sort column, fitting and spreading
// width changes over columns, and the fixed area's percentage limits.
#include "controls/tree/lazy_tree_header.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "controls/tree/header_drag_image.h"
#include "controls/tree/lazy_tree.h"
#include "platform/core/scope_guard.h"

// ---- TLTFixedAreaConstraints

void TLTFixedAreaConstraints::SetConstraints(TIndex Index, uint8_t Value) {
  // Percentages are capped at 100, and an unchanged value fires no change.
  Value = std::min<uint8_t>(Value, 100);
  if (FValues[Index] == Value) return;
  FValues[Index] = Value;
  // A maximum below its minimum pulls the minimum down, and the reverse.
  auto pair = [this](TIndex max, TIndex min, bool setMax) {
    if (FValues[max] > 0 && FValues[max] < FValues[min]) {
      if (setMax) FValues[min] = FValues[max];
      else FValues[max] = FValues[min];
    }
  };
  switch (Index) {
    case MaxHeightPercentIndex:
      pair(MaxHeightPercentIndex, MinHeightPercentIndex, true);
      break;
    case MinHeightPercentIndex:
      pair(MaxHeightPercentIndex, MinHeightPercentIndex, false);
      break;
    case MaxWidthPercentIndex:
      pair(MaxWidthPercentIndex, MinWidthPercentIndex, true);
      break;
    case MinWidthPercentIndex:
      pair(MaxWidthPercentIndex, MinWidthPercentIndex, false);
      break;
  }
  // Through OnChange this reaches the header's FixedAreaConstraintsChanged.
  Change();
}

void TLTFixedAreaConstraints::Assign(const TLTFixedAreaConstraints& Source) {
  // A raw copy, with no pairing of limits and a single change notification.
  std::copy(std::begin(Source.FValues), std::end(Source.FValues), FValues);
  Change();
}

// ---- TLTHeader

TLTHeader::TLTHeader(TBaseLazyTree* AOwner) : FOwner(AOwner) {
  FColumns = std::make_unique<TLazyTreeColumns>(this);
  FDragImage = std::make_unique<TLTHeaderDragImage>();
  // Font and constraint changes call back into the header. The destructor unhooks both.
  FFont.OnChange = [this] { FontChanged(); };
  FFixedAreaConstraints.OnChange = [this] { FixedAreaConstraintsChanged(); };
}

TLTHeader::~TLTHeader() {
  // The handlers are cleared and the columns released while the header is still whole, so nothing
  // calls back into a half-destroyed object.
  FFixedAreaConstraints.OnChange = nullptr;
  FFont.OnChange = nullptr;
  FColumns.reset();
}

bool TLTHeader::TreeLoading() const { return FOwner && FOwner->IsLoading(); }
bool TLTHeader::HasWindow() const { return FOwner && FOwner->HandleAllocated(); }

void TLTHeader::SetHeight(int Value) {
  Value = std::clamp(Value, 0, kMaxHeaderHeight);
  // Without a window, the value is stored as it is. hsNeedScaling marks that the percentage limits
  // still have to be applied.
  if (!HasWindow()) {
    FHeight = Value;
    FStates.Include(hsNeedScaling);
    return;
  }
  // A stored height or limit may be near the integer's end: the sums are taken wide.
  const int64_t total = int64_t(FOwner->ClientHeight()) + FHeight;
  const int maxPct = FFixedAreaConstraints.MaxHeightPercent();
  const int minPct = FFixedAreaConstraints.MinHeightPercent();
  const int maxP = int(std::min<int64_t>(total * maxPct / 100, INT_MAX));
  const int minP = int(std::min<int64_t>(total * minPct / 100, INT_MAX));
  // The percentage limits win over FMinHeight and FMaxHeight. Example: client 400 and height 20
  // give total 420; maxPct 10 makes maxP 42, so a request for 60 becomes 42.
  const int lower = maxPct > 0 ? std::min(maxP, FMinHeight) : FMinHeight;
  const int upper = minPct > 0 ? std::max(FMaxHeight, minP) : FMaxHeight;
  int height = std::min(std::max(lower, Value), upper);
  if (minPct > 0) height = std::max(height, minP);
  if (maxPct > 0) height = std::min(height, maxP);
  height = std::min(height, kMaxHeaderHeight);  // a minimum may lie beyond it
  if (height == FHeight) return;
  FHeight = height;
  // While scaling, RescaleHeader recalculates the header itself after this call.
  if (!TreeLoading() && !FStates.Contains(hsScaling)) RecalculateHeader();
  FOwner->Invalidate();
}

void TLTHeader::SetDefaultHeight(int Value) {
  Value = std::min(std::max(Value, FMinHeight), FMaxHeight);
  // The height follows the default only while it still equals the old default.
  if (FHeight == FDefaultHeight) SetHeight(Value);
  FDefaultHeight = Value;
}

void TLTHeader::SetMaxHeight(int Value) {
  // FMaxHeight is kept at or above FMinHeight, and the height is reapplied under the new limit.
  FMaxHeight = std::max(Value, FMinHeight);
  SetHeight(FHeight);
}

void TLTHeader::SetMinHeight(int Value) {
  // FMinHeight is kept in 0..FMaxHeight.
  FMinHeight = std::min(std::max(Value, 0), FMaxHeight);
  SetHeight(FHeight);
}

void TLTHeader::RecalculateHeader() {
  if (HasWindow()) FOwner->UpdateHeaderRect();
}

void TLTHeader::FontChanged() {
  // The height needed is the font's "Q" height plus 1.5 times the widest column spacing. Example:
  // 15 and spacing 4 give 21. The header only grows here.
  if (FOwner && FOwner->TreeOptions().AutoOptions().Contains(toAutoChangeScale)) {
    int spacing = 0;
    for (int i = 0; i < FColumns->Count(); ++i) spacing = std::max(spacing, FColumns->Items(i)->Spacing());
    TBitmap bitmap;
    bitmap.SetSize(1, 1);
    bitmap.Canvas().Font.Assign(FFont);
    const int height = bitmap.Canvas().TextHeight("Q") + spacing + spacing / 2;
    if (height > FHeight) SetHeight(height);
  }
  Invalidate(nullptr);
}

void TLTHeader::SetFont(const TFont& Value) {
  FFont.Assign(Value);
  // An explicit font detaches the header from the tree's font.
  FParentFont = false;
}

void TLTHeader::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  // Turning the parent font on copies the tree's current font at once.
  if (Value && FOwner) FFont.Assign(FOwner->Font());
}

void TLTHeader::SetOptions(TLTHeaderOptions Value) {
  const TLTHeaderOptions old = FOptions;
  FOptions = Value;
  const bool autoResizeChanged = old.Contains(hoAutoResize) != Value.Contains(hoAutoResize);
  // Toggling hoAutoResize re-runs the auto-size column and the horizontal range.
  if (autoResizeChanged && FColumns->Count() > 0) {
    FColumns->AdjustAutoSize();
    if (HasWindow()) {
      FOwner->UpdateHorizontalScrollBar(false);
      if (Value.Contains(hoAutoResize)) FOwner->Invalidate();
    }
  }
  if (TreeLoading() || !HasWindow()) return;
  // Only a change of visibility moves the header's rectangle.
  if (old.Contains(hoVisible) != Value.Contains(hoVisible)) RecalculateHeader();
  Invalidate(nullptr);
  FOwner->Invalidate();
}

void TLTHeader::SetStyle(TLTHeaderStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  if (!TreeLoading()) Invalidate(nullptr);
}

void TLTHeader::SetBackground(TColor Value) {
  if (FBackgroundColor == Value) return;
  FBackgroundColor = Value;
  Invalidate(nullptr);
}

void TLTHeader::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  FImages = Value;
  if (FOwner) FOwner->WatchImageList(Value);
  if (!TreeLoading()) Invalidate(nullptr);
}

void TLTHeader::SetAutoSizeIndex(TColumnIndex Value) {
  if (FAutoSizeIndex == Value) return;
  FAutoSizeIndex = Value;
  // The new index takes effect only under hoAutoResize.
  if (FOptions.Contains(hoAutoResize)) FColumns->AdjustAutoSize();
}

TColumnIndex TLTHeader::MainColumn() const { return FColumns->Count() > 0 ? FMainColumn : NoColumn; }

void TLTHeader::SetMainColumn(TColumnIndex Value) {
  // While loading, the value is kept unclamped, because the columns may not exist yet.
  if (TreeLoading()) {
    FMainColumn = Value;
    return;
  }
  // With no columns, the clamp gives -1.
  Value = std::min(std::max(Value, 0), FColumns->Count() - 1);
  if (Value == FMainColumn) return;
  FMainColumn = Value;
  if (!FOwner) return;
  FOwner->MainColumnChanged();
  // Without toExtendedFocus, the focused column follows the main column.
  if (!FOwner->TreeOptions().SelectionOptions().Contains(toExtendedFocus))
    FOwner->SetFocusedColumn(FMainColumn);
  FOwner->Invalidate();
}

void TLTHeader::UpdateMainColumn() {
  FMainColumn = std::min(std::max(FMainColumn, 0), FColumns->Count() - 1);
}

void TLTHeader::SetSortColumn(TColumnIndex Value) {
  if (TreeLoading()) FSortColumn = Value;
  else DoSetSortColumn(Value);
}

void TLTHeader::DoSetSortColumn(TColumnIndex Value) {
  // The range is NoColumn..Count-1. The header cells of the old and new sort column are repainted.
  Value = std::min(std::max(Value, NoColumn), FColumns->Count() - 1);
  if (Value == FSortColumn) return;
  if (FColumns->IsValidColumn(FSortColumn)) Invalidate(FColumns->Items(FSortColumn));
  FSortColumn = Value;
  if (FColumns->IsValidColumn(FSortColumn)) Invalidate(FColumns->Items(FSortColumn));
  SortTreeBySortColumn();
}

void TLTHeader::SetSortDirection(TSortDirection Value) {
  if (FSortDirection == Value) return;
  FSortDirection = Value;
  Invalidate(nullptr);
  SortTreeBySortColumn();
}

// A running update sorts the tree when it ends; without a comparison there is no order to make.
void TLTHeader::SortTreeBySortColumn() {
  if (!FOwner || TreeLoading() || FOwner->UpdateCount() > 0 || !FOwner->HasNodeComparison()) return;
  // Sorting needs toAutoSort or hoHeaderClickAutoSort.
  if (!FOwner->TreeOptions().AutoOptions().Contains(toAutoSort) && !FOptions.Contains(hoHeaderClickAutoSort))
    return;
  FOwner->SortTree(FSortColumn, FSortDirection, true);
}

void TLTHeader::Invalidate(TLazyTreeColumn* Column, bool ExpandToBorder) {
  // A null column repaints the whole header band.
  if (!FOptions.Contains(hoVisible) || !HasWindow()) return;
  const TRect band = FOwner->HeaderClientRect();
  TRect r = band;
  if (Column) {
    const bool rightToLeft = FOwner->UseRightToLeftAlignment();
    // The cell is scrolled by the effective offset unless it is a visible fixed column. Right to
    // left, the RTL offset is added.
    r.Left = band.Left + Column->FLeft;
    if (!(Column->FOptions.Contains(coVisible) && Column->FOptions.Contains(coFixed)))
      r.Left -= FOwner->EffectiveOffsetX();
    if (rightToLeft) r.Left += FOwner->ComputeRTLOffset();
    r.Right = r.Left + Column->FWidth;
    if (ExpandToBorder) {
      // A width change moves everything after the column: right to left that lies to its left.
      if (FOptions.Contains(hoFullRepaintOnResize) || rightToLeft) r.Left = band.Left;
      if (FOptions.Contains(hoFullRepaintOnResize) || !rightToLeft) r.Right = band.Right;
    }
  }
  FOwner->InvalidateRect(r);
}

void TLTHeader::FixedAreaConstraintsChanged() {
  // Without a window, the work waits for hsNeedScaling.
  if (HasWindow()) RescaleHeader();
  else FStates.Include(hsNeedScaling);
}

void TLTHeader::RescaleHeader() {
  if (!FOwner || FOwner->IsLoading() || FOwner->FDestroying || FStates.Contains(hsLoading) || !HasWindow())
    return;
  // hsScaling stops SetHeight from recalculating, and it lets ResizeColumns lower minimum widths.
  FStates.Include(hsScaling);
  SetHeight(FHeight);
  RecalculateHeader();
  const int minPct = FFixedAreaConstraints.MinWidthPercent(),
            maxPct = FFixedAreaConstraints.MaxWidthPercent();
  if (minPct > 0 || maxPct > 0) {
    for (int i = 0; i < FColumns->Count(); ++i) {
      TLazyTreeColumn* c = FColumns->Items(i);
      // Fixed columns below their minimum are raised first, so the fixed width is measured from
      // legal widths.
      if (c->Options().Contains(coVisible) && c->Options().Contains(coFixed) && c->FWidth < c->FMinWidth)
        c->FWidth = c->FMinWidth;
    }
    const int fixedWidth = FColumns->GetVisibleFixedWidth();
    const int cw = FOwner->ClientWidth();
    // Example: client 500 and maxPct 40 give maxFixed 200. A fixed width of 260 then shrinks the
    // visible fixed columns by 60.
    const int minFixed = cw * minPct / 100, maxFixed = cw * maxPct / 100;
    if (maxPct > 0 && fixedWidth > maxFixed)
      ResizeColumns(maxFixed - fixedWidth, 0, FColumns->Count() - 1, {coVisible, coFixed});
    else if (minPct > 0 && fixedWidth < minFixed)
      ResizeColumns(minFixed - fixedWidth, 0, FColumns->Count() - 1, {coVisible, coFixed});
    FColumns->UpdatePositions();
  }
  FStates.Exclude(hsScaling);
  FStates.Exclude(hsNeedScaling);
}

// Only columns that have all of Options move. They grow toward MaxWidth or shrink toward MinWidth.
// The result is the change actually applied.
int TLTHeader::ResizeColumns(int ChangeBy, TColumnIndex RangeStartCol, TColumnIndex RangeEndCol,
                             TLTColumnOptions Options) {
  if (ChangeBy == 0) return 0;
  RangeStartCol = std::max(RangeStartCol, 0);
  RangeEndCol = std::min(RangeEndCol, FColumns->Count() - 1);
  if (RangeEndCol < RangeStartCol) return 0;
  const bool grow = ChangeBy > 0;
  const int step = grow ? 1 : -1;
  const int start = grow ? RangeStartCol : RangeEndCol;
  const int n = RangeEndCol - RangeStartCol + 1;
  std::vector<int> widths(static_cast<size_t>(n)), limits(static_cast<size_t>(n));
  auto col = [&](int i) { return FColumns->Items(RangeStartCol + i); };
  auto hasOptions = [&](int i) { return (col(i)->Options() * Options) == Options; };
  for (int i = 0; i < n; ++i) {
    widths[size_t(i)] = col(i)->Width();
    limits[size_t(i)] = grow ? col(i)->MaxWidth() : col(i)->MinWidth();
  }
  auto canMove = [&](int i) {
    return hasOptions(i) &&
           (grow ? widths[size_t(i)] < limits[size_t(i)] : widths[size_t(i)] > limits[size_t(i)]);
  };
  int toGo = std::abs(ChangeBy);
  while (toGo > 0) {
    int available = 0, eligible = 0;
    for (;;) {
      available = eligible = 0;
      for (int i = 0; i < n; ++i)
        if (canMove(i)) {
          available += std::abs(limits[size_t(i)] - widths[size_t(i)]);
          ++eligible;
        }
      // When shrinking during scaling without enough room, the widest column's limit drops by a
      // tenth each round until there is room or the limit is 10 or less. Example: 50 becomes 45.
      if (available >= std::abs(ChangeBy) || !FStates.Contains(hsScaling) || grow) break;
      // While scaling, the widest column gives up a tenth of its minimum.
      int widest = -1;
      for (int i = 0; i < n; ++i)
        if (hasOptions(i) && (widest < 0 || widths[size_t(i)] > widths[size_t(widest)])) widest = i;
      if (widest < 0 || limits[size_t(widest)] <= 10) break;
      limits[size_t(widest)] -= limits[size_t(widest)] / 10;
    }
    if (eligible == 0) break;
    // Never more than the room there is. Example: 10 over 3 columns gives 3 each and 1 left over.
    toGo = std::min(toGo, available);
    const int share = toGo / eligible;
    int rest = toGo % eligible;
    if (share > 0)
      for (int i = 0; i < n; ++i) {
        if (!canMove(i)) continue;
        const int room = std::abs(limits[size_t(i)] - widths[size_t(i)]);
        // A column with less room than its share takes what fits, and the outer loop hands out the
        // rest.
        const int applied = std::min(share, room);
        widths[size_t(i)] += applied * step;
        toGo -= applied;
      }
    // Remainder pixels go to columns that had none the last time.
    int i = start - RangeStartCol;
    int guard = 0;
    // The walk runs from start in the step direction and gives a pixel to each column whose flag
    // says it did not get one last time. At the end all flags flip and the walk restarts. The
    // guard stops a walk that finds no taker.
    while (rest > 0 && guard++ < 4 * n + 4) {
      if (i < 0 || i >= n) {
        for (int k = 0; k < n; ++k)
          if (hasOptions(k)) col(k)->FBonusPixel = !col(k)->FBonusPixel;
        i = start - RangeStartCol;
        continue;
      }
      if (canMove(i) && col(i)->FBonusPixel != grow) {
        widths[size_t(i)] += step;
        --rest;
        --toGo;
        col(i)->FBonusPixel = grow;
      }
      i += step;
    }
    if (guard >= 4 * n + 4) break;
  }
  int result = 0;
  // hsResizing keeps DoColumnResize from firing OnColumnResize for each width set here.
  FStates.Include(hsResizing);
  for (int i = 0; i < n; ++i) {
    if (!hasOptions(i)) continue;
    const int old = col(i)->Width();
    col(i)->SetWidth(widths[size_t(i)]);
    result += col(i)->Width() - old;
  }
  FStates.Exclude(hsResizing);
  return result;
}

void TLTHeader::UpdateSpringColumns() {
  const int headerWidth = FOwner ? FOwner->ClientWidth() : 0;
  // The first call only records the width, because FLastWidth is still 0.
  if (FOptions.Contains(hoAutoSpring) && FLastWidth > 0) {
    const float delta = float(headerWidth - FLastWidth);
    const int sign = delta >= 0 ? 1 : -1;
    int springs = 0;
    for (int i = 0; i < FColumns->Count(); ++i) {
      const TLTColumnOptions o = FColumns->Items(i)->Options();
      if (o.Contains(coVisible) && o.Contains(coAutoSpring)) ++springs;
    }
    if (delta != 0 && springs > 0) {
      const float part = std::fabs(delta) / float(springs);
      float remaining = std::fabs(delta);
      for (int i = 0; i < FColumns->Count() && remaining >= 0; ++i) {
        TLazyTreeColumn* c = FColumns->Items(i);
        if (!c->Options().Contains(coVisible) || !c->Options().Contains(coAutoSpring)) continue;
        // Fractions build up per column. Example: a change of 10 over 3 springs gives 3.33, so +3
        // with 0.33 kept for the next resize.
        const float change = c->FSpringRest + part;
        if (change >= 1) c->SetWidth(c->Width() + sign * int(std::trunc(change)));
        c->FSpringRest = change - std::trunc(change);
        remaining -= part;
      }
    }
  }
  // The width is recorded even without hoAutoSpring, so turning that option on later starts from
  // the current width.
  FLastWidth = headerWidth;
}

void TLTHeader::HandleSize() {
  if (!FOwner || FOwner->TreeStates().Contains(tsWindowCreating)) return;
  // Without auto-resize, or while auto-sizing, the percentage limits are reapplied, unless a
  // rescale is already running.
  if (!FOptions.Contains(hoAutoResize) || FStates.Contains(hsAutoSizing)) {
    if (FStates.Contains(hsScaling)) return;
    RescaleHeader();
  } else {
    FColumns->AdjustAutoSize();
  }
  Invalidate(nullptr);
}

bool TLTHeader::DoBeforeAutoFitColumn(TColumnIndex Column, TSmartAutoFitType SmartAutoFitType) {
  bool allowed = true;
  if (OnBeforeAutoFitColumn) OnBeforeAutoFitColumn(this, Column, SmartAutoFitType, allowed);
  return allowed;
}

void TLTHeader::DoAfterAutoFitColumn(TColumnIndex Column) {
  if (OnAfterAutoFitColumn) OnAfterAutoFitColumn(this, Column);
}

void TLTHeader::AutoFitColumns(bool Animated, TSmartAutoFitType SmartAutoFitType, int RangeStartCol,
                               int RangeEndCol) {
  const int start = std::max(RangeStartCol, 0);
  // The range is in display positions. A negative end means the last position.
  const int end = RangeEndCol < 0 ? FColumns->Count() - 1 : std::min(RangeEndCol, FColumns->Count() - 1);
  if (end < start || !FOwner) return;
  FOwner->StartOperation(okAutoFitColumns);
  // The guard ends the operation on every exit from this method.
  plat::TScopeGuard endOperation([this] { FOwner->EndOperation(okAutoFitColumns); });
  if (OnBeforeAutoFitColumns) OnBeforeAutoFitColumns(this, SmartAutoFitType);
  for (int p = start; p <= end; ++p) {
    const TColumnIndex index = FColumns->ColumnFromPosition(TColumnPosition(p));
    if (index < 0) continue;
    TLazyTreeColumn* c = FColumns->Items(index);
    if (!c->Options().Contains(coVisible) || !c->Options().Contains(coResizable)) continue;
    // Vetoed columns are skipped, and after a cancellation every remaining column is skipped too.
    if (!DoBeforeAutoFitColumn(index, SmartAutoFitType) || FOwner->OperationCanceled()) continue;
    const bool smart = SmartAutoFitType == smaAllColumns ||
                       (SmartAutoFitType == smaUseColumnOption && c->Options().Contains(coSmartResize));
    const int width = FOwner->GetMaxColumnWidth(index, smart);
    if (Animated) FColumns->AnimatedResize(index, width);
    else c->SetWidth(width);
    DoAfterAutoFitColumn(index);
  }
  if (OnAfterAutoFitColumns) OnAfterAutoFitColumns(this);
}

void TLTHeader::RestoreColumns() {
  // Runs from the last display position to the first.
  for (int p = FColumns->Count() - 1; p >= 0; --p) {
    const TColumnIndex index = FColumns->ColumnFromPosition(TColumnPosition(p));
    if (index < 0) continue;
    TLazyTreeColumn* c = FColumns->Items(index);
    if (c->Options().Contains(coVisible) && c->Options().Contains(coResizable)) c->RestoreLastWidth();
  }
}

void TLTHeader::ScaleHeader(int M, int D) {
  // The factor M/D is applied in 64 bits, and D 0 leaves everything as it is. The font is scaled
  // only when it is the header's own.
  if (D == 0) return;
  SetHeight(int(int64_t(FHeight) * M / D));
  if (!FParentFont) FFont.SetSize(int(int64_t(FFont.Size()) * M / D));
  for (int i = 0; i < FColumns->Count(); ++i)
    FColumns->Items(i)->SetWidth(int(int64_t(FColumns->Items(i)->Width()) * M / D));
}

void TLTHeader::Assign(const TLTHeader& Source) {
  SetAutoSizeIndex(Source.FAutoSizeIndex);
  SetBackground(Source.FBackgroundColor);
  // The columns are copied before the main and sort column, so that their clamps see the new
  // count. RescaleHeader last applies the copied limits.
  FColumns->Assign(*Source.FColumns);
  FFont.Assign(Source.FFont);
  FFixedAreaConstraints.Assign(Source.FFixedAreaConstraints);
  SetHeight(Source.FHeight);
  SetImages(Source.FImages);
  SetMainColumn(Source.FMainColumn);
  SetOptions(Source.FOptions);
  SetParentFont(Source.FParentFont);
  FPopupMenu = Source.FPopupMenu;
  SetSortColumn(Source.FSortColumn);
  SetSortDirection(Source.FSortDirection);
  SetStyle(Source.FStyle);
  RescaleHeader();
}

// ---- the tree's side of the header

TFont& TBaseLazyTree::HeaderFont() { return FHeader->Font(); }

void TBaseLazyTree::SetHeader(const TLTHeader& Value) { FHeader->Assign(Value); }

TColumnIndex TBaseLazyTree::MainColumn() const { return FHeader ? FHeader->MainColumn() : NoColumn; }

bool TBaseLazyTree::IsFixedColumn(TColumnIndex Column) const {
  const TLazyTreeColumns& columns = FHeader->Columns();
  // An invalid index is never fixed.
  return columns.IsValidColumn(Column) && columns.Items(Column)->Options().Contains(coFixed);
}

void TBaseLazyTree::MainColumnChanged() { DoCancelEdit(); }

void TBaseLazyTree::DoColumnResize(TColumnIndex Column) {
  // Skipped while loading or without a window. OnColumnResize is held back while ResizeColumns
  // sets widths.
  if (IsLoading() || !HandleAllocated()) return;
  UpdateHorizontalScrollBar(true);
  Invalidate();
  if (!FHeader->States().Contains(hsResizing) && OnColumnResize) OnColumnResize(FHeader.get(), Column);
  if (FStates.Contains(tsEditing)) UpdateEditBounds();
}
