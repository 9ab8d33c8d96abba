/*
 * Implements the extended string grid's core. The constructor wires its helper objects and their
 * change callbacks, and the destructor tears them down. The file also copies from another grid,
 * saves and loads column widths and the grid's own text format, and overrides counts, fixed parts,
 * the current cell and bounds to fit its extra features. Most settings objects report changes
 * through callbacks that repaint. The sync grid repeats row and column moves on another grid.
 * BeginUpdate and EndUpdate bracket bulk changes with a counted redraw lock.
 */
#include "controls/grid/ex_string_grid.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "controls/drawing/theme_notifier.h"
#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/input/grid_enh_move.h"
#include "controls/grid/input/grid_fixed_mouse.h"
#include "controls/grid/input/grid_mouse_move.h"
#include "controls/grid/input/grid_mouse_press.h"
#include "controls/grid/input/grid_mouse_release.h"
#include "controls/grid/input/grid_mouse_select.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_ini.h"
#include "platform/core/text.h"

TExStringGrid::TExStringGrid(TWinControl* AParent) : TBaseGrid(AParent) {
  FMouseSelect.reset(new TGridMouseSelect(*this, *this));
  FFixedMouse.reset(new TGridFixedMouse(*this, *this));
  FMouseMove.reset(new TGridMouseMove(*this, *this));
  FEnhMove.reset(new TGridEnhancedMove(*this, *this));
  // Press and release take references to the select, fixed-mouse, move and enhanced-move helpers,
  // so those are built first.
  FMousePress.reset(new TGridMousePress(*this, *this, *FMouseSelect, *FFixedMouse, *FEnhMove));
  FMouseRelease.reset(new TGridMouseRelease(*this, *this, *FMouseSelect, *FFixedMouse, *FMouseMove, *FEnhMove));
  // The release runs the grid's own clicks, not the control's click on every release.
  ControlStyle &= ~csClickEvents;
  SetBorderStyle(bsSingle);
  FSearchFooter = std::make_unique<TSearchFooter>(this, false);
  FSearchFooter->OnChange = [this](TObject*) { FSearchFooterPart.Changed(); };
  FFilterDropDown.OnChange = [this](TObject*) { Invalidate(); };
  FFocusHelper = std::make_unique<TFocusHelper>(this);
  FPrintSettings = std::make_unique<TPrintSettings>(this);
  FHTMLSettings = std::make_unique<THTMLSettings>();
  FNavigation = std::make_unique<TNavigation>();
  FColumnSize = std::make_unique<TColumnSize>(this);
  FColumnSize->OnStretch = [this](TObject*) { StretchColumnToClient(FColumnSize->StretchColumn()); };
  FMergedColumns.FOnChange = [this](TObject*, int, int) { MergedColumnsChanged(); };
  FCellNode = std::make_unique<TCellNode>(this);
  FGrouping = std::make_unique<TGrouping>(this);
  // Settings that change how cells look repaint; navigation, sizing and
  // synchronising settings change no picture.
  FGrouping->OnChange = [this](TObject*) { Invalidate(); };
  FCellNode->OnRepaint = [this](TObject*) { Invalidate(); };
  FBands = std::make_unique<TBands>();
  FBands->OnChange = [this](TObject*) { Invalidate(); };
  FMouseActions = std::make_unique<TMouseActions>(this);
  FMouseActions->OnInvalidate = [this](TObject*) { Invalidate(); };
  FMouseActions->OnChange = [this](TObject*) { Invalidate(); };
  FMouseActions->OnIsDesigning = [](TObject*, bool& d) { d = false; };
  FSyncGrid = std::make_unique<TSyncGrid>(this);
  FShowModified = std::make_unique<TShowModified>();
  // A change in the show-modified settings repaints column 0 only.
  FShowModified->OnChange = [this](TObject*) { RepaintCol(0); };
  FCellGraphic = std::make_unique<TCellGraphic>();
  // Sorting reaches the grid only through these Host callbacks and the pointer to SortIndexes.
  SortSettings.Host.FixedRows = [this] { return FixedRows(); };
  SortSettings.Host.Invalidate = [this] { Invalidate(); };
  SortSettings.Host.RepaintRow = [this](int r) { RepaintRow(r); };
  SortSettings.Host.QSort = [this] { QSort(); };
  SortSettings.Host.QSortIndexed = [this] { QSortIndexed(); };
  SortSettings.Host.Indexes = &SortIndexes;
  ControlLook.OnFixedGradient = [this](TControlLook::TFixedGradient which, TColor v) { FixedGradientChanged(which, v); };
  // The look's own hover and pressed colours are the grid's to start with.
  for (int i = TControlLook::fgHoverFrom; i < TControlLook::fgCount; ++i)
    FixedGradientChanged(TControlLook::TFixedGradient(i), ControlLook.FixedGradient(TControlLook::TFixedGradient(i)));
  ControlLook.OnChange = [this] { Invalidate(); };
  BackGround.OnChange = [this] { Invalidate(); };
  FixedFont.SetName("Tahoma");
  FixedFont.SetStyle(fsBold);
  ActiveCellFont.SetStyle(fsBold);
  FixedFont.OnChange = [this] { Invalidate(); };
  ActiveCellFont.OnChange = [this] { Invalidate(); };
  ProgressAppearance.OnChange = [this](TObject*) { Invalidate(); };
  // A picture fetched from its address shows once it is in.
  FImageCache.OnPictureLoaded = [this](TObject*) { Invalidate(); };
  // Lets ComponentNotify hear when a component is freed; the destructor ends this by passing
  // nullptr.
  FreeNotificationOfAll(this, [this](const TFreeNotifier* Freed) { ComponentNotify(Freed); });

  // Defaults: 10 rows, a 400 by 250 bounds, and 22-pixel default rows, fixed rows and floating
  // footer.
  SetRowCount(10);
  SetBounds(0, 0, 400, 250);
  TBaseGrid::SetDefaultRowHeight(22);
  FFixedRowHeight = 22;
  FloatingFooter.Height = 22;
  // These minimums are what SetRowCount and SetColCount restore under FixedRowAlways and
  // FixedColAlways.
  FFixedRowsMin = TBaseGrid::FixedRows();
  FFixedColsMin = TBaseGrid::FixedCols();
  FMaxColCount = ColCount();
  SetTimer(kGridTimerID, 500);
  Balloon.OnEnableChange = [this] { BalloonEnableChanged(); };
  FWheel.SetLines(WheelScrollLines());
}

