// A cell's own colours, font, border lines and property defaults.
#include "controls/grid/cells/grid_cell_style.h"

#include "controls/grid/ex_string_grid.h"

// The steps run in order: the active-cell header look first, then the property record, then
// OnGetCellColor. Each later step overrides what the earlier ones set.
void TGridCellStyle::CellColor(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TGridDrawState AState) {
  if (G.ActiveCellShow()) {
    const int d = G.RealToDisplCol(ACol);
    // The header of the current cell is marked by checking two places. One is the last fixed
    // column in the current row. The other is the last fixed row in the current displayed column.
    // With 1 fixed column and Row 5, displayed column 0 of row 5 takes the active font and colour.
    if ((ARow == G.Row() && d + 1 == G.FixedCols() && G.FixedCols() > 0) ||
        (d == G.Col() && ARow + 1 == G.FixedRows() && G.FixedRows() > 0)) {
      AFont = G.ActiveCellFont;
      ABrush.Color = G.ActiveCellColor();
    }
  }
  if (G.HasCellProperties(ACol, ARow)) {
    TCellProperties* p = G.GridObjects(ACol, ARow);
    TCellType t = G.GetCellType(ACol, ARow);
    // The record's brush colour applies only to these graphic and empty kinds, and only when it is
    // not clNone. Other cell kinds keep the brush they came with.
    if ((t == ctIcon || t == ctNone || t == ctImageList || t == ctEmpty || t == ctImages || t == ctComment) &&
        p->BrushColor() != clNone)
      ABrush.Color = p->BrushColor();
    // Each font field overrides only when set: a colour other than clNone, a non-zero style or
    // size, or a non-empty name.
    if (p->FontColor != clNone) AFont.SetColor(p->FontColor);
    if (p->FontStyle != 0) AFont.SetStyle(p->FontStyle);
    if (p->FontSize != 0) AFont.SetSize(p->FontSize);
    if (!p->FontName.empty()) AFont.SetName(p->FontName);
  }
  if (G.OnGetCellColor) G.OnGetCellColor(&G, ARow, ACol, AState, ABrush, AFont);
}

void TGridCellStyle::CellBorder(int ACol, int ARow, TCellBorders& Borders, TPen& APen) {
  const TGrouping& g = G.Grouping();
  // Column 0 never gets a group line. Borders is replaced, not combined, so a node row ends up
  // with only the bottom line.
  if (ACol > 0 && g.HeaderUnderline() && G.IsNode(ARow)) {
    Borders = TCellBorders(1 << cbBottom);
    APen.Color = g.HeaderLineColor();
    APen.Width = g.HeaderLineWidth();
  }
  // This runs after the header step, so a row that is both node and summary keeps only the top
  // line and the summary's pen.
  if (ACol > 0 && g.SummaryLine() && G.IsSummary(ARow)) {
    Borders = TCellBorders(1 << cbTop);
    APen.Color = g.SummaryLineColor();
    APen.Width = g.SummaryLineWidth();
  }
  if (G.OnGetCellBorder) G.OnGetCellBorder(&G, ARow, ACol, APen, Borders);
}

void TGridCellStyle::CellDefaults(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                  TAlignment& HA, TVAlignment& VA, bool& WW) {
  HA = G.DefaultAlignment();
  VA = G.VAlignment();
  WW = G.WordWrap();
  // The fixed test takes the displayed column, because the fixed columns are counted in display
  // order.
  const int dc = G.RealToDisplCol(ACol);
  const bool fixed = G.IsFixed(dc, ARow);
  // A fixed cell is drawn in the fixed font: its own record starts from it.
  if (fixed || dc < G.FixedCols() || ARow < G.FixedRows()) AFont = G.FixedFont;
  // Banded grids clear the colours too, so the band colours show through rather than a copy stored
  // in the record.
  if (fixed || G.Bands().Active()) {
    ABrush.Color = clNone;
    AColorTo = clNone;
  }
}

TFont TGridCellStyle::CellFont(int i, int j) {
  // Without a property record the grid's font comes back unchanged.
  if (!G.HasCellProperties(i, j)) return G.Font;
  TCellProperties* p = G.GridObjects(i, j);
  TFont f = G.Font;
  if (!p->FontName.empty()) f.SetName(p->FontName);
  if (p->FontSize != 0) f.SetSize(p->FontSize);
  // Unlike the other fields, the style is always copied, so a record with style 0 yields a plain
  // font.
  f.SetStyle(p->FontStyle);
  if (p->FontColor != clNone) f.SetColor(p->FontColor);
  return f;
}
