// Grouping: a header row (an outline node) before every run of equal values
// of one column, which then leaves the grid; summary rows, a second level,
// per-group statistics and the sort inside the groups.
#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/grouping.h"

namespace {

// Ends a group operation on every path: the update bracket and the flag.
class TGroupingScope {
 public:
  TGroupingScope(TExStringGrid& g, bool& flag) : G(g), Flag(flag) {
    G.BeginUpdate();
    Flag = true;
  }
  ~TGroupingScope() {
    Flag = false;
    G.EndUpdate();
  }
  TGroupingScope(const TGroupingScope&) = delete;
  TGroupingScope& operator=(const TGroupingScope&) = delete;

 private:
  TExStringGrid& G;
  bool& Flag;
};

}  // namespace

// ---- looks of header and summary rows ----

void TExStringGrid::HeaderLook(int ARow) {
  const TGrouping& g = *FGrouping;
  if (g.HeaderColor() != clNone) SetRowColor(ARow, g.HeaderColor());
  if (g.HeaderColorTo() != clNone) SetRowColorTo(ARow, g.HeaderColorTo());
  if (g.HeaderTextColor() != clNone) SetRowFontColor(ARow, g.HeaderTextColor());
}

void TExStringGrid::SummaryLook(int ARow) {
  const TGrouping& g = *FGrouping;
  if (g.SummaryColor() != clNone) SetRowColor(ARow, g.SummaryColor());
  if (g.SummaryColorTo() != clNone) SetRowColorTo(ARow, g.SummaryColorTo());
  if (g.SummaryTextColor() != clNone) SetRowFontColor(ARow, g.SummaryTextColor());
}

void TExStringGrid::ResetGroupRowLook(int ARow, TColor From, TColor To) {
  if (From != clNone) SetRowColor(ARow, clNone);
  if (To != clNone) SetRowColorTo(ARow, clNone);
}

// A merged range from column From to the last column, with the colours on
// its base cell.
static void MergeGroupRow(TExStringGrid& g, int From, int ARow, TColor Color, TColor ColorTo, TColor Text) {
  g.MergeCells(From, ARow, g.ColCount() - From, 1);
  if (Color != clNone) g.SetColors(From, ARow, Color);
  if (ColorTo != clNone) g.SetColorsTo(From, ARow, ColorTo);
  if (Text != clNone) g.SetFontColors(From, ARow, Text);
}

void TExStringGrid::SaveGroupColumn(int Colindex) {
  GroupColumn = Colindex;
  FGroupWidth = ColWidths(Colindex);
  if (FixedRows() > 0) FGroupCaption = GridCells(Colindex, 0);
  if (FixedFooters() > 0) FGroupFooter = GridCells(Colindex, RowCount() - 1);
}

// ---- grouping ----

