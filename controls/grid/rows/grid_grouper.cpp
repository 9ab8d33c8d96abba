// Grouping: a header row (an outline node) before every run of equal values
// of one column, which then leaves the grid; summary rows, a second level,
// per-group statistics, the check boxes of a group and the sort inside the groups.
#include "controls/grid/rows/grid_grouper.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "platform/core/scope_guard.h"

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

// A merged range from column From to the last column, with the colours on
// its base cell.
void MergeGroupRow(TExStringGrid& g, int From, int ARow, TColor Color, TColor ColorTo, TColor Text) {
  g.MergeCells(From, ARow, g.ColCount() - From, 1);
  if (Color != clNone) g.SetColors(From, ARow, Color);
  if (ColorTo != clNone) g.SetColorsTo(From, ARow, ColorTo);
  if (Text != clNone) g.SetFontColors(From, ARow, Text);
}

}  // namespace

// ---- looks of header and summary rows ----

void TGridGrouper::HeaderLook(int ARow) {
  const TGrouping& g = G.Grouping();
  if (g.HeaderColor() != clNone) G.SetRowColor(ARow, g.HeaderColor());
  if (g.HeaderColorTo() != clNone) G.SetRowColorTo(ARow, g.HeaderColorTo());
  if (g.HeaderTextColor() != clNone) G.SetRowFontColor(ARow, g.HeaderTextColor());
}

void TGridGrouper::SummaryLook(int ARow) {
  const TGrouping& g = G.Grouping();
  if (g.SummaryColor() != clNone) G.SetRowColor(ARow, g.SummaryColor());
  if (g.SummaryColorTo() != clNone) G.SetRowColorTo(ARow, g.SummaryColorTo());
  if (g.SummaryTextColor() != clNone) G.SetRowFontColor(ARow, g.SummaryTextColor());
}

void TGridGrouper::ResetGroupRowLook(int ARow, TColor From, TColor To) {
  if (From != clNone) G.SetRowColor(ARow, clNone);
  if (To != clNone) G.SetRowColorTo(ARow, clNone);
}

void TGridGrouper::SaveGroupColumn(int Colindex) {
  G.GroupColumn = Colindex;
  FGroupWidth = G.ColWidths(Colindex);
  if (G.FixedRows() > 0) FGroupCaption = G.GridCells(Colindex, 0);
  if (G.FixedFooters() > 0) FGroupFooter = G.GridCells(Colindex, G.RowCount() - 1);
}

// ---- grouping ----

