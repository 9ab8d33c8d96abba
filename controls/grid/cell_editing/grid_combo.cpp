#include "controls/grid/cell_editing/grid_combo.h"

#include <algorithm>

#include "controls/grid/editing/lookup.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "platform/core/text.h"
#include "platform/ui/combo_completion.h"

TGridCombo::TGridCombo(TExStringGrid* grid) : TEsgComboBox(grid), FGrid(grid) {
  SetVisible(false);
  SetCtl3D(false);
  SetClaimsEditorKeys(true);
  SetTabStop(false);
  // A drop, a middle-click paste or an input method's commit keeps the bound
  // of every paste into the open editor, as in the text editor (Pasting
  // checks the others).
  SetPasteBound(TExStringGrid::kEditorPasteBound);
  // Typed text is completed only from the grid's lookup lists (DoChange).
  plat::SetComboAutoComplete(*this, false);
  OnKeyPress = [this](TObject*, TKeyChar& Key) { HandleKeyPress(Key); };
}

void TGridCombo::SetItems(const std::vector<std::string>& items) {
  const std::string keep = Editable() ? Text() : std::string();
  Items().Clear();
  Items().AddStrings(items);
  SetItemIndex(-1);
  if (Editable()) SetEditText(keep);
}

void TGridCombo::Place(const TRect& r) {
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  SetVisible(true);
  BringToFront();
}

void TGridCombo::SetVisible(bool v) {
  if (!v) SetDroppedDown(false);
  TEsgComboBox::SetVisible(v);
}

void TGridCombo::DblClick() {
  // Closed (and written back) first, so that what the double-click's handler
  // writes into the cell is not overwritten when the editor closes later.
  TExStringGrid* grid = FGrid;
  grid->HideInplaceEdit();
  if (grid->CanFocus()) grid->SetFocus();
  if (grid->OnDblClickCell) grid->OnDblClickCell(grid, grid->Row(), grid->Col());
}

void TGridCombo::TypeStartChar(TKeyChar Ch) {
  const std::string s = Utf16ToUtf8(std::u16string(1, Ch));
  if (Editable()) {
    SetText(s);
    return;
  }
  for (int i = 0; i < Count(); ++i)
    if (UpperCase(Item(i).substr(0, s.size())) == UpperCase(s)) {
      SetItemIndex(i);
      RaiseComboChange(FGrid->RealColIndex(FGrid->Col()), Text());
      return;
    }
}

void TGridCombo::RaiseComboChange(int ACol, const std::string& Selection) {
  const int i = ItemIndex();
  if (FGrid->OnComboChange) FGrid->OnComboChange(FGrid, ACol, FGrid->Row(), i, Selection);
  if (FGrid->OnComboObjectChange) {
    const auto& objects = FGrid->EditState().ComboObjects;
    void* obj = i >= 0 && i < int(objects.size()) ? objects[size_t(i)] : nullptr;
    FGrid->OnComboObjectChange(FGrid, ACol, FGrid->Row(), i, Selection, obj);
  }
}

bool TGridCombo::Commit(uint16_t& Key, bool selectAll) {
  if (!Chosen()) return true;  // nothing to write: the cell stays as it is
  FGrid->SetCurrentCell(Text());
  if (!FGrid->ValidateCell(Text())) {
    SetText(FGrid->NewCellText());
    if (Editable()) {
      if (selectAll) SelectAll();
      else SetSelection(int(Utf8ToUtf16(Text()).size()), 0);
    }
    Key = 0;
    return false;
  }
  if (!Editable()) SetItemIndex(IndexOf(FGrid->CurrentCell()));
  else SetText(FGrid->CurrentCell());
  return true;
}

// A paste into the typing field, by key or from its menu: a block of cells
// goes into the cells, and one value loses its line end where the cell holds
// one line; a value past the editors' bound is refused, as in the text editor.
bool TGridCombo::Pasting(std::string& Text) {
  if (!Editable()) return true;
  if (FGrid->EditorPasteShortCut && FGrid->EditorPasteShortCut(Text)) return false;
  return FGrid->EditorPasteFits(Text);
}

