/*
 * Every change to the item list ends with Sync, which rebuilds the index map from the items' real
 * indices so that map queries match the items. Items are owned by unique pointers and leave only
 * by being moved out. The column operations change only each item's cell vector and skip Sync,
 * since no row's real index changes.
 */
#include "controls/grid/model/hidden_rows.h"

#include <algorithm>

void THiddenRows::Sync() {
  std::vector<int> hidden;
  hidden.reserve(FItems.size());
  for (const auto& it : FItems) hidden.push_back(it->FIdx);
  FMap.Assign(std::move(hidden));
}

int THiddenRows::CountBelow(int real) const {
  int n = 0;
  // Each item with a smaller index adds 1. With hidden rows 2, 5 and 9 and real 6, the result is
  // 2.
  for (const auto& it : FItems) n += it->FIdx < real;
  return n;
}

std::vector<THiddenCell>* THiddenRows::CellsOf(int real) {
  // The map check answers for shown rows without scanning the items.
  if (!FMap.IsHidden(real)) return nullptr;
  for (auto& it : FItems)
    if (it->FIdx == real) return &it->FItems;
  return nullptr;
}

void THiddenRows::InsertAt(int pos, TItemPtr item) {
  // Out-of-range positions are clamped: -1 inserts at the front and anything past the end appends.
  pos = std::clamp(pos, 0, Count());
  FItems.insert(FItems.begin() + pos, std::move(item));
  Sync();
}

void THiddenRows::Append(TItemPtr item) {
  FItems.push_back(std::move(item));
  Sync();
}

void THiddenRows::InsertAt(int pos, std::vector<TItemPtr> items) {
  if (items.empty()) return;
  pos = std::clamp(pos, 0, Count());
  FItems.insert(FItems.begin() + pos, std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  Sync();
}

THiddenRows::TItemPtr THiddenRows::Take(int real) {
  for (auto it = FItems.begin(); it != FItems.end(); ++it)
    if ((*it)->FIdx == real) {
      TItemPtr item = std::move(*it);
      FItems.erase(it);
      Sync();
      return item;
    }
  return nullptr;
}

namespace {

// Moves the items that pass out in collection order and closes up the rest, in one pass.
template <class Pred>
std::vector<THiddenRows::TItemPtr> Extract(std::vector<THiddenRows::TItemPtr>& items, Pred pass) {
  std::vector<THiddenRows::TItemPtr> out;
  size_t keep = 0;
  for (auto& it : items) {
    // Kept items move down into the first keep slots in their old order; resize then cuts off the
    // moved-from tail.
    if (pass(*it)) out.push_back(std::move(it));
    else items[keep++] = std::move(it);
  }
  items.resize(keep);
  return out;
}

}  // namespace

std::vector<THiddenRows::TItemPtr> THiddenRows::TakeRange(int from, int to) {
  auto out = Extract(FItems, [&](const TGridItem& i) { return i.FIdx >= from && i.FIdx <= to; });
  // Extract yields collection order, so sorting by real index gives the ascending order this
  // promises.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->FIdx < b->FIdx; });
  Sync();
  return out;
}

std::vector<THiddenRows::TItemPtr> THiddenRows::TakeLevel(int level) {
  auto out = Extract(FItems, [&](const TGridItem& i) { return i.FLevel == level; });
  Sync();
  return out;
}

void THiddenRows::ShiftAbove(int after, int delta) {
  if (delta == 0) return;
  for (auto& it : FItems)
    if (it->FIdx > after) it->FIdx += delta;
  Sync();
}

void THiddenRows::InsertColumns(int at, int count) {
  for (auto& item : FItems)
    if (at <= int(item->FItems.size()))
      item->FItems.insert(item->FItems.begin() + at, size_t(count), THiddenCell());
}

void THiddenRows::RemoveColumns(int at, int count, const TFreeCell& freeCell) {
  for (auto& item : FItems) {
    if (at >= int(item->FItems.size())) continue;
    const auto from = item->FItems.begin() + at;
    // The span is cut at the row's end. Five cells with at 3 and count 4 remove only cells 3 and
    // 4, and their property objects are freed first.
    const auto to = item->FItems.begin() + std::min(int(item->FItems.size()), at + count);
    for (auto it = from; it != to; ++it)
      if (auto* p = HiddenProps(*it)) freeCell(p);
    item->FItems.erase(from, to);
  }
}

void THiddenRows::MoveColumn(int from, int to) {
  for (auto& item : FItems) {
    // A row too short to hold both positions is skipped, so its cells keep their order.
    if (from >= int(item->FItems.size()) || to >= int(item->FItems.size())) continue;
    THiddenCell v = item->FItems[size_t(from)];
    item->FItems.erase(item->FItems.begin() + from);
    item->FItems.insert(item->FItems.begin() + to, v);
  }
}

void THiddenRows::FreeCells(const TFreeCell& freeCell) {
  for (auto& item : FItems)
    for (auto& cell : item->FItems) {
      if (auto* p = HiddenProps(cell)) freeCell(p);
      // Resetting each cell after freeing it keeps a later Clear or RemoveColumns from freeing the
      // same object again.
      cell = THiddenCell();
    }
}

void THiddenRows::Clear(const TFreeCell& freeCell) {
  FreeCells(freeCell);
  FItems.clear();
  Sync();
}
