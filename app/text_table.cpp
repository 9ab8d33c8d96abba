/*
 * Fills the text table with the built-in English texts. An index outside 0 to 6399 is skipped, and
 * a later block overwrites an earlier entry with the same index.
 */
#include "app/text_table.h"

#include "app/texts/default_texts.h"

std::vector<std::string> Lang_Texts(kLangTextCount);
int Lang_Text_Count = 0;

void Load_Default_Texts() {
  Lang_Texts.assign(kLangTextCount, std::string(" "));
  Lang_Texts[2592].clear();
  size_t n = 0;
  const DefaultTextBlock* blocks = DefaultTextBlocks(n);
  for (size_t b = 0; b < n; ++b)
    for (size_t i = 0; i < blocks[b].count; ++i) {
      const DefaultText& t = blocks[b].texts[i];
      if (t.index >= 0 && t.index < kLangTextCount) Lang_Texts[size_t(t.index)] = t.text;
    }
  Lang_Text_Count = kLangTextCount;
}
