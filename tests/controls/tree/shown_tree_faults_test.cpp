// Faults found in the shown tree, each driven the way a person meets it:
// a tree that outlives the program's registries, image lists freed while
// the tree shows them, column
// cells and the focused column, automatic sorting, the clipboard after
// Clear, the horizontal range, theme changes, unbuffered painting, the drag
// picture, read-only assignment, Shift ranges under the sibling constraint,
// the HTML export and Ctrl with the arrow keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/tree/drag_image.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/tree_hint_window.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/hint_window.h"
#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

namespace {

// Two columns of 150 pixels under a visible header; cells name their column.
void TwoColumns(ShownTree& s) {
  TLTHeader& h = s.tree->Header();
  for (const char* text : {"Name", "Value"}) {
    TLazyTreeColumn* c = h.Columns().Add();
    c->SetText(text);
    c->SetWidth(150);
  }
  h.SetOptions(h.Options() + TLTHeaderOptions{hoVisible});
  s.tree->OnGetText = [&s](TBaseLazyTree*, PLazyNode node, TColumnIndex column, TVSTTextType,
                           std::string& text) { text = s.n.Of(node) + (column == 1 ? " value" : " name"); };
  ProcessEvents();
}

}  // namespace

TEST(ShownTreeFaults, ATreeDestroyedAtTheProgramsExitFindsTheRegistriesStillThere) {
  // A static tree registered as a drop target and holding the clipboard goes
  // after every registry of the program; the process must end cleanly.
  // The child starts afresh rather than forked: a forked child would share the
  // parent's connection to an X server.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static TWinControl host(nullptr, new QWidget);
        static TLazyStringTree tree(&host);
        tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOptions{toAcceptOLEDrop});
        tree.SetBounds(0, 0, 100, 100);
        tree.SetRootNodeCount(3);
        // Away from the pointer: a control that was the last under the mouse
        // meets another teardown order at exit (Qt's pointing devices go first),
        // which is not what this test is about.
        host.Handle()->move(400, 400);
        host.Handle()->show();
        ProcessEvents();
        tree.AddToSelection(tree.GetFirst());
        tree.CutToClipboard();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ShownTreeFaults, AnImageListFreedElsewhereIsForgottenBeforeTheNextPaint) {
  ShownTree s;
  s.Options({}, {toCheckSupport});
  for (PLazyNode node = s.tree->GetFirst(); node; node = s.tree->GetNext(node))
    s.tree->SetCheckType(node, ctCheckBox);
  auto checks = std::make_unique<TImageList>();
  auto images = std::make_unique<TImageList>();
  for (int i = 0; i < 30; ++i) checks->Add(TBitmap(16, 16));
  images->Add(TBitmap(16, 16));
  s.tree->SetCustomCheckImages(checks.get());
  s.tree->SetCheckImageKind(ckCustom);
  // One list in every slot: each slot forgets it.
  s.tree->SetImages(images.get());
  s.tree->SetStateImages(images.get());
  s.tree->Header().SetImages(images.get());
  s.tree->OnGetImageIndex = [](TBaseLazyTree*, PLazyNode, TLTImageKind, TColumnIndex, bool&, int& index) {
    index = 0;
  };
  s.tree->Repaint();
  checks.reset();
  images.reset();
  EXPECT_EQ(s.tree->CustomCheckImages(), nullptr);
  EXPECT_EQ(s.tree->CheckImageKind(), ckSystemDefault);
  EXPECT_EQ(s.tree->CheckImages(), TBaseLazyTree::GetCheckImageListFor(ckSystemDefault));
  EXPECT_EQ(s.tree->Images(), nullptr);
  EXPECT_EQ(s.tree->StateImages(), nullptr);
  EXPECT_EQ(s.tree->Header().Images(), nullptr);
  // Painted and clicked with the system's check pictures.
  s.tree->Repaint();
  s.Click(s.CheckBox(s["B"]));
  EXPECT_EQ(s.tree->GetCheckState(s["B"]), csCheckedNormal);
}

TEST(ShownTreeFaults, AColumnCellIsEditedInPlace) {
  ShownTree s;
  TwoColumns(s);
  s.Options({}, {toEditable});
  std::string written;
  TColumnIndex writtenColumn = NoColumn;
  s.tree->OnNewText = [&](TBaseLazyTree*, PLazyNode, TColumnIndex column, const std::string& text) {
    written = text;
    writtenColumn = column;
  };
  ASSERT_TRUE(s.tree->EditNode(s["B"], 1));
  EXPECT_THROW(s.tree->EditNode(s["B"], 2), EAssertionFailed);
  SimType(s.tree, "42");
  SimKey(s.tree, VK_RETURN, 0, U'\r');
  EXPECT_FALSE(s.tree->IsEditing());
  EXPECT_EQ(written, "42");
  EXPECT_EQ(writtenColumn, 1);

  // A column that is not editable refuses.
  TLazyTreeColumn* value = s.tree->Header().Columns()[1];
  value->SetOptions(value->Options() - TLTColumnOptions{coEditable});
  EXPECT_FALSE(s.tree->EditNode(s["D"], 1));
  EXPECT_TRUE(s.tree->EditNode(s["D"], 0));
}

