// Filtering: matching rows against the filter conditions and hiding the
// failing ones as one level per application.
#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"

bool TExStringGrid::MatchFilter(int ARow) {
  bool result = MatchFilterRow(Filter, [&](const TFilterData& f) {
    std::string t;
    switch (f.Data) {
      case fcVirtual: t = Cells(f.Column, ARow); break;
      case fcNormal: t = GridCells(f.Column, ARow); break;
      case fcStripHTML: t = StrippedCells(f.Column, ARow); break;
      case fcCalculated: t = GetCalculatedCellText(f.Column, ARow); break;
      case fcRow:
        for (int c = 0; c < ColCount(); ++c) t += Cells(RealColIndex(c), ARow) + "\r\n";
        break;
    }
    if (t.find("|\\") != std::string::npos) t = Utf16ToUtf8(DecodeWideTextOf(t));
    return t;
  });
  if (OnCustomFilter) OnCustomFilter(this, ARow, result);
  return result;
}

void TExStringGrid::FilterRow(int ARow) {
  if (!MatchFilter(ARow)) HideRow(RealRowIndex(ARow));
}

void TExStringGrid::ApplyFilter() {
  FilterFixedRows = FixedRows();
  const int first = FixedRows(), last = RowCount() - FixedFooters() - 1;
  const int n = last - first + 1;
  TIntList hide;
  int examined = 0;
  auto progress = [&] {
    if (OnFilterProgress && n > 0) OnFilterProgress(this, int(std::nearbyint(double(examined) / n * 100)));
  };
  for (int r = first; r <= last; ++r) {
    if (FilterNormalCellsOnly && (IsNode(r) || IsSummary(r))) continue;
    if (!MatchFilter(r)) hide.Add(r);
    ++examined;
    progress();
  }
  HideRowList(hide);
  progress();
}

bool TExStringGrid::RemoveLastFilter() {
  if (FFilterLevel <= 0) return false;
  UnHideRowList();
  --FFilterLevel;
  SetFixedRows(FilterFixedRows);
  if (FSelHidden) UnHideSelection();
  CalcFooter(-1);
  return FFilterLevel > 1;
}

void TExStringGrid::RemoveAllFilters() {
  if (FFilterLevel == 0) {
    Filter.Clear();
    return;
  }
  while (FFilterLevel > 0) RemoveLastFilter();
}

void TExStringGrid::SetFilterActive(bool Value) {
  if (Value != FFilterActive) {
    FFilterActive = Value;
    if (Value) {
      if (Row() >= RowCount() || Col() >= ColCount()) FocusCell(FixedCols(), FixedRows());
      BeginUpdate();
      struct End {
        TExStringGrid& g;
        ~End() { g.EndUpdate(); }
      } end{*this};
      ApplyFilter();
      FSelHidden = false;
    } else {
      UnHideRowList();
      SetFixedRows(FilterFixedRows);
      if (FSelHidden) UnHideSelection();
    }
    SetTopRow(FixedRows());
  }
  CalcFooter(-1);
}

void TExStringGrid::NarrowDown(const std::string& ACondition, int AColumn) {
  FixedRowAlways = true;
  auto build = [&] {
    Filter.Clear();
    TFilterData& f = Filter.Add();
    f.Column = AColumn;
    f.CaseSensitive = false;
    if (AColumn == -1) {
      f.Data = fcRow;
      f.Condition = ACondition;
    } else {
      f.Data = fcNormal;
      f.Condition = "*" + ACondition + "*";
      if (f.Condition.find(' ') != std::string::npos) f.Condition = "\"" + f.Condition + "\"";
    }
  };
  const std::string& last = LastFilter;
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
  LastFilter = ACondition;
}

void TExStringGrid::SetFilterDropDownRow(int Value) {
  if (Value >= FixedRows()) return;
  FilterDropDownRow = Value;
  Invalidate();
}

void TExStringGrid::SetFilterDropDownAuto(bool Value) {
  FilterDropDownAuto = Value;
  Invalidate();
}
