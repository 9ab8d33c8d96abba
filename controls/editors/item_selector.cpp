/*
 * Lays out and paints a grid of equally sized item cells and scrolls it. Each item reports its
 * changes to its list; TItemAppearance holds the hot and selected colours with their presets.
 * TCustomItemSelector is the inner panel: it reads items, columns, layout and appearance from its
 * owning TExCustomItemSelector, gives every item its cell rectangle and tracks the selected and
 * hot cells. The owner scrolls by moving the panel to a negative top and keeps a vertical bar in
 * step; any change to the items or to a layout setting goes through UpdateSelectorPanel, which
 * lays the panel out again and re-clamps the scroll position.
 */
#include "controls/editors/item_selector.h"

#include <algorithm>
#include <stdexcept>

#include "controls/drawing/gradients.h"
#include "controls/editors/dropdown_drawing.h"
#include "controls/grid/painting/html_text.h"

using namespace dropdown;

// ---- items ----------------------------------------------------------------------

void TSelectorItem::Changed() {
  // An item outside a list changes without notice.
  if (list_) list_->Changed();
}

void TSelectorItem::SetCaption(const std::string& v) {
  if (v == FCaption) return;
  FCaption = v;
  Changed();
}

void TSelectorItem::SetImageIndex(int v) {
  if (v == FImageIndex) return;
  FImageIndex = v;
  Changed();
}

void TSelectorItem::SetColor(TColor v) {
  if (v == FColor) return;
  FColor = v;
  Changed();
}

void TSelectorItem::Assign(const TSelectorItem& Source) {
  // Caption, colour and list index go through their setters, so each one that differs notifies the
  // list; picture, Enabled and Hint are copied without notice.
  SetCaption(Source.FCaption);
  SetColor(Source.FColor);
  SetImageIndex(Source.FImageIndex);
  FImage = Source.FImage;
  Enabled = Source.Enabled;
  Hint = Source.Hint;
}

// ---- appearance -----------------------------------------------------------------

TItemAppearance::TItemAppearance() {
  Font.SetName("Tahoma");
  SetColorStyle(scOffice2007);
  ColorSelectedText = clBlack;
  ColorHotText = clBlack;
  BorderColorHot = clNone;
  BorderColorSelected = clNone;
}

void TItemAppearance::SetColorStyle(TSelectionColorStyle Style) {
  if (Style == FColorStyle) return;
  FColorStyle = Style;
  struct Preset {
    TColor hot, hotTo, mirrorHot, mirrorHotTo, top, bottom, border, edge, sel, selTo, mirrorSel, mirrorSelTo;
  };
  static const Preset kPresets[] = {
      {},
      {RGB(253, 255, 215), RGB(252, 212, 88), RGB(252, 212, 88), RGB(252, 241, 179), RGB(255, 254, 244),
       RGB(255, 248, 202), RGB(211, 215, 141), RGB(223, 217, 195), RGB(251, 255, 166), RGB(244, 185, 4),
       RGB(251, 193, 21), RGB(249, 227, 104)},
      {RGB(241, 248, 253), RGB(213, 239, 252), clNone, clNone, RGB(246, 251, 253), RGB(231, 245, 253),
       RGB(153, 222, 253), RGB(203, 237, 252), RGB(222, 238, 250), RGB(180, 227, 250), clNone, clNone},
      {RGB(220, 235, 252), RGB(193, 219, 252), clNone, clNone, RGB(235, 244, 253), RGB(219, 234, 253),
       RGB(125, 162, 206), RGB(174, 197, 224), RGB(185, 216, 249), RGB(162, 202, 251), clNone, clNone},
  };
  // A custom style keeps the colours already set.
  if (Style == scCustom) return;
  const Preset& p = kPresets[Style];
  ColorHot = p.hot, ColorHotTo = p.hotTo, ColorMirrorHot = p.mirrorHot, ColorMirrorHotTo = p.mirrorHotTo;
  BorderColorTop = p.top, BorderColorBottom = p.bottom, BorderColor = p.border, EdgeColor = p.edge;
  ColorSelected = p.sel, ColorSelectedTo = p.selTo, ColorMirrorSelected = p.mirrorSel;
  ColorMirrorSelectedTo = p.mirrorSelTo;
}

