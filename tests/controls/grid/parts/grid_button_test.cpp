/*
 * Tests the grid's tool button: its derived disabled glyph, defaults and limits, colour presets
 * (looks), exclusive groups, clicks and drop-down menus, and where it paints the glyph and hot
 * face. Input tests use Panel, a shown form with two buttons side by side that count their clicks.
 * Paint tests use PaintTo and read single pixels. The drop-down test installs a popup-menu hook
 * that records where the menu opens and returns a choice.
 */
#include <gtest/gtest.h>

#include "controls/grid/parts/grid_button.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/menus.h"

namespace {
// Two buttons, a and b, are side by side; clicksA and clicksB count their OnClick calls.
struct Panel : TForm {
  TExGridButton* a;
  TExGridButton* b;
  int clicksA = 0, clicksB = 0;
  Panel() {
    SetClientWidth(200);
    SetClientHeight(60);
    a = new TExGridButton(this);
    a->SetBounds(10, 10, 40, 22);
    b = new TExGridButton(this);
    b->SetBounds(60, 10, 40, 22);
    a->OnClick = [this](TObject*) { ++clicksA; };
    b->OnClick = [this](TObject*) { ++clicksB; };
    SetVisible(true);
    SimActivate(Handle());
    ProcessEvents();
  }
};

// A blue 16 x 16 glyph whose bottom-left pixel names white as transparent.
TBitmap BlueGlyph() {
  TBitmap glyph(16, 16);
  glyph.Canvas().Brush.Color = clBlue;
  glyph.Canvas().FillRect(Rect(0, 0, 16, 16));
  glyph.SetPixel(0, 15, clWhite);
  return glyph;
}
}  // namespace

TEST(GridButton, DisabledGlyphIsTheHalvedGreyLiftedBy96) {
  TBitmap glyph(3, 1);
  glyph.SetPixel(0, 0, clWhite);
  glyph.SetPixel(1, 0, clBlack);
  glyph.SetPixel(2, 0, RGB(255, 0, 0));
  TExGridButton b;
  b.SetGlyph(glyph);
  // Each disabled pixel is grey: the mean of r, g and b, halved, plus 96. White gives 127 + 96 =
  // 223, black gives 96, and pure red has mean 85, giving 42 + 96 = 138.
  EXPECT_EQ(b.GlyphDisabled().Pixel(0, 0), RGB(223, 223, 223));
  EXPECT_EQ(b.GlyphDisabled().Pixel(1, 0), RGB(96, 96, 96));
  EXPECT_EQ(b.GlyphDisabled().Pixel(2, 0), RGB(138, 138, 138));
  // A disabled glyph of its own is kept.
  TExGridButton c;
  TBitmap own(1, 1);
  own.SetPixel(0, 0, clRed);
  // A disabled glyph set first survives a later SetGlyph.
  c.SetGlyphDisabled(own);
  c.SetGlyph(glyph);
  EXPECT_EQ(c.GlyphDisabled().Pixel(0, 0), clRed);
}

TEST(GridButton, DefaultsAndPropertyLimits) {
  TExGridButton b;
  EXPECT_EQ(b.Width(), 23);
  EXPECT_EQ(b.Height(), 22);
  EXPECT_TRUE(b.Flat());
  EXPECT_EQ(b.Spacing(), 4);
  EXPECT_EQ(b.ColorHot(), RGB(199, 199, 202));
  // A margin below -1 is clamped to -1.
  b.SetMargin(-2);
  EXPECT_EQ(b.Margin(), -1);
  b.SetMargin(3);
  EXPECT_EQ(b.Margin(), 3);
  // A plain button without a group never stays down.
  b.SetDown(true);
  EXPECT_FALSE(b.Down());
  b.SetStyle(tasCheck);
  b.SetDown(true);
  EXPECT_TRUE(b.Down());
}

TEST(GridButton, LookPresetsSetTheirColoursAndIgnoreUnknownLooks) {
  TExGridButton b;
  // Look 2 sets its own face, gradient, down and border colours and turns rounding off.
  b.SetLook(2);
  EXPECT_EQ(b.Color(), RGB(218, 234, 253));
  EXPECT_EQ(b.ColorTo(), RGB(136, 174, 228));
  EXPECT_EQ(b.ColorDown(), RGB(254, 145, 78));
  EXPECT_EQ(b.BorderDownColor(), clBlack);
  EXPECT_FALSE(b.Rounded());
  b.SetLook(0);
  EXPECT_TRUE(b.Rounded());
  EXPECT_EQ(b.BorderDownColor(), RGB(122, 152, 175));
  EXPECT_EQ(b.BorderHotColor(), RGB(206, 206, 195));
  // Look 7 is ignored, so Look stays 0 and look 0's colours remain.
  b.SetLook(7);
  EXPECT_EQ(b.Look(), 0);
  EXPECT_EQ(b.Color(), RGB(241, 241, 237));
  // Without a themed system the theme preset is look 1.
  b.SetAutoThemeAdapt(true);
  EXPECT_EQ(b.Look(), 1);
}

