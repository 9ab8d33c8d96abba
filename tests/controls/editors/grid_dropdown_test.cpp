/*
 * Exercises the grid drop-down editor, whose pop-up list is a column grid filled from Items. It
 * covers keeping the current item on Enter or a click, forgetting a freed image list, searching as
 * the user types, sorting, narrowing to matching rows, the list's events, the list-only style,
 * editing cells in the open list, and choosing from the grid's own rows when Items is off. Item
 * indices count from 0, while list rows count from 1 below the header row. ItemOfRow maps a row
 * back to its item once sorting or narrowing has moved it.
 */
#include <gtest/gtest.h>

#include "controls/editors/grid_dropdown.h"
#include "editor_fixtures.h"

namespace {

using editor_test::ShownEditor;

// Two columns and five items in unsorted order, so item 2, Banana, sits in row 3.
struct GridDropDown : ShownEditor<TCustomExGridDropDown> {
  GridDropDown() {
    for (const char* h : {"Name", "Kind"}) editor->Columns().Add()->Header = h;
    for (auto lines : {std::vector<std::string>{"Cherry", "stone"}, {"Apple", "pome"}, {"Banana", "berry"},
                       {"Blueberry", "berry"}, {"Grape", "berry"}})
      editor->Items().Add()->SetText(lines);
    editor->EndUpdate();
  }
  exgrid::TExColGrid& List() { return *editor->GetGridControl(); }
  // Collects column 0 of every row below the fixed rows, in the order the list now shows them.
  std::vector<std::string> Shown() {
    std::vector<std::string> rows;
    for (int r = List().FixedRows(); r < List().RowCount(); ++r) rows.push_back(List().Cells(0, r));
    return rows;
  }
};

// Both Enter straight away and a click on the current row close the list and keep item 2, Banana.
TEST_F(GridDropDown, EnterAtOnceOrAClickOnTheCurrentRowKeepsTheCurrentItem) {
  for (bool click : {false, true}) {
    editor->SetItemIndex(2);
    Focus(0);
    Open();
    EXPECT_EQ(List().Row(), 3);
    if (click) {
      const TRect r = List().CellRect(0, 3);
      SimClick(&List(), r.Left + 5, r.Top + 5);
    } else {
      SimKey(&List(), VK_RETURN);
    }
    ProcessEvents();
    EXPECT_FALSE(editor->DroppedDown());
    EXPECT_EQ(editor->ItemIndex(), 2) << click;
    EXPECT_EQ(editor->Text(), "Banana") << click;
  }
}

// Deleting an image list after it was assigned clears both the editor's reference and the list's,
// so reopening paints without it.
TEST_F(GridDropDown, AnImageListFreedElsewhereIsForgottenBeforeTheListOpens) {
  auto* images = new TImageList(8, 8);
  TBitmap pic;
  pic.SetSize(8, 8);
  images->Add(pic);
  editor->SetGridImages(images);
  Focus(0);
  Open();
  EXPECT_EQ(List().GridImages, images);
  SimKey(&List(), VK_ESCAPE);
  ProcessEvents();
  delete images;
  EXPECT_EQ(editor->GridImages(), nullptr);
  EXPECT_EQ(List().GridImages, nullptr);
  Open();  // paints the list without the freed pictures
  ProcessEvents();
  EXPECT_TRUE(editor->DroppedDown());
}

// With AutoShowDropDown, typing "b" opens the list and completes to Banana; "l" typed in the list
// then extends the search to Blueberry, item 3.
TEST_F(GridDropDown, TypingInTheEditSearchesAndOpensTheList) {
  editor->AutoShowDropDown = true;
  Focus(0);
  SimType(editor->Edit(), "b");
  ASSERT_TRUE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "Banana");
  EXPECT_EQ(editor->ItemOfRow(List().Row()), 2);
  SimType(&List(), "l");
  EXPECT_EQ(editor->Text(), "Blueberry");
  EXPECT_EQ(editor->ItemIndex(), 3);
}

