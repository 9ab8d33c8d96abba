#pragma once
// Where an edit control's caption label sits beside the control (the
// drop-down editors and the grid's combo box share it).
#include <string>

#include "platform/gfx/graphics.h"

enum TLabelPosition {
  lpLeftTop, lpLeftCenter, lpLeftBottom, lpTopLeft, lpBottomLeft, lpLeftTopLeft, lpLeftCenterLeft,
  lpLeftBottomLeft, lpTopCenter, lpBottomCenter, lpRightTop, lpRightCenter, lpRighBottom, lpTopRight,
  lpBottomRight
};

// The width of the caption as the label measures it: one line, prefix
// characters shown as they are, within 1000 by 255 pixels.
int LabelTextWidth(const std::string& Caption, const TFont& Font);

// The label's top-left corner for a control at Control. TextWidth is the
// measured caption, LabelWidth and LabelHeight the label's own size; centring
// drops a remaining half pixel toward zero.
TPoint LabelPlace(TLabelPosition Position, const TRect& Control, int TextWidth, int LabelWidth, int LabelHeight,
                  int Margin);
