// The editor of a title cell opened by the mouse on a shown grid: where the
// click must land, which editor opens, and what it writes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid_cell_editors/grid_cell_editors.h"
#include "controls/grid_cell_editors/grid_trans_editors.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

// Holds a 4-by-5 grid with 90-pixel columns and 24-pixel rows, titles "title 0" to "title 3" in
// row 0, and each edit change logged to events as "change col:row text". Members are initialised
// in declaration order: grid, then g, then set, which is taken from g. Moving set or g above grid
// would read a grid that does not exist yet.
struct Titles {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  TGridCellEditors& set = CellEditors(g);
  std::vector<std::string> events;
  Titles() {
    g.SetColCount(4);
    g.SetRowCount(5);
    g.SetDefaultColWidth(90);
    g.SetDefaultRowHeight(24);
    g.SetBounds(0, 0, 400, 160);
    // Column sizing adds a border near each column edge where a left click sizes the column
    // instead of opening the title editor.
    g.SetOptions(g.Options() + goColSizing);
    for (int c = 0; c < 4; ++c) g.SetCells(c, 0, "title " + std::to_string(c));
    g.OnEditChange = [this](TObject*, int c, int r, const std::string& s) {
      events.push_back("change " + std::to_string(c) + ":" + std::to_string(r) + " " + s);
    };
    ShowFocused(g);
  }
  bool EditShown() { return set.TransEdit()->Visible(); }
  bool ComboShown() { return set.TransCombo()->Visible(); }
};

}  // namespace

TEST(FixedCellEditor, LeftClickOpensItAwayFromTheSizingBorder) {
  struct Case {
    int fromLeft;
    bool opens;
  };
  // Each case starts from a fresh grid. A click 3 pixels inside column 2's left edge falls in the
  // sizing border and opens nothing; 5 pixels in opens the editor.
  for (const Case k : {Case{3, false}, Case{5, true}}) {
    Titles t;
    t.g.MouseActions().SetFixedRowsEdit(fceLeftClick);
    const TRect r = t.g.CellRect(2, 0);
    SimClick(&t.g, r.Left + k.fromLeft, r.Top + 10);
    ProcessEvents();
    EXPECT_EQ(t.EditShown(), k.opens) << k.fromLeft;
    if (!k.opens) continue;
    TGridTransEdit* e = t.set.TransEdit();
    EXPECT_EQ(e->Text(), "title 2");
    // The editor sits one pixel inside the cell on every side.
    EXPECT_EQ(e->BoundsRect(), (TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}));
    EXPECT_TRUE(e->Focused());
    // Typing reports each change; leaving the editor writes the title.
    SimKey(e, VK_END);
    SimType(e, "b");
    EXPECT_EQ(t.events.back(), "change 2:0 title 2b");
    // Giving the focus back to the grid closes the editor and writes its text into the title cell.
    t.g.SetFocus();
    ProcessEvents();
    EXPECT_FALSE(t.EditShown());
    EXPECT_EQ(t.g.Cells(2, 0), "title 2b");
  }
}

// With the right-click setting a plain left click opens nothing; only a right button press and
// release do.
TEST(FixedCellEditor, RightClickSettingAnswersOnlyTheRightButton) {
  Titles t;
  t.g.MouseActions().SetFixedRowsEdit(fceRightClick);
  const TRect r = t.g.CellRect(1, 0);
  SimClick(&t.g, r.Left + 20, r.Top + 10);
  EXPECT_FALSE(t.EditShown());
  SimMouseDown(&t.g, mbRight, r.Left + 20, r.Top + 10);
  SimMouseUp(&t.g, mbRight, r.Left + 20, r.Top + 10);
  ProcessEvents();
  EXPECT_TRUE(t.EditShown());
  EXPECT_EQ(t.set.TransEdit()->Text(), "title 1");
}

TEST(FixedCellEditor, ComboTakesTheItemsTheApplicationGives) {
  Titles t;
  t.g.MouseActions().SetFixedRowsEdit(fceLeftClick);
  t.g.MouseActions().SetFixedRowsEditor(fceComboList);
  t.g.MouseActions().SetFixedComboValues({"one", "two"});
  // The handler gets the editor kind and may add values. The combo ends up with three items: the
  // two fixed combo values plus "title 3" added here. Its text then matches that current title.
  t.g.OnFixedEdit = [&](TObject*, int c, int r, TEditorType& kind, std::vector<std::string>& values) {
    t.events.push_back("fixed " + std::to_string(c) + ":" + std::to_string(r) + " " + std::to_string(kind));
    values.push_back("title 3");
  };
  const TRect r = t.g.CellRect(3, 0);
  SimClick(&t.g, r.Left + 20, r.Top + 10);
  ProcessEvents();
  ASSERT_TRUE(t.ComboShown());
  EXPECT_FALSE(t.EditShown());
  TGridTransCombo* c = t.set.TransCombo();
  EXPECT_EQ(c->Style(), csDropDownList);
  EXPECT_EQ(c->Items().Count(), 3);
  EXPECT_EQ(c->Text(), "title 3");
  // The handler reported column 3, row 0 and the combo-list kind, so it ran before the combo
  // opened.
  EXPECT_EQ(t.events.front(), "fixed 3:0 " + std::to_string(int(edComboList)));
  // Column 0 takes the fixed columns' editor kind (an edit by default).
  const TRect zero = t.g.CellRect(0, 0);
  SimClick(&t.g, zero.Left + 20, zero.Top + 10);
  ProcessEvents();
  EXPECT_FALSE(t.ComboShown());
  EXPECT_TRUE(t.EditShown());
}

TEST(FixedCellEditor, RefusedCellOrRefusingEditorOpensNothing) {
  Titles t;
  t.g.MouseActions().SetFixedRowsEdit(fceDblClick);
  // This handler takes the row before the column, unlike OnEditChange. Only the title cell at row
  // 0, column 2 is refused.
  t.g.OnCanEditCell = [](TObject*, int r, int c, bool& can) { can = !(r == 0 && c == 2); };
  const TRect two = t.g.CellRect(2, 0);
  SimDblClick(&t.g, two.Left + 20, two.Top + 10);
  ProcessEvents();
  EXPECT_FALSE(t.EditShown());
  // An open editor whose text is refused keeps the focus; no other opens.
  t.g.OnCellValidate = [](TObject*, int, int, std::string& s, bool& valid) { valid = s != "bad"; };
  const TRect one = t.g.CellRect(1, 0);
  SimDblClick(&t.g, one.Left + 20, one.Top + 10);
  ProcessEvents();
  ASSERT_TRUE(t.EditShown());
  t.set.TransEdit()->SetText("bad");
  // Asking for column 3's editor while "bad" fails validation leaves the editor on row 0, column
  // 1, and the refused text is not written to the cell.
  t.g.ShowFixedCellEditor(3, 0);
  EXPECT_EQ(t.set.TransEdit()->Row, 0);
  EXPECT_EQ(t.set.TransEdit()->Col, 1);
  EXPECT_EQ(t.g.Cells(1, 0), "title 1");
}
