/*
 * Implements the shared list operations only through the virtual primitives Count, Get, Insert and
 * Clear, so they work for any subclass. TStringList supplies those primitives over a vector, and
 * each index is checked before it is used.
 */
#include "platform/ui/strings.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/text.h"

int TStrings::Add(const std::string& s) {
  Insert(Count(), s);
  // The index is read after the insert, so it is the new last position, e.g. 3 for a list that
  // held 3 entries.
  return Count() - 1;
}

void TStrings::AddStrings(const std::vector<std::string>& list) {
  for (const auto& s : list) Add(s);
}

int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Get(i), s)) return i;
  return -1;
}

std::string TStrings::Text() const {
  std::string out;
  for (int i = 0; i < Count(); ++i) out += Get(i) + "\n";
  return out;
}

void TStrings::SetText(const std::string& text) {
  Clear();
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      Add(line);
      line.clear();
      // A CR directly followed by LF counts as one break, and a lone CR or LF also ends a line, so
      // "a\r\nb" gives two entries rather than three with an empty one.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A final break adds no empty entry, so "a\n" and "a" both give one entry, while "a\n\n" gives
  // "a" and "".
  if (!line.empty()) Add(line);
}

void TStrings::Assign(const TStrings& other) {
  // Without this check, Clear would empty the source before it was copied.
  if (&other == this) return;
  Clear();
  for (int i = 0; i < other.Count(); ++i) Add(other.Get(i));
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) out.push_back(Get(i));
  return out;
}

std::string TStringList::Get(int i) const {
  if (i < 0 || i >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
  return items_[size_t(i)];
}

void TStringList::Put(int i, const std::string& s) {
  if (i < 0 || i >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
  items_[size_t(i)] = s;
}

void TStringList::Insert(int i, const std::string& s) {
  // Unlike Get, Put and Delete, Insert accepts i == Count, which appends; Add relies on this.
  if (i < 0 || i > Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
  items_.insert(items_.begin() + i, s);
}

void TStringList::Delete(int i) {
  if (i < 0 || i >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
  items_.erase(items_.begin() + i);
}

void TStringList::Sort() {
  // stable_sort keeps entries that compare equal without regard to case, such as "abc" and "ABC",
  // in their current order.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
}
