/*
 * Implements a drop-down whose list is a table grid: exgrid::TExColGrid is the grid in the
 * drop-down form, and TCustomExGridDropDown owns it and drives it. Rows come either from the
 * drop-down's Items, copied in by FillFromItems with each data row's item index stored in the
 * object slot of its column 0, or from the grid's own cells. Characters typed in the edit or the
 * list go through EditChar or ForwardChar to SearchInList and SearchEntry, which either find a
 * prefix in the lookup column or narrow the list by filter levels. Each opening runs
 * BeforeDropDown to copy settings and handlers into the grid, then DoShowDropDown to pick and
 * focus the current row. DoHideDropDown then either commits the confirmed row as ItemIndex or
 * restores the index saved at opening.
 */
#include "controls/editors/grid_dropdown.h"

#include <algorithm>
#include <cstdint>

#include "controls/editors/dropdown_drawing.h"
#include "platform/core/free_notice.h"
#include "platform/core/text.h"

using namespace dropdown;

namespace {

// Stores an item index in a cell's object slot as a pointer-sized integer, and TagItem reads it
// back: item 3 is stored as pointer value 3 and read as 3. Header cells hold -1.
void* ItemTag(int Item) { return reinterpret_cast<void*>(static_cast<intptr_t>(Item)); }
int TagItem(void* Tag) { return int(reinterpret_cast<intptr_t>(Tag)); }

// Strips only spaces and tabs from both ends, and an all-blank string gives an empty one: for "
// ab \t", a is 2 and the last non-blank is 3, so the substring is "ab".
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

namespace exgrid {

// ---- the list -------------------------------------------------------------------

TExColGrid::TExColGrid(TWinControl* AParent) : TColumnList<TExStringGrid>(AParent) {
  FixedRowAlways = true;
  // The header row stays fixed when a filter level goes.
  FilterFixedRows = 1;
  // One header row and no fixed columns, so every column holds data.
  SetFixedRows(1);
  SetFixedCols(0);
  // Drops range select so that only one whole row is chosen at a time.
  SetOptions(Options() + goHorzLine + goRowSelect - goRangeSelect);
}

// Points both the typed pointer used here and the base class's pointer at the same drop-down.
void TExColGrid::SetDropDown(TCustomExGridDropDown* ADropDown) {
  FExDropDown = ADropDown;
  FColumnsDropDown = ADropDown;
}

// Runs on every opening, from BeforeDropDown, so changes to the drop-down's settings reach the
// list. A null drop-down changes nothing.
void TExColGrid::UpdateFromDropDown(TCustomExGridDropDown* ADropDown) {
  if (!ADropDown) return;
  SetDropDown(ADropDown);
  TakeLooks(*ADropDown);
  // The column count only grows here; it never drops below the drop-down's column count.
  if (ColCount() < Columns().Count()) SetColCount(Columns().Count());
  // One extra row for the header: 5 items give 6 rows.
  if (ADropDown->UseItems()) SetRowCount(ADropDown->Items().Count() + 1);
  for (int c = 0; c < Columns().Count(); ++c) SetColWidths(c, Columns().Items(c)->Width);
  HoverRow = ADropDown->HoverRow;
  HoverRowColor = ADropDown->HoverRowColor;
  HoverRowColorTo = ADropDown->HoverRowColorTo;
  // A zero or negative row height setting still gives rows 1 pixel high. The header row then gets
  // its own height.
  SetDefaultRowHeight(std::max(1, ADropDown->DropDownRowHeight));
  SetRowHeights(0, HeaderHeight);
  TGridOptions o = Options();
  // Adds or removes each grid option so that it matches the drop-down's flag.
  auto follow = [&o](bool on, TGridOption opt) { o = on ? o + opt : o - opt; };
  follow(ADropDown->ColumnSizing, goColSizing);
  follow(ADropDown->ColumnMoving, goColMoving);
  follow(ADropDown->RowSizing, goRowSizing);
  follow(ADropDown->RowMoving, goRowMoving);
  SetOptions(o);
  // With items only the marked columns are sized; otherwise every column is.
  if (ADropDown->AutoSizeColumns) {
    if (ADropDown->UseItems()) AutoSizeMarkedColumns();
    else TExStringGrid::AutoSizeColumns(true, 4);
  }
  UpdateRowHeights();
}

// Writes headers into row 0 and item i into grid row i+1, tagging column 0 with i so that
// ItemOfRow and RowOfItem can match rows and items after rows move. It does nothing without a
// drop-down.
void TExColGrid::FillFromItems() {
  if (!FExDropDown) return;
  const TDropDownItems& items = FExDropDown->Items();
  const TDropDownColumns& columns = Columns();
  // With no columns the grid keeps the column count it has.
  if (ColCount() != columns.Count() && columns.Count() > 0) SetColCount(columns.Count());
  for (int c = 0; c < columns.Count(); ++c) {
    SetCells(c, 0, columns.Items(c)->Header);
    SetObjectEx(c, 0, ItemTag(-1));
  }
  // An empty item list leaves the row count unchanged.
  if (items.Count() > 0) SetRowCount(FixedRows() + items.Count());
  for (int i = 0; i < items.Count(); ++i) {
    for (int c = 0; c < ColCount(); ++c) SetCells(c, i + 1, items.Items(i)->Line(c));
    SetObjectEx(0, i + 1, ItemTag(i));
  }
}

void TExColGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  // A key the drop-down claims for itself goes no further.
  if (DropDownKey(Key, Shift)) return;
  if (Key == VK_RETURN) {
    // Enter chooses the row; the table's own Enter handling never sees it.
    Key = 0;
    DoSelect();
    return;
  }
  TExStringGrid::KeyDown(Key, Shift);
}

void TExColGrid::KeyPress(TKeyChar& Key) {
  // Enter commits a cell edit when the list is editing one, and it is swallowed in every case.
  if (Key == 13) {
    if (FExDropDown && Options().Contains(goEditing) && EditorMode()) FExDropDown->ListEditedEnter();
    Key = 0;
    return;
  }
  TExStringGrid::KeyPress(Key);
}

void TExColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The grid handles the click first, so its current row and any check box are updated before the
  // choice is made.
  TExStringGrid::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  // A click on a check box toggles it and chooses nothing.
  if (r >= FixedRows() && r < RowCount() && !(c >= 0 && HasCheckBox(c, r))) DoSelect();
}

}  // namespace exgrid

