// The tree's scroll bars as a person uses them: the styled bars beside the
// rows, pressed, dragged and hovered with real mouse events on a shown tree.
#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

#include <cmath>
#include <memory>
#include <string>

#include "controls/drawing/theme_services.h"
#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/vcl_style_scroll_bars.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/tree/input_fixture.h"
#include "tests/controls/tree/tree_check.h"

using tree_test::ShownTree;

namespace {

// A string tree 200 pixels square with rows 18 pixels high; optionally a
// visible header of two columns 150 pixels wide (20 high) and a border.
struct BarTree {
  std::unique_ptr<TWinControl> host = std::make_unique<TWinControl>(nullptr, new QWidget);
  QWidget* top = host->Handle();
  TLazyStringTree* tree;

  explicit BarTree(uint32_t rows, bool header = false, TBorderStyle border = bsNone) {
    top->resize(320, 320);
    tree = new TLazyStringTree(host.get());
    tree->SetBorderStyle(border);
    tree->SetBounds(0, 0, 200, 200);
    tree->OnGetText = [](TBaseLazyTree*, PLazyNode node, TColumnIndex, TVSTTextType, std::string& text) {
      text = "row " + std::to_string(node->Index);
    };
    if (header) {
      for (int i = 0; i < 2; ++i) tree->Header().Columns().Add()->SetWidth(150);
      tree->Header().SetHeight(20);
      tree->Header().SetOptions(tree->Header().Options() + TLTHeaderOptions{hoVisible});
    }
    tree->SetRootNodeCount(rows);
    top->show();
    QApplication::setActiveWindow(top);
    ProcessEvents();
  }
  TVclStyleScrollBarsHook& Hook() const { return *dynamic_cast<TVclStyleScrollBarsHook*>(tree->StyleHook()); }

