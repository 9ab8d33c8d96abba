// Outline nodes: a node in column 0 heads the rows its span covers;
// contracting hides them as hidden rows, expanding brings them back.
#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/outline_nodes.h"

TCellGraphic* TExStringGrid::NodeGraphic(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return nullptr;
  TCellGraphic* g = GetCellGraphic(0, ARow);
  return g && g->CellType == ctNode ? g : nullptr;
}

int TExStringGrid::NodeRowLevel(int ARow) {
  return ARow >= 0 && ARow < RowCount() && HasCellProperties(0, ARow) ? CellProperties(0, ARow)->NodeLevel : 0;
}

void TExStringGrid::AddNode(int ARow, int Span) {
  const int r = RealToDisplRow(ARow);
  if (r < 0 || r >= RowCount()) return;
  TCellGraphic* g = CreateCellGraphic(0, r);
  g->CellType = ctNode;
  g->CellBoolean = false;
  g->CellIndex = Span;
  g->CellErrFrom = 0;
  g->CellAngle = r;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = vaCenter;
  g->CellVar = -1;
  for (int i = 0; i < Span && r + i < RowCount(); ++i) ++CellProperties(0, r + i)->NodeLevel;
  if (FNumNodes == 0) RepaintCol(0);
  ++FNumNodes;
  // column 0 holds the buttons
  if (Col() == 0 && ColCount() > 1) SetCol(1);
}

void TExStringGrid::MarkSummaryRow(int ARow) { CreateCellGraphic(0, DisplRowIndex(ARow))->CellType = ctSummary; }

// The displayed row after the last one a node at r covers.
int TExStringGrid::NodeBlockEnd(int r) {
  const int span = NodeGraphic(r)->CellIndex;
  if (span > 0) return std::min(r + span, RowCount());
  int e = r + 1;
  while (e < RowCount() && !IsNode(e)) ++e;
  return e;
}

// The rows a node at displayed row r covers lose one level; the node goes.
void TExStringGrid::DropNode(int r) {
  const int e = NodeBlockEnd(r);
  for (int i = r; i < e; ++i)
    if (HasCellProperties(0, i) && CellProperties(0, i)->NodeLevel > 0) --CellProperties(0, i)->NodeLevel;
  RemoveCellGraphicOfType(0, r, ctNode);
  --FNumNodes;
}

void TExStringGrid::RemoveNode(int ARow) {
  const int r = RealToDisplRow(ARow);
  if (!NodeGraphic(r)) return;
  DoExpandNode(ARow);
  DropNode(r);
}

void TExStringGrid::RemoveAllNodes() {
  for (int r = 0; r < RowCount(); ++r) {
    if (!NodeGraphic(r)) continue;
    ExpandNode(DisplToRealRow(r));
    DropNode(r);
  }
  Invalidate();
}

bool TExStringGrid::NodeState(int ARow) {
  TCellGraphic* g = NodeGraphic(ARow);
  return g && g->CellBoolean;
}

void TExStringGrid::SetNodeState(int ARow, bool Value) {
  TCellGraphic* g = NodeGraphic(ARow);
  if (!g || g->CellBoolean == Value) return;
  if (Value) ContractNode(DisplToRealRow(ARow));
  else ExpandNode(DisplToRealRow(ARow));
}

int TExStringGrid::GetNodeLevel(int ARow) { return NodeGraphic(ARow) ? NodeRowLevel(ARow) : -1; }
int TExStringGrid::GetNodeSpan(int ARow) {
  TCellGraphic* g = NodeGraphic(ARow);
  return g ? g->CellIndex : -1;
}
void TExStringGrid::SetNodeSpan(int ARow, int Span) {
  if (TCellGraphic* g = NodeGraphic(ARow)) g->CellIndex = Span;
}
void TExStringGrid::UpdateNodeSpan(int ARow, int Delta) {
  if (TCellGraphic* g = NodeGraphic(ARow)) g->CellIndex += Delta;
}
int TExStringGrid::GetSubNodeCount(int ARow) {
  TCellGraphic* g = NodeGraphic(ARow);
  return g ? g->CellErrFrom : 0;
}
void TExStringGrid::UpdateSubNodeCount(int ARow, int Delta) {
  if (TCellGraphic* g = NodeGraphic(ARow)) g->CellErrFrom += Delta;
}

