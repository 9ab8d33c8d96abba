#include "controls/grid/column_grid.h"

#include <algorithm>
#include <map>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_ini.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

// ---- TGridColumnItem ----

TGridColumnItem::TGridColumnItem(TGridColumnCollection* Collection) : FCollection(Collection) {
  // A new item takes the grid's font for body, header and print, and the grid's color, but only
  // when it belongs to a grid. A detached item such as FSaveCol keeps its defaults.
  if (Collection && Collection->Owner()) {
    TExColumnGrid* g = Collection->Owner();
    FFont = g->Font;
    FHeaderFont = g->Font;
    PrintFont = g->Font;
    FColor = g->Color();
  }
}

// Found by a linear search of the collection. A detached item yields -1.
int TGridColumnItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }
TExColumnGrid* TGridColumnItem::Grid() const { return FCollection ? FCollection->Owner() : nullptr; }

std::string TGridColumnItem::GetDisplayName() const {
  // For example, "Col 2: Price" when named, "Column 2" otherwise.
  if (!Name.empty()) return "Col " + IntToStr(Index()) + ": " + Name;
  return "Column " + IntToStr(Index());
}

void TGridColumnItem::changed() {
  // Update may change the grid's ColCount to match the items.
  if (FCollection) FCollection->Update(this);
}

int TGridColumnItem::Width() const {
  TExColumnGrid* g = Grid();
  if (!g) return 0;
  const int i = Index();
  // A hidden column's width comes from the grid's store of all widths, indexed by real column.
  if (g->IsHiddenColumn(i)) return g->FAllColWidths[size_t(i)];
  const int d = g->RealToDisplCol(i);
  // Falls back to the stored FWidth when the display position is beyond the visible columns.
  return d < g->ColCount() ? g->ColWidths(d) : FWidth;
}

void TGridColumnItem::SetWidth(int v) {
  // FWidth is always kept, even when no grid column can take the width.
  FWidth = v;
  TExColumnGrid* g = Grid();
  if (!g) return;
  const int i = Index();
  if (g->IsHiddenColumn(i)) {
    g->FAllColWidths[size_t(i)] = v;
  } else {
    const int d = g->RealToDisplCol(i);
    if (d >= 0 && d < g->ColCount()) g->SetColWidths(d, v);
  }
}

void TGridColumnItem::SetHeader(const std::string& v) {
  FColumnHeader = v;
  TExColumnGrid* g = Grid();
  if (!g) return;
  // Row 0 is written only when the grid has a header row and no column move is under way. Index()
  // is the real column index.
  if (g->FixedRows() > 0 && !g->FColMoving) {
    g->SetCells(Index(), 0, v);
    changed();
  }
  // The grid's header list is rebuilt from every item, so it always matches the items' order.
  std::vector<std::string> headers;
  for (int i = 0; i < FCollection->Count(); ++i) headers.push_back(FCollection->Items(i)->FColumnHeader);
  g->FColumnHeaders = headers;
}

void TGridColumnItem::SetAlignment(TAlignment v) {
  FAlignment = v;
  if (Grid()) Grid()->Invalidate();
}

void TGridColumnItem::SetEditor(TEditorType v) {
  if (v == FEditorType) return;
  // Repaints only when the change switches to or from a data checkbox, because the grid derives
  // virtual checkbox cells from that editor type.
  const bool repaint = v == edDataCheckBox || FEditorType == edDataCheckBox;
  FEditorType = v;
  if (repaint && Grid()) Grid()->Invalidate();
}

void TGridColumnItem::SetFont(const TFont& v) {
  FFont = v;
  changed();
}
void TGridColumnItem::SetColor(TColor v) {
  FColor = v;
  changed();
}
void TGridColumnItem::SetFloatFormat(const std::string& v) {
  FFloatFormat = v;
  if (Grid()) Grid()->Invalidate();
}
void TGridColumnItem::SetHeaderAlignment(TAlignment v) {
  FHeaderAlignment = v;
  if (Grid()) Grid()->Invalidate();
}
void TGridColumnItem::SetHeaderFont(const TFont& v) {
  FHeaderFont = v;
  if (Grid()) Grid()->Invalidate();
}
void TGridColumnItem::SetFixed(bool v) {
  FFixed = v;
  changed();
}
void TGridColumnItem::SetPassword(bool v) {
  FPassword = v;
  changed();
}
void TGridColumnItem::SetShowBands(bool v) {
  FShowBands = v;
  changed();
}
void TGridColumnItem::SetBorders(TCellBorders v) {
  FBorders = v;
  changed();
}

std::string TGridColumnItem::Rows(int idx) const { return Grid() ? Grid()->Cells(Index(), idx) : std::string(); }
void TGridColumnItem::SetRows(int idx, const std::string& v) {
  if (Grid()) Grid()->SetCells(Index(), idx, v);
}
int TGridColumnItem::Ints(int idx) const { return Grid()->Ints(Index(), idx); }
void TGridColumnItem::SetInts(int idx, int v) { Grid()->SetInts(Index(), idx, v); }
double TGridColumnItem::Floats(int idx) const { return Grid()->Floats(Index(), idx); }
void TGridColumnItem::SetFloats(int idx, double v) { Grid()->SetFloats(Index(), idx, v); }

