/*
 * Keeps per-cell properties in the string grid's object slots and builds merged cells, cell
 * geometry and navigation on them. GetCellProperties creates a TCellProperties on demand, seeded
 * from GetCellDefaults, and the object repaints its cell when a painted setting changes. Merging
 * writes spans into each covered cell: the base cell holds its extent beyond itself, every other
 * cell holds its offset back to the base, and -1 in either span means not merged. Text access,
 * rectangles, sizes and keyboard and wheel moves resolve a cell to its base first, so a merged
 * area acts as one cell.
 */
#include "controls/grid/model/base_grid.h"

#include <algorithm>

#include "controls/grid/model/cell_text.h"

// ---- TCellProperties ----

TCellProperties::TCellProperties(TBaseGrid* AOwner, int ACol, int ARow)
    : FOwnerGrid(AOwner), OwnerCol(ACol), OwnerRow(ARow) {
  // Creating any properties object marks the grid as having them; FreeCellProperties skips its
  // whole walk while that flag is unset.
  if (AOwner) {
    FWordWrap = AOwner->FWordWrap;
    AOwner->FHasCellProps = true;
  }
}

// Copies the span, layout and appearance fields listed here only; the owner grid, gradient end
// colour, gradient direction, CalcType and graphic object are not among them.
void TCellProperties::Assign(const TCellProperties& s) {
  IsBaseCell = s.IsBaseCell;
  CellSpanX = s.CellSpanX;
  CellSpanY = s.CellSpanY;
  OwnerRow = s.OwnerRow;
  OwnerCol = s.OwnerCol;
  CellObject = s.CellObject;
  Alignment = s.Alignment;
  BorderColor = s.BorderColor;
  BorderWidth = s.BorderWidth;
  FBrushColor = s.FBrushColor;
  BrushStyle = s.BrushStyle;
  FontColor = s.FontColor;
  FontStyle = s.FontStyle;
  FontName = s.FontName;
  FontSize = s.FontSize;
  ReadOnly = s.ReadOnly;
  Editor = s.Editor;
  FVAlignment = s.FVAlignment;
  FWordWrap = s.FWordWrap;
  NodeLevel = s.NodeLevel;
  Control = s.Control;
}

TGridCoord TCellProperties::GetBaseCell(int c, int r) const {
  // A non-base cell's spans are its offset from the base. Example: a cell at (5, 4) with spans 2
  // and 1 has its base at (3, 3). A base cell, or one with an unset span, is its own base.
  if (!IsBaseCell && CellSpanX != -1 && CellSpanY != -1) return {c - CellSpanX, r - CellSpanY};
  return {c, r};
}

void TCellProperties::repaint() {
  if (FOwnerGrid) FOwnerGrid->RepaintCell(OwnerCol, OwnerRow);
}
void TCellProperties::SetBrushColor(TColor v) {
  FBrushColor = v;
  repaint();
}
void TCellProperties::SetBrushColorTo(TColor v) {
  FBrushColorTo = v;
  repaint();
}
void TCellProperties::SetVAlignment(TVAlignment v) {
  FVAlignment = v;
  repaint();
}
void TCellProperties::SetWordWrap(bool v) {
  FWordWrap = v;
  repaint();
}

// ---- TBaseGrid ----

TBaseGrid::TBaseGrid(TWinControl* AParent) : TObjStringGrid(AParent) {
  // The grid draws lines and cells itself: the framework's line width and default drawing are
  // turned off, and the wanted values are kept in the grid's own fields.
  SetGridLineWidthEx(1);
  SetDefaultDrawingEx(false);
}

TBaseGrid::~TBaseGrid() {
  // This is set first so that SetGraphicObjectEx, if reached while freeing, creates no new
  // properties.
  FDestroying = true;
  FreeAllCellProperties();
}

void TBaseGrid::CheckStoreCell(int c, int r) const {
  // Only negative indices are rejected here; CheckCell also bounds them by the grid's size.
  if (c < 0) throw EGridError(kErrInvalidColumn);
  if (r < 0) throw EGridError(kErrInvalidRow);
}

void TBaseGrid::CheckCell(int c, int r) const {
  if (c < 0 || c >= TotalColCount()) throw EGridError(kErrInvalidColumn);
  if (r < 0 || r >= RowCount()) throw EGridError(kErrInvalidRow);
}

