// How a cell of the extended grid looks: the precedence of colours, fonts and
// alignment, the predefined styles and the control look, painted check boxes
// and cell graphics, and the measured size of cell text.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "controls/drawing/color_routines.h"
#include "controls/grid/column_grid.h"
#include "controls/grid/painting/glyph_painter.h"
#include "controls/grid/painting/graphic_painter.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/themes.h"
#include "tests/controls/grid/visual_look.h"

namespace {

struct Look {
  TColor brush, colorTo, font;
  TAlignment ha;
  bool fixedState;
};

// Reduces the full visual look of cell (c, r) to the five values the precedence table compares;
// fixedState is true only when the draw state carries gdFixed.
Look LookOf(TExStringGrid& g, int c, int r) {
  const TVisualLook l = VisualLookOf(g, c, r);
  return Look{l.brush, l.colorTo, l.font, l.ha, l.state.Contains(gdFixed)};
}

// Builds a 5×6 grid with known grid and font colours so expected colours can be written as
// constants. Focus goes to the last cell (4, 5), so no cell a case inspects is the current one
// unless that case moves the focus itself.
std::unique_ptr<TExStringGrid> SmallGrid() {
  auto g = std::make_unique<TExStringGrid>();
  g->SetColCount(5);
  g->SetRowCount(6);
  g->SetColor(clWhite);
  g->Font.SetColor(clBlack);
  g->FixedFont.SetColor(clNavy);
  g->FocusCell(4, 5);
  return g;
}

}  // namespace

// Each case starts from a fresh SmallGrid, applies its own setter and compares brush, font and
// fixed flag of one cell. colorTo is compared only when the table gives a non-zero value.
TEST(GridLook, PrecedenceOfColoursFontsAndSelection) {
  struct Case {
    const char* what;
    std::function<void(TExStringGrid&)> set;
    int c, r;
    Look want;
  } cases[] = {
      {"plain cell", [](TExStringGrid&) {}, 2, 2, {clWhite, clNone, clBlack, taLeftJustify, false}},
      {"fixed cell of the XP look: gradient and fixed font",
       [](TExStringGrid&) {},
       2,
       0,
       {0xFFFFFF, clBtnFace, clNavy, taLeftJustify, true}},
      {"fixed cell of the standard look: fixed colour",
       [](TExStringGrid& g) {
         // Switching away from the default look makes the fixed cell use the plain fixed colour,
         // with no gradient end colour.
         g.SetLook(glStandard);
         g.SetFixedColor(clYellow);
       },
       0,
       2,
       {clYellow, clNone, clNavy, taLeftJustify, true}},
      {"fixed cell with its own colour keeps it and its font",
       [](TExStringGrid& g) {
         // In this case the expected fixed flag is false: a fixed cell with its own colour and
         // font is drawn with them, not with the fixed face.
         g.SetColors(2, 0, clRed);
         g.SetFontColors(2, 0, clGreen);
       },
       2,
       0,
       {clRed, clNone, clGreen, taLeftJustify, false}},
      // Its font is its own, taken from the fixed font when it was made.
      {"check box in a fixed row takes the fixed face despite its colour",
       [](TExStringGrid& g) {
         // The check box is added before the colour. The expected look is the same as an untouched
         // fixed cell of the XP look, so the red colour does not show.
         g.AddCheckBox(2, 0, true, false);
         g.SetColors(2, 0, clRed);
       },
       2,
       0,
       {0xFFFFFF, clBtnFace, clNavy, taLeftJustify, true}},
      {"bands: primary row", [](TExStringGrid& g) { g.Bands().SetActive(true); }, 2, 1, {0, 0, clBlack, taLeftJustify, false}},
      {"own colour and font of a normal cell",
       [](TExStringGrid& g) {
         g.SetColors(2, 2, clAqua);
         g.SetFontColors(2, 2, clMaroon);
       },
       2,
       2,
       {clAqua, clNone, clMaroon, taLeftJustify, false}},
      {"the colour event has the last word before the selection",
       [](TExStringGrid& g) {
         g.SetColors(2, 2, clAqua);
         // The event runs after the cell's own colour is applied, so clLime replaces clAqua and
         // clPurple replaces the font colour.
         g.OnGetCellColor = [](TObject*, int, int, TGridDrawState, TBrush& b, TFont& f) {
           b.Color = clLime;
           f.SetColor(clPurple);
         };
       },
       2,
       2,
       {clLime, clNone, clPurple, taLeftJustify, false}},
      {"selected cell on the grid colour: the selection colour",
       [](TExStringGrid& g) { g.FocusCell(2, 2); },
       2,
       2,
       {0xEACAB6, clNone, clBlack, taLeftJustify, false}},
      {"disabled grid: the disabled font colour",
       [](TExStringGrid& g) { g.SetEnabled(false); },
       2,
       2,
       {clWhite, clNone, 0xC0C0C0, taLeftJustify, false}},
  };
  // A fresh grid per case keeps one case's setters from leaking into the next.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto grid = SmallGrid();
    TExStringGrid& g = *grid;
    Look want = k.want;
    // The primary band colour is the grid's default, not a constant, so it is read from this grid
    // before the case runs.
    if (std::string(k.what) == "bands: primary row") want.brush = g.Bands().PrimaryColor();
    k.set(g);
    const Look got = LookOf(g, k.c, k.r);
    EXPECT_EQ(got.brush, want.brush);
    // A zero colorTo in the table means the case does not constrain the gradient end colour.
    if (want.colorTo != 0) {
      EXPECT_EQ(got.colorTo, want.colorTo);
    }
    EXPECT_EQ(got.font, want.font);
    EXPECT_EQ(got.fixedState, want.fixedState);
  }
}

