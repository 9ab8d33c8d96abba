// The tree's window messages: timers, focus loss, the wheel, the scroll-bar
// codes, the offsets and the answers to the tree-view protocol.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "controls/tree/model/check_states.h"
#include "tests/controls/tree/input_fixture.h"
#include "tests/controls/tree/recording_link.h"

using tree_test::ShownTree;

// Each case arranges a fresh tree, sends WM_TIMER with its id straight through Perform so no real
// time passes, and checks the effect; CancelEditNode after each pass ends any open editor before
// the tree goes.
TEST(LazyTreeMessages, WhatEachTimerDoes) {
  std::vector<std::string> log;
  tree_test::RecordingLink link(log);
  struct Case {
    int timer;
    std::function<void(ShownTree&)> arrange;
    std::function<void(ShownTree&)> check;
  };
  const std::vector<Case> cases = {
      {1,
       [](ShownTree& t) {
         // Timer 1 with a node as drop target on it expands that node and stops itself.
         t.tree->SetDropTarget(t["C"], dmOnNode);
         t.tree->SetTimer(1, 1000);
       },
       [](ShownTree& t) {
         EXPECT_TRUE(t.tree->GetExpanded(t["C"]));
         EXPECT_FALSE(t.tree->TimerActive(1));
       }},
      {2,
       [&](ShownTree& t) {
         // Timer 2 with an editor link and a focused node starts editing that node.
         t.EditWith(link);
         t.tree->SetFocusedNode(t["B"]);
       },
       [](ShownTree& t) { EXPECT_TRUE(t.tree->IsEditing()); }},
      {3, [](ShownTree&) {}, [](ShownTree& t) { EXPECT_EQ(t.Focused(), "-"); }},
      {4,
       [](ShownTree& t) {
         // The pointer sits inside the window, so timer 4 finds no direction to scroll.
         SimMouseMove(t.tree, 50, 50);
         t.tree->SetTimer(4, 1000);
       },
       [](ShownTree& t) {
         // A step with no direction left stops the scroll timer.
         EXPECT_FALSE(t.tree->TimerActive(4));
       }},
      {5,
       [](ShownTree& t) {
         // With ChangeDelay set, OnChange does not run on selection; Tag stays 0 until timer 5
         // arrives and delivers it.
         t.tree->ChangeDelay = 1000;
         t.tree->OnChange = [](TBaseLazyTree* s, PLazyNode) { s->Tag = 5; };
         t.tree->SetSelected(t["B"], true);
         EXPECT_EQ(t.tree->Tag, 0);
       },
       [](ShownTree& t) {
         EXPECT_EQ(t.tree->Tag, 5);
         EXPECT_FALSE(t.tree->TimerActive(5));
       }},
      {6,
       [](ShownTree& t) {
         // Structure changes are held the same way, until timer 6 reports them.
         t.tree->ChangeDelay = 1000;
         t.tree->OnStructureChange = [](TBaseLazyTree* s, PLazyNode, TChangeReason) { s->Tag = 6; };
         t.tree->SetChildCount(t["B"], 2);
         EXPECT_EQ(t.tree->Tag, 0);
       },
       [](ShownTree& t) { EXPECT_EQ(t.tree->Tag, 6); }},
      {7, [](ShownTree& t) { t.tree->SetTimer(7, 1000); },
       [](ShownTree& t) { EXPECT_FALSE(t.tree->TimerActive(7)); }},
      {8, [](ShownTree& t) { t.tree->SetTimer(8, 1000); },
       [](ShownTree& t) {
         // Timer 8 re-creates the window once, counted against what the fixture recorded at start,
         // and then stops itself.
         EXPECT_EQ(t.tree->RecreateCount(), t.recreatedAtStart + 1);
         EXPECT_FALSE(t.tree->TimerActive(8));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("timer " + std::to_string(c.timer));
    ShownTree t;
    c.arrange(t);
    t.tree->Perform(WM_TIMER, c.timer);
    c.check(t);
    t.tree->CancelEditNode();
  }
}

// Moving the focus to the edit must drop every half-done interaction in the tree, while a deferred
// change report still arrives.
TEST(LazyTreeMessages, LosingTheFocusLeavesNothingPending) {
  std::vector<std::string> log;
  tree_test::RecordingLink link(log);
  // A key check.
  ShownTree t;
  t.Options({toMultiSelect}, {toCheckSupport});
  t.tree->SetCheckType(t["A"], ctCheckBox);
  t.tree->SetFocusedNode(t["A"]);
  // Space down presses the box; the release then goes to the edit, so the tree never sees it, and
  // losing the focus alone must return the box to unchecked and clear the pending key check.
  SimKeyDown(t.tree, VK_SPACE, 0, U' ');
  ASSERT_EQ(t.tree->GetCheckState(t["A"]), csUncheckedPressed);
  t.edit->SetFocus();
  SimKeyUp(t.edit, VK_SPACE);
  EXPECT_EQ(t.tree->GetCheckState(t["A"]), csUncheckedNormal);
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsKeyCheckPending));

  // A rubber band, a pending edit and the timers.
  t.tree->SetFocus();
  // A press right of A's text and a dragged move down to row C start a rubber band selection.
  const TPoint start = t.RightOf(t["A"]);
  SimMouseDown(t.tree, mbLeft, start.X, start.Y);
  SimMouseMove(t.tree, 30, t.RowY(t["C"]), ssLeft);
  ASSERT_TRUE(t.tree->IsMouseSelecting());
  // Timer 5 is set apart because it alone must survive the focus loss.
  for (int timer : {1, 2, 3, 4, 7}) t.tree->SetTimer(timer, 10000);
  t.tree->SetTimer(5, 10000);
  t.edit->SetFocus();
  EXPECT_FALSE(t.tree->IsMouseSelecting());
  for (TLazyTreeState s : {tsLeftButtonDown, tsEditPending, tsScrollPending, tsScrolling, tsOLEDragPending})
    EXPECT_FALSE(t.tree->TreeStates().Contains(s));
  for (int timer : {1, 2, 3, 4, 7}) EXPECT_FALSE(t.tree->TimerActive(timer)) << timer;
  EXPECT_TRUE(t.tree->TimerActive(5));  // a change report still comes
  // The release on the edit ends the press left over from the rubber band.
  SimMouseUp(t.edit, mbLeft, 5, 5);

  // Cancel mode also stops the theme timer.
  t.tree->SetTimer(8, 10000);
  // Cancel mode, unlike the focus loss above, also stops timer 8.
  t.tree->Perform(WM_CANCELMODE);
  EXPECT_FALSE(t.tree->TimerActive(8));
}

