// The column menu: entries in display or index order with check marks,
// hiding and showing columns by choosing entries, the last visible column
// kept, and the entry that fits all columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tree/header_popup.h"
#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"

namespace {

struct MenuTree {
  TBaseLazyTree tree{nullptr};
  TLazyTreeColumns& columns = tree.Header().Columns();
  TLTHeaderPopupMenu menu{nullptr};
  std::vector<plat::PopupMenuCall> shown;

  explicit MenuTree(int count = 3) {
    tree.SetBounds(0, 0, 400, 200);
    for (int i = 0; i < count; ++i) columns.Add()->SetText("C" + std::to_string(i));
    menu.PopupComponent = &tree;
  }
  // Pops the menu up and chooses entry `choice` (from 1; 0 closes it).
  void Choose(int choice) {
    plat::PopupMenuHook hook([&](const plat::PopupMenuCall& call) {
      shown.push_back(call);
      return choice;
    });
    menu.Popup(10, 10);
  }
  bool Visible(int i) { return columns[i]->Options().Contains(coVisible); }
};

}  // namespace

TEST(LazyTreeHeaderPopup, ChoosingEntriesHidesAndShowsColumns) {
  MenuTree t;
  std::vector<std::pair<TColumnIndex, bool>> changes;
  t.menu.OnColumnChange = [&](TBaseLazyTree*, TColumnIndex c, bool v) { changes.push_back({c, v}); };
  t.Choose(2);
  ASSERT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(t.shown[0].Items, (std::vector<std::string>{"C0", "C1", "C2"}));
  EXPECT_EQ(t.shown[0].Checked, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(t.shown[0].Enabled, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(t.Visible(1));
  t.Choose(1);
  EXPECT_FALSE(t.Visible(0));
  // Only C2 is left: its entry cannot be chosen.
  EXPECT_EQ(t.shown[1].Checked, (std::vector<bool>{true, false, true}));
  t.Choose(3);
  EXPECT_EQ(t.shown[2].Enabled, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(t.Visible(2));
  // Choosing a hidden column's entry shows it again.
  t.Choose(2);
  EXPECT_TRUE(t.Visible(1));
  EXPECT_EQ(changes, (std::vector<std::pair<TColumnIndex, bool>>{{1, false}, {0, false}, {1, true}}));
  // Closing the menu changes nothing.
  t.Choose(0);
  EXPECT_TRUE(t.Visible(1));
}

TEST(LazyTreeHeaderPopup, LastVisibleColumnUnlessAllowedOrHidden) {
  MenuTree t;
  for (int i : {0, 1}) t.columns[i]->SetOptions(t.columns[i]->Options() - TLTColumnOptions{coVisible});
  t.menu.Options.Include(poAllowHideAll);
  t.Choose(3);
  EXPECT_EQ(t.shown[0].Enabled, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(t.Visible(2));

  MenuTree u;
  for (int i : {0, 1}) u.columns[i]->SetOptions(u.columns[i]->Options() - TLTColumnOptions{coVisible});
  // Without an entry for the one visible column nothing is disabled.
  u.menu.OnAddHeaderPopupItem = [](TBaseLazyTree*, TColumnIndex c, TAddPopupItemType& cmd) {
    if (c == 2) cmd = apHidden;
    if (c == 0) cmd = apDisabled;
  };
  u.Choose(0);
  EXPECT_EQ(u.shown[0].Items, (std::vector<std::string>{"C0", "C1"}));
  EXPECT_EQ(u.shown[0].Enabled, (std::vector<bool>{false, true}));
}

TEST(LazyTreeHeaderPopup, OrderAndTheFitEntry) {
  MenuTree t;
  t.columns[2]->SetPosition(0);  // display order 2 0 1
  t.Choose(0);
  EXPECT_EQ(t.shown[0].Items, (std::vector<std::string>{"C2", "C0", "C1"}));
  t.menu.Options.Include(poOriginalOrder);
  t.menu.Options.Include(poResizeToFitItem);
  t.Choose(0);
  EXPECT_EQ(t.shown[1].Items,
            (std::vector<std::string>{"&Resize All Columns To Fit", "-", "C0", "C1", "C2"}));
  EXPECT_EQ(t.menu.Items(0)->Name, "LT_ResizeToFitMenuItem");
  // The fit entry sets every resizable column to the width of its content.
  std::vector<TColumnIndex> fitted;
  t.tree.Header().OnAfterAutoFitColumn = [&](TLTHeader*, TColumnIndex c) { fitted.push_back(c); };
  t.columns[0]->SetOptions(t.columns[0]->Options() - TLTColumnOptions{coResizable});
  t.Choose(1);
  EXPECT_EQ(fitted, (std::vector<TColumnIndex>{2, 1}));

  MenuTree none(0);
  none.menu.Options.Include(poResizeToFitItem);
  none.Choose(0);
  EXPECT_EQ(none.shown[0].Items, (std::vector<std::string>{"&Resize All Columns To Fit", "-"}));
}
