// The column model: widths and their limits, display positions, the left
// edges, lookups by point and by position, and the walk in display order.
#include "controls/tree/lazy_tree_columns.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/header_popup.h"
#include "controls/tree/lazy_tree_header.h"

// ---- TLazyTreeColumn

TLazyTreeColumn::TLazyTreeColumn(TLazyTreeColumns* Collection) : FOwner(Collection) {
  // With no collection the column keeps its member defaults; otherwise both the current and the
  // last width start at the collection's default width.
  if (!Collection) return;
  FWidth = FLastWidth = Collection->FDefaultWidth;
  // Not in the collection yet: the parent's colour is taken without a change report.
  if (TBaseLazyTree* tree = Collection->Tree()) FColor = tree->Color();
}

// A linear search through the owner's items, so the cost grows with the column count; a column not
// found in its owner gets NoColumn.
TColumnIndex TLazyTreeColumn::Index() const {
  if (!FOwner) return NoColumn;
  for (int i = 0; i < FOwner->Count(); ++i)
    if (FOwner->FItems[size_t(i)].get() == this) return i;
  return NoColumn;
}

TBaseLazyTree* TLazyTreeColumn::Tree() const { return FOwner ? FOwner->Tree() : nullptr; }
TLTHeader* TLazyTreeColumn::Header() const { return FOwner ? FOwner->FHeader : nullptr; }

// Passing this column lets Update invalidate only this column's header section rather than the
// whole header.
void TLazyTreeColumn::Changed() {
  if (FOwner) FOwner->Update(this);
}

void TLazyTreeColumn::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  FCaptionText.clear();
  Changed();
}

int TLazyTreeColumn::Left() const {
  TBaseLazyTree* tree = Tree();
  // Visible fixed columns do not scroll, so they keep their unscrolled left edge; every other
  // column moves left by the tree's horizontal offset.
  if (!tree || (FOptions.Contains(coVisible) && FOptions.Contains(coFixed))) return FLeft;
  return FLeft - tree->EffectiveOffsetX();
}

// Outside header scaling the width is clamped. A fixed column's limits come from the whole fixed
// area, not only from its own limits.
void TLazyTreeColumn::SetWidth(int Value) {
  TLTHeader* header = Header();
  TBaseLazyTree* tree = Tree();
  if (header && !header->FStates.Contains(hsScaling)) {
    if (FOptions.Contains(coVisible) && FOptions.Contains(coFixed)) {
      int maxSum = 0, minSum = 0;
      for (int i = 0; i < FOwner->Count(); ++i) {
        const TLazyTreeColumn* c = FOwner->Items(i);
        if (c->FOptions.Contains(coVisible) && c->FOptions.Contains(coFixed)) {
          // maxSum and minSum add up the limits of all visible fixed columns, this one included.
          maxSum += c->FMaxWidth;
          minSum += c->FMinWidth;
        }
      }
      const int cw = tree->ClientWidth();
      const int vfw = FOwner->GetVisibleFixedWidth();
      const TLTFixedAreaConstraints& k = header->FFixedAreaConstraints;
      const int minPct = k.MinWidthPercent(), maxPct = k.MaxWidthPercent();
      if (minPct > 0) maxSum = std::max(maxSum, cw * minPct / 100);
      if (maxPct > 0) minSum = std::min(minSum, cw * maxPct / 100);
      // vfw - FWidth is the width of the other fixed columns, so these terms turn limits on the
      // whole fixed area into limits on this column.
      const int upper = std::min(maxSum - vfw + FWidth, FMaxWidth);
      Value = std::min(std::max({minSum - vfw + FWidth, FMinWidth, Value}), upper);
      // The percentage limits are applied after the column's own limits, so they win over them.
      // Example: client 400, maxPct 25, this column 50 wide and another fixed column 30 wide,
      // request 150: the earlier clamp gives 150, then min(150, 100 - 80 + 50) = 70, which keeps
      // the fixed area at 100.
      if (minPct > 0) Value = std::max(Value, cw * minPct / 100 - vfw + FWidth);
      if (maxPct > 0) Value = std::min(Value, cw * maxPct / 100 - vfw + FWidth);
    } else {
      Value = std::min(std::max(Value, FMinWidth), FMaxWidth);
    }
  }
  if (Value == FWidth) return;
  // The width before this change is kept for RestoreLastWidth.
  FLastWidth = FWidth;
  if (!header || !header->FStates.Contains(hsResizing)) FBonusPixel = false;
  const bool autoSized =
      header && header->FOptions.Contains(hoAutoResize) && Index() == header->FAutoSizeIndex;
  // The auto-size column's width is not stored here; AdjustAutoSize sets it from the room the
  // other columns leave.
  if (!autoSized) {
    FWidth = Value;
    if (FOwner) FOwner->UpdatePositions();
  }
  // While loading or inside a collection update, the resize notification and the auto-size pass
  // are skipped.
  if (!tree || tree->IsLoading() || FOwner->FUpdateCount > 0) return;
  if (header->FOptions.Contains(hoAutoResize)) FOwner->AdjustAutoSize();
  tree->DoColumnResize(Index());
}

