// Bulk work on cell texts: highlighting and marking a search text in a cell,
// a column, a row or the grid, checking cells with the attached checker, the
// fill routines, and title rows and columns from lists.
#include <algorithm>
#include <functional>
#include <random>
#include <regex>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_error.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/text.h"

namespace {
// Highlighting and marking use separate tags, so each can be added or removed without touching the
// other.
constexpr const char* kHiTag = "hi";
constexpr const char* kMarkTag = "e";
}  // namespace

// The normal (or, DoFixed, all) rows and columns an operation covers.
static TGridRect OperationRange(TExStringGrid& G, bool DoFixed) {
  // Without DoFixed, fixed columns and rows on both sides are left out. ColCount 8, FixedCols 1
  // and FixedRightCols 1 give columns 1 to 6.
  if (DoFixed) return {0, 0, G.ColCount() - 1, G.RowCount() - 1};
  return {G.FixedCols(), G.FixedRows(), G.ColCount() - 1 - G.FixedRightCols(),
          G.RowCount() - 1 - G.FixedFooters()};
}

// ---- highlighting and marking ----

std::string TExStringGrid::HilightText(bool DoCase, const std::string& S, const std::string& Text) {
  // Works on the given string only and writes nothing to the grid.
  return HighlightHTMLText(S, Text, kHiTag, DoCase);
}
std::string TExStringGrid::MarkText(bool DoCase, const std::string& S, const std::string& Text) {
  return HighlightHTMLText(S, Text, kMarkTag, DoCase);
}
std::string TExStringGrid::UnHilightText(const std::string& S) { return UnhighlightHTMLText(S, kHiTag); }
std::string TExStringGrid::UnMarkText(const std::string& S) { return UnhighlightHTMLText(S, kMarkTag); }

// Marks or unmarks every base cell of a range with the tag.
static void HighlightCells(TExStringGrid& G, const std::string& Text, const std::string& Tag, bool DoCase,
                           int FromCol, int FromRow, int ToCol, int ToRow) {
  // The search text is escaped the same way as the cell text below, so both are compared in the
  // same form.
  const std::string search = TextToHTMLEntities(Text, false);
  for (int r = FromRow; r <= ToRow; ++r)
    for (int c = FromCol; c <= ToCol; ++c) {
      // Only the base cell of a merged area holds the text.
      if (G.IsMergedNonBaseCell(c, r)) continue;
      // Markup already in the cell shows as plain text once escaped.
      const std::string cell =
          TextToHTMLEntities(G.OnGetDisplText ? G.Cells(c, r) : G.GridCells(c, r), false);
      G.SetCells(c, r, HighlightHTMLText(cell, search, Tag, DoCase));
    }
}

static void UnhighlightCells(TExStringGrid& G, const std::string& Tag, int FromCol, int FromRow, int ToCol,
                             int ToRow) {
  for (int r = FromRow; r <= ToRow; ++r)
    for (int c = FromCol; c <= ToCol; ++c) {
      if (G.IsMergedNonBaseCell(c, r)) continue;
      // Entities are turned back to text before the tag is removed, so the written cell holds
      // unescaped text.
      const std::string cell =
          HTMLEntitiesToText(G.OnGetDisplText ? G.Cells(c, r) : G.GridCells(c, r), false);
      G.SetCells(c, r, UnhighlightHTMLText(cell, Tag));
    }
}

void TExStringGrid::HilightInCell(bool DoCase, int Col, int Row, const std::string& HiText) {
  HighlightCells(*this, HiText, kHiTag, DoCase, Col, Row, Col, Row);
}
void TExStringGrid::MarkInCell(bool DoCase, int Col, int Row, const std::string& HiText) {
  HighlightCells(*this, HiText, kMarkTag, DoCase, Col, Row, Col, Row);
}
void TExStringGrid::UnHilightInCell(int Col, int Row) { UnhighlightCells(*this, kHiTag, Col, Row, Col, Row); }
void TExStringGrid::UnMarkInCell(int Col, int Row) { UnhighlightCells(*this, kMarkTag, Col, Row, Col, Row); }

void TExStringGrid::HilightInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText) {
  const TGridRect g = OperationRange(*this, DoFixed);
  HighlightCells(*this, HiText, kHiTag, DoCase, Col, g.Top, Col, g.Bottom);
}
void TExStringGrid::MarkInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText) {
  const TGridRect g = OperationRange(*this, DoFixed);
  HighlightCells(*this, HiText, kMarkTag, DoCase, Col, g.Top, Col, g.Bottom);
}
void TExStringGrid::UnHilightInCol(bool DoFixed, int Col) {
  const TGridRect g = OperationRange(*this, DoFixed);
  UnhighlightCells(*this, kHiTag, Col, g.Top, Col, g.Bottom);
}
void TExStringGrid::UnMarkInCol(bool DoFixed, int Col) {
  const TGridRect g = OperationRange(*this, DoFixed);
  UnhighlightCells(*this, kMarkTag, Col, g.Top, Col, g.Bottom);
}