TEST(ShownTreeFaults, TheFocusedColumnFollowsClicksAndTheSetter) {
  ShownTree s;
  TwoColumns(s);
  s.Options({toExtendedFocus});
  EXPECT_EQ(s.tree->FocusedColumn(), NoColumn);
  // Window coordinates: the rows start below the header.
  const int top = s.tree->ClientOrigin().Y;
  s.Click(Point(180, top + s.RowY(s["B"])));  // the label of B's second cell
  EXPECT_EQ(s.Focused(), "B");
  EXPECT_EQ(s.tree->FocusedColumn(), 1);
  s.Click(Point(30, top + s.RowY(s["D"])));
  EXPECT_EQ(s.tree->FocusedColumn(), 0);

  s.tree->SetFocusedNodeAndColumn(s["E"], 1);
  EXPECT_EQ(s.Focused(), "E");
  EXPECT_EQ(s.tree->FocusedColumn(), 1);
  // A column the header keeps the focus from stays unfocused.
  TLazyTreeColumn* name = s.tree->Header().Columns()[0];
  name->SetOptions(name->Options() - TLTColumnOptions{coAllowFocus});
  s.tree->SetFocusedNodeAndColumn(s["D"], 0);
  EXPECT_EQ(s.Focused(), "D");
  EXPECT_EQ(s.tree->FocusedColumn(), 1);
}

TEST(ShownTreeFaults, AutomaticSortingKeepsEqualNodesInTheirOrder) {
  ShownTree s;
  ASSERT_TRUE(s.tree->TreeOptions().AutoOptions().Contains(toAutoSort));
  // Each node carries its name from AddChild on; only the first letter counts.
  s.tree->SetNodeDataSize(int(sizeof(void*)));
  s.tree->Clear();
  const auto key = [&s](PLazyNode n) { return *s.tree->GetNodeData<const char*>(n); };
  s.tree->OnCompareNodes = [&](TBaseLazyTree*, PLazyNode a, PLazyNode b, TColumnIndex, int& result) {
    result = int(key(a)[0]) - int(key(b)[0]);
  };
  const auto order = [&] {
    std::string out;
    for (PLazyNode n = s.tree->GetFirst(); n; n = s.tree->GetNextSibling(n)) out += std::string(key(n)) + " ";
    return out;
  };
  for (const char* name : {"C1", "A1", "B1", "A2", "C2", "A3"})
    s.tree->AddChild(nullptr, const_cast<char*>(name));
  EXPECT_EQ(order(), "A1 A2 A3 B1 C1 C2 ");

  // Nodes that all compare equal stay as they were added, also sorted downwards.
  s.tree->OnCompareNodes = [](TBaseLazyTree*, PLazyNode, PLazyNode, TColumnIndex, int& result) {
    result = 0;
  };
  s.tree->Clear();
  for (const char* name : {"C", "A", "B"}) s.tree->AddChild(nullptr, const_cast<char*>(name));
  EXPECT_EQ(order(), "C A B ");
  s.tree->SortTree(NoColumn, sdDescending);
  EXPECT_EQ(order(), "C A B ");
}

TEST(ShownTreeFaults, ClearEndsAPendingCutOnTheClipboard) {
  ShownTree s;
  s.tree->SetClipboardFormats({"Lazy Tree Data"});
  s.Click(s.Label(s["B"]));
  s.tree->CutToClipboard();
  ASSERT_TRUE(s.tree->TreeStates().Contains(tsCutPending));
  ASSERT_TRUE(plat::ClipboardHasFormat("application/x-kt52m18-lazy-tree-data"));
  s.tree->Clear();
  EXPECT_FALSE(s.tree->TreeStates().Contains(tsCutPending));
  EXPECT_FALSE(plat::ClipboardHasFormat("application/x-kt52m18-lazy-tree-data"));
  // Pasting afterwards brings nothing of the cleared tree back.
  s.Build();
  const uint32_t before = s.tree->TotalCount();
  s.Click(s.Label(s["D"]));
  EXPECT_FALSE(s.tree->PasteFromClipboard());
  EXPECT_EQ(s.tree->TotalCount(), before);
}

