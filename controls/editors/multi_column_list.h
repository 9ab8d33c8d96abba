#pragma once
// TExColGrid: the list of the multi-column drop-down. A string grid without
// default drawing in the drop-down form; it takes its columns, colours, fonts
// and row heights from its drop-down, paints the items itself and reports the
// user's choice through OnSelect.
#include "controls/editors/column_list.h"
#include "platform/grid/grid.h"

class TExMultiColumnDropDown;

class TExColGrid : public TColumnList<TStringGrid> {
 public:
  explicit TExColGrid(TWinControl* AParent = nullptr);

  void SetDropDown(TExMultiColumnDropDown* ADropDown);
  TExMultiColumnDropDown* DropDown() const { return FExDropDown; }
  // Loads columns, rows, colours and sizes from the drop-down (nothing for null).
  void UpdateFromDropDown(TExMultiColumnDropDown* ADropDown);
  // The list draws its lines itself; the string grid's own stay at 0.
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int Value);

  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;

 private:
  TExMultiColumnDropDown* FExDropDown = nullptr;
  int FGridLineWidth = 1;
};
