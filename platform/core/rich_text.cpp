#include "platform/core/rich_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace {

// Encodes one code point as UTF-8 in one to four bytes; 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// The Windows-1252 characters of 0x80 to 0x9F; the rest of the page is Latin-1.
const uint16_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Bytes 0x80 to 0x9F go through the table; every other byte is its own code point.
uint32_t Cp1252(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b; }

// One code point of UTF-8 from s at i (a broken byte reads as itself in Windows-1252).
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const unsigned char c = s[i];
  // The lead byte's high bits give the number of continuation bytes; ASCII and a lone continuation
  // byte give 0.
  const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  // A sequence that would run past the end is read as one broken byte.
  if (extra == 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return Cp1252(c);
  }
  // Keeps the lead byte's payload bits: the mask is 0x1F for two bytes, 0x0F for three and 0x07
  // for four. 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char n = s[i + size_t(k)];
    // Only the lead byte is consumed, so the byte that broke the sequence is read again on its
    // own.
    if ((n & 0xC0) != 0x80) {
      ++i;
      return Cp1252(c);
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

struct TState {
  TRichRun Format;
  bool Skip = false;  // a destination whose text is not document text
  int UcSkip = 1;     // characters after \u that stand in for it
};

// Makes one pass over s_, which must outlive the reader; the position i_ is shared with
// ReadColorTable.
class TReader {
 public:
  explicit TReader(std::string_view s) : s_(s) {}

  TRichText Read() {
    // Starts with one empty paragraph, so Put and NewParagraph always have a last paragraph to
    // work on.
    out_.Paragraphs.emplace_back();
    std::vector<TState> stack;
    TState st;
    int pendingSkip = 0;  // stand-in characters still to drop after \u
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '{') {
        stack.push_back(st);
        ++i_;
        pendingSkip = 0;
        // "{\*\dest ...}": an optional destination we do not know.
        if (s_.substr(i_, 2) == "\\*") st.Skip = true;
        continue;
      }
      if (c == '}') {
        ++i_;
        pendingSkip = 0;
        // A stray closing brace (damaged text) keeps the outer state.
        if (!stack.empty()) {
          st = stack.back();
          stack.pop_back();
        }
        continue;
      }
      // Raw line breaks are not text; only \par, \line or an escaped line break starts a
      // paragraph.
      if (c == '\r' || c == '\n') {
        ++i_;
        continue;
      }
      if (c != '\\') {
        if (pendingSkip > 0) {
          --pendingSkip;
          NextCodePoint(s_, i_);
          continue;
        }
        const uint32_t cp = NextCodePoint(s_, i_);
        if (!st.Skip) Put(st, cp);
        continue;
      }
      ++i_;
      if (i_ >= s_.size()) break;
      const char n = s_[i_];
      // A control symbol: a backslash followed by one non-letter.
      if (!std::isalpha(static_cast<unsigned char>(n))) {
        ++i_;
        if (n == '\'') {
          const std::string hex(s_.substr(i_, 2));
          i_ += std::min<size_t>(2, s_.size() - i_);
          if (pendingSkip > 0) {
            --pendingSkip;
            continue;
          }
          char* end = nullptr;
          const long v = std::strtol(hex.c_str(), &end, 16);
          if (!st.Skip && end && *end == '\0' && !hex.empty()) Put(st, Cp1252(static_cast<unsigned char>(v)));
          continue;
        }
        if (st.Skip) continue;
        // A \- puts nothing, and an escaped line break starts a new paragraph.
        if (n == '\\' || n == '{' || n == '}') Put(st, uint32_t(n));
        else if (n == '~') Put(st, 0xA0);
        else if (n == '_') Put(st, 0x2011);
        else if (n == '-') {
        } else if (n == '\r' || n == '\n') NewParagraph(st);
        continue;
      }
      // A control word with an optional number, ending in one optional blank.
      const size_t w0 = i_;
      while (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_]))) ++i_;
      const std::string word(s_.substr(w0, i_ - w0));
      bool hasNum = false;
      long num = 0;
      const size_t n0 = i_;
      if (i_ < s_.size() && (s_[i_] == '-' || std::isdigit(static_cast<unsigned char>(s_[i_])))) {
        ++i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        num = std::strtol(std::string(s_.substr(n0, i_ - n0)).c_str(), nullptr, 10);
        // The number must have a digit: "\b0" sets hasNum with 0, which turns bold off.
        hasNum = i_ - n0 > (s_[n0] == '-' ? 1u : 0u);
      }
      // One blank after a control word belongs to the word and is not text.
      if (i_ < s_.size() && s_[i_] == ' ') ++i_;
      if (pendingSkip > 0 && word != "u") {
        --pendingSkip;
        continue;
      }
      Control(st, word, hasNum, num, pendingSkip);
    }
    NormalizeRichText(out_);
    return out_;
  }

 private:
  // Appends to the last run of the last paragraph, and starts a new run when SameFormat says the
  // group's format differs; the copy used for the comparison has its text cleared.
  void Put(const TState& st, uint32_t cp) {
    TRichParagraph& p = out_.Paragraphs.back();
    TRichRun f = st.Format;
    f.Text.clear();
    if (p.empty() || !p.back().SameFormat(f)) p.push_back(f);
    AppendUtf8(p.back().Text, cp);
  }
  void NewParagraph(const TState&) { out_.Paragraphs.emplace_back(); }

  void Control(TState& st, const std::string& w, bool hasNum, long num, int& pendingSkip) {
    // Destinations whose content is not document text: the colour table is read in place, and each
    // of the others marks the current group as skipped until its "}".
    static const char* kDestinations[] = {
        "fonttbl", "colortbl",  "stylesheet",        "info",      "pict",      "header",       "footer",
        "object",  "listtable", "listoverridetable", "generator", "themedata", "latentstyles", "xmlnstbl"};
    for (const char* d : kDestinations)
      if (w == d) {
        // Checked before st.Skip, so a colour table inside a skipped group is still read.
        if (w == "colortbl") ReadColorTable();
        else st.Skip = true;
        return;
      }
    if (st.Skip) return;
    // A bare word or a nonzero number turns the property on: "\b" and "\b1" set it, "\b0" clears
    // it.
    const bool on = !hasNum || num != 0;
    if (w == "par" || w == "line") NewParagraph(st);
    else if (w == "tab") Put(st, '\t');
    else if (w == "b") st.Format.Bold = on;
    else if (w == "i") st.Format.Italic = on;
    else if (w == "ul") st.Format.Underline = on;
    else if (w == "ulnone") st.Format.Underline = false;
    else if (w == "plain") {
      // Resets every format property to TRichRun's defaults.
      st.Format = TRichRun();
    } else if (w == "super") st.Format.Offset = 40;
    else if (w == "sub") st.Format.Offset = -40;
    else if (w == "nosupersub") st.Format.Offset = 0;
    else if (w == "up") st.Format.Offset = hasNum ? int(num) * 10 : 60;  // half-points to twips
    else if (w == "dn") st.Format.Offset = -(hasNum ? int(num) * 10 : 60);
    else if (w == "fs" && hasNum) st.Format.Size = int(num / 2);
    else if (w == "cf" && hasNum) {
      // An index missing from the table reads as -1, like an entry without colour parts.
      const auto it = colors_.find(int(num));
      st.Format.Color = it == colors_.end() ? -1 : it->second;
    } else if (w == "u" && hasNum) {
      const uint32_t cp = uint32_t(num < 0 ? num + 65536 : num);
      if (cp >= 0xD800 && cp < 0xDC00) {
        high_ = cp;
      } else if (cp >= 0xDC00 && cp < 0xE000) {
        if (high_) Put(st, 0x10000 + ((high_ - 0xD800) << 10) + (cp - 0xDC00));
        high_ = 0;
      } else {
        Put(st, cp);
      }
      pendingSkip = st.UcSkip;
    } else if (w == "uc" && hasNum) st.UcSkip = int(num);
    else if (w == "emdash") Put(st, 0x2014);
    else if (w == "endash") Put(st, 0x2013);
    else if (w == "bullet") Put(st, 0x2022);
    else if (w == "lquote") Put(st, 0x2018);
    else if (w == "rquote") Put(st, 0x2019);
    else if (w == "ldblquote") Put(st, 0x201C);
    else if (w == "rdblquote") Put(st, 0x201D);
  }

  // "{\colortbl;\red255\green0\blue0;...}": entry 0 is the default (may be empty).
  void ReadColorTable() {
    // Collects entries up to the table's "}" and leaves that brace for Read, which pops the group
    // there.
    int index = 0, r = 0, g = 0, b = 0;
    bool any = false;
    while (i_ < s_.size() && s_[i_] != '}') {
      const char c = s_[i_];
      if (c == ';') {
        // Each ";" ends an entry, packed as red | green << 8 | blue << 16, so
        // "\red255\green0\blue0;" stores 255. An entry without any part, such as the leading one,
        // stores -1.
        colors_[index++] = any ? int64_t(r | (g << 8) | (b << 16)) : -1;
        r = g = b = 0;
        any = false;
        ++i_;
        continue;
      }
      if (c != '\\') {
        ++i_;
        continue;
      }
      ++i_;
      const size_t w0 = i_;
      while (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_]))) ++i_;
      const std::string word(s_.substr(w0, i_ - w0));
      const size_t n0 = i_;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
      // Only the low byte is kept, so 256 reads as 0.
      const int v = std::atoi(std::string(s_.substr(n0, i_ - n0)).c_str()) & 0xFF;
      if (i_ < s_.size() && s_[i_] == ' ') ++i_;
      if (word == "red") r = v, any = true;
      else if (word == "green") g = v, any = true;
      else if (word == "blue") b = v, any = true;
      else if (word.empty() && i_ < s_.size()) ++i_;
    }
  }

  std::string_view s_;
  size_t i_ = 0;
  TRichText out_;
  // Maps a colour-table index to a packed colour, or to -1 for an empty entry.
  std::map<int, int64_t> colors_;
  uint32_t high_ = 0;  // the first half of a character beyond the basic plane
};

