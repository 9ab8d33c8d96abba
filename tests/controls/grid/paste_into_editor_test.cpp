// A paste in an open cell editor with the clipboard's keys on, by Ctrl+V or
// from the editor's menu: a block of cells (tabs, line breaks) goes into the
// cells, one value into the editor; a cell that takes several lines keeps the
// block in its editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "controls/grid/exchange/grid_clipboard.h"
#include "platform/gfx/keys.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

// A text column, a typing combo of one line and a typing combo whose cells
// hold several lines, as the topic tables' templates do.
struct PasteTable {
  std::unique_ptr<TExColumnGrid> grid = std::make_unique<TExColumnGrid>();
  TExColumnGrid& g = *grid;
  TGridClipboard clip{g};
  PasteTable() {
    g.SetColCount(4);
    g.SetRowCount(4);
    g.SetDefaultColWidth(90);
    g.SetBounds(0, 0, 400, 120);
    g.Columns()[2]->SetEditor(edComboEdit);
    g.Columns()[2]->ComboItems = {"public"};
    g.Columns()[3]->SetEditor(edComboEdit);
    g.Columns()[3]->ComboItems = {"$VALUE$"};
    clip.HandleShortCuts(true);
    g.Navigation().SetAllowClipboardShortCuts(true);
    g.Navigation().SetAllowClipboardRowGrow(false);
    g.Navigation().SetAllowClipboardColGrow(false);
    clip.AllOrNothing = true;
    clip.OnClipboardEditorLines = [](TObject*, int ACol, int, bool& Keep) { Keep = Keep || ACol == 3; };
    ShowFocused(g);
  }
  void OpenEditor(int c, int r) {
    ClickCell(g, c, r);
    ProcessEvents();
    if (!g.EditorMode()) ClickCell(g, c, r);
    ProcessEvents();
  }
  // The cell (col, 1) holding "held", its editor open.
  bool OpenOnHeld(int col) {
    g.SetCells(col, 1, "held");
    OpenEditor(col, 1);
    return g.EditorMode();
  }
  void Paste(const std::string& text) {
    plat::SetClipboardText(text);
    SimKey(&g, 'V', ssCtrl);
    ProcessEvents();
  }
  std::string Row(int r) { return g.Cells(1, r) + "|" + g.Cells(2, r) + "|" + g.Cells(3, r); }
  // The open editor's widget: the text editor or the typing combo.
  QWidget* Editor() {
    return g.Combobox()->Visible() ? g.Combobox()->Handle() : g.InplaceEditor()->Widget();
  }
  // What is under the pointer in the middle of the open editor: the typing
  // combo's field, or the text editor.
  QWidget* Field() {
    QWidget* w = Editor();
    QWidget* child = w->childAt(w->width() / 2, w->height() / 2);
    return child ? child : w;
  }
  std::string EditorText() { return g.Combobox()->Visible() ? g.Combobox()->Text() : g.InplaceEditor()->Text(); }
  // A right click in the open editor and Paste chosen from the menu it opens.
  void PasteFromMenu(const std::string& text) {
    plat::SetClipboardText(text);
    QWidget* w = Editor();
    const int x = w->width() / 2, y = w->height() / 2;
    SimMouseDown(w, mbRight, x, y);
    SimMouseUp(w, mbRight, x, y);
    ProcessEvents();
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << text;
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
      if (a->text().remove('&').startsWith("Paste")) paste = a;
    ASSERT_NE(paste, nullptr) << text;
    ASSERT_TRUE(paste->isEnabled()) << text;
    // Chosen as a click on the entry does: the menu closes, then the action runs.
    menu->hide();
    paste->trigger();
    ProcessEvents();
  }
};

// The cases of a paste into the open editor, by key and from its menu.
struct PasteCase {
  int col;
  const char* text;
  bool editorStays;
  const char* row1;
  const char* row2;
};

