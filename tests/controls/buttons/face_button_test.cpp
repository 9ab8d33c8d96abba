#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "controls/buttons/face_button.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

namespace {
constexpr int W = 40, H = 20;
constexpr TColor kFace = 0xEDF7F8, kLight = 0x00FF00, kShadow = 0x0000FF, kDown = 0x0080FF;

// The face painter on a white bitmap, without caption or glyph.
TBitmap Face(TFaceButtonStyle style, bool pressed, bool enabled = true, bool flat = false) {
  TBitmap b(W, H);
  TFont font;
  PaintFaceButtonFace(b.Canvas(), W, H, taCenter, "", blGlyphLeft, font, kShadow, kLight, clNone, kDown, kFace,
                      style, false, false, flat, enabled, false, pressed, TBitmap(), 0, 0);
  return b;
}

struct Window : TForm {
  Window() {
    SetClientWidth(400);
    SetClientHeight(200);
    Show();
    SimActivate(Handle());
  }
};

int InkLeft(const TBitmap& b, TColor bg) {
  for (int x = 0; x < b.Width(); ++x)
    for (int y = 2; y < b.Height() - 2; ++y)
      if (b.Pixel(x, y) != bg && x > 1 && x < b.Width() - 2) return x;
  return -1;
}
}  // namespace

TEST(FaceButtonPaint, EdgeAndFaceColoursOfEachStyle) {
  struct Case {
    TFaceButtonStyle style;
    bool pressed;
    TColor topLeft, bottomRight, inner, middle;
  };
  // inner: the pixel one in from the right edge at half height.
  const Case cases[] = {
      {bsNormal, false, kLight, kShadow, kFace, kFace},
      {bsNormal, true, kShadow, kLight, kDown, kDown},
      {bsEncarta, false, kLight, kShadow, kFace, kFace},
      {bsEncarta, true, kShadow, kLight, kDown, kDown},
      {bsOld, false, kLight, ColorToRGB(cl3DDkShadow), kShadow, kFace},
      {bsOld, true, ColorToRGB(cl3DDkShadow), kLight, kDown, kDown},
  };
  for (const Case& c : cases) {
    TBitmap b = Face(c.style, c.pressed);
    SCOPED_TRACE(testing::Message() << "style " << c.style << (c.pressed ? " pressed" : ""));
    EXPECT_EQ(b.Pixel(0, 0), c.topLeft);
    EXPECT_EQ(b.Pixel(0, H - 2), c.topLeft);
    EXPECT_EQ(b.Pixel(W - 1, H - 1), c.bottomRight);
    EXPECT_EQ(b.Pixel(W - 1, 1), c.bottomRight);
    EXPECT_EQ(b.Pixel(W - 2, H / 2), c.inner);
    EXPECT_EQ(b.Pixel(W / 2, H / 2), c.middle);
  }
  // bsOld pressed: the inner shadow edge runs down the left.
  EXPECT_EQ(Face(bsOld, true).Pixel(1, H / 2), kShadow);

  // Modern: gradient from the light colour, face-coloured inner frame
  // (shadow when pressed), rounded outline in the shadow colour.
  TBitmap m = Face(bsModern, false);
  EXPECT_NE(m.Pixel(W / 2, 2), kFace);
  EXPECT_EQ(m.Pixel(1, H / 2), kFace);
  EXPECT_EQ(m.Pixel(0, H / 2), kShadow);
  EXPECT_EQ(Face(bsModern, true).Pixel(1, H / 2), kShadow);
  // Quicken: the face as a rounded body, shadow lines along top and bottom.
  TBitmap q = Face(bsQuicken, false);
  EXPECT_EQ(q.Pixel(W / 2, 0), kShadow);
  EXPECT_EQ(q.Pixel(W / 2, H - 1), kShadow);
  EXPECT_EQ(q.Pixel(W / 2, H / 2), kFace);
  EXPECT_EQ(q.Pixel(0, 0), clWhite);
  EXPECT_EQ(q.Pixel(3, 0), clWhite);
  // Shape: all transparent colour.
  EXPECT_EQ(Face(bsShape, false).Pixel(0, 0), 0xFF00FF);
  EXPECT_EQ(Face(bsShape, true).Pixel(W / 2, H / 2), 0xFF00FF);
  // Disabled: never pressed; a flat one has no frame; a normal one keeps it.
  TBitmap d = Face(bsNormal, true, false);
  EXPECT_EQ(d.Pixel(0, 0), kLight);
  EXPECT_EQ(d.Pixel(W / 2, H / 2), kFace);
  EXPECT_EQ(Face(bsNormal, false, false, true).Pixel(0, 0), kFace);
  EXPECT_EQ(Face(bsNormal, false, true, true).Pixel(0, 0), kFace);
}

