#pragma once
// Rich text as plain data and its RTF form. A text is paragraphs of runs;
// a run carries bold, italic, underline, a vertical offset (sub- and
// superscript), a colour and a font size. The reader takes what these hold
// and keeps every other piece of text as plain text: nothing is dropped,
// and a text that is no RTF at all reads as one plain paragraph per line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TRichRun {
  std::string Text;  // UTF-8, no line breaks
  bool Bold = false, Italic = false, Underline = false;
  int Offset = 0;      // vertical offset in twips: below 0 subscript, above 0 superscript
  int64_t Color = -1;  // 0x00BBGGRR, -1: the default colour
  int Size = 0;        // points, 0: the default size
  bool SameFormat(const TRichRun& o) const {
    return Bold == o.Bold && Italic == o.Italic && Underline == o.Underline && Offset == o.Offset &&
           Color == o.Color && Size == o.Size;
  }
  bool operator==(const TRichRun&) const = default;
};

using TRichParagraph = std::vector<TRichRun>;

struct TRichText {
  std::vector<TRichParagraph> Paragraphs;
  bool operator==(const TRichText&) const = default;
};

// Whether a text starts as RTF does ("{\rtf").
bool IsRtfText(std::string_view s);
// Reads RTF; a text that is not RTF becomes plain paragraphs (split at line breaks).
TRichText ReadRtf(std::string_view rtf);
// Writes RTF with a colour table of the colours used; non-ASCII characters as \u.
std::string WriteRtf(const TRichText& text);
// The text alone, paragraphs joined by CR LF.
std::string RichPlainText(const TRichText& text);
// Joins neighbouring runs of one format and drops empty ones.
void NormalizeRichText(TRichText& text);
