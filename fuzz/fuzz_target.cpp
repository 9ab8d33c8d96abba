// One libFuzzer target: built once per entry with KT_FUZZ_TARGET set to its name.
#include <cstdlib>

#include "fuzz/entry_points.h"

namespace {
const kt_fuzz::Target* gTarget = nullptr;
}

// The readers' saves write scratch files: syncing each to the disk would make
// the disk the fuzzer's pace, so in a fuzzer the syncs return at once.
extern "C" int fsync(int) { return 0; }
extern "C" int fdatasync(int) { return 0; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kt_fuzz::Init();
  gTarget = kt_fuzz::FindTarget(KT_FUZZ_TARGET);
  if (!gTarget) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gTarget->Run(data, size);
  return 0;
}