void TGridGrouper::Group(int Colindex) {
  if (Colindex < G.FixedCols()) return;
  if (G.GroupColumn != -1) G.UnGroup();
  // Footers are no rows to group: without a normal row nothing changes.
  if (G.RowCount() - G.FixedFooters() <= G.FixedRows()) return;
  const TGrouping& gs = G.Grouping();
  {
    TGroupingScope scope(G, FIsGrouping);
    SaveGroupColumn(Colindex);
    const int hc = Colindex == 1 ? 2 : 1;
    if (G.SortSettings.AutoSortForGrouping) {
      G.SortSettings.Column = Colindex;
      G.QSort();
    }
    // Rows hidden before grouping keep their real places: nodes are made
    // through real indices.
    auto addNode = [this](int displ, int span) { G.AddNode(G.DisplToRealRow(displ), span); };
    auto summaryAt = [this, &gs](int r) {
      G.InsertRows(r, 1, true);
      G.MarkSummaryRow(G.DisplToRealRow(r));
      if (!gs.MergeSummary()) SummaryLook(r);
    };
    std::string prev = kNoGroupValue;
    int h = -1, r = G.FixedRows();
    while (r <= G.RowCount() - 1 - G.FixedFooters()) {
      const std::string v = G.GridCells(Colindex, r);
      if (v != prev) {
        if (h != -1) {
          // The summary of the group before h's goes in front of h's header.
          if (h > G.FixedRows() && gs.Summary()) {
            summaryAt(h);
            ++h;
            ++r;
          }
          addNode(h, r - h);
        }
        G.InsertRows(r, 1, true);
        G.SetCells(hc, r, v);
        if (!gs.MergeHeader()) HeaderLook(r);
        h = r;
        ++r;
      }
      prev = G.GridCells(Colindex, r);
      ++r;
    }
    if (h > G.FixedRows() && gs.Summary()) {
      summaryAt(h);
      ++h;
      ++r;
    }
    addNode(h, r - h);
    if (!gs.MergeHeader()) HeaderLook(h);
    if (gs.Summary()) summaryAt(r);
    G.RemoveCols(Colindex, 1);
    const bool mergeSummary = gs.MergeSummary() && gs.Summary();
    if (gs.MergeHeader() || mergeSummary)
      for (int b = G.FixedRows(); b < G.RowCount(); ++b) {
        if (G.IsNode(b) && gs.MergeHeader())
          MergeGroupRow(G, 1, b, gs.HeaderColor(), gs.HeaderColorTo(), gs.HeaderTextColor());
        // A summary row stands before the next header or at the end.
        if ((G.IsNode(b + 1) || b == G.RowCount() - 1) && mergeSummary)
          MergeGroupRow(G, 1, b, gs.SummaryColor(), gs.SummaryColorTo(), gs.SummaryTextColor());
      }
    if (G.CellNode().ExpandOne())
      for (int b = G.FixedRows(); b < G.RowCount(); ++b)
        if (G.IsNode(b)) {
          G.ExpandNode(G.DisplToRealRow(b));
          break;
        }
    if (G.Col() >= G.ColCount() || G.Row() >= G.RowCount() || G.Col() < 0 || G.Row() < 0)
      G.FocusCell(G.FixedCols(), G.FixedRows());
    if (G.RowCount() > G.FixedRows()) G.SetRow(G.FixedRows());
  }
  // The search panel lays itself out anew over the changed rows.
  if (G.SearchFooter().Visible()) G.Invalidate();
}

void TGridGrouper::UnGroup() {
  if (G.GroupColumn <= 0) return;
  const TGrouping& gs = G.Grouping();
  const bool expandOne = G.CellNode().ExpandOne();
  G.CellNode().SetExpandOne(false);
  G.ExpandAll();
  const int hc = G.GroupColumn == 1 ? 2 : 1;
  G.InsertCols(G.GroupColumn, 1);
  G.SetColWidths(G.GroupColumn, FGroupWidth);
  if (G.FixedRows() > 0) G.SetCells(G.GroupColumn, 0, FGroupCaption);
  if (G.FixedFooters() > 0) G.SetCells(G.GroupColumn, G.RowCount() - 1, FGroupFooter);
  {
    TGroupingScope scope(G, FIsGrouping);
    auto dropRow = [this](int r) {
      G.ClearRect(0, r, G.ColCount() - 1, r);
      G.DeleteRowsCore(r, 1, false);
    };
    std::string v;
    int r = G.FixedRows();
    while (r <= G.RowCount() - 1 - G.FixedFooters()) {
      if (G.IsNode(r)) {
        if (gs.Summary()) {
          const int s = r + G.GetNodeSpan(r);
          if (G.IsSummary(s)) {
            if (gs.MergeSummary()) G.SplitCells(1, s);
            else ResetGroupRowLook(s, gs.SummaryColor(), gs.SummaryColorTo());
            dropRow(s);
          }
        }
        v = G.GridCells(hc, r);
        G.RemoveNode(G.DisplToRealRow(r));
        G.DropCellProperties(0, r);
        if (gs.MergeHeader()) G.SplitCells(1, r);
        else ResetGroupRowLook(r, gs.HeaderColor(), gs.HeaderColorTo());
        dropRow(r);
      } else {
        G.SetCells(G.GroupColumn, r, v);
        ++r;
      }
    }
    G.GroupColumn = -1;
  }
  G.CellNode().SetExpandOne(expandOne);
  G.Invalidate();
}