void TItemAppearance::Assign(const TItemAppearance& S) {
  if (&S == this) return;
  ColorHot = S.ColorHot, ColorHotTo = S.ColorHotTo, ColorMirrorHot = S.ColorMirrorHot;
  ColorMirrorHotTo = S.ColorMirrorHotTo, BorderColorTop = S.BorderColorTop;
  BorderColorBottom = S.BorderColorBottom, BorderColor = S.BorderColor, EdgeColor = S.EdgeColor;
  ColorSelected = S.ColorSelected, ColorSelectedTo = S.ColorSelectedTo;
  ColorMirrorSelected = S.ColorMirrorSelected, ColorMirrorSelectedTo = S.ColorMirrorSelectedTo;
  Font.Assign(S.Font);
  // A different style brings its own preset over the copied colours.
  SetColorStyle(S.FColorStyle);
  ColorSelectedText = S.ColorSelectedText, ColorHotText = S.ColorHotText;
  BorderColorHot = S.BorderColorHot, BorderColorSelected = S.BorderColorSelected;
}

// ---- panel ----------------------------------------------------------------------

namespace {

TWinControl* SelectorOwner(TControl* AOwner) {
  auto* s = dynamic_cast<TExCustomItemSelector*>(AOwner);
  // Runs in the base-class initializer, so any owner other than the outer selector is refused
  // before the panel is built.
  if (!s) throw std::runtime_error("Invalid parent");
  return s;
}

}  // namespace

TCustomItemSelector::TCustomItemSelector(TControl* AOwner)
    : TCustomControl(SelectorOwner(AOwner)), FExItemSelector(static_cast<TExCustomItemSelector*>(AOwner)) {}

TSelectorItems& TCustomItemSelector::Items() const { return FExItemSelector->Items(); }
int TCustomItemSelector::Columns() const { return FExItemSelector->Columns(); }
TSelectorType TCustomItemSelector::SelectorType() const { return FExItemSelector->SelectorType(); }
TItemLayout TCustomItemSelector::ItemLayout() const { return FExItemSelector->ItemLayout(); }
TCustomImageList* TCustomItemSelector::Images() const { return FExItemSelector->Images(); }
int TCustomItemSelector::ColorBoxWidth() const { return FExItemSelector->ColorBoxWidth(); }
int TCustomItemSelector::ColorBoxHeight() const { return FExItemSelector->ColorBoxHeight(); }
TItemAppearance& TCustomItemSelector::ItemAppearance() const { return FExItemSelector->ItemAppearance(); }

TRect TCustomItemSelector::GetItemsArea() const {
  // The offsets are kept on all four sides.
  return Rect(FOffSetX, FOffSetY, Width() - FOffSetX, Height() - FOffSetY);
}

