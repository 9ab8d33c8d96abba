/*
 * Tests the multi-column drop-down and its helpers. These are the item and column lists, the
 * row-height and column-width arithmetic in the dropdown namespace, and the editor itself. The
 * editor completes typed text from a lookup column, shows its items in a grid list and copies its
 * settings by Assign. The fixture adds three columns and three items and calls EndUpdate, which is
 * what makes items searchable by typing. Grid row 0 is the header, so item i sits in row i + 1.
 */
#include <gtest/gtest.h>

#include "controls/editors/multi_column_dropdown.h"
#include "editor_fixtures.h"

namespace {

using editor_test::ShownEditor;

TEST(DropDownColumns, ItemsCopyAndLookupInAColumnComparesCase) {
  TDropDownItems items;
  // IndexInColumn compares whole texts with case; an item with no line for the requested column is
  // passed over rather than failing.
  items.Add()->SetText({"a"});  // too few lines for column 1
  items.Add()->SetText({"b", "X"});
  items.Add()->SetText({"c", "x"});
  items.Items(2)->ImageIndex = 4;
  EXPECT_EQ(items.IndexInColumn(1, "x"), 2);
  EXPECT_EQ(items.IndexInColumn(1, "X"), 1);
  EXPECT_EQ(items.IndexInColumn(1, ""), -1);
  // Assign copies every item, with its texts and ImageIndex, into new objects rather than sharing
  // them.
  TDropDownItems copy;
  copy.Assign(items);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.Items(2)->Text(), (std::vector<std::string>{"c", "x"}));
  EXPECT_EQ(copy.Items(2)->ImageIndex, 4);
  EXPECT_NE(copy.Items(2), items.Items(2));
}

TEST(DropDownColumns, WholeRowHeightsAndFittedWidths) {
  // The numbers fit whole rows under a limit: (200 − 25 − 2) / 22 = 7 rows, and 7 × 22 + 25 + 2 =
  // 181; with 6 instead of 2 it is still 7 rows, giving 185.
  EXPECT_EQ(dropdown::WholeRowsHeight(200, 0, 25, 22, 2), 181);
  EXPECT_EQ(dropdown::WholeRowsHeight(200, 0, 25, 22, 6), 185);
  EXPECT_EQ(dropdown::WholeRowsHeight(200, 0, 25, 0, 2), 200);  // a row height below 1 counts as 1
  // Widths are scaled to fill the room: three 80s in 300 become 100 each.
  EXPECT_EQ(dropdown::FitColumnWidths({80, 80, 80}, 300), (std::vector<int>{100, 100, 100}));
  // The rounding is carried on: the widths still add up near the room.
  const std::vector<int> odd = dropdown::FitColumnWidths({10, 10, 10, 10, 10, 10, 10}, 100);
  int sum = 0;
  for (int w : odd) sum += w;
  EXPECT_NEAR(sum, 100, 2);
}

TEST(DropDownColumns, WrapRowsTakeTheirTextsHeightAndRowsWithoutItemsStayAt24) {
  // Row 0 is the fixed header; rows 1 and 2 show the two items, and row 3 has none.
  TStringGrid list;
  list.SetColCount(3);  // one column more than defined
  list.SetRowCount(4);  // three data rows, two items
  list.SetColWidths(0, 60);
  TDropDownColumns columns;
  columns.Add()->Wordwrap = true;
  columns.Add()->Wordwrap = true;
  TDropDownItems items;
  items.Add()->SetText({"short"});
  items.Add()->SetText({"one two three four five six seven eight nine ten eleven twelve", ""});
  // Only the wrapped row, whose long text sits in a 60-pixel column, grows; the short row and the
  // row without an item stay at 24.
  dropdown::UpdateListRowHeights(list, columns, items, nullptr);
  EXPECT_EQ(list.RowHeights(1), 24);
  EXPECT_GT(list.RowHeights(2), 40);
  EXPECT_EQ(list.RowHeights(3), 24);
}

struct MultiColumn : ShownEditor<TExMultiColumnDropDown> {
  MultiColumn() {
    for (const char* h : {"Name", "Colour", "Price"}) editor->Columns().Add()->Header = h;
    for (auto lines : {std::vector<std::string>{"Apple", "red", "1"}, {"Apricot", "orange", "2"},
                       {"Banana", "yellow", "3"}})
      editor->Items().Add()->SetText(lines);
    // Items added before EndUpdate reach the lookup list only once it runs, as the runtime-items
    // test shows.
    editor->EndUpdate();
  }
  TExColGrid& List() { return *editor->List(); }
};

