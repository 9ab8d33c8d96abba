#include "services/text_table.h"

#include "services/texts/default_texts.h"

std::vector<std::string> Lang_Texts;
int Lang_Text_Count = 0;

const std::vector<std::string>& Default_Texts() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t(kLangTextCount, std::string(" "));
    t[2592].clear();
    size_t n = 0;
    const DefaultTextBlock* blocks = DefaultTextBlocks(n);
    for (size_t b = 0; b < n; ++b)
      for (size_t i = 0; i < blocks[b].count; ++i) {
        const DefaultText& d = blocks[b].texts[i];
        if (d.index >= 0 && d.index < kLangTextCount) t[size_t(d.index)] = d.text;
      }
    return t;
  }();
  return table;
}

void Load_Default_Texts() {
  Lang_Texts = Default_Texts();
  Lang_Text_Count = kLangTextCount;
}

std::string Lang_Text(int index) {
  if (index < 0) return std::string();
  if (size_t(index) < Lang_Texts.size()) return Lang_Texts[size_t(index)];
  if (index < kLangTextCount) return Default_Texts()[size_t(index)];
  return std::string();
}

std::string Lang_Text_Numbers(int index, std::initializer_list<int64_t> numbers) {
  std::string t = Lang_Text(index);
  size_t at = 0;
  for (const int64_t n : numbers) {
    at = t.find("%d", at);
    if (at == std::string::npos) break;
    const std::string s = std::to_string(n);
    t.replace(at, 2, s);
    at += s.size();
  }
  return t;
}
