// The framework grid driven as a user drives it: keys, mouse, wheel, the
// in-place editor and its hooks, painting only what is shown.
#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>

#include <memory>
#include <set>

#include "platform/ui/input_sim.h"
#include "platform/ui/screen_grab.h"
#include "platform/gfx/graphics.h"
#include "platform/grid/grid.h"

namespace {

// A grid whose hooks record what the framework asks of them.
class HookGrid : public TStringGrid {
 public:
  using TStringGrid::TStringGrid;
  std::set<std::pair<int, int>> refused;  // cells SelectCell refuses
  bool allowEditor = true;
  std::vector<std::string> log;
  std::set<std::pair<int, int>> drawn;
  int widthsChanged = 0, topLeftChanged = 0, dblClicks = 0;

 protected:
  bool SelectCell(int c, int r) override {
    log.push_back("select " + std::to_string(c) + "," + std::to_string(r));
    if (refused.count({c, r})) return false;
    return TStringGrid::SelectCell(c, r);
  }
  bool CanEditShow() override { return allowEditor && TStringGrid::CanEditShow(); }
  std::string GetEditText(int c, int r) override {
    log.push_back("get " + std::to_string(c) + "," + std::to_string(r));
    return TStringGrid::GetEditText(c, r);
  }
  void SetEditText(int c, int r, const std::string& v) override {
    log.push_back("set " + std::to_string(c) + "," + std::to_string(r) + "=" + v);
    TStringGrid::SetEditText(c, r, v);
  }
  void DrawCell(int c, int r, const TRect& rc, TGridDrawState st) override {
    drawn.insert({c, r});
    TStringGrid::DrawCell(c, r, rc, st);
  }
  void ColWidthsChanged() override {
    ++widthsChanged;
    TStringGrid::ColWidthsChanged();
  }
  void TopLeftChanged() override {
    ++topLeftChanged;
    TStringGrid::TopLeftChanged();
  }
  void DblClick() override {
    ++dblClicks;
    TStringGrid::DblClick();
  }
};

struct Window {
  std::unique_ptr<TWinControl> host = std::make_unique<TWinControl>(nullptr, new QWidget);
  QWidget* top = host->Handle();
  HookGrid* g;
  explicit Window(int rows = 20, int cols = 6) {
    top->resize(420, 260);
    g = new HookGrid(host.get());
    g->SetGridLineWidth(0);
    g->SetDefaultColWidth(60);
    g->SetDefaultRowHeight(20);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->SetBounds(0, 0, 400, 200);
    top->show();
    QApplication::setActiveWindow(top);
    g->SetFocus();
    ProcessEvents();
    g->log.clear();
  }
  // Centre of a cell in grid pixels.
  TPoint At(int c, int r) const {
    TRect rc = g->CellRect(c, r);
    return Point((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
  }
};

TEST(GridKeys, ArrowsHomeEndAndPagesMoveTheCurrentCellInsideTheNormalCells) {
  Window w(50, 6);
  HookGrid& g = *w.g;
  struct Step {
    uint16_t key;
    TShiftState shift;
    int col, row;
  } steps[] = {
      {VK_RIGHT, 0, 2, 1}, {VK_DOWN, 0, 2, 2},   {VK_LEFT, 0, 1, 2},     {VK_LEFT, 0, 1, 2},  // fixed column stops it
      {VK_UP, 0, 1, 1},    {VK_UP, 0, 1, 1},     {VK_END, 0, 5, 1},      {VK_HOME, 0, 1, 1},
      {VK_END, ssCtrl, 5, 49}, {VK_HOME, ssCtrl, 1, 1},
  };
  for (const Step& s : steps) {
    SimKey(&g, s.key, s.shift);
    EXPECT_EQ(g.Col(), s.col) << "key " << s.key;
    EXPECT_EQ(g.Row(), s.row) << "key " << s.key;
  }
  int page = g.VisibleRowCount();
  ASSERT_GT(page, 2);
  SimKey(&g, VK_NEXT);
  EXPECT_EQ(g.Row(), 1 + page);
  EXPECT_EQ(g.TopRow(), 1 + page);
  SimKey(&g, VK_PRIOR);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.TopRow(), 1);
  // Going down past the last shown row scrolls one row at a time.
  g.SetRow(page);
  SimKey(&g, VK_DOWN);
  EXPECT_EQ(g.TopRow(), 2);
  EXPECT_GE(g.topLeftChanged, 1);
}

TEST(GridKeys, ShiftExtendsTheSelectionOnlyWithRangeSelect) {
  Window w;
  HookGrid& g = *w.g;
  SimKey(&g, VK_DOWN, ssShift);
  SimKey(&g, VK_RIGHT, ssShift);
  EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 2, 2}));
  EXPECT_EQ(g.Col(), 2);
  SimKey(&g, VK_HOME, ssShift);
  EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 1, 2}));

  g.SetOptions(g.Options() - goRangeSelect);
  SimKey(&g, VK_DOWN, ssShift);
  EXPECT_EQ(g.Selection(), (TGridRect{1, 3, 1, 3}));
}

