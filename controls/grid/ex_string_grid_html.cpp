// Cells whose text is HTML markup are drawn by the markup renderer.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/html_render.h"
#include "controls/grid/painting/html_text.h"

// Highlight colours are set before drawing. The size returned is the width and height the renderer
// reports in out, not the size of R.
TSize TExStringGrid::DrawHTMLCell(TCanvas& cv, const std::string& Text, const TRect& R, const TCellLook& Look,
                                  bool Selected, int HoverAnchor) {
  SetHTMLHighlightColors(FHighlightColor, FHighlightTextColor);
  THTMLDrawIn in;
  in.Rect = R;
  in.ReadingOrder = BiDiMode();
  in.HoverStyle = URLUnderlineOnHover;
  in.HoverAnchor = HoverAnchor;
  in.WordWrap = Look.WordWrap;
  in.Selected = Selected;
  in.LinkColor = URLColor();
  in.PictureCache = &FImageCache;
  in.PictureContainer = PictureContainer;
  THTMLDrawOut out;
  DrawHTMLText(cv, Text, in, out);
  return TSize{out.Width, out.Height};
}

// An empty string comes back when GetControlValue finds no control with that ID and returns false.
std::string TExStringGrid::GetCtrlVal(int ACol, int ARow, const std::string& ID) {
  std::string value;
  return GetControlValue(GetCellEx(ACol, ARow), ID, value) ? value : std::string();
}

// The cell text is written back only when SetControlValue reports success; otherwise the cell is
// left untouched.
void TExStringGrid::SetCtrlVal(int ACol, int ARow, const std::string& ID, const std::string& Value) {
  std::string text = GetCellEx(ACol, ARow);
  if (SetControlValue(text, ID, Value)) SetCellEx(ACol, ARow, text);
}
