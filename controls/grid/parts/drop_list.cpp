/*
 * Implements the drop-down lists. TDropListBase keeps the entries, the selection FItemIndex and
 * the first visible entry FTopIndex. It paints the visible rows inside a two-pixel frame and
 * handles the selection keys, the wheel and the loss of focus. TDropList closes through CloseWith
 * on a mouse release or Enter and reports the selection. TDropCheckList keeps one mark per entry
 * and reports each user change through OnSelect with index -1.
 */
#include "controls/grid/parts/drop_list.h"

#include <algorithm>

#include "platform/gfx/themes.h"
#include "platform/ui/screen.h"

TDropListBase::TDropListBase(TWinControl* AParent) : TCustomControl(AParent) {
  SetColor(clWindow);
  SetTabStop(true);
}

void TDropListBase::SetItems(const std::vector<std::string>& v) {
  FItems = v;
  FTopIndex = 0;
  FItemIndex = -1;
  Invalidate();
}

int TDropListBase::ItemHeight() {
  Canvas().Font = EffectiveFont();
  // Measured on the current font: the text height of a tall letter and a descending letter, plus
  // 2.
  return Canvas().TextHeight("Wg") + 2;
}

// At least 1: a Height of 100 with items 16 high fits (100 - 4) / 16 = 6.
int TDropListBase::VisibleItems() { return std::max(1, (Height() - 2 * kEdge) / ItemHeight()); }

TRect TDropListBase::ItemRect(int i) {
  const int h = ItemHeight(), top = kEdge + (i - FTopIndex) * h;
  return Rect(kEdge, top, Width() - kEdge, top + h);
}

int TDropListBase::ItemAt(int X, int Y) {
  if (X < kEdge || X >= Width() - kEdge || Y < kEdge || Y >= Height() - kEdge) return -1;
  const int i = FTopIndex + (Y - kEdge) / ItemHeight();
  return i < Count() ? i : -1;
}

void TDropListBase::SetItemIndex(int i) {
  // Out-of-range values clear the selection. Scrolling moves the top only as far as needed:
  // selecting 9 with 6 visible and top 0 sets the top to 4.
  if (i < -1 || i >= Count()) i = -1;
  FItemIndex = i;
  if (i >= 0) {
    if (i < FTopIndex) FTopIndex = i;
    if (i >= FTopIndex + VisibleItems()) FTopIndex = i - VisibleItems() + 1;
  }
  Invalidate();
}

void TDropListBase::PaintItem(TCanvas& C, int i, TRect R) {
  const bool sel = i == FItemIndex;
  C.Brush.Color = sel ? clHighlight : Color();
  C.FillRect(R);
  C.Font.SetColor(sel ? clHighlightText : EffectiveFont().Color());
  C.Brush.Style = bsClear;
  C.TextOut(R.Left + 2, R.Top + 1, FItems[size_t(i)]);
  C.Brush.Style = bsSolid;
}

void TDropListBase::Paint() {
  TCanvas& C = Canvas();
  C.Font = EffectiveFont();
  C.Brush.Style = bsSolid;
  C.Brush.Color = Color();
  C.FillRect(ClientRect());
  // Paints one more row than fits, so a partly shown last row is not left blank.
  for (int i = FTopIndex; i < Count() && i < FTopIndex + VisibleItems() + 1; ++i) PaintItem(C, i, ItemRect(i));
  C.Brush.Style = bsClear;
  C.Pen.Color = clBtnShadow;
  C.Rectangle(0, 0, Width(), Height());
  C.Pen.Color = clBtnFace;
  C.Rectangle(1, 1, Width() - 1, Height() - 1);
  C.Brush.Style = bsSolid;
}