void TLazyTreeColumn::SetPosition(TColumnPosition Value) {
  TBaseLazyTree* tree = Tree();
  // While loading the raw position is only stored; FixPositions later rebuilds the position map
  // from these values.
  if (tree && tree->IsLoading()) {
    FPosition = Value;
    return;
  }
  if (!FOwner) return;
  // Positions past the end are clamped to the last one.
  if (Value >= TColumnPosition(FOwner->Count())) Value = TColumnPosition(FOwner->Count() - 1);
  if (Value == FPosition) return;
  FOwner->SyncPositionArray();
  if (tree) tree->CancelEditNode();
  // MovePosition changes only the map. The column's FPosition is rewritten by the UpdatePositions
  // that Changed starts through Update.
  FOwner->MovePosition(this, Value);
  Changed();
  if (FOwner->FUpdateCount == 0 && tree && tree->HandleAllocated()) {
    Header()->Invalidate(this);
    tree->Invalidate();
  }
  // A moved column joins the fixed area it lands in.
  TColumnIndex neighbour = NoColumn;
  // A fixed column not at the start takes its status from its left neighbour; otherwise the right
  // neighbour decides. Example: a fixed column moved to position 3 becomes non-fixed if the column
  // at position 2 is not fixed.
  if (FOptions.Contains(coFixed) && FPosition > 0) neighbour = FOwner->ColumnFromPosition(FPosition - 1);
  else neighbour = FOwner->ColumnFromPosition(FPosition + 1);
  if (neighbour != NoColumn) {
    TLTColumnOptions options = FOptions;
    if (FOwner->Items(neighbour)->FOptions.Contains(coFixed)) options.Include(coFixed);
    else options.Exclude(coFixed);
    SetOptions(options);
  }
}

// The minimum is kept within 0 and the current maximum, then the width is set again so that it
// obeys the new limit.
void TLazyTreeColumn::SetMinWidth(int Value) {
  Value = std::max(Value, 0);
  FMinWidth = std::min(Value, FMaxWidth);
  SetWidth(FWidth);
}

void TLazyTreeColumn::SetMaxWidth(int Value) {
  // A maximum below the current minimum is raised to the minimum.
  FMaxWidth = std::max(Value, FMinWidth);
  SetWidth(FWidth);
}

void TLazyTreeColumn::SetOptions(TLTColumnOptions Value) {
  if (Value == FOptions) return;
  // Set differences decide the side effects, so options already on or off trigger nothing.
  const TLTColumnOptions added = Value - FOptions, removed = FOptions - Value;
  FOptions = Value;
  if (added.Contains(coParentBidiMode)) ParentBiDiModeChanged();
  if (added.Contains(coParentColor)) ParentColorChanged();
  if (added.Contains(coAutoSpring)) FSpringRest = 0;
  // Changing coFixed on a visible column changes the fixed area, so the header is rescaled.
  if ((added.Contains(coFixed) || removed.Contains(coFixed)) && FOptions.Contains(coVisible) && Header())
    Header()->RescaleHeader();
  Changed();
  TBaseLazyTree* tree = Tree();
  if (!tree || tree->IsLoading()) return;
  const bool visibility = added.Contains(coVisible) || removed.Contains(coVisible);
  // Only visibility changes, or newly following the parent colour, need a full repaint; a
  // visibility change also changes the scroll range.
  if ((visibility || added.Contains(coParentColor)) && tree->UpdateCount() == 0 && tree->HandleAllocated()) {
    tree->Invalidate();
    if (visibility) tree->UpdateHorizontalScrollBar(false);
  }
}