void EscapeText(std::string& out, std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = text[i];
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += char(c);
      ++i;
    } else if (c == '\t') {
      out += "\\tab ";
      ++i;
    } else if (c < 0x80) {
      out += char(c);
      ++i;
    } else {
      const uint32_t cp = NextCodePoint(text, i);
      if (cp > 0xFFFF) {
        // Beyond the basic plane: the two UTF-16 halves.
        const uint32_t v = cp - 0x10000;
        out += "\\u" + std::to_string(int16_t(0xD800 + (v >> 10))) + "?";
        out += "\\u" + std::to_string(int16_t(0xDC00 + (v & 0x3FF))) + "?";
      } else {
        out += "\\u" + std::to_string(int16_t(cp)) + "?";
      }
    }
  }
}

}  // namespace

// Only the first five characters are checked.
bool IsRtfText(std::string_view s) { return s.substr(0, 5) == "{\\rtf"; }

TRichText ReadRtf(std::string_view rtf) {
  // Plain text becomes one default run per line, split at \r, \n or \r\n. An empty line gives an
  // empty paragraph, and a final line break adds an empty last one, so "a\n" gives two paragraphs.
  if (!IsRtfText(rtf)) {
    TRichText t;
    t.Paragraphs.emplace_back();
    size_t start = 0;
    for (size_t i = 0; i <= rtf.size(); ++i) {
      if (i < rtf.size() && rtf[i] != '\n' && rtf[i] != '\r') continue;
      if (i > start) t.Paragraphs.back().push_back(TRichRun{std::string(rtf.substr(start, i - start))});
      if (i < rtf.size()) {
        // \r\n counts as one break.
        if (rtf[i] == '\r' && i + 1 < rtf.size() && rtf[i + 1] == '\n') ++i;
        t.Paragraphs.emplace_back();
      }
      start = i + 1;
    }
    return t;
  }
  return TReader(rtf).Read();
}

