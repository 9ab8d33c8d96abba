/*
 * Connects the spin edit to the grid. Button clicks and value keys report to the grid's spin
 * events. HandleKeyDown sorts keys into value steps, keys for the base spin edit, and leave keys
 * that restore, commit or move. FInBase marks calls made from BaseKeyDown, so the overridden
 * handlers then fall through to the base class instead of re-entering the grid steps.
 */
#include "controls/grid_cell_editors/grid_spin.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid_cell_editors/cell_editor_steps.h"

TGridSpin::TGridSpin(TExStringGrid* AOwner) : TEsgSpinEdit(AOwner), FGrid(AOwner) {
  MaxValue = 100;
  MinValue = 0;
  Increment = 1;
  SetVisible(false);
  SetEnabled(false);
  SetTabStop(false);
  Edit()->OnChange = [this](TObject*) { HandleChange(); };
  Edit()->OnWantsTab = [this](TObject*) { return HandleWantSpecialKey(VK_TAB); };
}

void TGridSpin::UpClick(TObject* Sender) {
  TEsgSpinEdit::UpClick(Sender);
  DoSpinClick(true);
}

void TGridSpin::DownClick(TObject* Sender) {
  TEsgSpinEdit::DownClick(Sender);
  DoSpinClick(false);
}

// Each spin type reports, to its own grid event, the value already stepped by the base click.
void TGridSpin::DoSpinClick(bool UpDown) {
  TExStringGrid& g = *FGrid;
  switch (SpinType()) {
    case sptNormal:
      if (g.OnSpinClick) g.OnSpinClick(&g, g.Col(), g.Row(), Value(), UpDown);
      break;
    case sptFloat:
      if (g.OnFloatSpinClick) g.OnFloatSpinClick(&g, g.Col(), g.Row(), FloatValue(), UpDown);
      break;
    case sptDate:
      if (g.OnDateSpinClick) g.OnDateSpinClick(&g, g.Col(), g.Row(), DateValue(), UpDown);
      break;
    case sptTime:
      if (g.OnTimeSpinClick) g.OnTimeSpinClick(&g, g.Col(), g.Row(), TimeValue(), UpDown);
      break;
  }
}

void TGridSpin::HandleChange() {
  if (OnChange) OnChange(this);
  if (FGrid->OnEditChange && FGrid->EditCycleOpen())
    FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
}

// Tab is wanted whenever goTabs is set, without asking WantsTabInEditor.
bool TGridSpin::HandleWantSpecialKey(uint16_t Key) const {
  if (Key == VK_RETURN || Key == VK_ESCAPE) return true;
  return Key == VK_TAB && FGrid->Options().Contains(goTabs);
}

void TGridSpin::HandleExit() {
  if (cell_editors::ExitEndsEdit(*FGrid, *this)) FGrid->HideInplaceEdit();
}

void TGridSpin::EditExit() {
  TEsgSpinEdit::EditExit();
  HandleExit();
}

void TGridSpin::HandleCharMessage(TKeyChar& Key) {
  if (Key == 9 || Key == 13) {
    Key = 0;
    return;
  }
  TEsgSpinEdit::HandleCharMessage(Key);
}

// Escape is zeroed; Enter and zero stop here, so neither reaches the base key press.
void TGridSpin::HandleKeyPress(TKeyChar& Key) {
  if (Key == 0) return;
  if (Key == 27) Key = 0;
  if (Key == 13 || Key == 0) return;
  TEsgSpinEdit::HandleKeyPress(Key);
}

void TGridSpin::TypeStartChar(TKeyChar Ch) {
  TKeyChar k = Ch;
  HandleCharMessage(k);
  HandleKeyPress(k);
  if (k < 32) return;
  Edit()->SelectAll();
  Edit()->TypeText(Utf16ToUtf8(std::u16string(1, char16_t(k))));
}

