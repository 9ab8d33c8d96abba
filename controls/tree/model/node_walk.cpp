/*
 * Walks the linked node tree for TNodeWalker, either in tree order or in children-above order,
 * forwards or backwards, over all nodes or only over those on a visible path. It also provides
 * sibling and same-level walks. Most walks are built from two steps, DescendOrClimb and
 * SiblingDeepest, which Step chooses from the direction and the order. Nodes are reached through
 * Touch, Child and Sibling. VisibleStep repeats a step until it lands on a node that is
 * effectively visible under the sums object's filter rules. The hidden root ends every upward
 * climb, and TreeAssert guards the steps that take one node against being given it.
 */
#include "controls/tree/model/node_walk.h"

#include "controls/tree/model/tree_errors.h"

namespace {

bool Expanded(const TLazyNode* n) { return n->States.Contains(vsExpanded); }

// True when the ancestor is on n's parent chain (n itself included) below the root; when the
// ancestor is the hidden root, every node counts as below it.
bool IsBelow(const TLazyNode* n, const TLazyNode* ancestor) {
  for (const TLazyNode* p = n; p && !IsHiddenRoot(p); p = p->Parent)
    if (p == ancestor) return true;
  return IsHiddenRoot(ancestor);
}

}  // namespace

uint32_t TNodeWalker::Level(const TLazyNode* n) const {
  // Top-level nodes, whose parent is the root, are level 0 and their children level 1; null and
  // the root also give 0.
  if (!n || IsHiddenRoot(n)) return 0;
  uint32_t level = 0;
  for (const TLazyNode* p = n->Parent; !IsHiddenRoot(p); p = p->Parent) ++level;
  return level;
}

PLazyNode TNodeWalker::SkipHidden(PLazyNode n, bool forward, bool visibleOnly) const {
  // Without the visible filter no sibling is skipped, not even a hidden one.
  if (!visibleOnly) return Touch(n);
  while (n && !Visible(n)) n = Sibling(n, forward);
  return n;
}

PLazyNode TNodeWalker::DescendOrClimb(PLazyNode n, bool forward, bool visibleOnly, bool descend) const {
  // In the visible walk only expanded nodes are entered. Otherwise it climbs and takes the first
  // sibling that is not skipped, of the node or of its nearest ancestor below the root. It answers
  // null once the climb reaches the root.
  if (descend && (!visibleOnly || Expanded(n))) {
    if (PLazyNode c = SkipHidden(Child(n, forward), forward, visibleOnly)) return c;
  }
  for (; n != root_; n = n->Parent)
    if (PLazyNode s = SkipHidden(Sibling(n, forward), forward, visibleOnly)) return s;
  return nullptr;
}

PLazyNode TNodeWalker::SiblingDeepest(PLazyNode n, bool forward, bool visibleOnly) const {
  PLazyNode r = SkipHidden(Sibling(n, forward), forward, visibleOnly);
  // With no sibling in that direction the step is the parent, except under the root, where the
  // walk ends. Otherwise it goes down from the sibling as far as it can, passing only expanded
  // nodes in the visible walk; going backwards in tree order from a node whose previous sibling is
  // expanded ends at that sibling's deepest last descendant.
  if (!r) return n->Parent == root_ ? nullptr : Touch(n->Parent);
  while (!visibleOnly || Expanded(r)) {
    PLazyNode c = SkipHidden(Child(r, forward), forward, visibleOnly);
    if (!c) break;
    r = c;
  }
  return r;
}

// Tree order forwards and children-above order backwards descend first; the
// other two directions are their mirror images.
PLazyNode TNodeWalker::Step(PLazyNode n, bool forward, bool cca, bool visibleOnly, bool descend) const {
  if (forward != cca) return DescendOrClimb(n, forward, visibleOnly, descend);
  return SiblingDeepest(n, forward, visibleOnly);
}

PLazyNode TNodeWalker::VisibleStep(PLazyNode n, bool forward, bool cca) const {
  PLazyNode r = n;
  do {
    r = Step(r, forward, cca, true);
  } while (r && !sums_.EffectivelyVisible(r));
  return r;
}

