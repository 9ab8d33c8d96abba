// An open cell editor when another window takes the keyboard (a switch to
// another program, a message box): the edit ends with its text written into
// the cell, and when the table's window has the keyboard again the table has
// it, on the edited cell, never a hidden editor or the next control.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "controls/grid/exchange/grid_clipboard.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "tests/controls/grid/grid_input_support.h"
#include "tests/support/other_windows.h"

namespace {

// A table on a window with fields made before and after it, as the editor
// windows have their page tabs and buttons (Qt's chain of focus runs in the
// order the controls were made, the cell editors last); columns: numbering,
// text, pick list, typing combo, text.
struct OnWindow {
  TForm form;
  TEdit* before = new TEdit(&form);
  TExColumnGrid* g = new TExColumnGrid(&form);
  TEdit* after = new TEdit(&form);
  OnWindow() {
    form.SetBounds(0, 0, 600, 300);
    before->SetBounds(10, 220, 80, 21);
    g->SetColCount(5);
    g->SetRowCount(5);
    g->SetDefaultColWidth(100);
    g->SetBounds(0, 0, 560, 200);
    g->Columns()[2]->SetEditor(edComboList);
    g->Columns()[2]->ComboItems = {"QoS 0", "QoS 1", "QoS 2"};
    g->Columns()[3]->SetEditor(edComboEdit);
    g->Columns()[3]->ComboItems = {"alpha", "beta"};
    for (int r = 1; r < 5; ++r) g->SetCells(2, r, "QoS 0");
    after->SetBounds(10, 250, 80, 21);
    form.Show();
    EXPECT_TRUE(WaitExposed(&form));
    EXPECT_TRUE(WaitActive(&form));
    g->SetFocus();
  }
  // The user's way to a cell's editor: a click on the cell, then F2.
  void Open(int c, int r) {
    ClickCell(*g, c, r);
    if (g->Col() != c || g->Row() != r) ClickCell(*g, c, r);
    SimKey(&form, VK_F2);
    ProcessEvents();
  }
  // The window has the keyboard again, and the table has it.
  bool TableHasTheKeys() {
    return WaitUntil([&] { return FocusedControl() == g; });
  }
};

}  // namespace

// Each editor that ends on focus loss: its text is in the cell once another
// window has the keyboard; back in the window, the arrows move between cells,
// F2 opens the cell again and a typed letter starts an edit there.
TEST(GridEditorWindowSwitch, TheEditEndsWithItsTextAndTheTableHasTheKeysBack) {
  struct Case {
    const char* name;
    int col;
    std::vector<std::pair<uint16_t, std::string>> typed;  // keys, then text
    std::string cell;
  };
  const Case cases[] = {
      {"text", 1, {{0, "abc"}}, "abc"},
      {"several lines", 1, {{0, "ab"}, {VK_RETURN, ""}, {0, "cd"}}, "ab\r\ncd"},
      {"pick list", 2, {{VK_DOWN, ""}}, "QoS 1"},
      {"typing combo", 3, {{0, "xyz"}}, "xyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnWindow t;
    TExColumnGrid& g = *t.g;
    t.Open(c.col, 2);
    ASSERT_TRUE(g.EditCycleOpen());
    for (const auto& [key, text] : c.typed) {
      if (key == VK_RETURN) SimKey(&t.form, VK_RETURN, ssCtrl, U'\n');
      else if (key) SimKey(&t.form, key);
      SimType(&t.form, text);
    }
    AnotherProgram other;
    ASSERT_TRUE(other.TakeTheKeys());
    EXPECT_FALSE(g.EditCycleOpen());
    EXPECT_EQ(g.Cells(c.col, 2), c.cell);

    ASSERT_TRUE(other.GiveTheKeysTo(t.form));
    ASSERT_TRUE(t.TableHasTheKeys());
    EXPECT_EQ(g.Col(), c.col);
    EXPECT_EQ(g.Row(), 2);
    SimKey(&t.form, VK_DOWN);
    SimKey(&t.form, VK_RIGHT);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), c.col + 1);
    SimKey(&t.form, VK_LEFT);
    SimKey(&t.form, VK_UP);
    SimKey(&t.form, VK_F2);
    EXPECT_TRUE(g.EditCycleOpen());
    SimKey(&t.form, VK_ESCAPE, 0, U'\x1b');
    EXPECT_FALSE(g.EditCycleOpen());
    EXPECT_EQ(g.Cells(c.col, 2), c.cell);
    EXPECT_TRUE(t.before->Text().empty() && t.after->Text().empty());
  }
}

// A value typed in two parts: the first is written as the other window takes
// the keyboard; the second, typed after coming back, starts an edit of the
// selected cell as typing on any selected cell does.
TEST(GridEditorWindowSwitch, ASecondPartTypedAfterComingBackEditsTheSelectedCell) {
  OnWindow t;
  TExColumnGrid& g = *t.g;
  // What typing does on a selected cell that holds "1".
  g.SetCells(1, 3, "1");
  ClickCell(g, 1, 3);
  SimType(&t.form, "2\r");
  const std::string typedOnASelectedCell = g.Cells(1, 3);

  t.Open(1, 2);
  SimType(&t.form, "1");
  AnotherProgram other;
  ASSERT_TRUE(other.TakeTheKeys());
  EXPECT_EQ(g.Cells(1, 2), "1");
  ASSERT_TRUE(other.GiveTheKeysTo(t.form));
  ASSERT_TRUE(t.TableHasTheKeys());
  SimType(&t.form, "2\r");
  EXPECT_EQ(g.Cells(1, 2), typedOnASelectedCell);
  EXPECT_TRUE(t.before->Text().empty() && t.after->Text().empty());
}

// A message box shown over the open editor takes the keyboard as another
// program does: answered with Enter, it leaves the table with the keys. The
// box is a real one, answered by its key: a plain message, and the error box
// of a paste refused for its size.
TEST(GridEditorWindowSwitch, AMessageBoxOverTheOpenEditorLeavesTheTableTheKeys) {
  RealMessageBoxes real;
  {
    SCOPED_TRACE("a plain message");
    OnWindow t;
    TExColumnGrid& g = *t.g;
    t.Open(1, 1);
    SimType(&t.form, "abc");
    PressInNextBox(VK_RETURN, U'\r');
    MessageDlg("Saved", mtInformation, mbOK);
    EXPECT_EQ(g.Cells(1, 1), "abc");
    ASSERT_TRUE(t.TableHasTheKeys());
    SimKey(&t.form, VK_RIGHT);
    EXPECT_EQ(g.Col(), 2);
  }
  {
    SCOPED_TRACE("a paste refused for its size");
    OnWindow t;
    TExColumnGrid& g = *t.g;
    TGridClipboard clip(g);
    clip.HandleShortCuts(true);
    g.Navigation().SetAllowClipboardShortCuts(true);
    clip.OnClipboardMisfit = [](TObject*, const TPasteMisfitInfo&) { MessageDlg("Too long", mtError, mbOK); };
    t.Open(1, 1);
    SimType(&t.form, "abc");
    plat::SetClipboardText(std::string(TExStringGrid::kEditorPasteBound + 1, 'x'));
    PressInNextBox(VK_RETURN, U'\r');
    SimKey(&t.form, 'V', ssCtrl);
    EXPECT_EQ(g.Cells(1, 1), "abc");
    ASSERT_TRUE(t.TableHasTheKeys());
    SimType(&t.form, "q");
    EXPECT_TRUE(g.EditorMode());
    SimKey(&t.form, VK_ESCAPE, 0, U'\x1b');
    EXPECT_EQ(g.Cells(1, 1), "abc");
  }
}
