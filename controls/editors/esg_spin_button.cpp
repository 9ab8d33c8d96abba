/*
 * Drives the spin editor's arrows. Each TExTimerSpeedButton clicks on release and, with
 * tbAllowTimer set, keeps clicking from a timer while held; its Paint picks a custom-colour face
 * from its owner's colours, a themed spin part, or a classic face with an arrow or glyph.
 * TEsgSpinButton creates both arrows, turns their clicks into OnUpClick and OnDownClick with
 * itself as sender, keeps one arrow as the focused one, marked by tbFocusRect while it has focus,
 * and lays the arrows out in SetBounds before the base class takes the size.
 */
#include "controls/editors/esg_spin_button.h"

#include <algorithm>

#include "platform/core/free_notice.h"
#include "platform/core/scope_guard.h"
#include "platform/gfx/themes.h"

// ---- TExTimerSpeedButton --------------------------------------------------------

TExTimerSpeedButton::TExTimerSpeedButton(TWinControl* AParent) : TEsgSpeedButton(AParent) {}

TExTimerSpeedButton::~TExTimerSpeedButton() { delete FRepeatTimer; }

TEsgSpinButton* TExTimerSpeedButton::Owner() const { return dynamic_cast<TEsgSpinButton*>(Parent()); }

void TExTimerSpeedButton::SetFlat(bool v) {
  FFlat = v;
  Invalidate();
}

void TExTimerSpeedButton::SetTransparent(bool v) {
  FTransparent = v;
  Invalidate();
}

void TExTimerSpeedButton::InvalidateParent() {
  if (Parent()) Parent()->Invalidate();
}

void TExTimerSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TEsgSpeedButton::MouseDown(button, shift, x, y);
  // The timer is created on the first repeating press and reused; each press restarts it with the
  // 400 ms first delay.
  if (button == mbLeft && (TimeBtnState & tbAllowTimer)) {
    if (!FRepeatTimer) {
      FRepeatTimer = new TTimer(nullptr);
      FRepeatTimer->SetEnabled(false);
      FRepeatTimer->OnTimer = [this](TObject*) { TimerExpired(); };
    }
    FRepeatTimer->SetInterval(400);
    FRepeatTimer->SetEnabled(true);
  }
  InvalidateParent();
}

void TExTimerSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TEsgSpeedButton::MouseUp(button, shift, x, y);
  // Any left or other button release stops the repeat, even one outside the arrow.
  if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
  InvalidateParent();
}

void TExTimerSpeedButton::TimerExpired() {
  // The interval is shortened before the checks, so after the first 400 ms tick the timer runs at
  // 100 ms; when the arrow is no longer down or has lost capture the tick does nothing and the
  // timer runs on until MouseUp stops it.
  FRepeatTimer->SetInterval(100);
  if (!Down() || !MouseCapture()) return;
  // A click that raises stops the repeating.
  plat::TScopeGuard stop([this] { FRepeatTimer->SetEnabled(false); });
  Click();
  stop.Dismiss();
}