void TExStringGrid::HilightInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText) {
  const TGridRect g = OperationRange(*this, DoFixed);
  HighlightCells(*this, HiText, kHiTag, DoCase, g.Left, Row, g.Right, Row);
}
void TExStringGrid::MarkInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText) {
  const TGridRect g = OperationRange(*this, DoFixed);
  HighlightCells(*this, HiText, kMarkTag, DoCase, g.Left, Row, g.Right, Row);
}
// Removing reaches the hidden columns' cells too.
void TExStringGrid::UnHilightInRow(bool DoFixed, int Row) {
  const TGridRect g = OperationRange(*this, DoFixed);
  // With Right at 6 and 2 hidden columns, the range reaches column 8.
  UnhighlightCells(*this, kHiTag, g.Left, Row, g.Right + NumHiddenColumns(), Row);
}
void TExStringGrid::UnMarkInRow(bool DoFixed, int Row) {
  const TGridRect g = OperationRange(*this, DoFixed);
  UnhighlightCells(*this, kMarkTag, g.Left, Row, g.Right + NumHiddenColumns(), Row);
}

void TExStringGrid::HilightInGrid(bool DoFixed, bool DoCase, const std::string& HiText) {
  const TGridRect g = OperationRange(*this, DoFixed);
  // Only the normal-cell range is widened by the hidden columns. MarkInGrid below does not widen
  // it.
  HighlightCells(*this, HiText, kHiTag, DoCase, g.Left, g.Top,
                 DoFixed ? g.Right : g.Right + NumHiddenColumns(), g.Bottom);
}
void TExStringGrid::MarkInGrid(bool DoFixed, bool DoCase, const std::string& HiText) {
  const TGridRect g = OperationRange(*this, DoFixed);
  HighlightCells(*this, HiText, kMarkTag, DoCase, g.Left, g.Top, g.Right, g.Bottom);
}
void TExStringGrid::UnHilightInGrid(bool DoFixed) {
  const TGridRect g = OperationRange(*this, DoFixed);
  UnhighlightCells(*this, kHiTag, g.Left, g.Top, g.Right + NumHiddenColumns(), g.Bottom);
}
void TExStringGrid::UnMarkInGrid(bool DoFixed) {
  const TGridRect g = OperationRange(*this, DoFixed);
  UnhighlightCells(*this, kMarkTag, g.Left, g.Top, g.Right + NumHiddenColumns(), g.Bottom);
}

// ---- checking ----

bool TExStringGrid::CheckCell(int Col, int Row) {
  // Without a checker, every cell counts as correct.
  if (!CellChecker) return true;
  // Earlier error marks are removed first, so they do not count as a change.
  const std::string o = UnMarkText(Cells(Col, Row));
  if (CellChecker->GotoCell) GotoCell(Col, Row);
  std::string n = o;
  if (CellChecker->UseCorrect) n = CellChecker->Correct(Col, Row, o);
  // MarkError also starts from the original text, so when both are on, its result replaces the one
  // from Correct.
  if (CellChecker->UseMarkError) n = CellChecker->MarkError(Col, Row, o);
  SetCells(Col, Row, n);
  // The cell is always rewritten. The result is true only when the check left the text as it was.
  return n == o;
}

bool TExStringGrid::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow) {
  if (!CellChecker) return true;
  CellChecker->StartCheck();
  // The current cell is saved so focus can return there after the checker has moved it from cell
  // to cell.
  const int row = Row(), col = Col();
  bool ok = true;
  for (int r = FromRow; r <= ToRow; ++r)
    for (int c = FromCol; c <= ToCol; ++c) ok = CheckCell(c, r) && ok;
  CellChecker->StopCheck();
  if (CellChecker->GotoCell) GotoCell(col, row);
  return ok;
}

bool TExStringGrid::CheckCol(bool DoFixed, int Col) {
  const TGridRect g = OperationRange(*this, DoFixed);
  return CheckCells(Col, g.Top, Col, g.Bottom);
}

bool TExStringGrid::CheckRow(bool DoFixed, int Row) {
  const TGridRect g = OperationRange(*this, DoFixed);
  return CheckCells(g.Left, Row, g.Right, Row);
}

