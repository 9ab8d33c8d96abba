// Watching the clipboard: every change of its content is heard until the watch ends.
#include <gtest/gtest.h>

#include "platform/ui/clipboard.h"

TEST(ClipboardWatch, ChangesAreHeardUntilTheWatchEnds) {
  int heard = 0;
  const int id = plat::WatchClipboard([&] { ++heard; });
  plat::SetClipboardText("one");
  EXPECT_EQ(heard, 1);
  plat::SetClipboardFormats("two", {{"application/x-test", "2"}});
  EXPECT_EQ(heard, 2);
  // A watcher may end its own watch while it is called.
  int once = 0;
  int self = 0;
  self = plat::WatchClipboard([&] {
    ++once;
    plat::UnwatchClipboard(self);
  });
  plat::UnwatchClipboard(id);
  plat::SetClipboardText("three");
  plat::SetClipboardText("four");
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(once, 1);
}
