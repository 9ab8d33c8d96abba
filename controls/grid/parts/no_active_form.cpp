#include "controls/grid/parts/no_active_form.h"

#include "platform/ui/popup_window.h"

TNoActiveForm::TNoActiveForm(TWinControl* AParent) : TCustomControl(AParent) {
  // Shown as its own window only when placed: shown at once, the window
  // system would show (and may activate) it before it is placed.
  SetVisible(false);
  MakePopupWindow(this, psNoInput);
}

void TNoActiveForm::Paint() {
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = Color();
  c.Pen.Color = clWindowFrame;
  c.Rectangle(ClientRect());
  TCustomControl::Paint();
}
