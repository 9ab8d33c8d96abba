#pragma once
// A balloon tip with a title, a text and an icon, pointing at a place of a
// control (a rejected value in an editor). Tests see it through BalloonTipHook.
#include <string>

#include "platform/gfx/geometry.h"

class TControl;

namespace plat {
// Icon: 0 none, 1 information, 2 warning, 3 error.
void ShowBalloonTip(TControl* At, TPoint ClientPos, const std::string& Title, const std::string& Text,
                    int Icon);
}  // namespace plat