TSize TCustomItemSelector::GetItemSize() {
  TSize size{};
  // A handler's size replaces the measuring entirely.
  if (FExItemSelector->OnItemSize) {
    FExItemSelector->OnItemSize(this, size);
    return size;
  }
  int iw = 0, ih = 0;
  if (SelectorType() == stColor) iw = ColorBoxWidth(), ih = ColorBoxHeight();
  // A 1 x 1 bitmap only lends a canvas in the item font for measuring the captions.
  TBitmap m(1, 1);
  TCanvas& c = m.Canvas();
  c.Font.Assign(ItemAppearance().Font);
  int cw = 0, ch = 0;
  for (int i = 0; i < Items().Count(); ++i) {
    const TSelectorItem& it = *Items().Items(i);
    if (SelectorType() == stImage) {
      if (!it.Image().Empty()) {
        iw = std::max(iw, it.Image().Width());
        ih = std::max(ih, it.Image().Height());
      } else if (Images() && it.ImageIndex() >= 0) {
        iw = std::max(iw, Images()->Width());
        ih = std::max(ih, Images()->Height());
      }
    }
    const TSize s = DrawHTMLCaption(c, it.Caption(), Rect(0, 0, 1000, 500), false, Images());
    cw = std::max(cw, s.cx);
    ch = std::max(ch, s.cy);
  }
  // Four pixels of padding, only when some caption has width.
  if (cw > 0) cw += 4;
  const bool image = iw > 0 || ih > 0;
  if (ItemLayout() == ilCaptionLeft || ItemLayout() == ilCaptionRight) {
    // Every cell takes the widest picture and caption. Caption right, a 16 x 16 picture and a 40 x
    // 13 caption give a width of 2 * FItemOffSetX + 16 + FCaptionGap + 44 and a height of 16 + 2 *
    // FItemOffSetY.
    size.cx = 2 * FItemOffSetX + std::max(iw, 0) + (image && cw > 0 ? FCaptionGap : 0) + std::max(cw, 0);
    size.cy = std::max(ch, ih) + 2 * FItemOffSetY;
  } else {
    size.cx = std::max(cw, iw) + 2 * FItemOffSetX;
    size.cy = 2 * FItemOffSetY + std::max(ih, 0) + (image && ch >= 1 ? FCaptionGap : 0) + std::max(ch, 0);
  }
  return size;
}

void TCustomItemSelector::UpdateLayout() {
  // An empty list still gets a 100 x 50 panel.
  if (Items().Count() == 0) {
    SetBounds(Left(), Top(), 100, 50);
    return;
  }
  // Cell rectangles are about to move, so the hot index is cleared.
  FItemHot = -1;
  const TSize s = GetItemSize();
  const TRect A = GetItemsArea();
  int x = A.Left, y = A.Top, widest = x, column = 1;
  for (int i = 0; i < Items().Count(); ++i) {
    Items().Items(i)->ItemRect = Rect(x, y, x + s.cx, y + s.cy);
    widest = std::max(widest, x);
    // Stopping on the last item keeps y on the last row for the height below.
    if (i == Items().Count() - 1) break;
    // Cells fill row by row: with 3 columns, item 7 starts the third row.
    if (column < Columns()) {
      x += s.cx;
      ++column;
    } else {
      x = A.Left;
      y += s.cy;
      column = 1;
    }
  }
  // The left margin is repeated on the right and the top margin at the bottom.
  SetBounds(Left(), Top(), widest + s.cx + A.Left, y + s.cy + A.Top);
  Invalidate();
}

void TCustomItemSelector::Paint() {
  TCustomControl::Paint();
  for (int i = 0; i < Items().Count(); ++i) DrawItem(i, Canvas());
}

