// The tree as drag source and drop target: the effects the keys ask for,
// the drop position rules, real mouse drags between two shown trees and
// within one, auto-expand, the end of a move, and the drag image.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/tree/drag_image.h"
#include "controls/tree/tree_data_object.h"
#include "controls/tree/tree_globals.h"
#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

namespace {

const int kCopy = DROPEFFECT_COPY, kMove = DROPEFFECT_MOVE, kLink = DROPEFFECT_LINK;

TLTNodeAttachMode AttachModeOf(TLTDropMode Mode) {
  switch (Mode) {
    case dmAbove:
      return amInsertBefore;
    case dmOnNode:
      return amAddChildLast;
    case dmBelow:
      return amInsertAfter;
    default:
      return amNoWhere;
  }
}

// A tree that takes drops (each drop processed where it lands) and starts drags by itself.
void Prepare(ShownTree& s) {
  s.Options({toMultiSelect}, {toInitOnSave, toAcceptOLEDrop});
  s.tree->SetClipboardFormats({"Lazy Tree Data", "Unicode text"});
  s.tree->DragMode = dmAutomatic;
  s.tree->OnNewText = [&s](TBaseLazyTree*, PLazyNode node, TColumnIndex, const std::string& text) {
    s.n.Add(node, text.substr(0, text.size() - 5));
  };
  s.tree->OnDragOver = [](TBaseLazyTree*, TBaseLazyTree*, TShiftState, TDragState, TPoint, TLTDropMode, int&,
                          bool& accept) { accept = true; };
  s.tree->OnDragDrop = [](TBaseLazyTree* t, TBaseLazyTree*, TLTDataObject* data, const std::vector<uint16_t>&,
                          TShiftState, TPoint, int& effect, TLTDropMode mode) {
    t->ProcessDrop(data, t->DropTargetNode(), effect, AttachModeOf(mode));
  };
}

std::string TopLevel(ShownTree& s) {
  return s.n.Walk(s.tree->GetFirstChild(nullptr), [&](PLazyNode n) { return s.tree->GetNextSibling(n); });
}

// Presses on a node's label and moves the pointer past the threshold: the drag
// runs in the hook, which delivers it to the target at the given point.
struct DragRun {
  int offered = -1;
  int result = -1;
  std::shared_ptr<const TBitmap> image;
  TPoint hotSpot{};
};

DragRun DragFromTo(ShownTree& from, PLazyNode node, TBaseLazyTree* to, TPoint at, TShiftState keys = 0) {
  DragRun run;
  plat::SetDragLoopHook([&](const plat::TDragData& d, int ok, plat::TDragSourceHandler&, int& effect) {
    run.offered = ok;
    run.image = d.Image;
    run.hotSpot = d.HotSpot;
    effect = to ? SimDragDrop(to, d, {Point(at.X, at.Y - 4), at}, keys | ssLeft, ok) : ok & kMove;
    return effect ? plat::kDragDropped : plat::kDragCancelled;
  });
  const TPoint p = from.Label(node);
  SimMouseDown(from.tree, mbLeft, p.X, p.Y);
  SimMouseMove(from.tree, p.X + 20, p.Y, ssLeft);
  SimMouseUp(from.tree, mbLeft, p.X + 20, p.Y);
  plat::SetDragLoopHook(nullptr);
  run.result = from.tree->LastDragEffect();
  return run;
}

}  // namespace

TEST(TreeDragDrop, EffectsForTheKeysHeld) {
  TLazyStringTree tree(nullptr), other(nullptr);
  struct Case {
    TBaseLazyTree* source;
    TShiftState keys;
    int allowed, expected;
  } cases[] = {
      {&tree, 0, kCopy | kMove, kMove},                         // within the tree: move
      {&other, 0, kCopy | kMove, kCopy},                        // from elsewhere: copy
      {nullptr, 0, kCopy | kMove, kCopy},                       // from another program
      {&tree, ssCtrl, kCopy | kMove, kCopy},                    //
      {&other, ssShift, kCopy | kMove, kMove},                  //
      {&tree, ssCtrl | ssShift, kCopy | kMove | kLink, kLink},  //
      {&tree, ssCtrl | ssShift, kCopy | kMove, kMove},          // link not allowed: the default
      {&other, ssAlt, kCopy | kMove | kLink, kLink},            //
      {&other, 0, kMove, kMove},                                // copy not allowed: what is allowed
      {&tree, 0, kCopy, kCopy},                                 //
      {&tree, ssCtrl, kMove, kMove},                            //
  };
  for (const Case& c : cases)
    EXPECT_EQ(tree.SuggestDropEffect(c.source, c.keys, Point(0, 0), c.allowed), c.expected)
        << "keys " << c.keys << " allowed " << c.allowed;
}

