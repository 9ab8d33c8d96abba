/*
 * TGridUnitEditBtn starts hidden, disabled and out of the tab order until the grid shows it. The
 * keys that leave the cell first commit the value and unit through cell_editors::Commit. The key
 * then advances, moves by Tab or goes to the grid's DoneInplaceEdit. Every other key goes to the
 * unit edit itself.
 */
#include "controls/grid_cell_editors/grid_unit_edit_btn.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid_cell_editors/cell_editor_steps.h"
#include "controls/grid_cell_editors/grid_edit_btn.h"

TGridUnitEditBtn::TGridUnitEditBtn(TExStringGrid* AOwner) : TEsgUnitEditBtn(AOwner), FGrid(AOwner) {
  SetVisible(false);
  SetEnabled(false);
  SetTabStop(false);
  SetBorderStyle(bsNone);
  SetButtonCaption("...");
  OnClickBtn = [this](TObject* Sender) { GridButtonClick(Sender); };
  Edit()->OnWantsTab = [this](TObject*) { return HandleWantSpecialKey(VK_TAB); };
}

void TGridUnitEditBtn::GridButtonClick(TObject*) {
  // The text becomes whatever DoEllipsClick returns for the current text.
  SetText(FGrid->DoEllipsClick(Text()));
  SelectAll();
  Invalidate();
}

void TGridUnitEditBtn::HandleExit() {
  if (cell_editors::ExitEndsEdit(*FGrid, *this)) FGrid->HideInplaceEdit();
}

void TGridUnitEditBtn::EditExit() {
  TEsgUnitEditBtn::EditExit();
  HandleExit();
}

bool TGridUnitEditBtn::HandleWantSpecialKey(uint16_t Key) const {
  if (Key == VK_RETURN || Key == VK_ESCAPE) return true;
  return Key == VK_TAB && FGrid->Options().Contains(goTabs);
}

void TGridUnitEditBtn::HandleCharMessage(TKeyChar& Key) {
  if (Key == 13) {
    Key = 0;
    return;
  }
  // Enter is dropped; other characters pass the grid's kind filter and reach the unit edit only if
  // not cleared to 0.
  GridKindCharFilter(*this, *FGrid, Key);
  if (Key != 0) TEsgUnitEditBtn::HandleCharMessage(Key);
}

void TGridUnitEditBtn::TypeStartChar(TKeyChar Ch) {
  TKeyChar k = Ch;
  HandleCharMessage(k);
  // A control character, or one the filters cleared to 0, types nothing; otherwise the character
  // replaces the whole text.
  if (k < 32) return;
  Edit()->SelectAll();
  Edit()->TypeText(Utf16ToUtf8(std::u16string(1, char16_t(k))));
}

void TGridUnitEditBtn::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  TExStringGrid& g = *FGrid;
  const bool leave = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                     Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
  if (!leave) {
    TEsgUnitEditBtn::HandleKeyDown(Key, Shift);
    return;
  }
  // Escape, Page Up and Page Down skip the commit.
  if (Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
    std::string shown;
    if (!cell_editors::Commit(g, TextAndUnit(), shown)) {
      // The cell's text stays in the editor; the key goes on to the edit.
      SetText(g.CurrentCell());
      return;
    }
    // After a commit the editor shows the cell's stored text, split back into value and unit.
    SetTextAndUnit(g.CurrentCell());
  }
  if (Key == VK_RETURN && g.Navigation().AdvanceOnEnter()) {
    cell_editors::EndEdit(g);
    Key = 0;
    const bool autoEdit = g.Navigation().AdvanceAutoEdit();
    g.AdvanceToNextCell(g.Col(), g.Row(), false, autoEdit, true, false, autoEdit);
    return;
  }
  if (Key == VK_TAB && g.Options().Contains(goTabs)) {
    cell_editors::TabMove(g, Shift);
    Key = 0;
    return;
  }
  if (Key == VK_ESCAPE) {
    // The write-back then stores the cell's own text again.
    SetUnitID("");
    SetText(g.CurrentCell());
  }
  // The remaining cases reach the grid's DoneInplaceEdit and are consumed: Escape, the page keys,
  // Tab without goTabs, Enter without advance, and Up or Down.
  g.DoneInplaceEdit(Key, Shift);
  Key = 0;
}
