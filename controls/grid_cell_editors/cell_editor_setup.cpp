// Setting each special editor up on its cell: position and size from the
// cell rectangle, the value from the cell's edit text, colour, the
// application's last word (DoGetEditorProp), focus and the typed character
// that opened the editor.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_graphic.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_error.h"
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
#include "platform/core/clock.h"
#include "platform/ui/edit_mask.h"

using cell_editors::LeadingFloat;
using cell_editors::LeadingInteger;

namespace {
// Shows a control over the grid's cells, in front of them.
void Place(TControl* c, int Left, int Top, int W, int H) {
  // Sets the bounds, then shows, enables and raises the control, so it is drawn in front of the
  // cells.
  c->SetBounds(Left, Top, W, H);
  c->SetVisible(true);
  c->SetEnabled(true);
  c->BringToFront();
}

// Empty text, or text that StrToDate or StrToTime rejects with EConvertError, gives the current
// moment; other exceptions pass through.
double DateOrNow(const std::string& text, double (*parse)(std::string_view)) {
  if (text.empty()) return plat::Now();
  try {
    return parse(text);
  } catch (const EConvertError&) {
    return plat::Now();
  }
}
}  // namespace

// Spin limits come from the edit cycle only when they have been set. DoGetEditorProp runs after
// them, so the application can override them, and before the value is loaded. Any kind other than
// the first three opens a date spin.
void TGridCellEditors::ShowSpin(TEditorType Kind, int ACol, int ARow, const TRect& R, int W, int H,
                                TColor Color) {
  TGridEditCycle& c = G.EditCycle();
  TGridSpin* s = SpinEdit();
  c.EditMode = true;
  s->ReCreate();
  Place(s, R.Left, R.Top, W, H);
  s->SetColor(Color);
  s->ExcelStyleDecimalSeparator = G.ExcelStyleDecimalSeparator;
  if (c.SpinLimitsSet) {
    s->MinValue = c.SpinMin;
    s->MaxValue = c.SpinMax;
    s->Increment = c.SpinStep;
  }
  G.DoGetEditorProp(G.RealColIndex(ACol), ARow, nullptr);
  const std::string text = G.EditTextOf(ACol, ARow);
  switch (Kind) {
    case edSpinEdit:
      s->SetSpinType(sptNormal);
      // Example: "12abc" gives 12.
      s->SetValue(LeadingInteger(text));
      break;
    case edFloatSpinEdit:
      s->SetSpinType(sptFloat);
      s->SetFloatValue(LeadingFloat(NormalizeNumberText(text)));
      break;
    case edTimeSpinEdit:
      s->SetSpinType(sptTime);
      s->SetText(text);
      break;
    default:
      s->SetSpinType(sptDate);
      s->SetDateValue(DateOrNow(text, StrToDate));
      break;
  }
  // Focus comes first, so the character that opened the editor goes into its edit field.
  s->Edit()->SetFocus();
  if (c.FStartEditChar != 0) s->TypeStartChar(c.FStartEditChar);
  // A press on the spin buttons drawn in the cell steps once.
  if (c.FSpinUpClick) s->UpClick(s);
  if (c.FSpinDnClick) s->DownClick(s);
  // The flags are reset, so the next opening does not step again.
  c.FSpinUpClick = c.FSpinDnClick = false;
}

void TGridCellEditors::ShowEditBtn(TEditorType Kind, int ACol, int ARow, const TRect& R, int W, int H,
                                   TColor Color) {
  TGridEditCycle& c = G.EditCycle();
  TGridEditBtn* e = BtnEdit();
  c.EditMode = true;
  e->ReCreate();
  // The editor is first placed at its own height and only set to the cell height H after it has
  // taken focus.
  e->SetBounds(R.Left, R.Top, W, e->Height());
  e->SetText(G.EditTextOf(ACol, ARow));
  e->SetMaxLength(G.EditLimit());
  Place(e, R.Left, R.Top, W, e->Height());
  e->SetColor(Color);
  e->Edit()->SetFocus();
  e->SetHeight(H);
  // Kinds other than edMaskEditBtn get an empty mask, so no mask from an earlier use of the reused
  // editor remains.
  SetEditMask(e->Edit(), Kind == edMaskEditBtn ? G.GetCellEditMask(ACol, ARow) : std::string());
  if (c.FStartEditChar != 0) e->TypeStartChar(c.FStartEditChar);
}