void TLazyTreeColumn::SetStyle(TLazyTreeColumnStyle Value) { Store(FStyle, Value); }

void TLazyTreeColumn::SetImageIndex(int Value) { Store(FImageIndex, Value); }

void TLazyTreeColumn::SetBiDiMode(TBiDiMode Value) {
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  // An explicit value stops the column from following the tree's mode; SetColor does the same for
  // colour.
  FOptions.Exclude(coParentBidiMode);
  Changed();
  if (TBaseLazyTree* tree = Tree()) tree->Invalidate();
}

void TLazyTreeColumn::SetLayout(TLTHeaderColumnLayout Value) { Store(FLayout, Value); }

void TLazyTreeColumn::SetMargin(int Value) {
  // Negative margins are replaced by 4.
  if (Value < 0) Value = 4;
  if (FMargin == Value) return;
  FMargin = Value;
  Changed();
}

void TLazyTreeColumn::SetSpacing(int Value) { Store(FSpacing, Value); }

void TLazyTreeColumn::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed();
  if (TBaseLazyTree* tree = Tree()) tree->Invalidate();
}

TAlignment TLazyTreeColumn::CaptionAlignment() const {
  return FOptions.Contains(coUseCaptionAlignment) ? FCaptionAlignment : FAlignment;
}

void TLazyTreeColumn::SetCaptionAlignment(TAlignment Value) {
  // Setting a caption alignment always turns coUseCaptionAlignment on, even when the value equals
  // the plain alignment. It returns early only when that option is already on and the value
  // matches.
  if (FOptions.Contains(coUseCaptionAlignment) && FCaptionAlignment == Value) return;
  FCaptionAlignment = Value;
  FOptions.Include(coUseCaptionAlignment);
  if (Header()) Header()->Invalidate(this);
}

void TLazyTreeColumn::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  FOptions.Exclude(coParentColor);
  Changed();
  if (TBaseLazyTree* tree = Tree()) tree->Invalidate();
}

void TLazyTreeColumn::SetCheckBox(bool Value) { Store(FCheckBox, Value); }

void TLazyTreeColumn::SetCheckType(TCheckType Value) { Store(FCheckType, Value); }

void TLazyTreeColumn::SetCheckState(TCheckState Value) { Store(FCheckState, Value); }

TRect TLazyTreeColumn::GetRect() const {
  TBaseLazyTree* tree = Tree();
  // Uses the unscrolled FLeft inside the header rectangle; with no tree the rectangle starts at
  // zero.
  TRect r = tree ? tree->HeaderRect() : TRect{};
  r.Left += FLeft;
  r.Right = r.Left + FWidth;
  return r;
}

void TLazyTreeColumn::ParentBiDiModeChanged() {
  TBaseLazyTree* tree = Tree();
  // Changes only when the column follows the parent and the values differ; ParentColorChanged
  // applies the same rule to the colour.
  if (!tree || !FOptions.Contains(coParentBidiMode) || FBiDiMode == tree->BiDiMode()) return;
  FBiDiMode = tree->BiDiMode();
  Changed();
}

void TLazyTreeColumn::ParentColorChanged() {
  TBaseLazyTree* tree = Tree();
  if (!tree || !FOptions.Contains(coParentColor) || FColor == tree->Color()) return;
  FColor = tree->Color();
  Changed();
}

void TLazyTreeColumn::RestoreLastWidth() {
  // Animates back to the width held before the most recent width change.
  if (FOwner) FOwner->AnimatedResize(Index(), FLastWidth);
}

std::string TLazyTreeColumn::EditorCaption() const {
  // Texts are UTF-8: any byte above 0xC3 starts a character above U+00FF.
  for (unsigned char ch : FText)
    if (ch > 0xC3 && ch < 0xF8) return "Column " + std::to_string(Index());
  return FText;
}