// Enter's character stage runs also when the key-down ended the edit and
// spent the key, as the character of a key always follows its key-down.
void TGridCombo::KeyDown(uint16_t& Key, TShiftState Shift) {
  const bool enter = Key == VK_RETURN;
  HandleKeyDown(Key, Shift);
  if (!enter || Key != 0) return;
  TKeyChar ch = 13;
  HandleKeyPress(ch);
}

void TGridCombo::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  WorkMode = Key != VK_BACK && Key != VK_DELETE;
  const bool alt = (Shift & ssAlt) != 0;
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
    const bool always = FGrid->Navigation().AlwaysEdit();
    FGrid->Navigation().SetAlwaysEdit(false);
    if (FGrid->CanFocus()) FGrid->SetFocus();
    FGrid->Navigation().SetAlwaysEdit(always);
    uint16_t k = Key;
    FGrid->EditorKeyToGrid(k, Shift);
    Key = 0;
  };
  if ((Key == VK_UP || Key == VK_DOWN) && !alt && !DroppedDown() && !FGrid->Navigation().ComboGetUpDown()) {
    passToGrid();
    return;
  }
  if (!leave) return;
  if (Key == VK_ESCAPE) {
    // The cell's stored text comes back, with its item.
    const std::string stored = FGrid->CurrentCell();
    SetText(stored);
    if (IndexOf(stored) >= 0) SetItemIndex(IndexOf(stored));
    FGrid->HideInplaceEdit();
    if (FGrid->CanFocus()) FGrid->SetFocus();
    Key = 0;
    return;
  }
  if (Key == VK_RETURN || (!listLike && (Key == VK_UP || Key == VK_DOWN))) {
    if (!Commit(Key, true)) return;
  }
  if (Key == VK_TAB) {
    if (!Commit(Key, false)) return;
    if (FGrid->Options().Contains(goTabs)) {
      passToGrid();
      return;
    }
    // The grid gets the Tab, which moves the focus on.
    FGrid->HideInplaceEdit();
    FGrid->PostKeyDown(VK_TAB, Shift);
    Key = 0;
    return;
  }
  if (listLike) {
    const bool direct = FGrid->MouseActions().DirectComboClose();
    FGrid->MouseActions().SetDirectComboClose(false);
    FGrid->HideInplaceEdit();
    FGrid->MouseActions().SetDirectComboClose(direct);
    if (Key == VK_LEFT || Key == VK_RIGHT) {
      uint16_t k = Key;
      FGrid->EditorKeyToGrid(k, Shift);
    }
    if (Key == VK_PRIOR || Key == VK_NEXT || (Key >= VK_LEFT && Key <= VK_DOWN)) Key = 0;
  } else if (Key == VK_END) {
    return;  // the caret goes to the end
  }
  FGrid->DoneInplaceEdit(Key, Shift);
  if (FGrid->Navigation().AdvanceOnEnter() && FGrid->Navigation().AdvanceAutoEdit()) FGrid->ShowInplaceEdit();
  Key = 0;
}

void TGridCombo::HandleKeyPress(TKeyChar& Key) {
  if (FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Key);
  if (Key == 13 && OnReturnKey) OnReturnKey(this);
  if (Key == 27 || Key == 13 || Key == 9) Key = 0;
}

void TGridCombo::KeyUp(uint16_t&, TShiftState) { DoChange(); }

