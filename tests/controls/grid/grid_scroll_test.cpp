#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/thin_scroll_bar.h"
#include "platform/ui/input_sim.h"

namespace {
// A grid that records the scroll requests its bars send.
struct RecordingGrid : TExStringGrid {
  std::vector<TScrollCode> codes;
  void ScrollMessage(bool Vertical, TScrollCode Code, int Pos) override {
    codes.push_back(Code);
    TExStringGrid::ScrollMessage(Vertical, Code, Pos);
  }
};

// Rows of 20 pixels without lines: 10 rows show below the fixed row.
std::unique_ptr<RecordingGrid> RowsGrid(int rows) {
  auto g = std::make_unique<RecordingGrid>();
  g->SetGridLineWidth(0);
  g->SetDefaultRowHeight(20);
  g->SetFixedRowHeight(20);
  g->SetRowCount(rows);
  g->SetColCount(3);
  g->SetBounds(0, 0, 300, 225);
  g->SetVisible(true);
  WaitExposed(g.get());
  SimActivate(g.get());
  ProcessEvents();
  return g;
}

// A thin bar of its own on the grid: 300 pixels of track below the fixed row.
TScrollControl* ThinBar(TExStringGrid& g) {
  auto* bar = new TScrollControl(&g);
  bar->SetBounds(280, 0, 6, 320);
  bar->SetVisible(true);
  ProcessEvents();
  return bar;
}
}  // namespace

TEST(ThinScrollBar, ThumbHasAMinimumSizeAndStaysInTheBar) {
  auto g = RowsGrid(1000);
  ASSERT_EQ(g->VisibleRowCount(), 10);
  TScrollControl* bar = ThinBar(*g);
  EXPECT_EQ(bar->GetGrid(), g.get());
  EXPECT_EQ(bar->ThumbOffset(), 20);
  EXPECT_EQ(bar->TrackLength(), 300);
  int pos = 0, size = 0;
  bar->GetThumb(pos, size);
  EXPECT_EQ(size, 20);  // not 3
  EXPECT_EQ(pos, 20);
  // At the end the thumb of minimum size is moved back to end at the edge.
  g->SetTopRow(990);
  bar->GetThumb(pos, size);
  EXPECT_EQ(pos + size, 320);
  // A fixed footer row shortens the track.
  g->SetFixedFooters(1);
  EXPECT_EQ(bar->TrackLength(), 280);
  // Without an extended grid as parent there is nothing to measure.
  TScrollControl lone;
  EXPECT_EQ(lone.TrackLength(), 0);
  lone.GetThumb(pos, size);
  EXPECT_EQ(size, 0);
}

TEST(ThinScrollBar, DrawsNoThumbWhenAllRowsShow) {
  auto g = RowsGrid(8);
  TScrollControl* bar = ThinBar(*g);
  TBitmap shot;
  bar->PaintTo(shot);
  for (int y = 0; y < shot.Height(); ++y) EXPECT_NE(shot.Pixel(2, y), clSilver) << y;
  auto big = RowsGrid(100);
  TScrollControl* other = ThinBar(*big);
  other->PaintTo(shot);
  EXPECT_EQ(shot.Pixel(2, 25), clSilver);
  EXPECT_NE(shot.Pixel(5, 25), clSilver);  // 4 pixels thick
}

