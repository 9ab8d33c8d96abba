/*
 * Holds one grid's special editors and makes each control only on first use. Every accessor goes
 * through Make, which creates the control as the grid's child and then reapplies the grid's colour
 * tones to the whole set. ShowEditor sends each editor kind to the set-up of its group, and the
 * write-back file hides each kind again. The common-controls check runs once per set, and the date
 * kinds depend on its result. The destructor deletes every control that was made.
 */
#include "controls/grid_cell_editors/grid_cell_editors.h"

#include <cstdlib>

#include "controls/editors/esg_date_time_picker.h"
#include "controls/editors/esg_spin_button.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid_cell_editors/grid_check_box.h"
#include "controls/grid_cell_editors/grid_date_pickers.h"
#include "controls/grid_cell_editors/grid_drop_downs.h"
#include "controls/grid_cell_editors/grid_edit_btn.h"
#include "controls/grid_cell_editors/grid_push_button.h"
#include "controls/grid_cell_editors/grid_rich_edit.h"
#include "controls/grid_cell_editors/grid_spin.h"
#include "controls/grid_cell_editors/grid_trans_editors.h"
#include "controls/grid_cell_editors/grid_unit_edit_btn.h"

// Examples: "5.82" packs to 0x50052, which is above 0x40045, so the result is true. "4.69" is
// equal, so false. "4.70" is true. "6" has no dot, so its minor is 0 and the result is true. A
// probe that returns nothing also counts as new.
bool CommonControlsNewerThan469() {
  const auto v = TEsgDateTimePicker::SystemProbe("COMCTL32.DLL#version");
  if (!v) return true;
  // "major.minor": major in the high and minor in the low 16 bits of one value.
  const int major = std::atoi(v->c_str());
  const size_t dot = v->find('.');
  const int minor = dot == std::string::npos ? 0 : std::atoi(v->c_str() + dot + 1);
  // Packing major above minor makes one unsigned comparison check the major first and the minor
  // only on a tie. The mask keeps a large minor from spilling into the major bits.
  return ((uint32_t(major) << 16) | uint32_t(minor & 0xFFFF)) > ((4u << 16) | 69u);
}

// The flag is read here only once. Later changes go only through SetComCtlFlatScrollOk.
TGridCellEditors::TGridCellEditors(TExStringGrid& Grid)
    : G(Grid), FComCtlFlatScrollOk(CommonControlsNewerThan469()) {}

TGridCellEditors::~TGridCellEditors() {
  // The controls are the grid's children; they go before the grid does.
  TWinControl* all[] = {FSpin,       FEditBtn,        FUnitEditBtn,     FButton,     FCheck,
                        FDatePicker, FDateTimePicker, FInplaceRichEdit, FRichEdit,   FTrackbar,
                        FMemo,       FCalculator,     FTimePicker,      FDetail,     FGridDropDown,
                        FColor,      FImage,          FExGrid,          FTransCombo, FTransEdit};
  // Fields of editors that were never made are still null, and deleting null does nothing.
  for (TWinControl* c : all) delete c;
}

// A field that is already set is returned as it is, so the arguments of later calls are ignored.
// Tones equal to a default TColorTones are skipped. Otherwise SetColorTones runs over every editor
// made so far, not only the new one.
template <class T, class... A>
T* TGridCellEditors::Make(T*& field, A&&... args) {
  if (field) return field;
  field = new T(std::forward<A>(args)...);
  // Tones set before the editor existed reach it now.
  if (!(G.Tones() == TColorTones{})) SetColorTones(G.Tones());
  return field;
}

TGridSpin* TGridCellEditors::SpinEdit() { return Make(FSpin, &G); }
TGridEditBtn* TGridCellEditors::BtnEdit() { return Make(FEditBtn, &G); }
TGridUnitEditBtn* TGridCellEditors::BtnUnitEdit() { return Make(FUnitEditBtn, &G); }
TGridButton* TGridCellEditors::Btn() { return Make(FButton, &G); }
TGridCheckBox* TGridCellEditors::EditCheck() { return Make(FCheck, &G); }
TGridDatePicker* TGridCellEditors::DateTimePicker() { return Make(FDatePicker, &G); }
TGridDateTimePicker* TGridCellEditors::DateAndTimePicker() { return Make(FDateTimePicker, &G); }
// The same class serves both rich edits: true for the in-cell editor, false for the hidden one
// that measures.
TExRichEdit* TGridCellEditors::InplaceRichEdit() { return Make(FInplaceRichEdit, &G, true); }
TExRichEdit* TGridCellEditors::RichEdit() { return Make(FRichEdit, &G, false); }
TGridTrackbarDropDown* TGridCellEditors::TrackbarDropDown() { return Make(FTrackbar, &G); }
TGridMemoDropDown* TGridCellEditors::MemoDropDown() { return Make(FMemo, &G); }
TGridCalculatorDropDown* TGridCellEditors::CalculatorDropDown() { return Make(FCalculator, &G); }
TGridTimepickerDropDown* TGridCellEditors::TimePickerDropDown() { return Make(FTimePicker, &G); }
TGridDetailPickerDropDown* TGridCellEditors::DetailPickerDropDown() { return Make(FDetail, &G); }
TGridGridDropDown* TGridCellEditors::GridDropDown() { return Make(FGridDropDown, &G); }
// The default colours are added only when the control is first made, so repeated calls do not add
// them twice.
TGridColorDropDown* TGridCellEditors::ColorPickerDropDown() {
  if (FColor) return FColor;
  Make(FColor, &G)->AddDefaultColors();
  return FColor;
}

