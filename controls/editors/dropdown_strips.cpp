/*
 * The header and footer strips of a drop-down. Each strip reads its appearance and button items
 * from the linked editor and builds one TExButton per item. The buttons are laid out in a row from
 * the left or the right of the button area. Painting goes to OnDrawBackGround when it is set.
 * Otherwise the strip draws the fill and the border, adding the outer sides only when the form
 * draws no border of its own, then an image and an HTML caption centred vertically left of the
 * buttons. The footer adds a size grip that resizes the form by the pointer's travel while the
 * left button is held.
 */
#include "controls/editors/dropdown_strips.h"

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/ex_custom_dropdown.h"
#include "platform/ui/form.h"

using dropdown::BlendColors;

TExStrip::TExStrip(TWinControl* AParent) : TCustomControl(AParent) {}

void TExStrip::AppearanceChanged() {
  // Only visibility and height follow an appearance change; the buttons are not rebuilt.
  SetVisible(Look().Visible());
  SetHeight(Look().Height);
}

void TExStrip::SetExDropDown(TExCustomDropDown* Editor) {
  FExDropDown = Editor;
  // Without an editor the image list is dropped but the copied appearance stays. With one, the
  // image list is taken before the settings are copied.
  if (!Editor) {
    FImages = nullptr;
    return;
  }
  FImages = Editor->Images();
  CopyFromEditor();
}

void TExStrip::UpdateButtons() {
  if (FExDropDown) BuildButtons();
}

void TExStrip::ClearButtons() {
  // The strip owns its buttons: each is deleted, last first, before the list is emptied.
  for (int i = FButtonList.Count() - 1; i >= 0; --i) delete FButtonList.GetItemsEx(i);
  FButtonList.Clear();
}

void TExStrip::BuildButtons() {
  if (!FExDropDown) return;
  // Each build starts from an empty list, so calling it again does not duplicate buttons.
  ClearButtons();
  const int areaHeight = GetButtonAreaHeight();
  for (int i = 0; i < ItemCount(); ++i) {
    const THeaderButton* item = Item(i);
    auto* b = new TExButton(this);
    // Only footer buttons are linked to the editor; for the header, ItemModalResult stays mrNone.
    if (IsFooter()) b->SetExDropDown(FExDropDown);
    b->SetAppearance(&FExDropDown->ButtonAppearance());
    b->SetCaption(item->Caption());
    b->SetImages(FImages);
    b->SetImageIndex(item->ImageIndex);
    b->SetEnabled(item->Enabled());
    b->SetModalResult(ItemModalResult(i));
    // The size comes from the content first, then from the item's own width or height where
    // positive, and is finally capped to the button area. For example, an item height of 24 in an
    // area 20 high gives 20.
    b->SizeToContent();
    if (item->Width() > 0) b->SetWidth(item->Width());
    if (item->Height() > 0) b->SetHeight(item->Height());
    if (b->Height() > areaHeight) b->SetHeight(areaHeight);
    // The Tag holds the item index that ButtonClick passes to the editor's click event.
    b->Tag = i;
    b->OnClick = [this](TObject* s) { ButtonClick(s); };
    FButtonList.Add(b);
  }
  ArrangeButtons();
}

void TExStrip::ArrangeButtons() {
  const TRect area = GetButtonRect();
  // With right alignment the row grows leftward from the area's right edge, so the first button
  // ends up rightmost; otherwise the first button is leftmost.
  int x = Look().ButtonAlignment == baRight ? area.Right : area.Left;
  for (int i = 0; i < FButtonList.Count(); ++i) {
    TExButton* b = FButtonList.GetItemsEx(i);
    // Buttons are centred vertically, but one taller than the area starts at its top. In an area
    // starting at 2 and 20 high, a button 16 high goes at 4.
    const int top = std::max(area.Top, area.Top + (area.Height() - b->Height()) / 2);
    if (Look().ButtonAlignment == baRight) {
      x -= b->Width();
      b->SetBounds(x, top, b->Width(), b->Height());
    } else {
      b->SetBounds(x, top, b->Width(), b->Height());
      x += b->Width();
    }
  }
}

void TExStrip::RefreshButtons() {
  if (!FExDropDown) return;
  // The existing buttons are updated in place. Unlike BuildButtons, this reapplies no item width
  // or height and no cap to the area height. A button beyond the item count keeps its caption,
  // image and enabled state.
  for (int i = 0; i < FButtonList.Count(); ++i) {
    TExButton* b = FButtonList.GetItemsEx(i);
    b->SetAppearance(&FExDropDown->ButtonAppearance());
    b->SetImages(FImages);
    if (i < ItemCount()) {
      b->SetCaption(Item(i)->Caption());
      b->SetImageIndex(Item(i)->ImageIndex);
      b->SetEnabled(Item(i)->Enabled());
    }
    b->SizeToContent();
  }
  ArrangeButtons();
}

TRect TExStrip::GetButtonRect() const {
  const TRect r = ClientRect();
  // The area is inset 2 pixels at the left and top and by RightReserve at the right, which is 14
  // when the footer shows its grip and 2 otherwise. At the bottom it is inset 2 for the footer and
  // 3 for the header.
  return Rect(r.Left + 2, r.Top + 2, r.Right - RightReserve(), r.Bottom - (IsFooter() ? 2 : 3));
}

