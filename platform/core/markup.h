#pragma once
// Text written into HTML and XML.
#include <string>
#include <string_view>

// The text with &, <, > and " as entities, for HTML and XML text and attribute values,
// and each character XML 1.0 cannot hold as U+FFFD (plat::XmlChars).
std::string EscapeMarkup(std::string_view s);