// ---- the drop-down --------------------------------------------------------------

TCustomExGridDropDown::TCustomExGridDropDown(TWinControl* AParent) : TExColumnsDropDown(AParent) {
  // The form and its list are built here, so FExColGrid exists for everything that follows.
  FItems = CreateItems();
  FNavigation.SetHomeEndKey(heFirstLastRow);
  CreateDropDownForm();
  Edit()->OnKeyPress = [this](TObject*, TKeyChar& key) {
    // The character is kept before HandleCharMessage, which may change key, so that EditChar
    // searches with what was typed.
    const TKeyChar ch = key;
    HandleCharMessage(key);
    EditChar(ch);
  };
}

// Detaches the handler, which captures this, so the edit cannot call it after the drop-down is
// gone.
TCustomExGridDropDown::~TCustomExGridDropDown() { Edit()->OnKeyPress = nullptr; }

void TCustomExGridDropDown::SetStyle(TDropDownStyle v) {
  FStyle = v;
  // Only dsDropDown lets the user type in the edit.
  SetEditorEnabled(v == dsDropDown);
}

void TCustomExGridDropDown::SetGridImages(TCustomImageList* v) {
  FGridImages = v;
  // A list freed elsewhere is forgotten before the list grid paints with it.
  if (v) FreeNotification(v, this, [this, v] { if (FGridImages == v) SetGridImages(nullptr); });
  // Passed on only once the list exists.
  if (FExColGrid) FExColGrid->GridImages = v;
}