TRect TExStrip::GetCaptionRect() const {
  if (FButtonList.Count() == 0) return Rect(-1, -1, -1, -1);
  TRect r = GetButtonRect();
  // The caption ends 2 pixels left of the last button in the list, which with right alignment is
  // the leftmost one.
  r.Right = FButtonList.GetItemsEx(FButtonList.Count() - 1)->Left() - 2;
  return r;
}

void TExStrip::Resize() {
  TCustomControl::Resize();
  ArrangeButtons();
}

void TExStrip::ButtonClick(TObject* Sender) {
  auto* b = dynamic_cast<TExButton*>(Sender);
  // The Tag of the clicked TExButton, its item index, goes to the editor's footer or header button
  // click event, when that event is set.
  if (!b || !FExDropDown) return;
  const TDropDownButtonItemClick& e =
      IsFooter() ? FExDropDown->OnDropDownFooterButtonClick : FExDropDown->OnDropDownHeaderButtonClick;
  if (e) e(FExDropDown, b->Tag);
}

void TExStrip::Paint() {
  TCanvas& c = Canvas();
  const TRect R = ClientRect();
  // A background handler takes over the whole paint: no fill, border, image or caption is drawn.
  if (OnDrawBackGround) {
    OnDrawBackGround(this, c, R);
    return;
  }
  const TStripAppearance& a = Look();
  // A ColorTo alone is enough for the 80-band gradient; a Color whose ColorTo is clNone fills
  // solid.
  if (a.ColorTo != clNone) {
    dropdown::DrawGradientBands(c, a.Color, a.ColorTo, 80, R, a.GradientDirection == gdHorizontal);
  } else if (a.Color != clNone) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = a.Color;
    c.FillRect(R);
  }
  const int bw = a.BorderWidth;
  if (a.BorderColor != clNone && bw > 0) {
    c.Pen.Style = psSolid;
    c.Pen.Width = bw;
    c.Pen.Color = a.BorderColor;
    // Without a frame of the form, the strip draws the outer sides itself.
    const bool own = !FExDropDown || FExDropDown->DropDownBorderWidth <= 0 ||
                     FExDropDown->DropDownBorderColor == clNone;
    // The full-width line sits on the side facing the content: the bottom for the header, the top
    // for the footer. The other three sides are drawn only when the form draws no border.
    if (!IsFooter()) {
      c.MoveTo(R.Left, R.Bottom - 1);
      c.LineTo(R.Right, R.Bottom - 1);
      if (own) c.Polyline({Point(R.Left, R.Bottom - 1), Point(R.Left, R.Top), Point(R.Right, R.Top),
                           Point(R.Right, R.Bottom - 1)});
    } else {
      c.MoveTo(R.Left, R.Top);
      c.LineTo(R.Right, R.Top);
      if (own) c.Polyline({Point(R.Left, R.Top), Point(R.Left, R.Bottom), Point(R.Right, R.Bottom),
                           Point(R.Right, R.Top)});
    }
    c.Pen.Width = 1;
    // Then comes a one-pixel frame in the border colour blended with white at 20, which leaves out
    // the width of the line on the content side.
    c.Pen.Color = BlendColors(a.BorderColor, clWhite, 20);
    c.Brush.Style = bsClear;
    if (!IsFooter()) c.Rectangle(R.Left, R.Top, R.Right, R.Bottom - bw);
    else c.Rectangle(R.Left, R.Top + bw, R.Right, R.Bottom);
  }
  TRect C = R;
  // The image sits 4 pixels inside the border, centred vertically, and pushes the caption right by
  // its width plus 8.
  InflateRect(C, -bw, -bw);
  if (a.ImageIndex >= 0 && FImages) {
    FImages->Draw(c, C.Left + 4, C.Top + (C.Height() - FImages->Height()) / 2, a.ImageIndex);
    C.Left += FImages->Width() + 8;
  }
  std::string text = a.Caption;
  // OnGetText may change or empty the caption; an empty text draws nothing.
  if (OnGetText) OnGetText(this, text);
  if (!text.empty()) {
    if (FButtonList.Count() > 0) C.Right = GetCaptionRect().Right;
    c.Font.Assign(const_cast<TStripAppearance&>(a).Font());
    // A first pass with Draw false only measures. When the text is shorter than the area it is
    // moved down to centre it, and then it is drawn.
    const TSize size = dropdown::DrawHTMLCaption(c, text, C, false, FImages);
    if (size.cy < C.Height()) C.Top += (C.Height() - size.cy) / 2;
    dropdown::DrawHTMLCaption(c, text, C, true, FImages);
  }
  DrawExtras(R);
}

TExHeader::TExHeader(TWinControl* AParent) : TExStrip(AParent), FAppearance(this) {
  // There is no mouse capture here, unlike the footer; the header has no grip to drag.
  ControlStyle = csClickEvents | csDoubleClicks;
  FAppearance.FOnChange = [this](TObject*) { AppearanceChanged(); };
  // Changes to the header's button collection do nothing here; the buttons are rebuilt only
  // through UpdateButtons.
  FAppearance.FOnButtonsChanged = [](TObject*) {};
}

