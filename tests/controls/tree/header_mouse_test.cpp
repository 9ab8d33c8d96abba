// The header band in the tree's window used with the mouse as a person does:
// its room above the rows, splitters, width and height tracking, sorting by
// click, column check boxes, dragging columns with a drop mark, Escape, the
// double clicks that fit, hot tracking and the column menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/tree/header_drag_image.h"
#include "controls/tree/header_popup.h"
#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/tree/header_window.h"

namespace {

// Anything but white between from and to in the first row (window rows 20..37).
bool InkInFirstRow(const TBitmap& bmp, int from, int to) {
  for (int x = from; x < to; ++x)
    for (int y = 20; y < 20 + 18; ++y)
      if (bmp.Pixel(x, y) != clWhite) return true;
  return false;
}

}  // namespace

TEST(LazyTreeHeaderMouse, TheBandTakesItsRoomAboveTheRows) {
  HeaderWindow w;
  EXPECT_EQ(w.tree->NonClientTop(), 20);
  EXPECT_EQ(w.tree->ClientHeight(), 180);
  EXPECT_EQ(w.tree->HeaderClientRect().Top, -20);
  EXPECT_EQ(w.tree->HeaderClientRect().Bottom, 0);

  // The first row lies below the band: a click at window row 25 selects it.
  SimClick(w.tree, 30, 25);
  EXPECT_EQ(w.tree->FocusedNode(), w.tree->GetFirst());
  SimClick(w.tree, 30, 20 + 18 + 5);
  EXPECT_EQ(w.tree->FocusedNode(), w.tree->GetNext(w.tree->GetFirst()));

  // The band is painted in the header's colour above the rows' white.
  w.header->SetBackground(RGB(0, 150, 0));
  w.tree->SetColor(clWhite);
  TBitmap bmp;
  w.tree->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(330, 10), RGB(0, 150, 0));
  EXPECT_EQ(bmp.Pixel(330, 30), clWhite);

  // A hidden header gives its room back.
  w.header->SetOptions(w.header->Options() - TLTHeaderOptions{hoVisible});
  EXPECT_EQ(w.tree->NonClientTop(), 0);
  EXPECT_EQ(w.tree->ClientHeight(), 200);
}

