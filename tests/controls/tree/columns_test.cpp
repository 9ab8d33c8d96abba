// The header's columns: deletion and the indexes that point at columns,
// width limits, positions and the fixed area, lookups by point, spreading
// width changes, spring columns and the header's height limits.
#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "tests/controls/tree/tree_check.h"

namespace {

// Builds a tree with the given column widths and gives direct access to its header and columns.
struct ColumnTree {
  TBaseLazyTree tree{nullptr};
  // These references bind to the tree's own header and columns. They rely on tree being declared
  // before them.
  TLTHeader& header = tree.Header();
  TLazyTreeColumns& columns = header.Columns();

  // Columns of the given widths, in index order.
  explicit ColumnTree(std::vector<int> widths, int width = 400) {
    // The tree's width sets the client area that width-dependent tests measure against. Its height
    // is always 200.
    tree.SetBounds(0, 0, width, 200);
    for (int w : widths) columns.Add()->SetWidth(w);
  }
  TLazyTreeColumn* operator[](int i) { return columns[i]; }
  std::vector<int> Widths() {
    std::vector<int> out;
    for (int i = 0; i < columns.Count(); ++i) out.push_back(columns[i]->Width());
    return out;
  }
  // Adds or removes coFixed on one column and writes the options back.
  void SetFixed(int i, bool fixed) {
    TLTColumnOptions o = columns[i]->Options();
    if (fixed) o.Include(coFixed);
    else o.Exclude(coFixed);
    columns[i]->SetOptions(o);
  }
};

}  // namespace

TEST(LazyTreeColumns, NewColumnsTakeTheirDefaultsAndTheFirstBecomesTheMainColumn) {
  ColumnTree t({});
  // With no columns, MainColumn reports NoColumn while GetFirstColumn reports InvalidColumn, two
  // different markers.
  EXPECT_EQ(t.tree.MainColumn(), NoColumn);
  EXPECT_EQ(t.columns.TotalWidth(), 0);
  EXPECT_EQ(t.columns.GetFirstColumn(), InvalidColumn);
  TLazyTreeColumn* c = t.columns.Add();
  EXPECT_EQ(c->Width(), 50);
  EXPECT_EQ(c->Options().ToBits(), 0x88FF);
  EXPECT_EQ(c->MinWidth(), 10);
  EXPECT_EQ(c->MaxWidth(), 10000);
  EXPECT_EQ(c->Margin(), 4);
  EXPECT_EQ(c->Spacing(), 3);
  EXPECT_EQ(c->ImageIndex(), -1);
  EXPECT_EQ(c->Position(), 0u);
  // Adding the first column makes it the main column.
  EXPECT_EQ(t.tree.MainColumn(), 0);
  EXPECT_EQ(t.header.Options().ToBits(), 522u);
  EXPECT_EQ(t.header.Height(), 19);
}

TEST(LazyTreeColumns, DeletingTheMainColumnOrOneBeforeIt) {
  ColumnTree t({50, 60, 70});
  EXPECT_EQ(t.tree.MainColumn(), 0);
  t.columns.Delete(0);
  // The former column 1 is now column 0 and the main column.
  EXPECT_EQ(t.tree.MainColumn(), 0);
  EXPECT_EQ(t.columns[0]->Width(), 60);

  ColumnTree u({50, 60, 70});
  u.header.SetMainColumn(2);
  u.header.SetSortColumn(1);
  TLazyTreeColumn* main = u[2];
  // Deleting column 0 shifts every index down by one. The main column follows its column from 2 to
  // 1, and the sort column moves from 1 to 0.
  u.columns.Delete(0);
  EXPECT_EQ(u.tree.MainColumn(), 1);
  EXPECT_EQ(u.columns[u.tree.MainColumn()], main);
  EXPECT_EQ(u.header.SortColumn(), 0);
  EXPECT_EQ(u.columns.PositionToIndex(), (std::vector<TColumnIndex>{0, 1}));
  // The main column now sits right after the 60-wide column.
  EXPECT_EQ(main->AbsoluteLeft(), 60);
  u.columns.Delete(1);
  u.columns.Delete(0);
  // With all columns deleted, both the main and the sort column fall back to NoColumn.
  EXPECT_EQ(u.tree.MainColumn(), NoColumn);
  EXPECT_EQ(u.header.SortColumn(), NoColumn);
}