// Copies every setting except color, body and header fonts, combo items, drop-down count, header
// text, name and tag. The width comes from the live grid when the source is attached to one.
void TGridColumnItem::copyLook(const TGridColumnItem& s) {
  FAlignment = s.FAlignment;
  FHeaderAlignment = s.FHeaderAlignment;
  BorderPen = s.BorderPen;
  FBorders = s.FBorders;
  CheckFalse = s.CheckFalse;
  CheckTrue = s.CheckTrue;
  EditLength = s.EditLength;
  EditLink = s.EditLink;
  EditMask = s.EditMask;
  FEditorType = s.FEditorType;
  FFixed = s.FFixed;
  FPassword = s.FPassword;
  PrintBorderPen = s.PrintBorderPen;
  PrintBorders = s.PrintBorders;
  PrintColor = s.PrintColor;
  PrintFont = s.PrintFont;
  ReadOnly = s.ReadOnly;
  SortPrefix = s.SortPrefix;
  SortStyle = s.SortStyle;
  SortSuffix = s.SortSuffix;
  SpinMax = s.SpinMax;
  SpinMin = s.SpinMin;
  SpinStep = s.SpinStep;
  ColumnPopup = s.ColumnPopup;
  FWidth = s.Grid() ? s.Width() : s.FWidth;
  FShowBands = s.FShowBands;
  MinSize = s.MinSize;
  MaxSize = s.MaxSize;
  AutoMinSize = s.AutoMinSize;
  AutoMaxSize = s.AutoMaxSize;
  Filter = s.Filter;
  FilterCaseSensitive = s.FilterCaseSensitive;
  FDefIdx = s.FDefIdx;
  FFloatFormat = s.FFloatFormat;
}

// Copies the look but takes color and font from this item's grid, not from the source.
void TGridColumnItem::AssignVisuals(const TObject* Source) {
  auto* s = dynamic_cast<const TGridColumnItem*>(Source);
  if (!s) return;
  copyLook(*s);
  if (TExColumnGrid* g = Grid()) {
    FColor = g->Color();
    FFont = g->Font;
  }
}

// Copies all of the source's settings. Unlike the setters, it does not call changed().
void TGridColumnItem::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TGridColumnItem*>(Source);
  if (!s) return;
  copyLook(*s);
  FColor = s->FColor;
  FFont = s->FFont;
  ComboItems = s->ComboItems;
  DropDownCount = s->DropDownCount;
  FHeaderFont = s->FHeaderFont;
  FColumnHeader = s->FColumnHeader;
  Name = s->Name;
  Tag = s->Tag;
}

// ---- TGridColumnCollection ----

int TGridColumnCollection::IndexOf(const TGridColumnItem* item) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == item) return int(i);
  return -1;
}

TGridColumnItem* TGridColumnCollection::Add() {
  FItems.push_back(std::make_unique<TGridColumnItem>(this));
  TGridColumnItem* item = FItems.back().get();
  // Each item after the first takes the look of the previous last item. The first gets only the
  // grid's defaults from its constructor.
  if (FItems.size() > 1) item->AssignVisuals(FItems[FItems.size() - 2].get());
  Update(nullptr);
  return item;
}

TGridColumnItem* TGridColumnCollection::Insert(int Index) {
  // Out-of-range positions are clamped. For example, -3 inserts at the front and Count()+5
  // appends. Inserted items take no look from their neighbours.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, std::make_unique<TGridColumnItem>(this));
  Update(nullptr);
  return FItems[size_t(Index)].get();
}

void TGridColumnCollection::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw EGridError(kErrInvalidColumn);
  FItems.erase(FItems.begin() + Index);
  Update(nullptr);
}

void TGridColumnCollection::Move(int From, int To) {
  // Invalid or equal positions are ignored silently. No Update follows, since MoveColumn has
  // already moved the grid's column.
  if (From < 0 || From >= Count() || To < 0 || To >= Count() || From == To) return;
  auto item = std::move(FItems[size_t(From)]);
  FItems.erase(FItems.begin() + From);
  FItems.insert(FItems.begin() + To, std::move(item));
}

void TGridColumnCollection::Assign(const TGridColumnCollection& Source) {
  // The flag is restored to its earlier value rather than cleared, so an outer suppression still
  // holds, and one Update runs at the end.
  const bool old = FNoRecursiveUpdate;
  FNoRecursiveUpdate = true;
  FItems.clear();
  for (int i = 0; i < Source.Count(); ++i) {
    FItems.push_back(std::make_unique<TGridColumnItem>(this));
    FItems.back()->Assign(Source.Items(i));
  }
  FNoRecursiveUpdate = old;
  Update(nullptr);
}