  // Points on a bar in the tree's window (what the mouse events take).
  TPoint Window(TPoint client) const {
    const TPoint origin = tree->ClientOrigin();
    return Point(client.X + origin.X, client.Y + origin.Y);
  }
  TRect Thumb(int bar) const {
    TScrollBarInfo info;
    tree->GetScrollBarInfo(bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, info);
    TRect r = tree->ScrollBarRect(bar);
    if (bar == SB_VERT) r = Rect(r.Left, r.Top + info.xyThumbTop, r.Right, r.Top + info.xyThumbBottom);
    else r = Rect(r.Left + info.xyThumbTop, r.Top, r.Left + info.xyThumbBottom, r.Bottom);
    return r;
  }
  static TPoint Centre(const TRect& r) { return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  TPoint UpArrow() const {
    const TRect r = tree->ScrollBarRect(SB_VERT);
    return Window(Point(r.Left + 8, r.Top + 8));
  }
  TPoint DownArrow() const {
    const TRect r = tree->ScrollBarRect(SB_VERT);
    return Window(Point(r.Left + 8, r.Bottom - 8));
  }
  TPoint VertThumb() const { return Window(Centre(Thumb(SB_VERT))); }

  void Move(TPoint p, TShiftState shift = 0) { SimMouseMove(tree, p.X, p.Y, shift); }
  void Press(TPoint p) { SimMouseDown(tree, mbLeft, p.X, p.Y); }
  void Release(TPoint p) { SimMouseUp(tree, mbLeft, p.X, p.Y); }
  void Click(TPoint p) {
    Press(p);
    Release(p);
  }

  // A painted pixel of a bar's window (window coordinates).
  TColor Painted(bool vertical, int x, int y) const {
    TBitmap picture;
    (vertical ? Hook().VertScrollBarWindow() : Hook().HorzScrollBarWindow())->PaintTo(picture);
    return picture.Pixel(x, y);
  }
  // The face of the up arrow (its corner, beside the arrow).
  TColor UpArrowFace() const { return Painted(true, 1, 1); }
  TColor DownArrowFace() const { return Painted(true, 1, Hook().VertScrollBarWindow()->Height() - 2); }
};

TColor Face(const TColorTone& tone) { return ColorToRGB(tone.BrushColor); }

}  // namespace

TEST(LazyTreeScrollBars, TheBarsTakeRoomBesideTheRowsWhileThereIsMoreToSee) {
  BarTree t(100);
  ASSERT_NE(t.tree->StyleHook(), nullptr);
  TVclStyleScrollBarsHook& hook = t.Hook();
  EXPECT_EQ(t.tree->ClientWidth(), 200 - SM_CXVSCROLL);
  EXPECT_EQ(t.tree->ClientHeight(), 200);
  // The window lies over the bar: the rows' right edge down to the bottom.
  auto* window = hook.VertScrollBarWindow();
  EXPECT_TRUE(window->Visible());
  EXPECT_FALSE(hook.HorzScrollBarWindow()->Visible());
  const TPoint windowTopLeft = window->ClientToScreen(Point(0, 0));
  EXPECT_EQ(windowTopLeft.X, t.tree->ClientToScreen(Point(184, 0)).X);
  EXPECT_EQ(windowTopLeft.Y, t.tree->ClientToScreen(Point(0, 0)).Y);
  EXPECT_EQ(window->Width(), SM_CXVSCROLL);
  EXPECT_EQ(window->Height(), 200);
  // Painted in the program's style: the track behind the arrows, the thumb at the top.
  const TColorTones tones = ScrollBarStyleTones();
  EXPECT_EQ(t.UpArrowFace(), Face(tones.Background));
  const TRect thumb = hook.GetVertThumbRect();
  EXPECT_EQ(thumb.Top, SM_CYVTHUMB);
  EXPECT_EQ(t.Painted(true, 8, (thumb.Top + thumb.Bottom) / 2), Face(tones.Foreground));
  EXPECT_EQ(t.Painted(true, 8, thumb.Bottom + 5), Face(tones.Background));

  // With everything in view the bar goes and the rows get the room back.
  t.tree->SetRootNodeCount(3);
  ProcessEvents();
  EXPECT_EQ(t.tree->ClientWidth(), 200);
  EXPECT_FALSE(window->Visible());
}

TEST(LazyTreeScrollBars, UnderAHeaderTheVerticalBarStartsBelowItAndPressesOnTheHeaderStartNothing) {
  BarTree t(100, true);
  TVclStyleScrollBarsHook& hook = t.Hook();
  // Columns wider than the rows: both bars; the vertical window reaches over the corner.
  ASSERT_TRUE(hook.HorzScrollBarWindow()->Visible());
  auto* window = hook.VertScrollBarWindow();
  const int treeTop = t.tree->ClientToScreen(Point(0, -t.tree->NonClientFrame().Top)).Y;
  EXPECT_EQ(window->ClientToScreen(Point(0, 0)).Y - treeTop, 20);
  EXPECT_EQ(window->Height(), 200 - 20);
  EXPECT_EQ(t.tree->ClientHeight(), 200 - 20 - SM_CYHSCROLL);

  // A press and release on the header above the bar: no scrolling, no pressed or hot element.
  SimMouseMove(t.tree, 192, 10);
  SimMouseDown(t.tree, mbLeft, 192, 10);
  SimMouseUp(t.tree, mbLeft, 192, 10);
  EXPECT_EQ(t.tree->OffsetXY(), Point(0, 0));
  EXPECT_EQ(hook.VertScrollBarUpButtonState(), tsArrowBtnUpNormal);
  EXPECT_EQ(hook.VertScrollBarSliderState(), tsThumbBtnVertNormal);
  EXPECT_FALSE(hook.LeftMouseButtonDown());
}

TEST(LazyTreeScrollBars, ArrowsStepALineAndShowHotAndPressed) {
  BarTree t(100);
  TVclStyleScrollBarsHook& hook = t.Hook();
  const TColorTones tones = ScrollBarStyleTones();
  t.Move(t.DownArrow());
  EXPECT_EQ(hook.VertScrollBarDownButtonState(), tsArrowBtnDownHot);
  EXPECT_EQ(t.DownArrowFace(), Face(tones.Hover));

  t.Press(t.DownArrow());
  EXPECT_EQ(t.tree->OffsetY(), -20);
  EXPECT_EQ(hook.VertScrollBarDownButtonState(), tsArrowBtnDownPressed);
  EXPECT_EQ(t.DownArrowFace(), Face(tones.Selected));
  t.Release(t.DownArrow());
  EXPECT_EQ(hook.VertScrollBarDownButtonState(), tsArrowBtnDownHot);
  EXPECT_EQ(t.tree->OffsetY(), -20);
  // The thumb moved along.
  EXPECT_GT(hook.GetVertThumbRect().Top, SM_CYVTHUMB);

  t.Click(t.DownArrow());
  t.Click(t.UpArrow());
  EXPECT_EQ(t.tree->OffsetY(), -20);
  EXPECT_EQ(hook.VertScrollBarUpButtonState(), tsArrowBtnUpHot);
  EXPECT_EQ(hook.VertScrollBarDownButtonState(), tsArrowBtnDownNormal);
  // Into the rows the hot arrow cools down; leaving the tree cools the hot thumb.
  t.Move(Point(50, 50));
  EXPECT_EQ(hook.VertScrollBarUpButtonState(), tsArrowBtnUpNormal);
  EXPECT_EQ(t.UpArrowFace(), Face(tones.Background));
  t.Move(t.VertThumb());
  EXPECT_EQ(hook.VertScrollBarSliderState(), tsThumbBtnVertHot);
  SimMouseLeave(t.tree);
  EXPECT_EQ(hook.VertScrollBarSliderState(), tsThumbBtnVertNormal);
}

TEST(LazyTreeScrollBars, AHeldArrowRepeatsAndAHeldTrackStopsUnderThePointer) {
  plat::FakeTimers clock;
  BarTree t(100);
  t.Press(t.DownArrow());
  EXPECT_EQ(t.tree->OffsetY(), -20);
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return t.tree->OffsetY() <= -60; }));
  t.Release(t.DownArrow());
  EXPECT_FALSE(t.tree->TimerActive(TBaseLazyTree::ScrollBarTimer));
  EXPECT_EQ(t.Hook().VertScrollBarDownButtonState(), tsArrowBtnDownHot);

  // Paging towards the pointer ends where the thumb reaches it.
  t.tree->SetOffsetY(0);
  const TPoint middle = t.Window(Point(192, 120));
  t.Press(middle);
  EXPECT_TRUE(ShownTree::PassUntil(clock, [&] { return t.Thumb(SB_VERT).Bottom > 120; }));
  const int offset = t.tree->OffsetY();
  EXPECT_GT(offset, -(1800 - 200));
  // Held on, the pages stop under the pointer.
  ShownTree::Pass(clock, 200);
  EXPECT_EQ(t.tree->OffsetY(), offset);
  t.Release(middle);
  EXPECT_FALSE(t.tree->TimerActive(TBaseLazyTree::ScrollBarTimer));
}

