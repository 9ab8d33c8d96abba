/*
 * Extends the grid's in-place text editor and supplies two free functions: FilterTypedChar judges
 * each typed character by the editor kind, and AcceptPastedText judges the whole text a paste
 * would produce. KeyDown asks the grid to validate before Enter, Tab, Up/Down at the text's edge
 * or the Page keys leave the cell; when refused, it restores the validated text and the old text
 * saved at the key's start. KeyPress applies the length limit and the filter, and KeyUp runs
 * cursor walking, lookup completion and sizing while typing. On losing the focus, the editor
 * validates and closes unless the focus goes to the grid or the grid blocks it.
 */
#include "controls/grid/cell_editing/ex_inplace_edit.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "controls/grid/editing/lookup.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_mouse_select.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/text.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/sound.h"

TExInplaceEdit::TExInplaceEdit(TExStringGrid* grid) : TInplaceEdit(grid), FGrid(grid) {}

void TExInplaceEdit::UpdateContents() {
  TInplaceEdit::UpdateContents();
  // Several lines in a multi-line editor; a password stays on one.
  SetWordWrap(FGrid->WordWrap());
  // Multi-line when the grid has multi-line cells or the text already holds a line feed. A
  // password editor never is.
  SetMultiLine(FGrid->CurrentEditor() != edPassword &&
               (FGrid->Multilinecells() || Text().find('\n') != std::string::npos));
  FLengthLimit = FGrid->GetEditLimit();
  // The cell is remembered by displayed column; the grid's property call gets the real column.
  FColE = FGrid->Col();
  FRowE = FGrid->Row();
  FGrid->DoGetEditorProp(FGrid->RealColIndex(FColE), FRowE, nullptr);
}

bool TExInplaceEdit::Validate() {
  const bool ok = FGrid->ValidateCell(Text());
  // The editor always shows the grid's NewCellText after validation, accepted or not, so a
  // validator that rewrites the value shows its result in the editor.
  SetText(FGrid->NewCellText());
  return ok;
}

void TExInplaceEdit::Rejected(const std::string& Saved) {
  SetText(FGrid->NewCellText());
  if (FGrid->Navigation().EditSelectAll()) SelectAll();
  else Deselect();
  // The old text goes back to the copy taken before validation, so a refused key leaves the edit's
  // old text as it was.
  FGrid->FEdit.FOldCellText = Saved;
}

void TExInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  const bool ctrl = (Shift & ssCtrl) != 0;
  const std::string saved = FGrid->FEdit.FOldCellText;
  // Remembered for CursorWalk in KeyUp, which needs to know where the caret was before the key
  // moved it.
  FOldSelStart = SelStart();
  FGrid->FKeypadDecimal = Key == VK_DECIMAL;
  // Backspace and Delete turn off lookup completion, so deleting a completed tail does not bring
  // it straight back.
  Workmode = Key != VK_BACK && Key != VK_DELETE;
  switch (Key) {
    case VK_ESCAPE:
      // The text the cell had when editing began; the grid then closes the editor.
      SetText(FGrid->EditState().FCellCache);
      FGrid->HideInplaceEdit();
      break;
    case 'A':
      if (ctrl && !(Shift & ssAlt)) {
        SelectAll();
        Key = 0;
        return;
      }
      break;
    case VK_RETURN:
      // A Ctrl+Enter that may not break the line is swallowed here. One that may is passed on to
      // the base handling.
      if (ctrl && !CtrlEnterBreaksLine()) {
        Key = 0;
        return;
      }
      // A plain Enter validates before leaving, unless Enter types a line feed instead.
      if (!ctrl && !FGrid->Navigation().LineFeedOnEnter() && !Validate()) {
        Rejected(saved);
        Key = 0;
        return;
      }
      // Shift+Enter and Ctrl+Enter start a new line, so the row grows first when sizing while
      // typing is on.
      if ((ctrl || (Shift & ssShift)) && FGrid->SizeWhileTyping().Height && FGrid->Multilinecells())
        SizeRowForNewLine();
      break;
    case VK_HOME:
    case VK_END:
      // Home and End of a multi-line editor go to the start and end of the whole text.
      if (MultiLine() && !ctrl && !(Shift & ssShift)) {
        // End goes to the text's UTF-16 length, the unit that the selection positions use. For
        // example, "añb" gives 3.
        const int to = Key == VK_HOME ? 0 : int(Utf8ToUtf16(Text()).size());
        // Once the caret already sits there with nothing selected, the key goes on to the base
        // handling.
        if (SelLength() > 0 || SelStart() != to) {
          SetSelStart(to);
          Key = 0;
          return;
        }
      }
      break;
    case VK_TAB:
      // Validation runs only when the grid wants Tab kept in the editor. Otherwise Tab just closes
      // the editor with its text.
      if (FGrid->WantsTabInEditor() && !Validate()) {
        Rejected(saved);
        Key = 0;
        return;
      }
      // The editor closes with its text; with goTabs the grid moves on,
      // otherwise the grid gets the Tab, which moves the focus on.
      FGrid->HideInplaceEdit();
      if (FGrid->Options().Contains(goTabs))
        FGrid->KeyDown(Key, Shift);
      else
        FGrid->PostKeyDown(VK_TAB, Shift);
      Key = 0;
      return;
    case VK_UP:
    case VK_DOWN:
      // Inside a multi-line text the arrows move between its lines.
      if (!(Key == VK_UP ? CaretOnFirstLine() : CaretOnLastLine())) return;
      [[fallthrough]];
    case VK_PRIOR:
    case VK_NEXT:
      if (!Validate()) {
        Rejected(saved);
        Key = 0;
        return;
      }
      break;
    default: break;
  }
  TInplaceEdit::KeyDown(Key, Shift);
}

TTypedChar FilterTypedChar(TEditorType kind, TKeyChar ch, const std::string& text, int selStart,
                           int selLength, const std::string& validChars, const std::bitset<256>& validSet) {
  // Backspace, Tab, Enter and Escape always pass for the numeric kinds.
  const bool control = ch == 8 || ch == 9 || ch == 13 || ch == 27;
  // The start is clamped so a start past the end gives an empty selection instead of a substr
  // exception.
  const std::string sel =
      text.substr(size_t(std::min<int>(selStart, int(text.size()))), size_t(std::max(0, selLength)));
  const bool hasMinus = text.find('-') != std::string::npos;
  switch (kind) {
    case edNumeric:
    case edPositiveNumeric: {
      if (control || (ch >= '0' && ch <= '9')) return {ch, false};
      // A minus is accepted only in first place and only once. For example, with text "12", '-'
      // passes with the caret at 0 and beeps with it at 1.
      if (kind == edNumeric && ch == '-' && selStart == 0 && !hasMinus) return {ch, false};
      return {0, true};
    }
    case edFloat:
    case edPositiveFloat: {
      const char dec = GridDecimalSeparator(), tho = GridThousandSeparator();
      if (control || (ch >= '0' && ch <= '9')) return {ch, false};
      // The thousands separator is dropped silently; it is never typed into the text.
      if (ch == TKeyChar(tho)) return {0, false};
      // A second decimal separator is dropped silently, unless the selection that typing replaces
      // holds the first one. For example, with '.' as the separator, "1.5" with nothing selected
      // drops '.', and with ".5" selected it accepts it.
      if (ch == TKeyChar(dec))
        return {text.find(dec) != std::string::npos && sel.find(dec) == std::string::npos ? TKeyChar(0) : ch,
                false};
      if (ch == '-') {
        if (kind == edPositiveFloat) return {0, false};
        // A minus passes at the start when there is none yet, or when the selection being replaced
        // holds the existing one.
        if ((selStart == 0 && !hasMinus) || sel.find('-') != std::string::npos) return {ch, false};
        return {0, true};
      }
      // This is reached only when the character matches neither grid separator; comma and point
      // pass as typed. Any other character is dropped without a beep.
      if (ch == ',' || ch == '.') return {ch, false};
      return {0, false};
    }
    case edCapital:
    case edUpperCase:
      // Only ASCII is re-cased. edCapital and edUpperCase both upper-case every character here.
      return {ch < 128 ? TKeyChar(std::toupper(int(ch))) : ch, false};
    case edLowerCase:
      return {ch < 128 ? TKeyChar(std::tolower(int(ch))) : ch, false};
    case edValidChars: {
      // Backspace and Enter always pass. Tab and Escape are checked like any other character.
      if (ch == 8 || ch == 13) return {ch, false};
      // A non-empty ValidChars string takes precedence over the bit set. The set can only admit
      // codes up to 255.
      const bool ok = !validChars.empty() ? Utf8ToUtf16(validChars).find(char16_t(ch)) != std::u16string::npos
                                          : ch <= 255 && validSet.test(ch);
      return {ok ? ch : TKeyChar(0), !ok};
    }
    default:
      return {ch, false};
  }
}

