#include "services/texts/default_texts.h"

// Each window's block file defines its array; add one line here per block.
#define KT_TEXT_BLOCK(name)                  \
  extern const DefaultText name[];           \
  extern const size_t name##_Count;
#include "services/texts/blocks.inc"
#undef KT_TEXT_BLOCK

const DefaultTextBlock* DefaultTextBlocks(size_t& count) {
  static const DefaultTextBlock blocks[] = {
#define KT_TEXT_BLOCK(name) {name, name##_Count},
#include "services/texts/blocks.inc"
#undef KT_TEXT_BLOCK
      {nullptr, 0}};
  count = sizeof(blocks) / sizeof(blocks[0]) - 1;
  return blocks;
}