void TLazyTreeColumn::Assign(const TLazyTreeColumn& Source) {
  // Options go last so that only real differences have side effects.
  const TLTColumnOptions old = FOptions;
  // Clearing the options first also drops coVisible and coFixed, so the SetWidth below clamps by
  // the column's own limits and not by the fixed area.
  FOptions = {};
  SetBiDiMode(Source.FBiDiMode);
  SetImageIndex(Source.FImageIndex);
  SetLayout(Source.FLayout);
  SetMargin(Source.FMargin);
  // The maximum is set before the minimum so that a larger source range is not cut down. Example:
  // current 50–100, source 150–300: the maximum becomes 300, then the minimum 150; in the other
  // order the minimum would be clamped to 100.
  SetMaxWidth(Source.FMaxWidth);
  SetMinWidth(Source.FMinWidth);
  SetPosition(Source.FPosition);
  SetSpacing(Source.FSpacing);
  SetStyle(Source.FStyle);
  SetText(Source.FText);
  FHint = Source.FHint;
  SetWidth(Source.FWidth);
  SetAlignment(Source.FAlignment);
  if (Source.FOptions.Contains(coUseCaptionAlignment)) SetCaptionAlignment(Source.FCaptionAlignment);
  else FCaptionAlignment = Source.FCaptionAlignment;
  SetColor(Source.FColor);
  FTag = Source.FTag;
  // The setters above added or removed some option flags. Restoring the old set first lets
  // SetOptions act only on real differences, such as starting to follow the parent colour.
  FOptions = old;
  SetOptions(Source.FOptions);
  Changed();
}

bool TLazyTreeColumn::Equals(const TLazyTreeColumn& Other) const {
  return FBiDiMode == Other.FBiDiMode && FImageIndex == Other.FImageIndex && FLayout == Other.FLayout &&
         FMargin == Other.FMargin && FMaxWidth == Other.FMaxWidth && FMinWidth == Other.FMinWidth &&
         FPosition == Other.FPosition && FSpacing == Other.FSpacing && FStyle == Other.FStyle &&
         FText == Other.FText && FHint == Other.FHint && FWidth == Other.FWidth &&
         FAlignment == Other.FAlignment && CaptionAlignment() == Other.CaptionAlignment() &&
         FColor == Other.FColor && FTag == Other.FTag && FOptions == Other.FOptions;
}

// ---- TLazyTreeColumns

TLazyTreeColumns::TLazyTreeColumns(TLTHeader* AOwner) : FHeader(AOwner) {}

TLazyTreeColumns::~TLazyTreeColumns() {
  FClearing = true;
  FItems.clear();
}

TBaseLazyTree* TLazyTreeColumns::Tree() const { return FHeader ? FHeader->Treeview() : nullptr; }

TLazyTreeColumn* TLazyTreeColumns::Add() {
  FItems.push_back(NewColumn());
  // The new column takes the last display position; Update then appends a matching entry to the
  // position map.
  TLazyTreeColumn* column = FItems.back().get();
  column->FPosition = TColumnPosition(Count() - 1);
  Update(nullptr);
  return column;
}

void TLazyTreeColumns::EndUpdate() {
  // Only the call that brings the count to zero runs Update; calls made at zero are ignored.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Update(nullptr);
}

void TLazyTreeColumns::Delete(TColumnIndex Index) {
  if (!IsValidColumn(Index)) return;
  TBaseLazyTree* tree = Tree();
  if (tree) {
    tree->CancelEditNode();
    // While the tree is loading, the focused column is not reset here.
    if (!tree->IsLoading() && tree->FocusedColumn() == Index) tree->FFocusedColumn = NoColumn;
  }
  // The position entry is removed before the item is erased. After the erase, the map and the
  // items have the same size, so the SyncPositionArray in Update leaves the map alone.
  RemovePositionEntry(Index);
  // Example for deleting column 2: an index of 2 becomes NoColumn, 4 becomes 3, and 1 stays.
  auto shift = [Index](TColumnIndex& i) {
    if (i == Index) i = NoColumn;
    else if (i > Index) --i;
  };
  shift(HoverIndex);
  shift(DownIndex);
  shift(TrackIndex);
  shift(ClickIndex);
  if (FHeader) {
    shift(FHeader->FAutoSizeIndex);
    shift(FHeader->FSortColumn);
    // The main column falls back to the first remaining one.
    if (FHeader->FMainColumn == Index) FHeader->FMainColumn = Count() > 1 ? 0 : NoColumn;
    else if (FHeader->FMainColumn > Index) --FHeader->FMainColumn;
  }
  if (tree && tree->FocusedColumn() > Index) --tree->FFocusedColumn;
  FItems.erase(FItems.begin() + Index);
  Update(nullptr);
}

