// A table laid out right to left, driven as a user drives it: the columns
// run from the right edge, the vertical bar sits on the left, and clicks,
// arrow keys, scrolling, the editor, the selection grip and column moves
// follow the mirrored picture. Reading right to left without alignment
// (bdRightToLeftNoAlign) keeps the columns and moves only the bar.
#include <gtest/gtest.h>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/grid/figures/floating_footer.h"
#include "controls/grid/parts/drop_list.h"
#include "controls/grid/parts/no_active_form.h"
#include "grid_input_support.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/menus.h"
#include "platform/ui/popup_window.h"

namespace {

// One fixed row and column, texts "c:r" in the normal cells.
struct Table {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  explicit Table(TBiDiMode mode = bdRightToLeft, int cols = 5, int rows = 6) {
    g.SetColCount(cols);
    g.SetRowCount(rows);
    g.SetDefaultColWidth(80);
    g.SetDefaultRowHeight(22);
    g.SetBounds(0, 0, 500, 250);
    g.SetBiDiMode(mode);
    for (int c = 0; c < cols; ++c) g.SetCells(c, 0, "T" + std::to_string(c));
    for (int c = 1; c < cols; ++c)
      for (int r = 1; r < rows; ++r) g.SetCells(c, r, std::to_string(c) + ":" + std::to_string(r));
    ShowFocused(g);
  }
  // A client point as the window takes it.
  TPoint Win(int x, int y) const {
    const TPoint o = g.ClientOrigin();
    return TPoint{o.X + x, o.Y + y};
  }
  TPoint Mid(int c, int r) const {
    const TRect rc = g.CellRect(c, r);
    return Win((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
  }
  void Move(TPoint p, TShiftState s = 0) { SimMouseMove(&g, p.X, p.Y, s); }
  TGridCoord At() const { return TGridCoord{g.Col(), g.Row()}; }
};

// Fixed cells with the classic raised edges.
void Raised(TExStringGrid& g) {
  g.SetLook(glClassic);
  g.SetFlat(false);
}

// Pixels of r in b, row by row; mirrored: each row read from the right.
using Pixels = std::vector<std::vector<TColor>>;
Pixels RowsOf(const TBitmap& b, const TRect& r, bool mirrored) {
  Pixels rows;
  for (int y = r.Top; y < r.Bottom; ++y) {
    std::vector<TColor> row;
    for (int x = r.Left; x < r.Right; ++x) row.push_back(b.Pixel(x, y));
    if (mirrored) std::reverse(row.begin(), row.end());
    rows.push_back(row);
  }
  return rows;
}
// The first place two pictures differ, or "" when they agree.
std::string FirstDifference(const Pixels& a, const Pixels& b) {
  if (a.size() != b.size()) return "heights " + std::to_string(a.size()) + " " + std::to_string(b.size());
  for (size_t y = 0; y < a.size(); ++y) {
    if (a[y].size() != b[y].size()) return "widths at row " + std::to_string(y);
    for (size_t x = 0; x < a[y].size(); ++x)
      if (a[y][x] != b[y][x])
        return "x " + std::to_string(x) + " y " + std::to_string(y) + ": " + std::to_string(a[y][x]) + " " +
               std::to_string(b[y][x]);
  }
  return "";
}

const char* Name(TBiDiMode m) {
  return m == bdLeftToRight ? "ltr" : m == bdRightToLeft ? "rtl" : "rtl-noalign";
}

}  // namespace

TEST(GridRightToLeft, ColumnsRunFromTheRightEdgeAndAClickHitsTheCellUnderIt) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign}) {
    Table t(mode);
    const bool rtl = mode == bdRightToLeft;
    const int cw = t.g.ClientWidth();
    EXPECT_EQ(rtl ? t.g.CellRect(0, 1).Right : t.g.CellRect(0, 1).Left, rtl ? cw : 0) << Name(mode);
    for (int c = 1; c < 5; ++c) {
      const TRect a = t.g.CellRect(c - 1, 2), b = t.g.CellRect(c, 2);
      EXPECT_EQ(rtl ? b.Right : b.Left, rtl ? a.Left : a.Right) << Name(mode) << " column " << c;
    }
    // The far side of the client area holds no cell when the columns end early.
    EXPECT_EQ(t.g.MouseCoord(rtl ? 0 : cw - 1, 30).X, -1) << Name(mode);
    EXPECT_EQ(t.g.MouseCoord(rtl ? cw - 1 : 0, 30).X, 0) << Name(mode);
    for (TGridCoord cell : {TGridCoord{1, 1}, TGridCoord{3, 2}, TGridCoord{4, 5}}) {
      ClickCell(t.g, cell.X, cell.Y);
      EXPECT_EQ(t.At(), cell) << Name(mode);
    }
  }
}

