// The system tree view and its context menu, used with real clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/input_sim.h"
#include "platform/ui/ui.h"

namespace {

// Builds a shown, activated form whose tree fills it, with root holding a (which has the child a1)
// and b; root is expanded while a stays closed. The popup menu is Copy, a separator and Paste,
// whose clicks append to chosen; each change appends the new item's text, or "(none)", to changes
// and the tree's Selected() to selectedInChange.
struct TreeForm : TForm {
  TreeForm() {
    SetBounds(0, 0, 300, 300);
    tree = new TTreeView(this);
    tree->SetBounds(0, 0, 300, 300);
    menu = new TPopupMenu(this);
    copy = menu->Add("Copy", [this](TObject*) { chosen.push_back("Copy"); });
    menu->Add("-");
    paste = menu->Add("Paste", [this](TObject*) { chosen.push_back("Paste"); });
    tree->PopupMenu = menu;
    tree->OnChange = [this](TObject*, TTreeNode* n) {
      changes.push_back(n ? n->Text() : "(none)");
      selectedInChange.push_back(tree->Selected());
    };
    root = tree->AddItem("root");
    a = tree->AddChild(root, "a");
    tree->AddChild(a, "a1");
    b = tree->AddChild(root, "b");
    root->Expand(false);
    Show();
    // Activation and the processed events give the items screen rectangles, which Centre and the
    // simulated clicks depend on.
    SimActivate(Handle());
    ProcessEvents();
  }
  TPoint Centre(TTreeNode* n) const {
    const TRect r = n->DisplayRect(true);
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  TTreeView* tree;
  TPopupMenu* menu;
  TMenuItem *copy, *paste;
  TTreeNode *root, *a, *b;
  std::vector<std::string> chosen, changes;
  std::vector<TTreeNode*> selectedInChange;  // Selected() as the change handler sees it
};

TEST(TreeView, ClicksSelectAndRightClicksOnlyOpenTheMenuWithItsDisabledEntries) {
  TreeForm f;
  EXPECT_TRUE(f.a->DisplayRect(true).Right > 0);
  EXPECT_EQ(f.a->Item(0)->DisplayRect(true).Right, 0);  // inside a closed item
  SimClick(f.tree, f.Centre(f.a).X, f.Centre(f.a).Y);
  EXPECT_EQ(f.tree->Selected(), f.a);
  EXPECT_EQ(f.changes, std::vector<std::string>{"a"});
  // The handler of the change already sees the new selection, also when a
  // click moves it from one item to another.
  SimClick(f.tree, f.Centre(f.root).X, f.Centre(f.root).Y);
  EXPECT_EQ(f.tree->Selected(), f.root);
  EXPECT_EQ(f.selectedInChange, (std::vector<TTreeNode*>{f.a, f.root}));
  SimClick(f.tree, f.Centre(f.a).X, f.Centre(f.a).Y);
  f.changes.clear();

  f.paste->Enabled = false;
  // The hook records the items and their enabled flags and returns the chosen entry counted from
  // 1, so 3 is Paste, 2 the separator and 1 Copy.
  std::vector<plat::PopupMenuCall> calls;
  int answer = 3;  // "Paste", disabled: never runs
  plat::PopupMenuHook hook([&](const plat::PopupMenuCall& c) {
    calls.push_back(c);
    return answer;
  });
  const TPoint pb = f.Centre(f.b);
  SimMouseDown(f.tree, mbRight, pb.X, pb.Y);
  SimMouseUp(f.tree, mbRight, pb.X, pb.Y);
  // The press and release open only one menu, and the later presses alone open it again, so the
  // press is what opens it.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Items, (std::vector<std::string>{"Copy", "-", "Paste"}));
  EXPECT_EQ(calls[0].Enabled, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(f.tree->Selected(), f.a);  // the right click did not move the selection
  answer = 2;                          // the separator
  SimMouseDown(f.tree, mbRight, pb.X, pb.Y);
  answer = 1;
  SimMouseDown(f.tree, mbRight, pb.X, pb.Y);
  // Neither the disabled Paste nor the separator runs anything; only the third opening, answered
  // 1, adds Copy.
  EXPECT_EQ(f.chosen, std::vector<std::string>{"Copy"});
}

TEST(TreeView, DeletingTheSelectedItemWithItsChildrenReportsTheNewSelectionOnce) {
  TreeForm f;
  f.tree->SetSelected(f.a);  // by code: not reported
  EXPECT_TRUE(f.changes.empty());
  EXPECT_EQ(f.tree->ItemCount(), 4);
  // Deleting a removes its child a1 too: the four items root, a, a1 and b become two, and the
  // selection moving off a is reported once.
  f.a->Delete();
  EXPECT_EQ(f.tree->ItemCount(), 2);
  EXPECT_EQ(f.root->Count(), 1);
  EXPECT_EQ(f.root->Item(0)->Text(), "b");
  EXPECT_EQ(f.changes.size(), 1u);
  f.tree->ClearItems();
  EXPECT_EQ(f.tree->GetFirstNode(), nullptr);
  EXPECT_EQ(f.tree->Selected(), nullptr);
}

TEST(TreeView, ItemsShowTheirPictureAndTheTextColourTheOwnerChooses) {
  TreeForm f;
  TImageList images;
  TBitmap red;
  red.SetSize(16, 16);
  red.Canvas().Brush.Color = clRed;
  red.Canvas().FillRect(Rect(0, 0, 16, 16));
  // The list holds one 16 by 16 all-red picture at index 0, given only to b.
  images.Add(red);
  f.tree->Images = &images;
  f.b->SetImageIndex(0);
  EXPECT_EQ(f.b->ImageIndex(), 0);
  f.tree->OnCustomDrawItem = [&](TObject*, TTreeNode* n, TColor& c) {
    if (n == f.a) c = clBlue;
  };
  // Processing events lets the tree repaint with the picture and the custom colour before PaintTo.
  ProcessEvents();
  TBitmap shot;
  f.tree->PaintTo(shot);
  // Counts the pixels of colour c within the row of item n.
  auto count = [&](TTreeNode* n, TColor c) {
    const TRect r = n->DisplayRect(false);
    int k = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) k += shot.Pixel(x, y) == c;
    return k;
  };
  EXPECT_GT(count(f.a, clBlue), 0);
  EXPECT_EQ(count(f.b, clBlue), 0);
  // b's picture has 256 red pixels, so more than 50 shows it was drawn; the blue text appears only
  // in a's row.
  EXPECT_GT(count(f.b, clRed), 50);
  EXPECT_EQ(count(f.a, clRed), 0);
}

}  // namespace
