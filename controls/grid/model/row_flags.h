#pragma once
// One flag per displayed row (modified rows, disabled rows): rows beyond the
// recorded ones are unflagged, and inserting or removing rows shifts the
// flags with them.
#include <cstddef>
#include <vector>

class TRowFlags {
 public:
  bool IsSet(int ARow) const { return ARow >= 0 && ARow < int(FFlags.size()) && FFlags[std::size_t(ARow)]; }
  void Set(int ARow, bool Value);
  // Rows inserted before the end come unflagged; beyond it nothing is recorded.
  void Insert(int ARow, int Count);
  void Remove(int ARow, int Count);
  void Clear() { FFlags.clear(); }
  int CountSet() const;

 private:
  std::vector<bool> FFlags;
};
