#pragma once
// The combo editor's item list as the grid's members reach it: items with an
// object beside them, removal by text (any case), and a cell's place in the
// list it edits with.
#include <string>

class TExStringGrid;
class TObject;

class TGridComboItems {
 public:
  explicit TGridComboItems(TExStringGrid& g) : G(g) {}
  void AddObject(const std::string& S, TObject* AObject);
  bool Remove(const std::string& S);
  // ACol real; -1 when the cell's text is not in the list.
  int Index(int ACol, int ARow);
  void SetIndex(int ACol, int ARow, int Index);

 private:
  TExStringGrid& G;
};
