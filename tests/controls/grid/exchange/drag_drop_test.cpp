/*
 * Drives the grid's drag-and-drop layer through simulated drags. It covers the drop effect chosen
 * for the held keys, the formats and byte blocks a drag source offers, and how offered formats are
 * dispatched to a recording target. It also covers the source's drag loop, and drops onto a shown
 * grid that paste text, load files, move columns, show position arrows and scroll near an edge.
 * ShownGrid gives each of those tests a visible, editable 4 by 5 grid with its TGridOle enabled as
 * a drop target, and At turns a cell into the client point at its centre. Tests that change the
 * RTF switch or the drag-loop hook set them back before they end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>

#include "controls/grid/exchange/grid_ole.h"
#include "platform/core/files.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "tests/support/temp_dir.h"

namespace {

// A target that writes down what the drop dispatch calls.
class TRecordingTarget : public TESGDropTarget {
 public:
  // Each override appends a tag and its payload, so a test can compare both the order and the
  // content of the dispatched calls.
  std::vector<std::string> calls;
  void DropText(TPoint, const std::string& s) override { calls.push_back("text " + s); }
  void DropStream(TPoint, TGridStream& m) override { calls.push_back("stream " + m.Data); }
  void DropCol(TPoint, int c) override { calls.push_back("col " + std::to_string(c)); }
  void DropRTF(TPoint, const std::string& s) override { calls.push_back("rtf " + s); }
  // Only the first file of the list is recorded.
  void DropFiles(TPoint, const std::vector<std::string>& f) override { calls.push_back("files " + f.at(0)); }
  void DropURL(TPoint, const std::string& s) override { calls.push_back("url " + s); }
  // Allow is recorded as the dispatch passes it in and is left unchanged, so the entry shows the
  // base target's own verdict: a lone column is refused until AcceptCols is set.
  void DragMouseMove(TPoint, bool& Allow, TDropFormats) override {
    calls.push_back(Allow ? "move allowed" : "move refused");
  }
};

// Wraps MIME format and payload pairs as one drag payload.
plat::TDragData Data(std::vector<plat::TClipFormat> f) { return plat::TDragData{std::move(f)}; }

// Produces the exact cells block a source object writes for a stream, so the dispatch test can
// offer one that decodes back to the stream text "S".
std::string CellsBlock(const std::string& stream) {
  std::string b;
  TGridStream s{stream, 0};
  // A stream with column -1 makes the object offer the cells format rather than a column one, as
  // DataObjectFormatsAndBlocks shows.
  TSourceDataObject(std::string(), std::string(), -1, &s).GetData(fmtGridCells, b);
  return b;
}

// Members initialise in declaration order, so grid exists before g binds to it and ole is built on
// g.
struct ShownGrid {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  TGridOle ole{g};
  ShownGrid() {
    g.SetColCount(4);
    g.SetRowCount(5);
    g.SetDefaultColWidth(60);
    g.SetBounds(0, 0, 300, 160);
    g.SetOptions(g.Options() + goEditing);
    g.SetVisible(true);
    // Lets pending show and layout events run before any test reads cell rectangles or screen
    // positions.
    ProcessEvents();
    ole.DragDropSettings().SetOleDropTarget(true);
  }
  // The integer midpoint of the cell rectangle: a rect from 60 to 120 across and 20 to 40 down
  // gives (90, 30).
  TPoint At(int c, int r) const {
    const TRect rc = g.CellRect(c, r);
    return TPoint{(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
  }
};

}  // namespace

// Ctrl picks copy when both copy and move are allowed, and no key picks move. When only one effect
// is allowed, it is chosen whatever the keys.
TEST(GridDragDrop, EffectsForTheKeysHeld) {
  using namespace plat;
  struct Case {
    TShiftState keys;
    int ok, effect;
  } cases[] = {{ssCtrl, deCopy | deMove, deCopy}, {0, deCopy | deMove, deMove}, {0, deCopy, deCopy},
               {ssShift, deMove, deMove}};
  for (const Case& k : cases) EXPECT_EQ(DropEffectForKeys(k.keys, k.ok), k.effect);
}

TEST(GridDragDrop, DataObjectFormatsAndBlocks) {
  TGridStream s{"CELLS", 0};
  TSourceDataObject o("h\u00e9", "{\\rtf1 x}", -1, &s);
  // The list always names the RTF format, and ends with cells because a stream was given.
  EXPECT_EQ(o.EnumFormatEtc(), (std::vector<TDragFormat>{fmtText, fmtUnicodeText, fmtRTF, fmtGridCells}));
  // With the RTF switch off, the format stays listed but is neither answerable nor placed in the
  // platform drag data.
  SetOleDropRTFFormat(false);
  EXPECT_FALSE(o.QueryGetData(fmtRTF));
  EXPECT_FALSE(o.DragData().Has(plat::kMimeRTF));
  SetOleDropRTFFormat(true);
  EXPECT_TRUE(o.QueryGetData(fmtRTF));
  std::string b;
  // Plain text is one byte per character plus a terminating zero: 3 bytes for "hé".
  ASSERT_TRUE(o.GetData(fmtText, b));
  EXPECT_EQ(b, std::string("h\xe9\0", 3));
  // Unicode text uses two bytes per character plus a two-byte terminator: 6 bytes for "hé".
  ASSERT_TRUE(o.GetData(fmtUnicodeText, b));
  EXPECT_EQ(b, std::string("h\0\xe9\0\0\0", 6));
  ASSERT_TRUE(o.GetData(fmtGridCells, b));
  EXPECT_EQ(b, std::string("\5\0\0\0\0\0\0\0CELLS", 13));
  // An object built with a stream has no column block to give.
  EXPECT_FALSE(o.GetData(fmtGridColumn, b));
  // Puts the process-wide RTF switch back to off so later tests start with it off.
  SetOleDropRTFFormat(false);

  // No stream and column 7 give a column object with empty texts, so text is not available, yet
  // the column number travels in the drag data.
  const TSourceDataObject col("", "", 7, nullptr);
  EXPECT_EQ(col.EnumFormatEtc(), (std::vector<TDragFormat>{fmtText, fmtUnicodeText, fmtRTF, fmtGridColumn}));
  EXPECT_FALSE(col.QueryGetData(fmtText));
  EXPECT_EQ(TEnumFormats(col.DragData()).Col(), 7);
}

TEST(GridDragDrop, DropDispatchByTheFormatsOffered) {
  TCustomControl window;
  window.SetBounds(0, 0, 100, 100);
  window.SetVisible(true);
  TRecordingTarget t;
  // A second registration of the same window is refused.
  ASSERT_TRUE(plat::RegisterDropTarget(&window, &t));
  EXPECT_FALSE(plat::RegisterDropTarget(&window, &t));
  using F = std::vector<plat::TClipFormat>;
  struct Case {
    F formats;
    std::vector<std::string> calls;
  } cases[] = {
      // cells are preferred to rich text and text
      {F{{plat::kMimeText, "t"}, {plat::kMimeRTF, "{r}"}, {plat::kMimeGridCells, CellsBlock("S")}},
       {"move allowed", "stream S"}},
      {F{{plat::kMimeText, "t"}, {plat::kMimeRTF, "{r}"}}, {"move allowed", "text t"}},
      // files and links come on top of the text
      {F{{plat::kMimeText, "t"}, {plat::kMimeUriList, "file:///tmp/a%20b.csv\r\n"}},
       {"move allowed", "text t", "files /tmp/a b.csv"}},
      {F{{plat::kMimeText, "https://x.org/"}, {plat::kMimeUriList, "https://x.org/\r\n"}},
       {"move allowed", "text https://x.org/", "url https://x.org/"}},
      // a column alone: refused while the target takes no columns, but followed all the same
      {F{{plat::kMimeGridColumn, std::string("\3\0\0\0", 4)}}, {"move refused"}},
  };
  // Each case drags from (10, 10) to (20, 20). The expected list starts with the single move call
  // and ends with the drop calls, in order.
  for (const Case& k : cases) {
    t.calls.clear();
    SimDragDrop(&window, Data(k.formats), {{10, 10}, {20, 20}});
    EXPECT_EQ(t.calls, k.calls);
  }
  // Once the target takes columns, Ctrl with the left button yields copy and the column block
  // arrives as column 3.
  t.AcceptCols = true;
  t.calls.clear();
  EXPECT_EQ(SimDragDrop(&window, Data({{plat::kMimeGridColumn, std::string("\3\0\0\0", 4)}}), {{10, 10}, {20, 20}},
                        ssLeft | ssCtrl),
            plat::deCopy);
  EXPECT_EQ(t.calls, (std::vector<std::string>{"move allowed", "col 3"}));
  plat::RevokeDropTarget(&window);
  // After revoking, the window reports no drop target.
  EXPECT_FALSE(plat::IsDropTargetRegistered(&window));
}

// The hook replaces the platform's drag loop and answers with QueryContinueDrag. Escape gives a
// cancelled drag, anything else a dropped one, and DragEnded runs exactly once either way.
TEST(GridDragDrop, DragLoopEndsAndCancels) {
  struct Source : TESGDropSource {
    int ended = 0;
    void DragEnded() override { ++ended; }
  };
  TCustomControl window;
  for (bool escape : {true, false}) {
    Source s;
    plat::SetDragLoopHook([&](const plat::TDragData& d, int, plat::TDragSourceHandler& h, int& effect) {
      EXPECT_EQ(d.Get(plat::kMimeText), "drag me");
      h.GiveFeedback(plat::deMove);
      effect = plat::deMove;
      return h.QueryContinueDrag(escape, 0);
    });
    int effect = 0;
    EXPECT_EQ(BeginTextDragDrop(&window, s, "drag me", "", nullptr, plat::deCopy | plat::deMove, effect),
              escape ? plat::kDragCancelled : plat::kDragDropped);
    EXPECT_EQ(s.ended, 1);
  }
  // the last feedback showed no allowed effect: cancelled
  Source s;
  plat::SetDragLoopHook([](const plat::TDragData&, int, plat::TDragSourceHandler& h, int&) {
    h.GiveFeedback(plat::deNone);
    return plat::kDragDropped;
  });
  int effect = 0;
  // A move-only drag of column 2: the hook reports a drop, but the deNone feedback overrides it.
  EXPECT_EQ(BeginColumnDragDrop(&window, s, 2, plat::deMove, effect), plat::kDragCancelled);
  // Clears the hook so later drags are not routed to this lambda.
  plat::SetDragLoopHook(nullptr);
}

TEST(GridDragDrop, TextDroppedOnTheGridIsPastedAndSelected) {
  ShownGrid s;
  TGridRect dropped{};
  s.ole.OnOleDropped = [&](TObject*, const TGridRect& r) { dropped = r; };
  // The drag ends on cell (1, 2), where the block is pasted. The tab splits columns and CRLF
  // splits rows, so a, b, c and d fill (1,2), (2,2), (1,3) and (2,3). OnOleDropped receives that
  // block.
  const int effect = SimDragDrop(&s.g, Data({{plat::kMimeText, "a\tb\r\nc\td"}}), {s.At(2, 2), s.At(1, 2)});
  EXPECT_EQ(effect, plat::deMove);
  EXPECT_EQ(s.g.Cells(1, 2) + s.g.Cells(2, 2) + s.g.Cells(1, 3) + s.g.Cells(2, 3), "abcd");
  EXPECT_EQ(dropped, (TGridRect{1, 2, 2, 3}));
  // over the title row: refused, nothing written
  EXPECT_EQ(SimDragDrop(&s.g, Data({{plat::kMimeText, "no"}}), {s.At(2, 0), s.At(3, 0)}), plat::deNone);
  EXPECT_EQ(s.g.Cells(3, 0), "");
  // a refused drop changes nothing and still reports
  s.ole.OnOleDrop = [](TObject*, int, int, const std::string&, bool& allow) { allow = false; };
  dropped = {};
  SimDragDrop(&s.g, Data({{plat::kMimeText, "z"}}), {s.At(3, 4)});
  EXPECT_EQ(s.g.Cells(3, 4), "");
  EXPECT_EQ(dropped, s.g.Selection());
}

TEST(GridDragDrop, LinksFilesAndColumnsDroppedOnTheGrid) {
  ShownGrid s;
  const plat::TDragData link = Data({{plat::kMimeText, "https://k.org"}, {plat::kMimeUriList, "https://k.org\n"}});
  // A link is pasted as its text into the cell under the pointer.
  SimDragDrop(&s.g, link, {s.At(3, 3)});
  EXPECT_EQ(s.g.Cells(3, 3), "https://k.org");
  // Vetoing in OnOleDropURL leaves the cell's earlier text in place.
  s.ole.OnOleDropURL = [](TObject*, int, int, const std::string&, bool& allow) { allow = false; };
  SimDragDrop(&s.g, Data({{plat::kMimeUriList, "https://other.org\n"}}), {s.At(3, 3)});
  EXPECT_EQ(s.g.Cells(3, 3), "https://k.org");

  // one CSV file (any letter case) loads with all its rows; two files load nothing
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "d.CsV", "x,y\r\n1,2\r\n3,4\r\n5,6\r\n", error)) << error;
  const std::string uri = "file://" + (dir / "d.CsV").string();
  // Two file URIs in one drop load nothing, so row 1 keeps its earlier content.
  SimDragDrop(&s.g, Data({{plat::kMimeUriList, uri + "\r\n" + uri + "\r\n"}}), {s.At(1, 1)});
  EXPECT_NE(s.g.Cells(0, 1), "1");
  std::vector<std::string> offered;
  // The handler receives the local path taken from the file URI, not the URI itself.
  s.ole.OnOleDropFile = [&](TObject*, int, int, const std::string& f, bool&) { offered.push_back(f); };
  SimDragDrop(&s.g, Data({{plat::kMimeUriList, uri + "\r\n"}}), {s.At(1, 1)});
  EXPECT_EQ(offered, std::vector<std::string>{(dir / "d.CsV").string()});
  // The CSV fills the grid from column 0, row 0, not from the drop cell: "x,y" is row 0, so "1"
  // lands at (0, 1) and "6" at (1, 3).
  EXPECT_EQ(s.g.Cells(0, 1), "1");
  EXPECT_EQ(s.g.Cells(1, 3), "6");

  // a column dropped on its own grid's title row with reordering moves it there
  s.g.SetCells(1, 0, "one");
  s.ole.DragDropSettings().OleColumnReorder = true;
  int droppedCol = -1;
  s.ole.OnOleDropCol = [&](TObject*, int, int ACol, int) { droppedCol = ACol; };
  // Column 1 dropped on the title cell of column 3 reports column 3 to OnOleDropCol, and the title
  // "one" moves there.
  SimDragDrop(&s.g, Data({{plat::kMimeGridColumn, std::string("\1\0\0\0", 4)}}), {s.At(3, 0)});
  EXPECT_EQ(droppedCol, 3);
  EXPECT_EQ(s.g.Cells(3, 0), "one");
}

TEST(GridDragDrop, PositionArrowsFollowTheDrag) {
  ShownGrid s;
  TGridDropTarget& t = *s.ole.DropTarget();
  // Sends DragEnter and then DragOver at the same screen point, each starting from copy|move, and
  // returns the effect DragOver leaves.
  auto over = [&](const plat::TDragData& d, TPoint client) {
    int effect = plat::deCopy | plat::deMove;
    t.DragEnter(d, ssLeft, s.g.ClientToScreen(client), effect);
    effect = plat::deCopy | plat::deMove;
    t.DragOver(ssLeft, s.g.ClientToScreen(client), effect);
    return effect;
  };
  EXPECT_EQ(over(Data({{plat::kMimeText, "t"}}), s.At(2, 2)), plat::deMove);
  const TRect cell = s.g.CellRect(2, 2);
  EXPECT_TRUE(s.ole.ArwL().Visible());
  // The left arrow stands 10 pixels left of the cell's left edge, in screen coordinates.
  EXPECT_EQ(s.ole.ArwL().Left(), s.g.ClientToScreen({cell.Left, 0}).X - 10);
  EXPECT_FALSE(s.ole.ArwD().Visible());
  // Leaving the grid hides the arrows.
  t.DragLeave();
  EXPECT_FALSE(s.ole.ArwL().Visible());
  // a column over the title row: the down and up arrows at the cell's left edge
  s.ole.DragDropSettings().OleColumnReorder = true;
  EXPECT_EQ(over(Data({{plat::kMimeGridColumn, std::string("\1\0\0\0", 4)}}), s.At(2, 0)), plat::deMove);
  EXPECT_TRUE(s.ole.ArwD().Visible() && s.ole.ArwU().Visible());
  EXPECT_FALSE(s.ole.ArwL().Visible());
  // over a normal row a column has no place
  EXPECT_EQ(over(Data({{plat::kMimeGridColumn, std::string("\1\0\0\0", 4)}}), s.At(2, 2)), plat::deNone);
  EXPECT_FALSE(s.ole.ArwD().Visible());
}

TEST(GridDragDrop, HiddenColumnFromAListShownWhereDropped) {
  ShownGrid s;
  for (int c = 0; c < 4; ++c) s.g.SetCells(c, 0, "c" + std::to_string(c));
  s.g.HideColumn(3);
  TListBox list(nullptr);
  list.Items().Add("c3");
  // Starts a column drag with the list as its source. The column block then names column 3, which
  // is hidden.
  s.ole.OleColumnDragStart(3, 0, &list);
  SimDragDrop(&s.g, Data({{plat::kMimeGridColumn, std::string("\3\0\0\0", 4)}}), {s.At(1, 0)});
  EXPECT_EQ(list.Items().Count(), 0);
  EXPECT_EQ(s.g.NumHiddenColumns(), 0);
  // Column 3 is shown again and inserted at the drop column, so the old columns 1 and 2 shift one
  // place right.
  EXPECT_EQ(s.g.Cells(1, 0) + s.g.Cells(2, 0) + s.g.Cells(3, 0), "c3c1c2");
}

// A drag of text from another program that comes over the grid at a point
// (widget coordinates) and rests there, as the window system delivers it.
struct RestingDrag {
  QMimeData mime;
  QWidget* w;
  // Sends real window-system events straight to the grid's widget: an enter, then a move at the
  // same point. The object's lifetime is the drag's lifetime.
  explicit RestingDrag(TControl& c, TPoint p) : w(c.Handle()) {
    mime.setText("t");
    QDragEnterEvent enter(QPoint(p.X, p.Y), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(QPoint(p.X, p.Y), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }
  // The leave event ends the drag, which also stops any drag scrolling.
  ~RestingDrag() {
    QDragLeaveEvent leave;
    QApplication::sendEvent(w, &leave);
  }
};

TEST(GridDragDrop, ADragRestingNearAnEdgeScrollsAfterTheDelays) {
  // Timers only fire when the test advances this clock, so each delay below can be stepped to the
  // millisecond.
  plat::FakeTimers clock;
  ShownGrid s;
  s.g.SetRowCount(30);
  TDragScrollOptions& o = s.ole.DragScrollOptions();
  // The pointer rests in the last whole row (which the drop target's own
  // step does not scroll), inside the bottom margin.
  const TRect last = s.g.CellRect(1, s.g.TopRow() + s.g.VisibleRowCount() - 1);
  o.Margins.TopMargin = 10;
  // The bottom margin reaches up to the top of the last whole row, so a point 2 pixels into that
  // row lies inside it.
  o.Margins.BottomMargin = s.g.ClientHeight() - last.Top;
  o.Margins.LeftMargin = o.Margins.RightMargin = 0;
  const TPoint low{s.g.ClientOrigin().X + 100, s.g.ClientOrigin().Y + last.Top + 2};
  // Off: the drag scrolls nothing by itself.
  {
    RestingDrag drag(s.g, low);
    clock.Advance(3000);
    // With scrolling inactive, the top stays at the first data row even after three seconds.
    EXPECT_EQ(s.g.TopRow(), 1);
  }
  o.Active = true;
  std::vector<int> tops;
  s.ole.OnDragScroll = [&](TObject*, int top, int, unsigned& dir, bool&) {
    tops.push_back(top);
    EXPECT_EQ(dir, dsdDown);
  };
  {
    RestingDrag drag(s.g, low);
    clock.Advance(999);
    EXPECT_TRUE(tops.empty());  // the first delay
    clock.Advance(1);
    // Each step moves the top by one row and calls OnDragScroll with the top before the step. The
    // first delay is 1000 ms, and three 250 ms repeats then take the top from 2 to 5.
    EXPECT_EQ(s.g.TopRow(), 2);
    clock.Advance(3 * 250);  // then every repeat delay
    EXPECT_EQ(s.g.TopRow(), 5);
    EXPECT_TRUE(s.ole.DragScrolling());
  }
  EXPECT_EQ(tops, (std::vector<int>{1, 2, 3, 4}));
  // Leaving ends it.
  EXPECT_FALSE(s.ole.DragScrolling());
  // After the leave event, no timer scrolls the grid any more.
  clock.Advance(1000);
  EXPECT_EQ(s.g.TopRow(), 5);

  // The event may turn the direction round or refuse a step; the top stops at the first normal row.
  s.ole.OnDragScroll = [&](TObject*, int, int, unsigned& dir, bool& can) {
    dir = dsdUp;
    can = s.g.TopRow() != 3;
  };
  // Left unscoped, this drag's leave event is sent when the test ends.
  RestingDrag drag(s.g, low);
  clock.Advance(1000 + 250);
  EXPECT_EQ(s.g.TopRow(), 3);
  clock.Advance(250);
  EXPECT_EQ(s.g.TopRow(), 3);
  s.ole.OnDragScroll = [&](TObject*, int, int, unsigned& dir, bool&) { dir = dsdUp; };
  clock.Advance(10 * 250);
  // Ten upward steps from 3 stop at row 1, the first data row.
  EXPECT_EQ(s.g.TopRow(), 1);
}

TEST(GridDragDrop, ADroppedFileThatDoesNotLoadIsReported) {
  ShownGrid s;
  TempDir dir;
  std::vector<plat::MessageBoxCall> boxes;
  // Each message box is recorded and answered with OK, so the failures are reported without
  // waiting for a user.
  plat::MessageBoxHook hook([&](const plat::MessageBoxCall& c) {
    boxes.push_back(c);
    return mrOk;
  });
  // A name that cannot be read, and a spreadsheet that is none.
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "bad.xlsx", "not a workbook", error)) << error;
  for (const char* name : {"gone.csv", "bad.xlsx"}) {
    const std::string uri = "file://" + (dir / name).string();
    SimDragDrop(&s.g, Data({{plat::kMimeUriList, uri + "\r\n"}}), {s.At(1, 1)});
  }
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Type, mtError);
  // For the missing file, the error box names the file.
  EXPECT_NE(boxes[0].Text.find("gone.csv"), std::string::npos) << boxes[0].Text;
  EXPECT_FALSE(boxes[1].Text.empty());
}
