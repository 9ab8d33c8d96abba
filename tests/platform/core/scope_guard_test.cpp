// The scope guard: the end of a bracket runs once however the scope is left,
// a dismissed guard runs nothing, and the first error is the one that goes on.
#include "platform/core/scope_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(ScopeGuard, TheEndRunsOnceOnReturnAndOnExceptionButNotWhenDismissed) {
  int ends = 0;
  const auto run = [&](bool raise, bool dismiss) {
    plat::TScopeGuard end([&] { ++ends; });
    if (raise) throw std::runtime_error("step");
    if (dismiss) end.Dismiss();
  };
  run(false, false);
  EXPECT_EQ(ends, 1);
  EXPECT_THROW(run(true, false), std::runtime_error);
  EXPECT_EQ(ends, 2);
  run(false, true);
  EXPECT_EQ(ends, 2);
}

TEST(ScopeGuard, AnEndThatRaisesRaisesOnTheNormalPathAndYieldsToTheFirstError) {
  const auto run = [](bool raise) {
    plat::TScopeGuard end([] { throw std::runtime_error("end"); });
    if (raise) throw std::runtime_error("step");
  };
  for (bool raise : {false, true}) {
    try {
      run(raise);
      ADD_FAILURE() << "nothing raised";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), raise ? "step" : "end");
    }
  }
}
