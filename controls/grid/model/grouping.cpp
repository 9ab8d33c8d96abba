/*
 * Helpers for the grid's grouping: a header's count text, a footer calculation chosen from a group
 * method, and a walk over an outline's expanded groups.
 */
#include "controls/grid/model/grouping.h"

#include "controls/grid/model/number_text.h"

const std::string kNoGroupValue = "\xC3\xBF\xC3\xBE";

std::string GroupCountText(const std::string& Text, int Count, const std::string& Format) {
  // Without a format, "Fruit" with 3 rows becomes "Fruit (3)". With a format, the formatted count
  // is appended directly, with no space added.
  if (Format.empty()) return Text + " (" + std::to_string(Count) + ")";
  return Text + FormatFloat(Format, Count);
}

TColumnCalcType GroupFooterCalc(int Method) {
  switch (Method) {
    case gcSum:
      return acSUM;
    case gcAvg:
      return acAVG;
    case gcMin:
      return acMIN;
    case gcMax:
      return acMAX;
    case gcCount:
      return acCOUNT;
    default:
      return acNONE;
  }
}

void ForEachExpandedGroup(const TGroupWalk& Walk, int FixedRows, int RowCount, bool Summary,
                          const std::function<void(const TGroupRange&)>& Visit) {
  int r = FixedRows;
  while (r < RowCount) {
    const int s = Walk.Span(r);
    if (s < 0 || Walk.Contracted(r)) {
      ++r;
      continue;
    }
    // Example: a node at row 5 with span 4 gives rows 6 to 8 (count 3), with result row 5, or 9
    // when Summary is set; the walk then goes on at row 9.
    Visit({Summary ? r + s : r, r + 1, r + s - 1});
    // A span of 0 covers nothing to total; the walk still moves on.
    r += s > 0 ? s : 1;
  }
}
