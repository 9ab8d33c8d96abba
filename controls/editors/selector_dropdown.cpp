/*
 * Carries what the item-selector drop-downs share: the type-ahead buffer, choice steps over the
 * editor's item index, loading and sizing the selector, and the list keys and wheel. Changes the
 * editor makes to the selector run inside Internal, which sets FInternalCall for their length.
 * SyncSelector detaches the selector's OnItemSelect while reloading and reattaches it to
 * SelectorItemSelect afterwards. EnsureSelector must have created the selector before
 * SyncSelector, SizeFormToSelector or SelectorListKey dereference FItemSelector.
 */
#include "controls/editors/selector_dropdown.h"

#include <algorithm>

TSelectorTypeAhead::TSelectorTypeAhead(TComponent* Owner) : timer_(new TTimer(Owner)) {
  timer_->SetEnabled(false);
  // The timer fires 500 ms after it is enabled, stops itself and empties the typed text.
  timer_->SetInterval(500);
  timer_->OnTimer = [this](TObject*) {
    timer_->SetEnabled(false);
    text_.clear();
  };
}

TSelectorTypeAhead::~TSelectorTypeAhead() {
  timer_->SetEnabled(false);
  // The timer is owned by Owner, not by this object, so its handler, which captures this, is
  // cleared.
  timer_->OnTimer = nullptr;
}

void TSelectorTypeAhead::Add(uint16_t Key, const std::function<void(const std::string&)>& Lookup) {
  text_ += char(Key);
  Lookup(text_);
  // An enabled timer is not restarted, so the text empties 500 ms after the first key of a burst,
  // not the last.
  if (!timer_->Enabled()) timer_->SetEnabled(true);
}

// ---- choice steps ---------------------------------------------------------------

void TExSelectorDropDown::SelectFirst() {
  if (ItemCount() > 0) SetItemIndex(0);
}

void TExSelectorDropDown::SelectLast() {
  if (ItemCount() > 0) SetItemIndex(ItemCount() - 1);
}

void TExSelectorDropDown::SelectNext() {
  if (ItemCount() == 0) return;
  // With no choice both steps pick item 0; at either end nothing changes.
  if (ItemIndex() < 0) SetItemIndex(0);
  else if (ItemIndex() + 1 < ItemCount()) SetItemIndex(ItemIndex() + 1);
}

void TExSelectorDropDown::SelectPrevious() {
  if (ItemCount() == 0) return;
  if (ItemIndex() < 0) SetItemIndex(0);
  else if (ItemIndex() > 0) SetItemIndex(ItemIndex() - 1);
}

// ---- styles ---------------------------------------------------------------------

void TExSelectorDropDown::SetComponentStyle(TSuiteStyle AStyle) {
  TExCustomDropDown::SetComponentStyle(AStyle);
  SetItemAppearanceStyle(&FItemAppearance, AStyle);
}

void TExSelectorDropDown::SetSelectionColorStyle(TSelectionColorStyle Style) {
  TExCustomDropDown::SetSelectionColorStyle(Style);
  if (FItemSelector) FItemSelector->ItemAppearance().SetColorStyle(Style);
}

// ---- selector -------------------------------------------------------------------

void TExSelectorDropDown::EnsureSelector(TSelectorType Type) {
  if (!FItemSelector) {
    FItemSelector = new TExCustomItemSelector(DropDownForm()->Client());
    FItemSelector->SetSelectorType(Type);
    // The selector is made 150 pixels high once; colour and panel are refreshed on every call.
    FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
  }
  FItemSelector->SetColor(DropDownColor());
  FItemSelector->UpdateSelectorPanel();
  SetControl(FItemSelector);
}