void TLazyTreeColumns::Clear() {
  FClearing = true;
  TBaseLazyTree* tree = Tree();
  if (tree) tree->CancelEditNode();
  HoverIndex = DownIndex = TrackIndex = ClickIndex = NoColumn;
  CheckBoxHit = false;
  // While the header is loading, its column indices are kept.
  if (FHeader && !FHeader->FStates.Contains(hsLoading)) {
    FHeader->FAutoSizeIndex = NoColumn;
    FHeader->FMainColumn = NoColumn;
    FHeader->FSortColumn = NoColumn;
  }
  if (tree && !tree->IsLoading()) tree->FFocusedColumn = NoColumn;
  FItems.clear();
  FClearing = false;
  Update(nullptr);
}

void TLazyTreeColumns::Update(TLazyTreeColumn* Item) {
  SyncPositionArray();
  TBaseLazyTree* tree = Tree();
  // While loading, the layout is left until FixPositions and only marked as needed.
  if (tree && tree->IsLoading()) FNeedPositionsFix = true;
  else UpdatePositions();
  if (FUpdateCount > 0 || !FHeader) return;
  // A non-empty collection always gets a main column, defaulting to the first.
  if (Count() > 0 && FHeader->FMainColumn < 0) FHeader->FMainColumn = 0;
  if (!tree || tree->IsLoading() || FHeader->FStates.Contains(hsLoading)) return;
  if (FHeader->FOptions.Contains(hoAutoResize)) AdjustAutoSize();
  // A single column's change repaints only its header section. A change to the whole set updates
  // the scroll bar, the whole header and the tree, and does so only once the window exists.
  if (Item) {
    FHeader->Invalidate(Item);
  } else if (tree->HandleAllocated()) {
    tree->UpdateHorizontalScrollBar(false);
    FHeader->Invalidate(nullptr);
    tree->Invalidate();
  }
}

void TLazyTreeColumns::SyncPositionArray() {
  const size_t count = FItems.size();
  // Only a size mismatch between the items and the map is handled; the order in the map is never
  // checked here.
  if (count == FPositionToIndex.size()) return;
  const size_t old = FPositionToIndex.size();
  FPositionToIndex.resize(count);
  if (count > old) {
    // New slots get the identity mapping, so added columns appear at the end in index order.
    for (size_t i = old; i < count; ++i) FPositionToIndex[i] = TColumnIndex(i);
  } else {
    // When the map shrinks it is truncated, and any index that is now out of range is stepped down
    // until all fit. Example: [3,0,1,2] truncated to three entries becomes [2,0,1].
    bool again = true;
    while (again) {
      again = false;
      for (TColumnIndex& index : FPositionToIndex)
        if (index >= TColumnIndex(count)) {
          --index;
          again = true;
        }
    }
  }
}

void TLazyTreeColumns::MovePosition(TLazyTreeColumn* Column, TColumnPosition NewPosition) {
  const TColumnPosition old = Column->FPosition;
  if (NewPosition == old) return;
  // The entries between the old and the new slot shift by one toward the old slot. Example: moving
  // the column at position 0 to position 2 turns [a,b,c,d] into [b,c,a,d].
  if (NewPosition > old)
    std::copy(FPositionToIndex.begin() + old + 1, FPositionToIndex.begin() + NewPosition + 1,
              FPositionToIndex.begin() + old);
  else
    std::copy_backward(FPositionToIndex.begin() + NewPosition, FPositionToIndex.begin() + old,
                       FPositionToIndex.begin() + old + 1);
  FPositionToIndex[NewPosition] = Column->Index();
}

void TLazyTreeColumns::RemovePositionEntry(TColumnIndex Index) {
  SyncPositionArray();
  const size_t n = FPositionToIndex.size();
  for (size_t i = 0; i < n; ++i) {
    // The tail slides left over the removed entry, and every index above the removed one drops by
    // one. Example: removing column 0 from [2,0,3,1] leaves [1,2,0].
    if (FPositionToIndex[i] == Index && i + 1 < n)
      std::copy(FPositionToIndex.begin() + i + 1, FPositionToIndex.end(), FPositionToIndex.begin() + i);
    if (FPositionToIndex[i] > Index) --FPositionToIndex[i];
  }
  if (n > 0) FPositionToIndex.pop_back();
}