// Lengths of 1 make bands alternate every row, primary first: row 1 aqua, row 2 lime, row 3 aqua.
TEST(GridLook, BandsColourNormalRowsOnly) {
  auto grid = SmallGrid();
  TExStringGrid& g = *grid;
  g.SetLook(glStandard);
  g.SetFixedColor(clYellow);
  g.Bands().SetActive(true);
  g.Bands().SetPrimaryColor(clAqua);
  g.Bands().SetSecondaryColor(clLime);
  g.Bands().SetPrimaryLength(1);
  g.Bands().SetSecondaryLength(1);
  // Moving the focus into the fixed column keeps rows 1 to 3 of the normal columns unselected, so
  // their brush shows the band colour.
  g.FocusCell(0, 5);
  EXPECT_EQ(LookOf(g, 2, 1).brush, clAqua);
  EXPECT_EQ(LookOf(g, 2, 2).brush, clLime);
  EXPECT_EQ(LookOf(g, 2, 3).brush, clAqua);
  EXPECT_EQ(LookOf(g, 0, 2).brush, clYellow);  // fixed column
  // One fixed footer turns the last row (5) into a fixed row, which keeps the fixed colour and not
  // a band colour.
  g.SetFixedFooters(1);
  EXPECT_EQ(LookOf(g, 2, 5).brush, clYellow);  // footer row
}

TEST(GridLook, AlignmentFromDefaultNumbersCellAndColumn) {
  TExStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(4);
  struct Case {
    const char* text;
    bool autoNum;
    TAlignment want;
  } cases[] = {{"12", true, taRightJustify}, {"-3", true, taRightJustify}, {"1e5", true, taRightJustify},
               {"12a", true, taLeftJustify}, {"12", false, taLeftJustify}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    g.AutoNumAlign = k.autoNum;
    g.SetCells(2, 1, k.text);
    TAlignment ha;
    TVAlignment va;
    g.GetCellAlignment(2, 1, ha, va);
    EXPECT_EQ(ha, k.want);
  }
  // A cell's own alignment wins over the number rule, the column's over both.
  g.AutoNumAlign = true;
  g.SetCells(2, 1, "12");
  // A cell's own alignment is set here on a cell whose text would otherwise right-justify under
  // the number rule.
  g.SetAlignments(2, 1, taCenter);
  TAlignment ha;
  TVAlignment va;
  g.GetCellAlignment(2, 1, ha, va);
  EXPECT_EQ(ha, taCenter);
  // In a column grid the column's alignment has the last word.
  TExColumnGrid cg;
  cg.SetColCount(4);
  cg.SetRowCount(4);
  cg.AutoNumAlign = true;
  cg.SetCells(3, 2, "12");
  // The column grid has AutoNumAlign on, yet "12" reads left-justified before any column alignment
  // is set, so the column's default alignment already overrides the number rule.
  cg.GetCellAlignment(3, 2, ha, va);
  EXPECT_EQ(ha, taLeftJustify);
  cg.Columns()[3]->SetAlignment(taCenter);
  cg.GetCellAlignment(3, 2, ha, va);
  EXPECT_EQ(ha, taCenter);
}

TEST(GridLook, FloatFormatEventFormatsNumbersOnly) {
  TExStringGrid g;
  // The event hands the same format to every cell. Per the expectations, "12" becomes "012" while
  // "12.7" and "abc" come back unchanged.
  g.OnGetFloatFormat = [](TObject*, int, int, bool&, std::string& fmt) { fmt = "%03d"; };
  g.SetCells(1, 1, "12");
  g.SetCells(1, 2, "12.7");
  g.SetCells(1, 3, "abc");
  EXPECT_EQ(g.GetFormattedCell(1, 1), "012");
  EXPECT_EQ(g.GetFormattedCell(1, 2), "12.7");
  EXPECT_EQ(g.GetFormattedCell(1, 3), "abc");
}

