// The header filter drop-down: opening a column's list under its filter
// button and turning a choice into the column's filter conditions.
#include "controls/grid/rows/grid_filter_drop_down.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/drop_list.h"

namespace {
// An entry is a text that is both shown and the condition, or Name=Condition.
void SplitFilterEntry(const std::string& E, std::string& FriendlyName, std::string& Condition) {
  // Splits on the first '='; with no '=', name and condition are both the whole entry. For example
  // "Big=>100" gives name "Big" and condition ">100", and "Oslo" gives "Oslo" for both.
  const size_t eq = E.find('=');
  FriendlyName = eq == std::string::npos ? E : E.substr(0, eq);
  Condition = eq == std::string::npos ? E : E.substr(eq + 1);
}
}  // namespace

// Made hidden and empty; a choice reaches the grid's select step, a cancel
// closes without a choice.
template <class L>
L* TGridFilterDropDown::MakeList(bool Check) {
  // The grid pointer and Check are captured by value, so one template serves both list kinds, and
  // a select is routed to the grid's check-list or drop-list handler.
  TExStringGrid* g = &G;
  L* l = new L(g);
  l->SetBounds(0, 0, 0, 0);
  l->SetVisible(false);
  l->OnSelect = [g, Check](TObject* Sender, int i) {
    if (Check) g->DoFilterCheckListSelect(Sender, i);
    else g->DoFilterDropListSelect(Sender, i);
  };
  // Cancelling clears the open column, so the next click on that column's button is no longer
  // skipped by MouseUp and opens the list again.
  l->OnCancel = [g](TObject*) { g->FFilterCol = -1; };
  return l;
}

TDropList* TGridFilterDropDown::DropList() {
  // Made on the first call only; later calls return the kept pointer.
  if (!FFilterDropList) FFilterDropList = MakeList<TDropList>(false);
  return FFilterDropList;
}

TDropCheckList* TGridFilterDropDown::CheckList() {
  if (!FFilterCheckList) FFilterCheckList = MakeList<TDropCheckList>(true);
  return FFilterCheckList;
}

void TGridFilterDropDown::Hide() {
  // The open column is reset only when some list was actually visible, so a hide with nothing open
  // leaves FFilterCol as it is.
  bool wasOpen = false;
  for (TDropListBase* l :
       {static_cast<TDropListBase*>(FFilterDropList), static_cast<TDropListBase*>(FFilterCheckList)})
    if (l && l->Visible()) {
      l->SetVisible(false);
      wasOpen = true;
    }
  if (wasOpen) G.FFilterCol = -1;
}

bool TGridFilterDropDown::MouseUp(int X, int Y) {
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  // Only a click in the filter row on a column other than the open one can open a list. A click on
  // the open column's button falls through to the hide, so the button toggles.
  if (c >= 0 && r == G.FilterDropDownRow && G.DisplToRealCol(c) != G.FFilterCol) {
    const TRect cr = G.CellRect(c, r);
    // Mirrored columns draw the button at the cell's left side.
    const int x = G.UseRightToLeftAlignment() ? cr.Left + cr.Right - 1 - X : X;
    // The button zone lies strictly between Right-16 and Right-3 and within 19 pixels of the cell
    // top. For example, with a cell from 100 to 200, a mirrored click at 105 maps to 194 and hits.
    // If opening fails, the code falls through and the list is hidden.
    if (x > cr.Right - 16 && x < cr.Right - 3 && Y - cr.Top < 19 && G.OpenFilterDropDown(c)) return true;
  }
  G.HideFilterDropDown();
  return false;
}

