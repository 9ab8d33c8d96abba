// Bulk work on cell texts: highlighting, checking, filling and title lines.
#include "controls/grid/grid_bulk_text.h"

#include <algorithm>
#include <random>
#include <regex>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_error.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/text.h"

namespace {
// Each routine below passes one of these two tag names to the shared highlight and unhighlight
// helpers, which is all that separates highlighting from marking.
constexpr const char* kHiTag = "hi";
constexpr const char* kMarkTag = "e";
}  // namespace

// The rectangle is {Left, Top, Right, Bottom}. Without DoFixed it leaves out the fixed left
// columns, the fixed right columns, the fixed top rows and the footer rows. For example, with 10
// columns (1 fixed left, 2 fixed right) and 20 rows (1 fixed, 1 footer), it gives columns 1..7 and
// rows 1..18.
TGridRect TGridBulkText::OperationRange(bool DoFixed) const {
  if (DoFixed) return {0, 0, G.ColCount() - 1, G.RowCount() - 1};
  return {G.FixedCols(), G.FixedRows(), G.ColCount() - 1 - G.FixedRightCols(),
          G.RowCount() - 1 - G.FixedFooters()};
}

// ---- highlighting and marking ----

std::string TGridBulkText::HilightText(bool DoCase, const std::string& S, const std::string& Text) {
  // These four helpers work on a string alone, without touching the grid, and differ only in the
  // tag they pass.
  return HighlightHTMLText(S, Text, kHiTag, DoCase);
}
std::string TGridBulkText::MarkText(bool DoCase, const std::string& S, const std::string& Text) {
  return HighlightHTMLText(S, Text, kMarkTag, DoCase);
}
std::string TGridBulkText::UnHilightText(const std::string& S) { return UnhighlightHTMLText(S, kHiTag); }
std::string TGridBulkText::UnMarkText(const std::string& S) { return UnhighlightHTMLText(S, kMarkTag); }

void TGridBulkText::HighlightCells(const std::string& Text, const std::string& Tag, bool DoCase, int FromCol,
                                   int FromRow, int ToCol, int ToRow) {
  // The search text is escaped the same way as the cell text below, so both sides are compared in
  // the same form.
  const std::string search = TextToHTMLEntities(Text, false);
  for (int r = FromRow; r <= ToRow; ++r)
    for (int c = FromCol; c <= ToCol; ++c) {
      // Merged cells other than the base are skipped, so each merged block is changed once,
      // through its base cell.
      if (G.IsMergedNonBaseCell(c, r)) continue;
      // Markup already in the cell shows as plain text once escaped.
      const std::string cell =
          TextToHTMLEntities(G.OnGetDisplText ? G.Cells(c, r) : G.GridCells(c, r), false);
      // With a display-text handler set, the text is read through Cells, otherwise straight from
      // GridCells. Either way the highlighted form is stored back with SetCells.
      G.SetCells(c, r, HighlightHTMLText(cell, search, Tag, DoCase));
    }
}

// This reverses HighlightCells: entities in the stored text are turned back into characters before
// the tag is removed.
void TGridBulkText::UnhighlightCells(const std::string& Tag, int FromCol, int FromRow, int ToCol, int ToRow) {
  for (int r = FromRow; r <= ToRow; ++r)
    for (int c = FromCol; c <= ToCol; ++c) {
      if (G.IsMergedNonBaseCell(c, r)) continue;
      const std::string cell =
          HTMLEntitiesToText(G.OnGetDisplText ? G.Cells(c, r) : G.GridCells(c, r), false);
      G.SetCells(c, r, UnhighlightHTMLText(cell, Tag));
    }
}

// The single-cell forms pass a one-cell range to the shared loops.
void TGridBulkText::HilightInCell(bool DoCase, int Col, int Row, const std::string& HiText) {
  HighlightCells(HiText, kHiTag, DoCase, Col, Row, Col, Row);
}
void TGridBulkText::MarkInCell(bool DoCase, int Col, int Row, const std::string& HiText) {
  HighlightCells(HiText, kMarkTag, DoCase, Col, Row, Col, Row);
}
void TGridBulkText::UnHilightInCell(int Col, int Row) { UnhighlightCells(kHiTag, Col, Row, Col, Row); }
void TGridBulkText::UnMarkInCell(int Col, int Row) { UnhighlightCells(kMarkTag, Col, Row, Col, Row); }

