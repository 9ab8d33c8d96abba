/*
 * Exercises three colour pickers shown by the ShownPanel fixture: the honeycomb cube, the spectrum
 * panel and the palette selector. Each test checks geometry through the panel's own accessors and
 * drives the panel with simulated mouse input and keys. It reads pixels back from PaintTo or the
 * spectrum image. Selections are counted through the panels' callbacks. Setting a colour that no
 * cell or box holds selects no index but keeps the colour.
 */
#include <gtest/gtest.h>

#include "controls/editors/color_cube_panel.h"
#include "controls/editors/color_selector.h"
#include "controls/editors/hue_panel.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"

namespace {

// Builds a TColor from a number written as 0xRRGGBB by passing its three bytes to RGB, so expected
// colours read in that order.
constexpr TColor Hex(unsigned v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

// A shown frameless window holding the panel at (0, 0).
template <class Panel>
struct ShownPanel : ::testing::Test {
  // The form is frameless, so panel coordinates match form coordinates; the panel is created with
  // the form as owner and is never deleted by the test, and the form is shown, exposed and
  // activated before any simulated input.
  ShownPanel() {
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 400, 300, 250);
    panel = new Panel(&form);
    panel->SetBounds(0, 0, 200, 200);
    form.Show();
    WaitExposed(&form);
    SimActivate(&form);
    ProcessEvents();
  }
  TForm form;
  Panel* panel;
};

using Cube = ShownPanel<TExColorCubePanel>;

TEST_F(Cube, CellsLieInThirteenRowsOfTheHoneycomb) {
  struct {
    int cell, x, y;
    unsigned color;
  } const cases[] = {{1, 55, 20, 0x003366}, {7, 127, 20, 0x000066}, {46, 25, 70, 0x006600},
                     {58, 19, 80, 0x003300}, {64, 91, 80, 0xFFFFFF}, {70, 163, 80, 0x660066},
                     {127, 127, 140, 0xA50021}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(panel->Cell(c.cell).X, c.x);
    EXPECT_EQ(panel->Cell(c.cell).Y, c.y);
    EXPECT_EQ(panel->Cell(c.cell).Color, Hex(c.color));
  }
  EXPECT_EQ(panel->Cell(48).Color, Hex(0x00FF00));
  EXPECT_EQ(panel->CellAtPoint(55, 20), 1);
  // A point 6 pixels right of a centre still hits that cell, while a point 7 above the first row
  // hits nothing.
  EXPECT_EQ(panel->CellAtPoint(61, 20), 1);   // 6 pixels right: still the cell
  EXPECT_EQ(panel->CellAtPoint(55, 13), -1);  // 7 pixels above the first row: none
  EXPECT_EQ(panel->CellAtPoint(5, 5), -1);
  panel->ResetHot();
  // The panel reports 182 by 160, though the fixture set 200 by 200.
  EXPECT_EQ(panel->Width(), 182);
  EXPECT_EQ(panel->Height(), 160);
}

TEST_F(Cube, SelectedColorMarksTheFirstCellOfThatColour) {
  panel->SetSelectedColor(Hex(0x00FF00));
  EXPECT_EQ(panel->SelectedIndex(), 48);
  panel->SetSelectedColor(Hex(0x123456));
  EXPECT_EQ(panel->SelectedIndex(), -1);
  EXPECT_EQ(panel->SelectedColor(), Hex(0x123456));
}

TEST_F(Cube, MovingShowsTheHintAndClickingSelects) {
  int selects = 0, hides = 0;
  panel->OnSelect = [&](TObject*) { ++selects; };
  panel->FOnShouldHide = [&](TObject*) { ++hides; };
  panel->ResetHot();
  SimMouseMove(panel, 55, 20);
  EXPECT_EQ(panel->HotIndex(), 1);
  // The hint gives the hot cell's channels: 0x003366 is 0, 51 and 102.
  EXPECT_EQ(panel->Hint(), "Red: 0,  Green: 51,  Blue: 102");
  SimMouseMove(panel, 2, 2);
  EXPECT_EQ(panel->Hint(), "");
  EXPECT_EQ(panel->HotIndex(), 1);  // stays marked over no cell
  // Selection happens on the press, which fires OnSelect; FOnShouldHide fires only on the release.
  SimMouseDown(panel, mbLeft, 127, 140);
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(hides, 0);
  SimMouseUp(panel, mbLeft, 127, 140);
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(panel->SelectedColor(), Hex(0xA50021));
  EXPECT_EQ(panel->SelectedIndex(), 127);
  SimClick(panel, 2, 2);  // no cell: no selection
  EXPECT_EQ(selects, 1);
  TBitmap bmp;
  panel->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(91, 80), Hex(0xFFFFFF));
  EXPECT_EQ(bmp.Pixel(55, 20), Hex(0x003366));
  // Five pixels left of the selected cell's centre lies the black selection mark.
  EXPECT_EQ(bmp.Pixel(127 - 5, 140), clBlack);  // the selected mark
}

