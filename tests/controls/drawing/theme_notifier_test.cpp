#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/drawing/theme_notifier.h"
#include "platform/ui/desktop_changes.h"
#include "platform/ui/input_sim.h"

namespace {
// A window that counts the theme-change messages it gets.
class TCounting : public TCustomControl {
 public:
  TCounting() : TCustomControl(nullptr) {}
  void ThemeChanged() override { ++told; }
  int told = 0;
};
}  // namespace

TEST(ThemeNotifier, HandleListKeepsWindowsInOrder) {
  TCounting a, b, c;
  THandleList l;
  l.Add(&a);
  l.Add(&c);
  l.Insert(1, &b);
  EXPECT_EQ(l.GetInteger(1), &b);
  l.DeleteValue(&a);
  l.DeleteValue(&a);  // absent: nothing
  EXPECT_EQ(l.Count(), 2);
  EXPECT_FALSE(l.HasValue(&a));
  l.SetInteger(0, &a);
  l.Delete(5);
  EXPECT_EQ(l.GetInteger(0), &a);
  EXPECT_EQ(l.GetInteger(1), &c);
}

// A change of the desktop's colour scheme reaches the notifier's own window
// first, then each registered window once; its other settings pass by
// unless the monitor's Filter names them (0 names every kind).
TEST(ThemeNotifier, TellsRegisteredWindowsOfTheDesktopsColourChanges) {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* n = new TThemeNotifier(owner.get());
  std::vector<std::string> order;
  n->OnOfficeThemeChange = [&](TObject* s) {
    EXPECT_EQ(s, n);
    order.push_back("notifier");
  };
  TCounting a, b;
  n->RegisterWindow(&a);
  n->RegisterWindow(&a);  // once only
  n->RegisterWindow(&b);
  n->UnRegisterWindow(&b);
  n->UnRegisterWindow(&b);  // absent: nothing
  EXPECT_EQ(n->RegMonitorThread()->WinList().Count(), 1);
  EXPECT_EQ(n->RegMonitorThread()->Filter(), plat::dcColors);

  SimDesktopChange(plat::dcColors);
  SimDesktopChange(plat::dcColors);  // two events of one change: told once
  EXPECT_EQ(a.told, 0);              // after the events that carried it
  ProcessEvents();
  EXPECT_EQ(a.told, 1);
  EXPECT_EQ(b.told, 0);
  EXPECT_EQ(order, std::vector<std::string>{"notifier"});

  SimDesktopChange(plat::dcFonts);
  ProcessEvents();
  EXPECT_EQ(a.told, 1);
  n->RegMonitorThread()->SetFilter(0);
  EXPECT_EQ(n->RegMonitorThread()->Filter(), 15u);
  SimDesktopChange(plat::dcFonts);
  ProcessEvents();
  EXPECT_EQ(a.told, 2);

  // Stopped, or freed with its owner, nothing more is told.
  n->RegMonitorThread()->Stop();
  SimDesktopChange(plat::dcColors);
  ProcessEvents();
  EXPECT_EQ(a.told, 2);
  n->RegMonitorThread()->Start();
  owner.reset();
  SimDesktopChange(plat::dcColors);
  ProcessEvents();
  EXPECT_EQ(a.told, 2);
}
