// Shared libraries loaded by file name, entry points looked up, unloaded.
#include <gtest/gtest.h>

#include "platform/core/library.h"

namespace {

TEST(Library, LoadsFindsEntryPointsAndUnloads) {
  plat::TLibrary lib;
  std::string error;
  ASSERT_TRUE(lib.Load("libm.so.6", error)) << error;  // through the system's search
  EXPECT_NE(lib.Symbol("cos"), nullptr);
  EXPECT_EQ(lib.Symbol("no_such_entry_point"), nullptr);
  lib.Unload();
  EXPECT_FALSE(lib.Loaded());
  EXPECT_EQ(lib.Symbol("cos"), nullptr);
}

TEST(Library, AMissingFileGivesTheSystemsMessage) {
  plat::TLibrary lib;
  std::string error;
  EXPECT_FALSE(lib.Load("/no/such/folder/libnothing.so", error));
  EXPECT_NE(error.find("libnothing.so"), std::string::npos) << error;
  EXPECT_FALSE(lib.Loaded());
}

}  // namespace