TEST(GridLook, PredefinedStylesWriteTheirColourSets) {
  struct Case {
    TExGridStyle style;
    TGridLook look;
    TColor from, to, active, selection, lines, hoverFrom, hoverBorder, sortHeader;
    TGridSelectionStyle selStyle;
  } cases[] = {
      {gsOffice2003Blue, glXP, 0xFCE1CB, 0xE0A57D, 0x94E6FB, 0x94E6FB, 0xC0C0C0, 0x808080, 0xC0C0C0, clNone, ssDefault},
      {gsOffice2007Luna, glOffice2007, 0xFBF9F6, 0xE8DBD2, 0x9DD8F9, 0x5EC1F1, 0xF1EDEB, 0xE4E2DF, 0xB79F87, clNone,
       ssOffice2007},
      {gsWindowsVista, glVista, 0xFFFFFF, 0xFFFFFF, 0xFDF8F1, 0xEACAB6, 0xECECF0, 0xFFF7E3, 0xE3C993, 0xFCF9F2, ssVista},
      {gsWindows7, glWin7, 0xFDFCFA, 0xFAF0E6, 0xFCEBDC, 0xEACAB6, 0xECECF0, 0xFEFBF8, 0xEEE8E3, 0xFCF9F2, ssWin7},
      {gsOffice2010Black, glOffice2007, 0x6A6A6A, 0x6A6A6A, 0x5BD5FF, 0xFFDBB7, 0xC0C0C0, 0x6BDFFF, 0x3ABFE8, 0xBABABA,
       ssDefault},
  };
  // Each style is applied to a fresh grid and every colour it writes is checked, including the
  // look and selection style it switches to.
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.style));
    TExStringGrid g;
    g.SetStyle(k.style);
    EXPECT_EQ(g.Look(), k.look);
    EXPECT_EQ(g.SuiteGradientFrom(), k.from);
    EXPECT_EQ(g.SuiteGradientTo(), k.to);
    EXPECT_EQ(g.ActiveCellColor(), k.active);
    EXPECT_EQ(g.SelectionColor(), k.selection);
    EXPECT_EQ(g.GridLineColor(), k.lines);
    EXPECT_EQ(g.SuiteGradientHoverFrom(), k.hoverFrom);
    EXPECT_EQ(g.SuiteGradientHoverBorder(), k.hoverBorder);
    EXPECT_EQ(g.SortSettings.HeaderColor, k.sortHeader);
    EXPECT_EQ(g.SelectionStyle(), k.selStyle);
    // The search footer takes the style's gradient start colour, the same value checked as
    // SuiteGradientFrom.
    EXPECT_EQ(g.SearchFooter().Color(), k.from);
  }
  // The three looks of their own apply their style whole.
  TExStringGrid v;
  // Setting one of these looks directly also writes the matching style's colours, shown by the
  // mirror colour and the selection style.
  v.SetLook(glVista);
  EXPECT_EQ(v.SuiteGradientMirrorFrom(), TColor(0xFAF8F7));
  EXPECT_EQ(v.SelectionStyle(), ssVista);
  // The custom style only resets the selection colours and the control look.
  TExStringGrid c;
  c.SetSuiteGradientFrom(clRed);
  c.ControlLook.SetFixedGradientHoverTo(clAqua);
  // The custom style leaves the gradient colour set above in place, resetting only the selection
  // colour to clHighlight and the control look's hover end colour to white.
  c.SetStyle(gsCustom);
  EXPECT_EQ(c.SuiteGradientFrom(), clRed);
  EXPECT_EQ(c.SelectionColor(), clHighlight);
  EXPECT_EQ(c.ControlLook.FixedGradientHoverTo(), clWhite);
}

