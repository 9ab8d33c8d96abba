/*
 * Holds the hidden real indices of one axis in ascending order and maps real to displayed indices
 * with binary searches over them. Insert, Remove and Move shift the stored indices so hidden lines
 * follow their lines through edits. FTwice switches DisplToReal to a slower walk when Assign
 * stored an index twice.
 */
#include "controls/grid/model/index_map.h"

#include <algorithm>

bool TIndexMap::IsHidden(int real) const { return std::binary_search(FHidden.begin(), FHidden.end(), real); }

void TIndexMap::Hide(int real) {
  auto it = std::lower_bound(FHidden.begin(), FHidden.end(), real);
  // Hiding a line that is already hidden changes nothing, so Hide never stores a duplicate.
  if (it == FHidden.end() || *it != real) FHidden.insert(it, real);
}

void TIndexMap::Show(int real) {
  auto [lo, hi] = std::equal_range(FHidden.begin(), FHidden.end(), real);
  FHidden.erase(lo, hi);
  // Every copy is erased, so a line that Assign hid twice is shown at once.
  if (FTwice) FTwice = std::adjacent_find(FHidden.begin(), FHidden.end()) != FHidden.end();
}

void TIndexMap::Assign(std::vector<int> hidden) {
  std::sort(hidden.begin(), hidden.end());
  FHidden = std::move(hidden);
  FTwice = std::adjacent_find(FHidden.begin(), FHidden.end()) != FHidden.end();
}

int TIndexMap::RealToDispl(int real) const {
  // Example: hidden {2, 5} and real 4 have one hidden index below 4, so the displayed index is 3.
  return real - int(std::lower_bound(FHidden.begin(), FHidden.end(), real) - FHidden.begin());
}

int TIndexMap::DisplToReal(int displ) const {
  if (displ < 0) return -1;
  if (!FTwice) {
    // The i-th hidden line has FHidden[i] - i shown lines before it; those
    // with at most displ lie before the displ-th shown line. Painting asks
    // this for every row, so it must not walk all hidden lines.
    size_t lo = 0, hi = FHidden.size();
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (FHidden[mid] - int(mid) <= displ) lo = mid + 1;
      else hi = mid;
    }
    // Example: hidden {2, 5}, displ 3: entry 0 gives 2 ≤ 3 and entry 1 gives 4 > 3, so lo is 1 and
    // the real index is 4.
    return displ + int(lo);
  }
  int real = displ;
  for (size_t i = 0; i < FHidden.size(); ++i) {
    // A repeated index is still one line, so only its first copy advances real.
    if (i > 0 && FHidden[i] == FHidden[i - 1]) continue;
    if (FHidden[i] > real) break;
    ++real;
  }
  return real;
}

void TIndexMap::Insert(int at, int count) {
  if (count <= 0) return;
  for (int& h : FHidden)
    if (h >= at) h += count;
}

int TIndexMap::Remove(int at, int count) {
  if (count <= 0) return 0;
  const auto lo = std::lower_bound(FHidden.begin(), FHidden.end(), at);
  const auto hi = std::lower_bound(lo, FHidden.end(), at + count);
  const int removed = int(hi - lo);
  FHidden.erase(lo, hi);
  for (int& h : FHidden)
    if (h >= at + count) h -= count;
  return removed;
}

void TIndexMap::Move(int from, int to) {
  if (from == to) return;
  const bool hidden = IsHidden(from);
  Show(from);
  for (int& h : FHidden) {
    if (from < to && h > from && h <= to) --h;
    else if (to < from && h >= to && h < from) ++h;
  }
  if (hidden) Hide(to);
}
