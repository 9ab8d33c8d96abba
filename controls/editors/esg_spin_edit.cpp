/*
 * Implements a spin editor that holds an integer, a float, a date or a time in its edit text,
 * chosen by FSpinType. The value getters parse the current text and the setters clamp and rewrite
 * it, so the text is the live value except while loading, when dates and times wait in FDateValue
 * and FTimeValue for Loaded. Arrow clicks, arrow keys and Page keys all reach Step, which for
 * dates and times steps the field the caret stands in; typed characters and menu clipboard actions
 * pass through AcceptsChar, and leaving the editor pulls an out-of-range value back into range.
 */
#include "controls/editors/esg_spin_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "controls/editors/number_format.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/ui/sound.h"

namespace {

// The locale's separators as typed characters.
TKeyChar DecimalChar() { return TKeyChar(static_cast<unsigned char>(GridDecimalSeparator())); }
TKeyChar ThousandChar() { return TKeyChar(static_cast<unsigned char>(GridThousandSeparator())); }
TKeyChar DateChar() { return TKeyChar(static_cast<unsigned char>(GridDateSeparator())); }
TKeyChar TimeChar() { return TKeyChar(static_cast<unsigned char>(GridTimeSeparator())); }

bool Contains(const std::string& s, TKeyChar ch) { return ch < 128 && s.find(char(ch)) != std::string::npos; }
int CountOf(const std::string& s, TKeyChar ch) {
  return ch < 128 ? int(std::count(s.begin(), s.end(), char(ch))) : 0;
}

// One calendar month step; the day is kept within the target month.
double AddMonths(double date, int months) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  // Months count from year times 12: 31 January 2024 plus one gives index 24289, so February 2024;
  // day 31 is then lowered to 29, the last valid day.
  int index = y * 12 + (m - 1) + months;
  y = index / 12;
  m = index % 12 + 1;
  double r = 0;
  while (d > 28 && !TryEncodeDate(y, m, d, r)) --d;
  // If even the lowered day fails to encode, the date comes back unchanged; otherwise the time of
  // day carries over.
  if (!TryEncodeDate(y, m, d, r)) return date;
  return r + (date - std::floor(date));
}

// The position (from 1) of the character in s after `from` (from 1), 0 when none.
int PosOf(const std::string& s, char ch, int from = 0) {
  // Because from is a 0-based index, passing the previous 1-based result searches after that
  // character: in 12/05/2024 the first slash is at 3 and the search from 3 finds the second at 6.
  const size_t at = s.find(ch, size_t(from));
  return at == std::string::npos ? 0 : int(at) + 1;
}

// A time of day from hours, minutes and seconds; steps of a day or more
// wrap within the day.
double TimeStep(int h, int m, int s) {
  long long secs = (long long)h * 3600 + (long long)m * 60 + s;
  // 25 hours give 90000 seconds, 3600 after the wrap, so 1/24 of a day; negative totals wrap up
  // from the end of the day.
  secs %= 86400;
  if (secs < 0) secs += 86400;
  return secs / 86400.0;
}

}  // namespace

TEsgSpinEdit::TEsgSpinEdit(TWinControl* AParent) : TEsgEditHost(AParent) {
  FButton = new TEsgSpinButton(this);
  FButton->SetBounds(0, 0, 15, 17);
  // With the edit as focus control, pressing an arrow leaves the focus in the edit.
  FButton->SetFocusControl(Edit());
  FButton->OnUpClick = [this](TObject* s) { UpClick(s); };
  FButton->OnDownClick = [this](TObject* s) { DownClick(s); };
  SetBounds(Left(), Top(), 121, 21);
  LayoutEdit();
}

TEsgSpinEdit::~TEsgSpinEdit() {
  FButton->OnUpClick = nullptr;
  FButton->OnDownClick = nullptr;
  FButton = nullptr;
}

// ---- layout ---------------------------------------------------------------------

