// The filter drop-down's list of values.
#include "controls/grid/rows/grid_filter_list.h"

#include <set>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"

bool TGridFilterList::Build(int ACol) {
  auto& list = G.FFilterList;
  list.clear();
  // Values are gathered only when automatic lists are on, and for fixed columns only with
  // FilterAllColumns; otherwise the list starts empty and only OnGetColumnFilter can fill it.
  if (G.FilterDropDownAuto && (ACol >= G.FixedCols() || G.FilterAllColumns)) {
    std::set<std::string> sorted;
    auto add = [&](std::string v) {
      // For example "New York" becomes New York="New York". The set sorts the entries and drops
      // duplicates.
      if (v.find(' ') != std::string::npos) v = v + "=\"" + v + "\"";
      sorted.insert(v);
    };
    // Footer rows are left out.
    for (int r = G.FixedRows(); r < G.RowCount() - G.FFixedFooters; ++r) add(Trim(G.GetCellEx(ACol, r)));
    if (!G.FilterIncremental)
      for (const auto& item : G.FHiddenRows.Items())
        if (ACol < int(item->FItems.size())) add(item->FItems[size_t(ACol)].first);
    list.assign(sorted.begin(), sorted.end());
    if (!G.FilterDropDownClear.empty()) list.insert(list.begin(), G.FilterDropDownClear);
  }
  if (G.OnGetColumnFilter) G.OnGetColumnFilter(&G, ACol, list);
  return !list.empty();
}

bool TGridFilterList::HasEntries(int ACol) {
  // Build overwrites the grid's list, so that list is saved and put back.
  std::vector<std::string> kept = G.FFilterList;
  const bool has = G.BuildFilterList(ACol);
  G.FFilterList = std::move(kept);
  return has;
}