bool TBaseGrid::HasCellProperties(int c, int r) const {
  // Gives false for any cell outside the grid, so callers can ask about any coordinate without a
  // throw.
  return c >= 0 && c < TotalColCount() && r >= 0 && r < RowCount() && TStringGrid::Objects(c, r) != nullptr;
}

TCellProperties* TBaseGrid::GridObjects(int c, int r) const {
  CheckStoreCell(c, r);
  return static_cast<TCellProperties*>(TStringGrid::Objects(c, r));
}

void TBaseGrid::SetGridObject(int c, int r, TCellProperties* v) {
  CheckStoreCell(c, r);
  TStringGrid::SetObjects(c, r, v);
}

void TBaseGrid::SetGridCell(int c, int r, const std::string& v) {
  CheckStoreCell(c, r);
  TStringGrid::SetCells(c, r, v);
}

std::string TBaseGrid::GetCellEx(int c, int r) const {
  CheckStoreCell(c, r);
  int bc = c, br = r;
  // The text of a merged area lives in its base cell, so every cell of the area reads the same
  // value.
  if (HasCellProperties(c, r)) {
    TGridCoord b = GridObjects(c, r)->GetBaseCell(c, r);
    bc = b.X;
    br = b.Y;
  }
  std::string Value = TStringGrid::Cells(bc, br);
  // Display handlers run only for rows below FNormalRowCount. With a wide-text handler set, the
  // value is decoded, passed to it and encoded again.
  if (br < FNormalRowCount) {
    GetDisplText(bc, br, Value);
    if (OnGetDisplWideText) {
      std::u16string wide = DecodeWideText(Value);
      GetDisplWideText(bc, br, wide);
      return EncodeWideText(wide);
    }
  }
  return Value;
}

void TBaseGrid::SetCellEx(int c, int r, const std::string& Value) {
  CheckStoreCell(c, r);
  if (HasCellProperties(c, r)) {
    TGridCoord b = GridObjects(c, r)->GetBaseCell(c, r);
    TStringGrid::SetCells(b.X, b.Y, Value);
    CellTextChanged(b.X, b.Y);
    // The base cell's text changes, but the cell written through is the one repainted.
    RepaintCell(c, r);
  } else {
    TStringGrid::SetCells(c, r, Value);
  }
  // A write to the last row while it is hidden is reported through LastRowChanged.
  if (FHideLastRow && r == RowCount() - 1) LastRowChanged();
}

void TBaseGrid::GetDisplText(int ACol, int ARow, std::string& Value) const {
  if (OnGetDisplText) OnGetDisplText(const_cast<TBaseGrid*>(this), ACol, ARow, Value);
}

void TBaseGrid::GetDisplWideText(int ACol, int ARow, std::u16string& Value) const {
  if (OnGetDisplWideText) OnGetDisplWideText(const_cast<TBaseGrid*>(this), ACol, ARow, Value);
}

void TBaseGrid::GetCellDefaults(int, int, TFont& AFont, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA, bool& WW,
                                TCellGradientDirection& GD) {
  AFont = Font;
  ABrush.Color = Color();
  AColorTo = AMirrorColor = AMirrorColorTo = clNone;
  HA = taLeftJustify;
  VA = vtaTop;
  WW = FWordWrap;
  GD = GradientVertical;
}

TCellProperties* TBaseGrid::GetCellProperties(int c, int r) {
  CheckCell(c, r);
  // An existing object is returned as it is; only a new one is seeded, so GetCellDefaults runs
  // once per cell.
  if (auto* p = static_cast<TCellProperties*>(TStringGrid::Objects(c, r))) return p;
  auto* p = new TCellProperties(this, c, r);
  TStringGrid::SetObjects(c, r, p);
  TFont font;
  TBrush brush;
  TColor colorTo = 0, mirror = 0, mirrorTo = 0;
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  bool ww = FWordWrap;
  TCellGradientDirection gd = GradientVertical;
  // Overrides of GetCellDefaults decide each new cell's starting look. The base version gives the
  // grid's font and colour, left and top alignment, and a vertical gradient.
  GetCellDefaults(c, r, font, brush, colorTo, mirror, mirrorTo, ha, va, ww, gd);
  p->CalcType = acNONE;
  p->Alignment = ha;
  p->FVAlignment = va;
  p->FWordWrap = ww;
  p->FontName = font.Name();
  p->FontSize = font.Size();
  p->FontStyle = font.Style();
  p->FontColor = font.Color();
  p->FBrushColor = brush.Color;
  p->FBrushColorTo = colorTo;
  p->GradientDirection = gd;
  return p;
}

