// Row sorting: cell and row comparison, the partition sorts over the spare
// rows and un-sorting.
#include "controls/grid/rows/grid_sorter.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_kinds.h"
#include "controls/grid/model/grid_error.h"
#include "controls/grid/model/sort_compare.h"
#include "platform/core/scope_guard.h"
#include "platform/core/text.h"

// The first sort column's keys while a sort orders rows by their numbers,
// kept in the order's positions so that a partition reads them in a row.
struct TGridSortKeys {
  int col = -1;
  TSortKeyStyle style;
  TSortDirection dir = sdAscending;
  bool negate = false, last = false;  // as the row comparison takes the column's result
  std::vector<TSortKey> keys;         // by position
  TSortKey pivot;
};

// The style starts from AutoFormat and IgnoreCase and is handed to DoGetFormat with the column's
// number prefix and suffix. With SortOnVirtualCells the displayed texts are compared; otherwise
// the stored ones are.
int TGridSorter::CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction) {
  const TSortSettings& ss = G.SortSettings;
  TSortStyle style = ss.AutoFormat ? ssAutomatic : (ss.IgnoreCase ? ssAlphaNoCase : ssAlphabetic);
  std::string prefix, suffix;
  G.DoGetFormat(ACol, style, prefix, suffix);
  // The stored texts are read in place; only a style that changes them copies.
  std::string v1, v2;
  // Displayed texts come back as new strings, so they are kept in v1 and v2 for c1 and c2 to refer
  // to below.
  if (ss.SortOnVirtualCells) {
    v1 = G.Cells(ACol, ARow1);
    v2 = G.Cells(ACol, ARow2);
  }
  const std::string& c1 = ss.SortOnVirtualCells ? v1 : G.GridCells(ACol, ARow1);
  const std::string& c2 = ss.SortOnVirtualCells ? v2 : G.GridCells(ACol, ARow2);
  // Only the first row's cell type decides the checkbox case; any other automatic style is
  // detected from both texts.
  if (style == ssAutomatic) {
    const TCellType t = G.GetCellType(ACol, ARow1);
    if (IsSortedCheckBoxKind(t)) style = ssCheckBox;
    else style = DetectSortStyle(c1, c2, ss.IgnoreCase);
  }
  // "12" and "7" are both numbers, so they compare as numbers and 7 goes first; "12" against "a"
  // compares as text, with or without case by the variant.
  if (style == ssAlphaNumeric || style == ssAlphaNumericNoCase) {
    const bool numbers = IsSortNumberText(c1) && IsSortNumberText(c2);
    style = numbers ? ssNumeric : (style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase);
  }
  // The texts the blanks are placed by: the stored ones unless a style replaced them.
  std::string_view b1 = c1, b2 = c2;
  // A style that no case handles leaves 1, so the first row counts as the greater one.
  int res = 1;
  switch (style) {
    case ssAlphabetic:
    case ssAlphaCase:
      res = CompareOrdinal(c1, c2);
      break;
    // The upper-cased copies also become the texts the blanks are placed by.
    case ssAlphaNoCase:
      v1 = UpperCase(c1);
      v2 = UpperCase(c2);
      b1 = v1;
      b2 = v2;
      res = CompareOrdinal(v1, v2);
      break;
    case ssAnsiAlphaCase:
      res = CompareLocale(c1, c2, false);
      break;
    case ssAnsiAlphaNoCase:
      res = CompareLocale(c1, c2, true);
      break;
    case ssHTML:
      v1 = G.StrippedCells(ACol, ARow1);
      v2 = G.StrippedCells(ACol, ARow2);
      b1 = v1;
      b2 = v2;
      res = CompareOrdinal(v1, v2);
      break;
    case ssNumeric:
    // The number texts are prepared on copies. Blankness is still read from the displayed text, so
    // a stored text that displays empty counts as blank.
    case ssFinancial: {
      std::string n1 = c1, n2 = c2;
      PrepareNumberTexts(n1, n2, prefix, suffix, style == ssFinancial);
      const bool blank1 = ss.SortOnVirtualCells ? c1.empty() : G.Cells(ACol, ARow1).empty();
      const bool blank2 = ss.SortOnVirtualCells ? c2.empty() : G.Cells(ACol, ARow2).empty();
      res = CompareNumberTexts(n1, n2, blank1, blank2);
      v1 = std::move(n1);
      v2 = std::move(n2);
      b1 = v1;
      b2 = v2;
      break;
    }
    case ssDate:
    case ssDateTime:
    case ssTime:
    case ssShortDateEU:
    case ssShortDateUS:
      res = CompareDateTexts(style, c1, c2);
      break;
    case ssImages:
      res = CompareValues(G.GetCellImageRef(ACol, ARow1), G.GetCellImageRef(ACol, ARow2));
      break;
    case ssCheckBox: {
      bool k1 = false, k2 = false;
      // The check state is looked up by the real row index; checked against unchecked compares as
      // 1 against 0.
      G.GetCheckBoxState(ACol, G.RealRowIndex(ARow1), k1);
      G.GetCheckBoxState(ACol, G.RealRowIndex(ARow2), k2);
      res = CompareValues(int(k1), int(k2));
      break;
    }
    // Without a handler the rows tie; the handler gets copies of the texts and sets res.
    case ssCustom:
      res = 0;
      if (G.OnCustomCompare) {
        std::string t1 = c1, t2 = c2;
        G.OnCustomCompare(&G, t1, t2, res);
      }
      break;
    case ssRaw:
      res = 0;
      if (G.OnRawCompare) G.OnRawCompare(&G, ACol, ARow1, ARow2, res);
      break;
    default:
      break;
  }
  // Blanks are judged on b1 and b2, so upper-cased, stripped or prepared texts decide what counts
  // as blank.
  if (ss.IgnoreBlanks) res = PlaceBlanks(res, b1, b2, ss.BlankPos, Direction);
  return res;
}

