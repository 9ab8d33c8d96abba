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
