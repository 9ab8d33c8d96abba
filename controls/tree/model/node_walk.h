#pragma once
// Walks over the node links in tree order, display order and sibling order.
// With hooks the walk makes sure every node it looks at is initialised and
// that a node announcing children has its child records before the walk
// looks below it; without hooks it reads only the links that exist.
#include <cstdint>

#include "controls/tree/model/lazy_node.h"
#include "controls/tree/model/node_sums.h"

class TWalkHooks {
 public:
  virtual void EnsureInitialized(PLazyNode node) = 0;
  virtual void EnsureChildren(PLazyNode node) = 0;

 protected:
  ~TWalkHooks() = default;
};

class TNodeWalker {
 public:
  // `childrenAbove` is the tree's option: a caller's wish for the
  // children-above order counts only while it is set.
  TNodeWalker(PLazyNode root, const TNodeSums& sums, bool childrenAbove, TWalkHooks* hooks)
      : root_(root), sums_(sums), childrenAbove_(childrenAbove), hooks_(hooks) {}

  PLazyNode First(bool cca) const;
  PLazyNode Next(PLazyNode n, bool cca) const;
  PLazyNode Previous(PLazyNode n, bool cca) const;
  PLazyNode Last(PLazyNode n, bool cca) const;
  PLazyNode FirstChild(PLazyNode n) const;
  PLazyNode LastChild(PLazyNode n) const;
  PLazyNode NextSibling(PLazyNode n) const;
  PLazyNode PreviousSibling(PLazyNode n) const;

  PLazyNode FirstVisible(PLazyNode n, bool cca, bool includeFiltered) const;
  PLazyNode NextVisible(PLazyNode n, bool cca) const;
  PLazyNode PreviousVisible(PLazyNode n, bool cca) const;
  PLazyNode FirstVisibleChild(PLazyNode n, bool includeFiltered) const;
  PLazyNode LastVisibleChild(PLazyNode n, bool includeFiltered) const;
  PLazyNode NextVisibleSibling(PLazyNode n, bool includeFiltered) const;
  PLazyNode PreviousVisibleSibling(PLazyNode n, bool includeFiltered) const;
  PLazyNode LastVisible(PLazyNode n, bool cca, bool includeFiltered) const;

  PLazyNode NextLevel(PLazyNode n, uint32_t level) const;
  PLazyNode PreviousLevel(PLazyNode n, uint32_t level) const;

  uint32_t Level(const TLazyNode* n) const;

 private:
  bool Cca(bool cca) const { return cca && childrenAbove_; }
  PLazyNode Touch(PLazyNode n) const {
    if (hooks_ && n && n != root_ && !n->States.Contains(vsInitialized)) hooks_->EnsureInitialized(n);
    return n;
  }
  void NeedChildren(PLazyNode n) const {
    if (hooks_ && n != root_ && n->States.Contains(vsHasChildren) && n->ChildCount == 0)
      hooks_->EnsureChildren(n);
  }
  bool Visible(PLazyNode n) const { return Touch(n)->States.Contains(vsVisible); }
  bool Shown(PLazyNode n, bool includeFiltered) const {
    return Visible(n) && (includeFiltered || !sums_.EffectivelyFiltered(n));
  }
  PLazyNode Child(PLazyNode n, bool forward) const {
    NeedChildren(n);
    return forward ? n->FirstChild : n->LastChild;
  }
  static PLazyNode Sibling(PLazyNode n, bool forward) { return forward ? n->NextSibling : n->PrevSibling; }
  PLazyNode SkipHidden(PLazyNode n, bool forward, bool visibleOnly) const;
  // Descend to the first (or last) child, else the next (or previous)
  // sibling of the node or of its nearest ancestor that has one.
  PLazyNode DescendOrClimb(PLazyNode n, bool forward, bool visibleOnly, bool descend) const;
  // The next (or previous) sibling's deepest first (or last) descendant,
  // else the parent.
  PLazyNode SiblingDeepest(PLazyNode n, bool forward, bool visibleOnly) const;
  PLazyNode Step(PLazyNode n, bool forward, bool cca, bool visibleOnly, bool descend = true) const;
  PLazyNode VisibleStep(PLazyNode n, bool forward, bool cca) const;
  PLazyNode VisibleFrom(PLazyNode n, bool forward, bool cca) const;

  PLazyNode root_;
  const TNodeSums& sums_;
  bool childrenAbove_;
  TWalkHooks* hooks_;
};
