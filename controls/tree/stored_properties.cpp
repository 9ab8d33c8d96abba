// The text form of stored properties. Texts are quoted with doubled quotes
// inside and control characters as #n between the quoted parts, so a caption
// with line breaks or quotes comes back as it was.
#include "controls/tree/stored_properties.h"

#include <cctype>
#include <cstddef>
#include <string_view>

#include "platform/core/text.h"
#include "platform/core/text_file.h"

namespace {

// The cast to unsigned char keeps bytes above 0x7F from reaching isspace as negative values.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.'; }

// A value that reads back as it is without quotes: a number, a name or a set.
bool IsBare(const std::string& V) {
  // An empty value is not bare, so it is written as '' and read back as empty.
  if (V.empty()) return false;
  if (V.front() == '[') {
    if (V.size() < 2 || V.back() != ']') return false;
    for (size_t i = 1; i + 1 < V.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(V[i]);
      // A set stays bare only while its inside holds no control character, bracket, quote or '#',
      // because the reader ends a set at the first ']'.
      if (c < 0x20 || c == '[' || c == ']' || c == '\'' || c == '#') return false;
    }
    return true;
  }
  // For example, -1.5 and a plain identifier stay bare. Anything with a space is quoted.
  for (char c : V)
    if (!IsWordChar(c) && c != '-' && c != '+' && c != '$') return false;
  return true;
}

// For example, it's followed by a line feed and then ok is written as 'it''s'#10'ok'. Bytes from
// 0x20 up, including those above 0x7F, stay inside the quotes unchanged.
std::string Quoted(const std::string& V) {
  std::string out;
  bool open = false;
  for (char ch : V) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20) {
      if (open) out += '\'';
      open = false;
      out += '#' + std::to_string(c);
      continue;
    }
    if (!open) out += '\'';
    open = true;
    out += ch;
    if (ch == '\'') out += '\'';
  }
  if (open) out += '\'';
  // An empty text still needs a quoted form, or the reader would find no value after '='.
  return out.empty() ? "''" : out;
}

class TCollectionReader {
 public:
  explicit TCollectionReader(const std::string& Text) : FText(Text) {}

  // After the closing '>' only whitespace may follow, so any trailing text fails the read. Each
  // item is the word item, then name = value pairs, up to the word end.
  bool Read(std::vector<TStoredProperties>& Items) {
    if (!Expect('<')) return false;
    for (;;) {
      SkipSpace();
      if (At('>')) {
        ++FPos;
        SkipSpace();
        return FPos == FText.size();
      }
      std::string word;
      // The word item is compared with SameText, and so is end below.
      if (!Word(word) || !SameText(word, "item")) return false;
      TStoredProperties item;
      for (;;) {
        if (!Word(word)) return false;
        if (SameText(word, "end")) break;
        std::string value;
        if (!Expect('=') || !Value(value)) return false;
        item.emplace_back(word, value);
      }
      Items.push_back(std::move(item));
    }
  }
  // The offset where reading stopped, reported one-based in the error text.
  size_t Position() const { return FPos; }

 private:
  bool At(char C) const { return FPos < FText.size() && FText[FPos] == C; }
  void SkipSpace() {
    while (FPos < FText.size() && IsSpace(FText[FPos])) ++FPos;
  }
  bool Expect(char C) {
    SkipSpace();
    if (!At(C)) return false;
    ++FPos;
    return true;
  }
  bool Word(std::string& W) {
    SkipSpace();
    const size_t start = FPos;
    while (FPos < FText.size() && IsWordChar(FText[FPos])) ++FPos;
    W = FText.substr(start, FPos - start);
    return !W.empty();
  }
  bool Value(std::string& V) {
    SkipSpace();
    // A value that starts with a quote or '#' is text. One that starts with '[' runs up to the
    // first ']'. Anything else runs up to whitespace or one of the characters the writer quotes.
    if (At('\'') || At('#')) return Text(V);
    const size_t start = FPos;
    if (At('[')) {
      const size_t close = FText.find(']', FPos);
      if (close == std::string::npos) return false;
      FPos = close + 1;
    } else {
      while (FPos < FText.size() && !IsSpace(FText[FPos]) &&
             std::string_view("<>'#[]=").find(FText[FPos]) == std::string_view::npos)
        ++FPos;
    }
    V = FText.substr(start, FPos - start);
    return !V.empty();
  }
  // Quoted parts and #n characters, one after the other.
  bool Text(std::string& V) {
    while (At('\'') || At('#')) {
      if (At('#')) {
        ++FPos;
        unsigned long code = 0;
        const size_t start = FPos;
        while (FPos < FText.size() && std::isdigit(static_cast<unsigned char>(FText[FPos])) &&
               FPos - start < 7)
          code = code * 10 + unsigned(FText[FPos++] - '0');
        if (FPos == start || code > 0x10FFFF) return false;
        // A #n code is stored as UTF-8, while quoted bytes are copied as they stand.
        plat::AppendUtf8(V, char32_t(code));
        continue;
      }
      for (++FPos;; ++FPos) {
        if (FPos >= FText.size()) return false;
        if (FText[FPos] != '\'') {
          V += FText[FPos];
        } else if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
          V += '\'';
          ++FPos;
        } else {
          ++FPos;
          break;
        }
      }
    }
    return true;
  }

  // The reader keeps a reference to the caller's text, so it must not outlive that string.
  const std::string& FText;
  size_t FPos = 0;
};

}  // namespace

bool ReadStoredSet(const std::string& Value, std::vector<std::string>& Names) {
  // Names is cleared only after the brackets are checked, so it is left untouched when the result
  // is false.
  if (Value.size() < 2 || Value.front() != '[' || Value.back() != ']') return false;
  Names.clear();
  std::string name;
  for (size_t i = 1; i < Value.size(); ++i) {
    const char c = Value[i];
    // For example, [a, b] gives a and b. The closing bracket ends the last name, spaces are
    // dropped, and empty names are skipped, so [] gives none.
    if (c == ',' || i + 1 == Value.size()) {
      if (!name.empty()) Names.push_back(name);
      name.clear();
    } else if (!IsSpace(c)) {
      name += c;
    }
  }
  return true;
}

std::string WriteStoredSet(const std::vector<std::string>& Names) {
  std::string out = "[";
  for (size_t i = 0; i < Names.size(); ++i) out += (i ? ", " : "") + Names[i];
  return out + "]";
}

std::string WriteStoredCollection(const std::vector<TStoredProperties>& Items) {
  std::string out = "<";
  for (const TStoredProperties& item : Items) {
    out += "\n  item";
    for (const auto& [name, value] : item)
      out += "\n    " + name + " = " + (IsBare(value) ? value : Quoted(value));
    out += "\n  end";
  }
  return out + ">";
}

bool ReadStoredCollection(const std::string& Text, std::vector<TStoredProperties>& Items,
                          std::string& Error) {
  // Reads into a local list so that Items is changed only on success.
  std::vector<TStoredProperties> items;
  TCollectionReader reader(Text);
  if (!reader.Read(items)) {
    Error = "The stored collection is damaged at character " + std::to_string(reader.Position() + 1) + ".";
    return false;
  }
  Items = std::move(items);
  return true;
}
