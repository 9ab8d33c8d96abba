/*
 * Links TGridEditBtn to its grid. The constructor routes the inner edit's change, Tab query,
 * key-up, double-click and paste to handlers, and those handlers forward to the grid's events. On
 * key down, the edit keeps ordinary keys; leave keys commit through cell_editors::Commit, move
 * with Tab, or pass the key to DoneInplaceEdit. On key up, the editor either walks the cursor out
 * of the cell or completes the text from the lookup list. The free character filters are chosen by
 * the grid's current editor kind, and the unit editor shares them.
 */
#include "controls/grid_cell_editors/grid_edit_btn.h"

#include "controls/grid/editing/lookup.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/number_text.h"
#include "controls/grid_cell_editors/cell_editor_steps.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/sound.h"

TGridEditBtn::TGridEditBtn(TExStringGrid* AOwner) : TEsgEditBtn(AOwner), FGrid(AOwner) {
  SetVisible(false);
  SetEnabled(false);
  SetTabStop(false);
  SetBorderStyle(bsNone);
  SetButtonCaption("...");
  OnClickBtn = [this](TObject* Sender) { ButtonClick(Sender); };
  Edit()->OnChange = [this](TObject*) { HandleChange(); };
  Edit()->OnWantsTab = [this](TObject*) { return HandleWantSpecialKey(VK_TAB); };
  Edit()->OnKeyUp = [this](TObject*, uint16_t& Key, TShiftState Shift) { HandleKeyUp(Key, Shift); };
  Edit()->OnDblClick = [this](TObject*) { HandleDoubleClickMessage(); };
  // Only paste is taken over. It is marked handled, so the edit's own paste does not insert the
  // text a second time.
  Edit()->OnClipboard = [this](TObject*, TEdit::TClipboardAction Action, bool& Handled) {
    if (Action != TEdit::caPaste) return;
    HandlePasteMessage();
    Handled = true;
  };
}

// DoEllipsClick receives the current text and returns the new one, which is then fully selected.
// With StopEditAfterClick set, the edit cycle closes right after.
void TGridEditBtn::ButtonClick(TObject*) {
  TExStringGrid& g = *FGrid;
  SetText(g.DoEllipsClick(Text()));
  SelectAll();
  Invalidate();
  if (StopEditAfterClick) cell_editors::EndEdit(g);
}

void TGridEditBtn::HandleExit() {
  if (cell_editors::ExitEndsEdit(*FGrid, *this)) FGrid->HideInplaceEdit();
}

void TGridEditBtn::EditExit() {
  TEsgEditBtn::EditExit();
  HandleExit();
}

// The editor's own OnChange fires first. The grid's OnEditChange fires only while an edit cycle is
// open.
void TGridEditBtn::HandleChange() {
  if (OnChange) OnChange(this);
  if (FGrid->OnEditChange && FGrid->EditCycleOpen())
    FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
}

// Enter and Escape are always kept by the edit, so that HandleKeyDown sees them.
bool TGridEditBtn::HandleWantSpecialKey(uint16_t Key) const {
  if (Key == VK_RETURN || Key == VK_ESCAPE) return true;
  return Key == VK_TAB && FGrid->WantsTabInEditor();
}

// A minus passes only with the caret at 0 and no minus in the text yet. Example: text "12" with
// the caret at 0 accepts '-'; with the caret at 1 it beeps and the key is zeroed.
void GridNumericCharFilter(TEsgEditBtn& Editor, TKeyChar& Key) {
  const std::string t = Editor.Text();
  const bool minusOk = Key == '-' && t.find('-') == std::string::npos && Editor.SelStart() == 0;
  if (Key == 8 || Key == 27 || (Key >= '0' && Key <= '9') || minusOk) return;
  plat::MessageBeep(0);
  Key = 0;
}

void GridFloatCharFilter(TEsgEditBtn& Editor, TExStringGrid&, TKeyChar& Key) {
  const TKeyChar dec = TKeyChar(GridDecimalSeparator()), thou = TKeyChar(GridThousandSeparator());
  const bool candidate =
      Key == 8 || Key == 27 || (Key >= '0' && Key <= '9') || Key == ',' || Key == '-' || Key == '.';
  if (!candidate) {
    // Ctrl shortcuts (copy, cut, paste) still reach the edit.
    if (!(Key < 32 && Key != 8)) Key = 0;
    return;
  }
  const std::string t = Editor.Text(), sel = Editor.SelText();
  // A second decimal separator is refused unless the selection contains the present one and will
  // replace it. Example, with '.': in "1.5" a '.' is dropped, but with ".5" selected it goes in.
  if (Key == dec && t.find(char(dec)) != std::string::npos && sel.find(char(dec)) == std::string::npos) {
    Key = 0;
    return;
  }
  // The grid's thousands separator is dropped silently unless it equals the decimal separator.
  if (Key == thou && thou != dec) {
    Key = 0;
    return;
  }
  // A minus passes at the start of a text without one, or when the selection contains the existing
  // minus; otherwise it beeps.
  if (Key == '-') {
    const bool ok =
        (Editor.SelStart() == 0 && t.find('-') == std::string::npos) || sel.find('-') != std::string::npos;
    if (!ok) {
      plat::MessageBeep(0);
      Key = 0;
    }
  }
}