void TGridGrouper::SubGroup(int Colindex) {
  if (Colindex < G.FixedCols()) return;
  const TGrouping& gs = G.Grouping();
  G.BeginUpdate();
  plat::TScopeGuard end([this] { G.EndUpdate(); });
  SaveGroupColumn(Colindex);
  const int a = Colindex + 1;
  auto groupRow = [this](int r) { return G.IsNode(r) || G.IsSummary(r); };
  auto subHeaderLook = [&](int r) {
    if (gs.MergeHeader()) MergeGroupRow(G, a, r, gs.HeaderColor(), gs.HeaderColorTo(), gs.HeaderTextColor());
    else HeaderLook(r);
  };
  auto closeSubGroup = [&](int h, int r) {
    G.AddNode(G.DisplToRealRow(h), r - h);
    H.GrouperNodeGraphic(h)->CellVar = Colindex;
  };
  std::string prev = kNoGroupValue;
  int h = -1, r = G.FixedRows() + 1;
  while (r < G.RowCount() - G.FixedFooters()) {
    const std::string v = G.Cells(Colindex, r);
    if (v != prev || groupRow(r)) {
      if (h != -1 && !groupRow(h)) closeSubGroup(h, r);
      if (!groupRow(r)) {
        G.InsertChildRow(G.DisplToRealRow(r), 0);
        G.SetCells(a, r, v);
        subHeaderLook(r);
      }
      h = r;
      ++r;
    }
    if (r < G.RowCount() && !groupRow(r - 1)) {
      prev = G.Cells(Colindex, r);
      G.SetCells(Colindex, r, "");
      ++r;
    } else {
      prev = kNoGroupValue;
    }
  }
  // Without a row under the first header there is nothing to group; after
  // the last run only footers follow, which keep their cells.
  if (h != -1 && !G.IsSummary(h)) {
    if (!G.IsNode(h)) closeSubGroup(h, r);
    if (gs.Summary()) {
      G.InsertRows(r, 1, true);
      G.MarkSummaryRow(G.DisplToRealRow(r));
      if (gs.MergeSummary())
        MergeGroupRow(G, a, r, gs.SummaryColor(), gs.SummaryColorTo(), gs.SummaryTextColor());
      else SummaryLook(r);
    }
  }
  if (G.RowCount() > G.FixedRows()) G.SetRow(G.FixedRows());
}

void TGridGrouper::SubUnGroup(int Colindex) {
  const TGrouping& gs = G.Grouping();
  G.ExpandAll();
  std::string v;
  int r = G.FixedRows();
  while (r <= G.RowCount() - G.FixedFooters() - 1) {
    TCellGraphic* node = H.GrouperNodeGraphic(r);
    if (node && node->CellVar == Colindex) {
      v = G.Cells(Colindex + 1, r);
      G.RemoveNode(G.DisplToRealRow(r));
      // The sub-header was merged from its text column on.
      if (gs.MergeHeader()) G.SplitCells(Colindex + 1, r);
      else ResetGroupRowLook(r, gs.HeaderColor(), gs.HeaderColorTo());
      G.RemoveChildRow(G.DisplToRealRow(r));
    } else {
      // Summary rows never held a value of the column.
      if (!node && !G.IsSummary(r)) G.SetCells(Colindex, r, v);
      ++r;
    }
  }
}

