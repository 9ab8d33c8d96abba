// The mouse as a person uses it: presses, releases, moves and double clicks
// sent to the shown tree through its window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/image_list.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/menus.h"
#include "tests/controls/tree/input_fixture.h"
#include "tests/controls/tree/recording_link.h"

using tree_test::ShownTree;

namespace {

// Builds the names of the positions in the set, space-separated, in enumeration order. names[i] is
// taken as the name of THitPosition(i), so the table must follow the enumeration up to
// hiLowerSplitter. An empty set gives "".
std::string Positions(THitPositions p) {
  static const char* names[] = {"above",          "below",         "nowhere",    "item",    "button",
                                "button-exact",   "checkbox",      "indent",     "label",   "left",
                                "right",          "icon",          "state-icon", "to-left", "to-right",
                                "upper-splitter", "lower-splitter"};
  std::string out;
  // The bound is inclusive, so the last entry, upper-splitter's neighbour lower-splitter, is
  // tested too.
  for (int i = 0; i <= int(hiLowerSplitter); ++i)
    if (p.Contains(THitPosition(i))) out += (out.empty() ? "" : " ") + std::string(names[i]);
  return out;
}

// Returns a 16 x 16 bitmap filled red, matching the 16 x 16 image lists it is added to.
TBitmap Square() {
  TBitmap b(16, 16);
  b.Canvas().Brush.Color = clRed;
  b.Canvas().FillRect(Rect(0, 0, 16, 16));
  return b;
}

}  // namespace

TEST(LazyTreeMouse, HitPositionsAcrossARow) {
  ShownTree t;
  TCustomImageList images(16, 16), states(16, 16);
  images.Add(Square());
  states.Add(Square());
  t.tree->SetImages(&images);
  t.tree->SetStateImages(&states);
  // Only B gets a normal icon and only C gets a state icon. For every other node and kind the
  // index is left as the tree passed it.
  t.tree->OnGetImageIndex = [&](TBaseLazyTree*, PLazyNode node, TLTImageKind kind, TColumnIndex, bool&,
                                int& index) {
    if (kind == ikNormal && node == t["B"]) index = 0;
    if (kind == ikState && node == t["C"]) index = 0;
  };
  // Check support must be on, or D's check box takes no room and x = 30 on D would not hit it.
  t.tree->TreeOptions().SetMiscOptions(t.tree->TreeOptions().MiscOptions() + TLTMiscOptions{toCheckSupport});
  t.tree->SetCheckType(t["D"], ctCheckBox);
  struct Case {
    const char* name;
    const char* node;
    int x;  // the row's middle is taken for y
    const char* positions;
  };
  // Level 0 (root shown): indentation 0-17, margin to 21; a check box is 16 wide plus 2.
  const std::vector<Case> cases = {
      {"the expand button", "A", 3, "item button"},
      {"the exact button", "A", 14, "item button button-exact"},
      {"indentation of a leaf", "B", 14, "item indent"},
      {"the margin of a parent", "A", 20, "item button button-exact"},
      {"the label", "A", 25, "item label"},
      {"right of the label", "A", 250, "item right"},
      {"the normal icon", "B", 30, "item icon"},
      {"the label after the icon", "B", 42, "item label"},
      {"the state icon", "C", 30, "item state-icon"},
      {"the check box", "D", 30, "item checkbox"},
      {"the label after the check box", "D", 42, "item label"},
  };
  // Each case hit-tests the middle of its node's row at the given x. With the numbers above, x =
  // 14 lies inside the indentation 0-17. The parent A therefore reports its exact button there,
  // while the leaf B reports only indentation.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THitInfo hit;
    t.tree->GetHitTestInfoAt(c.x, t.RowY(t[c.node]), true, hit);
    EXPECT_EQ(t.n.Of(hit.HitNode), c.node);
    EXPECT_EQ(Positions(hit.HitPositions), c.positions);
  }
  THitInfo hit;
  // A point under every row hits no item. A negative x reports only to-left.
  t.tree->GetHitTestInfoAt(100, 150, true, hit);
  EXPECT_EQ(Positions(hit.HitPositions), "nowhere");
  t.tree->GetHitTestInfoAt(-5, 10, true, hit);
  EXPECT_EQ(Positions(hit.HitPositions), "to-left");
  // Right to left: the button lies at the right end of the indentation.
  hit = THitInfo{};
  hit.HitNode = t["A"];
  hit.HitPositions = {hiOnItem};
  t.tree->DetermineHitPositionRTL(hit, 300 - 1 - 14, taLeftJustify, 300);
  EXPECT_EQ(Positions(hit.HitPositions), "item button button-exact");
  // The image lists are locals of this test and the tree was given their addresses, so they are
  // taken off before the scope ends.
  t.tree->SetImages(nullptr);
  t.tree->SetStateImages(nullptr);
}