void TCustomItemSelector::DrawItem(int Index, TCanvas& Canvas) {
  if (Index < 0 || Index >= Items().Count()) return;
  const TSelectorItem& it = *Items().Items(Index);
  const TRect R = it.ItemRect;
  // A cell lying wholly left of the panel is skipped.
  if (R.Left < 0 && R.Right < 0) return;
  const TItemAppearance& a = ItemAppearance();
  // A selected cell is never drawn hot.
  const bool selected = Index == FItemIndex, hot = !selected && Index == FItemHot;
  TColor border = a.BorderColor, top = a.BorderColorTop, bottom = a.BorderColorBottom, edge = a.EdgeColor;
  TColor from = clNone, to = clNone, mirror = clNone, mirrorTo = clNone;
  if (hot || selected) {
    from = hot ? a.ColorHot : a.ColorSelected;
    to = hot ? a.ColorHotTo : a.ColorSelectedTo;
    mirror = hot ? a.ColorMirrorHot : a.ColorMirrorSelected;
    mirrorTo = hot ? a.ColorMirrorHotTo : a.ColorMirrorSelectedTo;
    const TColor own = hot ? a.BorderColorHot : a.BorderColorSelected;
    // An own border colour clears the styled colours, which leads to the plain gradient frame
    // below.
    if (own != clNone) border = own, top = bottom = edge = clNone;
    if (top == clNone) DrawGradientFrame(&Canvas, R, from, to, border, 1, true);
    else DrawStyledSelection(Canvas, from, to, mirror, mirrorTo, top, bottom, border, edge, Color(), R, ssgWhole);
  } else {
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = Color();
    Canvas.FillRect(R);
  }
  // The handler draws the content on top of the background already painted.
  if (FExItemSelector->OnDrawItem) {
    FExItemSelector->OnDrawItem(this, Canvas, R, Index);
    return;
  }
  const bool picture = SelectorType() == stImage && !it.Image().Empty();
  const bool listed = SelectorType() == stImage && !picture && Images() && it.ImageIndex() >= 0;
  int w = 0, h = 0;
  if (SelectorType() == stColor) w = ColorBoxWidth(), h = ColorBoxHeight();
  else if (picture) w = it.Image().Width(), h = it.Image().Height();
  else if (listed) w = Images()->Width(), h = Images()->Height();
  TRect C = Rect(R.Left + FItemOffSetX, R.Top + FItemOffSetY, R.Right - FItemOffSetX, R.Bottom - FItemOffSetY);
  TPoint P{C.Left, C.Top};
  Canvas.Font.Assign(a.Font);
  if (selected) Canvas.Font.SetColor(a.ColorSelectedText);
  else if (hot) Canvas.Font.SetColor(a.ColorHotText);
  Canvas.Brush.Style = bsClear;
  const std::string caption = it.Caption();
  auto drawImage = [&](int x, int y) {
    if (SelectorType() == stColor) {
      Canvas.Brush.Style = bsSolid;
      Canvas.Pen.Color = clBlack;
      Canvas.Brush.Color = it.Color();
      Canvas.Rectangle(x, y, x + w, y + h);
      Canvas.Brush.Style = bsClear;
    } else if (picture) {
      Canvas.Draw(x, y, it.Image());
    } else if (listed) {
      Images()->Draw(Canvas, x, y, it.ImageIndex(), it.Enabled);
    }
  };
  auto measure = [&](const TRect& r) { return DrawHTMLCaption(Canvas, caption, r, false, Images()); };
  // The caption centred vertically in r (nothing to move when it is taller).
  auto drawCentred = [&](TRect r) {
    const TSize s = measure(r);
    if (s.cy < r.Height()) r.Top += (r.Height() - s.cy) / 2;
    DrawHTMLCaption(Canvas, caption, r, true, Images());
  };
  const bool drawn = SelectorType() == stColor || picture || listed;
  // A colour box is aligned to the top of the content area; pictures are centred vertically.
  switch (ItemLayout()) {
    case ilCaptionLeft:
      if (!caption.empty()) {
        // The picture's width is kept free at the right while the caption is centred, then the
        // picture follows the caption's width plus the gap.
        C.Right -= w;
        drawCentred(C);
        P.X = C.Left + measure(C).cx + FCaptionGap;
      }
      drawImage(P.X, SelectorType() == stColor ? C.Top : C.Top + (C.Height() - h) / 2);
      break;
    case ilCaptionRight:
      drawImage(C.Left, SelectorType() == stColor ? C.Top : C.Top + (C.Height() - h) / 2);
      // The caption moves right only when a picture or colour box was drawn.
      if (drawn) C.Left += w + FCaptionGap;
      drawCentred(C);
      break;
    case ilCaptionTop:
      if (!caption.empty()) {
        C.Bottom -= h;
        const TSize s = measure(C);
        DrawHTMLCaption(Canvas, caption, C, true, Images());
        P.Y = C.Top + s.cy + FCaptionGap;
      } else {
        P.Y = C.Top + (C.Height() - h) / 2;
      }
      P.X = C.Left + (C.Width() - w) / 2;
      drawImage(P.X, P.Y);
      break;
    case ilCaptionBottom:
      // With a caption the picture stays at the top and the caption follows below it.
      if (caption.empty()) P.Y = C.Top + (C.Height() - h) / 2;
      P.X = C.Left + (C.Width() - w) / 2;
      drawImage(P.X, P.Y);
      C.Top = P.Y + h + FCaptionGap;
      DrawHTMLCaption(Canvas, caption, C, true, Images());
      break;
  }
  Canvas.Brush.Style = bsSolid;
}