void TGridColumnCollection::Update(TGridColumnItem*) {
  // Nothing happens during an update batch, while suppressed, or without a grid.
  if (FUpdateCount > 0 || FNoRecursiveUpdate || !FOwner) return;
  // n counts the visible columns the items call for. For example, 8 items, 2 hidden columns,
  // ColCount 5 and FixedCols 1 give n = 6, so ColCount becomes 6. The count is never cut down to
  // the fixed columns or fewer.
  const int n = Count() - FOwner->NumHiddenColumns();
  if (n != FOwner->ColCount() && n > FOwner->FixedCols()) {
    FNoRecursiveUpdate = true;
    // Calls the base setter by name so TExColumnGrid::SetColCount does not sync items back during
    // this update.
    FOwner->TExStringGrid::SetColCount(n);
    FNoRecursiveUpdate = false;
  }
  FOwner->RefreshColumnHeaders();
  FOwner->Invalidate();
}

void TGridColumnCollection::SetOrganization() {
  if (FOwner) FOwner->SyncColumnsToColCount();
  // Marks each item's current index as its default position.
  for (int i = 0; i < Count(); ++i) FItems[size_t(i)]->FDefIdx = i;
}

void TGridColumnCollection::ResetOrganization() {
  if (!FOwner) return;
  // Passes repeat until a pass moves nothing, up to Count()*Count()+1 passes. Each pass moves any
  // item standing after its default position to the display position of that default, and
  // MoveColumn also moves the item within the collection.
  for (int guard = 0; guard < Count() * Count() + 1; ++guard) {
    bool moved = false;
    for (int i = 0; i < Count(); ++i) {
      TGridColumnItem* it = FItems[size_t(i)].get();
      if (it->FDefIdx < i && it->FDefIdx >= 0) {
        FOwner->MoveColumn(FOwner->RealToDisplCol(i), FOwner->RealToDisplCol(it->FDefIdx));
        moved = true;
      }
    }
    if (!moved) break;
  }
}

// ---- TExColumnGrid ----

TExColumnGrid::TExColumnGrid(TWinControl* AParent) : TExStringGrid(AParent) {
  // FSaveCol is a detached item that holds a grouped column's settings. FColCellGraphic is the one
  // graphic that every checkbox-column cell shares.
  FColumnCollection = std::make_unique<TGridColumnCollection>(this);
  FSaveCol = std::make_unique<TGridColumnItem>(nullptr);
  FColCellGraphic = std::make_unique<TCellGraphic>();
  SyncColumnsToColCount();
}

TExColumnGrid::~TExColumnGrid() = default;

void TExColumnGrid::SyncColumnsToColCount() {
  TGridColumnCollection& c = *FColumnCollection;
  const bool old = c.FNoRecursiveUpdate;
  c.FNoRecursiveUpdate = true;
  while (c.Count() < ColCount() + NumHiddenColumns()) c.Add();
  while (c.Count() > ColCount() + NumHiddenColumns()) c.Delete(c.Count() - 1);
  c.FNoRecursiveUpdate = old;
}

void TExColumnGrid::SetColCount(int Value) {
  TExStringGrid::SetColCount(Value);
  // The sync is skipped while the collection does not exist yet.
  if (FColumnCollection) SyncColumnsToColCount();
}

TGridColumnItem* TExColumnGrid::GetColumnByName(const std::string& AValue) const {
  // The first item with the name wins, and no match yields null.
  for (int i = 0; i < FColumnCollection->Count(); ++i)
    if (FColumnCollection->Items(i)->Name == AValue) return FColumnCollection->Items(i);
  return nullptr;
}

void TExColumnGrid::RefreshColumnHeaders() {
  if (FixedRows() <= 0) return;
  FColumnHeaders.clear();
  for (int i = 0; i < FColumnCollection->Count(); ++i) {
    TGridColumnItem* it = FColumnCollection->Items(i);
    // An item without a header takes the text already in row 0 of its column.
    if (it->Header().empty() && !GridCells(i, 0).empty()) it->FColumnHeader = GridCells(i, 0);
    FColumnHeaders.push_back(it->Header());
  }
}

void TExColumnGrid::ColumnHeadersChanged() {
  // Stops at the shorter of the header list and the items.
  for (size_t i = 0; i < FColumnHeaders.size() && int(i) < FColumnCollection->Count(); ++i)
    FColumnCollection->Items(int(i))->FColumnHeader = FColumnHeaders[i];
}

void TExColumnGrid::Loaded() {
  TExStringGrid::Loaded();
  // SetOrganization syncs again and then takes the loaded order as the default positions.
  SyncColumnsToColCount();
  FColumnCollection->SetOrganization();
}

void TExColumnGrid::CellsBulkChanged() {
  TExStringGrid::CellsBulkChanged();
  SyncColumnsToColCount();
}

TGridColumnItem* TExColumnGrid::ItemOf(int c) const {
  // Callers in the hooks below pass ACol unmapped, so the item is chosen by the index they
  // receive.
  return (c >= 0 && c < FColumnCollection->Count()) ? FColumnCollection->Items(c) : nullptr;
}