TEST(GridButton, GroupButtonsExcludeEachOtherUnderTheMouse) {
  Panel p;
  p.a->SetGroupIndex(1);
  p.b->SetGroupIndex(1);
  // In group 1, pressing b releases a.
  SimClick(p.a, 20, 10);
  EXPECT_TRUE(p.a->Down());
  SimClick(p.b, 20, 10);
  EXPECT_TRUE(p.b->Down());
  EXPECT_FALSE(p.a->Down());
  // A down button is released only by another one of its group.
  SimClick(p.b, 20, 10);
  EXPECT_TRUE(p.b->Down());
  // A click that leaves b down still fires OnClick.
  EXPECT_EQ(p.clicksB, 2);
  // With AllowAllUp (which the group shares) a second press releases it.
  p.a->SetAllowAllUp(true);
  SimClick(p.b, 20, 10);
  EXPECT_FALSE(p.b->Down());
}

TEST(GridButton, PressInsideReleaseOutsideIsNoClick) {
  Panel p;
  SimMouseDown(p.a, mbLeft, 5, 5);
  // The button is down while pressed. Moving out with the button held shows it up, and releasing
  // there fires no click.
  EXPECT_EQ(p.a->State(), bsDown);
  SimMouseMove(p.a, 100, 40, ssLeft);
  EXPECT_EQ(p.a->State(), bsUp);
  SimMouseUp(p.a, mbLeft, 100, 40);
  EXPECT_EQ(p.clicksA, 0);
  SimClick(p.a, 5, 5);
  EXPECT_EQ(p.clicksA, 1);
}

TEST(GridButton, PaintsGlyphAtTheCornerWithoutCaptionAndTheHotFace) {
  TExGridButton b;
  b.SetFlat(true);
  // A default 23 x 22 button with no caption draws its 16-pixel glyph from (0, 0). Pixel (16, 5)
  // lies past the glyph.
  b.SetGlyph(BlueGlyph());
  TBitmap shot;
  b.PaintTo(shot);
  EXPECT_EQ(shot.Pixel(0, 0), clBlue);
  EXPECT_EQ(shot.Pixel(15, 14), clBlue);
  EXPECT_NE(shot.Pixel(16, 5), clBlue);

  TExGridButton face;
  face.SetBounds(0, 0, 30, 22);
  face.SetColorHot(RGB(10, 200, 30));
  // Entering sets the hot state, and the face centre then shows ColorHot; after leaving, it shows
  // Color.
  face.MouseEnter();
  ASSERT_TRUE(face.MouseInControl());
  face.PaintTo(shot);
  EXPECT_EQ(shot.Pixel(15, 11), RGB(10, 200, 30));
  face.MouseLeave();
  face.SetColor(RGB(1, 2, 3));
  face.PaintTo(shot);
  EXPECT_EQ(shot.Pixel(15, 11), RGB(1, 2, 3));
}

TEST(GridButton, DropDownPartFiresItsEventAndPopsTheMenuUnderTheButton) {
  Panel p;
  p.a->SetDropDownButton(true);
  int drops = 0, chosen = -1;
  TPoint at;
  p.a->OnDropDown = [&](TObject*) { ++drops; };
  TGridButtonMenu menu{{"Find", "Highlight"}, [&](TObject*, int i) { chosen = i; }};
  p.a->DropDownMenu = &menu;
  // The hook records the menu's position and returns 2; the menu handler then receives index 1.
  plat::PopupMenuHook hook([&](const plat::PopupMenuCall& c) {
    at = c.Pos;
    return 2;
  });
  SimClick(p.a, 35, 10);  // the rightmost 12 pixels
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(chosen, 1);
  // The menu opens at the button's bottom-left corner, (0, 22) in client terms, turned into screen
  // coordinates.
  EXPECT_EQ(at, p.a->ClientToScreen(Point(0, 22)));
  // Clicking the drop-down part fires OnDropDown but not OnClick, while a click on the left part
  // does the reverse.
  EXPECT_EQ(p.clicksA, 0);
  SimClick(p.a, 5, 10);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(p.clicksA, 1);
}

TEST(GridButton, ReadRightToLeftALeftGlyphGoesRightOfTheCaption) {
  // Blue glyph pixels are counted in each half of a 120-wide button. Left to right they must all
  // be in the left half; with right-to-left reading they must all be in the right half.
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeftReadingOnly}) {
    TExGridButton b;
    b.SetBounds(0, 0, 120, 30);
    b.SetBiDiMode(mode);
    b.SetCaption("Go");
    b.SetGlyph(BlueGlyph());
    TBitmap shot;
    b.PaintTo(shot);
    int left = 0, right = 0;
    for (int x = 0; x < 120; ++x)
      for (int y = 0; y < 30; ++y) (x < 60 ? left : right) += shot.Pixel(x, y) == clBlue;
    const bool rtl = mode != bdLeftToRight;
    EXPECT_GT(rtl ? right : left, 200) << int(mode);
    EXPECT_EQ(rtl ? left : right, 0) << int(mode);
  }
}