void TExTimerSpeedButton::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  TEsgSpinButton* owner = Owner();
  // A set ButtonColor on the owner selects a flat fill in the down, hot or normal colour with a
  // small black triangle at fixed offsets from the top-left corner; the themed and classic paths
  // are skipped.
  if (owner && owner->ButtonColor != clNone) {
    const TColor fill = Down() ? owner->ButtonColorDown : Hot() ? owner->ButtonColorHot : owner->ButtonColor;
    c.Brush.Style = bsSolid;
    c.Brush.Color = fill;
    c.Pen.Color = fill;
    c.Rectangle(r);
    c.Brush.Color = clBlack;
    c.Pen.Color = clBlack;
    const int x = r.Left, y = r.Top;
    switch (ButtonDirection) {
      case bdLeft:
        c.Polygon({Point(x + 5, y + 5), Point(x + 3, y + 7), Point(x + 5, y + 9)});
        break;
      case bdRight:
        c.Polygon({Point(x + 3, y + 5), Point(x + 5, y + 7), Point(x + 3, y + 9)});
        break;
      case bdUp:
        c.Polygon({Point(x + 4, y + 4), Point(x + 8, y + 4), Point(x + 6, y + 2)});
        break;
      case bdDown:
        c.Polygon({Point(x + 4, y + 2), Point(x + 8, y + 2), Point(x + 6, y + 4)});
        break;
    }
    return;
  }
  const TThemedState state = !Enabled() ? thsDisabled : Down() ? thsPressed : Hot() ? thsHot : thsNormal;
  // Themed parts exist only for up and down, so a horizontal pair falls through to the classic
  // face even with themes on.
  if (IsWinXP && ThemesEnabled() && (ButtonDirection == bdUp || ButtonDirection == bdDown)) {
    DrawThemedPart(c, ButtonDirection == bdUp ? thpSpinUp : thpSpinDown, state, r);
    return;
  }
  // Classic: a button face with its edge and the arrow glyph (a scroll-bar
  // arrow for the horizontal pair).
  c.Brush.Style = bsSolid;
  c.Brush.Color = clBtnFace;
  if (!FTransparent) c.FillRect(r);
  // A flat arrow shows its edge only while pressed or under the mouse.
  if (!FFlat || Down() || Hot()) {
    TRect e = r;
    c.DrawEdge(e, Down() ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  const int shift = Down() ? 1 : 0;
  if (ButtonDirection == bdLeft || ButtonDirection == bdRight) {
    const int cx = r.Width() / 2 + shift, cy = r.Height() / 2 + shift;
    c.Brush.Color = Enabled() ? clBlack : clGray;
    c.Pen.Color = c.Brush.Color;
    if (ButtonDirection == bdLeft)
      c.Polygon({Point(cx + 1, cy - 3), Point(cx - 2, cy), Point(cx + 1, cy + 3)});
    else c.Polygon({Point(cx - 1, cy - 3), Point(cx + 2, cy), Point(cx - 1, cy + 3)});
    return;
  }
  // With several glyphs in the strip the second is the disabled look.
  DrawGlyph(c, !Enabled() && NumGlyphs() > 1 ? 1 : 0);
}

// ---- TEsgSpinButton -------------------------------------------------------------

TEsgSpinButton::TEsgSpinButton(TWinControl* AParent) : TCustomControl(AParent) {
  // Each arrow repeats, loads its built-in glyph by resource name, and forwards mouse-down and
  // click to the spin button with itself as argument.
  auto make = [this](TButtonDirection d, const char* glyph) {
    auto* b = new TExTimerSpeedButton(this);
    b->TimeBtnState = tbAllowTimer;
    b->ButtonDirection = d;
    b->Glyph().LoadFromResourceName(glyph);
    b->Glyph().Transparent = true;
    b->OnMouseDown = [this, b](TObject*, TMouseButton button, TShiftState, int, int) {
      ArrowMouseDown(b, button);
    };
    b->OnClick = [this, b](TObject*) { ArrowClick(b); };
    return b;
  };
  FUpButton = make(bdUp, "EsgSpinUp");
  FDownButton = make(bdDown, "EsgSpinDown");
  FFocusedButton = FUpButton;
  // At 15 by 25 the vertical layout gives the up arrow rows 0 to 12 and the down arrow rows 11 to
  // 25, overlapping by one pixel.
  SetBounds(0, 0, 15, 25);
}

TEsgSpinButton::~TEsgSpinButton() { FFocusControl = nullptr; }

void TEsgSpinButton::SetFocusControl(TWinControl* c) {
  FFocusControl = c;
  // The callback forgets the control when it is freed, but only if it is still the focus control.
  FreeNotification(c, this, [this, c] {
    if (FFocusControl == c) FFocusControl = nullptr;
  });
}

void TEsgSpinButton::LayoutArrows(int& w, int& h) {
  if (!FUpButton || !FDownButton) return;
  if (FDirection == spVertical) {
    w = std::max(w, 15);
    const int upH = h / 2;
    FUpButton->SetBounds(0, 0, w, upH);
    FDownButton->SetBounds(0, upH - 1, w, h - upH + 1);
  } else {
    // w is widened in place so SetBounds passes the widened width on; a horizontal width of 20
    // puts the down arrow at 0 to 10 and the up arrow at 11 to 21.
    w = std::max(w, 20);
    FDownButton->SetBounds(0, 0, w / 2, h);
    FUpButton->SetBounds(w / 2 + 1, 0, w / 2, h);
  }
}

void TEsgSpinButton::SetBounds(int l, int t, int w, int h) {
  // Layout comes first so the base class receives the width LayoutArrows may have raised.
  LayoutArrows(w, h);
  TCustomControl::SetBounds(l, t, w, h);
}

void TEsgSpinButton::SetDirection(TSpinDirection d) {
  if (d == FDirection) return;
  FDirection = d;
  const bool vertical = d == spVertical;
  // Horizontally the up arrow points right and the down arrow left; the width goes back to the
  // direction's minimum.
  FUpButton->ButtonDirection = vertical ? bdUp : bdRight;
  FDownButton->ButtonDirection = vertical ? bdDown : bdLeft;
  SetBounds(Left(), Top(), vertical ? 15 : 20, Height());
  FUpButton->Invalidate();
  FDownButton->Invalidate();
}

void TEsgSpinButton::SetIsWinXP(bool v) {
  FIsWinXP = v;
  FUpButton->IsWinXP = v;
  FDownButton->IsWinXP = v;
  FUpButton->Invalidate();
  FDownButton->Invalidate();
}

namespace {
// An empty bitmap brings back the built-in glyph.
void SetArrowGlyph(TExTimerSpeedButton* arrow, const TBitmap* b, const char* builtIn) {
  // A null or empty bitmap reloads the built-in glyph and resets the strip to one frame; an
  // assigned bitmap keeps the current glyph count.
  if (b && !b->Empty()) {
    arrow->Glyph().Assign(*b);
  } else {
    arrow->Glyph().LoadFromResourceName(builtIn);
    arrow->SetNumGlyphs(1);
  }
  arrow->Invalidate();
}
}  // namespace

void TEsgSpinButton::SetUpGlyph(const TBitmap* b) { SetArrowGlyph(FUpButton, b, "EsgSpinUp"); }
void TEsgSpinButton::SetDownGlyph(const TBitmap* b) { SetArrowGlyph(FDownButton, b, "EsgSpinDown"); }

void TEsgSpinButton::ArrowMouseDown(TExTimerSpeedButton* b, TMouseButton button) {
  if (button != mbLeft) return;
  // The focus marker moves to the pressed arrow only when the spin button can take focus, and is
  // shown only if it already has it.
  if (b != FFocusedButton && TabStop() && CanFocus()) {
    FFocusedButton->TimeBtnState &= ~tbFocusRect;
    FFocusedButton = b;
    if (Focused()) {
      b->TimeBtnState |= tbFocusRect;
      Invalidate();
    }
  }
  // Focus goes to the focus control when it can take it and lacks it; otherwise the spin button
  // focuses itself if it can.
  if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
    FFocusControl->SetFocus();
  else if (TabStop() && !Focused() && CanFocus()) SetFocus();
}

void TEsgSpinButton::ArrowClick(TExTimerSpeedButton* b) {
  // The sender is the spin button, not the arrow.
  const TNotifyEvent& e = b == FUpButton ? OnUpClick : OnDownClick;
  if (e) e(this);
}

void TEsgSpinButton::SetFocusBtn(TExTimerSpeedButton* b) {
  if (b == FFocusedButton) return;
  FFocusedButton->TimeBtnState &= ~tbFocusRect;
  FFocusedButton = b;
  if (Focused()) b->TimeBtnState |= tbFocusRect;
  Invalidate();
}

void TEsgSpinButton::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // Space clicks the focused arrow; Up and Down first make their arrow the focused one, then click
  // it.
  switch (key) {
    case VK_SPACE:
      FFocusedButton->Click();
      break;
    case VK_UP:
      SetFocusBtn(FUpButton);
      FUpButton->Click();
      break;
    case VK_DOWN:
      SetFocusBtn(FDownButton);
      FDownButton->Click();
      break;
    default:
      break;
  }
}

void TEsgSpinButton::DoEnter() {
  FFocusedButton->TimeBtnState |= tbFocusRect;
  FFocusedButton->Invalidate();
  TCustomControl::DoEnter();
}

void TEsgSpinButton::DoExit() {
  FFocusedButton->TimeBtnState &= ~tbFocusRect;
  FFocusedButton->Invalidate();
  TCustomControl::DoExit();
}

void TEsgSpinButton::Paint() {
  // The arrows cover the control; what shows between them is the face.
  Canvas().Brush.Style = bsSolid;
  Canvas().Brush.Color = clBtnFace;
  Canvas().FillRect(ClientRect());
}