void TBaseGrid::SetCellProperties(int c, int r, TCellProperties* Value) {
  CheckCell(c, r);
  // Any previous properties object is deleted, and Value takes its slot; FreeCellProperties later
  // deletes whatever the slots hold.
  delete static_cast<TCellProperties*>(TStringGrid::Objects(c, r));
  TStringGrid::SetObjects(c, r, Value);
}

void* TBaseGrid::GetObjectEx(int c, int r) const {
  CheckCell(c, r);
  auto* p = static_cast<TCellProperties*>(TStringGrid::Objects(c, r));
  return p ? p->CellObject : nullptr;
}

void TBaseGrid::SetObjectEx(int c, int r, void* Value) {
  CheckCell(c, r);
  // Storing a user object creates a properties object if the cell had none.
  GetCellProperties(c, r)->CellObject = Value;
}

TObject* TBaseGrid::GetGraphicObjectEx(int c, int r) const {
  CheckCell(c, r);
  auto* p = static_cast<TCellProperties*>(TStringGrid::Objects(c, r));
  return p ? p->FGraphicObject : nullptr;
}

void TBaseGrid::SetGraphicObjectEx(int c, int r, TObject* Value) {
  // Ignored during destruction, so freeing does not recreate properties objects.
  if (FDestroying) return;
  CheckCell(c, r);
  GetCellProperties(c, r)->FGraphicObject = Value;
}

// ---- merged cells ----

void TBaseGrid::MergeCells(int c, int r, int spanx, int spany) {
  ++FMergeCount;
  if (spanx < 1 || spany < 1) return;
  CheckCell(c, r);
  // Both corners are checked before any cell changes, so an area that leaves the grid throws with
  // nothing merged.
  CheckCell(c + spanx - 1, r + spany - 1);
  for (int i = c; i < c + spanx; ++i)
    for (int j = r; j < r + spany; ++j) {
      TCellProperties* p = GetCellProperties(i, j);
      p->IsBaseCell = (i == c && j == r);
      if (p->IsBaseCell) {
        // Example: merging 3 by 2 at (1, 1) gives the base spans 2 and 1, and gives cell (3, 2)
        // the offsets 2 and 1.
        p->CellSpanX = spanx - 1;
        p->CellSpanY = spany - 1;
      } else {
        p->CellSpanX = i - c;
        p->CellSpanY = j - r;
      }
    }
  // Repainting only after every cell is set lets each repaint see the whole merged area.
  for (int i = c; i < c + spanx; ++i)
    for (int j = r; j < r + spany; ++j) RepaintCell(i, j);
}

void TBaseGrid::SplitCells(int c, int r) {
  TCellProperties* p = GetCellProperties(c, r);
  // GetCellProperties creates properties for (c, r) when it has none, so splitting a plain cell
  // leaves it holding a properties object.
  TGridCoord b = p->GetBaseCell(c, r);
  TCellProperties* base = GridObjects(b.X, b.Y);
  // When the base spans are -1, lastC and lastR fall one below the base, and the loops run zero
  // times.
  int sx = base ? base->CellSpanX : -1, sy = base ? base->CellSpanY : -1;
  // Never walk outside the store, whatever the spans say.
  int lastC = std::min(b.X + sx, TotalColCount() - 1), lastR = std::min(b.Y + sy, RowCount() - 1);
  for (int i = b.X; i <= lastC; ++i)
    for (int j = b.Y; j <= lastR; ++j) {
      TCellProperties* q = GetCellProperties(i, j);
      q->IsBaseCell = true;
      q->CellSpanX = q->CellSpanY = -1;
    }
  for (int i = b.X; i <= lastC; ++i)
    for (int j = b.Y; j <= lastR; ++j) RepaintCell(i, j);
  --FMergeCount;
}

TGridCoord TBaseGrid::BaseCell(int c, int r) const {
  if (HasCellProperties(c, r)) return GridObjects(c, r)->GetBaseCell(c, r);
  return {c, r};
}

bool TBaseGrid::ResolveBaseCell(int c, int r, int& bc, int& br) const {
  bc = c;
  br = r;
  // Returns true when (c, r) is its own base; false means bc and br now name a different base
  // cell.
  if (!HasCellProperties(c, r)) return true;
  TCellProperties* p = GridObjects(c, r);
  if (p->IsBaseCell) return true;
  TGridCoord b = p->GetBaseCell(c, r);
  bc = b.X;
  br = b.Y;
  return false;
}