TEST(GridLook, ThemesAndColourTones) {
  TExStringGrid g;
  // A theme writes both the grid's gradient and the control look's fixed gradient, and the search
  // footer's end colour follows the latter.
  g.SetTheme(xpGreen);
  EXPECT_EQ(g.SuiteGradientFrom(), TColor(0xCFF0EA));
  EXPECT_EQ(g.ControlLook.FixedGradientTo(), TColor(0x8CC0B1));
  EXPECT_EQ(g.SearchFooter().ColorTo(), TColor(0x8CC0B1));
  g.SetTheme(xpNone);
  EXPECT_EQ(g.ActiveCellColorTo(), TColor(0xFFD9B3));
  EXPECT_EQ(g.ControlLook.FixedGradientFrom(), clNone);

  TColorTones t;
  t.Background = {0xF0F0F0, 0x101010, 0x202020};
  t.Foreground = {0x646464, 0x303030, 0xFFFFFF};
  t.Selected = {0x0000AA, 0x404040, 0xEEEEEE};
  // Applying colour tones switches the grid to the classic look, makes it flat and sets fixed,
  // normal and selection colours from the first member of each tone. The fixed line colour is the
  // foreground colour darkened by 20 percent. Check boxes switch to glyphs, and the tones read
  // back equal.
  g.SetColorTones(t);
  EXPECT_EQ(g.Look(), glClassic);
  EXPECT_TRUE(g.Flat());
  EXPECT_EQ(g.FixedColor(), TColor(0x646464));
  EXPECT_EQ(g.Color(), TColor(0xF0F0F0));
  EXPECT_EQ(g.SelectionColor(), TColor(0x0000AA));
  EXPECT_EQ(g.GridFixedLineColor(), ScaleColorPercent(0x646464, -20));
  EXPECT_EQ(g.ControlLook.ControlStyle(), csGlyph);
  EXPECT_FALSE(g.ControlLook.CheckedGlyph().Empty());
  EXPECT_TRUE(g.ControlLook.FlatButton());
  EXPECT_EQ(g.Tones(), t);
}

TEST(GridLook, ControlLookDefaultsGradientsAndAssign) {
  TExStringGrid g;
  const TControlLook& l = g.ControlLook;
  EXPECT_EQ(l.CheckSize(), 15);
  EXPECT_EQ(l.RadioSize(), 10);
  EXPECT_EQ(l.ControlStyle(), csTheme);
  EXPECT_EQ(l.CommentColor(), TColor(0x0000FF));
  EXPECT_EQ(l.FixedGradientHoverFrom(), clGray);
  EXPECT_EQ(l.FixedGradientHoverTo(), clWhite);
  EXPECT_EQ(l.FixedGradientDownFrom(), clGray);
  EXPECT_EQ(l.FixedGradientDownTo(), clSilver);
  EXPECT_EQ(g.SuiteGradientHoverTo(), clWhite);
  // "None" keeps the grid's end colour but clears its mirror colour.
  g.ControlLook.SetFixedGradientHoverMirrorTo(clRed);
  g.ControlLook.SetFixedGradientHoverTo(clNone);
  EXPECT_EQ(g.SuiteGradientHoverTo(), clWhite);
  EXPECT_EQ(g.SuiteGradientHoverMirrorTo(), clRed);
  // clNone on the mirror colour does reach the grid and clears its mirror colour.
  g.ControlLook.SetFixedGradientHoverMirrorTo(clNone);
  EXPECT_EQ(g.SuiteGradientHoverMirrorTo(), clNone);
  // A system colour stays in the look and reaches the grid as RGB.
  g.ControlLook.SetFixedGradientFrom(clBtnFace);
  EXPECT_EQ(g.ControlLook.FixedGradientFrom(), clBtnFace);
  EXPECT_EQ(g.SuiteGradientFrom(), ColorToRGB(clBtnFace));

  TControlLook src;
  src.SetCheckSize(20);
  src.SetControlStyle(csWinXP);
  src.SetFixedGradientDownBorder(clLime);
  src.SetFlatButton(true);
  TControlLook dst;
  dst.SetProgressXP(true);
  // dst sets ProgressXP before Assign; afterwards check size, style and border come from src,
  // while FlatButton and ProgressXP keep dst's values.
  dst.Assign(src);
  EXPECT_EQ(dst.CheckSize(), 20);
  EXPECT_EQ(dst.ControlStyle(), csWinXP);
  EXPECT_EQ(dst.FixedGradientDownBorder(), clLime);
  EXPECT_FALSE(dst.FlatButton());
  EXPECT_TRUE(dst.ProgressXP());
}

