#pragma once
// The memory of the nodes: one zero-filled block per node holding the
// record, the user data (NodeDataSize bytes) and the internal areas. Blocks
// are cut from large slabs and freed blocks are reused, since a general
// allocator spends more on a million small blocks than the tree itself.
#include <cstdint>
#include <vector>

#include "controls/tree/model/lazy_node.h"

class TNodeStore {
 public:
  // Bytes of user data per node; -1 while not yet known (counts as 0).
  TNodeStore() = default;
  ~TNodeStore();
  TNodeStore(const TNodeStore&) = delete;
  TNodeStore& operator=(const TNodeStore&) = delete;

  int DataSize() const { return dataSize_; }
  void SetDataSize(int size);
  uint32_t InternalSize() const { return internalSize_; }

  // A new node: all zero but the defaults every node starts with.
  PLazyNode NewNode(uint32_t defaultHeight);
  // (Re)allocates the hidden root without user data, keeping its first
  // `keepBytes` bytes and zero-filling the rest.
  PLazyNode ResizeRoot(PLazyNode root, uint32_t keepBytes) const;
  static void FreeRoot(PLazyNode root);
  void Free(PLazyNode node);
  // Gives every slab back; only when no node of the store is left.
  void ReleaseAll();
  uint32_t RootSize() const { return uint32_t(kNodeRecordSize) + internalSize_; }

  static void* UserData(PLazyNode node) { return reinterpret_cast<char*>(node) + kNodeRecordSize; }
  // Reserves `size` bytes (rounded up to whole words) of internal data per
  // node and answers the area's offset for InternalData.
  uint32_t ReserveInternal(uint32_t size);
  // The internal area at `offset` of a node (the root has no user data).
  void* InternalData(PLazyNode node, uint32_t offset) const;

 private:
  uint32_t UserBytes() const;
  size_t BlockSize() const;
  void LayoutChanged();
  int dataSize_ = -1;
  uint32_t internalSize_ = 0;
  struct Slab {
    char* bytes;
    size_t size;
  };
  std::vector<Slab> slabs_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  void* freeList_ = nullptr;
  // Off while blocks of an older layout may still come back.
  bool reuse_ = true;
  size_t live_ = 0;
};

// Resets a block's fields to those of a fresh, uninitialised node.
void InitNewNodeFields(PLazyNode node, uint32_t defaultHeight);
