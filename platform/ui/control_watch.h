#pragma once
// Tells a control when another one it shows changes its caption or its
// visibility (a docked control and the sheet that holds it).
#include <functional>

#include "platform/ui/control.h"

enum TControlNotice { cnCaption, cnVisible };

// Runs Notify after each change of Target's caption or of its own visibility,
// until Receiver is gone.
void WatchControl(TControl* Target, TControl* Receiver, std::function<void(TControlNotice)> Notify);