bool TExColumnGrid::IsDescribedColumn(int c) const {
  // Excludes left fixed columns and right fixed columns. The right edge is counted over all
  // columns, hidden ones included.
  return c >= 0 && c < FColumnCollection->Count() && c >= FixedCols() &&
         c < ColCount() + NumHiddenColumns() - FixedRightCols();
}

bool TExColumnGrid::IsNormalDescribed(int c, int r) const {
  return IsDescribedColumn(c) && r >= FixedRows() && r < RowCount() - FixedFooters();
}

void TExColumnGrid::DoGetCellColor(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TGridDrawState AState) {
  if (TGridColumnItem* it = ItemOf(ACol);
      it && ACol >= FixedCols() && ACol < TotalColCount() - FixedRightCols() && ARow < RowCount() - FixedFooters()) {
    // A fixed item paints in the grid's fixed color. Data rows take the item's color unless the
    // item shows bands while bands are active.
    if (it->Fixed()) ABrush.Color = FixedColor();
    else if (ARow >= FixedRows() && (!it->ShowBands() || !Bands().Active())) ABrush.Color = it->Color();
    AFont = ARow < FixedRows() ? it->HeaderFont() : it->Font();
    if (HasCellProperties(ACol, ARow)) {
      TCellProperties* p = GridObjects(ACol, ARow);
      // Cell properties override the column only for colors other than clNone. The base grid runs
      // last and may change the result again.
      if (p->BrushColor() != clNone) ABrush.Color = p->BrushColor();
      if (p->FontColor != clNone) AFont.SetColor(p->FontColor);
    }
  }
  TExStringGrid::DoGetCellColor(ACol, ARow, AFont, ABrush, AState);
}

void TExColumnGrid::DoGetCellBorder(int ACol, int ARow, TCellBorders& Borders, TPen& APen) {
  if (TGridColumnItem* it = ItemOf(ACol); it && ACol >= FixedCols() && ARow >= FixedRows()) {
    Borders = it->Borders();
    APen = it->BorderPen;
  }
  TExStringGrid::DoGetCellBorder(ACol, ARow, Borders, APen);
}

void TExColumnGrid::DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) {
  if (TGridColumnItem* it = ItemOf(ACol)) {
    HAlign = ARow < FixedRows() ? it->HeaderAlignment() : it->Alignment();
    // A cell with properties always takes their alignment, whatever the column says.
    if (HasCellProperties(ACol, ARow)) HAlign = GridObjects(ACol, ARow)->Alignment;
  }
  TExStringGrid::DoGetAlignment(ACol, ARow, HAlign, VAlign);
}

void TExColumnGrid::DoGetFormat(int ACol, TSortStyle& AStyle, std::string& aPrefix, std::string& aSuffix) {
  if (TGridColumnItem* it = ItemOf(ACol)) {
    AStyle = it->SortStyle;
    aPrefix = it->SortPrefix;
    aSuffix = it->SortSuffix;
  }
  TExStringGrid::DoGetFormat(ACol, AStyle, aPrefix, aSuffix);
}

void TExColumnGrid::GetCellEditorType(int ACol, int ARow, TEditorType& AEditor) {
  if (TGridColumnItem* it = ItemOf(ACol)) {
    // Besides the editor type, this sets up the combo items, drop-down count, spin limits and edit
    // link that the coming edit uses.
    if (ACol >= FixedCols() && ARow >= FixedRows()) {
      AEditor = it->Editor();
      ComboItemsOfLastCell = it->ComboItems;
      ControlLook.DropDownCount = it->DropDownCount;
      FEdit.SpinLimitsSet = true;
      FEdit.SpinMin = it->SpinMin;
      FEdit.SpinMax = it->SpinMax;
      FEdit.SpinStep = it->SpinStep;
      EditLink = it->EditLink;
    }
    // A column float format is set on the grid itself, for fixed cells too, and stays until
    // another one replaces it.
    if (!it->FloatFormat().empty()) SetFloatFormat(it->FloatFormat());
  }
  TExStringGrid::GetCellEditorType(ACol, ARow, AEditor);
}

void TExColumnGrid::DoIsFixedCell(int ACol, int ARow, bool& IsFixed) {
  // Uses the real index of ACol. The item can only make a cell fixed, never unfixed.
  if (TGridColumnItem* it = ItemOf(RealColIndex(ACol)); it && ACol >= FixedCols() && ARow >= FixedRows())
    IsFixed = IsFixed || it->Fixed();
  TExStringGrid::DoIsFixedCell(ACol, ARow, IsFixed);
}

