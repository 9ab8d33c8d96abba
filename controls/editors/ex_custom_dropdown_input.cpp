// The input handling of the drop-down editor base: typed characters filtered
// per edit type, key-down, the mouse in the edit and the clipboard.
#include <algorithm>
#include <cctype>

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/ex_custom_dropdown.h"
#include "platform/ui/clipboard.h"

using namespace dropdown;

namespace {

// Only the ASCII digits 0 to 9 count; other scripts' digits are rejected by every filter that uses
// this.
bool IsDigit(TKeyChar c) { return c >= '0' && c <= '9'; }

// An empty part never counts as contained, so an empty decimal separator is never reported as
// present in the value.
bool Contains(const std::string& s, const std::string& part) {
  return !part.empty() && s.find(part) != std::string::npos;
}

// Gives 0 for an empty string, and otherwise only the first byte, so key comparisons against a
// longer separator use its first byte alone.
TKeyChar FirstChar(const std::string& s) { return s.empty() ? 0 : TKeyChar(static_cast<unsigned char>(s[0])); }

}  // namespace

// ---- typed characters -----------------------------------------------------------

void TExCustomDropDown::TypeChar(TKeyChar Key) {
  // Backspace goes straight to the edit's own Backspace and skips the FBlockChange handling below.
  if (Key == 8) {
    edit_->Backspace();
    return;
  }
  if (Key < 32) return;  // control characters type nothing
  // With the whole value selected the selection goes first, unnoticed, so the
  // change handling never sees the emptied value.
  if (FBlockChange && edit_->SelLength() > 0) edit_->TypeText("");
  // The flag is cleared after every typed character, so the silent removal of the selection
  // applies only to the first character after the whole value was selected.
  FBlockChange = false;
  edit_->TypeText(Utf8Char(Key));
}

// OnKeyPress may change or clear Key through HandleKeyPress; a cleared key types nothing.
void TExCustomDropDown::InheritedChar(TKeyChar Key) {
  HandleKeyPress(Key);
  if (Key) TypeChar(Key);
}

void TExCustomDropDown::HandleKeyPress(TKeyChar& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
  // Cleared after the handler has run, so OnKeyPress still sees Enter but the edit never types it.
  if (Key == 13) Key = 0;
}

// With thousand separator "," and decimal separator ".", "1,234.5" gives s "1234.5" and 5; "123"
// gives 4; a signed "-12.5" gives 4, less one, so 3. Position less one is then the count of
// integer digits.
int TExCustomDropDown::DecimalSeparatorPos(const std::string& S) const {
  const std::string s = RemoveThousandSeparators(S), dec = DropDownDecimalSeparator();
  const size_t at = dec.empty() ? std::string::npos : s.find(dec);
  int pos = at == std::string::npos ? int(s.size()) + 1 : int(at) + 1;
  if (Signed && (FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney) &&
      S.find('-') != std::string::npos)
    --pos;
  return pos;
}

// Positions are 1-based within the part not yet scanned. For "1,234", separator ",": caret 5 gives
// p 2 and d 3, then caret 3 on the rest "234", so smallest is 3 and the result false. Caret 3
// gives d 1 and true at once.
bool TExCustomDropDown::SeparatorMisplaced(const std::string& Value, int Caret) const {
  const std::string sep = DropDownThousandSeparator();
  if (sep.empty() || Value.find(sep) == std::string::npos) return false;
  std::string s = Value;
  int caret = Caret, smallest = int(Value.size());
  for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep)) {
    const int p = int(at) + 1, d = std::abs(p - caret);
    if (d < 3) return true;
    smallest = std::min(smallest, d);
    if (caret > p) caret -= p;
    s.erase(0, at + sep.size());
  }
  // A separator at least 4 positions from the caret also counts as misplaced; with no separator in
  // Value, or an empty separator, the result is false.
  return smallest > 3;
}

