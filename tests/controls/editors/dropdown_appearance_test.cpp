/*
 * Checks the appearance classes of the drop-down's header and footer strips and of its buttons,
 * plus the TDbgList helper. It covers default values, which setters fire the change callbacks, how
 * Assign copies between instances while ignoring sources of another class, and the messages thrown
 * for bad list indexes.
 */
#include "controls/editors/dropdown_appearance.h"

#include <gtest/gtest.h>

namespace {

TEST(StripAppearance, DefaultsAndNotifications) {
  THeaderAppearance h(nullptr);
  TFooterAppearance f(nullptr);
  EXPECT_TRUE(h.Visible());
  EXPECT_EQ(h.Height, 22);
  EXPECT_EQ(h.BorderWidth, 1);
  EXPECT_EQ(h.Color, clSilver);
  EXPECT_EQ(h.ColorTo, clWhite);
  EXPECT_EQ(h.Font().Name(), "Tahoma");
  EXPECT_TRUE(f.SizeGrip);
  EXPECT_EQ(h.ButtonAlignment, baRight);

  // Setters notify only on a real change. SetVisible(true) on a visible strip fires nothing, while
  // SetVisible(false) fires once. Height is a plain field and never notifies.
  int changes = 0, buttonChanges = 0;
  h.FOnChange = [&](TObject*) { ++changes; };
  h.FOnButtonsChanged = [&](TObject*) { ++buttonChanges; };
  h.Height = 40;  // a plain field
  h.SetVisible(true);
  EXPECT_EQ(changes, 0);
  h.SetVisible(false);
  EXPECT_EQ(changes, 1);

  // The caption, enabled and width setters each fire FOnButtonsChanged, giving 3 calls. Height,
  // ImageIndex and setting the same caption again fire nothing.
  THeaderButton* b = h.Buttons().Add();  // adding notifies nobody
  EXPECT_EQ(buttonChanges, 0);
  b->SetCaption("A");
  b->SetEnabled(false);
  b->SetWidth(30);
  EXPECT_EQ(buttonChanges, 3);
  b->SetHeight(12);
  b->ImageIndex = 3;
  b->SetCaption("A");
  EXPECT_EQ(buttonChanges, 3);
}

TEST(StripAppearance, AssignCopiesOnlyFromItsOwnClass) {
  THeaderAppearance src(nullptr), dst(nullptr);
  src.Caption = "Title";
  src.Color = clRed;
  src.Height = 30;
  src.SetVisible(false);
  src.Buttons().Add()->SetCaption("OK");
  int changes = 0;
  dst.FOnChange = [&](TObject*) { ++changes; };
  // Assign copies the fields directly, so only the change of Visible reaches FOnChange. The button
  // collection is copied along with its captions.
  dst.Assign(&src);
  EXPECT_EQ(dst.Caption, "Title");
  EXPECT_EQ(dst.Color, clRed);
  EXPECT_EQ(dst.Height, 30);
  EXPECT_FALSE(dst.Visible());
  EXPECT_EQ(changes, 1);  // through the Visible setter only
  ASSERT_EQ(dst.Buttons().Count(), 1);
  EXPECT_EQ(dst.Buttons().Items(0)->Caption(), "OK");

  TFooterAppearance footer(nullptr);
  footer.Caption = "Footer";
  // A header given a footer as source keeps its own values through both Assign and AssignColors.
  THeaderAppearance untouched(nullptr);
  untouched.Assign(&footer);
  untouched.AssignColors(&footer);
  EXPECT_EQ(untouched.Caption, "");
  EXPECT_TRUE(untouched.Visible());

  // Between two footers, AssignColors copies BorderColor but leaves Caption alone.
  TFooterAppearance colors(nullptr);
  footer.BorderColor = clGreen;
  colors.AssignColors(&footer);
  EXPECT_EQ(colors.BorderColor, clGreen);
  EXPECT_EQ(colors.Caption, "");
}

// The checked colours default to the down colours. Setting clNone fires nothing here, while
// setting red and the checked border colour fire one change each.
TEST(ButtonAppearance, DefaultsSettersAndAssign) {
  TExButtonAppearance a;
  EXPECT_EQ(a.ColorChecked(), RGB(202, 216, 245));
  EXPECT_EQ(a.ColorCheckedTo(), RGB(160, 189, 249));
  EXPECT_EQ(a.ColorChecked(), a.ColorDown());
  EXPECT_EQ(a.BorderColorChecked(), clBlue);
  int changes = 0;
  a.OnChange = [&](TObject*) { ++changes; };
  a.SetColor(clNone);
  EXPECT_EQ(changes, 0);
  a.SetColor(clRed);
  a.SetBorderColorChecked(clGreen);
  EXPECT_EQ(changes, 2);

  TExButtonAppearance b;
  b.Font().SetName("Courier");
  int bChanges = 0;
  b.OnChange = [&](TObject*) { ++bChanges; };
  // Assign fires one change per value that differs and leaves the target's font untouched, so
  // "Courier" survives. A source of another class changes nothing.
  b.Assign(&a);
  EXPECT_EQ(b.Color(), clRed);
  EXPECT_EQ(b.BorderColorChecked(), clGreen);
  EXPECT_EQ(bChanges, 2);  // one per changed value
  EXPECT_EQ(b.Font().Name(), "Courier");
  THeaderAppearance other(nullptr);
  b.Assign(&other);
  EXPECT_EQ(b.Color(), clRed);
}

// Reading or writing at index Count throws a std::exception whose message names read or write
// access. AssignList replaces the target's contents, so the earlier 9 is gone and Count is 2.
TEST(DbgList, NamesBadIndexes) {
  TDbgList<int> l;
  l.Add(1);
  l.Add(2);
  EXPECT_EQ(l.GetItemsEx(1), 2);
  try {
    l.GetItemsEx(2);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Index out of bounds in list read access");
  }
  try {
    l.SetItemsEx(2, 5);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Index out of bounds in list write access");
  }
  TDbgList<int> copy;
  copy.Add(9);
  copy.AssignList(l);
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.GetItemsEx(0), 1);
}

}  // namespace
