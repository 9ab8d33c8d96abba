/*
 * The pop-up form of a drop-down editor. A background control fills the form and paints the
 * gradient or solid fill and the border. On each resize it places an inner client panel inside
 * that border, and the header and footer strips are built on that panel from the linked editor's
 * settings. While the form is shown with Shadow on, a separate layered topmost window with a
 * fading black edge sits offset right and down, and it follows each SetBounds. Losing the
 * activation stamps the tick count and closes the drop-down through its editor. The edit button
 * holds a speed button that paints one of four looks and clicks its parent on release.
 */
#include "controls/editors/dropdown_form.h"

#include <algorithm>

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/ex_custom_dropdown.h"
#include "platform/core/clock.h"
#include "platform/ui/popup_window.h"

namespace {

// The form's surface: paints the background and the border under the strips
// and the control.
class TDropDownBack : public TCustomControl {
 public:
  // The form is kept so that painting and resizing can be handed to its PaintBackground and
  // LayoutClient, which read the editor's border and colours.
  TDropDownBack(TDropDownForm* form) : TCustomControl(form), form_(form) {}
  void Paint() override { form_->PaintBackground(Canvas(), ClientRect()); }
  void Resize() override {
    TCustomControl::Resize();
    // Each resize of the surface, for example while the user drags the size grip, places the
    // client panel inside the border again and repaints it.
    form_->LayoutClient();
  }

 private:
  TDropDownForm* form_;
};

// The area inside the border: shows the background where no child covers it.
class TDropDownClient : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  void Paint() override {}
};

}  // namespace

// The minimum of 80 by 50 holds for every size that goes through TForm::SetBounds, including the
// drags that arrive through UserResize.
TDropDownForm::TDropDownForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsNone);
  SetStayOnTop(true);
  Constraints.MinWidth = 80;
  Constraints.MinHeight = 50;
  // The client panel is a child of the surface rather than of the form, so LayoutClient can inset
  // it by the border width that PaintBackground draws around it.
  auto* back = new TDropDownBack(this);
  back->SetAlign(alClient);
  back_ = back;
  client_ = new TDropDownClient(back);
  OnDeactivate = [this](TObject*) { Deactivated(); };
}

// Runs on each loss of activation. While BlockActivate is set or the form is hidden nothing
// happens, not even the time stamp. Otherwise the tick count and the flag are stored before the
// inside check, so DeActivateTime and WasDeactivated report the loss even when the form stays open
// because the newly active window is inside it.
void TDropDownForm::Deactivated() {
  if (BlockActivate || !Visible()) return;
  FDeActivate = plat::TickCount();
  deactivated_ = true;
  if (ActiveWindowInside()) return;
  // With an editor the closing goes through DoHideDropDown with CancelOnDeActivate; without one
  // the form only hides itself.
  if (FExDropDown) FExDropDown->DoHideDropDown(CancelOnDeActivate);
  else Hide();
}

namespace {

// Creates the strip when its appearance is visible, else refreshes it.
template <class Strip>
void UpdateStrip(Strip*& strip, TWinControl* parent, TExCustomDropDown& e, const TStripAppearance& look,
                 TAlign align, const TDrawBackGroundEvent& draw, const TGetTextEvent& text) {
  // Height and alignment are set only when the strip is created; later height changes reach it
  // through the strip's own appearance handling. A hidden strip that already exists is still
  // relinked and rebuilt.
  if (strip) {
    strip->SetExDropDown(&e);
    strip->UpdateButtons();
    strip->SetVisible(look.Visible());
  } else if (look.Visible()) {
    strip = new Strip(parent);
    strip->SetHeight(look.Height);
    strip->SetExDropDown(&e);
    strip->UpdateButtons();
    strip->SetAlign(align);
  }
  // The handlers are copied on every call, so they follow the editor's current events; nothing is
  // done when the strip neither existed nor is visible.
  if (!strip) return;
  strip->OnDrawBackGround = draw;
  strip->OnGetText = text;
}

}  // namespace

void TDropDownForm::InitializeAndUpdate() {
  if (!FExDropDown) return;
  TExCustomDropDown& e = *FExDropDown;
  // The header goes on top of the client panel and the footer at its bottom; the descendant's
  // control takes the space between them.
  UpdateStrip(FHeader, client_, e, e.DropDownHeader(), alTop, e.OnDrawHeader, e.OnGetHeaderText);
  UpdateStrip(FFooter, client_, e, e.DropDownFooter(), alBottom, e.OnDrawFooter, e.OnGetFooterText);
}