// Each case makes one click on a fresh tree where B was clicked first. The expected focused and
// selected nodes are space-separated names, and "" means none.
TEST(LazyTreeMouse, TheClickRuleOfAMultiSelectTree) {
  struct Case {
    const char* name;
    std::function<void(ShownTree&)> options;
    const char* where;  // label, right, below, button
    const char* node;
    TShiftState shift;
    const char* focused;
    const char* selected;
  };
  // Keeps the fixture's options unchanged.
  auto none = [](ShownTree&) {};
  const std::vector<Case> cases = {
      {"label", none, "label", "D", 0, "D", "D"},
      {"label with shift selects from the anchor", none, "label", "D", ssShift, "D", "B C D"},
      {"label with ctrl toggles the node", none, "label", "D", ssCtrl, "D", "B D"},
      {"label with ctrl and shift adds the range", none, "label", "D", ssCtrl | ssShift, "D", "B C D"},
      {"ctrl on the selected node deselects it", none, "label", "B", ssCtrl, "B", ""},
      {"right of the text clears without focusing", none, "right", "D", 0, "B", ""},
      {"right of the text with shift keeps all", none, "right", "D", ssShift, "B", "B"},
      {"right of the text with full-row select acts as the label",
       [](ShownTree& t) { t.Options({toFullRowSelect}); }, "right", "D", 0, "D", "D"},
      {"below the last node clears", none, "below", "-", 0, "B", ""},
      {"below the last node keeps with always-select", [](ShownTree& t) { t.Options({toAlwaysSelectNode}); },
       "below", "-", 0, "B", "B"},
      {"the expand button toggles only", none, "button", "A", 0, "B", "B"},
      {"the button of a leaf falls through (the indentation)", none, "button", "D", 0, "B", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tree for each case, so no selection, focus or expansion carries over.
    ShownTree t;
    t.Options({toMultiSelect});
    c.options(t);
    // Clicking B first makes it the focused and selected node, and the anchor that the shift cases
    // count from: B C D.
    t.Click(t.LabelFar(t["B"]));
    ASSERT_EQ(t.Selected(), "B");
    const std::string where = c.where;
    // Any value of where other than label, right or below falls to the button.
    TPoint p = where == "label"   ? t.Label(t[c.node])
               : where == "right" ? t.RightOf(t[c.node])
               : where == "below" ? t.Below()
                                  : t.Button(t[c.node]);
    t.Click(p, c.shift);
    EXPECT_EQ(t.Focused(), c.focused);
    EXPECT_EQ(t.Selected(), c.selected);
    // No single click may leave a rubber-band selection running.
    EXPECT_FALSE(t.tree->IsMouseSelecting());
    // A is the only parent among the cases: its button expands it, while the button point of the
    // leaf D leaves A collapsed.
    if (where == "button") {
      EXPECT_EQ(t.tree->GetExpanded(t["A"]), std::string(c.node) == "A");
    }
  }
}

TEST(LazyTreeMouse, DeferredChangesOfASelectedNode) {
  // Pressing a selected node of a draggable tree waits for the release.
  ShownTree t;
  t.Options({toMultiSelect});
  // Dragging is allowed for every node, which is what makes a press on a selected node defer its
  // selection change.
  t.tree->OnDragAllowed = [](TBaseLazyTree*, PLazyNode, TColumnIndex, bool& allowed) { allowed = true; };
  t.Click(t.Label(t["B"]));
  t.Click(t.Label(t["D"]), ssCtrl);
  ASSERT_EQ(t.Selected(), "B D");
  const TPoint b = t.Label(t["B"]);
  // The press alone keeps B and D selected and marks a pending clear. The release then drops every
  // node but B.
  SimMouseDown(t.tree, mbLeft, b.X, b.Y);
  EXPECT_EQ(t.Selected(), "B D");
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsClearPending));
  SimMouseUp(t.tree, mbLeft, b.X, b.Y);
  EXPECT_EQ(t.Selected(), "B");

  // Ctrl on a selected node: deselected on release, not at all when a drag started between.
  t.Click(t.Label(t["D"]), ssCtrl);
  // Ctrl on the selected B defers the deselection to the release.
  SimMouseDown(t.tree, mbLeft, b.X, b.Y, ssCtrl);
  EXPECT_EQ(t.Selected(), "B D");
  SimMouseUp(t.tree, mbLeft, b.X, b.Y, ssCtrl);
  EXPECT_EQ(t.Selected(), "D");
  // Selects B again, so the drag case starts from B D.
  t.Click(t.Label(t["B"]), ssCtrl);
  int drags = 0;
  // Counts each entry into the OLE dragging state.
  t.tree->OnStateChange = [&](TBaseLazyTree*, TLazyTreeStates enter, TLazyTreeStates) {
    drags += enter.Contains(tsOLEDragging);
  };
  // The drag ends at once: no window system's loop waits for a button that
  // only these simulated events hold.
  plat::SetDragLoopHook([](const plat::TDragData&, int, plat::TDragSourceHandler&, int& effect) {
    // Reports no effect and a cancelled drag, so the drag returns at once.
    effect = 0;
    return plat::kDragCancelled;
  });
  SimMouseDown(t.tree, mbLeft, b.X, b.Y, ssCtrl);
  // The pointer has moved 2 pixels: the drag is only pending.
  SimMouseMove(t.tree, b.X + 2, b.Y, ssLeft | ssCtrl);  // under the threshold
  EXPECT_EQ(drags, 0);
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsOLEDragPending));
  // 40 pixels passes the threshold, and exactly one drag starts.
  SimMouseMove(t.tree, b.X + 40, b.Y, ssLeft | ssCtrl);
  EXPECT_EQ(drags, 1);
  SimMouseUp(t.tree, mbLeft, b.X + 40, b.Y, ssCtrl);
  // Removes the hook, so later code gets the default drag loop.
  plat::SetDragLoopHook(nullptr);
  // Because a drag started between press and release, the deferred Ctrl deselection of B never
  // happens.
  EXPECT_EQ(t.Selected(), "B D");

  // With always-select, Ctrl on the only selected node keeps it.
  ShownTree u;
  u.Options({toMultiSelect, toAlwaysSelectNode});
  u.Click(u.Label(u["C"]));
  // Ctrl on C would leave nothing selected, and always-select keeps it.
  u.Click(u.Label(u["C"]), ssCtrl);
  EXPECT_EQ(u.Selected(), "C");
}