// The float and money rules; false when the character was dropped or fully handled.
bool TExCustomDropDown::FloatRules(TKeyChar& Key, bool Money) {
  const std::string dec = DropDownDecimalSeparator(), tho = DropDownThousandSeparator();
  const TKeyChar decChar = FirstChar(dec), thoChar = FirstChar(tho);
  const std::string value = GetText(), selected = edit_->SelText();
  // The caret is counted from the start of the value, without the prefix.
  const int caret = edit_->SelStart() - Units(Prefix), selLength = edit_->SelLength();
  // For money a typed thousand separator never counts as one; the filter below drops it, and
  // grouping is done by ApplyThousandSeparators afterwards.
  const bool isDec = Key == decChar, isTho = !Money && thoChar && Key == thoChar;
  const bool hasDec = Contains(value, dec);

  if (Money) {
    // A second decimal separator, or any with precision 0, types nothing. With precision 2, all of
    // "12.50" selected and "." typed, the value becomes "0.0" with the caret after the separator.
    if (isDec && (hasDec || FPrecision == 0)) {
      if (FPrecision > 0 && selLength > 0 && selected == value) SetText("0" + dec + "0");
      if (FPrecision > 0) SelectAfterDecimal();
      return false;
    }
    if (!(Key == 8 || Key == 13 || Key == '-' || IsDigit(Key) || isDec)) return false;
  } else {
    // A comma or period passes only when it is the decimal or the thousand separator.
    if (Key == ',' && dec != "," && tho != ",") return false;
    if (Key == '.' && dec != "." && tho != ".") return false;
    if (!(Key == 8 || Key == 13 || Key == ',' || Key == '-' || Key == '.' || IsDigit(Key))) return false;
    // A second decimal separator is refused unless the selection covers the existing one and so
    // replaces it.
    if (isDec && !Contains(selected, dec) && (hasDec || FPrecision == 0)) {
      if (FPrecision > 0) SelectAfterDecimal();
      return false;
    }
    if (Key == ',' && value.find(',') != std::string::npos && selected.find(',') == std::string::npos && tho != ",")
      return false;
  }
  // A separator typed too close to, or too far from, an existing thousand separator is dropped.
  if ((isTho || isDec) && SeparatorMisplaced(value, caret)) return false;

  const size_t decAt = dec.empty() ? std::string::npos : value.find(dec);
  // With precision 2 and "3.14", caret 2 (after the separator): 4-2 = 2 characters after the caret
  // and 2 decimals, so typing 9 selects the 1 and gives "3.94"; at caret 4 the digit is dropped.
  if (FPrecision > 0 && decAt != std::string::npos && caret > int(decAt) &&
      int(value.size()) - caret <= FPrecision && int(value.size() - decAt - dec.size()) >= FPrecision &&
      (IsDigit(Key) || isDec) && selLength == 0) {
    // The decimals are full: a digit overwrites the next one, if any.
    if (!IsDigit(Key) || caret >= int(value.size())) return false;
    // The selection starts at the edit position, prefix included, so the typed digit replaces
    // exactly the next character.
    edit_->SetSelection(edit_->SelStart(), 1);
  }
  // A decimal separator in an empty value becomes a leading zero: prefix "$" and "." give "$0."
  // with the caret at 3, after the separator.
  if (isDec && value.empty() && caret == 0) {
    SetEditText(Prefix + "0" + dec + Suffix);
    edit_->SetSelStart(Units(Prefix) + 1 + Units(dec));
    SetIsModified(true);
    return false;
  }
  // Minus toggles the sign wherever the caret is; FPrecision is held at 0 while the text is
  // rewritten and restored afterwards.
  if (Key == '-' && selLength == 0) {
    const int16_t precision = FPrecision;
    FPrecision = 0;
    const int start = edit_->SelStart();
    if (!value.empty() && value[0] == '-') {
      SetEditText(Prefix + value.substr(1) + Suffix);
      // Removing the sign moves the caret one left, but never into the prefix.
      edit_->SetSelStart(std::max(Units(Prefix), start - 1));
    } else {
      SetEditText(Prefix + "-" + value + Suffix);
      edit_->SetSelStart(start + 1);
    }
    FPrecision = precision;
    SetIsModified(true);
    return false;
  }
  // True means the caller types the character normally.
  return true;
}