TExStringGrid::~TExStringGrid() {
  // Hidden rows own their cells' property objects; bring them back so the
  // base grid frees everything in one place.
  FDestroying = true;
  FreeNotificationOfAll(this, nullptr);
  if (FocusFrameOwner() == this) HideFocusWindow();
  FFormFollow.Detach();
  if (wheelpan) StopPanning();
  FHiddenRows.Clear(HiddenCellFreer());
  // Frees over the largest counts the grid has had, not the current ones, so cells beyond a
  // shrunken grid are reached too.
  FreeCellProperties(0, 0, std::max(RowCount(), FMaxRowCount) - 1, std::max(TotalColCount(), FMaxColCount) - 1);
}

void TExStringGrid::FreeHiddenCell(TCellProperties* p) {
  // A graphic is deleted only when the grid owns it; the property record itself always is.
  if (p->FGraphicObject && OwnsGraphic(p->FGraphicObject)) delete p->FGraphicObject;
  delete p;
}

void TExStringGrid::Loaded() {
  if (!FColumnHeaders.empty()) SetColumnHeaders(FColumnHeaders);
  // The fixed counts are read again after loading so the minimums match the stored values.
  FFixedRowsMin = TBaseGrid::FixedRows();
  FFixedColsMin = TBaseGrid::FixedCols();
  MinRowHeight = DefaultRowHeight();
  MinColWidth = 10;
  FMaxRowCount = std::max(FMaxRowCount, RowCount());
  FLoaded = true;
  // goAlwaysShowEditor is moved into the navigation's AlwaysEdit and removed from the options.
  if (Options().Contains(goAlwaysShowEditor)) {
    FNavigation->SetAlwaysEdit(true);
    SetOptions(Options() - goAlwaysShowEditor);
  }
  FSearchFooter->SetAutoThemeAdapt(FAutoThemeAdapt);
  if (FAutoThemeAdapt) GetThemeNotifier(this)->RegisterWindow(this);
  InitOrigColSizes();
  SetColumnOrder();
  ShowRowHeaders();
  if (Balloon.Enable()) BalloonInit();
  FollowParentForm();
  // The suite look's colours are applied once the stored values are in.
  if (FLook == glSuite) {
    // Storing glCustom first means SetLook is called with a look different from the stored one.
    FLook = glCustom;
    SetLook(glSuite);
  }
}