TEST(LazyTreeMouse, SingleSelectionAndTheRightButton) {
  ShownTree t;
  // In a single-select tree Ctrl adds nothing: clicking D replaces B.
  t.Click(t.Label(t["B"]));
  t.Click(t.Label(t["D"]), ssCtrl);
  EXPECT_EQ(t.Selected(), "D");
  // A click beside the text changes nothing in a single-select tree.
  t.Click(t.RightOf(t["C"]));
  EXPECT_EQ(t.Selected(), "D");
  EXPECT_EQ(t.Focused(), "D");

  // The right button selects only with right-click select; the menu is asked either way.
  TPopupMenu menu(nullptr);
  int chosen = -1;
  // The item's action records that Delete ran.
  menu.Add("Delete", [&](TObject*) { chosen = 0; });
  std::vector<std::string> asked;
  // Records which node the menu was asked for and hands it the local menu.
  t.tree->OnGetPopupMenu = [&](TBaseLazyTree*, PLazyNode node, TColumnIndex, const TPoint&, bool&,
                               TPopupMenu*& m) {
    asked.push_back(t.n.Of(node));
    m = &menu;
  };
  int shown = 0;
  // Counts each menu shown and returns 1 in place of a person's choice. The test expects the
  // Delete action to run after it.
  plat::PopupMenuHook popup([&](const plat::PopupMenuCall&) { return ++shown, 1; });
  const TPoint b = t.Label(t["B"]);
  // Without right-click select the selection stays on D, yet the menu is still asked for B.
  SimMouseDown(t.tree, mbRight, b.X, b.Y);
  SimMouseUp(t.tree, mbRight, b.X, b.Y);
  EXPECT_EQ(t.Selected(), "D");
  EXPECT_EQ(asked, (std::vector<std::string>{"B"}));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(chosen, 0);
  // With the option set, the same press and release on B's row selects B, and a second menu is
  // shown.
  t.Options({toRightClickSelect});
  const TPoint far = t.LabelFar(t["B"]);
  SimMouseDown(t.tree, mbRight, far.X, far.Y);
  SimMouseUp(t.tree, mbRight, far.X, far.Y);
  EXPECT_EQ(t.Selected(), "B");
  EXPECT_EQ(shown, 2);
}