TEST(GridLook, CheckBoxStylesAndStates) {
  TControlLook look;
  look.SetColor(clRed);
  TBitmap glyphOn(16, 16);
  glyphOn.Canvas().Brush.Color = clLime;
  glyphOn.Canvas().FillRect(TRect{2, 2, 14, 14});
  look.SetCheckedGlyph(glyphOn);
  // Paints one check box into the 15×15 square at (2, 2) of a white 24×24 bitmap and returns it.
  auto paint = [&](TControlStyle style, bool checked, bool enabled, TCheckBoxState state = cbUnchecked,
                   bool tri = false) {
    TBitmap b(24, 24);
    TGlyphPainter(b.Canvas(), look).CheckBox(TRect{2, 2, 17, 17}, checked, state, tri, style, false, enabled);
    return b;
  };
  // Compares the painted box with a resource bitmap placed at the same (2, 2) offset. The
  // bottom-left pixel of the resource is the transparent key, and pixels of that colour are
  // skipped. A missing resource counts as a mismatch.
  auto sameAs = [](const TBitmap& b, const char* res) {
    TBitmap pic;
    if (!pic.LoadFromResourceName(res)) return false;
    const TColor key = pic.Pixel(0, pic.Height() - 1);
    for (int j = 0; j < pic.Height(); ++j)
      for (int i = 0; i < pic.Width(); ++i)
        if (pic.Pixel(i, j) != key && b.Pixel(2 + i, 2 + j) != pic.Pixel(i, j)) return false;
    return true;
  };
  struct Case {
    TControlStyle style;
    bool checked, enabled;
    const char* res;
  } bitmaps[] = {{csWinXP, true, true, "ESGCHK05"},  {csWinXP, false, true, "ESGCHK06"},
                 {csWinXP, true, false, "ESGCHK07"}, {csWinXP, false, false, "ESGCHK08"},
                 {csSuite, true, true, "ESGCHK01"},  {csSuite, false, true, "ESGCHK02"},
                 {csSuite, true, false, "ESGCHK03"}, {csSuite, false, false, "ESGCHK04"}};
  // Each bitmap-based style has one resource per checked/enabled combination.
  for (const Case& k : bitmaps) {
    SCOPED_TRACE(k.res);
    EXPECT_TRUE(sameAs(paint(k.style, k.checked, k.enabled), k.res));
  }
  // Three-state boxes read their state; grey shows unchecked in bitmap styles.
  EXPECT_TRUE(sameAs(paint(csWinXP, false, true, cbChecked, true), "ESGCHK05"));
  EXPECT_TRUE(sameAs(paint(csWinXP, true, true, cbGrayed, true), "ESGCHK06"));
  // Always-active boxes never look disabled.
  look.CheckAlwaysActive = true;
  EXPECT_TRUE(sameAs(paint(csWinXP, true, false), "ESGCHK05"));
  look.CheckAlwaysActive = false;
  // Corvane: the tick in the look's colour, grey when disabled.
  EXPECT_EQ(paint(csCorvane, true, true).Pixel(4, 2 + 15 / 2 + 1), clRed);
  EXPECT_EQ(paint(csCorvane, true, false).Pixel(4, 2 + 15 / 2 + 1), TColor(0x808080));
  EXPECT_EQ(paint(csCorvane, false, true).Pixel(4, 2 + 15 / 2 + 1), ColorToRGB(clBtnFace));
  // Glyph: the look's picture, nothing for an empty one.
  EXPECT_EQ(paint(csGlyph, true, true).Pixel(8, 8), clLime);
  EXPECT_EQ(paint(csGlyph, false, true).Pixel(8, 8), clWhite);
  // Classic and flat: a frame control of CheckSize, checked differs from not.
  const TBitmap on = paint(csClassic, true, true), off = paint(csClassic, false, true);
  int diff = 0;
  for (int j = 0; j < 24; ++j)
    for (int i = 0; i < 24; ++i) diff += on.Pixel(i, j) != off.Pixel(i, j);
  EXPECT_GT(diff, 0);
  // Points just outside the 2..17 box stay white, so the frame control is not drawn larger than
  // the given rectangle.
  EXPECT_EQ(on.Pixel(1, 1), clWhite);    // outside the box
  EXPECT_EQ(on.Pixel(18, 18), clWhite);
  // Without themes the themed style is the classic one.
  const bool themes = ThemesEnabled();
  // The global theme setting is restored before any assertion can stop the test, so later tests
  // see it unchanged.
  SetThemesEnabled(false);
  const TBitmap th = paint(csTheme, true, true);
  SetThemesEnabled(themes);
  for (int j = 0; j < 24; ++j)
    for (int i = 0; i < 24; ++i) ASSERT_EQ(th.Pixel(i, j), on.Pixel(i, j));
}