void TExStringGrid::Group(int Colindex) {
  if (Colindex < FixedCols()) return;
  if (GroupColumn != -1) UnGroup();
  // Footers are no rows to group: without a normal row nothing changes.
  if (RowCount() - FixedFooters() <= FixedRows()) return;
  const TGrouping& gs = *FGrouping;
  {
    TGroupingScope scope(*this, FIsGrouping);
    SaveGroupColumn(Colindex);
    const int hc = Colindex == 1 ? 2 : 1;
    if (SortSettings.AutoSortForGrouping) {
      SortSettings.Column = Colindex;
      QSort();
    }
    // Rows hidden before grouping keep their real places: nodes are made
    // through real indices.
    auto addNode = [this](int displ, int span) { AddNode(DisplToRealRow(displ), span); };
    auto summaryAt = [this, &gs](int r) {
      InsertRows(r, 1, true);
      MarkSummaryRow(DisplToRealRow(r));
      if (!gs.MergeSummary()) SummaryLook(r);
    };
    std::string prev = kNoGroupValue;
    int h = -1, r = FixedRows();
    while (r <= RowCount() - 1 - FixedFooters()) {
      const std::string v = GridCells(Colindex, r);
      if (v != prev) {
        if (h != -1) {
          // The summary of the group before h's goes in front of h's header.
          if (h > FixedRows() && gs.Summary()) {
            summaryAt(h);
            ++h;
            ++r;
          }
          addNode(h, r - h);
        }
        InsertRows(r, 1, true);
        SetCells(hc, r, v);
        if (!gs.MergeHeader()) HeaderLook(r);
        h = r;
        ++r;
      }
      prev = GridCells(Colindex, r);
      ++r;
    }
    if (h > FixedRows() && gs.Summary()) {
      summaryAt(h);
      ++h;
      ++r;
    }
    addNode(h, r - h);
    if (!gs.MergeHeader()) HeaderLook(h);
    if (gs.Summary()) summaryAt(r);
    RemoveCols(Colindex, 1);
    const bool mergeSummary = gs.MergeSummary() && gs.Summary();
    if (gs.MergeHeader() || mergeSummary)
      for (int b = FixedRows(); b < RowCount(); ++b) {
        if (IsNode(b) && gs.MergeHeader())
          MergeGroupRow(*this, 1, b, gs.HeaderColor(), gs.HeaderColorTo(), gs.HeaderTextColor());
        // A summary row stands before the next header or at the end.
        if ((IsNode(b + 1) || b == RowCount() - 1) && mergeSummary)
          MergeGroupRow(*this, 1, b, gs.SummaryColor(), gs.SummaryColorTo(), gs.SummaryTextColor());
      }
    if (FCellNode->ExpandOne())
      for (int b = FixedRows(); b < RowCount(); ++b)
        if (IsNode(b)) {
          ExpandNode(DisplToRealRow(b));
          break;
        }
    if (Col() >= ColCount() || Row() >= RowCount() || Col() < 0 || Row() < 0)
      FocusCell(FixedCols(), FixedRows());
    if (RowCount() > FixedRows()) SetRow(FixedRows());
  }
  // The search panel lays itself out anew over the changed rows.
  if (FSearchFooter->Visible()) Invalidate();
}

void TExStringGrid::UnGroup() {
  if (GroupColumn <= 0) return;
  const TGrouping& gs = *FGrouping;
  const bool expandOne = FCellNode->ExpandOne();
  FCellNode->SetExpandOne(false);
  ExpandAll();
  const int hc = GroupColumn == 1 ? 2 : 1;
  InsertCols(GroupColumn, 1);
  SetColWidths(GroupColumn, FGroupWidth);
  if (FixedRows() > 0) SetCells(GroupColumn, 0, FGroupCaption);
  if (FixedFooters() > 0) SetCells(GroupColumn, RowCount() - 1, FGroupFooter);
  {
    TGroupingScope scope(*this, FIsGrouping);
    auto dropRow = [this](int r) {
      ClearRect(0, r, ColCount() - 1, r);
      DeleteRowsCore(r, 1, false);
    };
    std::string v;
    int r = FixedRows();
    while (r <= RowCount() - 1 - FixedFooters()) {
      if (IsNode(r)) {
        if (gs.Summary()) {
          const int s = r + GetNodeSpan(r);
          if (IsSummary(s)) {
            if (gs.MergeSummary()) SplitCells(1, s);
            else ResetGroupRowLook(s, gs.SummaryColor(), gs.SummaryColorTo());
            dropRow(s);
          }
        }
        v = GridCells(hc, r);
        RemoveNode(DisplToRealRow(r));
        DropCellProperties(0, r);
        if (gs.MergeHeader()) SplitCells(1, r);
        else ResetGroupRowLook(r, gs.HeaderColor(), gs.HeaderColorTo());
        dropRow(r);
      } else {
        SetCells(GroupColumn, r, v);
        ++r;
      }
    }
    GroupColumn = -1;
  }
  FCellNode->SetExpandOne(expandOne);
  Invalidate();
}

void TExStringGrid::SetGroupColumn(int Value) {
  if (Value == -1) UnGroup();
  else if (Value > 0) Group(Value);
}