bool TBaseGrid::IsBaseCell(int c, int r) const {
  return !HasCellProperties(c, r) || GridObjects(c, r)->IsBaseCell;
}

bool TBaseGrid::IsMergedCell(int c, int r) const {
  if (!HasCellProperties(c, r)) return false;
  TCellProperties* p = GridObjects(c, r);
  // Gives true for the base and every other cell of an area wider or taller than one cell. Every
  // non-base cell has at least one positive offset, and a 1 by 1 base has spans 0 and 0.
  return p->CellSpanX > 0 || p->CellSpanY > 0;
}

bool TBaseGrid::IsMergedNonBaseCell(int c, int r) const {
  return IsMergedCell(c, r) && !GridObjects(c, r)->IsBaseCell;
}

namespace {

// The properties of the base cell of (c, r), which goes to `b`; null when
// either cell has none.
const TCellProperties* baseProps(const TBaseGrid& g, int c, int r, TGridCoord& b) {
  if (!g.HasCellProperties(c, r)) return nullptr;
  b = g.BaseCell(c, r);
  return g.HasCellProperties(b.X, b.Y) ? g.GridObjects(b.X, b.Y) : nullptr;
}

// As baseProps, but null also for a cell whose span is unset (-1).
const TCellProperties* spanBaseProps(const TBaseGrid& g, int c, int r, TGridCoord& b) {
  if (g.HasCellProperties(c, r)) {
    const TCellProperties* p = g.GridObjects(c, r);
    if (p->CellSpanX == -1 || p->CellSpanY == -1) return nullptr;
  }
  return baseProps(g, c, r, b);
}

}  // namespace

bool TBaseGrid::IsXMergedCell(int c, int r) const {
  TGridCoord b;
  // Only the base holds the area's extent, because a non-base cell holds its offset, so the answer
  // is read from the base.
  const TCellProperties* bp = baseProps(*this, c, r, b);
  return bp && bp->CellSpanX > 0;
}

bool TBaseGrid::IsYMergedCell(int c, int r) const {
  TGridCoord b;
  const TCellProperties* bp = baseProps(*this, c, r, b);
  return bp && bp->CellSpanY > 0;
}

TGridCoord TBaseGrid::CellSpan(int c, int r) const {
  TGridCoord b;
  const TCellProperties* bp = spanBaseProps(*this, c, r, b);
  if (!bp) return {0, 0};
  return {bp->CellSpanX, bp->CellSpanY};
}

TGridCoord TBaseGrid::CellExt(int c, int r) const {
  TGridCoord b;
  const TCellProperties* bp = spanBaseProps(*this, c, r, b);
  if (!bp) return {0, 0};
  // Counts the cells from (c, r) to the area's far edge. Example: in an area based at (1, 1) with
  // spans 2 and 1, cell (2, 1) gives (1, 1).
  return {b.X + bp->CellSpanX - c, b.Y + bp->CellSpanY - r};
}

TGridRect TBaseGrid::FullCell(int c, int r) const {
  TGridCoord b = BaseCell(c, r);
  TGridCoord s = CellSpan(c, r);
  // Gives the inclusive cell range of the area: the base cell plus its spans.
  return {b.X, b.Y, b.X + s.X, b.Y + s.Y};
}

int TBaseGrid::MinRowSpan(int ARow) const {
  // Starts at RowCount, so a row with no vertical span returns RowCount.
  int best = RowCount();
  for (int c = 0; c < ColCount(); ++c) {
    int s = CellSpan(c, ARow).Y;
    if (s > 0 && s < RowCount() && s < best) best = s;
  }
  return best;
}

int TBaseGrid::MaxRowSpan(int ARow) const {
  int best = 0;
  for (int c = 0; c < ColCount(); ++c) best = std::max(best, CellSpan(c, ARow).Y);
  return best;
}

bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const {
  bool found = false;
  for (int c = 0; c < ColCount(); ++c) {
    if (CellSpan(c, ARow1).Y > 0 && CellSpan(c, ARow2).Y > 0) {
      found = true;
      // Rows match only if each column spanning both of them has one base row, and true needs at
      // least one such column.
      if (BaseCell(c, ARow1).Y != BaseCell(c, ARow2).Y) return false;
    }
  }
  return found;
}

