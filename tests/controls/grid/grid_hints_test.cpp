// Cell hints and balloons as they show when the mouse rests on a shown grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/looks/html_hint_window.h"
#include "controls/grid/model/cell_text.h"
#include "grid_input_support.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/screen.h"

namespace {

struct Screen {
  // The first rectangle is what the edge test checks the hint against: within 1000 by 700.
  Screen() { plat::SetScreenOverride(Rect(0, 0, 1000, 700), Rect(0, 0, 1000, 660)); }
  // Hides any hint and drops the override, so later tests see neither this hint nor the overridden
  // screen.
  ~Screen() {
    plat::HideHint();
    plat::ClearScreenOverride();
  }
};

// A grid whose title cells explain their column through OnGridHint.
struct HintGrid {
  // Declared first, so the override is in place before the grid is built and shown, and members
  // being destroyed in reverse order removes it only after the grid is gone.
  Screen screen;
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  std::vector<std::string> asked;
  explicit HintGrid(int left = 100, int top = 100) {
    g.SetColCount(5);
    g.SetRowCount(6);
    g.SetDefaultColWidth(80);
    g.SetBounds(left, top, 420, 160);
    g.SetShowHint(true);
    // The handler takes the row before the column and records "c:r"; only title cells in row 0 get
    // text, every other row leaves the hint as it was.
    g.OnGridHint = [this](TObject*, int r, int c, std::string& h) {
      asked.push_back(std::to_string(c) + ":" + std::to_string(r));
      if (r == 0) h = "Explains column " + std::to_string(c);
    };
    ShowFocused(g);
  }
  TPoint Mid(int c, int r) const {
    const TRect rc = g.CellRect(c, r);
    return TPoint{(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
  }
  void Rest(int c, int r) {
    const TPoint p = Mid(c, r);
    SimHintPause(&g, p.X, p.Y);
  }
};

}  // namespace

TEST(GridHints, TitleHintsShowInTheHintWindowBelowThePointer) {
  HintGrid t;
  t.Rest(2, 0);
  THintWindow* w = plat::ShownHintWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(plat::ShownHintText(), "Explains column 2");
  EXPECT_EQ(plat::ShownHintControl(), &t.g);
  EXPECT_TRUE(w->Visible());
  EXPECT_TRUE(IsPopupWindow(w));
  EXPECT_TRUE(PopupTopmost(w));
  EXPECT_FALSE(PopupTakesFocus(w));
  EXPECT_EQ(w->Color(), clInfoBk);
  const TRect title = t.g.CellRect(2, 0);
  // The hint's left edge is the pointer's x and its top lies six pixels below the title's bottom,
  // both in screen coordinates.
  const TPoint below = t.g.ClientToScreen(TPoint{t.Mid(2, 0).X, title.Bottom + 6});
  EXPECT_EQ(w->Left(), below.X);
  EXPECT_EQ(w->Top(), below.Y);
  // Another cell cancels it.
  const TPoint p = t.Mid(3, 2);
  SimMouseMove(&t.g, p.X, p.Y);
  // Moving onto another cell must take the shown hint down.
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
}

TEST(GridHints, AHintNearTheScreenEdgeStaysOnTheScreen) {
  // At (700,600) the 420 by 160 grid reaches x = 1120 and y = 760, past the 1000 by 700 screen.
  HintGrid t(700, 600);  // the grid reaches past the screen's right and bottom edges
  t.g.SetHintColor(clAqua);
  t.Rest(3, 0);
  THintWindow* w = plat::ShownHintWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(plat::ShownHintText(), "Explains column 3");
  EXPECT_LE(w->Left() + w->Width(), 1000);
  EXPECT_LE(w->Top() + w->Height(), 700);
  EXPECT_GT(w->Width(), 20);
  EXPECT_EQ(w->Color(), clAqua);
}

TEST(GridHints, CellTextHintsAndWhereTheyComeFrom) {
  HintGrid t;
  t.g.HintShowCells = true;
  t.g.SetCells(2, 3, "plain text");
  t.g.SetCells(3, 3, "<b>x</b>");
  t.Rest(2, 3);
  EXPECT_EQ(plat::ShownHintText(), "plain text");
  ASSERT_NE(plat::ShownHintWindow(), nullptr);
  // A cell-text hint is placed at the top of its cell.
  EXPECT_EQ(plat::ShownHintWindow()->Top(), t.g.ClientToScreen(TPoint{0, t.g.CellRect(2, 3).Top}).Y);
  EXPECT_EQ(dynamic_cast<THTMLHintWindow*>(plat::ShownHintWindow()), nullptr);
  t.Rest(3, 3);
  // With HTMLHint off, the markup is stripped and the plain window shows only "x".
  EXPECT_EQ(plat::ShownHintText(), "x");
  t.g.HTMLHint = true;
  t.Rest(3, 3);
  EXPECT_EQ(plat::ShownHintText(), "<b>x</b>");
  EXPECT_NE(dynamic_cast<THTMLHintWindow*>(plat::ShownHintWindow()), nullptr);
  // A title cell is no normal cell: only OnGridHint gives its hint.
  t.Rest(1, 0);
  EXPECT_EQ(plat::ShownHintText(), "Explains column 1");
  // An empty data cell has no hint; OnGridHint was asked for every cell.
  t.Rest(4, 5);
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
  // Each rest asks OnGridHint once, so resting twice on (3,3) records it twice, and title and
  // empty cells are asked too.
  EXPECT_EQ(t.asked, (std::vector<std::string>{"2:3", "3:3", "3:3", "1:0", "4:5"}));
}

TEST(GridHints, LargeTextCommentsAndTheFooter) {
  HintGrid t;
  t.g.HintShowLargeText = true;
  t.g.SetCells(1, 2, "short");
  t.g.SetCells(2, 2, "a text far too long for a cell of eighty pixels");
  t.Rest(1, 2);
  // "short" fits its 80-pixel cell, so no large-text hint shows.
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
  t.Rest(2, 2);
  EXPECT_EQ(plat::ShownHintText(), "a text far too long for a cell of eighty pixels");
  // A large-text hint starts at its cell's left edge, while the comment hint below starts at its
  // cell's right edge.
  EXPECT_EQ(plat::ShownHintWindow()->Left(), t.g.ClientToScreen(TPoint{t.g.CellRect(2, 2).Left, 0}).X);
  t.g.AddComment(3, 1, "a note");
  t.Rest(3, 1);
  EXPECT_EQ(plat::ShownHintText(), "a note");
  EXPECT_EQ(plat::ShownHintWindow()->Left(), t.g.ClientToScreen(TPoint{t.g.CellRect(3, 1).Right, 0}).X);
  t.g.FloatingFooter.Visible = true;
  t.asked.clear();
  // With the floating footer shown, resting on the last row must not ask OnGridHint.
  t.Rest(2, 5);
  EXPECT_TRUE(t.asked.empty());
}

TEST(GridHints, OutsideTheCellsTheControlsHintKeepsOnlyTheGridColour) {
  HintGrid t;
  t.g.SetHint("the grid");
  t.g.SetHintColor(clLime);
  // x = 415 lies past the five 80-pixel columns, which end at 400, so no cell is under the
  // pointer.
  SimHintPause(&t.g, 415, 155);
  EXPECT_EQ(plat::ShownHintText(), "the grid");
  EXPECT_EQ(plat::ShownHintWindow()->Color(), clLime);
  EXPECT_TRUE(t.asked.empty());
}

TEST(GridHints, TheHtmlHintWindowSizesToItsTextAndKeepsInsideTheMonitor) {
  Screen screen;
  THTMLHintWindow w;
  w.ActivateHint(Rect(980, 100, 990, 110), "some plain text");
  EXPECT_EQ(w.Width(), w.TextWidth() + 16);
  // A hint asked for at x = 980 is too wide to fit, so it is pulled left until its right edge is
  // at 998.
  EXPECT_EQ(w.Left() + w.Width(), 998);
  EXPECT_EQ(w.Height(), w.TextHeight() + 4);
  w.ActivateHint(Rect(10, 690, 20, 700), "low");
  // In the same way, a hint asked for near the bottom ends at 998 - 300 = 698.
  EXPECT_EQ(w.Top() + w.Height(), 698);
  // Wide text: its own width plus 8.
  const std::string wide = EncodeWideText(u"wide hint");
  w.ActivateHint(Rect(10, 10, 20, 20), wide);
  EXPECT_EQ(w.Width(), w.TextWidth() + 8);
  EXPECT_FALSE(PopupTakesFocus(&w));
}

TEST(GridHints, UseHtmlHintsMakesItTheApplicationsHintWindow) {
  HintGrid t;
  t.g.SetUseHTMLHints(true);
  EXPECT_TRUE(plat::HasCustomHintWindowClass());
  t.Rest(2, 0);
  EXPECT_NE(dynamic_cast<THTMLHintWindow*>(plat::ShownHintWindow()), nullptr);
  t.g.SetUseHTMLHints(false);
  EXPECT_FALSE(plat::HasCustomHintWindowClass());
}

TEST(GridHints, BalloonsShowTheCellTextCutToTheirLimits) {
  HintGrid t;
  t.g.Balloon.Transparency = 55;
  t.g.Balloon.AutoHideDelay = 4000;
  t.g.Balloon.SetEnable(true);
  ASSERT_TRUE(t.g.BalloonActive());
  t.g.SetCells(2, 3, std::string(3000, 'w'));
  const std::string title(120, 't');
  t.g.OnCellBalloon = [&](TObject*, int, int, std::string& Title, std::string&, int&) { Title = title; };
  t.Rest(2, 3);
  const plat::TBalloonTipWindow* b = t.g.BalloonTip();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->Shown());
  // Cut texts end in "...": 2045 + 3 = 2048 characters for the text and 97 + 3 = 100 for the
  // title.
  EXPECT_EQ(b->Text(), std::string(2045, 'w') + "...");
  EXPECT_EQ(b->Title(), std::string(97, 't') + "...");
  EXPECT_EQ(b->Icon(), 1);
  EXPECT_EQ(b->Opacity(), 200);
  EXPECT_EQ(b->AutoHideDelay(), 4000);
  EXPECT_EQ(b->InitialDelay(), -1);
  EXPECT_TRUE(b->Topmost());
  EXPECT_FALSE(b->TakesFocus());
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);  // the balloon answers instead of the hint
  const TPoint p = t.Mid(3, 3);
  SimMouseMove(&t.g, p.X, p.Y);
  EXPECT_FALSE(b->Shown());
  // Turning Balloon off and on again switches BalloonActive each time.
  t.g.Balloon.SetEnable(false);
  EXPECT_FALSE(t.g.BalloonActive());
  t.g.Balloon.SetEnable(true);
  EXPECT_TRUE(t.g.BalloonActive());
}