TEST(LazyTreeColumns, DeletingKeepsTheDisplayOrderOfTheOthers) {
  ColumnTree t({10, 20, 30, 40});
  // PositionToIndex lists the column index shown at each display slot.
  t[0]->SetPosition(3);  // order 1 2 3 0
  EXPECT_EQ(t.columns.PositionToIndex(), (std::vector<TColumnIndex>{1, 2, 3, 0}));
  // The former index 3 is renumbered to 2, and its display slot follows the remaining order.
  t.columns.Delete(2);  // order 1 2(was 3) 0
  EXPECT_EQ(t.columns.PositionToIndex(), (std::vector<TColumnIndex>{1, 2, 0}));
  // Column 0 is shown after column 1 (20 wide) and the former column 3 (40 wide).
  EXPECT_EQ(t[0]->AbsoluteLeft(), 20 + 40);
  EXPECT_EQ(t[2]->Position(), 1u);
}

TEST(LazyTreeColumns, WidthLimits) {
  ColumnTree t({100});
  TLazyTreeColumn* c = t[0];
  // A maximum below the current width of 100 pulls the width down to 80.
  c->SetMaxWidth(80);
  EXPECT_EQ(c->Width(), 80);  // re-clamped at once
  c->SetMinWidth(120);
  EXPECT_EQ(c->MinWidth(), 80);  // not above the maximum
  c->SetMaxWidth(60);
  EXPECT_EQ(c->MaxWidth(), 80);  // not below the minimum
  c->SetMinWidth(90);
  c->SetMaxWidth(200);
  c->SetMinWidth(150);
  EXPECT_EQ(c->MinWidth(), 150);
  EXPECT_EQ(c->Width(), 150);
  EXPECT_EQ(c->LastWidth(), 80);
  // A negative minimum becomes 0, a width above the maximum becomes 200, and a negative margin is
  // ignored.
  c->SetMinWidth(-5);
  EXPECT_EQ(c->MinWidth(), 0);
  c->SetWidth(5000);
  EXPECT_EQ(c->Width(), 200);
  c->SetMargin(-1);
  EXPECT_EQ(c->Margin(), 4);
}

TEST(LazyTreeColumns, TotalWidthEndsAtTheLastVisibleColumn) {
  ColumnTree t({50, 60, 70});
  EXPECT_EQ(t.columns.TotalWidth(), 180);
  t[2]->SetOptions(t[2]->Options() - TLTColumnOptions{coVisible});
  EXPECT_EQ(t.columns.TotalWidth(), 110);
  // An invisible column takes no room but keeps its slot.
  EXPECT_EQ(t[2]->AbsoluteLeft(), 110);
  t[1]->SetOptions(t[1]->Options() - TLTColumnOptions{coVisible});
  EXPECT_EQ(t.columns.TotalWidth(), 50);
  EXPECT_EQ(t.columns.GetVisibleColumns().size(), 1u);
}

TEST(LazyTreeColumns, ColumnFromPosition) {
  ColumnTree t({50, 60, 70});
  struct Case {
    int x;
    TColumnIndex column;
  } cases[] = {
      {0, 0}, {49, 0}, {50, 1}, {109, 1}, {110, 2}, {179, 2}, {180, InvalidColumn}, {-1, InvalidColumn}};
  for (const Case& c : cases) EXPECT_EQ(t.columns.ColumnFromPosition(Point(c.x, 5)), c.column) << c.x;
  // Points above the tree or below its 200-pixel height match no column.
  EXPECT_EQ(t.columns.ColumnFromPosition(Point(10, -1)), InvalidColumn);
  EXPECT_EQ(t.columns.ColumnFromPosition(Point(10, 201)), InvalidColumn);
  int l = 0, r = 0;
  // l and r come back as column 1's edges, 50 and 110.
  EXPECT_EQ(t.columns.GetColumnAndBounds(Point(60, 5), l, r), 1);
  EXPECT_EQ(l, 50);
  EXPECT_EQ(r, 110);
  // Now column 1 spans 0..59, column 2 spans 60..129 and column 0 spans 130..179.
  t[0]->SetPosition(2);  // order 1 2 0
  EXPECT_EQ(t.columns.ColumnFromPosition(Point(0, 5)), 1);
  EXPECT_EQ(t.columns.ColumnFromPosition(Point(130, 5)), 0);
  // Given a display slot, the lookup returns that slot's column index. Slot 3 is beyond the three
  // columns, so the result is NoColumn.
  EXPECT_EQ(t.columns.ColumnFromPosition(TColumnPosition(2)), 0);
  EXPECT_EQ(t.columns.ColumnFromPosition(TColumnPosition(3)), NoColumn);
}

