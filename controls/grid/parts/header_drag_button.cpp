/*
 * A hidden, topmost popup that never takes the input or the activation, 64 by 20 pixels until
 * resized, painted as a raised button face with its caption centred.
 */
#include "controls/grid/parts/header_drag_button.h"

#include "platform/ui/popup_window.h"

THeaderDragButton::THeaderDragButton(TWinControl* AOwner) : TCustomControl(AOwner) {
  SetColor(clBtnFace);
  SetVisible(false);
  MakePopupWindow(this, psTopmost | psToolWindow | psNoInput | psNoActivate);
  SetBounds(0, 0, 64, 20);
}

void THeaderDragButton::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  c.Brush.Color = Color();
  c.Brush.Style = bsSolid;
  c.FillRect(r);
  c.Frame3D(r, clBtnHighlight, clBtnShadow, 1);
  c.Brush.Style = bsClear;
  const std::string text = Caption();
  // Centring example: a 64-pixel-wide face with 40-pixel text starts the text at Left + 12, and
  // the same sum on the heights places it vertically.
  c.TextRect(r, r.Left + (r.Right - r.Left - c.TextWidth(text)) / 2,
             r.Top + (r.Bottom - r.Top - c.TextHeight(text)) / 2, text);
}
