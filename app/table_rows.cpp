/*
 * Row operations shared by the table editors. They work on data columns 1 to Grid_Data_Columns,
 * hidden ones included, and leave column 0 and the header row 0 alone. Delete and insert shift
 * cell text within a fixed row count. Copy and paste go through the row clipboard in App_State,
 * and the Enter and double-click helpers act only when their option flags are on.
 */
#include "app/table_rows.h"

#include <algorithm>

#include "app/globals.h"
#include "app/text_table.h"
#include "app/texts/text_ids.h"
#include "controls/grid/model/column_grid.h"
#include "platform/core/text.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/dialogs.h"

namespace {

namespace ids = txt::table_rows;

void ClearDataCells(TExColumnGrid* g, int row, int n) {
  for (int c = 1; c <= n; ++c) g->SetCells(c, row, "");
}

}  // namespace

// Column 0 is the fixed column, so the data columns are the visible and hidden ones less one: 5
// visible plus 2 hidden give 6.
int Grid_Data_Columns(const TExStringGrid* Grid) { return Grid->ColCount() + Grid->NumHiddenColumns() - 1; }

// The row count stays the same, so the rows below move up by one and the last row is emptied; with
// rows 1 to 4, deleting 2 moves 3 to 2 and 4 to 3, then clears 4.
void Grid_Delete_Row(int Row, TExColumnGrid* Grid) {
  const int n = Grid_Data_Columns(Grid);
  const int last = Grid->RowCount() - 1;
  if (Row < 1 || last < 1) return;
  for (int r = Row; r <= last - 1; ++r)
    for (int c = 1; c <= n; ++c) Grid->SetCells(c, r, Grid->Cells(c, r + 1));
  ClearDataCells(Grid, last, n);
}

// Rows from Row down move one place lower, copied from the bottom up so that no row is overwritten
// before it has been copied. The last row's text drops off, and column 1 of the new row gets Y
// when WithEnable is set.
void Grid_Insert_Row(int Row, TExColumnGrid* Grid, bool WithEnable) {
  const int n = Grid_Data_Columns(Grid);
  const int last = Grid->RowCount() - 1;
  if (Row < 1 || Row > last) return;
  for (int r = last - 1; r >= Row; --r)
    for (int c = 1; c <= n; ++c) Grid->SetCells(c, r + 1, Grid->Cells(c, r));
  ClearDataCells(Grid, Row, n);
  if (WithEnable && n >= 1) Grid->SetCells(1, Row, "Y");
}

void Grid_Copy_Row(TExColumnGrid* Grid, int Row) {
  const int n = Grid_Data_Columns(Grid);
  // The clipboard holds only the text, one entry per data column, so a paste first checks that the
  // target grid has the same count.
  App_State.Row_Clipboard.clear();
  for (int c = 1; c <= n; ++c) App_State.Row_Clipboard.push_back(Grid->Cells(c, Row));
}

void Grid_Paste_Row(TExColumnGrid* Grid, int Row, bool Copied) {
  if (!Copied) {
    MessageDlg(Lang_Text(ids::Msg_Copy_First), mtError, mbOK);
    return;
  }
  const int n = Grid_Data_Columns(Grid);
  if (size_t(n) != App_State.Row_Clipboard.size()) {
    MessageDlg(Lang_Text(ids::Msg_Copy_Not_Valid), mtError, mbOK);
    return;
  }
  if (Row < 1 || Row >= Grid->RowCount()) return;
  bool used = false;
  // Only non-blank text in a column that is not a checkbox counts as content worth asking about;
  // the loop stops at the first such cell.
  for (int c = 1; c <= n && !used; ++c) {
    const TGridColumnItem* item = c < Grid->Columns().Count() ? Grid->Columns()[c] : nullptr;
    if (item && item->Editor() == edDataCheckBox) continue;
    used = !Trim(Grid->Cells(c, Row)).empty();
  }
  if (used && MessageDlg(Lang_Text(ids::Ask_Overwrite_Row), mtConfirmation, mbYesNo) != mrYes) return;
  for (int c = 1; c <= n; ++c) Grid->SetCells(c, Row, App_State.Row_Clipboard[size_t(c - 1)]);
}

// With the option on, Enter moves right along the row, from the last column to column 1 of the
// next row, and from the last row back to row 1. Key is cleared even on the fixed row or column,
// so the grid never acts on Enter itself.
void Grid_Enter_Next_Cell(TExStringGrid* Grid, TKeyChar& Key) {
  if (!App_State.enable_jump_field_tables || Key != 13) return;
  const int col = Grid->Col();
  const int row = Grid->Row();
  if (col > 0 && row > 0) {
    if (col < Grid->ColCount() - 1) {
      Grid->SetCol(col + 1);
    } else {
      Grid->SetCol(1);
      Grid->SetRow(row == Grid->RowCount() - 1 ? 1 : row + 1);
    }
  }
  Key = 0;
}

void Grid_DblClick_AutoSize(TExStringGrid* Grid, int ARow, int ACol) {
  if (!App_State.Double_Click_Auto_Size || ARow != 0 || ACol < 0 || ACol >= Grid->ColCount()) return;
  // ACol is a visible index, so the text is read through the real index, which counts hidden
  // columns, while the width is set on the visible index.
  const int real = Grid->RealColIndex(ACol);
  TCanvas canvas;  // measures only
  canvas.Font.Assign(Grid->Font);
  int widest = 0;
  // Row 0 is measured too, so the column title also fits.
  for (int r = 0; r < Grid->RowCount(); ++r) {
    const std::string text = Grid->Cells(real, r);
    if (!text.empty()) widest = std::max(widest, canvas.TextWidth(text));
  }
  // The cell draws its text with a small margin on either side.
  Grid->SetColWidths(ACol, widest + 2 * Grid->XYOffset.X);
}
