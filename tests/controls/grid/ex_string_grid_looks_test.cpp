/*
 * Checks how TExStringGrid's SetLook applies a named look. Each look overwrites its own colour
 * set, and it also resets the selection style, grid line colour, scroll type and border, whatever
 * custom values were set before. Other tests check four more things: reapplying the stored look or
 * choosing glCustom leaves hand-set colours alone, and while loading only the gradients are
 * cleared until Loaded applies the full look. ControlLook's fixed-gradient setters feed the
 * painted suite gradients, and each look has a name and a caption. A single border draws a
 * two-pixel frame outside the cells, and mouse hits take that frame off.
 */
#include <gtest/gtest.h>

#include <memory>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/input_sim.h"

namespace {

// The values one look is expected to write. from and to are the suite gradient's first and second
// colours, and footer and footerTo are the search footer's two colours.
struct Colors {
  TColor fixed, from, to, active, selection, selectionText, footer, footerTo;
  TGridSelectionStyle style;
};

TEST(GridLooks, EachLookWritesItsColourSet) {
  // face is clBtnFace resolved to RGB. The table uses it where the grid stores a resolved colour
  // instead of the system colour constant, as SuiteGradientFrom does after glStandard.
  const TColor face = ColorToRGB(clBtnFace);
  // Standard, Soft and Classic share this one set. The later looks differ in fixed colour,
  // gradients, active cell, selection and footer.
  const Colors plain{clBtnFace,       face,      clNone,    clGray,   clHighlight,
                     clHighlightText, clBtnFace, clBtnFace, ssDefault};
  struct Case {
    TGridLook look;
    Colors c;
  } cases[] = {
      {glStandard, plain},
      {glSoft, plain},
      {glClassic, plain},
      {glListView,
       {clRed, clWhite, face, clGray, clHighlight, clHighlightText, clBtnFace, clBtnFace, ssDefault}},
      {glXP, {clRed, clWhite, face, 0xEACAB6, 0xEACAB6, clBlack, clWhite, face, ssDefault}},
      {glSuite, {clRed, clWhite, clSilver, 0xEACAB6, 0xEACAB6, clBlack, clWhite, face, ssDefault}},
  };
  for (const Case& k : cases) {
    auto grid = std::make_unique<TExStringGrid>();
    TExStringGrid& g = *grid;
    // Each grid first goes to glCustom and gets colours, a scroll type and a border colour that no
    // look writes. A passing assertion then shows that SetLook overwrote the value, not that a
    // default survived.
    g.SetLook(glCustom);
    g.SetFixedColor(clRed);
    g.SetActiveCellColor(clGreen);
    g.SetSelectionColor(clGreen);
    g.SetSelectionTextColor(clNavy);
    g.SearchFooter().SetColor(clGreen);
    g.SearchFooter().SetColorTo(clGreen);
    g.SetGridLineColor(clRed);
    g.SetScrollType(ssMetro);
    g.SetBorderColor(0);
    g.SetLook(k.look);
    std::string name;
    // The look's name goes into the trace, so a failed expectation shows which row of the table
    // broke.
    TExStringGrid::LookToString(k.look, name);
    SCOPED_TRACE(name);
    EXPECT_EQ(g.Look(), k.look);
    EXPECT_EQ(g.FixedColor(), k.c.fixed);
    EXPECT_EQ(g.SuiteGradientFrom(), k.c.from);
    EXPECT_EQ(g.SuiteGradientTo(), k.c.to);
    // No look in the table sets a mirror gradient, so both mirror colours stay clNone for every
    // case.
    EXPECT_EQ(g.SuiteGradientMirrorFrom(), clNone);
    EXPECT_EQ(g.SuiteGradientMirrorTo(), clNone);
    EXPECT_EQ(g.ActiveCellColor(), k.c.active);
    EXPECT_EQ(g.SelectionColor(), k.c.selection);
    EXPECT_EQ(g.SelectionTextColor(), k.c.selectionText);
    EXPECT_EQ(g.SearchFooter().Color(), k.c.footer);
    EXPECT_EQ(g.SearchFooter().ColorTo(), k.c.footerTo);
    EXPECT_EQ(g.SelectionStyle(), k.c.style);
    // These four values are the same for every look in the table. The grid line ends up silver
    // even though it was set to red before.
    EXPECT_EQ(g.GridLineColor(), TColor(clSilver));
    EXPECT_EQ(g.ScrollType(), ssNormalScroll);
    EXPECT_EQ(g.BorderStyle(), bsSingle);
    EXPECT_EQ(g.BorderColor(), TColor(0xB99D7F));
  }
}

TEST(GridLooks, SuiteAndXPSetTheFixedCellsHoverAndPressedGradients) {
  auto grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  // Beyond the base colours, glSuite fills the hover and pressed gradients with their mirror
  // halves, sets ControlLook's fixed gradient end to silver and switches the grid style to
  // tsWindowsXP.
  g.SetLook(glSuite);
  EXPECT_EQ(g.SuiteGradientHoverFrom(), TColor(0xCFD0D1));
  EXPECT_EQ(g.SuiteGradientHoverTo(), TColor(0xBEC6C8));
  EXPECT_EQ(g.SuiteGradientHoverMirrorFrom(), TColor(0xBEC6C8));
  EXPECT_EQ(g.SuiteGradientHoverMirrorTo(), TColor(0xABBCBF));
  EXPECT_EQ(g.SuiteGradientDownFrom(), TColor(0x868788));
  EXPECT_EQ(g.SuiteGradientDownTo(), TColor(0x737C7E));
  EXPECT_EQ(g.SuiteGradientDownMirrorFrom(), TColor(0x737C7E));
  EXPECT_EQ(g.SuiteGradientDownMirrorTo(), TColor(0x627376));
  EXPECT_EQ(g.ControlLook.FixedGradientTo(), clSilver);
  EXPECT_EQ(g.Style(), tsWindowsXP);
}

TEST(GridLooks, SameLookChangesNothingAndCustomKeepsTheColours) {
  auto grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  // A new grid already stores glXP, so this SetLook leaves the border colour 1 in place. A
  // different look would reset it to the fixed border colour.
  g.SetBorderColor(1);
  g.SetLook(glXP);  // the stored look already
  EXPECT_EQ(g.BorderColor(), 1);

  g.SetSuiteGradientFrom(clRed);
  g.SetSelectionColor(clLime);
  g.SetScrollType(ssMetro);
  // glCustom keeps the suite gradient and selection colour set by hand. Yet it still resets the
  // scroll type to ssNormalScroll and the border colour, as the named looks do.
  g.SetLook(glCustom);
  EXPECT_EQ(g.SuiteGradientFrom(), clRed);
  EXPECT_EQ(g.SelectionColor(), clLime);
  EXPECT_EQ(g.ScrollType(), ssNormalScroll);
  EXPECT_EQ(g.BorderColor(), TColor(0xB99D7F));
}

TEST(GridLooks, WhileLoadingOnlyTheGradientsAreClearedAndTheSuiteLookIsAppliedAfter) {
  auto grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  g.SetLook(glCustom);
  g.SetFixedColor(clRed);
  g.SetGridLineColor(clRed);
  g.SetSelectionStyle(ssWin7);
  // With Loading set, SetLook(glXP) clears only the suite and ControlLook fixed gradients and
  // resets the selection style. The fixed colour and grid line colour keep their custom red.
  g.SetLoading(true);
  g.SetLook(glXP);
  EXPECT_EQ(g.SuiteGradientFrom(), clNone);
  EXPECT_EQ(g.SuiteGradientTo(), clNone);
  EXPECT_EQ(g.ControlLook.FixedGradientFrom(), clNone);
  EXPECT_EQ(g.SelectionStyle(), ssDefault);
  EXPECT_EQ(g.FixedColor(), clRed);
  EXPECT_EQ(g.GridLineColor(), clRed);

  g.SetLook(glSuite);
  // The look set during loading takes full effect only after Loading is cleared and Loaded runs.
  // That is when glSuite's white-to-silver gradient appears.
  g.SetLoading(false);
  g.Loaded();
  EXPECT_EQ(g.SuiteGradientFrom(), clWhite);
  EXPECT_EQ(g.SuiteGradientTo(), clSilver);
}

TEST(GridLooks, FixedGradientSettersReachThePaintedColours) {
  auto grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  // A fixed-gradient colour set on ControlLook is copied to the suite gradient in its RGB form,
  // which is why the expectation resolves clBtnFace.
  g.ControlLook.SetFixedGradientFrom(clBtnFace);
  EXPECT_EQ(g.SuiteGradientFrom(), ColorToRGB(clBtnFace));
  g.ControlLook.SetFixedGradientFrom(clNone);  // no colour is not passed on
  EXPECT_EQ(g.SuiteGradientFrom(), ColorToRGB(clBtnFace));
  EXPECT_EQ(g.ControlLook.FixedGradientFrom(), clNone);
  g.ControlLook.SetFixedGradientMirrorTo(clRed);
  EXPECT_EQ(g.SuiteGradientMirrorTo(), clRed);
  g.ControlLook.SetFixedGradientMirrorTo(clNone);  // mirrors always are
  EXPECT_EQ(g.SuiteGradientMirrorTo(), clNone);
}

TEST(GridLooks, TextForms) {
  const char* names[] = {"glStandard", "glSoft",  "glClassic", "glSuite",     "glXP",
                         "glListView", "glVista", "glWin7",    "glOffice2007"};
  const char* captions[] = {"Standard", "Soft",          "Classic",   "Suite",     "Windows XP",
                            "ListView", "Windows Vista", "Windows 7", "Office2007"};
  // The looks from 0 up to glOffice2007 index both tables in order. glCustom has no text form, and
  // both lookups leave the output string untouched for it.
  for (int i = 0; i <= glOffice2007; ++i) {
    std::string n, c;
    TExStringGrid::LookToString(TGridLook(i), n);
    TExStringGrid::LookToCaption(TGridLook(i), c);
    EXPECT_EQ(n, names[i]);
    EXPECT_EQ(c, captions[i]);
  }
  std::string kept = "as it was";
  TExStringGrid::LookToString(glCustom, kept);
  TExStringGrid::LookToCaption(glCustom, kept);
  EXPECT_EQ(kept, "as it was");
}

}  // namespace

