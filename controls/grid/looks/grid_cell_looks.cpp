// How a cell looks: visual properties, font, alignment and formatted text.
#include "controls/grid/looks/grid_cell_looks.h"

#include "controls/drawing/color_routines.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_kinds.h"
#include "controls/grid/model/number_text.h"

// Each setting of the cell replaces AFont's only when it is set: a clNone colour, a zero style or
// size, or an empty name leaves AFont's value as it was.
void TGridCellLooks::ApplyCellFont(const TCellProperties* p, TFont& AFont) {
  if (p->FontColor != clNone) AFont.SetColor(p->FontColor);
  if (p->FontStyle != 0) AFont.SetStyle(p->FontStyle);
  if (p->FontSize != 0) AFont.SetSize(p->FontSize);
  if (!p->FontName.empty()) AFont.SetName(p->FontName);
}

// The grid's defaults come first. With AutoNumAlign, a cell whose shown value reads as an integer,
// float or scientific number is right-justified. The cell's own Alignment then overrides this,
// except for formula cells, and DoGetAlignment has the last word.
void TGridCellLooks::GetCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA) {
  HA = G.DefaultAlignment();
  VA = G.VAlignment();
  bool formula = false;
  if (G.AutoNumAlign) {
    std::string text = G.GetCellEx(ACol, ARow);
    formula = !text.empty() && text[0] == '=';
    // A text starting with "|\" and having '=' at index 3 is also calculated before it is
    // classified. It does not set formula, though, so the cell's own alignment still applies to
    // it.
    if (formula || (text.rfind("|\\", 0) == 0 && text.size() > 3 && text[3] == '='))
      G.GetCalculatedCellText(ACol, ARow, text);
    // Only spaces are trimmed. For example, "  12 " becomes "12", reads as an integer and is
    // right-justified. An all-space text finds no position, so it stays empty and keeps the
    // default.
    const size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    const std::string trimmed = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
    const int kind = ClassifyNumberText(trimmed);
    if (!trimmed.empty() && (kind == ntInteger || kind == ntFloat || kind == ntScientific))
      HA = taRightJustify;
  }
  if (G.HasCellProperties(ACol, ARow) && !formula) HA = G.GridObjects(ACol, ARow)->Alignment;
  G.DoGetAlignment(ACol, ARow, HA, VA);
}

// Without an OnGetFloatFormat handler the raw text is returned. The handler may change both
// isFloat and fmt; a false isFloat or an empty format leaves the text as it is.
std::string TGridCellLooks::GetFormattedCell(int ACol, int ARow) {
  std::string text = G.GetCellEx(ACol, ARow);
  if (!G.OnGetFloatFormat) return text;
  const int kind = ClassifyNumberText(text);
  bool isFloat = !text.empty() && (kind == ntInteger || kind == ntFloat || kind == ntScientific);
  std::string fmt = G.FloatFormat();
  G.OnGetFloatFormat(&G, ACol, ARow, isFloat, fmt);
  if (!isFloat || fmt.empty()) return text;
  // A text that does not read as the number the format wants stays as it is.
  try {
    // Any 'd' in the format makes the whole text parse as a long. For example, "12" formats the
    // value 12, while "12.5" stops after 2 of its 4 characters and is returned unchanged.
    // std::stol throws on non-numeric or out-of-range text, and the catch below returns the text.
    if (fmt.find('d') != std::string::npos) {
      size_t used = 0;
      const long v = std::stol(text, &used);
      if (used != text.size()) return text;
      return FormatFloat(fmt, double(v));
    }
    // Other formats take the value from Floats, not from the shown text.
    return FormatFloat(fmt, G.Floats(ACol, ARow));
  } catch (const std::exception&) {
    return text;
  }
}