void TCustomExGridDropDown::Loaded() {
  TExColumnsDropDown::Loaded();
  // Fills the list from items that were loaded with the component.
  if (FExColGrid) FExColGrid->FillFromItems();
}

// ---- rows and items -------------------------------------------------------------

int TCustomExGridDropDown::GetItemCount() const {
  // Counts items, or else the grid's data rows, leaving out the header.
  if (FUseItems) return FItems->Count();
  return FExColGrid ? FExColGrid->RowCount() - FExColGrid->FixedRows() : 0;
}

int TCustomExGridDropDown::ItemOfRow(int ARow) const {
  // A row outside the grid comes back unchanged; a row inside it gives its column 0 tag, so the
  // header row gives -1.
  if (!FExColGrid || ARow < 0 || ARow >= FExColGrid->RowCount()) return ARow;
  return TagItem(FExColGrid->GetObjectEx(0, ARow));
}

int TCustomExGridDropDown::RowOfItem(int AItem) const {
  // Searches by tag rather than by position, so it finds the row where the item now stands; it
  // gives -1 when the item is negative or missing.
  if (!FExColGrid || AItem < 0) return -1;
  for (int r = FExColGrid->FixedRows(); r < FExColGrid->RowCount(); ++r)
    if (TagItem(FExColGrid->GetObjectEx(0, r)) == AItem) return r;
  return -1;
}

void TCustomExGridDropDown::SetItemIndex(int Value) {
  if (FUseItems) {
    TExColumnsDropDown::SetItemIndex(Value);
    return;
  }
  // Before the list exists the index is only stored.
  if (!FExColGrid) {
    FItemIndex = Value;
    return;
  }
  // Without items the value is a data-row index and grid row Value+1 holds it. With 5 rows the
  // data indexes are 0 to 3, so 4 and above are ignored, as is the current index.
  if (Value == FItemIndex || Value >= FExColGrid->RowCount() - 1) return;
  FItemIndex = Value;
  // A negative index or no lookup column clears the text.
  SetText(Value < 0 || FLookupColumn < 0 ? std::string() : FExColGrid->Cells(FLookupColumn, Value + 1));
}

bool TCustomExGridDropDown::LookupText(const std::string& AText, std::string& FoundText, int& Row) {
  FoundText.clear();
  Row = -1;
  if (FUseItems) return LookupInItems(AText, FoundText, Row);
  if (!FExColGrid || FLookupColumn < 0) return false;
  // A row matches when its folded lookup cell begins with the folded text; the first match in grid
  // order wins, and Row is a grid row.
  const std::string key = Fold(AText, CaseSensitive);
  // Empty text matches nothing.
  if (key.empty()) return false;
  exgrid::TExColGrid& list = *FExColGrid;
  for (int r = list.FixedRows(); r < list.RowCount(); ++r) {
    const std::string cell = list.Cells(FLookupColumn, r);
    if (Fold(cell, CaseSensitive).rfind(key, 0) != 0) continue;
    FoundText = cell;
    Row = r;
    return true;
  }
  return false;
}

int TCustomExGridDropDown::SearchInList(TKeyChar Ch) {
  // Returns a row, or -1 when nothing was found or lookup is off.
  if (LookupMethod == lmNone) return -1;
  if (Ch == 8) {
    SearchBackspace(Ch);
    return SearchShortened();
  }
  const std::string ch = Utf8Char(Ch);
  // Tab is searched for again but is not added to the typed entry.
  if (Ch != 9) FLookupEntry += ch;
  const int row = SearchEntry(true);
  if (row != -1 || LookupMethod == lmNarrowDown || FStyle == dsDropDown) return row;
  // The list-only style starts a new search with the character.
  std::string found;
  int at = -1;
  // The new search keeps just this character as its entry, so the next key continues from it.
  if (LookupText(ch, found, at)) {
    FItemIndex = at;
    SetEditText(found);
    FLookupEntry = ch;
    return at;
  }
  // A failed restart ends the search.
  FLookupEntry.clear();
  return -1;
}

