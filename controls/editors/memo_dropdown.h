#pragma once
// TExMemoDropDown: a drop-down editor for a text of several lines. The lines
// (MemoText) are the value; the edit shows them, and the form holds a memo
// in which they are edited. Enter in the memo starts a new line; Escape closes
// cancelling, F4 and Alt+Up or Alt+Down close keeping the lines.
#include "controls/editors/ex_custom_dropdown.h"
#include "platform/ui/stdctrls.h"

// The lines of a memo drop-down; every change notifies OnChange.
class TMemoLines : public TStringList {
 public:
  void Put(int i, const std::string& s) override;
  void Insert(int i, const std::string& s) override;
  void Delete(int i) override;
  void Clear() override;
  // The lines joined by line breaks (none after the last).
  std::string JoinedText() const;
  // Replaces every line at once (one notification).
  void SetJoinedText(const std::string& text);
  TNotifyEvent OnChange;

 private:
  void Changed();
  int updating_ = 0;
};

class TExMemoDropDown : public TExCustomDropDown {
 public:
  explicit TExMemoDropDown(TWinControl* AParent = nullptr);

  TMemoLines& MemoText() { return FMemoText; }
  void SetMemoText(const TStrings& Lines);
  TMemo* Memo() const { return FMemo; }
  TScrollStyle MemoScrollBars() const { return FMemoScrollBars; }
  void SetMemoScrollBars(TScrollStyle v) { FMemoScrollBars = v; }
  // The memo's context menu (given to it at the next opening).
  TPopupMenu* MemoPopup() const { return FMemoPopup; }
  void SetMemoPopup(TPopupMenu* v) { FMemoPopup = v; }
  bool MemoReadOnly() const { return FMemoReadOnly; }
  void SetMemoReadOnly(bool v);
  // The form opens whenever the edit is entered.
  bool AutoDrop = false;
  TNotifyEvent OnMemoChange;

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void DoHideDropDown(bool CancelChanges) override;
  void DropDownClosed() override;
  void HandleChange() override;
  void HandleEnter() override;

 private:
  void UpdateEditText();
  TMemoLines FMemoText;
  TMemo* FMemo = nullptr;
  TPopupMenu* FMemoPopup = nullptr;
  TScrollStyle FMemoScrollBars = ssNone;
  bool FMemoReadOnly = false;
  bool FInternalUpdate = false;
};
