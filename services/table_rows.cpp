#include "services/table_rows.h"

#include <algorithm>

#include "controls/grid/column_grid.h"
#include "platform/core/text.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/dialogs.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

namespace ids = txt::table_rows;

void ClearDataCells(TExColumnGrid* g, int row, int n) {
  for (int c = 1; c <= n; ++c) g->SetCells(c, row, "");
}

// Whether cell (c, row) holds data: in the plain routines a check-box
// column's "Y" or "N" does not count, nor does a cell of blanks; in the
// check routines every text counts and no check box does.
bool PlainCellUsed(TExColumnGrid* g, int c, int row) {
  const TGridColumnItem* item = c < g->Columns().Count() ? g->Columns()[c] : nullptr;
  if (item && item->Editor() == edDataCheckBox) return false;
  return !Trim(g->Cells(c, row)).empty();
}

bool CheckCellUsed(TExStringGrid* g, int c, int row) {
  bool state = false;
  return !g->GetCheckBoxState(c, row, state) && !g->Cells(c, row).empty();
}

template <class Grid, class Used>
bool RowUsed(Grid* g, int row, Used used) {
  const int n = Grid_Data_Columns(g);
  for (int c = 1; c <= n; ++c)
    if (used(g, c, row)) return true;
  return false;
}

// An insert pushes the last row out of the table: it may when that row holds
// no data or the user agrees to lose it.
template <class Grid, class Used>
bool InsertAllowed(Grid* g, int row, Used used) {
  const int last = g->RowCount() - 1;
  if (row < 1 || row > last) return false;
  if (!RowUsed(g, last, used)) return true;
  return Ask_Before_Giving_Up(Lang_Text_Numbers(ids::Ask_Insert_Drops_Last_Row, {Grid_Row_Number(g, last)}));
}

// The paste's refusals and its overwrite question, in their order; true when
// the row may be written. `used` tells whether a cell counts as data.
template <class Grid, class Used>
bool PasteAllowed(Grid* g, int row, bool copied, Used used) {
  if (!copied) {
    MessageDlg(Lang_Text(ids::Msg_Copy_First), mtError, mbOK);
    return false;
  }
  const int n = Grid_Data_Columns(g);
  if (size_t(n) != App_State.Row_Clipboard.size()) {
    MessageDlg(Lang_Text(ids::Msg_Copy_Not_Valid), mtError, mbOK);
    return false;
  }
  if (row < 1 || row >= g->RowCount()) return false;
  return !RowUsed(g, row, used) || MessageDlg(Lang_Text(ids::Ask_Overwrite_Row), mtConfirmation, mbYesNo) == mrYes;
}

// Cell (c, to) takes the check-box state or the text of (c, from), then its
// read-only flag.
void MoveCheckCell(TExStringGrid* g, int c, int from, int to) {
  bool state = false;
  if (g->GetCheckBoxState(c, from, state)) g->SetCheckBoxState(c, to, state);
  else g->SetCells(c, to, g->Cells(c, from));
  g->SetReadOnly(c, to, g->ReadOnly(c, from));
}

// An emptied row of the check routines: texts empty, check boxes unchecked
// except column 1 with `withEnable`.
void ClearCheckRow(TExStringGrid* g, int row, int n, bool withEnable, bool readOnly) {
  for (int c = 1; c <= n; ++c) {
    bool state = false;
    if (g->GetCheckBoxState(c, row, state)) g->SetCheckBoxState(c, row, withEnable && c == 1);
    else g->SetCells(c, row, "");
    g->SetReadOnly(c, row, readOnly);
  }
}

}  // namespace

int Grid_Data_Columns(const TExStringGrid* Grid) { return Grid->ColCount() + Grid->NumHiddenColumns() - 1; }

void Grid_Delete_Row(int Row, TExColumnGrid* Grid) {
  const int n = Grid_Data_Columns(Grid);
  const int last = Grid->RowCount() - 1;
  if (Row < 1 || last < 1) return;
  for (int r = Row; r <= last - 1; ++r)
    for (int c = 1; c <= n; ++c) Grid->SetCells(c, r, Grid->Cells(c, r + 1));
  ClearDataCells(Grid, last, n);
}

bool Grid_Insert_Row(int Row, TExColumnGrid* Grid, bool WithEnable) {
  if (!InsertAllowed(Grid, Row, PlainCellUsed)) return false;
  const int n = Grid_Data_Columns(Grid);
  const int last = Grid->RowCount() - 1;
  for (int r = last - 1; r >= Row; --r)
    for (int c = 1; c <= n; ++c) Grid->SetCells(c, r + 1, Grid->Cells(c, r));
  ClearDataCells(Grid, Row, n);
  if (WithEnable && n >= 1) Grid->SetCells(1, Row, "Y");
  return true;
}

