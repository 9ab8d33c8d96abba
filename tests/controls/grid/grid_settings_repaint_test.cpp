#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

struct Setting {
  const char* name;
  std::function<void(TExStringGrid&)> set;
};

}  // namespace

// A look setting that really changes repaints the shown grid, whether it is a
// property of the grid or of one of its settings objects; setting the same
// value again paints nothing.
TEST(GridSettingsRepaint, ALookSettingThatChangesRepaintsAndTheSameValueDoesNot) {
  auto grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  ShowFocused(g);
  int painted = 0;
  g.OnPainted = [&](TObject*) { ++painted; };
  const std::vector<Setting> settings = {
      {"Grouping.HeaderColor", [](TExStringGrid& x) { x.Grouping().SetHeaderColor(clRed); }},
      {"Grouping.SummaryLine", [](TExStringGrid& x) { x.Grouping().SetSummaryLine(true); }},
      {"CellNode.Color", [](TExStringGrid& x) { x.CellNode().SetColor(clBlue); }},
      {"Bands.Print", [](TExStringGrid& x) { x.Bands().SetPrint(true); }},
      {"MouseActions.RowSelect", [](TExStringGrid& x) { x.MouseActions().SetRowSelect(true); }},
      {"MouseActions.DisjunctRowSelect",
       [](TExStringGrid& x) { x.MouseActions().SetDisjunctRowSelect(true); }},
      {"SelectionRectangleColor", [](TExStringGrid& x) { x.SetSelectionRectangleColor(clRed); }},
      {"NoDefaultDraw", [](TExStringGrid& x) { x.SetNoDefaultDraw(true); }},
      {"NoImageAndText", [](TExStringGrid& x) { x.SetNoImageAndText(true); }},
      {"EnableBlink", [](TExStringGrid& x) { x.SetEnableBlink(true); }},
      {"EnableHTML", [](TExStringGrid& x) { x.SetEnableHTML(false); }},
      {"UseDisabledFont", [](TExStringGrid& x) { x.SetUseDisabledFont(false); }},
      {"XYOffsetTopLeftOnly", [](TExStringGrid& x) { x.SetXYOffsetTopLeftOnly(true); }},
      {"SelectionRectangle", [](TExStringGrid& x) { x.SetSelectionRectangle(true); }},
      {"EnhTextSize", [](TExStringGrid& x) { x.SetEnhTextSize(true); }},
      {"ShowNullDates", [](TExStringGrid& x) { x.SetShowNullDates(false); }},
      {"FixedAsButtons", [](TExStringGrid& x) { x.SetFixedAsButtons(true); }},
      {"VAlignment", [](TExStringGrid& x) { x.SetVAlignment(vtaCenter); }},
      {"XYOffset",
       [](TExStringGrid& x) {
         x.SetXYOffset({4, 5});
       }},
      {"Multilinecells", [](TExStringGrid& x) { x.SetMultilinecells(true); }},
      {"FloatFormat", [](TExStringGrid& x) { x.SetFloatFormat("%.3f"); }},
      {"ProgressAppearance.Steps", [](TExStringGrid& x) { x.ProgressAppearance.SetSteps(5); }},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    ProcessEvents();
    painted = 0;
    s.set(g);
    ProcessEvents();
    EXPECT_EQ(painted, 1);
    s.set(g);
    ProcessEvents();
    EXPECT_EQ(painted, 1);
  }
}

// Assigning a progress look copies every value but the grid's repaint and tells it once.
TEST(GridSettingsRepaint, AssigningAProgressLookCopiesItAndRepaintsOnce) {
  auto grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  ShowFocused(g);
  int painted = 0;
  g.OnPainted = [&](TObject*) { ++painted; };
  TGridProgressAppearance p;
  int told = 0;
  p.OnChange = [&](TObject*) { ++told; };
  p.SetStacked(true);
  p.SetLevel1Perc(40);
  p.SetStyle(psClassic);
  EXPECT_EQ(told, 3);
  ProcessEvents();
  painted = 0;
  g.SetProgressAppearance(p);
  ProcessEvents();
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(g.ProgressAppearance.Stacked());
  EXPECT_EQ(g.ProgressAppearance.Level1Perc(), 40);
  EXPECT_EQ(g.ProgressAppearance.Style(), psClassic);
  EXPECT_EQ(g.ProgressAppearance.Values().Level1Perc, 40);
  // The grid's own handler stays: a later change repaints it, not the source's.
  g.ProgressAppearance.SetLevel2Perc(95);
  ProcessEvents();
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(told, 3);
}

// The row indicator repaints the first cell of the current row only.
TEST(GridSettingsRepaint, ARowIndicatorRepaintsTheCurrentRowsFirstCell) {
  auto grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  g.SetRow(3);
  ShowFocused(g);
  std::vector<std::string> drawn;
  g.OnCustomCellDraw = [&](TObject*, TCanvas&, int c, int r, TGridDrawState, TRect, bool) {
    drawn.push_back(std::to_string(c) + "," + std::to_string(r));
  };
  ProcessEvents();
  drawn.clear();
  TBitmap mark;
  mark.SetSize(8, 8);
  g.SetRowIndicator(mark);
  ProcessEvents();
  EXPECT_EQ(drawn, std::vector<std::string>{"0,3"});
  EXPECT_EQ(g.RowIndicator().Width(), 8);
}

// Every settings object tells its owner of a value that really changes, once;
// behaviour settings too, though the grid paints nothing for them.
TEST(GridSettingsRepaint, SettingsObjectsReportOnlyRealChanges) {
  TNavigation nav;
  TSyncGrid sync(nullptr);
  TFocusHelper focus(nullptr);
  TColumnSize size(nullptr);
  int changes = 0;
  auto count = [&](TObject*) { ++changes; };
  nav.OnChange = sync.OnChange = focus.OnChange = size.OnChange = count;
  nav.SetTabToNextAtEnd(true);
  nav.SetTabToNextAtEnd(true);
  nav.SetAdvanceAuto(true);
  sync.SetMoveRow(true);
  focus.SetEnabled(true);
  size.SetSection("grid");
  size.SetSection("grid");
  size.SetStretch(true);
  EXPECT_EQ(changes, 6);
  // Copies fire nothing.
  TNavigation other;
  other.OnChange = count;
  other.Assign(&nav);
  EXPECT_EQ(changes, 6);
  EXPECT_TRUE(other.TabToNextAtEnd());
}
