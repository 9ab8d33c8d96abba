// Each special cell editor when another window takes the keyboard (a switch
// to another program): the edit ends with the editor's value in the cell, and
// with the table's window active again the table has the keys on that cell.
// The two that stay open then (the rich edit and the date-and-time picker)
// have the keys back themselves.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "controls/grid_cell_editors/grid_drop_downs.h"
#include "controls/grid_cell_editors/grid_rich_edit.h"
#include "controls/grid_cell_editors/grid_unit_edit_btn.h"
#include "platform/core/rich_text.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/other_windows.h"
#include "tests/controls/grid_cell_editors/cell_editors_support.h"

TEST(GridCellEditorsWindowSwitch, EveryKindEndsWithItsValueAndTheTableHasTheKeysBack) {
  TCellEditorsLocale locale;
  struct Case {
    TEditorType kind;
    const char* cell;
    // What the user does once the editor is open (keys to the focused control).
    std::function<void(TForm&)> act;
    const char* stored;
  };
  auto type = [](const char* s) { return [s](TForm& f) { SimType(&f, s); }; };
  auto key = [](uint16_t k) { return [k](TForm& f) { SimKey(&f, k); }; };
  auto nothing = [](TForm&) {};
  const std::vector<Case> cases = {
      {edSpinEdit, "5", key(VK_PRIOR), "6"},
      {edFloatSpinEdit, "1.5", key(VK_PRIOR), "1.60"},
      {edTimeSpinEdit, "10:00:00", nothing, "10:00:00"},
      {edEditBtn, "a", type("bc"), "bc"},
      {edNumericEditBtn, "", type("12x"), "12"},
      {edMaskEditBtn, "", type("ab"), "ab"},
      {edCheckBox, "Y", nothing, "Y"},
      {edDateEdit, "24/12/2026", key(VK_UP), "25/12/2026"},
      {edTimeEdit, "10:15:30", key(VK_UP), "11:15:30"},
      {edNumericUnitEditBtn, "5", type("6"), "6"},
      {edButton, "b", nothing, "b"},
      {edTrackbarDropDown, "3", nothing, "3"},
      {edMemoDropDown, "", type("memo"), "memo"},
      {edCalculatorDropDown, "2", nothing, "2.00"},
      {edDetailDropDown, "beta", nothing, "beta"},
      {edExGridDropDown, "beta", nothing, "beta"},
  };
  TForm form;
  form.SetBounds(0, 0, 560, 260);
  // Made before the table, as an editor window's page tabs: the next in
  // Qt's chain of focus after the cell editors, which are made later.
  auto* before = new TEdit(&form);
  before->SetBounds(10, 200, 80, 21);
  auto* grid = new TExColumnGrid(&form);
  TExColumnGrid& g = *grid;
  g.SetColCount(int(cases.size()) + 3);
  g.SetRowCount(3);
  g.SetDefaultColWidth(80);
  g.SetBounds(0, 0, 540, 120);
  for (size_t i = 0; i < cases.size(); ++i) {
    g.Columns()[int(i) + 1]->SetEditor(cases[i].kind);
    g.SetCells(int(i) + 1, 1, cases[i].cell);
  }
  const int openCol = int(cases.size()) + 1;
  TGridCellEditors& set = CellEditors(g);
  for (const char* c : {"alpha", "beta"}) set.DetailPickerDropDown()->Items().Add()->SetCaption(c);
  set.ExGridDropDown()->Columns().Add();
  for (const char* c : {"alpha", "beta"}) set.ExGridDropDown()->Items().Add()->SetText({c});
  set.SpinEdit()->MaxFloatValue = 100;
  g.Columns()[1]->SpinMax = 100;
  form.Show();
  ASSERT_TRUE(WaitExposed(&form));
  ASSERT_TRUE(WaitActive(&form));
  g.SetFocus();
  AnotherProgram other;
  auto openEditor = [&](int col) {
    g.SetLeftCol(std::max(1, col - 2));
    ClickCell(g, col, 1);
    if (g.Col() != col) ClickCell(g, col, 1);
    SimKey(&form, VK_F2);
    ProcessEvents();
  };

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.kind);
    const int col = int(i) + 1;
    openEditor(col);
    ASSERT_TRUE(g.EditCycleOpen());
    c.act(form);
    ASSERT_TRUE(other.TakeTheKeys());
    EXPECT_FALSE(g.EditCycleOpen());
    EXPECT_EQ(g.Cells(col, 1), c.stored);
    ASSERT_TRUE(other.GiveTheKeysTo(form));
    ASSERT_TRUE(WaitUntil([&] { return FocusedControl() == &g; }));
    EXPECT_EQ(g.Col(), col);
    SimKey(&form, VK_RIGHT);
    EXPECT_EQ(g.Col(), col + 1);
    SimKey(&form, VK_LEFT);
    SimKey(&form, VK_F2);
    EXPECT_TRUE(g.EditCycleOpen());
    SimKey(&form, VK_ESCAPE, 0, U'\x1b');
    ProcessEvents();
    if (g.EditCycleOpen()) SimKey(&form, VK_ESCAPE, 0, U'\x1b');
    EXPECT_FALSE(g.EditCycleOpen());
    EXPECT_TRUE(before->Text().empty());
  }

  // The editors that stay open while another window has the keys have them
  // back, and end as usual.
  struct Open {
    TEditorType kind;
    TWinControl* editor;
    const char* cell;
    std::function<void(TForm&)> act;
    std::string stored;
  };
  const Open open[] = {
      {edRichEdit, set.InplaceRichEdit(), "plain",
       [](TForm& f) {
         SimKey(&f, VK_END);
         SimType(&f, " text");
       },
       "plain text"},
      {edDateTimeEdit, set.DateAndTimePicker(), "24/12/2026 10:15", key(VK_UP), "25/12/2026 10:15"},
  };
  for (size_t i = 0; i < std::size(open); ++i) {
    const Open& o = open[i];
    SCOPED_TRACE(o.kind);
    const int col = openCol + int(i);
    g.Columns()[col]->SetEditor(o.kind);
    g.SetCells(col, 1, o.cell);
    openEditor(col);
    ASSERT_TRUE(g.EditCycleOpen());
    ASSERT_TRUE(other.TakeTheKeys());
    EXPECT_TRUE(g.EditCycleOpen());
    ASSERT_TRUE(other.GiveTheKeysTo(form));
    ASSERT_TRUE(WaitUntil([&] {
      TControl* c = FocusedControl();
      while (c && c != o.editor) c = c->Parent();
      return c != nullptr;
    }));
    o.act(form);
    ClickCell(g, col - 1, 2);
    EXPECT_FALSE(g.EditCycleOpen());
    const std::string stored = g.Cells(col, 1);
    EXPECT_EQ(o.kind == edRichEdit ? RichPlainText(ReadRtf(stored)) : stored, o.stored);
  }
}