// The fill covers the area inside the border. The border is drawn as bw nested one-pixel
// rectangles; with a width of 2 there is one at the outer edge and one inset by a pixel.
void TDropDownForm::PaintBackground(TCanvas& c, const TRect& client) {
  if (!FExDropDown) return;
  const TExCustomDropDown& e = *FExDropDown;
  const int bw = e.DropDownBorderWidth;
  TRect R = client;
  InflateRect(R, -bw, -bw);
  // The gradient needs both colours and is drawn in 80 bands. A DropDownColor whose ColorTo is
  // clNone fills solid, and a DropDownColor of clNone leaves the area unpainted.
  if (e.DropDownColor() != clNone && e.DropDownColorTo() != clNone) {
    dropdown::DrawGradientBands(c, e.DropDownColor(), e.DropDownColorTo(), 80, R,
                                e.DropDownGradient() == gdHorizontal);
  } else if (e.DropDownColor() != clNone) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = e.DropDownColor();
    c.FillRect(R);
  }
  // A border in clNone is not drawn.
  if (bw > 0 && e.DropDownBorderColor != clNone) {
    c.Brush.Style = bsClear;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = e.DropDownBorderColor;
    for (int i = 0; i < bw; ++i) c.Rectangle(client.Left + i, client.Top + i, client.Right - i, client.Bottom - i);
  }
}

void TDropDownForm::LayoutClient() {
  // A negative border width counts as 0, and so does the lack of an editor. For a 100 by 60
  // surface with a border of 2, the client sits at (2, 2) and is 96 by 56; sizes below zero are
  // clamped to 0.
  const int bw = FExDropDown ? std::max(0, FExDropDown->DropDownBorderWidth) : 0;
  client_->SetBounds(bw, bw, std::max(0, back_->Width() - 2 * bw), std::max(0, back_->Height() - 2 * bw));
  // The border is repainted because its position depends on the new size.
  back_->Invalidate();
}

void TDropDownForm::SetBounds(int l, int t, int w, int h) {
  TForm::SetBounds(l, t, w, h);  // within the constraints
  // While the form is shown, the shadow window follows each move and resize.
  if (Visible()) PlaceShadow();
}

void TDropDownForm::SetVisible(bool v) {
  // The shadow goes up first, so that the form lies above it.
  if (v) PlaceShadow();
  else if (shadow_) shadow_->SetVisible(false);
  TForm::SetVisible(v);
}

void TDropDownForm::PlaceShadow() {
  // The shadow is hidden rather than drawn when Shadow is off or when the form is no wider or no
  // taller than ShadowSize. Its window is created once and then kept, with no input and no
  // activation.
  if (!Shadow || Width() <= ShadowSize || Height() <= ShadowSize) {
    if (shadow_) shadow_->SetVisible(false);
    return;
  }
  if (!shadow_) {
    shadow_ = std::make_unique<TCustomControl>();
    MakePopupWindow(shadow_.get(), psTopmost | psToolWindow | psNoInput | psNoActivate);
  }
  // Black fading out over the last ShadowSize pixels of each outer edge; the
  // part under the form is never seen.
  const int w = Width(), h = Height(), n = ShadowSize;
  TBitmap pic(w, h);
  pic.SetPixelFormat(pf32bit);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = pic.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      // The alpha rises with the distance to the nearest bitmap edge, counted from 1 and capped at
      // n + 1. With n of 5 the outermost pixel gets 96 * 1 / 6 = 16, then 32, 48, 64 and 80, and
      // 96 from the sixth pixel inward.
      const int edge = std::min({x + 1, y + 1, w - x, h - y, n + 1});
      row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 0;
      row[4 * x + 3] = uint8_t(96 * edge / (n + 1));
    }
  }
  SetLayeredPicture(shadow_.get(), pic, 255);
  // The shadow has the form's size and is offset by n right and down, so only strips n pixels wide
  // show beyond the form's right and bottom edges.
  shadow_->SetBounds(Left() + n, Top() + n, w, h);
  shadow_->SetVisible(true);
}

void TDropDownForm::UserResize(int Width, int Height) {
  // The top-left corner stays put; OnSizing fires only after the new bounds, and the shadow with
  // them, are in place.
  SetBounds(Left(), Top(), Width, Height);
  if (OnSizing) OnSizing(this);
}

TExDropDownSpeedButton::TExDropDownSpeedButton(TWinControl* AParent) : TCustomControl(AParent) {}

void TExDropDownSpeedButton::SetButtonStyle(TButtonStyle s) {
  FButtonStyle = s;
  Repaint();
}

void TExDropDownSpeedButton::SetEtched(bool v) {
  if (v == FEtched) return;
  FEtched = v;
  Repaint();
}

void TExDropDownSpeedButton::SetFocused(bool v) {
  if (v == FFocused) return;
  FFocused = v;
  Repaint();
}

