// The free notice: heard once by a receiver that is still there, never by
// one freed before, and a notice that frees another receiver skips it.
#include <gtest/gtest.h>

#include <memory>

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