void TExColumnGrid::CanEditCell(int ACol, int ARow, bool& CanEdit) {
  // Starts from false and does not consult the base grid, so cells without an item, and fixed
  // cells, cannot be edited unless the event allows it.
  CanEdit = false;
  if (TGridColumnItem* it = ItemOf(ACol); it && ACol >= FixedCols() && ARow >= FixedRows())
    CanEdit = !(it->ReadOnly || it->Fixed());
  int bc = ACol, br = ARow;
  ResolveBaseCell(ACol, ARow, bc, br);
  if (HasCellProperties(ACol, ARow) && CanEdit) CanEdit = !GridObjects(ACol, ARow)->ReadOnly;
  // The event receives the base cell's row before its column.
  if (OnCanEditCell) OnCanEditCell(this, br, bc, CanEdit);
}

void TExColumnGrid::DoIsPasswordCell(int ACol, int ARow, bool& IsPassword) {
  if (TGridColumnItem* it = ItemOf(ACol)) IsPassword = it->Password();
  TExStringGrid::DoIsPasswordCell(ACol, ARow, IsPassword);
}

bool TExColumnGrid::DoHasComboBox(int ACol, int ARow) {
  bool has = false;
  // Only the column's editor and the event decide; the base grid is not asked.
  if (TGridColumnItem* it = ItemOf(ACol); it && ACol >= FixedCols() && ARow >= FixedRows())
    has = it->Editor() == edComboEdit || it->Editor() == edComboList;
  if (OnHasComboBox) OnHasComboBox(this, ACol, ARow, has);
  return has;
}

void TExColumnGrid::GetCheckTrue(int ACol, int ARow, std::string& Value) {
  TExStringGrid::GetCheckTrue(ACol, ARow, Value);
  // The base value is taken first, and the column's text replaces it for normal data cells.
  if (IsNormalDescribed(ACol, ARow)) Value = ItemOf(ACol)->CheckTrue;
}

void TExColumnGrid::GetCheckFalse(int ACol, int ARow, std::string& Value) {
  TExStringGrid::GetCheckFalse(ACol, ARow, Value);
  if (IsNormalDescribed(ACol, ARow)) Value = ItemOf(ACol)->CheckFalse;
}

std::string TExColumnGrid::GetColumnFloatFormat(int ACol, int) {
  TGridColumnItem* it = ItemOf(ACol);
  return (it && !it->FloatFormat().empty()) ? it->FloatFormat() : FloatFormat();
}

std::string TExColumnGrid::GetFormattedCell(int ACol, int ARow) {
  TGridColumnItem* it = ItemOf(ACol);
  if (!it) return TExStringGrid::GetFormattedCell(ACol, ARow);
  std::string fmt = it->FloatFormat();
  const std::string text = GetCellEx(ACol, ARow);
  const int kind = ClassifyNumberText(text);
  // Only text classified as integer or float is formatted, unless the event sets isFloat.
  bool isFloat = kind == ntInteger || kind == ntFloat;
  if (OnGetFloatFormat) OnGetFloatFormat(this, ACol, ARow, isFloat, fmt);
  if (!fmt.empty() && isFloat) {
    try {
      // When Floats cannot read the text, the raw text is shown instead.
      return FormatFloat(fmt, Floats(ACol, ARow));
    } catch (const EGridError&) {
      return text;
    }
  }
  return text;
}

TCellGraphic* TExColumnGrid::ColumnCheckGraphic(int c) {
  // Callers must pass a column that has an item, since it is used without a null check. Every
  // checkbox-column cell gets the same graphic object, so its fields must not be changed per cell.
  if (ItemOf(c)->Editor() != edDataCheckBox) return nullptr;
  FColCellGraphic->CellType = ctVirtCheckBox;
  FColCellGraphic->CellTransparent = ControlLook.ControlStyle() == csFlat;
  return FColCellGraphic.get();
}

TCellGraphic* TExColumnGrid::GetCellGraphic(int ACol, int ARow) {
  TCellGraphic* g = TExStringGrid::GetCellGraphic(ACol, ARow);
  // The column's virtual checkbox appears only when the cell has no graphic of its own.
  return !g && IsNormalDescribed(ACol, ARow) ? ColumnCheckGraphic(ACol) : g;
}

// Hidden rows are normal rows: only the column decides.
TCellGraphic* TExColumnGrid::HiddenCellGraphic(int ACol, int ARow, TCellProperties* Props) {
  TCellGraphic* g = TExStringGrid::HiddenCellGraphic(ACol, ARow, Props);
  return !g && IsDescribedColumn(ACol) && ARow >= FixedRows() ? ColumnCheckGraphic(ACol) : g;
}

TCellType TExColumnGrid::GetCellType(int ACol, int ARow) {
  TCellType t = TExStringGrid::GetCellType(ACol, ARow);
  // While the grid is being destroyed, the column's editor is no longer consulted.
  if (t == ctEmpty && !FDestroying && IsNormalDescribed(ACol, ARow) && ItemOf(ACol)->Editor() == edDataCheckBox)
    return ctDataCheckBox;
  return t;
}

