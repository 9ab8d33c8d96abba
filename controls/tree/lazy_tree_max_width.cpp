// How wide a column must be to show every cell of it.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "platform/core/scope_guard.h"

// Walks the visible nodes (with UseSmartColumnWidth, only TopNode through BottomNode) and returns
// the largest sum of indent, margin, check image and node width. The scope guard ends the
// operation on every return after StartOperation.
int TBaseLazyTree::GetMaxColumnWidth(TColumnIndex Column, bool UseSmartColumnWidth) {
  // Without header columns the tree column has no width of its own to keep.
  if (OperationCanceled()) return 0;
  StartOperation(okGetMaxColumnWidth);
  plat::TScopeGuard end([this] { EndOperation(okGetMaxColumnWidth); });
  PLazyNode node = UseSmartColumnWidth ? TopNode() : GetFirstVisible();
  PLazyNode stop = nullptr;
  if (UseSmartColumnWidth)
    if (PLazyNode bottom = BottomNode()) stop = GetNextVisible(bottom);
  if (!node) return 0;
  const TLTPaintOptions paint = TreeOptions().PaintOptions();
  const bool treeColumn = Column == MainColumn();
  const bool checks = treeColumn && TreeOptions().MiscOptions().Contains(toCheckSupport) && FCheckImages;
  int offset = 0;
  if (treeColumn)
    offset = paint.Contains(toFixedIndent)
                 ? int(FIndent)
                 : int(GetNodeLevel(node) + (paint.Contains(toShowRoot) ? 1 : 0)) * int(FIndent);
  int widest = 0;
  while (node && node != stop && !OperationCanceled()) {
    int width = offset + FMargin;
    if (checks && node->CheckType != ctNone) width += FCheckImages->Width() + 2;
    width += DoGetNodeWidth(node, Column, nullptr);
    widest = std::max(widest, width);
    PLazyNode next = GetNextVisible(node);
    if (next && treeColumn && !paint.Contains(toFixedIndent))
      offset += CountLevelDifference(node, next) * int(FIndent);
    node = next;
  }
  // One pixel more for the vertical grid line.
  if (paint.Contains(toShowVertGridLines)) ++widest;
  return widest;
}
