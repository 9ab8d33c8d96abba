// The tree in right-to-left layout.
#include "controls/tree/lazy_tree.h"
#include "controls/tree/scroll_bar_options.h"
#include "platform/ui/scrollbar.h"

int TBaseLazyTree::ComputeRTLOffset(bool ExcludeScrollBar) const {
  const TScrollStyle bars = FScrollBarOptions->ScrollBars();
  const bool barShown = ClientHeight() < int(FRangeY) && (bars == ssVertical || bars == ssBoth);
  const int barWidth = barShown ? TScrollBar::SystemSize() : 0;
  int offset = barWidth;
  if (FHeaderRect.Width() >= offset + int(FRangeX)) offset = FHeaderRect.Width() - int(FRangeX);
  if (ExcludeScrollBar) offset -= barWidth;
  return offset;
}