void TDropListBase::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SetFocus();
  const int i = ItemAt(X, Y);
  if (i >= 0) SetItemIndex(i);
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TDropListBase::KeyDown(uint16_t& Key, TShiftState Shift) {
  int i = FItemIndex;
  switch (Key) {
    case VK_UP: i = std::max(0, i - 1); break;
    // With no selection (-1), both Up and Down land on 0. In an empty list every key ends at -1
    // through SetItemIndex.
    case VK_DOWN: i = std::min(Count() - 1, i + 1); break;
    case VK_HOME: i = 0; break;
    case VK_END: i = Count() - 1; break;
    case VK_PRIOR: i = std::max(0, i - VisibleItems()); break;
    case VK_NEXT: i = std::min(Count() - 1, i + VisibleItems()); break;
    default: TCustomControl::KeyDown(Key, Shift); return;
  }
  SetItemIndex(i);
  TCustomControl::KeyDown(Key, Shift);
}

bool TDropListBase::DoMouseWheel(TShiftState, int WheelDelta, TPoint) {
  // One wheel notch is 120, so a delta of -240 moves the top down two entries. The clamp stops at
  // Count minus the visible rows.
  FTopIndex = std::clamp(FTopIndex - WheelDelta / 120, 0, std::max(0, Count() - VisibleItems()));
  Invalidate();
  return true;
}

void TDropListBase::DoExit() {
  // The focus moved elsewhere: a press outside the list closes it without a choice.
  if (Visible() && !PtInRect(ClientRect(), ScreenToClient(plat::CursorPos()))) {
    SetVisible(false);
    if (OnCancel) OnCancel(this);
  }
  TCustomControl::DoExit();
}

void TDropListBase::CloseWith(int Index) {
  SetVisible(false);
  if (OnSelect) OnSelect(this, Index);
}

void TDropList::KeyPress(TKeyChar& Key) {
  TDropListBase::KeyPress(Key);
  if (Key == u'\r') CloseWith(FItemIndex);
}

void TDropList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TDropListBase::MouseUp(Button, Shift, X, Y);
  // Closes on any release and reports the current selection, or -1 if there is none.
  CloseWith(FItemIndex);
}

void TDropCheckList::SetItems(const std::vector<std::string>& v) {
  TDropListBase::SetItems(v);
  // New entries start unmarked, with one mark per entry.
  FChecked.assign(v.size(), false);
}

void TDropCheckList::SetChecked(int i, bool v) {
  if (i < 0 || i >= Count()) return;
  FChecked[size_t(i)] = v;
  Invalidate();
}

TRect TDropCheckList::BoxRect(int i) {
  const TRect r = ItemRect(i);
  // A centred square of at most 13: with items 16 high it is 13 and starts one pixel below the
  // row's top.
  const int s = std::min(13, r.Bottom - r.Top - 2), top = r.Top + (r.Bottom - r.Top - s) / 2;
  return Rect(r.Left + 2, top, r.Left + 2 + s, top + s);
}

void TDropCheckList::Toggle(int i) {
  SetChecked(i, !Checked(i));
  // Index -1 tells the handler that a mark changed; the list stays open.
  if (OnSelect) OnSelect(this, -1);
}

void TDropCheckList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TDropListBase::MouseDown(Button, Shift, X, Y);
  const int i = ItemAt(X, Y);
  // The base handler has already selected the entry, so a press on its box both selects it and
  // toggles it.
  if (Button == mbLeft && i >= 0 && PtInRect(BoxRect(i), TPoint{X, Y})) Toggle(i);
}

void TDropCheckList::KeyPress(TKeyChar& Key) {
  TDropListBase::KeyPress(Key);
  if (Key == u' ' && FItemIndex >= 0) Toggle(FItemIndex);
}

void TDropCheckList::PaintItem(TCanvas& C, int i, TRect R) {
  const TRect box = BoxRect(i);
  // The base paints the text part to the right of the box; the part to the left is then filled
  // with the background under the box.
  TDropListBase::PaintItem(C, i, Rect(box.Right + 2, R.Top, R.Right, R.Bottom));
  C.Brush.Color = Color();
  C.FillRect(Rect(R.Left, R.Top, box.Right + 2, R.Bottom));
  DrawClassicPart(C, thpCheckBox, Enabled() ? thsNormal : thsDisabled, box,
                  Checked(i) ? kThemeChecked : kThemeUnchecked);
}