TEST(GridRightToLeft, TheFirstColumnAndTheLinesPaintMirrored) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign}) {
    Table t(mode);
    const bool rtl = mode == bdRightToLeft;
    TBitmap bmp;
    t.g.PaintTo(bmp);
    const TPoint o = t.g.ClientOrigin();
    auto pixel = [&](int x, int y) { return bmp.Pixel(o.X + x, o.Y + y); };
    // The fixed face shows at the near edge; the far side, past the last column, is empty.
    const TRect fixed = t.g.CellRect(0, 3);
    const int y = (fixed.Top + fixed.Bottom) / 2;
    const TColor face = pixel((fixed.Left + fixed.Right) / 2, y);
    const int cw = t.g.ClientWidth();
    EXPECT_EQ(pixel(rtl ? cw - 20 : 20, y), face) << Name(mode);
    EXPECT_NE(pixel(rtl ? 20 : cw - 20, y), face) << Name(mode);
    EXPECT_EQ(pixel(rtl ? 20 : cw - 20, y), ColorToRGB(t.g.Color())) << Name(mode);
    // A normal cell's column line is its far edge: the left one when mirrored.
    const TRect cell = t.g.CellRect(2, 3);
    EXPECT_EQ(pixel(rtl ? cell.Left : cell.Right - 1, y), t.g.GridLineColor()) << Name(mode);
    EXPECT_NE(pixel(rtl ? cell.Right - 1 : cell.Left, y), t.g.GridLineColor()) << Name(mode);
  }
}

TEST(GridRightToLeft, ArrowKeysMoveTheWayTheyPoint) {
  struct Case {
    TBiDiMode mode;
    uint16_t key;
    int from, to;
  };
  const std::vector<Case> cases = {
      {bdRightToLeft, VK_LEFT, 2, 3},        {bdRightToLeft, VK_RIGHT, 2, 1},
      {bdRightToLeft, VK_RIGHT, 1, 1},       {bdRightToLeft, VK_LEFT, 4, 4},
      {bdLeftToRight, VK_LEFT, 2, 1},        {bdLeftToRight, VK_RIGHT, 2, 3},
      {bdRightToLeftNoAlign, VK_LEFT, 2, 1}, {bdRightToLeftNoAlign, VK_RIGHT, 2, 3},
  };
  for (const Case& k : cases) {
    for (bool skipFixed : {false, true}) {
      Table t(k.mode);
      t.g.Navigation().SetSkipFixedCells(skipFixed);
      t.g.FocusCell(k.from, 2);
      SimKey(&t.g, k.key);
      EXPECT_EQ(t.At(), (TGridCoord{k.to, 2})) << Name(k.mode) << " key " << k.key << " from " << k.from;
    }
  }
}

TEST(GridRightToLeft, TheVerticalBarSitsLeftAndScrollingShowsColumnsFurtherLeft) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign}) {
    Table t(mode, 20, 40);
    const bool rtl = mode == bdRightToLeft, leftBar = mode != bdLeftToRight;
    QScrollBar* vbar = t.g.ScrollBarWidget(true);
    ASSERT_TRUE(vbar->isVisible()) << Name(mode);
    EXPECT_EQ(vbar->geometry().left(), leftBar ? 0 : t.g.ClientWidth()) << Name(mode);
    EXPECT_EQ(t.g.ClientOrigin().X, leftBar ? vbar->width() : 0) << Name(mode);
    // A click in the cell next to the bar still lands in the cells.
    ClickCell(t.g, rtl ? t.g.LeftCol() + t.g.VisibleColCount() - 1 : 1, 3);
    EXPECT_EQ(t.g.Row(), 3) << Name(mode);

    // The horizontal bar's leftmost arrow scrolls on only when the columns run leftwards.
    QScrollBar* hbar = t.g.ScrollBarWidget(false);
    ASSERT_TRUE(hbar->isVisible()) << Name(mode);
    SimClick(hbar, 3, hbar->height() / 2);
    EXPECT_EQ(t.g.LeftCol(), rtl ? 2 : 1) << Name(mode);

    // The last column, scrolled to, shows at the far side.
    SimKey(&t.g, VK_END);
    EXPECT_EQ(t.g.Col(), 19) << Name(mode);
    const TRect last = t.g.CellRect(19, 3);
    ASSERT_FALSE(last.IsEmpty()) << Name(mode);
    EXPECT_GE(last.Left, 0) << Name(mode);
    EXPECT_LE(last.Right, t.g.ClientWidth()) << Name(mode);
    if (rtl) EXPECT_LT(last.Left, 80) << Name(mode);
    else EXPECT_GT(last.Right, t.g.ClientWidth() - 80) << Name(mode);
  }
}