void TExStringGrid::Assign(const TObject* Source) {
  // A source that is not an extended grid is ignored without any change.
  auto* s = dynamic_cast<const TExStringGrid*>(Source);
  if (!s) return;
  Font = s->Font;
  SetActiveCellColor(s->ActiveCellColor());
  SetActiveCellColorTo(s->ActiveCellColorTo());
  ActiveCellFont.Assign(s->ActiveCellFont);
  FActiveCellShow = s->FActiveCellShow;
  SetActiveRowShow(s->ActiveRowShow());
  AutoNumAlign = s->AutoNumAlign;
  AutoSize = s->AutoSize;
  SetAutoThemeAdapt(s->AutoThemeAdapt());
  AutoFilterUpdate = s->AutoFilterUpdate;
  FMouseActions->Assign(s->FMouseActions.get());
  FNavigation->Assign(s->FNavigation.get());
  FGrouping->Assign(s->FGrouping.get());
  FSearchFooter->Assign(s->FSearchFooter.get());
  FPrintSettings->Assign(s->FPrintSettings.get());
  FHTMLSettings->Assign(s->FHTMLSettings.get());
  FBands->Assign(s->FBands.get());
  FCellNode->Assign(s->FCellNode.get());
  SortSettings = s->SortSettings;
  FColumnSize->Assign(s->FColumnSize.get());
  FSyncGrid->Assign(s->FSyncGrid.get());
  FFocusHelper->Assign(s->FFocusHelper.get());
  FixedRowAlways = s->FixedRowAlways;
  // The counts are set before the width and height loops so that those loops cover the source's
  // size.
  SetColCount(s->ColCount());
  SetRowCount(s->RowCount());
  SetFixedRows(s->TBaseGrid::FixedRows());
  SetFixedCols(s->TBaseGrid::FixedCols());
  SetDefaultColWidth(s->DefaultColWidth());
  SetDefaultRowHeight(s->DefaultRowHeight());
  SetFixedRowHeight(s->FFixedRowHeight);
  SetOptions(s->Options());
  for (int c = 0; c < ColCount(); ++c) SetColWidths(c, s->ColWidths(c));
  FColumnHeaders = s->FColumnHeaders;
  for (int r = 0; r < RowCount(); ++r) SetRowHeights(r, s->RowHeights(r));
  SetScrollColor(s->ScrollColor());
  SetScrollType(s->ScrollType());
  SetScrollWidth(s->ScrollWidth());
  AssignCells(Source);
}

void TExStringGrid::AssignCells(const TObject* Source) {
  auto* s = dynamic_cast<const TExStringGrid*>(Source);
  if (!s) return;
  // Copies through the text format, so cell texts and column widths come over but cell objects do
  // not.
  LoadFromText(s->SaveToText());
}