// One notch is a delta of -120; at 18 pixels a row, three lines give 54. A page is 44. With lines
// at -1 or Ctrl held the wheel moves a page; with Shift, or when all ten rows (180) fit in 400, it
// moves sideways by the line amount.
TEST(LazyTreeMessages, WheelLinesAndPages) {
  struct Case {
    const char* name;
    int lines;
    TShiftState shift;
    int height;  // of the window; 60 shows three of ten rows
    int dx, dy;
  };
  // A page is the rows' height: 44 of the 60, beside the horizontal bar.
  const std::vector<Case> cases = {
      {"a notch down with three lines", 3, 0, 60, 0, -54},
      {"page scrolling", -1, 0, 60, 0, -44},
      {"ctrl scrolls a page", 3, ssCtrl, 60, 0, -44},
      {"shift scrolls across", 3, ssShift, 60, -54, 0},
      {"content that fits scrolls across", 3, 0, 400, -54, 0},
  };
  // The wheel setting is saved and restored after the loop, so later tests see the value they
  // started with.
  const int lines = WheelScrollLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownTree t(c.height);
    t.tree->FullExpand();
    // A width of 40 is narrower than the texts, which gives the horizontal range the sideways
    // cases need.
    t.tree->SetBounds(0, 0, 40, c.height);  // narrow: the texts are wider
    SetWheelScrollLines(c.lines);
    SimWheel(t.tree, -120, 10, 10, c.shift);
    EXPECT_EQ(t.tree->OffsetX(), c.dx);
    EXPECT_EQ(t.tree->OffsetY(), c.dy);
  }
  SetWheelScrollLines(lines);
}

