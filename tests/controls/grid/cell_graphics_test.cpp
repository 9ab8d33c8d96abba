/*
 * Tests of the per-cell graphics of TExStringGrid: check boxes, radios, comments, bitmaps, shapes,
 * buttons and the like. Also tests row and column edits, which must carry texts, properties and
 * graphics along with their cells. Each test starts from a fresh grid. The counts below imply a
 * default of 5 columns and 10 rows: 10 + 2 inserted rows make 12, 5 + 1 inserted column make 6,
 * and column 5 is outside the grid.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "controls/grid/ex_string_grid.h"
#include "platform/gfx/image_list.h"

TEST(CellGraphics, DataCheckBoxFollowsTheCellText) {
  TExStringGrid g;
  g.SetOptions(g.Options() + goEditing);
  g.SetCells(1, 1, "N");
  // A data check box keeps its state in the cell text. An existing "N" is kept, and a new cell is
  // given "Y" from the state argument.
  g.AddCheckBox(1, 1, true, true);
  EXPECT_EQ(g.Cells(1, 1), "N");  // an existing check text stays
  g.AddCheckBox(1, 2, true, true);
  EXPECT_EQ(g.Cells(1, 2), "Y");
  EXPECT_EQ(g.GetCellType(1, 1), ctDataCheckBox);
  EXPECT_TRUE(g.HasDataCheckBox(1, 1));
  // Only "Y" reads as checked, so a lower-case "y" gives false.
  g.SetCells(1, 1, "y");
  bool state = true;
  ASSERT_TRUE(g.GetCheckBoxState(1, 1, state));
  EXPECT_FALSE(state);
  std::vector<bool> changes;
  g.OnCheckBoxChange = [&](TObject*, int, int, bool s) { changes.push_back(s); };
  // Each user toggle flips the text between "Y" and "N" and fires OnCheckBoxChange with the new
  // state.
  EXPECT_TRUE(g.DoToggleCheckBox(1, 1, true));
  EXPECT_EQ(g.Cells(1, 1), "Y");
  EXPECT_TRUE(g.DoToggleCheckBox(1, 1, true));
  EXPECT_EQ(g.Cells(1, 1), "N");
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  TCheckBoxState cb = cbGrayed;
  ASSERT_TRUE(g.GetCheckBoxState(1, 2, cb));
  EXPECT_EQ(cb, cbChecked);
  EXPECT_FALSE(g.GetCheckBoxState(2, 2, cb));  // plain text cell
  EXPECT_TRUE(g.SetCheckBoxState(1, 1, true));
  EXPECT_EQ(g.Cells(1, 1), "Y");
}

TEST(CellGraphics, ToggleOnReadOnlyCellChangesNothing) {
  TExStringGrid g;
  g.SetOptions(g.Options() + goEditing);
  g.AddCheckBox(2, 3, false, true);
  g.CellProperties(2, 3)->ReadOnly = true;
  // A user toggle is refused on a ReadOnly cell, and the text stays "N".
  EXPECT_FALSE(g.DoToggleCheckBox(2, 3, true));
  EXPECT_EQ(g.Cells(2, 3), "N");
  // Without editing switched on nothing is editable either.
  TExStringGrid h;
  h.AddCheckBox(1, 1, false, false);
  EXPECT_FALSE(h.DoToggleCheckBox(1, 1, true));
  EXPECT_TRUE(h.ToggleCheckBox(1, 1));  // a program toggle is not a user action
  EXPECT_TRUE(h.IsChecked(1, 1));
}

TEST(CellGraphics, AddCheckBoxOutsideRaisesInvalidCell) {
  TExStringGrid g;
  try {
    // Column 5 is outside the default 5 columns (0 to 4), so the grid throws a runtime_error
    // reading "Invalid cell".
    g.AddCheckBox(5, 1, true, false);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Invalid cell");
  }
}

TEST(CellGraphics, TriStateRadioAndOwnership) {
  TExStringGrid g;
  g.AddCheckBox(1, 1, cbUnchecked);
  // A tri-state box toggles from unchecked to grayed.
  g.ToggleCheckBox(1, 1);
  TCheckBoxState s = cbUnchecked;
  g.GetCheckBoxState(1, 1, s);
  EXPECT_EQ(s, cbGrayed);
  g.AddRadioButtonColumn(2);
  g.SetOptions(g.Options() + goEditing);
  g.DoSelectRadioButton(2, 3, true);
  // In a radio-button column the last row selected, 5, is the column's index.
  g.DoSelectRadioButton(2, 5, true);
  EXPECT_EQ(g.GetRadioButtonColumnIndex(2), 5);
  std::vector<std::string> items{"a", "b", "c"};
  g.AddRadio(3, 1, 0, 2, &items);
  // After the cycle the radio reads index 0 and the cell shows that item's text, "a".
  g.CycleRadioCell(3, 1, false);
  int idx = -1;
  EXPECT_TRUE(g.GetRadioIdx(3, 1, idx));
  EXPECT_EQ(idx, 0);
  EXPECT_EQ(g.Cells(3, 1), "a");
  // Replacing a graphic frees the old one; removing of another kind changes nothing.
  g.AddComment(3, 1, "note");
  // Removing a graphic of another kind returns false and leaves the comment in place.
  EXPECT_FALSE(g.RemoveCellGraphicOfType(3, 1, ctButton));
  EXPECT_EQ(g.GetComment(3, 1), "note");
  EXPECT_TRUE(g.RemoveComment(3, 1));
  EXPECT_EQ(g.GetCellType(3, 1), ctEmpty);
}

TEST(RowEdits, InsertAndRemoveKeepPropertiesWithTheirCells) {
  TExStringGrid g;
  g.SetCells(1, 3, "three");
  g.CellProperties(1, 3)->ReadOnly = true;
  g.AddCheckBox(2, 5, true, false);
  g.SetRowHeights(6, 30);
  // Two rows inserted at 2 shift each later row by 2: the text and ReadOnly of row 3 go to row 5,
  // the check box of row 5 to row 7, and the height of row 6 to row 8. The new rows get the
  // default height.
  g.InsertRows(2, 2);
  EXPECT_EQ(g.RowCount(), 12);
  EXPECT_EQ(g.Cells(1, 5), "three");
  EXPECT_TRUE(g.CellProperties(1, 5)->ReadOnly);
  EXPECT_EQ(g.GridObjects(1, 3), nullptr);
  EXPECT_TRUE(g.IsChecked(2, 7));
  EXPECT_EQ(g.RowHeights(8), 30);
  EXPECT_EQ(g.RowHeights(2), g.DefaultRowHeight());
  // Removing rows 1 to 3 shifts each later row up by 3: 5 to 2, 7 to 4, 8 to 5, and the count
  // falls from 12 to 9.
  g.RemoveRows(1, 3);
  EXPECT_EQ(g.RowCount(), 9);
  EXPECT_EQ(g.Cells(1, 2), "three");
  EXPECT_TRUE(g.CellProperties(1, 2)->ReadOnly);
  EXPECT_TRUE(g.IsChecked(2, 4));
  EXPECT_EQ(g.RowHeights(5), 30);
  // The old last rows read empty when the count grows again.
  g.SetRowCount(12);
  EXPECT_EQ(g.Cells(1, 11), "");
}

TEST(RowEdits, RemoveLastRowMovesCurrentRowUp) {
  TExStringGrid g;
  g.SetRow(9);
  // Row 9 is the last of the 10 default rows, so removing it makes row 8 current.
  g.RemoveRows(9, 1);
  EXPECT_EQ(g.Row(), 8);
}

TEST(RowEdits, RemoveRowsAboveHiddenRowShiftsItsIndex) {
  TExStringGrid g;
  g.SetCells(1, 6, "six");
  g.HideRow(6);
  // Two rows removed above the hidden row 6 move its hidden mark to row 4.
  g.RemoveRows(1, 2);
  EXPECT_TRUE(g.IsHiddenRow(4));
  g.UnHideRowsAll();
  EXPECT_EQ(g.Cells(1, 4), "six");
}

TEST(RowEdits, ModifiedFlagsShiftOnInsert) {
  TExStringGrid g;
  g.ShowModified().SetEnabled(true);
  g.SetRowModified(4, true);
  // A row inserted at 2 moves the modified flag of row 4 to row 5.
  g.InsertRows(2, 1);
  EXPECT_FALSE(g.RowModified(4));
  EXPECT_TRUE(g.RowModified(5));
  EXPECT_FALSE(g.RowModified(2));
}

TEST(RowEdits, RemoveDuplicatesWithAndWithoutCase) {
  struct Case {
    bool caseSensitive;
    std::vector<std::string> kept;
  } cases[] = {{true, {"a", "A", "b"}}, {false, {"a", "b"}}};
  for (const auto& c : cases) {
    TExStringGrid g;
    g.SetRowCount(6);
    const char* texts[] = {"a", "A", "b", "a", "b"};
    for (int r = 1; r <= 5; ++r) g.SetCells(1, r, texts[r - 1]);
    g.RemoveDuplicates(1, c.caseSensitive);
    ASSERT_EQ(g.RowCount(), 1 + int(c.kept.size())) << c.caseSensitive;
    for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(g.Cells(1, int(i) + 1), c.kept[i]);
  }
}

TEST(RowEdits, ClearAndColumns) {
  TExStringGrid g;
  g.SetCells(2, 2, "x");
  g.CellProperties(2, 2)->SetBrushColor(clRed);
  g.ClearTextOnly = true;
  // With ClearTextOnly only the texts go and the red brush stays; a full Clear removes the cell
  // properties too.
  g.Clear();
  EXPECT_EQ(g.Cells(2, 2), "");
  EXPECT_EQ(g.CellProperties(2, 2)->BrushColor(), clRed);
  g.ClearTextOnly = false;
  g.Clear();
  EXPECT_FALSE(g.HasCellProperties(2, 2));
  g.SetCells(3, 1, "c3");
  g.SetCells(4, 1, "c4");
  // A column inserted at 3 moves "c3" to column 4 and leaves column 3 empty. RemoveCols with a
  // count past the end removes columns 3 to 5 only.
  g.InsertCols(3, 1);
  EXPECT_EQ(g.ColCount(), 6);
  EXPECT_EQ(g.Cells(4, 1), "c3");
  EXPECT_EQ(g.Cells(3, 1), "");
  g.RemoveCols(3, 10);
  EXPECT_EQ(g.ColCount(), 3);
}

TEST(RowEdits, MergeRunsAndMergeColumns) {
  TExStringGrid g;
  g.SetColCount(6);
  const char* texts[] = {"x", "x", "y", "z", "z"};
  for (int c = 1; c <= 5; ++c) g.SetCells(c, 2, texts[c - 1]);
  // Runs of equal text are merged: cells 1 and 5 each report a span of one extra column, while the
  // single "y" stays unmerged.
  g.MergeRowCells(2, true);
  EXPECT_EQ(g.CellSpan(1, 2), (TGridCoord{1, 0}));
  EXPECT_FALSE(g.IsMergedCell(3, 2));
  EXPECT_EQ(g.CellSpan(5, 2), (TGridCoord{1, 0}));
  g.SplitRowCells(2);
  EXPECT_FALSE(g.IsMergedCell(1, 2));
  g.SetCells(1, 3, "a");
  g.SetCells(2, 3, "b");
  // Column 2 is joined into column 1 with the separator " ", and the column count falls from 6 to
  // 5.
  g.MergeCols(1, 2, " ");
  EXPECT_EQ(g.Cells(1, 3), "a b");
  EXPECT_EQ(g.ColCount(), 5);
  int c = -1, r = -1;
  EXPECT_TRUE(g.IsCell("a b", c, r));
  EXPECT_EQ(c, 1);
  EXPECT_EQ(r, 3);
  // IsCell matches whole cell text only, so "a" is not found.
  EXPECT_FALSE(g.IsCell("a", c, r));
}

TEST(RowEdits, SelectedRowsGoAndCheckedRowsGo) {
  TExStringGrid g;
  for (int r = 1; r < 10; ++r) g.SetCells(1, r, std::to_string(r));
  g.MouseActions().SetDisjunctRowSelect(true);
  g.SetRowSelect(2, true);
  g.SetRowSelect(5, true);
  // Rows 2 and 5 are removed from the nine numbered rows, leaving 8; "3" moves up to row 2 and "6"
  // to row 4. The selection is cleared.
  g.RemoveSelectedRows();
  EXPECT_EQ(g.RowCount(), 8);
  EXPECT_EQ(g.Cells(1, 2), "3");
  EXPECT_EQ(g.Cells(1, 4), "6");
  EXPECT_EQ(g.RowSelectCount(), 0);
  g.AddCheckBoxColumn(2, false, true);
  g.SetCells(2, 3, "Y");
  // In the remaining rows row 3 holds "4"; it is the only checked row and is removed, so "6" moves
  // up to row 3.
  g.RemoveCheckedRows(2, true);
  EXPECT_EQ(g.RowCount(), 7);
  EXPECT_EQ(g.Cells(1, 3), "6");
}

TEST(CellGraphics, KindFamiliesAndOwnership) {
  TExStringGrid g;
  {
    TBitmap mine(4, 4);
    // A bitmap added by the caller is not owned by the grid; removing it leaves it usable, and it
    // still has its width.
    g.AddBitmap(1, 1, &mine, true, haLeft, vaTop);
    EXPECT_EQ(g.GetBitmap(1, 1), &mine);
    EXPECT_TRUE(g.RemoveBitmap(1, 1));
    EXPECT_EQ(mine.Width(), 4);  // the caller's bitmap is left alone
  }
  TBitmap* made = g.CreateBitmap(1, 1, false, haLeft, vaTop);
  made->SetSize(2, 2);
  // A bitmap made by CreateBitmap belongs to the grid; the comment replaces it and frees it.
  g.AddComment(1, 1, "replaces and frees the made bitmap");
  EXPECT_EQ(g.GetBitmap(1, 1), nullptr);
  EXPECT_EQ(g.GetShapeColor(1, 1), clNone);
  g.AddShape(2, 2, 3, clRed, clBlack, haLeft, vaTop);
  g.SetShapeColor(2, 2, clBlue);
  EXPECT_EQ(g.GetShapeColor(2, 2), clBlue);
  g.AddRotated(3, 3, -90, "turned");
  int angle = 0;
  EXPECT_TRUE(g.IsRotated(3, 3, angle));
  // The angle -90 is read back as 270.
  EXPECT_EQ(angle, 270);
  EXPECT_EQ(g.Cells(3, 3), "turned");
  g.AddExpand(1, 4, 60);
  // The collapsed height is 22, and after the toggle the expanded height is the 60 given.
  EXPECT_EQ(g.GetExpandHeight(1, 4, false), 22);
  EXPECT_TRUE(g.ToggleExpand(1, 4));
  EXPECT_EQ(g.GetExpandHeight(1, 4, true), 60);
  // A cell without a scroll bar reports position -1; a new scroll bar has a range of 100.
  EXPECT_EQ(g.GetScrollPosition(1, 4), -1);
  g.AddScrollBar(2, 4, false);
  g.SetScrollPosition(2, 4, 7);
  EXPECT_EQ(g.GetScrollPosition(2, 4), 7);
  EXPECT_EQ(g.GetScrollProp(2, 4).Range, 100);
  g.AddDataImage(3, 4, 1, haLeft, vaTop);  // no image list: nothing happens
  EXPECT_EQ(g.GetCellType(3, 4), ctEmpty);
  g.AddButton(4, 5, 20, 10, "Go", haLeft, vaTop);
  g.SetButtonText(4, 5, "Run");
  EXPECT_EQ(g.GetButtonText(4, 5), "Run");
  g.RemoveAllButtons();
  EXPECT_FALSE(g.HasButton(4, 5));
  g.AddMarker(1, 6, 2, 3);
  int pos = 0, len = 0;
  g.GetMarker(1, 6, pos, len);
  EXPECT_EQ(pos, 2);
  g.RemoveMarker(1, 6);
  EXPECT_EQ(g.GetCellType(1, 6), ctEmpty);
}

// A made picture is held until the cell takes it; a refused cell must not
// leave it behind (the leak shows in a sanitizer build).
TEST(CellGraphics, CreateOnACellOutsideTheGridRaisesAndKeepsNothing) {
  TExStringGrid g;
  // Row 99 is outside the grid, so each create call throws EGridError; the call on (1,1) shows
  // that creation works on a valid cell.
  EXPECT_THROW(g.CreatePicture(9, 99, false, TStretchMode(0), 0, haLeft, vaTop), EGridError);
  EXPECT_THROW(g.CreateFilePicture(9, 99, false, TStretchMode(0), 0, haLeft, vaTop), EGridError);
  EXPECT_THROW(g.CreateBitButton(9, 99, 20, 20, "x", haLeft, vaTop), EGridError);
  TBitmap* made = g.CreatePicture(1, 1, false, TStretchMode(0), 0, haLeft, vaTop);
  EXPECT_EQ(g.GetPicture(1, 1), made);
}

TEST(CellGraphics, ImageIndexNeedsTheGridImages) {
  TExStringGrid g;
  int idx = -1;
  // Without GridImages the index is not stored, and the cell stays empty.
  g.AddImageIdx(1, 1, 4, haLeft, vaTop);
  EXPECT_EQ(g.GetCellType(1, 1), ctEmpty);
  TImageList images;
  g.GridImages = &images;
  g.AddImageIdx(1, 1, 4, haLeft, vaTop);
  ASSERT_TRUE(g.GetImageIdx(1, 1, idx));
  EXPECT_EQ(idx, 4);
  g.GridImages = nullptr;
  // With the image list removed, reading the index fails too, even though it was stored.
  EXPECT_FALSE(g.GetImageIdx(1, 1, idx));
}
