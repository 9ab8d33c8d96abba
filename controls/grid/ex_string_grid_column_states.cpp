// Column order in the INI store and the column states' text form.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/column_states.h"
#include "controls/grid/model/grid_ini.h"
#include "platform/core/text.h"

bool TExStringGrid::SaveColPositions() {
  if (FColumnSize->Key().empty() || FColumnSize->Section().empty() || FColumnSize->Location() != clIniFile)
    return false;
  TGridIniFile ini;
  ini.Load(FColumnSize->Key());
  for (int n = 0; n < FColumnOrder.Count(); ++n)
    ini.Write(FColumnSize->Section(), "Pos" + IntToStr(n), IntToStr(FColumnOrder[n]));
  return ini.Save(FColumnSize->Key());
}

// Moves the columns so that the order list's columns stand where it says,
// keeping hidden columns hidden; the list holds `stored` afterwards.
static void applyColumnOrder(TExStringGrid& g, TIntList& order, const std::vector<int>& stored) {
  const int m = g.ColCount() + g.NumHiddenColumns();
  const std::vector<int> inverse = InvertColumnOrder(stored, m);
  order.Clear();
  std::vector<int> hidden;
  for (int c = 0; c < m; ++c)
    if (g.IsHiddenColumn(c)) hidden.push_back(c);
  for (int v : inverse) order.Add(v);
  g.UnHideColumnsAll();
  if (order.Count() > 0) g.ResetColumnOrder();
  for (int c : hidden) g.HideColumn(c);
  order.Clear();
  for (int v : stored) order.Add(v);
}

void TExStringGrid::LoadColPositions() {
  if (FColumnSize->Key().empty() || FColumnSize->Section().empty() || FColumnSize->Location() != clIniFile) return;
  TGridIniFile ini;
  ini.Load(FColumnSize->Key());
  auto pos = [&](int n) {
    std::string v;
    return ini.Read(FColumnSize->Section(), "Pos" + IntToStr(n), v) ? StrToIntDef(Trim(v), -1) : -1;
  };
  if (pos(0) != -1) {
    std::vector<int> stored;
    const int m = ColCount() + NumHiddenColumns();
    for (int n = 0; n < m; ++n)
      if (pos(n) != -1) stored.push_back(pos(n));
    applyColumnOrder(*this, FColumnOrder, stored);
  }
  ini.Save(FColumnSize->Key());
}

std::string TExStringGrid::ColumnStatesToString() {
  TColumnStates s;
  s.Count = ColCount() + NumHiddenColumns();
  for (int n = 0; n < s.Count; ++n) s.Widths.push_back(n < ColCount() ? ColWidths(n) : DefaultColWidth());
  for (int v : FColumnOrder.Values()) s.Order.push_back(v);
  if (s.Order.empty())
    for (int n = 0; n < s.Count; ++n) s.Order.push_back(n);
  for (int n = 0; n < s.Count; ++n) s.Visible.push_back(!IsHiddenColumn(n));
  return ColumnStatesText(s);
}

void TExStringGrid::StringToColumnStates(const std::string& Value) {
  if (Value.find('#') == std::string::npos) return;
  FColumnOrder.Clear();
  UnHideColumnsAll();
  TColumnStates s;
  ParseColumnStates(Value, s);
  SetColCount(s.Count);
  std::vector<int> stored;
  for (size_t i = 0; i < s.Order.size() && int(i) < ColCount(); ++i)
    if (s.Order[i] != -1) stored.push_back(s.Order[i]);
  if (!stored.empty()) applyColumnOrder(*this, FColumnOrder, stored);
  for (int c = std::min(ColCount(), int(s.Visible.size())) - 1; c >= 0; --c)
    if (!s.Visible[size_t(c)]) HideColumn(c);
  const bool stretch = FColumnSize->Stretch();
  if (stretch) {
    FColumnSize->SetStretch(false);
    const int sc = FColumnSize->StretchColumn() == -1 ? ColCount() - 1 : FColumnSize->StretchColumn();
    SetDefaultColWidth(ColWidths(sc));
  }
  for (int n = 0; n < ColCount() && n < int(s.Widths.size()); ++n) SetColWidths(n, s.Widths[size_t(n)]);
  if (stretch) FColumnSize->SetStretch(true);
}