void TLazyTreeColumns::UpdatePositions(bool Force) {
  TBaseLazyTree* tree = Tree();
  // Skipped while the tree is being destroyed, while positions await FixPositions, or inside an
  // update unless Force is set.
  if ((tree && tree->FDestroying) || FNeedPositionsFix || (!Force && FUpdateCount > 0)) return;
  SyncPositionArray();
  int sum = 0;
  for (size_t i = 0; i < FPositionToIndex.size(); ++i) {
    // Walks in display order, writing each column's position and unscrolled left edge. Hidden
    // columns get the current running sum as their left edge but add no width.
    TLazyTreeColumn* c = FItems[size_t(FPositionToIndex[i])].get();
    c->FPosition = TColumnPosition(i);
    c->FLeft = sum;
    if (c->FOptions.Contains(coVisible)) sum += c->FWidth;
  }
  if (tree) tree->UpdateHorizontalScrollBar(false);
}

// Rebuilds the map from the positions stored while loading; a position outside the map is ignored.
// It then forces a layout.
void TLazyTreeColumns::FixPositions() {
  SyncPositionArray();
  for (int i = 0; i < Count(); ++i) {
    const TColumnPosition p = FItems[size_t(i)]->FPosition;
    if (p < FPositionToIndex.size()) FPositionToIndex[p] = i;
  }
  FNeedPositionsFix = false;
  UpdatePositions(true);
}

void TLazyTreeColumns::ArrangeForBiDi(bool RightToLeft) {
  SyncPositionArray();
  // Right to left, the last index is shown first. This replaces any order the user had set.
  for (int i = 0; i < Count(); ++i) FPositionToIndex[size_t(i)] = RightToLeft ? Count() - 1 - i : i;
  UpdatePositions(true);
}

int TLazyTreeColumns::StartOffset(const TPoint& P, bool Relative) const {
  TBaseLazyTree* tree = Tree();
  if (!tree) return 0;
  // Only points past the fixed area are shifted by the scroll offset, because fixed columns do not
  // scroll.
  int offset = Relative && P.X >= GetVisibleFixedWidth() ? -tree->EffectiveOffsetX() : 0;
  // Right to left the columns end at the client's right edge.
  if (tree->UseRightToLeftAlignment()) offset += tree->ComputeRTLOffset(true);
  return offset;
}

TColumnIndex TLazyTreeColumns::ColumnFromPosition(TPoint P, bool Relative) const {
  int l, r;
  return GetColumnAndBounds(P, l, r, Relative);
}

TColumnIndex TLazyTreeColumns::ColumnFromPosition(TColumnPosition PositionIndex) const {
  if (PositionIndex >= FPositionToIndex.size()) return NoColumn;
  return FPositionToIndex[PositionIndex];
}

TColumnIndex TLazyTreeColumns::GetColumnAndBounds(TPoint P, int& ColumnLeft, int& ColumnRight,
                                                  bool Relative) const {
  TBaseLazyTree* tree = Tree();
  // Negative coordinates and points below the tree's height hit nothing.
  if (P.X < 0 || P.Y < 0 || (tree && P.Y > tree->Height())) return InvalidColumn;
  int sum = StartOffset(P, Relative);
  ColumnLeft = ColumnRight = sum;
  // Right to left the band may begin with room before the first column.
  if (P.X < sum) return InvalidColumn;
  for (TColumnIndex index : FPositionToIndex) {
    const TLazyTreeColumn* c = FItems[size_t(index)].get();
    if (!c->FOptions.Contains(coVisible)) continue;
    ColumnLeft = sum;
    sum += c->FWidth;
    ColumnRight = sum;
    // A point on a right edge belongs to the next column, because the test is strictly less than
    // the running sum.
    if (P.X < sum) return index;
  }
  // Past the last visible column, both bounds report the right edge of the last one.
  ColumnLeft = ColumnRight = sum;
  return InvalidColumn;
}

void TLazyTreeColumns::GetColumnBounds(TColumnIndex Column, int& ALeft, int& ARight) const {
  // A negative or unknown column is given the whole client width.
  if (Column < 0 || !IsValidColumn(Column)) {
    ALeft = 0;
    ARight = Tree() ? Tree()->ClientWidth() : 0;
    return;
  }
  ALeft = FItems[size_t(Column)]->Left();
  if (Tree() && Tree()->UseRightToLeftAlignment()) ALeft += Tree()->ComputeRTLOffset(true);
  ARight = ALeft + FItems[size_t(Column)]->FWidth;
}