void TEsgSpinEdit::LayoutEdit() {
  if (!FButton) return;
  // With font heights 16 and 13 and a single border the floor is 16 + 3 + 2 + 4 = 25; a smaller
  // height is raised and nothing else is laid out this time.
  const int minHeight = MinimumHeight(2 + (BorderStyle() == bsSingle ? 4 : 0));
  if (Height() < minHeight) {
    SetHeight(minHeight);
    return;
  }
  // Button and edit rectangle in the edit's client coordinates (inside the frame).
  const int none = BorderStyle() == bsNone ? 4 : 0, f = FrameWidth();
  // At width 121 with a single border the 15-pixel button goes at x 103 and is 16 high; without a
  // border it goes at x 105 and is 20 high.
  FButton->SetBounds(f + Width() - FButton->Width() - 5 + none, f, FButton->Width(), Height() - 5 + none);
  const int inset = BorderStyle() == bsNone ? 3 : 0;
  // The bottom asks one past the client height and SetEditRect cuts it back; a single border at
  // width 121 leaves the edit 117 - 15 - 2 = 100 pixels wide.
  SetEditRect(Rect(inset, inset, ClientWidth() - FButton->Width() - inset - 2, ClientHeight() + 1));
}

void TEsgSpinEdit::RedoLayout() {
  SetWidth(Width() + 1);
  SetWidth(Width() - 1);
}

void TEsgSpinEdit::SetDirection(TSpinDirection d) {
  if (d == FDirection) return;
  FDirection = d;
  FButton->SetDirection(d);
  RedoLayout();
}

void TEsgSpinEdit::SetSpinFlat(bool v) {
  // Unlike the transparent setting, flatness does not redo the layout.
  FButton->UpButton()->SetFlat(v);
  FButton->DownButton()->SetFlat(v);
  FSpinFlat = v;
}

void TEsgSpinEdit::SetSpinTransparent(bool v) {
  FButton->UpButton()->SetTransparent(v);
  FButton->DownButton()->SetTransparent(v);
  FSpinTransparent = v;
  RedoLayout();
}

void TEsgSpinEdit::SetEditAlign(TEditAlign a) {
  FEditAlign = a;
  Edit()->SetAlignment(a == eaRight ? taRightJustify : a == eaCenter ? taCenter : taLeftJustify);
}

void TEsgSpinEdit::SetIsWinXP(bool v) {
  FIsWinXP = v;
  FButton->SetIsWinXP(v);
}

// ---- values ---------------------------------------------------------------------

int TEsgSpinEdit::Value() const {
  const std::string t = Trim(Text());
  if (t.empty()) return 0;
  int v = 0;
  // Empty text reads as 0, text that is no integer as MinValue.
  return TryStrToInt(t, v) ? v : MinValue;
}

