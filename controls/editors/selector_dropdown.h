#pragma once
// TExSelectorDropDown: the base of the drop-downs that list items in an item
// selector (colour list, image picker, detail drop-down). It holds the
// selector, the choice steps, the list keys with type-ahead (emptied 500 ms
// after the key that started it), the wheel and the form's size.
#include <cstdint>
#include <functional>
#include <string>

#include "controls/editors/ex_custom_dropdown.h"
#include "controls/editors/item_selector.h"
#include "platform/ui/timer.h"

using TOnDrawSelectedItem = std::function<void(TObject* Sender, TCanvas& Canvas, TRect R)>;

class TSelectorTypeAhead {
 public:
  explicit TSelectorTypeAhead(TComponent* Owner);
  TSelectorTypeAhead(const TSelectorTypeAhead&) = delete;
  TSelectorTypeAhead& operator=(const TSelectorTypeAhead&) = delete;
  ~TSelectorTypeAhead();
  // Appends the key's code as a character and looks the text up; a running
  // timer is not restarted.
  void Add(uint16_t Key, const std::function<void(const std::string&)>& Lookup);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  TTimer* timer_;
};

class TExSelectorDropDown : public TExCustomDropDown {
 public:
  using TExCustomDropDown::TExCustomDropDown;

  // The editor's choice among its items.
  virtual int ItemCount() const = 0;
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int Value) = 0;
  // Item 0; the last item; from no choice item 0, else the neighbour when there is one.
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();

  TExCustomItemSelector* ItemSelector() const { return FItemSelector; }
  const std::string& CurSearch() const { return FTypeAhead.Text(); }
  TItemAppearance& ItemAppearance() { return FItemAppearance; }
  void SetItemAppearance(const TItemAppearance& v) { FItemAppearance.Assign(v); }

  void SetComponentStyle(TSuiteStyle AStyle) override;
  void SetSelectionColorStyle(TSelectionColorStyle Style) override;

 protected:
  // Creates the selector once in the form.
  void EnsureSelector(TSelectorType Type);
  // Loads the selector with the items Fill adds and the editor's settings.
  void SyncSelector(int Columns, TItemLayout Layout, const std::function<void(TSelectorItems&)>& Fill,
                    bool CopyHint);
  // The list keys of Page Up and Down, End, Home, the arrows and type-ahead;
  // Up and Down move by RowStep. False for a key that is none of them.
  bool SelectorListKey(uint16_t Key, TShiftState Shift, int RowStep, bool ClosedHomeEnd);
  // Hot steps in the open list, choice steps in the closed editor.
  void SelectorWheel(bool Down);
  // The form takes the selector panel's size where the editor sets none.
  void SizeFormToSelector();
  // The selector's choice; the editor's items changed since the last loading.
  virtual void SelectorItemSelect() = 0;
  virtual void SelectorItemsChanged() = 0;
  template <class F>
  void Internal(F f) {
    FInternalCall = true;
    f();
    FInternalCall = false;
  }
  TExCustomItemSelector* FItemSelector = nullptr;
  TItemAppearance FItemAppearance;
  bool FInternalCall = false;
  int FOldItemIndex = -1;

 private:
  TSelectorTypeAhead FTypeAhead{this};
};