TEST(TreeDragDrop, DropPositionRules) {
  ShownTree s;
  Prepare(s);
  SetPaintOption(*s.tree, toShowDropmark, true);
  std::vector<TLTDropMode> modes;
  std::vector<PLazyNode> targets;
  s.tree->OnDragOver = [&](TBaseLazyTree* t, TBaseLazyTree*, TShiftState, TDragState state, TPoint,
                           TLTDropMode mode, int&, bool& accept) {
    accept = true;
    if (state == dsDragMove) {
      modes.push_back(mode);
      targets.push_back(t->DropTargetNode());
    }
  };
  plat::TDragData data;
  data.Formats.push_back({plat::kMimeText, "x"});
  const TRect b = s.tree->GetDisplayRect(s["B"], NoColumn, false);
  const int upper = b.Top + 3, lower = b.Bottom - 3;
  const int label = s.tree->GetDisplayRect(s["B"], NoColumn, true).Left + 5;
  auto modeAt = [&](int x, int y) {
    modes.clear();
    targets.clear();
    SimDragDrop(s.tree, data, {Point(x, y - 1), Point(x, y)}, ssLeft, kCopy | kMove, false);
    EXPECT_EQ(targets.back(), modes.back() == dmNowhere ? nullptr : s["B"]);
    return modes.back();
  };
  // On the label: on the node, upper half or not; in the indentation: above or below by the half.
  EXPECT_EQ(modeAt(label, upper), dmOnNode);
  EXPECT_EQ(modeAt(label, lower), dmOnNode);
  EXPECT_EQ(modeAt(3, upper), dmAbove);
  EXPECT_EQ(modeAt(3, lower), dmBelow);
  EXPECT_EQ(modeAt(250, lower), dmBelow);  // right of the text
  EXPECT_EQ(modeAt(100, s.tree->Height() - 3), dmNowhere);
  SetPaintOption(*s.tree, toShowDropmark, false);
  EXPECT_EQ(modeAt(3, upper), dmOnNode);
  // In report mode only the label takes a drop.
  s.Options({}, {toReportMode});
  EXPECT_EQ(modeAt(3, upper), dmNowhere);
  EXPECT_EQ(modeAt(label, upper), dmOnNode);
  // A handler that does not accept gets no effect.
  s.tree->OnDragOver = nullptr;
  EXPECT_EQ(SimDragDrop(s.tree, data, {Point(label, upper)}, ssLeft, kCopy | kMove, false), plat::deNone);
}

TEST(TreeDragDrop, MouseDragsBetweenTwoShownTrees) {
  ShownTree a, b;
  Prepare(a);
  Prepare(b);
  a.tree->TreeOptions().SetAutoOptions(a.tree->TreeOptions().AutoOptions() +
                                       TLTAutoOptions{toAutoDeleteMovedNodes});
  // Without keys a drag into another tree copies: the source keeps its node.
  DragRun run = DragFromTo(a, a["B"], b.tree, b.Label(b["D"]));
  EXPECT_EQ(run.offered, kCopy | kMove);
  EXPECT_EQ(run.result, kCopy);
  EXPECT_EQ(TopLevel(a), "A B C D E");
  EXPECT_EQ(b.n.Walk(b.tree->GetFirstChild(b["D"]), [&](PLazyNode n) { return b.tree->GetNextSibling(n); }),
            "B");
  EXPECT_FALSE(a.tree->Dragging());

  // With Shift it moves: the nodes go over and the source is told nothing is left to delete.
  a.tree->ClearSelection();
  const uint32_t totalB = b.tree->TotalCount();
  run = DragFromTo(a, a["C"], b.tree, Point(3, b.RowY(b["A"]) + 5), ssShift);
  EXPECT_EQ(run.result, DROPEFFECT_NONE);
  EXPECT_EQ(TopLevel(a), "A B D E");
  EXPECT_EQ(b.tree->TotalCount(), totalB + 3);
  EXPECT_EQ(b.tree->GetNextSibling(b["A"])->ChildCount, 2u);
  // The picture that went with the drag: the dragged rows, centred on the pointer.
  ASSERT_TRUE(run.image);
  EXPECT_EQ(run.image->Width(), a.tree->DragWidth);
  EXPECT_EQ(run.hotSpot, Point(a.tree->DragWidth / 2, a.tree->DragHeight / 2));
  tree_test::ExpectConsistent(*a.tree);
  tree_test::ExpectConsistent(*b.tree);
}

TEST(TreeDragDrop, MouseDragsWithinOneTree) {
  ShownTree s;
  Prepare(s);
  // Ctrl copies, no key moves.
  DragRun run = DragFromTo(s, s["B"], s.tree, Point(3, s.RowY(s["E"]) + 5), ssCtrl);
  EXPECT_EQ(run.result, kCopy);
  EXPECT_EQ(TopLevel(s), "A B C D E B");
  s.tree->ClearSelection();
  run = DragFromTo(s, s["D"], s.tree, Point(3, s.RowY(s["A"]) - 5));
  EXPECT_EQ(TopLevel(s), "D A B C E B");
  EXPECT_EQ(run.result, DROPEFFECT_NONE);  // moved by the drop itself
  tree_test::ExpectConsistent(*s.tree);
}

