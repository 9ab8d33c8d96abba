/*
 * Tests the grid's floating footer, a panel under the rows that, while visible, hides the grid's
 * last row and shows it as a footer row instead. FooterGrid builds a 6x6 grid with two fixed
 * columns and numbers in column 2, and Show sets a height before making the footer visible. The
 * tests follow how visibility and style drive FixedFooters and LastRowHidden, how column
 * calculations fill the footer row and follow edits, how templates are filled, what the panel
 * paints, which column the mouse is over, and what Assign copies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

// Two fixed columns, numbers in column 2, the last row the footer row.
struct FooterGrid {
  // Declared before g, so the grid exists when g binds to it, since members initialise in
  // declaration order.
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  FooterGrid() {
    g.SetColCount(6);
    g.SetRowCount(6);
    g.SetFixedCols(2);
    g.SetDefaultColWidth(60);
    // Six 60-pixel columns make 360 pixels, wider than the 300-pixel bounds.
    g.SetBounds(0, 0, 300, 200);
    // Rows 1 to 4 get 10, 20, 30 and 40 in column 2, summing to 100; row 5 is the one the footer
    // takes over.
    for (int r = 1; r < 5; ++r) {
      g.SetCells(2, r, std::to_string(r * 10));
      g.SetCells(3, r, "name" + std::to_string(r));
    }
  }
  void Show() {
    g.FloatingFooter.SetHeight(22);
    g.FloatingFooter.SetVisible(true);
  }
};

}  // namespace

TEST(FloatingFooter, VisibilityDrivesThePanelTheFixedFootersAndTheLastRow) {
  FooterGrid t;
  TExStringGrid& g = t.g;
  EXPECT_FALSE(g.FloatingFooter.Visible);
  EXPECT_EQ(g.FixedFooters(), 0);
  EXPECT_FALSE(g.LastRowHidden());
  t.Show();
  TFooterPanel* p = g.FloatingFooter.Panel();
  ASSERT_NE(p, nullptr);
  // The panel is one pixel lower than the 22 set in Show.
  EXPECT_EQ(p->Height(), 21);
  EXPECT_EQ(p->Top(), g.ClientHeight() - 21);
  EXPECT_EQ(p->Width(), g.ClientWidth());
  EXPECT_TRUE(p->Visible());
  EXPECT_EQ(g.FixedFooters(), 1);
  EXPECT_TRUE(g.LastRowHidden());
  // Another style lets the grid draw its last row; FixedFooters waits for Visible.
  g.FloatingFooter.SetFooterStyle(fsColumnPreview);
  EXPECT_FALSE(g.LastRowHidden());
  EXPECT_EQ(g.FixedFooters(), 1);
  g.FloatingFooter.SetVisible(true);
  // Setting Visible again recomputes FixedFooters for the new style.
  EXPECT_EQ(g.FixedFooters(), 0);
  g.FloatingFooter.SetVisible(false);
  EXPECT_FALSE(p->Visible());
  EXPECT_EQ(p->Height(), 0);
  // The panel follows the shown grid's size.
  g.FloatingFooter.SetVisible(true);
  ShowFocused(g);
  g.SetBounds(0, 0, 320, 260);
  EXPECT_EQ(p->Top(), g.ClientHeight() - 21);
}

TEST(FloatingFooter, ColumnSumsFollowTheCellsOnceTheFooterShows) {
  FooterGrid t;
  TExStringGrid& g = t.g;
  g.FloatingFooter.SetColumnCalc(2, acSUM);
  EXPECT_EQ(g.FloatingFooter.ColumnCalc(2), acSUM);
  EXPECT_EQ(g.FloatingFooter.ColumnCalc(3), acNONE);
  EXPECT_EQ(g.Cells(2, 5), "");
  t.Show();
  g.CalcFooter(-1);
  EXPECT_EQ(g.Floats(2, 5), 100.0);
  g.FloatingFooter.SetColumnCalc(3, acCOUNT);
  EXPECT_EQ(g.Cells(3, 5), "4");
  // An edit by the user updates the sum.
  g.SetOptions(g.Options() + goEditing);
  ShowFocused(g);
  // F2 opens the editor on 10, two backspaces clear it and 5 replaces it, so the sum becomes 100 -
  // 10 + 5 = 95.
  ClickCell(g, 2, 1);
  SimKey(&g, VK_F2);
  SimKey(&g, VK_BACK, 0, U'\b');
  SimKey(&g, VK_BACK, 0, U'\b');
  SimType(&g, "5");
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(2, 1), "5");
  EXPECT_EQ(g.Floats(2, 5), 95.0);
  // The footer row is never entered from the keyboard.
  for (int i = 0; i < 8; ++i) SimKey(&g, VK_DOWN);
  // Row 4 is the last one reachable, because row 5 belongs to the footer.
  EXPECT_EQ(g.Row(), 4);
}

TEST(FloatingFooter, TemplatePlaceholdersTakeTheCurrentRowsTexts) {
  // Gives <c> for column c, so each result shows which columns its placeholders named.
  auto cell = [](int c) { return "<" + std::to_string(c) + ">"; };
  struct Case {
    const char* tmpl;
    const char* shown;
  };
  const Case cases[] = {
      {"Name: <#3>!", "Name: <3>!"},
      {"<#3><#2>", "<3><2>"},
      {"a<#x>b", "ab"},  // not a number: removed
      {"a<#3", "a<#3"},  // no closing ">": the rest as it is
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(TFloatingFooter::FillTemplate(c.tmpl, cell), c.shown) << c.tmpl;
}

TEST(FloatingFooter, PaintsItsStripUnderTheRows) {
  FooterGrid t;
  TExStringGrid& g = t.g;
  t.Show();
  TFooterPanel* p = g.FloatingFooter.Panel();
  g.FloatingFooter.SetColor(0x00FF00);
  g.SetColor(0x0000FF);
  TBitmap bmp;
  p->PaintTo(bmp);
  const int W = p->PaintedWidth();
  EXPECT_EQ(W, 6 * 60);
  // x = 270 lies in column 4, which spans 240 to 299.
  EXPECT_EQ(bmp.Pixel(4 * 60 + 30, 10), TColor(0x00FF00));  // an empty footer cell
  // Scrolled, the strip is narrower and the grid's colour fills the rest.
  g.SetLeftCol(4);
  // Left column 4 leaves the two fixed columns plus columns 4 and 5: 4 * 60 = 240 pixels.
  EXPECT_EQ(p->PaintedWidth(), 4 * 60);
  p->PaintTo(bmp);
  // x = 250 lies past the 240-pixel strip.
  EXPECT_EQ(bmp.Pixel(4 * 60 + 10, 10), TColor(0x0000FF));
  // A border line along the top.
  g.FloatingFooter.SetBorderColor(0xFF0000);
  p->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(30, 0), TColor(0xFF0000));
  // The application paints the whole strip.
  int column = -1;
  g.OnPaintFooter = [&](TObject* Sender, int AColumn, TCanvas& Canvas, const TRect& R) {
    EXPECT_EQ(Sender, p);
    column = AColumn;
    Canvas.Brush.Color = 0x123456;
    Canvas.FillRect(R);
  };
  g.FloatingFooter.SetColumn(3);
  g.FloatingFooter.SetFooterStyle(fsCustomPaint);
  g.FloatingFooter.SetBorderColor(clNone);
  p->PaintTo(bmp);
  EXPECT_EQ(column, 3);
  // A pixel near the panel's right edge carries the colour the handler filled.
  EXPECT_EQ(bmp.Pixel(p->Width() - 2, 10), TColor(0x123456));
}

TEST(FloatingFooter, HintsAndClicksNameTheColumnUnderTheMouse) {
  FooterGrid t;
  TExStringGrid& g = t.g;
  t.Show();
  ShowFocused(g);
  TFooterPanel* p = g.FloatingFooter.Panel();
  g.SetLeftCol(3);
  // Fixed columns stay at 0 to 119 while scrolled, so x = 70 is column 1; scrolled to column 3, x
  // = 125 falls in column 3 at 120 to 179.
  EXPECT_EQ(p->ColumnAt(70), 1);  // the second fixed column, also while scrolled
  EXPECT_EQ(p->ColumnAt(125), 3);
  EXPECT_EQ(p->ColumnAt(p->PaintedWidth() + 5), -1);
  std::vector<std::string> hints;
  g.OnGridHint = [&](TObject*, int ARow, int ACol, std::string& Hint) {
    hints.push_back(std::to_string(ARow) + ":" + std::to_string(ACol));
    Hint = "sum";
  };
  g.FloatingFooter.SetShowHint(true);
  SimMouseMove(p, 70, 5);
  SimMouseMove(p, 75, 5);
  SimMouseMove(p, 130, 5);
  // The moves to 70 and 75 stay in column 1 and ask once, while 130 moves to column 3; each
  // reports row 5, the footer row.
  EXPECT_EQ(hints, (std::vector<std::string>{"5:1", "5:3"}));
  EXPECT_EQ(p->LastHintX(), 3);
  EXPECT_EQ(p->Hint(), "sum");
  std::vector<std::string> clicks;
  g.OnClickCell = [&](TObject*, int ARow, int ACol) {
    clicks.push_back(std::to_string(ARow) + ":" + std::to_string(ACol));
  };
  SimClick(p, 10, 5);
  // x = 10 is in fixed column 0.
  EXPECT_EQ(clicks, (std::vector<std::string>{"5:0"}));
}

TEST(FloatingFooter, AssignCopiesTheLookButNotHeightOrBorder) {
  FooterGrid a, b;
  a.g.FloatingFooter.SetHeight(30);
  a.g.FloatingFooter.SetBorderColor(0xFF);
  a.g.FloatingFooter.SetColor(0x00AA00);
  a.g.FloatingFooter.SetCustomTemplate("<#2>");
  a.g.FloatingFooter.SetFooterStyle(fsCustomPreview);
  a.g.FloatingFooter.SetVisible(true);
  b.g.FloatingFooter.Assign(a.g.FloatingFooter);
  EXPECT_TRUE(b.g.FloatingFooter.Visible);
  EXPECT_EQ(b.g.FloatingFooter.Color, TColor(0x00AA00));
  EXPECT_EQ(b.g.FloatingFooter.CustomTemplate, "<#2>");
  EXPECT_EQ(b.g.FloatingFooter.FooterStyle, fsCustomPreview);
  // b keeps its own height rather than a's 30, its border stays clNone, and the copied Visible
  // adds no fixed footer on b.
  EXPECT_EQ(b.g.FloatingFooter.Height, 22);
  EXPECT_EQ(b.g.FloatingFooter.BorderColor, clNone);
  EXPECT_EQ(b.g.FixedFooters(), 0);
}
