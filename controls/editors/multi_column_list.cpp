/*
 * Paints and drives the list of a multi-column drop-down: a string grid whose columns, rows,
 * colours and sizes are loaded from the drop-down by UpdateFromDropDown, and whose cells DrawCell
 * paints itself from the drop-down's column definitions and items. Row 0 is the header, so item i
 * shows in grid row i + 1. Keys and mouse releases over an item row end in DoSelect, which reports
 * the choice. The drop-down must be attached through SetDropDown or UpdateFromDropDown before item
 * texts, selection colours and the draw and text events are used; without it, cells fall back to
 * the grid's own texts and plain colours.
 */
#include "controls/editors/multi_column_list.h"

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/multi_column_dropdown.h"
#include "platform/gfx/graphics.h"

using namespace dropdown;

TExColGrid::TExColGrid(TWinControl* AParent) : TColumnList<TStringGrid>(AParent) {
  SetFixedRows(1);
  SetFixedCols(0);
  SetOptions(Options() + goHorzLine + goRowSelect - goRangeSelect - goDrawFocusSelected);
  SetDefaultDrawing(false);
  // The grid's own line width stays 0 because DrawCell paints the lines with FGridLineWidth.
  TCustomGrid::SetGridLineWidth(0);
}

void TExColGrid::SetDropDown(TExMultiColumnDropDown* ADropDown) {
  FExDropDown = ADropDown;
  // Both pointers are set: FExDropDown for this list's painting and the inherited FColumnsDropDown
  // for the base column list.
  FColumnsDropDown = ADropDown;
}

void TExColGrid::SetGridLineWidth(int Value) {
  FGridLineWidth = Value;
  TCustomGrid::SetGridLineWidth(0);
  Invalidate();
}

void TExColGrid::UpdateFromDropDown(TExMultiColumnDropDown* ADropDown) {
  if (!ADropDown) return;
  SetDropDown(ADropDown);
  TakeLooks(*ADropDown);
  // At least one column, so a drop-down without column definitions still gets a grid; one extra
  // row holds the header.
  SetColCount(std::max(1, Columns().Count()));
  SetRowCount(ADropDown->Items().Count() + 1);
  // The header as fixed row and the first item as the current row are set only when there are
  // items.
  if (ADropDown->Items().Count() > 0) {
    SetFixedRows(1);
    SetRow(1);
  }
  for (int c = 0; c < Columns().Count(); ++c) SetColWidths(c, Columns().Items(c)->Width);
  SetDefaultRowHeight(std::max(1, ADropDown->DropDownRowHeight));
  SetRowHeights(0, HeaderHeight);
  SetOptions(ADropDown->ColumnSizing ? Options() + goColSizing : Options() - goColSizing);
  AutoSizeMarkedColumns();
  UpdateRowHeights();
}

// ---- painting -------------------------------------------------------------------

void TExColGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  TCanvas& canvas = Canvas();
  TExMultiColumnDropDown* dd = FExDropDown;
  if (dd && dd->OnDropDownDrawItem) {
    dd->OnDropDownDrawItem(dd, ACol, ARow, canvas, ARect);
    return;
  }
  // Where the column sits for DrawSelection: 0 when it is both the first non-fixed and the last
  // column, 1 first, 2 last, 3 in between.
  const int place = (ACol == FixedCols() && ACol == ColCount() - 1) ? 0
                    : ACol == FixedCols()                           ? 1
                    : ACol == ColCount() - 1                        ? 2
                                                                    : 3;
  TRect r = ARect;
  // The cell rectangle is rebuilt from the column width and row height, so the painted area
  // follows these sizes.
  r.Right = r.Left + ColWidths(ACol);
  r.Bottom = r.Top + RowHeights(ARow);
  int imageIndex = -1;
  std::string text = ARow >= 0 ? Cells(ACol, ARow) : std::string();
  TColor color = Color();
  TAlignment alignment = taLeftJustify;
  bool wrap = false, ellipsis = false;
  // Column definitions apply only to non-fixed columns that have one; other cells use the header
  // font and the grid colour.
  const TDropDownColumn* def = ACol < Columns().Count() && ACol >= FixedCols() ? Columns().Items(ACol) : nullptr;
  if (def) {
    color = def->Color;
    alignment = def->Alignment;
    wrap = def->Wordwrap;
    ellipsis = def->Ellipsis;
    canvas.Font.Assign(def->Font());
    // Grid row ARow shows item ARow - 1; a row past the item list keeps the grid's cell text.
    if (dd && ARow > 0 && ARow - 1 < dd->Items().Count()) {
      const TDropDownItem& item = *dd->Items().Items(ARow - 1);
      if (def->ColumnType == ctImage) imageIndex = item.ImageIndex;
      if (item.HasLine(ACol)) text = item.Line(ACol);
    }
  } else {
    canvas.Font.Assign(HeaderFont());
  }
  // The text event can replace the item text, but for header cells the column header below
  // overrides it.
  if (dd && dd->OnDropDownGetItemText) dd->OnDropDownGetItemText(dd, ACol, ARow, text);

  const bool fixed = AState.Contains(gdFixed);
  const bool selected = AState.Contains(gdSelected) && !fixed;
  if (fixed) {
    text = def && dd ? def->Header : std::string();
    imageIndex = -1;
    // A header colour of clNone on either end gives a plain fill instead of the gradient.
    if (HeaderColor == clNone || HeaderColorTo == clNone) {
      canvas.Brush.Color = HeaderColor;
      canvas.Brush.Style = bsSolid;
      canvas.FillRect(r);
    } else {
      DrawGradientBands(canvas, HeaderColor, HeaderColorTo, 80, r, false);
    }
  } else if (selected) {
    if (dd) {
      dd->DrawSelection(canvas, r, color, place);
    } else {
      canvas.Brush.Color = clActiveCaption;
      canvas.Brush.Style = bsSolid;
      canvas.FillRect(r);
    }
  } else {
    canvas.Pen.Color = color;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = color;
    canvas.Brush.Style = bsSolid;
    canvas.Rectangle(r);
  }

  const int lineWidth = fixed ? 1 : FGridLineWidth;
  if (fixed || lineWidth > 0) {
    canvas.Pen.Color = fixed ? FixedLineColor : LineColor;
    canvas.Pen.Width = lineWidth;
    // The pen is shifted by half its width, rounded up: for a width of 3, c is 2 and the bottom
    // line runs at Bottom - 2.
    const int c = fixed ? 1 : (lineWidth + 1) / 2;
    if (Options().Contains(fixed ? goFixedHorzLine : goHorzLine)) {
      canvas.MoveTo(r.Left - c + 1, r.Bottom - c);
      canvas.LineTo(r.Right - c + 1, r.Bottom - c);
    }
    if (Options().Contains(fixed ? goFixedVertLine : goVertLine)) {
      canvas.MoveTo(r.Right - c, r.Bottom - c);
      canvas.LineTo(r.Right - c, r.Top - c);
    }
  }
  // Content is inset by the line width on every side so text and image stay clear of the lines.
  r.Left += FGridLineWidth;
  r.Top += FGridLineWidth;
  r.Right -= FGridLineWidth;
  r.Bottom -= FGridLineWidth;
  int textLeft = r.Left + 2;
  if (Images && imageIndex >= 0) {
    // An image as tall as the cell or taller sits at its top; otherwise it is centred, e.g. a
    // 16-pixel image in a 20-pixel cell starts 2 pixels down.
    const int y = Images->Height() >= r.Height() ? r.Top : r.Top + (r.Height() - Images->Height()) / 2;
    Images->Draw(canvas, r.Left + 2, y, imageIndex, true);
    textLeft = r.Left + Images->Width() + 4;
  }
  if (text.empty()) return;
  // An empty text ends the painting here, after background, lines and image are drawn.
  if (selected && dd) canvas.Font.SetColor(dd->SelectionTextColor);
  if (fixed) canvas.Font.Assign(HeaderFont());
  canvas.Brush.Style = bsClear;
  unsigned flags = DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX;
  flags |= alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
  flags |= wrap ? DT_WORDBREAK : DT_SINGLELINE;
  if (ellipsis) flags |= DT_END_ELLIPSIS;
  TRect tr = r;
  tr.Left = textLeft;
  canvas.DrawText(text, tr, flags);
  canvas.Brush.Style = bsSolid;
}

// ---- input ----------------------------------------------------------------------

void TExColGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (DropDownKey(Key, Shift)) return;
  // The key is kept before the handler runs, so Enter still selects even when OnKeyDown sets Key
  // to 0.
  const uint16_t key = Key;
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
  if (Key) TStringGrid::KeyDown(Key, Shift);
  if (key == VK_RETURN) DoSelect();
}

void TExColGrid::KeyPress(TKeyChar& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
  if (Key) TStringGrid::KeyPress(Key);
}

void TExColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TStringGrid::MouseUp(Button, Shift, X, Y);
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  // Only a release over an item row selects; the header row and points outside the rows do not.
  if (r >= FixedRows() && r < RowCount()) DoSelect();
}
