#pragma once
// Form controls in HTML cell text: the press on one (a check box or radio
// button changes its VALUE at once; an edit or combo gets an editor laid over
// it), the editors' opening and closing with the value written back into the
// control's tag, and moving from one control of a cell to the next. The grid
// keeps the editing state and the events as its public face; the form
// controls part, made once with the grid, keeps the two editors and the type
// of the control being edited.
#include <string>

class TExStringGrid;
class TObject;
class TControlEdit;
class TControlCombo;
struct TRect;
struct THTMLDrawOut;

class TGridFormControls {
 public:
  explicit TGridFormControls(TExStringGrid& g) : G(g) {}
  TGridFormControls(const TGridFormControls&) = delete;
  TGridFormControls& operator=(const TGridFormControls&) = delete;
  TControlEdit* ControlEdit();
  TControlCombo* ControlCombo();
  void ShowCellControlEditor(const std::string& CellText, const std::string& CtrlType,
                             const std::string& CtrlID, const std::string& CtrlValue, const TRect& R,
                             int ACol, int CellCol, int CellRow);
  void HandleControlComboSelect(TObject* Sender);
  void EndCellControlEdit();
  bool HitCellHTML(int ACol, int ARow, int X, int Y, THTMLDrawOut& Out);
  bool FindCellControl(int ACol, int ARow, const std::string& CtrlID, std::string& CtrlType,
                       std::string& CtrlValue, TRect& R);
  void FocusNextCellControl(int ACol, int ARow, const std::string& Current);
  bool FormControlPress(int ACol, int ARow, int OrigCol, int OrigRow, const std::string& Text,
                        const std::string& CtrlID, const std::string& CtrlType, const std::string& CtrlValue,
                        const TRect& CtrlRect);

 private:
  TExStringGrid& G;
  std::string FCtrlType;
  TControlEdit* FEditControl = nullptr;
  TControlCombo* FComboControl = nullptr;
};
