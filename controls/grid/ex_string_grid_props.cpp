// Property setters with side effects, listeners and change notifiers, print
// widths; the combo editor's item list and the floating footer's figures
// forward to their job classes.
#include <algorithm>

#include "controls/drawing/theme_notifier.h"
#include "controls/grid/cell_editing/grid_combo_items.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/figures/grid_footer_calc.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/text.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/menus.h"

void TExStringGrid::SetSelectionColorMixerFactor(int v) {
  // The value is clamped before the comparison. For example, 150 is stored as 100, and a later 120
  // counts as no change.
  v = std::clamp(v, 0, 100);
  if (v == FSelectionColorMixerFactor) return;
  FSelectionColorMixerFactor = v;
  Invalidate();
}

void TExStringGrid::SetHighlightColor(TColor v) {
  if (v == FHighlightColor) return;
  FHighlightColor = v;
  // Both highlight colours are handed over together, whichever one changed.
  SetHTMLHighlightColors(FHighlightColor, FHighlightTextColor);
  Invalidate();
}

void TExStringGrid::SetHighlightTextColor(TColor v) {
  if (v == FHighlightTextColor) return;
  FHighlightTextColor = v;
  SetHTMLHighlightColors(FHighlightColor, FHighlightTextColor);
  Invalidate();
}

void TExStringGrid::SetXYOffset(TGridCoord v) { SetAndRepaint(FXYOffset, v); }

void TExStringGrid::SetSpreadSheet(bool v) {
  FSpreadSheet = v;
  // Either way the grid selects and edits ranges like a spreadsheet.
  FSelectionRectangle = FSelectionResizer = true;
  FNavigation->SetAllowSmartClipboard(true);
  SetOptions(Options() + goRangeSelect + goEditing);
  FMouseActions->SetRangeSelectAndEdit(true);
  Invalidate();
}

void TExStringGrid::SetRowIndicator(const TBitmap& v) {
  // Only the current row's cell in column 0 is repainted.
  FRowIndicator = v;
  RepaintCell(0, Row());
}

void TExStringGrid::SetAutoThemeAdapt(bool v) {
  if (v == FAutoThemeAdapt) return;
  FAutoThemeAdapt = v;
  FSearchFooter->SetAutoThemeAdapt(v);
  // The window is registered with the theme notifier only while the setting is on. Turning it on
  // also adapts to the theme at once.
  if (v) {
    AdaptToOfficeTheme();
    Invalidate();
    GetThemeNotifier(this)->RegisterWindow(this);
  } else {
    GetThemeNotifier(this)->UnRegisterWindow(this);
  }
}

void TExStringGrid::ComponentNotify(const TFreeNotifier* AComponent) {
  if (!AComponent) return;
  // Most of what the grid holds it holds as a TObject (an image list is none).
  const TObject* ended = dynamic_cast<const TObject*>(AComponent);
  auto is = [ended](const TObject* held) { return ended && held == ended; };
  bool forgot = false;
  if (GridImages && GridImages == AComponent) {
    GridImages = nullptr;
    forgot = true;
  }
  if (is(PictureContainer)) {
    PictureContainer = nullptr;
    forgot = true;
  }
  if (is(CellChecker)) CellChecker = nullptr;
  if (is(FixedDropDownMenu)) FixedDropDownMenu = nullptr;
  // The synced grid is left alone while this grid is being destroyed.
  if (!FDestroying && is(FSyncGrid->Grid())) FSyncGrid->SetGrid(nullptr);
  // Cells that showed its pictures show none now.
  if (forgot) Invalidate();
}

unsigned TExStringGrid::EditControlWindowProc(unsigned OwnCode) const {
  // Without goTabs the editor's own dialog code passes through unchanged. With goTabs, characters,
  // tabs and arrows are added.
  if (!Options().Contains(goTabs)) return OwnCode;
  return OwnCode | dlgcWantChars | dlgcWantTab | dlgcWantArrows;
}