TEST(LazyTreeColumns, MovingAColumnAndTheFixedArea) {
  // Columns 0 and 1 fixed, 2 and 3 not.
  ColumnTree t({30, 30, 30, 30});
  t.SetFixed(0, true);
  t.SetFixed(1, true);
  // A non-fixed column moved to the last slot stays non-fixed.
  t[2]->SetPosition(3);
  EXPECT_FALSE(t[2]->Options().Contains(coFixed));
  EXPECT_EQ(t.columns.PositionToIndex(), (std::vector<TColumnIndex>{0, 1, 3, 2}));
  // Beyond the last slot means the last slot.
  t[3]->SetPosition(99);
  EXPECT_EQ(t[3]->Position(), 3u);
  // Between the two fixed columns it becomes fixed.
  t[3]->SetPosition(1);
  EXPECT_TRUE(t[3]->Options().Contains(coFixed));
  EXPECT_EQ(t.columns.PositionToIndex(), (std::vector<TColumnIndex>{0, 3, 1, 2}));
  // Three fixed columns of 30 pixels each make 90.
  EXPECT_EQ(t.columns.GetVisibleFixedWidth(), 90);
  // A fixed column moved among the non-fixed ones loses its fixed state.
  t[0]->SetPosition(3);
  EXPECT_FALSE(t[0]->Options().Contains(coFixed));
}

TEST(LazyTreeColumns, WalkingInDisplayOrder) {
  ColumnTree t({30, 30, 30, 30});
  t[0]->SetPosition(3);  // order 1 2 3 0
  t[2]->SetOptions(t[2]->Options() - TLTColumnOptions{coVisible});
  t[3]->SetOptions(t[3]->Options() - TLTColumnOptions{coAllowFocus});
  EXPECT_EQ(t.columns.GetFirstColumn(), 1);
  // GetNextColumn also steps onto the invisible column 2. Column 0 is shown last, so it has no
  // next column.
  EXPECT_EQ(t.columns.GetNextColumn(1), 2);
  EXPECT_EQ(t.columns.GetNextColumn(0), InvalidColumn);
  EXPECT_EQ(t.columns.GetPreviousColumn(1), InvalidColumn);
  // The visible walk skips column 2. With true it also skips column 3, which cannot take focus,
  // and reaches 0.
  EXPECT_EQ(t.columns.GetNextVisibleColumn(1), 3);
  EXPECT_EQ(t.columns.GetNextVisibleColumn(1, true), 0);
  EXPECT_EQ(t.columns.GetPreviousVisibleColumn(0, true), 1);
  EXPECT_EQ(t.columns.GetLastVisibleColumn(), 0);
  EXPECT_EQ(t.columns.GetFirstVisibleColumn(true), 1);
  // A negative index has no next column.
  EXPECT_EQ(t.columns.GetNextVisibleColumn(-1), InvalidColumn);
}

TEST(LazyTreeColumns, ScrollWidthIsTheAverageOfTheScrollingColumns) {
  ColumnTree t({30, 31, 100});
  t.SetFixed(2, true);
  // The fixed 100-pixel column is left out of the average, so only 30 and 31 count.
  EXPECT_EQ(t.columns.GetScrollWidth(), 30);  // 30.5 rounds to even
  t.SetFixed(0, true);
  t.SetFixed(1, true);
  // When no column scrolls, the tree's indent is used.
  EXPECT_EQ(t.columns.GetScrollWidth(), int(t.tree.Indent()));
}

TEST(LazyTreeColumns, MainAndSortColumnAreLimitedToTheColumns) {
  ColumnTree t({30, 30, 30});
  // An index past the end is clamped to the last column, 2.
  t.header.SetMainColumn(5);
  EXPECT_EQ(t.tree.MainColumn(), 2);
  t.header.SetSortColumn(7);
  EXPECT_EQ(t.header.SortColumn(), 2);
  // A negative sort column becomes NoColumn, and so does any main column on a tree without
  // columns.
  t.header.SetSortColumn(-5);
  EXPECT_EQ(t.header.SortColumn(), NoColumn);
  ColumnTree none({});
  none.header.SetMainColumn(5);
  EXPECT_EQ(none.tree.MainColumn(), NoColumn);
  t.columns.Clear();
  EXPECT_EQ(t.tree.MainColumn(), NoColumn);
}

