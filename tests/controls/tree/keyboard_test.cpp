// The keyboard as a person uses it: real key presses and releases sent to the
// shown tree, with the focus moving between the tree and an edit beside it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/model/check_states.h"
#include "platform/ui/menus.h"
#include "tests/controls/tree/input_fixture.h"
#include "tests/controls/tree/recording_link.h"

using tree_test::ShownTree;

namespace {

struct Press {
  uint16_t key;
  TShiftState shift = 0;
  char32_t ch = 0;
};

std::string Expanded(ShownTree& t) {
  std::string out;
  for (PLazyNode n = t.tree->GetFirst(); n; n = t.tree->GetNext(n))
    if (t.tree->GetExpanded(n)) out += (out.empty() ? "" : " ") + t.n.Of(n);
  return out;
}

}  // namespace

TEST(LazyTreeKeys, NavigationKeysMoveTheFocus) {
  struct Case {
    const char* name;
    const char* start;  // "-" for no focused node
    std::vector<Press> keys;
    const char* focused;
    const char* expanded;
    bool otherKey = false;  // not a navigation key: the selection stays as it was
  };
  const std::vector<Case> cases = {
      {"down with nothing focused takes the first", "-", {{VK_DOWN}}, "A", ""},
      {"up with nothing focused takes the last", "-", {{VK_UP}}, "E", ""},
      {"down and up walk the shown rows", "A", {{VK_DOWN}, {VK_DOWN}, {VK_UP}}, "B", ""},
      {"down at the last row stays", "E", {{VK_DOWN}}, "E", ""},
      {"right with nothing focused takes the first", "-", {{VK_RIGHT}}, "A", ""},
      {"right expands a collapsed parent", "A", {{VK_RIGHT}}, "A", "A"},
      {"a second right enters the first child", "A", {{VK_RIGHT}, {VK_RIGHT}}, "A1", "A"},
      {"right on a leaf does nothing", "B", {{VK_RIGHT}}, "B", ""},
      {"left on a child goes to the parent", "A", {{VK_RIGHT}, {VK_RIGHT}, {VK_LEFT}}, "A", "A"},
      {"left collapses an expanded parent", "A", {{VK_RIGHT}, {VK_LEFT}}, "A", ""},
      {"left on a collapsed top-level node stays", "A", {{VK_LEFT}}, "A", ""},
      {"backspace goes to the parent", "A", {{VK_RIGHT}, {VK_RIGHT}, {VK_DOWN}, {VK_BACK}}, "A", "A"},
      {"end and home", "B", {{VK_END}}, "E", ""},
      {"home", "D", {{VK_HOME}}, "A", ""},
      {"keypad plus expands", "C", {{VK_ADD}}, "C", "C", true},
      {"keypad minus collapses", "C", {{VK_ADD}, {VK_SUBTRACT}}, "C", "", true},
      {"main keyboard plus acts as the keypad's", "C", {{VK_OEM_PLUS, 0, U'+'}}, "C", "C", true},
      {"keypad star expands the whole branch", "A", {{VK_MULTIPLY}}, "A", "A A2", true},
      {"main keyboard star (shifted 8)", "A", {{'8', ssShift, U'*'}}, "A", "A A2", true},
      {"keypad slash collapses the whole branch", "A", {{VK_MULTIPLY}, {VK_DIVIDE}}, "A", "", true},
      {"ctrl and shift with plus expand the whole tree",
       "B",
       {{VK_ADD, ssCtrl | ssShift}},
       "B",
       "A A2 C",
       true},
      {"ctrl with plus fits the columns (none here)", "B", {{VK_ADD, ssCtrl}}, "B", "", true},
      {"ctrl and shift with minus collapse the whole tree",
       "B",
       {{VK_ADD, ssCtrl | ssShift}, {VK_SUBTRACT, ssCtrl | ssShift}},
       "B",
       "",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownTree t;
    if (std::string(c.start) != "-") t.tree->SetFocusedNode(t[c.start]);
    for (const Press& p : c.keys) t.Key(p.key, p.shift, p.ch);
    EXPECT_EQ(t.Focused(), c.focused);
    EXPECT_EQ(Expanded(t), c.expanded);
    // Navigation selects the focused node alone; the other keys leave the selection.
    EXPECT_EQ(t.Selected(), c.otherKey ? "" : c.focused);
  }
}

TEST(LazyTreeKeys, ReverseHotKeySwapsExpandingAndFitting) {
  ShownTree t;
  t.tree->TreeOptions().SetMiscOptions(t.tree->TreeOptions().MiscOptions() +
                                       TLTMiscOptions{toReverseFullExpandHotKey});
  t.tree->SetFocusedNode(t["B"]);
  t.Key(VK_ADD, ssCtrl | ssShift);
  EXPECT_EQ(Expanded(t), "");
  t.Key(VK_ADD, ssCtrl);
  EXPECT_EQ(Expanded(t), "A A2 C");
}

TEST(LazyTreeKeys, ShiftExtendsAndShrinksTheSelection) {
  struct Case {
    const char* name;
    std::vector<Press> keys;
    const char* focused;
    const char* selected;
  };
  const std::vector<Case> cases = {
      {"shift down extends by one node per key", {{VK_DOWN, ssShift}, {VK_DOWN, ssShift}}, "C", "A B C"},
      {"shift up shrinks it again", {{VK_DOWN, ssShift}, {VK_DOWN, ssShift}, {VK_UP, ssShift}}, "B", "A B"},
      {"a plain down replaces it", {{VK_DOWN, ssShift}, {VK_DOWN}}, "C", "C"},
      {"shift page down selects the whole range", {{VK_NEXT, ssShift}}, "E", "A B C D E"},
      {"shift end selects to the end", {{VK_DOWN}, {VK_END, ssShift}}, "E", "B C D E"},
      {"shift left from a later child selects up to the parent",
       {{VK_RIGHT}, {VK_RIGHT}, {VK_DOWN}, {VK_LEFT, ssShift}},
       "A",
       "A A1 A2"},
      {"ctrl down scrolls only", {{VK_DOWN, ssCtrl}}, "A", "A"},
      {"ctrl A selects every shown node", {{'A', ssCtrl, U'a'}}, "A", "A B C D E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownTree t;
    t.Options({toMultiSelect});
    t.tree->SetFocusedNode(t["A"]);
    t.tree->SetSelected(t["A"], true);
    for (const Press& p : c.keys) t.Key(p.key, p.shift, p.ch);
    EXPECT_EQ(t.Focused(), c.focused);
    EXPECT_EQ(t.Selected(), c.selected);
  }
}

TEST(LazyTreeKeys, ScrollingKeys) {
  ShownTree t(60);  // three rows show
  t.tree->FullExpand();
  t.tree->SetFocusedNode(t["A"]);
  t.tree->SetSelected(t["A"], true);
  t.Key(VK_DOWN, ssCtrl);
  EXPECT_EQ(t.tree->OffsetY(), -18);
  EXPECT_EQ(t.Focused(), "A");
  t.Key(VK_NEXT, ssCtrl);
  EXPECT_EQ(t.tree->OffsetY(), -78);
  t.Key(VK_UP, ssCtrl);
  EXPECT_EQ(t.tree->OffsetY(), -60);
  // Ctrl+Home scrolls to the top-left and leaves the focus.
  t.tree->SetFocusedNode(t["C2"]);
  t.Key(VK_HOME, ssCtrl);
  EXPECT_EQ(t.tree->OffsetY(), 0);
  EXPECT_EQ(t.Focused(), "C2");
  // Page down moves the focus by what fits in the window.
  // Page down moves the focus on while the rows passed fit in the window.
  t.Key(VK_HOME);
  t.Key(VK_NEXT);
  EXPECT_EQ(t.Focused(), "A2a");
  t.Key(VK_PRIOR);
  EXPECT_EQ(t.Focused(), "A");
}

TEST(LazyTreeKeys, SpaceTogglesTheCheckBoxOnRelease) {
  ShownTree t;
  t.tree->TreeOptions().SetMiscOptions(t.tree->TreeOptions().MiscOptions() + TLTMiscOptions{toCheckSupport});
  for (const char* name : {"A", "B"}) t.tree->SetCheckType(t[name], ctCheckBox);
  t.tree->SetFocusedNode(t["A"]);
  SimKeyDown(t.tree, VK_SPACE, 0, U' ');
  EXPECT_EQ(t.tree->GetCheckState(t["A"]), csUncheckedPressed);
  SimKeyRepeat(t.tree, VK_SPACE, U' ');  // the held key repeats: still one press
  SimKeyUp(t.tree, VK_SPACE);
  EXPECT_EQ(t.tree->GetCheckState(t["A"]), csCheckedNormal);
  EXPECT_TRUE(t.tree->searched.empty());

  // Another key before the release cancels the check.
  SimKeyDown(t.tree, VK_SPACE, 0, U' ');
  t.Key(VK_DOWN);
  SimKeyUp(t.tree, VK_SPACE);
  EXPECT_EQ(t.tree->GetCheckState(t["A"]), csCheckedNormal);
  EXPECT_EQ(t.Focused(), "B");

  // A refused change and a disabled node stay as they are; a node without a box searches.
  t.tree->OnChecking = [](TBaseLazyTree*, PLazyNode, TCheckState&, bool& allowed) { allowed = false; };
  t.Key(VK_SPACE, 0, U' ');
  EXPECT_EQ(t.tree->GetCheckState(t["B"]), csUncheckedNormal);
  t.tree->OnChecking = nullptr;
  t.tree->SetDisabled(t["B"], true);
  t.Key(VK_SPACE, 0, U' ');
  EXPECT_EQ(t.tree->GetCheckState(t["B"]), csUncheckedNormal);
  t.tree->SetFocusedNode(t["C"]);
  t.Key(VK_SPACE, 0, U' ');
  EXPECT_EQ(t.tree->searched, u" ");
}

TEST(LazyTreeKeys, TypingArmsTheSearchButShortcutsDoNot) {
  ShownTree t;
  std::vector<bool> armed;
  t.tree->OnStateChange = [&](TBaseLazyTree*, TLazyTreeStates enter, TLazyTreeStates) {
    if (enter.Contains(tsIncrementalSearchPending)) armed.push_back(true);
  };
  t.tree->SetFocusedNode(t["A"]);
  t.Key('Q', 0, U'q');
  EXPECT_EQ(t.tree->searched, u"q");
  t.Key('Q', ssCtrl, U'q');  // Ctrl+letter is a shortcut
  EXPECT_EQ(armed.size(), 1u);
  t.Key('Q', ssCtrl | ssAlt);  // AltGr arms the search
  EXPECT_EQ(armed.size(), 2u);
  t.Key('A', 0, U'a');  // A without Ctrl searches
  EXPECT_EQ(t.tree->searched, u"qa");
}

TEST(LazyTreeKeys, TabLeavesTheTreeUnlessItWantsTabs) {
  ShownTree t;
  EXPECT_EQ(t.tree->Perform(WM_GETDLGCODE), 129);
  t.tree->SetFocusedNode(t["B"]);
  t.Key(VK_TAB);
  EXPECT_TRUE(t.edit->Focused());
  EXPECT_EQ(t.Focused(), "B");

  // Coming back by Tab with no node focused: the release focuses the first one.
  t.tree->SetFocusedNode(nullptr);
  t.tree->ClearSelection();
  SimKey(t.edit, VK_TAB, ssShift);
  EXPECT_TRUE(t.tree->Focused());
  EXPECT_EQ(t.Focused(), "A");

  t.tree->WantTabs = true;
  EXPECT_EQ(t.tree->Perform(WM_GETDLGCODE), 131);
  t.Key(VK_TAB);
  EXPECT_TRUE(t.tree->Focused());
}

TEST(LazyTreeKeys, KeyActionMayDropOrChangeAKey) {
  ShownTree t;
  t.tree->SetFocusedNode(t["B"]);
  t.tree->OnKeyAction = [](TBaseLazyTree*, uint16_t& key, TShiftState&, bool& doDefault) {
    if (key == VK_DOWN) doDefault = false;
    if (key == VK_HOME) key = VK_END;
  };
  t.Key(VK_DOWN);
  EXPECT_EQ(t.Focused(), "B");
  t.Key(VK_HOME);
  EXPECT_EQ(t.Focused(), "E");
}

TEST(LazyTreeKeys, EditingHelpAndTheMenuKey) {
  std::vector<std::string> log;
  tree_test::RecordingLink link(log);
  ShownTree t;
  t.EditWith(link);
  t.tree->SetFocusedNode(t["B"]);
  t.Key(VK_F2, ssShift);  // only without modifiers
  EXPECT_FALSE(t.tree->IsEditing());
  t.Key(VK_F2);
  EXPECT_TRUE(t.tree->IsEditing());
  t.Key(VK_ESCAPE);
  EXPECT_FALSE(t.tree->IsEditing());
  EXPECT_EQ(log.back(), "cancel");

  // Help: the nearest node that names a context, else the control's own, else a parent's.
  std::vector<int> shown;
  plat::HelpHook help([&](int context) { shown.push_back(context); });
  t.tree->OnGetHelpContext = [&](TBaseLazyTree*, PLazyNode node, TColumnIndex, int& context) {
    if (node == t["A"]) context = 77;
  };
  t.tree->SetFocusedNode(t["A2"]);
  t.Key(VK_F1);
  t.tree->SetFocusedNode(t["B"]);
  t.host->HelpContext = 5;
  t.Key(VK_F1);
  EXPECT_EQ(shown, (std::vector<int>{77, 5}));

  // The menu key pops the node's menu (a parent's when the node has none) beside its text.
  TPopupMenu menu(nullptr);
  menu.Add("Open");
  menu.Add("Close");
  std::vector<PLazyNode> asked;
  t.tree->OnGetPopupMenu = [&](TBaseLazyTree*, PLazyNode node, TColumnIndex, const TPoint&, bool&,
                               TPopupMenu*& m) {
    asked.push_back(node);
    if (node == t["A"]) m = &menu;
  };
  std::vector<TPoint> at;
  plat::PopupMenuHook popup([&](const plat::PopupMenuCall& call) {
    at.push_back(call.Pos);
    return 0;
  });
  t.tree->SetFocusedNode(t["A2"]);
  t.Key(VK_APPS);
  EXPECT_EQ(asked, (std::vector<PLazyNode>{t["A2"], t["A"]}));
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(menu.PopupComponent, t.tree);
  EXPECT_EQ(at[0].Y, t.tree->ClientToScreen(Point(0, t.RowY(t["A2"]))).Y);
}

TEST(LazyTreeKeys, KeysInAnEmptyTreeOnlySearch) {
  ShownTree t;
  t.tree->Clear();
  t.Key(VK_DOWN);
  t.Key(VK_END);
  EXPECT_EQ(t.tree->FocusedNode(), nullptr);
  t.Key('X', 0, U'x');
  EXPECT_EQ(t.tree->searched, u"x");
}

// With extended focus, Tab walks the cells of the shown tree row by row,
// Shift+Tab walks back, and the arrows move between columns with grid extensions.
TEST(LazyTreeKeyboard, TabAndArrowsMoveThroughColumns) {
  tree_test::ShownTree t;
  t.tree->WantTabs = true;
  for (int i = 0; i < 3; ++i) t.tree->Header().Columns().Add();
  t.tree->Header().Columns()[1]->SetOptions(t.tree->Header().Columns()[1]->Options() -
                                            TLTColumnOptions{coAllowFocus});
  t.Options({toExtendedFocus});
  t.Click(t.Label(t["A"]));
  ASSERT_EQ(t.Focused(), "A");
  EXPECT_EQ(t.tree->FocusedColumn(), 0);  // the click focused the cell it hit
  t.Key(VK_TAB);
  EXPECT_EQ(t.tree->FocusedColumn(), 2);  // column 1 takes no focus
  t.Key(VK_TAB);
  EXPECT_EQ(t.Focused(), "B");
  EXPECT_EQ(t.tree->FocusedColumn(), 0);
  t.Key(VK_TAB, ssShift);
  EXPECT_EQ(t.Focused(), "A");
  EXPECT_EQ(t.tree->FocusedColumn(), 2);
  t.tree->TreeOptions().SetMiscOptions(t.tree->TreeOptions().MiscOptions() +
                                       TLTMiscOptions{toGridExtensions});
  t.Key(VK_LEFT);
  EXPECT_EQ(t.tree->FocusedColumn(), 0);
  t.Key(VK_LEFT);
  EXPECT_EQ(t.tree->FocusedColumn(), 0);
  t.Key(VK_RIGHT);
  EXPECT_EQ(t.tree->FocusedColumn(), 2);
  EXPECT_EQ(t.Focused(), "A");
  // Home and End with grid extensions change only the column.
  t.Key(VK_HOME);
  EXPECT_EQ(t.tree->FocusedColumn(), 0);
  t.Key(VK_END);
  EXPECT_EQ(t.tree->FocusedColumn(), 2);
  EXPECT_EQ(t.Focused(), "A");
}

TEST(LazyTreeKeyboard, ShiftAltPageKeysMoveAPageOfColumns) {
  tree_test::ShownTree t;  // 300 pixels wide
  TLazyTreeColumns& columns = t.tree->Header().Columns();
  for (int i = 0; i < 5; ++i) columns.Add()->SetWidth(100);
  t.Options({toExtendedFocus});
  t.Click(t.Label(t["A"]));
  t.tree->SetFocusedColumn(0);
  // 0 + 100 + 100 stays below the width, a third step would not.
  t.Key(VK_NEXT, ssShift | ssAlt);
  EXPECT_EQ(t.tree->FocusedColumn(), 2);
  t.Key(VK_NEXT, ssShift | ssAlt);
  EXPECT_EQ(t.tree->FocusedColumn(), 4);
  EXPECT_EQ(t.Focused(), "A");
  // Back to the left, never into the fixed area: column 0 is fixed now.
  columns[0]->SetOptions(columns[0]->Options() + TLTColumnOptions{coFixed});
  t.Key(VK_PRIOR, ssShift | ssAlt);
  EXPECT_EQ(t.tree->FocusedColumn(), 3);  // the fixed 100 count from the start
  t.Key(VK_PRIOR, ssShift | ssAlt);
  EXPECT_EQ(t.tree->FocusedColumn(), 2);
  t.Key(VK_PRIOR, ssShift | ssAlt);
  EXPECT_EQ(t.tree->FocusedColumn(), 1);
  t.Key(VK_PRIOR, ssShift | ssAlt);
  EXPECT_EQ(t.tree->FocusedColumn(), 1);
}