void TExCustomDropDown::HandleCharMessage(TKeyChar& Key) {
  const TKeyChar typed = Key;
  Key = 0;  // the edit types nothing of its own: what passes is typed here
  if (!FEditorEnabled) return;
  // In a read-only editor only Ctrl+C acts; everything else is dropped.
  if (ReadOnly()) {
    if (typed == 3) CopyToClipboard();  // a read-only value can still be copied
    return;
  }
  std::string value = GetText();
  const std::string before = edit_->Caption();
  const int prefixLength = Units(Prefix);
  const int caret = edit_->SelStart() - prefixLength, selLength = edit_->SelLength();
  // True only when a non-empty selection equals the whole value, prefix and suffix excluded.
  const bool allSelected = !value.empty() && selLength > 0 && edit_->SelText() == value;
  if (allSelected) FBlockChange = true;
  TKeyChar ch = typed;
  // Every path ends here except the minus handling of etNumeric, which marks the change itself,
  // and the early returns above.
  auto finish = [&] {
    // A dropped character leaves nothing to swallow.
    if (edit_->Caption() == before) FBlockChange = false;
    else SetIsModified(true);
  };

  // Character 10 is what Ctrl+Enter produces.
  if (ch == 10 || ch == 13) {  // Ctrl+Enter types nothing; Enter raises OnKeyPress
    if (ch == 13 && OnKeyPress) OnKeyPress(this, ch);
    return finish();
  }
  if (ch == 27) {
    HandleKeyPress(ch);
    return finish();
  }
  // Characters 3, 22 and 24 are Ctrl+C, Ctrl+V and Ctrl+X.
  if (ch == 3 || ch == 22 || ch == 24) {
    if (ch == 3) CopyToClipboard();
    else if (ch == 22) PasteFromClipboard();
    else CutToClipboard();
    return finish();
  }
  const std::string dec = DropDownDecimalSeparator();
  // A period or comma from the numeric keypad is typed as the first character of the decimal
  // separator.
  if (ExcelStyleDecimalSeparator && (ch == '.' || ch == ',') && edit_->KeyFromKeypad()) ch = FirstChar(dec);
  // Backspace at the start of the value with nothing selected would erase into the prefix, so it
  // is dropped.
  if (ch == 8 && !Prefix.empty() && caret <= 0 && selLength == 0) return finish();
  if (LengthLimit > 0 && selLength == 0 && ch != 8) {
    const size_t decAt = dec.empty() ? std::string::npos : value.find(dec);
    const bool beforeDecimal = decAt == std::string::npos || caret <= int(decAt);
    const bool exempt = ch == FirstChar(dec) || (ch == '-' && Signed);
    // The integer digits may reach the limit, not pass it.
    if (DecimalSeparatorPos(value) - 1 >= LengthLimit && beforeDecimal && !exempt) return finish();
  }
  if (ch == 8) {
    // A selection reaching back to the value's start that leaves the edit empty raises
    // HandleChange once more here.
    const bool fromStart = selLength > 0 && caret <= 0;
    InheritedChar(ch);
    if (edit_->Caption().empty() && fromStart) HandleChange();
    return finish();
  }
  // Unsigned number types refuse the minus before the type rules run.
  if (ch == '-' && !Signed && (FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney))
    return finish();

  switch (FEditType) {
    case etString:
    case etPassword:
      InheritedChar(ch);
      break;
    case etNumeric:
      if (ch == '-') {
        // With the whole value selected, minus replaces it with a bare "-"; otherwise a leading
        // minus is removed or one is added, so "42" with the caret after the 4 becomes "-42" with
        // the caret still after the 4.
        if (allSelected) {
          SetEditText(Prefix + "-" + Suffix);
          edit_->SetSelStart(prefixLength + 1);
        } else if (!value.empty() && value[0] == '-') {
          const int start = edit_->SelStart();
          SetEditText(Prefix + value.substr(1) + Suffix);
          edit_->SetSelStart(std::max(prefixLength, start - 1));
        } else {
          const int start = edit_->SelStart();
          SetEditText(Prefix + "-" + value + Suffix);
          edit_->SetSelStart(start + 1);
        }
        SetIsModified(true);
        return;
      }
      if (IsDigit(ch) || ch < 32) InheritedChar(ch);
      break;
    case etFloat:
      if (FloatRules(ch, false)) InheritedChar(ch);
      break;
    case etMoney:
      if (FloatRules(ch, true)) {
        const bool decimal = ch == FirstChar(dec);
        InheritedChar(ch);
        value = GetText();
        // Digits are regrouped after each character except the decimal separator, and not for an
        // empty value or a lone minus.
        if (!value.empty() && value != "-" && !decimal) ApplyThousandSeparators();
      }
      break;
    case etUppercase:
      // Only ASCII letters change case; subtracting 32 maps a-z onto A-Z.
      InheritedChar(ch >= 'a' && ch <= 'z' ? TKeyChar(ch - 32) : ch);
      break;
    case etLowerCase:
      InheritedChar(ch >= 'A' && ch <= 'Z' ? TKeyChar(ch + 32) : ch);
      break;
    case etMixedCase: {
      InheritedChar(ch);
      const int at = edit_->SelStart();
      // The whole text is rewritten after each character, and the caret is put back where typing
      // left it.
      SetEditText(Prefix + MixedCaseText(GetText()) + Suffix);
      edit_->SetSelStart(at);
      break;
    }
    case etRange: {
      // Characters other than digits and range separators are dropped, except control characters.
      if (!(IsDigit(ch) || IsRangeSeparator(char(ch)))) {
        if (ch < 32) InheritedChar(ch);
        break;
      }
      if (IsRangeSeparator(char(ch))) {
        const bool left = caret > 0 && caret <= int(value.size()) && IsRangeSeparator(value[size_t(caret - 1)]);
        const bool right = caret >= 0 && caret < int(value.size()) && IsRangeSeparator(value[size_t(caret)]);
        // A range separator is refused at the start of the value and next to another separator; in
        // "12", it is dropped at caret 0 and typed at caret 2.
        if (caret <= 0 || left || right) break;
      }
      InheritedChar(ch);
      break;
    }
    case etHex:
      // Hex digits keep the case they were typed in.
      if (IsDigit(ch) || ch == '-' || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f') || ch < 32)
        InheritedChar(ch);
      break;
    case etAlphaNumeric:
      if (IsDigit(ch) || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch < 32) InheritedChar(ch);
      break;
    case etValidChars:
      // The character is matched as a substring of ValidChars.
      if (ValidChars.find(Utf8Char(ch)) != std::string::npos) InheritedChar(ch);
      break;
  }
  finish();
}

// Characters forwarded from the open form go through the same filters as typed ones.
void TExCustomDropDown::ForwardChar(TKeyChar& Key) { HandleCharMessage(Key); }

void TExCustomDropDown::ForwardFormKeyDown(uint16_t& Key, TShiftState Shift) { HandleKeyDown(Key, Shift); }

void TExCustomDropDown::HandleChange() {
  if (OnChange) OnChange(this);
}

void TExCustomDropDown::HandleEnter() { HandleSetFocus(); }

// ---- keys -----------------------------------------------------------------------

void TExCustomDropDown::HandleKeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TExCustomDropDown::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  // The editor's own key-down event: a handler may take the key (Key 0).
  auto raise = [&] {
    // Returns whether the key survived the handler.
    if (Key && OnKeyDown) OnKeyDown(this, Key, Shift);
    return Key != 0;
  };
  // Enter closes and keeps the value, Escape closes and cancels, F4 toggles; returns false for any
  // other key.
  auto closeOrToggle = [&] {
    if (Key == VK_RETURN) DoHideDropDown(false);
    else if (Key == VK_ESCAPE) DoHideDropDown(true);
    else if (Key == VK_F4) FDroppedDown ? DoHideDropDown(false) : DoShowDropDown();
    else return false;
    return true;
  };
  // Alt+Up and Alt+Down toggle the form and are always consumed.
  if ((Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN)) {
    if (FDroppedDown) DoHideDropDown(false);
    else DoShowDropDown();
    Key = 0;
    return;
  }
  // With typing disabled but the control enabled, keys only open or close the form (not when
  // read-only), and every other key is consumed.
  if (!FEditorEnabled && Enabled()) {
    const bool dialogKey = Key == VK_RETURN || Key == VK_ESCAPE;
    const bool wasOpen = FDroppedDown;
    if (!ReadOnly()) closeOrToggle();
    // Enter and Escape go on (to the form's buttons) unless they closed the form.
    if (!dialogKey || wasOpen) Key = 0;
    else raise();
    return;
  }
  // Ctrl+Tab and Ctrl+Enter only reach OnKeyDown.
  if ((Key == VK_TAB || Key == VK_RETURN) && (Shift & ssCtrl)) {
    raise();
    return;
  }
  if (Key == VK_RETURN && ReturnIsTab && !FDroppedDown) {
    // Enter moves on as Tab does.
    Key = 0;
    if (edit_->Showing()) FocusNextControl(edit_, !(Shift & ssShift));
    return;
  }
  const int prefixLength = Units(Prefix);
  const std::string value = GetText();
  const int valueEnd = prefixLength + Units(value);
  const int start = edit_->SelStart(), selLength = edit_->SelLength();
  const bool shift = Shift & ssShift;
  // Right at the value's end and Delete there are swallowed so the caret never enters the suffix.
  if (!Suffix.empty() && ((Key == VK_RIGHT && start + selLength >= valueEnd) ||
                          (Key == VK_DELETE && selLength == 0 && start >= valueEnd))) {
    Key = 0;
    return;
  }
  // Left at the prefix boundary is swallowed unless Shift extends a selection.
  if (!Prefix.empty() && Key == VK_LEFT && start <= prefixLength && !shift) {
    Key = 0;
    return;
  }
  // End stops before the suffix; with Shift it selects from the caret to there.
  if (Key == VK_END && !Suffix.empty()) {
    if (shift) edit_->SetSelection(start, valueEnd - start);
    else edit_->SetSelStart(valueEnd);
    Key = 0;
    return;
  }
  if (Key == VK_HOME && !Prefix.empty()) {
    // Shift+Home selects the whole value, not only the part before the caret.
    if (shift) edit_->SetSelection(prefixLength, valueEnd - prefixLength);
    else edit_->SetSelStart(prefixLength);
    Key = 0;
    return;
  }
  // The deletion is tried on a copy first: with LengthLimit 3, deleting the separator of "12.34"
  // would give "1234", position 5, 4 > 3, so Delete is refused.
  if (Key == VK_DELETE && start >= prefixLength && LengthLimit > 0) {
    std::string after = value;
    const size_t from = ByteAt(value, start - prefixLength);
    after.erase(from, selLength > 0 ? ByteAt(value, start - prefixLength + selLength) - from : 1);
    if (DecimalSeparatorPos(after) - 1 > LengthLimit) {
      Key = 0;
      return;
    }
  }
  // A handler that cleared the key stops all further handling.
  if (!raise()) return;
  if (Key == VK_DELETE && !ReadOnly()) {
    // Deleted here, so that the money value regroups its digits afterwards.
    if (selLength == 0) edit_->SetSelection(start, 1);
    edit_->TypeText("");
    SetIsModified(true);
    if (FEditType == etMoney) ApplyThousandSeparators();
    Key = 0;
  }
  // The caret is pushed out of the prefix after any key.
  if (edit_->SelStart() < prefixLength && !Prefix.empty()) edit_->SetSelStart(prefixLength);
  if (Key == VK_ESCAPE && !FDroppedDown && CanUndo) {
    // Escape in a closed editor selects the value and forgets the change.
    SelectAll();
    FIsModified = false;
    // With DefaultHandling on, Key stays non-zero after the value is selected.
    if (!DefaultHandling) Key = 0;
    return;
  }
  // Enter and Escape of a closed editor go on to the form's default and cancel buttons.
  const bool wasOpen = FDroppedDown;
  // Key is cleared only when the form was open or for F4.
  if (closeOrToggle() && (wasOpen || Key == VK_F4)) Key = 0;
}