const PasteCase kPasteCases[] = {
    // The text editor and the one-line combo pass a block on to the cells.
    {1, "a\tb\nc\td\n", false, "a|b|", "c|d|"},
    {2, "x\ny\n", false, "|x|", "|y|"},
    {2, "x\ty\n", false, "|x|y", "||"},
    // One value with its line end (LF, CR LF) is typed into the editor.
    {1, "one\n", true, "one||", "||"},
    {2, "two\r\n", true, "|two|", "||"},
    // A cell of several lines keeps the block in its editor.
    {3, "{\n\t$VALUE$\n}", true, "||{\n\t$VALUE$\n}", "||"},
};

// Runs each case with Paste doing the paste, then checks the table.
// With focusMayLeave, a text kept in the editor may also be found committed:
// on a loaded X server the focus the menu took may come back to the window
// only after the paste, and leaving the editor commits what it holds.
template <class PasteBy>
void RunPasteCases(PasteBy Paste, bool focusMayLeave = false) {
  for (const PasteCase& c : kPasteCases) {
    PasteTable t;
    t.OpenEditor(c.col, 1);
    ASSERT_TRUE(t.g.EditorMode()) << c.text;
    Paste(t, c.text);
    if (!c.editorStays || !focusMayLeave) {
      EXPECT_EQ(t.g.EditorMode(), c.editorStays) << c.text;
    }
    if (t.g.EditorMode()) {
      SimKey(&t.g, VK_RETURN, 0, U'\r');
      ProcessEvents();
    }
    EXPECT_EQ(t.Row(1), c.row1) << c.text;
    EXPECT_EQ(t.Row(2), c.row2) << c.text;
  }
}

}  // namespace

TEST(GridEditorPaste, ABlockGoesIntoTheCellsAndOneValueIntoTheEditor) {
  RunPasteCases([](PasteTable& t, const char* text) { t.Paste(text); });
}

// Paste from the open editor's menu (a right click) goes the same way as the key.
TEST(GridEditorPaste, TheEditorsMenuPastesAsTheKeyDoes) {
  RunPasteCases([](PasteTable& t, const char* text) { t.PasteFromMenu(text); }, true);
}

// Without the clipboard's keys the editor pastes as a plain edit does.
TEST(GridEditorPaste, WithoutTheShortCutsTheEditorKeepsThePaste) {
  PasteTable t;
  t.g.Navigation().SetAllowClipboardShortCuts(false);
  t.OpenEditor(2, 1);
  ASSERT_TRUE(t.g.EditorMode());
  t.Paste("x\ty");
  EXPECT_TRUE(t.g.EditorMode());
  EXPECT_EQ(t.g.Combobox()->Text(), "x\ty");
}