TEST(ThinScrollBar, ClicksBesideTheThumbPageAndOnItDrag) {
  auto g = RowsGrid(100);
  // 180 pixels of track below the fixed row.
  auto* bar = new TScrollControl(g.get());
  bar->SetBounds(280, 0, 6, 200);
  bar->SetVisible(true);
  ProcessEvents();
  g->SetTopRow(3);
  int pos = 0, size = 0;
  bar->GetThumb(pos, size);
  ASSERT_GT(pos, 21);
  SimClick(bar, 2, 21);
  EXPECT_EQ(g->TopRow(), 1);  // max(FixedRows, 3 - 10)
  // Below the thumb: a page on, never past RowCount - VisibleRowCount.
  g->SetTopRow(85);
  SimClick(bar, 2, 199);
  EXPECT_EQ(g->TopRow(), 90);
  SimClick(bar, 2, 199);
  EXPECT_EQ(g->TopRow(), 90);
  // The thumb's first and last pixels start a drag instead of paging.
  g->SetTopRow(40);
  for (bool first : {true, false}) {
    bar->GetThumb(pos, size);
    const int y = first ? pos : pos + size;
    SimMouseDown(bar, mbLeft, 2, y);
    EXPECT_TRUE(bar->Dragging());
    EXPECT_EQ(g->TopRow(), 40);
    SimMouseUp(bar, mbLeft, 2, y);
    EXPECT_FALSE(bar->Dragging());
  }
  // Dragging by 18 of the 180 pixels below the first row moves a tenth of the rows.
  bar->GetThumb(pos, size);
  SimMouseDown(bar, mbLeft, 2, pos + 5);
  SimMouseMove(bar, 2, pos + 23, ssLeft);
  EXPECT_EQ(g->TopRow(), 50);
  SimMouseUp(bar, mbLeft, 2, pos + 23);
}

TEST(GridScrollBars, MetroTypeSwapsTheWindowsBarsForThinOnes) {
  auto g = RowsGrid(100);
  EXPECT_EQ(g->VertThinScrollBar(), nullptr);
  g->SetScrollType(ssMetro);
  ASSERT_NE(g->VertThinScrollBar(), nullptr);
  ASSERT_NE(g->HorzThinScrollBar(), nullptr);
  EXPECT_EQ(g->ScrollBars(), sbNone);
  EXPECT_EQ(g->VertThinScrollBar()->Width(), 6);
  EXPECT_EQ(g->HorzThinScrollBar()->Height(), 6);
  EXPECT_EQ(g->HorzThinScrollBar()->Direction, sdHorizontal);
  g->SetScrollType(ssNormalScroll);
  EXPECT_EQ(g->VertThinScrollBar(), nullptr);
  EXPECT_EQ(g->ScrollBars(), sbBoth);
}

TEST(GridScrollBars, ScrollBarAlwaysShowsADisabledBarForRowsThatFit) {
  auto g = RowsGrid(5);
  EXPECT_FALSE(g->ScrollBarShown(true));
  g->SetScrollBarAlways(saVert);
  EXPECT_TRUE(g->ScrollBarShown(true));
  EXPECT_FALSE(g->ScrollBarEnabled(true));
  EXPECT_FALSE(g->ScrollBarShown(false));
  // Rows that do not fit enable it.
  g->SetRowCount(50);
  EXPECT_TRUE(g->ScrollBarShown(true));
  EXPECT_TRUE(g->ScrollBarEnabled(true));
  g->SetRowCount(5);
  g->SetScrollBarAlways(saNone);
  EXPECT_FALSE(g->ScrollBarShown(true));
}

TEST(GridScrollBars, FlatThumbPositionIsRescaledToTheWholeRange) {
  // 20 columns of which 10 show: the thumb covers 64 of 128, so a position
  // counts 127 / 64 times.
  struct Case {
    TScrollType type;
    int pos, leftCol;
  };
  const Case cases[] = {{ssNormalScroll, 32, 3}, {ssFlat, 32, 6}, {ssEncarta, 64, 10}};
  for (const Case& c : cases) {
    RecordingGrid g;
    g.SetGridLineWidth(0);
    g.SetBorderStyle(bsNone);
    g.SetColCount(20);
    g.SetRowCount(2);
    g.SetDefaultColWidth(30);
    g.SetBounds(0, 0, 330, 200);
    g.SetScrollType(c.type);
    ASSERT_EQ(g.VisibleColCount(), 10) << c.type;
    EXPECT_EQ(g.FlatScrollBars(), c.type != ssNormalScroll);
    g.ScrollMessage(false, scPosition, c.pos);
    EXPECT_EQ(g.LeftCol(), c.leftCol) << c.type;
  }
}

