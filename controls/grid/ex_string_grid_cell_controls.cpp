// Form controls in HTML cell text forward to TGridFormControls, controls
// placed in cells to TGridCellControls.
#include "controls/grid/cell_editing/grid_form_controls.h"
#include "controls/grid/cells/grid_cell_controls.h"
#include "controls/grid/ex_string_grid.h"

// Both hand out the editors held by FFormControls, which serve form controls written in HTML cell
// text. They are not the grid's own cell editors.
TControlEdit* TExStringGrid::ControlEdit() { return FFormControls.ControlEdit(); }
TControlCombo* TExStringGrid::ControlCombo() { return FFormControls.ControlCombo(); }

// All arguments go unchanged to FFormControls. It opens the editor for the control named CtrlID,
// placing it at R.
void TExStringGrid::ShowCellControlEditor(const std::string& CellText, const std::string& CtrlType,
                                          const std::string& CtrlID, const std::string& CtrlValue,
                                          const TRect& R, int ACol, int CellCol, int CellRow) {
  FFormControls.ShowCellControlEditor(CellText, CtrlType, CtrlID, CtrlValue, R, ACol, CellCol,
                                                 CellRow);
}

// The combo's selection event is handled in FFormControls, which keeps the state of the open form
// control.
void TExStringGrid::HandleControlComboSelect(TObject* Sender) {
  FFormControls.HandleControlComboSelect(Sender);
}

void TExStringGrid::EndCellControlEdit() { FFormControls.EndCellControlEdit(); }

// The answer and the filled Out are whatever FFormControls reports for the point X, Y in the
// cell's HTML.
bool TExStringGrid::HitCellHTML(int ACol, int ARow, int X, int Y, THTMLDrawOut& Out) {
  return FFormControls.HitCellHTML(ACol, ARow, X, Y, Out);
}

// Looks up CtrlID in the cell's HTML and returns the control's type, value and rectangle through
// the out parameters. The bool result comes from FFormControls.
bool TExStringGrid::FindCellControl(int ACol, int ARow, const std::string& CtrlID, std::string& CtrlType,
                                    std::string& CtrlValue, TRect& R) {
  return FFormControls.FindCellControl(ACol, ARow, CtrlID, CtrlType, CtrlValue, R);
}

void TExStringGrid::FocusNextCellControl(int ACol, int ARow, const std::string& Current) {
  FFormControls.FocusNextCellControl(ACol, ARow, Current);
}

bool TExStringGrid::FormControlPress(int ACol, int ARow, int OrigCol, int OrigRow, const std::string& Text,
                                     const std::string& CtrlID, const std::string& CtrlType,
                                     const std::string& CtrlValue, const TRect& CtrlRect) {
  return FFormControls.FormControlPress(ACol, ARow, OrigCol, OrigRow, Text, CtrlID, CtrlType,
                                                   CtrlValue, CtrlRect);
}

// Unlike the form controls, whose state lives in the FFormControls member, cell controls are
// handled by a TGridCellControls built anew for each call. rebuildlist is passed on unchanged.
void TExStringGrid::CellControlsUpdate(bool rebuildlist) { TGridCellControls(*this).Update(rebuildlist); }