void TGridCellEditors::ShowUnit(int ACol, int ARow, const TRect& R, int W, int H, TColor Color) {
  TGridEditCycle& c = G.EditCycle();
  TGridUnitEditBtn* u = BtnUnitEdit();
  c.EditMode = true;
  u->ReCreate();
  u->SetBounds(R.Left, R.Top, W, u->Height());
  u->SetMaxLength(G.EditLimit());
  // The unit and text are reset first, so nothing from the previous cell carries over.
  u->SetUnitID("");
  u->SetText("");
  const std::string text = G.EditTextOf(ACol, ARow);
  u->SetTextAndUnit(text);
  // A text that ends in none of the units is all value (it would be lost otherwise).
  if (u->UnitID().empty()) u->SetText(text);
  G.DoGetEditorProp(G.RealColIndex(ACol), ARow, nullptr);
  Place(u, R.Left, R.Top, W, u->Height());
  u->SetColor(Color);
  u->Edit()->SetFocus();
  u->SetHeight(H);
  if (c.FStartEditChar != 0) u->TypeStartChar(c.FStartEditChar);
}

void TGridCellEditors::ShowCheckBox(int ACol, int ARow, const TRect& R, int W, int H) {
  G.EditCycle().EditMode = true;
  TGridCheckBox* b = EditCheck();
  b->ReCreate();
  b->SetBounds(R.Left, R.Top, W, H);
  // The caption is the cell's edit text. The box always opens unchecked, with no colour and no
  // DoGetEditorProp call.
  b->SetCaption(G.EditTextOf(ACol, ARow));
  b->SetEnabled(true);
  b->SetState(cbUnchecked);
  b->SetVisible(true);
  b->BringToFront();
  b->SetFocus();
}

void TGridCellEditors::ShowButton(int ACol, int ARow, const TRect& R, int W, int H) {
  G.EditCycle().EditMode = true;
  TGridButton* b = Btn();
  b->ReCreate();
  b->SetCaption(G.EditTextOf(ACol, ARow));
  // The button sits one pixel outside the cell on each side, 2 pixels wider and higher than the
  // cell.
  Place(b, R.Left - 1, R.Top - 1, W + 2, H + 2);
  b->SetFocus();
}

void TGridCellEditors::ShowDate(TEditorType Kind, int ACol, int ARow, const TRect& R, int W, int H,
                                TColor Color) {
  TGridEditCycle& c = G.EditCycle();
  TGridDatePicker* p = DateTimePicker();
  c.EditMode = true;
  p->ReCreate();
  p->KeepCellText = false;
  const std::string text = G.EditTextOf(ACol, ARow);
  if (Kind == edTimeEdit) {
    p->SetKind(dtkTime);
    p->SetTime(DateOrNow(text, StrToTime));
  } else {
    double d = plat::Now();
    // A custom handler starts from the current moment and may replace it. Otherwise a parsed value
    // is pulled inside MinDate and MaxDate when they are set (non-zero); for example, with MaxDate
    // 100, a parsed 105 becomes 99.
    if (G.OnCustomStrToDate) {
      G.OnCustomStrToDate(&G, text, d);
    } else {
      double v = 0;
      if (!text.empty() && ParseDateTimeText(text, v)) {
        d = v;
        if (p->MaxDate != 0 && d > p->MaxDate) d = p->MaxDate - 1;
        if (p->MinDate != 0 && d <= p->MinDate) d = p->MinDate + 1;
      }
    }
    p->SetKind(dtkDate);
    p->SetDateMode(Kind == edDateEditUpDown ? dmUpDown : dmComboBox);
    p->SetDateTime(d);
  }
  G.DoGetEditorProp(G.RealColIndex(ACol), ARow, nullptr);
  Place(p, R.Left, R.Top, W, H);
  p->SetColor(Color);
  p->SetFocus();
  // Only the date kinds drop open directly and take the character that opened the editor.
  if (Kind != edTimeEdit && G.MouseActions().DirectDateDrop()) p->DropDown();
  if (Kind != edTimeEdit && c.FStartEditChar != 0) p->TypeChar(c.FStartEditChar);
}

