/*
 * Keeps a grid's sort settings in step with their grid through the Host callbacks. Setters repaint
 * only on a real change, Remove clears the column and index list, and LoadFromString reads back
 * what SaveToString wrote, then asks the grid to sort.
 */
#include "controls/grid/model/sort_settings.h"

#include <stdexcept>

#include "platform/core/text.h"

// Host is not copied, so each copy stays wired to its own grid; nothing is repainted here.
void TSortSettings::Assign(const TSortSettings& s) {
  if (&s == this) return;
  AutoSortForGrouping = s.AutoSortForGrouping;
  AutoColumnMerge = s.AutoColumnMerge;
  Column = s.Column;
  Show = s.Show;
  IndexShow = s.IndexShow;
  IndexColor = s.IndexColor;
  Full = s.Full;
  SingleColumn = s.SingleColumn;
  IgnoreBlanks = s.IgnoreBlanks;
  BlankPos = s.BlankPos;
  AutoFormat = s.AutoFormat;
  Direction = s.Direction;
  UpGlyph = s.UpGlyph;
  DownGlyph = s.DownGlyph;
  IndexUpGlyph = s.IndexUpGlyph;
  IndexDownGlyph = s.IndexDownGlyph;
  IndexSortKey = s.IndexSortKey;
  InitSortDirection = s.InitSortDirection;
  FixedCols = s.FixedCols;
  NormalCellsOnly = s.NormalCellsOnly;
  SortRow = s.SortRow;
  UndoSort = s.UndoSort;
  HeaderColor = s.HeaderColor;
  HeaderColorTo = s.HeaderColorTo;
  HeaderMirrorColor = s.HeaderMirrorColor;
  HeaderMirrorColorTo = s.HeaderMirrorColorTo;
}

void TSortSettings::SetShow(bool v) {
  if (v == Show) return;
  Show = v;
  if (Host.Invalidate) Host.Invalidate();
}

void TSortSettings::SetRow(int v) {
  const int fixed = Host.FixedRows ? Host.FixedRows() : 0;
  // With two fixed rows only 0 and 1 pass; without a FixedRows callback fixed is 0, so any row
  // from 0 up throws.
  if (v >= fixed) throw std::runtime_error("Sort row should be smaller than number of fixed rows");
  SortRow = v;
}

void TSortSettings::SetHeaderPart(TColor& field, TColor v) {
  if (field == v) return;
  field = v;
  const int fixed = Host.FixedRows ? Host.FixedRows() : 0;
  // Only the last fixed row is repainted, and only when the colour really changes.
  if (fixed > 0 && Host.RepaintRow) Host.RepaintRow(fixed - 1);
}

void TSortSettings::Remove() {
  Column = -1;
  if (Host.Indexes) Host.Indexes->Clear();
  const int fixed = Host.FixedRows ? Host.FixedRows() : 0;
  if (fixed > 0 && Host.RepaintRow) Host.RepaintRow(fixed - 1);
}

std::string TSortSettings::SaveToString() const {
  if (IndexShow) return "i;" + (Host.Indexes ? Host.Indexes->SaveToString() : std::string());
  // Descending on column 3 saves as "d3"; the index form saves the index list only.
  return (Direction == sdAscending ? "u" : "d") + IntToStr(Column);
}

void TSortSettings::LoadFromString(const std::string& Value) {
  if (Value.empty()) return;
  // Show is set before the length check, so a one-character text is still showing when it throws.
  SetShow(true);
  if (Value.size() < 2) throw std::runtime_error("Invalid sort settings specifier");
  if (Value.find("i;") != std::string::npos) {
    IndexShow = true;
    // "i;" alone is what an empty index saves to: it loads back without a sort.
    const std::string rest = Value.substr(2);
    if (rest.empty()) return;
    if (Host.Indexes) Host.Indexes->LoadFromString(rest);
    if (Host.QSortIndexed) Host.QSortIndexed();
    return;
  }
  IndexShow = false;
  // Any 'u' means ascending, and the column is read from the second character on: "u3" gives
  // column 3.
  Direction = Value.find('u') != std::string::npos ? sdAscending : sdDescending;
  int col = 0;
  // An unreadable number keeps the old column and skips the sort, though Direction has already
  // changed.
  if (!TryStrToInt(Value.substr(1), col)) return;
  Column = col;
  if (Host.QSort) Host.QSort();
}
