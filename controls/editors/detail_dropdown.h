#pragma once
// TExDetailDropDown: a drop-down editor whose list shows items with a
// picture, a caption and HTML notes under it, one per row. The edit is typed
// into: typing completes the text with the first caption that starts with it.
#include <string>

#include "controls/editors/edit_completion.h"
#include "controls/editors/selector_dropdown.h"

class TDetailItem : public TSelectorItem {
 public:
  // HTML text drawn under the caption.
  std::string Notes;
  // Free for the owner's use; not owned.
  TObject* ItemObject = nullptr;
  int Tag = 0;
  void Assign(const TDetailItem& Source);
};

class TDetailItems : public TStripButtons<TDetailItem> {
 public:
  // The first item whose caption equals AValue, case and all; -1 for none.
  int IndexOf(const std::string& AValue) const;
};

class TExDetailDropDown : public TExSelectorDropDown {
 public:
  explicit TExDetailDropDown(TWinControl* AParent = nullptr);

  TDetailItems& Items() { return FItems; }
  void SetItems(const TDetailItems& v) { FItems.Assign(v); }
  int ItemCount() const override { return FItems.Count(); }
  int ItemIndex() const override { return FItemIndex; }
  void SetItemIndex(int Value) override;
  TItemLayout Layout = ilCaptionRight;
  int ItemHeight = 22;
  TFont& CaptionFont() { return FCaptionFont; }
  void SetCaptionFont(const TFont& f) { FCaptionFont.Assign(f); }
  TFont& NotesFont() { return FNotesFont; }
  void SetNotesFont(const TFont& f) { FNotesFont.Assign(f); }
  bool MatchCase = false;
  bool MatchStart = false;
  TNotifyEvent OnSelect;
  // Replaces the drawing of every list row.
  TOnDrawSelectedItem OnDrawSelectedImage;

  void DrawListItem(TCanvas& Canvas, TRect R, int Index);

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void DoShowDropDown() override;
  void UpdateDropDownSize() override;
  void DoHideDropDown(bool CancelChanges) override;
  void DropDownResizing() override;
  void DoWheelDown() override;
  void DoWheelUp() override;
  void HandleChange() override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  void HandleKeyUp(uint16_t& Key, TShiftState Shift) override;

 protected:
  void SelectorItemSelect() override;
  void SelectorItemsChanged() override;

 private:
  // The navigation keys; true when consumed.
  bool NavigationKey(uint16_t Key, TShiftState Shift);
  void Wheel(bool Down);
  TDetailItems FItems;
  int FItemIndex = -1;
  TFont FCaptionFont, FNotesFont;
  bool FWorkMode = true;
  dropdown::TPendingCompletion FCompletion;
  std::string FOldValue;
};