PLazyNode TNodeWalker::First(bool cca) const {
  // Children-above order starts at the deepest first descendant, and only when the root has
  // vsHasChildren; plain order starts at the root's first child.
  if (!Cca(cca)) return Touch(root_->FirstChild);
  if (!root_->States.Contains(vsHasChildren)) return nullptr;
  PLazyNode r = Touch(root_->FirstChild);
  while (r) {
    PLazyNode c = Child(r, true);
    if (!c) break;
    r = Touch(c);
  }
  return r;
}

PLazyNode TNodeWalker::Next(PLazyNode n, bool cca) const {
  // Passing the hidden root trips TreeAssert; null gives null.
  TreeAssert(n != root_, kErrHiddenRoot);
  if (!n) return nullptr;
  return Step(Touch(n), true, Cca(cca), false);
}

PLazyNode TNodeWalker::Previous(PLazyNode n, bool cca) const {
  TreeAssert(n != root_, kErrHiddenRoot);
  if (!n) return nullptr;
  return Step(Touch(n), false, Cca(cca), false);
}

PLazyNode TNodeWalker::Last(PLazyNode n, bool cca) const {
  if (!n) n = root_;
  Touch(n);
  // In children-above order a parent follows its own children, so the subtree ends at a child
  // rather than at a deeper descendant.
  if (Cca(cca)) return Touch(Child(n, false));
  PLazyNode r = n;
  while (PLazyNode c = Child(r, false)) r = Touch(c);
  // Answers null when n has no child, instead of n itself.
  return r == n ? nullptr : r;
}

PLazyNode TNodeWalker::FirstChild(PLazyNode n) const {
  if (!n) n = root_;
  // Only the root, or a node with vsHasChildren, has its children looked at.
  if (n != root_ && !Touch(n)->States.Contains(vsHasChildren)) return nullptr;
  return Touch(Child(n, true));
}

PLazyNode TNodeWalker::LastChild(PLazyNode n) const {
  if (!n) n = root_;
  if (n != root_ && !Touch(n)->States.Contains(vsHasChildren)) return nullptr;
  return Touch(Child(n, false));
}

PLazyNode TNodeWalker::NextSibling(PLazyNode n) const {
  TreeAssert(n != root_, kErrHiddenRoot);
  return n ? Touch(n->NextSibling) : nullptr;
}

PLazyNode TNodeWalker::PreviousSibling(PLazyNode n) const {
  TreeAssert(n != root_, kErrHiddenRoot);
  return n ? Touch(n->PrevSibling) : nullptr;
}

PLazyNode TNodeWalker::FirstVisible(PLazyNode n, bool cca, bool includeFiltered) const {
  if (!n) n = root_;
  Touch(n);
  cca = Cca(cca);
  PLazyNode r = SkipHidden(Child(n, true), true, true);
  // When n shows no child, the walk goes on to the next shown sibling of n or of an ancestor, so
  // the result may lie outside n's subtree.
  if (!r && n != root_) r = DescendOrClimb(n, true, true, false);
  if (r && cca) {
    while (Expanded(r)) {
      PLazyNode c = SkipHidden(Child(r, true), true, true);
      if (!c) break;
      r = c;
    }
  }
  // Unless includeFiltered is set, a filtered result is replaced by the next effectively visible
  // node.
  if (r && !includeFiltered && sums_.EffectivelyFiltered(r)) r = VisibleStep(r, true, cca);
  return r;
}

PLazyNode TNodeWalker::VisibleFrom(PLazyNode n, bool forward, bool cca) const {
  if (TNodeSums::FullyVisible(Touch(n))) return VisibleStep(n, forward, cca);
  // Nothing below the highest hidden or collapsed-away ancestor shows, so
  // the walk goes on past that ancestor's whole subtree.
  PLazyNode hidden = n;
  // With a collapsed grandparent G, the node's parent (the child of G on the path) is what hidden
  // ends up holding, and the walk resumes beside it.
  for (PLazyNode x = n; x != root_; x = x->Parent)
    if (!x->States.Contains(vsVisible) || (x->Parent != root_ && !Expanded(x->Parent))) hidden = x;
  PLazyNode r =
      forward != cca ? DescendOrClimb(hidden, forward, true, false) : SiblingDeepest(hidden, forward, true);
  return r && !sums_.EffectivelyVisible(r) ? VisibleStep(r, forward, cca) : r;
}

