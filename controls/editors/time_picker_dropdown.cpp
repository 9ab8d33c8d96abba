/*
 * A time editor with a masked edit whose drop-down form shows a watch and, when ShowTimePicker is
 * set, a time edit below it. FTime holds the time; SetTime writes it to the edit and, while the
 * form is open, to the watch and time edit. HandleChange reads typed text back into FTime and
 * HandleKeyDown steps the field under the caret. Text the code writes itself is wrapped in
 * FInternalCall so HandleChange ignores it. The watch, time edit and edit feed each other through
 * WatchChanged and TimeEditChanged, and closing the form takes the watch's time unless the change
 * is cancelled.
 */
#include "controls/editors/time_picker_dropdown.h"

#include <cctype>
#include <cstdio>

#include "platform/core/locale.h"
#include "platform/ui/edit_mask.h"

namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool IsStepKey(uint16_t k) { return k == VK_PRIOR || k == VK_NEXT || k == VK_UP || k == VK_DOWN; }

}  // namespace

TExTimePickerDropDown::TExTimePickerDropDown(TWinControl* AParent) : TExCustomDropDown(AParent) {
  SetEditorEnabled(false);
  DropDownEnabled = true;
  DropDownHeader().SetVisible(false);
  DropDownFooter().SetVisible(false);
  FInternalCall = true;
  SetEditMask(Edit(), TimeMask());
  SetEditText(FormatTime(0, 0, 0));
  FInternalCall = false;
  CreateDropDownForm();
}

char TExTimePickerDropDown::Separator() const {
  const std::string s = plat::CurrentLocale().time_separator;
  // The first character of the locale time separator, or ':' when the locale gives none.
  return s.empty() ? ':' : s[0];
}

std::string TExTimePickerDropDown::TimeMask() const {
  // Two digits a field (the first hour digit may be blank), blanks where nothing is typed.
  const std::string S(1, Separator());
  // With ':' and seconds shown the mask is "!90:00:00;1; ".
  return "!90" + S + "00" + (FShowSeconds ? S + "00" : std::string()) + ";1; ";
}

std::string TExTimePickerDropDown::FormatTime(int h, int m, int s) const {
  char buf[32];
  const char S = Separator();
  // Fields are zero-padded to two digits: 9, 5, 0 gives "09:05:00", or "09:05" without seconds.
  if (FShowSeconds) std::snprintf(buf, sizeof buf, "%02d%c%02d%c%02d", h, S, m, S, s);
  else std::snprintf(buf, sizeof buf, "%02d%c%02d", h, S, m);
  return buf;
}

void TExTimePickerDropDown::SetTime(double x) {
  // An equal time writes nothing; SetShowSeconds relies on this check being passed with a
  // different FTime.
  if (x == FTime) return;
  FTime = x;
  const TTimeOfDay t = DecodeTimeOfDay(x);
  FInternalCall = true;
  SetEditText(FormatTime(t.Hour, t.Minute, t.Second));
  FInternalCall = false;
  // The watch and time edit are updated only while the form is open.
  if (!DroppedDown()) return;
  if (FExWatch) FExWatch->SetTime(x);
  if (ShowTimePicker && FDateTimePicker) FDateTimePicker->SetTime(x);
}

void TExTimePickerDropDown::SetPart(int TTimeOfDay::*Part, int v, int Limit) {
  TTimeOfDay t = DecodeTimeOfDay(FTime);
  // Unchanged or out-of-range values are ignored, so OnTimeChange fires only on a real change.
  if (v == t.*Part || v < 0 || v >= Limit) return;
  t.*Part = v;
  SetTime(EncodeTimeOfDay(t));
  if (OnTimeChange) OnTimeChange(this);
}

void TExTimePickerDropDown::SetHourPart(int v) { SetPart(&TTimeOfDay::Hour, v, 24); }
void TExTimePickerDropDown::SetMinutePart(int v) { SetPart(&TTimeOfDay::Minute, v, 60); }
void TExTimePickerDropDown::SetSecondPart(int v) { SetPart(&TTimeOfDay::Second, v, 60); }

void TExTimePickerDropDown::SetShowSeconds(bool Value) {
  if (Value == FShowSeconds) return;
  FShowSeconds = Value;
  const double keep = FTime;
  FInternalCall = true;
  // The mask is cleared and the text emptied before the new mask, so the old text is not fitted
  // into the new layout.
  SetEditMask(Edit(), "");
  SetEditText("");
  SetEditMask(Edit(), TimeMask());
  FInternalCall = false;
  // FTime is made to differ from keep so SetTime passes its equality check and rewrites the text
  // in the new format.
  FTime = keep + 1;
  SetTime(keep);
}