TEST(TreeDragDrop, OfferedEffectsAndTheEndOfAMoveToElsewhere) {
  ShownTree s;
  Prepare(s);
  s.tree->DragOperations = {};
  s.tree->TreeOptions().SetAutoOptions(s.tree->TreeOptions().AutoOptions() -
                                       TLTAutoOptions{toAutoDeleteMovedNodes});
  DragRun run = DragFromTo(s, s["B"], nullptr, {});
  EXPECT_EQ(run.offered, kCopy | kMove | kLink);
  // A move into another program: the source deletes the dragged nodes only with the option.
  EXPECT_EQ(run.result, kMove);
  EXPECT_EQ(TopLevel(s), "A B C D E");
  s.tree->TreeOptions().SetAutoOptions(s.tree->TreeOptions().AutoOptions() +
                                       TLTAutoOptions{toAutoDeleteMovedNodes});
  s.tree->ClearSelection();
  DragFromTo(s, s["D"], nullptr, {});
  EXPECT_EQ(TopLevel(s), "A B C E");
}

TEST(TreeDragDrop, RestingOnACollapsedParentExpandsIt) {
  plat::FakeTimers clock;
  ShownTree s;
  Prepare(s);
  s.tree->TreeOptions().SetAutoOptions(s.tree->TreeOptions().AutoOptions() +
                                       TLTAutoOptions{toAutoDropExpand});
  s.tree->AutoExpandDelay = 50;
  ASSERT_FALSE(s.tree->GetExpanded(s["C"]));
  plat::TDragData data;
  data.Formats.push_back({plat::kMimeText, "x"});
  const TPoint at = s.tree->ClientToScreen(s.Label(s["C"]));
  int effect = kCopy;
  s.tree->DragManager().DragEnter(data, ssLeft, s.tree->ClientToScreen(s.Label(s["B"])), effect);
  effect = kCopy;
  s.tree->DragManager().DragOver(ssLeft, at, effect);
  EXPECT_EQ(effect, kCopy);
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return s.tree->GetExpanded(s["C"]); }));
  s.tree->DragManager().DragLeave();
  EXPECT_EQ(s.tree->DropTargetNode(), nullptr);
}

TEST(TreeDragDrop, EscapeOrBothButtonsCancel) {
  TLTDragManager m(nullptr);
  EXPECT_EQ(m.QueryContinueDrag(true, ssLeft), DRAGDROP_S_CANCEL);
  EXPECT_EQ(m.QueryContinueDrag(false, ssLeft | ssRight), DRAGDROP_S_CANCEL);
  EXPECT_EQ(m.QueryContinueDrag(false, ssLeft), S_OK);
  EXPECT_EQ(m.QueryContinueDrag(false, ssRight), S_OK);
  EXPECT_EQ(m.QueryContinueDrag(false, 0), DRAGDROP_S_DROP);
}

TEST(TreeDragImage, HotSpotAlphaAndMoves) {
  SetUpTreeGlobals();
  ASSERT_TRUE(MMXAvailable);
  ShownTree s;
  TBitmap picture(40, 20);
  picture.Canvas().Brush.Color = clWhite;
  picture.Canvas().FillRect(Rect(0, 0, 40, 20));
  picture.Canvas().Brush.Color = clBlue;
  picture.Canvas().FillRect(Rect(10, 5, 30, 15));
  TLTDragImage image(s.tree);
  image.ColorKey = clWhite;
  const TPoint origin = s.tree->ClientToScreen(Point(10, 10));
  image.PrepareDrag(picture, origin, Point(origin.X + 20, origin.Y + 10), nullptr);
  EXPECT_EQ(image.States(), (TLTDragImageStates{disHidden, disInDrag, disPrepared}));
  EXPECT_FALSE(image.Visible());
  // Opaque in the middle, fading towards the edges, nothing where the key colour is.
  EXPECT_EQ(image.Alpha(20, 10), 255);
  EXPECT_EQ(image.Alpha(10, 5),
            int(std::lround(255 * std::exp(-8 * std::sqrt(0.25 * 0.25 + 0.125 * 0.125)))));
  EXPECT_EQ(image.Alpha(0, 0), 0);
  image.ShowDragImage();
  EXPECT_TRUE(image.Visible());
  EXPECT_EQ(image.GetDragImageRect(), Rect(origin.X, origin.Y, origin.X + 40, origin.Y + 20));

  // Horizontal only: vertical motion is no move.
  image.MoveRestriction = dmrHorizontalOnly;
  EXPECT_FALSE(image.WillMove(Point(origin.X + 20, origin.Y + 50)));
  EXPECT_TRUE(image.DragTo(Point(origin.X + 25, origin.Y + 50)));
  EXPECT_EQ(image.ImagePosition(), Point(origin.X + 5, origin.Y));
  EXPECT_FALSE(image.LastMoveWasFull());
  // A move by the whole image width takes the whole background again.
  image.MoveRestriction = dmrNone;
  EXPECT_TRUE(image.DragTo(Point(origin.X + 65, origin.Y + 10)));
  EXPECT_TRUE(image.LastMoveWasFull());
  image.EndDrag();
  EXPECT_EQ(image.GetDragImageRect(), Rect(0, 0, 0, 0));

  // Handed to the window system: centred hot spot, the key colour see-through.
  plat::TDragData none;
  std::unique_ptr<TLTDataObject> data = TLTDataObject::FromDragData(none);
  image.PrepareDrag(picture, origin, origin, data.get());
  EXPECT_EQ(image.States(), TLTDragImageStates{disSystemSupport});
  ASSERT_TRUE(image.SystemImage());
  EXPECT_EQ(image.SystemHotSpot(), Point(20, 10));
  EXPECT_EQ(image.SystemImage()->ScanLine(0)[3], 0);
  EXPECT_EQ(image.SystemImage()->ScanLine(10)[4 * 20 + 3], 255);
}

