#pragma once
// The grid's editors of the special kinds, one of each per grid, made on
// first use: the spin editor, the edit with button, the unit editor, the push
// button, the check box, the two date pickers, the in-cell rich edit and the
// nine drop-down wrappers. They set themselves up from the cell and carry
// their value back into it (TSpecialEditors). UseGridCellEditors makes every
// grid of the program get them.
#include <memory>

#include "controls/grid/editing/in_cell_editors.h"

class TExStringGrid;
class TGridSpin;
class TGridEditBtn;
class TGridUnitEditBtn;
class TGridButton;
class TGridCheckBox;
class TGridDatePicker;
class TGridDateTimePicker;
class TExRichEdit;
class TGridTrackbarDropDown;
class TGridMemoDropDown;
class TGridCalculatorDropDown;
class TGridTimepickerDropDown;
class TGridDetailPickerDropDown;
class TGridGridDropDown;
class TGridColorDropDown;
class TGridImageDropDown;
class TGridExGridDropDown;
class TGridTransCombo;
class TGridTransEdit;
class TWinControl;

class TGridCellEditors : public TSpecialEditors {
 public:
  explicit TGridCellEditors(TExStringGrid& Grid);
  ~TGridCellEditors() override;

  TGridSpin* SpinEdit();
  TGridEditBtn* BtnEdit();
  TGridUnitEditBtn* BtnUnitEdit();
  TGridButton* Btn();
  TGridCheckBox* EditCheck();
  TGridDatePicker* DateTimePicker();
  TGridDateTimePicker* DateAndTimePicker();
  TExRichEdit* InplaceRichEdit();
  // The hidden rich edit that measures rich-text cells.
  TExRichEdit* RichEdit();
  bool HasInplaceRichEdit() const { return FInplaceRichEdit != nullptr; }
  TGridTrackbarDropDown* TrackbarDropDown();
  TGridMemoDropDown* MemoDropDown();
  TGridCalculatorDropDown* CalculatorDropDown();
  TGridTimepickerDropDown* TimePickerDropDown();
  TGridDetailPickerDropDown* DetailPickerDropDown();
  TGridGridDropDown* GridDropDown();
  TGridColorDropDown* ColorPickerDropDown();
  TGridImageDropDown* ImagePickerDropDown();
  TGridExGridDropDown* ExGridDropDown();
  // The editors of fixed cells.
  TGridTransCombo* TransCombo();
  TGridTransEdit* TransEdit();

  // The common controls are new enough for the date kinds (read once, when
  // the set is made); with an old library those kinds open and write nothing.
  bool ComCtlFlatScrollOk() const { return FComCtlFlatScrollOk; }
  void SetComCtlFlatScrollOk(bool v) { FComCtlFlatScrollOk = v; }
  // The value the date-and-time editor opened with.
  double FOriginalDateTime = 0;

  void ShowEditor(TEditorType Kind, int ACol, int ARow, const TRect& R, TColor Color,
                  const TFont& Font) override;
  void HideEditor(TEditorType Kind, int ACol, int ARow) override;
  // The fixed cells' edit and combo (fixed_cell_editors.cpp).
  bool StopFixedEditors() override;
  void SetComponentStyle(TSuiteStyle AStyle) override;
  void SetColorTones(const TColorTones& ATones) override;
  void ShowFixedEditor(TGridFixedCellEditor Kind, int ACol, int ARow, const TRect& R, const std::string& Text,
                       const std::vector<std::string>& Items) override;

 private:
  // The set-up of each group of kinds (cell_editor_setup.cpp).
  void ShowSpin(TEditorType Kind, int ACol, int ARow, const TRect& R, int W, int H, TColor Color);
  void ShowEditBtn(TEditorType Kind, int ACol, int ARow, const TRect& R, int W, int H, TColor Color);
  void ShowUnit(int ACol, int ARow, const TRect& R, int W, int H, TColor Color);
  void ShowCheckBox(int ACol, int ARow, const TRect& R, int W, int H);
  void ShowButton(int ACol, int ARow, const TRect& R, int W, int H);
  void ShowDate(TEditorType Kind, int ACol, int ARow, const TRect& R, int W, int H, TColor Color);
  void ShowDateTime(int ACol, int ARow, const TRect& R, int W, int H, TColor Color);
  void ShowRich(int ACol, int ARow, const TRect& R, int W, int H, TColor Color);
  void ShowDropDown(TEditorType Kind, int ACol, int ARow, const TRect& R, int W, int H, TColor Color);
  // Write-back (cell_editor_write_back.cpp).
  void HideSpin(TEditorType Kind, int RealCol, int ARow);
  void HideDropDown(TEditorType Kind, int RealCol, int ARow);
  // Makes the editor of a field on first use; it takes the grid's tones.
  template <class T, class... A>
  T* Make(T*& field, A&&... args);
  // Hides and disables a control, giving the grid the focus first when it had it.
  void HideControl(TWinControl* Control);
  TExStringGrid& G;
  bool FComCtlFlatScrollOk = true;
  TGridSpin* FSpin = nullptr;
  TGridEditBtn* FEditBtn = nullptr;
  TGridUnitEditBtn* FUnitEditBtn = nullptr;
  TGridButton* FButton = nullptr;
  TGridCheckBox* FCheck = nullptr;
  TGridDatePicker* FDatePicker = nullptr;
  TGridDateTimePicker* FDateTimePicker = nullptr;
  TExRichEdit* FInplaceRichEdit = nullptr;
  TExRichEdit* FRichEdit = nullptr;
  TGridTrackbarDropDown* FTrackbar = nullptr;
  TGridMemoDropDown* FMemo = nullptr;
  TGridCalculatorDropDown* FCalculator = nullptr;
  TGridTimepickerDropDown* FTimePicker = nullptr;
  TGridDetailPickerDropDown* FDetail = nullptr;
  TGridGridDropDown* FGridDropDown = nullptr;
  TGridColorDropDown* FColor = nullptr;
  TGridImageDropDown* FImage = nullptr;
  TGridExGridDropDown* FExGrid = nullptr;
  TGridTransCombo* FTransCombo = nullptr;
  TGridTransEdit* FTransEdit = nullptr;
};

// Every grid made from now on gets these editors.
void UseGridCellEditors();
// The grid's set (made now when the grid has none of this kind yet).
TGridCellEditors& CellEditors(TExStringGrid& Grid);
// Whether the system's common controls are newer than version 4.69 (a
// version that cannot be read counts as new).
bool CommonControlsNewerThan469();
