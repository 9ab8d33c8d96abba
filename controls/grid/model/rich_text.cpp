#include "controls/grid/model/rich_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "controls/grid/model/cell_text.h"

namespace {

struct TRichFormat {
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  int ColorIndex = 0, HalfPoints = 0;
};

// The colours of a \colortbl group: entries end at ";", an empty first entry
// is the default colour.
std::vector<TColor> ReadColorTable(std::string_view t) {
  std::vector<TColor> out;
  int r = -1, g = -1, b = -1;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ';') {
      out.push_back(r < 0 && g < 0 && b < 0 ? TColor(clNone)
                                            : RGB(std::max(r, 0), std::max(g, 0), std::max(b, 0)));
      r = g = b = -1;
    } else if (t[i] == '\\') {
      size_t w = i + 1;
      while (w < t.size() && std::isalpha(static_cast<unsigned char>(t[w]))) ++w;
      const std::string word(t.substr(i + 1, w - i - 1));
      const int v = std::atoi(std::string(t.substr(w, 4)).c_str());
      if (word == "red") r = v;
      else if (word == "green") g = v;
      else if (word == "blue") b = v;
      i = w - 1;
    }
  }
  return out;
}

}  // namespace

std::vector<TRichRun> ParseRichText(std::string_view rtf) {
  std::vector<TRichRun> runs;
  std::vector<TColor> colors;
  std::vector<TRichFormat> stack{TRichFormat{}};
  int depth = 0, skipDepth = -1, ucSkip = 0;
  size_t i = 0;
  auto skipping = [&] { return skipDepth >= 0 && depth >= skipDepth; };
  auto add = [&](const std::string& s) {
    const TRichFormat& f = stack.back();
    const TColor color = f.ColorIndex > 0 && size_t(f.ColorIndex) < colors.size()
                             ? colors[size_t(f.ColorIndex)]
                             : TColor(clNone);
    if (!runs.empty() && !runs.back().LineBreak) {
      TRichRun& l = runs.back();
      if (l.Bold == f.Bold && l.Italic == f.Italic && l.Underline == f.Underline &&
          l.StrikeOut == f.StrikeOut && l.Color == color && l.HalfPoints == f.HalfPoints) {
        l.Text += s;
        return;
      }
    }
    runs.push_back(TRichRun{s, f.Bold, f.Italic, f.Underline, f.StrikeOut, color, f.HalfPoints, false});
  };
  auto lineBreak = [&] {
    TRichRun r;
    r.LineBreak = true;
    runs.push_back(r);
  };
  while (i < rtf.size()) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
      ++i;
      stack.push_back(stack.back());
      if (rtf.substr(i, 9) == "\\colortbl") {
        const size_t end = rtf.find('}', i);
        colors = ReadColorTable(
            rtf.substr(i + 9, end == std::string_view::npos ? std::string_view::npos : end - i - 9));
      }
      // Destinations that hold no text of the document.
      static const char* kHidden[] = {"\\*", "\\fonttbl", "\\colortbl", "\\stylesheet", "\\info", "\\pict"};
      if (!skipping())
        for (const char* h : kHidden)
          if (rtf.substr(i, std::char_traits<char>::length(h)) == h) skipDepth = depth;
      continue;
    }
    if (c == '}') {
      if (skipDepth == depth) skipDepth = -1;
      --depth;
      if (stack.size() > 1) stack.pop_back();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      if (!skipping()) {
        if (ucSkip > 0) --ucSkip;
        else add(std::string(1, c));
      }
      ++i;
      continue;
    }
    // A control symbol or word.
    ++i;
    if (i >= rtf.size()) break;
    const char n = rtf[i];
    if (n == '\\' || n == '{' || n == '}') {
      if (!skipping()) add(std::string(1, n));
      ++i;
      continue;
    }
    if (n == '\'') {
      if (i + 2 < rtf.size() && !skipping()) {
        const std::string hex(rtf.substr(i + 1, 2));
        char* end = nullptr;
        const long code = std::strtol(hex.c_str(), &end, 16);
        if (end == hex.c_str() + 2) add(Utf16ToUtf8(std::u16string(1, char16_t(code))));
      }
      i += 3;
      continue;
    }
    size_t w = i;
    while (w < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[w]))) ++w;
    const std::string word(rtf.substr(i, w - i));
    size_t p = w;
    if (p < rtf.size() && (rtf[p] == '-' || std::isdigit(static_cast<unsigned char>(rtf[p])))) ++p;
    while (p < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[p]))) ++p;
    const std::string param(rtf.substr(w, p - w));
    if (p < rtf.size() && rtf[p] == ' ') ++p;
    i = p;
    if (word.empty()) {
      ++i;  // an unknown control symbol
      continue;
    }
    if (skipping()) continue;
    // A toggle word without a parameter or with one other than 0 switches on.
    const bool on = param.empty() || param != "0";
    TRichFormat& f = stack.back();
    if (word == "par" || word == "line") lineBreak();
    else if (word == "tab") add("\t");
    else if (word == "u" && !param.empty()) {
      int v = std::atoi(param.c_str());
      if (v < 0) v += 65536;
      add(Utf16ToUtf8(std::u16string(1, char16_t(v))));
      ucSkip = 1;
    } else if (word == "b") f.Bold = on;
    else if (word == "i") f.Italic = on;
    else if (word == "ul") f.Underline = on;
    else if (word == "ulnone") f.Underline = false;
    else if (word == "strike") f.StrikeOut = on;
    else if (word == "cf") f.ColorIndex = std::atoi(param.c_str());
    else if (word == "fs") f.HalfPoints = std::atoi(param.c_str());
    else if (word == "plain") f = TRichFormat{};
  }
  // The last paragraph mark ends the document, not a line.
  if (!runs.empty() && runs.back().LineBreak) runs.pop_back();
  return runs;
}

std::string RichTextPlain(std::string_view rtf) {
  std::string out;
  for (const TRichRun& r : ParseRichText(rtf)) out += r.LineBreak ? std::string("\r\n") : r.Text;
  return out;
}

std::string RichTextToHTML(std::string_view rtf) {
  std::string out;
  for (const TRichRun& r : ParseRichText(rtf)) {
    if (r.LineBreak) {
      out += "<BR>";
      continue;
    }
    std::string text;
    for (char ch : r.Text)
      text += ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : ch == '&' ? "&amp;" : std::string(1, ch);
    std::string open, close;
    if (r.Color != clNone || r.HalfPoints > 0) {
      open += "<FONT";
      if (r.Color != clNone) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", GetRValue(r.Color), GetGValue(r.Color),
                      GetBValue(r.Color));
        open += std::string(" COLOR=\"") + hex + "\"";
      }
      // Sizes 1 to 5 are the markup's own steps; a point size says itself.
      if (r.HalfPoints > 0) open += " SIZE=\"" + std::to_string(std::max(6, r.HalfPoints / 2)) + "\"";
      open += ">";
      close = "</FONT>" + close;
    }
    if (r.Bold) open += "<B>", close = "</B>" + close;
    if (r.Italic) open += "<I>", close = "</I>" + close;
    if (r.Underline) open += "<U>", close = "</U>" + close;
    if (r.StrikeOut) open += "<S>", close = "</S>" + close;
    out += open + text + close;
  }
  return out;
}