void TGridCellEditors::ShowDateTime(int ACol, int ARow, const TRect& R, int W, int H, TColor Color) {
  G.EditCycle().EditMode = true;
  TGridDateTimePicker* p = DateAndTimePicker();
  double v = 0;
  const std::string text = G.EditTextOf(ACol, ARow);
  if (text.empty() || !ParseDateTimeText(text, v)) v = plat::Now();
  // The starting value is kept both here and in the picker.
  FOriginalDateTime = p->FOriginalDateTime = v;
  p->SetKind(dkDateTime);
  p->SetDateTime(v);
  p->SetBorderStyle(bsNone);
  // The picker is never shorter than its own height.
  p->SetBounds(R.Left, R.Top, W, std::max(H, p->Height()));
  G.DoGetEditorProp(G.RealColIndex(ACol), ARow, nullptr);
  p->SetEnabled(true);
  p->SetVisible(true);
  p->BringToFront();
  p->SetColor(Color);
  p->SetFocus();
}

void TGridCellEditors::ShowRich(int ACol, int ARow, const TRect& R, int W, int H, TColor Color) {
  TGridEditCycle& c = G.EditCycle();
  TExRichEdit* r = InplaceRichEdit();
  c.EditMode = true;
  r->ReCreate();
  r->SetBorder(false);
  r->SetHideSelection(false);
  r->SetBounds(R.Left, R.Top, W, H);
  const int rc = G.RealColIndex(ACol);
  G.DoGetEditorProp(rc, ARow, nullptr);
  // The editor is locked while the cell's rich content is loaded and laid out, and unlocked at the
  // end.
  r->Lock();
  G.CellToRich(rc, ARow, *r);
  if (G.Navigation().EditSelectAll()) r->SelectAll();
  r->SetVisible(true);
  r->SetEnabled(true);
  r->BringToFront();
  // Text is laid out 2 pixels inside each edge of the cell.
  r->SetFormatRect(TRect{2, 2, R.Right - R.Left - 2, R.Bottom - R.Top - 2});
  r->SetColor(Color);
  r->SetFocus();
  // A printable start character (code 32 or above) replaces the whole content.
  if (c.FStartEditChar >= 32) {
    r->SelectAll();
    r->SetCaption(Utf16ToUtf8(std::u16string(1, char16_t(c.FStartEditChar))));
    r->SetSelection(1, 0);
  }
  r->Unlock();
}

