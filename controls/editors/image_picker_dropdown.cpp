/*
 * Picks one picture from a list of items: the edit is not typed into, and a value view paints the
 * chosen item's picture over it. Before each showing the items are copied into the form's item
 * selector; a selection there sets ItemIndex and closes the form, and hiding with cancel restores
 * the index noted at drop-down. Keys and the mouse wheel reach the selector after the base editor
 * has handled them.
 */
#include "controls/editors/image_picker_dropdown.h"

#include <filesystem>
#include <regex>

TExImagePickerDropDown::TExImagePickerDropDown(TWinControl* AParent) : TExSelectorDropDown(AParent) {
  // No typing into the edit; the arrow cursor and the value view make it a picture box.
  SetEditorEnabled(false);
  DropDownEnabled = true;
  SetCursor(crArrow);
  FValueView = new TDropDownValueView(this);
  FValueView->OnPaintValue = [this](TCanvas& c) { PaintSelectedImage(c); };
  // The form and its image selector are made here, so FItemSelector exists for the key and wheel
  // handlers from the start.
  CreateDropDownForm();
}

void TExImagePickerDropDown::Resize() {
  TExCustomDropDown::Resize();
  if (FValueView) FValueView->Follow();
}

// ---- value ----------------------------------------------------------------------

void TExImagePickerDropDown::SetItemIndex(int Value) {
  // Indexes at or beyond the count, and the current index, are ignored; -1 clears the choice. A
  // change repaints the view and raises OnChange, then OnSelect.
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
  // The first item with that list index wins; when none has it the choice is cleared.
  for (int i = 0; i < FItems.Count(); ++i)
    if (FItems.Items(i)->ImageIndex() == Value) {
      SetItemIndex(i);
      return;
    }
  SetItemIndex(-1);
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
  // For "*.png" the pattern is ".*\.png", matched against whole file names with case ignored;
  // every character other than a letter or digit is escaped.
  const std::regex mask(pattern, std::regex::icase);
  std::error_code ec;
  // The error code stops the loop on a missing or unreadable folder instead of throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!std::regex_match(name, mask)) continue;
    // The item is added before loading, so a file that fails to load stays as an empty item.
    TImageItem* item = FItems.Add();
    TBitmap picture;
    if (!picture.LoadFromFile((folder / name).string())) continue;
    item->SetImage(picture);
    if (SetImageCaption) item->SetCaption(name);
  }
}

void TExImagePickerDropDown::PaintSelectedImage(TCanvas& Canvas) {
  const TRect R = Edit()->BoundsRect();
  // A handler replaces the default painting entirely.
  if (OnDrawSelectedImage) {
    OnDrawSelectedImage(this, Canvas, R);
    return;
  }
  if (FItemIndex < 0) return;
  const TImageItem& item = *FItems.Items(FItemIndex);
  // An item's own picture comes before its Images entry; either is centred, e.g. a 32-pixel
  // picture in a 100-pixel edit starts 34 pixels in.
  if (!item.Image().Empty()) {
    Canvas.Draw(R.Left + (R.Width() - item.Image().Width()) / 2, R.Top + (R.Height() - item.Image().Height()) / 2,
                item.Image());
  } else if (Images() && item.ImageIndex() >= 0) {
    Images()->Draw(Canvas, R.Left + (R.Width() - Images()->Width()) / 2,
                   R.Top + (R.Height() - Images()->Height()) / 2, item.ImageIndex(), true);
  }
}

// ---- form -----------------------------------------------------------------------

void TExImagePickerDropDown::CreateDropDownForm() {
  TExCustomDropDown::CreateDropDownForm();
  if (DropDownForm()) EnsureSelector(stImage);
}

void TExImagePickerDropDown::SelectorItemsChanged() {
  // The selector gets a fresh copy of the items and the current Columns and Layout.
  SyncSelector(Columns, Layout, [this](TSelectorItems& items) { items.Assign(FItems); }, true);
}

void TExImagePickerDropDown::BeforeDropDown() {
  TExCustomDropDown::BeforeDropDown();
  SelectorItemsChanged();
  if (OnDrawItem)
    FItemSelector->OnDrawItem = [this](TObject*, TCanvas& c, TRect r, int i) { OnDrawItem(this, c, r, i); };
  else
    FItemSelector->OnDrawItem = nullptr;
  // Kept so that hiding with CancelChanges can put the old choice back.
  FOldItemIndex = FItemIndex;
}

void TExImagePickerDropDown::UpdateDropDownSize() {
  if (!FItemSelector) {
    TExCustomDropDown::UpdateDropDownSize();
    return;
  }
  SizeFormToSelector();
}

void TExImagePickerDropDown::SelectorItemSelect() {
  SetItemIndex(FItemSelector->ItemIndex());
  // Internal selections set the index without closing the form.
  if (!FInternalCall) HideDropDown(false);
}

void TExImagePickerDropDown::DoHideDropDown(bool CancelChanges) {
  // Read before the base hides the form, which ends the dropped-down state.
  const bool wasOpen = DroppedDown();
  TExCustomDropDown::DoHideDropDown(CancelChanges);
  if (CancelChanges && wasOpen && FItemSelector) SetItemIndex(FOldItemIndex);
}

void TExImagePickerDropDown::DoWheelDown() {
  TExCustomDropDown::DoWheelDown();
  SelectorWheel(true);
}

void TExImagePickerDropDown::DoWheelUp() {
  TExCustomDropDown::DoWheelUp();
  SelectorWheel(false);
}

// ---- keys -----------------------------------------------------------------------

void TExImagePickerDropDown::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  // Kept because the base handler may set Key to 0.
  const uint16_t key = Key;
  TExCustomItemSelector& s = *FItemSelector;
  if (key == VK_RETURN && Enabled() && DroppedDown() && s.ItemHot() >= 0) {
    // Choosing the hot item closes the list; Enter does nothing more.
    s.SetItemIndex(s.ItemHot());
    Key = 0;
    return;
  }
  TExCustomDropDown::HandleKeyDown(Key, Shift);
  if (!Enabled() || (Shift & ssAlt)) return;
  // Enter raises OnSelect; every other key moves in the selector by its Columns.
  if (key == VK_RETURN && OnSelect) OnSelect(this);
  else SelectorListKey(key, Shift, Columns, true);
}
