// Carrying each special editor's value back into its cell when the edit
// ends, and hiding the editor.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_graphic.h"
#include "controls/grid/model/number_text.h"
#include "controls/grid_cell_editors/cell_editor_steps.h"
#include "controls/grid_cell_editors/grid_cell_editors.h"
#include "controls/grid_cell_editors/grid_check_box.h"
#include "controls/grid_cell_editors/grid_date_pickers.h"
#include "controls/grid_cell_editors/grid_drop_downs.h"
#include "controls/grid_cell_editors/grid_edit_btn.h"
#include "controls/grid_cell_editors/grid_push_button.h"
#include "controls/grid_cell_editors/grid_rich_edit.h"
#include "controls/grid_cell_editors/grid_spin.h"
#include "controls/grid_cell_editors/grid_unit_edit_btn.h"
#include "platform/core/text.h"

namespace {
// The locale's short time: hours and minutes.
std::string ShortTime(double v) {
  // Only the fraction of the day counts. For 0.75, minutes = int(0.75·1440 + 0.5) = 1080, which
  // gives "18" separator "00". The modulo wraps a fraction that rounds up to a whole day: 0.9999
  // gives 1440, which becomes 0, so "00:00".
  const double frac = v - static_cast<double>(static_cast<long long>(v));
  const long long minutes = static_cast<long long>(frac * 1440.0 + 0.5) % 1440;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02lld%c%02lld", minutes / 60, GridTimeSeparator(), minutes % 60);
  return buf;
}
}  // namespace

// A null control is ignored. If the focus is in the control, the grid takes it before hiding, so
// the focus never stays on an invisible control.
void TGridCellEditors::HideControl(TWinControl* Control) {
  if (!Control) return;
  if (cell_editors::HasFocusWithin(*Control) && G.CanFocus()) G.SetFocus();
  Control->SetVisible(false);
  Control->SetEnabled(false);
}

void TGridCellEditors::HideEditor(TEditorType Kind, int ACol, int ARow) {
  TGridEditCycle& c = G.EditCycle();
  // The display column is turned into the real column once. Every write-back below uses that real
  // column.
  const int rc = G.RealColIndex(ACol);
  switch (Kind) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit:
      HideSpin(Kind, rc, ARow);
      break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn:
      // The text is stored only while the edit is still open. EditMode is cleared first, so a
      // second hide of the same edit stores nothing.
      if (c.EditMode && FEditBtn) {
        c.EditMode = false;
        G.StoreEditValue(rc, ARow, FEditBtn->Text());
      }
      HideControl(FEditBtn);
      break;
    case edCheckBox:
      HideControl(FCheck);
      c.EditMode = false;
      break;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
      // With old common controls, or no picker made, this returns at once: nothing is stored or
      // hidden and EditMode keeps its value.
      if (!FComCtlFlatScrollOk || !FDatePicker) break;
      // KeepCellText is set when Escape found a cell text that could not be read as a date. In
      // that case the cached cell text goes back unchanged instead of the picker's fallback time.
      // An unchecked picker stores an empty text.
      if (FDatePicker->KeepCellText) G.StoreEditValue(rc, ARow, G.EditState().FCellCache);
      else G.StoreEditValue(rc, ARow, FDatePicker->Checked() ? FDatePicker->Text() : std::string());
      // The flag lasts for one edit only.
      FDatePicker->KeepCellText = false;
      c.EditMode = false;
      // The calendar is closed before hiding so it does not stay open without its picker.
      if (FDatePicker->DroppedDown()) FDatePicker->CloseUp();
      HideControl(FDatePicker);
      break;
    case edDateTimeEdit:
      if (!FComCtlFlatScrollOk || !FDateTimePicker) break;
      // When the picker is checked, the cell gets the short date, a space, then hours:minutes, so
      // the seconds are dropped. When unchecked, the cell is emptied.
      G.StoreEditValue(rc, ARow,
                       FDateTimePicker->Checked() ? FormatShortDate(FDateTimePicker->DateTime()) + " " +
                                                        ShortTime(FDateTimePicker->DateTime())
                                                  : std::string());
      c.EditMode = false;
      HideControl(FDateTimePicker);
      break;
    case edButton:
      HideControl(FButton);
      c.EditMode = false;
      break;
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn:
      // The text and the unit are joined with no separator between them.
      if (FUnitEditBtn) G.StoreEditValue(rc, ARow, FUnitEditBtn->Text() + FUnitEditBtn->UnitID());
      HideControl(FUnitEditBtn);
      c.EditMode = false;
      break;
    case edRichEdit:
      if (FInplaceRichEdit) G.StoreEditValue(rc, ARow, G.RichToString(*FInplaceRichEdit));
      HideControl(FInplaceRichEdit);
      c.EditMode = false;
      break;
    default:
      // The drop-down kinds, and any other kind, go to HideDropDown, which returns at once for
      // kinds it does not handle.
      HideDropDown(Kind, rc, ARow);
      break;
  }
}