// ---- column sizes ----

bool TExStringGrid::SaveColSizes() {
  // Saves only with a key, a section and the INI-file location; otherwise it returns false, else
  // the result of the save.
  if (FColumnSize->Key().empty() || FColumnSize->Section().empty() || FColumnSize->Location() != clIniFile)
    return false;
  TGridIniFile ini;
  ini.Load(FColumnSize->Key());
  // One key per column, fixed columns included: "Col0", "Col1" and so on, each holding the width.
  for (int c = 0; c < ColCount(); ++c) ini.Write(FColumnSize->Section(), "Col" + IntToStr(c), IntToStr(ColWidths(c)));
  return ini.Save(FColumnSize->Key());
}

void TExStringGrid::LoadColSizes() {
  if (FColumnSize->Key().empty() || FColumnSize->Section().empty() || FColumnSize->Location() != clIniFile) return;
  TGridIniFile ini;
  // A file that cannot be opened for update leaves every width as it is.
  if (!ini.LoadForUpdate(FColumnSize->Key())) return;
  for (int c = 0; c < ColCount(); ++c) {
    std::string v;
    int w = ColWidths(c);
    // A missing or unparsable value keeps the current width, as does a negative one; for example
    // "Col2=abc" leaves column 2 unchanged.
    if (ini.Read(FColumnSize->Section(), "Col" + IntToStr(c), v)) w = StrToIntDef(Trim(v), w);
    if (w >= 0 && w != ColWidths(c)) SetColWidths(c, w);
  }
  // The file is written back after reading.
  ini.Save(FColumnSize->Key());
}

int TExStringGrid::MaxLinesInRow(int ARow) {
  if (!FMultilinecells) return 1;
  int most = 1;
  // Displayed columns are mapped to real ones for LinesInCell; without multi-line cells every row
  // counts as one line.
  for (int d = 0; d < ColCount(); ++d) most = std::max(most, LinesInCell(DisplToRealCol(d), ARow));
  return most;
}

// ---- the grid's own text format ----

std::string TExStringGrid::SaveToText() const {
  // Format: a "cols,rows" line, one "cw c,width" line per column, then "c,r,text" for each
  // non-empty cell, with CRLF endings and displayed column indexes. Example: a 2 by 3 grid with
  // "a" in cell (1,0) gives "2,3", "cw 0,w0", "cw 1,w1", "1,0,a".
  std::string out = IntToStr(ColCount()) + "," + IntToStr(RowCount()) + "\r\n";
  for (int c = 0; c < ColCount(); ++c) out += "cw " + IntToStr(c) + "," + IntToStr(ColWidths(c)) + "\r\n";
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c) {
      std::string t = const_cast<TExStringGrid*>(this)->GetCellEx(RealColIndex(c), r);
      if (!t.empty()) out += IntToStr(c) + "," + IntToStr(r) + "," + EncodeLineBreaks(t) + "\r\n";
    }
  return out;
}

