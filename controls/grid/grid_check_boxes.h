#pragma once
// Check boxes in cells: plain ones that hold their state, data ones whose
// cell text is the state (CheckTrue/CheckFalse), virtual and row-select
// ones, and three-state ones; adding and removing them, reading and setting
// the state by real row (a hidden row's box too), checking whole columns,
// and the toggle by the user. The grid keeps the check-box members and
// events as its public face; this class does the work.
#include <string>

#include "controls/grid/model/cell_graphic.h"

class TExStringGrid;

class TGridCheckBoxes {
 public:
  explicit TGridCheckBoxes(TExStringGrid& g) : G(g) {}
  // "Invalid cell" (std::runtime_error) outside the stored area.
  void AddCheckBox(int ACol, int ARow, bool State, bool Data);
  void AddCheckBox(int ACol, int ARow, TCheckBoxState State);
  // From row 0 when the header's box checks all.
  void AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox);
  void AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State);
  void RemoveCheckBox(int ACol, int ARow);
  void RemoveCheckBoxColumn(int ACol);
  bool HasCheckBox(int ACol, int ARow);
  bool HasDataCheckBox(int ACol, int ARow);
  // ARow real; false for a cell without a box of the kind.
  bool GetCheckBoxState(int ACol, int ARow, bool& state);
  bool GetCheckBoxState(int ACol, int ARow, TCheckBoxState& state);
  bool SetCheckBoxState(int ACol, int ARow, bool State);
  bool SetCheckBoxState(int ACol, int ARow, TCheckBoxState State);
  bool IsChecked(int ACol, int ARow);
  // ARow displayed; reports a change through DoCheckBoxChange.
  bool ApplyCheckBoxState(int ACol, int ARow, bool Value);
  void CheckAll(int ACol);
  void UnCheckAll(int ACol);
  // A user's toggle asks whether the cell may be edited unless checks are always active.
  bool Toggle(int ACol, int ARow, bool UserAction);

 private:
  // A box of real row ARow: its graphic and the displayed row it sits on
  // (-1 while the row is hidden, its cells then live in the hidden-row item).
  struct TLookup {
    TCellGraphic* g = nullptr;
    int displRow = -1;
    std::string* hiddenText = nullptr;
  };
  TLookup Find(int ACol, int ARow);
  TExStringGrid& G;
};
