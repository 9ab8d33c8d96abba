#pragma once
// The editors of fixed cells (titles): a combo box and an edit that the
// grid's mouse handling opens on a fixed cell when the settings allow it.
// They validate and store their text themselves when the focus leaves them;
// Enter stores nothing.
#include <string>

#include "platform/ui/stdctrls.h"

class TExStringGrid;

class TGridTransCombo : public TComboBox {
 public:
  explicit TGridTransCombo(TExStringGrid* AOwner);
  TExStringGrid* Grid() const { return FGrid; }
  // The fixed cell being edited (real column).
  int Row = 0, Col = 0;
  // Validates and stores the text; false (the editor stays) when refused.
  bool StopEdit();
  void HandleExit();
  void HandleKeyPress(TKeyChar& Key);

 private:
  TExStringGrid* FGrid;
};

class TGridTransEdit : public TEdit {
 public:
  explicit TGridTransEdit(TExStringGrid* AOwner);
  TExStringGrid* Grid() const { return FGrid; }
  int Row = 0, Col = 0;
  bool StopEdit();
  void HandleExit();
  void HandleKeyPress(TKeyChar& Key);

 private:
  TExStringGrid* FGrid;
};

// The stop step both share: the grid's validation, then the cell or the
// focus back on the editor.
bool StopFixedCellEdit(TExStringGrid* Grid, TWinControl& Editor, int Col, int Row, const std::string& Text);
