// The tree's hints as they show when the mouse rests on a shown tree: the
// control's hint, node hints below their cell, tooltips for cut-off texts;
// the hint window's size, its place near the screen edges and its fade and
// slide over what the screen showed beneath it.
#include <gtest/gtest.h>

#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/tree_hint_window.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/screen.h"
#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

namespace {

struct ScreenOverride {
  ScreenOverride() { plat::SetScreenOverride(Rect(0, 0, 800, 600), Rect(0, 0, 800, 560)); }
  ~ScreenOverride() {
    plat::HideHint();
    plat::ClearScreenOverride();
  }
};

TLazyTreeHintWindow* TreeHint() { return dynamic_cast<TLazyTreeHintWindow*>(plat::ShownHintWindow()); }

// Rests the mouse at p (client coordinates of the tree).
void Rest(ShownTree& t, TPoint p) { SimHintPause(t.tree, p.X, p.Y); }

int Channel(TColor c, int shift) { return int((uint32_t(c) >> shift) & 0xFF); }

TEST(LazyTreeHintWindow, SizeAndPlaceNearTheScreenEdges) {
  ScreenOverride screen;
  ShownTree t;
  t.tree->HintMode = hmHint;
  t.tree->SetHint("A hint for every node");
  // The pointer rests on B: the hint is valid while it stays in B's row.
  Rest(t, t.Label(t["B"]));
  ASSERT_NE(TreeHint(), nullptr);
  TLazyTreeHintWindow hint;
  EXPECT_TRUE(IsPopupWindow(&hint));
  EXPECT_FALSE(PopupTakesFocus(&hint));

  TLTHintData data;
  data.Tree = t.tree;
  data.Node = t["B"];
  data.DefaultHint = "A hint for B";
  const TRect r = hint.CalcHintRect(400, " ", &data);
  EXPECT_EQ(r.Left, -1);
  EXPECT_EQ(r.Top, -1);
  EXPECT_GT(r.Right, 20);
  EXPECT_GT(r.Bottom, 10);
  EXPECT_EQ(hint.CalcHintRect(400, " ", static_cast<void*>(nullptr)), TRect{});
  TLTHintData empty;
  EXPECT_EQ(hint.CalcHintRect(400, "", &empty), TRect{});

  hint.CalcHintRect(400, " ", &data);
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  // Near the bottom-right corner: moved up and left to end at the edges.
  hint.ActivateHint(Rect(790, 595, 790 + w, 595 + h), " ");
  EXPECT_TRUE(hint.Visible());
  EXPECT_EQ(hint.Left(), 800 - w);
  EXPECT_EQ(hint.Top(), 600 - h);
  EXPECT_EQ(hint.Width(), w);
  // Above and left of the screen: moved to its top-left corner.
  hint.ActivateHint(Rect(-30, -8, -30 + w, -8 + h), " ");
  EXPECT_EQ(hint.Left(), 0);
  EXPECT_EQ(hint.Top(), 0);
  // Inside: where asked.
  hint.ActivateHint(Rect(100, 50, 100 + w, 50 + h), " ");
  EXPECT_EQ(hint.Left(), 100);
  EXPECT_EQ(hint.Top(), 50);
  // An empty rectangle hides the hint; hiding forgets the data.
  hint.ActivateHint(TRect{}, " ");
  EXPECT_FALSE(hint.Visible());
  EXPECT_EQ(hint.HintData().Tree, nullptr);

  // Owner-drawn, as the tree's cell asks: the application's size and drawing.
  t.tree->OnGetHintKind = [](TBaseLazyTree*, PLazyNode, TColumnIndex, TLTHintKind& kind) {
    kind = vhkOwnerDraw;
  };
  data.HintRect = Rect(0, 0, 50, 20);
  EXPECT_EQ(hint.CalcHintRect(400, " ", &data), Rect(-1, -1, 51, 21));
  int drawn = 0;
  t.tree->OnDrawHint = [&](TBaseLazyTree*, TCanvas&, PLazyNode node, const TRect& R, TColumnIndex) {
    ++drawn;
    EXPECT_EQ(node, t["B"]);
    EXPECT_EQ(R, Rect(0, 0, 52, 22));
  };
  hint.ActivateHint(Rect(10, 10, 62, 32), " ");
  EXPECT_EQ(drawn, 1);
  // With the pointer gone from B's row the hint is cancelled.
  SimMouseMove(t.tree, t.Label(t["D"]).X, t.Label(t["D"]).Y);
  hint.ActivateHint(Rect(10, 10, 62, 32), " ");
  EXPECT_FALSE(hint.Visible());
}

TEST(LazyTreeHints, TooltipShowsOnlyWhereTheTextIsCutOff) {
  plat::FakeTimers clock;
  ScreenOverride screen;
  ShownTree t;
  t.tree->HintMode = hmTooltip;
  const TPoint onB = t.Label(t["B"]);
  // The whole text shows: no tooltip.
  Rest(t, onB);
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsHint));

  // Narrower than its text: the tooltip carries the whole text over the cut one.
  t.tree->SetBounds(0, 0, 40, 200);
  ShownTree::Pass(clock, 10);
  Rest(t, onB);
  TLazyTreeHintWindow* w = TreeHint();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible());
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsHint));
  EXPECT_EQ(w->HintData().HintText, "B item");
  EXPECT_EQ(w->HintData().LineBreakStyle, hlbForceSingleLine);
  const TRect text = t.tree->GetDisplayRect(t["B"], NoColumn, true, true, true);
  EXPECT_EQ(t.tree->LastHintRect(), text);
  const TPoint at = t.tree->ClientToScreen(Point(text.Left, text.Top));
  EXPECT_EQ(w->Left(), at.X - 1);
  EXPECT_EQ(w->Top(), at.Y - 1);
  EXPECT_EQ(w->Width(), text.Right - text.Left + 2);
  EXPECT_EQ(w->Height(), text.Bottom - text.Top + 2);

  // Resting again elsewhere on the same text keeps the same hint.
  Rest(t, Point(onB.X + 4, onB.Y + 1));
  EXPECT_EQ(TreeHint(), w);
  // A key leaves it alone.
  SimKey(t.tree, VK_SHIFT);
  EXPECT_EQ(TreeHint(), w);
  // Leaving the text hides it; moving onto another cut-off text shows that
  // one at once, with the text the string tree's hint event gives.
  t.tree->OnGetHint = [](TBaseLazyTree*, PLazyNode, TColumnIndex, TLTTooltipLineBreakStyle&, std::string& s) {
    s = "Whole: " + s;
  };
  const TPoint onD = t.Label(t["D"]);
  SimMouseMove(t.tree, onD.X, onD.Y);
  ASSERT_NE(TreeHint(), nullptr);
  EXPECT_EQ(TreeHint()->HintData().HintText, "Whole: ");
}