TEST(LazyTreeColumns, ResizeColumnsMovesTheRemainderPixelOn) {
  ColumnTree t({50, 50, 50});
  // 7 over three columns gives 2 each plus 1 left over, which goes to column 0: 53, 52, 52. The
  // next call gives its extra pixel to column 1: 55, 55, 54.
  EXPECT_EQ(t.header.ResizeColumns(7, 0, 2), 7);
  EXPECT_EQ(t.Widths(), (std::vector<int>{53, 52, 52}));
  EXPECT_EQ(t.header.ResizeColumns(7, 0, 2), 7);
  EXPECT_EQ(t.Widths(), (std::vector<int>{55, 55, 54}));
  // A column at its limit takes nothing; the result reports what moved.
  t[0]->SetMaxWidth(55);
  t[1]->SetMaxWidth(56);
  t[2]->SetMaxWidth(56);
  // Column 0 is at its maximum and takes nothing. Columns 1 and 2 take 1 and 2 pixels, so 3 of the
  // 10 pixels move.
  EXPECT_EQ(t.header.ResizeColumns(10, 0, 2), 3);
  EXPECT_EQ(t.Widths(), (std::vector<int>{55, 56, 56}));
  EXPECT_EQ(t.header.ResizeColumns(0, 0, 2), 0);
  // Shrinking stops at the minimum widths.
  EXPECT_EQ(t.header.ResizeColumns(-500, 0, 2), 10 + 10 + 10 - 55 - 56 - 56 + 0);
  EXPECT_EQ(t.Widths(), (std::vector<int>{10, 10, 10}));
}

TEST(LazyTreeColumns, AutoSizeColumnFillsTheClientWidth) {
  ColumnTree t({50, 60, 70}, 300);
  t.header.SetAutoSizeIndex(1);
  t.header.SetOptions(t.header.Options() + TLTHeaderOptions{hoAutoResize});
  // Column 1 takes the client width left after columns 0 and 2 (50 + 70).
  EXPECT_EQ(t[1]->Width(), t.tree.ClientWidth() - 120);
  t[0]->SetWidth(80);
  // Widening column 0 to 80 takes its extra 30 pixels from column 1.
  EXPECT_EQ(t[1]->Width(), t.tree.ClientWidth() - 150);
  // The auto-size column's own width is not set from outside.
  const int before = t[1]->Width();
  t[1]->SetWidth(20);
  EXPECT_EQ(t[1]->Width(), before);
}

TEST(LazyTreeColumns, SpringColumnsShareSizeChanges) {
  // The window is shown so that its size changes arrive as they do for a person.
  std::unique_ptr<TWinControl> host = std::make_unique<TWinControl>(nullptr, new QWidget);
  host->Handle()->resize(400, 240);
  ColumnTree t({50, 50, 50}, 300);
  t.tree.SetParent(host.get());
  host->Handle()->show();
  QApplication::processEvents();
  // Only columns 0 and 2 spring.
  for (int i : {0, 2}) t[i]->SetOptions(t[i]->Options() + TLTColumnOptions{coAutoSpring});
  t.header.SetOptions(t.header.Options() + TLTHeaderOptions{hoAutoSpring});
  t.header.UpdateSpringColumns();  // remembers the width
  t.tree.SetBounds(0, 0, 305, 200);
  QApplication::processEvents();
  // The 5 extra pixels split into 2.5 per spring column. Each gets 2 and keeps 0.5 as SpringRest.
  EXPECT_EQ(t.Widths(), (std::vector<int>{52, 50, 52}));
  EXPECT_FLOAT_EQ(t[0]->SpringRest(), 0.5f);
  t.tree.SetBounds(0, 0, 306, 200);
  QApplication::processEvents();
  // One more pixel gives each column 0.5, which adds to its kept 0.5 for a whole pixel: 53.
  EXPECT_EQ(t.Widths(), (std::vector<int>{53, 50, 53}));
  t.tree.SetBounds(0, 0, 296, 200);
  QApplication::processEvents();
  // Shrinking by 10 pixels takes 5 from each spring column: 48.
  EXPECT_EQ(t.Widths(), (std::vector<int>{48, 50, 48}));
}