void GridKindCharFilter(TEsgEditBtn& Editor, TExStringGrid& Grid, TKeyChar& Key) {
  switch (Grid.CurrentEditor()) {
    case edNumericEditBtn:
    case edNumericUnitEditBtn:
      GridNumericCharFilter(Editor, Key);
      break;
    case edFloatEditBtn:
    case edFloatUnitEditBtn:
      GridFloatCharFilter(Editor, Grid, Key);
      break;
    default:
      break;
  }
}

// Enter and Tab never reach the edit as characters. The kind's filter may zero the key, and only a
// surviving key goes to the base.
void TGridEditBtn::HandleCharMessage(TKeyChar& Key) {
  if (Key == 13 || Key == 9) {
    Key = 0;
    return;
  }
  GridKindCharFilter(*this, *FGrid, Key);
  if (Key != 0) TEsgEditBtn::HandleCharMessage(Key);
}

std::string TGridEditBtn::ComposePastedText(const std::u16string& Text, int SelStart, int SelLength,
                                            const std::u16string& S, int& NewSelStart, int& NewSelLength) {
  // Positions are in UTF-16 units and are clamped into the text. Example: "abcd" with start 1,
  // length 2 and S "XY" gives "aXYd" with (1, 2) selected. With length 0 it gives "aXYbcd" and the
  // caret at 3.
  const size_t a = size_t(std::clamp(SelStart, 0, int(Text.size())));
  const size_t n = size_t(std::clamp(SelLength, 0, int(Text.size() - a)));
  std::u16string out = Text.substr(0, a) + S + Text.substr(a + n);
  NewSelStart = n > 0 ? int(a) : int(a + S.size());
  NewSelLength = n > 0 ? int(S.size()) : 0;
  return Utf16ToUtf8(out);
}

void TGridEditBtn::HandlePasteMessage() {
  TExStringGrid& g = *FGrid;
  std::string s = plat::ClipboardText();
  bool allow = plat::ClipboardHasText();
  // allow starts false when the clipboard has no text. OnClipboardPaste may veto first;
  // OnClipboardBeforePasteCell sees the cell, may rewrite s and may veto too.
  if (g.OnClipboardPaste) g.OnClipboardPaste(this, allow);
  if (allow && g.OnClipboardBeforePasteCell) g.OnClipboardBeforePasteCell(this, g.Col(), g.Row(), s, allow);
  if (!allow) return;
  // A single line break at the very end is not pasted.
  const size_t crlf = s.find("\r\n");
  // Only the first CRLF is checked: "ab\r\n" becomes "ab", but "a\r\nb\r\n" keeps both breaks.
  if (crlf != std::string::npos && crlf + 2 == s.size()) s.resize(crlf);
  int start = 0, length = 0;
  const std::string t =
      ComposePastedText(Utf8ToUtf16(Text()), SelStart(), SelLength(), Utf8ToUtf16(s), start, length);
  SetText(t);
  // The composed text goes into the cell as well as the editor; then the computed selection is
  // applied.
  g.SetCurrentCell(t);
  Edit()->SetSelection(start, length);
}

