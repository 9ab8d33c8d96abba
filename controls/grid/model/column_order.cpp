#include "controls/grid/model/column_order.h"

void TColumnOrder::Record(int count) {
  FList.Clear();
  for (int c = 0; c < count; ++c) FList.Add(c);
}

int TColumnOrder::Position(int ACol, int limit) const {
  if (!Recorded()) return ACol;
  for (int i = 0; i < FList.Count() && i < limit; ++i)
    if (FList[i] == ACol) return i;
  return ACol;
}

void TColumnOrder::Restore(int count, const std::function<void(int, int)>& Move) {
  bool moved = true;
  // Each move puts one column at its final place, so count passes suffice;
  // the bound also ends a list that is no permutation.
  for (int pass = 0; moved && pass <= count; ++pass) {
    moved = false;
    for (int i = 0; i < count && i < FList.Count(); ++i) {
      const int target = FList[i];
      if (target < i && target >= 0) {
        Move(i, target);
        moved = true;
      }
    }
  }
}
