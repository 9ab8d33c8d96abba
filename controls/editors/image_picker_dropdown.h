#pragma once
// TExImagePickerDropDown: a drop-down editor for choosing one picture out of
// a set. The form lists the items in an item selector of Columns cells; the
// edit is not typed into and shows the chosen picture, centred.
#include <string>

#include "controls/editors/dropdown_value_view.h"
#include "controls/editors/selector_dropdown.h"

// A picture of its own or an index into the editor's Images, a caption and a hint.
using TImageItem = TSelectorItem;
using TImageItems = TSelectorItems;

class TExImagePickerDropDown : public TExSelectorDropDown {
 public:
  explicit TExImagePickerDropDown(TWinControl* AParent = nullptr);

  TImageItems& Items() { return FItems; }
  void SetItems(const TImageItems& v) { FItems.Assign(v); }
  int ItemCount() const override { return FItems.Count(); }
  int ItemIndex() const override { return FItemIndex; }
  void SetItemIndex(int Value) override;
  int GetImageIndex() const;
  void SetImageIndex(int Value);
  int Columns = 1;
  TItemLayout Layout = ilCaptionRight;
  TNotifyEvent OnSelect;
  TOnDrawSelectedItem OnDrawSelectedImage;
  TSelectorDrawItemEvent OnDrawItem;

  // One item per image of Images, with ImageIndex 0, 1, 2 ...
  void AddImagesFromImageList();
  // One item per file that matches the mask of AFolder ("dir/*.png"); a file
  // that is no picture leaves its item empty.
  void AddImagesFromFolder(const std::string& AFolder, bool SetImageCaption);

  TDropDownValueView* ValueView() const { return FValueView; }
  void PaintSelectedImage(TCanvas& Canvas);

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void UpdateDropDownSize() override;
  void DoHideDropDown(bool CancelChanges) override;
  void DoWheelDown() override;
  void DoWheelUp() override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  void Resize() override;

 protected:
  void SelectorItemSelect() override;
  void SelectorItemsChanged() override;

 private:
  TImageItems FItems;
  int FItemIndex = -1;
  TDropDownValueView* FValueView = nullptr;
};
