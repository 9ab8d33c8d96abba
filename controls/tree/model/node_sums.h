#pragma once
// The two aggregates every node carries, kept exact incrementally: the size
// of its subtree (TotalCount) and the height the subtree takes on screen
// (TotalHeight), with the visibility rules they depend on.
#include <cstdint>

#include "controls/tree/model/lazy_node.h"

class TNodeSums {
 public:
  // Whether filtered nodes are shown (then they count like any other).
  bool ShowFiltered = false;

  bool EffectivelyFiltered(const TLazyNode* n) const {
    return n && n->States.Contains(vsFiltered) && !ShowFiltered;
  }
  bool EffectivelyVisible(const TLazyNode* n) const {
    return n->States.Contains(vsVisible) && !EffectivelyFiltered(n);
  }
  // Every ancestor up to the root is expanded and visible.
  static bool VisiblePath(const TLazyNode* n);
  static bool FullyVisible(const TLazyNode* n) {
    return n->States.Contains(vsVisible) && (IsHiddenRoot(n) || VisiblePath(n));
  }
  // The node's own share of its TotalHeight.
  uint32_t OwnHeight(const TLazyNode* n) const { return EffectivelyFiltered(n) ? 0 : n->NodeHeight; }

  // Adds a difference (Relative) or sets a value to the node and passes the
  // difference to the ancestors.
  static void AdjustTotalCount(PLazyNode n, int64_t value, bool relative);
  // The height goes up only while the node is visible and its parent expanded.
  static void AdjustTotalHeight(PLazyNode n, int64_t value, bool relative);
  // Rebuild a subtree's sums from scratch (after building it in bulk).
  static void RecalculateTotalCount(PLazyNode n);
  void RecalculateTotalHeight(PLazyNode n) const;

  // The fully visible, effectively visible nodes that the node's expansion shows.
  uint32_t CountVisibleChildren(const TLazyNode* n) const;
  // Sets vsAllChildrenHidden when no child is effectively visible.
  void DetermineHiddenChildrenFlag(PLazyNode n) const;
};
