/*
 * Keeps one byte flag per line in a vector that only Set and Reserve grow. Reads past its end
 * answer not selected, and neither Remove nor Clear ever adds slots.
 */
#include "controls/grid/model/line_selection.h"

#include <algorithm>

void TLineSelection::Reserve(int n) {
  if (int(FFlags.size()) < n) FFlags.resize(size_t(n), 0);
}

bool TLineSelection::Set(int i, bool Value) {
  if (i < 0) return false;
  Reserve(i + 1);
  const bool changed = (FFlags[size_t(i)] != 0) != Value;
  FFlags[size_t(i)] = Value ? 1 : 0;
  return changed;
}

int TLineSelection::Count(int limit) const {
  const int n = std::min(limit, int(FFlags.size()));
  return int(std::count_if(FFlags.begin(), FFlags.begin() + std::max(0, n), [](uint8_t f) { return f != 0; }));
}

void TLineSelection::Remove(int at, int n) {
  if (at < 0 || at >= int(FFlags.size()) || n <= 0) return;
  // A range that runs past the slots is cut at the end, so only existing flags close up.
  FFlags.erase(FFlags.begin() + at, FFlags.begin() + std::min(int(FFlags.size()), at + n));
}

std::vector<int> TLineSelection::Clear() {
  std::vector<int> was;
  for (size_t i = 0; i < FFlags.size(); ++i)
    if (FFlags[i]) {
      FFlags[i] = 0;
      was.push_back(int(i));
    }
  return was;
}