int TCustomExGridDropDown::SearchShortened() {
  // What Backspace left of the text is the search (as typed, where the text
  // is no longer than that); it is not completed again, so each Backspace
  // widens the search by one character.
  const std::string text = GetText();
  // Entry "abc" with text "ab" becomes "ab". Text longer than the entry, such as after a click
  // into the middle of the edit, replaces the entry.
  if (Units(text) <= Units(FLookupEntry)) FLookupEntry.erase(ByteAt(FLookupEntry, Units(text)));
  else FLookupEntry = text;
  return SearchEntry(false);
}

int TCustomExGridDropDown::SearchEntry(bool Complete) {
  // Leading and trailing blanks in the entry are ignored.
  const std::string t = Trim(FLookupEntry);
  // Completing writes into the edit and selects, which only the editable style allows.
  const bool completes = Complete && FStyle == dsDropDown;
  if (LookupMethod == lmNarrowDown) {
    if (!FExColGrid) return -1;
    exgrid::TExColGrid& list = *FExColGrid;
    if (t.empty()) {
      // An empty entry shows every row again.
      list.RemoveAllFilters();
      list.LastFilter.clear();
    } else {
      list.FixedRowAlways = true;
      // The list narrows by one filter level per character: the same text again adds none.
      if (t != list.LastFilter) list.NarrowDown(t, FLookupColumn);
      // Completion takes the first data row left after narrowing.
      if (completes && list.RowCount() > list.FixedRows() && FLookupColumn >= 0) {
        SetEditText(list.Cells(FLookupColumn, list.FixedRows()));
        SelectAfterEntry();
      }
    }
    // Gives the first data row even when the filter left no rows.
    return list.FixedRows();
  }
  std::string found;
  int row = -1;
  if (!LookupText(t, found, row)) return -1;
  FItemIndex = row;
  // Without completion, only the index moves; the edit text stays as typed.
  if (Complete) {
    SetEditText(found);
    if (completes) SelectAfterEntry();
  }
  return row;
}

// ---- form -----------------------------------------------------------------------

void TCustomExGridDropDown::CreateDropDownForm() {
  TExCustomDropDown::CreateDropDownForm();
  // The list is created once, whatever number of calls are made.
  if (!DropDownForm() || FExColGrid) return;
  FExColGrid = new exgrid::TExColGrid(DropDownForm()->Client());
  FExColGrid->SetDropDown(this);
  FExColGrid->SetBounds(0, 0, FExColGrid->Width(), 180);
  FExColGrid->SetColor(DropDownColor());
  // Key releases in the list feed the typed search through ForwardKeyUp.
  FExColGrid->OnKeyUp = [this](TObject*, uint16_t& key, TShiftState shift) { ForwardKeyUp(key, shift); };
  SetControl(FExColGrid);
  SetFocusControl(FExColGrid);
}