TEST(LazyTreeScrollBars, ATrackPressPagesAndLeavesTheRowsAlone) {
  BarTree t(100);
  const TRect thumb = t.Thumb(SB_VERT);
  t.Click(t.Window(Point(192, thumb.Bottom + 10)));
  EXPECT_EQ(t.tree->OffsetY(), -200);
  t.Click(t.Window(Point(192, t.Thumb(SB_VERT).Top - 3)));
  EXPECT_EQ(t.tree->OffsetY(), 0);
  EXPECT_EQ(t.tree->FocusedNode(), nullptr);
  EXPECT_EQ(t.tree->SelectedCount(), 0u);
}

TEST(LazyTreeScrollBars, DraggingTheThumbScrollsAndStopsAtTheLastPage) {
  BarTree t(100);
  TVclStyleScrollBarsHook& hook = t.Hook();
  const TPoint start = t.VertThumb();
  t.Press(start);
  EXPECT_EQ(hook.VertScrollBarSliderState(), tsThumbBtnVertPressed);
  EXPECT_TRUE(t.tree->MouseCapture());
  EXPECT_EQ(t.Painted(true, 8, t.Thumb(SB_VERT).Top + 4), Face(ScrollBarStyleTones().Selected));
  // 30 pixels of the 168-pixel track: that share of the 1800-pixel range.
  t.Move(Point(start.X, start.Y + 30), ssLeft);
  EXPECT_EQ(t.tree->OffsetY(), -int(std::lround(30.0 / 168.0 * 1800.0)));
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsThumbTracking));
  // Sideways and far past the end: the last page, no further.
  t.Move(Point(start.X - 100, start.Y + 400), ssLeft);
  EXPECT_EQ(t.tree->OffsetY(), -(1800 - 200));
  t.Release(Point(start.X - 100, start.Y + 400));
  EXPECT_EQ(hook.VertScrollBarSliderState(), tsThumbBtnVertNormal);
  EXPECT_FALSE(t.tree->MouseCapture());
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsThumbTracking));
  EXPECT_EQ(t.Thumb(SB_VERT).Bottom, 200 - SM_CYVTHUMB);
  // A move without the button scrolls nothing.
  t.Move(Point(start.X, start.Y));
  EXPECT_EQ(t.tree->OffsetY(), -(1800 - 200));
}

