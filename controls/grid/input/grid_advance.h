#pragma once
// Moving on from a cell by itself: the Tab advance over the tab stops (cells
// that may be entered and edited), wrapping, appending a row at the end and
// passing the focus on to the next control, and the Enter advance in the
// direction the navigation settings give. The grid keeps the advance members
// as its public face; this class does the work. Indices are displayed ones.
class TExStringGrid;

// The advance's own working state, kept by the grid between calls.
struct TGridAdvanceState {
  int LastTabCol = -1, LastTabRow = -1;  // the cell a Tab is running from
  int StartCol = -1, StartRow = -1;      // where an Enter advance began
  int Depth = 0;                         // nested advances over cells that may not be edited
};

class TGridAdvance {
 public:
  explicit TGridAdvance(TExStringGrid& g) : G(g) {}
  bool TabToNextCell(bool Backward);
  bool CanTabToCell(int ACol, int ARow);
  int FirstTabStopCol(int ARow);
  int LastTabStopCol(int ARow);
  void AdvanceToNextCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Resumed,
                         bool ShowEdit);

 private:
  void GoToTabCell(int ACol, int ARow);
  TExStringGrid& G;
};
