#pragma once
// Rich-text cells in the grid's HTML markup, so that they print through the
// one markup renderer.
#include <string>
#include <string_view>

// The document's runs as B, I, U, SUB, SUP, FONT COLOR and SIZE, paragraphs
// ending in BR (not the last).
std::string RichTextToHTML(std::string_view rtf);
