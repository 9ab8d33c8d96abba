#pragma once
// Grouping of a grid's rows by the values of one column (its settings are
// TGrouping among the grid's settings): the group count a header shows, the
// per-group statistics and the check boxes of a group. The grid itself
// inserts the header and summary rows.
#include <functional>
#include <string>

#include "controls/grid/model/grid_settings.h"

// Stands for "no previous value" while the rows are walked: two characters
// no cell text of a group column starts a run with.
extern const std::string kNoGroupValue;

// A header's text with the number of rows of its group appended: " (n)", or
// Format applied to n when there is one.
std::string GroupCountText(const std::string& Text, int Count, const std::string& Format);

// The per-group statistics by their number (1 sum, 2 average, 3 minimum,
// 4 maximum, 5 count, 6 custom, 7 distinct values, 8 standard deviation).
enum TGroupCalcMethod {
  gcSum = 1,
  gcAvg = 2,
  gcMin = 3,
  gcMax = 4,
  gcCount = 5,
  gcCustom = 6,
  gcDistinct = 7,
  gcStdDev = 8
};

// What a check box toggle notes of its row before the change, so that a
// node's box and its rows' boxes can follow each other afterwards.
struct TGroupCheckNote {
  bool Node = false;
  int Span = 0;
  bool Contracted = false;
  int Parent = -1;
  int ParentSpan = 0;
};

// The footer calculation matching a method; acNONE for those that leave the
// footer alone.
TColumnCalcType GroupFooterCalc(int Method);

// One group of an outline: the result row (header, or its summary row) and
// the rows it holds.
struct TGroupRange {
  int ResultRow = 0;
  int FromRow = 0;
  int ToRow = 0;
  int Count() const { return ToRow - FromRow + 1; }
};

// The expanded groups of rows FixedRows .. RowCount - 1, found through the
// node queries handed in (span of a node row, -1 for other rows; whether it
// is contracted). Contracted groups and rows without node are passed.
struct TGroupWalk {
  std::function<int(int)> Span;
  std::function<bool(int)> Contracted;
};
void ForEachExpandedGroup(const TGroupWalk& Walk, int FixedRows, int RowCount, bool Summary,
                          const std::function<void(const TGroupRange&)>& Visit);