bool TBaseGrid::ColSpanIdentical(int ACol1, int ACol2) const {
  bool found = false;
  for (int r = 0; r < RowCount(); ++r) {
    int s1 = CellSpan(ACol1, r).X, s2 = CellSpan(ACol2, r).X;
    if (s1 > 0 && s2 > 0) {
      found = true;
      if (BaseCell(ACol1, r).X != BaseCell(ACol2, r).X) return false;
    } else if (s1 != s2) {
      return false;
    }
  }
  return found;
}

// ---- geometry ----

TRect TBaseGrid::CellGeometryRect(int c, int r) const {
  int left = 0, top = 0;
  // Position is summed from the grid's origin, and scrolled cells then move back by the widths and
  // heights before LeftCol and TopRow.
  for (int i = 0; i < c; ++i) left += ColWidths(i);
  for (int j = 0; j < r; ++j) top += RowHeights(j);
  if (c >= FixedCols())
    for (int i = 0; i < LeftCol(); ++i) left -= ColWidths(i);
  if (r >= FixedRows())
    for (int j = 0; j < TopRow(); ++j) top -= RowHeights(j);
  // Shift by where the framework puts the top-left scrolled cell; without a
  // shown cell there, it sits right after the fixed parts.
  // Worked out from the left and mirrored at the end when the columns run right to left.
  TRect tl = MirrorColRect(TStringGrid::CellRect(LeftCol(), TopRow()));
  // An empty rectangle from the framework means the top-left scrolled cell is not shown.
  const bool shown = tl.Right > tl.Left && tl.Bottom > tl.Top;
  if (c >= FixedCols()) left += shown ? tl.Left : FixedColsWidth();
  if (r >= FixedRows()) top += shown ? tl.Top : FixedRowsHeight();
  TRect rc;
  rc.Left = left;
  rc.Top = top;
  // Outside the grid the rectangle has zero width or height.
  rc.Right = left + (c >= 0 && c < ColCount() ? ColWidths(c) : 0);
  rc.Bottom = top + (r >= 0 && r < RowCount() ? RowHeights(r) : 0);
  return MirrorColRect(rc);
}

TRect TBaseGrid::CellRect(int c, int r) const {
  if (HasCellProperties(c, r)) {
    TCellProperties* p = GridObjects(c, r);
    if (p->CellSpanX != -1 && p->CellSpanY != -1) {
      TGridCoord b = p->GetBaseCell(c, r);
      // Falls back to this cell's own spans when the base has no properties.
      TCellProperties* bp = HasCellProperties(b.X, b.Y) ? GridObjects(b.X, b.Y) : p;
      TRect r1 = CellGeometryRect(b.X, b.Y);
      // A zero-width corner rectangle is widened by one pixel, rightwards for the base and
      // leftwards for the far corner, so each still gives an edge to the union.
      if (r1.Right == r1.Left) r1.Right++;
      // The union of the base cell and the area's last cell covers the whole area in either column
      // direction.
      TRect r2 = CellGeometryRect(b.X + std::max(0, bp->CellSpanX), b.Y + std::max(0, bp->CellSpanY));
      if (r2.Right == r2.Left) r2.Left--;
      TRect u;
      u.Left = std::min(r1.Left, r2.Left);
      u.Top = std::min(r1.Top, r2.Top);
      u.Right = std::max(r1.Right, r2.Right);
      u.Bottom = std::max(r1.Bottom, r2.Bottom);
      return u;
    }
    // A cell holding a control gets the computed geometry rather than the framework's rectangle.
    if (p->Control) return CellGeometryRect(c, r);
  }
  TRect f = TStringGrid::CellRect(c, r);
  // The framework's rectangle is set to the stored column width, measured from the right edge when
  // columns run right to left.
  if (c >= 0 && c < ColCount() && UseRightToLeftAlignment()) f.Left = f.Right - ColWidths(c);
  else if (c >= 0 && c < ColCount()) f.Right = f.Left + ColWidths(c);
  if (r >= 0 && r < RowCount()) f.Bottom = f.Top + RowHeights(r);
  return f;
}