void TCustomExGridDropDown::BeforeDropDown() {
  // The form stays open when it loses activation while the list is shown.
  DropDownForm()->CancelOnDeActivate = false;
  if (FExColGrid) {
    exgrid::TExColGrid& list = *FExColGrid;
    list.UpdateFromDropDown(this);
    list.SetColor(DropDownColor());
    TSortSettings& ss = list.SortSettings;
    ss.Show = Sorting != gsNone;
    ss.IndexShow = Sorting == gsMultiColumn;
    // The list is moved over again before its first balloon is shown.
    FBalloonInit = false;
    list.GridImages = Images();
    RouteGridEvents();
    // The handlers are set on every opening, so they always call this drop-down.
    list.OnSelect = [this](TObject*) { ListSelect(); };
    list.SearchFooter().Assign(&FSearchFooter);
    list.MouseActions().Assign(&FMouseActions);
    list.Navigation().Assign(&FNavigation);
    list.Bands().Assign(&FBands);
    // Thumb tracking is always on; row select and editing follow their flags.
    TGridOptions o = list.Options() + goThumbTracking;
    o = RowSelect ? o + goRowSelect : o - goRowSelect;
    o = GridEditable ? o + goEditing : o - goEditing;
    list.SetOptions(o);
    // FGridImages is assigned after Images(), so it is the value the list keeps.
    list.GridImages = FGridImages;
    list.OnCanSort = [this](TObject*, int, bool&) { ListCanSort(); };
    list.OnClickSort = [this](TObject*, int) { ListClickSort(); };
    list.OnSelectCell = [this](TCustomGrid*, int, int row, bool&) { ListSelectCell(row); };
    list.SetComponentStyle(GetComponentStyle());
    if (FUseItems) {
      TExCustomDropDown::BeforeDropDown();
      // Rows are rebuilt from the items on every opening, and the chosen item's row becomes
      // current.
      list.SetRowCount(FItems->Count() + 1);
      list.SetFixedRows(1);
      list.FillFromItems();
      const int r = RowOfItem(FItemIndex);
      if (r >= list.FixedRows() && r < list.RowCount()) list.SetRow(r);
    } else {
      std::string found;
      int row = -1;
      // Without items the edit text picks the row, falling back to the first data row.
      if (LookupText(GetText(), found, row)) list.SetRow(row);
      else if (list.RowCount() > list.FixedRows()) list.SetRow(list.FixedRows());
    }
    if (ss.Column >= 0 && ss.Show) {
      list.QSort();
      // The chosen item stays the current row through the sort.
      const int r = FUseItems ? RowOfItem(FItemIndex) : -1;
      if (r >= list.FixedRows()) list.SetRow(r);
    }
  }
  // Saved so that a cancelled drop-down can return to it.
  FOldItemIndex = FItemIndex;
  if (!FUseItems) TExCustomDropDown::BeforeDropDown();
}

void TCustomExGridDropDown::DoShowDropDown() {
  TExCustomDropDown::DoShowDropDown();
  if (!FExColGrid) return;
  exgrid::TExColGrid& list = *FExColGrid;
  if (!FUseItems)
    while (FColumns.Count() < list.ColCount()) FColumns.Add();
  if (!DroppedDown()) return;
  FitColumns();
  // Scrolls only when the list has more rows than fit; then the current row is brought to the top
  // if it is out of view.
  if (list.VisibleRowCount() + list.FixedRows() < list.RowCount()) {
    if (list.Row() > list.TopRow() + list.VisibleRowCount() || list.Row() < list.TopRow()) list.SetTopRow(list.Row());
  }
  // The row the user confirms is the current one from the start.
  FSelRow = list.Row();
  list.SetTabStop(true);
  if (list.CanFocus()) list.SetFocus();
}

void TCustomExGridDropDown::DoHideDropDown(bool CancelChanges) {
  // Runs only while the list is shown, so hiding an already hidden list changes nothing.
  if (DropDownForm() && DropDownForm()->Visible() && FExColGrid) {
    TColListInput& input = FExColGrid->Input;
    if (CancelChanges) SetItemIndex(FOldItemIndex);
    else if (input.ConfirmSelection) SetItemIndex(FUseItems ? ItemOfRow(FSelRow) : FSelRow - FExColGrid->FixedRows());
    FOldItemIndex = FItemIndex;
    // Cleared so that the next hide does not commit again unless the user confirms again.
    input.ConfirmSelection = false;
  }
  TExCustomDropDown::DoHideDropDown(CancelChanges);
}

// ---- choosing -------------------------------------------------------------------

void TCustomExGridDropDown::ListSelectCell(int ARow) {
  FSelRow = ARow;
  // Rolling the mouse wheel only moves the row to confirm; the text and index stay.
  if (FExColGrid->Input.MouseWheelSelection) return;
  if (FUseItems) {
    SetItemIndex(ItemOfRow(ARow));
  } else {
    if (FLookupColumn >= 0 && ARow < FExColGrid->RowCount()) SetText(FExColGrid->Cells(FLookupColumn, ARow));
    SetItemIndex(ARow - FExColGrid->FixedRows());
  }
}

