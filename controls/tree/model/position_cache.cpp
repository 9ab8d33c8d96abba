/*
 * Builds and searches a sparse index of nodes in walk order, each with the top of that node.
 * Validate runs the caller's Walk callbacks from StartIndex on and stores one entry per kThreshold
 * nodes. The two searches bisect these entries, so they rely on the entries staying in walk order
 * with any unfilled slots at the end.
 */
#include "controls/tree/model/position_cache.h"

bool TPositionCache::Validate(uint32_t entryCount, const Walk& walk) {
  if (walk.Stopped()) return false;
  // A rebuild from the start reuses nothing. Otherwise the entries before StartIndex are kept, and
  // the walk resumes at the last of them with its stored top.
  if (StartIndex == 0) entries_.clear();
  entries_.resize(entryCount, TCacheEntry{nullptr, 0});
  if (StartIndex > entryCount) StartIndex = entryCount;

  size_t slot = 0;
  PLazyNode node;
  uint32_t top = 0;
  if (StartIndex > 0 && entries_[StartIndex - 1].Node) {
    slot = StartIndex - 1;
    node = entries_[slot].Node;
    top = entries_[slot].AbsoluteTop;
  } else {
    node = walk.First();
  }

  uint32_t walked = 0;
  PLazyNode last = nullptr;
  bool stopped = false;
  while (node) {
    if (walk.Stopped()) {
      stopped = true;
      break;
    }
    // Nodes 0, 2000, 4000 and so on are recorded. With 3000 nodes and three slots, slots 0 and 1
    // are written and the walk ends with slot 2 still free.
    if (walked % kThreshold == 0) {
      if (slot >= entries_.size()) break;
      entries_[slot++] = TCacheEntry{node, top};
    }
    top += walk.Height(node);
    last = node;
    ++walked;
    node = walk.Next(node);
  }
  // Only a walk that ran out of nodes before the slots filled up gets the end marker. A stopped
  // walk or a full table leaves no marker.
  if (!stopped && !node && slot < entries_.size()) {
    // The spare entry marks the bottom of the content.
    entries_.resize(slot + 1);
    entries_[slot] = TCacheEntry{last, top};
  }
  return walked >= 2 && !stopped;
}

PLazyNode TPositionCache::Found(long index, uint32_t& pos) const {
  if (index < 0) {
    pos = 0;
    return nullptr;
  }
  pos = entries_[size_t(index)].AbsoluteTop;
  return entries_[size_t(index)].Node;
}

PLazyNode TPositionCache::FindByNode(PLazyNode node, const std::function<bool(PLazyNode, PLazyNode)>& after,
                                     uint32_t& pos) const {
  long lo = 0, hi = long(entries_.size()) - 1, found = -1;
  while (lo <= hi) {
    const long mid = (lo + hi) / 2;
    // A null slot counts as lying after the target, so unfilled slots at the end are never chosen.
    if (entries_[size_t(mid)].Node && !after(entries_[size_t(mid)].Node, node)) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return Found(found, pos);
}

PLazyNode TPositionCache::FindByPosition(uint32_t position, uint32_t& pos) const {
  long lo = 0, hi = long(entries_.size()) - 1, found = -1;
  while (lo <= hi) {
    const long mid = (lo + hi) / 2;
    // For example, tops 0, 36000 and 72000 with position 50000 give entry 1 and pos 36000.
    if (entries_[size_t(mid)].Node && position >= entries_[size_t(mid)].AbsoluteTop) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return Found(found, pos);
}
