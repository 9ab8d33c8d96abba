/*
 * Checks that Set reports only real changes, that Item lists cells in the order they were selected
 * and gives (-1,-1) past the end, and that Assign replaces the list with a rectangle's four cells.
 */
#include <gtest/gtest.h>

#include "controls/grid/model/cell_selection.h"

TEST(CellSelection, ListsCellsInSelectionOrder) {
  TCellSelection s;
  EXPECT_TRUE(s.Set(3, 7, true));
  EXPECT_FALSE(s.Set(3, 7, true));
  EXPECT_TRUE(s.Set(4, 1, true));
  EXPECT_TRUE(s.Has(4, 1));
  EXPECT_FALSE(s.Has(7, 3));
  EXPECT_EQ(s.Item(1), (TGridCoord{4, 1}));
  EXPECT_EQ(s.Item(2), (TGridCoord{-1, -1}));
  EXPECT_TRUE(s.Set(3, 7, false));
  EXPECT_EQ(s.Count(), 1);
  s.Assign({1, 1, 2, 2});
  EXPECT_EQ(s.Count(), 4);
  EXPECT_EQ(s.Item(1), (TGridCoord{1, 2}));
}