TEST(GridKeys, RowSelectSpansTheNormalColumns) {
  Window w;
  HookGrid& g = *w.g;
  g.SetOptions(g.Options() + goRowSelect);
  SimKey(&g, VK_DOWN);
  EXPECT_EQ(g.Selection(), (TGridRect{1, 2, 5, 2}));
  EXPECT_EQ(g.Col(), 1);
}

TEST(GridKeys, TabMovesOnlyWithGoTabsAndWrapsToTheNextRow) {
  Window w;
  HookGrid& g = *w.g;
  g.SetOptions(g.Options() + goTabs);
  g.SetCol(5);
  SimKey(&g, VK_TAB);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 2);
  SimKey(&g, VK_TAB, ssShift);
  EXPECT_EQ(g.Col(), 5);
  EXPECT_EQ(g.Row(), 1);
}

TEST(GridKeys, SelectCellHookCanRefuseAMove) {
  Window w;
  HookGrid& g = *w.g;
  g.refused.insert({1, 2});
  SimKey(&g, VK_DOWN);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.log, (std::vector<std::string>{"select 1,2"}));
  bool asked = false;
  g.OnSelectCell = [&](TCustomGrid*, int, int r, bool& can) {
    asked = true;
    can = r != 3;
  };
  g.SetRow(3);
  EXPECT_TRUE(asked);
  EXPECT_EQ(g.Row(), 1);
  // The unchecked move takes no answer.
  g.MoveColRow(1, 3, true, true);
  EXPECT_EQ(g.Row(), 3);
}

TEST(GridMouse, ClickSelectsDragAndShiftClickExtendFixedCellsDoNothing) {
  Window w;
  HookGrid& g = *w.g;
  TPoint p = w.At(3, 4);
  SimClick(&g, p.X, p.Y);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.GridState(), gsNormal);

  TPoint a = w.At(2, 2), b = w.At(4, 5);
  SimMouseDown(&g, mbLeft, a.X, a.Y);
  EXPECT_EQ(g.GridState(), gsSelecting);
  SimMouseMove(&g, b.X, b.Y, ssLeft);
  SimMouseUp(&g, mbLeft, b.X, b.Y);
  EXPECT_EQ(g.Selection(), (TGridRect{2, 2, 4, 5}));
  EXPECT_EQ(g.Col(), 2);  // the current cell stays where the press was

  TPoint c = w.At(5, 6);
  SimMouseDown(&g, mbLeft, c.X, c.Y, ssShift);
  SimMouseUp(&g, mbLeft, c.X, c.Y, ssShift);
  EXPECT_EQ(g.Selection(), (TGridRect{2, 2, 5, 6}));

  TPoint f = w.At(0, 3);
  SimClick(&g, f.X, f.Y);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 2);

  SimDblClick(&g, p.X, p.Y);
  EXPECT_EQ(g.dblClicks, 1);
}

TEST(GridMouse, DraggingPastTheBottomScrollsTheSelection) {
  Window w(50, 6);
  HookGrid& g = *w.g;
  TPoint a = w.At(1, 2);
  SimMouseDown(&g, mbLeft, a.X, a.Y);
  int last = g.TopRow() + g.VisibleRowCount() - 1;
  SimMouseMove(&g, a.X, g.ClientHeight() + 5, ssLeft);
  SimMouseMove(&g, a.X, g.ClientHeight() + 6, ssLeft);
  SimMouseUp(&g, mbLeft, a.X, g.ClientHeight() + 6);
  EXPECT_EQ(g.Selection(), (TGridRect{1, 2, 1, last + 2}));
  EXPECT_EQ(g.TopRow(), 3);
}