void TCustomItemSelector::InvalidateItem(int Index) {
  // Indexes outside the list, -1 included, invalidate nothing.
  if (Index >= 0 && Index < Items().Count()) InvalidateRect(Items().Items(Index)->ItemRect);
}

int TCustomItemSelector::ItemAtPos(int X, int Y) const {
  for (int i = 0; i < Items().Count(); ++i) {
    const TRect& r = Items().Items(i)->ItemRect;
    // Right and bottom edges are outside the cell; the first matching cell wins and a point in no
    // cell gives -1.
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return i;
  }
  return -1;
}

void TCustomItemSelector::SetItemIndex(int Value) {
  // A disabled item is refused and the selection stays as it was.
  if (Value >= 0 && Value < Items().Count() && !Items().Items(Value)->Enabled) return;
  if (FItemIndex >= 0) {
    const int old = FItemIndex;
    // Cleared before the old cell is repainted so it draws unselected.
    FItemIndex = -1;
    InvalidateItem(old);
  }
  FItemIndex = Value;
  if (Value >= 0) {
    InvalidateItem(Value);
    // OnItemSelect is raised for every index of 0 or more, even when it equals the old one.
    if (OnItemSelect) OnItemSelect(this);
  }
}

void TCustomItemSelector::SetItemHot(int Index) {
  // Disabled items never become hot.
  if (Index == FItemHot || (Index >= 0 && Index < Items().Count() && !Items().Items(Index)->Enabled)) return;
  const int old = FItemHot;
  FItemHot = Index;
  InvalidateItem(old);
  if (Index >= 0) InvalidateItem(Index);
}

void TCustomItemSelector::SelectFirst() {
  if (Items().Count() > 0) SetItemIndex(0);
}

void TCustomItemSelector::SelectLast() {
  if (Items().Count() > 0) SetItemIndex(Items().Count() - 1);
}

void TCustomItemSelector::StepFrom(int Current, int Delta, void (TCustomItemSelector::*Set)(int)) {
  if (Items().Count() == 0) return;
  // With nothing current the first item is taken; a step past either end does nothing, so there is
  // no wrapping.
  if (Current < 0) (this->*Set)(0);
  else if (Current + Delta >= 0 && Current + Delta < Items().Count()) (this->*Set)(Current + Delta);
}

void TCustomItemSelector::SelectNext() { StepFrom(FItemIndex, 1, &TCustomItemSelector::SetItemIndex); }
void TCustomItemSelector::SelectPrevious() { StepFrom(FItemIndex, -1, &TCustomItemSelector::SetItemIndex); }
void TCustomItemSelector::HotNext() { StepFrom(FItemHot, 1, &TCustomItemSelector::SetItemHot); }
void TCustomItemSelector::HotPrevious() { StepFrom(FItemHot, -1, &TCustomItemSelector::SetItemHot); }

bool TCustomItemSelector::LookupItem(const std::string& s) {
  if (s.empty()) return false;
  for (int i = 0; i < Items().Count(); ++i) {
    // The caption's HTML tags and surrounding whitespace are removed before comparing.
    std::string caption = StripHTMLTags(Items().Items(i)->Caption());
    const size_t a = caption.find_first_not_of(" \t\r\n"), b = caption.find_last_not_of(" \t\r\n");
    caption = a == std::string::npos ? "" : caption.substr(a, b - a + 1);
    // Only a caption beginning with s matches; a caption shorter than s never does, and the first
    // match is selected.
    if (MatchCaseText(caption, false).compare(0, s.size(), s) == 0) {
      SetItemIndex(i);
      return true;
    }
  }
  return false;
}

