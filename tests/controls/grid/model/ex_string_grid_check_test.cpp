/*
 * Checks the cell checker a grid consults to correct or mark texts: the base starts with every
 * option off and returns texts unchanged.
 */
#include "controls/grid/model/ex_string_grid_check.h"

#include <gtest/gtest.h>

namespace {

TEST(CellChecker, TheBaseLeavesTextsAsTheyAre) {
  TExStringGridCheck check;
  EXPECT_FALSE(check.GotoCell || check.AutoCorrect || check.AutoMarkError || check.UseCorrect ||
               check.UseMarkError);
  check.StartCheck();
  EXPECT_EQ(check.Correct(1, 2, "teh text"), "teh text");
  EXPECT_EQ(check.MarkError(1, 2, ""), "");
  check.StopCheck();
}

TEST(CellChecker, ADescendantIsAskedThroughTheBase) {
  struct Upper : TExStringGridCheck {
    std::string Correct(int ACol, int ARow, const std::string& s) override {
      return std::to_string(ACol) + "," + std::to_string(ARow) + ":" + s + "!";
    }
    void StartCheck() override { ++starts; }
    int starts = 0;
  } upper;
  // Calls through a base reference reach the overrides, while MarkError, which is not overridden,
  // keeps the base's pass-through.
  TExStringGridCheck& base = upper;
  base.StartCheck();
  EXPECT_EQ(base.Correct(3, 4, "x"), "3,4:x!");
  EXPECT_EQ(base.MarkError(3, 4, "x"), "x");
  EXPECT_EQ(upper.starts, 1);
}

}  // namespace
