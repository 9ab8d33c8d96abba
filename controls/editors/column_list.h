#pragma once
// TColumnList: what the two drop-down lists share on top of their grid (the
// window library's string grid for the multi-column drop-down, the table
// control for the grid drop-down): the columns and looks copied from the
// drop-down, the width of all columns, auto-sizing and word-wrap heights,
// the confirm and wheel flags and OnSelect.
#include <cstdint>

#include "controls/editors/columns_dropdown.h"
#include "platform/ui/scrollbar.h"

template <class GridBase>
class TColumnList : public GridBase {
 public:
  explicit TColumnList(TWinControl* AParent) : GridBase(AParent) {}

  TColListInput Input;
  TDropDownColumns& Columns() { return FColumns; }
  void SetColumns(const TDropDownColumns& v) { FColumns.Assign(v); }
  TColor HeaderColor = clWhite;
  TColor HeaderColorTo = RGB(128, 128, 128);
  TColor LineColor = RGB(128, 128, 128);
  TColor FixedLineColor = clBlack;
  TCustomImageList* Images = nullptr;
  int HeaderHeight = 25;
  TFont& HeaderFont() { return FHeaderFont; }
  void SetHeaderFont(const TFont& f) { FHeaderFont.Assign(f); }
  TNotifyEvent OnSelect;

  // The width all columns take, with a scroll bar unless every row shows.
  int GetColumnsWidth() const {
    int w = 0;
    for (int c = 0; c < this->ColCount(); ++c) w += this->ColWidths(c);
    if (this->VisibleRowCount() + this->FixedRows() != this->RowCount()) w += TScrollBar::SystemSize();
    return w;
  }
  void AutoSizeColumn(int Index) {
    if (InDropDownForm()) dropdown::AutoSizeListColumn(*this, FColumns, Index, FColumnsDropDown->Items(), Images);
  }
  void AutoSizeMarkedColumns() {
    for (int c = 0; c < FColumns.Count(); ++c)
      if (FColumns.Items(c)->AutoSize) AutoSizeColumn(c);
  }
  void UpdateRowHeights() {
    if (InDropDownForm()) dropdown::UpdateListRowHeights(*this, FColumns, FColumnsDropDown->Items(), Images);
  }
  virtual void DoSelect() {
    if (OnSelect) OnSelect(this);
  }
  // Enter and Escape choose and cancel here, before any button of the form.
  unsigned WantedKeys() const override {
    return GridBase::WantedKeys() | dlgcWantArrows | dlgcWantTab | dlgcWantReturn | dlgcWantEscape;
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    Input.ConfirmSelection = true;
    GridBase::MouseDown(Button, Shift, X, Y);
  }

 protected:
  // Copies what both lists take from their drop-down alike.
  void TakeLooks(TExColumnsDropDown& D) {
    FColumns.Assign(D.Columns());
    LineColor = D.LineColor;
    FixedLineColor = D.FixedLineColor;
    HeaderColor = D.HeaderColor;
    HeaderColorTo = D.HeaderColorTo;
    HeaderHeight = D.HeaderHeight;
    FHeaderFont.Assign(D.HeaderFont());
    Images = D.Images();
  }
  // Tab is swallowed; Alt+Up and Alt+Down go to the drop-down. True when the key is done.
  bool DropDownKey(uint16_t& Key, TShiftState Shift) {
    Input.ConfirmSelection = true;
    if (Key == VK_TAB) {
      Key = 0;
      return true;
    }
    if ((Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN)) {
      if (FColumnsDropDown) FColumnsDropDown->HandleKeyDown(Key, Shift);
      Key = 0;
      return true;
    }
    return false;
  }
  // A wheel step moves the current row without confirming it.
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override {
    return Wheel([&] { return GridBase::DoMouseWheelDown(Shift, MousePos); });
  }
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override {
    return Wheel([&] { return GridBase::DoMouseWheelUp(Shift, MousePos); });
  }
  // The measures run only while the list sits in its drop-down's form.
  bool InDropDownForm() const {
    return FColumnsDropDown && FColumnsDropDown->DropDownForm() &&
           this->Parent() == FColumnsDropDown->DropDownForm()->Client();
  }
  TExColumnsDropDown* FColumnsDropDown = nullptr;

 private:
  template <class F>
  bool Wheel(F Step) {
    Input.MouseWheelSelection = true;
    Input.ConfirmSelection = false;
    const bool handled = Step();
    Input.MouseWheelSelection = false;
    return handled;
  }
  TDropDownColumns FColumns{this};
  TFont FHeaderFont;
};
