#pragma once
// The outline nodes of a grid: a node graphic in column 0 heads the rows its
// span covers (a span of 0 or less: up to the next node); contracting hides
// them as hidden rows, expanding brings them back, and rows inserted or
// removed under a node widen or narrow it and its ancestors. The grid keeps
// the node queries and the node settings as its public face; this class does
// the operations. ARow is real where the grid's member says so.
class TExStringGrid;

class TGridOutline {
 public:
  explicit TGridOutline(TExStringGrid& g) : G(g) {}
  void AddNode(int ARow, int Span);
  void RemoveNode(int ARow);
  void RemoveAllNodes();
  void RecountNodes();
  void SetNodeState(int ARow, bool Value);
  void DoExpandNode(int ARow);
  void ExpandNode(int ARow);
  void ContractNode(int ARow);
  void ExpandAll();
  void ContractAll();
  int GetParentRow(int ARow);
  int GetNodeSpanType(int ARow);
  void InsertNormalRow(int ARow);
  void InsertChildRow(int ARow, int InsertAt);
  void RemoveChildRow(int ARow);
  // Expands the contracted nodes that keep a real row hidden.
  void ExpandNodesOver(int RealRow);

 private:
  // The displayed row after the last one a node at displayed row r covers.
  int NodeBlockEnd(int r);
  // The rows a node at displayed row r covers lose one level; the node goes.
  void DropNode(int r);
  TExStringGrid& G;
};
