#pragma once
// The program's named bitmap resources: our own drawings, looked up by the
// names the windows and controls use ("LBOK", "ESGCHK05", ...). Names are
// matched without regard to case. TBitmap::LoadFromResourceName reads them.
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/graphics.h"

// Adds (or replaces) a resource made by `draw` into an empty bitmap.
void RegisterBitmapResource(const std::string& name, std::function<void(TBitmap&)> draw);
// Every name there is, in upper case.
std::vector<std::string> BitmapResourceNames();