// A single-column sort reorders the rows alphabetically but keeps Apple current at row 1, and Down
// reaches Banana in row 2, still item 2. The multi-column mode also shows the sort index and sorts
// again on opening, keeping Banana current.
TEST_F(GridDropDown, ASortKeepsTheChosenItemAndEnterReturnsItsIndex) {
  editor->Sorting = gsSingleColumn;
  editor->SetItemIndex(1);  // Apple, row 2 before sorting
  Focus(0);
  Open();
  EXPECT_TRUE(List().SortSettings.Show);
  EXPECT_FALSE(List().SortSettings.IndexShow);
  List().HeaderClickSort(0, 0);  // the header click's sort
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Apple", "Banana", "Blueberry", "Cherry", "Grape"}));
  EXPECT_EQ(List().Row(), 1);
  SimKey(&List(), VK_DOWN);  // Banana, item 2, now in row 2
  EXPECT_EQ(editor->ItemIndex(), 2);
  SimKey(&List(), VK_RETURN);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->ItemIndex(), 2);
  EXPECT_EQ(editor->Text(), "Banana");

  editor->Sorting = gsMultiColumn;
  Open();
  EXPECT_TRUE(List().SortSettings.Show);
  EXPECT_TRUE(List().SortSettings.IndexShow);
  EXPECT_EQ(List().Cells(0, List().Row()), "Banana");  // sorted again at the opening, still current
}

// Narrowing matches anywhere in the first column, ignoring case. "E" keeps every name but Banana,
// and "Er" leaves Cherry and Blueberry. Each Backspace widens by one character. Enter on the
// second narrowed row gives item 3. Taking the focus again drops the filter, giving five rows plus
// the header, six in all.
TEST_F(GridDropDown, NarrowingDownShowsMatchingRowsUntilTheEntryIsDeleted) {
  editor->LookupMethod = lmNarrowDown;
  editor->SetStyle(dsDropDownList);
  Focus(0);
  Open();
  SimType(&List(), "E");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Cherry", "Apple", "Blueberry", "Grape"}));
  SimType(&List(), "r");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Cherry", "Blueberry"}));
  SimKey(&List(), VK_BACK, 0, U'\b');
  EXPECT_EQ(Shown().size(), 4u);
  SimKey(&List(), VK_BACK, 0, U'\b');
  EXPECT_EQ(Shown().size(), 5u);
  SimType(&List(), "rr");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Cherry", "Blueberry"}));
  SimKey(&List(), VK_DOWN);
  SimKey(&List(), VK_RETURN);  // the narrowed row names its item
  ProcessEvents();
  EXPECT_EQ(editor->ItemIndex(), 3);
  EXPECT_EQ(editor->Text(), "Blueberry");
  auto* other = new TEdit(&form);
  other->SetBounds(10, 60, 100, 21);
  // The window is active again once the list has gone, as a window manager
  // makes it (later than the list's own deactivation on an X server).
  ASSERT_TRUE(WaitActive(&form));
  SimClick(other, 5, 5);
  ProcessEvents();
  SimClick(editor->Edit(), 5, 5);
  ProcessEvents();
  EXPECT_EQ(List().RowCount(), 6);  // the filter goes when the editor takes the focus
}

// In both cases "bl" narrows to Blueberry. The first Backspace removes the completed rest, leaving
// "Bl" with one row; the second leaves one letter and two rows; the third empties the text and
// shows all five.
TEST_F(GridDropDown, BackspaceWidensTheNarrowedListOneCharacterAtATime) {
  editor->LookupMethod = lmNarrowDown;  // in the default style, dsDropDown
  using Rows = std::vector<std::string>;
  // Typed in the open list, then typed in the closed editor's edit.
  for (bool inList : {true, false}) {
    editor->SetText("");
    Focus(0);
    TSimTarget target = editor->Edit();
    if (inList) {
      Open();
      target = &List();
    }
    SimType(target, "bl");
    EXPECT_EQ(Shown(), Rows{"Blueberry"}) << inList;
    EXPECT_EQ(editor->Text(), "Blueberry");
    SimKey(target, VK_BACK, 0, U'\b');  // the completed rest goes
    EXPECT_EQ(editor->Text(), "Bl") << inList;
    EXPECT_EQ(Shown(), Rows{"Blueberry"});
    SimKey(target, VK_BACK, 0, U'\b');
    EXPECT_EQ(editor->Text(), inList ? "b" : "B");  // the list's search writes the entry as typed
    EXPECT_EQ(Shown(), (Rows{"Banana", "Blueberry"})) << inList;
    SimKey(target, VK_BACK, 0, U'\b');
    EXPECT_EQ(editor->Text(), "");
    EXPECT_EQ(Shown().size(), 5u) << inList;
    if (inList) {
      SimKey(&List(), VK_ESCAPE);
      ProcessEvents();
    }
  }
}

