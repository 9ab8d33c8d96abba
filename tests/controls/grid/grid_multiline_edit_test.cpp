#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/cell_editing/ex_inplace_edit.h"
#include "controls/grid/ex_string_grid.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

struct NoteGrid {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  NoteGrid() {
    g.SetColCount(3);
    g.SetRowCount(5);
    g.SetDefaultColWidth(120);
    g.SetBounds(0, 0, 380, 160);
    g.SetOptions(g.Options() + goEditing);
    g.SetCells(1, 1, "first");
    g.SetCells(1, 2, "below");
    ShowFocused(g);
  }
  TInplaceEdit& Ed() { return *g.InplaceEditor(); }
  TSimTarget Keys() { return g.InplaceEditor()->Widget(); }
  // The editor open on (1, 1) with the caret at the end of its text.
  void Edit() {
    ClickCell(g, 1, 1);
    SimKey(&g, VK_F2);
    ASSERT_TRUE(g.InplaceEditor() && g.InplaceEditor()->Visible());
    SimKey(Keys(), VK_END);
  }
};

}  // namespace

// Ctrl+Enter starts a new line in the cell; the arrows move between the
// lines and leave the cell from the first or last one, committing the text;
// the cell opens again on its lines, and Escape gives back what it held.
TEST(GridMultiLineEditing, CtrlEnterStartsALineAndTheArrowsWalkTheLines) {
  NoteGrid t;
  TExStringGrid& g = t.g;
  t.Edit();
  SimKey(t.Keys(), VK_RETURN, ssCtrl, U'\n');
  ASSERT_TRUE(t.Ed().MultiLine());
  SimType(t.Keys(), "second");
  EXPECT_EQ(t.Ed().Text(), "first\r\nsecond");
  SimKey(t.Keys(), VK_UP);
  EXPECT_TRUE(t.Ed().Visible());
  EXPECT_EQ(g.Row(), 1);
  SimKey(t.Keys(), VK_DOWN);
  EXPECT_TRUE(t.Ed().Visible());
  // Home and End go to the start and the end of the whole text.
  SimKey(t.Keys(), VK_HOME);
  EXPECT_EQ(t.Ed().SelStart(), 0);
  SimKey(t.Keys(), VK_END);
  EXPECT_EQ(t.Ed().SelStart(), 13);
  SimKey(t.Keys(), VK_DOWN);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Cells(1, 1), "first\r\nsecond");

  // The cell's lines open in a multi-line editor again; Escape restores them.
  g.SetRow(1);
  SimKey(&g, VK_F2);
  EXPECT_TRUE(t.Ed().MultiLine());
  EXPECT_EQ(t.Ed().Text(), "first\r\nsecond");
  SimKey(t.Keys(), VK_END);
  SimKey(t.Keys(), VK_RETURN, ssCtrl, U'\n');
  SimType(t.Keys(), "third");
  SimKey(t.Keys(), VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(t.Ed().Visible());
  EXPECT_EQ(g.Cells(1, 1), "first\r\nsecond");
  // A one-line cell gets the one-line editor back.
  g.SetRow(2);
  SimKey(&g, VK_F2);
  EXPECT_FALSE(t.Ed().MultiLine());
  EXPECT_EQ(t.Ed().Text(), "below");
}

// When Ctrl+Enter and Enter start a line, and when Enter commits instead.
TEST(GridMultiLineEditing, WhichSettingsLetEnterOrCtrlEnterBreakTheLine) {
  struct Case {
    bool allowCtrlEnter, wordWrap, multiLine, lineFeedOnEnter, ctrl;
    bool breaks;
  };
  const Case cases[] = {
      {true, true, false, false, true, true},    // the defaults: Ctrl+Enter breaks
      {true, false, true, false, true, true},    // multi-line cells without wrapping
      {true, false, false, false, true, false},  // neither: swallowed
      {false, true, true, false, true, false},   // not allowed: swallowed
      {true, true, false, false, false, false},  // Enter commits
      {true, true, false, true, false, true},    // unless it feeds lines
  };
  for (const Case& c : cases) {
    NoteGrid t;
    TExStringGrid& g = t.g;
    g.Navigation().SetAllowCtrlEnter(c.allowCtrlEnter);
    g.Navigation().SetLineFeedOnEnter(c.lineFeedOnEnter);
    g.SetWordWrap(c.wordWrap);
    g.SetMultilinecells(c.multiLine);
    t.Edit();
    SimKey(t.Keys(), VK_RETURN, c.ctrl ? ssCtrl : 0, c.ctrl ? U'\n' : U'\r');
    SCOPED_TRACE(testing::Message() << c.allowCtrlEnter << c.wordWrap << c.multiLine << c.lineFeedOnEnter
                                    << c.ctrl);
    EXPECT_EQ(t.Ed().Visible() && t.Ed().Text() == "first\r\n", c.breaks);
    if (c.breaks) {
      EXPECT_TRUE(t.Ed().MultiLine());
      EXPECT_EQ(g.Row(), 1);
    } else {
      EXPECT_EQ(g.Cells(1, 1), "first");
    }
    // Escape ends every case.
    if (t.Ed().Visible()) SimKey(t.Keys(), VK_ESCAPE, 0, U'\x1b');
    EXPECT_EQ(g.Cells(1, 1), "first");
  }
}