TEST_F(MultiColumn, TypingCompletesWithTheFirstEntryAndTakesItsLetterCase) {
  Focus(0);
  // While the key is down, the completion keeps the typed lower-case "a"; on release the text
  // takes the entry's own case, "Apple", with the completed "pple" selected.
  SimKeyDown(editor->Edit(), 'A', 0, U'a');
  EXPECT_EQ(editor->Text(), "apple");  // typed part kept until the key is released
  SimKeyUp(editor->Edit(), 'A');
  EXPECT_EQ(editor->Text(), "Apple");
  EXPECT_EQ(editor->Edit()->SelStart(), 1);
  EXPECT_EQ(editor->Edit()->SelLength(), 4);
  EXPECT_EQ(editor->ItemIndex(), 0);
  SimType(editor->Edit(), "p");
  EXPECT_EQ(editor->Text(), "Apple");
  // Each letter replaces the selected rest: "Ap" still fits "Apple", while "Apr" moves to
  // "Apricot", item 1, with "icot" selected.
  SimType(editor->Edit(), "r");
  EXPECT_EQ(editor->Text(), "Apricot");
  EXPECT_EQ(editor->ItemIndex(), 1);
  EXPECT_EQ(editor->Edit()->SelLength(), 4);
  SimKey(editor->Edit(), VK_BACK);  // removes the completed rest, completes nothing
  EXPECT_EQ(editor->Text(), "Apr");
  SimType(editor->Edit(), "z");
  EXPECT_EQ(editor->Text(), "Aprz");
  SimKey(editor->Edit(), VK_ESCAPE);  // not an entry: cleared
  EXPECT_EQ(editor->Text(), "");
  EXPECT_EQ(editor->ItemIndex(), -1);

  // With MatchCase, lower-case "a" matches no capitalised entry and stays as typed.
  editor->MatchCase = true;
  SimType(editor->Edit(), "a");
  EXPECT_EQ(editor->Text(), "a");
}

TEST_F(MultiColumn, ItemIndexOutsideTheItemsAndRuntimeItemsAfterEndUpdate) {
  editor->SetItemIndex(2);
  EXPECT_EQ(editor->Text(), "Banana");
  // An index past the last item is ignored; -1 clears the text.
  editor->SetItemIndex(5);
  EXPECT_EQ(editor->ItemIndex(), 2);
  editor->SetItemIndex(-1);
  EXPECT_EQ(editor->Text(), "");
  // Cherry is added after EndUpdate, so typing "c" finds nothing until EndUpdate runs again and
  // puts it in the lookup list as item 3.
  editor->Items().Add()->SetText({"Cherry"});
  Focus(0);
  SimType(editor->Edit(), "c");
  EXPECT_EQ(editor->Text(), "c");  // not in the lookup list yet
  editor->SetText("");
  editor->EndUpdate();
  Focus(0);
  SimType(editor->Edit(), "c");
  EXPECT_EQ(editor->Text(), "Cherry");
  EXPECT_EQ(editor->ItemIndex(), 3);
}

TEST_F(MultiColumn, TheOpenListShowsWholeRowsAndColumnsFittedToTheForm) {
  editor->DropDownHeader().SetVisible(false);
  editor->DropDownFooter().SetVisible(false);
  editor->DropDownAutoWidth = false;
  editor->SetDropDownWidth(300);
  Focus(0);
  // With header and footer hidden and a fixed width of 300, the form is 181 pixels high, the same
  // value as the whole-row case above. The three 80-pixel columns are drawn 100 wide, as
  // FitColumnWidths gives, while the columns' own Width stays 80.
  Open();
  EXPECT_EQ(editor->DropDownForm()->Height(), 181);
  EXPECT_EQ(List().ColCount(), 3);
  EXPECT_EQ(List().RowCount(), 4);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(List().ColWidths(c), 100);
    EXPECT_EQ(editor->Columns().Items(c)->Width, 80);
  }
  TBitmap bmp(300, 100);
  List().PaintTo(bmp);  // the header gradient and the rows draw without a fault
}