TEST(LazyTreeMouse, TheTreesOwnMenuAndCursors) {
  ShownTree t;
  TPopupMenu menu(nullptr);
  int clicked = 0;
  menu.Add("Refresh", [&](TObject*) { ++clicked; });
  // The tree's own PopupMenu property; no OnGetPopupMenu handler is set here.
  t.tree->PopupMenu = &menu;
  std::vector<TPoint> at;
  plat::PopupMenuHook popup([&](const plat::PopupMenuCall& call) {
    at.push_back(call.Pos);
    return 1;
  });
  const TPoint b = t.Label(t["B"]);
  SimMouseDown(t.tree, mbRight, b.X, b.Y);
  SimMouseUp(t.tree, mbRight, b.X, b.Y);
  EXPECT_EQ(clicked, 1);
  ASSERT_EQ(at.size(), 1u);
  // The menu opens at the click converted to screen coordinates, and the tree is named as its
  // popup component.
  EXPECT_EQ(at[0], t.tree->ClientToScreen(b));
  EXPECT_EQ(menu.PopupComponent, t.tree);

  // The hot cursor over a hot node with hot tracking; the event has the last word.
  t.tree->HotCursor = crHandPoint;
  // Without hot tracking the hot cursor is not used.
  SimMouseMove(t.tree, b.X, b.Y);
  EXPECT_EQ(t.tree->ShownCursor(), crDefault);
  tree_test::SetPaintOption(*t.tree, toHotTrack, true);
  // Each move shifts x by one pixel, so every step is a new position.
  SimMouseMove(t.tree, b.X + 1, b.Y);
  EXPECT_EQ(t.tree->ShownCursor(), crHandPoint);
  // The handler's cursor wins over the hot cursor.
  t.tree->OnGetCursor = [](TBaseLazyTree*, TCursor& cursor) { cursor = crIBeam; };
  SimMouseMove(t.tree, b.X + 2, b.Y);
  EXPECT_EQ(t.tree->ShownCursor(), crIBeam);
}

TEST(LazyTreeMouse, CheckBoxClicks) {
  ShownTree t;
  t.tree->TreeOptions().SetMiscOptions(t.tree->TreeOptions().MiscOptions() + TLTMiscOptions{toCheckSupport});
  // Check support plus a check type on B, C and D. A has none.
  for (const char* name : {"B", "C", "D"}) t.tree->SetCheckType(t[name], ctCheckBox);
  const TPoint b = t.CheckBox(t["B"]);
  // While the button is down the box shows pressed. The release toggles it to checked.
  SimMouseDown(t.tree, mbLeft, b.X, b.Y);
  EXPECT_EQ(t.tree->GetCheckState(t["B"]), csUncheckedPressed);
  SimMouseUp(t.tree, mbLeft, b.X, b.Y);
  EXPECT_EQ(t.tree->GetCheckState(t["B"]), csCheckedNormal);
  EXPECT_EQ(t.Selected(), "");  // a check click selects nothing

  // Released over another node, or below the nodes: nothing changes.
  for (TPoint release : {t.Label(t["D"]), t.Below()}) {
    SimMouseDown(t.tree, mbLeft, b.X, b.Y);
    SimMouseMove(t.tree, release.X, release.Y, ssLeft);
    SimMouseUp(t.tree, mbLeft, release.X, release.Y);
    EXPECT_EQ(t.tree->GetCheckState(t["B"]), csCheckedNormal);
  }
  // A disabled node, and a press while the space key holds a check, do nothing.
  t.tree->SetDisabled(t["C"], true);
  t.Click(t.CheckBox(t["C"]));
  EXPECT_EQ(t.tree->GetCheckState(t["C"]), csUncheckedNormal);
  t.tree->SetFocusedNode(t["D"]);
  // Space on the focused D holds D's check while the key is down. A mouse press on B's box during
  // that changes nothing. On key up D becomes checked.
  SimKeyDown(t.tree, VK_SPACE, 0, U' ');
  const TPoint c = t.CheckBox(t["B"]);
  SimMouseDown(t.tree, mbLeft, c.X, c.Y);
  EXPECT_EQ(t.tree->GetCheckState(t["B"]), csCheckedNormal);
  SimMouseUp(t.tree, mbLeft, c.X, c.Y);
  SimKeyUp(t.tree, VK_SPACE);
  EXPECT_EQ(t.tree->GetCheckState(t["D"]), csCheckedNormal);
  EXPECT_EQ(t.tree->GetCheckState(t["B"]), csCheckedNormal);
}