void TCustomItemSelector::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  const int i = ItemAtPos(x, y);
  // Going through the outer selector scrolls the cell into view as well.
  if (i >= 0 && Items().Items(i)->Enabled) FExItemSelector->SetItemIndex(i);
}

void TCustomItemSelector::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  const int i = ItemAtPos(x, y);
  if (i < 0) {
    if (FItemHot >= 0) SetItemHot(-1);
    return;
  }
  if (i == FItemHot) return;
  // A disabled cell clears the hot state, yet its hint is still set.
  SetItemHot(Items().Items(i)->Enabled ? i : -1);
  SetHint(Items().Items(i)->Hint);
  CancelHint();
}

void TCustomItemSelector::MouseLeave() {
  TCustomControl::MouseLeave();
  SetItemHot(-1);
}

// ---- selector -------------------------------------------------------------------

TExCustomItemSelector::TExCustomItemSelector(TWinControl* AParent) : TCustomControl(AParent) {
  // Any change to the items lays the panel out again.
  FItems.OnChange = [this](TObject*) { UpdateSelectorPanel(); };
  FScrollBar = new TScrollBar(this, TScrollBarKind::Vertical);
  FScrollBar->SetVisible(false);
  // Dragging the thumb scrolls at once.
  FScrollBar->OnScroll = [this](TObject*) { SetScrollPos(FScrollBar->Position()); };
  FItemSelectorPanel = new TCustomItemSelector(this);
  FItemSelectorPanel->SetColor(clWindow);
  // The panel's selection is raised again with the outer selector as Sender.
  FItemSelectorPanel->OnItemSelect = [this](TObject*) {
    if (OnItemSelect) OnItemSelect(this);
  };
  UpdateSelectorPanel();
}

void TExCustomItemSelector::SetSelectorType(TSelectorType v) {
  if (v == FSelectorType) return;
  FSelectorType = v;
  UpdateSelectorPanel();
}

void TExCustomItemSelector::SetColumns(int v) {
  // Zero or negative column counts are ignored.
  if (v <= 0 || v == FColumns) return;
  FColumns = v;
  UpdateSelectorPanel();
}

void TExCustomItemSelector::SetColorBoxWidth(int v) {
  if (v == FColorBoxWidth) return;
  FColorBoxWidth = v;
  UpdateSelectorPanel();
}

void TExCustomItemSelector::SetColorBoxHeight(int v) {
  if (v == FColorBoxHeight) return;
  FColorBoxHeight = v;
  UpdateSelectorPanel();
}

void TExCustomItemSelector::SetImages(TCustomImageList* v) {
  if (v == FImages) return;
  FImages = v;
  UpdateSelectorPanel();
}

int TExCustomItemSelector::ItemIndex() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemIndex() : -1; }

void TExCustomItemSelector::SetItemIndex(int v) {
  if (!FItemSelectorPanel) return;
  FItemSelectorPanel->SetItemIndex(v);
  // Scrolls to the actual index, which stays unchanged when the item was disabled.
  ScrollItemInView(ItemIndex());
}

int TExCustomItemSelector::ItemHot() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemHot() : -1; }

void TExCustomItemSelector::UpdateSelectorPanel() {
  if (FItemSelectorPanel) FItemSelectorPanel->UpdateLayout();
  // Re-clamps the scroll position to the panel's new height.
  SetScrollPos(FScrollPos);
}

void TExCustomItemSelector::Step(void (TCustomItemSelector::*Op)(), bool Hot) {
  if (!FItemSelectorPanel) return;
  (FItemSelectorPanel->*Op)();
  // Hot steps bring the hot cell into view, the others the selected one.
  ScrollItemInView(Hot ? ItemHot() : ItemIndex());
}

