#pragma once
// TExImagePickerDropDown: a drop-down editor for choosing one picture out of
// a set. The form lists the items in an item selector of Columns cells; the
// edit is not typed into and shows the chosen picture, centred.
#include <string>

#include "controls/editors/dropdown_value_view.h"
#include "controls/editors/ex_custom_dropdown.h"
#include "controls/editors/item_selector.h"
#include "controls/editors/selector_list_keys.h"

// A picture of its own or an index into the editor's Images, a caption and a hint.
using TImageItem = TSelectorItem;
using TImageItems = TSelectorItems;
using TOnDrawSelectedItem = std::function<void(TObject* Sender, TCanvas& Canvas, TRect R)>;

class TExImagePickerDropDown : public TExCustomDropDown {
 public:
  explicit TExImagePickerDropDown(TWinControl* AParent = nullptr);

  TImageItems& Items() { return FItems; }
  void SetItems(const TImageItems& v) { FItems.Assign(v); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int GetImageIndex() const;
  void SetImageIndex(int Value);
  int Columns = 1;
  TItemLayout Layout = ilCaptionRight;
  TItemAppearance& ItemAppearance() { return FItemAppearance; }
  void SetItemAppearance(const TItemAppearance& v) { FItemAppearance.Assign(v); }
  TNotifyEvent OnSelect;
  TOnDrawSelectedItem OnDrawSelectedImage;
  TDrawItemEvent OnDrawItem;

  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  // One item per image of Images, with ImageIndex 0, 1, 2 ...
  void AddImagesFromImageList();
  // One item per file that matches the mask of AFolder ("dir/*.png"); a file
  // that is no picture leaves its item empty.
  void AddImagesFromFolder(const std::string& AFolder, bool SetImageCaption);

  TExCustomItemSelector* ItemSelector() const { return FItemSelector; }
  const std::string& CurSearch() const { return FTypeAhead.Text(); }
  TDropDownValueView* ValueView() const { return FValueView; }
  void PaintSelectedImage(TCanvas& Canvas);

  void SetComponentStyle(TSuiteStyle AStyle) override;
  void SetSelectionColorStyle(TSelectionColorStyle Style) override;
  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void UpdateDropDownSize() override;
  void DoHideDropDown(bool CancelChanges) override;
  void DoWheelDown() override;
  void DoWheelUp() override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  void Resize() override;

 private:
  void SyncSelector();
  void SelectorItemSelect();
  template <class F>
  void Internal(F f) {
    FInternalCall = true;
    f();
    FInternalCall = false;
  }
  TExCustomItemSelector* FItemSelector = nullptr;
  TImageItems FItems;
  int FItemIndex = -1;
  TItemAppearance FItemAppearance;
  bool FInternalCall = false;
  TSelectorTypeAhead FTypeAhead{this};
  int FOldItemIndex = -1;
  TDropDownValueView* FValueView = nullptr;
};