void TCustomExGridDropDown::ListSelect() {
  exgrid::TExColGrid& list = *FExColGrid;
  // Without items the data index is the row less the one header row.
  if (list.Input.ConfirmSelection) SetItemIndex(FUseItems ? ItemOfRow(list.Row()) : list.Row() - 1);
  // An editable list stays open after a choice so that more cells can be edited.
  if (!GridEditable) HideDropDown(false);
  if (OnSelect) OnSelect(this);
}

void TCustomExGridDropDown::ListClickSort() {
  // After a sort click, the current row moves back to the row tagged with FTempItemIndex.
  const int r = RowOfItem(FTempItemIndex);
  if (r >= 0) FExColGrid->SetRow(r);
}

void TCustomExGridDropDown::ListEditedEnter() {
  exgrid::TExColGrid& list = *FExColGrid;
  // Closing the cell editor first puts the edited text into the cell before it is read.
  list.HideInplaceEdit();
  const int row = list.Row();
  if (FUseItems) {
    // The edited row goes back into its item, which the list is filled from.
    const int item = ItemOfRow(row);
    if (item >= 0 && item < FItems->Count()) {
      std::vector<std::string>& lines = FItems->Items(item)->Text();
      // An item with fewer lines than columns is lengthened, so that every column is written back.
      if (int(lines.size()) < list.ColCount()) lines.resize(size_t(list.ColCount()));
      for (int c = 0; c < list.ColCount(); ++c) lines[size_t(c)] = list.Cells(c, row);
      UpdateLookupList();
    }
    // The index is cleared first so that choosing the same item goes through as a change.
    FItemIndex = -1;
    SetItemIndex(item);
  } else {
    if (FLookupColumn >= 0) SetText(list.Cells(FLookupColumn, row));
    SetItemIndex(row - list.FixedRows());
  }
  // An edit in the lookup column ends the drop-down.
  if (list.RealColIndex(list.Col()) == FLookupColumn) HideDropDown(false);
}

// ---- keys -----------------------------------------------------------------------

namespace {

// Page Up and Down, Home, End, Up and Down without Alt move through the list.
bool ListKey(uint16_t Key, TShiftState Shift) {
  return !(Shift & ssAlt) && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME ||
                              Key == VK_UP || Key == VK_DOWN);
}

}  // namespace

void TCustomExGridDropDown::ForwardFormKeyDown(uint16_t& Key, TShiftState Shift) {
  // The list keeps its navigation keys for itself; the grid key handler sees every key.
  if (!ListKey(Key, Shift)) TExCustomDropDown::ForwardFormKeyDown(Key, Shift);
  if (OnGridKeyDown) OnGridKeyDown(this, Key, Shift);
}

void TCustomExGridDropDown::ForwardKeyUp(uint16_t& Key, TShiftState Shift) {
  // Moving through the list ends the typed search.
  if (ListKey(Key, Shift)) FLookupEntry.clear();
  else HandleKeyUp(Key, Shift);
  if (OnGridKeyUp) OnGridKeyUp(this, Key, Shift);
}

void TCustomExGridDropDown::ForwardChar(TKeyChar& Key) {
  const TKeyChar ch = Key;
  const bool editing = FExColGrid && FExColGrid->Options().Contains(goEditing);
  // The editing list types the character into its cell.
  if (!editing) Key = 0;
  // Enter, Escape, an editing list or a missing list end the typed search instead of searching.
  if (ch == 13 || ch == 27 || editing || !FExColGrid) {
    FLookupEntry.clear();
  } else {
    exgrid::TExColGrid& list = *FExColGrid;
    int row = SearchInList(ch);
    // A narrowed list answers with its first data row; the others with an item.
    if (row != -1 && FUseItems && LookupMethod != lmNarrowDown) row += list.FixedRows();
    if (row >= list.FixedRows() && row < list.RowCount()) {
      // Scrolls only when the list has more rows than fit.
      if (list.VisibleRowCount() + list.FixedRows() < list.RowCount()) list.SetTopRow(row);
      list.SetRow(row);
      list.SetCol(0);
      list.RepaintRow(row);
      if (FStyle == dsDropDown && LookupMethod == lmLookup) SelectAfterEntry();
    } else if (LookupMethod != lmNarrowDown) {
      FLookupEntry.clear();
    }
  }
  // The handler gets the original character on a copy, so it cannot undo the swallowing.
  TKeyChar fired = ch;
  if (OnGridKeyPress) OnGridKeyPress(this, fired);
}

