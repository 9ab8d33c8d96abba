/*
 * Tests the header-row filter buttons of a string grid. A click on a column's button opens a drop
 * list, or a check list when checks are on, and a choice becomes a condition in the grid's Filter
 * collection. Each test builds a FilterTable: a shown, focused grid with colours in column 1 and
 * row numbers in column 2. It drives the table with simulated clicks and keys, then reads back the
 * conditions, the visible rows, FilterCol and the count of OnFilterDone calls. Further tests cover
 * closing without a choice, the list's size and place, the active glyph, and a popup form that
 * must not take the focus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/drop_list.h"
#include "controls/grid/parts/no_active_form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/popup_window.h"

namespace {

// A shown grid whose header row carries filter buttons built from the values:
// column 1 holds red, blue, dark red, blue, red.
struct FilterTable {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  // Counts OnFilterDone calls, so a test can tell whether a choice ran the filter; it stays 0 when
  // AutoFilterUpdate is off.
  int done = 0;
  FilterTable() {
    g.SetColCount(3);
    g.SetRowCount(6);
    g.SetBounds(0, 0, 300, 250);
    const char* colours[] = {"red", "blue", "dark red", "blue", "red"};
    for (int r = 1; r < 6; ++r) {
      g.SetCells(1, r, colours[r - 1]);
      g.SetCells(2, r, std::to_string(r));
    }
    g.SetFilterDropDownAuto(true);
    g.SetFilterDropDownRow(0);
    g.OnFilterDone = [this](TObject*) { ++done; };
    g.SetVisible(true);
    // The grid must be exposed, active and focused before any click, since later checks compare
    // the focus against it.
    WaitExposed(&g);
    SimActivate(&g);
    g.SetFocus();
    ProcessEvents();
  }
  // Clicks 10 pixels in from the header cell's right edge and 5 down, where the button lies; a
  // click 5 pixels from the left of the same cell opens nothing.
  void ClickGlyph(int c) {
    const TRect r = g.CellRect(c, 0);
    SimClick(&g, r.Right - 10, r.Top + 5);
  }
  // Clicks the cell's centre; cell (0, 4), beside an open list, closes it.
  void ClickCell(int c, int r) {
    const TRect rc = g.CellRect(c, r);
    SimClick(&g, (rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
  }
  void ClickItem(TDropListBase& l, int i) {
    const TRect r = l.ItemRect(i);
    SimClick(&l, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Clicks the check box of entry i rather than its text, so the check list toggles that value.
  void ClickBox(TDropCheckList& l, int i) {
    const TRect r = l.BoxRect(i);
    SimClick(&l, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Reads column 1 of each row under the header, so after a filter it lists only the rows left.
  std::vector<std::string> Column1() {
    std::vector<std::string> v;
    for (int r = 1; r < g.RowCount(); ++r) v.push_back(g.Cells(1, r));
    return v;
  }
};

}  // namespace

TEST(GridFilterDropDown, AClickOnTheButtonOpensTheListAndAChoiceFilters) {
  FilterTable t;
  t.ClickGlyph(1);
  TDropList& l = *t.g.FilterDropList();
  ASSERT_TRUE(l.Visible());
  EXPECT_EQ(t.g.FilterCol(), 1);
  EXPECT_TRUE(l.Focused());
  // From red, blue, dark red, blue, red the list shows "(All)" and then each value once: blue,
  // dark red, red.
  EXPECT_EQ(l.Items(), (std::vector<std::string>{"(All)", "blue", "dark red", "red"}));
  EXPECT_EQ(l.ItemIndex(), 0);

  // A value with a blank becomes the quoted condition, matching just that value.
  t.ClickItem(l, 2);
  // A click on an entry closes the list. FilterCol falls back to -1, and the grid keeps one row
  // with the cursor on row 1, calls OnFilterDone once and takes the focus back.
  EXPECT_FALSE(l.Visible());
  EXPECT_EQ(t.g.FilterCol(), -1);
  ASSERT_EQ(t.g.Filter.Count(), 1);
  EXPECT_EQ(t.g.Filter.Items(0).Condition, "\"dark red\"");
  EXPECT_EQ(t.Column1(), (std::vector<std::string>{"dark red"}));
  EXPECT_EQ(t.g.Row(), 1);
  EXPECT_EQ(t.done, 1);
  EXPECT_TRUE(t.g.Focused());

  // "(All)" by keys removes the column's condition and shows every row again.
  t.ClickGlyph(1);
  ASSERT_TRUE(l.Visible());
  // Down and then Home return to entry 0, "(All)", and Return chooses it.
  SimKey(&l, VK_DOWN);
  SimKey(&l, VK_HOME);
  SimKey(&l, VK_RETURN, 0, u'\r');
  EXPECT_FALSE(l.Visible());
  EXPECT_EQ(t.g.Filter.Count(), 0);
  // Six rows again: the header and all five values.
  EXPECT_EQ(t.g.RowCount(), 6);
  EXPECT_EQ(t.done, 2);
}

TEST(GridFilterDropDown, AClickElsewhereClosesWithoutAChoice) {
  FilterTable t;
  t.ClickGlyph(1);
  ASSERT_TRUE(t.g.FilterDropList()->Visible());
  t.ClickCell(0, 4);  // beside the list
  EXPECT_FALSE(t.g.FilterDropList()->Visible());
  EXPECT_EQ(t.g.FilterCol(), -1);
  EXPECT_EQ(t.g.Filter.Count(), 0);
  // A click on the cell but beside the button opens nothing.
  const TRect r = t.g.CellRect(1, 0);
  SimClick(&t.g, r.Left + 5, r.Top + 5);
  EXPECT_FALSE(t.g.FilterDropList()->Visible());
}

TEST(GridFilterDropDown, WithoutAutoUpdateAChoiceOnlySetsTheCondition) {
  FilterTable t;
  t.g.AutoFilterUpdate = false;
  // Opens the list for column 1 without a click and tells whether it opened.
  ASSERT_TRUE(t.g.OpenFilterDropDown(1));
  TDropList& l = *t.g.FilterDropList();
  // Down moves from entry 0, "(All)", to entry 1, "blue".
  SimKey(&l, VK_DOWN);
  SimKey(&l, VK_RETURN, 0, u'\r');
  ASSERT_EQ(t.g.Filter.Count(), 1);
  EXPECT_EQ(t.g.Filter.Items(0).Column, 1);
  EXPECT_EQ(t.g.Filter.Items(0).Condition, "blue");
  // Without auto update the condition is stored, but the filter stays off, all six rows stay and
  // OnFilterDone is never called.
  EXPECT_FALSE(t.g.FilterActive());
  EXPECT_EQ(t.g.RowCount(), 6);
  EXPECT_EQ(t.done, 0);
}

TEST(GridFilterDropDown, TheCheckListMakesOrConditionsAndStaysOpen) {
  FilterTable t;
  t.g.FilterDropDownCheck = true;
  // A condition on column 2 set beforehand; the checks in column 1's list replace it.
  t.g.Filter.GetColFilter(2).Condition = "3";
  t.ClickGlyph(1);
  TDropCheckList& l = *t.g.FilterCheckList();
  ASSERT_TRUE(l.Visible());
  EXPECT_FALSE(t.g.FilterDropList()->Visible());

  t.ClickBox(l, 1);  // blue
  t.ClickBox(l, 3);  // red
  // The first checked value gets foNONE and the next foOR, so a row passes when column 1 equals
  // either value: red, blue, blue and red stay, and dark red goes.
  ASSERT_EQ(t.g.Filter.Count(), 2);
  EXPECT_EQ(t.g.Filter.Items(0).Condition, "blue");
  EXPECT_EQ(t.g.Filter.Items(0).Operation, foNONE);
  EXPECT_EQ(t.g.Filter.Items(1).Condition, "red");
  EXPECT_EQ(t.g.Filter.Items(1).Operation, foOR);
  EXPECT_EQ(t.g.Filter.Items(1).Column, 1);  // column 2's condition is gone
  EXPECT_EQ(t.Column1(), (std::vector<std::string>{"red", "blue", "blue", "red"}));

  // Return does not close the check list; it stays open on column 1.
  SimKey(&l, VK_RETURN, 0, u'\r');
  EXPECT_TRUE(l.Visible());
  EXPECT_EQ(t.g.FilterCol(), 1);

  // "(All)" adds an empty condition, which every row passes.
  t.ClickBox(l, 0);
  // The empty "(All)" condition is put first, before blue and red.
  ASSERT_EQ(t.g.Filter.Count(), 3);
  EXPECT_EQ(t.g.Filter.Items(0).Condition, "");
  EXPECT_EQ(t.g.RowCount(), 6);

  t.ClickCell(0, 4);
  EXPECT_FALSE(l.Visible());
  EXPECT_EQ(t.g.FilterCol(), -1);
  // Opened again, the list shows the column's conditions checked.
  t.ClickGlyph(1);
  EXPECT_TRUE(l.Checked(1));
  EXPECT_FALSE(l.Checked(2));
  EXPECT_TRUE(l.Checked(3));
}

// A value with a blank is filtered by its quoted text: its entry shows the
// check mark also when the list holds the value alone.
TEST(GridFilterDropDown, TheCheckListMarksAQuotedConditionOfAValueWithABlank) {
  FilterTable t;
  t.g.FilterDropDownCheck = true;
  t.g.OnGetColumnFilter = [](TObject*, int, std::vector<std::string>& list) { list = {"blue", "dark red", "red"}; };
  t.g.Filter.GetColFilter(1).Condition = "\"dark red\"";
  TFilterData& again = t.g.Filter.Add();
  again.Column = 1;
  again.Operation = foOR;
  again.Condition = "\"dark red\"";
  t.ClickGlyph(1);
  TDropCheckList& l = *t.g.FilterCheckList();
  ASSERT_TRUE(l.Visible());
  EXPECT_FALSE(l.Checked(0));
  EXPECT_TRUE(l.Checked(1));
  EXPECT_FALSE(l.Checked(2));
  // Painting the filter buttons of the other columns leaves the open list's entries.
  const std::vector<std::string> open = t.g.FilterList();
  TBitmap b;
  t.g.PaintTo(b);
  EXPECT_EQ(t.g.FilterList(), open);
}

TEST(GridFilterDropDown, SizeAndPlace) {
  FilterTable t;
  TFilterDropDown& fd = t.g.FilterDropDown();
  const TRect c1 = t.g.CellRect(1, 0), c2 = t.g.CellRect(2, 0);
  ASSERT_TRUE(t.g.OpenFilterDropDown(1));
  TDropList& l = *t.g.FilterDropList();
  // The list's top-left sits 16 pixels left of the column's right edge and 16 below the header's
  // top, and the list is 150 by 150.
  EXPECT_EQ(l.BoundsRect(), Rect(c1.Right - 16, c1.Top + 16, c1.Right - 16 + 150, c1.Top + 16 + 150));
  // Past the grid's right edge the list ends at the column's right edge.
  ASSERT_TRUE(t.g.OpenFilterDropDown(2));
  EXPECT_EQ(l.Left(), c2.Right - 150);
  fd.AutoSize = true;
  ASSERT_TRUE(t.g.OpenFilterDropDown(1));
  // AutoSize fits the height to the four entries, "(All)" and three values, plus an edge at top
  // and bottom.
  EXPECT_EQ(l.Height(), 4 * l.ItemHeight() + 2 * TDropListBase::kEdge);
  fd.ColumnWidth = true;
  ASSERT_TRUE(t.g.OpenFilterDropDown(1));
  // ColumnWidth lines the list up with the column's left edge and width.
  EXPECT_EQ(l.Left(), c1.Left);
  EXPECT_EQ(l.Width(), c1.Right - c1.Left);
  // A column without entries opens nothing.
  t.g.OnGetColumnFilter = [](TObject*, int col, std::vector<std::string>& list) {
    if (col == 2) list.clear();
  };
  EXPECT_FALSE(t.g.OpenFilterDropDown(2));
}

TEST(GridFilterDropDown, TheButtonShowsTheActiveGlyphWhileTheColumnFilters) {
  FilterTable t;
  // Builds a solid 16 by 16 glyph, so a pixel sampled 8 in from the cell's right edge and 8 down
  // shows its colour.
  auto glyph = [](TColor c) {
    TBitmap b;
    b.SetSize(16, 16);
    b.Canvas().Brush.Color = c;
    b.Canvas().FillRect(Rect(0, 0, 16, 16));
    b.SetPixel(0, 15, clFuchsia);  // the transparent colour
    return b;
  };
  t.g.FilterDropDown().SetGlyph(glyph(clRed));
  t.g.FilterDropDown().SetGlyphActive(glyph(clBlue));
  const TRect r = t.g.CellRect(1, 0);
  TBitmap shot;
  t.g.PaintTo(shot);
  EXPECT_EQ(shot.Pixel(r.Right - 8, r.Top + 8), clRed);
  t.g.Filter.GetColFilter(1).Condition = "red";
  t.g.PaintTo(shot);
  // A condition on column 1 is enough for the active glyph; the filter need not be applied.
  EXPECT_EQ(shot.Pixel(r.Right - 8, r.Top + 8), clBlue);

  TFilterDropDown copy;
  copy.AutoSize = true;
  t.g.FilterDropDown().Width = 99;
  copy.Assign(&t.g.FilterDropDown());
  EXPECT_EQ(copy.Width, 99);
  EXPECT_TRUE(copy.AutoSize);  // not copied
  EXPECT_EQ(copy.GlyphActive().Pixel(5, 5), clBlue);
}

TEST(GridFilterDropDown, ANoActiveFormNeverTakesTheFocus) {
  FilterTable t;
  TNoActiveForm form;
  // Places the popup form over the grid in screen coordinates, so its click lands where the grid
  // is.
  const TPoint at = t.g.ClientToScreen(TPoint{20, 20});
  form.SetBounds(at.X, at.Y, 80, 40);
  form.SetVisible(true);
  ProcessEvents();
  EXPECT_TRUE(IsPopupWindow(&form));
  EXPECT_FALSE(PopupTakesFocus(&form));
  SimClick(&form, 10, 10);
  ProcessEvents();
  // The click on the popup leaves the keyboard with the grid.
  EXPECT_TRUE(t.g.Focused());
  EXPECT_FALSE(form.Focused());
}
