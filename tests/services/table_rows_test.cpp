#include "services/table_rows.h"

#include <gtest/gtest.h>

#include "controls/grid/column_grid.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"

namespace {

// A rule table: number column, a data check box in column 1, text columns,
// `rows` rows with the title row.
struct Table {
  TExColumnGrid g;
  explicit Table(int cols = 5, int rows = 6) {
    g.SetColCount(cols);
    g.SetRowCount(rows);
    g.Columns()[1]->SetEditor(edDataCheckBox);
    for (int r = 1; r < rows; ++r) {
      g.SetCells(0, r, std::to_string(r));
      for (int c = 1; c < cols; ++c) g.SetCells(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
    }
  }
  std::vector<std::string> Row(int r) {
    std::vector<std::string> v;
    for (int c = 0; c < g.ColCount() + g.NumHiddenColumns(); ++c) v.push_back(g.Cells(c, r));
    return v;
  }
};

class TableRows : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
  }
  void TearDown() override { Reset_Globals(); }
};

}  // namespace

TEST_F(TableRows, DeleteMovesRowsUpAndEmptiesTheLastRowOnly) {
  Table t;
  t.g.HideColumn(3);  // hidden columns move too
  Grid_Delete_Row(2, &t.g);
  EXPECT_EQ(t.Row(2), (std::vector<std::string>{"2", "r3c1", "r3c2", "r3c3", "r3c4"}));
  EXPECT_EQ(t.Row(4), (std::vector<std::string>{"4", "r5c1", "r5c2", "r5c3", "r5c4"}));
  EXPECT_EQ(t.Row(5), (std::vector<std::string>{"5", "", "", "", ""}));
  EXPECT_EQ(t.g.RowCount(), 6);

  Table last;
  Grid_Delete_Row(5, &last.g);
  EXPECT_EQ(last.Row(4), (std::vector<std::string>{"4", "r4c1", "r4c2", "r4c3", "r4c4"}));
  EXPECT_EQ(last.Row(5), (std::vector<std::string>{"5", "", "", "", ""}));
}

TEST_F(TableRows, InsertDropsTheLastRowAndMayStartEnabled) {
  Table t;
  plat::MessageBoxRecorder boxes({mrYes, mrYes});  // the last row holds data
  EXPECT_TRUE(Grid_Insert_Row(2, &t.g, true));
  EXPECT_EQ(t.Row(2), (std::vector<std::string>{"2", "Y", "", "", ""}));
  EXPECT_EQ(t.Row(3), (std::vector<std::string>{"3", "r2c1", "r2c2", "r2c3", "r2c4"}));
  EXPECT_EQ(t.Row(5), (std::vector<std::string>{"5", "r4c1", "r4c2", "r4c3", "r4c4"}));
  EXPECT_EQ(t.g.RowCount(), 6);
  EXPECT_TRUE(Grid_Insert_Row(1, &t.g, false));
  EXPECT_EQ(t.Row(1), (std::vector<std::string>{"1", "", "", "", ""}));
  EXPECT_EQ(boxes.Calls.size(), 2u);
}

TEST_F(TableRows, CopyPasteAcrossTablesKeepsBlanksAndHiddenColumns) {
  Table a, b;
  a.g.SetCells(2, 1, "  padded ");
  a.g.HideColumn(4);
  Grid_Copy_Row(&a.g, 1);
  EXPECT_EQ(App_State.Row_Clipboard, (std::vector<std::string>{"r1c1", "  padded ", "r1c3", "r1c4"}));
  Grid_Delete_Row(3, &b.g);
  Grid_Delete_Row(3, &b.g);
  Grid_Delete_Row(3, &b.g);  // row 3 of b is now empty
  b.g.SetCells(1, 3, "N");   // check-box texts and blanks do not make a row used
  b.g.SetCells(2, 3, "   ");
  plat::MessageBoxRecorder boxes;
  Grid_Paste_Row(&b.g, 3, true);
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_EQ(b.Row(3), (std::vector<std::string>{"3", "r1c1", "  padded ", "r1c3", "r1c4"}));
  EXPECT_EQ(App_State.Row_Clipboard.size(), 4u);  // the clipboard stays
}