void TCustomExGridDropDown::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  // Escape and the keys from VK_PRIOR to VK_DOWN, which include Left and Right, end the typed
  // search when there are items and a lookup column.
  if (FLookupColumn >= 0 && FItems->Count() > 0 && (Key == VK_ESCAPE || (Key >= VK_PRIOR && Key <= VK_DOWN)))
    FLookupEntry.clear();
  // Enter ends a cell edit in an editing list; Shift+Enter passes on.
  if (FExColGrid && FExColGrid->Options().Contains(goEditing) && FExColGrid->EditorMode() && Key == VK_RETURN &&
      !(Shift & ssShift)) {
    ListEditedEnter();
    Key = 0;
    return;
  }
  // Enter in the edit confirms the list's row as a press in the list does.
  if (Key == VK_RETURN && FExColGrid) FExColGrid->Input.ConfirmSelection = true;
  TExColumnsDropDown::HandleKeyDown(Key, Shift);
}

void TCustomExGridDropDown::EditChar(TKeyChar Ch) {
  // Enter, Escape and a disabled edit start no search.
  if (Ch == 13 || Ch == 27 || !EditorEnabled()) return;
  // The edit has already taken the Backspace off its text.
  if (Ch == 8 && LookupMethod != lmNone) SearchShortened();
  else SearchInList(Ch);
  // Typing can open the list when AutoShowDropDown is set.
  if (AutoShowDropDown && !DroppedDown()) ShowDropDown();
}

void TCustomExGridDropDown::HandleEnter() {
  TExColumnsDropDown::HandleEnter();
  if (FExColGrid) {
    // Entering the control shows every row again with no typed search.
    FExColGrid->RemoveAllFilters();
    FExColGrid->LastFilter.clear();
  }
  FLookupEntry.clear();
}

// ---- routed events --------------------------------------------------------------

