/*
 * Tests how controls take a bidirectional text mode: what each mode answers to the three
 * right-to-left queries, how children follow their parent's mode until given their own, and where
 * a list box's vertical scroll bar sits. Watcher counts change notifications, so a test can see
 * one call for each real change and none for a repeat.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/ui/custom_control.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"

namespace {
// Counts each BiDiModeChanged call in changes.
class Watcher : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int changes = 0;

 protected:
  void BiDiModeChanged() override { ++changes; }
};
}  // namespace

TEST(BiDiMode, TheQueriesOfEachMode) {
  struct Case {
    TBiDiMode mode;
    bool alignment, reading, scrollBar;
  };
  // Expected answers for each mode. For example, bdRightToLeftNoAlign reads right to left and
  // moves the scroll bar but keeps left alignment.
  const Case cases[] = {{bdLeftToRight, false, false, false},
                        {bdRightToLeft, true, true, true},
                        {bdRightToLeftNoAlign, false, true, true},
                        {bdRightToLeftReadingOnly, false, true, false}};
  TCustomControl c;
  for (const Case& k : cases) {
    c.SetBiDiMode(k.mode);
    EXPECT_EQ(c.UseRightToLeftAlignment(), k.alignment) << int(k.mode);
    EXPECT_EQ(c.UseRightToLeftReading(), k.reading) << int(k.mode);
    EXPECT_EQ(c.UseRightToLeftScrollBar(), k.scrollBar) << int(k.mode);
  }
}

TEST(BiDiMode, ChildrenFollowTheirParentUntilTheirOwnIsSet) {
  // The host has no parent, so it starts left to right and its children inherit that.
  auto host = std::make_unique<TWinControl>(nullptr, new QWidget);
  auto* child = new Watcher(host.get());
  auto* grandChild = new Watcher(child);
  EXPECT_TRUE(child->ParentBiDiMode());
  EXPECT_EQ(child->BiDiMode(), bdLeftToRight);

  host->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(child->BiDiMode(), bdRightToLeft);
  EXPECT_EQ(grandChild->BiDiMode(), bdRightToLeft);
  EXPECT_EQ(child->changes, 1);
  EXPECT_EQ(grandChild->changes, 1);
  // Setting a mode directly turns ParentBiDiMode off.
  EXPECT_FALSE(host->ParentBiDiMode());
  // The same mode again changes nothing.
  host->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(child->changes, 1);

  // A mode of its own stops following, and its children take it.
  child->SetBiDiMode(bdLeftToRight);
  EXPECT_FALSE(child->ParentBiDiMode());
  EXPECT_EQ(grandChild->BiDiMode(), bdLeftToRight);
  host->SetBiDiMode(bdRightToLeftNoAlign);
  EXPECT_EQ(child->BiDiMode(), bdLeftToRight);
  // Following again takes the host's current mode and passes it down to grandChild.
  child->SetParentBiDiMode(true);
  EXPECT_EQ(child->BiDiMode(), bdRightToLeftNoAlign);
  EXPECT_EQ(grandChild->BiDiMode(), bdRightToLeftNoAlign);

  // A control put into another parent takes that parent's mode.
  auto other = std::make_unique<TWinControl>(nullptr, new QWidget);
  grandChild->SetParent(other.get());
  // The new parent was never given a mode, so grandChild goes back to left to right.
  EXPECT_EQ(grandChild->BiDiMode(), bdLeftToRight);
  grandChild->SetParent(nullptr);
}

TEST(BiDiMode, TheVerticalScrollBarGoesToTheLeft) {
  auto host = std::make_unique<TWinControl>(nullptr, new QWidget);
  host->Handle()->resize(200, 200);
  auto* list = new TListBox(host.get());
  list->SetBounds(0, 0, 150, 80);
  // Forty items in an 80-pixel-high list are enough to make the vertical bar appear.
  for (int i = 0; i < 40; ++i) list->Items().Add("Item " + std::to_string(i));
  host->Handle()->show();
  ProcessEvents();
  auto* area = qobject_cast<QAbstractScrollArea*>(list->Handle());
  ASSERT_NE(area, nullptr);
  QScrollBar* bar = area->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  // A bar starting past the middle of the 150-pixel-wide list is at the right.
  EXPECT_GT(bar->mapTo(area, QPoint(0, 0)).x(), 75);

  for (TBiDiMode mode : {bdRightToLeft, bdRightToLeftNoAlign}) {
    host->SetBiDiMode(mode);
    ProcessEvents();
    // A bar starting below x 10 sits at the left edge.
    EXPECT_LT(bar->mapTo(area, QPoint(0, 0)).x(), 10) << int(mode);
    EXPECT_EQ(list->Handle()->layoutDirection(), Qt::RightToLeft);
  }
  // Reading only leaves the bar at the right.
  host->SetBiDiMode(bdRightToLeftReadingOnly);
  ProcessEvents();
  EXPECT_GT(bar->mapTo(area, QPoint(0, 0)).x(), 75);
}