TEST_F(TableRows, PasteRefusalsAndTheOverwriteQuestion) {
  Table a, wide(6);
  Grid_Copy_Row(&a.g, 1);
  {
    plat::MessageBoxRecorder boxes;
    Grid_Paste_Row(&a.g, 2, false);  // copied flag off, clipboard fits
    Grid_Paste_Row(&wide.g, 2, true);
    ASSERT_EQ(boxes.Calls.size(), 2u);
    EXPECT_EQ(boxes.Calls[0].Text, "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(boxes.Calls[0].Type, mtError);
    EXPECT_EQ(boxes.Calls[1].Text, "Error in the Copy values!!! Copy a valid row before Paste it");
    EXPECT_EQ(wide.g.Cells(1, 2), "r2c1");
  }
  {
    plat::MessageBoxRecorder boxes({mrNo});
    Grid_Paste_Row(&a.g, 2, true);
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Text, "Row Already used. Do you want to overwrite the values?");
    EXPECT_EQ(boxes.Calls[0].Type, mtConfirmation);
    EXPECT_EQ(boxes.Calls[0].Buttons, mbYesNo);
    EXPECT_EQ(a.g.Cells(2, 2), "r2c2");
  }
  plat::MessageBoxRecorder yes({mrYes});
  Grid_Paste_Row(&a.g, 2, true);
  EXPECT_EQ(a.Row(2), (std::vector<std::string>{"2", "r1c1", "r1c2", "r1c3", "r1c4"}));
}

