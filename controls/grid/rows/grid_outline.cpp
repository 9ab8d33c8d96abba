// Outline nodes: a node in column 0 heads the rows its span covers;
// contracting hides them as hidden rows, expanding brings them back. Rows
// inserted and removed under nodes widen and narrow the nodes above them.
#include "controls/grid/rows/grid_outline.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"

void TGridOutline::AddNode(int ARow, int Span) {
  const int r = G.RealToDisplRow(ARow);
  if (r < 0 || r >= G.RowCount()) return;
  TCellGraphic* g = G.CreateCellGraphic(0, r);
  g->CellType = ctNode;
  g->CellBoolean = false;
  g->CellIndex = Span;
  g->CellErrFrom = 0;
  g->CellAngle = r;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = vaCenter;
  g->CellVar = -1;
  for (int i = 0; i < Span && r + i < G.RowCount(); ++i) ++G.CellProperties(0, r + i)->NodeLevel;
  if (G.FNumNodes == 0) G.RepaintCol(0);
  ++G.FNumNodes;
  // column 0 holds the buttons
  if (G.Col() == 0 && G.ColCount() > 1) G.SetCol(1);
}

// The displayed row after the last one a node at r covers.
int TGridOutline::NodeBlockEnd(int r) {
  const int span = G.NodeGraphic(r)->CellIndex;
  if (span > 0) return std::min(r + span, G.RowCount());
  int e = r + 1;
  while (e < G.RowCount() && !G.IsNode(e)) ++e;
  return e;
}

// The rows a node at displayed row r covers lose one level; the node goes.
void TGridOutline::DropNode(int r) {
  const int e = NodeBlockEnd(r);
  for (int i = r; i < e; ++i)
    if (G.HasCellProperties(0, i) && G.CellProperties(0, i)->NodeLevel > 0)
      --G.CellProperties(0, i)->NodeLevel;
  G.RemoveCellGraphicOfType(0, r, ctNode);
  --G.FNumNodes;
}

void TGridOutline::RecountNodes() {
  int nodes = 0;
  for (int r = G.FixedRows(); r < G.RowCount(); ++r)
    if (G.HasCellProperties(0, r) && G.GetCellType(0, r) == ctNode) ++nodes;
  G.FNumNodes = nodes;
  if (nodes > 0) G.RepaintCol(0);
}

void TGridOutline::RemoveNode(int ARow) {
  const int r = G.RealToDisplRow(ARow);
  if (!G.NodeGraphic(r)) return;
  DoExpandNode(ARow);
  DropNode(r);
}

void TGridOutline::RemoveAllNodes() {
  for (int r = 0; r < G.RowCount(); ++r) {
    if (!G.NodeGraphic(r)) continue;
    ExpandNode(G.DisplToRealRow(r));
    DropNode(r);
  }
  G.Invalidate();
}

void TGridOutline::SetNodeState(int ARow, bool Value) {
  TCellGraphic* g = G.NodeGraphic(ARow);
  if (!g || g->CellBoolean == Value) return;
  if (Value) ContractNode(G.DisplToRealRow(ARow));
  else ExpandNode(G.DisplToRealRow(ARow));
}

void TGridOutline::DoExpandNode(int ARow) {
  const int b = G.RealToDisplRow(ARow);
  TCellGraphic* g = G.NodeGraphic(b);
  if (!g || !g->CellBoolean) return;
  g->CellBoolean = false;
  int e = b + 1;
  if (g->CellIndex == 0)
    while (e < G.RowCount() && !G.IsNode(e)) ++e;
  const int top = G.TopRow(), row = G.Row();
  const bool disjunct = G.FMouseActions->DisjunctRowSelect();
  G.FMouseActions->SetDisjunctRowSelect(false);
  const bool rowSelect = G.Options().Contains(goRowSelect);
  if (rowSelect) G.SetOptions(G.Options() - goRowSelect);
  G.BeginUpdate();
  G.UnHideRows(G.DisplToRealRow(b) + 1, G.DisplToRealRow(e) - 1);
  if (rowSelect) {
    G.SetOptions(G.Options() + goRowSelect);
    G.SetRow(row);
    G.SetTopRow(top);
  }
  G.FMouseActions->SetDisjunctRowSelect(disjunct);
  G.EndUpdate();
  if (G.NumCellControls() > 0) G.CellControlsUpdate();
  G.CalcFooter(-1);
}

