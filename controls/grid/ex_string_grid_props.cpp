// Property setters with side effects, listeners and change notifiers, the
// combo editor's item list, print widths and the floating footer's figures.
#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/text.h"

void TExStringGrid::SetSelectionColorMixerFactor(int v) {
  v = std::clamp(v, 0, 100);
  if (v == FSelectionColorMixerFactor) return;
  FSelectionColorMixerFactor = v;
  Invalidate();
}

void TExStringGrid::SetHighlightColor(TColor v) {
  if (v == FHighlightColor) return;
  FHighlightColor = v;
  SetHTMLHighlightColors(FHighlightColor, FHighlightTextColor);
  Invalidate();
}

void TExStringGrid::SetHighlightTextColor(TColor v) {
  if (v == FHighlightTextColor) return;
  FHighlightTextColor = v;
  SetHTMLHighlightColors(FHighlightColor, FHighlightTextColor);
  Invalidate();
}

void TExStringGrid::SetXYOffset(TGridCoord v) {
  XYOffset = v;
  Invalidate();
}

void TExStringGrid::SetSpreadSheet(bool v) {
  FSpreadSheet = v;
  // Either way the grid selects and edits ranges like a spreadsheet.
  FSelectionRectangle = FSelectionResizer = true;
  FNavigation->SetAllowSmartClipboard(true);
  SetOptions(Options() + goRangeSelect + goEditing);
  FMouseActions->SetRangeSelectAndEdit(true);
  Invalidate();
}

void TExStringGrid::SetVAlignment(TVAlignment v) {
  VAlignment = v;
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
  if (ActiveCellShow()) {
    RepaintRow(0);
    RepaintCol(0);
  }
  if (ActiveRowShow()) RepaintRow(Selection().Bottom);
}

void TExStringGrid::MergedColumnsChanged() {
  for (int c = 0; c < TotalColCount(); ++c) SplitColumnCells(c);
  for (int i = 0; i < FMergedColumns.Count(); ++i) MergeColumnCells(FMergedColumns[i], i == 0);
}

std::string TExStringGrid::Version() const {
  const uint32_t v = uint32_t(GetVersionNr());
  return IntToStr(v >> 24) + "." + IntToStr((v >> 16) & 0xFF) + "." + IntToStr((v >> 8) & 0xFF) + "." +
         IntToStr(v & 0xFF);
}

int TExStringGrid::PrintColWidth(int ACol) const {
  if (ACol < 0 || ACol >= kPrintColumns) throw EGridError(kErrColumnsRange);
  return MaxWidths[size_t(ACol)];
}

int TExStringGrid::PrintColOffset(int ACol) const {
  if (ACol < 0 || ACol >= kPrintColumns) throw EGridError(kErrColumnsRange);
  return Indents[size_t(ACol)];
}

// ---- listeners ----

void TExStringGrid::RegisterNotifier(TGridChangeNotifier* ANotifier) {
  if (std::find(FNotifierList.begin(), FNotifierList.end(), ANotifier) == FNotifierList.end())
    FNotifierList.push_back(ANotifier);
}

void TExStringGrid::UnRegisterNotifier(TGridChangeNotifier* ANotifier) {
  std::erase(FNotifierList, ANotifier);
}

void TExStringGrid::NotifySelListener(int ACol, int ARow) {
  if (FISelect) FISelect->SelectionChanged(ACol, ARow);
}

// ---- the combo editor's items ----

namespace {
int FindComboItem(const std::vector<std::string>& items, const std::string& s) {
  const std::string u = AnsiUpperCase(s);
  for (size_t i = 0; i < items.size(); ++i)
    if (AnsiUpperCase(items[i]) == u) return int(i);
  return -1;
}
}  // namespace

void TExStringGrid::AddComboStringObject(const std::string& S, TObject* AObject) {
  AddComboString(S);
  // One list of objects beside the items: the one the combo change reports from.
  FEdit.ComboObjects.back() = AObject;
}

bool TExStringGrid::RemoveComboString(const std::string& S) {
  const int i = FindComboItem(FEdit.ComboItems, S);
  if (i < 0) return false;
  FEdit.ComboItems.erase(FEdit.ComboItems.begin() + i);
  if (i < int(FEdit.ComboObjects.size())) FEdit.ComboObjects.erase(FEdit.ComboObjects.begin() + i);
  return true;
}

int TExStringGrid::ComboIndex(int ACol, int ARow) {
  DoGetEditorProp(ACol, ARow, nullptr);
  return FindComboItem(FEdit.ComboItems, Cells(ACol, ARow));
}

void TExStringGrid::SetComboIndex(int ACol, int ARow, int Index) {
  DoGetEditorProp(ACol, ARow, nullptr);
  SetCells(ACol, ARow, FEdit.ComboItems.at(size_t(Index)));
}

// ---- floating footer ----

void TExStringGrid::DoCalcFooter(int ACol) {
  if (!FloatingFooter.Visible || FloatingFooter.FooterStyle != fsFixedLastRow ||
      !FloatingFooter.EnableCalculation)
    return;
  const int F = RowCount() - 1;
  if (F < 0) return;
  const int E = FloatingFooter.CalculateHiddenRows ? NumHiddenRows() : 0;
  const int from = ACol == -1 ? 0 : ACol, to = ACol == -1 ? AllColCount() - 1 : ACol;
  for (int c = from; c <= to; ++c) {
    if (!HasCellProperties(c, F)) continue;
    // Footers follow every cell change: a text that is not a number leaves
    // the figure as it was instead of failing the change.
    try {
      CalcFooterCell(c, F, E);
    } catch (const EGridError&) {
    }
  }
}

void TExStringGrid::CalcFooterCell(int c, int F, int E) {
  const int last = F - 1 + E;
  {
    switch (TColumnCalcType(GridObjects(c, F)->CalcType & 0x7F)) {
      case acSUM:
        SetFloats(c, F, ColumnSum(c, FixedRows(), last));
        break;
      case acAVG:
        SetFloats(c, F, ColumnAvg(c, FixedRows(), last));
        break;
      case acCOUNT:
        SetInts(c, F, F - FixedRows() + E);
        break;
      case acMIN:
        SetFloats(c, F, ColumnMin(c, FixedRows(), last));
        break;
      case acMAX:
        SetFloats(c, F, ColumnMax(c, FixedRows(), last));
        break;
      case acDISTINCT:
        SetFloats(c, F, ColumnDistinct(c, FixedRows(), last));
        break;
      case acSTDDEV:
        SetFloats(c, F, ColumnStdDev(c, FixedRows(), last));
        break;
      case acCUSTOM: {
        std::string s;
        if (OnCalcFooter) OnCalcFooter(this, c, F + E, s);
        else if (FloatingFooter.OnCalcFooter) FloatingFooter.OnCalcFooter(this, c, F + E, s);
        SetCells(c, F, s);
        break;
      }
      default:
        break;
    }
  }
}