TEST(LazyTreeHints, NodeHintsBelowTheCellAndTheControlHintBelowTheNodes) {
  ScreenOverride screen;
  ShownTree t;
  t.tree->HintMode = hmHintAndDefault;
  t.tree->SetHint("The tree|More about the tree");
  t.tree->OnGetHint = [&t](TBaseLazyTree*, PLazyNode node, TColumnIndex, TLTTooltipLineBreakStyle& style,
                           std::string& s) {
    s = node == t["C"] ? "About C" : "";
    style = hlbForceMultiLine;
  };
  const TPoint onC = t.RightOf(t["C"]);
  Rest(t, onC);
  TLazyTreeHintWindow* w = TreeHint();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->HintData().HintText, "About C");
  EXPECT_EQ(w->HintData().LineBreakStyle, hlbForceMultiLine);
  const TRect row = t.tree->GetDisplayRect(t["C"], NoColumn, false);
  EXPECT_GE(w->Top(), t.tree->ClientToScreen(Point(0, row.Bottom)).Y + 2);
  // The whole row is the hint's area.
  EXPECT_EQ(t.tree->LastHintRect(), Rect(0, row.Top, t.tree->ClientWidth(), row.Bottom));

  // A node without a hint text shows nothing.
  Rest(t, t.RightOf(t["D"]));
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);

  // Below the nodes: the short part of the control's hint.
  Rest(t, t.Below());
  ASSERT_NE(TreeHint(), nullptr);
  EXPECT_EQ(TreeHint()->HintData().HintText, "The tree");
  EXPECT_EQ(TreeHint()->HintData().Node, nullptr);
  plat::HideHint();
  t.tree->SetHint("");
  SimMouseMove(t.tree, onC.X, onC.Y);
  Rest(t, t.Below());
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);

  // With hmHint alone nothing shows below the nodes.
  t.tree->SetHint("The tree");
  t.tree->HintMode = hmHint;
  SimMouseMove(t.tree, onC.X, onC.Y);
  Rest(t, t.Below());
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
}