TEST(LazyTreeMessages, ScrollBarCodesAndTheOffsetClamps) {
  ShownTree t(60);
  t.tree->FullExpand();  // ten rows: the range is 180
  t.tree->SetBounds(0, 0, 40, 60);  // both bars: the rows get 24 by 44, a page is 44
  // The horizontal bar's height comes out of the client area, leaving the rows 44 and so a page of
  // 44.
  ASSERT_EQ(t.tree->ClientHeight(), 60 - SM_CYHSCROLL);
  std::vector<std::pair<int, int>> scrolled;
  t.tree->OnScroll = [&](TBaseLazyTree*, int dx, int dy) { scrolled.push_back({dx, dy}); };
  struct Case {
    int code;
    int position;
    int offsetY;
  };
  // Traced from 0: a line down -20, a page -44 more to -64, a line up to -44, bottom at -(180-44)
  // = -136, top 0, thumb track to the given 33, and a page up from -33 clamped at 0.
  const std::vector<Case> vertical = {{SB_LINEDOWN, 0, -20}, {SB_PAGEDOWN, 0, -64}, {SB_LINEUP, 0, -44},
                                      {SB_BOTTOM, 0, -136},  {SB_TOP, 0, 0},        {SB_THUMBTRACK, 33, -33},
                                      {SB_PAGEUP, 0, 0}};
  for (const Case& c : vertical) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(t.tree->Perform(WM_VSCROLL, c.code, c.position), 0);
    EXPECT_EQ(t.tree->OffsetY(), c.offsetY);
  }
  // Thumb tracking outlasts the later codes and ends only with SB_ENDSCROLL.
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsThumbTracking));
  t.tree->Perform(WM_VSCROLL, SB_ENDSCROLL);
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsThumbTracking));
  // The horizontal bar takes the same codes and steps 20 pixels a line.
  t.tree->Perform(WM_HSCROLL, SB_LINEDOWN);
  EXPECT_EQ(t.tree->OffsetX(), -20);
  t.tree->Perform(WM_HSCROLL, SB_TOP);
  EXPECT_EQ(t.tree->OffsetX(), 0);

  // Beyond the content the offsets are clamped; a request that changes nothing reports nothing.
  scrolled.clear();
  // -1000 clamps to -136 and is reported; -2000 changes nothing and reports nothing; 50 clamps to
  // 0 and reports +136; 0 again reports nothing, so OnScroll sees exactly two deltas.
  t.tree->SetOffsetY(-1000);
  EXPECT_EQ(t.tree->OffsetY(), -136);
  t.tree->SetOffsetY(-2000);
  t.tree->SetOffsetY(50);
  EXPECT_EQ(t.tree->OffsetY(), 0);
  t.tree->SetOffsetY(0);
  EXPECT_EQ(scrolled, (std::vector<std::pair<int, int>>{{0, -136}, {0, 136}}));
}

TEST(LazyTreeMessages, PointerLeavingAndFixedAnswers) {
  // Fake timers let the deferred re-creation below be passed through under the test's control.
  plat::FakeTimers clock;
  ShownTree t;
  // Hovering B's label makes it the hot node; leaving the window clears it and fires OnMouseLeave
  // once.
  const TPoint b = t.Label(t["B"]);
  SimMouseMove(t.tree, b.X, b.Y);
  ASSERT_EQ(t.tree->HotNode(), t["B"]);
  int left = 0;
  t.tree->OnMouseLeave = [&](TObject*) { ++left; };
  SimMouseLeave(t.tree);
  EXPECT_EQ(t.tree->HotNode(), nullptr);
  EXPECT_EQ(left, 1);

  // The erase message answers 1.
  EXPECT_EQ(t.tree->Perform(WM_ERASEBKGND), 1);
  // Printing the client area paints what the window shows.
  t.tree->SetSelected(t["C"], true);
  // With C selected, the highlight is part of both pictures; every third pixel in each direction
  // is compared.
  TBitmap shown, printed(t.tree->Width(), t.tree->Height());
  t.tree->PaintTo(shown);
  t.tree->Perform(WM_PRINTCLIENT, intptr_t(&printed.Canvas()), PRF_CHECKVISIBLE);
  int differ = 0;
  for (int y = 0; y < shown.Height(); y += 3)
    for (int x = 0; x < shown.Width(); x += 3) differ += shown.Pixel(x, y) != printed.Pixel(x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(t.tree->Perform(CM_TREE_PROBE), 1);

  // A theme change of the tree's own making re-creates nothing; one from outside does, later.
  t.tree->ApplyWindowTheme("explorer");
  EXPECT_FALSE(t.tree->TimerActive(8));
  t.tree->Perform(WM_THEMECHANGED);
  EXPECT_TRUE(t.tree->TimerActive(8));
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsUseThemes));
  EXPECT_EQ(t.tree->RecreateCount(), t.recreatedAtStart);
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return t.tree->RecreateCount() == t.recreatedAtStart + 1; }));
  EXPECT_FALSE(t.tree->TimerActive(8));
}