void TExStringGrid::DoExpandNode(int ARow) {
  const int b = RealToDisplRow(ARow);
  TCellGraphic* g = NodeGraphic(b);
  if (!g || !g->CellBoolean) return;
  g->CellBoolean = false;
  int e = b + 1;
  if (g->CellIndex == 0)
    while (e < RowCount() && !IsNode(e)) ++e;
  const int top = TopRow(), row = Row();
  const bool disjunct = FMouseActions->DisjunctRowSelect();
  FMouseActions->SetDisjunctRowSelect(false);
  const bool rowSelect = Options().Contains(goRowSelect);
  if (rowSelect) SetOptions(Options() - goRowSelect);
  BeginUpdate();
  UnHideRows(DisplToRealRow(b) + 1, DisplToRealRow(e) - 1);
  if (rowSelect) {
    SetOptions(Options() + goRowSelect);
    SetRow(row);
    SetTopRow(top);
  }
  FMouseActions->SetDisjunctRowSelect(disjunct);
  EndUpdate();
  if (NumCellControls() > 0) CellControlsUpdate();
  CalcFooter(-1);
}

void TExStringGrid::ExpandNode(int ARow) {
  if (FCellNode->ExpandOne()) {
    const int n = RowCount();
    for (int r = FixedRows(); r < n && r < RowCount(); ++r)
      if (TCellGraphic* g = NodeGraphic(r); g && !g->CellBoolean) ContractNode(DisplToRealRow(r));
  }
  DoExpandNode(ARow);
}

void TExStringGrid::ContractNode(int ARow) {
  HideInplaceEdit();
  const int a = RealToDisplRow(ARow);
  TCellGraphic* g = NodeGraphic(a);
  if (!g || g->CellBoolean) return;
  g->CellBoolean = true;
  int e = NodeBlockEnd(a);
  int r = a + 1;
  while (r < e) {
    TCellGraphic* inner = NodeGraphic(r);
    if (inner && inner->CellBoolean) {
      // The inner node's rows stay hidden at their own level and come back
      // with this node, so the inner node counts as expanded from now on.
      inner->CellBoolean = false;
      const int innerSpan = inner->CellIndex;
      HideRows(DisplToRealRow(a + 1), DisplToRealRow(r));
      e = e - (r - (a + 1)) - std::max(innerSpan, 1);
      r = a + 1;
    } else {
      ++r;
    }
  }
  if (r - 1 >= a + 1) HideRows(DisplToRealRow(a + 1), DisplToRealRow(r - 1));
  // Controls in the hidden rows must not stay on the screen.
  if (NumCellControls() > 0) CellControlsUpdate();
  CalcFooter(-1);
}

void TExStringGrid::ExpandAll() {
  BeginUpdate();
  const int n = AllRowCount();
  for (int r = FixedRows(); r < n; ++r) {
    if (IsHiddenRow(r)) continue;
    if (TCellGraphic* g = NodeGraphic(RealToDisplRow(r))) {
      ExpandNode(r);
      // ExpandOne may have contracted it again while expanding a later one.
      if (!FCellNode->ExpandOne()) g->CellBoolean = false;
    }
  }
  EndUpdate();
  CalcFooter(-1);
}

void TExStringGrid::ContractAll() {
  BeginUpdate();
  ExpandAll();
  TIntList rows;
  int r = FixedRows();
  while (r < RowCount()) {
    TCellGraphic* g = NodeGraphic(r);
    if (!g) {
      ++r;
      continue;
    }
    // A span of 0 or less covers the rows up to the next node, as ContractNode does.
    g->CellBoolean = true;
    const int e = NodeBlockEnd(r);
    for (int i = r + 1; i < e; ++i) rows.Add(i);
    r = std::max(e, r + 1);
  }
  HideRowList(rows);
  EndUpdate();
  if (NumCellControls() > 0) CellControlsUpdate();
  CalcFooter(-1);
}

int TExStringGrid::GetParentRow(int ARow) {
  if (FNumNodes <= 0) return -1;
  int result = -1, level = 65535;
  if (NodeGraphic(ARow)) {
    level = NodeRowLevel(ARow);
    result = ARow;
  }
  int sum = 0;
  for (int r = ARow; r >= FixedRows(); --r) {
    TCellGraphic* g = NodeGraphic(r);
    if (!g || NodeRowLevel(r) >= level) continue;
    if (g->CellBoolean) sum += g->CellIndex - 1;
    if (ARow < r + g->CellIndex - sum) return r;
  }
  return result;
}

int TExStringGrid::GetNodeSpanType(int ARow) {
  if (NodeGraphic(ARow)) return 0;
  if (ARow >= RowCount() - FixedFooters() - 1) return 1;
  return HasCellProperties(0, ARow + 1) && NodeRowLevel(ARow + 1) >= NodeRowLevel(ARow) ? 2 : 1;
}