void TEsgSpinEdit::SetValue(int v) {
  // Equal bounds mean no limit; reversed bounds still clamp, so Min 10 and Max 0 keep values in 0
  // to 10.
  if (MinValue != MaxValue) v = std::clamp(v, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
  SetText(std::to_string(v));
  if (!FEditorEnabled) SelectAll();
}

double TEsgSpinEdit::FloatValue() const {
  double v = 0;
  // Text that is no number reads as the float range's lower end.
  return dropdown::TryParseLocaleFloat(Trim(Text()), v) ? v : MinFloatValue;
}

void TEsgSpinEdit::SetFloatValue(double v) {
  if (MinFloatValue != MaxFloatValue) {
    // A value at or below the lower end becomes MinFloatValue, one above the upper end
    // MaxFloatValue.
    if (v <= MinFloatValue) v = MinFloatValue;
    else if (v > MaxFloatValue) v = MaxFloatValue;
  }
  // A positive precision fixes the decimals; otherwise up to 15 significant digits are written.
  SetText(FPrecision > 0 ? dropdown::FormatNumber(v, FPrecision, false) : FormatFloat("%.15g", v));
}

double TEsgSpinEdit::ClampDate(double v) const {
  if (MinDateValue == MaxDateValue) return v;
  return std::clamp(v, std::min(MinDateValue, MaxDateValue), std::max(MinDateValue, MaxDateValue));
}

double TEsgSpinEdit::DateValue() const {
  const std::string t = Text();
  // Empty text and the host's initial 0 read as the current moment.
  if (t.empty() || t == "0") return plat::Now();
  double v = 0;
  return ParseDateTimeText(Trim(t), v) ? v : MinDateValue;
}

void TEsgSpinEdit::SetDateValue(double v) {
  // The value is kept even while loading, when the text is left alone until Loaded; otherwise the
  // caret position survives the rewrite so repeated steps stay in the same field.
  FDateValue = v;
  if (Loading()) return;
  const int caret = SelStart();
  SetText(FormatShortDate(ClampDate(v)));
  SetSelStart(caret);
}

double TEsgSpinEdit::TimeValue() const {
  try {
    return StrToTime(Text());
  } catch (const std::exception&) {
    return 0;
  }
}

std::string TEsgSpinEdit::TimeText(double v) const {
  if (FShowSeconds) return FormatLongTime(v);
  // Without seconds the text is unpadded hours and two-digit minutes: 0.25 gives 21600 seconds, so
  // 6, the separator and 00; a fraction that rounds to a full day becomes 0.
  const long long secs = std::llround((v - std::floor(v)) * 86400.0) % 86400;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld%c%02lld", secs / 3600, GridTimeSeparator(), (secs / 60) % 60);
  return buf;
}

void TEsgSpinEdit::SetTimeValue(double v) {
  FTimeValue = v;
  if (Loading()) return;
  const int caret = SelStart();
  SetText(TimeText(ClampDate(v)));
  SetSelStart(caret);
}

void TEsgSpinEdit::SetSpinType(TEsgSpinType t) {
  // Switching the type reads the text under the new type and writes it back in that type's format.
  FSpinType = t;
  switch (t) {
    case sptNormal:
      SetValue(Value());
      break;
    case sptFloat:
      SetFloatValue(FloatValue());
      break;
    case sptDate:
      SetDateValue(DateValue());
      break;
    case sptTime:
      SetTimeValue(TimeValue());
      break;
  }
}

void TEsgSpinEdit::SetPrecision(int p) {
  FPrecision = p;
  if (FSpinType == sptFloat) SetFloatValue(FloatValue());
}

void TEsgSpinEdit::Loaded() {
  TEsgEditHost::Loaded();
  // The setters skipped the text while loading, so the stored date or time is written first and
  // SetSpinType then rereads and normalizes it.
  if (FSpinType == sptDate) SetText(FormatShortDate(FDateValue));
  else if (FSpinType == sptTime) SetText(TimeText(FTimeValue));
  SetSpinType(FSpinType);
}

// ---- stepping -------------------------------------------------------------------

void TEsgSpinEdit::IncrementValue(bool Page) { Step(1, Page); }
void TEsgSpinEdit::DecrementValue(bool Page) { Step(-1, Page); }

void TEsgSpinEdit::Step(int direction, bool Page) {
  // A read-only editor beeps instead of stepping; the Page flag changes only the float step.
  if (ReadOnly()) {
    plat::MessageBeep(0);
    return;
  }
  switch (FSpinType) {
    case sptNormal:
      SetValue(Value() + direction * Increment);
      break;
    case sptFloat:
      SetFloatValue(FloatValue() + direction * (Page ? IncrementFloatPage : IncrementFloat));
      break;
    case sptDate:
      StepDate(direction);
      break;
    case sptTime:
      StepTime(direction);
      break;
  }
}

void TEsgSpinEdit::StepDate(int direction) {
  const std::string t = Text();
  const char sep = GridDateSeparator();
  const int S = PosOf(t, sep);
  const int T = S ? PosOf(t, sep, S) : 0;
  const std::string fmt = UpperCase(GridShortDateFormat());
  const size_t m = fmt.find('M'), d = fmt.find('D');
  // UsDates records whether the short date format puts the month before the day.
  UsDates = m != std::string::npos && (d == std::string::npos || m < d);
  const int caret = SelStart();
  const double date = DateValue();
  double next;
  // S and T are 1-based while the caret is 0-based, so a caret right before a separator still
  // counts as inside the field to its left. In 05/12/2024 read day first, carets 0 to 2 step the
  // day, 3 to 5 the month and the rest the year.
  if (caret < S) next = UsDates ? AddMonths(date, direction) : date + direction;
  else if (caret < T) next = UsDates ? date + direction : AddMonths(date, direction);
  // A year on from 29 February ends on the 28th, as a month step would.
  else next = AddMonths(date, 12 * direction);
  SetDateValue(next);
}

void TEsgSpinEdit::StepTime(int direction) {
  const std::string t = Text();
  const char sep = GridTimeSeparator();
  const int S = PosOf(t, sep);
  const int T = S ? PosOf(t, sep, S) : 0;
  const int caret = SelStart();
  double step;
  // Before the first separator the hours step, after the second the seconds when shown, anywhere
  // else the minutes.
  if (caret < S) step = TimeStep(IncrementHours, 0, 0);
  else if (FShowSeconds && T > 0 && caret >= T) step = TimeStep(0, 0, IncrementSeconds);
  else step = TimeStep(0, IncrementMinutes, 0);
  const double v = TimeValue();
  if (direction > 0) {
    SetTimeValue(v + step);
  } else {
    // Stepping down adds a whole day first so the result never goes negative: 00:00 minus an hour
    // gives 23:00, while 12:00 minus an hour gives 1.458 and wraps to 11:00.
    const double x = v + 1 - step;
    SetTimeValue(x > 1 ? x - 1 : x);
  }
}

void TEsgSpinEdit::UpClick(TObject*) { IncrementValue(false); }
void TEsgSpinEdit::DownClick(TObject*) { DecrementValue(false); }

// ---- keys -----------------------------------------------------------------------

void TEsgSpinEdit::EditKeyDown(uint16_t& Key, TShiftState Shift) {
  // Page Up and Page Down step by a page, Up and Down by one; each is consumed here and
  // HandleKeyDown never sees it.
  switch (Key) {
    case VK_PRIOR:
      IncrementValue(true);
      Key = 0;
      return;
    case VK_NEXT:
      DecrementValue(true);
      Key = 0;
      return;
    case VK_UP:
      IncrementValue(false);
      Key = 0;
      return;
    case VK_DOWN:
      DecrementValue(false);
      Key = 0;
      return;
    default:
      break;
  }
  HandleKeyDown(Key, Shift);
}

void TEsgSpinEdit::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  if (Key == VK_RETURN && ReturnIsTab) {
    // The host's OnKeyDown sees Tab instead of Enter.
    Key = VK_TAB;
    Edit()->PostKeyDown(VK_TAB);
    TEsgEditHost::EditKeyDown(Key, Shift);
    // The Enter itself is spent: the posted Tab moves the focus.
    Key = 0;
    return;
  }
  // Delete is swallowed while the editor is disabled.
  if (Key == VK_DELETE && !FEditorEnabled) Key = 0;
  TEsgEditHost::EditKeyDown(Key, Shift);
}

