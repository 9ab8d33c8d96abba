// One libFuzzer target: built once per entry with KT_FUZZ_TARGET set to its name.
#include <cstdlib>

#include "fuzz/entry_points.h"

namespace {
const kt_fuzz::Target* gTarget = nullptr;
}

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