TEST(GridRightToLeft, TheEditorCoversTheMirroredCellAndLeavesItsLinesFree) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    Table t(mode, 5, 40);  // with the vertical bar, on the left in right to left
    t.g.SetOptions(t.g.Options() + goEditing);
    ClickCell(t.g, 2, 3);
    SimKey(&t.g, VK_F2);
    ASSERT_TRUE(t.g.InplaceEditor() && t.g.InplaceEditor()->Visible()) << Name(mode);
    const TRect rc = t.g.CellRect(2, 3);
    const TRect want = mode == bdRightToLeft ? TRect{rc.Left + 1, rc.Top, rc.Right, rc.Bottom - 1}
                                             : TRect{rc.Left, rc.Top, rc.Right - 1, rc.Bottom - 1};
    EXPECT_EQ(t.g.InplaceEditor()->BoundsRect(), want) << Name(mode);
    EXPECT_EQ(t.g.InplaceEditor()->Widget()->x(), t.g.ClientOrigin().X + want.Left) << Name(mode);
    SimType(&t.g, "x");
    SimKey(&t.g, VK_RETURN, 0, U'\r');
    EXPECT_EQ(t.g.Cells(2, 3), "2:3x") << Name(mode);
  }
}

TEST(GridRightToLeft, TheSelectionGripSitsAtTheBottomLeftCorner) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    Table t(mode);
    const bool rtl = mode == bdRightToLeft;
    t.g.SetSelectionRectangle(true);
    t.g.SetSelectionResizer(true);
    t.g.SetSelection({2, 1, 3, 2});
    const TRect last = t.g.CellRect(3, 2);
    const int nearX = rtl ? last.Left + 3 : last.Right - 3, farX = rtl ? last.Right - 3 : last.Left + 3;
    t.Move(t.Win(farX, last.Bottom - 3));
    EXPECT_NE(t.g.MouseSelectMode(), TExStringGrid::msResize) << Name(mode);
    t.Move(t.Win(nearX, last.Bottom - 3));
    EXPECT_EQ(t.g.MouseSelectMode(), TExStringGrid::msResize) << Name(mode);
    const TPoint grip = t.Win(nearX, last.Bottom - 3);
    SimMouseDown(&t.g, mbLeft, grip.X, grip.Y);
    EXPECT_TRUE(t.g.SelectionResizing()) << Name(mode);
    t.Move(t.Mid(3, 4), ssLeft);
    const TPoint end = t.Mid(3, 4);
    SimMouseUp(&t.g, mbLeft, end.X, end.Y);
    EXPECT_EQ(t.g.Selection(), (TGridRect{2, 1, 3, 4})) << Name(mode);
  }
}

TEST(GridRightToLeft, AMovedColumnsPictureHangsFromThePressedCellAndTheArrowsMarkTheMirroredEdge) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    Table t(mode);
    const bool rtl = mode == bdRightToLeft;
    t.g.SetOptions(t.g.Options() + goColMoving);
    const TPoint press = t.Mid(2, 0);
    t.Move(press);
    SimMouseDown(&t.g, mbLeft, press.X, press.Y);
    t.Move(t.Mid(3, 0), ssLeft);
    ASSERT_NE(t.g.MovePicture(), nullptr) << Name(mode);
    const TRect pressed = t.g.CellRect(2, 0);
    const TPoint now = t.Mid(3, 0);
    // The pointer keeps its distance to the pressed cell's near edge.
    const int dx = now.X - press.X;
    const TNoActiveForm* pic = t.g.MovePicture();
    if (rtl)
      EXPECT_EQ(pic->Left() + pic->Width(), t.g.ClientToScreen(TPoint{pressed.Right + dx, 0}).X);
    else
      EXPECT_EQ(pic->Left(), t.g.ClientToScreen(TPoint{pressed.Left + dx, 0}).X);
    t.Move(t.Mid(4, 0), ssLeft);
    // Column 3 lies after the moved one: right of it, or left of it when mirrored.
    const TRect title = t.g.CellRect(3, 0);
    ASSERT_NE(t.g.MoveArrow(0), nullptr) << Name(mode);
    EXPECT_EQ(t.g.MoveArrow(0)->Left(), t.g.ClientToScreen(TPoint{(rtl ? title.Left : title.Right) - 5, 0}).X)
        << Name(mode);
    const TPoint drop = t.Mid(4, 0);
    SimMouseUp(&t.g, mbLeft, drop.X, drop.Y);
    EXPECT_EQ(t.g.Cells(4, 0), "T2") << Name(mode);
  }
}

