// The header filter drop-down: opening a column's list under its filter
// button and turning a choice into the column's filter conditions.
#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/drop_list.h"

namespace {
// An entry is a text that is both shown and the condition, or Name=Condition.
void SplitFilterEntry(const std::string& E, std::string& FriendlyName, std::string& Condition) {
  const size_t eq = E.find('=');
  FriendlyName = eq == std::string::npos ? E : E.substr(0, eq);
  Condition = eq == std::string::npos ? E : E.substr(eq + 1);
}
}  // namespace

// Made hidden and empty; a cancel closes without a choice.
template <class L>
L* TExStringGrid::MakeFilterList(void (TExStringGrid::*Select)(TObject*, int)) {
  L* l = new L(this);
  l->SetBounds(0, 0, 0, 0);
  l->SetVisible(false);
  l->OnSelect = [this, Select](TObject* Sender, int i) { (this->*Select)(Sender, i); };
  l->OnCancel = [this](TObject*) { FFilterCol = -1; };
  return l;
}

TDropList* TExStringGrid::FilterDropList() {
  if (!FFilterDropList) FFilterDropList = MakeFilterList<TDropList>(&TExStringGrid::DoFilterDropListSelect);
  return FFilterDropList;
}

TDropCheckList* TExStringGrid::FilterCheckList() {
  if (!FFilterCheckList) FFilterCheckList = MakeFilterList<TDropCheckList>(&TExStringGrid::DoFilterCheckListSelect);
  return FFilterCheckList;
}

void TExStringGrid::HideFilterDropDown() {
  bool wasOpen = false;
  for (TDropListBase* l : {static_cast<TDropListBase*>(FFilterDropList), static_cast<TDropListBase*>(FFilterCheckList)})
    if (l && l->Visible()) {
      l->SetVisible(false);
      wasOpen = true;
    }
  if (wasOpen) FFilterCol = -1;
}

bool TExStringGrid::FilterDropDownMouseUp(int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c >= 0 && r == FilterDropDownRow && DisplToRealCol(c) != FFilterCol) {
    const TRect cr = CellRect(c, r);
    if (X > cr.Right - 16 && X < cr.Right - 3 && Y - cr.Top < 19 && OpenFilterDropDown(c)) return true;
  }
  HideFilterDropDown();
  return false;
}

bool TExStringGrid::OpenFilterDropDown(int ACol) {
  const int rc = DisplToRealCol(ACol);
  if (!BuildFilterList(rc)) return false;
  HideFilterDropDown();
  FFilterCol = rc;
  std::vector<std::string> names(FFilterList.size()), conditions(FFilterList.size());
  for (size_t i = 0; i < FFilterList.size(); ++i) SplitFilterEntry(FFilterList[i], names[i], conditions[i]);

  TDropListBase* list;
  if (FilterDropDownCheck) {
    TDropCheckList* cl = FilterCheckList();
    cl->SetItems(names);
    for (int f = 0; f < Filter.Count(); ++f) {
      const TFilterData& d = Filter.Items(f);
      if (d.Column != rc) continue;
      for (size_t i = 0; i < conditions.size(); ++i)
        if (conditions[i] == d.Condition) cl->SetChecked(int(i), true);
    }
    list = cl;
  } else {
    list = FilterDropList();
    list->SetItems(names);
    list->SetItemIndex(0);
  }
  list->SetColor(FFilterDropDown.Color);
  list->Font().Assign(FFilterDropDown.Font);

  const TRect cell = CellRect(ACol, FilterDropDownRow);
  int w = FFilterDropDown.Width, h = FFilterDropDown.Height;
  if (FFilterDropDown.AutoSize) {
    h = int(names.size()) * list->ItemHeight() + 2 * TDropListBase::kEdge;
    TCanvas& cv = list->Canvas();
    cv.Font = list->EffectiveFont();
    int widest = 0;
    for (const std::string& n : names) widest = std::max(widest, cv.TextWidth(n));
    w = widest + 8 + 2 * TDropListBase::kEdge + (FilterDropDownCheck ? list->ItemHeight() : 0);
  }
  int left = cell.Right - 16;
  if (FFilterDropDown.ColumnWidth) {
    w = cell.Right - cell.Left;
    left = cell.Left;
  }
  if (left + w > ClientWidth()) left = cell.Right - w;
  list->SetBounds(std::max(0, left), cell.Top + 16, w, h);
  list->SetVisible(true);
  if (list->Showing()) list->SetFocus();
  return true;
}

void TExStringGrid::DoFilterDropListSelect(TObject*, int ItemIndex) {
  if (Showing()) SetFocus();
  if (FFilterCol >= 0 && FFilterCol < AllColCount() && ItemIndex >= 0 && ItemIndex < FilterDropList()->Count()) {
    BuildFilterList(FFilterCol);
    // The list may have changed under the open drop-down.
    if (ItemIndex < int(FFilterList.size())) {
      std::string name, condition;
      SplitFilterEntry(FFilterList[size_t(ItemIndex)], name, condition);
      if (AutoFilterUpdate) SetFilterActive(false);
      if (condition == FilterDropDownClear) condition.clear();
      if (OnFilterSelect) OnFilterSelect(this, FFilterCol, ItemIndex, name, condition);
      if (!condition.empty()) Filter.GetColFilter(FFilterCol).Condition = condition;
      else Filter.RemoveColumnFilter(FFilterCol);
      if (AutoFilterUpdate) {
        FixedRowAlways = true;
        SetFilterActive(true);
        if (RowCount() != FixedRows() && RowCount() != 1) SetRow(FixedRows());
        DoFilterDone();
      }
      Invalidate();
    }
  }
  FFilterCol = -1;
}

void TExStringGrid::DoFilterCheckListSelect(TObject*, int) {
  if (FFilterCol < 0 || FFilterCol >= AllColCount()) return;
  BuildFilterList(FFilterCol);
  if (AutoFilterUpdate) SetFilterActive(false);
  Filter.Clear();
  TDropCheckList* cl = FilterCheckList();
  for (int i = 0; i < cl->Count() && i < int(FFilterList.size()); ++i) {
    if (!cl->Checked(i)) continue;
    std::string name, condition;
    SplitFilterEntry(FFilterList[size_t(i)], name, condition);
    if (condition == FilterDropDownClear) condition.clear();
    if (OnFilterCheck) OnFilterCheck(this, FFilterCol, i, name, condition, cl);
    TFilterData& d = Filter.Add();
    d.Operation = Filter.Count() == 1 ? foNONE : foOR;
    d.Condition = condition;
    d.Column = FFilterCol;
  }
  SetFilterActive(true);
  cl->Invalidate();
  Invalidate();
}
