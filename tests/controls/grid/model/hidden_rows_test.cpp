/*
 * Checks THiddenRows, the collection of hidden grid rows held as TGridItem objects, each with its
 * real row index, level and cells. The tests follow how display rows map to real ones, how hidden
 * indices shift when shown rows change, and how items leave singly, by range or by level. Column
 * edits reach every stored row, and removed cell properties go to a freer the caller supplies.
 */
#include <gtest/gtest.h>

#include "controls/grid/model/hidden_rows.h"

namespace {

// Cell texts read "idx:col", so later column inserts and moves can be traced by text.
THiddenRows::TItemPtr item(int idx, int level = 0, int cols = 0) {
  auto it = std::make_unique<TGridItem>();
  it->FIdx = idx;
  it->FLevel = level;
  for (int c = 0; c < cols; ++c) it->FItems.emplace_back(std::to_string(idx) + ":" + std::to_string(c), nullptr);
  return it;
}

}  // namespace

TEST(HiddenRows, MapFollowsEveryChange) {
  THiddenRows h;
  h.Append(item(7));
  h.InsertAt(0, item(2));
  EXPECT_TRUE(h.IsHidden(2));
  // With rows 2 and 7 hidden, display row 2 is real row 3, and real row 8 has two hidden rows
  // below it, so it is display row 6.
  EXPECT_EQ(h.DisplToReal(2), 3);
  EXPECT_EQ(h.RealToDispl(8), 6);
  EXPECT_EQ(h.CountBelow(7), 1);
  h.ShiftAbove(2, -1);  // a shown row below 7 removed
  EXPECT_TRUE(h.IsHidden(6));
  EXPECT_FALSE(h.IsHidden(7));
  // Take removes and returns the item hidden at that real row, and gives null once none is there.
  EXPECT_EQ(h.Take(6)->FIdx, 6);
  EXPECT_EQ(h.Take(6), nullptr);
  EXPECT_EQ(h.Count(), 1);
  EXPECT_EQ(h.DisplToReal(5), 6);  // row 2 still hidden
}

TEST(HiddenRows, RangesComeOutSortedAndLevelsInOrder) {
  THiddenRows h;
  h.Append(item(5, 1));
  h.Append(item(3, 1));
  h.Append(item(9, 0));
  // The items between 3 and 6 come out sorted by index though 5 was added first; row 9 stays.
  const auto range = h.TakeRange(3, 6);
  ASSERT_EQ(range.size(), 2u);
  EXPECT_EQ(range[0]->FIdx, 3);
  EXPECT_EQ(range[1]->FIdx, 5);
  EXPECT_FALSE(h.IsHidden(5));
  h.Append(item(5, 1));
  h.Append(item(3, 1));
  const auto level = h.TakeLevel(1);
  ASSERT_EQ(level.size(), 2u);
  EXPECT_EQ(level[0]->FIdx, 5);  // collection order
  EXPECT_EQ(h.Count(), 1);
}

TEST(HiddenRows, ColumnEditsReachEveryItemAndFreeRemovedCells) {
  THiddenRows h;
  h.Append(item(1, 0, 3));
  auto* props = new TCellProperties(nullptr, 2, 1);
  (*h.CellsOf(1))[2].second = props;
  // The blank column enters at 1 and pushes "1:1" to 2 and the properties to 3.
  h.InsertColumns(1, 1);
  EXPECT_EQ((*h.CellsOf(1))[1].first, "");
  EXPECT_EQ((*h.CellsOf(1))[2].first, "1:1");
  // Moving column 0 to 2 gives "", "1:1", "1:0", "1:2", with the properties still at 3.
  h.MoveColumn(0, 2);
  EXPECT_EQ((*h.CellsOf(1))[2].first, "1:0");
  std::vector<TCellProperties*> freed;
  auto freer = [&](TCellProperties* p) {
    freed.push_back(p);
    delete p;
  };
  // Columns past the row's four are ignored: only column 3 goes, its properties reach the freer
  // and three cells remain.
  h.RemoveColumns(3, 5, freer);
  EXPECT_EQ(freed, std::vector<TCellProperties*>{props});
  EXPECT_EQ(h.CellsOf(1)->size(), 3u);
  // CellsOf gives null for a row that is not hidden.
  EXPECT_EQ(h.CellsOf(4), nullptr);
  h.Clear(freer);
  EXPECT_TRUE(h.Empty());
  EXPECT_FALSE(h.IsHidden(1));
}

TEST(HiddenRows, ManyAtOnceKeepCollectionOrder) {
  THiddenRows h;
  h.Append(item(8, 0));
  std::vector<THiddenRows::TItemPtr> filter;
  for (int idx : {6, 2, 4}) filter.push_back(item(idx, 1));
  h.Append(std::move(filter));
  std::vector<THiddenRows::TItemPtr> range;
  for (int idx : {0, 1}) range.push_back(item(idx, 0));
  // The range goes in at position 1 in its given order. With rows 0, 1 and 2 hidden, display 0 is
  // real row 3, and six hidden rows below 9 make it display 3.
  h.InsertAt(1, std::move(range));
  auto order = [&] {
    std::vector<int> v;
    for (const auto& it : h.Items()) v.push_back(it->FIdx);
    return v;
  };
  EXPECT_EQ(order(), (std::vector<int>{8, 0, 1, 6, 2, 4}));
  EXPECT_EQ(h.DisplToReal(0), 3);
  EXPECT_EQ(h.RealToDispl(9), 3);
  // The level leaves in collection order; the others close up in theirs.
  const auto level = h.TakeLevel(1);
  ASSERT_EQ(level.size(), 3u);
  EXPECT_EQ(level[0]->FIdx, 6);
  EXPECT_EQ(level[2]->FIdx, 4);
  EXPECT_EQ(order(), (std::vector<int>{8, 0, 1}));
  // Taking level 1 removes 6, 2 and 4, so row 2 shows again while row 1 stays hidden.
  EXPECT_TRUE(h.IsHidden(1));
  EXPECT_FALSE(h.IsHidden(2));
}