bool TGridFilterDropDown::Open(int ACol) {
  const int rc = G.DisplToRealCol(ACol);
  // With no entries, nothing opens and an open list stays. The column is recorded only after the
  // previous list is hidden.
  if (!G.BuildFilterList(rc)) return false;
  G.HideFilterDropDown();
  G.FFilterCol = rc;
  const std::vector<std::string>& entries = G.FFilterList;
  // The names and conditions run parallel to the grid's entries, so index i of each belongs to
  // list item i.
  std::vector<std::string> names(entries.size()), conditions(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) SplitFilterEntry(entries[i], names[i], conditions[i]);

  const TFilterDropDown& look = G.FFilterDropDown;
  TDropListBase* list;
  if (G.FilterDropDownCheck) {
    TDropCheckList* cl = G.FilterCheckList();
    cl->SetItems(names);
    // A condition of a value with a blank is stored in double quotes: the
    // entry's text is compared so as well as its own condition.
    for (int f = 0; f < G.Filter.Count(); ++f) {
      const TFilterData& d = G.Filter.Items(f);
      if (d.Column != rc) continue;
      for (size_t i = 0; i < conditions.size(); ++i) {
        // For example, the name "New York" is also tried as "\"New York\"". Filter items of other
        // columns are skipped, and matches only ever set check marks.
        const std::string cmp = names[i].find(' ') != std::string::npos ? "\"" + names[i] + "\"" : names[i];
        if (conditions[i] == d.Condition || cmp == d.Condition) cl->SetChecked(int(i), true);
      }
    }
    list = cl;
  } else {
    list = G.FilterDropList();
    list->SetItems(names);
    // The drop list preselects its first item, which is the clearing entry when one is configured.
    list->SetItemIndex(0);
  }
  list->SetColor(look.Color);
  list->Font().Assign(look.Font);

  const TRect cell = G.CellRect(ACol, G.FilterDropDownRow);
  int w = look.Width, h = look.Height;
  if (look.AutoSize) {
    // With AutoSize the height fits every item plus both edges, for example 5 items of 16 with
    // kEdge 2 give 84. The width is the widest text plus 8 and the edges, plus one item height for
    // the check boxes in check mode.
    h = int(names.size()) * list->ItemHeight() + 2 * TDropListBase::kEdge;
    TCanvas& cv = list->Canvas();
    cv.Font = list->EffectiveFont();
    int widest = 0;
    for (const std::string& n : names) widest = std::max(widest, cv.TextWidth(n));
    w = widest + 8 + 2 * TDropListBase::kEdge + (G.FilterDropDownCheck ? list->ItemHeight() : 0);
  }
  // Mirrored, the list hangs leftwards from the button at the cell's left side.
  const bool rtl = G.UseRightToLeftAlignment();
  // Unmirrored, the list starts at the button, 16 to the left of the cell's right edge. Mirrored,
  // its right edge lies 16 right of the cell's left edge.
  int left = rtl ? cell.Left + 16 - w : cell.Right - 16;
  if (look.ColumnWidth) {
    w = cell.Right - cell.Left;
    left = cell.Left;
  }
  // A list that would run past the client width is aligned to the cell's right edge. A mirrored
  // list that would start below 0 moves to the cell's left edge. The list sits 16 below the cell
  // top.
  if (left + w > G.ClientWidth()) left = cell.Right - w;
  if (rtl && left < 0) left = cell.Left;
  list->SetBounds(std::max(0, left), cell.Top + 16, w, h);
  list->SetVisible(true);
  // Focus is taken only when the list is actually on screen.
  if (list->Showing()) list->SetFocus();
  return true;
}

void TGridFilterDropDown::DropListSelect(int ItemIndex) {
  // Focus returns to the grid before the choice is applied.
  if (G.Showing()) G.SetFocus();
  if (G.FFilterCol >= 0 && G.FFilterCol < G.AllColCount() && ItemIndex >= 0 &&
      ItemIndex < G.FilterDropList()->Count()) {
    G.BuildFilterList(G.FFilterCol);
    // The list may have changed under the open drop-down.
    if (ItemIndex < int(G.FFilterList.size())) {
      std::string name, condition;
      SplitFilterEntry(G.FFilterList[size_t(ItemIndex)], name, condition);
      // With AutoFilterUpdate the filter is turned off while the conditions change and on again
      // afterwards, so rows are filtered once with the new set.
      if (G.AutoFilterUpdate) G.SetFilterActive(false);
      // Choosing the clearing entry empties the condition, which removes this column's filter.
      if (condition == G.FilterDropDownClear) condition.clear();
      // OnFilterSelect is called before the condition is stored.
      if (G.OnFilterSelect) G.OnFilterSelect(&G, G.FFilterCol, ItemIndex, name, condition);
      if (!condition.empty()) G.Filter.GetColFilter(G.FFilterCol).Condition = condition;
      else G.Filter.RemoveColumnFilter(G.FFilterCol);
      if (G.AutoFilterUpdate) {
        G.FixedRowAlways = true;
        G.SetFilterActive(true);
        // The current row moves to the first normal row unless no normal rows remain.
        if (G.RowCount() != G.FixedRows() && G.RowCount() != 1) G.SetRow(G.FixedRows());
        G.DoFilterDone();
      }
      G.Invalidate();
    }
  }
  // The open column is cleared on every path, including rejected choices.
  G.FFilterCol = -1;
}

void TGridFilterDropDown::CheckListSelect() {
  // Nothing happens unless a column's list is open.
  if (G.FFilterCol < 0 || G.FFilterCol >= G.AllColCount()) return;
  G.BuildFilterList(G.FFilterCol);
  if (G.AutoFilterUpdate) G.SetFilterActive(false);
  // The whole filter is cleared, not only this column's items, and then rebuilt from the checked
  // entries.
  G.Filter.Clear();
  TDropCheckList* cl = G.FilterCheckList();
  for (int i = 0; i < cl->Count() && i < int(G.FFilterList.size()); ++i) {
    if (!cl->Checked(i)) continue;
    std::string name, condition;
    SplitFilterEntry(G.FFilterList[size_t(i)], name, condition);
    // A checked clearing entry is still added, with an empty condition.
    if (condition == G.FilterDropDownClear) condition.clear();
    if (G.OnFilterCheck) G.OnFilterCheck(&G, G.FFilterCol, i, name, condition, cl);
    TFilterData& d = G.Filter.Add();
    // The first added item has no operation and the rest are ORed, so a row passes if it matches
    // any checked value; checking "A" and "C" gives A and then OR C.
    d.Operation = G.Filter.Count() == 1 ? foNONE : foOR;
    d.Condition = condition;
    d.Column = G.FFilterCol;
  }
  // The filter is applied whether or not AutoFilterUpdate is set.
  G.SetFilterActive(true);
  cl->Invalidate();
  G.Invalidate();
}
