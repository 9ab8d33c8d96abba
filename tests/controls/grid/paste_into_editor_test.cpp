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

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// Ctrl+V of a line past the editors' bound into the open text editor, the
// typing combo and a cell of several lines: the window answers at once, the
// paste is refused and reported with the text's characters (UTF-16, as the
// editor counts them), and the cell keeps what it held. Before the bound the
// editor laid a 16 MiB line out for minutes; the child running the pastes is
// ended after 20 s, so a regression fails rather than hangs.
TEST(GridEditorPaste, ALinePastTheEditorsBoundIsRefusedAtOnceAndReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(20);
        // 16 MiB of one line, with characters of two, three and four bytes.
        std::string line = "\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e";
        line += std::string((16 << 20) - line.size(), 'p');
        const int characters = int(line.size()) - 1 - 2 - 2;
        bool ok = true;
        for (int col : {1, 2, 3}) {
          PasteTable t;
          std::vector<TPasteMisfitInfo> misfits;
          t.clip.OnClipboardMisfit = [&](TObject*, const TPasteMisfitInfo& m) { misfits.push_back(m); };
          t.g.SetCells(col, 1, "held");
          t.OpenEditor(col, 1);
          ok = ok && t.g.EditorMode();
          t.Paste(line);
          ok = ok && t.g.EditorMode() && misfits.size() == 1 && misfits[0].Kind == pmOverBound &&
               misfits[0].Count == characters && misfits[0].Room == TExStringGrid::kEditorPasteBound &&
               misfits[0].Col == col && misfits[0].Row == 1;
          SimKey(&t.g, VK_RETURN, 0, U'\r');
          ProcessEvents();
          ok = ok && t.Row(1) == (col == 1 ? "held||" : col == 2 ? "|held|" : "||held");
        }
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The same bound holds for every value pasted into a cell with its editor
// closed: one line onto a selected cell (the cell of several lines too), a
// block holding a quoted value with a doubled quote and a line break, and a
// block pasted from the open editor (which goes to the cells) paste nothing,
// the first value past the bound reported with its characters and its cell;
// without the report or all-or-nothing a beep, and nothing pasted either. A
// value of the bound pastes. Before the bound a 16 MiB line went into the
// cell for seconds and most of a GB; the child is ended after 20 s.
TEST(GridEditorPaste, AValuePastTheBoundIsRefusedIntoAClosedCellToo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pastes, in a child process that is ended after 20 s.
  auto pastes = [&] {
    alarm(20);
    std::string line = "\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e";
    line += std::string((16 << 20) - line.size(), 'p');
    const int characters = int(line.size()) - 1 - 2 - 2;
    struct Case {
      int col;
      bool open, told;
      std::string text;
      int count, misfitCol, misfitRow;
    } cases[] = {
        {1, false, true, line, characters, 1, 1},
        {3, false, true, line + "\r\n", characters, 3, 1},
        {1, false, true, "a\tb\n\"x\"\"" + line + "\r\n\"\tc\r\n", 1 + 1 + characters + 2, 1, 2},
        {1, true, true, "a\tb\n" + line + "\tc\n", characters, 1, 2},
        {1, false, false, "a\t" + line, 0, 0, 0},
    };
    bool ok = true;
    for (const Case& k : cases) {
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
      ok = ok && t.g.EditorMode() == k.open;
      t.Paste(k.text);
      ok =
          ok && !(k.open && t.g.EditorMode()) && t.Row(1) == "held|held|held" && t.Row(2) == "held|held|held";
      if (k.told)
        ok = ok && misfits.size() == 1 && misfits[0].Kind == pmOverBound && misfits[0].Count == k.count &&
             misfits[0].Room == TExStringGrid::kEditorPasteBound && misfits[0].Col == k.misfitCol &&
             misfits[0].Row == k.misfitRow;
      if (!ok) std::fprintf(stderr, "case %d %d failed\n", k.col, int(k.open));
    }
    PasteTable t;
    ClickCell(t.g, 1, 1);
    ProcessEvents();
    const std::string bound(size_t(TExStringGrid::kEditorPasteBound), 'b');
    t.Paste(bound + "\n");
    ok = ok && t.g.Cells(1, 1) == bound;
    return ok;
  };
  EXPECT_EXIT(std::exit(pastes() ? 0 : 1), ::testing::ExitedWithCode(0), "");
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