TEST(FaceButtonPaint, GlyphCellByState) {
  // Four 8x8 cells: red, green, blue, yellow, each with the key colour in its corner.
  TBitmap glyph(32, 8);
  const TColor colours[] = {clRed, clLime, clBlue, clYellow};
  for (int i = 0; i < 4; ++i) {
    glyph.Canvas().Brush.Color = colours[i];
    glyph.Canvas().FillRect(Rect(8 * i, 0, 8 * i + 8, 8));
    glyph.SetPixel(8 * i, 7, clFuchsia);
  }
  auto shown = [&](const TBitmap& g, int n, bool enabled, bool hot, bool pressed) {
    TBitmap b(W, H);
    TFont font;
    PaintFaceButtonFace(b.Canvas(), W, H, taCenter, "", blGlyphLeft, font, kShadow, kLight, clNone, clNone, kFace,
                        bsNormal, false, false, false, enabled, hot, pressed, g, n, 0);
    int off = pressed && enabled ? 1 : 0;
    int gl = (W - 8) / 2 + off, gt = (H - 8) / 2 + off;
    EXPECT_EQ(b.Pixel(gl, gt + 7), kFace);  // the corner colour is left out
    return b.Pixel(gl + 4, gt + 4);
  };
  EXPECT_EQ(shown(glyph, 4, true, false, false), clRed);
  EXPECT_EQ(shown(glyph, 4, false, false, false), clLime);
  EXPECT_EQ(shown(glyph, 4, true, true, false), clYellow);
  EXPECT_EQ(shown(glyph, 4, true, false, true), clBlue);
  EXPECT_EQ(shown(glyph, 4, true, true, true), clBlue);   // pressed wins over hot
  TBitmap two(16, 8);
  two.Canvas().CopyRect(Rect(0, 0, 16, 8), glyph.Canvas(), Rect(0, 0, 16, 8));
  EXPECT_EQ(shown(two, 2, true, true, true), clRed);  // no cells 2 and 3 with two cells
  TBitmap one(8, 8);
  one.Canvas().Brush.Color = clRed;
  one.Canvas().FillRect(Rect(0, 0, 8, 8));
  one.SetPixel(0, 7, clFuchsia);
  EXPECT_EQ(shown(one, 1, false, false, false), clRed);   // a cell beyond the strip shows cell 0
}

// A caption too long for the room ends in "…" where it was cut (a
// translation cut off mid-word otherwise reads as a whole one).
TEST(FaceButtonPaint, CaptionIsCutToTheRoomWithAnEllipsisUnlessItWraps) {
  TFont font;
  const std::string caption = "Configuration of everything";
  const std::string ellipsis = "\xE2\x80\xA6";
  TBitmap probe(10, 10);
  probe.Canvas().Font.Assign(font);
  const int room = 80 - 8;
  std::string cut = caption;
  while (!cut.empty() && probe.Canvas().TextWidth(cut + ellipsis) > room) cut.pop_back();
  ASSERT_LT(cut.size(), caption.size());
  cut += ellipsis;
  auto paint = [&](const std::string& text, bool wrap, int h) {
    TBitmap b(80, h);
    PaintFaceButtonFace(b.Canvas(), 80, h, taLeftJustify, text, blGlyphLeft, font, kShadow, kLight, clNone, clNone,
                        kFace, bsNormal, false, wrap, false, true, false, false, TBitmap(), 0, 0);
    return b;
  };
  EXPECT_TRUE(paint(caption, false, 23).QtImage() == paint(cut, false, 23).QtImage());
  // Wrapped, the caption takes two lines and keeps its last word.
  const int lh = probe.Canvas().TextHeight("x");
  TBitmap wrapped = paint(caption, true, 60);
  int top = -1, bottom = -1;
  for (int y = 1; y < 59; ++y)
    for (int x = 1; x < 79; ++x)
      if (wrapped.Pixel(x, y) != kFace) {
        if (top < 0) top = y;
        bottom = y;
      }
  EXPECT_GT(bottom - top, lh);
}