// A value longer than a line edit's own default limit (32,767) opened in the
// cell's editor, by a second click, a double click or F2, and left with Enter
// untouched stays whole, in the text editor (one line or several) and in the
// typing combo; so does a line of the editors' bound pasted into the open editor.
TEST(GridEditorPaste, LongValuesStayWholeInTheOpenEditor) {
  const std::string line = std::string(39999, 'x') + "y";
  const std::string lines = std::string(20000, 'x') + "\r\n" + std::string(20000, 'y');
  enum Opening { SecondClick, DoubleClick, F2 };
  struct Case {
    int col;
    const std::string* value;
    Opening open;
  } cases[] = {{1, &line, SecondClick},  {1, &line, DoubleClick}, {1, &line, F2},
               {1, &lines, SecondClick}, {2, &line, SecondClick}, {2, &line, F2}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.col) + "/" + std::to_string(c.open);
    PasteTable t;
    t.g.SetCells(c.col, 1, *c.value);
    ClickCell(t.g, 1, 2);
    ProcessEvents();
    ClickCell(t.g, c.col, 1);
    ProcessEvents();
    if (c.open == SecondClick) {
      ClickCell(t.g, c.col, 1);
    } else if (c.open == DoubleClick) {
      const TRect r = t.g.CellRect(c.col, 1);
      SimDblClick(&t.g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    } else {
      SimKey(&t.g, VK_F2);
    }
    ProcessEvents();
    ASSERT_TRUE(t.g.EditorMode()) << what;
    SimKey(&t.g, VK_RETURN, 0, U'\r');
    ProcessEvents();
    EXPECT_FALSE(t.g.EditorMode()) << what;
    EXPECT_TRUE(t.g.Cells(c.col, 1) == *c.value) << what << ": " << t.g.Cells(c.col, 1).size();
  }
  const std::string bound = std::string(TExStringGrid::kEditorPasteBound - 1, 'p') + "q";
  for (int col : {1, 2}) {
    PasteTable t;
    t.OpenEditor(col, 1);
    ASSERT_TRUE(t.g.EditorMode());
    t.Paste(bound);
    ASSERT_TRUE(t.g.EditorMode()) << col;
    SimKey(&t.g, VK_RETURN, 0, U'\r');
    ProcessEvents();
    EXPECT_TRUE(t.g.Cells(col, 1) == bound) << col << ": " << t.g.Cells(col, 1).size();
  }
}

namespace {

// Values at the editors' bound, counted as the editor counts them (UTF-16):
// é and € (two and three bytes) count one each, 𝄞 (four bytes, outside the
// BMP) two. A count of bytes or of code points would put the bound elsewhere.
struct Filling {
  const char* two;   // characters that count two in all
  const char* more;  // what takes a value of the bound past it
  int moreCount;
};
const Filling kFillings[] = {{"\xc3\xa9\xe2\x82\xac", "p", 1}, {"\xf0\x9d\x84\x9e", "\xf0\x9d\x84\x9e", 2}};

// A value the editor counts `count` characters of (an even number), with past
// the filling's one more.
std::string Fill(const Filling& f, int count, bool past) {
  std::string s;
  for (int i = 0; i < count / 2; ++i) s += f.two;
  return past ? s + f.more : s;
}

}  // namespace

// Ctrl+V of a line into the open text editor, the typing combo and a cell of
// several lines: a line of the editors' bound goes in (over what the cell
// held, which the opening selects); one past it is refused and reported with
// the characters the editor counts, and the cell keeps what it held.
TEST(GridEditorPaste, ALinePastTheEditorsBoundIsRefusedAndReported) {
  const int bound = TExStringGrid::kEditorPasteBound;
  for (const Filling& f : kFillings)
    for (bool past : {false, true})
      for (int col : {1, 2, 3}) {
        const std::string line = Fill(f, bound, past);
        const int count = bound + (past ? f.moreCount : 0);
        const std::string what = std::to_string(col) + ", " + std::to_string(count) + " characters";
        PasteTable t;
        std::vector<TPasteMisfitInfo> misfits;
        t.clip.OnClipboardMisfit = [&](TObject*, const TPasteMisfitInfo& m) { misfits.push_back(m); };
        ASSERT_TRUE(t.OpenOnHeld(col)) << what;
        t.Paste(line);
        EXPECT_TRUE(t.g.EditorMode()) << what;
        if (past) {
          ASSERT_EQ(misfits.size(), 1u) << what;
          EXPECT_EQ(misfits[0].Kind, pmOverBound) << what;
          EXPECT_EQ(misfits[0].Count, count) << what;
          EXPECT_EQ(misfits[0].Room, bound) << what;
          EXPECT_EQ(misfits[0].Col, col) << what;
          EXPECT_EQ(misfits[0].Row, 1) << what;
        } else {
          EXPECT_TRUE(misfits.empty()) << what;
        }
        SimKey(&t.g, VK_RETURN, 0, U'\r');
        ProcessEvents();
        const std::string held = t.g.Cells(col, 1);
        EXPECT_TRUE(held == (past ? "held" : line)) << what << ": the cell holds " << held.size() << " bytes";
      }
}