TEST(LazyTreeColumns, FixedAreaConstraintsLimitTheFixedColumnsAndTheHeight) {
  ColumnTree t({100, 100, 50}, 300);
  TLTFixedAreaConstraints& k = t.header.FixedAreaConstraints();
  k.SetConstraints(TLTFixedAreaConstraints::MinWidthPercentIndex, 40);
  k.SetConstraints(TLTFixedAreaConstraints::MaxWidthPercentIndex, 30);
  // The maximum of 30 pulls the earlier minimum of 40 down.
  EXPECT_EQ(k.MinWidthPercent(), 30);  // the maximum pulls the minimum down
  t.SetFixed(0, true);
  t.SetFixed(1, true);
  // 200 fixed pixels shrink to 30 % of the client width.
  const int maxFixed = t.tree.ClientWidth() * 30 / 100;
  EXPECT_EQ(t.columns.GetVisibleFixedWidth(), maxFixed);
  t[0]->SetWidth(300);
  // Widening a fixed column does not raise the fixed area above the limit.
  EXPECT_EQ(t.columns.GetVisibleFixedWidth(), maxFixed);

  // The height percentage wins over the minimum height: 20 % of (180 + 20).
  ColumnTree h({}, 300);
  h.header.SetHeight(20);
  // The non-client difference is added so that the client area is exactly 180 pixels high.
  h.tree.SetBounds(0, 0, 300, 180 + (h.tree.Height() - h.tree.ClientHeight()));
  ASSERT_EQ(h.tree.ClientHeight(), 180);
  h.header.FixedAreaConstraints().SetConstraints(TLTFixedAreaConstraints::MaxHeightPercentIndex, 20);
  h.header.SetMinHeight(50);
  // 20 % of 200 is 40, which wins over the minimum of 50.
  EXPECT_EQ(h.header.Height(), 40);
}

TEST(LazyTreeColumns, AssignCopiesColumnsAndOrder) {
  ColumnTree a({30, 40, 50});
  a[0]->SetText("Name");
  a[2]->SetPosition(0);
  ColumnTree b({});
  // Takes a's columns, texts and display order into b.
  b.tree.SetHeader(a.header);
  EXPECT_TRUE(b.columns.Equals(a.columns));
  EXPECT_EQ(b.columns.PositionToIndex(), (std::vector<TColumnIndex>{2, 0, 1}));
  EXPECT_EQ(b[0]->Text(), "Name");
  b[1]->SetWidth(41);
  // A different width makes Equals false.
  EXPECT_FALSE(b.columns.Equals(a.columns));
}

TEST(LazyTreeColumns, EditorCaptionFallsBackForWideCharacters) {
  ColumnTree t({30, 30});
  t[0]->SetText("Größe");
  t[1]->SetText("温度");
  EXPECT_EQ(t[0]->EditorCaption(), "Größe");
  // "Größe" is kept as typed. The other text gives way to "Column" and the column's index.
  EXPECT_EQ(t[1]->EditorCaption(), "Column 1");
}

TEST(LazyTreeColumns, ColumnResizeEventAndFocusOnColumns) {
  ColumnTree t({30, 30});
  std::vector<TColumnIndex> resized;
  t.tree.OnColumnResize = [&](TLTHeader*, TColumnIndex c) { resized.push_back(c); };
  t[1]->SetWidth(44);
  // Only the changed column is reported.
  EXPECT_EQ(resized, (std::vector<TColumnIndex>{1}));
  t.tree.TreeOptions().SetSelectionOptions(t.tree.TreeOptions().SelectionOptions() +
                                           TLTSelectionOptions{toExtendedFocus});
  t.tree.SetFocusedColumn(1);
  EXPECT_EQ(t.tree.FocusedColumn(), 1);
  t[1]->SetOptions(t[1]->Options() - TLTColumnOptions{coAllowFocus});
  t.tree.SetFocusedColumn(0);
  // Column 1 can no longer take focus, so the request is refused and focus stays on 0.
  t.tree.SetFocusedColumn(1);
  EXPECT_EQ(t.tree.FocusedColumn(), 0);
  t.columns.Delete(0);
  // Deleting the focused column leaves no column focused.
  EXPECT_EQ(t.tree.FocusedColumn(), NoColumn);
}