TEST(ShownTreeFaults, LongTextsGetAHorizontalRangeOnceShown) {
  ShownTree s;
  s.tree->OnGetText = [&s](TBaseLazyTree*, PLazyNode node, TColumnIndex, TVSTTextType, std::string& text) {
    text = s.n.Of(node) + std::string(80, 'w');
  };
  s.tree->Clear();
  s.n = {};
  s.Build();
  s.tree->Repaint();
  ProcessEvents();
  EXPECT_GT(int(s.tree->RangeX()), s.tree->ClientWidth());
  // End scrolls to the far end of the long texts.
  s.Key(VK_END, ssCtrl);
  EXPECT_LT(s.tree->OffsetX(), 0);
  EXPECT_EQ(s.tree->OffsetX(), s.tree->ClientWidth() - int(s.tree->RangeX()));
}

TEST(ShownTreeFaults, AThemeChangeOfTheWindowSystemRecreatesTheWindow) {
  plat::FakeTimers clock;
  ShownTree s;
  const uint32_t before = s.tree->RecreateCount();
  QEvent change(QEvent::ThemeChange);
  QApplication::sendEvent(s.tree->Handle(), &change);
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return s.tree->RecreateCount() > before; }));
  EXPECT_TRUE(s.tree->TreeStates().Contains(tsUseThemes));
}

TEST(ShownTreeFaults, UnbufferedRowsTheApplicationDoesNotEraseKeepTheTarget) {
  ShownTree s;
  s.tree->OnBeforeItemErase = [](TBaseLazyTree*, TCanvas&, PLazyNode, const TRect&, TColor&,
                                 TItemEraseAction& action) { action = eaNone; };
  s.tree->OnGetText = [](TBaseLazyTree*, PLazyNode, TColumnIndex, TVSTTextType, std::string& text) {
    text.clear();
  };
  for (bool unbuffered : {true, false}) {
    TBitmap target(300, 100);
    target.SetPixelFormat(pf32bit);
    target.Canvas().Brush.Color = clRed;
    target.Canvas().FillRect(Rect(0, 0, 300, 100));
    TLTInternalPaintOptions options{};
    if (unbuffered) options.Include(poUnbuffered);
    s.tree->PaintTree(target.Canvas(), Rect(0, 0, 300, 36), Point(0, 0), options, pf32bit);
    EXPECT_EQ(target.Pixel(250, 9) == clRed, unbuffered) << unbuffered;
  }
}

TEST(ShownTreeFaults, InvalidateNodeDuringAnUpdateMarksNothing) {
  ShownTree s;
  s.tree->BeginUpdate();
  const TRect r = s.tree->InvalidateNode(s["B"]);
  s.tree->EndUpdate();
  EXPECT_EQ(r, Rect(-1, -1, -1, -1));
  EXPECT_EQ(s.tree->InvalidateNode(s["B"]), s.tree->GetDisplayRect(s["B"], NoColumn, false));
}

TEST(ShownTreeFaults, TheTreesDragPictureFadesByTheDefaults) {
  ShownTree s;
  TLTDragImage& image = s.tree->DragImage();
  EXPECT_TRUE(image.Fade);
  EXPECT_EQ(image.Transparency, 200);
  EXPECT_EQ(image.PreBlendBias, 0);
  EXPECT_EQ(image.PostBlendBias, 0);
}

TEST(ShownTreeFaults, AShiftRangeUnderTheSiblingConstraintKeepsToTheAnchorsSiblings) {
  ShownTree s;
  s.Options({toMultiSelect, toSiblingSelectConstraint});
  s.tree->FullExpand();
  ProcessEvents();
  s.Click(s.Label(s["A1"]));
  s.Click(s.Label(s["C1"]), ssShift);
  EXPECT_EQ(s.Selected(), "A1 A2");
  EXPECT_EQ(s.Focused(), "C1");
  // Upwards the same: from C2 back to A2 only C's children.
  s.Click(s.Label(s["C2"]));
  s.Click(s.Label(s["A2"]), ssShift);
  EXPECT_EQ(s.Selected(), "C1 C2");
}

TEST(ShownTreeFaults, TheHtmlExportWritesTextsAsText) {
  ShownTree s;
  TwoColumns(s);
  s.tree->Header().Columns()[1]->SetText("a < b & c");
  s.tree->OnGetText = [&s](TBaseLazyTree*, PLazyNode node, TColumnIndex column, TVSTTextType,
                           std::string& text) {
    text = column == 1 ? "<b>" + s.n.Of(node) + "</b> & co" : "x";
  };
  const std::string html = s.tree->ContentToHTML(tstAll, "Caption \"quoted\"");
  EXPECT_NE(html.find("&lt;b&gt;B&lt;/b&gt; &amp; co"), std::string::npos);
  EXPECT_EQ(html.find("<b>B"), std::string::npos);
  EXPECT_NE(html.find("a &lt; b &amp; c"), std::string::npos);
  EXPECT_NE(html.find("caption=\"Caption &quot;quoted&quot;\""), std::string::npos);
}

