/*
 * Drives the grid's in-cell combo editor. KeyDown decides which keys end the edit, commits the
 * text through the grid's SetCurrentCell and ValidateCell, and hands navigation keys back to the
 * grid's own KeyDown after hiding the editor. Change and RaiseComboChange report edits and index
 * changes to the grid's OnEditChange and OnComboChange. FKeyIndex holds the index last reported,
 * so a given index change fires once. TypeStartChar seeds the editor with the key that opened it,
 * and Exit hides the editor unless the grid blocks that.
 */
#include "controls/grid/grid_combo.h"

#include "controls/grid/model/cell_text.h"
#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"

TGridCombo::TGridCombo(TExStringGrid* grid) : TInplaceCombo(grid), FGrid(grid) {}

// The key is converted from UTF-16 to UTF-8 so it can be compared with item text. A typing combo
// takes it as its whole text. A pick-only list selects and reports the first item whose start
// matches it, ignoring case, and keeps its selection when nothing matches.
void TGridCombo::TypeStartChar(TKeyChar Ch) {
  const std::string s = Utf16ToUtf8(std::u16string(1, Ch));
  if (Editable()) {
    SetText(s);
    return;
  }
  for (int i = 0; i < Count(); ++i)
    if (UpperCase(Item(i).substr(0, s.size())) == UpperCase(s)) {
      SetItemIndex(i);
      RaiseComboChange();
      return;
    }
}

void TGridCombo::RaiseComboChange() {
  if (FGrid->OnComboChange)
    FGrid->OnComboChange(FGrid, FGrid->RealColIndex(FGrid->Col()), FGrid->Row(), ItemIndex(), Text());
}

void TGridCombo::KeyDown(uint16_t& Key, TShiftState Shift) {
  // WorkMode is cleared for Backspace and Delete and set for every other key.
  WorkMode = Key != VK_BACK && Key != VK_DELETE;
  // The index before the key; Change reports only a move away from it.
  FKeyIndex = ItemIndex();
  const bool alt = (Shift & ssAlt) != 0;
  // A pick-only list, or a typing combo whose list is open, leaves on Left and Right. A closed
  // typing combo leaves instead on paging, End and the vertical arrows. Alt+Down is never a
  // leaving key.
  const bool listLike = !Editable() || DroppedDown();
  bool leave = false;
  if (!(alt && Key == VK_DOWN)) {
    if (listLike)
      leave = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_LEFT || Key == VK_RIGHT;
    else
      leave = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
              Key == VK_END || Key == VK_UP || Key == VK_DOWN;
  }
  // Ends the edit and lets the grid move with the key.
  auto passToGrid = [&] {
    FGrid->HideInplaceEdit();
    if (FGrid->CanFocus()) FGrid->SetFocus();
    uint16_t k = Key;
    FGrid->KeyDown(k, Shift);
    Key = 0;
  };
  // With the list closed and the grid's ComboGetUpDown off, Up and Down move the grid's cursor
  // instead of stepping the items.
  if ((Key == VK_UP || Key == VK_DOWN) && !alt && !DroppedDown() && !FGrid->Navigation().ComboGetUpDown()) {
    passToGrid();
    return;
  }
  if (!leave) return;
  if (Key == VK_ESCAPE) {
    SetText(FGrid->CurrentCell());
    FGrid->HideInplaceEdit();
    if (FGrid->CanFocus()) FGrid->SetFocus();
    Key = 0;
    return;
  }
  // Stores the text in the current cell and validates it. On failure the editor shows the grid's
  // NewCellText, the key is swallowed and false stops KeyDown, so the editor stays open. On
  // success a pick-only list reselects the item that matches the stored text.
  auto commit = [&](bool selectAll) {
    FGrid->SetCurrentCell(Text());
    if (!FGrid->ValidateCell(Text())) {
      SetText(FGrid->NewCellText());
      if (Editable() && selectAll) SelectAll();
      Key = 0;
      return false;
    }
    if (!Editable()) SetItemIndex(IndexOf(FGrid->CurrentCell()));
    else SetText(FGrid->CurrentCell());
    return true;
  };
  if (Key == VK_RETURN || (!listLike && (Key == VK_UP || Key == VK_DOWN))) {
    if (!commit(true)) return;
  }
  // Tab commits only when the grid wants tabs in the editor; with goTabs it then moves the grid as
  // a grid Tab would.
  if (Key == VK_TAB && FGrid->WantsTabInEditor()) {
    if (!commit(false)) return;
    if (FGrid->Options().Contains(goTabs)) {
      passToGrid();
      return;
    }
  }
  if (listLike) {
    FGrid->HideInplaceEdit();
    if (Key == VK_LEFT || Key == VK_RIGHT) {
      uint16_t k = Key;
      FGrid->KeyDown(k, Shift);
    }
    // Left and Right, already handed to the grid above, become 0 before DoneInplaceEdit sees the
    // key.
    if (Key == VK_PRIOR || Key == VK_NEXT || (Key >= VK_LEFT && Key <= VK_DOWN)) Key = 0;
  }
  FGrid->DoneInplaceEdit(Key, Shift);
  Key = 0;
}

void TGridCombo::KeyPress(TKeyChar& Key) {
  if (FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Key);
  // Escape (27), Return (13) and Tab (9) are swallowed after OnKeyPress has seen them, since
  // KeyDown handles those keys.
  if (Key == 27 || Key == 13 || Key == 9) Key = 0;
}

void TGridCombo::Change() {
  if (FGrid->OnEditChange) FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
  if (ItemIndex() != FKeyIndex) {
    FKeyIndex = ItemIndex();
    RaiseComboChange();
  }
}

// -2 lies below any item index, so the first Change after a pick always raises OnComboChange.
void TGridCombo::Picked(int) { FKeyIndex = -2; }

void TGridCombo::Exit() {
  // FBlockKill keeps the editor open when focus leaves, and an editor that is not visible has
  // nothing to hide.
  if (FGrid->EditState().FBlockKill || !Visible()) return;
  FGrid->HideInplaceEdit();
}