TEST(LazyTreeHeaderMouse, ColumnBorderZoneFollowsTheTolerance) {
  HeaderWindow w;
  // Client points in the band (y -10); column 0 ends at 100.
  struct Case {
    int x;
    bool hit;
  } cases[] = {{96, false}, {97, false}, {98, true}, {100, true}, {104, true}, {105, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(w.header->DetermineSplitterIndex(Point(c.x, -10)), c.hit);
    if (c.hit) {
      EXPECT_EQ(w.columns->TrackIndex, 0);
    }
  }
  // A column that may not be resized has no border to grab.
  w.columns->Items(0)->SetOptions(w.columns->Items(0)->Options() - TLTColumnOptions{coResizable});
  EXPECT_FALSE(w.header->DetermineSplitterIndex(Point(100, -10)));
}

TEST(LazyTreeHeaderMouse, DraggingAColumnBorderSetsItsWidth) {
  HeaderWindow w;
  int before = 0, after = 0;
  w.tree->OnBeforeColumnWidthTracking = [&](TLTHeader*, TColumnIndex c, TShiftState) { before += c + 1; };
  w.tree->OnAfterColumnWidthTracking = [&](TLTHeader*, TColumnIndex c) { after += c + 1; };

  SimMouseMove(w.tree, 101, 10);
  EXPECT_EQ(w.tree->ShownCursor(), crHSplit);
  SimMouseDown(w.tree, mbLeft, 101, 10);
  EXPECT_TRUE(w.header->States().Contains(hsColumnWidthTrackPending));
  SimMouseMove(w.tree, 120, 10, ssLeft);
  EXPECT_TRUE(w.header->States().Contains(hsColumnWidthTracking));
  SimMouseMove(w.tree, 140, 12, ssLeft);
  EXPECT_EQ(w.columns->Items(0)->Width(), 140);
  SimMouseMove(w.tree, 60, 40, ssLeft);  // over the rows, still tracking
  SimMouseUp(w.tree, mbLeft, 60, 40);
  EXPECT_EQ(w.columns->Items(0)->Width(), 60);
  EXPECT_EQ(w.columns->Items(1)->Left(), 60);
  EXPECT_TRUE(w.header->States().Empty());
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  // No click was reported for the border.
  EXPECT_TRUE(w.events.empty());
}

TEST(LazyTreeHeaderMouse, ClickingSortsAndFlipsTheDirection) {
  HeaderWindow w({hoHeaderClickAutoSort});
  w.columns->Items(2)->SetDefaultSortDirection(sdDescending);
  SimClick(w.tree, 150, 10);
  EXPECT_EQ(w.header->SortColumn(), 1);
  EXPECT_EQ(w.header->SortDirection(), sdAscending);
  SimClick(w.tree, 150, 10);
  EXPECT_EQ(w.header->SortDirection(), sdDescending);
  SimClick(w.tree, 150, 10);
  EXPECT_EQ(w.header->SortDirection(), sdAscending);
  SimClick(w.tree, 250, 10);
  EXPECT_EQ(w.header->SortColumn(), 2);
  EXPECT_EQ(w.header->SortDirection(), sdDescending);
  EXPECT_EQ(w.events, (std::vector<std::string>{"click 1 column", "click 1 column", "click 1 column",
                                                "click 2 column"}));
  // A column that takes no clicks neither sorts nor reports one.
  w.columns->Items(0)->SetOptions(w.columns->Items(0)->Options() - TLTColumnOptions{coAllowClick});
  SimClick(w.tree, 50, 10);
  EXPECT_EQ(w.header->SortColumn(), 2);
  EXPECT_EQ(w.events.back(), "click -1");
}

TEST(LazyTreeHeaderMouse, AClickOnAColumnCheckBoxChecksItAndDoesNotSort) {
  HeaderWindow w({hoHeaderClickAutoSort, hoShowImages});
  TLazyTreeColumn* c = w.columns->Items(1);
  c->SetCheckBox(true);
  TBitmap bmp;
  w.tree->PaintTo(bmp);  // the band paints the box and remembers where
  ASSERT_TRUE(c->HasImage());
  const TRect box = c->ImageRect();  // header points, the band's top at 0
  const TPoint at = Point((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
  SimClick(w.tree, at.X, at.Y);
  EXPECT_EQ(c->CheckState(), csCheckedNormal);
  EXPECT_EQ(w.header->SortColumn(), NoColumn);
  EXPECT_EQ(w.events, (std::vector<std::string>{"click 1 column icon checkbox"}));
  SimClick(w.tree, 30, 100);  // so that the next click is no double click
  SimClick(w.tree, at.X, at.Y);
  EXPECT_EQ(c->CheckState(), csUncheckedNormal);
}

TEST(LazyTreeHeaderMouse, DraggingAColumnDropsItBeforeOrAfterTheTarget) {
  struct Case {
    int x;
    TColumnPosition position;
    bool before;
  } cases[] = {{270, 2, false}, {215, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    HeaderWindow w;
    SimMouseDown(w.tree, mbLeft, 50, 10);
    EXPECT_TRUE(w.header->States().Contains(hsDragPending));
    SimMouseMove(w.tree, 51, 10, ssLeft);  // within the threshold: no drag yet
    EXPECT_TRUE(w.header->States().Contains(hsDragPending));
    SimMouseMove(w.tree, 80, 10, ssLeft);
    EXPECT_TRUE(w.header->States().Contains(hsDragging));
    EXPECT_TRUE(w.header->DragImage().Visible());
    EXPECT_EQ(w.header->DragImage().Picture().Width(), 100);
    SimMouseMove(w.tree, c.x, 12, ssLeft);
    EXPECT_EQ(w.columns->DropTarget, 2);
    EXPECT_EQ(w.columns->DropBefore, c.before);
    SimMouseUp(w.tree, mbLeft, c.x, 12);
    EXPECT_EQ(w.columns->Items(0)->Position(), c.position);
    EXPECT_EQ(w.columns->DropTarget, NoColumn);
    EXPECT_FALSE(w.header->DragImage().Visible());
    EXPECT_EQ(w.events, (std::vector<std::string>{"dragged 0 from 0"}));
  }
}

TEST(LazyTreeHeaderMouse, DroppingOutsideOrEscapeKeepsTheOrder) {
  HeaderWindow w;
  const auto order = w.Positions();
  w.Drag({Point(50, 10), Point(80, 10), Point(250, 10), Point(250, 230)});
  EXPECT_EQ(w.Positions(), order);
  EXPECT_EQ(w.events, (std::vector<std::string>{"out 0"}));

  // Dropped back onto itself inside the window: no move and no drag out.
  w.events.clear();
  w.Drag({Point(150, 10), Point(180, 10), Point(160, 10)});
  EXPECT_EQ(w.Positions(), order);
  EXPECT_TRUE(w.events.empty());

  w.events.clear();
  SimMouseDown(w.tree, mbLeft, 20, 10);  // away from the last press: no double click
  SimMouseMove(w.tree, 80, 10, ssLeft);
  SimMouseMove(w.tree, 250, 10, ssLeft);
  EXPECT_EQ(w.columns->DropTarget, 2);
  SimKeyDown(w.tree, VK_ESCAPE);
  EXPECT_TRUE(w.header->States().Empty());
  EXPECT_EQ(w.columns->DropTarget, NoColumn);
  EXPECT_FALSE(w.header->DragImage().Visible());
  SimMouseUp(w.tree, mbLeft, 250, 10);
  EXPECT_EQ(w.Positions(), order);
  // The release is a plain click on no column now: nothing dropped.
  EXPECT_EQ(w.events, std::vector<std::string>{"click -1"});
}

TEST(LazyTreeHeaderMouse, LowerEdgeTracksAndADoubleClickGivesTheMinimumHeight) {
  HeaderWindow w({hoHeightResize, hoHeightDblClickResize});
  SimMouseMove(w.tree, 150, 19);
  EXPECT_EQ(w.tree->ShownCursor(), crVSplit);
  SimMouseDown(w.tree, mbLeft, 150, 19);
  SimMouseMove(w.tree, 150, 25, ssLeft);  // from pending to tracking
  SimMouseMove(w.tree, 150, 30, ssLeft);  // 10 below the client's top
  EXPECT_EQ(w.header->Height(), 30);
  EXPECT_EQ(w.tree->NonClientTop(), 30);
  SimMouseMove(w.tree, 150, 32, ssLeft);
  SimMouseUp(w.tree, mbLeft, 150, 32);
  EXPECT_EQ(w.header->Height(), 32);

  w.header->SetMinHeight(14);
  SimDblClick(w.tree, 150, 31);
  EXPECT_EQ(w.header->Height(), 14);
  EXPECT_EQ(w.tree->ClientHeight(), 186);
}

TEST(LazyTreeHeaderMouse, DoubleClickOnABorderFitsTheColumn) {
  HeaderWindow w({hoDblClickResize});
  w.tree->SetAnimationDuration(0);
  std::vector<TColumnIndex> asked;
  w.tree->OnColumnWidthDblClickResize = [&](TLTHeader*, TColumnIndex c, TShiftState, TPoint, bool&) {
    asked.push_back(c);
  };
  const int fit = w.tree->GetMaxColumnWidth(1);
  ASSERT_NE(fit, 100);
  SimDblClick(w.tree, 201, 10);
  EXPECT_EQ(asked, std::vector<TColumnIndex>{1});
  EXPECT_EQ(w.columns->Items(1)->Width(), fit);
  EXPECT_EQ(w.columns->Items(0)->Width(), 100);
}

TEST(LazyTreeHeaderMouse, HoverFollowsThePointerAndEndsOutsideTheBand) {
  HeaderWindow w;
  std::vector<int> moves;
  w.tree->OnHeaderMouseMove = [&](TLTHeader*, TShiftState, int, int y) { moves.push_back(y); };
  SimMouseMove(w.tree, 150, 10);
  EXPECT_EQ(w.columns->HoverIndex, 1);
  EXPECT_EQ(moves, std::vector<int>{10});
  EXPECT_TRUE(w.tree->TimerActive(TBaseLazyTree::HeaderTimer));
  SimMouseMove(w.tree, 150, 60);  // over the rows now
  w.tree->Perform(WM_TIMER, TBaseLazyTree::HeaderTimer);
  EXPECT_EQ(w.columns->HoverIndex, NoColumn);
  EXPECT_FALSE(w.tree->TimerActive(TBaseLazyTree::HeaderTimer));
}

TEST(LazyTreeHeaderMouse, RightClickShowsTheColumnMenu) {
  HeaderWindow w({hoAutoColumnPopupMenu});
  std::vector<std::string> changes;
  w.tree->OnColumnVisibilityChanged = [&](TBaseLazyTree*, TColumnIndex c, bool visible) {
    changes.push_back(std::to_string(c) + (visible ? " shown" : " hidden"));
  };
  std::vector<plat::PopupMenuCall> shown;
  plat::PopupMenuHook hook([&](const plat::PopupMenuCall& call) {
    shown.push_back(call);
    return 3;  // "Unit"
  });
  SimMouseDown(w.tree, mbRight, 150, 10);
  SimMouseUp(w.tree, mbRight, 150, 10);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(w.columns->Items(2)->Options().Contains(coVisible));
  EXPECT_EQ(changes, std::vector<std::string>{"2 hidden"});
  EXPECT_EQ(w.events, (std::vector<std::string>{"click 1 column"}));
}

TEST(LazyTreeHeaderMouse, RowsAreCutIntoCellsByTheColumns) {
  HeaderWindow w;
  PLazyNode first = w.tree->GetFirst(), second = w.tree->GetNext(first);
  THitInfo hit;
  w.tree->GetHitTestInfoAt(150, 5, true, hit);
  EXPECT_EQ(hit.HitNode, first);
  EXPECT_EQ(hit.HitColumn, 1);
  EXPECT_TRUE(hit.HitPositions.Contains(hiOnItemLabel));
  w.tree->GetHitTestInfoAt(2, 5, true, hit);  // the main column's indentation
  EXPECT_EQ(hit.HitColumn, 0);
  EXPECT_TRUE(hit.HitPositions.Contains(hiOnItemIndent));
  w.tree->GetHitTestInfoAt(320, 5, true, hit);  // right of the last column
  EXPECT_EQ(hit.HitColumn, NoColumn);
  EXPECT_TRUE(hit.HitPositions.Contains(hiNowhere));

  EXPECT_EQ(w.tree->GetDisplayRect(first, 1, false), Rect(100, 0, 199, 18));
  w.columns->Items(2)->SetAlignment(taRightJustify);
  const TRect text = w.tree->GetDisplayRect(first, 2, true);
  EXPECT_EQ(text.Right, 299);
  EXPECT_GT(text.Left, 250);

  // An empty cell belongs to the text reaching into it from the left.
  w.tree->OnGetText = [&](TBaseLazyTree*, PLazyNode node, TColumnIndex column, TVSTTextType, std::string& s) {
    s = node == second && column == 2 ? "" : "text";
  };
  w.tree->GetHitTestInfoAt(250, 18 + 5, true, hit);
  EXPECT_EQ(hit.HitColumn, 2);
  TCustomLazyTreeOptions& options = w.tree->TreeOptions();
  options.SetAutoOptions(options.AutoOptions() + TLTAutoOptions{toAutoSpanColumns});
  w.tree->GetHitTestInfoAt(250, 18 + 5, true, hit);
  EXPECT_EQ(hit.HitColumn, 1);
  w.tree->GetHitTestInfoAt(250, 5, true, hit);
  EXPECT_EQ(hit.HitColumn, 2);
}

TEST(LazyTreeHeaderMouse, EachCellIsPaintedInItsColumn) {
  HeaderWindow w;
  w.tree->SetColor(clWhite);
  w.tree->OnGetText = [](TBaseLazyTree*, PLazyNode, TColumnIndex column, TVSTTextType, std::string& s) {
    s = column == 0 ? "WWWWWWWWWWWWWWWWWWWWWWWWWWWW" : column == 2 ? "MMMM" : "";
  };
  TBitmap bmp;
  w.tree->PaintTo(bmp);
  auto inkIn = [&](int from, int to) { return InkInFirstRow(bmp, from, to); };
  EXPECT_TRUE(inkIn(40, 100));    // the long text of the main column ...
  EXPECT_FALSE(inkIn(100, 200));  // ... stops at its column's edge
  EXPECT_TRUE(inkIn(200, 300));   // the third column's own text
  EXPECT_FALSE(inkIn(260, 300));
}

TEST(LazyTreeHeaderMouse, HorizontalPagesLeaveTheFixedAreaOut) {
  HeaderWindow w;
  for (int i = 0; i < 3; ++i) w.columns->Add()->SetWidth(100);  // 600 wide in all
  w.columns->Items(0)->SetOptions(w.columns->Items(0)->Options() + TLTColumnOptions{coFixed});
  w.tree->UpdateHorizontalScrollBar(true);
  EXPECT_EQ(w.tree->RangeX(), 600u);
  w.tree->Perform(WM_HSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(w.tree->OffsetX(), -(w.tree->ClientWidth() - 100));
  w.tree->Perform(WM_HSCROLL, SB_PAGEUP);
  EXPECT_EQ(w.tree->OffsetX(), 0);
}

TEST(LazyTreeHeaderMouse, FixedCellsStayWhileTheOthersScrollBeneath) {
  HeaderWindow w;
  w.tree->SetColor(clWhite);
  w.columns->Add()->SetWidth(200);  // 500 wide in all
  w.columns->Items(0)->SetOptions(w.columns->Items(0)->Options() + TLTColumnOptions{coFixed});
  w.tree->OnGetText = [](TBaseLazyTree*, PLazyNode, TColumnIndex column, TVSTTextType, std::string& s) {
    s = column == 0 ? "W" : column == 1 ? "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM" : "";
  };
  w.tree->UpdateHorizontalScrollBar(true);
  w.tree->SetOffsetX(-60);
  TBitmap bmp;
  w.tree->PaintTo(bmp);
  auto inkIn = [&](int from, int to) { return InkInFirstRow(bmp, from, to); };
  EXPECT_TRUE(inkIn(22, 50));     // the fixed main column's text where it always is
  EXPECT_FALSE(inkIn(50, 100));   // the rest of the fixed cell: nothing scrolled beneath shows
  EXPECT_TRUE(inkIn(100, 140));   // column 1, scrolled by 60, appears right of the fixed area
  EXPECT_FALSE(inkIn(140, 300));  // and ends at its edge
  THitInfo hit;
  w.tree->GetHitTestInfoAt(30, 5, true, hit);
  EXPECT_EQ(hit.HitColumn, 0);
  w.tree->GetHitTestInfoAt(130, 5, true, hit);
  EXPECT_EQ(hit.HitColumn, 1);
  w.tree->GetHitTestInfoAt(150, 5, true, hit);
  EXPECT_EQ(hit.HitColumn, 2);
}

TEST(LazyTreeHeaderMouse, AutoSpanningRunsTheTextOnOverTheFollowingEmptyColumn) {
  HeaderWindow w;
  w.tree->SetColor(clWhite);
  w.tree->OnGetText = [](TBaseLazyTree*, PLazyNode, TColumnIndex column, TVSTTextType, std::string& s) {
    s = column == 0 ? "WWWWWWWWWWWWWWWWWWWWWWWWWWWW" : column == 2 ? "MMMM" : "";
  };
  for (const bool span : {false, true}) {
    TLTAutoOptions ao = w.tree->TreeOptions().AutoOptions();
    if (span) ao.Include(toAutoSpanColumns);
    else ao.Exclude(toAutoSpanColumns);
    w.tree->TreeOptions().SetAutoOptions(ao);
    TBitmap bmp;
    w.tree->PaintTo(bmp);
    EXPECT_TRUE(InkInFirstRow(bmp, 40, 100)) << span;
    // The empty middle cell takes the main column's text only when spanning.
    EXPECT_EQ(InkInFirstRow(bmp, 100, 200), span);
    // The text ends where the next non-empty cell starts; that cell still paints its own.
    EXPECT_TRUE(InkInFirstRow(bmp, 200, 260)) << span;
    EXPECT_FALSE(InkInFirstRow(bmp, 260, 300)) << span;
  }
}

TEST(LazyTreeHeaderMouse, ClickingAColumnSortsTheRows) {
  HeaderWindow w({hoHeaderClickAutoSort});
  // Each row keeps a key of its own; the indexes change as the rows move.
  std::map<PLazyNode, int> key;
  int k = 0;
  for (PLazyNode n = w.tree->GetFirst(); n; n = w.tree->GetNextSibling(n)) key[n] = (k += 3) % 5;
  w.tree->OnCompareNodes = [&key](TBaseLazyTree*, PLazyNode a, PLazyNode b, TColumnIndex, int& r) {
    r = key[a] - key[b];
  };
  auto order = [&] {
    std::string s;
    for (PLazyNode n = w.tree->GetFirst(); n; n = w.tree->GetNextSibling(n)) s += std::to_string(key[n]);
    return s;
  };
  EXPECT_EQ(order(), "31420");
  SimClick(w.tree, 150, 10);
  EXPECT_EQ(order(), "01234");
  SimClick(w.tree, 150, 10);
  EXPECT_EQ(order(), "43210");
}
