#pragma once
// The order the columns had before the user moved them: entry i is the
// recorded index of the column now at position i. Moving a column moves its
// entry the same way; the list is empty until recorded.
#include <functional>

#include "controls/grid/model/grid_lists.h"

class TColumnOrder {
 public:
  explicit TColumnOrder(TIntList& list) : FList(list) {}
  bool Recorded() const { return FList.Count() > 0; }
  // The present order becomes the recorded one.
  void Record(int count);
  // Where recorded column ACol stands now (ACol when unknown); `limit` bounds the search.
  int Position(int ACol, int limit) const;
  // The recorded index of the column at APos; the list's index error outside it.
  int At(int APos) const { return FList[APos]; }
  // Moves columns back until every one stands at its recorded position;
  // Move(from, to) moves a column and updates the list.
  void Restore(int count, const std::function<void(int, int)>& Move);

 private:
  TIntList& FList;
};