bool TExStringGrid::CheckGrid(bool DoFixed) {
  const TGridRect g = OperationRange(*this, DoFixed);
  return CheckCells(g.Left, g.Top, g.Right, g.Bottom);
}

// ---- fill routines ----

// Fills the range cell by cell, then reports the bulk change.
static void FillRange(TExStringGrid& G, bool DoFixed, const std::function<void(int, int)>& Fill) {
  const TGridRect g = OperationRange(G, DoFixed);
  for (int r = g.Top; r <= g.Bottom; ++r)
    for (int c = g.Left; c <= g.Right; ++c) Fill(c, r);
  // The bulk change is reported once, after all cells are written.
  G.CellsBulkChanged();
}

void TExStringGrid::TextFill(bool DoFixed, const std::string& Txt) {
  FillRange(*this, DoFixed, [&](int c, int r) { SetCells(c, r, Txt); });
}

void TExStringGrid::FormatFill(bool DoFixed, const std::string& Fmt) {
  // The format takes two integers: any other conversion is refused before
  // anything is written, as it would read arguments that are not there.
  static const std::regex conversion("%(%|[-+ 0#]*[0-9]*(\\.[0-9]+)?([a-zA-Z]))");
  int ints = 0;
  size_t percents = 0;
  bool bad = false;
  for (auto it = std::sregex_iterator(Fmt.begin(), Fmt.end(), conversion); it != std::sregex_iterator();
       ++it) {
    const std::string kind = (*it)[3].str();
    // Counts the '%' characters the matches used up: 2 for "%%", 1 for a conversion.
    percents += kind.empty() ? 2 : 1;
    // Only d, i, u, x, X and o are allowed, and at most two of them. "%d %d %d" is refused at the
    // third.
    if (!kind.empty() && (kind.find_first_not_of("diuxXo") != std::string::npos || ++ints > 2)) bad = true;
  }
  // A '%' left outside any match, such as a trailing one, makes the counts differ. "%d:%d" gives 2
  // against 2 and passes. "%d%%" gives 3 against 3 and passes.
  if (bad || percents != size_t(std::count(Fmt.begin(), Fmt.end(), '%')))
    throw EConvertError("Format '" + Fmt + "' invalid or incompatible with argument");
  FillRange(*this, DoFixed, [&](int c, int r) {
    char buf[512];
    // The column is passed first, then the row. Output beyond 511 characters is cut off.
    std::snprintf(buf, sizeof buf, Fmt.c_str(), c, r);
    SetCells(c, r, buf);
  });
}

void TExStringGrid::RandomFill(bool DoFixed, int Rnd) {
  // Seeded once and shared by every call.
  static std::mt19937 gen{std::random_device{}()};
  // The max keeps the range valid when Rnd is zero or less, and such cells get 0. Rnd 10 gives
  // values 0 to 9.
  std::uniform_int_distribution<int> dist(0, std::max(0, Rnd - 1));
  FillRange(*this, DoFixed, [&](int c, int r) { SetInts(c, r, Rnd > 0 ? dist(gen) : 0); });
}

void TExStringGrid::LinearFill(bool DoFixed) {
  // Cell (3,2) gets "3:2".
  FillRange(*this, DoFixed, [&](int c, int r) { SetCells(c, r, IntToStr(c) + ":" + IntToStr(r)); });
}

// ---- title row and column ----

void TExStringGrid::ClearColumnHeaders() {
  // Row 0 is cleared across every column, fixed ones included.
  if (ColCount() > 0 && RowCount() > 0)
    for (int c = 0; c < ColCount(); ++c) SetCells(c, 0, "");
}

void TExStringGrid::ShowColumnHeaders() {
  if (FixedRows() <= 0) return;
  // Header i goes to column i. It stops at whichever is shorter: the list or ColCount() plus the
  // hidden columns. Nothing happens without a fixed row.
  for (size_t i = 0; i < ColumnHeaders().size() && int(i) < ColCount() + NumHiddenColumns(); ++i)
    SetCells(int(i), 0, BackslashNToCR(ColumnHeaders()[i]));
}

void TExStringGrid::ClearRowHeaders() {
  if (RowCount() > 0 && ColCount() > 0)
    for (int r = 0; r < RowCount(); ++r) SetCells(0, r, "");
}

void TExStringGrid::ShowRowHeaders() {
  if (FixedCols() <= 0) return;
  // Row header i goes to column 0 of row i. Nothing happens without a fixed column.
  for (size_t i = 0; i < RowHeaders.size() && int(i) < RowCount(); ++i)
    SetCells(0, int(i), BackslashNToCR(RowHeaders[i]));
}
