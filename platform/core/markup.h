#pragma once
// Text written into HTML and XML.
#include <string>
#include <string_view>

// The text with &, <, > and " as entities, for HTML and XML text and attribute values.
std::string EscapeMarkup(std::string_view s);
