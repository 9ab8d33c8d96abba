#pragma once
// Width arithmetic of fitting columns into a control: proportional spreading
// over the room, and the width a stretched column takes.
#include <vector>

enum TSortDirection { sdAscending, sdDescending };

// Spreads `room` over the widths in proportion (lines: room the grid lines
// take); the leftover pixels go evenly, the last of them to the widest
// column. False (nothing changed) when the widths fill the room already or
// there is nothing to spread over.
bool SpreadColumnWidths(std::vector<int>& widths, int room, int lines);

// The width of the stretch column beside columns of `others` total width:
// the rest of the client width, or the default width when the others fill it
// and the grid is scrolled fully left; `current` otherwise.
int StretchedColumnWidth(int others, int clientWidth, bool scrolledLeft, int current, int defaultWidth);

// Where number n of an auto-numbered line goes: the positions from `first`
// to `last` (numbering skips `start` of them, at the top ascending or at the
// bottom descending), each with its number.
struct TAutoNumber {
  int Index, Value;
};
std::vector<TAutoNumber> AutoNumbers(int first, int last, int start, int offset, TSortDirection dir);