void TGridCombo::DoChange() {
  if (!WorkMode || !FGrid->Lookup || !Editable()) return;
  const std::u16string text = Utf8ToUtf16(Text());
  const size_t caret = size_t(std::min<int>(SelStart(), int(text.size())));
  if (caret == 0) return;
  const std::u16string typed = text.substr(0, caret);
  std::u16string rest;
  for (int i = 0; i < Count(); ++i)
    if (LookupCompletion(typed, Item(i), FGrid->LookupCaseSensitive, rest)) {
      SetItemIndex(i);
      SetText(Utf16ToUtf8(typed + rest));
      SetSelection(int(typed.size()), int(rest.size()));
      return;
    }
  for (const std::string& s : FGrid->LookupItems)
    if (LookupCompletion(typed, s, FGrid->LookupCaseSensitive, rest)) {
      SetText(Utf16ToUtf8(typed + rest));
      SetSelection(int(typed.size()), int(rest.size()));
      return;
    }
}

void TGridCombo::Change() {
  if (FGrid->OnEditChange) FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
  if (!FGrid->EditCycleOpen()) return;
  const int i = ItemIndex();
  RaiseComboChange(FGrid->RealColIndex(FGrid->Col()), i == -1 ? Text() : Item(i));
  // Typed text is reported once more, with the displayed column and no item.
  if (Editable() && !FPicked && FGrid->OnComboChange)
    FGrid->OnComboChange(FGrid, FGrid->Col(), FGrid->Row(), -1, Text());
  FPicked = false;
}

void TGridCombo::Picked(int) {
  FPicked = true;
  Change();
}

void TGridCombo::Edited() { Change(); }

bool TGridCombo::Wheel(int Delta) {
  int i = ItemIndex();
  if (Delta < 0) {
    if (i < Count() - 1) ++i;
  } else if (i > 0) {
    --i;
  }
  SetItemIndex(i);
  const std::string sel = i >= 0 ? Item(i) : "";
  const int rc = FGrid->RealColIndex(FGrid->Col());
  if (FGrid->OnEditChange) FGrid->OnEditChange(FGrid, rc, FGrid->Row(), sel);
  RaiseComboChange(rc, sel);
  return true;
}

void TGridCombo::SizeDropDownWidth() {
  int w = Width();
  const bool scroll = Count() > DropDownCount();
  for (int i = 0; i < Count(); ++i) {
    const int t = TextWidth(Item(i));
    if (scroll && t > w - 25) w = t + 25;
    if (!scroll && t > w - 5) w = t + 8;
  }
  SetDroppedWidth(w);
}

void TGridCombo::FocusEnter() {
  TEsgComboBox::FocusEnter();
  if (!Editable()) return;
  // The typing field takes the focus with its text selected, so typing
  // replaces it; without EditSelectAll the caret goes after the text.
  if (FGrid->Navigation().EditSelectAll()) SelectAll();
  else SetSelection(int(Utf8ToUtf16(Text()).size()), 0);
}

void TGridCombo::DropDown() {
  TEsgComboBox::DropDown();
  if (FGrid->EditCycleOpen()) FGrid->DoComboDropDown(FGrid->Row(), FGrid->RealColIndex(FGrid->Col()));
}

void TGridCombo::CloseUp() {
  TEsgComboBox::CloseUp();
  if (!FGrid->EditCycleOpen() || !Visible()) return;
  const int rc = FGrid->RealColIndex(FGrid->Col());
  if (FGrid->MouseActions().DirectComboClose() && ItemIndex() >= 0) {
    // The chosen item goes into the cell at once.
    const std::string item = Item(ItemIndex());
    SetText(item);
    RaiseComboChange(rc, item);
    const bool direct = FGrid->MouseActions().DirectEdit();
    FGrid->MouseActions().SetDirectEdit(false);
    FGrid->HideInplaceEdit();
    if (FGrid->CanFocus()) FGrid->SetFocus();
    FGrid->MouseActions().SetDirectEdit(direct);
  }
  FGrid->DoComboCloseUp(FGrid->Row(), rc);
}

void TGridCombo::FocusExit() {
  TEsgComboBox::FocusExit();
  if (FGrid->EditState().FBlockKill || !Visible()) return;
  if (FGrid->LookupHistory && !Text().empty() && IndexOf(Text()) < 0) {
    const std::string t = Text();
    Items().Add(t);
    SetText(t);
  }
  FGrid->HideInplaceEdit();
}
