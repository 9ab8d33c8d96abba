/*
 * Tests of CONTROL tags written in cell text. The grid lays the tags out, FindCellControl returns
 * each tag's rect, and a click on one opens a TControlEdit or TControlCombo over it or toggles it
 * in place. Each new value is written back into the tag's VALUE in the cell text. FormGrid builds
 * a 3x5 grid with a 260-pixel column 1, 40-pixel rows and editing on. Column 1 rows 1 to 3 hold
 * edit, check/radio and combo tags, and cell (2,1) holds plain text. FormGrid records
 * OnControlEditDone and OnControlClick as strings in done and clicks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/cell_editing/cell_control_editors.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/html_text.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

const char* const kEdits =
    "<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"abc\" WIDTH=\"70\" MAXLEN=\"6\"> "
    "<CONTROL TYPE=\"PASSWORD\" ID=\"p1\" VALUE=\"pw\" WIDTH=\"70\">";
const char* const kMarks =
    "<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"FALSE\" WIDTH=\"16\"> "
    "<CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\" WIDTH=\"16\"> "
    "<CONTROL TYPE=\"RADIO\" ID=\"r2\" VALUE=\"FALSE\" WIDTH=\"16\">";
const char* const kCombo = "<CONTROL TYPE=\"COMBO\" ID=\"k\" VALUE=\"zeta\" WIDTH=\"90\">";

struct FormGrid {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  std::vector<std::string> done, clicks;
  FormGrid() {
    g.SetColCount(3);
    g.SetRowCount(5);
    g.SetColWidths(1, 260);
    g.SetDefaultRowHeight(40);
    g.SetBounds(0, 0, 420, 240);
    g.SetOptions(g.Options() + goEditing);
    g.SetCells(1, 1, kEdits);
    g.SetCells(1, 2, kMarks);
    g.SetCells(1, 3, kCombo);
    g.SetCells(2, 1, "plain");
    g.OnControlEditDone = [this](TObject*, int ARow, int ACol, const std::string& ID, const std::string& Type,
                                 const std::string& Val) {
      // Entry format: column and row digits, then ID, type and value, for example "11 e1 EDIT
      // abcXYZ".
      done.push_back(std::to_string(ACol) + std::to_string(ARow) + " " + ID + " " + Type + " " + Val);
    };
    g.OnControlClick = [this](TObject*, int, int, const std::string& ID, const std::string&,
                              const std::string& Val) { clicks.push_back(ID + "=" + Val); };
    ShowFocused(g);
  }
  // Reads one tag's current VALUE straight out of the text of column 1 in row r.
  std::string Value(int r, const std::string& id) {
    std::string v;
    GetControlValue(g.Cells(1, r), id, v);
    return v;
  }
  TRect ControlRect(int r, const std::string& id) {
    std::string type, value;
    TRect R{};
    // Fails the test if the ID is not in the cell; R then stays empty.
    EXPECT_TRUE(g.FindCellControl(1, r, id, type, value, R)) << id;
    return R;
  }
  void ClickControl(int r, const std::string& id) {
    const TRect R = ControlRect(r, id);
    SimClick(&g, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    // Events are processed so that the focus changes from the click take effect before the test
    // checks them.
    ProcessEvents();
  }
  TControlEdit* Edit() { return g.ControlEdit(); }
};

}  // namespace

TEST(CellFormControls, EditControlsTakeTypingAndTabMovesToTheNextControl) {
  FormGrid t;
  TExStringGrid& g = t.g;
  t.ClickControl(1, "e1");
  ASSERT_TRUE(g.CellControlEditing());
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.CellControlID(), "e1");
  TControlEdit* e = t.Edit();
  const TRect R = t.ControlRect(1, "e1");
  EXPECT_TRUE(e->Visible());
  EXPECT_TRUE(e->Focused());
  EXPECT_EQ(e->Text(), "abc");
  EXPECT_EQ(e->MaxLength(), 6);
  // The editor is placed 1 pixel right and 8 down of the tag's rect, and is 4 pixels narrower.
  EXPECT_EQ((TPoint{e->Left(), e->Top()}), (TPoint{R.Left + 1, R.Top + 8}));
  EXPECT_EQ(e->Width(), R.Right - R.Left - 4);

  // MAXLEN 6 lets three of the four typed letters in after "abc".
  SimType(&g, "XYZW");  // the tag's MAXLEN keeps six characters
  // Tab writes the value, fires OnControlEditDone and opens the cell's next control.
  SimKey(&g, VK_TAB);
  ProcessEvents();
  EXPECT_EQ(t.Value(1, "e1"), "abcXYZ");
  // The password control's editor opens next, masked, with its own value.
  ASSERT_TRUE(g.CellControlEditing());
  EXPECT_EQ(g.CellControlID(), "p1");
  EXPECT_EQ(e->Text(), "pw");
  SimType(&g, "Q");
  SimKey(&g, VK_TAB);
  ProcessEvents();
  EXPECT_EQ(t.Value(1, "p1"), "pwQ");
  // Tab in the last control hands the focus back to the grid.
  EXPECT_FALSE(g.CellControlEditing());
  EXPECT_FALSE(e->Visible());
  EXPECT_TRUE(g.Focused());
  EXPECT_EQ(t.done, (std::vector<std::string>{"11 e1 EDIT abcXYZ", "11 p1 PASSWORD pwQ"}));
  // The other attributes of the tags stay.
  EXPECT_EQ(GetControlMaxLen(g.Cells(1, 1), "e1"), 6);
}

TEST(CellFormControls, EnterOrF2OnTheCellOpensTheFirstControlAndEnterEndsIt) {
  FormGrid t;
  TExStringGrid& g = t.g;
  // Moves to column 1 by keyboard, so the control editor is opened by F2 and not by a click.
  ClickCell(g, 2, 1);
  SimKey(&g, VK_LEFT);
  ASSERT_EQ(g.Col(), 1);
  SimKey(&g, VK_F2);
  ProcessEvents();
  ASSERT_TRUE(g.CellControlEditing());
  EXPECT_EQ(g.CellControlID(), "e1");
  SimType(&g, "!");
  // Return writes "abc!" and closes the editor, and the grid keeps column 1 current.
  SimKey(&g, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_EQ(t.Value(1, "e1"), "abc!");
  EXPECT_FALSE(g.CellControlEditing());
  EXPECT_TRUE(g.Focused());
  EXPECT_EQ(g.Col(), 1);
  // Leaving the editor with the mouse (the focus goes elsewhere) writes the value too.
  SimKey(&g, VK_RETURN, 0, U'\r');
  ProcessEvents();
  ASSERT_TRUE(g.CellControlEditing());
  SimType(&g, "?");
  // A click on another cell takes the focus away, which also writes the pending text.
  ClickCell(g, 2, 3);
  ProcessEvents();
  EXPECT_EQ(t.Value(1, "e1"), "abc!?");
  EXPECT_FALSE(g.CellControlEditing());
}

TEST(CellFormControls, TabWithAutoAdvanceMovesToTheNextCell) {
  FormGrid t;
  TExStringGrid& g = t.g;
  g.Navigation().SetAdvanceAuto(true);
  t.ClickControl(1, "e1");
  SimType(&g, "1");
  // With AdvanceAuto, Tab after e1 leaves the cell for column 2 instead of opening p1, and still
  // writes the value.
  SimKey(&g, VK_TAB);
  ProcessEvents();
  EXPECT_EQ(t.Value(1, "e1"), "abc1");
  EXPECT_FALSE(g.CellControlEditing());
  EXPECT_EQ(g.Col(), 2);
}

TEST(CellFormControls, CheckBoxesToggleAndRadioButtonsSetOneOfTheCell) {
  FormGrid t;
  TExStringGrid& g = t.g;
  // (Clicks on different places: two on one spot would be a double click.)
  t.ClickControl(2, "c1");
  EXPECT_EQ(t.Value(2, "c1"), "TRUE");
  // Choosing r2 clears r1, the other radio tag of the cell; the check box c1 is independent of the
  // radios.
  t.ClickControl(2, "r2");
  EXPECT_EQ(t.Value(2, "r1"), "FALSE");
  EXPECT_EQ(t.Value(2, "r2"), "TRUE");
  t.ClickControl(2, "c1");
  EXPECT_EQ(t.Value(2, "c1"), "FALSE");
  EXPECT_EQ(t.Value(2, "r2"), "TRUE");
  // These open no editor.
  EXPECT_FALSE(g.CellControlEditing());
  // Each toggle fires OnControlClick with the new value.
  EXPECT_EQ(t.clicks, (std::vector<std::string>{"c1=TRUE", "r2=TRUE", "c1=FALSE"}));

  // A cell that may not be edited keeps its controls as they are.
  g.OnCanEditCell = [](TObject*, int, int, bool& CanEdit) { CanEdit = false; };
  // With OnCanEditCell refusing, the click changes no value and fires no OnControlClick.
  t.ClickControl(2, "r1");
  EXPECT_EQ(t.Value(2, "r1"), "FALSE");
  EXPECT_EQ(t.clicks.size(), 3u);
}

TEST(CellFormControls, ComboOffersTheApplicationsListAndWritesTheChoice) {
  FormGrid t;
  TExStringGrid& g = t.g;
  bool editable = true;
  std::vector<std::string> selected;
  // The handler supplies the items, chooses whether text may be typed (Edit) and sets DropCount.
  // It also checks that the combo passes the cell's current tag value.
  g.OnControlComboList = [&](TObject*, int ARow, int ACol, const std::string& ID, const std::string& Type,
                             const std::string& Val, std::vector<std::string>& Values, bool& Edit,
                             int& DropCount) {
    EXPECT_EQ(ARow, 3);
    EXPECT_EQ(ACol, 1);
    EXPECT_EQ(ID, "k");
    EXPECT_EQ(Type, "COMBO");
    EXPECT_EQ(Val, editable ? "zeta" : "beta");
    Values = {"alpha", "beta"};
    Edit = editable;
    DropCount = 4;
  };
  g.OnControlComboSelect = [&](TObject*, int ARow, int ACol, int Index, const std::string& ID,
                               const std::string& Val) {
    selected.push_back(std::to_string(ACol) + std::to_string(ARow) + ID + std::to_string(Index) + Val);
  };
  t.ClickControl(3, "k");
  TControlCombo* cb = g.ControlCombo();
  ASSERT_TRUE(g.CellControlEditing());
  EXPECT_TRUE(cb->Visible());
  // A value that is no item: shown as the text, nothing selected.
  EXPECT_EQ(cb->Text(), "zeta");
  // "zeta" is not among the items, so it shows as text with ItemIndex -1.
  EXPECT_EQ(cb->ItemIndex(), -1);
  EXPECT_EQ(cb->Style(), csDropDown);
  EXPECT_EQ(cb->DropDownCount(), 4);
  // A selection fires OnControlComboSelect with the item index and text: "13k1beta".
  cb->UserSelect(1);
  ProcessEvents();
  EXPECT_EQ(selected, (std::vector<std::string>{"13k1beta"}));
  cb->SetFocus();
  // Return writes the chosen value into the tag and hides the combo.
  SimKey(cb, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_EQ(t.Value(3, "k"), "beta");
  EXPECT_FALSE(cb->Visible());
  EXPECT_EQ(t.done.back(), "13 k COMBO beta");

  // Edit false makes it a pick list.
  editable = false;
  ClickCell(g, 2, 4);
  t.ClickControl(3, "k");
  ASSERT_TRUE(g.CellControlEditing());
  // With Edit false the combo is a pick list, and the stored "beta" selects item 1.
  EXPECT_EQ(cb->Style(), csDropDownList);
  EXPECT_EQ(cb->ItemIndex(), 1);
  g.EndCellControlEdit();
}

TEST(CellFormControls, EndingWithNoEditorOpenChangesNothing) {
  FormGrid t;
  const std::string before = t.g.Cells(1, 1);
  // With no editor open, ending writes nothing to the cell and fires no OnControlEditDone.
  t.g.EndCellControlEdit();
  EXPECT_EQ(t.g.Cells(1, 1), before);
  EXPECT_TRUE(t.done.empty());
  // Types without an editor of their own open none.
  t.g.ShowCellControlEditor(before, "BUTTON", "b", "", TRect{0, 0, 10, 10}, 1, 1, 1);
  EXPECT_FALSE(t.g.CellControlEditing());
}

TEST(CellFormControls, MaskControlsTypeIntoTheirMask) {
  FormGrid t;
  TExStringGrid& g = t.g;
  // PROP carries the edit mask, which the editor takes over unchanged.
  g.SetCells(2, 2, "<CONTROL TYPE=\"MASK\" ID=\"m\" VALUE=\"\" WIDTH=\"50\" PROP=\"!00:00;1;_\">");
  g.SetColWidths(2, 120);
  std::string type, value;
  TRect R{};
  ASSERT_TRUE(g.FindCellControl(2, 2, "m", type, value, R));
  SimClick(&g, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  ProcessEvents();
  ASSERT_TRUE(g.CellControlEditing());
  EXPECT_EQ(t.Edit()->EditMask, "!00:00;1;_");
  t.Edit()->SetSelection(0, 0);
  // Typing skips the ':' literal and drops 'x'. The stored value keeps the separator, "12:34".
  SimType(&g, "12x34");
  SimKey(&g, VK_RETURN, 0, U'\r');
  ProcessEvents();
  std::string v;
  GetControlValue(g.Cells(2, 2), "m", v);
  EXPECT_EQ(v, "12:34");
}

TEST(CellFormControls, AButtonIsHeldDownUntilTheRelease) {
  FormGrid t;
  TExStringGrid& g = t.g;
  g.SetCells(2, 3, "<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"50\">");
  g.SetColWidths(2, 120);
  std::string type, value;
  TRect R{};
  ASSERT_TRUE(g.FindCellControl(2, 3, "b", type, value, R));
  const int x = (R.Left + R.Right) / 2, y = (R.Top + R.Bottom) / 2;
  // Mouse down holds the button down on cell (2,3) and fires OnControlClick with its VALUE,
  // without opening an editor.
  SimMouseDown(&g, mbLeft, x, y);
  EXPECT_TRUE(g.CellControlDown());
  EXPECT_EQ(g.CellControlCell(), (TGridCoord{2, 3}));
  EXPECT_FALSE(g.CellControlEditing());
  EXPECT_EQ(t.clicks, (std::vector<std::string>{"b=Go"}));
  SimMouseUp(&g, mbLeft, x, y);
  EXPECT_FALSE(g.CellControlDown());
}