TEST(GridLook, RadioGroupChecksTheItemOfTheCellText) {
  TControlLook look;
  const std::vector<std::string> items{"A", "B", "C"};
  // Paints a three-item XP radio group into a 60×70 bitmap with the given index and cell text.
  auto paint = [&](int index, const std::string& cellText) {
    TBitmap b(60, 70);
    TRadioGroup g;
    g.R = TRect{0, 0, 60, 70};
    g.Style = csWinXP;
    g.Items = &items;
    g.Count = 3;
    g.Index = index;
    g.CellText = cellText;
    TGlyphPainter(b.Canvas(), look).RadioGroup(g);
    return b;
  };
  const TColor dot = RGB(33, 161, 33);  // the checked XP radio's dot
  // Each item occupies a row at least 16 pixels high, or the text height if larger; the item whose
  // 16×16 area near the row's left edge holds the dot colour is the checked one.
  auto checkedItem = [&](const TBitmap& b) {
    const int h = std::max(16, b.Canvas().TextHeight("gh"));
    for (int i = 0; i < 3; ++i) {
      int n = 0;
      for (int y = i * h + 2; y < i * h + 18; ++y)
        for (int x = 2; x < 18; ++x) n += b.Pixel(x, y) == dot;
      if (n > 0) return i;
    }
    return -1;
  };
  // With index -1 the cell text picks the item: "B" checks item 1 and "X" matches no item. An
  // explicit index of 2 with empty text checks item 2.
  EXPECT_EQ(checkedItem(paint(-1, "B")), 1);
  EXPECT_EQ(checkedItem(paint(-1, "X")), -1);
  EXPECT_EQ(checkedItem(paint(2, "")), 2);
}

TEST(GridLook, SortIndicatorIndexNumbersAndOutline) {
  TControlLook look;
  TBitmap b(40, 40);
  TSortGlyphs s;
  s.IndexShow = true;
  s.IndexPos = -1;
  // With IndexShow on and IndexPos -1 the painter draws nothing, so the pixel above the centre
  // stays white.
  TGlyphPainter(b.Canvas(), look).SortIndicator(20, 20, s);
  EXPECT_EQ(b.Pixel(20, 16), clWhite);  // not listed: nothing
  s.IndexPos = 0;
  s.IndexColor = clYellow;
  TGlyphPainter(b.Canvas(), look).SortIndicator(20, 20, s);
  EXPECT_EQ(b.Pixel(20, 26), clYellow);  // ascending triangle
  TBitmap o(40, 40);
  s.IndexShow = false;
  s.Descending = false;
  // With the index hidden and ascending order, the outline shape is drawn: inside stays white and
  // the left edge is grey.
  TGlyphPainter(o.Canvas(), look).SortIndicator(20, 20, s);
  EXPECT_EQ(o.Pixel(22, 24), clWhite);
  EXPECT_EQ(o.Pixel(18, 20), TColor(0x808080));  // the grey left edge
}

TEST(GridLook, LayoutOfEveryGraphicKind) {
  TControlLook look;
  TImageList images(12, 10);
  struct Case {
    TCellType type;
    int w, h;
    bool text;
  } cases[] = {
      {ctBitmap, 0, 0, true},       {ctIcon, 0, 0, true},          {ctNone, 0, 0, true},
      {ctImageList, 12, 10, true},  {ctCheckBox, 15, 15, true},    {ctDataCheckBox, 15, 15, false},
      {ctRotated, 0, 0, false},     {ctDataImage, 12, 10, false},  {ctNode, 0, 0, true},
      {ctRadio, 0, 0, false},       {ctEmpty, 0, 0, true},         {ctImages, 0, 10, true},
      {ctPicture, 0, 0, true},      {ctFilePicture, 0, 0, true},   {ctValue, 0, 0, true},
      {ctProgress, 0, 0, false},    {ctComment, 0, 0, true},       {ctButton, 40, 18, true},
      {ctBitButton, 40, 18, true},  {ctVirtCheckBox, 15, 15, false}, {ctRowCheckBox, 15, 15, false},
      {ctProgressPie, 20, 20, true}, {ctSummary, 0, 0, true},      {ctRangeIndicator, 0, 0, false},
      {ctXPProgress, 0, 0, false},  {ctInterface, 0, 0, true},     {ctScrollbar, 0, 0, true},
      {ctRadioButton, 14, 14, true}, {ctBalloon, 0, 0, true},      {ctShape, 18, 18, true},
      {ctRating, 90, 16, false},    {ctTriStateCheckBox, 15, 15, true}, {ctExpand, 0, 0, true},
  };
  // Keeps the table in step with the cell type enumeration: a new kind fails here until its row is
  // added.
  ASSERT_EQ(std::size(cases), size_t(kCellTypeCount));
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.type));
    TCellGraphic g;
    g.CellType = k.type;
    g.CellIndex = (18 << 16) | 40;  // button size
    g.CellAngle = 5;                // stars
    g.CellBoolean = true;           // images side by side
    // For a 64×22 cell, each kind reports the graphic's width and height and whether text is still
    // drawn beside it. The button sizes come from the packed CellIndex: 18 << 16 | 40 gives width
    // 40 in the low half and height 18 in the high half.
    const TGraphicLayout l = TGraphicPainter::Layout(g, look, &images, TGridCoord{64, 22}, TGridCoord{2, 2});
    EXPECT_EQ(l.W, k.w);
    EXPECT_EQ(l.H, k.h);
    EXPECT_EQ(l.ShowText, k.text);
  }
}

