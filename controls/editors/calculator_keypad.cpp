/*
 * Builds, lays out, draws and hit-tests the keys of a calculator keypad. CreateButtons fills
 * FButtons from kCalculatorKeys, and ArrangeButtons places them on the grid in kKeyCell, sized
 * from the control's area. ArrangeButtons therefore runs again on resize, on a change of images or
 * panel type, and on each drop-down opening. The mouse handlers keep FButtonHot and FButtonDown
 * through MarkButton, which repaints only the affected keys, and a release over the pressed key
 * raises OnButtonClick with that key's index. TButtonAppearance holds the colours and font used
 * for drawing and reports setter changes through OnChange.
 */
#include "controls/editors/calculator_keypad.h"

#include <algorithm>

#include "controls/editors/dropdown_drawing.h"
#include "platform/gfx/themes.h"

using dropdown::GetTextSize;

// ---- keys ---------------------------------------------------------------------

void TButtonItem::Assign(const TButtonItem& Source) {
  // Copies field by field. Special and the key's rectangle are not copied and keep their old
  // values.
  SetCaption(Source.Caption());
  SetCaptionColor(Source.CaptionColor());
  SetTag(Source.Tag());
  ImageIndex = Source.ImageIndex;
  SetImage(Source.Image());
  Enabled = Source.Enabled;
  Name = Source.Name;
}

// Keys use a 10-point bold font unless it is replaced.
TButtonAppearance::TButtonAppearance() {
  FFont.SetSize(10);
  FFont.SetStyle(fsBold);
}

// Each setter raises OnChange only when its value differs, so a full copy can fire it many times.
// ShineColor and the glow colours are copied without notice.
void TButtonAppearance::Assign(const TButtonAppearance& S) {
  SetColor(S.Color());
  SetColorTo(S.ColorTo());
  ShineColor = S.ShineColor;
  SetColorHot(S.ColorHot());
  SetColorHotTo(S.ColorHotTo());
  GlowColorHot = S.GlowColorHot;
  SetColorDown(S.ColorDown());
  SetColorDownTo(S.ColorDownTo());
  GlowColorDown = S.GlowColorDown;
  SetColorChecked(S.ColorChecked());
  SetColorCheckedTo(S.ColorCheckedTo());
  SetColorDisabled(S.ColorDisabled());
  SetColorDisabledTo(S.ColorDisabledTo());
  SetBorderColor(S.BorderColor());
  SetBorderColorHot(S.BorderColorHot());
  SetBorderColorDown(S.BorderColorDown());
  SetBorderColorChecked(S.BorderColorChecked());
  FFont.Assign(S.FFont);
  SetTextColor(S.TextColor());
  SetSpecialTextColor(S.SpecialTextColor());
}

// ---- keypad -------------------------------------------------------------------

namespace {

// One key of the built-in keypad: its caption, Name, the Tag the calculator acts on, and whether
// it counts as special.
struct KeyDef {
  const char* caption;
  const char* name;
  int tag;
  bool special;
};

// Listed in index order, which is also the order of FButtons and of kKeyCell. The tags, not the
// positions, give each key its meaning.
constexpr KeyDef kCalculatorKeys[] = {
    {"", "BTN_ON", 30, false},     {"Back", "BTN_BACK", 31, true}, {"CE", "BTN_CE", 32, true},
    {"C", "BTN_C", 16, true},      {"MC", "BTN_MC", 33, true},     {"MR", "BTN_MR", 34, true},
    {"MS", "BTN_MS", 35, true},    {"M+", "BTN_M+", 36, true},     {"0", "BTN_0", 0, false},
    {"1", "BTN_1", 1, false},      {"4", "BTN_4", 4, false},       {"7", "BTN_7", 7, false},
    {"8", "BTN_8", 8, false},      {"5", "BTN_5", 5, false},       {"2", "BTN_2", 2, false},
    {"+/-", "BTN_+/-", 14, false}, {".", "BTN_.", 15, false},      {"3", "BTN_3", 3, false},
    {"6", "BTN_6", 6, false},      {"9", "BTN_9", 9, false},       {"/", "BTN_/", 13, true},
    {"*", "BTN_*", 12, true},      {"-", "BTN_-", 11, true},       {"+", "BTN_+", 10, true},
    {"=", "BTN_=", 17, true},      {"1/x", "BTN_1/x", 38, false},  {"%", "BTN_%", 18, false},
    {"sqrt", "BTN_sqrt", 37, true},
};

// Row and column of each key on screen ("Back", "CE" and "C" share row 0).
constexpr int kKeyCell[][2] = {
    {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1},
    {2, 1}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {1, 3},
    {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 5}, {3, 5}, {2, 5}, {1, 5},
};

// Pixels left after column 0, after column 3 and after row 0. Keys within a group overlap by one
// pixel and so share borders.
constexpr int kGap = 4;

}  // namespace