TEST(GridMouse, ColumnAndRowSizingOnTheFixedEdges) {
  Window w;
  HookGrid& g = *w.g;
  g.SetOptions(g.Options() + goColSizing + goRowSizing);
  TRect h = g.CellRect(2, 0);
  int y = (h.Top + h.Bottom) / 2;
  g.widthsChanged = 0;
  SimMouseDown(&g, mbLeft, h.Right - 2, y);
  EXPECT_EQ(g.GridState(), gsColSizing);
  SimMouseMove(&g, h.Right + 18, y, ssLeft);
  SimMouseUp(&g, mbLeft, h.Right + 18, y);
  EXPECT_EQ(g.ColWidths(2), 80);  // the grab point keeps its distance to the edge
  EXPECT_EQ(g.widthsChanged, 1);
  EXPECT_EQ(g.GridState(), gsNormal);

  TRect rc = g.CellRect(0, 3);
  SimMouseDown(&g, mbLeft, 10, rc.Bottom - 1);
  EXPECT_EQ(g.GridState(), gsRowSizing);
  SimMouseUp(&g, mbLeft, 10, rc.Bottom + 9);
  EXPECT_EQ(g.RowHeights(3), 30);

  // Without the options the edges are plain cells.
  g.SetOptions(g.Options() - goColSizing);
  TRect h3 = g.CellRect(3, 0);
  SimMouseDown(&g, mbLeft, h3.Right - 1, y);
  EXPECT_EQ(g.GridState(), gsNormal);
  SimMouseUp(&g, mbLeft, h3.Right - 1, y);
}

TEST(GridMouse, RowMovingCarriesTheCells) {
  Window w;
  HookGrid& g = *w.g;
  g.SetOptions(g.Options() + goRowMoving);
  for (int r = 1; r <= 4; ++r) g.SetCells(1, r, "r" + std::to_string(r));
  int moves = 0;
  g.OnRowMoved = [&](TCustomGrid*, int f, int t) {
    ++moves;
    EXPECT_EQ(f, 1);
    EXPECT_EQ(t, 3);
  };
  TPoint a = w.At(0, 1), b = w.At(0, 3);
  SimMouseDown(&g, mbLeft, a.X, a.Y);
  EXPECT_EQ(g.GridState(), gsRowMoving);
  SimMouseMove(&g, b.X, b.Y, ssLeft);
  SimMouseUp(&g, mbLeft, b.X, b.Y);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(g.Cells(1, 1) + g.Cells(1, 2) + g.Cells(1, 3), "r2r3r1");
}

TEST(GridMouse, WheelMovesTheCurrentRow) {
  Window w;
  HookGrid& g = *w.g;
  SimWheel(&g, -240, 50, 50);
  EXPECT_EQ(g.Row(), 3);
  SimWheel(&g, 120, 50, 50);
  EXPECT_EQ(g.Row(), 2);
}

TEST(GridEditor, EnterOpensTypingChangesEnterHandsTheTextBack) {
  Window w;
  HookGrid& g = *w.g;
  g.SetOptions(g.Options() + goEditing);
  g.SetCells(1, 1, "abc");
  SimKey(&g, VK_RETURN, 0, U'\r');
  ASSERT_TRUE(g.EditorMode());
  ASSERT_NE(g.InplaceEditor(), nullptr);
  EXPECT_TRUE(g.InplaceEditor()->Visible());
  EXPECT_EQ(g.InplaceEditor()->Text(), "abc");
  EXPECT_EQ(g.InplaceEditor()->BoundsRect(), g.CellRect(1, 1));
  EXPECT_EQ(g.log, (std::vector<std::string>{"get 1,1"}));
  // The whole text is selected: typing replaces it.
  SimType(&g, "xy");
  EXPECT_EQ(g.Cells(1, 1), "xy");
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_FALSE(g.EditorMode());
  EXPECT_FALSE(g.InplaceEditor()->Visible());
  EXPECT_EQ(g.Cells(1, 1), "xy");
  EXPECT_EQ(g.log.back(), "set 1,1=xy");
  EXPECT_TRUE(g.IsActiveControl());
}

TEST(GridEditor, TypingOpensTheEditorWithTheCharacterAndArrowsLeaveTheCell) {
  Window w;
  HookGrid& g = *w.g;
  g.SetOptions(g.Options() + goEditing);
  g.SetCells(1, 1, "old");
  SimType(&g, "N");
  ASSERT_TRUE(g.EditorMode());
  EXPECT_EQ(g.InplaceEditor()->Text(), "N");
  SimType(&g, "ew");
  SimKey(&g, VK_DOWN);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Cells(1, 1), "New");
  EXPECT_FALSE(g.InplaceEditor()->Visible());
  EXPECT_TRUE(g.IsActiveControl());
}

