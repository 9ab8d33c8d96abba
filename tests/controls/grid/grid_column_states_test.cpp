/*
 * Tests how the grid saves and restores column widths, order and visibility. One form is a single
 * text whose count, widths, order and visibility fields are separated by '#'; the other is keys in
 * one section of an ini file, which leaves the other sections as they were. fourColumns gives each
 * column width 64 and a header h0 to h3 in row 0, so moves show in the cells.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/column_states.h"
#include "tests/support/temp_dir.h"

namespace {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void fourColumns(TExStringGrid& g) {
  g.SetColCount(4);
  for (int c = 0; c < 4; ++c) {
    g.SetColWidths(c, 64);
    g.SetCells(c, 0, "h" + std::to_string(c));
  }
}

}  // namespace

TEST(GridColumnStates, TextFormOutAndIn) {
  TExStringGrid g;
  fourColumns(g);
  EXPECT_EQ(g.ColumnStatesToString(), "4#64,64,64,64#0,1,2,3#1,1,1,1");
  g.HideColumn(2);
  // A hidden column is reported with the default width and visibility 0.
  EXPECT_EQ(g.ColumnStatesToString(), "4#64,64,64," + std::to_string(g.DefaultColWidth()) + "#0,1,2,3#1,1,0,1");

  TExStringGrid h;
  fourColumns(h);
  // A text that does not parse leaves the grid as it was.
  h.StringToColumnStates("abc");
  EXPECT_EQ(h.ColCount(), 4);
  // Loading with one hidden column leaves three visible columns.
  h.StringToColumnStates("4#30,40,50,60#0,1,2,3#1,1,0,1");
  EXPECT_EQ(h.ColCount(), 3);
  EXPECT_TRUE(h.IsHiddenColumn(2));
  EXPECT_EQ(h.ColWidths(0), 30);
  EXPECT_EQ(h.ColWidths(2), 50);

  TExStringGrid m;
  fourColumns(m);
  // Order 1,0,2,3 swaps the first two columns, headers included, and the same order is written
  // back.
  m.StringToColumnStates("4#64,64,64,64#1,0,2,3#1,1,1,1");
  EXPECT_EQ(m.Cells(0, 0), "h1");
  EXPECT_EQ(m.Cells(1, 0), "h0");
  EXPECT_EQ(m.ColumnStatesToString(), "4#64,64,64,64#1,0,2,3#1,1,1,1");

  // Four fields with a non-numeric count throw, where "abc" was simply ignored.
  EXPECT_THROW(m.StringToColumnStates("x#1#2#3"), std::invalid_argument);
}

TEST(GridColumnStates, WidthsAndOrderInAnIniFileKeepOtherSections) {
  TempDir dir;
  const auto ini = dir / "grid.ini";
  {
    std::ofstream f(ini);
    f << "[Other]\nName=kept\n";
  }
  TExStringGrid g;
  fourColumns(g);
  EXPECT_FALSE(g.SaveColSizes());  // no key yet: nothing written
  g.ColumnSize().SetLocation(clIniFile);
  g.ColumnSize().SetKey(ini.string());
  g.ColumnSize().SetSection("Grid1");
  g.SetColWidths(1, 99);
  EXPECT_TRUE(g.SaveColSizes());
  EXPECT_TRUE(g.SaveColPositions());  // never moved: no Pos values
  std::string text = readFile(ini);
  EXPECT_NE(text.find("[Other]"), std::string::npos);
  EXPECT_NE(text.find("Name=kept"), std::string::npos);
  EXPECT_NE(text.find("[Grid1]"), std::string::npos);
  EXPECT_NE(text.find("Col1=99"), std::string::npos);
  EXPECT_EQ(text.find("Pos0"), std::string::npos);

  // Swapping columns 0 and 1 stores each column's new position.
  g.MoveColumn(0, 1);
  EXPECT_TRUE(g.SaveColPositions());
  text = readFile(ini);
  EXPECT_NE(text.find("Pos0=1"), std::string::npos);
  EXPECT_NE(text.find("Pos1=0"), std::string::npos);

  TExStringGrid h;
  fourColumns(h);
  h.ColumnSize().SetLocation(clIniFile);
  h.ColumnSize().SetKey(ini.string());
  h.ColumnSize().SetSection("Grid1");
  h.LoadColSizes();
  EXPECT_EQ(h.ColWidths(1), 99);
  h.LoadColPositions();
  EXPECT_EQ(h.Cells(0, 0), "h1");
  EXPECT_EQ(h.Cells(1, 0), "h0");
  EXPECT_NE(readFile(ini).find("Name=kept"), std::string::npos);
}

TEST(GridColumnStates, LoadingWidthsFromAMissingIniFileCreatesIt) {
  TempDir dir;
  const auto ini = dir / "new.ini";
  TExStringGrid g;
  fourColumns(g);
  g.SetColWidths(2, 77);
  g.ColumnSize().SetLocation(clIniFile);
  g.ColumnSize().SetKey(ini.string());
  g.ColumnSize().SetSection("Grid1");
  // Loading from a missing file creates it empty and keeps the current widths.
  g.LoadColSizes();
  EXPECT_EQ(g.ColWidths(2), 77);
  EXPECT_TRUE(std::filesystem::exists(ini));
  EXPECT_EQ(readFile(ini), "");
}

TEST(GridColumnStates, OrderInverse) {
  // Each value's index: 0 stands at index 1, 1 at index 2 and 2 at index 0, giving {1, 2, 0}.
  EXPECT_EQ(InvertColumnOrder({2, 0, 1}, 3), (std::vector<int>{1, 2, 0}));
  TColumnStates s;
  EXPECT_FALSE(ParseColumnStates("abc", s));
  ASSERT_TRUE(ParseColumnStates("2#10,20#1,0#0,1", s));
  EXPECT_EQ(ColumnStatesText(s), "2#10,20#1,0#0,1");
}
