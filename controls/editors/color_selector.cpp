/*
 * Implements a palette of colour boxes. Each item holds a colour, an enabled flag, its place in a
 * strip and a layout rectangle. UpdateLayout places the boxes in rows of FColumns and sizes the
 * control to fit them; the rectangles it stores drive both hit testing and DrawItem, so it must
 * run after the items change. Mouse and key helpers move the selected and hot boxes through
 * SetItemIndex and SetItemHot, which invalidate the old and new box. SetItemIndex fires
 * OnItemSelect, and the owner takes the colour from that.
 */
#include "controls/editors/color_selector.h"

#include <algorithm>

void TColorBoxItem::SetColor(TColor v) {
  // The owning list is told only of a real change; an item without a list skips the notification.
  if (v == FColor) return;
  FColor = v;
  if (list_) list_->Changed();
}

void TColorBoxItem::Assign(const TColorBoxItem& Source) {
  // Going through SetColor notifies the list. Only the colour and the enabled flag are copied.
  SetColor(Source.FColor);
  Enabled = Source.Enabled;
}

void TColorBoxAppearance::Assign(const TColorBoxAppearance& Source) {
  BorderColor = Source.BorderColor;
  OuterBorderColorHot = Source.OuterBorderColorHot;
  InnerBorderColorHot = Source.InnerBorderColorHot;
  OuterBorderColorSelected = Source.OuterBorderColorSelected;
  InnerBorderColorSelected = Source.InnerBorderColorSelected;
}

TCustomColorSelector::TCustomColorSelector(TWinControl* AParent) : TExCustomColorSelectorPanel(AParent) {
  // Starting with a non-custom style loads the default border colours; the panel then takes its
  // parent's colour.
  SetItemColorStyle(scOffice2007);
  if (AParent) SetColor(AParent->Color());
}

void TCustomColorSelector::SetItemColorStyle(TSelectionColorStyle v) {
  if (v == FItemColorStyle) return;
  FItemColorStyle = v;
  // Any non-custom style resets the appearance to default-constructed colours; scCustom keeps
  // whatever was set before.
  if (v != scCustom) FColorBoxAppearance.Assign(TColorBoxAppearance());
}

// Each setter ignores an unchanged value and otherwise lays the boxes out again.
#define KT_LAYOUT_SETTER(Name, Field) \
  void TCustomColorSelector::Set##Name(int v) { \
    if (v == Field) return;                    \
    Field = v;                                 \
    UpdateLayout();                            \
  }
KT_LAYOUT_SETTER(Columns, FColumns)
KT_LAYOUT_SETTER(ColumnGap, FColumnGap)
KT_LAYOUT_SETTER(ColorBoxWidth, FColorBoxWidth)
KT_LAYOUT_SETTER(ColorBoxHeight, FColorBoxHeight)
#undef KT_LAYOUT_SETTER

TRect TCustomColorSelector::GetItemsArea() const {
  // Inset by the offsets on all four sides.
  return Rect(FOffSetX, FOffSetY, Width() - FOffSetX, Height() - FOffSetY);
}

void TCustomColorSelector::UpdateLayout() {
  // With no items the control only takes a 100 x 50 size; the stored rectangles are left alone.
  if (FItems.Count() == 0) {
    SetHeight(50);
    SetWidth(100);
    return;
  }
  // Clears the hot box, since the boxes may have moved.
  FItemHot = -1;
  const TSize size = GetItemSize();
  const int w = size.cx, h = size.cy;
  const TRect area = GetItemsArea();
  int x = area.Left, y = area.Top, count = 0, widest = 0;
  bool gap = false;
  for (int i = 0; i < FItems.Count(); ++i) {
    TColorBoxItem* item = FItems.Items(i);
    item->ItemRect = Rect(x, y, x + w, y + h);
    ++count;
    // Stops after the last box, so x and y still hold its position for the size below.
    if (i == FItems.Count() - 1) break;
    if (item->ColorBoxPos() == ipStandAlone) gap = true;
    if (count < FColumns) {
      x += w + FColumnGap;
    } else {
      // A row with a stand-alone box keeps a gap below it.
      if (gap) y += FColumnGap;
      gap = false;
      y += h;
      widest = std::max(widest, x);
      x = area.Left;
      count = 0;
    }
  }
  // In that example the height is 52 + 10 = 62 and the width is 108 + 10 + 1 = 119. The extra
  // pixel leaves room for the right frame line.
  SetHeight(y + h + area.Top);
  SetWidth(std::max(x, widest) + w + area.Left + 1);
}

