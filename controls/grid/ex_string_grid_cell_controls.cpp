// Form controls in HTML cell text forward to TGridFormControls, controls
// placed in cells to TGridCellControls.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_cell_controls.h"
#include "controls/grid/grid_form_controls.h"

TControlEdit* TExStringGrid::ControlEdit() { return TGridFormControls(*this).ControlEdit(); }
TControlCombo* TExStringGrid::ControlCombo() { return TGridFormControls(*this).ControlCombo(); }

void TExStringGrid::ShowCellControlEditor(const std::string& CellText, const std::string& CtrlType,
                                          const std::string& CtrlID, const std::string& CtrlValue,
                                          const TRect& R, int ACol, int CellCol, int CellRow) {
  TGridFormControls(*this).ShowCellControlEditor(CellText, CtrlType, CtrlID, CtrlValue, R, ACol, CellCol,
                                                 CellRow);
}

void TExStringGrid::HandleControlComboSelect(TObject* Sender) {
  TGridFormControls(*this).HandleControlComboSelect(Sender);
}

void TExStringGrid::EndCellControlEdit() { TGridFormControls(*this).EndCellControlEdit(); }

bool TExStringGrid::HitCellHTML(int ACol, int ARow, int X, int Y, THTMLDrawOut& Out) {
  return TGridFormControls(*this).HitCellHTML(ACol, ARow, X, Y, Out);
}

bool TExStringGrid::FindCellControl(int ACol, int ARow, const std::string& CtrlID, std::string& CtrlType,
                                    std::string& CtrlValue, TRect& R) {
  return TGridFormControls(*this).FindCellControl(ACol, ARow, CtrlID, CtrlType, CtrlValue, R);
}

void TExStringGrid::FocusNextCellControl(int ACol, int ARow, const std::string& Current) {
  TGridFormControls(*this).FocusNextCellControl(ACol, ARow, Current);
}

bool TExStringGrid::FormControlPress(int ACol, int ARow, int OrigCol, int OrigRow, const std::string& Text,
                                     const std::string& CtrlID, const std::string& CtrlType,
                                     const std::string& CtrlValue, const TRect& CtrlRect) {
  return TGridFormControls(*this).FormControlPress(ACol, ARow, OrigCol, OrigRow, Text, CtrlID, CtrlType,
                                                   CtrlValue, CtrlRect);
}

void TExStringGrid::CellControlsUpdate(bool rebuildlist) { TGridCellControls(*this).Update(rebuildlist); }