void TExStringGrid::LoadFromText(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t e = text.find('\n', start);
    std::string l = text.substr(start, e == std::string::npos ? std::string::npos : e - start);
    // Splitting on LF and dropping a trailing CR accepts both LF and CRLF text.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
    if (e == std::string::npos) break;
    start = e + 1;
  }
  if (lines.empty()) return;
  size_t comma = lines[0].find(',');
  int cols = 0, rows = 0;
  // The header must hold two whole numbers, each at least 1.
  if (comma == std::string::npos || !TryStrToInt(lines[0].substr(0, comma), cols) ||
      !TryStrToInt(lines[0].substr(comma + 1), rows) || cols < 1 || rows < 1)
    return;  // not our format: leave the grid alone
  SetColCount(cols);
  SetRowCount(rows);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // A width line with a bad number or an out-of-range column is skipped.
    if (l.rfind("cw ", 0) == 0) {
      size_t p = l.find(',');
      int c = 0, w = 0;
      if (p != std::string::npos && TryStrToInt(l.substr(3, p - 3), c) && TryStrToInt(l.substr(p + 1), w) && c >= 0 &&
          c < ColCount())
        SetColWidths(c, w);
      continue;
    }
    // The text starts after the second comma, so cell text may itself contain commas. Lines with
    // fewer than two commas or bad numbers are skipped.
    size_t p1 = l.find(','), p2 = p1 == std::string::npos ? p1 : l.find(',', p1 + 1);
    int c = 0, r = 0;
    if (p2 == std::string::npos || !TryStrToInt(l.substr(0, p1), c) || !TryStrToInt(l.substr(p1 + 1, p2 - p1 - 1), r))
      continue;
    if (c < 0 || c >= ColCount() || r < 0 || r >= RowCount()) continue;
    SetCells(RealColIndex(c), r, DecodeLineBreaks(l.substr(p2 + 1), true));
  }
}

// ---- counts, fixed parts, current cell ----

void TExStringGrid::SetRowCount(int Value) {
  // A negative count is taken as 0.
  if (Value < 0) Value = 0;
  const int old = RowCount();
  if (old == FixedRows() && FixedRowAlways && FSelHidden) UnHideSelection();
  TBaseGrid::SetRowCount(Value);
  // Once rows exceed the requested minimum, the requested fixed count is applied again. Example:
  // with FixedRowAlways and 2 rows, SetFixedRows(2) gives the base 1 and records 2; a later
  // SetRowCount(5) restores 2 fixed rows.
  if (RowCount() > FFixedRowsMin && FixedRowAlways) SetFixedRows(FFixedRowsMin);
  if (Value > FMaxRowCount) FMaxRowCount = Value;
  FNormalRowCount = Value;
  // The floating footer is the last row, so a count change moves its texts and objects from the
  // old last row to the new one, clears the old row and recalculates the footer.
  if (FloatingFooter.Visible && Value != old && old > 0 && Value > 0) {
    for (int c = 0; c < TotalColCount(); ++c) {
      TStringGrid::SetCells(c, Value - 1, TStringGrid::Cells(c, old - 1));
      TStringGrid::SetObjects(c, Value - 1, TStringGrid::Objects(c, old - 1));
    }
    FNilObjects = true;
    for (int c = 0; c < TotalColCount(); ++c) {
      TStringGrid::SetObjects(c, old - 1, nullptr);
      TStringGrid::SetCells(c, old - 1, "");
    }
    CalcFooter(-1);
    FNilObjects = false;
  }
}

void TExStringGrid::SetColCount(int Value) {
  if (Value < 0) Value = 0;
  TBaseGrid::SetColCount(Value);
  if (ColCount() > FFixedColsMin && FixedColAlways) SetFixedCols(FFixedColsMin);
  if (Value > FMaxColCount) FMaxColCount = Value;
  EnsureColTables(TotalColCount());
}

int TExStringGrid::FixedRows() const {
  // Under FixedRowAlways at least one fixed row is reported even when the base grid has none.
  int f = TBaseGrid::FixedRows();
  return (f == 0 && FixedRowAlways) ? 1 : f;
}

void TExStringGrid::SetFixedRows(int Value) {
  // The count as requested comes back once the grid has the rows for it.
  const int requested = std::max(Value, 0);
  // Under FixedRowAlways one row stays scrollable. Example: with 3 rows, a request for 5 gives the
  // base 2 while 5 is kept as the minimum.
  if (FixedRowAlways && Value >= RowCount()) Value = RowCount() - 1;
  if (Value < 0) Value = 0;
  TBaseGrid::SetFixedRows(Value);
  FFixedRowsMin = requested;
}

int TExStringGrid::FixedCols() const {
  int f = TBaseGrid::FixedCols();
  return (f == 0 && FixedColAlways) ? 1 : f;
}