TEST_F(MultiColumn, TypingInTheOpenListSearchesItAndRestartsAfterAMiss) {
  Focus(0);
  Open();
  // Typing into the open list searches its entries: "b" then "a" finds "Banana" in row 3, and the
  // edit selects "nana" after the two typed letters.
  SimType(&List(), "b");
  SimType(&List(), "a");
  EXPECT_EQ(editor->ItemIndex(), 2);
  EXPECT_EQ(List().Row(), 3);
  EXPECT_EQ(editor->Text(), "Banana");
  EXPECT_EQ(editor->Edit()->SelStart(), 2);
  EXPECT_EQ(editor->Edit()->SelLength(), 4);
  // A miss leaves the text but empties the search, so the next "a" starts over and finds "Apple";
  // the list stays open throughout.
  SimType(&List(), "z");
  EXPECT_EQ(editor->Text(), "Banana");
  EXPECT_EQ(editor->LookupEntry(), "");
  SimType(&List(), "a");  // a new search
  EXPECT_EQ(editor->ItemIndex(), 0);
  EXPECT_EQ(editor->Text(), "Apple");
  EXPECT_TRUE(editor->DroppedDown());
}

TEST_F(MultiColumn, EscapeRestoresTheChoiceAWheelStepWaitsForEnter) {
  editor->SetItemIndex(0);
  Focus(0);
  Open();
  // Arrow keys in the open list choose at once, but Escape puts back the item that was chosen
  // before the list opened.
  SimKey(&List(), VK_DOWN);
  SimKey(&List(), VK_DOWN);
  EXPECT_EQ(editor->ItemIndex(), 2);  // the arrows choose at once
  EXPECT_EQ(editor->Text(), "Banana");
  SimKey(&List(), VK_ESCAPE);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->ItemIndex(), 0);
  EXPECT_EQ(editor->Text(), "Apple");

  Open();
  const TRect r = List().CellRect(0, 1);
  // A wheel step only moves the grid row (row 2, item 1); Enter then makes it the choice.
  SimWheel(&List(), -120, r.Left + 5, r.Top + 5);
  EXPECT_EQ(List().Row(), 2);
  EXPECT_EQ(editor->ItemIndex(), 0);  // not yet chosen
  SimKey(&List(), VK_RETURN);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->ItemIndex(), 1);
  EXPECT_EQ(editor->Text(), "Apricot");
}

TEST_F(MultiColumn, StylesSetHeaderAndLineColoursAndACopyTakesItemsAndColumns) {
  editor->SetComponentStyle(tsOffice2010Blue);
  EXPECT_EQ(editor->HeaderColor, RGB(205, 219, 237));
  EXPECT_EQ(editor->HeaderColorTo, clNone);
  EXPECT_EQ(editor->SelectionColor(), RGB(255, 208, 108));
  EXPECT_EQ(editor->LineColor, RGB(207, 221, 238));
  editor->SetComponentStyle(tsWindowsXP);
  EXPECT_EQ(editor->LineColor, RGB(192, 192, 192));
  EXPECT_EQ(editor->FixedLineColor, clBlack);
  EXPECT_EQ(editor->SelectionColor(), clHighlight);
  editor->SetComponentStyle(tsCustom);
  EXPECT_EQ(editor->LineColor, RGB(192, 192, 192));
  Focus(0);
  Open();
  TBitmap bmp(240, 100);
  editor->List()->PaintTo(bmp);  // a header filled with one colour

  // Assign copies items, columns, lookup column and ItemIndex but not the text, so the copy has
  // item 2 chosen and an empty text.
  TExMultiColumnDropDown copy(&form);
  editor->SetLookupColumn(1);
  editor->SetItemIndex(2);
  copy.Assign(editor);
  EXPECT_EQ(copy.Items().Count(), 3);
  EXPECT_EQ(copy.Columns().Items(2)->Header, "Price");
  EXPECT_EQ(copy.LookupColumn(), 1);
  EXPECT_EQ(copy.ItemIndex(), 2);
  EXPECT_EQ(copy.Text(), "");  // the text is not copied
}

TEST_F(MultiColumn, AClickOnADataRowChoosesItAndFiresOnSelect) {
  int selects = 0;
  editor->OnSelect = [&](TObject*) { ++selects; };
  Focus(0);
  Open();
  // Cell column 1, row 3 lies in item 2's row, since row 0 is the header.
  const TRect r = List().CellRect(1, 3);
  SimClick(&List(), r.Left + 5, r.Top + 5);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->ItemIndex(), 2);
  EXPECT_EQ(editor->Text(), "Banana");
  EXPECT_EQ(selects, 1);
}

}  // namespace
