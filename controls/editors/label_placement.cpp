/*
 * Binds a caption label to its control; the click handlers capture the event pointers and the
 * shared flag, reading the control's current handler at each click.
 */
#include "controls/editors/label_placement.h"

void BindCaptionLabel(TLabel& label, TObject* control, TWinControl* focusControl, const TFont& font,
                      const TNotifyEvent* onClick, const TNotifyEvent* onDblClick,
                      std::shared_ptr<bool> alive) {
  label.Font().Assign(font);
  label.SetFocusControl(focusControl);
  label.OnClick = [=](TObject*) {
    if (*alive && *onClick) (*onClick)(control);
  };
  label.OnDblClick = [=](TObject*) {
    if (*alive && *onDblClick) (*onDblClick)(control);
  };
}