TEST(FaceButtonPaint, PressedNormalShiftsAndEncartaGoesBold) {
  TFont font;
  auto paint = [&](TFaceButtonStyle s, bool pressed) {
    TBitmap b(100, 23);
    PaintFaceButtonFace(b.Canvas(), 100, 23, taLeftJustify, "Save", blGlyphLeft, font, kShadow, kLight, clNone,
                        clNone, kFace, s, false, false, false, true, false, pressed, TBitmap(), 0, 0);
    return b;
  };
  EXPECT_EQ(InkLeft(paint(bsNormal, true), kFace), InkLeft(paint(bsNormal, false), kFace) + 1);
  TBitmap up = paint(bsEncarta, false), down = paint(bsEncarta, true);
  EXPECT_EQ(InkLeft(down, kFace), InkLeft(up, kFace));
  auto ink = [&](const TBitmap& b) {
    int n = 0;
    for (int y = 2; y < 21; ++y)
      for (int x = 2; x < 98; ++x) n += b.Pixel(x, y) != kFace;
    return n;
  };
  EXPECT_GT(ink(down), ink(up));
}

TEST(FaceButtonPaint, GradientBands) {
  TBitmap b(4, 62);
  FillFaceGradient(b.Canvas(), clBlack, RGB(62, 31, 0), 0, 0, 4, 62);
  EXPECT_EQ(b.Pixel(0, 0), clBlack);
  EXPECT_EQ(b.Pixel(0, 2), RGB(2, 1, 0));  // band 1 starts at 62*1/31 = 2
  // Band 31 starts at the bottom and is cut away: the last line is band 30.
  EXPECT_EQ(b.Pixel(0, 61), RGB(60, 30, 0));
  EXPECT_EQ(BlendFaceFadeColor(clBlack, RGB(80, 8, 0), 4), RGB(40, 4, 0));
}

TEST(FaceButton, PresetsAndKinds) {
  Window f;
  auto* b = new TFaceButton(&f);
  EXPECT_EQ(b->Width(), 100);
  EXPECT_EQ(b->Height(), 23);
  EXPECT_EQ(b->Color(), clBtnFace);
  EXPECT_TRUE(b->TabStop());
  b->SetColorStyle(lcsGold);
  EXPECT_EQ(b->ColorStyle(), lcsCustom);
  EXPECT_EQ(b->Style(), bsModern);
  EXPECT_EQ(b->Color(), 0x00C0C0);
  EXPECT_EQ(b->LightColor(), 0x00FFFF);
  EXPECT_EQ(b->HotTrackColor(), 0x00DFDF);
  b->SetColorStyle(lcsQuicken);
  EXPECT_EQ(b->Style(), bsQuicken);
  EXPECT_EQ(b->Font().Color(), 0xFFFFFF);
  b->SetKind(bkOK);
  EXPECT_EQ(b->Caption(), "OK");
  EXPECT_EQ(b->ModalResult(), 1);
  EXPECT_EQ(b->NumGlyphs(), 2);
  EXPECT_EQ(b->Glyph().Width(), 36);
  EXPECT_EQ(b->Kind(), bkOK);
  b->SetKind(bkAll);
  EXPECT_EQ(b->ModalResult(), 12);
  EXPECT_EQ(b->Glyph().Height(), 19);
  b->SetModalResult(2);
  EXPECT_EQ(b->Kind(), bkCustom);
  TBitmap g(48, 16);
  b->SetGlyph(&g);
  EXPECT_EQ(b->NumGlyphs(), 3);
  b->SetGlyph(nullptr);
  EXPECT_EQ(b->NumGlyphs(), 0);
  EXPECT_TRUE(b->Glyph().Empty());
}