// The four looks are tried in order. First the bsButton style, with face, edge, centred glyph and
// caption. Then a flat face when the parent edit button has a ButtonColor. Then a plain glyph.
// Last the classic raised arrow.
void TExDropDownSpeedButton::Paint() {
  TCanvas& c = Canvas();
  const TRect r = ClientRect();
  auto* edit = dynamic_cast<TDropDownEditButton*>(Parent());
  TExCustomDropDown* editor = edit ? edit->Editor : nullptr;
  const bool pressed = Pressed();
  c.Pen.Width = 1;
  c.Pen.Style = psSolid;
  c.Brush.Style = bsSolid;
  if (FButtonStyle == bsButton) {
    c.Brush.Color = clBtnFace;
    c.FillRect(r);
    TRect e = Rect(0, 0, r.Right + 1, r.Bottom + 1);
    c.DrawEdge(e, pressed ? BDR_SUNKENOUTER : (FEtched ? EDGE_ETCHED : EDGE_RAISED), BF_RECT);
    if (!Glyph.Empty()) {
      dropdown::DrawTransparentBitmap(c, Glyph, clBtnFace,
                                      Bounds((r.Width() - Glyph.Width()) / 2, (r.Height() - Glyph.Height()) / 2,
                                             Glyph.Width(), Glyph.Height()));
    }
    c.Brush.Style = bsClear;
    TRect t = r;
    c.DrawText(ButtonCaption, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  if (edit && edit->ButtonColor != clNone) {
    // Pressed takes precedence over hot, and hot over the normal colour; the text colours below
    // follow the same order.
    c.Brush.Color = pressed ? edit->ButtonColorDown : FHot ? edit->ButtonColorHot : edit->ButtonColor;
    c.FillRect(r);
    // A separator line runs down the left side in the editor's border colour; it is left out
    // without an editor or when that colour is clNone.
    c.Pen.Color = editor ? editor->BorderColor() : clNone;
    if (c.Pen.Color != clNone) {
      c.MoveTo(0, 0);
      c.LineTo(0, r.Bottom);
    }
    const TColor t = pressed ? edit->ButtonTextColorDown : FHot ? edit->ButtonTextColorHot : edit->ButtonTextColor;
    c.Pen.Color = t;
    c.Brush.Color = t;
    // The arrow is a small downward triangle at fixed coordinates, with its point at (8, 10),
    // whatever the button's size.
    c.Polygon({Point(5, 7), Point(11, 7), Point(8, 10)});
    return;
  }
  if (!Glyph.Empty()) {
    c.Brush.Color = clBtnFace;
    c.Pen.Color = RGB(128, 128, 128);
    c.Rectangle(r);
    // The glyph's top-left pixel gives the colour drawn as transparent.
    c.DrawTransparent(0, 0, Glyph, Glyph.Pixel(0, 0));
    return;
  }
  // The classic look: a raised face, flat when pressed, and the arrow.
  c.Brush.Color = clBtnFace;
  c.FillRect(r);
  TRect e = r;
  c.DrawEdge(e, pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
  c.Pen.Color = clBtnFace;
  // These lines draw over the top and left sides of the edge: the outer line in the face colour,
  // the inner one in white.
  c.Polyline({Point(r.Width() - 2, 0), Point(0, 0), Point(0, r.Height() - 1)});
  c.Pen.Color = clWhite;
  c.Polyline({Point(r.Width() - 3, 1), Point(1, 1), Point(1, r.Height() - 2)});
  const TColor arrow = Enabled() ? clBlack : clGray;
  c.Pen.Color = arrow;
  c.Brush.Color = arrow;
  c.Polygon({Point(5, 7), Point(11, 7), Point(8, 10)});
}

void TExDropDownSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  // Only the left button presses. Pressed also needs FUp to be clear, so after SetUp the button
  // never shows as pressed.
  if (button != mbLeft) return;
  pressed_ = true;
  Repaint();
}

void TExDropDownSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  if (button != mbLeft) return;
  pressed_ = false;
  Repaint();
  // The parent is clicked only when the release falls inside the button, so moving off before
  // releasing drops the click.
  if (x >= 0 && y >= 0 && x < Width() && y < Height() && Parent()) Parent()->Click();
}

void TExDropDownSpeedButton::MouseEnter() {
  FHot = true;
  Repaint();
  TCustomControl::MouseEnter();
}

void TExDropDownSpeedButton::MouseLeave() {
  FHot = false;
  Repaint();
  TCustomControl::MouseLeave();
}

TDropDownEditButton::TDropDownEditButton(TWinControl* AParent) : TCustomControl(AParent) {
  FButton = new TExDropDownSpeedButton(this);
  // The button starts at 16 by 25. After that its width always follows FBWidth, and Resize gives
  // the inner button the whole area.
  TCustomControl::SetBounds(0, 0, 16, 25);
}

// The requested width is ignored: SetBounds(0, 0, 40, 21) with FBWidth 16 gives a 16 by 21
// control.
void TDropDownEditButton::SetBounds(int l, int t, int /*w*/, int h) { TCustomControl::SetBounds(l, t, FBWidth, h); }

void TDropDownEditButton::SetBWidth(int w) {
  // FBWidth must be stored first, because SetBounds reads it and not its width argument.
  FBWidth = w;
  SetBounds(Left(), Top(), w, Height());
}

void TDropDownEditButton::Resize() {
  TCustomControl::Resize();
  FButton->SetBounds(0, 0, FBWidth, Height());
}

void TDropDownEditButton::EnabledChanged() {
  TCustomControl::EnabledChanged();
  // The inner button follows the enabled state, so the classic arrow turns grey when disabled.
  FButton->SetEnabled(Enabled());
}
