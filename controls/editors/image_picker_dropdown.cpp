#include "controls/editors/image_picker_dropdown.h"

#include <filesystem>
#include <regex>

TExImagePickerDropDown::TExImagePickerDropDown(TWinControl* AParent) : TExCustomDropDown(AParent) {
  SetEditorEnabled(false);
  DropDownEnabled = true;
  SetCursor(crArrow);
  FValueView = new TDropDownValueView(this);
  FValueView->OnPaintValue = [this](TCanvas& c) { PaintSelectedImage(c); };
  CreateDropDownForm();
}

void TExImagePickerDropDown::Resize() {
  TExCustomDropDown::Resize();
  if (FValueView) FValueView->Follow();
}

// ---- value ----------------------------------------------------------------------

void TExImagePickerDropDown::SetItemIndex(int Value) {
  if (Value == FItemIndex || Value >= FItems.Count()) return;
  FItemIndex = Value;
  if (FValueView) FValueView->Invalidate();
  if (OnChange) OnChange(this);
  if (OnSelect) OnSelect(this);
}

int TExImagePickerDropDown::GetImageIndex() const {
  return FItemIndex < 0 ? -1 : FItems.Items(FItemIndex)->ImageIndex();
}

void TExImagePickerDropDown::SetImageIndex(int Value) {
  for (int i = 0; i < FItems.Count(); ++i)
    if (FItems.Items(i)->ImageIndex() == Value) {
      SetItemIndex(i);
      return;
    }
  SetItemIndex(-1);
}

void TExImagePickerDropDown::SelectFirst() {
  if (FItems.Count() > 0) SetItemIndex(0);
}

void TExImagePickerDropDown::SelectLast() {
  if (FItems.Count() > 0) SetItemIndex(FItems.Count() - 1);
}

void TExImagePickerDropDown::SelectNext() {
  if (FItems.Count() == 0) return;
  if (FItemIndex < 0) SetItemIndex(0);
  else if (FItemIndex + 1 < FItems.Count()) SetItemIndex(FItemIndex + 1);
}

void TExImagePickerDropDown::SelectPrevious() {
  if (FItems.Count() == 0) return;
  if (FItemIndex < 0) SetItemIndex(0);
  else if (FItemIndex > 0) SetItemIndex(FItemIndex - 1);
}

void TExImagePickerDropDown::AddImagesFromImageList() {
  if (!Images()) return;
  for (int i = 0; i < Images()->Count(); ++i) FItems.Add()->SetImageIndex(i);
}

void TExImagePickerDropDown::AddImagesFromFolder(const std::string& AFolder, bool SetImageCaption) {
  namespace fs = std::filesystem;
  const fs::path path(AFolder);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // The mask's * and ? as the file system matches them.
  std::string pattern;
  for (char c : path.filename().string()) {
    if (c == '*') pattern += ".*";
    else if (c == '?') pattern += '.';
    else if (std::isalnum(static_cast<unsigned char>(c))) pattern += c;
    else pattern += std::string("\\") + c;
  }
  const std::regex mask(pattern, std::regex::icase);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!std::regex_match(name, mask)) continue;
    TImageItem* item = FItems.Add();
    TBitmap picture;
    if (!picture.LoadFromFile((folder / name).string())) continue;
    item->SetImage(picture);
    if (SetImageCaption) item->SetCaption(name);
  }
}

void TExImagePickerDropDown::PaintSelectedImage(TCanvas& Canvas) {
  const TRect R = Edit()->BoundsRect();
  if (OnDrawSelectedImage) {
    OnDrawSelectedImage(this, Canvas, R);
    return;
  }
  if (FItemIndex < 0) return;
  const TImageItem& item = *FItems.Items(FItemIndex);
  if (!item.Image().Empty()) {
    Canvas.Draw(R.Left + (R.Width() - item.Image().Width()) / 2, R.Top + (R.Height() - item.Image().Height()) / 2,
                item.Image());
  } else if (Images() && item.ImageIndex() >= 0) {
    Images()->Draw(Canvas, R.Left + (R.Width() - Images()->Width()) / 2,
                   R.Top + (R.Height() - Images()->Height()) / 2, item.ImageIndex(), true);
  }
}

// ---- styles ---------------------------------------------------------------------

void TExImagePickerDropDown::SetComponentStyle(TSuiteStyle AStyle) {
  TExCustomDropDown::SetComponentStyle(AStyle);
  FItemAppearance.SetColorStyle(SelectionColorStyle());
}

void TExImagePickerDropDown::SetSelectionColorStyle(TSelectionColorStyle Style) {
  TExCustomDropDown::SetSelectionColorStyle(Style);
  if (FItemSelector) FItemSelector->ItemAppearance().SetColorStyle(Style);
}

// ---- form -----------------------------------------------------------------------