void TGridCellEditors::HideSpin(TEditorType Kind, int RealCol, int ARow) {
  TGridEditCycle& c = G.EditCycle();
  // EditMode is cleared even when no spin editor exists, so the edit always ends.
  c.EditMode = false;
  if (!FSpin) return;
  // With AllowEmptyValue set, a blank or all-space text empties the cell instead of writing the
  // value.
  if (FSpin->AllowEmptyValue && Trim(FSpin->Text()).empty()) {
    G.SetCellEx(RealCol, ARow, "");
  } else {
    switch (Kind) {
      case edSpinEdit:
        G.SetInts(RealCol, ARow, FSpin->Value());
        break;
      case edFloatSpinEdit:
        G.SetFloats(RealCol, ARow, FSpin->FloatValue());
        break;
      case edTimeSpinEdit:
        // The time spin stores its text as it stands. The date spin, and any other kind reaching
        // here, store a date through SetDates.
        G.StoreEditValue(RealCol, ARow, FSpin->Text());
        break;
      default:
        G.SetDates(RealCol, ARow, FSpin->DateValue());
        break;
    }
  }
  HideControl(FSpin);
}

void TGridCellEditors::HideDropDown(TEditorType Kind, int RealCol, int ARow) {
  TGridEditCycle& c = G.EditCycle();
  TExCustomDropDown* d = nullptr;
  std::string value;
  switch (Kind) {
    case edTrackbarDropDown:
      d = FTrackbar;
      break;
    case edMemoDropDown:
      d = FMemo;
      break;
    case edCalculatorDropDown:
      d = FCalculator;
      break;
    case edTimePickerDropDown:
      d = FTimePicker;
      break;
    case edDetailDropDown:
      d = FDetail;
      break;
    case edGridDropDown:
      d = FGridDropDown;
      break;
    case edColorPickerDropDown:
      d = FColor;
      break;
    case edImagePickerDropDown:
      d = FImage;
      break;
    case edExGridDropDown:
      d = FExGrid;
      break;
    default:
      return;
  }
  // If the kind is unknown or its drop-down was never made, nothing is stored or hidden.
  if (!d) return;
  // A value is written only for an edit that is still open, so a repeated hide only hides the
  // control.
  if (c.EditMode) {
    c.EditMode = false;
    // The drop-down part is closed before its value is read.
    if (d->DroppedDown()) d->HideDropDown(true);
    if (Kind == edMemoDropDown) {
      G.StoreEditValue(RealCol, ARow, FMemo->MemoText().JoinedText());
    } else if (Kind == edColorPickerDropDown) {
      TColor color = FColor->SelectedColor();
      std::string v = FColor->SelectedColorText();
      // The handler runs before the text is stored.
      if (G.OnColorSelected) G.OnColorSelected(&G, RealCol, ARow, color, v);
      G.StoreEditValue(RealCol, ARow, v);
      TCellGraphic* gr = G.GetCellGraphic(RealCol, ARow);
      // A shape cell takes the colour as its shape colour; any other cell takes it as its cell
      // colour.
      if (gr && gr->CellType == ctShape) G.SetShapeColor(RealCol, ARow, color);
      else G.SetColors(RealCol, ARow, color);
    } else if (Kind == edImagePickerDropDown) {
      int index = FImage->GetImageIndex();
      if (G.OnImageSelected) G.OnImageSelected(&G, RealCol, ARow, index);
      TCellGraphic* gr = G.GetCellGraphic(RealCol, ARow);
      // The index goes into an image-list cell as its image, and into a data-image cell as text.
      // Other cells get nothing.
      if (gr && gr->CellType == ctImageList) G.SetImageIdx(RealCol, ARow, index);
      else if (gr && gr->CellType == ctDataImage) G.SetCellEx(RealCol, ARow, std::to_string(index));
    } else {
      G.StoreEditValue(RealCol, ARow, d->GetText());
    }
  }
  // Invisible first, then disabled.
  if (cell_editors::HasFocusWithin(*d) && G.CanFocus()) G.SetFocus();
  d->SetVisible(false);
  d->SetEnabled(false);
}