TEST(LazyTreeMouse, DoubleClickExpandsAndStartsNoEdit) {
  // Fake timers drive the edit delay. Pass and PassUntil advance them.
  plat::FakeTimers clock;
  std::vector<std::string> log;
  tree_test::RecordingLink link(log);
  ShownTree t;
  t.EditWith(link, 20);
  std::vector<std::string> dbl;
  t.tree->OnNodeDblClick = [&](TBaseLazyTree*, const THitInfo& hit) { dbl.push_back(t.n.Of(hit.HitNode)); };
  // Clicking far on A's label focuses it before the double click.
  t.Click(t.LabelFar(t["A"]));
  const TPoint a = t.Label(t["A"]);
  // With the toggle option the double click expands A and fires OnNodeDblClick once, for A.
  SimDblClick(t.tree, a.X, a.Y);
  EXPECT_TRUE(t.tree->GetExpanded(t["A"]));
  EXPECT_EQ(dbl, (std::vector<std::string>{"A"}));
  // After 80 units of fake time no edit has begun.
  ShownTree::Pass(clock, 80);
  EXPECT_FALSE(t.tree->IsEditing());
  // Without the toggle option a double click on the focused node edits at once.
  t.tree->TreeOptions().SetMiscOptions(t.tree->TreeOptions().MiscOptions() +
                                       TLTMiscOptions{toEditOnDblClick} - TLTMiscOptions{toToggleOnDblClick});
  SimDblClick(t.tree, a.X, a.Y);
  // PassUntil advances the fake time until the tree edits, or returns false.
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return t.tree->IsEditing(); }));
  // Cancels the edit so the next double click does not land on an open editor.
  t.tree->CancelEditNode();
  // The expand button toggles on a double click too (twice here: the click and the double click).
  const TPoint button = t.Button(t["C"]);
  // C starts collapsed: the click expands it and the double click collapses it again.
  SimDblClick(t.tree, button.X, button.Y);
  EXPECT_FALSE(t.tree->GetExpanded(t["C"]));

  // A right double click reaches the double-click handling only with right-click select.
  dbl.clear();
  const TPoint b = t.Label(t["B"]);
  // Round one runs without right-click select and records nothing. The option is set at its end,
  // so round two records B. The wait between rounds keeps the two rounds' clicks from joining into
  // another double click.
  for (int round = 0; round < 2; ++round) {
    SimMouseDown(t.tree, mbRight, b.X, b.Y);
    SimMouseUp(t.tree, mbRight, b.X, b.Y);
    SimMouseDown(t.tree, mbRight, b.X, b.Y, ssDouble);  // the window system's double click
    SimMouseUp(t.tree, mbRight, b.X, b.Y);
    t.Options({toRightClickSelect});
    ShownTree::Pass(clock, QApplication::doubleClickInterval() + 20);
  }
  EXPECT_EQ(dbl, (std::vector<std::string>{"B"}));
}

