#pragma once
// Lets a control forget another one when that one is destroyed (a focus
// link, a buddy), so it never reaches a freed control.
#include <functional>

#include "platform/ui/control.h"

// Runs Notify once when Target is destroyed; nothing once Receiver is gone.
void FreeNotification(TControl* Target, TControl* Receiver, std::function<void()> Notify);