int TLazyTreeColumns::TotalWidth() const {
  if (FPositionToIndex.empty()) return 0;
  // The right edge of the last visible column in display order; hidden columns at the end are
  // skipped.
  for (size_t i = FPositionToIndex.size(); i-- > 0;) {
    const TLazyTreeColumn* c = FItems[size_t(FPositionToIndex[i])].get();
    if (c->FOptions.Contains(coVisible)) return c->FLeft + c->FWidth;
  }
  return 0;
}

int TLazyTreeColumns::GetVisibleFixedWidth() const {
  int sum = 0;
  for (const auto& c : FItems)
    if (c->FOptions.Contains(coVisible) && c->FOptions.Contains(coFixed)) sum += c->FWidth;
  return sum;
}

int TLazyTreeColumns::GetScrollWidth() const {
  int sum = 0, count = 0;
  for (const auto& c : FItems)
    if (c->FOptions.Contains(coVisible) && !c->FOptions.Contains(coFixed)) {
      sum += c->FWidth;
      ++count;
    }
  if (count == 0) return Tree() ? int(Tree()->Indent()) : 0;
  // The mean width of the visible non-fixed columns, rounded to nearest under the default rounding
  // mode. Example: 100 and 51 give 75.5, which becomes 76; 100 and 49 give 74.5, which becomes 74.
  // With no such column, the tree's indent is used.
  return int(std::nearbyint(double(sum) / count));  // halves to even
}

TColumnsArray TLazyTreeColumns::GetVisibleColumns() const {
  TColumnsArray result;
  for (TColumnIndex index : FPositionToIndex)
    if (FItems[size_t(index)]->FOptions.Contains(coVisible)) result.push_back(FItems[size_t(index)].get());
  return result;
}

TColumnIndex TLazyTreeColumns::GetFirstColumn() const {
  // The first column in display order, whether or not it is visible.
  return FPositionToIndex.empty() ? InvalidColumn : FPositionToIndex[0];
}

TColumnIndex TLazyTreeColumns::GetNextColumn(TColumnIndex Column) const {
  if (Column < 0 || !IsValidColumn(Column)) return InvalidColumn;
  const TColumnPosition p = FItems[size_t(Column)]->FPosition;
  return p + 1 < FPositionToIndex.size() ? FPositionToIndex[p + 1] : InvalidColumn;
}

TColumnIndex TLazyTreeColumns::GetPreviousColumn(TColumnIndex Column) const {
  if (Column < 0 || !IsValidColumn(Column)) return InvalidColumn;
  const TColumnPosition p = FItems[size_t(Column)]->FPosition;
  return p > 0 ? FPositionToIndex[p - 1] : InvalidColumn;
}

namespace {
// A column qualifies when it is visible and, if ConsiderAllowFocus is set, also allows focus.
bool Qualifies(const TLazyTreeColumn* c, bool ConsiderAllowFocus) {
  return c->Options().Contains(coVisible) && (!ConsiderAllowFocus || c->Options().Contains(coAllowFocus));
}
}  // namespace

TColumnIndex TLazyTreeColumns::GetFirstVisibleColumn(bool ConsiderAllowFocus) const {
  for (TColumnIndex index : FPositionToIndex)
    if (Qualifies(FItems[size_t(index)].get(), ConsiderAllowFocus)) return index;
  return InvalidColumn;
}

TColumnIndex TLazyTreeColumns::GetLastVisibleColumn(bool ConsiderAllowFocus) const {
  for (size_t i = FPositionToIndex.size(); i-- > 0;)
    if (Qualifies(FItems[size_t(FPositionToIndex[i])].get(), ConsiderAllowFocus)) return FPositionToIndex[i];
  return InvalidColumn;
}

TColumnIndex TLazyTreeColumns::GetNextVisibleColumn(TColumnIndex Column, bool ConsiderAllowFocus) const {
  // Steps through display order until a qualifying column is found or GetNextColumn returns a
  // negative value.
  do Column = GetNextColumn(Column);
  while (Column >= 0 && !Qualifies(FItems[size_t(Column)].get(), ConsiderAllowFocus));
  return Column;
}

TColumnIndex TLazyTreeColumns::GetPreviousVisibleColumn(TColumnIndex Column, bool ConsiderAllowFocus) const {
  do Column = GetPreviousColumn(Column);
  while (Column >= 0 && !Qualifies(FItems[size_t(Column)].get(), ConsiderAllowFocus));
  return Column;
}