TEST(GridRightToLeft, APressInAMergedRangeStartsAtItsBaseCell) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    Table t(mode);
    t.g.MergeCells(1, 2, 3, 1);
    // Each column of the range, the far one included.
    for (int c : {1, 2, 3}) {
      t.g.FocusCell(4, 4);
      const TRect one = t.g.MirrorColRect(TRect{80 * c, 0, 80 * c + 80, 0});
      const TRect row = t.g.CellRect(1, 2);
      const TPoint p = t.Win((one.Left + one.Right) / 2, (row.Top + row.Bottom) / 2);
      SimClick(&t.g, p.X, p.Y);
      EXPECT_EQ(t.At(), (TGridCoord{1, 2})) << Name(mode) << " column " << c;
    }
  }
}

TEST(GridRightToLeft, ColumnSizingTakesTheMirroredEdge) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    Table t(mode);
    const bool rtl = mode == bdRightToLeft;
    t.g.SetOptions(t.g.Options() + goColSizing);
    const TRect title = t.g.CellRect(2, 0);
    const int edge = rtl ? title.Left + 1 : title.Right - 2, y = (title.Top + title.Bottom) / 2;
    // Dragged outwards by 20 pixels: leftwards when mirrored.
    DragBy(t.g, t.Win(edge, y).X, t.Win(edge, y).Y, rtl ? -20 : 20, 0);
    EXPECT_EQ(t.g.ColWidths(2), 100) << Name(mode);
  }
}

TEST(GridRightToLeft, TheFloatingFooterMirrorsItsColumns) {
  Table t(bdRightToLeft);
  t.g.FloatingFooter.SetHeight(24);
  t.g.FloatingFooter.SetVisible(true);
  ProcessEvents();
  TFooterPanel* panel = t.g.FloatingFooter.Panel();
  ASSERT_NE(panel, nullptr);
  const int w = panel->Width();
  EXPECT_EQ(panel->ColumnAt(w - 1), 0);
  EXPECT_EQ(panel->ColumnAt(w - 81), 1);
  EXPECT_EQ(panel->ColumnAt(w - 5 * 80 - 1), -1);
}

TEST(GridRightToLeft, NodeGlyphsCheckBoxesAndSpinButtonsSitAtTheMirroredSide) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    Table t(mode);
    const bool rtl = mode == bdRightToLeft;
    t.g.AddNode(2, 3);
    t.g.SetCells(2, 4, "");
    t.g.AddCheckBox(2, 4, true, false);
    // Spin buttons drawn in an empty cell: at its end, the mirrored side's left.
    t.g.SetCells(3, 4, "");
    t.g.ControlLook.SetSpinButtonsAlwaysVisible(true);
    t.g.OnHasSpinEdit = [](TObject*, int c, int r, bool& has) { has = c == 3 && r == 4; };
    TBitmap bmp;
    t.g.PaintTo(bmp);
    const TPoint o = t.g.ClientOrigin();
    // Pixels in a band at the cell's near or far side that differ from the
    // cell's middle on their line (faces may run in vertical gradients).
    auto marks = [&](int c, int r, bool nearSide) {
      const TRect rc = t.g.CellRect(c, r);
      const bool left = nearSide != rtl;
      int n = 0;
      for (int y = rc.Top + 2; y < rc.Bottom - 2; ++y) {
        const TColor back = bmp.Pixel(o.X + (rc.Left + rc.Right) / 2, o.Y + y);
        for (int x = left ? rc.Left + 2 : rc.Right - 20; x < (left ? rc.Left + 20 : rc.Right - 2); ++x)
          n += bmp.Pixel(o.X + x, o.Y + y) != back;
      }
      return n;
    };
    // The node row against a plain fixed row below the node's rows.
    EXPECT_GT(marks(0, 2, true), marks(0, 5, true)) << Name(mode);
    EXPECT_EQ(marks(0, 2, false), marks(0, 5, false)) << Name(mode);
    EXPECT_GT(marks(2, 4, true), 0) << Name(mode);
    EXPECT_EQ(marks(2, 4, false), 0) << Name(mode);
    EXPECT_GT(marks(3, 4, false), 0) << Name(mode);
    EXPECT_EQ(marks(3, 4, true), 0) << Name(mode);
    // A click on the glyph closes the node; one beside it in the same cell does not.
    const TRect node = t.g.CellRect(0, 2);
    const int y = (node.Top + node.Bottom) / 2;
    const TPoint beside = t.Win(rtl ? node.Right - 40 : node.Left + 39, y);
    SimClick(&t.g, beside.X, beside.Y);
    EXPECT_FALSE(t.g.NodeState(2)) << Name(mode);
    const TPoint glyph = t.Win(rtl ? node.Right - 9 : node.Left + 8, y);
    SimClick(&t.g, glyph.X, glyph.Y);
    EXPECT_TRUE(t.g.NodeState(2)) << Name(mode);
  }
}