TEST(TreeDragDrop, ADragNearTheEdgeScrollsTheTree) {
  ShownTree s;
  Prepare(s);
  for (int i = 0; i < 30; ++i) s.Add(nullptr, "N" + std::to_string(i));
  s.tree->TreeOptions().SetAutoOptions(s.tree->TreeOptions().AutoOptions() + TLTAutoOptions{toAutoScroll});
  s.tree->AutoScrollDelay = 0;
  plat::TDragData data;
  data.Formats.push_back({plat::kMimeText, "x"});
  int effect = kCopy;
  s.tree->DragManager().DragEnter(data, ssLeft, s.tree->ClientToScreen(Point(50, 100)), effect);
  EXPECT_EQ(s.tree->OffsetY(), 0);
  // Near the bottom edge each step scrolls down; the window system hears the plain effect.
  effect = kCopy;
  s.tree->DragManager().DragOver(ssLeft, s.tree->ClientToScreen(Point(50, s.tree->ClientHeight() - 3)),
                                 effect);
  EXPECT_LT(s.tree->OffsetY(), 0);
  EXPECT_EQ(effect, kCopy);
  const int scrolled = s.tree->OffsetY();
  effect = kCopy;
  s.tree->DragManager().DragOver(ssLeft, s.tree->ClientToScreen(Point(50, 3)), effect);
  EXPECT_GT(s.tree->OffsetY(), scrolled);
  s.tree->DragManager().DragLeave();

  // What a drop brings in is read from a stream that cannot be written.
  TOLEMemoryStream stream(std::string("abc"));
  EXPECT_THROW(stream.Write("x", 1), EStreamError);
}

TEST(TreeDragImage, TheTreeBelowKeepsASelfDrawnPictureMovingAndClean) {
  struct NoHelper : TLTDragManager {
    using TLTDragManager::TLTDragManager;
    bool GetHelperAvailable() const override { return false; }
  };
  ShownTree source;
  // Made before anything asks the tree for its manager.
  TLazyStringTree target(nullptr);
  target.OnCreateDragManager = [&](TBaseLazyTree* t, std::unique_ptr<ILTDragManager>& m) {
    m = std::make_unique<NoHelper>(t);
  };
  target.SetBounds(0, 0, 200, 100);
  target.SetRootNodeCount(3);
  TBitmap picture(30, 10);
  const TPoint start = target.ClientToScreen(Point(40, 20));
  source.tree->DragImage().PrepareDrag(picture, start, start, nullptr);
  source.tree->DragImage().ShowDragImage();
  ASSERT_TRUE(source.tree->DragImage().Visible());
  // The drag carries the source tree's reference, so the target knows whose picture it is.
  plat::TDragData data;
  data.Formats.push_back({kMimeTreeReference, TreeReferenceBlock(source.tree)});
  int effect = kCopy;
  target.DragManager().DragEnter(data, ssLeft, start, effect);
  EXPECT_EQ(target.DragManager().GetSourceTree(), source.tree);
  effect = kCopy;
  const TPoint next = target.ClientToScreen(Point(60, 45));
  target.DragManager().DragOver(ssLeft, next, effect);
  EXPECT_EQ(source.tree->DragImage().LastPosition(), next);
  EXPECT_TRUE(source.tree->DragImage().Visible());
  target.DragManager().DragLeave();
  source.tree->DragImage().EndDrag();
}
