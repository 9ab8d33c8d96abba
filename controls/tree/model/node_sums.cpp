/*
 * Keeps each node's TotalCount (the nodes in its subtree, itself included) and TotalHeight (the
 * pixels the subtree takes when shown) consistent. This is done either by passing a difference up
 * the parent chain or by recomputing a subtree recursively. Visibility facts are derived from the
 * vsVisible, vsExpanded and vsFiltered flags.
 */
#include "controls/tree/model/node_sums.h"

bool TNodeSums::VisiblePath(const TLazyNode* n) {
  // Checks only the ancestors below the hidden root: neither the node's own flags nor the root's
  // are looked at.
  for (const TLazyNode* p = n->Parent; !IsHiddenRoot(p); p = p->Parent)
    if (!p->States.Contains(vsExpanded) || !p->States.Contains(vsVisible)) return false;
  return true;
}

void TNodeSums::AdjustTotalCount(PLazyNode n, int64_t value, bool relative) {
  // Absolute mode turns the value into a difference: setting 5 on a node that holds 3 adds 2 to it
  // and to every ancestor up to the root, whatever their visibility.
  if (!relative) value -= n->TotalCount;
  if (value == 0) return;
  for (PLazyNode p = n;; p = p->Parent) {
    p->TotalCount = uint32_t(int64_t(p->TotalCount) + value);
    if (IsHiddenRoot(p)) break;
  }
}

void TNodeSums::AdjustTotalHeight(PLazyNode n, int64_t value, bool relative) {
  if (!relative) value -= n->TotalHeight;
  if (value == 0) return;
  for (PLazyNode p = n;; p = p->Parent) {
    p->TotalHeight = uint32_t(int64_t(p->TotalHeight) + value);
    // Propagation stops after updating a node that is hidden, that is the root, or whose parent is
    // collapsed, because such a node's height is not part of its parent's total.
    if (!p->States.Contains(vsVisible) || IsHiddenRoot(p) || !p->Parent->States.Contains(vsExpanded)) break;
  }
}

void TNodeSums::RecalculateTotalCount(PLazyNode n) {
  n->TotalCount = 1;
  for (PLazyNode c = n->FirstChild; c; c = c->NextSibling) {
    RecalculateTotalCount(c);
    n->TotalCount += c->TotalCount;
  }
}

void TNodeSums::RecalculateTotalHeight(PLazyNode n) const {
  // The root takes its NodeHeight as is; any other node adds its own share, which is 0 for an
  // effectively filtered node.
  n->TotalHeight = IsHiddenRoot(n) ? n->NodeHeight : OwnHeight(n);
  const bool expanded = n->States.Contains(vsExpanded);
  for (PLazyNode c = n->FirstChild; c; c = c->NextSibling) {
    RecalculateTotalHeight(c);
    // Children are recalculated even under a collapsed node, so their totals are ready when it
    // expands, but only a visible child of an expanded node adds to the parent.
    if (expanded && c->States.Contains(vsVisible)) n->TotalHeight += c->TotalHeight;
  }
}

uint32_t TNodeSums::CountVisibleChildren(const TLazyNode* n) const {
  if (!n->States.Contains(vsExpanded)) return 0;
  uint32_t count = 0;
  for (const TLazyNode* c = n->FirstChild; c; c = c->NextSibling)
    if (c->States.Contains(vsVisible)) count += CountVisibleChildren(c) + (EffectivelyFiltered(c) ? 0 : 1);
  return count;
}

void TNodeSums::DetermineHiddenChildrenFlag(PLazyNode n) const {
  if (n->ChildCount > 0 || n->FirstChild) {
    bool anyShown = false;
    for (PLazyNode c = n->FirstChild; c && !anyShown; c = c->NextSibling) anyShown = EffectivelyVisible(c);
    if (anyShown) n->States.Exclude(vsAllChildrenHidden);
    else n->States.Include(vsAllChildrenHidden);
  } else if (n->States.Contains(vsHasChildren)) {
    n->States.Exclude(vsAllChildrenHidden);
  } else {
    n->States.Include(vsAllChildrenHidden);
  }
}
