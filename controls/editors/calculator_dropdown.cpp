/*
 * Drives the calculator drop-down. The constructor builds the form and its keypad, and
 * BeforeDropDown resets the entry state each time the form opens. Keypad clicks (ButtonClick) and
 * typed keys (HandleKeyPress, ForwardChar, ForwardFormKeyDown) feed the same operations. These
 * share four pieces of state: the running result FPrevval, the pending operator FPrevop, FNewval
 * (which makes the next digit replace the text) and FDecim (the divisor for the next decimal
 * digit). Each operator first settles the pending one against the number in the edit, then becomes
 * pending itself; the edit text is the operand and can also hold the word Error after a failed
 * step.
 */
#include "controls/editors/calculator_dropdown.h"

#include <cmath>

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/number_format.h"

using namespace dropdown;

namespace {
// Operator codes kept in FPrevop, where -1 means none is pending. Their order differs from the
// keypad tags (10 add, 11 subtract, 12 multiply, 13 divide), so ButtonClick maps one to the other.
constexpr int kAdd = 0, kMultiply = 1, kSubtract = 2, kDivide = 3;
}  // namespace

TExCalculatorDropdown::TExCalculatorDropdown(TWinControl* AParent) : TExCustomDropDown(AParent) {
  // The form and keypad exist before the style is applied, because SetComponentStyle fills
  // FCalcButtonAppearance, which BeforeDropDown hands to the keypad. Width 230 matches the
  // keypad's own 230 by 150 bounds.
  CreateDropDownForm();
  SetComponentStyle(GetComponentStyle());
  SetDropDownColor(clWhite);
  SetDropDownWidth(230);
  DropDownHeader().SetVisible(false);
  DropDownFooter().SetVisible(false);
  SetEditType(etFloat);
  SetPrecision(2);
}

bool TExCalculatorDropdown::CalcClosed() const {
  // FCalcClosed starts true and only BeforeDropDown clears it, so after the first opening the
  // result depends only on whether the form is visible.
  return FCalcClosed || (DropDownForm() && !DropDownForm()->Visible());
}

// Not a number reads as 0, as the value does.
double TExCalculatorDropdown::Converted(const std::string& S) const { return ParseLocaleNumber(S); }

// Empty text is replaced by "0" in the edit itself, not only in the returned value.
double TExCalculatorDropdown::Value() {
  if (GetText().empty()) SetText("0");
  return Converted(GetText());
}

void TExCalculatorDropdown::SetValue(double v) { SetText(FormatGeneral(v)); }

void TExCalculatorDropdown::SetShowThousandSeparator(bool v) {
  if (v == FShowThousandSeparator) return;
  FShowThousandSeparator = v;
  // Switching the edit type and then writing the same value back makes the current number reappear
  // in the new format.
  SetEditType(v ? etMoney : etFloat);
  SetFloatValue(GetFloatValue());
}

void TExCalculatorDropdown::SetComponentStyle(TSuiteStyle AStyle) {
  TExCustomDropDown::SetComponentStyle(AStyle);
  TExButtonAppearance& b = ButtonAppearance();
  TButtonAppearance& c = FCalcButtonAppearance;
  c.SetBorderColor(b.BorderColor());
  c.SetBorderColorHot(b.BorderColorHot());
  c.SetBorderColorDown(b.BorderColorDown());
  c.SetColor(b.Color());
  c.SetColorTo(b.ColorTo());
  c.SetColorDown(b.ColorDown());
  c.SetColorDownTo(b.ColorDownTo());
  c.SetColorHot(b.ColorHot());
  c.SetColorHotTo(b.ColorHotTo());
  // Office 2010 styles glow in the hot colour for both hot and pressed. Other styles use a fixed
  // RGB colour when pressed and ColorDownTo when hot.
  if (AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black) {
    c.GlowColorDown = c.GlowColorHot = b.ColorHot();
  } else {
    c.GlowColorDown = RGB(68, 194, 213);
    c.GlowColorHot = b.ColorDownTo();
  }
}

// ---- form -----------------------------------------------------------------------