int TGridSorter::CompareRows(int ACol, int ARow1, int ARow2) {
  // Ties go to each later column in turn; a loop keeps long rows off the stack.
  const int last = G.TotalColCount() - 1;
  // With Full set, a tie in column 2 and an ignored column 3 (which counts as 0) leave column 4 to
  // decide. Without Full the first column's result stands, even 0. The last column ends the loop.
  for (int c = ACol;; ++c) {
    const int r = G.IsIgnoredColumn(c) ? 0 : CompareCells(c, ARow1, ARow2, G.SortSettings.Direction);
    if (r != 0 || !G.SortSettings.Full || c >= last) return r;
  }
}

int TGridSorter::CompareRowsIndexed(int Index, int ARow1, int ARow2) {
  for (int i = Index; i < G.SortIndexes.Count(); ++i) {
    const int col = G.SortIndexes.SortColumns(i);
    const bool asc = G.SortIndexes.SortDirections(i);
    const int r =
        G.IsIgnoredColumn(col) ? 0 : CompareCells(col, ARow1, ARow2, asc ? sdAscending : sdDescending);
    // Descending columns negate only after the comparison, so CompareCells sees the direction only
    // for placing blanks. Without Full the first index's result is returned even when it is 0.
    if (r != 0 || !G.SortSettings.Full) return asc ? r : -r;
  }
  return 0;
}

// The pivot's copy shares the row's property objects; the spare row drops
// them again without freeing.
void TGridSorter::CopyPivotRow(int from, int to) {
  // When OnGetDisplText is set and virtual cells are sorted, the copy holds the displayed text, so
  // the pivot compares as it is shown.
  for (int c = 0; c < G.TotalColCount(); ++c) {
    const bool virt = bool(G.OnGetDisplText) && G.SortSettings.SortOnVirtualCells;
    G.TStringGrid::SetCells(c, to, virt ? G.Cells(c, from) : G.TStringGrid::Cells(c, from));
    G.TStringGrid::SetObjects(c, to, G.TStringGrid::Objects(c, from));
  }
}