// ---- mouse ----------------------------------------------------------------------

void TExCustomDropDown::HandleMouseDown(TMouseButton Button, TShiftState, int X, int, bool& Handled) {
  if (Button != mbLeft) return;
  // With typing disabled, a left click in the edit acts as a click on the drop-down button.
  if (!FEditorEnabled) {
    DropDownButtonClick();
    return;
  }
  const int at = edit_->CharFromPos(X), start = edit_->SelStart(), length = edit_->SelLength();
  // The selection's end counts as inside it, and this applies only while the edit has the focus.
  if (length > 0 && at >= start && at <= start + length && edit_->Focused()) {
    // A press inside the selection keeps it until the button comes up.
    FButtonDown = true;
    Handled = true;
  }
}

void TExCustomDropDown::HandleMouseMove(TShiftState, int, int) {}

void TExCustomDropDown::HandleMouseUp(TMouseButton Button, TShiftState, int X, int, bool& Handled) {
  if (Button != mbLeft) return;
  // A disabled or read-only editor repaints on each left button release.
  if (!FEditorEnabled || ReadOnly()) Invalidate();
  if (FButtonDown) {
    FButtonDown = false;
    // A press that began inside the selection collapses it to the release point.
    edit_->SetSelStart(edit_->CharFromPos(X));
    Handled = true;
  }
  const int prefixLength = Units(Prefix), valueEnd = prefixLength + Units(GetText());
  const int start = edit_->SelStart(), length = edit_->SelLength();
  // A selection beginning in the prefix becomes the whole value.
  if (!Prefix.empty() && start < prefixLength) {
    edit_->SetSelection(prefixLength, valueEnd - prefixLength);
  } else if (!Suffix.empty() && start + length > valueEnd) {
    // A selection reaching into the suffix is clipped at the value's end: suffix " kg", value
    // "12", start 1 and length 3 give start 1, length 1; a bare caret at 4 goes to 2.
    if (length > 0) edit_->SetSelection(std::min(start, valueEnd), std::max(0, valueEnd - start));
    else edit_->SetSelStart(valueEnd);
  }
}

