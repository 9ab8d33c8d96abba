// Rich-text cells: the cell's RTF (or plain text) into a rich edit, and the
// edit's content back as the cell's RTF; on screen they are drawn through
// the markup renderer, as they print.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/rich_text.h"
#include "controls/grid/painting/cell_painter.h"
#include "platform/ui/rich_text_edit.h"

void TExStringGrid::CellToRich(int ACol, int ARow, TRichTextEdit& Richeditor) {
  Richeditor.SetRtf(GetCellEx(ACol, ARow));
}

std::string TExStringGrid::RichToString(TRichTextEdit& Richeditor) { return Richeditor.Rtf(); }

void TExStringGrid::DrawRichTextCell(int ACol, int ARow, const TRect& ARect, TCanvas& ACanvas) {
  const int dc = RealToDisplCol(ACol);
  const TGridRect s = Selection();
  const bool inSelection = dc >= s.Left && dc <= s.Right && ARow >= s.Top && ARow <= s.Bottom &&
                           !(dc == Col() && ARow == Row() && Focused());
  const bool disjunct = (FMouseActions->DisjunctRowSelect() && RowSelect(ARow)) ||
                        (FMouseActions->DisjunctColSelect() && ColSelect(ACol));
  // A selected cell shows its runs in the selection's text colour unless asked to keep theirs.
  const bool recolour = (inSelection || disjunct) && !SelectionRTFKeep && SelectionTextColor() != clNone;
  TCellLook look;
  look.WordWrap = WordWrap();
  const TBrushStyle brush = ACanvas.Brush.Style;
  ACanvas.Brush.Style = bsClear;
  if (recolour) ACanvas.Font.SetColor(SelectionTextColor());
  DrawHTMLCell(ACanvas, RichTextToHTML(GetCellEx(ACol, ARow)), ARect, look, recolour);
  ACanvas.Brush.Style = brush;
}