void TExCalculatorDropdown::CreateDropDownForm() {
  TExCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  // The keypad is made only once. Later calls reattach it as the form's control and rebind the
  // click handler, so clicks keep reaching this object's ButtonClick.
  if (!FExButtonPanel) {
    FExButtonPanel = new TCustomButtonPanel(DropDownForm()->Client());
    FExButtonPanel->SetExDropDown(this);
    FExButtonPanel->SetBounds(0, 0, 230, 150);
    FExButtonPanel->SetTabStop(true);
    FExButtonPanel->CreateButtons();
    SetFocusControl(FExButtonPanel);
  }
  SetControl(FExButtonPanel);
  FExButtonPanel->OnButtonClick = [this](TObject*, int Index) { ButtonClick(Index); };
}

void TExCalculatorDropdown::BeforeDropDown() {
  TExCustomDropDown::BeforeDropDown();
  // Each opening reapplies the current appearance and colour and re-lays out the keys. It also
  // resets entry, so the first digit replaces the shown number.
  DropDownForm()->CancelOnDeActivate = false;
  FExButtonPanel->SetButtonAppearance(FCalcButtonAppearance);
  FExButtonPanel->SetColor(DropDownColor());
  FExButtonPanel->ArrangeButtons();
  FNewval = true;
  FDecim = 0;
  FCalcClosed = false;
}

// ---- operations -----------------------------------------------------------------

void TExCalculatorDropdown::ApplyPendingOperation() {
  // Empty text or the word Error counts as an operand of 0.
  if (GetText().empty() || GetText() == "Error") SetText("0");
  const long double x = Converted(GetText());
  // Worked case: 6 / 0 sets FPrevval to 0 and shows Error, returning before FNewval is set. A
  // following = leaves FPrevval at 0, because EqualsOperation does not read Error back.
  switch (FPrevop) {
    case kAdd: FPrevval += x; break;
    case kMultiply: FPrevval *= x; break;
    case kSubtract: FPrevval -= x; break;
    case kDivide:
      if (x == 0) {
        FPrevval = 0;
        SetText("Error");
        return;
      }
      FPrevval /= x;
      break;
    // With no operator pending, the operand simply becomes the running result; this is how the
    // first number of a chain is taken in.
    default: FPrevval = Converted(GetText()); break;
  }
  // An overflow leaves nothing to go on with.
  if (!std::isfinite(FPrevval)) FPrevval = 0;
  // The result is shown and FNewval is set, so the next digit starts a fresh operand instead of
  // appending.
  SetFloatValue(double(FPrevval));
  FNewval = true;
}

void TExCalculatorDropdown::Operation(int Op) {
  ApplyPendingOperation();
  FPrevop = Op;
}

void TExCalculatorDropdown::EqualsOperation() {
  ApplyPendingOperation();
  if (GetText().empty()) SetText("0");
  // With no operator pending, the next operator starts a new chain from the shown result through
  // the default branch.
  FPrevop = -1;
  // Re-reading the text keeps FPrevval equal to what the edit shows. After Error it stays 0, as
  // the division set it.
  if (GetText() != "Error") FPrevval = Converted(GetText());
}

void TExCalculatorDropdown::PercentOperation() {
  if (GetText().empty() || GetText() == "Error") SetText("0");
  const long double x = Converted(GetText());
  // Takes a percentage of the running result. With FPrevval 200 and 15 shown, the text becomes 30.
  // FPrevop is left alone, so a following = applies the pending operator to 30.
  SetText(FormatGeneral(double(FPrevval * x / 100)));
}

void TExCalculatorDropdown::Clear(bool NewValue) {
  SetText("0");
  FPrevval = 0;
  FPrevop = -1;
  // The keypad's clear keys pass false; a typed C passes true.
  if (NewValue) FNewval = true;
}