TEST(GridHints, CellBalloonsOnEmptyCellsCheckBoxesAndOtherGraphics) {
  TExStringGrid g;
  std::string title, text;
  TBalloonIcon icon = biNone;
  g.AddBalloon(1, 1, "T", "X", biWarning);
  EXPECT_TRUE(g.HasBalloon(1, 1));
  EXPECT_TRUE(g.IsBalloon(1, 1, title, text, icon));
  EXPECT_EQ(title + text, "TX");
  EXPECT_EQ(icon, biWarning);
  g.AddBalloon(1, 1, "second", "ignored", biError);  // a balloon cell is left as it is
  EXPECT_TRUE(g.IsBalloon(1, 1, title, text, icon));
  EXPECT_EQ(title, "T");
  g.RemoveBalloon(1, 1);
  EXPECT_FALSE(g.HasBalloon(1, 1));

  // On a check-box cell the balloon is not reported by HasBalloon, but IsBalloon still finds it,
  // and removing it leaves the check box in place.
  g.AddCheckBox(2, 1, true, true);
  g.AddBalloon(2, 1, "box", "tip", biInfo);
  EXPECT_FALSE(g.HasBalloon(2, 1));
  EXPECT_TRUE(g.IsBalloon(2, 1, title, text, icon));
  g.RemoveBalloon(2, 1);
  EXPECT_TRUE(g.HasCheckBox(2, 1));
  EXPECT_FALSE(g.IsBalloon(2, 1, title, text, icon));

  // A button cell takes no balloon at all, and the button stays.
  g.AddButton(3, 1, 20, 16, "b", haLeft, vaTop);
  g.AddBalloon(3, 1, "no", "no", biInfo);
  EXPECT_FALSE(g.IsBalloon(3, 1, title, text, icon));
  EXPECT_TRUE(g.HasButton(3, 1));
}