void TCustomExGridDropDown::RouteGridEvents() {
  exgrid::TExColGrid& list = *FExColGrid;
// Each routed lambda checks the drop-down's handler when the event fires, so a handler assigned
// after opening is still called.
#define KT_ROUTE(ListEvent, DropDownEvent) \
  list.ListEvent = [this](auto&&... a) {   \
    if (DropDownEvent) DropDownEvent(a...); \
  };
  KT_ROUTE(OnColumnSize, OnGridColumnSize)
  KT_ROUTE(OnEndColumnSize, OnGridEndColumnSize)
  KT_ROUTE(OnRowSize, OnGridRowSize)
  KT_ROUTE(OnEndRowSize, OnGridEndRowSize)
  KT_ROUTE(OnRowMovedEx, OnGridRowMoved)
  KT_ROUTE(OnColumnMoved, OnGridColumnMoved)
  KT_ROUTE(OnCellBalloon, OnGridCellBalloon)
  KT_ROUTE(OnGetCellGradient, OnGridGetCellGradient)
  KT_ROUTE(OnGetFloatFormat, OnGridGetFloatFormat)
  KT_ROUTE(OnGetEditorType, OnGridGetEditorType)
  KT_ROUTE(OnGetEditorProp, OnGridGetEditorProp)
  KT_ROUTE(OnCanEditCell, OnGridCanEditCell)
  KT_ROUTE(OnGetDisplText, OnGridGetDiplText)
  KT_ROUTE(OnGetFormat, OnGridGetFormat)
  KT_ROUTE(OnGridHint, OnGridHint)
  KT_ROUTE(OnMouseDown, OnGridMouseDown)
  KT_ROUTE(OnMouseUp, OnGridMouseUp)
  KT_ROUTE(OnScrollHint, OnGridScrollHint)
  KT_ROUTE(OnTopLeftChanged, OnGridTopLeftChanged)
  KT_ROUTE(OnAutoDeleteRow, OnGridDeleteRow)
  KT_ROUTE(OnCanAddRow, OnGridCanAddRow)
  KT_ROUTE(OnCanInsertRow, OnGridCanInsertRow)
  KT_ROUTE(OnCheckBoxClick, OnGridCheckBoxClick)
  KT_ROUTE(OnAnchorEnter, OnGridAnchorEnter)
  KT_ROUTE(OnAnchorExit, OnGridAnchorExit)
  KT_ROUTE(OnAnchorHint, OnGridAnchorHint)
  KT_ROUTE(OnColumnSizing, OnGridColumnSizing)
  KT_ROUTE(OnRowSizing, OnGridRowSizing)
  KT_ROUTE(OnRowMove, OnGridRowMove)
  KT_ROUTE(OnRowMoving, OnGridRowMoving)
  KT_ROUTE(OnColumnMove, OnGridColumnMove)
  KT_ROUTE(OnColumnMoving, OnGridColumnMoving)
  KT_ROUTE(OnRightClickCell, OnGridRightClickCell)
  KT_ROUTE(OnSearchEditChange, OnGridSearchEditChange)
  KT_ROUTE(OnAutoAddRow, OnGridAutoAddRow)
  KT_ROUTE(OnAutoInsertRow, OnGridInsertRow)
  KT_ROUTE(OnAutoInsertCol, OnGridInsertCol)
  KT_ROUTE(OnCanDeleteRow, OnGridCanDeleteRow)
  KT_ROUTE(OnSpinClick, OnGridSpinClick)
  // Without the drop-down's handler the list keeps drawing its cells itself.
  if (OnGridCustomCellDraw) KT_ROUTE(OnCustomCellDraw, OnGridCustomCellDraw)
  if (OnGridCustomCellBkgDraw) KT_ROUTE(OnCustomCellBkgDraw, OnGridCustomCellBkgDraw)
#undef KT_ROUTE
  // A dialog such a handler opens must not close the list.
  auto blocking = [this](const auto& Event) {
    // The flag is set around the call, so the dialog's activation does not close the form; Event
    // refers to a field of this drop-down.
    return [this, &Event](auto&&... a) {
      DropDownForm()->BlockActivate = true;
      if (Event) Event(a...);
      DropDownForm()->BlockActivate = false;
    };
  };
  list.OnButtonClick = blocking(OnGridButtonClick);
  list.OnAnchorClick = blocking(OnGridAnchorClick);
  list.OnEllipsClick = blocking(OnGridEllipsClick);
  list.OnGetAlignment = [this](TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign) {
    // The column's alignment is the default, and the grid's handler can still change it.
    if (ACol >= 0 && ACol < FColumns.Count()) HAlign = FColumns.Items(ACol)->Alignment;
    if (OnGridGetAlignment) OnGridGetAlignment(Sender, ARow, ACol, HAlign, VAlign);
  };
  list.OnGetCellColor = [this](TObject* Sender, int ARow, int ACol, TGridDrawState AState, TBrush& ABrush,
                               TFont& AFont) {
    // The column's color is the default, and the grid's handler can still change it.
    if (ACol >= 0 && ACol < FColumns.Count()) ABrush.Color = FColumns.Items(ACol)->Color;
    if (OnGridGetCellColor) OnGridGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont);
  };
  list.OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
    // Mouse movement over the list marks balloons as set up; each opening clears the mark.
    FBalloonInit = true;
    if (OnGridMouseMove) OnGridMouseMove(Sender, Shift, X, Y);
  };
}
