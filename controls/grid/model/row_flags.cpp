/*
 * Keeps row flags in a vector that grows only when a flag is set, so unflagged rows past its end
 * take no storage.
 */
#include "controls/grid/model/row_flags.h"

#include <algorithm>

void TRowFlags::Set(int ARow, bool Value) {
  if (ARow < 0) return;
  if (ARow >= int(FFlags.size())) {
    // Clearing a flag beyond the end changes nothing. Setting row 5 on an empty list grows it to 6
    // entries.
    if (!Value) return;
    FFlags.resize(size_t(ARow) + 1, false);
  }
  FFlags[size_t(ARow)] = Value;
}

void TRowFlags::Insert(int ARow, int Count) {
  if (ARow < 0 || Count <= 0 || ARow >= int(FFlags.size())) return;
  FFlags.insert(FFlags.begin() + ARow, size_t(Count), false);
}

void TRowFlags::Remove(int ARow, int Count) {
  if (ARow < 0 || Count <= 0 || ARow >= int(FFlags.size())) return;
  // Count is clamped to the rows recorded.
  const int n = std::min(Count, int(FFlags.size()) - ARow);
  FFlags.erase(FFlags.begin() + ARow, FFlags.begin() + ARow + n);
}

int TRowFlags::CountSet() const { return int(std::count(FFlags.begin(), FFlags.end(), true)); }
