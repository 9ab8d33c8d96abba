// Outline nodes: the node queries on column 0's node graphics; the node
// operations are TGridOutline's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/outline_nodes.h"
#include "controls/grid/rows/grid_outline.h"

// Only a column-0 graphic of type ctNode counts as a node. Rows out of range, or with any other
// graphic, give null, so every query below treats them as plain rows.
TCellGraphic* TExStringGrid::NodeGraphic(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return nullptr;
  TCellGraphic* g = GetCellGraphic(0, ARow);
  return g && g->CellType == ctNode ? g : nullptr;
}

// The level is read from column 0's cell properties even for rows that are not nodes. It is 0 when
// the row has none.
int TExStringGrid::NodeRowLevel(int ARow) {
  return ARow >= 0 && ARow < RowCount() && HasCellProperties(0, ARow) ? CellProperties(0, ARow)->NodeLevel : 0;
}

// ARow is passed through DisplRowIndex before the graphic is created. The type is overwritten with
// ctSummary whatever it was before.
void TExStringGrid::MarkSummaryRow(int ARow) { CreateCellGraphic(0, DisplRowIndex(ARow))->CellType = ctSummary; }

bool TExStringGrid::NodeState(int ARow) {
  TCellGraphic* g = NodeGraphic(ARow);
  return g && g->CellBoolean;
}

// Unlike NodeRowLevel's 0, a row that is not a node gives -1 here.
int TExStringGrid::GetNodeLevel(int ARow) { return NodeGraphic(ARow) ? NodeRowLevel(ARow) : -1; }
// A node's span lives in CellIndex and its sub-node count in CellErrFrom. The setters and updaters
// silently ignore rows that are not nodes.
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

bool TExStringGrid::IsNodeGlyphClick(int ARow, int X) {
  // Mirrored columns put the glyph against the right edge; the width counts
  // a frame pixel on each side, as the left-to-right offsets do.
  if (UseRightToLeftAlignment())
    return NodeGlyphHitRightToLeft(*FCellNode, FMouseActions->PreciseNodeClick(), GetNodeLevel(ARow), X,
                                   ClientWidth() + 2, 0);
  return NodeGlyphHit(*FCellNode, FMouseActions->PreciseNodeClick(), GetNodeLevel(ARow), X);
}

// Exactly one row is removed, with no outline bookkeeping of its own.
void TExStringGrid::RemoveNormalRow(int ARow) { RemoveRows(ARow, 1); }

// Each call builds a temporary TGridOutline on this grid. Anything that must outlast the call
// therefore lives in the grid, such as the column-0 node graphics.
void TExStringGrid::AddNode(int ARow, int Span) { TGridOutline(*this).AddNode(ARow, Span); }
void TExStringGrid::RemoveNode(int ARow) { TGridOutline(*this).RemoveNode(ARow); }
void TExStringGrid::RemoveAllNodes() { TGridOutline(*this).RemoveAllNodes(); }
void TExStringGrid::RecountNodes() { TGridOutline(*this).RecountNodes(); }
void TExStringGrid::SetNodeState(int ARow, bool Value) { TGridOutline(*this).SetNodeState(ARow, Value); }
void TExStringGrid::DoExpandNode(int ARow) { TGridOutline(*this).DoExpandNode(ARow); }
void TExStringGrid::ExpandNode(int ARow) { TGridOutline(*this).ExpandNode(ARow); }
void TExStringGrid::ContractNode(int ARow) { TGridOutline(*this).ContractNode(ARow); }
void TExStringGrid::ExpandAll() { TGridOutline(*this).ExpandAll(); }
void TExStringGrid::ContractAll() { TGridOutline(*this).ContractAll(); }
int TExStringGrid::GetParentRow(int ARow) { return TGridOutline(*this).GetParentRow(ARow); }
int TExStringGrid::GetNodeSpanType(int ARow) { return TGridOutline(*this).GetNodeSpanType(ARow); }
void TExStringGrid::InsertNormalRow(int ARow) { TGridOutline(*this).InsertNormalRow(ARow); }
void TExStringGrid::InsertChildRow(int ARow, int InsertAt) { TGridOutline(*this).InsertChildRow(ARow, InsertAt); }
void TExStringGrid::RemoveChildRow(int ARow) { TGridOutline(*this).RemoveChildRow(ARow); }
void TExStringGrid::ExpandNodesOver(int RealRow) { TGridOutline(*this).ExpandNodesOver(RealRow); }