TEST(LazyTreeScrollBars, ATallTreeDragsToItsVeryEnd) {
  // 54000 pixels of rows: positions beyond what 16 bits hold.
  BarTree t(3000);
  const TPoint start = t.VertThumb();
  t.Press(start);
  t.Move(Point(start.X, start.Y + 300), ssLeft);
  t.Release(Point(start.X, start.Y + 300));
  EXPECT_EQ(t.tree->OffsetY(), -(54000 - 200));
  EXPECT_EQ(t.tree->BottomNode()->Index, 2999u);
}

TEST(LazyTreeScrollBars, TheHorizontalBarStepsPagesAndDrags) {
  BarTree t(100, true);
  TVclStyleScrollBarsHook& hook = t.Hook();
  const TRect bar = t.tree->ScrollBarRect(SB_HORZ);
  ASSERT_EQ(bar, Rect(0, 164, 184, 180));
  const TPoint right = t.Window(Point(bar.Right - 8, bar.Top + 8));
  t.Press(right);
  EXPECT_EQ(t.tree->OffsetX(), -20);
  EXPECT_EQ(hook.HorzScrollBarDownButtonState(), tsArrowBtnRightPressed);
  t.Release(right);
  t.Click(t.Window(Point(bar.Left + 8, bar.Top + 8)));
  EXPECT_EQ(t.tree->OffsetX(), 0);
  EXPECT_EQ(hook.HorzScrollBarUpButtonState(), tsArrowBtnLeftHot);

  // 300 pixels of columns in 184: the thumb dragged 40 of the 152-pixel track.
  const TPoint start = t.Window(BarTree::Centre(t.Thumb(SB_HORZ)));
  t.Press(start);
  EXPECT_EQ(hook.HorzScrollBarSliderState(), tsThumbBtnHorzPressed);
  t.Move(Point(start.X + 40, start.Y + 30), ssLeft);
  EXPECT_EQ(t.tree->OffsetX(), -int(std::lround(40.0 / 152.0 * 300.0)));
  t.Move(Point(start.X + 300, start.Y), ssLeft);
  EXPECT_EQ(t.tree->OffsetX(), -(300 - 184));
  t.Release(Point(start.X + 300, start.Y));
  EXPECT_EQ(hook.HorzScrollBarSliderState(), tsThumbBtnHorzNormal);
  // The vertical bar was left alone.
  EXPECT_EQ(t.tree->OffsetY(), 0);
}

