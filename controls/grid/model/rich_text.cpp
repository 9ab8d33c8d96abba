/*
 * Reads a cell's RTF into paragraphs of styled runs and writes them out either as plain text or as
 * the grid's HTML markup. Both paths go through ReadRichCell, so a closing paragraph mark never
 * adds an empty line.
 */
#include "controls/grid/model/rich_text.h"

#include <cstdio>

TRichText ReadRichCell(std::string_view rtf) {
  TRichText doc = ReadRtf(rtf);
  // A document whose only paragraph is empty keeps it.
  if (doc.Paragraphs.size() > 1 && doc.Paragraphs.back().empty()) doc.Paragraphs.pop_back();
  return doc;
}

std::string RichCellPlainText(std::string_view rtf) { return RichPlainText(ReadRichCell(rtf)); }

std::string RichTextToHTML(std::string_view rtf) {
  const TRichText doc = ReadRichCell(rtf);
  std::string out;
  for (size_t p = 0; p < doc.Paragraphs.size(); ++p) {
    if (p > 0) out += "<BR>";
    for (const TRichRun& r : doc.Paragraphs[p]) {
      std::string text;
      for (char ch : r.Text)
        text += ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : ch == '&' ? "&amp;" : std::string(1, ch);
      std::string open, close;
      if (r.Color >= 0 || r.Size > 0) {
        open += "<FONT";
        if (r.Color >= 0) {
          char hex[16];
          // The lowest byte is written first, so a Color of 0x0000FF becomes "#FF0000".
          std::snprintf(hex, sizeof hex, "#%02X%02X%02X", unsigned(r.Color & 0xFF),
                        unsigned((r.Color >> 8) & 0xFF), unsigned((r.Color >> 16) & 0xFF));
          open += std::string(" COLOR=\"") + hex + "\"";
        }
        // Sizes 1 to 5 are the markup's own steps; a larger number is points.
        if (r.Size > 0) open += " SIZE=\"" + std::to_string(std::max(6, r.Size)) + "\"";
        open += ">";
        close = "</FONT>";
      }
      auto wrap = [&](bool on, const char* tag) {
        if (!on) return;
        open += std::string("<") + tag + ">";
        // Each tag closes before the one opened before it. Bold italic text gives
        // <B><I>text</I></B>, and FONT is always outermost.
        close = std::string("</") + tag + ">" + close;
      };
      wrap(r.Bold, "B");
      wrap(r.Italic, "I");
      wrap(r.Underline, "U");
      wrap(r.Offset < 0, "SUB");
      wrap(r.Offset > 0, "SUP");
      out += open + text + close;
    }
  }
  return out;
}