void TExImagePickerDropDown::CreateDropDownForm() {
  TExCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  if (!FItemSelector) {
    FItemSelector = new TExCustomItemSelector(DropDownForm()->Client());
    FItemSelector->SetSelectorType(stImage);
    FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
  }
  FItemSelector->SetColor(DropDownColor());
  FItemSelector->UpdateSelectorPanel();
  SetControl(FItemSelector);
}

void TExImagePickerDropDown::SyncSelector() {
  TExCustomItemSelector& s = *FItemSelector;
  s.OnItemSelect = nullptr;
  s.SetColumns(Columns);
  s.SetImages(Images());
  s.SetItemLayout(Layout);
  s.SetColor(DropDownColor());
  s.SetItemAppearance(FItemAppearance);
  s.SetItems(FItems);
  s.UpdateSelectorPanel();
  s.SetItemIndex(FItemIndex);
  s.OnItemSelect = [this](TObject*) { SelectorItemSelect(); };
  s.SetShowHint(ShowHint());
}

void TExImagePickerDropDown::BeforeDropDown() {
  TExCustomDropDown::BeforeDropDown();
  SyncSelector();
  if (OnDrawItem)
    FItemSelector->OnDrawItem = [this](TObject*, TCanvas& c, TRect r, int i) { OnDrawItem(this, c, r, i); };
  else
    FItemSelector->OnDrawItem = nullptr;
  FOldItemIndex = FItemIndex;
}

void TExImagePickerDropDown::UpdateDropDownSize() {
  if (!FItemSelector) {
    TExCustomDropDown::UpdateDropDownSize();
    return;
  }
  SizeFormToSelector(*this, *FItemSelector);
}

void TExImagePickerDropDown::SelectorItemSelect() {
  SetItemIndex(FItemSelector->ItemIndex());
  if (!FInternalCall) HideDropDown(false);
}

void TExImagePickerDropDown::DoHideDropDown(bool CancelChanges) {
  const bool wasOpen = DroppedDown();
  TExCustomDropDown::DoHideDropDown(CancelChanges);
  if (CancelChanges && wasOpen && FItemSelector) SetItemIndex(FOldItemIndex);
}

void TExImagePickerDropDown::DoWheelDown() {
  TExCustomDropDown::DoWheelDown();
  if (!Enabled() || ReadOnly()) return;
  if (DroppedDown()) FItemSelector->HotNext();
  else Internal([&] { FItemSelector->SelectNext(); });
}

void TExImagePickerDropDown::DoWheelUp() {
  TExCustomDropDown::DoWheelUp();
  if (!Enabled() || ReadOnly()) return;
  if (DroppedDown()) FItemSelector->HotPrevious();
  else Internal([&] { FItemSelector->SelectPrevious(); });
}

// ---- keys -----------------------------------------------------------------------

void TExImagePickerDropDown::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  const uint16_t key = Key;
  const bool open = DroppedDown();
  TExCustomItemSelector& s = *FItemSelector;
  if (key == VK_RETURN && Enabled() && open && s.ItemHot() >= 0) {
    // Choosing the hot item closes the list; Enter does nothing more.
    s.SetItemIndex(s.ItemHot());
    Key = 0;
    return;
  }
  TExCustomDropDown::HandleKeyDown(Key, Shift);
  if (!Enabled() || (Shift & ssAlt)) return;
  auto selectInList = [&](int i) {
    if (i < 0 || i >= s.Items().Count()) return;
    Internal([&] {
      s.SetItemIndex(i);
      s.ScrollItemInView(i);
    });
  };
  switch (key) {
    case VK_RETURN:
      if (OnSelect) OnSelect(this);
      break;
    case VK_PRIOR:
    case VK_NEXT:
      if (s.Items().Count() != FItems.Count()) SyncSelector();
      selectInList(SelectorPageTarget(s, key == VK_PRIOR, FItems.Count()));
      break;
    case VK_END:
      if (open) Internal([&] { s.SelectLast(); });
      else SelectLast();
      break;
    case VK_HOME:
      if (open) Internal([&] { s.SelectFirst(); });
      else SelectFirst();
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (!EditorEnabled() && open) Internal([&] { key == VK_LEFT ? s.SelectPrevious() : s.SelectNext(); });
      break;
    case VK_UP:
    case VK_DOWN:
      if (open) selectInList(s.ItemIndex() < 0 ? 0 : s.ItemIndex() + (key == VK_UP ? -Columns : Columns));
      else if (key == VK_UP) SelectPrevious();
      else SelectNext();
      break;
    default:
      if ((Shift & ssCtrl) || key == VK_ESCAPE || key == VK_F4 || key == VK_TAB || key == VK_SHIFT ||
          key == VK_CONTROL)
        break;
      FTypeAhead.Add(key, [&](const std::string& text) { Internal([&] { s.LookupItem(text); }); });
      break;
  }
}