bool TExColumnGrid::BuildFilterList(int ACol) {
  bool res = TExStringGrid::BuildFilterList(ACol);
  TGridColumnItem* it = ItemOf(ACol);
  if (it && !it->Filter.empty()) {
    FFilterList.clear();
    // Each filter entry shows only its part before the first '='. For example, "Large=>100" shows
    // "Large".
    for (const auto& e : it->Filter) FFilterList.push_back(e.substr(0, e.find('=')));
    return true;
  }
  return res && false;
}

void TExColumnGrid::GetCellDefaults(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                    TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA,
                                    bool& WW, TCellGradientDirection& GD) {
  TGridColumnItem* it = ItemOf(ACol);
  if (!it) {
    TExStringGrid::GetCellDefaults(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA, VA, WW, GD);
    return;
  }
  // With an item, the base grid's defaults are not used at all. Gradient and mirror colors are
  // none.
  AFont = it->Font();
  ABrush.Color = it->Color();
  AColorTo = AMirrorColor = AMirrorColorTo = clNone;
  HA = ARow < FixedRows() ? it->HeaderAlignment() : it->Alignment();
  VA = VAlignment();
  WW = WordWrap();
  GD = GradientVertical;
  // Fixed cells, and banded columns while bands are active, get no brush color, so those cells are
  // painted in the grid's own colors.
  if (IsFixed(RealToDisplCol(ACol), ARow) || (Bands().Active() && it->ShowBands())) {
    ABrush.Color = clNone;
    AColorTo = clNone;
  }
}

std::string TExColumnGrid::GetCellEditMask(int ACol, int ARow) {
  std::string mask;
  // The item is chosen by the real index, while the fixed-column test uses the display index ACol.
  const int real = RealColIndex(ACol);
  if (TGridColumnItem* it = ItemOf(real); it && ACol >= FixedCols()) mask = it->EditMask;
  // A mask of the grid's own (or of its event) replaces the column's.
  if (std::string own = TExStringGrid::GetCellEditMask(ACol, ARow); !own.empty()) mask = own;
  return mask;
}

int TExColumnGrid::ColEditLimit(int ACol) {
  TGridColumnItem* it = ItemOf(RealColIndex(ACol));
  // A column's EditLength of 0 is returned as it stands, and MaxEditLength applies only without an
  // item.
  if (it && ACol >= FixedCols()) return it->EditLength;
  return MaxEditLength;
}

void TExColumnGrid::DoUpdateColumnSize(int ACol, int& AWidth) {
  if (TGridColumnItem* it = ItemOf(ACol)) {
    // A limit of 0 means no limit. For example, MinSize 40 raises a width of 25 to 40.
    if (it->MinSize > 0 && AWidth < it->MinSize) AWidth = it->MinSize;
    if (it->MaxSize > 0 && AWidth > it->MaxSize) AWidth = it->MaxSize;
  }
  TExStringGrid::DoUpdateColumnSize(ACol, AWidth);
}

void TExColumnGrid::DoUpdateAutoColumnSize(int ACol, int& AWidth) {
  if (TGridColumnItem* it = ItemOf(ACol)) {
    if (it->AutoMinSize > 0 && AWidth < it->AutoMinSize) AWidth = it->AutoMinSize;
    if (it->AutoMaxSize > 0 && AWidth > it->AutoMaxSize) AWidth = it->AutoMaxSize;
  }
  TExStringGrid::DoUpdateAutoColumnSize(ACol, AWidth);
}

void TExColumnGrid::HandleColWidthsChanged() {
  // Hidden columns are not in the display range, so their FWidth is not touched.
  for (int d = 0; d < ColCount(); ++d)
    if (TGridColumnItem* it = ItemOf(RealColIndex(d))) it->FWidth = ColWidths(d);
}

void TExColumnGrid::InsertCols(int ColIndex, int CCount) {
  TExStringGrid::InsertCols(ColIndex, CCount);
  const bool old = FColumnCollection->FNoRecursiveUpdate;
  FColumnCollection->FNoRecursiveUpdate = true;
  // Inserts fresh items at the same place as the grid's new columns. The sync afterwards corrects
  // any difference in count.
  for (int i = 0; i < CCount; ++i) FColumnCollection->Insert(ColIndex);
  FColumnCollection->FNoRecursiveUpdate = old;
  SyncColumnsToColCount();
}

void TExColumnGrid::RemoveCols(int ColIndex, int CCount) {
  const int before = TotalColCount();
  TExStringGrid::RemoveCols(ColIndex, CCount);
  // Deletes only as many items as the grid really removed, and stops at the end of the collection.
  const int removed = before - TotalColCount();
  const bool old = FColumnCollection->FNoRecursiveUpdate;
  FColumnCollection->FNoRecursiveUpdate = true;
  for (int i = 0; i < removed && ColIndex < FColumnCollection->Count(); ++i) FColumnCollection->Delete(ColIndex);
  FColumnCollection->FNoRecursiveUpdate = old;
  SyncColumnsToColCount();
}

