// Per-cell hooks and cell graphics. The hooks fire their events here; a
// cell's own look is TGridCellStyle's, what it allows TGridCellRights', the
// filter list TGridFilterList's; the graphics are TGridGraphicStore's, with
// the kinds in TGridPlainKinds, grid_check_boxes.cpp and grid_radios.cpp.
#include "controls/grid/cells/grid_cell_rights.h"
#include "controls/grid/cells/grid_cell_style.h"
#include "controls/grid/cells/grid_graphic_store.h"
#include "controls/grid/cells/grid_plain_kinds.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/rows/grid_filter_list.h"

// ---- per-cell hooks ----

void TExStringGrid::DoCanEditCell(int ACol, int ARow, bool& CanEdit) {
  // The handler takes the row before the column, the reverse of this method's order.
  if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TExStringGrid::DoButtonClick(int ACol, int ARow) {
  if (OnButtonClick) OnButtonClick(this, ACol, ARow);
}

// The handler runs before the row height is set. The new height comes from GetExpandHeight for the
// expanded state.
void TExStringGrid::DoExpandClick(int ACol, int ARow, bool Expanded) {
  if (OnExpandClick) OnExpandClick(this, ACol, ARow, Expanded);
  SetRowHeights(ARow, GetExpandHeight(ACol, ARow, Expanded));
}

void TExStringGrid::DoGridHint(int ACol, int ARow, std::u16string& WideHint, std::string& Hint) {
  // The narrow handler runs first, in row-then-column order. A wide handler then replaces Hint
  // with the encoded WideHint, but only when WideHint is not empty; an empty one keeps the narrow
  // hint.
  if (OnGridHint) OnGridHint(this, ARow, ACol, Hint);
  if (OnGridWideHint) {
    OnGridWideHint(this, ARow, ACol, WideHint);
    if (!WideHint.empty()) Hint = EncodeWideText(WideHint);
  }
}

void TExStringGrid::DoGetCellColor(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TGridDrawState AState) {
  TGridCellStyle(*this).CellColor(ACol, ARow, AFont, ABrush, AState);
}

void TExStringGrid::DoGetCellBorder(int ACol, int ARow, TCellBorders& Borders, TPen& APen) {
  TGridCellStyle(*this).CellBorder(ACol, ARow, Borders, APen);
}

void TExStringGrid::DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) {
  // With HotmailRowSelect on, column 0 starts centred. The handler still gets the final say on
  // both alignments.
  if (ACol == 0 && FMouseActions->HotmailRowSelect()) HAlign = taCenter;
  if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TExStringGrid::DoGetFormat(int ACol, TSortStyle& AStyle, std::string& aPrefix, std::string& aSuffix) {
  if (OnGetFormat) OnGetFormat(this, ACol, AStyle, aPrefix, aSuffix);
}

void TExStringGrid::GetSpinEditorType(int ACol, int ARow, TEditorType& AEditor) {
  if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

void TExStringGrid::GetCellEditorType(int ACol, int ARow, TEditorType& AEditor) {
  if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

// These forwarders build a TGridCellRights over the grid for each call. The rules for editors,
// fixed cells and edit rights are kept in that class.
bool TExStringGrid::IsEditorNone(int ACol, int ARow) {
  return TGridCellRights(*this).IsEditorNone(ACol, ARow);
}
TEditorType TExStringGrid::EditorKind(int ACol, int ARow) {
  return TGridCellRights(*this).EditorKind(ACol, ARow);
}
void TExStringGrid::DoIsFixedCell(int ACol, int ARow, bool& IsFixed) {
  TGridCellRights(*this).IsFixedCell(ACol, ARow, IsFixed);
}

// Footer rows and fixed right columns hold totals and the like: fixed
// whatever the fixed-cell hook says.
bool TExStringGrid::IsFixed(int ACol, int ARow) {
  // The display column is turned into a real one, resolved to its merge base, and turned back.
  // This way a merged cell is fixed exactly when its base is. For example, with RowCount 10 and
  // FixedFooters 2, base rows 8 and 9 are fixed. Otherwise the hook decides, starting from false.
  int bc = DisplToRealCol(ACol), br = ARow;
  ResolveBaseCell(bc, ARow, bc, br);
  bc = RealToDisplCol(bc);
  if (FixedFooters() > 0 && br >= RowCount() - FixedFooters() && br < RowCount()) return true;
  if (FixedRightCols() > 0 && bc >= ColCount() - FixedRightCols() && bc < ColCount()) return true;
  bool f = false;
  DoIsFixedCell(bc, br, f);
  return f;
}

void TExStringGrid::CanEditCell(int ACol, int ARow, bool& CanEdit) {
  TGridCellRights(*this).CanEditCell(ACol, ARow, CanEdit);
}
bool TExStringGrid::IsEditable(int ACol, int ARow) { return TGridCellRights(*this).IsEditable(ACol, ARow); }

void TExStringGrid::DoIsPasswordCell(int ACol, int ARow, bool& IsPassword) {
  if (OnIsPasswordCell) OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

void TExStringGrid::DoGetWordWrap(int ACol, int ARow, bool& AWordWrap) {
  if (OnGetWordWrap) OnGetWordWrap(this, ACol, ARow, AWordWrap);
}

bool TExStringGrid::DoHasComboBox(int ACol, int ARow) {
  return TGridCellRights(*this).HasComboBox(ACol, ARow);
}
bool TExStringGrid::DoHasSpinEdit(int ACol, int ARow) {
  return TGridCellRights(*this).HasSpinEdit(ACol, ARow);
}

// CheckTrue is the default for every cell. The handler can replace it for one cell.
void TExStringGrid::GetCheckTrue(int ACol, int ARow, std::string& Value) {
  Value = CheckTrue;
  if (OnGetCheckTrue) OnGetCheckTrue(this, ACol, ARow, Value);
}

// The same pattern applies to the unchecked value, starting from CheckFalse.
void TExStringGrid::GetCheckFalse(int ACol, int ARow, std::string& Value) {
  Value = CheckFalse;
  if (OnGetCheckFalse) OnGetCheckFalse(this, ACol, ARow, Value);
}

bool TExStringGrid::BuildFilterList(int ACol) { return TGridFilterList(*this).Build(ACol); }

void TExStringGrid::GetCellDefaults(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                    TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                    TVAlignment& VA, bool& WW, TCellGradientDirection& GD) {
  // The base grid fills every default first. TGridCellStyle then overrides font, brush, colour-to,
  // alignments and word wrap; the mirror colours and gradient direction keep the base values.
  TBaseGrid::GetCellDefaults(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA, VA, WW,
                             GD);
  TGridCellStyle(*this).CellDefaults(ACol, ARow, AFont, ABrush, AColorTo, HA, VA, WW);
}

TFont TExStringGrid::GetCellFont(int i, int j) { return TGridCellStyle(*this).CellFont(i, j); }

// ---- cell graphics ----

bool TExStringGrid::OwnsGraphic(const TObject* g) const {
  // const_cast lets this const member build the store, whose constructor takes a non-const grid.
  return TGridGraphicStore(const_cast<TExStringGrid&>(*this)).Owns(g);
}
TCellGraphic* TExStringGrid::GetCellGraphic(int ACol, int ARow) {
  return TGridGraphicStore(*this).CellGraphic(ACol, ARow);
}
TCellType TExStringGrid::GetCellType(int ACol, int ARow) {
  return TGridGraphicStore(*this).CellType(ACol, ARow);
}
// The column given here is a real index. It is turned into a display index before repainting, and
// the column must be real, not display.
void TExStringGrid::RepaintDisplCell(int ACol, int ARow) { RepaintCell(RealToDisplCol(ACol), ARow); }
TCellGraphic* TExStringGrid::CreateCellGraphic(int ACol, int ARow) {
  return TGridGraphicStore(*this).Create(ACol, ARow);
}
bool TExStringGrid::RemoveCellGraphic(int ACol, int ARow) {
  return TGridGraphicStore(*this).Remove(ACol, ARow);
}
bool TExStringGrid::RemoveCellGraphicOfType(int ACol, int ARow, TCellType kind) {
  return TGridGraphicStore(*this).RemoveOfType(ACol, ARow, kind);
}
bool TExStringGrid::BaseCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> kinds) {
  return TGridGraphicStore(*this).BaseCellTypeIn(ACol, ARow, kinds);
}
TCellGraphic* TExStringGrid::BaseGraphicOf(int ACol, int ARow, TCellType kind) {
  return TGridGraphicStore(*this).BaseGraphicOf(ACol, ARow, kind);
}
bool TExStringGrid::IsDataDrivenCell(int ACol, int ARow) {
  return TGridGraphicStore(*this).IsDataDrivenCell(ACol, ARow);
}
bool TExStringGrid::IsControlCell(int ACol, int ARow) {
  return TGridGraphicStore(*this).IsControlCell(ACol, ARow);
}

// Column and row are ignored; only Props counts. The result is null when Props is null or its
// graphic object is not a TCellGraphic.
TCellGraphic* TExStringGrid::HiddenCellGraphic(int, int, TCellProperties* Props) {
  return Props ? dynamic_cast<TCellGraphic*>(Props->FGraphicObject) : nullptr;
}

// ---- check boxes ----

void TExStringGrid::DoCheckBoxChange(int ACol, int ARow, bool State) {
  if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, State);
}

// ---- other kinds ----

void TExStringGrid::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val) {
  // The image, button, comment, progress and marker members all forward to a TGridPlainKinds built
  // for each call.
  TGridPlainKinds(*this).AddImageIdx(ACol, ARow, Aidx, hal, val);
}
bool TExStringGrid::GetImageIdx(int ACol, int ARow, int& idx) {
  return TGridPlainKinds(*this).GetImageIdx(ACol, ARow, idx);
}
void TExStringGrid::AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                              TCellVAlign val) {
  TGridPlainKinds(*this).AddButton(ACol, ARow, bw, bh, Caption, hal, val);
}
bool TExStringGrid::HasButton(int ACol, int ARow) { return TGridPlainKinds(*this).HasButton(ACol, ARow); }
void TExStringGrid::RemoveButton(int ACol, int ARow) { TGridPlainKinds(*this).RemoveButton(ACol, ARow); }
void TExStringGrid::AddComment(int ACol, int ARow, const std::string& Comment) {
  TGridPlainKinds(*this).AddComment(ACol, ARow, Comment);
}
std::string TExStringGrid::GetComment(int ACol, int ARow) {
  return TGridPlainKinds(*this).GetComment(ACol, ARow);
}
void TExStringGrid::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor) {
  TGridPlainKinds(*this).AddProgress(ACol, ARow, FGColor, BKColor);
}
bool TExStringGrid::HasProgress(int ACol, int ARow) { return TGridPlainKinds(*this).HasProgress(ACol, ARow); }
void TExStringGrid::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen) {
  TGridPlainKinds(*this).AddMarker(ACol, ARow, ErrPos, ErrLen);
}
void TExStringGrid::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen) {
  TGridPlainKinds(*this).GetMarker(ACol, ARow, ErrPos, ErrLen);
}