// The same bound holds for every value pasted into a cell with its editor
// closed: one line onto a selected cell (the cell of several lines too), a
// block holding a quoted value with a doubled quote and a line break, and a
// block pasted from the open editor (which goes to the cells). A value of the
// bound pastes; with one past it nothing is pasted, the value reported with
// its characters and its cell; without the report or all-or-nothing a beep,
// and nothing pasted either.
TEST(GridEditorPaste, AValuePastTheBoundIsRefusedIntoAClosedCellToo) {
  const int bound = TExStringGrid::kEditorPasteBound;
  for (const Filling& f : kFillings)
    for (bool past : {false, true}) {
      const std::string line = Fill(f, bound, past);
      // The quoted value: x, a quote, what is between and CR LF.
      const std::string inner = Fill(f, bound - 4, past);
      const int count = bound + (past ? f.moreCount : 0);
      struct Case {
        int col;
        bool open, told;
        std::string text;
        int misfitCol, misfitRow;
        std::string row1, row2;  // when it pastes
      } cases[] = {
          {1, false, true, line, 1, 1, line + "|held|held", "held|held|held"},
          {3, false, true, line + "\r\n", 3, 1, "held|held|" + line, "held|held|held"},
          {1, false, true, "a\tb\n\"x\"\"" + inner + "\r\n\"\tc\r\n", 1, 2, "a|b|held",
           "x\"" + inner + "\r\n|c|held"},
          {1, true, true, "a\tb\n" + line + "\tc\n", 1, 2, "a|b|held", line + "|c|held"},
          {1, false, false, "a\t" + line, 0, 0, "a|" + line + "|held", "held|held|held"},
      };
      for (const Case& k : cases) {
        const std::string what = std::to_string(k.col) + (k.open ? " open, " : ", ") + std::to_string(count) +
                                 " characters in " + std::to_string(k.text.size()) + " bytes";
        PasteTable t;
        std::vector<TPasteMisfitInfo> misfits;
        if (k.told)
          t.clip.OnClipboardMisfit = [&](TObject*, const TPasteMisfitInfo& m) { misfits.push_back(m); };
        else t.clip.AllOrNothing = false;
        for (int r : {1, 2})
          for (int c : {1, 2, 3}) t.g.SetCells(c, r, "held");
        if (k.open) t.OpenEditor(k.col, 1);
        else ClickCell(t.g, k.col, 1);
        ProcessEvents();
        ASSERT_EQ(t.g.EditorMode(), k.open) << what;
        t.Paste(k.text);
        EXPECT_FALSE(k.open && t.g.EditorMode()) << what;
        const std::string row1 = t.Row(1), row2 = t.Row(2);
        EXPECT_TRUE(row1 == (past ? "held|held|held" : k.row1)) << what << ": row 1 holds " << row1.size();
        EXPECT_TRUE(row2 == (past ? "held|held|held" : k.row2)) << what << ": row 2 holds " << row2.size();
        if (!k.told) continue;
        if (!past) {
          EXPECT_TRUE(misfits.empty()) << what;
          continue;
        }
        ASSERT_EQ(misfits.size(), 1u) << what;
        EXPECT_EQ(misfits[0].Kind, pmOverBound) << what;
        EXPECT_EQ(misfits[0].Count, count) << what;
        EXPECT_EQ(misfits[0].Room, bound) << what;
        EXPECT_EQ(misfits[0].Col, k.misfitCol) << what;
        EXPECT_EQ(misfits[0].Row, k.misfitRow) << what;
      }
    }
}

