/*
 * Hands out node blocks by cutting them one after another from slabs. Freed blocks form a list
 * that is linked through the first bytes of each block. Slabs of the standard size are recycled
 * through a process-wide cache guarded by a mutex. A block's size depends on the user data size
 * and the reserved internal space, so any layout change drops the free list and the rest of the
 * current slab, and stops reuse while nodes of the old layout are still live. The hidden root is
 * allocated on its own with calloc and has no user data.
 */
#include "controls/tree/model/node_store.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

// A zero-filled allocation that throws std::bad_alloc instead of returning null; here only
// ResizeRoot uses it.
void* ZeroBlock(size_t size) {
  void* p = std::calloc(1, size);
  if (!p) throw std::bad_alloc();
  return p;
}

// Slabs of an emptied or destroyed store go to a process-wide cache for the
// next tree, so that refilling a tree does not fault in fresh pages.
constexpr size_t kSlabBytes = 256 * 1024;
constexpr size_t kSlabCacheLimit = 1024;  // 256 MiB

struct SlabCache {
  std::mutex lock;
  std::vector<char*> slabs;
  ~SlabCache() {
    for (char* p : slabs) std::free(p);
  }
};

SlabCache& Cache() {
  static SlabCache cache;
  return cache;
}

// Only standard-size slabs come from the cache; any other size always comes from malloc. Cached
// slabs still hold their old bytes, which is harmless because NewNode clears each block it hands
// out.
char* TakeSlab(size_t bytes) {
  if (bytes == kSlabBytes) {
    std::lock_guard<std::mutex> lock(Cache().lock);
    if (!Cache().slabs.empty()) {
      char* p = Cache().slabs.back();
      Cache().slabs.pop_back();
      return p;
    }
  }
  void* p = std::malloc(bytes);
  if (!p) throw std::bad_alloc();
  return static_cast<char*>(p);
}

// Slabs of another size, or any slab beyond the cache limit, go straight to free.
void ReturnSlab(char* p, size_t bytes) {
  if (bytes == kSlabBytes) {
    std::lock_guard<std::mutex> lock(Cache().lock);
    if (Cache().slabs.size() < kSlabCacheLimit) {
      Cache().slabs.push_back(p);
      return;
    }
  }
  std::free(p);
}

}  // namespace

TNodeStore::~TNodeStore() {
  for (const Slab& s : slabs_) ReturnSlab(s.bytes, s.size);
}

// Sets only the fields whose default is not zero, so the block must already be zeroed, as NewNode
// ensures. A fresh node counts itself (TotalCount 1) and its own default height.
void InitNewNodeFields(PLazyNode node, uint32_t defaultHeight) {
  node->TotalCount = 1;
  node->TotalHeight = defaultHeight;
  // NodeHeight has 16 bits, so a default height above 65535 is cut here while TotalHeight keeps
  // the full value.
  node->NodeHeight = uint16_t(defaultHeight);
  node->States = {vsVisible};
  node->Align = 50;
}

uint32_t TNodeStore::UserBytes() const {
  // Both -1 (unknown) and 0 give no user bytes; other sizes are rounded up to max_align_t, so with
  // 16-byte alignment a size of 20 gives 32.
  if (dataSize_ <= 0) return 0;
  constexpr uint32_t a = alignof(std::max_align_t);
  return (uint32_t(dataSize_) + a - 1) / a * a;
}

size_t TNodeStore::BlockSize() const {
  constexpr size_t a = alignof(std::max_align_t);
  // Rounded so that each block cut from a slab starts aligned; with alignment 16, 32 user bytes
  // and 12 internal bytes, the block is kNodeRecordSize + 48.
  return (kNodeRecordSize + UserBytes() + internalSize_ + a - 1) / a * a;
}

void TNodeStore::SetDataSize(int size) {
  // Any value below -1 is clamped to -1, meaning unknown.
  dataSize_ = size < -1 ? -1 : size;
  LayoutChanged();
}

void TNodeStore::LayoutChanged() {
  freeList_ = nullptr;
  cursor_ = end_ = nullptr;
  // Blocks already handed out have the old size. If they joined the free list, a later node could
  // receive a block of the wrong size, so Free drops them until ReleaseAll empties the store.
  if (live_ > 0) reuse_ = false;
}

PLazyNode TNodeStore::NewNode(uint32_t defaultHeight) {
  const size_t size = BlockSize();
  void* block;
  if (freeList_) {
    block = freeList_;
    // The address of the next free block is stored in this block's first bytes; reading it pops
    // the list.
    std::memcpy(&freeList_, block, sizeof freeList_);
  } else {
    if (size_t(end_ - cursor_) < size) {
      // A block larger than a sixteenth of a standard slab (16 KiB) gets a slab of exactly its own
      // size, so a 20 KiB block gets its own slab. The unused tail of the previous slab is
      // abandoned.
      const size_t slab = size > kSlabBytes / 16 ? size : kSlabBytes;
      slabs_.push_back(Slab{TakeSlab(slab), slab});
      cursor_ = slabs_.back().bytes;
      end_ = cursor_ + slab;
    }
    block = cursor_;
    cursor_ += size;
  }
  std::memset(block, 0, size);
  ++live_;
  auto* node = static_cast<PLazyNode>(block);
  InitNewNodeFields(node, defaultHeight);
  return node;
}

void TNodeStore::Free(PLazyNode node) {
  --live_;
  // With reuse off the block is abandoned, and its slab comes back only through ReleaseAll.
  if (!reuse_) return;
  std::memcpy(static_cast<void*>(node), &freeList_, sizeof freeList_);
  freeList_ = node;
}

void TNodeStore::ReleaseAll() {
  // Does nothing while any node is live, so no slab is given back from under a node.
  if (live_ > 0) return;
  for (const Slab& s : slabs_) ReturnSlab(s.bytes, s.size);
  slabs_.clear();
  freeList_ = nullptr;
  cursor_ = end_ = nullptr;
  reuse_ = true;
}

PLazyNode TNodeStore::ResizeRoot(PLazyNode root, uint32_t keepBytes) const {
  const uint32_t size = RootSize();
  auto* fresh = static_cast<PLazyNode>(ZeroBlock(size));
  if (root) {
    // Copies at most the new size, so shrinking drops the tail, and growing leaves the new
    // internal areas zeroed by calloc.
    std::memcpy(static_cast<void*>(fresh), root, keepBytes < size ? keepBytes : size);
    std::free(root);
  }
  return fresh;
}

void TNodeStore::FreeRoot(PLazyNode root) { std::free(root); }

uint32_t TNodeStore::ReserveInternal(uint32_t size) {
  const uint32_t offset = uint32_t(kNodeRecordSize) + internalSize_;
  // Each area is rounded up to a multiple of 4, so reserving 6 bytes advances the next offset by
  // 8. Offsets are counted from the node's start, past the record.
  internalSize_ += (size + 3) / 4 * 4;
  LayoutChanged();
  return offset;
}

void* TNodeStore::InternalData(PLazyNode node, uint32_t offset) const {
  // The root has no user area, so the same offset lands directly after its record.
  const uint32_t user = IsHiddenRoot(node) ? 0 : UserBytes();
  return reinterpret_cast<char*>(node) + user + offset;
}