void TExTimePickerDropDown::SetComponentStyle(TSuiteStyle AStyle) {
  TExCustomDropDown::SetComponentStyle(AStyle);
  ApplyWatchComponentStyle(FWatchAppearance, AStyle);
}

// ---- keys and typing ------------------------------------------------------------

void TExTimePickerDropDown::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  const uint16_t key = Key;
  TExCustomDropDown::HandleKeyDown(Key, Shift);
  // Only plain Up and Down step a field; Alt or Ctrl combinations and other keys end after the
  // base handling.
  if ((Shift & (ssAlt | ssCtrl)) || (key != VK_UP && key != VK_DOWN)) return;
  const std::string t = GetText();
  const int c = Edit()->SelStart();
  const char S = Separator();
  const size_t first = t.find(S);
  const int p1 = first == std::string::npos ? 0 : int(first) + 1;
  const TTimeOfDay now = DecodeTimeOfDay(FTime);
  const bool up = key == VK_UP;
  // Up lowers the field and Down raises it, wrapping: Up from 0 gives limit - 1, Down from limit -
  // 1 gives 0.
  auto stepped = [&](int v, int limit) { return up ? (v == 0 ? limit - 1 : v - 1) : (v == limit - 1 ? 0 : v + 1); };
  if (c < p1) {
    SetHourPart(stepped(now.Hour, 24));
  } else {
    const std::string t2 = t.substr(size_t(p1));
    const size_t second = t2.find(S);
    const int p2 = second == std::string::npos ? 0 : int(second) + 1;
    // In "12:34:56" p1 is 3; caret 4 gives an offset of 1 into "34:56", below p2 = 3, so the
    // minute steps, while caret 6 gives 3 and the second steps.
    if (c - p1 >= p2 && FShowSeconds) SetSecondPart(stepped(now.Second, 60));
    else SetMinutePart(stepped(now.Minute, 60));
  }
  // The caret is put back because SetTime rewrote the text; Key 0 keeps the edit from handling the
  // arrow too.
  Edit()->SetSelStart(c);
  Key = 0;
}

void TExTimePickerDropDown::HandleChange() {
  TExCustomDropDown::HandleChange();
  std::string t = GetText();
  if (t.empty() || FInternalCall) return;
  // Only a complete text is read: 8 trimmed characters with seconds, 5 without.
  if (Trim(t).size() != (FShowSeconds ? 8u : 5u)) return;
  const char S = Separator();
  const size_t s1 = t.find(S);
  if (s1 == std::string::npos) return;
  const std::string rest = Trim(t.substr(s1 + 1));
  const size_t s2 = rest.find(S);
  // The number of separators must match ShowSeconds, and a third separator rejects the text.
  if ((s2 != std::string::npos) != FShowSeconds) return;
  if (s2 != std::string::npos && Trim(rest.substr(s2 + 1)).find(S) != std::string::npos) return;
  for (char& ch : t)
    if (ch == ' ') ch = '0';
  const size_t a = t.find(S);
  std::string parts[3] = {Trim(t.substr(0, a)), Trim(t.substr(a + 1)), ""};
  if (FShowSeconds) {
    const size_t b = parts[1].find(S);
    parts[2] = Trim(parts[1].substr(b + 1));
    parts[1] = Trim(parts[1].substr(0, b));
  }
  int v[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const std::string& p = parts[i];
    for (size_t k = 0; k < p.size() && k < 2; ++k)
      if (!std::isdigit(static_cast<unsigned char>(p[k]))) return;
    if (p.empty()) continue;
    int n = 0;
    for (size_t k = 0; k < p.size() && std::isdigit(static_cast<unsigned char>(p[k])); ++k) n = n * 10 + (p[k] - '0');
    v[i] = n;
  }
  // An hour past 23 or a minute or second past 59 is no time: the time stays.
  if (v[0] > 23 || v[1] > 59 || v[2] > 59) return;
  FTime = EncodeTimeOfDay({v[0], v[1], v[2], 0});
  const std::string canonical = FormatTime(v[0], v[1], v[2]);
  // The edit is rewritten in canonical form only when minute and second are 0; FInternalCall keeps
  // this from re-entering.
  if (canonical != GetText() && v[1] == 0 && v[2] == 0) {
    FInternalCall = true;
    SetText(canonical);
    FInternalCall = false;
  }
}

// ---- drop-down form -------------------------------------------------------------

void TExTimePickerDropDown::CreateDropDownForm() {
  TExCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  if (!FPanelCtrl) {
    FPanelCtrl = new TPanel(DropDownForm()->Client());
    FPanelCtrl->SetBevelOuter(bvNone);
    // Panel and watch are made once; the panel starts 180 pixels high and the watch fills it.
    FPanelCtrl->SetBounds(0, 0, FPanelCtrl->Width(), 180);
  }
  if (!FExWatch) {
    FExWatch = new TExWatch(FPanelCtrl);
    FExWatch->SetAlign(alClient);
  }
  SetControl(FPanelCtrl);
}

