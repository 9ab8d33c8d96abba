/*
 * Tests for the grid's search footer, driven through simulated keys and clicks on a shown grid:
 * typing, Enter and Ctrl+Enter, the buttons, highlighting, layout, Ctrl+F and Alt accelerators.
 * The Footer fixture builds a 4 by 4 grid holding three "apple" cells, records every action the
 * grid reports to its footer handler, and shows the footer. Panel() and Edit() reach the footer's
 * panel and edit after that. Tests check the focused cell, the edit's colour, button states and
 * cell text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/search_panel.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"

namespace {

// A shown grid with its search footer; "apple" sits at (1,1), (3,1) and (2,2).
struct Footer {
  // The grid is declared before g so that it exists when g is bound to it; members initialise in
  // declaration order.
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  // Filled in order by the handler below, so the Enter test can compare the whole sequence.
  std::vector<TExStringGrid::TSearchAction> actions;
  Footer() {
    g.SetColCount(4);
    g.SetRowCount(4);
    g.SetBounds(0, 0, 600, 300);
    // cells[r][c] goes to column c + 1, row r + 1, leaving column 0 and row 0 empty; "apple" lands
    // at (1,1), (3,1) and (2,2), and "Apple pie" at (3,3).
    const char* cells[3][3] = {{"apple", "x", "apple"}, {"x", "apple", "x"}, {"pear", "x", "Apple pie"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) g.SetCells(c + 1, r + 1, cells[r][c]);
    g.OnSearchFooterAction = [this](TObject*, int, int, const std::string&, TExStringGrid::TSearchAction a) {
      actions.push_back(a);
    };
    g.SearchFooter().SetFindNextCaption("Next");
    g.SearchFooter().SetVisible(true);
    g.SetVisible(true);
    // The grid is exposed, activated and its events drained before the constructor returns, so the
    // first simulated key reaches a live window.
    WaitExposed(&g);
    SimActivate(&g);
    ProcessEvents();
  }
  // The constructor shows the footer before any test calls this.
  TSearchPanel& Panel() { return *g.SearchPanel(); }
  TRetEdit& Edit() { return *Panel().EditControl(); }
  // Keys into the edit, as after a click into it.
  void Type(const std::string& s) {
    Edit().SetFocus();
    SimType(&Edit(), s);
  }
  void Key(uint16_t key, TShiftState shift = 0, char16_t ch = 0) {
    Edit().SetFocus();
    SimKey(&Edit(), key, shift, ch);
  }
  void Click(TControl* c) { SimClick(c, c->Width() / 2, c->Height() / 2); }
  // x is the column and y the row, matching the TPoint literals the tests expect.
  TPoint Current() const { return TPoint{g.Col(), g.Row()}; }
};

}  // namespace

TEST(GridSearchFooter, TypingSearchesAndColoursTheEdit) {
  Footer f;
  EXPECT_TRUE(f.Panel().Visible());
  EXPECT_EQ(f.Panel().Top(), f.g.ClientHeight() - TExStringGrid::kSearchPanelHeight);
  for (TExGridButton* b : {f.Panel().ForwardButton(), f.Panel().BackwardButton(), f.Panel().HiliteButton()})
    EXPECT_FALSE(b->Enabled());

  // "app" already matches, and (1,1) is the first match in search order.
  f.Type("app");
  EXPECT_EQ(f.Current(), (TPoint{1, 1}));
  EXPECT_EQ(f.Edit().Color(), clWindow);
  EXPECT_TRUE(f.Panel().ForwardButton()->Enabled());
  EXPECT_EQ(f.actions.back(), TExStringGrid::saFindFirst);

  // "appx" matches nothing, so the edit turns red; one backspace returns it to "app" and the
  // normal colour.
  f.Type("x");  // "appx" is nowhere
  EXPECT_EQ(f.Edit().Color(), clRed);
  f.Key(VK_BACK, 0, u'\b');
  EXPECT_EQ(f.Edit().Color(), clWindow);
  f.Type("x");
  // Four backspaces empty "appx", which restores the colour and disables the buttons again.
  for (int i = 0; i < 4; ++i) f.Key(VK_BACK, 0, u'\b');
  EXPECT_EQ(f.Edit().Caption(), "");
  EXPECT_EQ(f.Edit().Color(), clWindow);
  EXPECT_FALSE(f.Panel().ForwardButton()->Enabled());
  EXPECT_FALSE(f.Panel().HiliteButton()->Enabled());
}

TEST(GridSearchFooter, EnterFindsNextAndCtrlEnterPreviousInEachDirection) {
  struct Case {
    TSearchDirection dir;
    std::vector<TPoint> next;  // after typing, Enter, Enter
    TPoint previous;           // then Ctrl+Enter
  };
  // Top to bottom walks column by column, giving (1,1), (2,2), (3,1); left to right walks row by
  // row, giving (1,1), (3,1), (2,2). Ctrl+Enter steps back one match.
  const Case cases[] = {
      {sdTopBottom, {{1, 1}, {2, 2}, {3, 1}}, {2, 2}},
      {sdLeftRight, {{1, 1}, {3, 1}, {2, 2}}, {3, 1}},
  };
  for (const Case& c : cases) {
    Footer f;
    f.g.SearchFooter().SetSearchDirection(c.dir);
    f.Panel().MatchCase()->SetChecked(true);  // leaves out "Apple pie"
    f.Type("apple");
    std::vector<TPoint> seen{f.Current()};
    f.Key(VK_RETURN, 0, u'\r');
    seen.push_back(f.Current());
    f.Key(VK_RETURN, 0, u'\r');
    seen.push_back(f.Current());
    EXPECT_EQ(seen, c.next) << c.dir;
    f.Key(VK_RETURN, ssCtrl, u'\r');
    EXPECT_EQ(f.Current(), c.previous) << c.dir;
    EXPECT_EQ(f.Edit().Caption(), "apple");  // no line break typed
    // Each of the five typed letters reports saFindFirst, each Enter saFindNext and Ctrl+Enter
    // saFindPrevious: eight actions.
    EXPECT_EQ(f.actions, (std::vector<TExStringGrid::TSearchAction>{
                             TExStringGrid::saFindFirst, TExStringGrid::saFindFirst, TExStringGrid::saFindFirst,
                             TExStringGrid::saFindFirst, TExStringGrid::saFindFirst, TExStringGrid::saFindNext,
                             TExStringGrid::saFindNext, TExStringGrid::saFindPrevious}));
  }
}

TEST(GridSearchFooter, WithoutAutoSearchTheButtonsSearchAndAChangedTextStartsAgain) {
  Footer f;
  f.g.SearchFooter().SetAutoSearch(false);
  f.g.FocusCell(3, 3);
  f.Type("apple");
  EXPECT_EQ(f.Current(), (TPoint{3, 3}));  // typing alone does not search
  // Without auto search the first click starts from the first match, not from the focused (3,3).
  f.Click(f.Panel().ForwardButton());
  EXPECT_EQ(f.Current(), (TPoint{1, 1}));
  f.Click(f.Panel().ForwardButton());
  EXPECT_EQ(f.Current(), (TPoint{2, 2}));
  f.Click(f.Panel().BackwardButton());
  EXPECT_EQ(f.Current(), (TPoint{1, 1}));
  // Deleting and retyping "e" gives the same text, so the next click continues to (2,2).
  f.Key(VK_BACK, 0, u'\b');
  f.Type("e");  // the same text again: continues
  f.Click(f.Panel().ForwardButton());
  EXPECT_EQ(f.Current(), (TPoint{2, 2}));
  // Home then "x" makes "xapple"; five Deletes leave "x", a changed text, so the search restarts
  // and finds the first "x" in column order, (1,2).
  f.Key(VK_HOME);
  f.Type("x");  // "xapple" is nowhere; then "x" finds from the first cell
  for (int i = 0; i < 5; ++i) f.Key(VK_DELETE);
  EXPECT_EQ(f.Edit().Caption(), "x");
  f.Click(f.Panel().ForwardButton());
  EXPECT_EQ(f.Current(), (TPoint{1, 2}));
}

TEST(GridSearchFooter, HighlightButtonMarksEveryOccurrenceAndMatchCaseNarrows) {
  Footer f;
  f.Type("apple");
  // Without match case the highlight also marks "Apple pie", and "pear" stays plain.
  f.Click(f.Panel().HiliteButton());
  ASSERT_TRUE(f.Panel().HiliteButton()->Down());
  EXPECT_EQ(f.g.Cells(1, 1), TExStringGrid::HilightText(false, "apple", "apple"));
  EXPECT_EQ(f.g.Cells(3, 3), TExStringGrid::HilightText(false, "Apple pie", "apple"));
  EXPECT_EQ(f.g.Cells(1, 3), "pear");

  // Typing again re-marks; with match case only the same case.
  f.Click(f.Panel().MatchCase());
  ASSERT_TRUE(f.Panel().MatchCase()->Checked());
  // Retyping the last letter makes the grid mark the cells again, now with case respected, so
  // "Apple pie" returns to plain text.
  f.Edit().SetFocus();
  f.Key(VK_BACK, 0, u'\b');
  f.Type("e");
  EXPECT_EQ(f.g.Cells(3, 3), "Apple pie");
  EXPECT_EQ(f.g.Cells(2, 2), TExStringGrid::HilightText(true, "apple", "apple"));

  f.Click(f.Panel().HiliteButton());
  EXPECT_FALSE(f.Panel().HiliteButton()->Down());
  EXPECT_EQ(f.g.Cells(2, 2), "apple");
}

TEST(GridSearchFooter, LayoutTextsAndRightToLeft) {
  Footer f;
  TSearchPanel& p = f.Panel();
  EXPECT_EQ(p.ForwardButton()->Caption(), "Next");
  EXPECT_EQ(p.ExitButton()->Left(), 5);
  EXPECT_EQ(p.ForwardButton()->Left(), 140);
  EXPECT_EQ(p.MatchCase()->Left(), 425);
  EXPECT_FALSE(p.ForwardButton()->Glyph().Empty());

  int created = 0;
  f.g.OnCreatedSearchFooter = [&](TObject*) { ++created; };
  f.g.SearchFooter().SetVisible(false);
  f.g.SearchFooter().SetShowHighLight(false);
  // The footer is hidden, changed and shown again so the new settings take effect; that showing
  // fires OnCreatedSearchFooter once.
  p.RightToLeft = true;
  f.g.SearchFooter().SetVisible(true);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(p.ExitButton()->Left(), p.Width() - 14 - 5);
  EXPECT_EQ(p.EditControl()->Left(), p.Width() - 110 - 25);
  // With the highlight button hidden the check box moves left from 425 to 330, but it stays
  // positioned from the left edge.
  EXPECT_EQ(p.MatchCase()->Left(), 330);  // not mirrored
}

TEST(GridSearchFooter, CtrlFShowsTheFooterAndTheCloseButtonHidesIt) {
  Footer f;
  f.g.SearchFooter().SetVisible(false);
  EXPECT_FALSE(f.Panel().Visible());
  f.g.SetFocus();
  SimKey(&f.g, 'F', ssCtrl);
  EXPECT_TRUE(f.Panel().Visible());
  EXPECT_TRUE(f.Edit().Focused());

  bool closed = false;
  f.g.OnSearchFooterClose = [&](TObject*) { closed = true; };
  f.Click(f.Panel().ExitButton());
  EXPECT_TRUE(closed);
  EXPECT_FALSE(f.g.SearchFooter().Visible());
  EXPECT_FALSE(f.Panel().Visible());
  EXPECT_TRUE(f.g.Focused());
}

TEST(GridSearchFooter, AltAndTheButtonsAcceleratorsSearchAndHighlightFromTheGrid) {
  // The grid is given a form as owner so that the Alt accelerators from the "&" captions take
  // effect.
  TForm form;
  form.SetBounds(0, 0, 640, 340);
  auto* g = new TExStringGrid(&form);
  g->SetBounds(0, 0, 600, 300);
  g->SetColCount(4);
  g->SetRowCount(4);
  g->SetCells(1, 1, "apple");
  g->SetCells(2, 2, "apple");
  g->SetCells(3, 3, "pear");
  TSearchFooter& sf = g->SearchFooter();
  sf.SetFindNextCaption("&Next");
  sf.SetFindPrevCaption("&Previous");
  sf.SetHighLightCaption("&Highlight");
  sf.SetVisible(true);
  form.SetVisible(true);
  WaitExposed(&form);
  SimActivate(&form);
  ProcessEvents();
  TSearchPanel& p = *g->SearchPanel();
  auto at = [&] { return TPoint{g->Col(), g->Row()}; };

  // Buttons disabled while the edit is empty: the accelerator is not taken.
  g->SetFocus();
  const TPoint start = at();
  // The edit is empty, so the disabled button does not take Alt+N and the focused cell stays put.
  SimKey(g, 'N', ssAlt, U'n');
  EXPECT_EQ(at(), start);

  p.EditControl()->SetFocus();
  SimType(p.EditControl(), "apple");
  ASSERT_EQ(at(), (TPoint{1, 1}));
  g->SetFocus();
  SimKey(g, 'N', ssAlt, U'n');
  EXPECT_EQ(at(), (TPoint{2, 2}));
  // Shift with an upper-case "P" still reaches the Previous button.
  SimKey(g, 'P', ssAlt | ssShift, U'P');  // any case
  EXPECT_EQ(at(), (TPoint{1, 1}));
  EXPECT_TRUE(g->Focused());
  // From the footer's own edit alike, and nothing is typed into it.
  p.EditControl()->SetFocus();
  SimKey(p.EditControl(), 'N', ssAlt, U'n');
  EXPECT_EQ(at(), (TPoint{2, 2}));
  EXPECT_EQ(p.EditControl()->Text(), "apple");
  g->SetFocus();
  // Back at (1,1), which the hidden-footer check at the end relies on.
  SimKey(g, 'P', ssAlt, U'p');

  // The highlight follows the button's state; the accelerator does not toggle it.
  SimKey(g, 'H', ssAlt, U'h');
  EXPECT_EQ(g->Cells(1, 1), "apple");
  p.HiliteButton()->SetDown(true);
  SimKey(g, 'H', ssAlt, U'h');
  EXPECT_TRUE(p.HiliteButton()->Down());
  EXPECT_EQ(g->Cells(2, 2), TExStringGrid::HilightText(false, "apple", "apple"));
  EXPECT_EQ(g->Cells(3, 3), "pear");

  // Hidden footer: the accelerators do nothing.
  sf.SetVisible(false);
  // With the footer hidden Alt+N neither searches nor moves the cell from (1,1).
  SimKey(g, 'N', ssAlt, U'n');
  EXPECT_EQ(at(), (TPoint{1, 1}));
}