// For each look, the test checks the outermost frame pixel and the one inside it against the
// border colour. With XP or Soft and fitted cells, the outer pixel shows the parent's colour and
// the inner one is the border. Office2007 without fitting paints the outer pixel instead. Flat, or
// glStandard, paints neither in the border colour.
TEST(GridLooks, TheBorderIsPaintedInTheFrameOutsideTheCells) {
  const TColor parent = clLime;
  struct Case {
    TGridLook look;
    bool fit, flat;
    TColor outer, inner;  // the frame's pixels 0 and 1 from the edge; clNone: not the border colour
  };
  for (const Case& k : {Case{glXP, true, false, parent, clRed}, Case{glOffice2007, false, false, clRed, clNone},
                        Case{glSoft, true, false, parent, clRed}, Case{glXP, true, true, clNone, clNone},
                        Case{glStandard, true, false, clNone, clNone}}) {
    SCOPED_TRACE(int(k.look));
    TCustomControl host;
    host.SetColor(parent);
    auto* g = new TExStringGrid(&host);
    g->SetLook(k.look);
    g->FitCellsInGrid = k.fit;
    g->SetFlat(k.flat);
    g->SetBorderColor(clRed);
    g->SetBounds(0, 0, 200, 100);
    g->SetColCount(2);
    g->SetRowCount(2);
    // Two pixels on each side are the frame; the cells start inside it.
    EXPECT_EQ(g->ClientOrigin(), (TPoint{2, 2}));
    // A 200-pixel-wide control minus two frame pixels on each side leaves a 196-pixel client
    // width.
    EXPECT_EQ(g->ClientWidth(), 196);
    TBitmap b;
    g->PaintTo(b);
    auto check = [&](int x, int y, TColor want) {
      if (want == clNone) EXPECT_NE(b.Pixel(x, y), clRed) << x << "," << y;
      else EXPECT_EQ(b.Pixel(x, y), want) << x << "," << y;
    };
    // These are points on the outermost pixel of the left, right, top and bottom edges, at
    // mid-height or mid-width.
    for (const TPoint p : {TPoint{0, 50}, TPoint{199, 50}, TPoint{100, 0}, TPoint{100, 99}}) check(p.X, p.Y, k.outer);
    for (const TPoint p : {TPoint{1, 50}, TPoint{198, 50}, TPoint{100, 1}, TPoint{100, 98}}) check(p.X, p.Y, k.inner);
  }
  // A click one pixel inside a cell lands in it, the frame taken off.
  TExStringGrid g;
  g.SetBounds(0, 0, 300, 100);
  g.SetColCount(3);
  g.SetRowCount(3);
  g.SetVisible(true);
  SimActivate(&g);
  // CellRect is in client coordinates, so adding ClientOrigin turns it into control coordinates.
  // Col and Row read 2 only if the hit test takes the two-pixel frame off again.
  const TRect rc = g.CellRect(2, 2);
  const TPoint o = g.ClientOrigin();
  SimClick(&g, o.X + rc.Left + 1, o.Y + rc.Top + 1);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 2);
  // Without a border the cells fill the control.
  g.SetBorderStyle(bsNone);
  EXPECT_EQ(g.ClientOrigin(), (TPoint{0, 0}));
  EXPECT_EQ(g.ClientWidth(), 300);
}
