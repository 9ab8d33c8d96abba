// Column order in the INI store and the column states' text form.
#include "controls/grid/structure/grid_column_states.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/column_states.h"
#include "controls/grid/model/grid_ini.h"
#include "platform/core/text.h"

bool TGridColumnStates::SaveColPositions() {
  const auto& cs = G.ColumnSize();
  // Only an INI store with both a key and a section takes the order; otherwise false.
  if (cs.Key().empty() || cs.Section().empty() || cs.Location() != clIniFile) return false;
  TGridIniFile ini;
  // The existing file is read first, so the other entries are written back with it.
  ini.Load(cs.Key());
  for (int n = 0; n < G.FColumnOrder.Count(); ++n)
    ini.Write(cs.Section(), "Pos" + IntToStr(n), IntToStr(G.FColumnOrder[n]));
  return ini.Save(cs.Key());
}

void TGridColumnStates::ApplyColumnOrder(const std::vector<int>& stored) {
  TIntList& order = G.FColumnOrder;
  // Hidden columns are counted too, since the order covers all columns.
  const int m = G.ColCount() + G.NumHiddenColumns();
  const std::vector<int> inverse = InvertColumnOrder(stored, m);
  order.Clear();
  std::vector<int> hidden;
  // Hidden columns are noted before all are shown, so the reorder runs over every column; they are
  // hidden again afterwards.
  for (int c = 0; c < m; ++c)
    if (G.IsHiddenColumn(c)) hidden.push_back(c);
  for (int v : inverse) order.Add(v);
  G.UnHideColumnsAll();
  if (order.Count() > 0) G.ResetColumnOrder();
  for (int c : hidden) G.HideColumn(c);
  order.Clear();
  for (int v : stored) order.Add(v);
}

void TGridColumnStates::LoadColPositions() {
  const auto& cs = G.ColumnSize();
  if (cs.Key().empty() || cs.Section().empty() || cs.Location() != clIniFile) return;
  TGridIniFile ini;
  if (!ini.LoadForUpdate(cs.Key())) return;
  auto pos = [&](int n) {
    std::string v;
    // A missing or non-numeric entry reads as -1.
    return ini.Read(cs.Section(), "Pos" + IntToStr(n), v) ? StrToIntDef(Trim(v), -1) : -1;
  };
  // Nothing changes unless Pos0 exists; missing entries are skipped, so later entries move down in
  // the list.
  if (pos(0) != -1) {
    std::vector<int> stored;
    const int m = G.ColCount() + G.NumHiddenColumns();
    for (int n = 0; n < m; ++n)
      if (pos(n) != -1) stored.push_back(pos(n));
    ApplyColumnOrder(stored);
  }
  ini.Save(cs.Key());
}

std::string TGridColumnStates::ColumnStatesToString() {
  TColumnStates s;
  s.Count = G.ColCount() + G.NumHiddenColumns();
  for (int n = 0; n < s.Count; ++n)
    s.Widths.push_back(n < G.ColCount() ? G.ColWidths(n) : G.DefaultColWidth());
  for (int v : G.FColumnOrder.Values()) s.Order.push_back(v);
  // Without an order list, the text holds the order 0, 1, 2 and so on.
  if (s.Order.empty())
    for (int n = 0; n < s.Count; ++n) s.Order.push_back(n);
  for (int n = 0; n < s.Count; ++n) s.Visible.push_back(!G.IsHiddenColumn(n));
  return ColumnStatesText(s);
}

void TGridColumnStates::StringToColumnStates(const std::string& Value) {
  // A text without '#' leaves the grid as it is.
  if (Value.find('#') == std::string::npos) return;
  G.FColumnOrder.Clear();
  G.UnHideColumnsAll();
  TColumnStates s;
  ParseColumnStates(Value, s);
  G.SetColCount(s.Count);
  std::vector<int> stored;
  for (size_t i = 0; i < s.Order.size() && int(i) < G.ColCount(); ++i)
    if (s.Order[i] != -1) stored.push_back(s.Order[i]);
  if (!stored.empty()) ApplyColumnOrder(stored);
  for (int c = std::min(G.ColCount(), int(s.Visible.size())) - 1; c >= 0; --c)
    if (!s.Visible[size_t(c)]) G.HideColumn(c);
  auto& cs = G.ColumnSize();
  const bool stretch = cs.Stretch();
  // Stretch is off while the widths are set; the default width is taken from the stretch column,
  // or from the last column when it is -1.
  if (stretch) {
    cs.SetStretch(false);
    const int sc = cs.StretchColumn() == -1 ? G.ColCount() - 1 : cs.StretchColumn();
    G.SetDefaultColWidth(G.ColWidths(sc));
  }
  for (int n = 0; n < G.ColCount() && n < int(s.Widths.size()); ++n) G.SetColWidths(n, s.Widths[size_t(n)]);
  if (stretch) cs.SetStretch(true);
}