bool TExStringGrid::IsNodeGlyphClick(int ARow, int X) {
  return NodeGlyphHit(*FCellNode, FMouseActions->PreciseNodeClick(), GetNodeLevel(ARow), X);
}

// ---- rows inserted and removed under nodes ----

void TExStringGrid::InsertNormalRow(int ARow) {
  InsertRows(DisplRowIndex(ARow), 1, true);
  FHiddenRows.ShiftAbove(ARow, 1);
}

void TExStringGrid::InsertChildRow(int ARow, int InsertAt) {
  const int r = RealToDisplRow(ARow);
  if (r < 0 || r >= RowCount()) return;
  int level = 1;
  const int P = GetParentRow(r);
  // The parent and each ancestor of lower level take the new row in their
  // span and count it as a sub-node, so the group counts shown stay.
  auto widen = [this](int node) {
    UpdateNodeSpan(node, 1);
    UpdateSubNodeCount(node, 1);
    ExpandNode(RealRowIndex(node));
  };
  if (P != -1) {
    widen(P);
    level = NodeRowLevel(P);
    for (int q = P, l = level; l > 1 && q >= FixedRows();) {
      const int up = GetParentRow(q);
      if (up == -1 || up == q || NodeRowLevel(up) >= l) break;
      widen(up);
      q = up;
      l = NodeRowLevel(up);
    }
  }
  const bool under = IsNode(r) && InsertAt == 0;
  const int pos = std::min(under ? r + 1 : r + InsertAt, RowCount());
  // Hidden rows from the new row's real place on move up by one; those
  // before it (a contracted block above) keep their places.
  const int realPos = pos < RowCount() ? DisplToRealRow(pos) : AllRowCount();
  FHiddenRows.ShiftAbove(realPos - 1, 1);
  InsertRows(pos, 1, true);
  if (under)
    for (int c = 0; c < ColCount(); ++c) {
      SetGridCell(c, r + 1, GridCells(c, r));
      SetGridCell(c, r, "");
      if (c == 0) continue;  // column 0 keeps the node
      SetGridObject(c, r + 1, GridObjects(c, r));
      SetGridObject(c, r, nullptr);
      if (TCellProperties* p = GridObjects(c, r + 1)) p->OwnerRow = r + 1;
    }
  if (P != -1) CellProperties(0, pos)->NodeLevel = level;
}

void TExStringGrid::RemoveNormalRow(int ARow) { RemoveRows(ARow, 1); }

void TExStringGrid::RemoveChildRow(int ARow) {
  const int r = DisplRowIndex(ARow);
  if (r < 0 || r >= RowCount()) return;
  int P = GetParentRow(r);
  auto narrow = [this](int node) {
    if (GetNodeSpan(node) <= 1) return;
    UpdateNodeSpan(node, -1);
    UpdateSubNodeCount(node, -1);
  };
  if (P != -1 && P != r) {
    const int l = NodeRowLevel(P);
    narrow(P);
    for (;;) {
      ExpandNode(RealRowIndex(P));
      if (NodeRowLevel(P) <= 1) break;
      const int up = GetParentRow(P);
      if (up == -1 || up == P || NodeRowLevel(up) >= l) break;
      P = up;
      narrow(P);
    }
  }
  // The row's own control goes with it; the ones below move up.
  const int realR = RealRowIndex(r);
  for (int i = ControlList.Count() - 1; i >= 0; --i) {
    TControlItem* it = ControlList.Control(i);
    if (it->FY == realR) ControlList.RemoveControl(i);
    else if (it->FY > realR) --it->FY;
  }
  FreeCellProperties(0, r, r, TotalColCount() - 1);
  FHiddenRows.ShiftAbove(realR, -1);
  DeleteRowsCore(r, 1, false);
  --FMaxRowCount;
}

// ---- cell controls ----

// Walks from the last shown row before RealRow: while that row is a
// contracted node, its expansion brings the block back (an outer node's
// rows first, then those of a node inside it).
void TExStringGrid::ExpandNodesOver(int RealRow) {
  while (IsHiddenRow(RealRow)) {
    int before = -1;
    for (int d = 0; d < RowCount() && DisplToRealRow(d) < RealRow; ++d) before = d;
    TCellGraphic* g = NodeGraphic(before);
    if (!g || !g->CellBoolean) return;
    ExpandNode(DisplToRealRow(before));
  }
}
