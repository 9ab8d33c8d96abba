#pragma once
// The pictures of the tree's check controls as the program's own bitmap
// resources ("LT_CHECK_LIGHT", ...): one row of 16 x 16 squares, index 0
// blank, then normal, hot, pressed and disabled for radio unchecked and
// checked, check box unchecked, checked and mixed, and the button.
#include "platform/gfx/image_list.h"

// Registers the strips once (later calls do nothing).
void RegisterTreeImageStrips();
// A list of the system's check-box size with the same layout, drawn by the
// platform (flat or not); the button images come from `ButtonSource`.
TCustomImageList* CreateSystemCheckImages(bool Flat, const TCustomImageList* ButtonSource);