void TExStringGrid::DateTimePickerChanged(double ADateTime) {
  if (OnDateTimeChange) OnDateTimeChange(this, Col(), Row(), ADateTime);
}

void TExStringGrid::SetVAlignment(TVAlignment v) {
  if (v == FVAlignment) return;
  FVAlignment = v;
  // While updates are held the grid is not invalidated.
  if (FUpdateCount == 0) Invalidate();
}

void TExStringGrid::SetFixedFont(const TFont& v) {
  FixedFont.Assign(v);
  Invalidate();
}

void TExStringGrid::SetActiveCellFont(const TFont& v) {
  ActiveCellFont.Assign(v);
  Invalidate();
}

void TExStringGrid::SetGridSelection(const TGridRect& r) {
  SetSelection(r);
  // After the selection is set, the title row and column are repainted for the active-cell
  // highlight, and the selection's bottom row is repainted for the active row.
  if (ActiveCellShow()) {
    RepaintRow(0);
    RepaintCol(0);
  }
  if (ActiveRowShow()) RepaintRow(Selection().Bottom);
}

void TExStringGrid::MergedColumnsChanged() {
  // Every column, counted by TotalColCount, is split first. Each listed column is then merged,
  // with true passed only for the first.
  for (int c = 0; c < TotalColCount(); ++c) SplitColumnCells(c);
  for (int i = 0; i < FMergedColumns.Count(); ++i) MergeColumnCells(FMergedColumns[i], i == 0);
}

std::string TExStringGrid::Version() const {
  const uint32_t v = uint32_t(GetVersionNr());
  return IntToStr(v >> 24) + "." + IntToStr((v >> 16) & 0xFF) + "." + IntToStr((v >> 8) & 0xFF) + "." +
         IntToStr(v & 0xFF);
}

int TExStringGrid::PrintColWidth(int ACol) const {
  // Columns outside 0..kPrintColumns-1 throw EGridError.
  if (ACol < 0 || ACol >= kPrintColumns) throw EGridError(kErrColumnsRange);
  return MaxWidths[size_t(ACol)];
}

int TExStringGrid::PrintColOffset(int ACol) const {
  if (ACol < 0 || ACol >= kPrintColumns) throw EGridError(kErrColumnsRange);
  return Indents[size_t(ACol)];
}

// ---- listeners ----

void TExStringGrid::RegisterNotifier(TGridChangeNotifier* ANotifier) {
  // A notifier already in the list is not added a second time.
  if (std::find(FNotifierList.begin(), FNotifierList.end(), ANotifier) == FNotifierList.end())
    FNotifierList.push_back(ANotifier);
}

void TExStringGrid::UnRegisterNotifier(TGridChangeNotifier* ANotifier) {
  // std::erase removes every entry equal to ANotifier.
  std::erase(FNotifierList, ANotifier);
}

void TExStringGrid::NotifySelListener(int ACol, int ARow) {
  // With no selection listener set, nothing is notified.
  if (FISelect) FISelect->SelectionChanged(ACol, ARow);
}

// ---- the combo editor's items (TGridComboItems), the footer figures (TGridFooterCalc) ----

void TExStringGrid::AddComboStringObject(const std::string& S, TObject* AObject) {
  // Each combo item call builds its own TGridComboItems on this grid.
  TGridComboItems(*this).AddObject(S, AObject);
}
bool TExStringGrid::RemoveComboString(const std::string& S) { return TGridComboItems(*this).Remove(S); }
int TExStringGrid::ComboIndex(int ACol, int ARow) { return TGridComboItems(*this).Index(ACol, ARow); }
void TExStringGrid::SetComboIndex(int ACol, int ARow, int Index) {
  TGridComboItems(*this).SetIndex(ACol, ARow, Index);
}
// Footer figures are worked out by a TGridFooterCalc built for the call.
void TExStringGrid::DoCalcFooter(int ACol) { TGridFooterCalc(*this).CalcFooter(ACol); }
void TExStringGrid::CalcFooterCell(int c, int F, int E) { TGridFooterCalc(*this).CalcCell(c, F, E); }