void TExColumnGrid::Group(int Colindex) {
  // A grouped grid gets its column item back before another one is saved.
  if (Colindex >= FixedCols() && GroupColumn != -1) UnGroup();
  // The whole column item is copied into FSaveCol so UnGroup can restore it.
  if (TGridColumnItem* it = ItemOf(Colindex)) {
    FSaveCol->Assign(it);
  }
  TExStringGrid::Group(Colindex);
}

void TExColumnGrid::UnGroup() {
  // Read before the base ungroup runs.
  const int grouped = GroupColumn;
  TExStringGrid::UnGroup();
  // Nothing is restored when no column was grouped or when column 0 was.
  if (grouped <= 0) return;
  if (TGridColumnItem* it = ItemOf(grouped)) it->Assign(FSaveCol.get());
}

void TExColumnGrid::MoveColumn(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() || ToIndex >= ColCount()) return;
  // Real indices are taken before the base move changes the display-to-real mapping.
  const int rf = RealColIndex(FromIndex), rt = RealColIndex(ToIndex);
  TExStringGrid::MoveColumn(FromIndex, ToIndex);
  // FColMoving keeps SetHeader from writing row 0 while the items move. The event receives real
  // indices.
  FColMoving = true;
  FColumnCollection->Move(rf, rt);
  FColMoving = false;
  if (OnAfterColumnMoved) OnAfterColumnMoved(this, rf, rt);
}

// ---- column items as text ----

static std::string escapeValue(const std::string& s) {
  // Escapes backslash, newline and carriage return so each value fits on one line. For example, a
  // newline becomes a backslash followed by n.
  std::string o;
  for (char c : s) {
    if (c == '\\') o += "\\\\";
    else if (c == '\n') o += "\\n";
    else if (c == '\r') o += "\\r";
    else o += c;
  }
  return o;
}

static std::string unescapeValue(const std::string& s) {
  std::string o;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      // Any other escaped character is kept as it is, so a doubled backslash gives one backslash.
      // A lone backslash at the end is kept.
      o += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      o += s[i];
    }
  }
  return o;
}

static std::string joinItems(const std::vector<std::string>& v) {
  std::string o;
  // Items are separated by the 0x1F control character.
  for (size_t i = 0; i < v.size(); ++i) o += (i ? "\x1f" : "") + v[i];
  return o;
}

