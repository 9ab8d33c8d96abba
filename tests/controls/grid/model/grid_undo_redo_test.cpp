/*
 * Checks TExGridUndoRedo on a TBaseGrid, where each cell is changed first and the change is
 * registered afterwards. Changes between StartSequence and StopSequence undo and redo as one step,
 * reported to OnUndo last change first. Also checks TRowFlags, row flags that shift with inserted
 * and removed rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/grid/model/base_grid.h"
#include "controls/grid/model/grid_undo_redo.h"
#include "controls/grid/model/row_flags.h"

TEST(GridUndoRedo, SequencesUndoAndRedoAsOneStepAndTheListKeepsItsLimit) {
  TBaseGrid g;
  g.SetColCount(4);
  g.SetRowCount(4);
  TExGridUndoRedo u;
  u.SetGrid(&g);
  std::vector<std::string> undone;
  u.OnUndo = [&](TObject*, TBaseGrid*, int, int, const std::string& Orig, const std::string& New) {
    undone.push_back(Orig + ">" + New);
  };
  g.SetCells(1, 1, "b");
  u.RegisterChange(1, 1, "a", "b");
  u.StartSequence();
  g.SetCells(2, 1, "y");
  u.RegisterChange(2, 1, "x", "y");
  g.SetCells(2, 2, "q");
  u.RegisterChange(2, 2, "p", "q");
  u.StopSequence();
  // One change, a start marker, two changes and a stop marker make 5 entries; undoing the sequence
  // leaves only the first change, level 1.
  EXPECT_EQ(u.Level(), 5);
  u.Undo();
  EXPECT_EQ(g.Cells(2, 1), "x");
  EXPECT_EQ(g.Cells(2, 2), "p");
  EXPECT_EQ(u.Level(), 1);
  EXPECT_EQ(undone, (std::vector<std::string>{"q>p", "y>x"}));
  u.Undo();
  EXPECT_EQ(g.Cells(1, 1), "a");
  EXPECT_FALSE(u.CanUndo());
  u.Redo();
  EXPECT_EQ(g.Cells(1, 1), "b");
  u.Redo();
  EXPECT_EQ(g.Cells(2, 1), "y");
  EXPECT_EQ(g.Cells(2, 2), "q");
  EXPECT_EQ(u.Level(), 5);
  EXPECT_FALSE(u.CanRedo());
  u.Reset();
  EXPECT_FALSE(u.CanUndo());
  EXPECT_FALSE(u.CanRedo());

  u.MaxLevel = 3;
  for (int i = 0; i < 4; ++i) u.RegisterChange(1, i, "o", std::to_string(i));
  // Four changes with MaxLevel 3 drop the oldest, so the list starts with the second change's
  // value "1".
  ASSERT_EQ(u.Items().size(), 3u);
  EXPECT_EQ(u.Items()[0].Value, "1");
  EXPECT_EQ(u.Level(), 3);
  // A lone start marker redoes without running past the list.
  u.Reset();
  u.StartSequence();
  u.Undo();
  u.Redo();
  EXPECT_EQ(u.Level(), 1);
}

TEST(RowFlags, FlagsMoveWithInsertedAndRemovedRows) {
  TRowFlags f;
  f.Set(2, true);
  f.Set(5, true);
  EXPECT_TRUE(f.IsSet(2));
  EXPECT_FALSE(f.IsSet(9));
  // Inserting two rows at 1 moves the flags at 2 and 5 to 4 and 7.
  f.Insert(1, 2);
  EXPECT_TRUE(f.IsSet(4));
  EXPECT_TRUE(f.IsSet(7));
  EXPECT_FALSE(f.IsSet(2));
  // Removing rows 3 and 4 drops the flag at 4 and moves the one at 7 down to 5, leaving one.
  f.Remove(3, 2);
  EXPECT_TRUE(f.IsSet(5));
  EXPECT_EQ(f.CountSet(), 1);
  f.Insert(40, 1);  // beyond the recorded rows: nothing to shift
  EXPECT_EQ(f.CountSet(), 1);
}
