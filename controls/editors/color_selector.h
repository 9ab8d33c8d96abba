#pragma once
// TCustomColorSelector: a palette of small colour boxes in fixed columns. A
// stand-alone box has a frame of its own; a column of boxes marked top,
// middle and bottom is framed as one strip. The colour picker's discrete
// style shows it, filled with the default palette.
#include "controls/editors/color_selector_panel.h"
#include "controls/editors/dropdown_appearance.h"
#include "controls/editors/ex_custom_dropdown.h"

enum TItemPos { ipStandAlone, ipTop, ipMiddle, ipBottom };

class TColorBoxItem {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  TItemPos ColorBoxPos() const { return FColorBoxPos; }
  void SetColorBoxPos(TItemPos v) { FColorBoxPos = v; }
  // A disabled box can be neither hot nor selected.
  bool Enabled = true;
  // The box in panel coordinates, set by the layout.
  TRect ItemRect;
  void Assign(const TColorBoxItem& Source);

 private:
  template <class>
  friend class TStripButtons;
  TStripButtonsBase* list_ = nullptr;
  TColor FColor = clNone;
  TItemPos FColorBoxPos = ipStandAlone;
};

using TColorBoxItems = TStripButtons<TColorBoxItem>;

class TColorBoxAppearance {
 public:
  TNotifyEvent OnChange;
  TColor BorderColor = RGB(0xC5, 0xC5, 0xC5);
  TColor OuterBorderColorHot = RGB(0xF2, 0x94, 0x36);
  TColor InnerBorderColorHot = RGB(0xFF, 0xE2, 0x94);
  TColor OuterBorderColorSelected = clRed;
  TColor InnerBorderColorSelected = RGB(0xFF, 0xE2, 0x94);
  void Assign(const TColorBoxAppearance& Source);
};

class TCustomColorSelector : public TExCustomColorSelectorPanel {
 public:
  explicit TCustomColorSelector(TWinControl* AParent = nullptr);

  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Index);
  int ItemHot() const { return FItemHot; }
  void SetItemHot(int Index);
  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor c);
  int Columns() const { return FColumns; }
  void SetColumns(int v);
  int ColumnGap() const { return FColumnGap; }
  void SetColumnGap(int v);
  int ColorBoxWidth() const { return FColorBoxWidth; }
  void SetColorBoxWidth(int v);
  int ColorBoxHeight() const { return FColorBoxHeight; }
  void SetColorBoxHeight(int v);
  TColorBoxAppearance& ColorBoxAppearance() { return FColorBoxAppearance; }
  void SetColorBoxAppearance(const TColorBoxAppearance& v) { FColorBoxAppearance.Assign(v); }
  TColorBoxItems& Items() { return FItems; }
  void SetItems(const TColorBoxItems& v) { FItems.Assign(v); }
  TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
  void SetItemColorStyle(TSelectionColorStyle v);
  TNotifyEvent OnItemSelect;

  virtual void DrawItem(int Index, TCanvas& Canvas);
  virtual TRect GetItemsArea() const;
  virtual TSize GetItemSize() const { return {FColorBoxWidth, FColorBoxHeight}; }
  // Lays the boxes out and sizes the panel; the owner calls it after
  // filling or changing the items.
  virtual void UpdateLayout();
  virtual void InvalidateItem(int Index);
  int ItemAtPos(int X, int Y) const;
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void HotNext();
  void HotPrevious();
  void HandleSelectorKey(uint16_t Key, bool EditorEnabled, bool DroppedDown);
  // Ten theme colours, each over a strip of five shades.
  void FillDefaultPalette();

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseLeave() override;

 private:
  bool IsDisabled(int Index) const { return Index >= 0 && Index < FItems.Count() && !FItems.Items(Index)->Enabled; }
  void DrawNow(int Index);
  int FItemIndex = -1;
  int FItemHot = -1;
  int FOffSetX = 4, FOffSetY = 4;
  int FColumns = 10;
  int FColumnGap = 4;
  int FColorBoxHeight = 12;
  int FColorBoxWidth = 12;
  TColorBoxAppearance FColorBoxAppearance;
  TColorBoxItems FItems;
  TSelectionColorStyle FItemColorStyle = scCustom;
  TColor FSelectedColor = clNone;
};
