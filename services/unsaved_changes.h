#pragma once
// The one rule every editor window keeps before it throws typed data away: a
// modal window whose fields or tables differ from what it showed when it
// opened closes without OK (Cancel, Escape, the close box) only when the user
// agrees to the question of Ask_Discard_Changes (services/table_rows.h). A
// window without a change closes at once; typing and undoing is no change.
#include <functional>
#include <string>

class TExStringGrid;
class TForm;
class TWinControl;

// Makes `form` note its data after each show and ask before a close without
// OK that would lose a change. Once, from the window's constructor; again
// from a derived window's constructor that gives `state`.
// A window whose fields and tables show only part of its data (one record of
// many at a time) gives `state`: the whole data as one text, compared in
// place of the fields'.
void Ask_Before_Discarding(TForm* form, std::function<std::string()> state = {});

// Adds one value to a `state` text so that no two lists of values read alike.
void Add_State_Value(std::string& out, const std::string& value);

// The text a cell shows: an open cell editor's text in place of the cell's.
std::string Shown_Cell_Text(TExStringGrid* g, int col, int row);

// What the fields and tables under `root` hold, as one text that two states
// compare by: edit, memo and combo texts, check states, picker values and
// the cells and check boxes of the tables (hidden columns too), with the
// text an open cell editor holds in place of its cell's.
std::string Form_Data_Snapshot(TWinControl* root);
