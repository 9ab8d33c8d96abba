#include "controls/grid/window_translucency.h"

#include "platform/ui/popup_window.h"

void MakeWindowTranslucent(TControl* Window, TColor /*KeyColour*/, int Alpha, const TRect& /*R*/) {
  if (!Window || !Window->Handle()) return;
  SetWindowOpacity(Window, Alpha);
}