TEST_F(TableRows, EnterMovesToTheNextShownCellWhenSwitchedOn) {
  Table t(5, 4);
  t.g.HideColumn(2);  // shown: 0, 1, 3, 4
  t.g.SetCol(1);
  t.g.SetRow(1);
  TKeyChar key = 13;
  Grid_Enter_Next_Cell(&t.g, key);
  EXPECT_EQ(key, 13);  // option off: the grid gets the key
  EXPECT_EQ(t.g.Col(), 1);
  App_State.enable_jump_field_tables = true;
  Grid_Enter_Next_Cell(&t.g, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(t.g.Col(), 2);
  t.g.SetCol(3);
  key = 13;
  Grid_Enter_Next_Cell(&t.g, key);
  EXPECT_EQ(t.g.Col(), 1);
  EXPECT_EQ(t.g.Row(), 2);
  t.g.SetCol(3);
  t.g.SetRow(3);
  key = 13;
  Grid_Enter_Next_Cell(&t.g, key);
  EXPECT_EQ(t.g.Col(), 1);
  EXPECT_EQ(t.g.Row(), 1);
  key = 'a';
  Grid_Enter_Next_Cell(&t.g, key);
  EXPECT_EQ(key, 'a');
}

TEST_F(TableRows, TitleDoubleClickSizesTheColumnWhenSwitchedOn) {
  Table t;
  t.g.SetCells(2, 3, "a rather long text that needs a wide column");
  t.g.SetColWidths(2, 20);
  Grid_DblClick_AutoSize(&t.g, 0, 2);
  EXPECT_EQ(t.g.ColWidths(2), 20);
  App_State.Double_Click_Auto_Size = true;
  Grid_DblClick_AutoSize(&t.g, 3, 2);  // a data row does nothing
  EXPECT_EQ(t.g.ColWidths(2), 20);
  Grid_DblClick_AutoSize(&t.g, 0, 2);
  // The grid's own sizing: the widest text, its margins on both sides and the lines.
  TCanvas cv;
  cv.Font.Assign(t.g.Font);
  EXPECT_EQ(t.g.ColWidths(2), cv.TextWidth("a rather long text that needs a wide column") + 8);
  t.g.Columns()[2]->AutoMaxSize = 100;  // the column's own limit for auto-sizing holds
  Grid_DblClick_AutoSize(&t.g, 0, 2);
  EXPECT_EQ(t.g.ColWidths(2), 100);
}

namespace {

// A certificate-style table for the check routines: cell check boxes in
// columns 1 and 3 (column 3 only in rows 1-2), texts in 2 and 4, rows 1-3
// filled, row 4 read-only and empty.
struct CheckTable {
  TExStringGrid g;
  CheckTable() {
    g.SetColCount(5);
    g.SetRowCount(5);
    g.AddCheckBoxColumn(1);
    for (int r = 1; r <= 3; ++r) {
      g.SetCells(2, r, "name" + std::to_string(r));
      g.SetCells(4, r, "file" + std::to_string(r));
      g.SetCheckBoxState(1, r, r != 2);
    }
    g.AddCheckBox(3, 1, true, false);
    g.AddCheckBox(3, 2, false, false);
    g.SetReadOnly(4, 2, true);
    for (int c = 1; c <= 4; ++c) g.SetReadOnly(c, 4, true);
  }
  // The row as texts, check boxes as [x] / [ ], read-only cells with a "!".
  std::string Row(int r) {
    std::string s;
    for (int c = 1; c <= 4; ++c) {
      bool state = false;
      s += g.GetCheckBoxState(c, r, state) ? (state ? "[x]" : "[ ]") : g.Cells(c, r);
      s += g.ReadOnly(c, r) ? "!|" : "|";
    }
    return s;
  }
};

}  // namespace

TEST_F(TableRows, CheckDeleteAndInsertMoveStatesAndReadOnlyFlags) {
  CheckTable t;
  Grid_Delete_Row_Check(1, &t.g, false);
  EXPECT_EQ(t.Row(1), "[ ]|name2|[ ]|file2!|");
  EXPECT_EQ(t.Row(2), "[x]|name3|[ ]|file3|");  // boxes stay where they are
  EXPECT_EQ(t.Row(3), "[ ]!|!|!|!|");
  EXPECT_EQ(t.Row(4), "[ ]!|!|!|!|");

  CheckTable enabled;
  Grid_Delete_Row_Check(9, &enabled.g, true);  // past the end: only the last row
  EXPECT_EQ(enabled.Row(3), "[x]|name3||file3|");
  EXPECT_EQ(enabled.Row(4), "[x]!|!|!|!|");

  CheckTable ins;
  Grid_Insert_Row_Check(1, &ins.g, true);
  EXPECT_EQ(ins.Row(1), "[x]||[ ]||");
  EXPECT_EQ(ins.Row(2), "[x]|name1|[x]|file1|");
  EXPECT_EQ(ins.Row(3), "[ ]|name2||file2!|");  // row 3 has no box in column 3
  EXPECT_EQ(ins.Row(4), "[x]|name3||file3|");   // the read-only last row was pushed out
  EXPECT_EQ(ins.g.RowCount(), 5);

  CheckTable past;
  const std::string before = past.Row(4);
  Grid_Insert_Row_Check(5, &past.g, true);  // beyond the last row: nothing is emptied
  EXPECT_EQ(past.Row(4), before);
  EXPECT_EQ(past.Row(3), "[x]|name3||file3|");
}

// A row of data is pushed out of a full table only when the user agrees; the
// question names it by the number the table shows. A last row that holds
// only check-box texts and blanks (an empty rule) goes unasked.
TEST_F(TableRows, InsertAsksBeforeItPushesARowOfDataOutOfTheTable) {
  const std::string question =
      "Row 255, the last row of the table, is not empty: inserting a row pushes it out of the table and its values "
      "are lost. Do you want to insert the row?";
  Table t;
  t.g.SetCells(0, 5, "255");
  const std::vector<std::string> last = t.Row(5), second = t.Row(2);
  {
    plat::MessageBoxRecorder boxes({mrNo});
    EXPECT_FALSE(Grid_Insert_Row(2, &t.g, true));
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Text, question);
    EXPECT_EQ(boxes.Calls[0].Type, mtConfirmation);
    EXPECT_EQ(boxes.Calls[0].Buttons, mbYesNo);
    EXPECT_EQ(t.Row(5), last);
    EXPECT_EQ(t.Row(2), second);
  }
  {  // inserting at the last row would empty it: the same question
    plat::MessageBoxRecorder boxes({mrNo});
    EXPECT_FALSE(Grid_Insert_Row(5, &t.g, false));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
    EXPECT_EQ(t.Row(5), last);
  }
  for (int c = 1; c < 5; ++c) t.g.SetCells(c, 5, c == 1 ? "Y" : " ");
  {
    plat::MessageBoxRecorder boxes;
    EXPECT_TRUE(Grid_Insert_Row(2, &t.g, true));
    EXPECT_TRUE(boxes.Calls.empty());
    EXPECT_EQ(t.Row(3), (std::vector<std::string>{"3", "r2c1", "r2c2", "r2c3", "r2c4"}));
  }
  CheckTable c;  // the check routines: a text in the last row is data, a box is not
  c.g.SetCells(2, 4, "name4");
  {
    plat::MessageBoxRecorder boxes({mrNo});
    EXPECT_FALSE(Grid_Insert_Row_Check(1, &c.g, false));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Lang_Text_Numbers(1108, {4})});
    EXPECT_EQ(c.Row(4), "[ ]!|name4!|!|!|");
    EXPECT_EQ(c.Row(1), "[x]|name1|[x]|file1|");
  }
}

