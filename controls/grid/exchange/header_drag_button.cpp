/*
 * Paints the floating title button so it looks like the grid's corner title cell. It fills the
 * button with the grid's fixed colour and lets the grid draw cell (0, 0) into it. It then draws
 * the caption on top, either as HTML or as one centred line, and frames the button.
 */
#include "controls/grid/exchange/header_drag_button.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/cell_painter.h"

TGridTitleDragButton::TGridTitleDragButton(TExStringGrid* AGrid) : THeaderDragButton(nullptr), FGrid(AGrid) {}

void TGridTitleDragButton::Paint() {
  TCanvas& c = Canvas();
  const TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = FGrid->FixedColor();
  c.FillRect(r);
  // The grid paints its corner title cell into the whole button.
  FGrid->DrawCellContents(c, 0, 0, r, TGridDrawState());
  c.Brush.Style = bsClear;
  // A caption holding a closing tag goes through the grid's HTML drawing. Any other caption is one
  // line, cut with an ellipsis, and an & in it is shown as it is.
  if (Caption().find("</") != std::string::npos) {
    TCellLook look;
    look.Font = FGrid->FixedFont;
    look.Brush.Style = bsClear;
    FGrid->DrawHTMLCell(c, Caption(), r, look, false);
  } else {
    c.Font = FGrid->FixedFont;
    TRect t = r;
    c.DrawText(Caption(), t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  c.Pen.Color = clWindowFrame;
  c.Rectangle(r);
}