bool AcceptPastedText(TEditorType kind, std::string& Text, const std::string& validChars) {
  const bool minus = Text.find('-') != std::string::npos;
  switch (kind) {
    case edNumeric:
      return ClassifyNumberText(Text) == ntInteger;
    case edPositiveNumeric:
      return ClassifyNumberText(Text) == ntInteger && !minus;
    case edFloat:
      // A float editor also accepts a plain integer.
      return ClassifyNumberText(Text) == ntInteger || ClassifyNumberText(Text) == ntFloat;
    case edPositiveFloat:
      return (ClassifyNumberText(Text) == ntInteger || ClassifyNumberText(Text) == ntFloat) && !minus;
    case edMixedCase:
      // The re-cased text goes back through Text, and the paste is accepted.
      Text = ToMixedCase(Text);
      return true;
    case edLowerCase:
      Text = LowerCase(Text);
      return true;
    case edUpperCase:
      Text = UpperCase(Text);
      return true;
    case edValidChars: {
      const std::u16string allowed = Utf8ToUtf16(validChars);
      for (char16_t c : Utf8ToUtf16(Text))
        if (allowed.find(c) == std::u16string::npos) return false;
      return true;
    }
    default:
      return true;
  }
}

bool TExInplaceEdit::CtrlEnterBreaksLine() const {
  return FGrid->Navigation().AllowCtrlEnter() && (FGrid->WordWrap() || FGrid->Multilinecells());
}

void TExInplaceEdit::SizeRowForNewLine() {
  TExStringGrid& g = *FGrid;
  // The text is counted as if the new line were already typed, by adding a line break and a space.
  const int lines = CountTextLines(Text() + "\r\n ", true);
  const bool synch = g.ColumnSize().SynchWithGrid();
  // Column synchronisation is turned off during the resize and put back afterwards.
  g.ColumnSize().SetSynchWithGrid(false);
  // Below the row's largest line count AutoSizeRow is enough. Otherwise the height is set for that
  // number of lines with the vertical margin.
  if (lines < g.MaxLinesInRow(g.Row())) g.AutoSizeRow(g.Row());
  else g.SetRowHeightForLines(g.Row(), lines, g.GetVertCellMargin());
  g.ColumnSize().SetSynchWithGrid(synch);
  if (g.OnEndRowSize) g.OnEndRowSize(&g, g.Row());
}