TCustomButtonPanel::TCustomButtonPanel(TWinControl* AParent) : TCustomControl(AParent) {
  // Changes to the key list or the appearance repaint a standalone keypad. Inside a drop-down
  // nothing happens here, because the drop-down reapplies appearance and layout when it opens.
  FButtons.OnChange = [this](TObject*) { ButtonsChanged(); };
  FButtonAppearance.OnChange = [this](TObject*) { ButtonsChanged(); };
}

void TCustomButtonPanel::ButtonsChanged() {
  if (!FExDropDown) Invalidate();
}

void TCustomButtonPanel::Loaded() {
  // A keypad inside a drop-down gets its keys from the drop-down's CreateDropDownForm instead.
  if (!FExDropDown) CreateButtons();
}

void TCustomButtonPanel::SetImages(TCustomImageList* v) {
  if (v == FImages) return;
  FImages = v;
  ArrangeButtons();
}

void TCustomButtonPanel::SetButtonPanelType(TButtonPanelType v) {
  if (v == FButtonPanelType) return;
  FButtonPanelType = v;
  ArrangeButtons();
}

TRect TCustomButtonPanel::GetButtonsArea() const {
  // The keys' area is the client rectangle inset by FOffSetX and FOffSetY (8 each) on every side.
  return Rect(FOffSetX, FOffSetY, Width() - FOffSetX, Height() - FOffSetY);
}

void TCustomButtonPanel::ClearButtons() {
  FButtons.Clear();
  // The hot and pressed indexes are reset so they never point past the emptied list.
  FButtonHot = FButtonDown = -1;
}

void TCustomButtonPanel::ResetButtons() {
  ClearButtons();
  CreateButtons();
}

void TCustomButtonPanel::CreateButtons() {
  // Existing keys are kept; ResetButtons clears them first to force a rebuild. A plCustom panel
  // gets no built-in keys.
  if (FButtons.Count() > 0) return;
  if (FButtonPanelType == plCalculator) {
    for (const KeyDef& k : kCalculatorKeys) {
      TButtonItem* b = FButtons.Add();
      b->SetCaption(k.caption);
      b->Name = k.name;
      b->SetTag(k.tag);
      b->Special = k.special;
      // Only the caption colour is set here; drawing uses the appearance's text and special text
      // colours.
      if (k.special) b->SetCaptionColor(clMaroon);
    }
  }
  ArrangeButtons();
}

void TCustomButtonPanel::ArrangeButtons() {
  // Custom panels keep whatever rectangles their keys already have.
  if (FButtons.Count() == 0 || FButtonPanelType == plCustom) return;
  const TRect A = GetButtonsArea();
  // Worked for the 230 by 150 keypad: the area is 214 by 134, so W = (214 - 8) / 6 = 34 and H =
  // (134 - 4) / 5 = 26. Columns then start at 8, 46, 79, 112, 150 and 183, and rows at 8, 38, 63,
  // 88 and 113.
  const int W = (A.Width() - 2 * kGap) / 6, H = (A.Height() - kGap) / 5;
  int x[6], y[5];
  x[0] = A.Left;
  x[1] = x[0] + W + kGap;
  x[2] = x[1] + W - 1;
  x[3] = x[2] + W - 1;
  x[4] = x[3] + W + kGap;
  x[5] = x[4] + W - 1;
  y[0] = A.Top;
  y[1] = y[0] + H + kGap;
  y[2] = y[1] + H - 1;
  y[3] = y[2] + H - 1;
  y[4] = y[3] + H - 1;
  // R is the right edge of the last column (217 in the example). W3 splits the span from column 1
  // to R into three keys with gaps: (217 - 46 - 8) / 3 = 54.
  const int R = x[5] + W, W3 = (R - x[1] - 2 * kGap) / 3;
  // Only keys that have a cell are placed; any extra keys keep their old rectangles.
  const int n = std::min(FButtons.Count(), int(std::size(kKeyCell)));
  for (int i = 0; i < n; ++i) {
    TButtonItem* b = FButtons.Items(i);
    b->Top = y[kKeyCell[i][0]];
    b->Height = H;
    // Back, CE and C split row 0 from column 1 to R. C takes the remainder so the row ends flush;
    // in the example the keys start at 46, 104 and 162, and C is 55 wide.
    if (i >= 1 && i <= 3) {
      b->Left = x[1] + (i - 1) * (W3 + kGap);
      b->Width = i == 3 ? R - b->Left : W3;
    } else {
      b->Left = x[kKeyCell[i][1]];
      b->Width = W;
    }
  }
  Invalidate();
}