// Keys from the inner edit go through the grid steps unless BaseKeyDown is already running.
void TGridSpin::EditKeyDown(uint16_t& Key, TShiftState Shift) {
  if (FInBase) {
    TEsgSpinEdit::EditKeyDown(Key, Shift);
    return;
  }
  HandleKeyDown(Key, Shift);
}

void TGridSpin::BaseKeyDown(uint16_t& Key, TShiftState Shift, bool Stepped) {
  FInBase = true;
  // Stepped picks the base handler: HandleKeyDown after a value step, EditKeyDown otherwise.
  // FInBase must be cleared afterwards, or later keys would skip the grid steps.
  if (Stepped) TEsgSpinEdit::HandleKeyDown(Key, Shift);
  else TEsgSpinEdit::EditKeyDown(Key, Shift);
  FInBase = false;
}

void TGridSpin::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  if (FInBase) {
    TEsgSpinEdit::HandleKeyDown(Key, Shift);
    return;
  }
  TExStringGrid& g = *FGrid;
  // The value keys of the integer and float kinds; a step past a limit leaves the value.
  bool stepped = false;
  if (SpinType() == sptNormal || SpinType() == sptFloat) {
    const bool f = SpinType() == sptFloat;
    stepped = true;
    switch (Key) {
      case VK_PRIOR:
        // A step past a limit is dropped: Value 98, Increment 5, MaxValue 100 gives 103, so the
        // value stays 98.
        if (!f && Value() + Increment <= MaxValue) SetValue(Value() + Increment);
        if (f && FloatValue() + IncrementFloat <= MaxFloatValue) SetFloatValue(FloatValue() + IncrementFloat);
        break;
      case VK_NEXT:
        if (!f && Value() - Increment >= MinValue) SetValue(Value() - Increment);
        if (f && FloatValue() - IncrementFloat >= MinFloatValue) SetFloatValue(FloatValue() - IncrementFloat);
        break;
      case VK_END:
        if (f) SetFloatValue(MinFloatValue);
        else SetValue(MinValue);
        break;
      case VK_HOME:
        if (f) SetFloatValue(MaxFloatValue);
        else SetValue(MaxValue);
        break;
      default:
        stepped = false;
    }
  }
  // Fires for the four step keys whatever the spin type, with the integer Value(); "up" means Page
  // Up or Home.
  if (g.OnSpinClick && (Key == VK_PRIOR || Key == VK_HOME || Key == VK_NEXT || Key == VK_END))
    g.OnSpinClick(&g, g.Col(), g.Row(), Value(), Key == VK_PRIOR || Key == VK_HOME);
  const bool leave = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_UP || Key == VK_DOWN;
  if (!leave) {
    BaseKeyDown(Key, Shift, stepped);
    return;
  }
  if (Key == VK_ESCAPE) {
    // The text of the cell when the edit began comes back.
    SetText(g.EditState().FCellCache);
    // The numeric value is re-read from the restored text, so the spin matches what is shown.
    if (SpinType() == sptNormal) SetValue(cell_editors::LeadingInteger(Text()));
    else if (SpinType() == sptFloat) SetFloatValue(cell_editors::LeadingFloat(Text()));
  } else {
    std::string shown;
    const bool ok = cell_editors::Commit(g, Text(), shown);
    SetText(g.CurrentCell());
    // On refusal the editor shows the cell's current text with the caret at its end, and the edit
    // stays open.
    if (!ok) {
      Edit()->SetSelStart(int(Utf8ToUtf16(Text()).size()));
      Key = 0;
      Invalidate();
      return;
    }
  }
  if (Key == VK_TAB && g.Options().Contains(goTabs)) {
    cell_editors::TabMove(g, Shift);
    Key = 0;
    return;
  }
  g.DoneInplaceEdit(Key, Shift);
  cell_editors::ReopenAfterAdvance(g);
  Key = 0;
  // Finally the base handler runs, with the key already zeroed, under FInBase.
  BaseKeyDown(Key, Shift, true);
}