PLazyNode TNodeWalker::NextVisible(PLazyNode n, bool cca) const {
  TreeAssert(n != root_, kErrHiddenRoot);
  if (!n) return nullptr;
  return VisibleFrom(n, true, Cca(cca));
}

PLazyNode TNodeWalker::PreviousVisible(PLazyNode n, bool cca) const {
  TreeAssert(n != root_, kErrHiddenRoot);
  if (!n) return nullptr;
  return VisibleFrom(n, false, Cca(cca));
}

PLazyNode TNodeWalker::FirstVisibleChild(PLazyNode n, bool includeFiltered) const {
  if (!n) n = root_;
  Touch(n);
  PLazyNode c = Child(n, true);
  while (c && !Shown(c, includeFiltered)) c = c->NextSibling;
  return c;
}

PLazyNode TNodeWalker::LastVisibleChild(PLazyNode n, bool includeFiltered) const {
  if (!n) n = root_;
  // Answers null for a node that is not both fully visible and expanded.
  if (n != root_ && !(TNodeSums::FullyVisible(Touch(n)) && Expanded(n))) return nullptr;
  PLazyNode c = Child(n, false);
  while (c && !Shown(c, includeFiltered)) c = c->PrevSibling;
  return c;
}

PLazyNode TNodeWalker::NextVisibleSibling(PLazyNode n, bool includeFiltered) const {
  // A null node or the root is an invalid argument here.
  TreeAssert(n && n != root_, kErrInvalidParameter);
  PLazyNode c = n->NextSibling;
  while (c && !Shown(c, includeFiltered)) c = c->NextSibling;
  return c;
}

PLazyNode TNodeWalker::PreviousVisibleSibling(PLazyNode n, bool includeFiltered) const {
  TreeAssert(n && n != root_, kErrInvalidParameter);
  PLazyNode c = n->PrevSibling;
  while (c && !Shown(c, includeFiltered)) c = c->PrevSibling;
  return c;
}

PLazyNode TNodeWalker::LastVisible(PLazyNode n, bool cca, bool includeFiltered) const {
  if (!n) n = root_;
  // A second walker over the same root, sums and order, built with nullptr as its last argument,
  // steps through the subtree; only the result and its ancestors go through this walker's Touch.
  const TNodeWalker links(root_, sums_, childrenAbove_, nullptr);
  PLazyNode r = links.Last(n, cca);
  // Walks back from the subtree's last node until one is fully visible, and also unfiltered unless
  // includeFiltered is set; it stops on leaving n's subtree.
  while (r && r != n && IsBelow(r, n)) {
    if (TNodeSums::FullyVisible(r) && (includeFiltered || !sums_.EffectivelyFiltered(r))) break;
    r = links.Previous(r, cca);
  }
  // Null when nothing in the subtree qualifies.
  if (!r || r == n || !IsBelow(r, n)) return nullptr;
  for (PLazyNode x = r; x != n && x != root_; x = x->Parent) Touch(x);
  return r;
}

PLazyNode TNodeWalker::NextLevel(PLazyNode n, uint32_t level) const {
  for (PLazyNode cur = n;;) {
    // Nodes deeper than the level hold nothing on it: skip their subtrees.
    PLazyNode c = DescendOrClimb(Touch(cur), true, false, Level(cur) < level);
    if (!c || Level(c) == level) return c;
    cur = c;
  }
}

PLazyNode TNodeWalker::PreviousLevel(PLazyNode n, uint32_t level) const {
  for (PLazyNode cur = n;;) {
    PLazyNode c;
    if (cur->PrevSibling) {
      c = Touch(cur->PrevSibling);
      // The target level may lie below the previous sibling, so the walk goes down its chain of
      // last children until it reaches the level or runs out.
      while (Level(c) < level) {
        PLazyNode d = Child(c, false);
        if (!d) break;
        c = Touch(d);
      }
    } else {
      c = cur->Parent;
      // With no previous sibling the parent comes before this node; reaching the root ends the
      // search with null.
      if (c == root_) return nullptr;
    }
    if (Level(c) == level) return c;
    cur = c;
  }
}