// Select is passed as false here, so ApplySelection's screen selection is not applied. rowSelected
// covers only the scrolling columns: with ColCount 10, FixedCols 1 and FixedRightCols 2, that is
// real columns 1 to 7.
void TGridCellLooks::CellLook(int ACol, int ARow, TGridDrawState& AState, bool Print, TGridCellLook& Look) {
  G.GetVisualProperties(ACol, ARow, AState, Print, false, true, Look.Brush, Look.ColorTo, Look.MirrorColor,
                        Look.MirrorColorTo, Look.Font, Look.HAlign, Look.VAlign, Look.WordWrap, Look.Gradient);
  const int rc = G.DisplToRealCol(ACol);
  const bool rowSelected = G.Options().Contains(goRowSelect) && G.RowSelect(ARow) && rc >= G.FixedCols() &&
                           rc <= G.ColCount() - G.FixedRightCols() - 1;
  Look.Selected = !Print && (AState.Contains(gdSelected) || rowSelected);
}

// Editable starts true, and CanEditCell may clear it. The check state is an exact match with the
// check-true text. IntValue and FloatValue are filled only for the kinds that read them.
void TGridCellLooks::GraphicCell(int RCol, int ARow, const TCellGraphic& g, const TGridCellLook& Look,
                                 TGraphicCell& c) {
  c.Col = RCol;
  c.Row = ARow;
  c.HA = Look.HAlign;
  c.VA = Look.VAlign;
  c.GridVAlign = G.VAlignment();
  c.XYOffset = G.XYOffset();
  c.Selected = Look.Selected;
  bool can = true;
  G.CanEditCell(RCol, ARow, can);
  c.Editable = can;
  c.Text = G.GetCellEx(RCol, ARow);
  if (IsCheckBoxKind(g.CellType)) {
    std::string yes;
    G.GetCheckTrue(RCol, ARow, yes);
    c.DataChecked = c.Text == yes;
  }
  if (g.CellType == ctDataImage || g.CellType == ctRangeIndicator || g.CellType == ctXPProgress)
    c.IntValue = G.Ints(RCol, ARow);
  if (g.CellType == ctProgress || g.CellType == ctRating) c.FloatValue = G.Floats(RCol, ARow);
  c.Images = G.GridImages;
  c.RadioItems = g.RadioItems;
  c.GridColor = G.Color();
  c.ButtonStyle = G.ControlLook.FlatButton() ? 2 : 0;
  c.Tones = G.Tones();
  c.Progress = &G.ProgressAppearance.Values();
}