void TExStringGrid::SubGroup(int Colindex) {
  if (Colindex < FixedCols()) return;
  const TGrouping& gs = *FGrouping;
  BeginUpdate();
  struct End {
    TExStringGrid& g;
    ~End() { g.EndUpdate(); }
  } end{*this};
  SaveGroupColumn(Colindex);
  const int a = Colindex + 1;
  auto groupRow = [this](int r) { return IsNode(r) || IsSummary(r); };
  auto subHeaderLook = [&](int r) {
    if (gs.MergeHeader())
      MergeGroupRow(*this, a, r, gs.HeaderColor(), gs.HeaderColorTo(), gs.HeaderTextColor());
    else HeaderLook(r);
  };
  auto closeSubGroup = [&](int h, int r) {
    AddNode(DisplToRealRow(h), r - h);
    NodeGraphic(h)->CellVar = Colindex;
  };
  std::string prev = kNoGroupValue;
  int h = -1, r = FixedRows() + 1;
  while (r < RowCount() - FixedFooters()) {
    const std::string v = Cells(Colindex, r);
    if (v != prev || groupRow(r)) {
      if (h != -1 && !groupRow(h)) closeSubGroup(h, r);
      if (!groupRow(r)) {
        InsertChildRow(DisplToRealRow(r), 0);
        SetCells(a, r, v);
        subHeaderLook(r);
      }
      h = r;
      ++r;
    }
    if (r < RowCount() && !groupRow(r - 1)) {
      prev = Cells(Colindex, r);
      SetCells(Colindex, r, "");
      ++r;
    } else {
      prev = kNoGroupValue;
    }
  }
  // Without a row under the first header there is nothing to group; after
  // the last run only footers follow, which keep their cells.
  if (h != -1 && !IsSummary(h)) {
    if (!IsNode(h)) closeSubGroup(h, r);
    if (gs.Summary()) {
      InsertRows(r, 1, true);
      MarkSummaryRow(DisplToRealRow(r));
      if (gs.MergeSummary())
        MergeGroupRow(*this, a, r, gs.SummaryColor(), gs.SummaryColorTo(), gs.SummaryTextColor());
      else SummaryLook(r);
    }
  }
  if (RowCount() > FixedRows()) SetRow(FixedRows());
}

void TExStringGrid::SubUnGroup(int Colindex) {
  const TGrouping& gs = *FGrouping;
  ExpandAll();
  std::string v;
  int r = FixedRows();
  while (r <= RowCount() - FixedFooters() - 1) {
    TCellGraphic* node = NodeGraphic(r);
    if (node && node->CellVar == Colindex) {
      v = Cells(Colindex + 1, r);
      RemoveNode(DisplToRealRow(r));
      // The sub-header was merged from its text column on.
      if (gs.MergeHeader()) SplitCells(Colindex + 1, r);
      else ResetGroupRowLook(r, gs.HeaderColor(), gs.HeaderColorTo());
      RemoveChildRow(DisplToRealRow(r));
    } else {
      // Summary rows never held a value of the column.
      if (!node && !IsSummary(r)) SetCells(Colindex, r, v);
      ++r;
    }
  }
}

// ---- per-group statistics ----

double TExStringGrid::DoGroupCalc(int ACol, int FromRow, int ToRow) {
  double Res = 0;
  if (OnGroupCalc) OnGroupCalc(this, ACol, FromRow, ToRow, Res);
  return Res;
}

