#pragma once
// Recomputes every sum of a tree from its links and compares it with what
// the tree keeps incrementally.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "platform/ui/application.h"

namespace tree_test {

struct Sums {
  uint32_t count = 0, height = 0, visible = 0;
};

inline Sums Recount(TBaseLazyTree& t, PLazyNode n, bool inView) {
  const bool isRoot = n == t.RootNode();
  const bool expanded = n->States.Contains(vsExpanded);
  Sums s;
  s.count = 1;
  s.height = isRoot || !t.GetEffectivelyFiltered(n) ? n->NodeHeight : 0;
  if (!isRoot && inView && t.GetEffectivelyVisible(n)) s.visible = 1;
  uint32_t index = 0, children = 0;
  PLazyNode prev = nullptr;
  for (PLazyNode c = n->FirstChild; c; c = c->NextSibling) {
    EXPECT_EQ(c->Parent, n);
    EXPECT_EQ(c->PrevSibling, prev);
    EXPECT_EQ(c->Index, index++);
    const Sums cs = Recount(t, c, inView && expanded && c->States.Contains(vsVisible));
    s.count += cs.count;
    s.visible += cs.visible;
    if (expanded && c->States.Contains(vsVisible)) s.height += cs.height;
    prev = c;
    ++children;
  }
  EXPECT_EQ(n->LastChild, prev);
  if (n->FirstChild) {
    EXPECT_EQ(n->ChildCount, children);
  }
  EXPECT_EQ(n->TotalCount, s.count);
  EXPECT_EQ(n->TotalHeight, s.height);
  return s;
}

// Every count, height, link and index of the tree is what its nodes add up to.
inline void ExpectConsistent(TBaseLazyTree& t) {
  const Sums s = Recount(t, t.RootNode(), true);
  EXPECT_EQ(t.VisibleCount(), s.visible);
  EXPECT_EQ(t.RangeY(), t.RootNode()->TotalHeight + t.BottomSpace() - t.RootNode()->NodeHeight);
}

// Lets the window thread take the worker's cache; false when none came.
inline bool WaitForCache(TBaseLazyTree& t) {
  for (int i = 0; i < 20000 && !t.TreeStates().Contains(tsUseCache); ++i) {
    t.GetNodeAt(0, 0);  // a lookup asks again for a cache that was stopped
    Application->ProcessMessages();
    if (!t.TreeStates().Contains(tsUseCache)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return t.TreeStates().Contains(tsUseCache);
}

inline void SetPaintOption(TBaseLazyTree& t, TLTPaintOption o, bool on) {
  TLTPaintOptions p = t.TreeOptions().PaintOptions();
  if (on) p.Include(o);
  else p.Exclude(o);
  t.TreeOptions().SetPaintOptions(p);
}

// Names for the nodes of a small tree, and the walks written with them.
struct Names {
  std::map<PLazyNode, std::string> name;
  std::map<std::string, PLazyNode> node;
  void Add(PLazyNode n, const std::string& s) {
    name[n] = s;
    node[s] = n;
  }
  PLazyNode operator[](const std::string& s) const { return node.at(s); }
  std::string Of(PLazyNode n) const {
    if (!n) return "-";
    auto it = name.find(n);
    return it == name.end() ? "?" : it->second;
  }
  template <typename Step>
  std::string Walk(PLazyNode start, Step step) const {
    std::string out;
    for (PLazyNode n = start; n; n = step(n)) out += (out.empty() ? "" : " ") + Of(n);
    return out;
  }
};

}  // namespace tree_test