TEST(GridRightToLeft, AFilterButtonSitsAtTheTitlesMirroredSide) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    const bool rtl = mode == bdRightToLeft;
    for (bool buttonSide : {false, true}) {
      Table t(mode);
      t.g.SetFilterDropDownAuto(true);
      t.g.SetFilterDropDownRow(0);
      const TRect title = t.g.CellRect(1, 0);
      const bool right = buttonSide != rtl;  // the button: right, or left when mirrored
      const TPoint p = t.Win(right ? title.Right - 10 : title.Left + 9, title.Top + 5);
      SimClick(&t.g, p.X, p.Y);
      TDropList* list = t.g.FilterDropList();
      const bool open = list && list->Visible();
      EXPECT_EQ(open, buttonSide) << Name(mode) << (buttonSide ? " button" : " other side");
      // The list hangs from the button towards the cell.
      if (open && rtl) {
        EXPECT_EQ(list->Left() + list->Width(), title.Left + 16) << Name(mode);
      }
      if (open && !rtl) {
        EXPECT_EQ(list->Left(), title.Right - 16) << Name(mode);
      }
    }
  }
}

TEST(GridRightToLeft, ATitlesDropDownButtonSitsAtItsLeftSide) {
  struct Case {
    int fromEdge;  // pixels in from the title's button side
    bool opens;
  };
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    const bool rtl = mode == bdRightToLeft;
    for (const Case k : {Case{16, false}, Case{15, true}, Case{3, true}}) {
      Table t(mode);
      t.g.SetHoverFixedCells(TExStringGrid::hfAll);
      t.g.ControlLook.FixedDropDownButton = true;
      TPopupMenu menu(nullptr);
      menu.Add("Hide");
      t.g.FixedDropDownMenu = &menu;
      std::vector<plat::PopupMenuCall> calls;
      plat::PopupMenuHook hook([&](const plat::PopupMenuCall& c) {
        calls.push_back(c);
        return 0;
      });
      const TRect title = t.g.CellRect(3, 0);
      const TPoint p = t.Win(rtl ? title.Left + k.fromEdge - 1 : title.Right - k.fromEdge, title.Top + 8);
      t.Move(p);
      SimMouseDown(&t.g, mbLeft, p.X, p.Y);
      SimMouseUp(&t.g, mbLeft, p.X, p.Y);
      ASSERT_EQ(calls.size(), k.opens ? 1u : 0u) << Name(mode) << " " << k.fromEdge;
      if (k.opens) {
        EXPECT_EQ(calls[0].Pos, t.g.ClientToScreen(TPoint{rtl ? title.Left : title.Right - 16, title.Bottom}))
            << Name(mode);
      }
    }
  }
}

