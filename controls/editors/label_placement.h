#pragma once
// Where a caption label goes beside the control it names.
#include <memory>

#include "platform/gfx/geometry.h"
#include "platform/ui/stdctrls.h"

enum TLabelPosition {
  lpLeftTop,
  lpLeftCenter,
  lpLeftBottom,
  lpTopLeft,
  lpBottomLeft,
  lpLeftTopLeft,
  lpLeftCenterLeft,
  lpLeftBottomLeft,
  lpTopCenter,
  lpBottomCenter,
  lpRightTop,
  lpRightCenter,
  lpRighBottom,
  lpTopRight,
  lpBottomRight
};

// The label's top-left corner for a control at `control` (parent
// coordinates): the left positions keep `captionWidth` (the caption's text
// width) and the margin free before the control; the centred ones centre the
// label's own size.
TPoint LabelPlace(TLabelPosition position, const TRect& control, int captionWidth, int labelWidth,
                  int labelHeight, int margin);

// Gives a caption label made for `control` its font, and runs the control's
// click and double-click events (with the control as sender) from the
// label's while `alive` holds: the label lives in the parent and may outlive
// the control.
void BindCaptionLabel(TLabel& label, TObject* control, const TFont& font, const TNotifyEvent* onClick,
                      const TNotifyEvent* onDblClick, std::shared_ptr<bool> alive);
