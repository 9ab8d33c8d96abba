// Fixed cells under the mouse on a shown grid: sizing fixed columns and rows,
// titles pushed as buttons, the title drop-down menu, rating cells and the
// pointer's cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "grid_input_support.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/menus.h"

namespace {

// Records when the grid remembers a cell's old value.
class RecordingGrid : public TExStringGrid {
 public:
  // Stays null until a test points it at a vector; while null the override only forwards to the
  // base, so stores made while the fixture builds and shows the grid go unrecorded.
  std::vector<std::string>* log = nullptr;
  // The entry is logged before the base call, so its place in the shared log next to "click" shows
  // whether OnClick or the store came first.
  void StoreOldCellValue(int ACol, int ARow) override {
    if (log) log->push_back("store " + std::to_string(ACol) + "," + std::to_string(ARow));
    TExStringGrid::StoreOldCellValue(ACol, ARow);
  }
};

// A number column 40 pixels wide, four columns of 80, a title row of 24.
struct Table {
  // grid is declared before g, so it is initialised first and g binds to the object it already
  // owns; in the other order g would dereference a null pointer.
  std::unique_ptr<TExStringGrid> grid;
  TExStringGrid& g;
  std::vector<std::string> events;
  // A caller may pass a subclass such as RecordingGrid, which the fixture then owns; the default
  // builds a plain grid.
  explicit Table(std::unique_ptr<TExStringGrid> own = std::make_unique<TExStringGrid>())
      : grid(std::move(own)), g(*grid) {
    g.SetColCount(5);
    g.SetRowCount(6);
    g.SetDefaultColWidth(80);
    g.SetDefaultRowHeight(24);
    // Column 0 is the fixed number column, so its right border lies at x = 40, the point the
    // fixed-column sizing tests aim at.
    g.SetColWidths(0, 40);
    g.SetBounds(0, 0, 420, 200);
    // goColSizing lets the title borders of normal columns be dragged, which the cursor and
    // title-release tests rely on.
    g.SetOptions(g.Options() + goColSizing);
    for (int c = 1; c < 5; ++c) g.SetCells(c, 0, "title " + std::to_string(c));
    ShowFocused(g);
  }
  // Integer halves of the cell's edges, so an odd span rounds toward the left or top.
  TPoint Mid(int c, int r) const {
    const TRect rc = g.CellRect(c, r);
    return TPoint{(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
  }
  // Moves there first, as the hand does, then presses.
  void Press(int x, int y, TMouseButton b = mbLeft) {
    SimMouseMove(&g, x, y);
    SimMouseDown(&g, b, x, y);
  }
};

}  // namespace

// The cases straddle the border at x = 40: from 38 to 42, within two pixels, the split cursor
// shows; at 37 and 43 it does not.
TEST(GridFixedMouse, FixedColumnBorderIsMarkedWithinTwoPixels) {
  struct Case {
    int x;
    bool marked;
  };
  Table t;
  t.g.MouseActions().SetSizeFixedCol(true);
  // Row 3 keeps the pointer on the fixed column, well below the title row.
  const int y = t.Mid(0, 3).Y;
  for (const Case k : {Case{37, false}, Case{38, true}, Case{40, true}, Case{42, true}, Case{43, false}}) {
    SimMouseMove(&t.g, k.x, y);
    EXPECT_EQ(t.g.ShownCursor() == crHSplit, k.marked) << k.x;
  }
  // Without the setting the border sizes nothing.
  t.g.MouseActions().SetSizeFixedCol(false);
  // With the setting off, a press at 40 dragged to 70 and released there must leave the width at
  // 40.
  t.Press(40, y);
  SimMouseMove(&t.g, 70, y, ssLeft);
  SimMouseUp(&t.g, mbLeft, 70, y);
  EXPECT_EQ(t.g.ColWidths(0), 40);
}

TEST(GridFixedMouse, DraggingAFixedColumnBorderSizesItOnRelease) {
  Table t;
  t.g.MouseActions().SetSizeFixedCol(true);
  t.g.HintShowSizing = true;
  t.g.OnColumnSizing = [&](TObject*, int c, int w) {
    t.events.push_back("sizing " + std::to_string(c) + " " + std::to_string(w));
  };
  t.g.OnEndColumnSize = [&](TObject*, int c) { t.events.push_back("end " + std::to_string(c)); };
  t.g.OnUpdateColumnSize = [&](TObject*, int c, int& w) {
    t.events.push_back("update " + std::to_string(c) + " " + std::to_string(w));
    // The handler may change the width it is given; the release at x = 72 reaches it as 72 and
    // ends as 72 - 5 = 67.
    w -= 5;
  };
  int clicks = 0;
  t.g.OnClick = [&](TObject*) { ++clicks; };
  const int y = t.Mid(1, 2).Y;
  // x = 41 is one pixel right of the border at 40, inside the two-pixel band, so the press starts
  // a sizing.
  t.Press(41, y);
  EXPECT_TRUE(t.g.SizingFixedColumn());
  SimMouseMove(&t.g, 72, y, ssLeft);
  EXPECT_EQ(t.g.FixedSizingLineX(), 72);
  EXPECT_EQ(t.g.ShownCursor(), crHSplit);
  ASSERT_NE(t.g.SizingHintWindow(), nullptr);
  // HintShowSizing opens the sizing hint during the drag, and its caption carries the pointer's x
  // of 72.
  EXPECT_EQ(t.g.SizingHintWindow()->Caption(), "cw=<b>72</b>");
  // The dotted line follows the pointer.
  TBitmap pic;
  t.g.PaintTo(pic);
  // Row 4 of column 2 puts the sampled pixel in the data area, away from the title row, where the
  // line must be black.
  EXPECT_EQ(pic.Pixel(72, t.g.CellRect(2, 4).Top + 2), TColor(clBlack));
  SimMouseUp(&t.g, mbLeft, 72, y);
  EXPECT_FALSE(t.g.SizingFixedColumn());
  EXPECT_EQ(t.g.ColWidths(0), 67);
  // The expected order: OnColumnSizing with the pointer's x during the drag, then OnEndColumnSize,
  // then OnUpdateColumnSize with 72 before the handler trims it.
  EXPECT_EQ(t.events, (std::vector<std::string>{"sizing 0 72", "end 0", "update 0 72"}));
  EXPECT_FALSE(t.g.SizingHintWindow()->Visible());
  // Ending a sizing must not also fire OnClick.
  EXPECT_EQ(clicks, 0);
  // The current cell stayed where it was.
  EXPECT_EQ(t.g.Col(), 1);
  EXPECT_EQ(t.g.Row(), 1);
}

TEST(GridFixedMouse, DraggingAFixedRowBorderSizesItOnRelease) {
  Table t;
  t.g.MouseActions().SetSizeFixedRow(true);
  std::vector<std::string> ends;
  t.g.OnEndRowSize = [&](TObject*, int r) { ends.push_back(std::to_string(r)); };
  const int x = t.Mid(2, 0).X;
  // The title row is 24 pixels high, so its border lies at y = 24; y = 30 is six pixels below it,
  // outside the band, and must not show the vertical split.
  SimMouseMove(&t.g, x, 30);
  EXPECT_NE(t.g.ShownCursor(), crVSplit);
  // y = 25 is one pixel below the border and starts the row sizing.
  t.Press(x, 25);
  EXPECT_TRUE(t.g.SizingFixedRow());
  SimMouseMove(&t.g, x, 40, ssLeft);
  EXPECT_EQ(t.g.FixedSizingLineY(), 40);
  EXPECT_EQ(t.g.ShownCursor(), crVSplit);
  SimMouseUp(&t.g, mbLeft, x, 40);
  // The title row starts at y = 0, so a release at y = 40 makes it 40 pixels high.
  EXPECT_EQ(t.g.RowHeights(0), 40);
  EXPECT_EQ(ends, std::vector<std::string>{"0"});
  // No sort and no column sizing came of it.
  EXPECT_EQ(t.g.ColWidths(2), 80);
}

TEST(GridFixedMouse, TitlePushedAsButtonClicksWhereverReleasedOverTheCells) {
  Table t;
  t.g.SetFixedAsButtons(true);
  std::vector<std::string> clicks;
  t.g.OnButtonClick = [&](TObject*, int c, int r) {
    clicks.push_back(std::to_string(c) + ":" + std::to_string(r));
  };
  // The title's rectangle is kept so the same edge pixel can be sampled while the title is pushed
  // and again after the release.
  const TRect title = t.g.CellRect(2, 0);
  t.Press(t.Mid(2, 0).X, t.Mid(2, 0).Y);
  EXPECT_TRUE(t.g.FixedCellPushed());
  // Drawn sunken: the dark shadow runs along its top edge.
  const TColor shadow = ColorToRGB(cl3DDkShadow);
  TBitmap pic;
  t.g.PaintTo(pic);
  EXPECT_EQ(pic.Pixel(title.Left + 5, title.Top), shadow);
  // The release lands on cell (3,3), far from the title, yet OnButtonClick still reports the
  // pushed title 2:0.
  SimMouseMove(&t.g, t.Mid(3, 3).X, t.Mid(3, 3).Y, ssLeft);
  SimMouseUp(&t.g, mbLeft, t.Mid(3, 3).X, t.Mid(3, 3).Y);
  EXPECT_FALSE(t.g.FixedCellPushed());
  EXPECT_EQ(clicks, std::vector<std::string>{"2:0"});
  t.g.PaintTo(pic);
  EXPECT_NE(pic.Pixel(title.Left + 5, title.Top), shadow);
  // Without the setting a title is no button.
  t.g.SetFixedAsButtons(false);
  SimClick(&t.g, t.Mid(2, 0).X, t.Mid(2, 0).Y);
  EXPECT_FALSE(t.g.FixedCellPushed());
  EXPECT_EQ(clicks.size(), 1u);
}

TEST(GridFixedMouse, TitleDropDownButtonOpensItsMenuUnderTheButton) {
  struct Case {
    int fromRight;
    bool opens;
  };
  // Each case builds its own table, menu and hook, so the counters start at zero for every
  // distance.
  for (const Case k : {Case{16, false}, Case{15, true}, Case{10, true}, Case{3, true}, Case{2, false}}) {
    Table t;
    t.g.SetHoverFixedCells(TExStringGrid::hfAll);
    t.g.ControlLook.FixedDropDownButton = true;
    t.g.SortSettings.Show = true;
    TPopupMenu menu(nullptr);
    int picked = 0;
    menu.Add("Filter", [&](TObject*) { picked = 1; });
    menu.Add("Hide", [&](TObject*) { picked = 2; });
    t.g.FixedDropDownMenu = &menu;
    std::vector<plat::PopupMenuCall> calls;
    // The hook records each menu call; its return of 2 chooses the second item, Hide, whose
    // handler sets picked to 2.
    plat::PopupMenuHook hook([&](const plat::PopupMenuCall& c) {
      calls.push_back(c);
      return 2;
    });
    int sorts = 0;
    t.g.OnClickSort = [&](TObject*, int) { ++sorts; };
    const TRect title = t.g.CellRect(3, 0);
    // The cases place the button in the 13 pixels from 15 to 3 away from the title's right edge;
    // at 16 and at 2 no menu opens.
    const int x = title.Right - k.fromRight, y = title.Top + 8;
    t.Press(x, y);
    SimMouseUp(&t.g, mbLeft, x, y);
    if (k.opens) {
      ASSERT_EQ(calls.size(), 1u) << k.fromRight;
      EXPECT_EQ(calls[0].Items, (std::vector<std::string>{"Filter", "Hide"}));
      // The menu opens at the bottom-left corner of the 16-pixel button area, turned into screen
      // coordinates.
      EXPECT_EQ(calls[0].Pos, t.g.ClientToScreen(TPoint{title.Right - 16, title.Bottom}));
      EXPECT_EQ(picked, 2);
      // The menu's Tag is set to the column of the title, here 3.
      EXPECT_EQ(menu.Tag, 3);
      // Although sort clicks are shown, a release that opens the menu must not count as a sort
      // click.
      EXPECT_EQ(sorts, 0) << k.fromRight;
      EXPECT_EQ(t.g.HoverFixedCell(), (TGridCoord{3, 0}));  // hot again under the pointer
    } else {
      EXPECT_TRUE(calls.empty()) << k.fromRight;
    }
  }
}

TEST(GridFixedMouse, TitleDropDownHandlerMayGiveItsOwnMenuOrNone) {
  Table t;
  t.g.SetHoverFixedCells(TExStringGrid::hfFixedRows);
  t.g.ControlLook.FixedDropDownButton = true;
  TPopupMenu own(nullptr);
  own.Add("Own");
  std::vector<std::string> seen;
  bool give = true;
  // The handler gets the menu by reference and may swap in its own; a null menu means nothing is
  // shown, while the handler is still asked for that column.
  t.g.OnFixedDropDownClick = [&](TObject*, int c, int r, TPopupMenu*& m, bool& keep) {
    seen.push_back(std::to_string(c) + ":" + std::to_string(r));
    m = give ? &own : nullptr;
    keep = true;
  };
  int menus = 0;
  plat::PopupMenuHook hook([&](const plat::PopupMenuCall& c) {
    EXPECT_EQ(c.Items, std::vector<std::string>{"Own"});
    ++menus;
    return 0;
  });
  const TRect title = t.g.CellRect(1, 0);
  // Eight pixels left of the right edge falls inside the 16-pixel button area.
  t.Press(title.Right - 8, title.Top + 8);
  SimMouseUp(&t.g, mbLeft, title.Right - 8, title.Top + 8);
  give = false;
  const TRect four = t.g.CellRect(4, 0);
  t.Press(four.Right - 8, four.Top + 8);
  SimMouseUp(&t.g, mbLeft, four.Right - 8, four.Top + 8);
  EXPECT_EQ(seen, (std::vector<std::string>{"1:0", "4:0"}));
  // The handler was asked for both columns, but only column 1 got a menu, the handler's own with
  // the single item "Own".
  EXPECT_EQ(menus, 1);
  // A column that may not show the button takes the release like any title.
  t.g.OnCanShowFixedDropDown = [](TObject*, int c, bool& can) { can = c != 2; };
  t.g.SortSettings.Show = true;
  int sorts = 0;
  t.g.OnClickSort = [&](TObject*, int) { ++sorts; };
  const TRect two = t.g.CellRect(2, 0);
  // Column 2 is refused the button, so a release at the same place hits the title itself and
  // counts as a sort click.
  SimClick(&t.g, two.Right - 8, two.Top + 8);
  EXPECT_EQ(sorts, 1);
}

TEST(GridFixedMouse, RatingCellTakesHalfAStarPerNinePixels) {
  struct Case {
    int dx;
    double rate;
  };
  Table t;
  t.g.SetOptions(t.g.Options() + goEditing);
  // A width of 100 gives room for the 81-pixel offset tried below.
  t.g.SetColWidths(2, 100);
  t.g.AddRating(2, 2, 5, clYellow, clGray);
  std::vector<double> asked;
  t.g.OnRatingChange = [&](TObject*, int, int, double& rate, bool& allow) {
    asked.push_back(rate);
    // Every rate is reported to the handler, and only 4.5 is refused.
    allow = rate != 4.5;
  };
  const TRect cell = t.g.CellRect(2, 2);
  // The rate is whole nine-pixel steps from the cell's left edge, each worth half a star: 8 makes
  // 0 steps, 9 makes 1 (0.5), 30 makes 3 (1.5), 63 makes 7 (3.5).
  for (const Case k : {Case{0, 0}, Case{8, 0}, Case{9, 0.5}, Case{30, 1.5}, Case{63, 3.5}}) {
    SimClick(&t.g, cell.Left + k.dx, cell.Top + 5);
    EXPECT_DOUBLE_EQ(t.g.Floats(2, 2), k.rate) << k.dx;
  }
  // A refused rate leaves the value alone.
  SimClick(&t.g, cell.Left + 81, cell.Top + 5);
  EXPECT_DOUBLE_EQ(t.g.Floats(2, 2), 3.5);
  EXPECT_EQ(asked.back(), 4.5);
  // Without editing the cell keeps its rating.
  t.g.SetOptions(t.g.Options() - goEditing);
  // Ten pixels would make one step, 0.5, but with goEditing off the click changes nothing.
  SimClick(&t.g, cell.Left + 10, cell.Top + 5);
  EXPECT_DOUBLE_EQ(t.g.Floats(2, 2), 3.5);
}

TEST(GridFixedMouse, CursorFollowsTheBordersTheModesAndTheApplication) {
  Table t;
  const TRect title = t.g.CellRect(2, 0);
  // One pixel left of column 2's right edge sits on its title border, which goColSizing makes
  // sizable.
  SimMouseMove(&t.g, title.Right - 1, title.Top + 5);
  EXPECT_EQ(t.g.ShownCursor(), crHSplit);
  SimMouseMove(&t.g, t.Mid(2, 0).X, t.Mid(2, 0).Y);
  EXPECT_EQ(t.g.ShownCursor(), crDefault);
  t.g.MouseActions().SetColSelect(true);
  SimMouseMove(&t.g, t.Mid(2, 0).X, t.Mid(2, 0).Y);
  // With column selection on, the grid reports a select-mode cursor over the title, and the shown
  // cursor leaves the default.
  EXPECT_EQ(t.g.SelectModeCursor(), 8011);
  EXPECT_NE(t.g.ShownCursor(), crDefault);
  // Only cell (3,3) gets the hand cursor; the handler leaves every other cell's cursor as it is.
  t.g.OnGetCellCursor = [](TObject*, int c, int r, int, int, TCursor& cur) {
    if (c == 3 && r == 3) cur = crHandPoint;
  };
  SimMouseMove(&t.g, t.Mid(3, 3).X, t.Mid(3, 3).Y);
  // Over a data cell the select-mode cursor is cleared to 0, and the application's cursor shows.
  EXPECT_EQ(t.g.SelectModeCursor(), 0);
  EXPECT_EQ(t.g.ShownCursor(), crHandPoint);
}

TEST(GridFixedMouse, ReleaseOnATitleClicksUnlessItEndsASizing) {
  Table t;
  int clicks = 0;
  t.g.OnClick = [&](TObject*) { ++clicks; };
  SimClick(&t.g, t.Mid(2, 0).X, t.Mid(2, 0).Y);
  EXPECT_EQ(clicks, 1);
  // Dragging a title border sizes the column and clicks nothing.
  const TRect title = t.g.CellRect(3, 0);
  // The press is one pixel inside column 3's right border and the drag takes it 30 pixels further
  // right.
  t.Press(title.Right - 1, title.Top + 5);
  SimMouseMove(&t.g, title.Right + 30, title.Top + 5, ssLeft);
  SimMouseUp(&t.g, mbLeft, title.Right + 30, title.Top + 5);
  EXPECT_GT(t.g.ColWidths(3), 80);
  EXPECT_EQ(clicks, 1);
}

TEST(GridFixedMouse, HeldTitleDrawsOnlyTheHeldPartPressed) {
  Table t;
  t.g.SetLook(glSuite);
  t.g.SetBorderStyle(bsNone);  // the look gave the grid its frame again
  t.g.SetHoverFixedCells(TExStringGrid::hfAll);
  t.g.ControlLook.FixedDropDownButton = true;
  const TRect title = t.g.CellRect(3, 0);
  const int y = title.Top + 3;
  // Pixels of the button part and of the rest, on the same line of the vertical gradient.
  struct Look {
    TColor button, rest;
  };
  // Presses at x, paints while the button is held, then releases; it samples the same row three
  // pixels inside the right edge (button part) and inside the left edge (the rest).
  const auto paintedWhileHeld = [&](int x) {
    t.Press(x, y);
    // The button part is the last 16 pixels of the title, so only a press right of title.Right -
    // 16 holds it down.
    EXPECT_EQ(t.g.TitleDropDownDown(), x > title.Right - 16);
    TBitmap bmp;
    t.g.PaintTo(bmp);
    const Look l{bmp.Pixel(title.Right - 3, y), bmp.Pixel(title.Left + 3, y)};
    SimMouseUp(&t.g, mbLeft, x, y);
    EXPECT_FALSE(t.g.TitleDropDownDown());
    return l;
  };
  // The two presses swap the roles: the held part is drawn pressed and the other part hot, so each
  // look's pixels are compared crosswise below.
  const Look onButton = paintedWhileHeld(title.Right - 8);
  const Look onRest = paintedWhileHeld(title.Left + 20);
  EXPECT_NE(onButton.button, onButton.rest);
  EXPECT_EQ(onButton.button, onRest.rest);                          // pressed
  EXPECT_EQ(onButton.rest, onRest.button);                          // hot
  EXPECT_LT(GetGValue(onButton.button), GetGValue(onButton.rest));  // the down gradient is the darker
  // Released under the pointer the whole title is hot again.
  TBitmap bmp;
  t.g.PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(title.Right - 3, y), onRest.button);
  EXPECT_EQ(bmp.Pixel(title.Left + 3, y), onRest.button);
}

TEST(GridFixedMouse, EachLeftClickClicksOnceAndACellClickRemembersTheOldValue) {
  // The reference is taken before the pointer moves into the fixture, so g stays valid after the
  // Table takes ownership.
  auto own = std::make_unique<RecordingGrid>();
  RecordingGrid& g = *own;
  Table t(std::move(own));
  std::vector<std::string> log;
  g.OnClick = [&](TObject*) { log.push_back("click"); };
  g.log = &log;
  const auto mid = [&](int c, int r) { return t.Mid(c, r); };
  // A click on a normal cell logs OnClick first and then the store of that cell's old value.
  SimClick(&g, mid(2, 3).X, mid(2, 3).Y);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "store 2,3"}));
  log.clear();
  SimClick(&g, mid(3, 0).X, mid(3, 0).Y);  // a title
  SimClick(&g, mid(0, 2).X, mid(0, 2).Y);  // the fixed column
  // Six rows of 24 pixels end at y = 144, so y = 190 lies below the last row but still inside the
  // 200-pixel-tall grid.
  SimClick(&g, 200, 190);                  // below the last row
  EXPECT_EQ(log, (std::vector<std::string>{"click", "click", "click"}));
  log.clear();
  // A right press and release must neither click nor store.
  SimMouseDown(&g, mbRight, mid(2, 2).X, mid(2, 2).Y);
  SimMouseUp(&g, mbRight, mid(2, 2).X, mid(2, 2).Y);
  EXPECT_TRUE(log.empty());
  // A drag over cells clicks once, on the release.
  SimMouseMove(&g, mid(1, 1).X, mid(1, 1).Y);
  SimMouseDown(&g, mbLeft, mid(1, 1).X, mid(1, 1).Y);
  SimMouseMove(&g, mid(3, 4).X, mid(3, 4).Y, ssLeft);
  EXPECT_TRUE(log.empty());
  SimMouseUp(&g, mbLeft, mid(3, 4).X, mid(3, 4).Y);
  // The click comes only on the release, and the old value stored is that of the cell pressed,
  // (1,1), not the one released over.
  EXPECT_EQ(log, (std::vector<std::string>{"click", "store 1,1"}));
}
