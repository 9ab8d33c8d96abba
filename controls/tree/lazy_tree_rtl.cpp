// The tree in right-to-left layout: the offset of the content, and the
// horizontal scroll position counted from the right edge.
#include "controls/tree/lazy_tree.h"
#include "controls/tree/scroll_bar_options.h"

#include <algorithm>

int TBaseLazyTree::ComputeRTLOffset(bool ExcludeScrollBar) const {
  const TScrollStyle bars = FScrollBarOptions->ScrollBars();
  const bool barShown = ClientHeight() < int(FRangeY) && (bars == ssVertical || bars == ssBoth);
  // The room the window gives a shown bar: what the header, which spans it,
  // is wider than the client area (the tree's window here draws no bar of its own).
  const int barWidth = barShown ? std::max(0, FHeaderRect.Width() - ClientWidth()) : 0;
  int offset = barWidth;
  if (FHeaderRect.Width() >= offset + int(FRangeX)) offset = FHeaderRect.Width() - int(FRangeX);
  if (ExcludeScrollBar) offset -= barWidth;
  return offset;
}

int TBaseLazyTree::EffectiveOffsetOf(int OffsetX) const {
  if (!UseRightToLeftAlignment()) return -OffsetX;
  return std::max(0, int(FRangeX) + OffsetX - ClientWidth());
}

int TBaseLazyTree::OffsetXOf(int EffectiveOffset) const {
  return UseRightToLeftAlignment() ? ClientWidth() + EffectiveOffset - int(FRangeX) : -EffectiveOffset;
}

int TBaseLazyTree::OffsetXMovedBy(int Dx) const { return FOffsetX + (UseRightToLeftAlignment() ? -Dx : Dx); }
