#include "controls/tree/check_image_strips.h"

#include <mutex>
#include <vector>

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

// The header's pictures: 0 and 1 the drop marks pointing right (before a
// column) and left (after it), 2 and 3 the sort glyphs down and up, 4 and 5
// the same for themed headers. Black and grey follow the system colours.
void UtilityStrip(TBitmap& b) {
  b.SetSize(kSize * 6, kSize);
  TCanvas& c = b.Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = clFuchsia;
  c.FillRect(Rect(0, 0, kSize * 6, kSize));
  auto triangle = [&c](int index, std::vector<TPoint> points, TColor color) {
    for (TPoint& p : points) p.X += index * kSize;
    c.Pen.Color = color;
    c.Brush.Color = color;
    c.Polygon(points);
  };
  triangle(0, {Point(2, 3), Point(8, 8), Point(2, 13)}, clBlack);
  triangle(1, {Point(13, 3), Point(7, 8), Point(13, 13)}, clBlack);
  for (int index : {2, 4}) triangle(index, {Point(4, 6), Point(11, 6), Point(7, 10)}, clGray);
  for (int index : {3, 5}) triangle(index, {Point(4, 10), Point(11, 10), Point(7, 6)}, clGray);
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
