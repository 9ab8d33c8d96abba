#pragma once
// The system's file icons, as the file managers show them.
#include <string>

#include "platform/gfx/graphics.h"

namespace plat {

// The icon size in pixels at 96 pixels per inch: 16 small, 32 large.
int SystemIconSize(bool Large);
// The icon of the file or folder at Path when it exists, otherwise the one
// files of that name's type have. Out is a 32-bit picture of the icon size
// with its alpha; false when the system has no icon.
bool SystemFileIcon(const std::string& Path, bool Large, TBitmap& Out);
// The system's numbered icons: 0 computer, 1 desktop, 2 trash, 3 network,
// 4 drive, 5 folder, 6 file; false for other numbers.
bool SystemFileIconByIndex(int Index, bool Large, TBitmap& Out);

}  // namespace plat