void TCustomColorSelector::DrawItem(int Index, TCanvas& Canvas) {
  if (Index < 0 || Index >= FItems.Count()) return;
  const TColorBoxItem& item = *FItems.Items(Index);
  TRect r = item.ItemRect;
  // A box whose left and right edges are both negative is not drawn.
  if (r.Left < 0 && r.Right < 0) return;
  const TColorBoxAppearance& a = FColorBoxAppearance;
  TColor frame = a.BorderColor, inner = clNone;
  const bool selected = Index == FItemIndex, hot = Index == FItemHot;
  // Selection wins over hot for the frame colours.
  if (selected) frame = a.OuterBorderColorSelected, inner = a.InnerBorderColorSelected;
  else if (hot) frame = a.OuterBorderColorHot, inner = a.InnerBorderColorHot;
  Canvas.Pen.Style = psSolid;
  Canvas.Brush.Style = bsSolid;
  if (item.Color() != clNone) {
    Canvas.Pen.Color = item.Color();
    Canvas.Brush.Color = item.Color();
    Canvas.Rectangle(r);
  }
  // A selected or hot box gets its outer frame and then an inner frame one pixel inside it. The
  // clear brush keeps the colour fill.
  if (selected || hot) {
    Canvas.Brush.Style = bsClear;
    if (frame != clNone) {
      Canvas.Pen.Color = frame;
      Canvas.Rectangle(r);
      r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    if (inner != clNone) {
      Canvas.Pen.Color = inner;
      Canvas.Rectangle(r);
    }
    Canvas.Brush.Style = bsSolid;
    return;
  }
  // A strip of shades shows one frame: its boxes leave out the inner lines.
  Canvas.Pen.Color = frame;
  const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
  switch (item.ColorBoxPos()) {
    case ipStandAlone: Canvas.Polyline({Point(L, B), Point(L, T), Point(R, T), Point(R, B), Point(L, B)}); break;
    case ipTop: Canvas.Polyline({Point(L, B), Point(L, T), Point(R, T), Point(R, B)}); break;
    case ipMiddle:
      Canvas.Polyline({Point(L, T), Point(L, B)});
      Canvas.Polyline({Point(R, T), Point(R, B)});
      break;
    case ipBottom:
      Canvas.Polyline({Point(L, T), Point(L, B), Point(R, B)});
      // The right edge of a bottom box runs one pixel further, because a polyline leaves out its
      // last point; this draws the bottom corner.
      Canvas.Polyline({Point(R, T), Point(R, B + 1)});
      break;
  }
}

void TCustomColorSelector::Paint() {
  TExCustomColorSelectorPanel::Paint();
  // Every box is drawn on each paint, after the base panel.
  for (int i = 0; i < FItems.Count(); ++i) DrawItem(i, Canvas());
}

void TCustomColorSelector::InvalidateItem(int Index) {
  if (Index < 0 || Index >= FItems.Count()) return;
  const TRect& r = FItems.Items(Index)->ItemRect;
  // Reaches one pixel right and two down, so the frame lines drawn at Right and at Bottom + 1 are
  // repainted as well.
  InvalidateRect(Rect(r.Left, r.Top, r.Right + 1, r.Bottom + 2));
}

// Only invalidates; the box is drawn in the next Paint.
void TCustomColorSelector::DrawNow(int Index) { InvalidateItem(Index); }

void TCustomColorSelector::SetItemIndex(int Index) {
  // An index that IsDisabled reports as disabled changes nothing.
  if (IsDisabled(Index)) return;
  if (FItemIndex >= 0 && FItemIndex != Index) {
    const int old = FItemIndex;
    FItemIndex = -1;
    InvalidateItem(old);
  }
  FItemIndex = Index;
  // An out-of-range index, such as -1, is stored as the selection, but the colour is kept and no
  // event fires.
  if (Index < 0 || Index >= FItems.Count()) return;
  FSelectedColor = FItems.Items(Index)->Color();
  DrawNow(Index);
  // Also for a box already selected.
  if (OnItemSelect) OnItemSelect(this);
}

void TCustomColorSelector::SetItemHot(int Index) {
  // The same index, or a disabled one, is ignored; -1 clears the hot box.
  if (Index == FItemHot || IsDisabled(Index)) return;
  const int old = FItemHot;
  FItemHot = -1;
  InvalidateItem(old);
  FItemHot = Index;
  if (Index >= 0) DrawNow(Index);
}

void TCustomColorSelector::SetSelectedColor(TColor c) {
  // The first box of that colour becomes selected and fires OnItemSelect; if no box has it, the
  // selection is cleared. FSelectedColor is set beforehand, so an unmatched colour is kept.
  if (c == FSelectedColor) return;
  FSelectedColor = c;
  for (int i = 0; i < FItems.Count(); ++i)
    if (FItems.Items(i)->Color() == c) {
      SetItemIndex(i);
      return;
    }
  SetItemIndex(-1);
}

int TCustomColorSelector::ItemAtPos(int X, int Y) const {
  for (int i = 0; i < FItems.Count(); ++i) {
    const TRect& r = FItems.Items(i)->ItemRect;
    // Rectangles are half-open; the first box that holds the point wins.
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return i;
  }
  return -1;
}

void TCustomColorSelector::SelectFirst() {
  if (FItems.Count() > 0) SetItemIndex(0);
}

void TCustomColorSelector::SelectLast() {
  if (FItems.Count() > 0) SetItemIndex(FItems.Count() - 1);
}

void TCustomColorSelector::SelectNext() {
  // Stops at the last box; from no selection (-1) it selects box 0.
  if (FItemIndex + 1 < FItems.Count()) SetItemIndex(FItemIndex + 1);
}

void TCustomColorSelector::SelectPrevious() {
  // Stops at the first box; with no selection nothing happens.
  if (FItemIndex - 1 >= 0) SetItemIndex(FItemIndex - 1);
}

void TCustomColorSelector::HotNext() {
  // From no hot box (-1) this makes box 0 hot.
  if (FItemHot + 1 < FItems.Count()) SetItemHot(FItemHot + 1);
}

void TCustomColorSelector::HotPrevious() {
  if (FItemHot - 1 >= 0) SetItemHot(FItemHot - 1);
}

void TCustomColorSelector::HandleSelectorKey(uint16_t Key, bool EditorEnabled, bool DroppedDown) {
  if (!Enabled()) return;
  // Left and Right act unless the editor is enabled and the form is closed.
  const bool sideways = !(EditorEnabled && !DroppedDown);
  const int from = FItemIndex < 0 ? 0 : FItemIndex;
  switch (Key) {
    case VK_HOME:
    case VK_PRIOR: SelectFirst(); break;
    case VK_END:
    case VK_NEXT: SelectLast(); break;
    case VK_LEFT:
      if (sideways) SelectPrevious();
      break;
    case VK_RIGHT:
      if (sideways) SelectNext();
      break;
    case VK_UP:
      // When closed, Up and Down step one box. When open, they move one row of FColumns, and go to
      // box 0 when none is selected. For example, with 10 columns and 60 boxes, index 23 goes to
      // 13 on Up and 33 on Down; from 55, Down does nothing because 65 is past the end.
      if (!DroppedDown) SelectPrevious();
      else if (FItemIndex >= 0 && from - FColumns >= 0) SetItemIndex(from - FColumns);
      else if (FItemIndex < 0 && FItems.Count() > 0) SetItemIndex(0);
      break;
    case VK_DOWN:
      if (!DroppedDown) SelectNext();
      else if (FItemIndex < 0 && FItems.Count() > 0) SetItemIndex(0);
      else if (FItemIndex >= 0 && from + FColumns < FItems.Count()) SetItemIndex(from + FColumns);
      break;
    default: break;
  }
}

void TCustomColorSelector::FillDefaultPalette() {
  static constexpr unsigned kPalette[60] = {
      0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646,
      0xF2F2F2, 0x7F7F7F, 0xDDD9C3, 0xC2CEDA, 0xDBE5F1, 0xF2DCDB, 0xEBF1DD, 0xE5E0EC, 0xDBEEF3, 0xFDEADA,
      0xD8D8D8, 0x595959, 0xC4BD97, 0x8DB3E2, 0xB8CCE4, 0xE5B9B7, 0xD7E3BC, 0xCCC1D9, 0xB7DDE8, 0xFBD5B5,
      0xBFBFBF, 0x3F3F3F, 0x938953, 0x548DD4, 0x95B3D7, 0xD99694, 0xC3D69B, 0xB2A2C7, 0x92CDDC, 0xFAC08F,
      0xA5A5A5, 0x262626, 0x494429, 0x17365D, 0x366092, 0x953734, 0x76923C, 0x5F497A, 0x31859B, 0xE36C09,
      0x7F7F7F, 0x0C0C0C, 0x1D1B10, 0x0F243E, 0x244061, 0x632423, 0x4F6128, 0x3F3151, 0x205867, 0x974806};
  // Replaces the items. It does not lay them out, so UpdateLayout must follow, as
  // EnsureColorSelector does.
  FItems.Clear();
  for (int i = 0; i < 60; ++i) {
    TColorBoxItem* item = FItems.Add();
    const unsigned v = kPalette[i];
    // Entries are packed 0xRRGGBB and unpacked into RGB.
    item->SetColor(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    const int row = i / 10;
    // Ten boxes per row: the first row stands alone, and rows 1 to 5 form strips with a top,
    // middle and bottom, so DrawItem frames each strip once.
    item->SetColorBoxPos(row == 0 ? ipStandAlone : row == 1 ? ipTop : row == 5 ? ipBottom : ipMiddle);
  }
}

void TCustomColorSelector::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TExCustomColorSelectorPanel::MouseDown(button, shift, x, y);
  const int i = ItemAtPos(x, y);
  // Any button selects the enabled box under the pointer; a disabled box or an empty spot changes
  // nothing.
  if (i >= 0 && FItems.Items(i)->Enabled) SetItemIndex(i);
}

void TCustomColorSelector::MouseMove(TShiftState shift, int x, int y) {
  TExCustomColorSelectorPanel::MouseMove(shift, x, y);
  const int i = ItemAtPos(x, y);
  // The hot box follows the pointer; a disabled box or an empty spot clears it.
  if (i < 0) SetItemHot(-1);
  else if (i != FItemHot) SetItemHot(FItems.Items(i)->Enabled ? i : -1);
}

void TCustomColorSelector::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Only the base handler runs; selection already happened on mouse down.
  TExCustomColorSelectorPanel::MouseUp(button, shift, x, y);
}

void TCustomColorSelector::MouseLeave() {
  TExCustomColorSelectorPanel::MouseLeave();
  // Leaving the control clears the hot box.
  SetItemHot(-1);
}
