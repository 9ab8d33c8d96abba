/*
 * Free helpers for the drop-downs that list items in an item selector. TSelectorTypeAhead collects
 * typed characters into a search text that a timer empties; SelectorPageTarget computes the target
 * of a page step; SizeFormToSelector fits the drop-down's form to the selector panel.
 */
#include "controls/editors/selector_list_keys.h"

#include <algorithm>

TSelectorTypeAhead::TSelectorTypeAhead(TComponent* Owner) : timer_(new TTimer(Owner)) {
  timer_->SetEnabled(false);
  timer_->SetInterval(500);
  timer_->OnTimer = [this](TObject*) {
    timer_->SetEnabled(false);
    text_.clear();
  };
}

TSelectorTypeAhead::~TSelectorTypeAhead() {
  timer_->SetEnabled(false);
  timer_->OnTimer = nullptr;
}

void TSelectorTypeAhead::Add(uint16_t Key, const std::function<void(const std::string&)>& Lookup) {
  text_ += char(Key);
  Lookup(text_);
  // An enabled timer is not restarted, so the text empties 500 ms after the first key of a burst.
  if (!timer_->Enabled()) timer_->SetEnabled(true);
}

int SelectorPageTarget(const TExCustomItemSelector& Selector, bool Up, int Count) {
  const int v = Selector.GetVisibleItemCount();
  // -1 also when no item is visible.
  if (v < 1) return -1;
  // With no items Count is 0, Page Down yields -1 and the range check below returns -1.
  const int i = Up ? std::max(0, Selector.ItemIndex() - v) : std::min(Count - 1, Selector.ItemIndex() + v);
  // Items() is reached through a const_cast of the selector.
  return i >= 0 && i < const_cast<TExCustomItemSelector&>(Selector).Items().Count() ? i : -1;
}

void SizeFormToSelector(TExCustomDropDown& Editor, TExCustomItemSelector& Selector) {
  Selector.SetAlign(alNone);
  const TSize panel = Selector.GetSelectorPanelSize();
  if (Editor.DropDownWidth() < 1) Selector.SetWidth(panel.cx);
  if (Editor.DropDownHeight() < 1) Selector.SetHeight(panel.cy);
  // The editor's base sizing runs, not an override of UpdateDropDownSize.
  Editor.TExCustomDropDown::UpdateDropDownSize();
  if (Selector.VertScrollBarVisible()) {
    TDropDownForm* f = Editor.DropDownForm();
    f->SetBounds(f->Left(), f->Top(), f->Width() + TScrollBar::SystemSize(), f->Height());
  }
}
