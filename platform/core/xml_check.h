#pragma once
// The checks every XML reader's text passes, in the one load of a document
// (XmlDocument) and before the compile's own in-place parse.
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace plat {

// Text the parser reads as UTF-8 (no byte-order mark of UTF-16 or UTF-32, no
// declared Latin-1) must be UTF-8: false with "Invalid UTF-8 at line L, column C"
// when it is not, so a file is never read with characters that a save would
// write back changed.
bool CheckXmlUtf8(std::string_view text, std::string& error);
// Likewise a character reference that stands for no character (a surrogate,
// a value past U+10FFFF): false with "Invalid character reference at line L,
// column C" (the place of its element) when a value of `doc`, parsed from
// `text`, holds one.
bool CheckXmlValues(const pugi::xml_document& doc, std::string_view text, std::string& error);

}  // namespace plat