void TExSelectorDropDown::SyncSelector(int Columns, TItemLayout Layout,
                                       const std::function<void(TSelectorItems&)>& Fill, bool CopyHint) {
  TExCustomItemSelector& s = *FItemSelector;
  // Unhooked while clearing, filling and setting the index, so none of these counts as the user's
  // choice.
  s.OnItemSelect = nullptr;
  s.SetColumns(Columns);
  s.SetImages(Images());
  s.SetItemLayout(Layout);
  s.SetColor(DropDownColor());
  s.SetItemAppearance(FItemAppearance);
  s.Items().Clear();
  Fill(s.Items());
  s.UpdateSelectorPanel();
  // The selector takes the editor's current choice after the new items are in.
  s.SetItemIndex(ItemIndex());
  s.OnItemSelect = [this](TObject*) { SelectorItemSelect(); };
  if (CopyHint) s.SetShowHint(ShowHint());
}

void TExSelectorDropDown::SizeFormToSelector() {
  TExCustomItemSelector& s = *FItemSelector;
  // Alignment is dropped so the selector keeps the width and height set from its panel.
  s.SetAlign(alNone);
  const TSize panel = s.GetSelectorPanelSize();
  if (DropDownWidth() < 1) s.SetWidth(panel.cx);
  if (DropDownHeight() < 1) s.SetHeight(panel.cy);
  TExCustomDropDown::UpdateDropDownSize();
  if (s.VertScrollBarVisible()) {
    TDropDownForm* f = DropDownForm();
    // A visible vertical scroll bar widens the form by the system scroll bar width after the base
    // sizing.
    f->SetBounds(f->Left(), f->Top(), f->Width() + TScrollBar::SystemSize(), f->Height());
  }
}

void TExSelectorDropDown::SelectorWheel(bool Down) {
  // A disabled or read-only editor, or one without a selector, ignores the wheel.
  if (!Enabled() || ReadOnly() || !FItemSelector) return;
  TExCustomItemSelector& s = *FItemSelector;
  if (DroppedDown()) Down ? s.HotNext() : s.HotPrevious();
  else Internal([&] { Down ? s.SelectNext() : s.SelectPrevious(); });
}

bool TExSelectorDropDown::SelectorListKey(uint16_t Key, TShiftState Shift, int RowStep, bool ClosedHomeEnd) {
  TExCustomItemSelector& s = *FItemSelector;
  const bool open = DroppedDown();
  auto selectInList = [&](int i) {
    // Targets outside the selector's items are ignored, so Up at item 0 or Down at the last item
    // moves nothing.
    if (i < 0 || i >= s.Items().Count()) return;
    Internal([&] {
      s.SetItemIndex(i);
      s.ScrollItemInView(i);
    });
  };
  switch (Key) {
    case VK_PRIOR:
    case VK_NEXT: {
      // The list is loaded first when the items changed since.
      if (s.Items().Count() != ItemCount()) SelectorItemsChanged();
      const int v = s.GetVisibleItemCount();
      if (v >= 1)
        selectInList(Key == VK_PRIOR ? std::max(0, s.ItemIndex() - v) : std::min(ItemCount() - 1, s.ItemIndex() + v));
      return true;
    }
    case VK_END:
    case VK_HOME:
      if (open) Internal([&] { Key == VK_END ? s.SelectLast() : s.SelectFirst(); });
      else if (ClosedHomeEnd) Key == VK_END ? SelectLast() : SelectFirst();
      return true;
    case VK_LEFT:
    case VK_RIGHT:
      // Left and Right step only in an open list whose editor is not editable; the key counts as
      // handled either way.
      if (!EditorEnabled() && open) Internal([&] { Key == VK_LEFT ? s.SelectPrevious() : s.SelectNext(); });
      return true;
    case VK_UP:
    case VK_DOWN:
      if (open) selectInList(s.ItemIndex() < 0 ? 0 : s.ItemIndex() + (Key == VK_UP ? -RowStep : RowStep));
      else Key == VK_UP ? SelectPrevious() : SelectNext();
      return true;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_TAB:
    case VK_BACK:
    case VK_DELETE:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_F4:
      // These keys are left for the caller.
      return false;
    default:
      if (Shift & ssCtrl) return false;
      // The key code is taken as a character; Ctrl combinations are left unhandled above.
      FTypeAhead.Add(Key, [&](const std::string& text) { Internal([&] { s.LookupItem(text); }); });
      return true;
  }
}