// A text dragged from another program onto the open text editor or typing
// combo goes in where it is dropped up to the editors' bound; a longer one is
// refused (the drag shows no effect) and the editor keeps what it held.
TEST(GridEditorPaste, ADropPastTheEditorsBoundIsRefused) {
  for (int col : {1, 2})
    for (int size : {8, TExStringGrid::kEditorPasteBound + 1}) {
      PasteTable t;
      ASSERT_TRUE(t.OpenOnHeld(col));
      QWidget* w = t.Field();
      const std::string text(size_t(size), 'd');
      const int effect =
          SimDragDrop(w, plat::TDragData({{plat::kMimeText, text}}), {{w->width() / 2, w->height() / 2}});
      ProcessEvents();
      const std::string held = t.EditorText();
      if (size > TExStringGrid::kEditorPasteBound) {
        EXPECT_EQ(effect, plat::deNone) << col;
        EXPECT_TRUE(held == "held") << col << ": " << held.size();
      } else {
        EXPECT_NE(effect, plat::deNone) << col;
        EXPECT_TRUE(held.size() == 4 + text.size() && held.find(text) != std::string::npos) << col << ": " << held;
      }
    }
}

// A middle click in the open text editor or typing combo pastes the X
// selection there, as the window system does, up to the editors' bound; a
// longer one is refused.
TEST(GridEditorPaste, AMiddleClickPastePastTheEditorsBoundIsRefused) {
  QClipboard* clip = QApplication::clipboard();
  if (!clip->supportsSelection()) GTEST_SKIP() << "the platform has no selection to paste";
  for (int col : {1, 2})
    for (int size : {8, TExStringGrid::kEditorPasteBound + 1}) {
      PasteTable t;
      ASSERT_TRUE(t.OpenOnHeld(col));
      const QString text(size, QLatin1Char('m'));
      clip->setText(text, QClipboard::Selection);
      ASSERT_TRUE(WaitUntil([&] { return clip->text(QClipboard::Selection) == text; }));
      QWidget* w = t.Field();
      SimMouseDown(w, mbMiddle, w->width() - 2, w->height() / 2);
      SimMouseUp(w, mbMiddle, w->width() - 2, w->height() / 2);
      ProcessEvents();
      const std::string held = t.EditorText();
      if (size > TExStringGrid::kEditorPasteBound) EXPECT_TRUE(held == "held") << col << ": " << held.size();
      else EXPECT_EQ(held, "held" + text.toStdString()) << col;
    }
}

// A column's limit of characters: a longer value opened and left with Enter
// stays whole, and a paste that would pass the limit pastes nothing and is
// reported, never cut to fit.
TEST(GridEditorPaste, AColumnsLimitRefusesAPastePastItAndNeverCutsAValue) {
  PasteTable t;
  std::vector<TPasteMisfitInfo> misfits;
  t.clip.OnClipboardMisfit = [&](TObject*, const TPasteMisfitInfo& m) { misfits.push_back(m); };
  t.g.Columns()[1]->EditLength = 5;
  t.g.SetCells(1, 1, "abcdefgh");
  t.OpenEditor(1, 1);
  ASSERT_TRUE(t.g.EditorMode());
  EXPECT_EQ(t.g.InplaceEditor()->Text(), "abcdefgh");
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_EQ(t.g.Cells(1, 1), "abcdefgh");

  t.OpenEditor(1, 2);
  SimType(&t.g, "ab");
  t.Paste("1234");  // 6 characters with what was typed
  EXPECT_EQ(t.g.InplaceEditor()->Text(), "ab");
  ASSERT_EQ(misfits.size(), 1u);
  EXPECT_EQ(misfits[0].Kind, pmOverLimit);
  EXPECT_EQ(misfits[0].Count, 6);
  EXPECT_EQ(misfits[0].Room, 5);
  EXPECT_EQ(misfits[0].Col, 1);
  EXPECT_EQ(misfits[0].Row, 2);
  t.Paste("123");
  EXPECT_EQ(t.g.InplaceEditor()->Text(), "ab123");
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_EQ(t.g.Cells(1, 2), "ab123");
  EXPECT_EQ(misfits.size(), 1u);
}
