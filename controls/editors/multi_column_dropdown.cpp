/*
 * Drops down a grid of columns for choosing an item, with grid row = item index + 1.
 * BeforeDropDown saves the item index and wires the grid's select events. DoShowDropDown scrolls
 * the current row into view. DoHideDropDown restores the saved index on cancel, or takes the grid
 * row when the grid confirms it. Row-moving keys stay with the grid. Typed characters jump to a
 * matching row instead of reaching the edit.
 */
#include "controls/editors/multi_column_dropdown.h"

#include <algorithm>

TExMultiColumnDropDown::TExMultiColumnDropDown(TWinControl* AParent) : TExColumnsDropDown(AParent) {
  CreateDropDownForm();
}

void TExMultiColumnDropDown::CreateDropDownForm() {
  // This calls TExCustomDropDown's setup directly, skipping TExColumnsDropDown's.
  TExCustomDropDown::CreateDropDownForm();
  if (!DropDownForm() || FExColGrid) return;
  FExColGrid = new TExColGrid(DropDownForm()->Client());
  FExColGrid->SetDropDown(this);
  FExColGrid->SetBounds(0, 0, FExColGrid->Width(), 180);
  FExColGrid->SetColor(DropDownColor());
  FExColGrid->SetTabStop(true);
  // The grid's key-ups go to the editor, except the row-moving keys that ListKey keeps in the
  // grid.
  FExColGrid->OnKeyUp = [this](TObject*, uint16_t& key, TShiftState shift) { ForwardKeyUp(key, shift); };
  SetControl(FExColGrid);
  SetFocusControl(FExColGrid);
}

void TExMultiColumnDropDown::BeforeDropDown() {
  TExCustomDropDown::BeforeDropDown();
  DropDownForm()->CancelOnDeActivate = false;
  // FShowing stays set until DoShowDropDown ends, so ListSelectCell ignores the row moves made
  // while the form opens.
  FShowing = true;
  if (FExColGrid) {
    TExColGrid& list = *FExColGrid;
    list.UpdateFromDropDown(this);
    list.SetOptions(list.Options() + goThumbTracking);
    list.SetColor(DropDownColor());
    list.OnSelectCell = [this](TCustomGrid*, int, int row, bool&) { ListSelectCell(row); };
    list.OnSelect = [this](TObject*) { ListSelect(); };
    // For example, index -1 with one fixed row selects row 1, and index 3 selects row 4.
    if (list.RowCount() > list.FixedRows()) list.SetRow(std::max(FItemIndex + 1, list.FixedRows()));
  }
  // This index is restored if the drop-down closes cancelled.
  FOldItemIndex = FItemIndex;
}

void TExMultiColumnDropDown::DoShowDropDown() {
  TExCustomDropDown::DoShowDropDown();
  if (DroppedDown() && FExColGrid) {
    FitColumns();
    TExColGrid& list = *FExColGrid;
    if (list.RowCount() > 1) {
      const int row = FItemIndex < 0 ? 1 : FItemIndex + 1;
      list.SetRow(row);
      const TRect cell = list.CellRect(0, row);
      // A zero-sized cell means the row is off-screen, so the grid scrolls to make it the last
      // visible row. For example, row 20 with 8 visible rows gives top row 13.
      if (cell.Width() <= 0 || cell.Height() <= 0) list.SetTopRow(std::max(1, row - list.VisibleRowCount() + 1));
    }
  }
  FShowing = false;
}

void TExMultiColumnDropDown::DoHideDropDown(bool CancelChanges) {
  if (!DropDownForm() || !DropDownForm()->Visible() || !FExColGrid) {
    TExCustomDropDown::DoHideDropDown(CancelChanges);
    return;
  }
  const bool confirmed = FExColGrid->Input.ConfirmSelection;
  TExCustomDropDown::DoHideDropDown(CancelChanges);
  // Without cancel or confirmation, the index already set by ListSelectCell stands.
  if (CancelChanges) SetItemIndex(FOldItemIndex);
  else if (confirmed) SetItemIndex(FExColGrid->Row() - 1);
  FOldItemIndex = FItemIndex;
}

void TExMultiColumnDropDown::ListSelectCell(int ARow) {
  // Rows reached by the mouse wheel, or while the form opens, do not change the item index.
  if (FExColGrid->Input.MouseWheelSelection || FShowing) return;
  SetItemIndex(ARow - 1);
}

void TExMultiColumnDropDown::ListSelect() {
  if (FExColGrid->Input.ConfirmSelection) SetItemIndex(FExColGrid->Row() - 1);
  HideDropDown(false);
  if (OnSelect) OnSelect(this);
}

// ---- keys of the open list ------------------------------------------------------

namespace {

bool ListKey(uint16_t Key, TShiftState Shift) {
  // Page Up, Page Down, Up and Down without Alt move the grid's row and are not passed to the
  // editor.
  return !(Shift & ssAlt) && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN);
}

}  // namespace

void TExMultiColumnDropDown::ForwardFormKeyDown(uint16_t& Key, TShiftState Shift) {
  if (ListKey(Key, Shift)) return;
  TExCustomDropDown::ForwardFormKeyDown(Key, Shift);
}

void TExMultiColumnDropDown::ForwardKeyUp(uint16_t& Key, TShiftState Shift) {
  if (ListKey(Key, Shift)) return;
  HandleKeyUp(Key, Shift);
}

void TExMultiColumnDropDown::ForwardChar(TKeyChar& Key) {
  const TKeyChar ch = Key;
  Key = 0;  // never typed into the edit
  // Enter, Escape, a missing grid or an editing grid clear the lookup text and select nothing.
  if (ch == 13 || ch == 27 || !FExColGrid || FExColGrid->Options().Contains(goEditing)) {
    FLookupEntry.clear();
    return;
  }
  const int found = SearchInList(ch);
  if (found == -1) {
    FLookupEntry.clear();
    return;
  }
  TExColGrid& list = *FExColGrid;
  // The item index found becomes a grid row by adding the fixed rows: item 2 with one fixed row is
  // row 3.
  const int row = found + list.FixedRows();
  if (row >= list.RowCount()) return;
  // The grid scrolls only when the row lies outside the visible window.
  if (row > list.TopRow() + list.VisibleRowCount() || row < list.TopRow()) list.SetTopRow(row);
  list.SetRow(row);
  list.SetCol(0);
  SelectAfterEntry();
}
