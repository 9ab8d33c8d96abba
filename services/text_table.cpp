/*
 * Keeps the live text table and builds the built-in one. Default_Texts fills a 6400-slot vector
 * once from every block in DefaultTextBlocks. Load_Default_Texts copies that vector into
 * Lang_Texts, and Lang_Text falls back to the built-in copy for any index Lang_Texts lacks.
 * Lang_Text_Numbers and Lang_Text_Strings replace the text's "%d" or "%s" marks literally, in
 * order.
 */
#include "services/text_table.h"

#include "services/texts/default_texts.h"

std::vector<std::string> Lang_Texts;
int Lang_Text_Count = 0;

const std::vector<std::string>& Default_Texts() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t(kLangTextCount, std::string(" "));
    // Slot 2592 alone starts empty rather than a single blank, unless some block sets it.
    t[2592].clear();
    size_t n = 0;
    const DefaultTextBlock* blocks = DefaultTextBlocks(n);
    for (size_t b = 0; b < n; ++b)
      for (size_t i = 0; i < blocks[b].count; ++i) {
        const DefaultText& d = blocks[b].texts[i];
        // An index outside the table is skipped, and a later block overwrites an earlier one at
        // the same index.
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
  // Before Load_Default_Texts runs, or when Lang_Texts is shorter, the built-in text answers.
  if (index < kLangTextCount) return Default_Texts()[size_t(index)];
  return std::string();
}

namespace {

// `mark`'s places in `t` filled in order by `values`; a value put in is not
// searched again, and values without a place are left out.
std::string Fill_Places(std::string t, std::string_view mark, const std::vector<std::string>& values) {
  size_t at = 0;
  for (const std::string& v : values) {
    at = t.find(mark, at);
    if (at == std::string::npos) break;
    t.replace(at, mark.size(), v);
    // The search resumes after the inserted value, so with {"%s", "x"} the text "a %s b %s"
    // becomes "a %s b x".
    at += v.size();
  }
  return t;
}

}  // namespace

std::string Lang_Text_Numbers(int index, std::initializer_list<int64_t> numbers) {
  std::vector<std::string> values;
  for (const int64_t n : numbers) values.push_back(std::to_string(n));
  return Fill_Places(Lang_Text(index), "%d", values);
}

std::string Lang_Text_Strings(int index, std::initializer_list<std::string> strings) {
  return Fill_Places(Lang_Text(index), "%s", strings);
}