void TExTimePickerDropDown::BeforeDropDown() {
  TExCustomDropDown::BeforeDropDown();
  FPanelCtrl->SetBounds(0, 0, 170, 170);
  // Deactivating the form does not cancel it.
  DropDownForm()->CancelOnDeActivate = false;
  FPanelCtrl->SetColor(DropDownColor());
  TExWatch& w = *FExWatch;
  w.SetAppearance(FWatchAppearance);
  w.SetSettings(FWatchSettings);
  w.SetShowAMPM(ShowWatchAMPM);
  w.SetShowNumbers(ShowWatchNumbers);
  w.Animation = Animation;
  w.AnimationFactor = AnimationFactor;
  // The watch's handler is detached while its time is set so that setting does not call
  // WatchChanged; with automatic watch settings its time is not set.
  w.OnChange = nullptr;
  if (!FWatchSettings.Auto()) w.SetTime(FTime);
  w.OnChange = [this](TObject*) { WatchChanged(); };
  if (!ShowTimePicker) {
    if (FDateTimePicker) FDateTimePicker->SetVisible(false);
    return;
  }
  if (!FDateTimePicker) {
    FDateTimePicker = new TDateTimePicker(FPanelCtrl);
    FDateTimePicker->SetKind(dtkTime);
  }
  TDateTimePicker& e = *FDateTimePicker;
  // The same detaching keeps SetTime from calling TimeEditChanged.
  e.OnChange = nullptr;
  e.SetAlign(alBottom);
  e.SetVisible(true);
  e.SetTime(FTime);
  e.BringToFront();
  e.OnChange = [this](TObject*) { TimeEditChanged(); };
  // The time edit's keys reach the editor's edit, its step keys excepted.
  e.OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
    // Step keys stay with the time edit unless Alt is held; all others go through the editor's key
    // handling.
    if (!IsStepKey(key) || (shift & ssAlt)) HandleKeyDown(key, shift);
  };
  e.OnKeyUp = [this](TObject*, uint16_t& key, TShiftState shift) {
    if (!IsStepKey(key) || (shift & ssAlt)) HandleKeyUp(key, shift);
  };
  e.OnKeyPress = [this](TObject*, TKeyChar& key) {
    // A copy: the time edit still takes its character.
    TKeyChar typed = key;
    // Characters other than the four listed codes are forwarded as a copy, so the time edit keeps
    // its own.
    if (typed != 33 && typed != 34 && typed != 38 && typed != 40) ForwardChar(typed);
  };
  e.SetFormat(FShowSeconds ? "HH:mm:ss" : "HH:mm");
  // The panel grows by the time edit's height to keep 170 pixels for the watch.
  FPanelCtrl->SetHeight(e.Height() + 170);
}

void TExTimePickerDropDown::WatchChanged() {
  // The time edit follows the watch, and OnTimeChange fires, only when their times differ; this
  // also ends the round trip through TimeEditChanged.
  if (FDateTimePicker && ShowTimePicker && FDateTimePicker->Time() != FExWatch->Time()) {
    FDateTimePicker->SetTime(FExWatch->Time());
    if (OnTimeChange) OnTimeChange(this);
  }
  SetTime(FExWatch->Time());
}

void TExTimePickerDropDown::TimeEditChanged() {
  // With automatic watch settings the watch does not follow the time edit.
  if (FDateTimePicker && FExWatch && !FWatchSettings.Auto()) FExWatch->SetTime(FDateTimePicker->Time());
}

void TExTimePickerDropDown::DropDownClosed() {
  TExCustomDropDown::DropDownClosed();
  SetTime(FExWatch->Time());
}

void TExTimePickerDropDown::DoHideDropDown(bool CancelChanges) {
  // Enter and Escape of a closed editor close nothing.
  if (!DroppedDown()) return;
  TExCustomDropDown::DoHideDropDown(CancelChanges);
  // Cancelling puts the watch back to the kept time; otherwise the editor takes the watch's time.
  if (CancelChanges) FExWatch->SetTime(FTime);
  else SetTime(FExWatch->Time());
}

void TExTimePickerDropDown::ForwardFormKeyDown(uint16_t& Key, TShiftState Shift) {
  const uint16_t key = Key;
  if (!IsStepKey(key) || (Shift & ssAlt)) TExCustomDropDown::ForwardFormKeyDown(Key, Shift);
  // The watch gets the key code saved before the base handling could set Key to 0, and only while
  // the form is visible.
  if (DropDownForm()->Visible() && FExWatch) FExWatch->HandleClockKey(key);
}