namespace {

// A position that cmp maps to the pivot's copy instead of a row in the range.
constexpr int kPivot = -1;

// The partition sort under every row sort. `pivot(p)` takes the pivot from
// position p, `cmp(a, b)` compares two positions (kPivot: the pivot's copy),
// `swap(a, b)` exchanges two positions.
template <class Pivot, class Cmp, class Swap>
void PartitionSort(int Lo, int Hi, int dir, bool keepEqual, Pivot& pivot, Cmp& cmp, Swap& swap) {
  // The pivot is copied out before any swap, so moving rows cannot change the value being
  // partitioned around.
  pivot((Lo + Hi) / 2);
  int i = Lo, j = Hi;
  // i stops at the first position not ordered before the pivot, j at the last not ordered after
  // it; only a result equal to dir counts as in place. The i < Hi and j > Lo bounds keep both
  // scans inside the range.
  do {
    while (cmp(kPivot, i) == dir && i < Hi) ++i;
    while (cmp(j, kPivot) == dir && j > Lo) --j;
    if (i <= j) {
      // With keepEqual, rows that compare equal stay where they are, at the cost of one more
      // comparison.
      if (i != j && (!keepEqual || cmp(i, j) != 0)) swap(i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  // Both halves recurse, so the depth grows with how uneven the partitions are.
  if (Lo < j) PartitionSort(Lo, j, dir, keepEqual, pivot, cmp, swap);
  if (i < Hi) PartitionSort(i, Hi, dir, keepEqual, pivot, cmp, swap);
}

}  // namespace

// True only without SingleColumn, raw compare or display-text events, hidden rows or nodes.
bool TGridSorter::SortByRowOrder() const {
  // Where a comparison may depend on where a row stands, rows move one by one.
  return !G.SortSettings.SingleColumn && !G.OnRawCompare && !G.OnGetDisplText && !G.OnGetDisplWideText &&
         G.NumHiddenRows() == 0 && G.FNumNodes == 0;
}

// Blankness comes from the displayed text even when stored texts are keyed; the checkbox kind is
// only checked for the automatic style.
TSortKey TGridSorter::SortKeyOfRow(const TGridSortKeys& k, int row, const TSortKey* like) {
  const int c = k.col;
  const bool virt = G.SortSettings.SortOnVirtualCells;
  std::string text = virt ? G.Cells(c, row) : G.GridCells(c, row);
  const bool blank = virt ? text.empty() : G.Cells(c, row).empty();
  bool checkBox = false;
  if (k.style.style == ssAutomatic) {
    const TCellType t = G.GetCellType(c, row);
    checkBox = IsSortedCheckBoxKind(t);
  }
  // A copy of a row reads as the row did: its key needs no second parse.
  if (like && like->made && like->text == text && like->blank == blank && like->checkBox == checkBox)
    return *like;
  return MakeSortKey(std::move(text), blank, checkBox, k.style);
}

void TGridSorter::SortPositions(int Lo, int Hi, int dir, bool keepEqual, TGridSortKeys& keys,
                                const std::function<int(int, int)>& compareRows) {
  // S is the middle one of the three spare rows that WithSpareRows adds below the grid.
  const int S = G.RowCount() - 2;
  // Here every swap moves grid rows at once.
  if (!SortByRowOrder()) {
    auto pivot = [&](int p) { CopyPivotRow(p, S); };
    auto cmp = [&](int a, int b) { return compareRows(a == kPivot ? S : a, b == kPivot ? S : b); };
    auto swap = [&](int a, int b) { G.SortSwapRows(a, b); };
    PartitionSort(Lo, Hi, dir, keepEqual, pivot, cmp, swap);
    return;
  }
  // The same partitions over an order of row numbers; the rows move once at
  // the end, which gives the grid the state the single moves would.
  std::vector<int> order(size_t(Hi - Lo + 1));
  // order[k] is the row number that stands at position Lo + k.
  for (size_t k = 0; k < order.size(); ++k) order[k] = Lo + int(k);
  // The first sort column's texts are read and parsed once, not per comparison.
  const int keyCol = keys.col;
  // The key column is cleared first, so an out-of-range or ignored column, or a style without
  // keys, sorts through compareRows alone.
  keys.col = -1;
  if (keyCol >= 0 && keyCol < G.TotalColCount() && !G.IsIgnoredColumn(keyCol)) {
    const TSortSettings& ss = G.SortSettings;
    // The same style choice as CompareCells, so the keys and CompareCells read a column alike.
    keys.style.style = ss.AutoFormat ? ssAutomatic : (ss.IgnoreCase ? ssAlphaNoCase : ssAlphabetic);
    G.DoGetFormat(keyCol, keys.style.style, keys.style.prefix, keys.style.suffix);
    keys.style.ignoreCase = ss.IgnoreCase;
    if (SortStyleHasKeys(keys.style.style)) {
      keys.col = keyCol;
      keys.keys.resize(order.size());
      for (int r = Lo; r <= Hi; ++r) keys.keys[size_t(r - Lo)] = SortKeyOfRow(keys, r);
    }
  }
  const bool byKeys = keys.col >= 0;
  auto at = [&](int p) { return p == kPivot ? S : order[size_t(p - Lo)]; };
  auto keyAt = [&](int p) -> const TSortKey& { return p == kPivot ? keys.pivot : keys.keys[size_t(p - Lo)]; };
  auto pivot = [&](int p) {
    CopyPivotRow(at(p), S);
    // The copy reads as its source row, so the source position's key is passed for reuse.
    if (byKeys) keys.pivot = SortKeyOfRow(keys, S, &keyAt(p));
  };
  const TSortSettings& ss = G.SortSettings;
  // A key result stands unless it ties under Full with later columns left; compareRows then
  // compares the whole rows again, first column included. The negate flag matches the descending
  // negation of the indexed row comparison.
  auto cmp = [&](int a, int b) {
    int r = 0;
    if (byKeys &&
        CompareSortKeys(keyAt(a), keyAt(b), keys.style, ss.IgnoreBlanks, ss.BlankPos, keys.dir, r) &&
        (r != 0 || !ss.Full || keys.last))
      return keys.negate ? -r : r;
    return compareRows(at(a), at(b));
  };
  auto swap = [&](int a, int b) {
    // The keys are swapped along with the row numbers, so keys stay indexed by position.
    std::swap(order[size_t(a - Lo)], order[size_t(b - Lo)]);
    if (byKeys) std::swap(keys.keys[size_t(a - Lo)], keys.keys[size_t(b - Lo)]);
  };
  PartitionSort(Lo, Hi, dir, keepEqual, pivot, cmp, swap);
  keys.keys.clear();
  // rowAt holds the row now at each position and posOf the position of each row. Positions before
  // p are final, so q is always past p and each swap settles one row.
  std::vector<int> rowAt(order.size()), posOf(order.size());
  for (size_t k = 0; k < order.size(); ++k) rowAt[k] = posOf[k] = Lo + int(k);
  // Order [2,0,1] with Lo 0: p 0 swaps 0 and 2, giving [2,1,0]; p 1 finds row 0 at 2 and swaps 1
  // and 2, giving [2,0,1]; p 2 is already in place.
  for (int p = Lo; p <= Hi; ++p) {
    const int r = order[size_t(p - Lo)], q = posOf[size_t(r - Lo)];
    if (q == p) continue;
    G.SortSwapRows(p, q);
    const int moved = rowAt[size_t(p - Lo)];
    rowAt[size_t(p - Lo)] = r;
    rowAt[size_t(q - Lo)] = moved;
    posOf[size_t(r - Lo)] = p;
    posOf[size_t(moved - Lo)] = q;
  }
}

void TGridSorter::SortRange(int Col, int Lo, int Hi) {
  // Descending becomes a partition direction of -1; the row comparison itself is not negated.
  G.SortDir = G.SortSettings.Direction == sdDescending ? -1 : 1;
  TGridSortKeys keys;
  keys.col = Col;
  keys.dir = G.SortSettings.Direction;
  // No later column can break a tie of the last column.
  keys.last = Col >= G.TotalColCount() - 1;
  SortPositions(Lo, Hi, G.SortDir, true, keys, [&](int a, int b) { return CompareRows(Col, a, b); });
}

void TGridSorter::SortRangeIndexed(int Lo, int Hi) {
  TGridSortKeys keys;
  if (G.SortIndexes.Count() > 0) {
    // Only the first index gives keys; dir stays 1 and negate carries a descending first index.
    // Equal rows may be swapped here, since keepEqual is false.
    const bool asc = G.SortIndexes.SortDirections(0);
    keys.col = G.SortIndexes.SortColumns(0);
    keys.dir = asc ? sdAscending : sdDescending;
    keys.negate = !asc;
    keys.last = G.SortIndexes.Count() == 1;
  }
  SortPositions(Lo, Hi, 1, false, keys, [&](int a, int b) { return CompareRowsIndexed(0, a, b); });
}

void TGridSorter::UnSortRange(int Lo, int Hi) {
  // Sorts ascending by the recorded row indices, moving each row along with its value.
  const int v = G.FUnSortRowXRef[(Lo + Hi) / 2];
  int i = Lo, j = Hi;
  do {
    while (G.FUnSortRowXRef[i] < v && i < Hi) ++i;
    while (v < G.FUnSortRowXRef[j] && j > Lo) --j;
    if (i <= j) {
      // Equal recorded values are not swapped.
      if (i != j && G.FUnSortRowXRef[i] != G.FUnSortRowXRef[j]) {
        G.SortSwapRows(i, j);
        const int x = G.FUnSortRowXRef[i];
        G.FUnSortRowXRef.SetItems(i, G.FUnSortRowXRef[j]);
        G.FUnSortRowXRef.SetItems(j, x);
      }
      ++i;
      --j;
    }
  } while (i <= j);
  if (Lo < j) UnSortRange(Lo, j);
  if (i < Hi) UnSortRange(i, Hi);
}

void TGridSorter::WithSpareRows(bool KeepRow, const std::function<void()>& Body) {
  // Column 0 is saved when NormalCellsOnly is set and fixed columns exist, and it is put back by
  // row number after the sort.
  const bool keepCol0 = G.SortSettings.NormalCellsOnly && G.FixedCols() > 0;
  std::vector<std::string> col0;
  std::vector<void*> obj0;
  if (keepCol0)
    for (int r = 0; r < G.RowCount(); ++r) {
      col0.push_back(G.TStringGrid::Cells(0, r));
      obj0.push_back(G.TStringGrid::Objects(0, r));
    }
  const int top = G.TopRow();
  G.BeginUpdate();
  const bool footer = G.FloatingFooter.Visible;
  G.FloatingFooter.Visible = false;
  const int oldRows = G.RowCount(), oldRow = G.Row();
  // Three cleared rows are added; FNormalRowCount keeps the count of real rows.
  G.SetRowCount(oldRows + 3);
  for (int r = oldRows; r < oldRows + 3; ++r) G.ClearStoreRow(r);
  G.FNormalRowCount = oldRows;
  G.SortRow = oldRow;
  // Whatever leaves the sort, the spare rows go and the grid keeps its rows.
  plat::TScopeGuard restore([&] {
    TExStringGrid& g = G;
    // FNilObjects is set while the spare rows are cleared, so they drop the property objects they
    // share without freeing them.
    g.FNilObjects = true;
    for (int r = oldRows; r < oldRows + 3; ++r) g.ClearStoreRow(r);
    g.FNilObjects = false;
    g.SetRowCount(oldRows);
    if (KeepRow && !g.MouseActions().DisjunctRowSelect()) {
      // The row kept is SortRow when MoveRowOnSort is set, otherwise the old row, and only when it
      // still lies inside the grid.
      const int target = g.Navigation().MoveRowOnSort() ? g.SortRow : oldRow;
      if (target >= 0 && target < g.RowCount()) g.SetRow(target);
    }
    // Column 0 is put back after the row count is restored, so only the original rows get their
    // cells back.
    if (keepCol0)
      for (int r = 0; r < oldRows && r < int(col0.size()); ++r) {
        g.TStringGrid::SetCells(0, r, col0[size_t(r)]);
        g.TStringGrid::SetObjects(0, r, obj0[size_t(r)]);
      }
    if (g.Navigation().KeepScrollOnSort()) g.SetTopRow(top);
    g.FloatingFooter.Visible = footer;
    // EndUpdate pairs with the BeginUpdate above on every way out of Body.
    g.EndUpdate();
  });
  // The guard already exists here, so a comparison that raises still restores the grid.
  Body();
}

void TGridSorter::QSort() {
  if (G.SortSettings.Column < 0) return;
  // The cross-reference is rebuilt whenever its count differs from the row count.
  if (G.FSortRowXRef.Count() != G.RowCount()) G.InitSortXRef();
  G.SortIndexes.Clear();
  // With 10 rows, 2 fixed rows and 1 footer, rows 2 to 8 are sorted.
  const int oldRow = G.Row(), footers = G.FixedFooters(), last = G.RowCount() - 1 - footers;
  WithSpareRows(true, [&] { SortRange(G.SortSettings.Column, G.FixedRows(), last); });
  // The event runs only when the row is not moved with the sort, with the old row and the current
  // one.
  if (G.OnRowChanged && !G.Navigation().MoveRowOnSort()) G.OnRowChanged(&G, oldRow, G.Row());
  G.Invalidate();
}

void TGridSorter::QSortIndexed() {
  if (G.FSortRowXRef.Count() != G.RowCount()) G.InitSortXRef();
  // The cross-reference is rebuilt even when the check then raises.
  if (G.SortIndexes.Count() == 0) throw EGridError("No indexes specified for indexed sort");
  const int last = G.RowCount() - 1 - G.FixedFooters();
  WithSpareRows(true, [&] { SortRangeIndexed(G.FixedRows(), last); });
  G.Invalidate();
}

void TGridSorter::QUnSort() {
  // Without a cross-reference that matches the row count, nothing is un-sorted.
  if (G.FSortRowXRef.Count() != G.RowCount()) return;
  G.FUnSortRowXRef.Clear();
  for (int v : G.FSortRowXRef.Values()) G.FUnSortRowXRef.Add(v);
  WithSpareRows(false, [&] {
    // Positions run over every row from 0, fixed rows included.
    if (G.FUnSortRowXRef.Count() > 0) UnSortRange(0, G.FUnSortRowXRef.Count() - 1);
  });
  G.Invalidate();
}

void TGridSorter::QuickSort(int Col, int Left, int Right) {
  // A range of one row or none sorts nothing and adds no spare rows.
  if (Left < Right) WithSpareRows(false, [&] { SortRange(Col, Left, Right); });
}

void TGridSorter::QuickSortIndexed(int Left, int Right) {
  if (Left < Right) WithSpareRows(false, [&] { SortRangeIndexed(Left, Right); });
}

// Swaps the two rows when they are out of order for the direction, and returns true then. Ignored
// columns are not skipped and Full is not checked: columns are compared from Col on until one
// differs.
bool TGridSorter::SortLine(int Col, int ARow1, int ARow2) {
  const int outOfOrder = G.SortSettings.Direction == sdAscending ? 1 : -1;
  for (int c = Col; c < G.TotalColCount(); ++c) {
    const int r = CompareCells(c, ARow1, ARow2, G.SortSettings.Direction);
    if (r == outOfOrder) {
      G.SortSwapRows(ARow1, ARow2);
      return true;
    }
    if (r != 0) return false;
  }
  return false;
}