void TExCustomDropDown::MouseEnter() {
  TCustomControl::MouseEnter();
  // The hover state is tracked only while enabled, and repaints only when it changes.
  if (Enabled() && !FMouseInControl) {
    FMouseInControl = true;
    Invalidate();
  }
}

void TExCustomDropDown::MouseLeave() {
  TCustomControl::MouseLeave();
  if (Enabled() && FMouseInControl) {
    FMouseInControl = false;
    Invalidate();
  }
}

// ---- clipboard ------------------------------------------------------------------

namespace {

// The selected part of the value (the selection less prefix and suffix).
std::string SelectedValue(const std::string& value, int start, int length) {
  // Positions are clamped to the value: "abc" with start -1 (selection starting in the prefix) and
  // length 3 gives "ab".
  const int from = std::clamp(start, 0, Units(value)), to = std::clamp(start + length, 0, Units(value));
  if (to <= from) return {};
  const size_t a = ByteAt(value, from);
  return value.substr(a, ByteAt(value, to) - a);
}

}  // namespace

void TExCustomDropDown::CutToClipboard() {
  // Cutting is refused when typing is disabled or the editor is read-only; the handler sees the
  // selected value and may veto by clearing allow.
  if (!FEditorEnabled || ReadOnly()) return;
  bool allow = true;
  // While FBlockCopy is set, CopyToClipboard raises no OnClipboardCopy; it is cleared again below.
  FBlockCopy = true;
  const int start = edit_->SelStart() - Units(Prefix);
  if (OnClipboardCut) OnClipboardCut(this, SelectedValue(GetText(), start, edit_->SelLength()), allow);
  if (allow) edit_->CutToClipboard();
  FBlockCopy = false;
}