// toAutoChangeScale is on by default: a 30-point font lifts the row height above 30, a smaller
// font never lowers it again, and with the option removed even a 60-point font changes nothing.
TEST(LazyTreeMessages, ALargerFontRaisesTheRowHeight) {
  ShownTree t;
  ASSERT_TRUE(t.tree->TreeOptions().AutoOptions().Contains(toAutoChangeScale));
  t.tree->Font().SetSize(30);
  EXPECT_GT(t.tree->DefaultNodeHeight(), 30u);
  // Smaller again: the height stays; without the option nothing follows the font.
  const uint32_t raised = t.tree->DefaultNodeHeight();
  t.tree->Font().SetSize(8);
  EXPECT_EQ(t.tree->DefaultNodeHeight(), raised);
  t.tree->TreeOptions().SetAutoOptions(t.tree->TreeOptions().AutoOptions() -
                                       TLTAutoOptions{toAutoChangeScale});
  t.tree->Font().SetSize(60);
  EXPECT_EQ(t.tree->DefaultNodeHeight(), raised);
}

TEST(LazyTreeMessages, TheTreeViewProtocol) {
  ShownTree t;
  t.tree->SetExpanded(t["A"], true);
  // The node travels as the message parameter and the returned pointer is turned back into a name,
  // printed "-" for null.
  auto next = [&](int code, PLazyNode node) {
    return t.n.Of(reinterpret_cast<PLazyNode>(t.tree->Perform(TVM_GETNEXTITEM, code, intptr_t(node))));
  };
  t.tree->SetFocusedNode(t["B"]);
  // From the answers: 0 gives the first node, 1 the next sibling, 2 the previous sibling, 3 the
  // parent, 4 the first child, 6 and 7 the next and previous shown rows, 9 the focused node and 10
  // the last shown row; an unknown code returns null.
  EXPECT_EQ(next(0, nullptr), "A");
  EXPECT_EQ(next(1, t["A"]), "B");
  EXPECT_EQ(next(2, t["B"]), "A");
  EXPECT_EQ(next(3, t["A1"]), "A");
  EXPECT_EQ(next(3, t["A"]), "-");  // a top-level node has no parent here
  EXPECT_EQ(next(4, t["A"]), "A1");
  EXPECT_EQ(next(6, t["A2"]), "B");
  EXPECT_EQ(next(7, t["B"]), "A2");
  EXPECT_EQ(next(9, nullptr), "B");
  EXPECT_EQ(next(10, nullptr), "E");
  EXPECT_EQ(next(1, nullptr), "-");
  EXPECT_EQ(next(42, t["A"]), "-");

  // A five-character buffer holds four characters and the terminator, so the node's text is cut to
  // "A it".
  char text[5] = "XXXX";
  TTVItem item;
  item.Mask = TVIF_HANDLE | TVIF_TEXT | TVIF_STATE | TVIF_CHILDREN;
  item.Item = t["A"];
  item.Text = text;
  item.TextMax = 5;
  t.tree->SetSelected(t["A"], true);
  EXPECT_EQ(t.tree->Perform(TVM_GETITEMW, 0, intptr_t(&item)), 1);
  EXPECT_EQ(std::string(text), "A it");  // cut to the buffer
  // Children reports A's two children.
  EXPECT_EQ(item.Children, 2);
  EXPECT_EQ(item.State, TVIS_FOCUSED | TVIS_SELECTED | TVIS_EXPANDED);
  EXPECT_EQ(item.StateMask, 0xFF2Fu);
  // Without TVIF_HANDLE the call fills nothing and returns 0.
  item.Mask = TVIF_TEXT;  // without a handle nothing is filled
  EXPECT_EQ(t.tree->Perform(TVM_GETITEMW, 0, intptr_t(&item)), 0);

  // The node comes in the first pointer-sized bytes of the rectangle's buffer.
  TRect r{};
  PLazyNode b = t["B"];
  std::memcpy(static_cast<void*>(&r), &b, sizeof b);
  EXPECT_EQ(t.tree->Perform(TVM_GETITEMRECT, 0, intptr_t(&r)), 1);
  EXPECT_EQ(r, t.tree->GetDisplayRect(b, NoColumn, false));
}