TEST(FaceButton, ClickOnlyWhenReleasedInsideAndModalResult) {
  Window f;
  auto* b = new TFaceButton(&f);
  b->SetBounds(10, 10, 100, 28);
  int clicks = 0;
  b->OnClick = [&](TObject* s) {
    EXPECT_EQ(s, b);
    ++clicks;
  };
  SimMouseDown(b->Handle(), mbLeft, 5, 5);
  EXPECT_TRUE(b->Down());
  EXPECT_TRUE(b->Focused());
  SimMouseMove(b->Handle(), 250, 5, ssLeft);
  SimMouseUp(b->Handle(), mbLeft, 250, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->Down());
  SimMouseDown(b->Handle(), mbLeft, 50, 5);
  SimMouseUp(b->Handle(), mbLeft, 50, 5);
  EXPECT_EQ(clicks, 1);
  // The right button does not press it; a disabled button does not click.
  SimMouseDown(b->Handle(), mbRight, 50, 5);
  EXPECT_FALSE(b->Down());
  b->SetEnabled(false);
  SimMouseDown(b->Handle(), mbLeft, 50, 5);
  SimMouseUp(b->Handle(), mbLeft, 50, 5);
  EXPECT_EQ(clicks, 1);
  b->SetEnabled(true);
  b->SetModalResult(mrCancel);
  b->Click();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(f.ModalResult(), mrCancel);
}

TEST(FaceButton, SpaceAndEnterOnTheFocusedButton) {
  Window f;
  auto* b = new TFaceButton(&f);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  b->SetFocus();
  ASSERT_TRUE(b->Focused());
  SimKeyDown(f.Handle(), VK_SPACE, 0, u' ');
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(clicks, 0);
  SimKeyUp(f.Handle(), VK_SPACE);
  EXPECT_EQ(clicks, 1);
  SimKey(f.Handle(), VK_RETURN, 0, u'\r');
  EXPECT_EQ(clicks, 2);
}

TEST(FaceButton, DefaultAndCancelButtons) {
  Window f;
  auto* ok = new TFaceButton(&f);
  ok->SetBounds(10, 10, 100, 28);
  ok->SetDefault(true);
  auto* other = new TFaceButton(&f);
  other->SetBounds(120, 10, 100, 28);
  auto* cancel = new TFaceButton(&f);
  cancel->SetBounds(230, 10, 100, 28);
  cancel->SetCancel(true);
  auto* edit = new TEdit(&f);
  edit->SetBounds(10, 50, 100, 22);
  int okClicks = 0, otherClicks = 0, cancelClicks = 0;
  ok->OnClick = [&](TObject*) { ++okClicks; };
  other->OnClick = [&](TObject*) { ++otherClicks; };
  cancel->OnClick = [&](TObject*) { ++cancelClicks; };

  // Another push button has the focus: Enter is that button's.
  other->SetFocus();
  SimKey(f.Handle(), VK_RETURN, 0, u'\r');
  EXPECT_EQ(okClicks, 0);
  EXPECT_EQ(otherClicks, 1);
  // Escape is not lost on a focused push button: the Cancel button takes it.
  SimKey(f.Handle(), VK_ESCAPE, 0, u'\x1b');
  EXPECT_EQ(cancelClicks, 1);
  EXPECT_EQ(otherClicks, 1);
  // An edit has the focus: Enter clicks the default button, Escape the cancel button.
  edit->SetFocus();
  SimKey(f.Handle(), VK_RETURN, 0, u'\r');
  EXPECT_EQ(okClicks, 1);
  SimKey(f.Handle(), VK_ESCAPE, 0, u'\x1b');
  EXPECT_EQ(cancelClicks, 2);
  // With a modifier held the keys pass on.
  SimKey(f.Handle(), VK_RETURN, ssCtrl, u'\r');
  EXPECT_EQ(okClicks, 1);
  // Nothing focused: the default button takes Enter without failing.
  f.SetActiveControl(nullptr);
  EXPECT_TRUE(BroadcastDialogKey(f.Handle(), VK_RETURN, 0));
  EXPECT_EQ(okClicks, 2);
}