void TGridGrouper::GroupCalc(int Colindex, int method) {
  TGroupWalk walk;
  walk.Span = [this](int r) { return G.GetNodeSpan(r); };
  walk.Contracted = [this](int r) { return G.NodeState(r); };
  ForEachExpandedGroup(walk, G.FixedRows(), G.RowCount(), G.Grouping().Summary(), [&](const TGroupRange& g) {
    const int t = g.ResultRow, f = g.FromRow, e = g.ToRow;
    if (method == gcCount) return G.SetInts(Colindex, t, g.Count());
    double v = 0;
    switch (method) {
      case gcSum:
        v = G.ColumnSum(Colindex, f, e);
        break;
      case gcAvg:
        v = G.ColumnAvg(Colindex, f, e);
        break;
      case gcMin:
        v = G.ColumnMin(Colindex, f, e);
        break;
      case gcMax:
        v = G.ColumnMax(Colindex, f, e);
        break;
      case gcCustom:
        v = G.DoGroupCalc(Colindex, f, e);
        break;
      case gcDistinct:
        v = G.ColumnDistinct(Colindex, f, e);
        break;
      case gcStdDev:
        v = G.ColumnStdDev(Colindex, f, e);
        break;
      default:
        return;
    }
    G.SetFloats(Colindex, t, v);
  });
}

void TGridGrouper::GroupCalcWithFooter(int Colindex, int method) {
  GroupCalc(Colindex, method);
  if (!G.FloatingFooter.Visible || G.RowCount() == 0) return;
  G.GetCellProperties(Colindex, G.RowCount() - 1)->CalcType = GroupFooterCalc(method);
  G.CalcFooter(Colindex);
}

// ---- check boxes of a group ----

TGroupCheckNote TGridGrouper::NoteGroupCheck(int ARow) {
  TGroupCheckNote n;
  n.Node = G.IsNode(ARow);
  if (n.Node) {
    n.Span = G.GetNodeSpan(ARow);
    n.Contracted = G.NodeState(ARow);
  } else {
    n.Parent = G.GetParentRow(ARow);
    n.ParentSpan = n.Parent >= 0 ? G.GetNodeSpan(n.Parent) : 0;
  }
  return n;
}

void TGridGrouper::FollowGroupCheck(int ACol, int ARow, const TGroupCheckNote& Note, bool NewState) {
  if (Note.Node) {
    // A contracted node's rows are hidden: they follow by real index.
    for (int i = 1; i < Note.Span; ++i)
      G.SetCheckBoxState(ACol, Note.Contracted ? G.RealRowIndex(ARow) + i : G.RealRowIndex(ARow + i),
                         NewState);
    return;
  }
  if (Note.Parent < 0) return;
  int checked = 0, boxes = 0;
  for (int i = 1; i < Note.ParentSpan && Note.Parent + i < G.RowCount(); ++i) {
    bool b = false;
    if (!G.GetCheckBoxState(ACol, G.RealRowIndex(Note.Parent + i), b)) continue;
    ++boxes;
    checked += b;
  }
  const TCheckBoxState s = checked == 0 ? cbUnchecked : checked == boxes ? cbChecked : cbGrayed;
  G.SetCheckBoxState(ACol, G.RealRowIndex(Note.Parent), s);
}

// ---- sorting inside the groups ----

void TGridGrouper::SortGroups(bool Indexed) {
  if (G.FSortRowXRef.Count() != G.RowCount()) G.InitSortXRef();
  if (Indexed && G.SortIndexes.Count() == 0) return;
  if (!Indexed && G.SortSettings.Column < 0) return;
  // Nodes are read on the rows as they stand before the spare rows come.
  const int last = G.RowCount() - 1 - G.FixedFooters();
  int level = 0;
  for (int r = G.FixedRows(); r <= last; ++r)
    if (G.IsNode(r)) level = std::max(level, G.GetNodeLevel(r));
  // Without any node row left there are no groups: the whole grid sorts.
  if (level == 0) return Indexed ? G.QSortIndexed() : G.QSort();
  std::vector<std::pair<int, int>> ranges;
  for (int r = G.FixedRows(); r <= last; ++r)
    if (G.IsNode(r) && G.GetNodeLevel(r) == level && !G.NodeState(r)) {
      const int e = G.GetNodeSpan(r);
      if (e - 1 > 1) ranges.emplace_back(r + 1, std::min(r + e - 1, last));
    }
  H.GrouperWithSpareRows([&] {
    for (auto [lo, hi] : ranges)
      if (lo < hi) H.GrouperSortRange(lo, hi, Indexed);
  });
  G.Invalidate();
}
