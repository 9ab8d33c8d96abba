/*
 * Implements the extended grid's text editor. Keys that leave the cell first validate the text
 * through the grid and are swallowed when validation fails. Typed characters are filtered by the
 * current editor kind. Losing focus to another control validates and ends the edit. After each
 * validation the editor shows the grid's NewCellText, so a corrected or restored value replaces
 * what was typed.
 */
#include "controls/grid/ex_inplace_edit.h"

#include <cctype>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/number_text.h"

TExInplaceEdit::TExInplaceEdit(TExStringGrid* grid) : TInplaceEdit(grid), FGrid(grid) {}

bool TExInplaceEdit::Validate() {
  // On failure the text is selected or deselected as the navigation setting asks, leaving the user
  // in the cell to retype.
  const bool ok = FGrid->ValidateCell(Text());
  SetText(FGrid->NewCellText());
  if (!ok) {
    if (FGrid->Navigation().EditSelectAll()) SelectAll();
    else Deselect();
  }
  return ok;
}

void TExInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  const bool ctrl = (Shift & ssCtrl) != 0;
  switch (Key) {
    case VK_ESCAPE:
      // The text the cell had when editing began; the grid then closes the editor.
      SetText(FGrid->EditState().FCellCache);
      break;
    case VK_RETURN:
      // Ctrl+Enter skips validation. A refused Enter has Key set to 0 and returns early, so the
      // base editor never sees the key.
      if (!ctrl && !Validate()) {
        Key = 0;
        return;
      }
      break;
    case VK_TAB:
      // Tab validates only when the grid keeps Tab for the editor; otherwise it passes on
      // unchecked.
      if (FGrid->WantsTabInEditor() && !Validate()) {
        Key = 0;
        return;
      }
      break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      if (!Validate()) {
        Key = 0;
        return;
      }
      break;
    default: break;
  }
  TInplaceEdit::KeyDown(Key, Shift);
}

TKeyChar FilterTypedChar(TEditorType kind, TKeyChar ch, const std::string& text, int selStart) {
  // Control characters such as backspace pass through for every kind.
  if (ch < 32) return ch;
  switch (kind) {
    case edNumeric:
    case edPositiveNumeric: {
      // A minus is taken only for edNumeric, only at position 0, and only when the text has none
      // yet.
      const bool minus = kind == edNumeric && ch == '-' && selStart == 0 && text.find('-') == std::string::npos;
      return (ch >= '0' && ch <= '9') || minus ? ch : 0;
    }
    case edFloat:
    case edPositiveFloat: {
      const char dec = GridDecimalSeparator(), tho = GridThousandSeparator();
      if (ch >= '0' && ch <= '9') return ch;
      // A second decimal separator is refused, and the thousand separator is always refused.
      if (ch == TKeyChar(dec)) return text.find(dec) == std::string::npos ? ch : 0;
      if (ch == TKeyChar(tho)) return 0;
      if (ch == '-' && kind == edFloat) return selStart == 0 && text.find('-') == std::string::npos ? ch : 0;
      return 0;
    }
    case edCapital:
    // Case mapping covers ASCII only; higher codes pass unchanged. edCapital upper-cases every
    // character, as edUpperCase does.
    case edUpperCase: return ch < 128 ? TKeyChar(std::toupper(int(ch))) : ch;
    case edLowerCase: return ch < 128 ? TKeyChar(std::tolower(int(ch))) : ch;
    default: return ch;
  }
}

void TExInplaceEdit::KeyPress(TKeyChar& Key) {
  Key = FilterTypedChar(FGrid->CurrentEditor(), Key, Text(), SelStart());
  if (Key != 0) TInplaceEdit::KeyPress(Key);
}

void TExInplaceEdit::DblClick() {
  TInplaceEdit::DblClick();
  if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

void TExInplaceEdit::FocusLost(bool toGrid) {
  TGridEditCycle& st = FGrid->FEdit;
  st.FStartEditChar = 0;
  // Focus moving into the grid, or a focus change the grid makes itself (FBlockKill), keeps the
  // edit open.
  if (toGrid || st.FBlockKill) return;
  // Leaving for another control validates the text and ends the edit; the
  // cell keeps what validation left in it.
  FGrid->ValidateCell(Text());
  SetText(FGrid->CurrentCell());
  FGrid->HideInplaceEdit();
  st.FEditing = false;
}