// Measures on a one-pixel bitmap, so no window canvas is needed. The size fits the widest caption
// and the largest image found over all keys.
TSize TCustomButtonPanel::GetButtonSize() {
  TBitmap m(1, 1);
  m.Canvas().Font.Assign(EffectiveFont());
  int cw = 0, ch = 0, iw = 0, ih = 0;
  for (int i = 0; i < FButtons.Count(); ++i) {
    const TButtonItem* b = FButtons.Items(i);
    const TSize s = GetTextSize(m.Canvas(), b->Caption());
    cw = std::max(cw, s.cx);
    ch = std::max(ch, s.cy);
    if (!b->Image().Empty()) {
      iw = std::max(iw, b->Image().Width());
      ih = std::max(ih, b->Image().Height());
    } else if (FImages && b->ImageIndex >= 0) {
      iw = std::max(iw, FImages->Width());
      ih = std::max(ih, FImages->Height());
    }
  }
  const int gap = iw > 0 && cw > 0 ? FCaptionGap : 0;
  // Caption beside the image: with captions 30 wide, images 16 wide, a gap of 0 and offsets of 4,
  // the width is 8 + 16 + 0 + 30 = 54.
  if (FButtonLayout == ilCaptionLeft || FButtonLayout == ilCaptionRight)
    return TSize{2 * FButtonOffSetX + iw + gap + cw, std::max(ch, ih) + 2 * FButtonOffSetY};
  return TSize{std::max(cw, iw) + 2 * FButtonOffSetX, 2 * FButtonOffSetY + ih + (ih > 0 && ch > 0 ? FCaptionGap : 0) + ch};
}

void TCustomButtonPanel::Paint() {
  TCustomControl::Paint();
  TCanvas& c = Canvas();
  // Only a standalone keypad draws a black frame around itself.
  if (!FExDropDown) {
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Rectangle(ClientRect());
    c.Brush.Style = bsSolid;
  }
  // The hot key is drawn last so its themed face, which can reach past its rectangle, lies over
  // its neighbours.
  for (int i = 0; i < FButtons.Count(); ++i)
    if (i != FButtonHot) DrawButton(i, c);
  if (FButtonHot >= 0) DrawButton(FButtonHot, c);
}

void TCustomButtonPanel::DrawButton(int Index, TCanvas& Canvas) {
  if (Index < 0 || Index >= FButtons.Count()) return;
  const TButtonItem& b = *FButtons.Items(Index);
  TRect r = b.BoundsRect();
  // Keys lying wholly left of the panel are skipped.
  if (r.Left < 0 && r.Right < 0) return;
  Canvas.Brush.Color = Color();
  Canvas.Brush.Style = bsSolid;
  Canvas.FillRect(r);
  // A disabled panel draws every key as disabled; otherwise pressed takes precedence over hot.
  const TThemedState state = !Enabled()             ? thsDisabled
                             : Index == FButtonDown ? thsPressed
                             : Index == FButtonHot  ? thsHot
                                                    : thsNormal;
  // Without themes, only the fill in the panel colour, the caption and the image are drawn.
  if (ThemesEnabled()) DrawThemedPart(Canvas, thpPushButton, state, r);

  int iw = 0, ih = 0;
  // A key's own picture takes precedence over its image list entry.
  const bool picture = !b.Image().Empty(), listed = !picture && FImages && b.ImageIndex >= 0;
  if (picture) iw = b.Image().Width(), ih = b.Image().Height();
  else if (listed) iw = FImages->Width(), ih = FImages->Height();
  TRect C = Rect(r.Left + FButtonOffSetX, r.Top + FButtonOffSetY, r.Right - FButtonOffSetX, r.Bottom - FButtonOffSetY);
  Canvas.Font.Assign(FButtonAppearance.Font());
  Canvas.Font.SetColor(b.Special ? FButtonAppearance.SpecialTextColor() : FButtonAppearance.TextColor());
  Canvas.Brush.Style = bsClear;
  auto drawImage = [&](int x, int y) {
    if (picture) Canvas.Draw(x, y, b.Image());
    else if (listed) FImages->Draw(Canvas, x, y, b.ImageIndex, b.Enabled && Enabled());
  };
  const std::string caption = b.Caption();
  const TSize cs = GetTextSize(Canvas, caption);
  auto drawCaption = [&](TRect cr, bool centre) {
    Canvas.DrawText(caption, cr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (centre ? DT_CENTER : DT_LEFT));
  };
  const bool noImage = iw == 0;
  // The image width decides the split. In caption-left the caption area gives up iw on the right
  // and the image follows the caption text; without an image the caption is centred.
  switch (FButtonLayout) {
    case ilCaptionLeft:
      C.Right -= iw;
      drawCaption(C, noImage);
      drawImage(C.Left + cs.cx + FCaptionGap, C.Top + (C.Height() - ih) / 2);
      break;
    case ilCaptionRight:
      drawImage(C.Left, C.Top + (C.Height() - ih) / 2);
      if (!noImage) C.Left += iw + FCaptionGap;
      drawCaption(C, noImage);
      break;
    case ilCaptionTop: {
      int top = C.Top + (C.Height() - ih) / 2;
      if (!caption.empty()) {
        C.Bottom -= ih;
        drawCaption(C, true);
        top = C.Top + cs.cy + FCaptionGap;
      }
      drawImage(C.Left, top);
      break;
    }
    case ilCaptionBottom: {
      // Without a caption the image is centred vertically; otherwise it sits at the top with the
      // caption below it.
      const int top = caption.empty() ? C.Top + (C.Height() - ih) / 2 : C.Top;
      drawImage(C.Left, top);
      C.Top = top + ih + FCaptionGap;
      drawCaption(C, true);
      break;
    }
  }
  Canvas.Brush.Style = bsSolid;
}

