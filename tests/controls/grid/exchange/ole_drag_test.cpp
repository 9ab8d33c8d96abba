#include <gtest/gtest.h>

#include "controls/grid/exchange/grid_ole.h"
#include "controls/grid/parts/no_active_form.h"
#include "platform/ui/input_sim.h"
#include "tests/support/temp_dir.h"

namespace {

plat::TDragData Text(const std::string& s) { return plat::TDragData{{{plat::kMimeText, s}}}; }

// A shown grid at a screen position with its drag and drop companion; cell
// (c, r) holds "c,r" in the normal cells.
struct ShownGrid {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  TGridOle ole{g};
  ShownGrid(int x, int cols, int rows, int height) {
    g.SetColCount(cols);
    g.SetRowCount(rows);
    g.SetDefaultColWidth(50);
    g.SetDefaultRowHeight(20);
    g.SetBounds(x, 0, cols * 51 + 4, height);
    for (int r = 1; r < rows; ++r)
      for (int c = 1; c < cols; ++c) g.SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
    g.SetVisible(true);
    ProcessEvents();
  }
  TPoint At(int c, int r) const {
    const TRect rc = g.CellRect(c, r);
    return TPoint{(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
  }
  std::string Column(int c) const {
    std::string out;
    for (int r = 1; r < g.RowCount(); ++r) out += (r > 1 ? " " : "") + g.Cells(c, r);
    return out;
  }
};

// The drag loop as the window system would run it: the pointer goes to each
// client point of the target, the source is asked at each step, and the
// drop lands at the last point with the keys held.
struct DragTo {
  std::vector<std::string> seen;
  int effect = plat::deNone;
  DragTo(TExStringGrid& Target, std::vector<TPoint> Points, TShiftState Keys = ssLeft,
         std::function<void(plat::TDragSourceHandler&)> Step = nullptr) {
    plat::SetDragLoopHook([this, &Target, Points, Keys, Step](const plat::TDragData& d, int ok,
                                                              plat::TDragSourceHandler& h, int& Effect) {
      for (const plat::TClipFormat& f : d.Formats) seen.push_back(f.Mime);
      for (TPoint p : Points) {
        const TPoint s = Target.ClientToScreen(p);
        SimCursorPos(s.X, s.Y);
        h.QueryContinueDrag(false, ssLeft);
        if (Step) Step(h);
      }
      Effect = effect = SimDragDrop(&Target, d, Points, Keys, ok);
      h.GiveFeedback(Effect);
      return h.QueryContinueDrag(false, 0);
    });
  }
  ~DragTo() { plat::SetDragLoopHook(nullptr); }
};

// A press at From, the pointer moved to To with the button held, the release.
void MouseDrag(TExStringGrid& g, TPoint From, TPoint To) {
  SimMouseDown(&g, mbLeft, From.X, From.Y);
  SimMouseMove(&g, To.X, To.Y, ssLeft);
  SimMouseUp(&g, mbLeft, To.X, To.Y);
}

}  // namespace

TEST(GridOleDrag, TextOverTheTitleRowScrollsUpAndIsRefused) {
  ShownGrid s(0, 4, 30, 120);
  s.ole.DragDropSettings().SetOleDropTarget(true);
  s.g.SetTopRow(6);
  // Each step over the title row scrolls one row back while rows are scrolled away.
  EXPECT_EQ(SimDragDrop(&s.g, Text("x"), {s.At(2, 0), s.At(2, 0), s.At(2, 0), s.At(2, 0)}, ssLeft,
                        plat::deCopy | plat::deMove, false),
            plat::deNone);
  EXPECT_EQ(s.g.TopRow(), 3);
  EXPECT_FALSE(s.ole.ArwL().Visible());
  SimDragDrop(&s.g, Text("x"), {s.At(2, 0), s.At(2, 0), s.At(2, 0), s.At(2, 0), s.At(2, 0)}, ssLeft,
              plat::deCopy | plat::deMove, false);
  EXPECT_EQ(s.g.TopRow(), 1);
  EXPECT_EQ(s.g.Cells(2, 0), "");
}

TEST(GridOleDrag, LinesDroppedBelowTheLastRowAreAppended) {
  ShownGrid s(0, 4, 3, 200);
  TDragDropSettings& set = s.ole.DragDropSettings();
  set.OleEntireRows = set.OleAppendRows = set.OleInsertRows = true;
  set.SetOleDropTarget(true);
  s.g.SetOptions(s.g.Options() + goEditing);
  const TRect last = s.g.CellRect(1, 2);
  const TPoint below{s.At(2, 2).X, last.Bottom + 30};
  EXPECT_EQ(
      SimDragDrop(&s.g, Text("a\r\nb\r\nc"), {below, below}, ssLeft, plat::deCopy | plat::deMove, false),
      plat::deMove);
  // The arrow stands left of the row's first normal cell, at the last row's bottom.
  const TArrowWindow& arrow = s.ole.ArwL();
  EXPECT_EQ(arrow.Left(), s.g.ClientToScreen({last.Left, 0}).X - 10);
  EXPECT_EQ(arrow.Top() + arrow.Height() / 2, s.g.ClientToScreen({0, last.Bottom}).Y);
  TGridRect dropped{};
  s.ole.OnOleDropped = [&](TObject*, const TGridRect& r) { dropped = r; };
  SimDragDrop(&s.g, Text("a\r\nb\r\nc"), {below, below});
  EXPECT_EQ(s.g.RowCount(), 6);
  EXPECT_EQ(s.Column(1), "1,1 1,2 a b c");
  EXPECT_EQ(dropped, (TGridRect{1, 3, 1, 5}));
  EXPECT_FALSE(arrow.Visible());
}

TEST(GridOleDrag, CellsDraggedWithTheMouseGoToAnotherGrid) {
  ShownGrid a(0, 4, 6, 160), b(400, 4, 6, 160);
  a.ole.DragDropSettings().OleDropSource = true;
  b.ole.DragDropSettings().SetOleDropTarget(true);
  b.g.SetOptions(b.g.Options() + goEditing);
  std::vector<std::string> events;
  a.ole.OnOleDragStart = [&](TObject*, int r, int c) { events.push_back("start " + a.g.Cells(c, r)); };
  a.ole.OnOleDragStop = [&](TObject*, int e) { events.push_back("stop " + std::to_string(e)); };
  a.g.SetSelection({1, 2, 2, 3});
  {
    // The picture of the cells follows the pointer 4 pixels right of and below it.
    TPoint picture{-1, -1}, pointer{-1, -1};
    DragTo drag(b.g, {b.At(1, 1), b.At(2, 1)}, ssLeft, [&](plat::TDragSourceHandler&) {
      ASSERT_NE(a.ole.MoveForm(), nullptr);
      picture = {a.ole.MoveForm()->Left(), a.ole.MoveForm()->Top()};
      pointer = b.g.ClientToScreen(b.At(2, 1));
    });
    const TPoint p = a.At(1, 2);
    SimMouseDown(&a.g, mbLeft, p.X, p.Y);
    SimMouseMove(&a.g, p.X + 2, p.Y, ssLeft);
    EXPECT_TRUE(drag.seen.empty());  // 3 pixels are no drag yet
    SimMouseMove(&a.g, p.X + 8, p.Y, ssLeft);
    SimMouseUp(&a.g, mbLeft, p.X + 8, p.Y);
    EXPECT_EQ(drag.seen, (std::vector<std::string>{plat::kMimeText}));
    EXPECT_EQ(picture, (TPoint{pointer.X + 4, pointer.Y + 4}));
    EXPECT_EQ(drag.effect, plat::deMove);
  }
  EXPECT_EQ(a.ole.MoveForm(), nullptr);
  EXPECT_EQ(b.Column(2) + " | " + b.Column(3), "1,2 1,3 2,3 2,4 2,5 | 2,2 2,3 3,3 3,4 3,5");
  // A move takes the source cells.
  EXPECT_EQ(a.Column(1) + " | " + a.Column(2), "1,1   1,4 1,5 | 2,1   2,4 2,5");
  EXPECT_EQ(events, (std::vector<std::string>{"start 1,2", "stop 2"}));
  EXPECT_EQ(a.ole.DropSelection(), (TGridRect{1, 2, 2, 3}));
}

TEST(GridOleDrag, CopyKeepsTheSourceAndARefusedDragSelectsARange) {
  ShownGrid a(0, 4, 6, 160), b(400, 4, 6, 160);
  a.ole.DragDropSettings().OleDropSource = true;
  b.ole.DragDropSettings().SetOleDropTarget(true);
  b.g.SetOptions(b.g.Options() + goEditing);
  a.g.SetSelection({1, 1, 1, 2});
  const TPoint p = a.At(1, 1);
  {
    DragTo drag(b.g, {b.At(3, 4)}, ssLeft | ssCtrl);
    MouseDrag(a.g, p, {p.X, p.Y + 10});
    EXPECT_EQ(drag.effect, plat::deCopy);
  }
  EXPECT_EQ(b.Column(3), "3,1 3,2 3,3 1,1 1,2");
  EXPECT_EQ(a.Column(1), "1,1 1,2 1,3 1,4 1,5");

  // A click on the selection without a move selects the cell released.
  const TPoint p2 = a.At(1, 2);
  SimMouseDown(&a.g, mbLeft, p2.X, p2.Y);
  SimMouseUp(&a.g, mbLeft, p2.X, p2.Y);
  EXPECT_EQ(a.g.Selection(), (TGridRect{1, 2, 1, 2}));

  // Refused: the move drags a range selection from the press instead.
  bool asked = false;
  a.ole.OnOleDrag = [&](TObject*, int, int, const std::string& data, bool& allow) {
    asked = data == "2,3";  // the cell under the pointer when the drag starts
    allow = false;
  };
  a.g.SetSelection({1, 1, 1, 2});
  DragTo drag(b.g, {b.At(1, 1)});
  const TPoint q = a.At(2, 3);
  MouseDrag(a.g, p, {q.X, q.Y});
  EXPECT_TRUE(asked);
  EXPECT_TRUE(drag.seen.empty());
  EXPECT_EQ(a.g.Selection(), (TGridRect{1, 1, 2, 3}));
}

TEST(GridOleDrag, RowsMovedAboveThemselvesLeaveTheirOldPlace) {
  ShownGrid s(0, 3, 7, 200);
  TDragDropSettings& set = s.ole.DragDropSettings();
  set.OleRemoveRows = set.OleInsertRows = true;
  set.OleDropSource = true;
  set.SetOleDropTarget(true);
  s.g.SetOptions(s.g.Options() + goRowSelect);
  s.g.Navigation().SetAllowClipboardAlways(true);
  s.g.SetSelection({1, 4, 2, 5});
  {
    DragTo drag(s.g, {s.At(1, 1)});
    const TPoint p = s.At(1, 4);
    MouseDrag(s.g, p, {p.X, p.Y - 20});
    EXPECT_EQ(drag.effect, plat::deMove);
  }
  EXPECT_EQ(s.g.RowCount(), 7);
  EXPECT_EQ(s.Column(1), "1,4 1,5 1,1 1,2 1,3 1,6");
  EXPECT_EQ(s.Column(2), "2,4 2,5 2,1 2,2 2,3 2,6");
}

TEST(GridOleDrag, TitleDraggedWithItsButtonToAnotherGrid) {
  ShownGrid a(0, 4, 4, 120), b(400, 4, 4, 120);
  TDragDropSettings& set = a.ole.DragDropSettings();
  set.OleColumnDragDrop = true;
  set.ShowCells = false;
  set.OleDropSource = true;
  a.g.EnhRowColMove = false;
  a.g.SetCells(2, 0, "Title");
  b.ole.DragDropSettings().SetOleDropTarget(true);
  int droppedCol = -1, dropAt = -1, stopped = -1;
  b.ole.OnOleDropCol = [&](TObject*, int, int ACol, int Col) {
    dropAt = ACol;
    droppedCol = Col;
  };
  a.ole.OnOleDragStop = [&](TObject*, int e) { stopped = e; };
  TGridTitleDragButton& button = a.ole.MoveButton();
  TPoint corner{-1, -1}, pointer{-1, -1};
  bool shown = false;
  {
    DragTo drag(b.g, {b.At(3, 0)}, ssLeft, [&](plat::TDragSourceHandler&) {
      shown = button.Visible() && button.Caption() == "Title" && button.Width() == a.g.ColWidths(2);
      corner = {button.Left(), button.Top() + button.Height()};
      pointer = b.g.ClientToScreen(b.At(3, 0));
    });
    const TPoint p = a.At(2, 0);
    MouseDrag(a.g, p, {p.X + 6, p.Y + 6});
    EXPECT_EQ(drag.seen, (std::vector<std::string>{plat::kMimeGridColumn}));
  }
  // The button's bottom-left corner is at the pointer.
  EXPECT_TRUE(shown);
  EXPECT_EQ(corner, pointer);
  EXPECT_FALSE(button.Visible());
  EXPECT_EQ(droppedCol, 2);
  EXPECT_EQ(dropAt, 3);
  EXPECT_EQ(stopped, plat::deMove);
}

TEST(GridOleDrag, TheTitleButtonWearsTheGridsTitleLook) {
  ShownGrid s(0, 4, 4, 120);
  s.g.SetLook(glStandard);
  s.g.SetFixedColor(TColor(0x00C0FF));
  TGridTitleDragButton& b = s.ole.MoveButton();
  const TRect corner = s.g.CellRect(0, 0);
  b.SetBounds(0, 0, 90, corner.Bottom - corner.Top);
  b.SetCaption("Title");
  TBitmap face, grid;
  b.PaintTo(face);
  s.g.PaintTo(grid);
  const int mid = (corner.Bottom - corner.Top) / 2;
  const TColor title = grid.Pixel(corner.Left + 4, corner.Top + mid);  // the grid's own corner cell
  EXPECT_EQ(face.Pixel(4, mid), title);
  int ink = 0;
  for (int x = 20; x < 70; ++x)
    for (int y = 3; y < 2 * mid - 3; ++y) ink += face.Pixel(x, y) != title;
  EXPECT_GT(ink, 10);  // the caption
}

TEST(GridOleDrag, ASpreadsheetFileDroppedOnTheGridIsLoaded) {
  ShownGrid a(0, 3, 3, 120), b(400, 4, 4, 120);
  b.ole.DragDropSettings().SetOleDropTarget(true);
  a.g.SaveFixedCells = b.g.SaveFixedCells = false;
  a.g.SetCells(1, 1, "x");
  TempDir dir;
  std::string error;
  ASSERT_TRUE(TGridExchange(a.g).SaveToXLS(dir / "a.XLSX", true, error)) << error;
  SimDragDrop(&b.g, plat::TDragData{{{plat::kMimeUriList, "file://" + (dir / "a.XLSX").string() + "\r\n"}}},
              {b.At(1, 1)});
  EXPECT_EQ(b.g.ColCount(), 3);
  EXPECT_EQ(b.g.RowCount(), 3);
  EXPECT_EQ(b.Column(1) + " " + b.Column(2), "x 1,2 2,1 2,2");
}

TEST(GridOleDrag, AMoveWithinTheGridKeepsWhatItBrought) {
  // Cells moved onto a block that overlaps their old place: only the cells
  // left behind are cleared.
  ShownGrid s(0, 4, 5, 160);
  TDragDropSettings& set = s.ole.DragDropSettings();
  set.OleDropSource = true;
  set.SetOleDropTarget(true);
  s.g.Navigation().SetAllowClipboardAlways(true);
  s.g.SetSelection({1, 1, 2, 2});
  {
    DragTo drag(s.g, {s.At(2, 2)});
    const TPoint p = s.At(1, 1);
    MouseDrag(s.g, p, {p.X + 10, p.Y + 10});
    EXPECT_EQ(drag.effect, plat::deMove);
  }
  EXPECT_EQ(s.Column(1) + " | " + s.Column(2) + " | " + s.Column(3),
            "  1,3 1,4 |  1,1 1,2 2,4 | 3,1 2,1 2,2 3,4");

  // Rows moved up without inserting overwrite the rows there, and only the
  // source rows go (not the rows below them).
  ShownGrid t(400, 3, 7, 200);
  TDragDropSettings& rows = t.ole.DragDropSettings();
  rows.OleDropSource = rows.OleRemoveRows = true;
  rows.SetOleDropTarget(true);
  t.g.SetOptions(t.g.Options() + goRowSelect);
  t.g.Navigation().SetAllowClipboardAlways(true);
  t.g.SetSelection({1, 4, 2, 5});
  {
    DragTo drag(t.g, {t.At(1, 1)});
    const TPoint p = t.At(1, 4);
    MouseDrag(t.g, p, {p.X, p.Y - 20});
  }
  EXPECT_EQ(t.Column(1), "1,4 1,5 1,3 1,6");
}
