#pragma once
// A caption label beside the control it names (where it goes: the shared
// placement in controls/drawing).
#include <memory>

#include "controls/drawing/label_placement.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/stdctrls.h"

// Gives a caption label made for `control` its font and its focus link (Alt
// with the caption's "&" letter focuses focusControl), and runs the control's
// click and double-click events (with the control as sender) from the
// label's while `alive` holds: the label lives in the parent and may outlive
// the control.
void BindCaptionLabel(TLabel& label, TObject* control, TWinControl* focusControl, const TFont& font,
                      const TNotifyEvent* onClick, const TNotifyEvent* onDblClick,
                      std::shared_ptr<bool> alive);