void TGridCellEditors::ShowDropDown(TEditorType Kind, int ACol, int ARow, const TRect& R, int W, int H,
                                    TColor Color) {
  TGridEditCycle& c = G.EditCycle();
  const int rc = G.RealColIndex(ACol);
  const std::string text = G.EditTextOf(ACol, ARow);
  // Any kind not listed opens the grid-style drop-down.
  TExCustomDropDown* d = nullptr;
  switch (Kind) {
    case edTrackbarDropDown:
      d = TrackbarDropDown();
      break;
    case edMemoDropDown:
      d = MemoDropDown();
      break;
    case edCalculatorDropDown:
      d = CalculatorDropDown();
      break;
    case edTimePickerDropDown:
      d = TimePickerDropDown();
      break;
    case edDetailDropDown:
      d = DetailPickerDropDown();
      break;
    case edGridDropDown:
      d = GridDropDown();
      break;
    case edColorPickerDropDown:
      d = ColorPickerDropDown();
      break;
    case edImagePickerDropDown:
      d = ImagePickerDropDown();
      break;
    default:
      d = ExGridDropDown();
      break;
  }
  c.EditMode = true;
  d->DropDownFooter().Assign(&G.ControlLook.DropDownFooter());
  d->DropDownHeader().Assign(&G.ControlLook.DropDownHeader());
  d->SetComponentStyle(G.Style());
  // The header's and footer's buttons report to the grid with its current cell.
  d->OnDropDownHeaderButtonClick = [this](TObject*, int Button) {
    if (G.OnDropDownHeaderButtonClick) G.OnDropDownHeaderButtonClick(&G, G.Col(), G.Row(), Button);
  };
  d->OnDropDownFooterButtonClick = [this](TObject*, int Button) {
    if (G.OnDropDownFooterButtonClick) G.OnDropDownFooterButtonClick(&G, G.Col(), G.Row(), Button);
  };
  if (Kind == edGridDropDown || Kind == edExGridDropDown) {
    d->SetColor(Color);
    d->SetEditorEnabled(true);
  }
  G.DoGetEditorProp(rc, ARow, nullptr);
  d->SetBounds(R.Left, R.Top, 0, 0);
  d->SetEnabled(true);
  d->Flat = true;
  d->SetBounds(R.Left, R.Top, W, H);
  switch (Kind) {
    case edTrackbarDropDown:
      // Example: "25 kg" sets the trackbar to 25.
      FTrackbar->SetPosition(LeadingInteger(text));
      break;
    case edMemoDropDown:
      FMemo->MemoText().SetJoinedText(text);
      break;
    case edCalculatorDropDown:
      d->SetEditText(text);
      break;
    case edTimePickerDropDown:
    case edDetailDropDown:
      d->SetEditText(text);
      d->SetEditorEnabled(true);
      break;
    case edGridDropDown:
      FGridDropDown->BeginUpdate();
      FGridDropDown->EndUpdate();
      // Empty text selects the first item.
      FGridDropDown->SetItemIndex(text.empty() ? 0 : FGridDropDown->GetItemIndex(text));
      d->SetEditText(text);
      break;
    case edColorPickerDropDown: {
      TCellGraphic* gr = G.GetCellGraphic(rc, ARow);
      // A shape cell shows its shape colour; any other cell shows its cell colour.
      FColor->SetSelectedColor(gr && gr->CellType == ctShape ? G.GetShapeColor(rc, ARow)
                                                             : G.Colors(rc, ARow));
      break;
    }
    case edImagePickerDropDown: {
      TCellGraphic* gr = G.GetCellGraphic(rc, ARow);
      // The index comes from the graphic's CellIndex for an image-list cell, or from the leading
      // integer of the cell text for a data image. The edit text is the selected item's caption,
      // or empty when nothing valid is selected.
      if (gr && (gr->CellType == ctImageList || gr->CellType == ctDataImage)) {
        FImage->SetImages(G.GridImages);
        if (FImage->Items().Count() == 0) FImage->AddImagesFromImageList();
        FImage->SetImageIndex(gr->CellType == ctImageList ? gr->CellIndex
                                                          : LeadingInteger(G.GetCellEx(rc, ARow)));
      }
      const int i = FImage->ItemIndex();
      d->SetEditText(FImage->GetImageIndex() == -1 || i < 0 || i >= FImage->Items().Count()
                         ? std::string()
                         : FImage->Items().Items(i)->Caption());
      break;
    }
    default: {
      FExGrid->GetGridControl()->FixedRowAlways = true;
      FExGrid->BeginUpdate();
      FExGrid->EndUpdate();
      if (FExGrid->UseItems()) {
        std::string found;
        int row = 0;
        // Empty text selects the first item. When the text matches no item, the selected item is
        // left unchanged.
        if (!text.empty() && FExGrid->LookupText(text, found, row)) FExGrid->SetItemIndex(row);
        else if (text.empty()) FExGrid->SetItemIndex(0);
      }
      d->SetEditText(text);
      break;
    }
  }
  d->SetColor(Color);
  d->SetVisible(true);
  d->BringToFront();
  d->Edit()->SetFocus();
  if (Kind == edMemoDropDown) d->Edit()->SetSelection(0, 0);
  if (Kind == edDetailDropDown) {
    const int i = FDetail->Items().IndexOf(text);
    if (i >= 0) FDetail->SetItemIndex(i);
  }
  // The character that opened the editor is sent as a character message once the edit field has
  // focus.
  if (c.FStartEditChar != 0) {
    TKeyChar k = c.FStartEditChar;
    d->HandleCharMessage(k);
  }
  // With DirectComboDrop the list opens at once.
  if (G.MouseActions().DirectComboDrop()) d->ShowDropDown();
}