TEST(GridEditor, EscapeGivesTheOldTextBack) {
  Window w;
  HookGrid& g = *w.g;
  g.SetOptions(g.Options() + goEditing);
  g.SetCells(1, 1, "keep");
  SimKey(&g, VK_F2);
  ASSERT_TRUE(g.EditorMode());
  SimType(&g, "zz");
  EXPECT_EQ(g.InplaceEditor()->Text(), "keepzz");  // F2 puts the caret at the end
  SimKey(&g, VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(g.EditorMode());
  EXPECT_EQ(g.Cells(1, 1), "keep");
}

TEST(GridEditor, ClickOnTheCurrentCellOpensAndTheShowHookCanRefuse) {
  Window w;
  HookGrid& g = *w.g;
  g.SetOptions(g.Options() + goEditing);
  TPoint p = w.At(2, 2), q = w.At(3, 3);
  SimClick(&g, q.X, q.Y);  // a click elsewhere than on the current cell only moves
  EXPECT_EQ(g.Col(), 3);
  EXPECT_FALSE(g.EditorMode());
  g.SetCol(2);
  g.SetRow(2);
  SimClick(&g, p.X, p.Y);
  EXPECT_TRUE(g.EditorMode());
  EXPECT_TRUE(g.InplaceEditor()->Visible());
  g.HideEditor();

  g.allowEditor = false;
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_TRUE(g.EditorMode());  // asked for, but the hook keeps it closed
  EXPECT_FALSE(g.InplaceEditor()->Visible());
  g.HideEditor();

  // goRowSelect never shows an editor.
  g.allowEditor = true;
  g.SetOptions(g.Options() + goRowSelect);
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_FALSE(g.InplaceEditor()->Visible());
}

TEST(GridEditor, AlwaysShowEditorFollowsTheCurrentCell) {
  Window w;
  HookGrid& g = *w.g;
  g.SetCells(2, 1, "b");
  g.SetOptions(g.Options() + goEditing + goAlwaysShowEditor);
  ASSERT_TRUE(g.EditorMode());
  ASSERT_TRUE(g.InplaceEditor()->Visible());
  g.InplaceEditor()->SetText("a");
  SimKey(&g, VK_END);  // the whole text is selected: End leaves the cell
  SimKey(&g, VK_HOME);
  SimKey(&g, VK_RIGHT);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.InplaceEditor()->Text(), "b");
  EXPECT_EQ(g.InplaceEditor()->BoundsRect(), g.CellRect(2, 1));
}

TEST(GridPaint, OnlyShownCellsArePaintedWithTheirStates) {
  Window w(100000, 20);
  HookGrid& g = *w.g;
  g.drawn.clear();
  TBitmap bmp;
  g.PaintTo(bmp);
  int rows = 0, cols = 0;
  for (auto [c, r] : g.drawn) {
    rows = std::max(rows, r + 1);
    cols = std::max(cols, c + 1);
  }
  EXPECT_LE(rows, g.TopRow() + g.VisibleRowCount() + 1);
  EXPECT_LE(cols, g.LeftCol() + g.VisibleColCount() + 1);
  EXPECT_LT(g.drawn.size(), 200u);

  std::vector<TGridDrawState> states;
  g.OnDrawCell = [&](TCustomGrid*, int c, int r, const TRect&, TGridDrawState st) {
    if ((c == 0 && r == 0) || (c == 1 && r == 1) || (c == 2 && r == 1)) states.push_back(st);
  };
  g.SetSelection(TGridRect{1, 1, 2, 1});
  g.PaintTo(bmp);
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0], (TGridDrawState{gdFixed}));
  EXPECT_EQ(states[1], (TGridDrawState{gdSelected, gdFocused}));
  EXPECT_EQ(states[2], (TGridDrawState{gdSelected}));
  // A selected cell that is not the focused one is highlighted.
  TRect rc = g.CellRect(2, 1);
  EXPECT_EQ(bmp.Canvas().Pixel(rc.Right - 2, rc.Bottom - 2), ColorToRGB(clHighlight));
  TRect plain = g.CellRect(3, 3);
  EXPECT_EQ(bmp.Canvas().Pixel(plain.Right - 2, plain.Bottom - 2), ColorToRGB(clWindow));
}