void TGridCellEditors::SetComponentStyle(TSuiteStyle AStyle) {
  // Only these seven drop-downs take the suite style. Any that are not made yet are skipped and
  // get no style later.
  TExCustomDropDown* styled[] = {FColor, FImage, FGridDropDown, FDetail, FTimePicker, FCalculator, FMemo};
  for (TExCustomDropDown* d : styled)
    if (d) d->SetComponentStyle(AStyle);
}

namespace {

// Background maps to the normal button, Hover to hot, Selected to pressed, and the background
// border colour to the button border.
template <class B>
void ToneButton(B& b, const TColorTones& t) {
  b.ButtonColor = t.Background.BrushColor;
  b.ButtonColorHot = t.Hover.BrushColor;
  b.ButtonColorDown = t.Selected.BrushColor;
  b.ButtonBorderColor = t.Background.BorderColor;
}

}  // namespace

// Only editors that already exist are toned. Make calls this again whenever a new editor appears
// under non-default tones.
void TGridCellEditors::SetColorTones(const TColorTones& ATones) {
  if (FEditBtn) ToneButton(*FEditBtn->Button(), ATones);
  if (FSpin) ToneButton(*FSpin->Button(), ATones);
  if (FDatePicker) {
    ToneButton(*FDatePicker, ATones);
    FDatePicker->SetBorderColor(ATones.Background.BrushColor);
    FDatePicker->SetMetroStyle(true);
  }
  TExCustomDropDown* toned[] = {FMemo,   FTrackbar,     FTimePicker, FCalculator, FExGrid,
                                FDetail, FGridDropDown, FColor,      FImage};
  for (TExCustomDropDown* d : toned)
    if (d) d->SetColorTones(ATones);
}
TGridImageDropDown* TGridCellEditors::ImagePickerDropDown() { return Make(FImage, &G); }
TGridExGridDropDown* TGridCellEditors::ExGridDropDown() { return Make(FExGrid, &G); }
TGridTransCombo* TGridCellEditors::TransCombo() { return Make(FTransCombo, &G); }
TGridTransEdit* TGridCellEditors::TransEdit() { return Make(FTransEdit, &G); }

void TGridCellEditors::ShowEditor(TEditorType Kind, int ACol, int ARow, const TRect& R, TColor Color,
                                  const TFont&) {
  // Width and height are one pixel less than the rectangle: a 64×20 cell gives W = 63 and H = 19.
  const int W = R.Width() - 1, H = R.Height() - 1;
  switch (Kind) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit:
      ShowSpin(Kind, ACol, ARow, R, W, H, Color);
      break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn:
      ShowEditBtn(Kind, ACol, ARow, R, W, H, Color);
      break;
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn:
      ShowUnit(ACol, ARow, R, W, H, Color);
      break;
    case edCheckBox:
      ShowCheckBox(ACol, ARow, R, W, H);
      break;
    case edButton:
      ShowButton(ACol, ARow, R, W, H);
      break;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
      // With old common controls the date kinds open nothing. HideEditor then writes nothing for
      // them either.
      if (FComCtlFlatScrollOk) ShowDate(Kind, ACol, ARow, R, W, H, Color);
      break;
    case edDateTimeEdit:
      if (FComCtlFlatScrollOk) ShowDateTime(ACol, ARow, R, W, H, Color);
      break;
    case edRichEdit:
      ShowRich(ACol, ARow, R, W, H, Color);
      break;
    case edTrackbarDropDown:
    case edMemoDropDown:
    case edCalculatorDropDown:
    case edTimePickerDropDown:
    case edDetailDropDown:
    case edGridDropDown:
    case edColorPickerDropDown:
    case edImagePickerDropDown:
    case edExGridDropDown:
      ShowDropDown(Kind, ACol, ARow, R, W, H, Color);
      break;
    default:
      break;
  }
}

void UseGridCellEditors() {
  // Only grids made after this call use the factory. Existing grids keep whatever set they have.
  TExStringGrid::SpecialEditorFactory = [](TExStringGrid& g) {
    return std::make_unique<TGridCellEditors>(g);
  };
}

TGridCellEditors& CellEditors(TExStringGrid& Grid) {
  // When the grid has no set, or a set of another TSpecialEditors kind, that set is replaced by a
  // new one, which the grid then owns.
  auto* set = dynamic_cast<TGridCellEditors*>(Grid.SpecialEditors());
  if (!set) {
    Grid.SetSpecialEditors(std::make_unique<TGridCellEditors>(Grid));
    set = static_cast<TGridCellEditors*>(Grid.SpecialEditors());
  }
  return *set;
}
