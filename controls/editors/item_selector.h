#pragma once
// The item selector: a scrolling grid of selectable items (a colour box or a
// picture with an HTML caption) that the colour-picker, image-picker and
// detail drop-downs show. The outer control owns the items, their look and the
// settings and scrolls an inner panel that lays the items out in rows of
// Columns equal cells, paints them and holds the hot and the selected item.
// The selector handles no keys: its drop-down turns keys into SelectNext,
// HotNext, LookupItem and the like.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/editors/ex_custom_dropdown.h"
#include "controls/editors/item_layout.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/scrollbar.h"

class TSelectorItem {
 public:
  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& v);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  const TBitmap& Image() const { return FImage; }
  void SetImage(const TBitmap& v) { FImage = v; }
  // Disabled items can be neither hot nor selected.
  bool Enabled = true;
  std::string Hint;
  // The item's cell in panel coordinates, set by the layout.
  TRect ItemRect;
  void Assign(const TSelectorItem& Source);

 private:
  template <class>
  friend class TStripButtons;
  void Changed();
  TStripButtonsBase* list_ = nullptr;
  std::string FCaption;
  int FImageIndex = -1;
  TColor FColor = clNone;
  TBitmap FImage;
};

// Adding, inserting and deleting notify nobody; a changed caption, colour or
// image index fires OnChange.
using TSelectorItems = TStripButtons<TSelectorItem>;

class TItemAppearance {
 public:
  TItemAppearance();
  TNotifyEvent OnChange;
  TColor ColorMirrorHotTo = clNone, BorderColor = clNone, ColorMirrorHot = clNone, ColorSelectedTo = clNone,
         ColorSelected = clNone, EdgeColor = clNone, ColorHotTo = clNone, BorderColorBottom = clNone,
         ColorHot = clNone, BorderColorTop = clNone, ColorMirrorSelectedTo = clNone, ColorMirrorSelected = clNone,
         ColorSelectedText = clBlack, ColorHotText = clBlack;
  TFont Font;
  TColor BorderColorHot = clNone, BorderColorSelected = clNone;
  TSelectionColorStyle ColorStyle() const { return FColorStyle; }
  // Loads the preset colours of the style (none for scCustom).
  void SetColorStyle(TSelectionColorStyle Style);
  void Assign(const TItemAppearance& Source);

 private:
  TSelectionColorStyle FColorStyle = scCustom;
};

enum TSelectorType { stImage, stColor };

class TExCustomItemSelector;

using TSelectorDrawItemEvent = std::function<void(TObject* Sender, TCanvas& Canvas, TRect R, int Index)>;
using TItemSizeEvent = std::function<void(TObject* Sender, TSize& ASize)>;

// The inner panel: layout, painting, hot and selected item.
class TCustomItemSelector : public TCustomControl {
 public:
  // Raises "Invalid parent" unless the owner is an item selector.
  explicit TCustomItemSelector(TControl* AOwner);

  TSelectorItems& Items() const;
  int Columns() const;
  TSelectorType SelectorType() const;
  TItemLayout ItemLayout() const;
  TCustomImageList* Images() const;
  int ColorBoxWidth() const;
  int ColorBoxHeight() const;
  TItemAppearance& ItemAppearance() const;
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int ItemHot() const { return FItemHot; }
  void SetItemHot(int Index);

  virtual void DrawItem(int Index, TCanvas& Canvas);
  virtual TRect GetItemsArea() const;
  virtual TSize GetItemSize();
  virtual void InvalidateItem(int Index);
  virtual void UpdateLayout();
  int ItemAtPos(int X, int Y) const;
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void HotNext();
  void HotPrevious();
  bool LookupItem(const std::string& s);
  TNotifyEvent OnItemSelect;

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseLeave() override;

 private:
  // Item 0 without a current item, else the neighbour when there is one.
  void StepFrom(int Current, int Delta, void (TCustomItemSelector::*Set)(int));
  int FItemIndex = -1;
  int FItemHot = -1;
  int FOffSetX = 2, FOffSetY = 2;
  int FItemOffSetX = 4, FItemOffSetY = 4;
  int FCaptionGap = 4;
  TExCustomItemSelector* FExItemSelector;
};

class TExCustomItemSelector : public TCustomControl {
 public:
  explicit TExCustomItemSelector(TWinControl* AParent = nullptr);

  TSelectorItems& Items() { return FItems; }
  void SetItems(const TSelectorItems& v) { FItems.Assign(v); }
  TSelectorType SelectorType() const { return FSelectorType; }
  void SetSelectorType(TSelectorType v);
  // Stored only: the owner calls UpdateSelectorPanel.
  TItemLayout ItemLayout() const { return FItemLayout; }
  void SetItemLayout(TItemLayout v) { FItemLayout = v; }
  int Columns() const { return FColumns; }
  void SetColumns(int v);
  int ColorBoxWidth() const { return FColorBoxWidth; }
  void SetColorBoxWidth(int v);
  int ColorBoxHeight() const { return FColorBoxHeight; }
  void SetColorBoxHeight(int v);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* v);
  TItemAppearance& ItemAppearance() { return FItemAppearance; }
  void SetItemAppearance(const TItemAppearance& v) { FItemAppearance.Assign(v); }
  TCustomItemSelector* SelectorPanel() const { return FItemSelectorPanel; }

  int ItemIndex() const;
  void SetItemIndex(int v);
  int ItemHot() const;
  void UpdateSelectorPanel();
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void HotNext();
  void HotPrevious();
  bool LookupItem(const std::string& s);
  void ScrollItemInView(int Index);
  int GetVisibleItemCount() const;
  TSize GetSelectorPanelSize() const;
  // The vertical scroll position; the bar shows at the right edge while the
  // panel is taller than the selector.
  int ScrollPos() const { return FScrollPos; }
  void SetScrollPos(int v);
  bool VertScrollBarVisible() const;
  int ScrollBarMargin = 0;

  TNotifyEvent OnItemSelect;
  TSelectorDrawItemEvent OnDrawItem;
  TItemSizeEvent OnItemSize;

  // The drop-down that holds the selector turns the keys into steps.
  unsigned WantedKeys() const override { return dlgcWantArrows | dlgcWantAllKeys; }
  void Resize() override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

 private:
  // A selection or hot step of the panel, then the item brought into view.
  void Step(void (TCustomItemSelector::*Op)(), bool Hot);
  TSelectorItems FItems;
  TSelectorType FSelectorType = stImage;
  TItemLayout FItemLayout = ilCaptionRight;
  int FColumns = 1;
  int FColorBoxWidth = 14, FColorBoxHeight = 14;
  TCustomImageList* FImages = nullptr;
  TCustomItemSelector* FItemSelectorPanel = nullptr;
  TItemAppearance FItemAppearance;
  int FScrollPos = 0;
  TScrollBar* FScrollBar = nullptr;
};
