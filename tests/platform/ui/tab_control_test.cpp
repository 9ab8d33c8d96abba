#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTabBar>
#include <QWidget>

#include "platform/ui/comctrls.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/screen_grab.h"

namespace {
struct Strip : TCustomTabControl {
  Strip() {
    SetBounds(0, 0, 200, 120);
    for (const char* t : {"One", "Two", "Three"}) InsertTab(TabCount(), t, nullptr);
  }
};

// The box of the dark pixels in r.
TRect InkBox(const TBitmap& b, const TRect& r) {
  TRect box{r.Right, r.Bottom, r.Left, r.Top};
  for (int y = std::max(0, r.Top); y < std::min(b.Height(), r.Bottom); ++y)
    for (int x = std::max(0, r.Left); x < std::min(b.Width(), r.Right); ++x) {
      const TColor c = b.Pixel(x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300)
        box = Rect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                   std::max(box.Bottom, y + 1));
    }
  return box;
}

const char* const kUplink = "LoRaWAN-Aufw\xC3\xA4rtsverbindung";
const char* const kDownlink = "LoRaWAN-Abw\xC3\xA4rtsverbindung";
}  // namespace

TEST(TabControl, TabsLieAlongTheirSideAndLeaveThePageArea) {
  Strip s;
  // The page area begins 4 pixels past the strip's page edge E, which is the tabs' page side.
  struct Case {
    TTabPosition pos;
    int TRect::*pageEdge;
    int TRect::*tabSide;
    int gap;
  };
  const Case cases[] = {{tpTop, &TRect::Top, &TRect::Bottom, 4},
                        {tpBottom, &TRect::Bottom, &TRect::Top, -4},
                        {tpLeft, &TRect::Left, &TRect::Right, 4},
                        {tpRight, &TRect::Right, &TRect::Left, -4}};
  for (const Case& c : cases) {
    const TTabPosition pos = c.pos;
    SCOPED_TRACE(pos);
    s.SetTabPosition(pos);
    const bool vertical = pos == tpLeft || pos == tpRight;
    for (int i = 1; i < s.TabCount(); ++i) {
      // Each tab starts where the one before it ends.
      EXPECT_EQ(vertical ? s.TabRect(i).Top : s.TabRect(i).Left,
                vertical ? s.TabRect(i - 1).Bottom : s.TabRect(i - 1).Right);
    }
    EXPECT_EQ(s.TabExtent(), s.TabRect(0).*c.tabSide);
    EXPECT_EQ(s.DisplayRect().*c.pageEdge, s.TabExtent() + c.gap);
    const TRect r = s.TabRect(2);
    EXPECT_EQ(s.IndexOfTabAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), 2);
  }
  EXPECT_EQ(s.IndexOfTabAt(150, 100), -1);

  // The image size lengthens tabs along the strip; a fixed width and height win.
  s.SetTabPosition(tpTop);
  const int w = s.TabRect(0).Width();
  s.SetImageSize(10, 0);
  EXPECT_EQ(s.TabRect(0).Width(), w + 10);
  s.SetTabWidth(50);
  s.SetTabHeight(30);
  EXPECT_EQ(s.TabRect(1), Rect(52, 2, 102, 32));
  // Multi-line: the tab that does not fit starts a new row.
  s.SetTabWidth(80);
  s.SetMultiLine(true);
  EXPECT_EQ(s.TabRect(2), Rect(2, 32, 82, 62));
  EXPECT_EQ(s.TabExtent(), 62);
}

TEST(TabControl, ClickChangesTheTabWhenAllowed) {
  Strip s;
  s.SetTabIndex(0);
  bool allow = false;
  int changes = 0;
  s.OnChanging = [&](TObject*, bool& a) { a = allow; };
  s.OnChange = [&](TObject*) { ++changes; };
  const TRect r = s.TabRect(1);
  SimClick(&s, r.Left + 3, r.Top + 3);
  EXPECT_EQ(s.TabIndex(), 0);
  allow = true;
  SimClick(&s, r.Left + 3, r.Top + 3);
  EXPECT_EQ(s.TabIndex(), 1);
  EXPECT_EQ(changes, 1);
  // Items move and go with the selection.
  s.MoveTab(1, 2);
  EXPECT_EQ(s.TabIndex(), 2);
  EXPECT_EQ(s.TabText(2), "Two");
  s.DeleteTab(2);
  EXPECT_EQ(s.TabIndex(), 1);
  s.SetTabIndex(5);
  EXPECT_EQ(s.TabIndex(), -1);
}

TEST(TabControl, ACaptionLongerThanItsTabEndsInAnEllipsisFromTheTabsStart) {
  Strip s;
  s.SetTabText(1, kUplink);
  TBitmap whole;
  s.PaintTo(whole);
  const TRect wide = s.TabRect(1);
  const TRect wideInk = InkBox(whole, wide);
  s.SetTabWidth(60);
  TBitmap cut;
  s.PaintTo(cut);
  const TRect r = s.TabRect(1), ink = InkBox(cut, r);
  ASSERT_FALSE(ink.IsEmpty());
  // Its start where a whole caption starts; its end (the dots) inside the tab.
  EXPECT_EQ(ink.Left - r.Left, wideInk.Left - wide.Left);
  EXPECT_LE(ink.Right, r.Right - 1);
  // Nothing spills over the neighbours.
  EXPECT_TRUE(InkBox(cut, Rect(r.Right, r.Top + 2, s.TabRect(2).Left + 2, r.Bottom - 2)).IsEmpty());
}

