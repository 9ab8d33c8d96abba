#pragma once
// Rich text (RTF) as the grid reads it: the document's text in runs of one
// character format. Pasting keeps only the text; printing draws the runs.
#include <string>
#include <string_view>
#include <vector>

#include "controls/grid/model/grid_types.h"

struct TRichRun {
  std::string Text;  // UTF-8; a line break is its own run with LineBreak set
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  TColor Color = clNone;  // clNone: the default text colour
  int HalfPoints = 0;     // 0: the default size
  bool LineBreak = false;
};

// The runs of the document; the final paragraph mark ends the document, not a
// line. The code page of \'hh escapes is taken as Latin-1.
std::vector<TRichRun> ParseRichText(std::string_view rtf);
// The text alone, lines joined by CR LF.
std::string RichTextPlain(std::string_view rtf);
// The runs in the grid's HTML markup (B, I, U, S, FONT COLOR and SIZE, BR).
std::string RichTextToHTML(std::string_view rtf);