int TCustomButtonPanel::ButtonAtPos(int X, int Y) const {
  for (int i = 0; i < FButtons.Count(); ++i) {
    const TButtonItem& b = *FButtons.Items(i);
    if (X >= b.Left && X < b.Left + b.Width && Y >= b.Top && Y < b.Top + b.Height) return i;
  }
  return -1;
}

bool TCustomButtonPanel::ValidDisabled(int Index) const {
  return Index >= 0 && Index < FButtons.Count() && !FButtons.Items(Index)->Enabled;
}

void TCustomButtonPanel::InvalidateButton(int Index) {
  if (Index < 0 || Index >= FButtons.Count()) return;
  TRect r = FButtons.Items(Index)->BoundsRect();
  // The face of a themed key may reach past its rectangle.
  InvalidateRect(Rect(r.Left - 8, r.Top - 8, r.Right + 8, r.Bottom + 8));
}

void TCustomButtonPanel::MarkButton(int& Marked, int Index) {
  // Disabled keys never become hot or pressed, while -1 always passes and clears the mark. The old
  // key is repainted as well so its highlight disappears.
  if (Index == Marked || ValidDisabled(Index)) return;
  const int old = Marked;
  Marked = Index;
  InvalidateButton(old);
  InvalidateButton(Index);
}

void TCustomButtonPanel::SetButtonHot(int Index) { MarkButton(FButtonHot, Index); }
void TCustomButtonPanel::SetButtonDown(int Index) { MarkButton(FButtonDown, Index); }

void TCustomButtonPanel::DoButtonClick(int Index) {
  if (OnButtonClick) OnButtonClick(this, Index);
}

void TCustomButtonPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  const int i = ButtonAtPos(x, y);
  // Only enabled keys can be pressed.
  if (i >= 0 && FButtons.Items(i)->Enabled) SetButtonDown(i);
}

void TCustomButtonPanel::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  const int i = ButtonAtPos(x, y);
  if (i >= 0 && FButtons.Items(i)->Enabled) {
    if (i != FButtonHot) SetButtonHot(i);
  } else if (FButtonHot >= 0) {
    SetButtonHot(-1);
  }
}

void TCustomButtonPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  // A click counts only when the mouse is released over the key that was pressed; a release
  // elsewhere just clears the pressed state.
  if (FButtonDown < 0) return;
  const int pressed = FButtonDown, under = ButtonAtPos(x, y);
  SetButtonDown(-1);
  if (under == pressed) DoButtonClick(pressed);
}

void TCustomButtonPanel::MouseLeave() {
  TCustomControl::MouseLeave();
  SetButtonHot(-1);
}

void TCustomButtonPanel::Resize() {
  TCustomControl::Resize();
  // Key rectangles follow the control's size.
  ArrangeButtons();
}
