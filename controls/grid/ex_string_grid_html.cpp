// Cells whose text is HTML markup are drawn by the markup renderer.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/html_render.h"
#include "controls/grid/painting/html_text.h"

void TExStringGrid::DrawHTMLCell(TCanvas& cv, const std::string& Text, const TRect& R, const TCellLook& Look,
                                 bool Selected) {
  SetHTMLHighlightColors(HighlightColor, HighlightTextColor);
  THTMLDrawIn in;
  in.Rect = R;
  in.WordWrap = Look.WordWrap;
  in.Selected = Selected;
  in.LinkColor = URLColor;
  in.PictureCache = &FImageCache;
  in.PictureContainer = PictureContainer;
  THTMLDrawOut out;
  DrawHTMLText(cv, Text, in, out);
}
