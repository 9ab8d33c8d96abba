#pragma once
// The built-in English texts of the text table, one block file per window
// under services/texts/, all listed in default_texts.cpp.
#include <cstddef>

struct DefaultText {
  int index;
  const char* text;
};

struct DefaultTextBlock {
  const DefaultText* texts;
  size_t count;
};

// Every block, in the order they are applied.
const DefaultTextBlock* DefaultTextBlocks(size_t& count);
