// What the extended grid draws inside a cell (text by its real column, check
// boxes and radio buttons) and how the current cell decides about editing.
#include <algorithm>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/ex_string_grid.h"

// The painting layer's own versions take over when it is there.
#if !__has_include("controls/grid/painting/ex_string_grid_view.inc")

void TExStringGrid::GetCellLook(int ACol, int ARow, TGridDrawState AState, TBrush& ABrush, TFont& AFont) {
  const bool selected = ABrush.Color == clHighlight;
  if (selected) return;  // the selection colour wins over the cell's own look
  // ACol is a display column; the colour event gets the real column.
  DoGetCellColor(DisplToRealCol(ACol), ARow, AFont, ABrush, AState);
}

static void drawCheck(TCanvas& cv, const TRect& box, int state, bool radio) {
  // Draws a 1-pixel gray frame on white. Grayed fills a silver square 3 pixels in, a checked radio
  // button gets a black dot 3 pixels in, and a checked box gets a tick.
  cv.Pen.Color = clGray;
  cv.Pen.Width = 1;
  cv.Brush.Style = bsSolid;
  cv.Brush.Color = clWhite;
  if (radio) cv.Ellipse(box);
  else cv.Rectangle(box);
  if (state == cbGrayed) {
    cv.Brush.Color = clSilver;
    TRect in{box.Left + 3, box.Top + 3, box.Right - 3, box.Bottom - 3};
    cv.FillRect(in);
  } else if (state == cbChecked) {
    cv.Pen.Color = clBlack;
    if (radio) {
      cv.Brush.Color = clBlack;
      TRect dot{box.Left + 3, box.Top + 3, box.Right - 3, box.Bottom - 3};
      cv.Ellipse(dot);
    } else {
      const int x = box.Left + 3, y = box.Top + box.Height() / 2, w = box.Width();
      // The tick runs from the left middle down by a quarter of the width, then up to the top
      // right. It is drawn twice, one pixel apart, so it is two pixels thick.
      for (int k = 0; k < 2; ++k) {
        cv.MoveTo(x, y - 1 + k);
        cv.LineTo(x + w / 4, y + w / 4 - 1 + k);
        cv.LineTo(box.Right - 3, box.Top + 3 - 1 + k);
      }
    }
  }
}

void TExStringGrid::DrawCellContents(TCanvas& cv, int ACol, int ARow, const TRect& ARect, TGridDrawState) {
  const int c = DisplToRealCol(ACol);
  TRect r = ARect;
  TCellGraphic* g = GetCellGraphic(c, ARow);
  if (g) {
    const TCellType t = g->CellType;
    const bool check = t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
                       t == ctTriStateCheckBox;
    if (check || t == ctRadioButton) {
      // The box never outgrows the cell in either direction.
      const int s = std::min({ControlLook.CheckSize, r.Width(), r.Height()});
      int state = cbUnchecked;
      if (t == ctTriStateCheckBox) state = g->CellCheckBoxState;
      else if (t == ctRadioButton) state = g->CellBoolean ? cbChecked : cbUnchecked;
      else if (IsChecked(c, RealRowIndex(ARow))) state = cbChecked;
      // These types draw their text after the box; the others centre the box and draw no text.
      const bool textAfter = t == ctCheckBox || t == ctTriStateCheckBox || t == ctRadioButton;
      const int left = textAfter ? r.Left + 2 : r.Left + (r.Width() - s) / 2;
      int top = r.Top + 2;
      if (g->CellVAlign == vaCenter) top = r.Top + (r.Height() - s) / 2;
      else if (g->CellVAlign == vaBottom) top = r.Bottom - s - 2;
      drawCheck(cv, TRect{left, top, left + s, top + s}, state, t == ctRadioButton);
      if (!textAfter) return;
      r.Left = left + s + 2;
    }
  }
  std::string text = GetFormattedCell(c, ARow);
  if (text.empty()) return;
  bool password = false;
  DoIsPasswordCell(c, ARow, password);
  // A password cell shows one mask character per code point.
  if (password) FillChars(text, PasswordChar.empty() ? '*' : PasswordChar[0]);
  // Packed wide text is unpacked to UTF-8 before it is measured.
  if (ClassifyCellText(text, false) == ctkWide) text = Utf16ToUtf8(DecodeWideText(text));
  TAlignment ha = FDefaultAlignment;
  if (HasCellProperties(c, ARow)) ha = GridObjects(c, ARow)->Alignment;
  TVAlignment va = VAlignment;
  DoGetAlignment(c, ARow, ha, va);
  cv.Brush.Style = bsClear;
  // One line per CR; the lines that do not fit are clipped by the rectangle.
  std::vector<std::string> lines;
  std::string rest = text;
  while (!rest.empty()) lines.push_back(ExtractFirstLine(rest, true));
  const int lh = cv.TextHeight("gh");
  int y = r.Top + XYOffset.Y;
  const int total = lh * int(lines.size());
  // The text block is one line height per line tall. It is centred, aligned to the bottom, or
  // placed from the top offset.
  if (va == vtaCenter) y = r.Top + (r.Height() - total) / 2;
  else if (va == vtaBottom) y = r.Bottom - total - XYOffset.Y;
  for (const auto& line : lines) {
    const int w = cv.TextWidth(line);
    int x = r.Left + XYOffset.X;
    if (ha == taRightJustify) x = r.Right - w - XYOffset.X;
    else if (ha == taCenter) x = r.Left + (r.Width() - w) / 2;
    cv.TextRect(r, x, y, line);
    y += lh;
  }
}

