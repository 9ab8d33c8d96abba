// The combo editor's item list.
#include "controls/grid/cell_editing/grid_combo_items.h"

#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"

namespace {
// Both sides go through AnsiUpperCase, so "abc" finds "ABC"; the first match in list order wins,
// and -1 comes back when none matches, including for an empty list.
int FindComboItem(const std::vector<std::string>& items, const std::string& s) {
  const std::string u = AnsiUpperCase(s);
  for (size_t i = 0; i < items.size(); ++i)
    if (AnsiUpperCase(items[i]) == u) return int(i);
  return -1;
}
}  // namespace

void TGridComboItems::AddObject(const std::string& S, TObject* AObject) {
  G.AddComboString(S);
  // One list of objects beside the items: the one the combo change reports from.
  G.EditCycle().ComboObjects.back() = AObject;
}

bool TGridComboItems::Remove(const std::string& S) {
  auto& items = G.EditCycle().ComboItems;
  auto& objects = G.EditCycle().ComboObjects;
  const int i = FindComboItem(items, S);
  if (i < 0) return false;
  items.erase(items.begin() + i);
  // The object list can be shorter than the item list, so an object is erased only when one sits
  // at the same place as the removed item.
  if (i < int(objects.size())) objects.erase(objects.begin() + i);
  return true;
}

int TGridComboItems::Index(int ACol, int ARow) {
  // DoGetEditorProp runs first, so the edit cycle's combo items are the ones for this cell before
  // the cell text is searched in them.
  G.DoGetEditorProp(ACol, ARow, nullptr);
  return FindComboItem(G.EditCycle().ComboItems, G.Cells(ACol, ARow));
}

void TGridComboItems::SetIndex(int ACol, int ARow, int Index) {
  G.DoGetEditorProp(ACol, ARow, nullptr);
  // at() throws for an Index outside the list, including -1 from Index().
  G.SetCells(ACol, ARow, G.EditCycle().ComboItems.at(size_t(Index)));
}