TEST(LazyTreeHints, TheControlHintAloneAndNoHintsWhileTheMouseSelects) {
  ScreenOverride screen;
  ShownTree t;
  t.tree->SetHint("Short|Long");
  Rest(t, t.Label(t["B"]));
  ASSERT_NE(plat::ShownHintWindow(), nullptr);
  // hmDefault: the application's hint window with the short part.
  EXPECT_EQ(TreeHint(), nullptr);
  EXPECT_EQ(plat::ShownHintText(), "Short");
  plat::HideHint();

  // A rubber band from below the nodes: no hint while it is drawn.
  t.Options({toMultiSelect});
  t.tree->HintMode = hmHint;
  const TPoint below = t.Below();
  SimMouseDown(t.tree, mbLeft, below.X, below.Y);
  SimMouseMove(t.tree, below.X - 30, below.Y - 60, ssLeft);
  Rest(t, Point(below.X - 30, below.Y - 60));
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
  SimMouseUp(t.tree, mbLeft, below.X - 30, below.Y - 60);
  // Without ShowHint nothing shows either.
  t.tree->SetShowHint(false);
  Rest(t, t.Label(t["A"]));
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
}

TEST(LazyTreeHints, ColumnHintsOverTheHeaderBelowTheBand) {
  ScreenOverride screen;
  ShownTree t;
  TLTHeader& header = t.tree->Header();
  for (const char* hint : {"First column", ""}) {
    TLazyTreeColumn* c = header.Columns().Add();
    c->SetWidth(100);
    c->SetHint(hint);
  }
  header.SetHeight(20);
  header.SetOptions(header.Options() + TLTHeaderOptions{hoVisible, hoShowHint});
  ProcessEvents();
  // The band lies above the client area: its rows are negative client rows.
  QWidget* w = t.tree->Handle();
  SimHintPause(w, 30, 10);
  ASSERT_NE(TreeHint(), nullptr);
  EXPECT_EQ(TreeHint()->HintData().HintText, "First column");
  EXPECT_EQ(t.tree->LastHintRect(), Rect(0, -20, 100, 0));
  // Below the band (less the window's one-pixel frame offset).
  EXPECT_EQ(TreeHint()->Top(), t.tree->ClientToScreen(Point(0, 0)).Y - 1);
  // A column without a hint shows nothing.
  SimHintPause(w, 150, 10);
  EXPECT_EQ(plat::ShownHintWindow(), nullptr);
}

// Scrolled sideways, a column's hint area is where the column shows: the
// pointer moved onto the next column gets that column's hint, in the rows and
// over the header alike.
TEST(LazyTreeHints, ColumnAreasFollowTheHorizontalScroll) {
  ScreenOverride screen;
  ShownTree t;
  TLTHeader& header = t.tree->Header();
  for (const char* hint : {"First column", "Second column", "Third column"}) {
    TLazyTreeColumn* c = header.Columns().Add();
    c->SetWidth(150);
    c->SetHint(hint);
  }
  header.SetHeight(20);
  header.SetOptions(header.Options() + TLTHeaderOptions{hoVisible, hoShowHint});
  t.tree->HintMode = hmHint;
  t.tree->OnGetHint = [](TBaseLazyTree*, PLazyNode, TColumnIndex column, TLTTooltipLineBreakStyle&,
                         std::string& s) { s = "Cell of column " + std::to_string(column); };
  ProcessEvents();
  t.tree->SetOffsetX(-100);
  ProcessEvents();
  ASSERT_EQ(t.tree->OffsetX(), -100);
  // The columns now show at -100..50, 50..200 and 200..350; the window's rows
  // begin with the band's 20.
  QWidget* w = t.tree->Handle();
  const TRect row = t.tree->GetDisplayRect(t["B"], NoColumn, false);
  const int y = 20 + (row.Top + row.Bottom) / 2;
  SimHintPause(w, 60, y);
  ASSERT_NE(TreeHint(), nullptr);
  EXPECT_EQ(TreeHint()->HintData().Column, 1);
  EXPECT_EQ(TreeHint()->HintData().HintText, "Cell of column 1");
  EXPECT_EQ(t.tree->LastHintRect(), Rect(50, row.Top, 200, row.Bottom));
  SimHintPause(w, 40, y);
  ASSERT_NE(TreeHint(), nullptr);
  EXPECT_EQ(TreeHint()->HintData().Column, 0);
  EXPECT_EQ(TreeHint()->HintData().HintText, "Cell of column 0");
  EXPECT_EQ(t.tree->LastHintRect(), Rect(-100, row.Top, 50, row.Bottom));

  // Over the header band.
  SimHintPause(w, 60, 10);
  ASSERT_NE(TreeHint(), nullptr);
  EXPECT_EQ(TreeHint()->HintData().HintText, "Second column");
  EXPECT_EQ(t.tree->LastHintRect(), Rect(50, -20, 200, 0));
  SimHintPause(w, 40, 10);
  ASSERT_NE(TreeHint(), nullptr);
  EXPECT_EQ(TreeHint()->HintData().HintText, "First column");
}

