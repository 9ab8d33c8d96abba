#pragma once
// Radio buttons in cells (a column forms one group: checking one clears the
// others) and radio groups (one cell holds a list of choices and the chosen
// index). The grid keeps their members as its public face; this class does
// the work.
#include <string>
#include <vector>

class TExStringGrid;

class TGridRadios {
 public:
  explicit TGridRadios(TExStringGrid& g) : G(g) {}
  // "Invalid cell" (std::runtime_error) outside the stored area.
  void AddRadioButton(int ACol, int ARow, bool State);
  void AddRadioButtonColumn(int ACol);
  void RemoveRadioButton(int ACol, int ARow);
  bool HasRadioButton(int ACol, int ARow);
  bool IsRadioButtonChecked(int ACol, int ARow);
  bool SetRadioButtonState(int ACol, int ARow, bool State);
  void SetRadioButtonColumnIndex(int ACol, int Index);
  // -1 when no row's button is checked.
  int GetRadioButtonColumnIndex(int ACol);
  // A user's choice asks whether the cell may be edited unless checks are always active.
  bool SelectRadioButton(int ACol, int ARow, bool UserAction);
  // The caller's list stays the caller's.
  void AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, const std::vector<std::string>* sl);
  // A list the graphic owns, for the caller to fill.
  std::vector<std::string>* CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio);
  bool GetRadioIdx(int ACol, int ARow, int& IdxRadio);
  // Index -1 clears the cell's text.
  bool SetRadioIdx(int ACol, int ARow, int IdxRadio);
  bool IsRadio(int ACol, int ARow);
  // Moves to the next choice, after the last back to the first.
  void CycleRadioCell(int ACol, int ARow, bool UserAction);

 private:
  TExStringGrid& G;
};