void TGridBulkText::HilightInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText) {
  // The column forms take only Top and Bottom from the range, so without DoFixed the fixed and
  // footer rows of that column keep their text.
  const TGridRect g = OperationRange(DoFixed);
  HighlightCells(HiText, kHiTag, DoCase, Col, g.Top, Col, g.Bottom);
}
void TGridBulkText::MarkInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText) {
  const TGridRect g = OperationRange(DoFixed);
  HighlightCells(HiText, kMarkTag, DoCase, Col, g.Top, Col, g.Bottom);
}
void TGridBulkText::UnHilightInCol(bool DoFixed, int Col) {
  const TGridRect g = OperationRange(DoFixed);
  UnhighlightCells(kHiTag, Col, g.Top, Col, g.Bottom);
}
void TGridBulkText::UnMarkInCol(bool DoFixed, int Col) {
  const TGridRect g = OperationRange(DoFixed);
  UnhighlightCells(kMarkTag, Col, g.Top, Col, g.Bottom);
}

void TGridBulkText::HilightInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText) {
  const TGridRect g = OperationRange(DoFixed);
  HighlightCells(HiText, kHiTag, DoCase, g.Left, Row, g.Right, Row);
}
void TGridBulkText::MarkInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText) {
  const TGridRect g = OperationRange(DoFixed);
  HighlightCells(HiText, kMarkTag, DoCase, g.Left, Row, g.Right, Row);
}
// Removing reaches the hidden columns' cells too.
void TGridBulkText::UnHilightInRow(bool DoFixed, int Row) {
  const TGridRect g = OperationRange(DoFixed);
  // With Right at 7 and 2 hidden columns, the loop runs to column 9.
  UnhighlightCells(kHiTag, g.Left, Row, g.Right + G.NumHiddenColumns(), Row);
}
void TGridBulkText::UnMarkInRow(bool DoFixed, int Row) {
  const TGridRect g = OperationRange(DoFixed);
  UnhighlightCells(kMarkTag, g.Left, Row, g.Right + G.NumHiddenColumns(), Row);
}

void TGridBulkText::HilightInGrid(bool DoFixed, bool DoCase, const std::string& HiText) {
  const TGridRect g = OperationRange(DoFixed);
  // With DoFixed false, the range runs NumHiddenColumns past Right. With DoFixed true, it stops at
  // the last column.
  HighlightCells(HiText, kHiTag, DoCase, g.Left, g.Top, DoFixed ? g.Right : g.Right + G.NumHiddenColumns(),
                 g.Bottom);
}
void TGridBulkText::MarkInGrid(bool DoFixed, bool DoCase, const std::string& HiText) {
  const TGridRect g = OperationRange(DoFixed);
  HighlightCells(HiText, kMarkTag, DoCase, g.Left, g.Top, g.Right, g.Bottom);
}
void TGridBulkText::UnHilightInGrid(bool DoFixed) {
  const TGridRect g = OperationRange(DoFixed);
  UnhighlightCells(kHiTag, g.Left, g.Top, g.Right + G.NumHiddenColumns(), g.Bottom);
}
void TGridBulkText::UnMarkInGrid(bool DoFixed) {
  const TGridRect g = OperationRange(DoFixed);
  UnhighlightCells(kMarkTag, g.Left, g.Top, g.Right + G.NumHiddenColumns(), g.Bottom);
}

// ---- checking ----

bool TGridBulkText::CheckCell(int Col, int Row) {
  // Without a checker, nothing is read or written and the cell counts as correct.
  if (!G.CellChecker) return true;
  // Old marks are stripped first, so the comparison on return is against the unmarked text. A cell
  // that needs no change is written back without its marks.
  const std::string o = UnMarkText(G.Cells(Col, Row));
  if (G.CellChecker->GotoCell) G.GotoCell(Col, Row);
  std::string n = o;
  if (G.CellChecker->UseCorrect) n = G.CellChecker->Correct(Col, Row, o);
  if (G.CellChecker->UseMarkError) n = G.CellChecker->MarkError(Col, Row, o);
  G.SetCells(Col, Row, n);
  // True only when the checker left the text as it was. For example, "abc" corrected to "abd"
  // gives false.
  return n == o;
}

bool TGridBulkText::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow) {
  if (!G.CellChecker) return true;
  G.CellChecker->StartCheck();
  // The cursor position is saved because CheckCell may move to each cell when the checker's
  // GotoCell is set. It is restored after StopCheck.
  const int row = G.Row(), col = G.Col();
  bool ok = true;
  for (int r = FromRow; r <= ToRow; ++r)
    for (int c = FromCol; c <= ToCol; ++c) ok = CheckCell(c, r) && ok;
  G.CellChecker->StopCheck();
  if (G.CellChecker->GotoCell) G.GotoCell(col, row);
  return ok;
}

bool TGridBulkText::CheckCol(bool DoFixed, int Col) {
  const TGridRect g = OperationRange(DoFixed);
  return CheckCells(Col, g.Top, Col, g.Bottom);
}

bool TGridBulkText::CheckRow(bool DoFixed, int Row) {
  const TGridRect g = OperationRange(DoFixed);
  return CheckCells(g.Left, Row, g.Right, Row);
}