void TGridOutline::ExpandNode(int ARow) {
  if (G.FCellNode->ExpandOne()) {
    const int n = G.RowCount();
    for (int r = G.FixedRows(); r < n && r < G.RowCount(); ++r)
      if (TCellGraphic* g = G.NodeGraphic(r); g && !g->CellBoolean) ContractNode(G.DisplToRealRow(r));
  }
  DoExpandNode(ARow);
}

void TGridOutline::ContractNode(int ARow) {
  G.HideInplaceEdit();
  const int a = G.RealToDisplRow(ARow);
  TCellGraphic* g = G.NodeGraphic(a);
  if (!g || g->CellBoolean) return;
  g->CellBoolean = true;
  int e = NodeBlockEnd(a);
  int r = a + 1;
  while (r < e) {
    TCellGraphic* inner = G.NodeGraphic(r);
    if (inner && inner->CellBoolean) {
      // The inner node's rows stay hidden at their own level and come back
      // with this node, so the inner node counts as expanded from now on.
      inner->CellBoolean = false;
      const int innerSpan = inner->CellIndex;
      G.HideRows(G.DisplToRealRow(a + 1), G.DisplToRealRow(r));
      e = e - (r - (a + 1)) - std::max(innerSpan, 1);
      r = a + 1;
    } else {
      ++r;
    }
  }
  if (r - 1 >= a + 1) G.HideRows(G.DisplToRealRow(a + 1), G.DisplToRealRow(r - 1));
  // Controls in the hidden rows must not stay on the screen.
  if (G.NumCellControls() > 0) G.CellControlsUpdate();
  G.CalcFooter(-1);
}

void TGridOutline::ExpandAll() {
  G.BeginUpdate();
  const int n = G.AllRowCount();
  for (int r = G.FixedRows(); r < n; ++r) {
    if (G.IsHiddenRow(r)) continue;
    if (TCellGraphic* g = G.NodeGraphic(G.RealToDisplRow(r))) {
      ExpandNode(r);
      // ExpandOne may have contracted it again while expanding a later one.
      if (!G.FCellNode->ExpandOne()) g->CellBoolean = false;
    }
  }
  G.EndUpdate();
  G.CalcFooter(-1);
}

