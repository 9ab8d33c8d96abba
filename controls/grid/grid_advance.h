#pragma once
// Moving on from a cell by itself: the Tab advance over the tab stops (cells
// that may be entered and edited), wrapping, appending a row at the end and
// passing the focus on to the next control, and the Enter advance in the
// direction the navigation settings give. The grid keeps the advance members
// as its public face; this class does the work. Indices are displayed ones.
class TExStringGrid;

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
