/*
 * Starts a 5 ms ticker and pumps the event loop until it has ticked three times or two seconds
 * pass.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include "platform/gfx/ticker.h"

TEST(Ticker, TicksOnTheMainThread) {
  int n = 0;
  TTicker t(5, [&] { ++n; });
  t.Start();
  QElapsedTimer clock;
  clock.start();
  while (n < 3 && clock.elapsed() < 2000) QApplication::processEvents();
  t.Stop();
  EXPECT_GE(n, 3);
  EXPECT_FALSE(t.Active());
}