TEST(LazyTreeMouse, ASlowSecondClickEditsUnlessTheFocusGoes) {
  plat::FakeTimers clock;
  std::vector<std::string> log;
  tree_test::RecordingLink link(log);
  ShownTree t;
  t.EditWith(link, 30);
  const TPoint b = t.Label(t["B"]);
  t.Click(b);
  // Waits longer than the double-click interval, so the second click on the focused B counts as a
  // slow click and not a double click.
  ShownTree::Pass(clock, QApplication::doubleClickInterval() + 20);
  t.Click(b);
  // The edit is only pending until its delay ends.
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsEditPending));
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return t.tree->IsEditing(); }));
  t.tree->EndEditNode();

  // The focus leaving the tree before the delay ends the pending edit.
  ShownTree::Pass(clock, QApplication::doubleClickInterval() + 20);
  t.Click(b);
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsEditPending));
  // Moving the focus to the editor control clears the pending edit at once. No edit then starts
  // after the delay.
  t.edit->SetFocus();
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsEditPending));
  ShownTree::Pass(clock, 80);
  EXPECT_FALSE(t.tree->IsEditing());
}

TEST(LazyTreeMouse, HotNodeFollowsThePointer) {
  ShownTree t;
  std::vector<std::string> changes;
  t.tree->OnHotChange = [&](TBaseLazyTree*, PLazyNode from, PLazyNode to) {
    // The expected strings below show an absent node written as "-".
    changes.push_back(t.n.Of(from) + ">" + t.n.Of(to));
  };
  TPoint b = t.Label(t["B"]);
  SimMouseMove(t.tree, b.X, b.Y);
  EXPECT_EQ(t.tree->HotNode(), t["B"]);
  SimMouseMove(t.tree, b.X + 1, b.Y);  // still B: no event
  TPoint right = t.RightOf(t["B"]);
  // Without full-row select the space right of the text has no hot node.
  SimMouseMove(t.tree, right.X, right.Y);
  EXPECT_EQ(t.tree->HotNode(), nullptr);
  SimMouseMove(t.tree, b.X, b.Y);
  // Leaving the window clears the hot node.
  SimMouseLeave(t.tree);
  EXPECT_EQ(t.tree->HotNode(), nullptr);
  // Four changes only: the second move over B raised no event.
  EXPECT_EQ(changes, (std::vector<std::string>{"->B", "B>-", "->B", "B>-"}));
  // With full-row select the whole row is hot; the exact button is noted.
  t.Options({toFullRowSelect});
  SimMouseMove(t.tree, right.X, right.Y);
  EXPECT_EQ(t.tree->HotNode(), t["B"]);
  const TPoint button = t.Button(t["A"]);
  // A's button is under the pointer and is noted as hit exactly.
  SimMouseMove(t.tree, button.X, button.Y);
  EXPECT_TRUE(t.tree->HotNodeButtonHit());
}

TEST(LazyTreeMouse, TheButtonUnderThePointerIsPaintedHot) {
  ShownTree t;
  t.Options({toFullRowSelect});
  // Paints the hot plus lime and the selected hot plus red, both 9 x 9. The other bitmaps are left
  // as given.
  t.tree->OnPrepareButtonBitmaps = [](TBaseLazyTree*, TBitmap&, TBitmap& hotPlus, TBitmap& selectedHotPlus,
                                      TBitmap&, TBitmap&, TBitmap&, TSize&) {
    hotPlus.Canvas().Brush.Color = clLime;
    hotPlus.Canvas().FillRect(Rect(0, 0, 9, 9));
    selectedHotPlus.Canvas().Brush.Color = clRed;
    selectedHotPlus.Canvas().FillRect(Rect(0, 0, 9, 9));
  };
  // Builds the button bitmaps, so the handler's colours are used in painting.
  t.tree->PrepareButtonBitmaps(true, false);
  const TPoint button = t.Button(t["C"]);  // C is collapsed: a plus
  // Paints the whole tree to a new bitmap and reads one pixel of C's button.
  const auto pixel = [&] {
    TBitmap bmp;
    t.tree->PaintTo(bmp);
    return bmp.Pixel(button.X - 5, button.Y);  // the middle of the 9 x 9 button
  };
  // The baseline must differ from both test colours, or the checks below would prove nothing.
  const TColor plain = pixel();
  EXPECT_NE(plain, clLime);
  EXPECT_NE(plain, clRed);
  // Over the row but not the button: the node is hot, its button is not.
  const TPoint right = t.RightOf(t["C"]);
  // Full-row select makes C hot from right of its text. The button is not under the pointer, so it
  // stays plain.
  SimMouseMove(t.tree, right.X, right.Y);
  EXPECT_EQ(t.tree->HotNode(), t["C"]);
  EXPECT_EQ(pixel(), plain);
  SimMouseMove(t.tree, button.X, button.Y);
  EXPECT_EQ(pixel(), clLime);
  // Selecting the hot node switches to the selected hot bitmap.
  t.tree->SetSelected(t["C"], true);
  EXPECT_EQ(pixel(), clRed);
  // Another node's button stays plain.
  const TPoint other = t.Button(t["A"]);
  SimMouseMove(t.tree, other.X, other.Y);
  EXPECT_EQ(pixel(), plain);
}