// A styled progress cell draws with the grid's default look: the level-0
// green pair below 70 %, the level-3 red pair at 100 %.
TEST(GridLook, StyledProgressCellsDrawWithTheDefaultLook) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  g.SetDefaultColWidth(120);
  g.SetDefaultRowHeight(24);
  g.SetBounds(0, 0, 400, 100);
  g.FocusCell(0, 2);
  // Both bars span 0 to 100; 40 lies below the 70 threshold named above, and 100 is the full bar.
  g.AddExProgress(1, 1, 0, 100);
  g.SetCells(1, 1, "40");
  g.AddExProgress(2, 1, 0, 100);
  g.SetCells(2, 1, "100");
  TBitmap bmp;
  g.PaintTo(bmp);
  const TRect a = g.CellRect(1, 1), b = g.CellRect(2, 1);
  // Colours are sampled 8 pixels in from the left on the cell's middle row, a point covered by the
  // filled part at both 40 % and 100 %.
  const int mid = (a.Top + a.Bottom) / 2;
  auto greenish = [](TColor c) { return GetGValue(c) > 0xC0 && GetRValue(c) < 0xF0 && GetBValue(c) < 0xF0; };
  auto reddish = [](TColor c) { return GetRValue(c) > 0xC0 && GetGValue(c) < 0xE0 && GetBValue(c) < 0xE0; };
  EXPECT_TRUE(greenish(bmp.Pixel(a.Left + 8, mid))) << std::hex << bmp.Pixel(a.Left + 8, mid);
  EXPECT_TRUE(reddish(bmp.Pixel(b.Left + 8, mid))) << std::hex << bmp.Pixel(b.Left + 8, mid);
  EXPECT_TRUE(g.ProgressAppearance.ShowPercentage() && g.ProgressAppearance.ShowGradient());
}

TEST(GridLook, DrawingASampleOfGraphicKinds) {
  TExStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(8);
  g.SetDefaultColWidth(110);
  g.SetBounds(0, 0, 460, 200);
  g.SetBorderStyle(bsNone);  // the picture's pixels are client pixels
  g.SetDefaultRowHeight(22);
  g.FocusCell(0, 7);
  // Ratings: 3.3 shows three full stars, 3.5 a half star over the fourth.
  g.AddRating(1, 1, 5, clRed, clSilver);
  g.SetCells(1, 1, "3.3");
  g.AddRating(1, 2, 5, clRed, clSilver);
  g.SetCells(1, 2, "3.5");
  g.AddButton(2, 3, 40, 16, "Go", haRight, vaTop);
  g.AddColorComment(3, 1, "note", clLime);
  // A value of 50 fills the left half with blue: a quarter-width point is blue and the
  // three-quarter point is not.
  g.AddProgressEx(2, 1, clBlue, clWhite, clWhite, clBlue);
  g.SetCells(2, 1, "50");
  g.AddShape(3, 3, csRectangle, clFuchsia, clBlack, haLeft, vaTop);
  TBitmap bmp;
  g.PaintTo(bmp);
  auto redIn = [&](int col, int row, int star) {
    const TRect r = g.CellRect(col, row);
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left + 2 + 18 * star; x < r.Left + 2 + 18 * star + 17; ++x) n += bmp.Pixel(x, y) == clRed;
    return n;
  };
  // For 3.3, star 2 (the third) has red and star 3 none. For 3.5, star 3 is partly red, less than
  // the full star 2, and star 4 has none.
  EXPECT_GT(redIn(1, 1, 2), 0);
  EXPECT_EQ(redIn(1, 1, 3), 0);
  EXPECT_GT(redIn(1, 2, 3), 0);
  EXPECT_LT(redIn(1, 2, 3), redIn(1, 2, 2));
  EXPECT_EQ(redIn(1, 2, 4), 0);
  // The button's offset in its cell is kept for the mouse.
  const TCellGraphic* b = g.GetCellGraphic(2, 3);
  // The button's placement is stored in CellValue, horizontal offset in the low 16 bits and
  // vertical in the high 16 bits. For a 110-pixel cell the right-aligned 40-pixel button sits at
  // 110 − 43 = 67.
  const int off = int(b->CellValue);
  const TRect br = g.CellRect(2, 3);
  EXPECT_EQ(off & 0xFFFF, br.Width() - 43);  // right-aligned in the inset cell
  EXPECT_EQ(off >> 16, 3);
  // The comment's corner triangle in its own colour.
  const TRect cr = g.CellRect(3, 1);
  // The comment marker is drawn in the cell's top-right corner in the colour given to
  // AddColorComment.
  EXPECT_EQ(bmp.Pixel(cr.Right - 4, cr.Top + 2), clLime);
  // Half the progress bar is blue.
  const TRect pr = g.CellRect(2, 1);
  EXPECT_EQ(bmp.Pixel(pr.Left + pr.Width() / 4, (pr.Top + pr.Bottom) / 2), clBlue);
  EXPECT_NE(bmp.Pixel(pr.Right - pr.Width() / 4, (pr.Top + pr.Bottom) / 2), clBlue);
  // The shape fills with its colour.
  const TRect sr = g.CellRect(3, 3);
  EXPECT_EQ(bmp.Pixel(sr.Left + 8, (sr.Top + sr.Bottom) / 2), clFuchsia);
}

