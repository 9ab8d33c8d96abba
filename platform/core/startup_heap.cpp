#include "platform/core/startup_heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace plat {

void ReserveStartupHeap(std::size_t bytes) {
  // Large blocks (the window images) come from the reserved heap too, and
  // freeing does not hand the reserve back at once.
  const std::size_t largest = std::max<std::size_t>(16 << 20, bytes + (1 << 20));
  mallopt(M_MMAP_THRESHOLD, int(largest));
  mallopt(M_TRIM_THRESHOLD, int(4 * largest));
  void* block = std::malloc(bytes);
  if (!block) return;
  const std::uintptr_t page = 4096;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
  // An older kernel refuses the request; the pages then come in one by one.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
  std::free(block);
}

}  // namespace plat