using Spectrum = ShownPanel<TExColorSpectrumPanel>;

TEST_F(Spectrum, ArrangedBoxesAndAClickTakesTheColourOfTheLastMove) {
  // Arrange resizes the panel to 150 by 174 and places the selected and hot colour boxes side by
  // side below the spectrum.
  panel->Arrange();
  EXPECT_EQ(panel->Width(), 150);
  EXPECT_EQ(panel->Height(), 174);
  EXPECT_EQ(panel->SelectedRect(), Rect(10, 146, 73, 166));
  EXPECT_EQ(panel->HotRect(), Rect(77, 146, 140, 166));
  EXPECT_EQ(panel->SelectedColor(), clWhite);
  int selects = 0;
  panel->OnSelect = [&](TObject*) { ++selects; };
  // The hot colour follows the mouse without a click, and a click then selects that hot colour.
  SimMouseMove(panel, 11, 10 + 64);  // left edge, middle row: pure red
  const TColor hot = panel->HotColor();
  EXPECT_GE(GetRValue(hot), 250);
  EXPECT_LE(GetGValue(hot), 8);
  EXPECT_LE(GetBValue(hot), 8);
  SimClick(panel, 11, 10 + 64);
  EXPECT_EQ(panel->SelectedColor(), hot);
  EXPECT_EQ(selects, 1);
  // Top row near white, bottom row near black, the middle of x green to cyan.
  const TBitmap& img = panel->SpectrumImage();
  EXPECT_GE(GetGValue(img.Pixel(64, 0)), 250);
  EXPECT_LE(GetRValue(img.Pixel(64, 127)), 8);
  EXPECT_GE(GetGValue(img.Pixel(42, 64)), 250);
  EXPECT_LE(GetRValue(img.Pixel(42, 64)), 10);
}

using Palette = ShownPanel<TCustomColorSelector>;

TEST_F(Palette, DefaultPaletteLayoutAndSelection) {
  panel->FillDefaultPalette();
  panel->UpdateLayout();
  // The default palette gives 165 by 84, with ten boxes to a row (the last at left 148), the first
  // row 16 above the second and the rest 12 apart.
  EXPECT_EQ(panel->Width(), 165);
  EXPECT_EQ(panel->Height(), 84);
  const int rowTops[] = {4, 20, 32, 44, 56, 68};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(panel->Items().Items(r * 10)->ItemRect.Top, rowTops[r]);
  EXPECT_EQ(panel->Items().Items(9)->ItemRect.Left, 148);
  int selects = 0;
  panel->OnItemSelect = [&](TObject*) { ++selects; };
  panel->SetSelectedColor(Hex(0x7F7F7F));
  // Selecting a colour from code moves ItemIndex to the matching box and fires OnItemSelect.
  EXPECT_EQ(panel->ItemIndex(), 11);
  EXPECT_EQ(selects, 1);
  panel->SetSelectedColor(Hex(0x123456));
  EXPECT_EQ(panel->ItemIndex(), -1);
  EXPECT_EQ(panel->SelectedColor(), Hex(0x123456));
}