TEST(FaceButton, AcceleratorClicks) {
  Window f;
  auto* apply = new TFaceButton(&f);
  apply->SetCaption("&Apply");
  auto* amp = new TFaceButton(&f);
  amp->SetCaption("Save && &Go");
  auto* other = new TFaceButton(&f);
  other->SetBounds(0, 40, 100, 23);
  int a = 0, g = 0;
  apply->OnClick = [&](TObject*) { ++a; };
  amp->OnClick = [&](TObject*) { ++g; };
  other->SetFocus();
  SimKey(f.Handle(), 'A', 0, u'a');
  EXPECT_EQ(a, 1);
  SimKey(f.Handle(), 'S', 0, u's');  // "&&" is no accelerator
  EXPECT_EQ(g, 0);
  SimKey(f.Handle(), 'G', ssAlt, u'g');
  EXPECT_EQ(g, 1);
  apply->SetEnabled(false);
  SimKey(f.Handle(), 'A', 0, u'a');
  EXPECT_EQ(a, 1);
}

TEST(FaceButton, HoverColourAndEightStepFade) {
  plat::FakeTimers clock;
  Window f;
  auto* b = new TFaceButton(&f);
  b->SetBounds(10, 10, 60, 24);
  b->SetColor(kFace);
  b->SetHotTrackColor(clYellow);
  auto face = [&] {
    TBitmap bmp;
    b->PaintTo(bmp);
    return bmp.Pixel(30, 20);
  };
  EXPECT_EQ(face(), kFace);
  SimMouseEnter(b->Handle());
  EXPECT_TRUE(b->CursorOnButton());
  EXPECT_EQ(b->HotTrackStep(), 8);
  EXPECT_EQ(face(), clYellow);
  // Without the fade the colour goes at once.
  SimMouseLeave(b->Handle());
  EXPECT_EQ(b->HotTrackStep(), 0);
  EXPECT_EQ(face(), kFace);
  // With it, eight ticks 30 ms apart bring it back, one eighth each.
  b->SetSlowDecease(true);
  SimMouseEnter(b->Handle());
  SimMouseLeave(b->Handle());
  EXPECT_TRUE(b->TickerRunning());
  clock.Advance(29);
  EXPECT_EQ(b->HotTrackStep(), 8);
  for (int step = 7; step >= 0; --step) {
    clock.Advance(step == 7 ? 1 : 30);
    EXPECT_EQ(b->HotTrackStep(), step);
    EXPECT_EQ(face(), BlendFaceFadeColor(kFace, clYellow, step));
  }
  EXPECT_FALSE(b->TickerRunning());
  // No hover colour: the face stays.
  b->SetHotTrackColor(clNone);
  SimMouseEnter(b->Handle());
  EXPECT_EQ(face(), kFace);
  b->SetSlowDecease(false);
  EXPECT_FALSE(b->TickerRunning());
}

TEST(FaceButton, PaintsThroughAnOffScreenBitmapWithFocusRect) {
  Window f;
  auto* b = new TFaceButton(&f);
  b->SetBounds(10, 10, 60, 24);
  UseDialogButtonLook(b);
  b->SetFocus();
  TBitmap bmp;
  b->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(0, 0), clGray);
  EXPECT_NE(bmp.Pixel(4, 4), 0xEDF7F8);  // the dotted focus frame
  // Transparent styles leave the parent's pixels where the face leaves the key colour.
  b->SetStyle(bsShape);
  b->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(0, 0), clWhite);
}