bool TExStringGrid::SelectCell(int ACol, int ARow) {
  if (ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount()) {
    const int c = DisplToRealCol(ACol);
    // Once editing has been switched off here, FEditDisable lets the next cell start as editable,
    // so the checks below decide afresh.
    bool can = IsControlCell(c, ARow) || Options().Contains(goEditing) || FEditDisable;
    // With editing on double click only, selecting a cell never starts editing.
    if (FMouseActions->EditOnDblClickOnly()) {
      can = false;
    } else {
      CanEditCell(c, ARow, can);
      if (can && FMouseActions->DirectEdit() && EditorKind(c, ARow) == edNone) can = false;
    }
    if (ACol < FixedCols() || ARow < FixedRows()) can = false;
    // goEditing is turned on or off to match, and FEditChange records that it was changed. Range
    // selection with editing also drops row selection.
    if (can && !Options().Contains(goEditing)) {
      FEditChange = true;
      TGridOptions o = Options() + goEditing;
      if (FMouseActions->RangeSelectAndEdit()) o = o - goRowSelect;
      SetOptions(o);
    } else if (!can && Options().Contains(goEditing)) {
      SetOptions(Options() - goEditing);
      FEditDisable = true;
      FEditChange = true;
    }
  }
  return TBaseGrid::SelectCell(ACol, ARow);
}

bool TExStringGrid::CanEditShow() {
  const int c = DisplToRealCol(Col());
  // Fixed cells and control cells never show an editor; otherwise CanEditCell and then the base
  // grid decide.
  if (Col() < FixedCols() || Row() < FixedRows() || IsControlCell(c, Row())) return false;
  bool can = true;
  CanEditCell(c, Row(), can);
  return can && TBaseGrid::CanEditShow();
}

void TExStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TBaseGrid::MouseDown(Button, Shift, X, Y);
  // The base grid handles the press first. Only a left click in a non-fixed cell that has a
  // graphic goes further.
  if (Button != mbLeft) return;
  int col = -1, row = -1;
  MouseToCell(X, Y, col, row);
  if (col < FixedCols() || row < FixedRows() || col >= ColCount() || row >= RowCount()) return;
  const int c = DisplToRealCol(col);
  TCellGraphic* g = GetCellGraphic(c, row);
  if (!g) return;
  // A radio button is selected, a radio cell cycles, and any other graphic goes to the check-box
  // toggle.
  if (g->CellType == ctRadioButton) DoSelectRadioButton(c, row, true);
  else if (g->CellType == ctRadio) CycleRadioCell(c, row, true);
  else DoToggleCheckBox(c, row, true);
}

void TExStringGrid::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Key == VK_SPACE && !EditorMode()) {
    const int c = DisplToRealCol(Col());
    // Space on a control cell outside the editor acts as a click there; Key = 0 keeps the base
    // grid from handling it as well.
    if (IsControlCell(c, Row())) {
      TCellGraphic* g = GetCellGraphic(c, Row());
      if (g && g->CellType == ctRadioButton) DoSelectRadioButton(c, Row(), true);
      else if (g && g->CellType == ctRadio) CycleRadioCell(c, Row(), true);
      else DoToggleCheckBox(c, Row(), true);
      Key = 0;
      return;
    }
  }
  TBaseGrid::KeyDown(Key, Shift);
}

#endif
