#pragma once
// Tables keyed by id rather than by position: the check that every id from 0
// to Count - 1 stands in exactly one row, for a static_assert beside the table.
#include <array>
#include <cstddef>

template <int Count, class Row, size_t Rows>
constexpr bool Each_Id_Once(const Row (&rows)[Rows]) {
  std::array<int, Count> seen{};
  for (const Row& r : rows) {
    if (r.id < 0 || r.id >= Count) return false;
    ++seen[size_t(r.id)];
  }
  for (int n : seen)
    if (n != 1) return false;
  return true;
}