void TGridEditBtn::HandleDoubleClickMessage() {
  if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

void TGridEditBtn::HandleKeyPress(TKeyChar& Key) {
  if (FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Key);
  // The grid's OnKeyPress may change or zero the key; Tab and zero stop there.
  if (Key != 9 && Key != 0) TEsgEditBtn::HandleKeyPress(Key);
}

void TGridEditBtn::TypeStartChar(TKeyChar Ch) {
  TKeyChar k = Ch;
  HandleCharMessage(k);
  // Control characters and refused keys are not typed. A printable survivor replaces the whole
  // text.
  if (k < 32) return;
  Edit()->SelectAll();
  Edit()->TypeText(Utf16ToUtf8(std::u16string(1, char16_t(k))));
}

void TGridEditBtn::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  TExStringGrid& g = *FGrid;
  const bool leave = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                     Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
  // The grid's OnKeyDown sees every key that is not a leave key.
  if (!leave && g.OnKeyDown) g.OnKeyDown(&g, Key, Shift);
  // Backspace or Delete clears WorkMode so the next DoLookup does not complete the text again.
  // FSelKeyDown keeps the caret position from before the key, for the left walk in HandleKeyUp.
  WorkMode = Key != VK_BACK && Key != VK_DELETE;
  FSelKeyDown = SelStart();
  // With Ctrl held, leave keys also go to the base edit.
  if ((Shift & ssCtrl) || !leave) {
    TEsgEditBtn::HandleKeyDown(Key, Shift);
    return;
  }
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
  const TEditorType kind = g.CurrentEditor();
  if (Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN || (Key == VK_TAB && g.WantsTabInEditor())) {
    std::string shown;
    const bool ok = cell_editors::Commit(g, Text(), shown);
    // The editor shows the grid's NewCellText whether or not the commit succeeded. A refusal keeps
    // the edit open and records this kind again as the cycle's EditControl.
    SetText(g.NewCellText());
    if (!ok) {
      if (Key == VK_TAB) Edit()->SetSelStart(int(Utf8ToUtf16(Text()).size()));
      else SelectAll();
      Invalidate();
      Key = 0;
      g.EditCycle().EditControl = kind;
      return;
    }
  }
  if (Key == VK_TAB && g.WantsTabInEditor()) {
    if (g.Options().Contains(goTabs)) {
      cell_editors::TabMove(g, Shift);
      Key = 0;
      return;
    }
    // Without goTabs, the editor is hidden before the Tab is posted to the grid.
    g.HideInplaceEdit();
    g.PostKeyDown(VK_TAB, Shift);
    Key = 0;
    return;
  }
  // Escape restores the text cached when the edit began. Page Up, Page Down and the other leave
  // keys reach DoneInplaceEdit unchanged.
  if (Key == VK_ESCAPE) SetText(g.EditState().FCellCache);
  g.DoneInplaceEdit(Key, Shift);
  Key = 0;
}

void GridCursorWalk(TExStringGrid& g, const std::string& Text, bool Forward) {
  const int col = g.Col(), row = g.Row();
  // Forward skips the current cell's column span: at column 3 with a span of 2, the target is
  // column 6.
  const int span = Forward ? std::max(0, g.CellSpan(g.RealColIndex(col), row).X) : 0;
  const int target = Forward ? col + span + 1 : col - 1;
  const bool inRange = Forward ? col < g.ColCount() - g.FixedRightCols() - 1 : col > g.FixedCols();
  // If a control cell lies inside the non-fixed columns, the edit moves there only when
  // ValidateCell accepts Text, and no advance follows.
  if (inRange && g.IsControlCell(g.RealColIndex(target), row)) {
    if (g.ValidateCell(Text)) {
      g.HideInplaceEdit();
      g.SetCol(target);
    }
    return;
  }
  if (g.CanFocus()) g.SetFocus();
  const TAdvanceDirection was = g.Navigation().AdvanceDirection();
  // The advance direction is forced to adLeftRight for this one call and then restored, whatever
  // was set before.
  g.Navigation().SetAdvanceDirection(adLeftRight);
  const bool autoEdit = g.Navigation().AdvanceAutoEdit();
  g.AdvanceToNextCell(col, row, true, autoEdit, Forward, false, autoEdit);
  g.Navigation().SetAdvanceDirection(was);
  if (g.Navigation().CursorWalkAlwaysEdit()) g.ShowInplaceEdit();
}

void TGridEditBtn::HandleKeyUp(uint16_t& Key, TShiftState Shift) {
  TExStringGrid& g = *FGrid;
  if (g.OnKeyUp) g.OnKeyUp(&g, Key, Shift);
  // The walk needs CursorWalkEditor, no selection and no modifier. Left uses FSelKeyDown because
  // after a move from 1 the caret already reads 0.
  const bool walk =
      g.Navigation().CursorWalkEditor() && SelLength() == 0 && (Shift & (ssShift | ssCtrl | ssAlt)) == 0;
  if (walk && Key == VK_RIGHT && SelStart() == int(Utf8ToUtf16(Text()).size())) {
    Key = 0;
    GridCursorWalk(g, Text(), true);
    return;
  }
  if (walk && Key == VK_LEFT && FSelKeyDown == 0) {
    Key = 0;
    GridCursorWalk(g, Text(), false);
    return;
  }
  DoLookup();
}

void TGridEditBtn::DoLookup() {
  TExStringGrid& g = *FGrid;
  // Nothing completes after Backspace or Delete, with a selection, with lookup off, with no items,
  // or with the caret at 0.
  if (!WorkMode || SelLength() > 0 || !g.Lookup || g.LookupItems.empty()) return;
  const std::u16string text = Utf8ToUtf16(Text());
  const size_t caret = size_t(std::min<int>(SelStart(), int(text.size())));
  if (caret == 0) return;
  const std::u16string typed = text.substr(0, caret);
  std::u16string rest;
  for (const std::string& s : g.LookupItems)
    if (LookupCompletion(typed, s, g.LookupCaseSensitive, rest)) {
      // The first accepted item wins. With typed "ap" and rest "ple", the selection starts at 2
      // with length 3, so further typing replaces the completion.
      SetText(Utf16ToUtf8(typed + rest));
      Edit()->SetSelection(int(typed.size()), int(rest.size()));
      return;
    }
}