// Pasted text keeps a line break in its middle; a single one at its end goes.
TEST(GridMultiLineEditing, PastedLinesStayInTheCell) {
  NoteGrid t;
  TExStringGrid& g = t.g;
  t.Edit();
  plat::SetClipboardText(" one\r\ntwo");
  SimKey(t.Keys(), 'V', ssCtrl);
  EXPECT_TRUE(t.Ed().MultiLine());
  EXPECT_EQ(t.Ed().Text(), "first one\r\ntwo");
  plat::SetClipboardText("!\r\n");
  SimKey(t.Keys(), 'V', ssCtrl);
  EXPECT_EQ(t.Ed().Text(), "first one\r\ntwo!");
  SimKey(t.Keys(), VK_RETURN, 0, U'\r');
  EXPECT_FALSE(t.Ed().Visible());
  EXPECT_EQ(g.Cells(1, 1), "first one\r\ntwo!");
}

// The paste events see the text first: a veto pastes nothing, a changed
// value is what is pasted, and the cell and the after-event get the result.
TEST(GridMultiLineEditing, PasteEventsMayRefuseOrChangeTheText) {
  NoteGrid t;
  TExStringGrid& g = t.g;
  std::vector<std::string> seen;
  bool veto = true;
  g.OnClipboardPaste = [&](TObject*, bool& allow) { seen.push_back(allow ? "paste" : "paste-empty"); };
  g.OnClipboardBeforePasteCell = [&](TObject*, int c, int r, std::string& v, bool& allow) {
    seen.push_back("before " + std::to_string(c) + "," + std::to_string(r) + " " + v);
    if (veto) allow = false;
    else v = "<" + v + ">";
  };
  g.OnClipboardAfterPasteCell = [&](TObject*, int, int, const std::string& v) { seen.push_back("after " + v); };
  t.Edit();
  plat::SetClipboardText("x");
  SimKey(t.Keys(), 'V', ssCtrl);
  EXPECT_EQ(t.Ed().Text(), "first");
  veto = false;
  SimKey(t.Keys(), 'V', ssCtrl);
  EXPECT_EQ(t.Ed().Text(), "first<x>");
  EXPECT_EQ(g.Cells(1, 1), "first<x>");
  EXPECT_EQ(seen, (std::vector<std::string>{"paste", "before 1,1 x", "paste", "before 1,1 x", "after first<x>"}));
}

// With multi-line cells and SizeWhileTyping.Height the row grows for the
// line Ctrl+Enter starts.
TEST(GridMultiLineEditing, TheRowGrowsForANewLineWhileTyping) {
  NoteGrid t;
  TExStringGrid& g = t.g;
  g.SetMultilinecells(true);
  g.SizeWhileTyping().Height = true;
  int ended = -1;
  g.OnEndRowSize = [&](TObject*, int row) { ended = row; };
  const int before = g.RowHeights(1);
  t.Edit();
  EXPECT_TRUE(t.Ed().MultiLine());
  SimKey(t.Keys(), VK_RETURN, ssCtrl, U'\n');
  EXPECT_EQ(ended, 1);
  EXPECT_GT(g.RowHeights(1), before);
  const int two = g.RowHeights(1);
  SimType(t.Keys(), "x");
  SimKey(t.Keys(), VK_RETURN, ssCtrl, U'\n');
  EXPECT_GT(g.RowHeights(1), two);
  EXPECT_EQ(t.Ed().Text(), "first\r\nx\r\n");
}

// A click on another cell takes the focus from the editor to the grid; the
// edited text is validated before the cell changes: a rejected text brings
// the old one back and the editor reopens on the edited cell, a corrected
// one goes into that cell, and a refused move keeps an accepted text.
TEST(GridLeftEditValidation, AClickOnAnotherCellValidatesTheEditFirst) {
  NoteGrid t;
  TExStringGrid& g = t.g;
  std::vector<std::string> seen;
  g.OnCellValidate = [&](TObject*, int c, int r, std::string& value, bool& valid) {
    seen.push_back(std::to_string(c) + ":" + std::to_string(r) + "=" + value);
    if (value == "bad") valid = false;
    if (value == "fix") {
      value = "FIX";
      valid = false;
    }
  };
  bool refuse = false;
  g.OnCellChanging = [&](TObject*, int, int, int, int, bool& allow) {
    if (refuse) allow = false;
  };
  auto editAndClickAway = [&](const std::string& text, bool refused = false) {
    ClickCell(g, 1, 1);
    refuse = refused;
    SimKey(&g, VK_F2);
    SimKey(t.Keys(), 'A', ssCtrl);
    SimType(t.Keys(), text);
    ASSERT_TRUE(t.Ed().Focused());
    ClickCell(g, 1, 3);
  };
  editAndClickAway("bad");
  EXPECT_EQ(seen, (std::vector<std::string>{"1:1=bad"}));
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Cells(1, 1), "first");
  EXPECT_TRUE(t.Ed().Visible());
  EXPECT_EQ(t.Ed().Text(), "first");

  SimKey(t.Keys(), VK_ESCAPE, 0, U'\x1b');
  editAndClickAway("fix");
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Cells(1, 1), "FIX");
  EXPECT_EQ(t.Ed().Text(), "FIX");

  SimKey(t.Keys(), VK_ESCAPE, 0, U'\x1b');
  seen.clear();
  editAndClickAway("good");
  EXPECT_EQ(seen, (std::vector<std::string>{"1:1=good"}));
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Cells(1, 1), "good");
  EXPECT_FALSE(t.Ed().Visible());

  editAndClickAway("kept", true);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Cells(1, 1), "kept");
}
