/*
 * Steps shared by the cell editors: committing a value through the grid's validation, closing an
 * editor and giving focus back to the grid, moving on Tab, reopening after Enter, and focus and
 * exit tests. It also holds lenient parsers that read the leading number of an editor's starting
 * text.
 */
#include "controls/grid_cell_editors/cell_editor_steps.h"

#include <cctype>
#include <cstdlib>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/number_text.h"

namespace cell_editors {

// On a failed validation, Shown gets the grid's NewCellText and the result is false; otherwise
// Shown is the cell's stored text.
bool Commit(TExStringGrid& Grid, const std::string& Text, std::string& Shown) {
  Grid.SetCurrentCell(Text);
  if (!Grid.ValidateCell(Text)) {
    Shown = Grid.NewCellText();
    return false;
  }
  Shown = Grid.CurrentCell();
  return true;
}

void EndEdit(TExStringGrid& Grid) {
  Grid.HideInplaceEdit();
  if (Grid.CanFocus()) Grid.SetFocus();
}

void TabMove(TExStringGrid& Grid, TShiftState Shift) {
  EndEdit(Grid);
  Grid.TabToNextCell((Shift & ssShift) != 0);
}

void ReopenAfterAdvance(TExStringGrid& Grid) {
  // The editor reopens only when Enter both advances and opens the next editor.
  if (Grid.Navigation().AdvanceOnEnter() && Grid.Navigation().AdvanceAutoEdit()) Grid.ShowInplaceEdit();
}

bool HasFocusWithin(const TWinControl& Control) {
  for (TControl* c = Control.WindowFocusedControl(); c; c = c->Parent())
    if (c == &Control) return true;
  return false;
}

// Leaving the editor ends editing only when the grid is not being destroyed, no block is set, an
// edit cycle is open and the editor is visible.
bool ExitEndsEdit(TExStringGrid& Grid, const TWinControl& Editor) {
  return !Grid.Destroying() && !Grid.EditState().FBlockKill && Grid.EditCycleOpen() && Editor.Visible();
}

namespace {
size_t SkipBlanks(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  return i;
}
}  // namespace

// Reads blanks, a sign, then decimal digits, or hex after "$" or "0x"; it stops at the first other
// character. The value is capped at 0x7FFFFFFF, and no digits give 0. Example: " -$1F" gives -31.
int LeadingInteger(std::string_view Text) {
  size_t i = SkipBlanks(Text);
  bool negative = false;
  if (i < Text.size() && (Text[i] == '-' || Text[i] == '+')) negative = Text[i++] == '-';
  long long v = 0;
  int base = 10;
  if (i < Text.size() && Text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < Text.size() && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  for (; i < Text.size(); ++i) {
    const char c = Text[i];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) d = std::toupper(c) - 'A' + 10;
    if (d < 0) break;
    v = v * base + d;
    if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;
  }
  return int(negative ? -v : v);
}

// Accepts the grid's decimal separator once and an exponent once, with an optional sign. Example:
// with ',' as the separator, "3,5e2x" gives 350.
double LeadingFloat(std::string_view Text) {
  const char dec = GridDecimalSeparator();
  size_t i = SkipBlanks(Text);
  std::string s;
  if (i < Text.size() && (Text[i] == '-' || Text[i] == '+')) s += Text[i++];
  bool point = false, exp = false;
  for (; i < Text.size(); ++i) {
    const char c = Text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) s += c;
    else if (c == dec && !point && !exp) {
      s += '.';
      point = true;
    } else if ((c == 'e' || c == 'E') && !exp && !s.empty()) {
      s += 'e';
      exp = true;
      if (i + 1 < Text.size() && (Text[i + 1] == '-' || Text[i + 1] == '+')) s += Text[++i];
    } else {
      break;
    }
  }
  return std::strtod(s.c_str(), nullptr);
}

}  // namespace cell_editors
