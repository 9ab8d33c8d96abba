#pragma once
// The column settings a grid keeps outside itself: the column order under
// "Pos<n>" keys of the INI store beside the widths, and the column states'
// text form (count, widths, order, visibility). The grid keeps the members as
// its public face; this class does the work.
#include <string>
#include <vector>

class TExStringGrid;

class TGridColumnStates {
 public:
  explicit TGridColumnStates(TExStringGrid& g) : G(g) {}
  bool SaveColPositions();
  void LoadColPositions();
  std::string ColumnStatesToString();
  void StringToColumnStates(const std::string& Value);

 private:
  // Moves the columns so that the order list's columns stand where it says,
  // keeping hidden columns hidden; the list holds `stored` afterwards.
  void ApplyColumnOrder(const std::vector<int>& stored);
  TExStringGrid& G;
};
