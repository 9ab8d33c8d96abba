#include "controls/editors/label_placement.h"

TPoint LabelPlace(TLabelPosition position, const TRect& control, int captionWidth, int labelWidth,
                  int labelHeight, int margin) {
  const int L = control.Left, T = control.Top, W = control.Width(), H = control.Height(), M = margin;
  const int LH = labelHeight, LW = labelWidth, CW = captionWidth;
  // Division truncates toward zero, also for a label larger than the control.
  const int middle = T + (H - LH) / 2;
  const int centre = L + (W - LW) / 2;
  switch (position) {
    case lpLeftTop:
      return Point(L - CW - M, T);
    case lpLeftCenter:
      return Point(L - CW - M, middle);
    case lpLeftBottom:
      return Point(L - CW - M, T + H - LH);
    case lpTopLeft:
      return Point(L, T - LH - M);
    case lpBottomLeft:
      return Point(L, T + H + M);
    case lpLeftTopLeft:
      return Point(L - M, T);
    case lpLeftCenterLeft:
      return Point(L - M, middle);
    case lpLeftBottomLeft:
      return Point(L - M, T + H - LH);
    case lpTopCenter:
      return Point(centre, T - LH - M);
    case lpBottomCenter:
      return Point(centre, T + H + M);
    case lpRightTop:
      return Point(L + W + M, T);
    case lpRightCenter:
      return Point(L + W + M, middle);
    case lpRighBottom:
      return Point(L + W + M, T + H - LH);
    case lpTopRight:
      return Point(L + W - LW, T - LH - M);
    case lpBottomRight:
      return Point(L + W - LW, T + H + M);
  }
  return Point(L, T);
}

void BindCaptionLabel(TLabel& label, TObject* control, const TFont& font, const TNotifyEvent* onClick,
                      const TNotifyEvent* onDblClick, std::shared_ptr<bool> alive) {
  label.Font().Assign(font);
  label.OnClick = [=](TObject*) {
    if (*alive && *onClick) (*onClick)(control);
  };
  label.OnDblClick = [=](TObject*) {
    if (*alive && *onDblClick) (*onDblClick)(control);
  };
}
