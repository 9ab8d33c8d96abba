#pragma once
// What the drop-downs that list items in an item selector share: the
// type-ahead text, emptied 500 ms after the key that started it; the target
// of a page step; and sizing the form to the selector's panel.
#include <cstdint>
#include <functional>
#include <string>

#include "controls/editors/item_selector.h"
#include "platform/ui/timer.h"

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
  TTimer* Timer() const { return timer_; }

 private:
  std::string text_;
  TTimer* timer_;
};

// The item a Page Up or Page Down moves the selector to, or -1 for none.
int SelectorPageTarget(const TExCustomItemSelector& Selector, bool Up, int Count);

// Sizes the drop-down's form to the selector's panel where the editor sets no
// size of its own, widened by a visible scroll bar.
void SizeFormToSelector(TExCustomDropDown& Editor, TExCustomItemSelector& Selector);