TEST(GridScroll, ScrollBarsFollowTopRowAndMoveIt) {
  Window w(100, 20);
  HookGrid& g = *w.g;
  EXPECT_LT(g.ClientWidth(), 400);
  EXPECT_LT(g.ClientHeight(), 200);
  g.SetTopRow(40);
  EXPECT_EQ(g.TopRow(), 40);
  EXPECT_EQ(g.CellRect(1, 40).Top, 20);
  g.SetLeftCol(5);
  EXPECT_EQ(g.CellRect(5, 0).Left, 60);
  EXPECT_TRUE(g.CellRect(2, 0).IsEmpty());
  g.SetTopRow(100);  // beyond the rows: the last one
  EXPECT_EQ(g.TopRow(), 99);
}

// The vertical bar's thumb dragged down by the mouse: the top row while it
// is held and after it is let go.
std::pair<int, int> DragThumb(HookGrid& g) {
  QScrollBar* bar = g.ScrollBarWidget(true);
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.orientation = Qt::Vertical;
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = opt.sliderValue = bar->value();
  opt.pageStep = bar->pageStep();
  opt.singleStep = bar->singleStep();
  opt.subControls = QStyle::SC_All;
  const QRect thumb =
      bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
  const QPoint at = thumb.center();
  SimMouseDown(bar, mbLeft, at.x(), at.y());
  for (int dy = 10; dy <= 60; dy += 10) SimMouseMove(bar, at.x(), at.y() + dy, ssLeft);
  const int held = g.TopRow();
  SimMouseUp(bar, mbLeft, at.x(), at.y() + 60);
  return {held, g.TopRow()};
}

TEST(GridScroll, TheCellsFollowADraggedThumbOnlyWithThumbTracking) {
  Window w(100, 3);
  ASSERT_TRUE(w.g->ScrollBarShown(true));
  const auto [held, after] = DragThumb(*w.g);
  EXPECT_EQ(held, 1);
  EXPECT_GT(after, 10);
  Window tracking(100, 3);
  tracking.g->SetOptions(tracking.g->Options() + goThumbTracking);
  const auto [heldTracking, afterTracking] = DragThumb(*tracking.g);
  EXPECT_GT(heldTracking, 10);
  EXPECT_EQ(afterTracking, heldTracking);
}

// Where both bars show, the square between them is the face colour the
// bars stand on, not whatever the screen held there.
TEST(GridScroll, TheCornerBetweenTheBarsIsPaintedInTheFaceColour) {
  Window w(100, 20);
  HookGrid& g = *w.g;
  ASSERT_TRUE(g.ScrollBarShown(true));
  ASSERT_TRUE(g.ScrollBarShown(false));
  TBitmap shot;
  SimGrab(&g, shot);
  TBitmap face(1, 1);
  face.Canvas().Brush.Color = clBtnFace;
  face.Canvas().FillRect(Rect(0, 0, 1, 1));
  const int ext = g.ScrollBarWidth();
  const QRect v = g.ScrollBarWidget(true)->geometry(), h = g.ScrollBarWidget(false)->geometry();
  int other = 0;
  for (int y = h.top(); y <= h.bottom(); ++y)
    for (int x = v.left(); x <= v.right(); ++x) other += shot.Pixel(x, y) != face.Pixel(0, 0);
  EXPECT_EQ(v.width(), ext);
  EXPECT_EQ(other, 0);
  // With one bar gone the square goes with it.
  g.SetRowCount(3);
  ProcessEvents();
  EXPECT_FALSE(g.ScrollBarShown(true));
}

}  // namespace

