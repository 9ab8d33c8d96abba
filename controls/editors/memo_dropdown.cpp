/*
 * Keeps a memo drop-down's value as a list of lines and shows it in the edit. Any change to the
 * lines refreshes the edit text. Typing in the edit replaces the lines without echoing them back.
 * While the form is open, the memo holds the text being edited. Closing the form copies the memo
 * back into the lines. A cancelled close restores the old lines.
 */
#include "controls/editors/memo_dropdown.h"

#include "controls/editors/dropdown_drawing.h"

using namespace dropdown;

// ---- lines ----------------------------------------------------------------------

void TMemoLines::Changed() {
  // While updating_ is above zero, per-line notifications are held back, so SetJoinedText fires
  // only the single Changed after its bulk replace.
  if (updating_ == 0 && OnChange) OnChange(nullptr);
}

void TMemoLines::Put(int i, const std::string& s) {
  TStringList::Put(i, s);
  Changed();
}

void TMemoLines::Insert(int i, const std::string& s) {
  TStringList::Insert(i, s);
  Changed();
}

void TMemoLines::Delete(int i) {
  TStringList::Delete(i);
  Changed();
}

void TMemoLines::Clear() {
  TStringList::Clear();
  Changed();
}

std::string TMemoLines::JoinedText() const {
  std::string s;
  // Lines "a" and "b" join to "a\r\nb"; no lines join to an empty string.
  for (int i = 0; i < Count(); ++i) s += (i ? "\r\n" : "") + Get(i);
  return s;
}

void TMemoLines::SetJoinedText(const std::string& text) {
  ++updating_;
  SetText(text);
  --updating_;
  Changed();
}

// ---- drop-down ------------------------------------------------------------------

TExMemoDropDown::TExMemoDropDown(TWinControl* AParent) : TExCustomDropDown(AParent) {
  CreateDropDownForm();
  // Any change to the lines rewrites the edit text.
  FMemoText.OnChange = [this](TObject*) { UpdateEditText(); };
}

void TExMemoDropDown::SetMemoText(const TStrings& Lines) {
  std::string joined;
  for (int i = 0; i < Lines.Count(); ++i) joined += (i ? "\r\n" : "") + Lines.Get(i);
  FMemoText.SetJoinedText(joined);
  // The memo's text is updated only once the memo exists; BeforeDropDown loads it again at each
  // opening anyway.
  if (FMemo) FMemo->SetCaption(joined);
}

void TExMemoDropDown::SetMemoReadOnly(bool v) {
  FMemoReadOnly = v;
  // While the form is closed, only the flag changes, and BeforeDropDown hands it to the memo at
  // the next opening.
  if (FMemo && DroppedDown()) FMemo->SetReadOnly(v);
}

void TExMemoDropDown::UpdateEditText() {
  std::string shown;
  // An editable edit shows every line. Otherwise it shows the first line: whole with "..."
  // appended when more lines follow, or trimmed by FitTextToWidth when too wide for the text area.
  if (FMemoText.Count() == 0 || EditorEnabled()) {
    shown = FMemoText.JoinedText();
  } else {
    TBitmap m(1, 1);
    m.Canvas().Font.Assign(Edit()->EffectiveFont());
    const std::string first = FMemoText.Get(0);
    const int width = Edit()->Width() - 4;  // the edit's text area
    if (GetTextSize(m.Canvas(), first).cx <= width) shown = FMemoText.Count() > 1 ? first + "..." : first;
    else shown = FitTextToWidth(m.Canvas(), first, width, true);
  }
  // The flag tells HandleChange that this text came from the lines, so it is not parsed back into
  // them.
  FInternalUpdate = true;
  SetEditText(shown);
  FInternalUpdate = false;
}

void TExMemoDropDown::HandleChange() {
  if (!FInternalUpdate) {
    // The typed text replaces the lines; the edit keeps what was typed.
    const TNotifyEvent keep = FMemoText.OnChange;
    FMemoText.OnChange = nullptr;
    FMemoText.SetJoinedText(GetText());
    FMemoText.OnChange = keep;
  }
  // The base handling runs for typed and internal changes alike.
  TExCustomDropDown::HandleChange();
}

void TExMemoDropDown::CreateDropDownForm() {
  TExCustomDropDown::CreateDropDownForm();
  // The guard keeps a second call from creating another memo.
  if (!DropDownForm() || FMemo) return;
  FMemo = new TMemo(DropDownForm()->Client());
  // Only the height is set to 100; the width stays as it is.
  FMemo->SetBounds(0, 0, FMemo->Width(), 100);
  FMemo->SetTabStop(true);
  FMemo->OnChange = [this](TObject*) {
    if (OnMemoChange) OnMemoChange(this);
  };
  // Only Alt, Escape and F4 reach the editor; Enter and the rest edit the memo.
  FMemo->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
    if ((shift & ssAlt) || key == VK_ESCAPE || key == VK_F4) ForwardFormKeyDown(key, shift);
  };
  SetControl(FMemo);
  SetFocusControl(FMemo);
}

void TExMemoDropDown::BeforeDropDown() {
  TExCustomDropDown::BeforeDropDown();
  DropDownForm()->CancelOnDeActivate = false;
  // The memo is reloaded from the lines and given the current popup, length limit, scroll bars and
  // read-only flag at every opening.
  FMemo->SetCaption(FMemoText.JoinedText());
  FMemo->PopupMenu = FMemoPopup;
  FMemo->SetMaxLength(MaxLength());
  FMemo->SetScrollBars(FMemoScrollBars);
  FMemo->SetReadOnly(FMemoReadOnly);
}

void TExMemoDropDown::DoHideDropDown(bool CancelChanges) {
  if (!DropDownForm() || !DropDownForm()->Visible()) return;
  // Returning the focus must not open the form again.
  const bool autoDrop = AutoDrop;
  AutoDrop = false;
  const std::string lines = FMemoText.JoinedText();
  // A cancelled close first resets the memo to the saved lines, since DropDownClosed copies the
  // memo's text into the lines.
  if (CancelChanges) FMemo->SetCaption(lines);
  TExCustomDropDown::DoHideDropDown(CancelChanges);
  // The base puts back the text of the last SetText, which need not be the
  // lines (they may have been set as lines): a cancelled edit keeps them.
  if (CancelChanges && FMemoText.JoinedText() != lines) FMemoText.SetJoinedText(lines);
  AutoDrop = autoDrop;
}

void TExMemoDropDown::DropDownClosed() {
  TExCustomDropDown::DropDownClosed();
  // The memo's text becomes the lines, which in turn refreshes the edit; the caret then goes to
  // the start.
  FMemoText.SetJoinedText(FMemo->Caption());
  Edit()->SetSelStart(0);
}

void TExMemoDropDown::HandleEnter() {
  TExCustomDropDown::HandleEnter();
  // DoHideDropDown clears AutoDrop while it runs, so refocusing the edit on close does not land
  // here and reopen the form.
  if (AutoDrop) DoShowDropDown();
}
