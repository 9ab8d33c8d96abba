// Filtering: matching rows against the filter conditions and hiding the
// failing ones as one level per application.
#include "controls/grid/rows/grid_filter_run.h"

#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "platform/core/scope_guard.h"

bool TGridFilterRun::RowMatches(int ARow) {
  // Each item's text comes from the source its Data picks. fcRow joins every displayed column's
  // text with CRLF, so one condition can match anywhere in the row.
  bool result = MatchFilterRow(G.Filter, [&](const TFilterData& f) {
    std::string t;
    switch (f.Data) {
      case fcVirtual: t = G.Cells(f.Column, ARow); break;
      case fcNormal: t = G.GridCells(f.Column, ARow); break;
      case fcStripHTML: t = G.StrippedCells(f.Column, ARow); break;
      case fcCalculated: t = G.GetCalculatedCellText(f.Column, ARow); break;
      case fcRow:
        for (int c = 0; c < G.ColCount(); ++c) t += G.Cells(G.RealColIndex(c), ARow) + "\r\n";
        break;
    }
    // Text containing "|\\" anywhere goes through DecodeWideText and is converted to UTF-8 before
    // matching.
    if (t.find("|\\") != std::string::npos) t = Utf16ToUtf8(DecodeWideText(t));
    return t;
  });
  // OnCustomFilter receives the computed result and may override it.
  if (G.OnCustomFilter) G.OnCustomFilter(&G, ARow, result);
  return result;
}

void TGridFilterRun::ApplyFilter() {
  // The fixed row count is remembered so that removing a level can restore it.
  G.FilterFixedRows = G.FixedRows();
  const int first = G.FixedRows(), last = G.RowCount() - G.FixedFooters() - 1;
  const int n = last - first + 1;
  TIntList hide;
  int examined = 0;
  auto progress = [&] {
    // Progress is the rounded percent of normal rows examined, for example 30 of 200 gives 15; the
    // n > 0 test avoids dividing by zero.
    if (G.OnFilterProgress && n > 0) G.OnFilterProgress(&G, int(std::nearbyint(double(examined) / n * 100)));
  };
  for (int r = first; r <= last; ++r) {
    // Nodes and summary rows are skipped, so they stay shown and are not counted as examined.
    if (G.FilterNormalCellsOnly && (G.IsNode(r) || G.IsSummary(r))) continue;
    if (!G.MatchFilter(r)) hide.Add(r);
    ++examined;
    progress();
  }
  // All failing rows are hidden in one call, which forms one filter level.
  G.HideRowList(hide);
  progress();
}

bool TGridFilterRun::RemoveLastFilter() {
  // Returns false when no level exists. Otherwise it undoes one level and returns true only if
  // more than one level is still left.
  if (G.FilterLevel() <= 0) return false;
  G.UnHideRowList();
  G.SetFilterLevel(G.FilterLevel() - 1);
  G.SetFixedRows(G.FilterFixedRows);
  if (H.FilterRunSelectionHidden()) G.UnHideSelection();
  G.CalcFooter(-1);
  return G.FilterLevel() > 1;
}

void TGridFilterRun::RemoveAllFilters() {
  // With no level applied, only the conditions are dropped. Otherwise the levels are peeled off
  // one by one and the conditions kept.
  if (G.FilterLevel() == 0) {
    G.Filter.Clear();
    return;
  }
  while (G.FilterLevel() > 0) RemoveLastFilter();
}

void TGridFilterRun::SetFilterActive(bool Value) {
  // Only a change re-applies or restores the rows; the footer is recalculated in either case.
  if (Value != FFilterActive) {
    FFilterActive = Value;
    if (Value) {
      // A current cell that lies off the grid is moved to the first normal cell before rows are
      // hidden.
      if (G.Row() >= G.RowCount() || G.Col() >= G.ColCount()) G.FocusCell(G.FixedCols(), G.FixedRows());
      G.BeginUpdate();
      // The guard ends the update even if ApplyFilter throws.
      plat::TScopeGuard end([this] { G.EndUpdate(); });
      ApplyFilter();
      H.FilterRunForgetHiddenSelection();
    } else {
      G.UnHideRowList();
      G.SetFixedRows(G.FilterFixedRows);
      if (H.FilterRunSelectionHidden()) G.UnHideSelection();
    }
    G.SetTopRow(G.FixedRows());
  }
  G.CalcFooter(-1);
}

void TGridFilterRun::NarrowDown(const std::string& ACondition, int AColumn) {
  G.FixedRowAlways = true;
  auto build = [&] {
    G.Filter.Clear();
    TFilterData& f = G.Filter.Add();
    f.Column = AColumn;
    f.CaseSensitive = false;
    if (AColumn == -1) {
      f.Data = fcRow;
      f.Condition = ACondition;
    } else {
      f.Data = fcNormal;
      // The text is wrapped in wildcards and quoted when it holds a blank, for example "a b"
      // becomes "\"*a b*\"".
      f.Condition = "*" + ACondition + "*";
      if (f.Condition.find(' ') != std::string::npos) f.Condition = "\"" + f.Condition + "\"";
    }
  };
  const std::string& last = G.LastFilter;
  // One character added to the last text filters the current level again as a new level. One
  // character removed drops the top level. Anything else starts over; for example, after "ab",
  // "abc" adds a level, "a" removes one and "xy" rebuilds.
  if (!last.empty() && ACondition.size() == last.size() + 1 && ACondition.rfind(last, 0) == 0) {
    build();
    ApplyFilter();
  } else if (!ACondition.empty() && last.size() == ACondition.size() + 1 && last.rfind(ACondition, 0) == 0) {
    RemoveLastFilter();
  } else {
    RemoveAllFilters();
    if (!ACondition.empty()) {
      build();
      ApplyFilter();
    }
  }
  // An empty text ends every filter level; rows hidden by other means stay.
  G.LastFilter = ACondition;
}