void TExStringGrid::SetFixedCols(int Value) {
  // The count as requested comes back once the grid has the cols for it.
  const int requested = std::max(Value, 0);
  if (FixedColAlways && Value >= ColCount()) Value = ColCount() - 1;
  if (Value < 0) Value = 0;
  TBaseGrid::SetFixedCols(Value);
  FFixedColsMin = requested;
}

void TExStringGrid::SetRow(int Value) {
  // With no valid current column, the grid first moves to the first scrollable column of the
  // requested row.
  if (Col() < 0 || Col() > ColCount() - 1) MoveColRow(FixedCols(), Value, true, true);
  TBaseGrid::SetRow(Value);
  // OnRowChanged fires only when the row differs from the last one reported, and FOldRowSel is
  // updated only when a handler is assigned.
  if (Row() != FOldRowSel && OnRowChanged) {
    OnRowChanged(this, FOldRowSel, Row());
    FOldRowSel = Row();
  }
  if (FMouseActions->DisjunctRowSelect()) SelectionToRowSelect(false);
  if (auto* g = dynamic_cast<TExStringGrid*>(FSyncGrid->Grid()); g && FSyncGrid->SelectionRow()) g->SetRow(Row());
}

void TExStringGrid::SetCol(int Value) {
  TBaseGrid::SetCol(Value);
  if (auto* g = dynamic_cast<TExStringGrid*>(FSyncGrid->Grid()); g && FSyncGrid->SelectionColumn()) g->SetCol(Col());
}

void TExStringGrid::SetTopRow(int Value) {
  // A top row outside the scrollable range is ignored.
  if (Value < FixedRows() || Value > RowCount() - 1) return;
  TBaseGrid::SetTopRow(Value);
}

void TExStringGrid::SetFixedFooters(int v) {
  FFixedFooters = v;
  Invalidate();
}

void TExStringGrid::SetFixedRightCols(int v) {
  FFixedRightCols = v;
  Invalidate();
}

void TExStringGrid::SetFixedColWidth(int v) {
  if (v == DefaultColWidth()) return;
  for (int c = 0; c < FixedCols() && c < ColCount(); ++c) SetColWidths(c, v);
}

void TExStringGrid::SetFixedRowHeight(int v) {
  FFixedRowHeight = v;
  // A height equal to the default becomes the default itself; any other height is set on each
  // fixed row.
  if (v == DefaultRowHeight()) {
    SetDefaultRowHeight(v);
  } else {
    for (int r = 0; r < FixedRows() && r < RowCount(); ++r) SetRowHeights(r, v);
  }
}

void TExStringGrid::SetDefaultRowHeight(int v) {
  TBaseGrid::SetDefaultRowHeight(v);
  // The floating footer follows the default row height.
  FloatingFooter.Height = v;
}

void TExStringGrid::SetDefaultAlignment(TAlignment v) {
  if (FDefaultAlignment == v) return;
  FDefaultAlignment = v;
  Invalidate();
}

void TExStringGrid::SetWordWrap(bool v) {
  FWordWrapEx = v;
  FWordWrap = v;
  if (InplaceEditor()) InplaceEditor()->SetWordWrap(v);
  // Inside an update bracket the repaint waits for EndUpdate.
  if (FUpdateCount == 0) Invalidate();
}