void TExInplaceEdit::KeyPress(TKeyChar& Key) {
  // Ctrl+A arrives here as character 1 after KeyDown has already selected all, so it is dropped to
  // keep it out of the text.
  if (Key == 1) {  // Ctrl+A
    Key = 0;
    return;
  }
  // Ctrl+Enter produces a line feed (10). It is kept only where Ctrl+Enter may break the line.
  if (Key == 10 && !CtrlEnterBreaksLine()) {
    Key = 0;
    return;
  }
  const int selLength = SelLength();
  // At the length limit only Backspace, Escape and Enter still count.
  if (FLengthLimit > 0 && int(Utf8ToUtf16(Text()).size()) >= FLengthLimit && selLength == 0 && Key != 8 &&
      Key != 27 && Key != 13) {
    Key = 0;
    return;
  }
  const TEditorType kind = FGrid->CurrentEditor();
  // Enter types a line break in the text kinds when the grid asks for it.
  if (Key == 13 && FGrid->Navigation().LineFeedOnEnter() &&
      (kind == edNormal || kind == edCapital || kind == edMixedCase || kind == edLowerCase ||
       kind == edUpperCase || kind == edValidChars)) {
    // The line feed is left in Key for the editor to insert, and the filter is skipped.
    Key = 10;
    return;
  }
  const TTypedChar typed =
      FilterTypedChar(kind, Key, Text(), SelStart(), selLength, FGrid->ValidChars, FGrid->ValidCharSet);
  if (typed.Beep) plat::MessageBeep();
  Key = typed.Char;
  // A line feed left is a line break for the editor itself.
  if (Key != 0 && Key != 10) TInplaceEdit::KeyPress(Key);
}

// A text typed to its full length moves on by itself (as Enter would).
void TExInplaceEdit::CharTyped() {
  const TNavigation& nav = FGrid->Navigation();
  // Auto advance needs AdvanceAuto, AdvanceOnEnter and a positive MaxEditLength.
  if (!nav.AdvanceAuto() || !nav.AdvanceOnEnter() || FGrid->MaxEditLength <= 0) return;
  const int length = int(Utf8ToUtf16(Text()).size());
  // It fires only with the caret at the end and nothing selected. For example, with MaxEditLength
  // 4 it fires once the fourth character is typed at the end, but not after an edit in the middle.
  if (length != FGrid->MaxEditLength || SelLength() > 0 || SelStart() != length) return;
  TKeyChar enter = 13;
  // Enter is given to the grid's KeyPress rather than to this editor, so the grid's own Enter
  // handling moves on.
  FGrid->KeyPress(enter);
}

void TExInplaceEdit::KeyUp(uint16_t& Key, TShiftState Shift) {
  // Cursor walking runs only with no modifier and no selection. When it takes the key, completion
  // and sizing while typing are skipped.
  if (FGrid->Navigation().CursorWalkEditor() && Shift == 0 && SelLength() == 0 && CursorWalk(Key)) return;
  TInplaceEdit::KeyUp(Key, Shift);
  Complete();
  TExStringGrid& g = *FGrid;
  if (g.SizeWhileTyping().Width) g.AutoSizeCol(g.Col());
  if (g.SizeWhileTyping().Height && g.WordWrap()) {
    const bool synch = g.ColumnSize().SynchWithGrid();
    g.ColumnSize().SetSynchWithGrid(false);
    g.AutoSizeRow(g.Row());
    g.ColumnSize().SetSynchWithGrid(synch);
    if (g.OnEndRowSize) g.OnEndRowSize(&g, g.Row());
  }
}