TEST(GridLook, CellTextSizePlainMultiLineAndTurned) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  TCanvas cv;
  cv.Font = g.Font;
  g.SetCells(1, 1, "Hello");
  // A single-line cell measures its text width and the height of "gh" in the grid's font.
  TSize s = g.GetCellTextSize(1, 1);
  EXPECT_EQ(s.cx, cv.TextWidth("Hello"));
  EXPECT_EQ(s.cy, cv.TextHeight("gh"));
  g.SetMultilinecells(true);
  g.SetCells(1, 2, "a\r\nlonger line");
  s = g.GetCellTextSize(1, 2);
  EXPECT_EQ(s.cx, cv.TextWidth("longer line"));
  // With multi-line cells, the width is the longest line and the height is one "gh" height per
  // line.
  EXPECT_EQ(s.cy, 2 * cv.TextHeight("gh"));
  // Turned text: the bounding box of the turned size plus 12.
  g.AddRotated(2, 1, 90, "Title");
  const int w = cv.TextWidth("Title"), h = cv.TextHeight("gh");
  s = g.GetCellTextSize(2, 1);
  EXPECT_EQ(s.cx, h + 12);
  EXPECT_EQ(s.cy, w + 12);
  g.SetRotated(2, 1, 45);
  s = g.GetCellTextSize(2, 1);
  // At 45 degrees the bounding box of a w×h text is (w + h)·√0.5 on each side, truncated. For
  // example, w = 30 and h = 16 give 46 × 0.7071 = 32.5, so 32 + 12 = 44.
  const int d = int((w + h) * std::sqrt(0.5));
  EXPECT_EQ(s.cx, d + 12);
  EXPECT_EQ(s.cy, d + 12);
}

TEST(GridLook, HooksOfSavingDeletingAndBalloons) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(2);
  g.SetCells(1, 1, "x");
  // With a single normal row, the row count stays 2 and only the cell text is cleared.
  g.AutoDeleteRow(1);  // the only normal row is emptied, not removed
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.Cells(1, 1), "");
  g.AddCheckBox(2, 1, true, false);
  // A check box cell with no text saves as "Y"; once the cell has text, that text is saved
  // instead.
  EXPECT_EQ(g.DoSaveCell(2, 1), "Y");
  g.SetCells(2, 1, "kept");
  EXPECT_EQ(g.DoSaveCell(2, 1), "kept");
  std::string title, text;
  int icon = 0;
  g.SetCells(1, 1, std::string(3000, 'a'));
  // Per the expectations, a 3000-character text is cut to 2048 characters, the last three being
  // "...", with title " " and icon 1.
  ASSERT_TRUE(g.CellBalloon(1, 1, title, text, icon));
  EXPECT_EQ(text.size(), 2048u);
  EXPECT_EQ(text.substr(2045), "...");
  EXPECT_EQ(title, " ");
  EXPECT_EQ(icon, 1);
  g.SetCells(1, 1, "\r\n\r\nthird");
  g.OnCellBalloon = [](TObject*, int, int, std::string& t, std::string&, int&) { t = std::string(120, 't'); };
  // Per the expectations, the leading empty lines are dropped from the text, and the event's
  // 120-character title is cut to 97 characters plus "...", 100 in all.
  g.CellBalloon(1, 1, title, text, icon);
  EXPECT_EQ(text, "third");
  EXPECT_EQ(title, std::string(97, 't') + "...");
  // The grid keeps its own synchronisation settings.
  TSyncGrid sync(nullptr);
  sync.SetScrollVertical(true);
  // The grid copies the settings into its own object: the value reads back true, but the address
  // differs from sync.
  g.SetSyncGrid(sync);
  EXPECT_TRUE(g.SyncGrid().ScrollVertical());
  EXPECT_NE(&g.SyncGrid(), &sync);
}