TEST(LazyTreeHintWindow, FadeAndSlideOverTheScreenBeneath) {
  ScreenOverride screen;
  ShownTree t;
  t.tree->HintMode = hmHint;
  t.tree->SetHint("Fading in");
  t.tree->SetAnimationDuration(30);
  t.tree->HintAnimation = hatFade;
  Rest(t, t.Label(t["B"]));
  TLazyTreeHintWindow* w = TreeHint();
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->AnimationSteps(), 0);
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsInAnimation));
  // The last step shows the whole hint.
  const TBitmap& buffer = w->DrawBuffer();
  const TBitmap& shown = w->ShownPicture();
  const TBitmap& background = w->BackgroundPicture();
  ASSERT_EQ(shown.Width(), w->Width());
  for (TPoint p : {Point(0, 0), Point(2, 3), Point(w->Width() / 2, w->Height() / 2)})
    EXPECT_EQ(shown.Pixel(p.X, p.Y), buffer.Pixel(p.X, p.Y));
  EXPECT_EQ(buffer.Pixel(0, 0), clBlack);
  EXPECT_EQ(buffer.Pixel(w->Width() / 2, 1), ColorToRGB(clInfoBk));
  // The screen beneath is the tree's white face.
  EXPECT_EQ(background.Pixel(w->Width() - 3, w->Height() / 2), clWhite);

  // A fade step: the hint blended on the background at Step * 256 / 255.
  w->PaintStep(128, 1);
  const TPoint p = Point(w->Width() / 2, 1);
  const TColor b = background.Pixel(p.X, p.Y), s = buffer.Pixel(p.X, p.Y), d = shown.Pixel(p.X, p.Y);
  const int a = 128 * 256 / 255;
  for (int shift : {0, 8, 16})
    EXPECT_EQ(Channel(d, shift), (Channel(b, shift) * (256 - a) + Channel(s, shift) * a) >> 8) << shift;

  // A slide step: the hint's bottom lines at the top, the background below them.
  t.tree->HintAnimation = hatSlide;
  w->PaintStep(5, 1);
  const int h = w->Height();
  for (int x : {0, 4, w->Width() / 2}) {
    EXPECT_EQ(shown.Pixel(x, 0), buffer.Pixel(x, h - 5));
    EXPECT_EQ(shown.Pixel(x, 4), buffer.Pixel(x, h - 1));
    EXPECT_EQ(shown.Pixel(x, 6), background.Pixel(x, 6));
  }

  // A whole slide ends with the whole hint as well.
  Rest(t, t.Label(t["D"]));
  Rest(t, t.Label(t["B"]));
  w = TreeHint();
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->AnimationSteps(), 0);
  EXPECT_EQ(w->ShownPicture().Pixel(0, 0), clBlack);
  EXPECT_EQ(w->ShownPicture().Pixel(w->Width() / 2, w->Height() - 1), clBlack);
}

}  // namespace
