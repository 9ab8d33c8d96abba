#pragma once
// A disjunct selection of whole lines (rows or columns): one flag per line,
// slots made as lines are asked for; lines past the slots are not selected.
#include <cstddef>
#include <cstdint>
#include <vector>

class TLineSelection {
 public:
  bool IsSelected(int i) const { return i >= 0 && i < int(FFlags.size()) && FFlags[size_t(i)] != 0; }
  // Lines that have a slot.
  int Size() const { return int(FFlags.size()); }
  void Reserve(int n);
  // Sets the flag of line i (making its slot); true when it changed.
  bool Set(int i, bool Value);
  // Selected lines among the first limit.
  int Count(int limit) const;
  // n lines removed at at: later flags close up.
  void Remove(int at, int n);
  // Unselects every line and returns the ones that were selected.
  std::vector<int> Clear();

 private:
  std::vector<uint8_t> FFlags;
};
