#pragma once
// Steps every in-cell editor takes with its grid: committing a text through
// the grid's validation, ending the edit with the focus back on the grid,
// the Tab move, and reading the number or date a cell text starts with.
#include <string>
#include <string_view>

#include "platform/gfx/keys.h"

class TExStringGrid;
class TWinControl;

namespace cell_editors {

// CurrentCell := Text, then the grid validates it. Shown receives what the
// editor shows next: the validated text on refusal, the cell's text when accepted.
bool Commit(TExStringGrid& Grid, const std::string& Text, std::string& Shown);
// Ends the edit (the value is written back) and gives the grid the focus.
void EndEdit(TExStringGrid& Grid);
// Ends the edit, focuses the grid and moves one Tab (backwards with Shift).
void TabMove(TExStringGrid& Grid, TShiftState Shift);
// After a key ended the edit: with Enter advance and auto edit, the editor
// opens again on the cell now current.
void ReopenAfterAdvance(TExStringGrid& Grid);
// The edit of the grid is open and the control is not being hidden by the grid itself.
bool ExitEndsEdit(TExStringGrid& Grid, const TWinControl& Editor);
// Whether the focus is on the control or inside it.
bool HasFocusWithin(const TWinControl& Control);

// The integer a text starts with: blanks skipped, an optional sign, decimal
// digits, or hexadecimal after "$" or "0x"; reading stops at the first other
// character and keeps what was read; nothing read gives 0.
int LeadingInteger(std::string_view Text);
// The number a text starts with, read the same way with the locale's decimal separator.
double LeadingFloat(std::string_view Text);

}  // namespace cell_editors