TGridCoord TBaseGrid::CellSize(int c, int r) const {
  if (HasCellProperties(c, r)) {
    TCellProperties* p = GridObjects(c, r);
    if (p->CellSpanX != -1 && p->CellSpanY != -1) {
      TGridCoord b = p->GetBaseCell(c, r);
      TGridCoord s = CellSpan(c, r);
      TRect a = CellGeometryRect(b.X, b.Y), z = CellGeometryRect(b.X + s.X, b.Y + s.Y);
      // Measured between the base and the far corner, so the size does not depend on which edge
      // comes first.
      return {std::max(a.Right, z.Right) - std::min(a.Left, z.Left), std::max(a.Bottom, z.Bottom) - std::min(a.Top, z.Top)};
    }
  }
  // A single cell's size needs no position (painting asks it for every cell).
  return {c >= 0 && c < ColCount() ? ColWidths(c) : 0, r >= 0 && r < RowCount() ? RowHeights(r) : 0};
}

void TBaseGrid::RepaintCell(int c, int r) {
  TRect rc = CellRect(c, r);
  // Empty rectangles are not invalidated.
  if (rc.Right > rc.Left && rc.Bottom > rc.Top) InvalidateRect(rc);
}

int TBaseGrid::FixedColsWidth() const {
  int w = 0;
  for (int i = 0; i < FixedCols(); ++i) w += ColWidths(i);
  return w;
}

int TBaseGrid::FixedRowsHeight() const {
  int h = 0;
  for (int j = 0; j < FixedRows(); ++j) h += RowHeights(j);
  return h;
}

// ---- clearing ----

void TBaseGrid::ClearRowCells(int ARow) {
  for (int c = 0; c < ColCount(); ++c) {
    // The object slot is cleared before the text is written, so SetCellEx writes to this cell and
    // not to a merged area's base.
    TStringGrid::SetObjects(c, ARow, nullptr);
    SetCellEx(c, ARow, "");
  }
}

void TBaseGrid::ClearColCells(int ACol) {
  for (int r = 0; r < RowCount(); ++r) {
    TStringGrid::SetObjects(ACol, r, nullptr);
    SetCellEx(ACol, r, "");
  }
}

void TBaseGrid::ClearCell(int c, int r) {
  // Here the text goes first, so a merged cell's write reaches its base cell before the slot is
  // cleared.
  SetCellEx(c, r, "");
  TStringGrid::SetObjects(c, r, nullptr);
}

void TBaseGrid::DropCellProperties(int c, int r) {
  CheckStoreCell(c, r);
  // Unlike FreeCellProperties, this leaves the cell's graphic object alone.
  delete static_cast<TCellProperties*>(TStringGrid::Objects(c, r));
  TStringGrid::SetObjects(c, r, nullptr);
}

void TBaseGrid::FreeCellProperties(int FromCol, int FromRow, int ToRow, int ToCol) {
  if (!FHasCellProps) return;
  FromCol = std::max(FromCol, 0);
  FromRow = std::max(FromRow, 0);
  // ToRow comes before ToCol among the parameters. The ranges are inclusive, and only their starts
  // are raised to zero.
  for (int c = FromCol; c <= ToCol; ++c)
    for (int r = FromRow; r <= ToRow; ++r) {
      auto* p = static_cast<TCellProperties*>(TStringGrid::Objects(c, r));
      if (!p) continue;
      // A graphic object is deleted only when OwnsGraphic reports that the grid owns it.
      if (p->FGraphicObject && OwnsGraphic(p->FGraphicObject)) delete p->FGraphicObject;
      delete p;
      TStringGrid::SetObjects(c, r, nullptr);
    }
}

void TBaseGrid::FreeAllCellProperties() { FreeCellProperties(0, 0, RowCount() - 1, TotalColCount() - 1); }

// ---- properties ----

void TBaseGrid::SetDefaultDrawingEx(bool v) {
  FDefaultDrawing = v;
  SetDefaultDrawing(false);
}
void TBaseGrid::SetGridLineWidthEx(int v) {
  FGridLineWidth = v;
  SetGridLineWidth(0);
  Invalidate();
}
void TBaseGrid::SetGridLineColor(TColor v) {
  FGridLineColor = v;
  Invalidate();
}
void TBaseGrid::SetGridFixedLineColor(TColor v) {
  FGridFixedLineColor = v;
  Invalidate();
}
void TBaseGrid::SetActiveRowShow(bool v) {
  // Setters return early on an unchanged value, so no repaint happens.
  if (FActiveRowShow == v) return;
  FActiveRowShow = v;
  Invalidate();
}
void TBaseGrid::SetActiveRowColor(TColor v) {
  if (FActiveRowColor == v) return;
  FActiveRowColor = v;
  Invalidate();
}
void TBaseGrid::SetSelectionStyle(TGridSelectionStyle v) {
  if (FSelectionStyle == v) return;
  FSelectionStyle = v;
  Invalidate();
}