bool TExInplaceEdit::CursorWalk(uint16_t& Key) {
  TExStringGrid& g = *FGrid;
  // Left walks only if the caret was already at 0 before the key, so the press that brings it to 0
  // stays in the cell. Right compares the caret from before the key with the text length.
  const bool left = Key == VK_LEFT && FOldSelStart == 0 && SelStart() == 0;
  const bool right = Key == VK_RIGHT && int(Utf8ToUtf16(Text()).size()) == FOldSelStart;
  if (!left && !right) return false;
  Key = 0;
  // The next column to the right skips a merged cell's span. For example, column 3 with a span of
  // 2 gives column 6.
  const int span = std::max(0, g.CellSpan(g.Col(), g.Row()).X);
  const int next = left ? g.Col() - 1 : g.Col() + span + 1;
  // This keeps the move out of the fixed left and right columns, judged from the current column.
  const bool inside = left ? g.Col() > g.FixedCols() : g.Col() < g.ColCount() - g.FixedRightCols() - 1;
  if (inside && g.IsControlCell(g.DisplToRealCol(next), g.Row())) {
    // A check box or button beside the text is entered without an editor.
    if (g.ValidateCell(Text())) {
      g.HideInplaceEdit();
      g.SetCol(next);
    }
    return true;
  }
  // The walk leaves a text only when its validation accepts it.
  if (!g.ValidateCell(Text())) return true;
  g.HideInplaceEdit();
  const TAdvanceDirection dir = g.Navigation().AdvanceDirection();
  // The advance direction is forced to left-right for this move and then restored.
  g.Navigation().SetAdvanceDirection(adLeftRight);
  g.AdvanceToNextCell(g.Col(), g.Row(), true, true, right, false, true);
  g.Navigation().SetAdvanceDirection(dir);
  // The next cell's editor stays open only with CursorWalkAlwaysEdit.
  if (!g.Navigation().CursorWalkAlwaysEdit()) g.HideInplaceEdit();
  return true;
}

void TExInplaceEdit::Complete() {
  // No completion after Backspace or Delete, while a selection (such as a completed tail) is
  // present, or without a lookup list.
  if (!Workmode || SelLength() > 0 || !FGrid->Lookup || FGrid->LookupItems.empty()) return;
  const std::u16string text = Utf8ToUtf16(Text());
  const size_t caret = size_t(std::min<int>(SelStart(), int(text.size())));
  if (caret == 0) return;
  const std::u16string typed = text.substr(0, caret);
  std::u16string rest;
  for (const std::string& item : FGrid->LookupItems)
    if (LookupCompletion(typed, item, FGrid->LookupCaseSensitive, rest)) {
      SetText(Utf16ToUtf8(typed + rest));
      SetSelection(int(typed.size()), int(rest.size()));
      return;
    }
}

void TExInplaceEdit::Change() {
  if (FGrid->CurrentEditor() == edMixedCase) {
    // The caret position is kept across the re-casing of the whole text.
    const int caret = SelStart();
    SetText(ToMixedCase(Text()));
    SetSelStart(caret);
  }
  // Every change marks the grid modified, before the change event runs.
  FGrid->SetModified(true);
  if (FGrid->OnEditChange) FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
}

bool TExStringGrid::EditorPasteFits(std::string_view Text) {
  const size_t length = Utf16LengthPast(Text, size_t(kEditorPasteBound));
  // A zero from Utf16LengthPast means the text stays within kEditorPasteBound. Otherwise the
  // length is clipped to INT_MAX for the event.
  if (!length) return true;
  const int count = int(std::min<size_t>(length, size_t(INT_MAX)));
  if (EditorPasteOverBound) EditorPasteOverBound(count, kEditorPasteBound);
  else plat::MessageBeep();
  return false;
}

