#pragma once
// The system clipboard's text.
#include <string>

namespace plat {

bool ClipboardHasText();
std::string ClipboardText();
void SetClipboardText(const std::string& s);

}  // namespace plat
