/*
 * Cell editor that asks the owning grid to validate the typed text before Enter, Tab or an up,
 * down or page key leaves the cell, and swallows that key when validation fails. It also filters
 * typed characters for the numeric and case editor kinds.
 */
#include "controls/grid/painting/ex_inplace_edit.h"

#include <cctype>

#include "controls/grid/model/ex_string_grid.h"

TExInplaceEdit::TExInplaceEdit(TExStringGrid* grid) : TInplaceEdit(grid), FGrid(grid) {}

bool TExInplaceEdit::Validate() {
  // The grid's text is written back whether or not validation passes, so any change the grid made
  // to the text shows in the editor.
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
      // Ctrl+Enter skips validation. Setting Key to 0 stops the base editor from acting on the
      // key.
      if (!ctrl && !Validate()) {
        Key = 0;
        return;
      }
      break;
    case VK_TAB:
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

void TExInplaceEdit::KeyPress(TKeyChar& Key) {
  const TEditorType kind = FGrid->CurrentEditor();
  const bool control = Key < 32;
  if (!control) {
    switch (kind) {
      case edNumeric:
      case edPositiveNumeric: {
        // A minus is accepted only by edNumeric, only at caret position 0, and only if the text
        // has no minus yet; with "-12" already typed, a second '-' is dropped.
        const bool minus = kind == edNumeric && Key == '-' && SelStart() == 0 && Text().find('-') == std::string::npos;
        if (!(Key >= '0' && Key <= '9') && !minus) Key = 0;
        break;
      }
      case edCapital:
      case edUpperCase:
        // Only codes below 128 are mapped, which keeps the argument in the range std::toupper
        // accepts.
        if (Key < 128) Key = TKeyChar(std::toupper(int(Key)));
        break;
      case edLowerCase:
        if (Key < 128) Key = TKeyChar(std::tolower(int(Key)));
        break;
      default: break;
    }
  }
  // Key 0 marks a rejected character, so the base editor never sees it.
  if (Key != 0) TInplaceEdit::KeyPress(Key);
}

void TExInplaceEdit::DblClick() {
  TInplaceEdit::DblClick();
  // Fires after the base double-click handling, passing Row before Col.
  if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}