void TExCustomDropDown::CopyToClipboard() {
  bool allow = true;
  const int start = edit_->SelStart() - Units(Prefix);
  // Copying works even in a read-only editor; FBlockCopy suppresses the event for one call only.
  if (!FBlockCopy && OnClipboardCopy)
    OnClipboardCopy(this, SelectedValue(GetText(), start, edit_->SelLength()), allow);
  FBlockCopy = false;
  if (allow) edit_->CopyToClipboard();
}

void TExCustomDropDown::PasteFromClipboard() {
  if (ReadOnly() || !plat::ClipboardHasText()) return;
  const std::string clip = plat::ClipboardText(), value = GetText();
  const int valueUnits = Units(value);
  // The selection is clamped to the value, so a selection over the prefix or suffix only replaces
  // value characters.
  const int start = std::clamp(edit_->SelStart() - Units(Prefix), 0, valueUnits);
  const int length = std::clamp(edit_->SelLength(), 0, valueUnits - start);
  const size_t a = ByteAt(value, start), b = ByteAt(value, start + length);
  // The handler receives the value as it would be after the paste and may veto it.
  std::string pasted = value.substr(0, a) + clip + value.substr(b);
  bool allow = true;
  if (OnClipboardPaste) OnClipboardPaste(this, pasted, allow);
  if (!allow) return;
  // The length check counts characters: the clipboard plus the value, less the replaced selection.
  if (MaxLength() > 0 && Units(clip) + valueUnits - length > MaxLength()) return;
  const std::string dec = DropDownDecimalSeparator();
  // A minus anywhere in the result is refused unless Signed is set.
  const bool minusAllowed = Signed || pasted.find('-') == std::string::npos;
  auto all = [&](auto pred) { return std::all_of(clip.begin(), clip.end(), pred); };
  switch (FEditType) {
    case etString:
    case etPassword:
      SetText(pasted);
      break;
    case etNumeric:
      // Whole numbers need ClassifyEditText to give 0; float and money below accept 0 or 1.
      if (ClassifyEditText(pasted) != 0 || !minusAllowed) return;
      SetText(pasted);
      break;
    case etFloat:
    case etMoney: {
      const int kind = ClassifyEditText(pasted);
      if (kind > 1 || (FPrecision == 0 && Contains(clip, dec)) || !minusAllowed) return;
      SetText(pasted);
      // Reading the value back through SetFloatValue reformats the pasted text.
      SetFloatValue(GetFloatValue());
      break;
    }
    case etUppercase:
      SetText(MatchCaseText(pasted, false));
      break;
    case etLowerCase: {
      std::string lower = pasted;
      // Lowered byte by byte with std::tolower.
      for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
      SetText(lower);
      break;
    }
    case etMixedCase:
      SetText(MixedCaseText(pasted));
      break;
    case etAlphaNumeric:
      // Only the clipboard text is checked, not the value it is pasted into.
      if (!all([](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) return;
      SetText(pasted);
      break;
    case etValidChars:
      if (!all([&](char c) { return ValidChars.find(c) != std::string::npos; })) return;
      SetText(pasted);
      break;
    case etRange:
    // Range and hex values cannot be pasted at all.
    case etHex:
      return;
  }
  // A money value longer than 3 characters is selected whole; otherwise the pasted part is
  // selected when it replaced a selection, or the caret goes after it.
  if (FEditType == etMoney && Units(GetText()) > 3) {
    SelectAll();
  } else {
    const int at = Units(Prefix) + start;
    if (length > 0) edit_->SetSelection(at, Units(clip));
    else edit_->SetSelStart(at + Units(clip));
  }
  SetIsModified(true);
}