static std::vector<std::string> splitItems(const std::string& s) {
  std::vector<std::string> v;
  // An empty string yields no items, so a list holding one empty string reads back as an empty
  // list.
  if (s.empty()) return v;
  size_t start = 0;
  for (;;) {
    size_t p = s.find('\x1f', start);
    v.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return v;
}

std::string TExColumnGrid::SaveColumnsToStream() const {
  std::string out;
  for (int i = 0; i < FColumnCollection->Count(); ++i) {
    const TGridColumnItem* it = FColumnCollection->Items(i);
    // Each column is a block that starts with "[item]" and holds one key=value line per setting.
    // Numbers are decimal and flags are 1 or 0. Fonts, header font, alignment of headers and sizes
    // limits are not written.
    out += "[item]\n";
    auto put = [&](const char* k, const std::string& v) { out += std::string(k) + "=" + escapeValue(v) + "\n"; };
    put("Width", IntToStr(it->Width()));
    put("Alignment", IntToStr(it->Alignment()));
    put("Header", it->Header());
    put("Editor", IntToStr(it->Editor()));
    put("ReadOnly", it->ReadOnly ? "1" : "0");
    put("Fixed", it->Fixed() ? "1" : "0");
    put("EditLength", IntToStr(it->EditLength));
    put("EditMask", it->EditMask);
    put("ComboItems", joinItems(it->ComboItems));
    put("DropDownCount", IntToStr(it->DropDownCount));
    put("CheckTrue", it->CheckTrue);
    put("CheckFalse", it->CheckFalse);
    put("Name", it->Name);
    put("Tag", IntToStr(it->Tag));
    put("Color", IntToStr(it->Color()));
    put("FloatFormat", it->FloatFormat());
    put("SortStyle", IntToStr(it->SortStyle));
    put("Password", it->Password() ? "1" : "0");
    put("Filter", joinItems(it->Filter));
  }
  return out;
}

void TExColumnGrid::LoadColumnsFromStream(const std::string& data) {
  std::vector<std::map<std::string, std::string>> items;
  size_t start = 0;
  while (start < data.size()) {
    size_t e = data.find('\n', start);
    std::string line = data.substr(start, e == std::string::npos ? std::string::npos : e - start);
    // The last line may end without a newline.
    start = e == std::string::npos ? data.size() : e + 1;
    if (line == "[item]") {
      items.emplace_back();
      continue;
    }
    size_t eq = line.find('=');
    // Lines before the first block, and lines without '=', are ignored.
    if (items.empty() || eq == std::string::npos) continue;
    // The key is the text before the first '=', so values may contain '='. A repeated key
    // overwrites the earlier one.
    items.back()[line.substr(0, eq)] = unescapeValue(line.substr(eq + 1));
  }
  // Text without any block leaves the columns unchanged.
  if (items.empty()) return;
  TGridColumnCollection& c = *FColumnCollection;
  const bool old = c.FNoRecursiveUpdate;
  c.FNoRecursiveUpdate = true;
  while (c.Count() < int(items.size())) c.Add();
  while (c.Count() > int(items.size())) c.Delete(c.Count() - 1);
  for (size_t i = 0; i < items.size(); ++i) {
    auto& m = items[i];
    TGridColumnItem* it = c.Items(int(i));
    // A missing key, or a value that is not an integer, keeps the current setting.
    auto num = [&](const char* k, int def) { return m.count(k) ? StrToIntDef(m[k], def) : def; };
    it->FWidth = num("Width", it->FWidth);
    it->FColumnHeader = m.count("Header") ? m["Header"] : it->Header();
    int ed = num("Editor", it->Editor());
    // Out-of-range editor, alignment and sort values are ignored rather than clamped.
    if (ed >= 0 && ed < kEditorTypeCount) it->FEditorType = TEditorType(ed);
    int al = num("Alignment", it->Alignment());
    if (al >= 0 && al <= 2) it->FAlignment = TAlignment(al);
    it->ReadOnly = num("ReadOnly", it->ReadOnly) != 0;
    it->FFixed = num("Fixed", it->Fixed()) != 0;
    it->EditLength = std::max(0, num("EditLength", it->EditLength));
    if (m.count("EditMask")) it->EditMask = m["EditMask"];
    if (m.count("ComboItems")) it->ComboItems = splitItems(m["ComboItems"]);
    it->DropDownCount = num("DropDownCount", it->DropDownCount);
    if (m.count("CheckTrue")) it->CheckTrue = m["CheckTrue"];
    if (m.count("CheckFalse")) it->CheckFalse = m["CheckFalse"];
    if (m.count("Name")) it->Name = m["Name"];
    it->Tag = num("Tag", it->Tag);
    it->FColor = num("Color", it->Color());
    if (m.count("FloatFormat")) it->FFloatFormat = m["FloatFormat"];
    int ss = num("SortStyle", it->SortStyle);
    if (ss >= 0 && ss <= ssAlphaNumericNoCase) it->SortStyle = TSortStyle(ss);
    it->FPassword = num("Password", it->Password()) != 0;
    if (m.count("Filter")) it->Filter = splitItems(m["Filter"]);
  }
  c.FNoRecursiveUpdate = old;
  // This single update may change ColCount to the item count minus hidden columns.
  c.Update(nullptr);
  for (int i = 0; i < c.Count(); ++i) {
    TGridColumnItem* it = c.Items(i);
    if (!IsHiddenColumn(i) && RealToDisplCol(i) < ColCount()) SetColWidths(RealToDisplCol(i), it->FWidth);
    // The header row is written by real column index.
    if (FixedRows() > 0) SetCells(i, 0, it->Header());
  }
  Invalidate();
}

// ---- "CP" keys in an INI file ----


bool TExColumnGrid::SaveColumnPositions(const std::string& Key, const std::string& Section) {
  TGridIniFile ini;
  // The existing file is loaded first so its other entries survive the save.
  ini.Load(Key);
  for (int i = 0; i < FColumnCollection->Count(); ++i)
    ini.Write(Section, "CP" + IntToStr(i), IntToStr(FColumnCollection->Items(i)->FDefIdx));
  return ini.Save(Key);
}

void TExColumnGrid::LoadColumnPositions(const std::string& Key, const std::string& Section) {
  TGridIniFile ini;
  // Nothing changes unless every item has a CP key holding an integer from 0 to n-1.
  if (!ini.Load(Key)) return;
  const int n = FColumnCollection->Count();
  std::vector<int> idx(size_t(n), -1);
  for (int j = 0; j < n; ++j) {
    std::string v;
    int k = -1;
    // A missing or foreign key leaves the layout as it is.
    if (!ini.Read(Section, "CP" + IntToStr(j), v) || !TryStrToInt(Trim(v), k) || k < 0 || k >= n) return;
    idx[size_t(j)] = k;
  }
  // The values must also form a permutation. For example, with n = 3, the values 2, 0, 1 pass and
  // 2, 2, 0 are rejected.
  std::vector<int> sorted = idx;
  std::sort(sorted.begin(), sorted.end());
  for (int j = 0; j < n; ++j)
    if (sorted[size_t(j)] != j) return;  // not a permutation
  FColumnOrder.Clear();
  // The item now at position idx[j] is marked to move to position j, and ResetOrganization carries
  // out the moves.
  for (int j = 0; j < n; ++j) FColumnCollection->Items(idx[size_t(j)])->FDefIdx = j;
  FColumnCollection->ResetOrganization();
  // Afterwards each position j records idx[j] as its default, the value that SaveColumnPositions
  // writes back.
  for (int j = 0; j < n; ++j) FColumnCollection->Items(j)->FDefIdx = idx[size_t(j)];
}