// Events from the open list arrive with the list as sender: a right click on column 1, row 2 gives
// "right 2,1", and dragging the header border of column 0 by 21 pixels raises sizing for column 0.
TEST_F(GridDropDown, TheOpenListRaisesItsEventsAsTheDropDowns) {
  std::string got;
  editor->OnGridRightClickCell = [&](TObject* Sender, int ARow, int ACol) {
    EXPECT_EQ(Sender, &List());
    got += "right " + std::to_string(ARow) + "," + std::to_string(ACol) + " ";
  };
  int draws = 0;
  editor->OnGridCustomCellDraw = [&](TObject*, TCanvas&, int, int, TGridDrawState, TRect, bool) { ++draws; };
  editor->ColumnSizing = true;
  editor->OnGridColumnSizing = [&](TObject*, int ACol, int) { got += "sizing " + std::to_string(ACol) + " "; };
  Focus(0);
  Open();
  // The list follows a dragged thumb.
  EXPECT_TRUE(List().Options().Contains(goThumbTracking));
  // On an X server the list paints once its window is exposed, a round trip
  // after it opened.
  ASSERT_TRUE(WaitExposed(&List()));
  draws = 0;
  List().Repaint();
  EXPECT_GT(draws, 0);
  const TRect cell = List().CellRect(1, 2);
  SimMouseDown(&List(), mbRight, cell.Left + 5, cell.Top + 5);
  SimMouseUp(&List(), mbRight, cell.Left + 5, cell.Top + 5);
  EXPECT_EQ(got, "right 2,1 ");
  // Dragging the border of the first column in the header sizes it.
  got.clear();
  const TRect head = List().CellRect(0, 0);
  SimMouseMove(&List(), head.Right - 1, head.Top + 5);
  SimMouseDown(&List(), mbLeft, head.Right - 1, head.Top + 5);
  SimMouseMove(&List(), head.Right + 20, head.Top + 5, ssLeft);
  SimMouseUp(&List(), mbLeft, head.Right + 20, head.Top + 5);
  EXPECT_NE(got.find("sizing 0"), std::string::npos) << got;
}

TEST_F(GridDropDown, ItsVersionIsTheGridDropDownsOwn) {
  EXPECT_EQ(editor->Version(), "6.0.1.1");
  EXPECT_EQ(editor->GetVersionNr(), 0x06000101u);
}

// The list-only style disables the edit. As the steps show, "l" extends "b" to Blueberry, "c"
// matches no "blc" and starts over at Cherry, "x" matches nothing and leaves Cherry, and "g"
// starts over at Grape. With lmNone typing moves nothing, so item 4 stays in row 5.
TEST_F(GridDropDown, TheListOnlyStyleRestartsItsSearchAndNoneNeverMoves) {
  editor->SetStyle(dsDropDownList);
  EXPECT_FALSE(editor->EditorEnabled());
  Focus(0);
  Open();
  struct Step {
    const char* typed;
    const char* text;
    int item;
  };
  for (const Step& s : {Step{"b", "Banana", 2}, Step{"l", "Blueberry", 3}, Step{"c", "Cherry", 0},
                        Step{"x", "Cherry", 0}, Step{"g", "Grape", 4}}) {
    SimType(&List(), s.typed);
    EXPECT_EQ(editor->Text(), s.text) << s.typed;
    EXPECT_EQ(editor->ItemIndex(), s.item) << s.typed;
    EXPECT_EQ(editor->ItemOfRow(List().Row()), s.item) << s.typed;
  }
  editor->LookupMethod = lmNone;
  SimType(&List(), "a");
  EXPECT_EQ(editor->ItemIndex(), 4);
  EXPECT_EQ(List().Row(), 5);
}