void TExCustomItemSelector::SelectFirst() { Step(&TCustomItemSelector::SelectFirst, false); }
void TExCustomItemSelector::SelectLast() { Step(&TCustomItemSelector::SelectLast, false); }
void TExCustomItemSelector::SelectNext() { Step(&TCustomItemSelector::SelectNext, false); }
void TExCustomItemSelector::SelectPrevious() { Step(&TCustomItemSelector::SelectPrevious, false); }
void TExCustomItemSelector::HotNext() { Step(&TCustomItemSelector::HotNext, true); }
void TExCustomItemSelector::HotPrevious() { Step(&TCustomItemSelector::HotPrevious, true); }

bool TExCustomItemSelector::LookupItem(const std::string& s) {
  return FItemSelectorPanel && FItemSelectorPanel->LookupItem(s);
}

bool TExCustomItemSelector::VertScrollBarVisible() const {
  return FItemSelectorPanel && FItemSelectorPanel->Height() > Height();
}

void TExCustomItemSelector::SetScrollPos(int v) {
  if (!FItemSelectorPanel) return;
  // A panel 300 high in a selector 200 high gives a range of 100, so a position of 150 is clamped
  // to 100 and the panel top goes to -100.
  const int range = std::max(0, FItemSelectorPanel->Height() - Height());
  FScrollPos = std::clamp(v, 0, range);
  FItemSelectorPanel->SetBounds(0, -FScrollPos, FItemSelectorPanel->Width(), FItemSelectorPanel->Height());
  if (!FScrollBar) return;
  const int w = TScrollBar::SystemSize();
  FScrollBar->SetBounds(Width() - w, 0, w, Height());
  // Page size is the selector's height and the small step one item's height, or 1 without items.
  FScrollBar->SetParams(range, Height(), FItems.Count() > 0 ? FItems.Items(0)->ItemRect.Height() : 1);
  FScrollBar->SetPosition(FScrollPos);
  FScrollBar->SetVisible(range > 0);
  // Kept above the panel, which fills the same area.
  FScrollBar->BringToFront();
}

void TExCustomItemSelector::ScrollItemInView(int Index) {
  // Nothing scrolls while the panel fits in the selector.
  if (!FItemSelectorPanel || Index < 0 || Index >= FItems.Count() || !VertScrollBarVisible()) return;
  const TRect r = FItems.Items(Index)->ItemRect;
  // The cell in the selector's client coordinates, widened by the bar's margin.
  const int top = r.Top - ScrollBarMargin - FScrollPos;
  int bottom = r.Bottom + ScrollBarMargin - FScrollPos;
  // A cell taller than the client area is aligned by its top.
  if (bottom - top > ClientHeight()) bottom = top + ClientHeight();
  // A cell at 300 to 320 with position 0 and a client height of 200 leaves bottom at 320 +
  // ScrollBarMargin, so the position becomes 120 + ScrollBarMargin.
  if (top < 0) SetScrollPos(FScrollPos + top);
  else if (bottom > ClientHeight()) SetScrollPos(FScrollPos + bottom - ClientHeight());
}

int TExCustomItemSelector::GetVisibleItemCount() const {
  if (!FItemSelectorPanel || FItems.Count() == 0) return 0;
  const int h = FItems.Items(0)->ItemRect.Height();
  // Only whole rows count: a height of 200 with 30-pixel cells gives 6 rows times the columns.
  return h > 0 ? Height() / h * FColumns : 0;
}

TSize TExCustomItemSelector::GetSelectorPanelSize() const {
  if (!FItemSelectorPanel) return TSize{100, 50};
  return TSize{FItemSelectorPanel->Width(), FItemSelectorPanel->Height()};
}

void TExCustomItemSelector::Resize() {
  TCustomControl::Resize();
  // A new height changes the scroll range, so the position is clamped again.
  SetScrollPos(FScrollPos);
}

bool TExCustomItemSelector::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (VertScrollBarVisible() && FItems.Count() > 0)
    SetScrollPos(FScrollPos - wheelDelta / 120 * FItems.Items(0)->ItemRect.Height());
  return TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos);
}
