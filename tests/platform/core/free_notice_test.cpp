// The free notice: heard once by a receiver that is still there, never by
// one freed before, and a notice that frees another receiver skips it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/free_notice.h"

namespace {

struct Object : TFreeNotifier {};

}  // namespace

TEST(FreeNotice, ReachesOnlyReceiversThatAreStillThere) {
  auto target = std::make_unique<Object>();
  auto stays = std::make_unique<Object>();
  auto goesFirst = std::make_unique<Object>();
  auto freedByANotice = std::make_unique<Object>();
  int heard = 0, heardByGone = 0;
  FreeNotification(target.get(), stays.get(), [&] { heard += 10; });
  FreeNotification(target.get(), stays.get(), [&] { ++heard; });  // replaces the first
  FreeNotification(target.get(), goesFirst.get(), [&] { ++heardByGone; });
  FreeNotification(target.get(), target.get(), [&] { ++heardByGone; });  // no notice to itself
  // The first notice frees a receiver whose own notice is still to come.
  auto other = std::make_unique<Object>();
  FreeNotification(target.get(), other.get(), [&] { freedByANotice.reset(); });
  FreeNotification(target.get(), freedByANotice.get(), [&] { ++heardByGone; });
  // A receiver that also listens to another target leaves that one as well.
  Object second;
  FreeNotification(&second, goesFirst.get(), [&] { ++heardByGone; });
  goesFirst.reset();
  target.reset();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(heardByGone, 0);
  EXPECT_EQ(freedByANotice, nullptr);
  // A copy carries no notices: freeing it tells nobody.
  Object original;
  FreeNotification(&original, stays.get(), [&] { ++heard; });
  { Object copy = original; }
  EXPECT_EQ(heard, 1);
}

// The notice about every object: each other object freed reaches every
// receiver still there; one freed, or one that ended its notice, hears no more.
TEST(FreeNotice, OfAllReachesReceiversThatAreStillThere) {
  auto holder = std::make_unique<Object>();
  auto goesFirst = std::make_unique<Object>();
  auto ends = std::make_unique<Object>();
  std::vector<const TFreeNotifier*> heard;
  int heardByGone = 0;
  FreeNotificationOfAll(holder.get(), [&](const TFreeNotifier* f) { heard.push_back(f); });
  FreeNotificationOfAll(goesFirst.get(), [&](const TFreeNotifier*) { ++heardByGone; });
  FreeNotificationOfAll(ends.get(), [&](const TFreeNotifier*) { ++heardByGone; });
  FreeNotificationOfAll(ends.get(), nullptr);
  const TFreeNotifier* first = goesFirst.get();
  goesFirst.reset();
  auto freed = std::make_unique<Object>();
  const TFreeNotifier* second = freed.get();
  freed.reset();
  EXPECT_EQ(heard, (std::vector<const TFreeNotifier*>{first, second}));
  EXPECT_EQ(heardByGone, 0);
  // The receiver itself is not told of its own end, and no one after it.
  holder.reset();
  ends.reset();
  EXPECT_EQ(heard.size(), 2u);
}