TEST(LazyTreeScrollBars, ADisabledBarShowsDisabledArrowsAndNoThumb) {
  BarTree t(3);
  t.tree->ScrollBarOptions().SetAlwaysVisible(true);
  TVclStyleScrollBarsHook& hook = t.Hook();
  // On X the bar's window follows once the server has shown the tree's own,
  // which a loaded machine may take a few rounds of events for.
  ASSERT_TRUE(WaitUntil([&] { return hook.VertScrollBarWindow()->Visible(); }));
  EXPECT_FALSE(t.tree->ScrollBarEnabled(SB_VERT));
  EXPECT_EQ(hook.GetVertThumbRect(), TRect{});
  // No thumb colour in the track; the arrows in the disabled text colour.
  const TColorTones tones = ScrollBarStyleTones();
  EXPECT_EQ(t.Painted(true, 8, 100), Face(tones.Background));
  bool grayArrow = false;
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x) grayArrow |= t.Painted(true, x, y) == ColorToRGB(tones.Disabled.TextColor);
  EXPECT_TRUE(grayArrow);
  t.Press(t.DownArrow());
  EXPECT_EQ(hook.VertScrollBarDownButtonState(), tsArrowBtnDownNormal);
  t.Release(t.DownArrow());
  EXPECT_EQ(t.tree->OffsetY(), 0);

  // A disabled tree's bars are disabled too.
  BarTree tall(100);
  ASSERT_NE(tall.Hook().GetVertThumbRect(), TRect{});
  tall.tree->SetEnabled(false);
  ProcessEvents();
  EXPECT_EQ(tall.Hook().GetVertThumbRect(), TRect{});
  EXPECT_EQ(tall.Painted(true, 8, 100), Face(tones.Background));
}

TEST(LazyTreeScrollBars, ABorderedTreeHitsTheSamePartsAndACaptureLossEndsADrag) {
  BarTree t(100, false, bsSingle);
  TVclStyleScrollBarsHook& hook = t.Hook();
  ASSERT_NE(t.tree->ClientOrigin(), Point(0, 0));
  t.Press(t.DownArrow());
  EXPECT_EQ(hook.VertScrollBarDownButtonState(), tsArrowBtnDownPressed);
  EXPECT_EQ(t.tree->OffsetY(), -20);
  t.Release(t.DownArrow());

  const TPoint start = t.VertThumb();
  t.Press(start);
  ASSERT_EQ(hook.VertScrollBarSliderState(), tsThumbBtnVertPressed);
  t.Move(Point(start.X, start.Y + 20), ssLeft);
  const int offset = t.tree->OffsetY();
  EXPECT_LT(offset, -20);
  // The window system takes the mouse away in the middle of the drag.
  t.tree->Perform(WM_CANCELMODE);
  EXPECT_EQ(hook.VertScrollBarSliderState(), tsThumbBtnVertNormal);
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsThumbTracking));
  t.Move(Point(start.X, start.Y + 60));
  EXPECT_EQ(t.tree->OffsetY(), offset);
}

TEST(LazyTreeScrollBars, ARightToLeftTreeHasItsVerticalBarOnTheLeft) {
  BarTree t(100);
  t.host->SetBiDiMode(bdRightToLeft);
  ProcessEvents();
  TVclStyleScrollBarsHook& hook = t.Hook();
  EXPECT_EQ(t.tree->ClientOrigin(), Point(SM_CXVSCROLL, 0));
  EXPECT_EQ(hook.VertScrollBarWindow()->ClientToScreen(Point(0, 0)).X, t.tree->ClientToScreen(Point(-16, 0)).X);
  t.Press(Point(8, 200 - 8));
  EXPECT_EQ(hook.VertScrollBarDownButtonState(), tsArrowBtnDownPressed);
  EXPECT_EQ(t.tree->OffsetY(), -20);
  t.Release(Point(8, 200 - 8));
}
