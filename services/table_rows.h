#pragma once
// The row operations every table window shares: delete, insert, copy and
// paste a row (through the program-wide Row_Clipboard of services/globals.h), the
// Enter key that jumps to the next cell and the title double-click that sizes
// a column. The tables are of fixed length: no routine changes the row count.
// Columns are addressed by their fixed positions 1 .. N, hidden ones included.
#include <string>

#include "platform/gfx/keys.h"

class TExColumnGrid;
class TExStringGrid;

// Rows below move up by one; the last row is emptied. Asks nothing.
void Grid_Delete_Row(int Row, TExColumnGrid* Grid);
// Row and the rows below move down by one, out of a table of fixed length;
// the row is emptied, with "Y" in column 1 when WithEnable is set. When the
// last row holds data (a cell as the paste counts it) it asks first (text
// 1108 with the row's number in column 0, as Ask_Before_Giving_Up) and
// inserts only on Yes. True when it inserted.
bool Grid_Insert_Row(int Row, TExColumnGrid* Grid, bool WithEnable);
// Row_Clipboard becomes the row's texts of columns 1 .. N, untrimmed.
void Grid_Copy_Row(TExColumnGrid* Grid, int Row);
// Writes Row_Clipboard into the row after the checks of texts 1102, 1101 and
// the overwrite question 1100; `Copied` is the calling window's copied flag.
void Grid_Paste_Row(TExColumnGrid* Grid, int Row, bool Copied);
// The check routines, for string grids whose check boxes are cell check boxes:
// they move check-box states and the cells' read-only flags along with the
// texts, and copy through Row_Clipboard and Checkbox_Columns (services/globals.h).
// As Grid_Delete_Row; the emptied last row is read-only, its check boxes
// unchecked (checked in column 1 with WithEnable).
void Grid_Delete_Row_Check(int Row, TExStringGrid* Grid, bool WithEnable);
// As Grid_Insert_Row, with its question; the new row is editable, its check
// boxes unchecked (checked in column 1 with WithEnable).
bool Grid_Insert_Row_Check(int Row, TExStringGrid* Grid, bool WithEnable);
// Row_Clipboard becomes the row's cells, "Y"/"N" for check boxes, and
// Checkbox_Columns marks which entries those are.
void Grid_Copy_Row_Check(TExStringGrid* Grid, int Row);
// As Grid_Paste_Row, check-box entries set states; a cell of blanks counts as
// used.
void Grid_Paste_Row_Check(TExStringGrid* Grid, int Row, bool Copied);

// Key-press handler: with enable_jump_field_tables, Enter moves to the next
// shown cell and is consumed.
void Grid_Enter_Next_Cell(TExStringGrid* Grid, TKeyChar& Key);
// Double-click handler: with Double_Click_Auto_Size, a double-click on the
// title row sizes that (shown) column to its widest text.
void Grid_DblClick_AutoSize(TExStringGrid* Grid, int ARow, int ACol);

// The number the table shows in front of row Row (its column 0), by which
// every message names the row; Row itself where column 0 holds no number.
int Grid_Row_Number(const TExStringGrid* Grid, int Row);
// The row as a message names it: that number, or, for a row that shows none
// (the SNMP agent tables number only their enabled rows), its place counted
// from the top of the table, said so (text 1131).
std::string Grid_Row_Name(const TExStringGrid* Grid, int Row);

// The number of data columns the routines move (column 0 excluded).
int Grid_Data_Columns(const TExStringGrid* Grid);

// A question of the program's own whose Yes gives up stored data (a file, a
// row, changes): true on Yes. No is its default button and the answer of
// Escape, so Enter pressed out of habit keeps the data.
bool Ask_Before_Giving_Up(const std::string& Question);
// The question an editor's OK asks before it replaces a file its show could
// not read whole (the file's path, then text 1106), as Ask_Before_Giving_Up.
// Without it one OK would put what the window shows over what the user might
// still mend.
bool Ask_Replace_Unread_File(const std::string& Path);
// The question before a window closes without OK and loses what the user
// changed in it (text 1110), as Ask_Before_Giving_Up: Yes discards and closes.
bool Ask_Discard_Changes();