TEST(ShownTreeFaults, CtrlWithTheArrowsScrollsASingleSelectTreeWithoutMovingTheFocus) {
  ShownTree s(60);
  s.tree->FullExpand();
  s.Click(s.Label(s["A"]));
  s.Key(VK_DOWN, ssCtrl);
  s.Key(VK_DOWN, ssCtrl);
  ProcessEvents();
  EXPECT_EQ(s.tree->OffsetY(), -36);
  EXPECT_EQ(s.Focused(), "A");
  EXPECT_EQ(s.Selected(), "A");
  s.Key(VK_UP, ssCtrl);
  ProcessEvents();
  EXPECT_EQ(s.tree->OffsetY(), -18);
}

namespace {

struct Dropped : TLTDragObject {
  explicit Dropped(bool& gone) : gone_(gone) {}
  ~Dropped() override { gone_ = true; }
  bool& gone_;
};

}  // namespace

TEST(ShownTreeDragInside, TheProgramsOwnDragStartsDropsAndEnds) {
  ShownTree s;
  s.tree->DragType = dtVCL;
  s.tree->DragMode = dmAutomatic;
  std::vector<std::string> log;
  bool objectGone = false;
  s.tree->OnStartDrag = [&](TBaseLazyTree*, TLTDragObject*& object) {
    log.push_back("start");
    object = new Dropped(objectGone);
  };
  s.tree->OnDragOver = [&](TBaseLazyTree*, TBaseLazyTree* source, TShiftState, TDragState, TPoint,
                           TLTDropMode, int&, bool& accept) { accept = source == s.tree; };
  s.tree->OnDragDrop = [&](TBaseLazyTree*, TBaseLazyTree*, TLTDataObject* data, const std::vector<uint16_t>&,
                           TShiftState, TPoint, int&, TLTDropMode) {
    log.push_back("drop on " + s.n.Of(s.tree->DropTargetNode()) + (data ? " with data" : ""));
  };
  s.tree->OnEndDrag = [&](TBaseLazyTree*, int x, int y) {
    log.push_back("end " + std::to_string(x > 0 && y > 0));
  };
  const TPoint from = s.Label(s["B"]), to = s.Label(s["D"]);
  SimMouseDown(s.tree, mbLeft, from.X, from.Y);
  EXPECT_TRUE(s.tree->TreeStates().Contains(tsVCLDragPending));
  SimMouseMove(s.tree, from.X + 10, from.Y + 10, ssLeft);
  EXPECT_TRUE(s.tree->TreeStates().Contains(tsVCLDragging));
  EXPECT_TRUE(s.tree->TreeStates().Contains(tsUserDragObject));
  EXPECT_NE(s.tree->DragObject(), nullptr);
  SimMouseMove(s.tree, to.X, to.Y, ssLeft);
  EXPECT_EQ(s.n.Of(s.tree->DropTargetNode()), "D");
  SimMouseUp(s.tree, mbLeft, to.X, to.Y);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "drop on D", "end 1"}));
  EXPECT_TRUE(objectGone);
  EXPECT_FALSE(s.tree->Dragging());
  EXPECT_FALSE(s.tree->TreeStates().Contains(tsUserDragObject));
  EXPECT_EQ(s.tree->DropTargetNode(), nullptr);

  // Escape cancels: no drop, the end at (0, 0).
  log.clear();
  const TPoint other = s.Label(s["C"]);
  SimMouseDown(s.tree, mbLeft, other.X, other.Y);
  SimMouseMove(s.tree, to.X, to.Y, ssLeft);
  SimKey(s.tree, VK_ESCAPE, ssLeft, U'\x1b');
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end 0"}));
  EXPECT_FALSE(s.tree->Dragging());
  SimMouseUp(s.tree, mbLeft, to.X, to.Y);

  // A press and release in place is a plain click.
  log.clear();
  s.Click(s.Label(s["E"]));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(s.Focused(), "E");
  EXPECT_FALSE(s.tree->TreeStates().Contains(tsVCLDragPending));
}

TEST(ShownTreeHints, CutOffTextsShowTheirHintAsThePointerMoves) {
  ShownTree s;
  s.tree->SetShowHint(true);
  s.tree->OnGetText = [&s](TBaseLazyTree*, PLazyNode node, TColumnIndex, TVSTTextType, std::string& text) {
    text = s.n.Of(node) + std::string(60, 'w');
  };
  s.tree->HintMode = hmTooltip;
  const TPoint p = s.LabelFar(s["B"]);
  SimMouseMove(s.tree, p.X, p.Y);
  auto* hint = dynamic_cast<TLazyTreeHintWindow*>(plat::ShownHintWindow());
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->HintData().HintText, "B" + std::string(60, 'w'));
  plat::HideHint();
  // Other hint modes wait for the pointer to rest.
  s.tree->HintMode = hmHint;
  SimMouseMove(s.tree, p.X + 2, p.Y);
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
}