// The paste events may refuse or change the text; the editor inserts it itself
// (so false goes back to the platform); the cell gets the text as from typing. The
// text editor is no object of its own: the events name the grid.
bool TExInplaceEdit::Pasting(std::string& Pasted) {
  TExStringGrid& g = *FGrid;
  // A block of cells goes into the cells, not into this one.
  if (g.EditorPasteShortCut && g.EditorPasteShortCut(Pasted)) return false;
  if (!g.EditorPasteFits(Pasted)) return false;
  // Whether the paste is allowed starts from the clipboard holding text; either event may change
  // it.
  bool allow = plat::ClipboardHasText();
  if (g.OnClipboardPaste) g.OnClipboardPaste(&g, allow);
  if (g.OnClipboardBeforePasteCell) g.OnClipboardBeforePasteCell(&g, g.Col(), g.Row(), Pasted, allow);
  if (!allow) return false;
  // A single trailing line break (CR LF, LF or CR) goes; a text is never
  // split over cells.
  if (Pasted.size() >= 2 && Pasted.compare(Pasted.size() - 2, 2, "\r\n") == 0) Pasted.resize(Pasted.size() - 2);
  else if (!Pasted.empty() && (Pasted.back() == '\n' || Pasted.back() == '\r')) Pasted.pop_back();
  const std::u16string text = Utf8ToUtf16(Text()), add = Utf8ToUtf16(Pasted);
  const size_t start = size_t(std::min<int>(SelStart(), int(text.size())));
  const bool overSelection = SelLength() > 0;
  std::u16string composed = text;
  // The composed text is the editor text after the paste, with the pasted text replacing the
  // selection.
  composed.replace(start, size_t(SelLength()), add);
  // The limit is counted in UTF-16 units. The event is only told, and the paste is refused.
  if (FLengthLimit > 0 && int(composed.size()) > FLengthLimit) {
    if (g.EditorPasteOverLimit) g.EditorPasteOverLimit(int(composed.size()), FLengthLimit);
    return false;
  }
  std::string result = Utf16ToUtf8(composed);
  // The whole composed text is judged, not the pasted part alone, so a minus already in the text
  // counts for the positive kinds.
  if (!AcceptPastedText(g.CurrentEditor(), result, g.ValidChars)) return false;
  // Re-cased kinds change the pasted part the same way.
  const std::u16string recased = Utf8ToUtf16(result);
  // The pasted slice is taken from the possibly re-cased text, at the same start and length.
  Pasted = Utf16ToUtf8(recased.substr(start, add.size()));
  Insert(Pasted);
  // When the paste replaced a selection, the inserted text is selected again.
  if (overSelection) SetSelection(int(start), int(add.size()));
  if (g.OnClipboardAfterPasteCell) g.OnClipboardAfterPasteCell(&g, g.Col(), g.Row(), Text());
  // The result is always false, because the editor has already inserted the text itself.
  return false;
}

void TExInplaceEdit::DblClick() {
  TInplaceEdit::DblClick();
  if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

void TExInplaceEdit::FocusGained() {
  FGotFocus = true;
  FLengthLimit = FGrid->GetEditLimit();
  // The limit is refreshed on every focus gain and handed to the platform's maximum length.
  SetMaxLength(FLengthLimit);
  if (!FGrid->Navigation().EditSelectAll()) Deselect();
  CaretToPress();
}

bool TExInplaceEdit::CaretToPress() {
  const TGridPress& press = FGrid->FMouseSelect->Press();
  if (!press.LButFlg || !Visible()) return false;
  const TRect b = BoundsRect();
  // The press point is made relative to the editor. A negative result from CharAtPos means no
  // character lies there.
  const int at = CharAtPos(press.Clickposx - b.Left, press.Clickposy - b.Top);
  if (at < 0) return false;
  SetSelection(at, 0);
  return true;
}

void TExInplaceEdit::FocusLost(bool toGrid) {
  TGridEditCycle& st = FGrid->FEdit;
  st.FStartEditChar = 0;
  if (FGrid->LookupHistory) {
    const std::string t = Text();
    bool known = false;
    // With LookupHistory, the text is added to the lookup list once; a text already in the list is
    // not added again.
    for (const std::string& s : FGrid->LookupItems) known = known || s == t;
    if (!known) FGrid->LookupItems.push_back(t);
  }
  // When the focus goes to the grid, or FBlockKill is set, the edit stays open for the grid's own
  // handling.
  if (toGrid || st.FBlockKill) return;
  // Leaving for another control validates the text and ends the edit; the
  // cell keeps what validation left in it.
  FGrid->ValidateCell(Text());
  // The editor shows the cell's text as validation left it, before the grid closes the editor.
  SetText(FGrid->CurrentCell());
  FGrid->HideInplaceEdit();
  st.FEditing = false;
  FGotFocus = false;
}