// The steps run in order, and each may override the ones before: base font, the cell's properties,
// default, band or fixed colour, fixed face, look gradient, the colour and gradient events,
// selection, disabled font, word wrap and alignment.
void TGridCellLooks::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                         bool Remap, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                         TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA,
                                         TVAlignment& VA, bool& WW, TCellGradientDirection& GD) {
  const bool normal = ACol >= G.FixedCols() && ARow >= G.FixedRows();
  const TPrintSettings& ps = G.PrintSettings();
  const bool printFonts = Print && !ps.UseDisplayFont;
  AFont = normal ? (printFonts ? ps.Font : G.Font) : (printFonts ? ps.FixedFont : G.FixedFont);
  // Only cell data, events and alignment use the real column. The band and fixed tests use ACol as
  // given.
  const int rc = Remap ? G.DisplToRealCol(ACol) : ACol;
  ABrush.Color = clNone;
  ABrush.Style = bsSolid;
  AColorTo = AMirrorColor = AMirrorColorTo = clNone;
  bool own = false;
  if (G.HasCellProperties(rc, ARow)) {
    const TCellProperties* p = G.GridObjects(rc, ARow);
    const TCellType t = G.GetCellType(rc, ARow);
    // Plain, rotated and empty cells keep the default when their colour is clNone. Other kinds
    // take their colour as is. own is set only for the first group with a colour, and it is what
    // keeps the fixed face from replacing that colour.
    if (t == ctNone || t == ctRotated || t == ctEmpty) {
      if (p->BrushColor() != clNone) {
        ABrush.Color = p->BrushColor();
        own = true;
      }
    } else {
      ABrush.Color = p->BrushColor();
    }
    ApplyCellFont(p, AFont);
    WW = p->WordWrap();
    AColorTo = p->BrushColorTo();
    GD = p->GradientDirection;
  }
  // The events below may still change this direction.
  if (AState.Contains(gdSelected)) GD = GradientVertical;
  if (ABrush.Color == clNone) {
    ABrush.Color = G.Color();
    TBands& bands = G.Bands();
    const bool inBand = ACol >= G.FixedCols() && ACol <= G.TotalColCount() - G.FixedRightCols() - 1 &&
                        ARow >= G.FixedRows() && ARow <= G.RowCount() - G.FixedFooters() - 1;
    // On screen, bands always apply; on paper, only when the bands print. TotalLength > 0 guards
    // the modulo. For example, with FixedRows 1, PrimaryLength 2 and TotalLength 3, rows 1 and 2
    // take the primary colour, row 3 the secondary and row 4 the primary again.
    if (bands.Active() && (bands.Print() == Print || !Print) && inBand && bands.TotalLength() > 0)
      ABrush.Color = (ARow - G.FixedRows()) % bands.TotalLength() < bands.PrimaryLength()
                         ? bands.PrimaryColor()
                         : bands.SecondaryColor();
    // Fixed columns and rows, right fixed columns and footer rows take FixedColor even after a
    // band colour.
    if (ACol < G.FixedCols() || ARow < G.FixedRows() || ACol >= G.ColCount() - G.FixedRightCols() ||
        ARow >= G.RowCount() - G.FixedFooters())
      ABrush.Color = G.FixedColor();
  }
  // On screen, a fixed cell without its own colour also gets the fixed font, which drops the
  // cell's font settings, and the gdFixed state.
  const bool fixed = G.IsFixed(ACol, ARow) || ACol < G.FixedCols() || ARow < G.FixedRows();
  if (fixed && !own && !Print) {
    ABrush.Color = G.FixedColor();
    AFont = G.FixedFont;
    AState = AState + gdFixed;
  }
  const TGridColors& k = G.LookColors();
  // Looks from glSuite onward in the enumeration give such cells the gradient, on paper as well.
  if (fixed && !own && G.Look() >= glSuite) {
    ABrush.Color = k.SuiteGradientFrom;
    AColorTo = k.SuiteGradientTo;
    AMirrorColor = k.SuiteGradientMirrorFrom;
    AMirrorColorTo = k.SuiteGradientMirrorTo;
  }
  G.DoGetCellColor(rc, ARow, AFont, ABrush, AState);
  // The brush colour goes to the event through a copy, and the row is passed before the column.
  if (G.OnGetCellGradient) {
    TColor c = ABrush.Color;
    G.OnGetCellGradient(&G, ARow, rc, c, AColorTo, AMirrorColor, AMirrorColorTo, GD);
    ABrush.Color = c;
  }
  ApplySelection(ACol, ARow, rc, Select, Print, fixed, normal, AState, ABrush, AColorTo, AMirrorColor,
                 AMirrorColorTo, AFont);
  // The row is mapped to its real index before its enabled state is checked.
  if (G.UseDisabledFont() && (!G.Enabled() || (G.UseEnabledRows() && !G.RowEnabled(G.DisplToRealRow(ARow)))))
    AFont.SetColor(k.DisabledFontColor);
  // In disjunct row selection the current row stands out from the other selected rows.
  if (G.MouseActions().DisjunctRowSelect() && AState.Contains(gdSelected) && ARow != G.Row() &&
      k.SelectionColorTo == clNone)
    ABrush.Color = ScaleColorPercent(ABrush.Color, 7);
  G.DoGetWordWrap(rc, ARow, WW);
  GetCellAlignment(rc, ARow, HA, VA);
}

