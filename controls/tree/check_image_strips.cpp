#include "controls/tree/check_image_strips.h"

#include <mutex>

#include "platform/gfx/bitmap_resources.h"
#include "platform/gfx/themes.h"

namespace {

constexpr int kSize = 16;
constexpr int kImages = 25;

TThemedState StateOf(int i) {
  static constexpr TThemedState states[] = {thsNormal, thsHot, thsPressed, thsDisabled};
  return states[i % 4];
}

// Image i + 1 of the layout (i = 0..23) into the square r.
void DrawCheckImage(TCanvas& c, int i, const TRect& r, bool flat) {
  if (i >= 20) {
    DrawClassicPart(c, thpPushButton, StateOf(i), r, kThemeUnchecked, flat);
    return;
  }
  const TThemedPart part = i < 8 ? thpRadioButton : thpCheckBox;
  int check = kThemeUnchecked;
  if ((i >= 4 && i < 8) || (i >= 12 && i < 16)) check = kThemeChecked;
  if (i >= 16) check = kThemeMixed;
  DrawClassicPart(c, part, StateOf(i), r, check, flat);
}

// Drawn in white, silver, grey and black so that colour mapping can follow
// the system colours; the corner pixel is the transparent colour.
void Strip(TBitmap& b, bool flat) {
  b.SetSize(kSize * kImages, kSize);
  TCanvas& c = b.Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = clFuchsia;
  c.FillRect(Rect(0, 0, kSize * kImages, kSize));
  for (int i = 0; i < kImages - 1; ++i) {
    const int x = (i + 1) * kSize;
    DrawCheckImage(c, i, Rect(x + 1, 1, x + kSize - 1, kSize - 1), flat);
  }
}

void UtilityStrip(TBitmap& b) {
  b.SetSize(kSize, kSize);
  b.Canvas().Brush.Color = clFuchsia;
  b.Canvas().FillRect(Rect(0, 0, kSize, kSize));
}

// The shaded expand buttons: a light-to-grey box with a dark frame and sign.
void ShadedButton(TBitmap& b, bool plus) {
  b.SetSize(9, 9);
  TCanvas& c = b.Canvas();
  c.GradientFill(Rect(0, 0, 9, 9), clWhite, RGB(198, 194, 178), true);
  c.Brush.Color = RGB(120, 152, 181);
  c.FrameRect(Rect(0, 0, 9, 9));
  c.Pen.Color = clBlack;
  c.MoveTo(2, 4);
  c.LineTo(7, 4);
  if (plus) {
    c.MoveTo(4, 2);
    c.LineTo(4, 7);
  }
}

}  // namespace

void RegisterTreeImageStrips() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterBitmapResource("LT_CHECK_LIGHT", [](TBitmap& b) { Strip(b, false); });
    RegisterBitmapResource("LT_CHECK_DARK", [](TBitmap& b) { Strip(b, false); });
    RegisterBitmapResource("LT_TICK_LIGHT", [](TBitmap& b) { Strip(b, true); });
    RegisterBitmapResource("LT_TICK_DARK", [](TBitmap& b) { Strip(b, true); });
    RegisterBitmapResource("LT_FLAT", [](TBitmap& b) { Strip(b, true); });
    RegisterBitmapResource("LT_XP", [](TBitmap& b) { Strip(b, false); });
    RegisterBitmapResource("LT_UTILITIES", UtilityStrip);
    RegisterBitmapResource("LT_XPBUTTONPLUS", [](TBitmap& b) { ShadedButton(b, true); });
    RegisterBitmapResource("LT_XPBUTTONMINUS", [](TBitmap& b) { ShadedButton(b, false); });
  });
}

TCustomImageList* CreateSystemCheckImages(bool Flat, const TCustomImageList* ButtonSource) {
  const TSize size = ThemedPartSize(thpCheckBox);
  auto* list = new TCustomImageList(size.cx, size.cy);
  TBitmap scratch(size.cx, size.cy);
  scratch.Transparent = true;
  scratch.TransparentColor = clRed;
  auto clear = [&] {
    scratch.Canvas().Brush.Style = bsSolid;
    scratch.Canvas().Brush.Color = clRed;
    scratch.Canvas().FillRect(Rect(0, 0, size.cx, size.cy));
  };
  clear();
  list->Add(scratch);
  for (int i = 0; i < 20; ++i) {
    clear();
    DrawCheckImage(scratch.Canvas(), i, Rect(0, 0, size.cx, size.cy), Flat);
    list->Add(scratch);
  }
  for (int i = 21; i <= 24; ++i) {
    clear();
    if (ButtonSource)
      ButtonSource->Draw(scratch.Canvas(), (size.cx - ButtonSource->Width()) / 2,
                         (size.cy - ButtonSource->Height()) / 2, i);
    list->Add(scratch);
  }
  return list;
}