bool TGridBulkText::CheckGrid(bool DoFixed) {
  const TGridRect g = OperationRange(DoFixed);
  return CheckCells(g.Left, g.Top, g.Right, g.Bottom);
}

// ---- fill routines ----

void TGridBulkText::FillRange(bool DoFixed, const std::function<void(int, int)>& Fill) {
  const TGridRect g = OperationRange(DoFixed);
  for (int r = g.Top; r <= g.Bottom; ++r)
    for (int c = g.Left; c <= g.Right; ++c) Fill(c, r);
  // The bulk change is reported once, after the last cell, not per cell.
  G.CellsBulkChanged();
}

void TGridBulkText::TextFill(bool DoFixed, const std::string& Txt) {
  FillRange(DoFixed, [&](int c, int r) { G.SetCells(c, r, Txt); });
}

void TGridBulkText::FormatFill(bool DoFixed, const std::string& Fmt) {
  // The format takes two integers: any other conversion is refused before
  // anything is written, as it would read arguments that are not there.
  static const std::regex conversion("%(%|[-+ 0#]*[0-9]*(\\.[0-9]+)?([a-zA-Z]))");
  // The regex's group 3 is the conversion letter, empty for "%%", which counts as two percent
  // signs. Every percent sign must belong to a match, so a bare trailing "%" finds no match and
  // the counts differ. For example, "%d:%d" gives 2 ints and 2 of 2 signs, which passes. "%s",
  // "%ld" and "%d%d%d" all set bad.
  int ints = 0;
  size_t percents = 0;
  bool bad = false;
  for (auto it = std::sregex_iterator(Fmt.begin(), Fmt.end(), conversion); it != std::sregex_iterator();
       ++it) {
    const std::string kind = (*it)[3].str();
    percents += kind.empty() ? 2 : 1;
    if (!kind.empty() && (kind.find_first_not_of("diuxXo") != std::string::npos || ++ints > 2)) bad = true;
  }
  if (bad || percents != size_t(std::count(Fmt.begin(), Fmt.end(), '%')))
    throw EConvertError("Format '" + Fmt + "' invalid or incompatible with argument");
  FillRange(DoFixed, [&](int c, int r) {
    // The column is passed first and the row second: "%d:%d" at column 3, row 5 gives "3:5".
    // snprintf cuts longer output to fit the 511 characters plus the terminator.
    char buf[512];
    std::snprintf(buf, sizeof buf, Fmt.c_str(), c, r);
    G.SetCells(c, r, buf);
  });
}

void TGridBulkText::RandomFill(bool DoFixed, int Rnd) {
  // The generator is seeded once and shared by every call.
  static std::mt19937 gen{std::random_device{}()};
  // Rnd of 6 gives values 0..5. The max keeps the range valid for Rnd of 0 or less, and those
  // cells get 0.
  std::uniform_int_distribution<int> dist(0, std::max(0, Rnd - 1));
  FillRange(DoFixed, [&](int c, int r) { G.SetInts(c, r, Rnd > 0 ? dist(gen) : 0); });
}

void TGridBulkText::LinearFill(bool DoFixed) {
  // Column 2, row 4 gets "2:4".
  FillRange(DoFixed, [&](int c, int r) { G.SetCells(c, r, IntToStr(c) + ":" + IntToStr(r)); });
}

// ---- title row and column ----

void TGridBulkText::ClearColumnHeaders() {
  // Row 0 is cleared across every column, whether it is fixed or not. The check on RowCount keeps
  // an empty grid from being written to.
  if (G.ColCount() > 0 && G.RowCount() > 0)
    for (int c = 0; c < G.ColCount(); ++c) G.SetCells(c, 0, "");
}

void TGridBulkText::ShowColumnHeaders() {
  if (G.FixedRows() <= 0) return;
  // Entries beyond ColCount plus the hidden columns are ignored, and columns past the list's end
  // keep their text.
  for (size_t i = 0; i < G.ColumnHeaders().size() && int(i) < G.ColCount() + G.NumHiddenColumns(); ++i)
    G.SetCells(int(i), 0, BackslashNToCR(G.ColumnHeaders()[i]));
}

void TGridBulkText::ClearRowHeaders() {
  if (G.RowCount() > 0 && G.ColCount() > 0)
    for (int r = 0; r < G.RowCount(); ++r) G.SetCells(0, r, "");
}

void TGridBulkText::ShowRowHeaders() {
  if (G.FixedCols() <= 0) return;
  // Only as many rows as RowCount are filled from RowHeaders, with no allowance for hidden rows.
  for (size_t i = 0; i < G.RowHeaders.size() && int(i) < G.RowCount(); ++i)
    G.SetCells(0, int(i), BackslashNToCR(G.RowHeaders[i]));
}