TEST(LazyTreeMouse, RubberBandSelectsTheRowsItCrosses) {
  ShownTree t;
  t.Options({toMultiSelect});
  // In a multi-select tree a press right of A's text selects nothing yet. It only marks a pending
  // rubber band.
  const TPoint start = t.RightOf(t["A"]);
  SimMouseDown(t.tree, mbLeft, start.X, start.Y);
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsDrawSelPending));
  // Dragging to C's row turns the pending band into a band that selects every row it spans. Moving
  // back to B's row shrinks it, and C is deselected again.
  SimMouseMove(t.tree, 30, t.RowY(t["C"]), ssLeft);
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsDrawSelecting));
  EXPECT_EQ(t.Selected(), "A B C");
  SimMouseMove(t.tree, 30, t.RowY(t["B"]), ssLeft);
  EXPECT_EQ(t.Selected(), "A B");
  // Escape ends the band; the selection stays.
  t.Key(VK_ESCAPE);
  EXPECT_FALSE(t.tree->IsMouseSelecting());
  SimMouseUp(t.tree, mbLeft, 30, t.RowY(t["B"]));
  EXPECT_EQ(t.Selected(), "A B");
}

TEST(LazyTreeMouse, DraggingARowSplitterSetsItsHeight) {
  ShownTree t;
  t.tree->TreeOptions().SetMiscOptions(t.tree->TreeOptions().MiscOptions() +
                                       TLTMiscOptions{toNodeHeightResize});
  // Without header columns no column is fixed: the event lets the row be sized.
  t.tree->OnCanSplitterResizeNode = [](TBaseLazyTree*, TPoint, PLazyNode, TColumnIndex, bool& allowed) {
    allowed = true;
  };
  const int bottom = t.tree->GetDisplayRect(t["B"], NoColumn, false).Bottom;
  // One pixel above B's bottom edge lies on its lower splitter, which shows the vertical split
  // cursor.
  SimMouseMove(t.tree, 100, bottom - 1);
  EXPECT_EQ(t.tree->ShownCursor(), TCursor(kCursorVSplit));
  SimMouseDown(t.tree, mbLeft, 100, bottom - 1);
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsNodeHeightTrackPending));
  // After the pointer moves 11 pixels down from the press, B is 28 high.
  SimMouseMove(t.tree, 100, bottom + 10, ssLeft);
  EXPECT_EQ(t.tree->GetNodeHeight(t["B"]), 28u);
  SimMouseUp(t.tree, mbLeft, 100, bottom + 10);
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsNodeHeightTracking));
  // The upper splitter of C sizes the row above it.
  const int top = t.tree->GetDisplayRect(t["C"], NoColumn, false).Top;
  // A press on C's top edge grabs C's upper splitter. Moving it 20 up takes B from 28 to 28 - 20 =
  // 8.
  SimMouseDown(t.tree, mbLeft, 100, top);
  SimMouseMove(t.tree, 100, top - 20, ssLeft);
  SimMouseUp(t.tree, mbLeft, 100, top - 20);
  EXPECT_EQ(t.tree->GetNodeHeight(t["B"]), 8u);
  // The middle of a row is no splitter, so the default cursor returns.
  SimMouseMove(t.tree, 100, t.RowY(t["D"]));
  EXPECT_EQ(t.tree->ShownCursor(), crDefault);
}