void Grid_Copy_Row(TExColumnGrid* Grid, int Row) {
  const int n = Grid_Data_Columns(Grid);
  App_State.Row_Clipboard.clear();
  for (int c = 1; c <= n; ++c) App_State.Row_Clipboard.push_back(Grid->Cells(c, Row));
}

void Grid_Paste_Row(TExColumnGrid* Grid, int Row, bool Copied) {
  if (!PasteAllowed(Grid, Row, Copied, PlainCellUsed)) return;
  const int n = Grid_Data_Columns(Grid);
  for (int c = 1; c <= n; ++c) Grid->SetCells(c, Row, App_State.Row_Clipboard[size_t(c - 1)]);
}

void Grid_Delete_Row_Check(int Row, TExStringGrid* Grid, bool WithEnable) {
  const int n = Grid_Data_Columns(Grid);
  const int last = Grid->RowCount() - 1;
  if (Row < 1 || last < 1) return;
  for (int r = Row; r <= last - 1; ++r)
    for (int c = 1; c <= n; ++c) MoveCheckCell(Grid, c, r + 1, r);
  ClearCheckRow(Grid, last, n, WithEnable, true);
}

bool Grid_Insert_Row_Check(int Row, TExStringGrid* Grid, bool WithEnable) {
  // A row past the end has nothing to empty.
  if (!InsertAllowed(Grid, Row, CheckCellUsed)) return false;
  const int n = Grid_Data_Columns(Grid);
  const int last = Grid->RowCount() - 1;
  for (int r = last - 1; r >= Row; --r)
    for (int c = 1; c <= n; ++c) MoveCheckCell(Grid, c, r, r + 1);
  ClearCheckRow(Grid, Row, n, WithEnable, false);
  return true;
}

void Grid_Copy_Row_Check(TExStringGrid* Grid, int Row) {
  const int n = Grid_Data_Columns(Grid);
  App_State.Row_Clipboard.clear();
  App_State.Checkbox_Columns.assign(size_t(std::max(n, 0)), false);
  for (int c = 1; c <= n; ++c) {
    bool state = false;
    const bool box = Grid->GetCheckBoxState(c, Row, state);
    App_State.Checkbox_Columns[size_t(c - 1)] = box;
    App_State.Row_Clipboard.push_back(box ? (state ? "Y" : "N") : Grid->Cells(c, Row));
  }
}

void Grid_Paste_Row_Check(TExStringGrid* Grid, int Row, bool Copied) {
  if (!PasteAllowed(Grid, Row, Copied, CheckCellUsed)) return;
  const int n = Grid_Data_Columns(Grid);
  for (int c = 1; c <= n; ++c) {
    const std::string& entry = App_State.Row_Clipboard[size_t(c - 1)];
    // Entries past the flags (a plain copy filled the clipboard) are texts.
    if (size_t(c - 1) < App_State.Checkbox_Columns.size() && App_State.Checkbox_Columns[size_t(c - 1)])
      Grid->SetCheckBoxState(c, Row, entry == "Y");
    else Grid->SetCells(c, Row, entry);
  }
}

bool Ask_Before_Giving_Up(const std::string& Question) {
  // Enter out of habit keeps what is stored: only a deliberate Yes loses it.
  return MessageDlg(Question, mtConfirmation, mbYesNo, 0, mbNo) == mrYes;
}

bool Ask_Replace_Unread_File(const std::string& Path) {
  return Ask_Before_Giving_Up(Path + "\n\n" + Lang_Text(ids::Ask_Replace_Unread_File));
}

bool Ask_Discard_Changes() { return Ask_Before_Giving_Up(Lang_Text(ids::Ask_Discard_Changes)); }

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
  Grid->AutoSizeCol(ACol, 0);
}

int Grid_Row_Number(const TExStringGrid* Grid, int Row) {
  int number;
  return TryDecimalStrToInt(Trim(Grid->Cells(0, Row)), number) ? number : Row;
}

std::string Grid_Row_Name(const TExStringGrid* Grid, int Row) {
  int number;
  if (TryDecimalStrToInt(Trim(Grid->Cells(0, Row)), number)) return std::to_string(number);
  return Lang_Text_Numbers(ids::Row_Without_Number, {Row});
}
