#pragma once
// The keyboard of a grid: the key-down steps around the framework's cursor
// movement (editing keys, check boxes by Space, Home/End modes, fixed-cell
// skipping, row insert and delete, select-all, disjunct selection), the
// character steps and the key release. The grid keeps the framework's key
// steps and the key events as its public face; this class does the work.
#include <cstdint>

#include "platform/gfx/keys.h"
#include "platform/grid/grid.h"

class TExStringGrid;

class TGridKeys {
 public:
  explicit TGridKeys(TExStringGrid& g) : G(g) {}
  void KeyDown(uint16_t& Key, TShiftState Shift);
  void KeyPress(TKeyChar& Key);
  void KeyUp(uint16_t& Key, TShiftState Shift);
  // The framework's key handling and what follows it: wrap, row moves, disabled rows.
  void HandleKeyDown(uint16_t& Key, TShiftState Shift);
  // Escape, Enter and type-ahead search; false when the key press ends here.
  bool HandleKeyPress(TKeyChar& Key);
  void AppendEmptyRow();
  // A linked grid follows the current column and row.
  void FollowInSyncGrid();

 private:
  // Home and End by Navigation.HomeEndKey; false when the framework should handle the key.
  bool HomeEndKey(uint16_t Key, TShiftState Shift);
  bool SkipFixedCellKey(uint16_t Key);
  void InsertRowKey();
  void DeleteRowKey();
  void SelectAllKey();
  void DisjunctKeySelect(uint16_t Key, TShiftState Shift);
  void ReportSelectionChange(const TGridRect& Before);
  TExStringGrid& G;
};
