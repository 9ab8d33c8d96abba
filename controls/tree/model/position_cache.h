#pragma once
// Every 2000th visible node with its top, so that positions in a large tree
// are found by bisection and a short walk instead of a walk from the start.
#include <cstdint>
#include <functional>
#include <vector>

#include "controls/tree/model/lazy_node.h"

struct TCacheEntry {
  PLazyNode Node;
  uint32_t AbsoluteTop;
};

class TPositionCache {
 public:
  static constexpr uint32_t kThreshold = 2000;
  static uint32_t EntryCountFor(uint32_t visibleCount) {
    return visibleCount < 2 ? 0 : (visibleCount + kThreshold - 1) / kThreshold;
  }

  size_t Count() const { return entries_.size(); }
  const TCacheEntry& operator[](size_t i) const { return entries_[i]; }
  uint32_t StartIndex = 0;
  void Clear() { entries_.clear(); }

  struct Walk {
    std::function<PLazyNode()> First;
    std::function<PLazyNode(PLazyNode)> Next;
    std::function<uint32_t(PLazyNode)> Height;
    std::function<bool()> Stopped;
  };
  // Rebuilds the entries from StartIndex on with `entryCount` slots; true
  // when the walk passed its first node and was not stopped.
  bool Validate(uint32_t entryCount, const Walk& walk);

  // The last entry not after the node (`after(a, b)`: a lies after b), or
  // null with pos 0.
  PLazyNode FindByNode(PLazyNode node, const std::function<bool(PLazyNode, PLazyNode)>& after,
                       uint32_t& pos) const;
  PLazyNode FindByPosition(uint32_t position, uint32_t& pos) const;

 private:
  PLazyNode Found(long index, uint32_t& pos) const;
  std::vector<TCacheEntry> entries_;
};
