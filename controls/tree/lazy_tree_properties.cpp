// The tree's own settings: each stores its value and repaints, rebuilds or
// re-creates what the value changes.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/tree_globals.h"

namespace {

// Assigns only when the value differs and reports whether it did, so each setter skips its
// repaint, rebuild or re-creation when the same value is set again.
template <typename T>
bool Store(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

// Nothing is rebuilt here. The window is marked as not created and is made again the next time it
// is needed; FRecreateCount counts these requests.
void TBaseLazyTree::RecreateWnd() {
  ++FRecreateCount;
  // The window is made again when it is next needed.
  FWindowCreated = false;
  Invalidate();
}

void TBaseLazyTree::SetAlignment(TAlignment Value) {
  if (Store(FAlignment, Value) && !IsLoading()) Invalidate();
}

// Stored without a change check. A nonzero duration turns toAnimatedToggle on and zero turns it
// off; the options field is written directly.
void TBaseLazyTree::SetAnimationDuration(uint32_t Value) {
  FAnimationDuration = Value;
  TLTAnimationOptions options = TreeOptions().AnimationOptions();
  if (Value != 0) options.Include(toAnimatedToggle);
  else options.Exclude(toAnimatedToggle);
  TreeOptions().FAnimationOptions = options;
}

void TBaseLazyTree::SetBackground(const TBitmap& Value) {
  FBackground.Assign(Value);
  Invalidate();
}

void TBaseLazyTree::SetBackgroundOffset(int Index, int Value) {
  // Index 0 selects the X offset and any other index selects Y.
  if (Store(Index == 0 ? FBackgroundOffsetX : FBackgroundOffsetY, Value)) Invalidate();
}

void TBaseLazyTree::SetBorderStyle(TBorderStyle Value) {
  if (Store(FBorderStyle, Value)) RecreateWnd();
}

void TBaseLazyTree::SetButtonFillMode(TLTButtonFillMode Value) {
  // While the tree is loading, only the value is stored. Here the button bitmaps are rebuilt (the
  // first flag), whereas SetLineStyle rebuilds with the second flag.
  if (!Store(FButtonFillMode, Value) || IsLoading()) return;
  PrepareButtonBitmaps(true, false);
  if (HandleAllocated()) Invalidate();
}

void TBaseLazyTree::SetButtonStyle(TLTButtonStyle Value) {
  if (!Store(FButtonStyle, Value) || IsLoading()) return;
  PrepareButtonBitmaps(true, false);
  if (HandleAllocated()) Invalidate();
}

// The frame is laid out anew and repainted, as the window system does for a
// changed border.
void TBaseLazyTree::SetBorderWidth(int Value) {
  // The width is clamped to 0 or more before the comparison, so setting -5 while the width is
  // already 0 changes nothing and sends no notification.
  if (Store(FBorderWidth, std::max(0, Value))) Perform(CM_BORDERCHANGED);
}

void TBaseLazyTree::SetBevelKind(TBevelKind Value) {
  if (Store(FBevelKind, Value)) Perform(CM_BORDERCHANGED);
}

void TBaseLazyTree::SetBevelInner(TBevelCut Value) {
  if (Store(FBevelInner, Value)) Perform(CM_BORDERCHANGED);
}

void TBaseLazyTree::SetBevelOuter(TBevelCut Value) {
  if (Store(FBevelOuter, Value)) Perform(CM_BORDERCHANGED);
}

void TBaseLazyTree::SetBevelWidth(int Value) {
  // The bevel width is kept at 1 or more, so 0 or a negative value is stored as 1.
  if (Store(FBevelWidth, std::max(1, Value))) Perform(CM_BORDERCHANGED);
}

void TBaseLazyTree::SetBevelEdges(TBevelEdges Value) {
  if (Store(FBevelEdges, Value)) Perform(CM_BORDERCHANGED);
}

void TBaseLazyTree::SetEmptyListMessage(const std::string& Value) {
  if (Store(FEmptyListMessage, Value)) Invalidate();
}

// Image lists tell of being freed but not of changes: the owner of a list
// calls ImageListChanged after changing its pictures.
void TBaseLazyTree::SetImages(TCustomImageList* Value) {
  if (!Store(FImages, Value)) return;
  WatchImageList(Value);
  if (!IsLoading()) Invalidate();
}

void TBaseLazyTree::SetStateImages(TCustomImageList* Value) {
  if (!Store(FStateImages, Value)) return;
  WatchImageList(Value);
  // Unlike SetImages, this repaints only when a window handle exists.
  if (HandleAllocated() && !IsLoading()) Invalidate();
}

void TBaseLazyTree::ImageListChanged() {
  if (!FDestroying) Invalidate();
}

void TBaseLazyTree::SetIncrementalSearch(TLTIncrementalSearch Value) {
  // Only a switch to isNone clears a search in progress: the timer with ID 3 is stopped and the
  // buffer and last hit are dropped. Other modes keep both.
  if (!Store(FIncrementalSearch, Value) || Value != isNone) return;
  StopTimer(3);
  FSearchBuffer.clear();
  FLastSearchNode = nullptr;
}

void TBaseLazyTree::SetIndent(uint32_t Value) {
  if (!Store(FIndent, Value)) return;
  // The indent changes the width of the rows, so the scroll ranges are updated as well. This is
  // skipped while loading, inside an update block, or without a handle.
  if (!IsLoading() && FUpdateCount == 0 && HandleAllocated()) {
    UpdateScrollBars(true);
    Invalidate();
  }
}

void TBaseLazyTree::SetLineMode(TLTLineMode Value) {
  if (Store(FLineMode, Value) && HandleAllocated() && !IsLoading()) Invalidate();
}

void TBaseLazyTree::SetLineStyle(TLTLineStyle Value) {
  if (!Store(FLineStyle, Value) || IsLoading()) return;
  PrepareButtonBitmaps(false, true);
  if (HandleAllocated()) Invalidate();
}

void TBaseLazyTree::SetMargin(int Value) {
  if (Store(FMargin, Value) && HandleAllocated() && !IsLoading()) Invalidate();
}

void TBaseLazyTree::SetNodeAlignment(TLTNodeAlignment Value) {
  if (Store(FNodeAlignment, Value) && HandleAllocated()) Invalidate();
}

void TBaseLazyTree::SetSelectionCurveRadius(uint32_t Value) {
  if (Store(FSelectionCurveRadius, Value) && HandleAllocated() && !IsLoading()) Invalidate();
}

void TBaseLazyTree::SetTextMargin(int Value) {
  if (Store(FTextMargin, Value) && !IsLoading()) Invalidate();
}

// Walks the whole cut/copy chain on every call; the result is 0 when nothing is marked.
int TBaseLazyTree::CutCopyCount() {
  int count = 0;
  for (PLazyNode n = GetFirstCutCopy(); n; n = GetNextCutCopy(n)) ++count;
  return count;
}

// ---------------------------------------------------------------- check images

void TBaseLazyTree::SetCheckImageKind(TCheckImageKind Value) {
  if (!Store(FCheckImageKind, Value)) return;
  // ckCustom uses the user's list, which may be null. Every other kind takes the list that
  // GetCheckImageListFor gives.
  FCheckImages = Value == ckCustom ? FCustomCheckImages : GetCheckImageListFor(Value);
  if (HandleAllocated() && FUpdateCount == 0 && !IsLoading()) Invalidate();
}

void TBaseLazyTree::SetCustomCheckImages(TCustomImageList* Value) {
  if (FCustomCheckImages == Value) return;
  // If the outgoing custom list is the active check list, the active list is cleared first so it
  // cannot keep pointing at the replaced list. The new list becomes active only under ckCustom.
  if (FCustomCheckImages && FCheckImages == FCustomCheckImages) FCheckImages = nullptr;
  FCustomCheckImages = Value;
  WatchImageList(Value);
  if (FCheckImageKind == ckCustom) FCheckImages = Value;
  if (!IsLoading()) Invalidate();
}