std::string WriteRtf(const TRichText& text) {
  // Colours in order of first use; table entry 0 is left empty, so a colour's \cf number is its
  // position plus one.
  std::vector<int64_t> colors;
  for (const TRichParagraph& p : text.Paragraphs)
    for (const TRichRun& r : p)
      if (r.Color >= 0 && std::find(colors.begin(), colors.end(), r.Color) == colors.end())
        colors.push_back(r.Color);
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}";
  if (!colors.empty()) {
    out += "{\\colortbl ;";
    for (int64_t c : colors)
      out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
             std::to_string((c >> 16) & 0xFF) + ";";
    out += "}";
  }
  out += "\\uc1\\pard ";
  for (size_t pi = 0; pi < text.Paragraphs.size(); ++pi) {
    // The reader ignores the newline after \par.
    if (pi > 0) out += "\\par\n";
    for (const TRichRun& r : text.Paragraphs[pi]) {
      // Each run is its own group, so its format ends with it.
      out += "{";
      const size_t open = out.size();
      if (r.Bold) out += "\\b";
      if (r.Italic) out += "\\i";
      if (r.Underline) out += "\\ul";
      if (r.Offset > 0) out += "\\up" + std::to_string((r.Offset + 5) / 10);
      if (r.Offset < 0) out += "\\dn" + std::to_string((-r.Offset + 5) / 10);
      // Size 12 gives \fs24, which the reader halves back to 12.
      if (r.Size > 0) out += "\\fs" + std::to_string(r.Size * 2);
      if (r.Color >= 0)
        out += "\\cf" + std::to_string(std::find(colors.begin(), colors.end(), r.Color) - colors.begin() + 1);
      // The blank that ends the last control word (none without one).
      if (out.size() > open) out += ' ';
      EscapeText(out, r.Text);
      out += "}";
    }
  }
  out += "}";
  return out;
}

// Drops all formatting and joins the paragraphs with \r\n.
std::string RichPlainText(const TRichText& text) {
  std::string out;
  for (size_t pi = 0; pi < text.Paragraphs.size(); ++pi) {
    if (pi > 0) out += "\r\n";
    for (const TRichRun& r : text.Paragraphs[pi]) out += r.Text;
  }
  return out;
}

// In each paragraph, drops empty runs and merges neighbouring runs that SameFormat matches; the
// paragraphs themselves, empty ones included, all stay.
void NormalizeRichText(TRichText& text) {
  for (TRichParagraph& p : text.Paragraphs) {
    TRichParagraph joined;
    for (TRichRun& r : p) {
      if (r.Text.empty()) continue;
      if (!joined.empty() && joined.back().SameFormat(r)) joined.back().Text += r.Text;
      else joined.push_back(std::move(r));
    }
    p = std::move(joined);
  }
}