void TGridOutline::ContractAll() {
  G.BeginUpdate();
  ExpandAll();
  TIntList rows;
  int r = G.FixedRows();
  while (r < G.RowCount()) {
    TCellGraphic* g = G.NodeGraphic(r);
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
  G.HideRowList(rows);
  G.EndUpdate();
  if (G.NumCellControls() > 0) G.CellControlsUpdate();
  G.CalcFooter(-1);
}

int TGridOutline::GetParentRow(int ARow) {
  if (G.FNumNodes <= 0) return -1;
  int result = -1, level = 65535;
  if (G.NodeGraphic(ARow)) {
    level = G.NodeRowLevel(ARow);
    result = ARow;
  }
  int sum = 0;
  for (int r = ARow; r >= G.FixedRows(); --r) {
    TCellGraphic* g = G.NodeGraphic(r);
    if (!g || G.NodeRowLevel(r) >= level) continue;
    if (g->CellBoolean) sum += g->CellIndex - 1;
    if (ARow < r + g->CellIndex - sum) return r;
  }
  return result;
}

int TGridOutline::GetNodeSpanType(int ARow) {
  if (G.NodeGraphic(ARow)) return 0;
  if (ARow >= G.RowCount() - G.FixedFooters() - 1) return 1;
  return G.HasCellProperties(0, ARow + 1) && G.NodeRowLevel(ARow + 1) >= G.NodeRowLevel(ARow) ? 2 : 1;
}

void TGridOutline::InsertNormalRow(int ARow) {
  G.InsertRows(G.DisplRowIndex(ARow), 1, true);  // moves the hidden rows after it
}

void TGridOutline::InsertChildRow(int ARow, int InsertAt) {
  const int r = G.RealToDisplRow(ARow);
  if (r < 0 || r >= G.RowCount()) return;
  int level = 1;
  const int P = GetParentRow(r);
  // The parent and each ancestor of lower level take the new row in their
  // span and count it as a sub-node, so the group counts shown stay.
  auto widen = [this](int node) {
    G.UpdateNodeSpan(node, 1);
    G.UpdateSubNodeCount(node, 1);
    ExpandNode(G.RealRowIndex(node));
  };
  if (P != -1) {
    widen(P);
    level = G.NodeRowLevel(P);
    for (int q = P, l = level; l > 1 && q >= G.FixedRows();) {
      const int up = GetParentRow(q);
      if (up == -1 || up == q || G.NodeRowLevel(up) >= l) break;
      widen(up);
      q = up;
      l = G.NodeRowLevel(up);
    }
  }
  const bool under = G.IsNode(r) && InsertAt == 0;
  const int pos = std::min(under ? r + 1 : r + InsertAt, G.RowCount());
  // Hidden rows from the new row's real place on move up by one (InsertRows);
  // those before it (a contracted block above) keep their places.
  G.InsertRows(pos, 1, true);
  if (under)
    for (int c = 0; c < G.ColCount(); ++c) {
      G.SetGridCell(c, r + 1, G.GridCells(c, r));
      G.SetGridCell(c, r, "");
      if (c == 0) continue;  // column 0 keeps the node
      G.SetGridObject(c, r + 1, G.GridObjects(c, r));
      G.SetGridObject(c, r, nullptr);
      if (TCellProperties* p = G.GridObjects(c, r + 1)) p->OwnerRow = r + 1;
    }
  if (P != -1) G.CellProperties(0, pos)->NodeLevel = level;
}

void TGridOutline::RemoveChildRow(int ARow) {
  const int r = G.DisplRowIndex(ARow);
  if (r < 0 || r >= G.RowCount()) return;
  int P = GetParentRow(r);
  auto narrow = [this](int node) {
    if (G.GetNodeSpan(node) <= 1) return;
    G.UpdateNodeSpan(node, -1);
    G.UpdateSubNodeCount(node, -1);
  };
  if (P != -1 && P != r) {
    const int l = G.NodeRowLevel(P);
    narrow(P);
    for (;;) {
      ExpandNode(G.RealRowIndex(P));
      if (G.NodeRowLevel(P) <= 1) break;
      const int up = GetParentRow(P);
      if (up == -1 || up == P || G.NodeRowLevel(up) >= l) break;
      P = up;
      narrow(P);
    }
  }
  // The row's own control goes with it; the ones below move up.
  const int realR = G.RealRowIndex(r);
  for (int i = G.ControlList.Count() - 1; i >= 0; --i) {
    TControlItem* it = G.ControlList.Control(i);
    if (it->FY == realR) G.ControlList.RemoveControl(i);
    else if (it->FY > realR) --it->FY;
  }
  G.FreeCellProperties(0, r, r, G.TotalColCount() - 1);
  G.FHiddenRows.ShiftAbove(realR, -1);
  G.DeleteRowsCore(r, 1, false);
  --G.FMaxRowCount;
}

// Walks from the last shown row before RealRow: while that row is a
// contracted node, its expansion brings the block back (an outer node's
// rows first, then those of a node inside it).
void TGridOutline::ExpandNodesOver(int RealRow) {
  while (G.IsHiddenRow(RealRow)) {
    int before = -1;
    for (int d = 0; d < G.RowCount() && G.DisplToRealRow(d) < RealRow; ++d) before = d;
    TCellGraphic* g = G.NodeGraphic(before);
    if (!g || !g->CellBoolean) return;
    ExpandNode(G.DisplToRealRow(before));
  }
}