// The table windows' tabs: as wide as their captions, and in a row too short
// for them, narrower with their captions ending in an ellipsis, never cut at
// their start.
TEST(PageControl, LongCaptionsEndInAnEllipsisNeverCutAtTheirStart) {
  auto grab = [](int width, TBitmap& bmp, std::vector<int>& tabWidths, int& barWidth, TRect& ink) {
    TForm f;
    f.Font().SetName("Verdana");
    f.Font().SetHeight(-11);
    f.SetClientWidth(width);
    f.SetClientHeight(200);
    auto* pc = new TPageControl(&f);
    pc->SetAlign(alClient);
    for (const char* caption : {kUplink, kDownlink}) (new TTabSheet(pc))->SetCaption(caption);
    f.Show();
    SimGrab(pc, bmp);
    auto* bar = pc->Handle()->findChild<QTabBar*>();
    barWidth = bar->width();
    tabWidths.clear();
    const QRect first = bar->tabRect(0);
    ink = InkBox(bmp, Rect(first.left(), first.top() + 2, first.right() - 2, first.bottom() - 2));
    for (int i = 0; i < bar->count(); ++i) {
      tabWidths.push_back(bar->tabRect(i).width());
      EXPECT_LE(bar->tabRect(i).right(), bar->width()) << "tab " << i << " in " << width;
    }
  };
  TBitmap wide, narrow;
  std::vector<int> wideTabs, narrowTabs;
  int wideBar = 0, narrowBar = 0;
  TRect wideInk, narrowInk;
  grab(900, wide, wideTabs, wideBar, wideInk);
  TForm probe;
  probe.Font().SetName("Verdana");
  probe.Font().SetHeight(-11);
  const QFontMetrics fm(probe.Handle()->font());
  ASSERT_EQ(wideTabs.size(), 2u);
  EXPECT_GT(wideTabs[0], fm.horizontalAdvance(QString::fromUtf8(kUplink)));
  EXPECT_GT(wideTabs[1], fm.horizontalAdvance(QString::fromUtf8(kDownlink)));

  grab(260, narrow, narrowTabs, narrowBar, narrowInk);
  ASSERT_EQ(narrowTabs.size(), 2u);
  EXPECT_LE(narrowTabs[0] + narrowTabs[1], narrowBar);
  EXPECT_LT(narrowTabs[0], wideTabs[0]);
  // The first tab's caption starts as it does in the whole tab: the same
  // pixels over its first letters; its end differs, the ellipsis in place of the rest.
  ASSERT_FALSE(narrowInk.IsEmpty());
  EXPECT_NEAR(narrowInk.Left, wideInk.Left, 3);
  const int letters = fm.horizontalAdvance("LoRaWAN");
  const int top = std::min(narrowInk.Top, wideInk.Top), bottom = std::max(narrowInk.Bottom, wideInk.Bottom);
  auto column = [&](const TBitmap& b, int x) {
    std::string c;
    for (int y = top; y < bottom; ++y) c += InkBox(b, Rect(x, y, x + 1, y + 1)).IsEmpty() ? '.' : '#';
    return c;
  };
  for (int x = 0; x < letters; ++x)
    EXPECT_EQ(column(narrow, narrowInk.Left + x), column(wide, wideInk.Left + x)) << x;
  EXPECT_LT(narrowInk.Right, narrowTabs[0]);
  EXPECT_LT(narrowInk.Width(), wideInk.Width());
}

// Captions changed while the window is closed (a language switch) lay the tabs
// out anew when it shows again, as wide as in a window first shown with them,
// in both directions.
TEST(PageControl, TabsFollowCaptionsChangedWhileHidden) {
  const std::vector<std::string> english = {"LoRaWAN Uplink", "LoRaWAN Downlink"},
                                 german = {kUplink, kDownlink};
  struct Window {
    TForm f;
    TPageControl* pc = new TPageControl(&f);
    std::vector<TTabSheet*> sheets;
    explicit Window(const std::vector<std::string>& captions) {
      f.SetClientWidth(900);
      f.SetClientHeight(200);
      pc->SetAlign(alClient);
      for (size_t i = 0; i < captions.size(); ++i) sheets.push_back(new TTabSheet(pc));
      Caption(captions);
    }
    void Caption(const std::vector<std::string>& captions) {
      for (size_t i = 0; i < captions.size(); ++i) sheets[i]->SetCaption(captions[i]);
    }
    std::vector<int> Show() {
      f.Show();
      WaitExposed(&f);
      auto* bar = pc->Handle()->findChild<QTabBar*>();
      std::vector<int> widths;
      for (int i = 0; i < bar->count(); ++i) {
        widths.push_back(bar->tabRect(i).width());
        EXPECT_GT(widths.back(), bar->fontMetrics().horizontalAdvance(bar->tabText(i))) << i;
      }
      return widths;
    }
  };
  const std::vector<int> englishWidths = Window(english).Show(), germanWidths = Window(german).Show();
  ASSERT_EQ(germanWidths.size(), 2u);
  EXPECT_GT(germanWidths[1], englishWidths[1]);
  Window w(english);
  EXPECT_EQ(w.Show(), englishWidths);
  for (const auto* captions : {&german, &english, &german}) {
    w.f.Hide();
    w.Caption(*captions);
    EXPECT_EQ(w.Show(), captions == &german ? germanWidths : englishWidths) << (*captions)[0];
  }
}
