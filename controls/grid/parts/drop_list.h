#pragma once
// The lists a grid drops down under a column's filter button: TDropList
// closes with a choice on a click or Enter; TDropCheckList stays open and
// reports every check change. Both close without a choice when the focus
// leaves them while the mouse is outside.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/custom_control.h"

using TDropSelectEvent = std::function<void(TObject* Sender, int ItemIndex)>;

class TDropListBase : public TCustomControl {
 public:
  explicit TDropListBase(TWinControl* AParent);

  const std::vector<std::string>& Items() const { return FItems; }
  void SetItems(const std::vector<std::string>& v);
  int Count() const { return int(FItems.size()); }
  int ItemIndex() const { return FItemIndex; }
  // Selects by code, scrolling the entry into view; -1: none.
  void SetItemIndex(int i);
  int ItemHeight();
  // The frame around the entries (the 3-D edge).
  static constexpr int kEdge = 2;
  // The entry at a client point; -1 outside every entry.
  int ItemAt(int X, int Y);
  TRect ItemRect(int i);

  TDropSelectEvent OnSelect;
  // Closed without a choice (the focus left while the mouse was outside).
  TNotifyEvent OnCancel;

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void DoExit() override;
  unsigned WantedKeys() const override { return dlgcWantArrows | dlgcWantReturn; }

 protected:
  // Hides the list and reports the choice.
  void CloseWith(int Index);
  virtual void PaintItem(TCanvas& C, int i, TRect R);
  int VisibleItems();
  std::vector<std::string> FItems;
  int FItemIndex = -1, FTopIndex = 0;
};

class TDropList : public TDropListBase {
 public:
  using TDropListBase::TDropListBase;
  void KeyPress(TKeyChar& Key) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

class TDropCheckList : public TDropListBase {
 public:
  using TDropListBase::TDropListBase;
  bool Checked(int i) const { return i >= 0 && i < int(FChecked.size()) && FChecked[size_t(i)]; }
  // By code: no event.
  void SetChecked(int i, bool v);
  void SetItems(const std::vector<std::string>& v);
  // The check box of entry i (client coordinates).
  TRect BoxRect(int i);
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyPress(TKeyChar& Key) override;

 protected:
  void PaintItem(TCanvas& C, int i, TRect R) override;

 private:
  // The user's change of an entry's mark.
  void Toggle(int i);
  std::vector<bool> FChecked;
};