void TExStringGrid::ScrollInView(int ColIndex, int RowIndex) {
  if (ColIndex >= ColCount() || RowIndex >= RowCount()) return;
  int left = LeftCol(), top = TopRow();
  // A column outside the visible range becomes current and is centred. Example: with 10 visible
  // columns and ColIndex 30, left becomes 25.
  if (ColIndex < LeftCol() || ColIndex >= LeftCol() + VisibleColCount()) {
    SetCol(ColIndex);
    left = std::max(FixedCols(), ColIndex - VisibleColCount() / 2);
  }
  if (RowIndex < TopRow() || RowIndex >= TopRow() + VisibleRowCount()) {
    SetRow(RowIndex);
    top = std::max(FixedRows(), RowIndex - VisibleRowCount() / 2);
  }
  // Clamps left and top so the view ends at the last column or row instead of scrolling past it.
  // No vertical scroll happens when all rows fit.
  left = std::min(left, ColCount() - VisibleColCount() + 1);
  if (FixedCols() + VisibleColCount() < ColCount()) SetLeftCol(std::max(FixedCols(), std::min(left, ColCount() - 1)));
  top = std::min(top, RowCount() - VisibleRowCount() + 1);
  if (FixedRows() + VisibleRowCount() >= RowCount()) return;
  SetTopRow(top);
}

std::string TExStringGrid::GetVersionString() const {
  const uint32_t v = uint32_t(GetVersionNr());
  return IntToStr(v >> 24) + "." + IntToStr((v >> 16) & 0xFF) + "." + IntToStr((v >> 8) & 0xFF) + "." +
         IntToStr(v & 0xFF) + " " + VersionDate();
}

bool TExStringGrid::IsOnSizingEdge(int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const TRect rc = TBaseGrid::CellRect(c, r);
  bool res = false;
  // Looks within 4 pixels of a cell edge. Column sizing is checked in rows up to FixedRows, and
  // row sizing in columns up to FixedCols; when both apply, the row check decides the result.
  if (r <= FixedRows() && Options().Contains(goColSizing))
    res = std::abs(X - rc.Left) < 4 || std::abs(rc.Right - X) < 4;
  if (c <= FixedCols() && Options().Contains(goRowSizing))
    res = std::abs(Y - rc.Top) < 4 || std::abs(rc.Bottom - Y) < 4;
  return res;
}

// Returns the displayed bounds of the non-empty cells. An empty grid gives 0,0,0,0, the same as a
// grid whose only text is in cell (0,0).
TGridRect TExStringGrid::CountUsedCells() {
  int l = -1, t = -1, r = -1, b = -1;
  for (int row = 0; row < RowCount(); ++row)
    for (int c = 0; c < ColCount(); ++c) {
      if (GetCellEx(RealColIndex(c), row).empty()) continue;
      if (l < 0 || c < l) l = c;
      if (t < 0) t = row;
      r = std::max(r, c);
      b = row;
    }
  if (l < 0) return {0, 0, 0, 0};
  return {l, t, r, b};
}

// Fixed parts are saved when SaveFixedCells or the axis flag is set; otherwise fixed left columns,
// fixed right columns and fixed footers are left out. Example: 10 columns, 1 fixed and 1 fixed
// right give start 1, end 8 and count 8.
int TExStringGrid::SaveStartCol() const { return (SaveFixedCells || SaveFixedCols) ? 0 : FixedCols(); }
int TExStringGrid::SaveEndCol() const {
  return (SaveFixedCells || SaveFixedCols) ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
}
int TExStringGrid::SaveColCount() const {
  return (SaveFixedCells || SaveFixedCols) ? ColCount() : ColCount() - FixedCols() - FFixedRightCols;
}
int TExStringGrid::SaveStartRow() const { return (SaveFixedCells || SaveFixedRows) ? 0 : FixedRows(); }
int TExStringGrid::SaveEndRow() const {
  return (SaveFixedCells || SaveFixedRows) ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
}
int TExStringGrid::SaveRowCount() const {
  return (SaveFixedCells || SaveFixedRows) ? RowCount() : RowCount() - FixedRows() - FFixedFooters;
}

// ---- update bracket and change reports ----

// A hidden grid takes no lock. An EndUpdate while hidden still releases a
// lock taken while shown, so that hiding the grid between the two calls
// leaves no lock behind.
void TExStringGrid::BeginUpdate() {
  if (!Visible()) return;
  ++FUpdateCount;
  SetRedraw(false);
}