void TExCalculatorDropdown::ButtonClick(int Index) {
  // Indexes outside the keypad are ignored. The key's Tag, not its index, selects the action.
  if (!FExButtonPanel || Index < 0 || Index >= FExButtonPanel->Buttons().Count()) return;
  BeforeInput();
  const int tag = FExButtonPanel->Buttons().Items(Index)->Tag();
  // Any operator, +/-, C, = or % ends decimal entry, so later digits go back to whole-number
  // appending.
  if ((tag >= 10 && tag <= 14) || (tag >= 16 && tag <= 18)) FDecim = 0;
  // Digits, +/- and the decimal point are refused once the text reaches MaxLength; a MaxLength of
  // 0 means no limit.
  if ((tag <= 9 || tag == 14 || tag == 15) && MaxLength() > 0 && int(GetText().size()) == MaxLength()) return;
  const std::string dec = DropDownDecimalSeparator();
  if (tag >= 0 && tag <= 9) {
    const double v = GetFloatValue();
    // A new operand, or a zero outside decimal entry, is replaced by the digit. During decimal
    // entry the digit is added at the current place: after the point on 2, FDecim is 10, so 5
    // gives 2 + 5/10 = 2.5 and FDecim becomes 100, then 3 gives 2.53. Otherwise the value shifts
    // left: 12 then 4 gives 124.
    if ((v == 0 && FDecim == 0) || FNewval) {
      SetText(std::to_string(tag));
      FNewval = false;
    } else if (FDecim > 0) {
      SetFloatValue(v + double(tag) / FDecim);
      FDecim *= 10;
    } else {
      SetFloatValue(v * 10 + tag);
    }
  } else {
    switch (tag) {
      case 10: Operation(kAdd); break;
      case 11: Operation(kSubtract); break;
      case 12: Operation(kMultiply); break;
      case 13: Operation(kDivide); break;
      case 14: {
        std::string t = GetText();
        // A minus anywhere in the text is toggled off by dropping the first character; otherwise a
        // minus is put in front.
        if (t.find('-') != std::string::npos) t.erase(0, 1);
        else t.insert(0, 1, '-');
        SetText(t);
        break;
      }
      case 15:
        // The separator is appended only once. On a new operand the text becomes "0" instead, and
        // with FDecim at 10 the next digit lands in the tenths.
        if (GetText().find(dec) == std::string::npos) SetText(GetText() + dec);
        FDecim = 10;
        if (FNewval) SetText("0");
        FNewval = false;
        break;
      case 16:
      case 30:
      case 32: Clear(false); break;
      case 17: EqualsOperation(); break;
      case 18: PercentOperation(); break;
      case 31:
        // Back works only with no operator pending. It formats the value and drops its last
        // character.
        if (FPrevop == -1) {
          std::string t = FormatGeneral(GetFloatValue());
          if (!t.empty()) t.pop_back();
          SetText(t);
        }
        break;
      // Memory keys, in order: clear, recall into the edit, store the shown number, and add the
      // shown number to memory.
      case 33: FMVal = 0; break;
      case 34: SetFloatValue(double(FMVal)); break;
      case 35: FMVal = Converted(GetText()); break;
      case 36: FMVal += Converted(GetText()); break;
      // A negative square root or the reciprocal of zero shows Error instead of a value.
      case 37: {
        const double v = GetFloatValue();
        if (v >= 0) SetFloatValue(std::sqrt(v));
        else SetText("Error");
        break;
      }
      case 38: {
        const double v = GetFloatValue();
        if (v != 0) SetFloatValue(1 / v);
        else SetText("Error");
        break;
      }
      default: break;
    }
  }
  // Every click that passes the checks above marks the edit modified, even when nothing changed.
  SetIsModified(true);
}

// ---- keys -----------------------------------------------------------------------

