// Rich-text cells: the cell's RTF (or plain text) into a rich edit, and the
// edit's content back as the cell's RTF.
#include "controls/grid/ex_string_grid.h"
#include "platform/ui/rich_text_edit.h"

void TExStringGrid::CellToRich(int ACol, int ARow, TRichTextEdit& Richeditor) {
  Richeditor.SetRtf(GetCellEx(ACol, ARow));
}

std::string TExStringGrid::RichToString(TRichTextEdit& Richeditor) { return Richeditor.Rtf(); }