void TExStringGrid::EndUpdate() {
  // The count never drops below zero. Redraw comes back only when it reaches zero and the grid is
  // not being destroyed.
  if (FUpdateCount > 0) --FUpdateCount;
  if (FUpdateCount > 0 || FDestroying) return;
  FSelChange = false;
  SetRedraw(true);
  Invalidate();
}

void TExStringGrid::DoCellsChanged(const TGridRect& R) {
  if (OnCellsChanged) OnCellsChanged(this, R);
  for (TGridChangeNotifier* n : FNotifierList) n->NotifyCellsChanged(R);
  // The footer is recalculated after the handler and every notifier have run.
  CalcFooter(-1);
}

void TExStringGrid::CellsBulkChanged() { CalcFooter(-1); }

void TExStringGrid::DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom) {
  FSelChange = true;
  if (OnSelectionChanged) OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

void TExStringGrid::DoGetEditorProp(int ACol, int ARow, void* AEditLink) {
  if (OnGetEditorProp) OnGetEditorProp(this, ACol, ARow, AEditLink);
  if (OnGetEditorPropInt) OnGetEditorPropInt(this, ACol, ARow);
}

void TExStringGrid::SetColumnHeaders(const std::vector<std::string>& v) {
  FColumnHeaders = v;
  // Old headers are cleared only when there is a fixed row to hold them.
  if (FixedRows() > 0) ClearColumnHeaders();
  ColumnHeadersChanged();
  ShowColumnHeaders();
}

void TExStringGrid::CellTextChanged(int, int) {}

void TExStringGrid::ScreenToCell(TPoint pt, int& ACol, int& ARow) const {
  const TPoint p = ScreenToClient(pt);
  MouseToCell(p.X, p.Y, ACol, ARow);
}

void TExStringGrid::SetIntegralHeight(bool v) {
  FIntegralHeight = v;
  SetBounds(Left(), Top(), Width(), Height());
}

namespace {
// The system's horizontal scroll bar and the grid's single border.
constexpr int kHorzScrollBarHeight = 17;
constexpr int kSingleBorder = 2;
}  // namespace

void TExStringGrid::SetBounds(int l, int t, int w, int h) {
  // The horizontal scroll bar counts only when not all columns fit. Example: h 100, 22-pixel rows
  // and no bar: (100 - 0 - 2) % 22 is 10, so h becomes 92.
  if (FIntegralHeight && FUpdateCount == 0 && DefaultRowHeight() > 0) {
    const int bar = VisibleColCount() + FixedCols() < ColCount() ? kHorzScrollBarHeight : 0;
    h = h + kSingleBorder - ((h - bar - kSingleBorder) % DefaultRowHeight());
  }
  TBaseGrid::SetBounds(l, t, w, h);
}

int TExStringGrid::SearchPanelHeight() const { return FSearchFooter->Visible() ? kSearchPanelHeight : 0; }

bool TExStringGrid::LastRowAboveSearchFooter() const {
  // False unless the search footer shows and the view reaches the last rows.
  if (!FSearchFooter->Visible() || TopRow() + VisibleRowCount() < RowCount() - 1) return false;
  return CellRect(0, RowCount() - 1).Bottom < ClientHeight() - SearchPanelHeight() + 2;
}

void TExStringGrid::ScrollAboveSearchFooter() {
  // Scrolls down one row at a time until the last row's bottom clears the search panel, and stops
  // when the top row no longer moves.
  if (!FSearchFooter->Visible() || ClientHeight() <= DefaultRowHeight() + SearchPanelHeight()) return;
  while (ClientHeight() - SearchPanelHeight() + 2 < CellRect(0, RowCount() - 1).Bottom && Row() <= RowCount() - 1 &&
         TopRow() < RowCount() - 1) {
    const int top = TopRow();
    SetTopRow(top + 1);
    if (TopRow() == top) break;
  }
}