TEST(GridScrollBars, ScrollHintShowsTheTargetRowWhileTheThumbIsDragged) {
  auto g = RowsGrid(100);
  g->ScrollHints = shVertical;
  int hinted = -1;
  g->OnScrollHint = [&](TObject*, int row, std::string&) { hinted = row; };
  g->ScrollMessage(true, scTrack, 127);
  EXPECT_TRUE(g->ScrollHintShowing());
  EXPECT_EQ(g->ScrollHintText(), "Row : 90");
  EXPECT_EQ(hinted, 90);
  g->ScrollMessage(true, scEndScroll, 0);
  EXPECT_FALSE(g->ScrollHintShowing());
  g->SetColCount(40);
  g->ScrollMessage(false, scTrack, 60);
  EXPECT_FALSE(g->ScrollHintShowing());
  // ScrollSynch scrolls while the thumb moves.
  g->ScrollSynch = true;
  g->ScrollMessage(true, scTrack, 0);
  EXPECT_EQ(g->TopRow(), 1);
}

TEST(GridScrollBars, ProportionalThumbRangeFollowsTheVisibleShare) {
  RecordingGrid g;
  g.SetGridLineWidth(0);
  g.SetColCount(5);
  g.SetDefaultColWidth(50);
  g.SetBounds(0, 0, 400, 100);
  const TScrollInfo before = g.GetScrollInfo(false);
  g.SetScrollProportional(true);
  // The columns fit: nothing changes.
  EXPECT_EQ(g.GetScrollInfo(false).Max, before.Max);
  EXPECT_EQ(g.GetScrollInfo(false).Page, before.Page);
  // 20 columns of 50 in 400 pixels with the grid's own line width of 1
  // (the framework's is 0): F = 1 + 51, T = 1 + 19 x 51, e = 348 / 970.
  g.SetColCount(20);
  const TScrollInfo after = g.GetScrollInfo(false);
  EXPECT_EQ(after.Max, 198);
  EXPECT_EQ(after.Page, 72);
  // Without lines: e = 350 / 950.
  g.SetGridLineWidthEx(0);
  g.SetScrollProportional(true);
  EXPECT_EQ(g.GetScrollInfo(false).Max, 201);
  EXPECT_EQ(g.GetScrollInfo(false).Page, 75);
  g.SetScrollProportional(false);
  EXPECT_EQ(g.GetScrollInfo(false).Page, 0);
}

TEST(GridScrollBars, TheWindowsBarSendsRequestsUnderTheMouse) {
  auto g = RowsGrid(100);
  ASSERT_TRUE(g->ScrollBarShown(true));
  const int x = g->Width() - 5, y = g->Height() - 40;
  // A click on the bar below its thumb pages down, then ends the scroll.
  SimClick(g.get(), x, y);
  ASSERT_GE(g->codes.size(), 2u);
  EXPECT_EQ(g->codes.front(), scPageDown);
  EXPECT_EQ(g->codes.back(), scEndScroll);
  EXPECT_GT(g->TopRow(), 1);
}

TEST(GridScrollBars, ALinkedGridScrollsAlong) {
  auto a = RowsGrid(100);
  auto b = RowsGrid(60);
  a->SyncGrid().SetGrid(b.get());
  a->SyncGrid().SetScrollVertical(true);
  b->SyncGrid().SetGrid(a.get());
  b->SyncGrid().SetScrollVertical(true);
  a->SetTopRow(20);
  EXPECT_EQ(b->TopRow(), 20);
  // A row the shorter grid lacks leaves it in place and does not pull the other back.
  a->SetTopRow(80);
  EXPECT_EQ(b->TopRow(), 20);
  EXPECT_EQ(a->TopRow(), 80);
  b->SetTopRow(5);
  EXPECT_EQ(a->TopRow(), 5);
}
