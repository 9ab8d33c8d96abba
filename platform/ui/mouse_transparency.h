#pragma once
// A control the mouse passes through: every press, move and release goes to
// whatever lies below it (the window system's "transparent" hit-test answer).
#include "platform/ui/control.h"

void SetMouseTransparent(TControl& Control, bool On);
bool MouseTransparent(const TControl& Control);