void TExStringGrid::GroupCalc(int Colindex, int method) {
  TGroupWalk walk;
  walk.Span = [this](int r) { return GetNodeSpan(r); };
  walk.Contracted = [this](int r) { return NodeState(r); };
  ForEachExpandedGroup(walk, FixedRows(), RowCount(), FGrouping->Summary(), [&](const TGroupRange& g) {
    const int t = g.ResultRow, f = g.FromRow, e = g.ToRow;
    if (method == gcCount) return SetInts(Colindex, t, g.Count());
    double v = 0;
    switch (method) {
      case gcSum:
        v = ColumnSum(Colindex, f, e);
        break;
      case gcAvg:
        v = ColumnAvg(Colindex, f, e);
        break;
      case gcMin:
        v = ColumnMin(Colindex, f, e);
        break;
      case gcMax:
        v = ColumnMax(Colindex, f, e);
        break;
      case gcCustom:
        v = DoGroupCalc(Colindex, f, e);
        break;
      case gcDistinct:
        v = ColumnDistinct(Colindex, f, e);
        break;
      case gcStdDev:
        v = ColumnStdDev(Colindex, f, e);
        break;
      default:
        return;
    }
    SetFloats(Colindex, t, v);
  });
}

void TExStringGrid::GroupCalcWithFooter(int Colindex, int method) {
  GroupCalc(Colindex, method);
  if (!FloatingFooter.Visible || RowCount() == 0) return;
  GetCellProperties(Colindex, RowCount() - 1)->CalcType = GroupFooterCalc(method);
  CalcFooter(Colindex);
}

// ---- check boxes of a group ----

TGroupCheckNote TExStringGrid::NoteGroupCheck(int ARow) {
  TGroupCheckNote n;
  n.Node = IsNode(ARow);
  if (n.Node) {
    n.Span = GetNodeSpan(ARow);
    n.Contracted = NodeState(ARow);
  } else {
    n.Parent = GetParentRow(ARow);
    n.ParentSpan = n.Parent >= 0 ? GetNodeSpan(n.Parent) : 0;
  }
  return n;
}

void TExStringGrid::FollowGroupCheck(int ACol, int ARow, const TGroupCheckNote& Note, bool NewState) {
  if (Note.Node) {
    // A contracted node's rows are hidden: they follow by real index.
    for (int i = 1; i < Note.Span; ++i)
      SetCheckBoxState(ACol, Note.Contracted ? RealRowIndex(ARow) + i : RealRowIndex(ARow + i), NewState);
    return;
  }
  if (Note.Parent < 0) return;
  int checked = 0, boxes = 0;
  for (int i = 1; i < Note.ParentSpan && Note.Parent + i < RowCount(); ++i) {
    bool b = false;
    if (!GetCheckBoxState(ACol, RealRowIndex(Note.Parent + i), b)) continue;
    ++boxes;
    checked += b;
  }
  const TCheckBoxState s = checked == 0 ? cbUnchecked : checked == boxes ? cbChecked : cbGrayed;
  SetCheckBoxState(ACol, RealRowIndex(Note.Parent), s);
}

// ---- sorting inside the groups ----

void TExStringGrid::SortGroups(bool Indexed) {
  if (FSortRowXRef.Count() != RowCount()) InitSortXRef();
  if (Indexed && SortIndexes.Count() == 0) return;
  if (!Indexed && SortSettings.Column < 0) return;
  // Nodes are read on the rows as they stand before the spare rows come.
  const int last = RowCount() - 1 - FixedFooters();
  int level = 0;
  for (int r = FixedRows(); r <= last; ++r)
    if (IsNode(r)) level = std::max(level, GetNodeLevel(r));
  // Without any node row left there are no groups: the whole grid sorts.
  if (level == 0) return Indexed ? QSortIndexed() : QSort();
  std::vector<std::pair<int, int>> ranges;
  for (int r = FixedRows(); r <= last; ++r)
    if (IsNode(r) && GetNodeLevel(r) == level && !NodeState(r)) {
      const int e = GetNodeSpan(r);
      if (e - 1 > 1) ranges.emplace_back(r + 1, std::min(r + e - 1, last));
    }
  WithSpareRows(true, [&] {
    for (auto [lo, hi] : ranges) {
      if (lo >= hi) continue;
      if (Indexed) SortRangeIndexed(lo, hi);
      else SortRange(SortSettings.Column, lo, hi);
    }
  });
  Invalidate();
}
