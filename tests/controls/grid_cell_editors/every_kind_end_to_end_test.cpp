#include <gtest/gtest.h>

#include <functional>

#include "controls/grid_cell_editors/grid_check_box.h"
#include "controls/grid_cell_editors/grid_drop_downs.h"
#include "controls/grid_cell_editors/grid_push_button.h"
#include "controls/grid_cell_editors/grid_spin.h"
#include "controls/grid_cell_editors/grid_unit_edit_btn.h"
#include "platform/core/rich_text.h"
#include "tests/controls/grid_cell_editors/cell_editors_support.h"

namespace {
// Every grid made in its scope gets the cell editors the way the program's do.
struct TProgramEditors {
  TProgramEditors() { UseGridCellEditors(); }
  ~TProgramEditors() { TExStringGrid::SpecialEditorFactory = nullptr; }
};
}  // namespace

// One column of every special kind, each edited with the keyboard and the
// mouse in turn on a shown grid; the focus goes into the editor and back.
TEST(GridCellEditorsEndToEnd, OneColumnOfEachKindIsEditedAndWrittenBack) {
  TCellEditorsLocale locale;
  TProgramEditors program;
  struct Case {
    TEditorType kind;
    const char* cell;
    // What the user does once the editor is open (keys to the focused control).
    std::function<void(TExColumnGrid&)> act;
    const char* stored;  // null: the rich text's plain form is checked against plainRich
  };
  auto type = [](const char* s) { return [s](TExColumnGrid& g) { SimType(&g, s); }; };
  auto key = [](uint16_t k) {
    return [k](TExColumnGrid& g) {
      SimKey(&g, k);
      ProcessEvents();
    };
  };
  auto nothing = [](TExColumnGrid&) {};
  const std::vector<Case> cases = {
      {edSpinEdit, "5", key(VK_PRIOR), "6"},
      {edFloatSpinEdit, "1.5", key(VK_PRIOR), "1.60"},
      {edTimeSpinEdit, "10:00:00", nothing, "10:00:00"},
      {edDateSpinEdit, "24/12/2026", nothing, "24/12/2026"},
      {edEditBtn, "a", type("bc"), "bc"},
      {edNumericEditBtn, "", type("12x"), "12"},
      {edFloatEditBtn, "", type("1.5"), "1.5"},
      {edMaskEditBtn, "", type("ab"), "ab"},
      {edCheckBox, "Y", key(VK_SPACE), "Y"},
      {edDateEdit, "24/12/2026", key(VK_UP), "25/12/2026"},
      {edDateEditUpDown, "24/12/2026", key(VK_DOWN), "23/12/2026"},
      {edTimeEdit, "10:15:30", key(VK_UP), "11:15:30"},
      {edUnitEditBtn, "5cm", nothing, "5cm"},
      {edNumericUnitEditBtn, "5", type("6"), "6"},
      {edFloatUnitEditBtn, "2.5mm", nothing, "2.5mm"},
      {edDateTimeEdit, "24/12/2026 10:15", key(VK_UP), "25/12/2026 10:15"},
      {edTrackbarDropDown, "3", nothing, "3"},
      {edMemoDropDown, "m", nothing, "m"},
      {edCalculatorDropDown, "2", nothing, "2.00"},
      {edDetailDropDown, "beta", nothing, "beta"},
      {edGridDropDown, "beta", nothing, "beta"},
      {edExGridDropDown, "beta", nothing, "beta"},
  };
  std::vector<TEditorType> kinds;
  for (const Case& c : cases) kinds.push_back(c.kind);
  // And the kinds left by the mouse: the push button and the rich edit.
  kinds.push_back(edButton);
  kinds.push_back(edRichEdit);
  const int buttonCol = int(cases.size()) + 1, richCol = buttonCol + 1;
  TExColumnGrid g;
  g.SetColCount(int(kinds.size()) + 1);
  g.SetRowCount(3);
  g.SetDefaultColWidth(60);
  g.SetBounds(0, 0, 60 * int(kinds.size() + 1) + 20, 120);
  for (size_t i = 0; i < kinds.size(); ++i) g.Columns()[int(i) + 1]->SetEditor(kinds[i]);
  g.Columns()[1]->SpinMax = 100;
  TGridCellEditors& set = CellEditors(g);
  EXPECT_EQ(g.SpecialEditors(), &set) << "the factory made the grid's set";
  for (TGridUnitEditBtn* u : {set.BtnUnitEdit()}) {
    u->Units().Add("cm");
    u->Units().Add("mm");
  }
  for (const char* c : {"alpha", "beta"}) set.DetailPickerDropDown()->Items().Add()->SetCaption(c);
  for (TExColumnsDropDown* d :
       std::initializer_list<TExColumnsDropDown*>{set.GridDropDown(), set.ExGridDropDown()}) {
    d->Columns().Add();
    for (const char* c : {"alpha", "beta"}) d->Items().Add()->SetText({c});
  }
  set.SpinEdit()->MaxFloatValue = 100;
  int done = 0;
  g.OnEditingDone = [&](TObject*) { ++done; };
  g.OnEllipsClick = [](TObject*, int, int, std::string& S) { S += "!"; };
  for (size_t i = 0; i < cases.size(); ++i) g.SetCells(int(i) + 1, 1, cases[i].cell);
  g.SetCells(buttonCol, 1, "b");
  g.SetCells(richCol, 1, "plain");
  ShowFocused(g);

  int edits = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const int col = int(i) + 1;
    g.SetLeftCol(std::max(1, col - 2));
    ClickCell(g, col, 1);
    if (g.Col() != col) ClickCell(g, col, 1);
    ASSERT_EQ(g.Col(), col) << c.kind;
    SimKey(&g, VK_F2);
    ProcessEvents();
    EXPECT_TRUE(g.EditCycleOpen()) << c.kind;
    EXPECT_FALSE(g.Focused()) << c.kind << ": the editor has the focus";
    c.act(g);
    SimKey(&g, VK_RETURN, 0, U'\r');
    ProcessEvents();
    ++edits;
    EXPECT_FALSE(g.EditCycleOpen()) << c.kind;
    EXPECT_TRUE(g.Focused()) << c.kind << ": the focus is back on the grid";
    EXPECT_EQ(g.Cells(col, 1), c.stored) << c.kind;
    EXPECT_EQ(done, edits) << c.kind;
  }
  // A typed character opens the spin editor with it.
  g.SetLeftCol(1);
  ClickCell(g, 1, 2);
  SimType(&g, "8");
  ProcessEvents();
  EXPECT_TRUE(g.EditCycleOpen());
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(1, 2), "8");
  // The push button: a click stores at once; a click on another cell ends the edit.
  g.SetLeftCol(buttonCol - 2);
  ClickCell(g, buttonCol, 1);
  SimKey(&g, VK_F2);
  ProcessEvents();
  ASSERT_TRUE(set.Btn()->Visible());
  SimClick(set.Btn(), 5, 5);
  ProcessEvents();
  EXPECT_EQ(g.Cells(buttonCol, 1), "b!");
  // The rich edit: typed text, then a click on the grid takes the focus back.
  ClickCell(g, richCol, 1);
  if (g.Col() != richCol) ClickCell(g, richCol, 1);
  EXPECT_FALSE(set.Btn()->Visible());
  SimKey(&g, VK_F2);
  ProcessEvents();
  ASSERT_TRUE(g.EditCycleOpen());
  SimKey(&g, VK_END);
  SimType(&g, " text");
  ClickCell(g, richCol - 1, 2);
  ProcessEvents();
  EXPECT_FALSE(g.EditCycleOpen());
  EXPECT_EQ(RichPlainText(ReadRtf(g.Cells(richCol, 1))), "plain text");
  EXPECT_TRUE(IsRtfText(g.Cells(richCol, 1)));
}
