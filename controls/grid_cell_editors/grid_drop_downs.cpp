/*
 * Implements the grid side that every drop-down wrapper shares. The wrapper constructor hooks the
 * inner edit's Tab query and focus loss to the grid. GridKeyDown decides, key by key, whether the
 * base drop-down handles a key or the editor leaves the cell. A leave key either puts the cell
 * text back (Escape), commits through cell_editors::Commit and then moves, or only closes the
 * editor. A refused commit keeps the editor open and shows the grid's new cell text.
 */
#include "controls/grid_cell_editors/grid_drop_downs.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid_cell_editors/cell_editor_steps.h"

template <class Base>
TGridDropDownWrapper<Base>::TGridDropDownWrapper(TExStringGrid* AOwner)
    : Base(AOwner), TGridDropDownSide(AOwner) {
  this->SetVisible(false);
  this->SetEnabled(false);
  this->SetTabStop(false);
  // The inner edit claims Tab only when the grid wants Tab inside its editor.
  this->Edit()->OnWantsTab = [this](TObject*) { return HandleWantSpecialKey(VK_TAB); };
  // The drop-down's own focus-loss step runs first.
  auto own = this->Edit()->OnExit;
  // own is captured by value, so the replaced handler still runs inside the new one.
  this->Edit()->OnExit = [this, own](TObject* Sender) {
    if (own) own(Sender);
    HandleExit();
  };
}

// The header declares these instantiations extern and the constructor is defined only here, so
// each base used by a wrapper class must be listed.
template class TGridDropDownWrapper<TExTrackBarDropDown>;
template class TGridDropDownWrapper<TExMemoDropDown>;
template class TGridDropDownWrapper<TExCalculatorDropdown>;
template class TGridDropDownWrapper<TExTimePickerDropDown>;
template class TGridDropDownWrapper<TExDetailDropDown>;
template class TGridDropDownWrapper<TExMultiColumnDropDown>;
template class TGridDropDownWrapper<TCustomExGridDropDown>;
template class TGridDropDownWrapper<TExColorPickerDropDown>;
template class TGridDropDownWrapper<TExImagePickerDropDown>;

// Open is ignored here: the same eight keys leave whether or not the list is shown. Home is not
// among them, so it stays with the drop-down.
bool TGridDropDownSide::IsLeaveKey(uint16_t Key, bool) const {
  return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
         Key == VK_END || Key == VK_UP || Key == VK_DOWN;
}

// Tab, Enter and Escape always leave. With the picker closed, Home also leaves, unlike the shared
// set; with it open, all the navigation keys stay with the picker.
bool TGridColorDropDown::IsLeaveKey(uint16_t Key, bool Open) const {
  if (Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE) return true;
  return !Open && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END || Key == VK_UP ||
                   Key == VK_DOWN);
}

bool TGridDropDownSide::GridWantsTab() const { return FGrid->WantsTabInEditor(); }

// The grid's OnKeyPress sees the key first and may change it. Escape, Enter and Tab are then
// zeroed, so the base key press that follows in HandleKeyPress does not act on them.
void TGridDropDownSide::GridKeyPress(TKeyChar& Key) {
  if (FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Key);
  if (Key == 27 || Key == 13 || Key == 9) Key = 0;
}

void TGridDropDownSide::GridChange(const std::string& Text) {
  if (FGrid->OnEditChange && FGrid->EditCycleOpen())
    FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text);
}

void TGridDropDownSide::GridExit(TExCustomDropDown& Editor) {
  // The focus going into the editor's own list is no leaving.
  if (Editor.DroppedDown()) return;
  // Walks up the parents of the focused control: focus inside the drop-down form or the editor
  // itself keeps the edit open.
  for (TControl* c = FocusedControl(); c; c = c->Parent())
    if (c == Editor.DropDownForm() || c == &Editor) return;
  if (cell_editors::ExitEndsEdit(*FGrid, Editor)) FGrid->HideInplaceEdit();
}

void TGridDropDownSide::GridKeyDown(TExCustomDropDown& Editor, uint16_t& Key, TShiftState Shift) {
  TExStringGrid& g = *FGrid;
  // Read once, before any step can close the list; the later branches rely on this first state.
  const bool open = Editor.DroppedDown();
  const bool altDown = (Shift & ssAlt) && (Key == VK_DOWN || Key == VK_UP);
  if (altDown || !IsLeaveKey(Key, open)) {
    BaseKeyDown(Key, Shift);
    return;
  }
  // Escape closes an open list, puts the current cell's text back into the editor and ends the
  // edit without a commit.
  if (Key == VK_ESCAPE) {
    if (open) Editor.HideDropDown(true);
    SetEditorText(Editor, g.CurrentCell());
    cell_editors::EndEdit(g);
    Key = 0;
    return;
  }
  // Tab commits only when the grid wants Tab in its editor. Otherwise it falls through to the
  // closing steps, like Page Up.
  const bool tab = Key == VK_TAB && g.WantsTabInEditor();
  if (IsCommitKey(Key) || tab) {
    // Enter in an open list takes its choice first.
    if (open && Key == VK_RETURN) Editor.HideDropDown(false);
    BeforeCommit(Key);
    std::string shown;
    // On refusal the editor stays with the grid's NewCellText. After Tab the caret goes to the
    // end, measured in UTF-16 units ("é1" is 3 bytes but caret 2); otherwise everything is
    // selected.
    if (!cell_editors::Commit(g, EditorText(Editor), shown)) {
      SetEditorText(Editor, g.NewCellText());
      if (tab) Editor.Edit()->SetSelStart(int(Utf8ToUtf16(EditorText(Editor)).size()));
      else Editor.SelectAll();
      Editor.Invalidate();
      Key = 0;
      return;
    }
    SetEditorText(Editor, g.CurrentCell());
    if (tab) {
      // With goTabs the grid moves by itself. Without it the Tab is posted to the grid and the
      // closing steps below still run.
      if (g.Options().Contains(goTabs)) {
        cell_editors::TabMove(g, Shift);
        Key = 0;
        return;
      }
      g.PostKeyDown(VK_TAB, Shift);
    }
  }
  // Page and arrow keys are zeroed after closing, so DoneInplaceEdit does not move the grid cursor
  // for them.
  if (open) {
    if (Editor.DroppedDown()) Editor.HideDropDown(true);
    g.HideInplaceEdit();
    if (Key == VK_PRIOR || Key == VK_NEXT || (Key >= VK_LEFT && Key <= VK_DOWN)) Key = 0;
  } else if (Key == VK_END) {
    BaseKeyDown(Key, Shift);
    return;
  }
  g.DoneInplaceEdit(Key, Shift);
  cell_editors::ReopenAfterAdvance(g);
  Key = 0;
}