THeaderButtons* TExHeader::Buttons() const { return FExDropDown ? &FExDropDown->DropDownHeader().Buttons() : nullptr; }
void TExHeader::CopyFromEditor() { FAppearance.Assign(&FExDropDown->DropDownHeader()); }
int TExHeader::ItemCount() const { return Buttons() ? Buttons()->Count() : 0; }
// Buttons() must not be null here. This is reached only for indices below ItemCount, which is 0
// without an editor.
const THeaderButton* TExHeader::Item(int i) const { return Buttons()->Items(i); }

void TExHeader::ArrangeButtons() {
  // With no buttons the header skips the arrangement.
  if (FButtonList.Count() == 0) return;
  TExStrip::ArrangeButtons();
}

TExFooter::TExFooter(TWinControl* AParent) : TExStrip(AParent), FAppearance(this) {
  // csCaptureMouse keeps the grip's drag reported while the pointer moves past the strip.
  ControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;
  FAppearance.FOnChange = [this](TObject*) { AppearanceChanged(); };
}

TFooterButtons* TExFooter::Buttons() const { return FExDropDown ? &FExDropDown->DropDownFooter().Buttons() : nullptr; }
void TExFooter::CopyFromEditor() { FAppearance.Assign(&FExDropDown->DropDownFooter()); }
int TExFooter::ItemCount() const { return Buttons() ? Buttons()->Count() : 0; }
const THeaderButton* TExFooter::Item(int i) const { return Buttons()->Items(i); }
TModalResult TExFooter::ItemModalResult(int i) const { return Buttons()->Items(i)->ModalResult; }

bool TExFooter::SizeGripVisible() const {
  // The grip needs the footer's SizeGrip, a linked editor and the editor's DropDownSizeable.
  return FAppearance.SizeGrip && FExDropDown && FExDropDown->DropDownSizeable;
}

void TExFooter::DrawExtras(const TRect& R) {
  // The grip's 16-pixel square sits left of the right border, at the bottom.
  if (SizeGripVisible()) DrawSizeGrip(R.Right - FAppearance.BorderWidth - 16, R.Bottom);
}

void TExFooter::DrawSizeGrip(int L, int B) {
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  auto dots = [&](TColor color, int shift) {
    c.Pen.Color = color;
    c.Brush.Color = color;
    // Six 2 by 2 dots, measured from the bottom-right: three along the bottom, two more up the
    // right side and one in between, forming a triangle toward the corner.
    const TPoint at[] = {{5, 4}, {9, 4}, {13, 4}, {13, 8}, {13, 12}, {9, 8}};
    for (const TPoint& p : at) c.Rectangle(Bounds(L + p.X - shift, B - p.Y - shift, 2, 2));
  };
  // A light pass comes first, then the border colour one pixel up and left over it, which gives an
  // etched look.
  dots(BlendColors(clWhite, clWhite, 50), 0);
  dots(FAppearance.BorderColor, 1);
}

bool TExFooter::InGrip(int x, int y) const {
  // The hit area is the last 11 columns and the last 14 rows of the strip, and only while the grip
  // shows.
  return SizeGripVisible() && Parent() && x > Width() - 12 && y > Height() - 15;
}

void TExFooter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TExStrip::MouseDown(button, shift, x, y);
  if (button != mbLeft || !InGrip(x, y)) return;
  // The form is sized from its bottom-right corner while the button is held.
  if (TForm* f = ParentForm()) {
    sizing_ = true;
    sizeStart_ = ClientToScreen(Point(x, y));
    formStart_ = TSize{f->Width(), f->Height()};
  }
}

void TExFooter::MouseMove(TShiftState shift, int x, int y) {
  TExStrip::MouseMove(shift, x, y);
  if (sizing_) {
    const TPoint p = ClientToScreen(Point(x, y));
    if (auto* f = dynamic_cast<TDropDownForm*>(ParentForm()))
      f->UserResize(formStart_.cx + p.X - sizeStart_.X, formStart_.cy + p.Y - sizeStart_.Y);
    return;
  }
  if (InGrip(x, y)) {
    // Outside a drag, the cursor takes the sizing shape over the grip and reverts elsewhere.
    if (Cursor() != crSizeNWSE) SetCursor(crSizeNWSE);
  } else {
    RestoreCursor();
  }
}

void TExFooter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TExStrip::MouseUp(button, shift, x, y);
  // The release of any button ends the drag.
  sizing_ = false;
  RestoreCursor();
}

void TExFooter::MouseEnter() {
  // The cursor found on entry is kept unless it is already the sizing one, so RestoreCursor never
  // brings the sizing cursor back.
  if (Cursor() != crSizeNWSE) FOldCursor = Cursor();
  TExStrip::MouseEnter();
}

void TExFooter::MouseLeave() {
  RestoreCursor();
  TExStrip::MouseLeave();
}

void TExFooter::RestoreCursor() {
  if (Cursor() != FOldCursor) SetCursor(FOldCursor);
}