void TEsgSpinEdit::EditKeyPress(TKeyChar& Key) {
  // The keypad translation runs first so AcceptsChar judges the locale's decimal character.
  HandleCharMessage(Key);
  HandleKeyPress(Key);
}

void TEsgSpinEdit::HandleCharMessage(TKeyChar& Key) {
  // The edit tells where the key came from: the main keyboard's "." has no key code of its own.
  if (ExcelStyleDecimalSeparator && Key == '.' && Edit()->KeyFromKeypad()) Key = DecimalChar();
}

bool TEsgSpinEdit::MenuClipboardAllowed(TKeyChar Ch) {
  // An integer editor refuses the clipboard from its menu as from its keys.
  if (AcceptsChar(Ch)) return true;
  plat::MessageBeep(0);
  return false;
}

void TEsgSpinEdit::HandleKeyPress(TKeyChar& Key) {
  if (!AcceptsChar(Key)) {
    Key = 0;
    plat::MessageBeep(0);
  }
  if (Key != 0) TEsgEditHost::EditKeyPress(Key);
}

bool TEsgSpinEdit::AcceptsChar(TKeyChar& Key) {
  // Backspace passes only while the editor is enabled.
  if (Key == 8) return FEditorEnabled;
  const TKeyChar dec = DecimalChar(), thou = ThousandChar(), tsep = TimeChar(), dsep = DateChar();
  const bool number = IsNumberChar(Key);
  // Control characters other than Enter pass this first test.
  bool result = Key == dec || Key == thou || Key == tsep || Key == dsep || number || Key == '-' ||
                (Key < 32 && Key != 13);
  const bool numeric = FSpinType == sptNormal || FSpinType == sptFloat;
  // A separator of another kind counts only where it doubles as a number character.
  auto otherSeparator = [&](TKeyChar sep) {
    // A time separator in a non-time editor, or a date separator in a non-date one, survives only
    // in an integer or float editor and only when it equals the decimal or thousands separator,
    // minus or plus.
    const bool doubles = sep == dec || sep == thou || sep == '-' || sep == '+';
    if (!(doubles && numeric)) result = false;
  };
  if (Key == tsep && FSpinType != sptTime) otherSeparator(tsep);
  if (Key == dsep && FSpinType != sptDate) otherSeparator(dsep);
  const std::string text = Text(), selected = SelText();
  if (Key == '-') {
    // A minus goes only at the start, and only if the text has none or the selection about to be
    // replaced holds it.
    const bool free = !Contains(text, '-') || Contains(selected, '-');
    result = result && SelStart() == 0 && free;
  }
  if (FSpinType == sptNormal) result = result && (number || Key == '-');
  if (FSpinType == sptFloat && Key != 27 && Key != 13 && Key != 8) {
    if (Key == thou) result = false;
    if (Key == dec && Contains(text, dec) && !Contains(selected, dec)) result = false;
    const int P = dec < 128 ? PosOf(text, char(dec)) : 0;
    // With precision 2, text 3.14 and the caret after the separator with nothing selected, 4 >= 2
    // + 2 refuses the key; the whole text length counts, not just the decimals.
    if (FPrecision > 0 && P > 0 && SelStart() >= P && SelLength() == 0 && result &&
        int(text.size()) >= P + FPrecision)
      result = false;
  }
  // A time takes at most two separators.
  if (FSpinType == sptTime && Key == tsep && CountOf(text, tsep) >= 2) result = false;
  // A disabled editor accepts only control characters.
  if (!FEditorEnabled) result = result && Key < 32;
  return result;
}