TEST_F(TableRows, CheckCopyAndPasteCarryStatesAsYAndN) {
  CheckTable a, b;
  a.g.SetCells(2, 2, " padded ");
  Grid_Copy_Row_Check(&a.g, 2);
  EXPECT_EQ(App_State.Row_Clipboard, (std::vector<std::string>{"N", " padded ", "N", "file2"}));
  EXPECT_EQ(App_State.Checkbox_Columns, (std::vector<bool>{true, false, true, false}));

  {  // a cell of blanks makes the row used
    b.g.SetCells(2, 4, "  ");
    plat::MessageBoxRecorder boxes({mrNo});
    Grid_Paste_Row_Check(&b.g, 4, true);
    ASSERT_EQ(boxes.Texts(),
              std::vector<std::string>{"Row Already used. Do you want to overwrite the values?"});
    EXPECT_EQ(b.g.Cells(2, 4), "  ");
  }
  {  // check boxes alone do not, and "Y" sets a box
    App_State.Row_Clipboard[0] = "Y";
    b.g.SetCells(2, 4, "");
    plat::MessageBoxRecorder boxes;
    Grid_Paste_Row_Check(&b.g, 4, true);
    EXPECT_TRUE(boxes.Calls.empty());
    EXPECT_EQ(b.Row(4), "[x]!| padded !|!|file2!|");  // (3, 4) has no box to set
  }
  {
    plat::MessageBoxRecorder boxes;
    Grid_Paste_Row_Check(&b.g, 1, false);
    b.g.SetColCount(6);
    Grid_Paste_Row_Check(&b.g, 1, true);
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"Error!!! Copy a valid row before Paste it",
                                        "Error in the Copy values!!! Copy a valid row before Paste it"}));
  }
  // A plain copy of a longer row leaves fewer flags than entries: the rest are texts.
  App_State.Checkbox_Columns = {true};
  App_State.Row_Clipboard = {"y", "n2", "x", "f"};
  plat::MessageBoxRecorder yes({mrYes});
  CheckTable c;
  Grid_Paste_Row_Check(&c.g, 1, true);
  EXPECT_EQ(c.Row(1), "[ ]|n2|[x]|f|");  // "y" is not "Y"
  EXPECT_EQ(c.g.Cells(3, 1), "x");
}
