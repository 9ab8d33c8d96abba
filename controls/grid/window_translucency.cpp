/*
 * Thin wrappers over the platform's window opacity calls. Both do nothing for a null window; the
 * first also needs a window handle, the second a non-empty mask.
 */
#include "controls/grid/window_translucency.h"

#include "controls/grid/parts/alpha_mask.h"
#include "platform/ui/popup_window.h"

void MakeWindowTranslucent(TControl* Window, TColor /*KeyColour*/, int Alpha, const TRect& /*R*/) {
  if (!Window || !Window->Handle()) return;
  SetWindowOpacity(Window, Alpha);
}

void ApplyAlphaMaskToWindow(TCustomControl* Window, const TGridAlphaMask& Mask) {
  if (!Window || Mask.Height() == 0) return;
  SetLayeredPicture(Window, Mask, Mask.Opacity());
}