// ---- focus ----------------------------------------------------------------------

void TEsgSpinEdit::EditEnter() {
  // Everything is selected on entry unless the left mouse button is down and the editor is
  // enabled.
  if (AutoSelect && !(MouseButtonDown(mbLeft) && FEditorEnabled)) SelectAll();
  TEsgEditHost::EditEnter();
}

void TEsgSpinEdit::EditExit() {
  switch (FSpinType) {
    case sptNormal: {
      const int v = Value();
      int c = v;
      if (MinValue != MaxValue) c = std::clamp(v, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
      // Only a value the clamp would change is rewritten: with Min 1 and Max 10, text 15 is
      // rewritten through SetValue as 10, while text already in range keeps its exact form.
      if (c != v) SetValue(v);
      break;
    }
    case sptFloat: {
      const double v = FloatValue();
      double c = v;
      if (MinFloatValue != MaxFloatValue) c = v <= MinFloatValue ? MinFloatValue : std::min(v, MaxFloatValue);
      if (c != v) SetFloatValue(v);
      break;
    }
    case sptDate: {
      const double v = DateValue();
      if (ClampDate(v) != v) SetDateValue(v);
      break;
    }
    case sptTime: {
      const double v = TimeValue();
      if (ClampDate(v) != v) SetTimeValue(v);
      break;
    }
  }
  TEsgEditHost::EditExit();
  // OnExit fires after the host's exit stage, with the editor as sender.
  if (OnExit) OnExit(this);
}