// ---- current cell and merged ranges ----

void TBaseGrid::SnapToBaseCell() {
  // Moves the current cell to the base of a merged area after a move, so the selection never rests
  // inside one.
  if (!HasCellProperties(Col(), Row())) return;
  TGridCoord b = BaseCell(Col(), Row());
  if (b.X != Col()) TStringGrid::SetCol(b.X);
  if (b.Y != Row()) TStringGrid::SetRow(b.Y);
}

void TBaseGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  const bool hasProps = HasCellProperties(Col(), Row());
  int bc = Col(), br = Row();
  TCellProperties* bp = nullptr;
  if (hasProps) {
    TGridCoord b = BaseCell(Col(), Row());
    bc = b.X;
    br = b.Y;
    bp = HasCellProperties(bc, br) ? GridObjects(bc, br) : nullptr;
  }
  // Left and right are compared after AlongColumns, and up and down as pressed.
  const uint16_t along = AlongColumns(Key);
  if (along == VK_RIGHT && bp) {
    // Right from a merged area first jumps to its last column, so the framework's own move then
    // leaves the area. Example: a base at column 2 spanning 2 more moves from 2 to 4, then to 5.
    int last = bc + std::max(0, bp->CellSpanX);
    if (last >= Col() && Col() < ColCount() - 1 && bc < ColCount() - 1 && last < ColCount()) TStringGrid::SetCol(last);
  } else if (Key == VK_DOWN && bp) {
    int last = br + std::max(0, bp->CellSpanY);
    if (last >= Row() && Row() < RowCount() - 1 && br < RowCount() - 1) TStringGrid::SetRow(std::min(last, RowCount() - 1));
  } else if (along == VK_LEFT && bp && bc < Col() && Col() > FixedCols() && bc > 0) {
    TStringGrid::SetCol(std::max(FixedCols(), bc));
  } else if (Key == VK_UP && bp && br < Row() && Row() > FixedRows() && br > 0) {
    TStringGrid::SetRow(std::max(FixedRows(), br));
  } else if (Key == VK_NEXT && FHideLastRow && RowCount() > 1 &&
             VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1) {
    TStringGrid::SetRow(RowCount() - 2);
  }
  TStringGrid::KeyDown(Key, Shift);
  SnapToBaseCell();
}

bool TBaseGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool res = TStringGrid::DoMouseWheelDown(Shift, MousePos);
  // With the last row hidden, the top row advances by one when the current row has moved beyond
  // the visible rows.
  if (FHideLastRow && Row() < RowCount() - 1 && Row() - TopRow() > VisibleRowCount()) SetTopRow(TopRow() + 1);
  SnapToBaseCell();
  return res;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool res = TStringGrid::DoMouseWheelUp(Shift, MousePos);
  SnapToBaseCell();
  return res;
}

bool TBaseGrid::SelectCell(int ACol, int ARow) {
  // Mirrored, the old and the new cell are not all a move repaints.
  if (UseRightToLeftReading()) {
    const bool res = TStringGrid::SelectCell(ACol, ARow);
    Invalidate();
    return res;
  }
  // The old cell is repainted before the framework moves and the new one after, which covers a
  // merged area at each end.
  RepaintCell(Col(), Row());
  bool res = TStringGrid::SelectCell(ACol, ARow);
  RepaintCell(ACol, ARow);
  return res;
}

void TBaseGrid::TopLeftChanged() {
  TStringGrid::TopLeftChanged();
  // Merged cells in fixed columns over the visible rows, and in fixed rows over the visible
  // columns, are repainted after a scroll, because their rectangles depend on the scroll position.
  if (FixedCols() > 0)
    for (int r = TopRow(); r <= std::min(RowCount() - 1, TopRow() + VisibleRowCount()); ++r)
      for (int c = 0; c < FixedCols(); ++c)
        if (IsMergedCell(c, r)) RepaintCell(c, r);
  if (FixedRows() > 0)
    for (int c = LeftCol(); c <= std::min(ColCount() - 1, LeftCol() + VisibleColCount()); ++c)
      for (int r = 0; r < FixedRows(); ++r)
        if (IsMergedCell(c, r)) RepaintCell(c, r);
}
