/*
 * Builds an edit with a push button at its right in three layers. TExSpeedButton paints the face
 * and reports its release to its parent TEsgEditButton. That wrapper sizes the button to itself,
 * runs OnClick, then moves focus to its focus control (the edit) or to itself. TEsgEditBtn places
 * the wrapper inside an edit host, fits the edit rectangle beside it, and turns the click and F4
 * into OnClickBtn; typed characters are dropped while FEditorEnabled is false.
 */
#include "controls/editors/esg_edit_btn.h"

#include <algorithm>

#include "platform/core/free_notice.h"
#include "platform/gfx/themes.h"

// ---- TExSpeedButton -------------------------------------------------------------

TEsgEditButton* TExSpeedButton::Owner() const { return dynamic_cast<TEsgEditButton*>(Parent()); }

// Without a TEsgEditButton parent a release does nothing.
void TExSpeedButton::Released() {
  if (TEsgEditButton* o = Owner()) o->ButtonReleased();
}

void TExSpeedButton::Paint() {
  TCanvas& c = Canvas();
  c.Font.Assign(EffectiveFont());
  TRect r = Rect(0, 0, Width(), Height());
  TEsgEditButton* owner = Owner();
  if (owner && owner->ButtonColor != clNone) {
    // Flat is set as a side effect and remains after this paint.
    Flat = true;
    // Down takes precedence over hot, hot over the plain colour.
    const TColor fill = Down() ? owner->ButtonColorDown : Hot() ? owner->ButtonColorHot : owner->ButtonColor;
    c.Brush.Style = bsSolid;
    c.Brush.Color = fill;
    c.Pen.Color = fill;
    c.FillRect(r);
  } else if (IsWinXP && ThemesEnabled()) {
    DrawThemedPart(c, thpPushButton, Down() ? thsPressed : Hot() ? thsHot : thsNormal, r);
  } else if (Flat) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBtnFace;
    c.FillRect(r);
    c.DrawEdge(r, Down() ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  } else {
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBtnFace;
    c.FillRect(r);
    c.DrawEdge(r, Down() ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
  }
  // While down, the caption is drawn one pixel right and down.
  const int shift = Down() ? 1 : 0;
  DrawGlyph(c);
  if (!Caption().empty()) {
    c.Brush.Style = bsClear;
    c.Font.SetColor(clBlack);
    TRect t = Rect(r.Left + shift, r.Top + shift, r.Right + shift, r.Bottom + shift);
    c.DrawText(Caption(), t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

// ---- TEsgEditButton -------------------------------------------------------------

TEsgEditButton::TEsgEditButton(TWinControl* AParent) : TCustomControl(AParent) {
  FButton = new TExSpeedButton(this);
  SetBounds(0, 0, 20, 25);
}

TEsgEditButton::~TEsgEditButton() { FFocusControl = nullptr; }

void TEsgEditButton::SetFocusControl(TWinControl* c) {
  FFocusControl = c;
  // Cleared only if it still names c, so a focus control set later is not lost when an earlier one
  // is freed.
  FreeNotification(c, this, [this, c] {
    if (FFocusControl == c) FFocusControl = nullptr;
  });
}

void TEsgEditButton::SetBounds(int l, int t, int w, int h) {
  TCustomControl::SetBounds(l, t, w, h);
  if (FButton) FButton->SetBounds(0, 0, Width(), Height());
}

void TEsgEditButton::SetFlat(bool v) {
  FFlat = v;
  FButton->Flat = v;
  FButton->Invalidate();
}

void TEsgEditButton::SetButtonCaption(const std::string& s) {
  FButton->SetCaption(s);
  FButton->Invalidate();
}

void TEsgEditButton::SetGlyph(const TBitmap& b) {
  FButton->Glyph().Assign(b);
  FButton->Invalidate();
}

void TEsgEditButton::ButtonReleased() {
  if (OnClick) OnClick(this);
  // Otherwise, including when the focus control already has focus, the wrapper focuses itself if
  // it has a tab stop, can focus and is not focused.
  if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
    FFocusControl->SetFocus();
  else if (TabStop() && !Focused() && CanFocus()) SetFocus();
}

// ---- TEsgEditBtn ----------------------------------------------------------------

TEsgEditBtn::TEsgEditBtn(TWinControl* AParent) : TEsgEditHost(AParent) {
  FButton = new TEsgEditButton(this);
  FButton->SetBounds(0, 0, 18, 18);
  FButton->SetFocusControl(Edit());
  FButton->OnClick = [this](TObject* s) { ButtonClick(s); };
  // Default size 121×21, then the button and edit are placed.
  SetBounds(Left(), Top(), 121, 21);
  LayoutEdit();
}

TEsgEditBtn::~TEsgEditBtn() {
  // OnClick is cleared first so a late release no longer calls into this editor.
  FButton->OnClick = nullptr;
  FButton = nullptr;
}

void TEsgEditBtn::LayoutEdit() {
  if (!FButton) return;
  const int minHeight = MinimumHeight(0);
  // Too short: the height is raised and placing is left to a later call.
  if (Height() < minHeight) {
    SetHeight(minHeight);
    return;
  }
  const int none = BorderStyle() == bsNone ? 4 : 0, f = FrameWidth();
  // With frame 2, width 121 and button 18 under bsSingle: left 100, top 2, height 16; bsNone adds
  // 4 to both left and height.
  FButton->SetBounds(f + Width() - FButton->Width() - 5 + none, f, FButton->Width(), Height() - 5 + none);
  const int inset = BorderStyle() == bsNone ? 3 : 1;
  // The edit stops short of the button, the unit area and 5 pixels, 3 more when a unit shows:
  // client width 117, button 18 and no unit give 94.
  int right = ClientWidth() - (FButton->Width() + UnitSize + 5);
  if (UnitSize > 0) right -= 3;
  SetEditRect(Rect(inset, inset, right, ClientHeight() + 1));
}

void TEsgEditBtn::SetRightAlign(bool v) {
  if (v == FRightAlign) return;
  FRightAlign = v;
  Edit()->SetAlignment(v ? taRightJustify : taLeftJustify);
}

void TEsgEditBtn::SetButtonWidth(int w) {
  FButton->SetBounds(FButton->Left(), FButton->Top(), w, FButton->Height());
  LayoutEdit();
}

void TEsgEditBtn::SetIsWinXP(bool v) {
  FButton->Button()->IsWinXP = v;
  FButton->Button()->Invalidate();
}

void TEsgEditBtn::ButtonClick(TObject* Sender) {
  if (OnClickBtn) OnClickBtn(Sender);
}

void TEsgEditBtn::EditKeyDown(uint16_t& Key, TShiftState Shift) { HandleKeyDown(Key, Shift); }

void TEsgEditBtn::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  TEsgEditHost::EditKeyDown(Key, Shift);
  // F4 without Ctrl or Alt acts as a button click and is consumed, after the host has seen it.
  if (Key == VK_F4 && !(Shift & (ssCtrl | ssAlt))) {
    ButtonClick(this);
    Key = 0;
  }
}

void TEsgEditBtn::EditKeyPress(TKeyChar& Key) {
  HandleCharMessage(Key);
  // A character blanked by HandleCharMessage never reaches the host's handling.
  if (Key != 0) HandleKeyPress(Key);
}

void TEsgEditBtn::HandleCharMessage(TKeyChar& Key) {
  if (!FEditorEnabled) Key = 0;
}

void TEsgEditBtn::HandleKeyPress(TKeyChar& Key) { TEsgEditHost::EditKeyPress(Key); }

void TEsgEditBtn::EditEnter() {
  // A left-button click keeps the caret where it was clicked instead of selecting all.
  if (AutoSelect && !MouseButtonDown(mbLeft)) SelectAll();
  TEsgEditHost::EditEnter();
}