TEST_F(Palette, SizesWithoutAndWithAFewBoxes) {
  panel->UpdateLayout();
  // An empty selector sizes to 100 by 50, and three boxes size it to 53 by 20.
  EXPECT_EQ(panel->Width(), 100);
  EXPECT_EQ(panel->Height(), 50);
  for (int i = 0; i < 3; ++i) panel->Items().Add()->SetColor(clRed);
  panel->UpdateLayout();
  EXPECT_EQ(panel->Width(), 53);
  EXPECT_EQ(panel->Height(), 20);
}

TEST_F(Palette, KeysOfAnOpenAndAClosedDropDown) {
  panel->FillDefaultPalette();
  panel->UpdateLayout();
  struct {
    int from;
    uint16_t key;
    bool editorEnabled, open;
    int to;
  } const cases[] = {
      {25, VK_UP, false, true, 15},   {5, VK_UP, false, true, 5},    {25, VK_DOWN, false, true, 35},
      {55, VK_DOWN, false, true, 55}, {25, VK_UP, false, false, 24}, {25, VK_DOWN, false, false, 26},
      {25, VK_LEFT, true, false, 25}, {25, VK_LEFT, true, true, 24}, {25, VK_RIGHT, false, false, 26},
      {25, VK_HOME, false, false, 0}, {25, VK_NEXT, false, true, 59}, {-1, VK_DOWN, false, true, 0},
      {25, 'A', false, true, 25}};
  // With the list open, Up and Down move a row of 10 and stop at the first and last rows, and Page
  // Down goes to 59; closed, they step by one. Left does nothing while the editor is enabled and
  // the list closed. Home goes to 0, Down from no selection picks 0, and a letter changes nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
    panel->SetItemIndex(c.from);
    panel->HandleSelectorKey(c.key, c.editorEnabled, c.open);
    EXPECT_EQ(panel->ItemIndex(), c.to);
  }
}

TEST_F(Palette, MouseSkipsDisabledBoxesAndReselectingFiresAgain) {
  panel->FillDefaultPalette();
  panel->UpdateLayout();
  panel->Items().Items(0)->Enabled = false;
  int selects = 0;
  panel->OnItemSelect = [&](TObject*) { ++selects; };
  // Box 0 is disabled, so a click on it selects nothing and hovering does not mark it hot.
  SimClick(panel, 6, 6);
  EXPECT_EQ(panel->ItemIndex(), -1);
  SimMouseMove(panel, 6, 6);
  EXPECT_EQ(panel->ItemHot(), -1);
  SimMouseMove(panel, 22, 6);
  EXPECT_EQ(panel->ItemHot(), 1);
  SimClick(panel, 22, 6);
  SimClick(panel, 22, 6);
  EXPECT_EQ(panel->ItemIndex(), 1);
  // Clicking the box already selected fires OnItemSelect again.
  EXPECT_EQ(selects, 2);
  // A strip of shades shows one frame: the top box has no bottom line.
  panel->SetItemIndex(-1);
  // The mouse moves off the panel, so no box is hot when painting.
  SimMouseMove(panel, 250, 240);
  TBitmap bmp;
  panel->PaintTo(bmp);
  const TColor frame = panel->ColorBoxAppearance().BorderColor;
  EXPECT_EQ(bmp.Pixel(4, 25), frame);    // left line of the top box of the strip
  EXPECT_EQ(bmp.Pixel(9, 20), frame);    // its top line
  EXPECT_NE(bmp.Pixel(9, 32), frame);    // no line between the strip's boxes
}

}  // namespace