void TExCalculatorDropdown::HandleKeyPress(TKeyChar& Key) {
  // With the form closed, operator keys typed in the edit still drive the calculation. C resets
  // the text and the operator but leaves FPrevval as it is.
  if (CalcClosed()) {
    switch (Key) {
      case 13:
      case '=': EqualsOperation(); break;
      case '%': PercentOperation(); break;
      case '*': Operation(kMultiply); break;
      case '+': Operation(kAdd); break;
      case '-': Operation(kSubtract); break;
      case '/': Operation(kDivide); break;
      case 'C':
      case 'c':
        SetText("0");
        FNewval = true;
        FPrevop = -1;
        break;
      default: break;
    }
  }
  const std::string dec = DropDownDecimalSeparator(), tho = DropDownThousandSeparator();
  const TKeyChar decChar = dec.empty() ? 0 : TKeyChar(dec[0]), thoChar = tho.empty() ? 0 : TKeyChar(tho[0]);
  const bool digit = Key >= '0' && Key <= '9';
  // Only digits, the first character of the decimal separator, backspace and minus get through;
  // anything else is swallowed by zeroing Key.
  if (!(digit || Key == decChar || Key == 8 || Key == '-')) Key = 0;
  if (!Key) return;
  const std::string t = GetText();
  auto caretAfterFirst = [this] { Edit()->SetSelStart(int(Prefix.size()) + 1); };
  // A digit typed over "0" or over a new operand replaces the text. The caret goes just after it,
  // past any Prefix.
  if ((t == "0" || FNewval) && digit) {
    SetText(std::string(1, char(Key)));
    Key = 0;
    caretAfterFirst();
    FNewval = false;
    return;
  }
  // Backspace on a one-character text leaves "0" rather than an empty edit.
  if (t.size() == 1 && Key == 8) {
    SetText("0");
    Key = 0;
    caretAfterFirst();
    return;
  }
  // A thousand separator is never typed, and a second decimal separator is refused.
  if ((thoChar && Key == thoChar) || (Key == decChar && t.find(dec) != std::string::npos)) {
    Key = 0;
    return;
  }
  TExCustomDropDown::HandleKeyPress(Key);
}

void TExCalculatorDropdown::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  const uint16_t key = Key;
  TExCustomDropDown::HandleKeyDown(Key, Shift);
  // Key is saved first because the base handler receives it by reference. A Delete that empties
  // the text or leaves Error restores "0".
  if (key == VK_DELETE && (GetText().empty() || GetText() == "Error")) SetText("0");
}

// Characters that arrive while the form is open are typed into the edit by the base class. Then
// Key is cleared and HandleCalcChar reads the character as calculator input.
void TExCalculatorDropdown::ForwardChar(TKeyChar& Key) {
  const TKeyChar ch = Key;
  // Backspace is the key-down's; typed into the edit as well it would take two characters.
  if (ch != 8) TExCustomDropDown::ForwardChar(Key);
  Key = 0;
  HandleCalcChar(ch);
}

void TExCalculatorDropdown::HandleCalcChar(TKeyChar Key) {
  BeforeInput();
  const std::string dec = DropDownDecimalSeparator();
  // The decimal separator is appended only once here, and unlike the keypad's point key it does
  // not set FDecim.
  if (!dec.empty() && Key == TKeyChar(dec[0])) {
    if (GetText().find(dec) == std::string::npos) SetText(GetText() + dec);
    return;
  }
  const bool digit = Key >= '0' && Key <= '9';
  if (digit && MaxLength() > 0 && int(GetText().size()) == MaxLength()) return;
  switch (Key) {
    case '-': Operation(kSubtract); break;
    case '+': Operation(kAdd); break;
    case '*': Operation(kMultiply); break;
    case '/': Operation(kDivide); break;
    case '=': EqualsOperation(); break;
    case '%': PercentOperation(); break;
    // Enter finishes the calculation and closes keeping the value; Escape closes with true, the
    // cancelling form.
    case 13:
      EqualsOperation();
      DoHideDropDown(false);
      break;
    case 27: DoHideDropDown(true); break;
    case 'C':
    case 'c': Clear(true); break;
    default:
      // The base class has already typed the digit, so only FNewval is cleared; further digits
      // then append.
      if (digit) FNewval = false;
      break;
  }
}

void TExCalculatorDropdown::ForwardFormKeyDown(uint16_t& Key, TShiftState Shift) {
  const uint16_t key = Key;
  // Alt+"&" closes cancelling; held with Alt, the character itself never comes.
  if ((Shift & ssAlt) && FExButtonPanel->KeyDownChar() == '&') {
    DoHideDropDown(true);
    Key = 0;
    return;
  }
  // Enter finishes the calculation before the form closes with it.
  if (key == VK_RETURN && DroppedDown() && !(Shift & ssCtrl)) EqualsOperation();
  TExCustomDropDown::ForwardFormKeyDown(Key, Shift);
  // Tab and F4 close keeping the value and are consumed.
  if (key == VK_TAB || key == VK_F4) {
    DoHideDropDown(false);
    Key = 0;
  } else if (key == VK_BACK) {
    std::string t = GetText();
    if (!t.empty()) t.pop_back();
    SetText(t.empty() || t == "Error" ? std::string("0") : t);
    Key = 0;
  }
}