// A line break typed by a stage turns the editor multi-line with the text,
// selection, place and focus it had; the arrows then move between its lines
// and leave the cell from its first or last; line breaks come back as they
// came in, and positions count them so.
TEST(GridEditor, ALineBreakMakesTheEditorMultiLine) {
  Window w;
  HookGrid& g = *w.g;
  g.SetDefaultColWidth(120);
  g.SetOptions(g.Options() + goEditing);
  g.SetCells(1, 2, "first");
  g.MoveColRow(1, 2, true, true);
  SimKey(&g, VK_F2);
  TInplaceEdit* ed = g.InplaceEditor();
  ASSERT_NE(ed, nullptr);
  EXPECT_FALSE(ed->MultiLine());
  const TRect place = ed->BoundsRect();
  SimKey(ed->Widget(), VK_END);
  ed->TypeLineBreak();
  EXPECT_TRUE(ed->MultiLine());
  EXPECT_TRUE(ed->Visible());
  EXPECT_TRUE(ed->Focused());
  EXPECT_EQ(ed->BoundsRect(), place);
  SimType(ed->Widget(), "second");
  EXPECT_EQ(ed->Text(), "first\r\nsecond");
  EXPECT_EQ(g.Cells(1, 2), "first\r\nsecond");
  EXPECT_EQ(ed->SelStart(), 13);
  EXPECT_TRUE(ed->CaretOnLastLine());
  EXPECT_FALSE(ed->CaretOnFirstLine());
  // Up moves to the first line inside the editor; Up again leaves the cell.
  SimKey(ed->Widget(), VK_UP);
  EXPECT_TRUE(ed->Visible());
  EXPECT_EQ(g.Row(), 2);
  EXPECT_TRUE(ed->CaretOnFirstLine());
  EXPECT_LE(ed->SelStart(), 5);
  ed->SetSelection(3, 5);  // over the line break
  EXPECT_EQ(ed->SelStart(), 3);
  EXPECT_EQ(ed->SelLength(), 5);
  ed->SetSelStart(0);
  SimKey(ed->Widget(), VK_UP);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Cells(1, 2), "first\r\nsecond");

  // Lone line feeds stay lone; a one-line editor takes over the selection.
  ed->SetMultiLine(true);
  ed->SetText("a\nb");
  EXPECT_EQ(ed->Text(), "a\nb");
  ed->SetSelection(2, 1);
  ed->SetMultiLine(false);
  EXPECT_FALSE(ed->MultiLine());
  EXPECT_EQ(ed->SelStart(), 2);
  EXPECT_EQ(ed->SelLength(), 1);
}

// Right-to-left alignment: the columns run from the right edge with their
// lines on their left, the vertical bar goes left, and the mouse and the
// arrow keys follow the mirrored picture.
TEST(GridRightToLeft, CellsLinesSizingAndKeysAreMirrored) {
  Window w(40, 6);
  HookGrid& g = *w.g;
  g.SetGridLineWidth(1);
  g.SetOptions(g.Options() + goColSizing);
  g.SetBiDiMode(bdRightToLeft);
  ProcessEvents();
  const int cw = g.ClientWidth();
  const TPoint o = g.ClientOrigin();
  EXPECT_EQ(o.X, g.ScrollBarWidget(true)->width());
  EXPECT_EQ(g.ScrollBarWidget(true)->x(), 0);
  EXPECT_EQ(g.CellRect(0, 0), Rect(cw - 60, 0, cw, 20));
  EXPECT_EQ(g.CellRect(1, 0), Rect(cw - 121, 0, cw - 61, 20));

  TPoint p = w.At(3, 4);
  SimClick(&g, o.X + p.X, o.Y + p.Y);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.Row(), 4);
  SimKey(&g, VK_LEFT);
  EXPECT_EQ(g.Col(), 4);
  SimKey(&g, VK_RIGHT);
  SimKey(&g, VK_RIGHT);
  EXPECT_EQ(g.Col(), 2);

  // Each cell's column line is left of it.
  TBitmap bmp;
  g.PaintTo(bmp);
  const TRect rc = g.CellRect(3, 3);
  EXPECT_EQ(bmp.Canvas().Pixel(o.X + rc.Left - 1, o.Y + rc.Top + 5), ColorToRGB(clSilver));
  EXPECT_EQ(bmp.Canvas().Pixel(o.X + rc.Right, o.Y + rc.Top + 5), ColorToRGB(clSilver));
  EXPECT_EQ(bmp.Canvas().Pixel(o.X + rc.Left + 2, o.Y + rc.Top + 5), ColorToRGB(clWindow));

  // Column 2's sizing edge is its left one; dragging it leftwards widens it.
  const TRect h = g.CellRect(2, 0);
  const int y = o.Y + 10;
  SimMouseDown(&g, mbLeft, o.X + h.Left + 1, y);
  EXPECT_EQ(g.GridState(), gsColSizing);
  SimMouseMove(&g, o.X + h.Left - 19, y, ssLeft);
  SimMouseUp(&g, mbLeft, o.X + h.Left - 19, y);
  EXPECT_EQ(g.ColWidths(2), 80);
}