// With an editable list and cell selection, typing in column 0 of row 2 and pressing Enter writes
// "Quince" into item 1's first line, takes it as the text and closes. In column 1, Enter only ends
// the editing and the list stays open.
TEST_F(GridDropDown, EnterInTheEditableListWritesTheCellAndClosesInTheLookupColumn) {
  editor->GridEditable = true;
  editor->RowSelect = false;
  Focus(0);
  Open();
  SimKey(&List(), VK_DOWN);
  SimType(&List(), "Quince");
  ASSERT_TRUE(List().EditorMode());
  SimKey(&List(), VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "Quince");
  EXPECT_EQ(editor->ItemIndex(), 1);
  EXPECT_EQ(editor->Items().Items(1)->Line(0), "Quince");

  Open();  // another column only ends the editing
  SimKey(&List(), VK_RIGHT);
  SimType(&List(), "dry");
  SimKey(&List(), VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_TRUE(editor->DroppedDown());
  EXPECT_FALSE(List().EditorMode());
  EXPECT_EQ(editor->Items().Items(1)->Line(1), "dry");
}

// The Office 2010 Blue style sets the header's second colour to grey 128. Column 1's yellow
// reaches the cell colour event for row 2. A click on a check box added at column 1, row 4 leaves
// the list open, and so does Tab.
TEST_F(GridDropDown, ColumnColoursReachTheCellColourEventAndACheckBoxClickChoosesNothing) {
  editor->SetComponentStyle(tsOffice2010Blue);  // no row of the table here
  EXPECT_EQ(editor->HeaderColorTo, RGB(128, 128, 128));
  EXPECT_EQ(editor->GetVersionNr(), 0x06000101u);
  editor->Columns().Items(1)->Color = clYellow;
  TColor seen = clNone;
  editor->OnGridGetCellColor = [&](TObject*, int ARow, int ACol, TGridDrawState, TBrush& ABrush, TFont&) {
    if (ACol == 1 && ARow == 2) seen = ABrush.Color;
  };
  Focus(0);
  Open();
  TBitmap bmp(200, 150);
  List().PaintTo(bmp);
  EXPECT_EQ(seen, clYellow);

  List().AddCheckBox(1, 4, false, false);
  const TRect box = List().CellRect(1, 4);
  SimClick(&List(), box.Left + 8, box.Top + box.Height() / 2);
  ProcessEvents();
  EXPECT_TRUE(editor->DroppedDown());
  SimKey(&List(), VK_TAB);  // Tab does nothing in the list
  EXPECT_TRUE(editor->DroppedDown());
}

// With UseItems off, the grid's rows 1 to 3 are the choices, numbered from 0: index 3 is refused
// and gives -1, index 0 gives "b", the count is 3, and LookupText matches "C" to "c" in row 2
// regardless of case.
TEST_F(GridDropDown, WithoutItemsTheRowsAreTheChoices) {
  editor->SetUseItems(false);
  editor->Items().Clear();
  exgrid::TExColGrid& list = List();
  list.SetColCount(2);
  list.SetRowCount(4);
  for (int r = 1; r < 4; ++r) list.SetCells(0, r, std::string(1, char('a' + r)));
  editor->SetItemIndex(3);
  EXPECT_EQ(editor->ItemIndex(), -1);
  editor->SetItemIndex(0);
  EXPECT_EQ(editor->Text(), "b");
  EXPECT_EQ(editor->GetItemCount(), 3);
  std::string found;
  int row = -1;
  EXPECT_TRUE(editor->LookupText("C", found, row));
  EXPECT_EQ(found, "c");
  EXPECT_EQ(row, 2);
}

}  // namespace