void TLazyTreeColumns::AdjustAutoSize(TColumnIndex /*CurrentIndex*/, bool Force) {
  if (FItems.empty() || !FHeader) return;
  TBaseLazyTree* tree = Tree();
  TColumnIndex target = FHeader->FAutoSizeIndex;
  // Without a valid auto-size index, the last column by index is used, not the last one by display
  // position.
  if (!IsValidColumn(target)) target = Count() - 1;
  // The client width holds the border only once the window is made: asked
  // about it, the window is made, or a stored width would depend on whether
  // the tree had been shown or sized before.
  if (tree && tree->HandleAllocated()) tree->EnsureWindow();
  int available = tree ? (tree->HandleAllocated() ? tree->ClientWidth() : tree->Width()) : 0;
  // The target gets whatever room the other visible columns leave, clamped to its own limits.
  // Example: client 500 with others at 120 and 80 leaves 300, and a maximum of 250 gives 250.
  for (int i = 0; i < Count(); ++i)
    if (i != target && FItems[size_t(i)]->FOptions.Contains(coVisible))
      available -= FItems[size_t(i)]->FWidth;
  TLazyTreeColumn* c = FItems[size_t(target)].get();
  const int width = std::max(std::min(available, c->FMaxWidth), c->FMinWidth);
  // Force re-lays out and notifies even when the width is unchanged.
  if (width == c->FWidth && !Force) return;
  c->FWidth = width;
  UpdatePositions();
  if (!tree) return;
  // The resize notification runs inside an update bracket; one is opened here only when none is
  // already open.
  const bool enter = tree->UpdateCount() == 0;
  if (enter) tree->BeginUpdate();
  tree->DoColumnResize(target);
  if (enter) tree->EndUpdate();
}

void TLazyTreeColumns::AnimatedResize(TColumnIndex Column, int NewWidth) {
  if (!IsValidColumn(Column)) return;
  TLazyTreeColumn* c = FItems[size_t(Column)].get();
  // The target is clamped first, so a width outside the limits animates only as far as the limit.
  NewWidth = std::min(std::max(NewWidth, c->FMinWidth), c->FMaxWidth);
  if (NewWidth == c->FWidth) return;
  // The animation shows 32 steps of the band sliding; each step is a repaint here.
  TBaseLazyTree* tree = Tree();
  if (tree && tree->HandleAllocated() && tree->Visible() &&
      !FHeader->FOptions.Contains(hoDisableAnimatedResize) &&
      !c->FOptions.Contains(coDisableAnimatedResize)) {
    // Integer division: a change smaller than 32 pixels gives a step of 0 and no animation.
    // Example: 100 to 164 draws 102, 104, … 164 with a 1 ms pause after each frame.
    const int step = (NewWidth - c->FWidth) / 32;
    if (step != 0) {
      const int old = c->FWidth;
      for (int i = 1; i <= 32; ++i) {
        c->FWidth = old + step * i;
        UpdatePositions();
        tree->Repaint();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // Restoring the old width lets SetWidth below see a real change, record the right last width
      // and send the resize notification.
      c->FWidth = old;
      UpdatePositions();
    }
  }
  c->SetWidth(NewWidth);
}

void TLazyTreeColumns::Assign(const TLazyTreeColumns& Source) {
  BeginUpdate();
  FItems.clear();
  FPositionToIndex.clear();
  for (const auto& s : Source.FItems) {
    FItems.push_back(NewColumn());
    TLazyTreeColumn* c = FItems.back().get();
    c->FPosition = TColumnPosition(Count() - 1);
    // The map needs an entry for the new column before Assign calls SetPosition on it.
    SyncPositionArray();
    c->Assign(*s);
  }
  // The source's display order replaces the one built during the copy.
  FPositionToIndex = Source.FPositionToIndex;
  FNeedPositionsFix = false;
  // The count is lowered directly instead of through EndUpdate, so the forced layout runs first
  // and Update runs only once.
  --FUpdateCount;
  UpdatePositions(true);
  Update(nullptr);
}

bool TLazyTreeColumns::Equals(const TLazyTreeColumns& Other) const {
  // Columns must match in count, in display order and one by one by index.
  if (Count() != Other.Count() || FPositionToIndex != Other.FPositionToIndex) return false;
  for (int i = 0; i < Count(); ++i)
    if (!FItems[size_t(i)]->Equals(*Other.FItems[size_t(i)])) return false;
  return true;
}
