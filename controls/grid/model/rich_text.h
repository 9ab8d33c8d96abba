#pragma once
// Rich-text cells in the grid's HTML markup, so that they print through the
// one markup renderer.
#include <string>
#include <string_view>

#include "platform/core/rich_text.h"

// The document of a rich-text cell: its last paragraph mark ends the
// document and starts no empty line.
TRichText ReadRichCell(std::string_view rtf);
// Its text, lines joined by CR LF.
std::string RichCellPlainText(std::string_view rtf);

// The document's runs as B, I, U, SUB, SUP, FONT COLOR and SIZE, paragraphs
// ending in BR (not the last).
std::string RichTextToHTML(std::string_view rtf);
