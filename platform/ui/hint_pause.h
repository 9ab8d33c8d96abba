#pragma once
// The pause before a control's hint: a control may shorten it (ms; it comes
// in as the platform's pause, 0 shows the hint as the pointer moves).
#include <functional>

class TControl;

namespace plat {
// An empty handler removes the control's.
void SetHintShowPause(const TControl* control, std::function<void(int& Pause)> handler);
void HintShowPauseOf(const TControl* control, int& Pause);
}  // namespace plat
