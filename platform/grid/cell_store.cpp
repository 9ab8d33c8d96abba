#include "platform/grid/cell_store.h"

#include <algorithm>

namespace {
const std::string kEmpty;
constexpr size_t kReservedCells = 64;
}  // namespace

const TGridCellStore::Cell* TGridCellStore::Find(int c, int r) const {
  if (r < 0 || c < 0 || r >= int(rows_.size())) return nullptr;
  const Row* row = rows_[size_t(r)].get();
  if (!row || c >= int(row->size())) return nullptr;
  return &(*row)[size_t(c)];
}

TGridCellStore::Cell* TGridCellStore::Find(int c, int r) {
  return const_cast<Cell*>(static_cast<const TGridCellStore*>(this)->Find(c, r));
}

TGridCellStore::Cell& TGridCellStore::Ensure(int c, int r) {
  if (r >= int(rows_.size())) rows_.resize(size_t(r) + 1);
  auto& row = rows_[size_t(r)];
  if (!row) {
    // Rows of a table are alike: a new one gets the widest row's room at
    // once instead of growing cell by cell (up to a bound, so that one very
    // wide row does not make every row that wide).
    row = std::make_unique<Row>();
    row->reserve(std::max(std::min(widest_, kReservedCells), size_t(c) + 1));
  }
  if (c >= int(row->size())) {
    row->resize(size_t(c) + 1);
    widest_ = std::max(widest_, row->size());
  }
  return (*row)[size_t(c)];
}

const std::string& TGridCellStore::Text(int c, int r) const {
  const Cell* cell = Find(c, r);
  return cell ? cell->first : kEmpty;
}

void TGridCellStore::SetText(int c, int r, std::string value) {
  if (c < 0 || r < 0) return;
  if (value.empty()) {
    // Writing "" to a cell never stored needs no storage.
    if (Cell* cell = Find(c, r)) cell->first.clear();
    return;
  }
  Ensure(c, r).first = std::move(value);
}

void* TGridCellStore::Object(int c, int r) const {
  const Cell* cell = Find(c, r);
  return cell ? cell->second : nullptr;
}

void TGridCellStore::SetObject(int c, int r, void* value) {
  if (c < 0 || r < 0) return;
  if (!value) {
    if (Cell* cell = Find(c, r)) cell->second = nullptr;
    return;
  }
  Ensure(c, r).second = value;
}

void TGridCellStore::CopyCell(int sc, int sr, int dc, int dr) {
  if (const Cell* src = Find(sc, sr)) {
    Cell copy = *src;  // Ensure may move the source
    Ensure(dc, dr) = std::move(copy);
  } else if (Cell* dst = Find(dc, dr)) {
    *dst = Cell();
  }
}

void TGridCellStore::CopyRow(int from, int to, int count) {
  if (from == to || from < 0 || to < 0) return;
  for (int c = 0; c < count; ++c) CopyCell(c, from, c, to);
}

void TGridCellStore::CopyCol(int from, int to, int count) {
  if (from == to || from < 0 || to < 0) return;
  for (int r = 0; r < count; ++r) CopyCell(from, r, to, r);
}

bool TGridCellStore::FitsIn(int r, int count) const {
  // No row was ever wider: nothing to look at (the common case, cheap per row).
  if (size_t(std::max(count, 0)) >= widest_) return true;
  const Row* row = RowAt(r);
  if (!row) return true;
  for (size_t c = size_t(std::max(count, 0)); c < row->size(); ++c)
    if (!(*row)[c].first.empty() || (*row)[c].second) return false;
  return true;
}

const TGridCellStore::Row* TGridCellStore::RowAt(int r) const {
  return r >= 0 && r < int(rows_.size()) ? rows_[size_t(r)].get() : nullptr;
}

TGridCellStore::Row TGridCellStore::TakeRow(int r, int count) {
  count = std::max(count, 0);
  Row cells;
  if (Row* row = const_cast<Row*>(RowAt(r))) {
    if (FitsIn(r, count)) {
      // The buffer changes hands; the emptied row keeps no storage.
      cells = std::move(*row);
      row->clear();
    } else {
      // Cells past count stay: only the first ones leave (the row is longer).
      cells.reserve(size_t(count));
      for (int c = 0; c < count; ++c) cells.push_back(std::exchange((*row)[size_t(c)], Cell()));
    }
  }
  cells.resize(size_t(count));
  return cells;
}

void TGridCellStore::PutRow(int r, Row cells) {
  if (r < 0) return;
  if (r >= int(rows_.size())) rows_.resize(size_t(r) + 1);
  auto& row = rows_[size_t(r)];
  widest_ = std::max(widest_, cells.size());
  if (!row) row = std::make_unique<Row>(std::move(cells));
  else if (FitsIn(r, int(cells.size()))) *row = std::move(cells);
  else std::move(cells.begin(), cells.end(), row->begin());
}

void TGridCellStore::MoveRowCells(int from, int to, int count) {
  if (from == to || from < 0 || to < 0) return;
  if (!FitsIn(from, count) || !FitsIn(to, count)) {
    // Cells past count stay at their rows: cell by cell.
    for (int c = 0; c < count; ++c) CopyCell(c, from, c, to);
    if (Row* src = const_cast<Row*>(RowAt(from)))
      for (size_t c = 0; c < size_t(std::max(count, 0)) && c < src->size(); ++c) (*src)[c] = Cell();
    return;
  }
  // Neither row holds anything past the cells moved: the rows trade places
  // and the one left behind is emptied.
  if (to >= int(rows_.size())) {
    if (!RowAt(from)) return;
    rows_.resize(size_t(to) + 1);
  }
  if (from >= int(rows_.size())) {
    rows_[size_t(to)].reset();
    return;
  }
  std::swap(rows_[size_t(from)], rows_[size_t(to)]);
  if (rows_[size_t(from)] && !rows_[size_t(from)]->empty()) rows_[size_t(from)].reset();
}

void TGridCellStore::MoveRow(int from, int to) {
  if (from == to || from < 0 || to < 0) return;
  int hi = std::max(from, to);
  if (hi >= int(rows_.size())) rows_.resize(size_t(hi) + 1);
  // Rows are held by pointer, so a move only rotates pointers.
  if (from < to) std::rotate(rows_.begin() + from, rows_.begin() + from + 1, rows_.begin() + to + 1);
  else std::rotate(rows_.begin() + to, rows_.begin() + from, rows_.begin() + from + 1);
}

void TGridCellStore::MoveCol(int from, int to) {
  if (from == to || from < 0 || to < 0) return;
  int hi = std::max(from, to);
  for (auto& row : rows_) {
    if (!row) continue;
    if (int(row->size()) <= from && int(row->size()) <= to) continue;
    if (hi >= int(row->size())) {
      row->resize(size_t(hi) + 1);
      widest_ = std::max(widest_, row->size());
    }
    if (from < to) std::rotate(row->begin() + from, row->begin() + from + 1, row->begin() + to + 1);
    else std::rotate(row->begin() + to, row->begin() + from, row->begin() + from + 1);
  }
}

void TGridCellStore::ClearRow(int r) {
  if (r >= 0 && r < int(rows_.size())) rows_[size_t(r)].reset();
}

void TGridCellStore::ClearCol(int c) {
  for (auto& row : rows_)
    if (row && c >= 0 && c < int(row->size())) (*row)[size_t(c)] = Cell();
}

void TGridCellStore::Clear() {
  rows_.clear();
  widest_ = 0;
}