TEST(GridRightToLeft, AnExpandButtonSitsAndAnswersAtTheCellsMirroredSide) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    const bool rtl = mode == bdRightToLeft;
    Table t(mode);
    t.g.SetCells(2, 2, "");
    t.g.AddExpand(2, 2, 60);
    const TRect cell = t.g.CellRect(2, 2);
    const TRect button = t.g.GetExpandButtonRect(2, 2);
    EXPECT_EQ(rtl ? button.Left - cell.Left : cell.Right - button.Right, 2) << Name(mode);
    // Painted where it answers: the button's middle differs from the cell's other side.
    TBitmap bmp;
    t.g.PaintTo(bmp);
    const TPoint o = t.g.ClientOrigin();
    const int y = (button.Top + button.Bottom) / 2;
    const TColor mid = bmp.Pixel(o.X + (button.Left + button.Right) / 2, o.Y + y);
    const TColor other = bmp.Pixel(o.X + (rtl ? cell.Right - 8 : cell.Left + 8), o.Y + y);
    EXPECT_NE(mid, other) << Name(mode);
    const TPoint miss = t.Win(rtl ? cell.Right - 8 : cell.Left + 8, y);
    SimClick(&t.g, miss.X, miss.Y);
    EXPECT_FALSE(t.g.GetExpandState(2, 2)) << Name(mode);
    const TPoint hit = t.Win((button.Left + button.Right) / 2, y);
    t.Move(t.Win(300, 200));
    SimClick(&t.g, hit.X, hit.Y);
    EXPECT_TRUE(t.g.GetExpandState(2, 2)) << Name(mode);
  }
}

TEST(GridRightToLeft, ClassicFixedEdgesPaintAsTheMirrorOfLeftToRight) {
  Pixels rows[2];
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    Table t(mode);
    const bool rtl = mode == bdRightToLeft;
    Raised(t.g);
    TBitmap bmp;
    t.g.PaintTo(bmp);
    const TPoint o = t.g.ClientOrigin();
    const TRect fixed = t.g.CellRect(0, 3);
    rows[rtl] =
        RowsOf(bmp, TRect{o.X + fixed.Left, o.Y + fixed.Top, o.X + fixed.Right, o.Y + fixed.Bottom + 1}, rtl);
    // The light side is the one away from the column line.
    const int mid = (fixed.Top + fixed.Bottom) / 2;
    EXPECT_EQ(bmp.Pixel(o.X + (rtl ? fixed.Right - 2 : fixed.Left + 1), o.Y + mid),
              ColorToRGB(clBtnHighlight))
        << Name(mode);
  }
  EXPECT_EQ(FirstDifference(rows[0], rows[1]), "");
}

TEST(GridRightToLeft, TheErrorUnderlineRunsUnderTheMirroredText) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    Table t(mode);
    t.g.SetCells(2, 3, "abcdefgh");
    t.g.AddMarker(2, 3, 0, 4);
    TBitmap bmp;
    t.g.PaintTo(bmp);
    const TPoint o = t.g.ClientOrigin();
    const TRect cell = t.g.CellRect(2, 3);
    int textLeft = cell.Right, textRight = cell.Left, redLeft = cell.Right, redRight = cell.Left;
    for (int y = cell.Top; y < cell.Bottom; ++y)
      for (int x = cell.Left; x < cell.Right; ++x) {
        const TColor c = bmp.Pixel(o.X + x, o.Y + y);
        const int r = c & 0xFF, gr = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        const bool red = r > 180 && gr < 100 && b < 100, dark = r < 100 && gr < 100 && b < 100;
        if (!red && !dark) continue;
        int& lo = red ? redLeft : textLeft;
        int& hi = red ? redRight : textRight;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    ASSERT_LT(redLeft, redRight) << Name(mode);
    ASSERT_LT(textLeft, textRight) << Name(mode);
    // The first four characters' line starts at the text and ends before its middle.
    EXPECT_NEAR(redLeft, textLeft, 3) << Name(mode);
    EXPECT_LT(redRight, (textLeft + textRight) / 2 + 4) << Name(mode);
  }
}

TEST(GridRightToLeft, AMovedRangesPictureIsTheMirrorOfLeftToRight) {
  for (TGridRect range : {TGridRect{2, 0, 2, 5}, TGridRect{0, 2, 4, 2}}) {
    Pixels rows[2];
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
      Table t(mode);
      const bool rtl = mode == bdRightToLeft;
      t.g.SetGridFixedLineColor(clRed);
      Raised(t.g);
      for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 6; ++r) t.g.SetCells(c, r, "");
      std::unique_ptr<TNoActiveForm> form(t.g.SelectionToForm(range));
      TBitmap pic;
      GrabLayeredPicture(form.get(), pic);
      rows[rtl] = RowsOf(pic, TRect{0, 0, pic.Width(), pic.Height()}, rtl);
    }
    EXPECT_EQ(FirstDifference(rows[0], rows[1]), "") << range.Left << "," << range.Top;
  }
}
