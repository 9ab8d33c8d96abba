#include "platform/core/startup_heap.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

namespace {

long MinorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

}  // namespace

// Blocks taken after the reserve, a large one among them, are resident
// already: filling 6 MB of them costs (next to) no page faults, where fresh
// memory would cost one per page (about 1,500).
TEST(StartupHeap, BlocksTakenAfterTheReserveAreResidentAlready) {
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
  plat::ReserveStartupHeap(16 << 20);
  const long before = MinorFaults();
  char* large = static_cast<char*>(std::malloc(4 << 20));
  char* small[512];
  for (char*& s : small) s = static_cast<char*>(std::malloc(4096));
  std::memset(large, 1, 4 << 20);
  for (char* s : small) std::memset(s, 2, 4096);
  const long faults = MinorFaults() - before;
  for (char* s : small) std::free(s);
  std::free(large);
  EXPECT_LT(faults, 100);
}