// ownBrush and ownFont are taken on entry, so the current cell of a disjunct cell selection can go
// back to the colours it had before selection.
void TGridCellLooks::ApplySelection(int ACol, int ARow, int rc, bool Select, bool Print, bool Fixed,
                                    bool Normal, TGridDrawState& AState, TBrush& ABrush, TColor& AColorTo,
                                    TColor& AMirrorColor, TColor& AMirrorColorTo, TFont& AFont) {
  const TGridColors& k = G.LookColors();
  const TColor ownBrush = ABrush.Color, ownFont = AFont.Color();
  auto selectionColours = [&] {
    AColorTo = k.SelectionColorTo;
    AMirrorColor = k.SelectionMirrorColor;
    AMirrorColorTo = k.SelectionMirrorColorTo;
    if (G.SelectionTextColor() != clNone) AFont.SetColor(G.SelectionTextColor());
  };
  const TMouseActions& ma = G.MouseActions();
  const bool showSel = Select && !Print && G.ShowSelection() && !Fixed && Normal;
  // The row is mapped to its real index for persistent disjunct row selection or enabled rows.
  const int selRow = (ma.DisjunctRowSelect() && ma.RowSelectPersistent()) || G.UseEnabledRows()
                         ? G.DisplToRealRow(ARow)
                         : ARow;
  // Disjunct row and column selections show their own flags.
  if (showSel && (ma.DisjunctRowSelect() || ma.DisjunctColSelect())) {
    // The flag alone decides. A selected state replaces the whole state, dropping flags such as
    // gdFocused.
    const bool on = ma.DisjunctRowSelect() ? G.RowSelect(selRow) : G.ColSelect(rc);
    if (on) {
      AState = TGridDrawState{gdSelected};
      ABrush.Color = G.SelectionColor();
      selectionColours();
    } else {
      AState = AState - gdSelected;
    }
  } else if (Select && !Print && G.ShowSelection() && !Fixed &&
             (G.IsSelectedCell(ACol, ARow) || (AState.Contains(gdSelected) && !G.SelectionHidden()))) {
    if (G.SelectionColor() != clNone) {
      // A cell in the grid's base colour, or any cell without the mixer, takes the pure selection
      // colour. A cell with another colour has it blended with the selection colour.
      ABrush.Color = (ABrush.Color == G.Color() || !G.SelectionColorMixer())
                         ? G.SelectionColor()
                         : BlendColors(G.SelectionColor(), ABrush.Color, G.SelectionColorMixerFactor());
    } else if (!AState.Contains(gdFocused)) {
      // Without a selection colour a selected cell takes the system's, unless it has the focus.
      ABrush.Color = clHighlight;
    }
    selectionColours();
    AState = AState + gdSelected;
  }
  // Disjunct cells: a listed cell shows selected, the unlisted current cell not.
  if (ma.DisjunctCellSelect() && G.ShowSelection() && Select && !Print && !Fixed) {
    if (G.SelectedCells(ACol, ARow)) {
      ABrush.Color = G.SelectionColor();
      selectionColours();
      AState = AState + gdSelected;
    } else if (ACol == G.Col() && ARow == G.Row()) {
      AState = AState - gdSelected;
      ABrush.Color = ownBrush;
      AFont.SetColor(ownFont);
    }
  }
}

// Neither selection, bands nor print fonts apply here. ABrush changes only through DoGetCellColor.
void TGridCellLooks::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont,
                                       TBrush& ABrush) {
  const bool fixed = G.IsFixed(ACol, ARow) || ACol < G.FixedCols() || ARow < G.FixedRows();
  AFont = fixed ? G.FixedFont : G.Font;
  if (G.HasCellProperties(RCol, ARow)) ApplyCellFont(G.GridObjects(RCol, ARow), AFont);
  G.DoGetCellColor(RCol, ARow, AFont, ABrush, AState);
}

// This is a screen look with a remapped column. The gradient, alignment and wrap results are
// discarded; ww starts from the grid's WordWrap so cells without properties have a defined value.
void TGridCellLooks::GetCellBrushAndFont(int ACol, int ARow, TGridDrawState& AState, bool Select,
                                         TBrush& ABrush, TFont& AFont) {
  TColor to, m, mTo;
  TAlignment ha;
  TVAlignment va;
  bool ww = G.WordWrap();
  TCellGradientDirection gd = GradientVertical;
  G.GetVisualProperties(ACol, ARow, AState, false, Select, true, ABrush, to, m, mTo, AFont, ha, va, ww, gd);
}
