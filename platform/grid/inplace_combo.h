#pragma once
// A combo box the grid lays over a cell: editable (typing) or pick-only,
// with the key stages of the grid's other in-place editors. The owner
// derives from it and decides what the keys do.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/custom_control.h"

class InplaceComboBox;

class TInplaceCombo {
 public:
  explicit TInplaceCombo(TCustomControl* parent);
  virtual ~TInplaceCombo();
  TInplaceCombo(const TInplaceCombo&) = delete;
  TInplaceCombo& operator=(const TInplaceCombo&) = delete;

  // Editable: typed text is kept; otherwise only the items can be chosen.
  bool Editable() const;
  void SetEditable(bool on);
  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;
  int Count() const;
  std::string Item(int i) const;
  // Exact text without regard to case; -1 when absent.
  int IndexOf(const std::string& s) const;
  int ItemIndex() const;
  void SetItemIndex(int i);  // by code: Change does not run
  // Editable: the edit text; pick-only: the chosen item's text ("" for none).
  std::string Text() const;
  void SetText(const std::string& s);
  void SetMaxLength(int n);  // 0 = no limit
  int DropDownCount() const { return drop_count_; }
  void SetDropDownCount(int n);
  bool DroppedDown() const;
  void SetDroppedDown(bool on);
  void SelectAll();
  int SelStart() const;
  int SelLength() const;
  // Selects Length characters of the edit text from Start (caret at Start + Length).
  void SetSelection(int Start, int Length);
  // Width of the open list (never narrower than the combo); 0 = the combo's width.
  void SetDroppedWidth(int w);
  int DroppedWidth() const { return dropped_width_; }
  // Width of a text in the combo's font.
  int TextWidth(const std::string& s) const;
  void SetColor(TColor c);
  void SetFont(const TFont& f);
  int ItemHeight() const;
  int Width() const;
  // Shows the combo on r (client coordinates of the parent).
  void Place(const TRect& r);
  void Hide();
  bool Visible() const;
  void SetFocus();
  bool Focused() const;
  // A choice as the user makes it in the open list (runs Picked and Change).
  void UserPick(int i);
  QWidget* Widget() const;

  // Stages: Key 0 (char 0) drops the key before the combo's own handling.
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(TKeyChar& Key);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  // The user changed the text or the chosen item.
  virtual void Change() {}
  // The user chose item i in the list.
  virtual void Picked(int) {}
  // The focus went to a window other than the combo's own list.
  virtual void Exit() {}
  // The combo got the focus.
  virtual void Enter() {}
  // The list opened or closed.
  virtual void DropDown() {}
  virtual void CloseUp() {}
  // A wheel turn over the combo (Delta < 0: towards the user); true when
  // handled (the combo's own handling then does not run).
  virtual bool Wheel(int /*Delta*/) { return false; }

 private:
  friend class InplaceComboBox;
  InplaceComboBox* box_;
  int drop_count_ = 8;
  int dropped_width_ = 0;
};
