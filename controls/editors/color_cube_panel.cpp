/*
 * Draws a hexagonal colour picker of 127 cells and reports the cell that was clicked. InitCells
 * fixes each cell's centre and colour from kCubeColors, and Paint draws every cell as a filled
 * hexagon. The mouse handlers keep FHotIndex and FSelectedIndex up to date, repainting only the
 * old and new cell through DrawCell(int). A press on a cell selects it and fires OnSelect, and
 * every release fires FOnShouldHide.
 */
#include "controls/editors/color_cube_panel.h"

#include <cstdio>

namespace {

// Row by row from the top, left to right; written RRGGBB.
constexpr unsigned kCubeColors[127] = {
    0x003366, 0x336699, 0x3366CC, 0x003399, 0x000099, 0x0000CC, 0x000066,
    0x006666, 0x006699, 0x0099CC, 0x0066CC, 0x0033CC, 0x0000FF, 0x3333FF, 0x333399,
    0x008080, 0x009999, 0x33CCCC, 0x00CCFF, 0x0099FF, 0x0066FF, 0x3366FF, 0x3333CC, 0x666699,
    0x339966, 0x00CC99, 0x00FFCC, 0x00FFFF, 0x33CCFF, 0x3399FF, 0x6699FF, 0x6666FF, 0x6600FF, 0x6600CC,
    0x339933, 0x00CC66, 0x00FF99, 0x66FFCC, 0x66FFFF, 0x66CCFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9900FF,
    0x006600, 0x00CC00, 0x00FF00, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCECFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC00FF,
    0x9900CC,
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF,
    0xCC00CC, 0x660066,
    0x336600, 0x009900, 0x66FF33, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF33CC, 0xCC0099,
    0x800080,
    0x333300, 0x669900, 0x99FF33, 0xCCFF66, 0xFFFF99, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xCC3399, 0x990099,
    0x666633, 0x99CC00, 0xCCFF33, 0xFFFF66, 0xFFCC66, 0xFF9966, 0xFF7C80, 0xFF0066, 0xD60093, 0x993366,
    0x808000, 0xCCCC00, 0xFFFF00, 0xFFCC00, 0xFF9933, 0xFF6600, 0xFF5050, 0xCC0066, 0x660033,
    0x996633, 0xCC9900, 0xFF9900, 0xCC6600, 0xFF3300, 0xFF0000, 0xCC0000, 0x990033,
    0x663300, 0x996600, 0xCC3300, 0x993300, 0x990000, 0x800000, 0xA50021};

// Converts the table's RRGGBB layout into the platform's RGB colour.
TColor FromRRGGBB(unsigned v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

}  // namespace

TExColorCubePanel::TExColorCubePanel(TWinControl* AParent) : TExCustomColorSelectorPanel(AParent) {
  InitCells();
  SetShowRGBHint(true);
}

void TExColorCubePanel::SetShowRGBHint(bool v) {
  FShowRGBHint = v;
  // Turning the RGB hint on also turns hints on; turning it off leaves the hint setting as it is.
  if (v) SetShowHint(true);
}

void TExColorCubePanel::InitCells() {
  // Half-width 6 and quarter-height 3, so each hexagon spans 12 by 12 pixels.
  FCubeSize = {6, 3};
  int i = 0;
  // Thirteen rows widen from 7 cells to 13 at row 7 and narrow back to 7, giving 70 + 57 = 127
  // cells. Each row starts 6 pixels (half a cell) further out or in, so the rows interlock: row 1
  // starts at x 55, row 7 at 19 and row 13 at 55 again, with rows 10 pixels apart from y 20.
  for (int r = 1; r <= 13; ++r) {
    const int count = r <= 7 ? r + 6 : 20 - r;
    const int x0 = r <= 7 ? 55 - 6 * (r - 1) : 19 + 6 * (r - 7);
    for (int c = 0; c < count; ++c, ++i) {
      FCubeCells[i].X = x0 + c * 2 * FCubeSize.X;
      FCubeCells[i].Y = 20 + 10 * (r - 1);
      FCubeCells[i].Color = FromRRGGBB(kCubeColors[i]);
    }
  }
}

void TExColorCubePanel::ResetHot() {
  FHotIndex = -1;
  SetHeight(160);
  SetWidth(182);
}

int TExColorCubePanel::CellAtPoint(int X, int Y) const {
  // A point hits a cell when it lies within 6 pixels of the centre. Where circles overlap, the
  // first match in index order wins.
  const int r2 = FCubeSize.X * FCubeSize.X;
  for (int i = 1; i <= 127; ++i) {
    const int dx = Cell(i).X - X, dy = Cell(i).Y - Y;
    if (dx * dx + dy * dy <= r2) return i;
  }
  return -1;
}

void TExColorCubePanel::SelectColor(TColor c, int Index) {
  FSelectedColor = c;
  FSelectedIndex = Index;
}

void TExColorCubePanel::SetSelectedColor(TColor c) {
  int found = -1;
  // The first cell with that colour is marked. A colour not in the cube is still stored, with
  // index -1, so no cell shows as selected.
  for (int i = 1; i <= 127 && found < 0; ++i)
    if (Cell(i).Color == c) found = i;
  SelectColor(c, found);
}

// The corners lie b across and a or 2a up and down from the centre, which gives a hexagon with
// vertical tips.
void TExColorCubePanel::DrawHexagon(TCanvas& Canvas, const TCubeCell& C, int b, int a) {
  Canvas.Polygon({Point(C.X - b, C.Y - a), Point(C.X, C.Y - 2 * a), Point(C.X + b, C.Y - a), Point(C.X + b, C.Y + a),
                  Point(C.X, C.Y + 2 * a), Point(C.X - b, C.Y + a)});
}

void TExColorCubePanel::DrawCell(TCanvas& Canvas, int i) {
  if (i < 1 || i > 127) return;
  const TCubeCell& c = Cell(i);
  Canvas.Pen.Color = c.Color;
  Canvas.Pen.Style = psSolid;
  Canvas.Brush.Color = c.Color;
  Canvas.Brush.Style = bsSolid;
  DrawHexagon(Canvas, c, FCubeSize.X, FCubeSize.Y);
  if (i != FHotIndex && i != FSelectedIndex) return;
  // The selected mark wins over the hot one.
  Canvas.Brush.Style = bsClear;
  Canvas.Pen.Color = i == FSelectedIndex ? clBlack : clRed;
  DrawHexagon(Canvas, c, FCubeSize.X - 1, FCubeSize.Y);
  Canvas.Pen.Color = clWhite;
  DrawHexagon(Canvas, c, FCubeSize.X - 2, FCubeSize.Y - 1);
  Canvas.Brush.Style = bsSolid;
}

void TExColorCubePanel::DrawCell(int i) {
  if (i < 1 || i > 127) return;
  const TCubeCell& c = Cell(i);
  // Invalidates the hexagon's bounding box with a pixel or two to spare for the outlines. For a
  // cell at (55, 20) that is 48, 13 to 63, 28.
  InvalidateRect(Rect(c.X - FCubeSize.X - 1, c.Y - 2 * FCubeSize.Y - 1, c.X + FCubeSize.X + 2,
                      c.Y + 2 * FCubeSize.Y + 2));
}

void TExColorCubePanel::Paint() {
  TExCustomColorSelectorPanel::Paint();
  for (int i = 1; i <= 127; ++i) DrawCell(Canvas(), i);
}

void TExColorCubePanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TExCustomColorSelectorPanel::MouseDown(button, shift, x, y);
  const int i = CellAtPoint(x, y);
  if (i < 0) return;
  // The previous selection is cleared before it is repainted, so it is drawn without the mark.
  if (FSelectedIndex >= 0) {
    const int old = FSelectedIndex;
    FSelectedIndex = -1;
    DrawCell(old);
  }
  SelectColor(Cell(i).Color, i);
  DrawCell(i);
  if (OnSelect) OnSelect(this);
}

void TExColorCubePanel::MouseMove(TShiftState shift, int x, int y) {
  TExCustomColorSelectorPanel::MouseMove(shift, x, y);
  const int i = CellAtPoint(x, y);
  if (i < 0) {
    // The hot cell stays marked.
    if (FShowRGBHint) {
      SetHint("");
      CancelHint();
    }
    return;
  }
  if (i == FHotIndex) return;
  const int old = FHotIndex;
  FHotIndex = i;
  DrawCell(old);
  DrawCell(i);
  if (FShowRGBHint) {
    const TColor c = Cell(i).Color;
    char buf[64];
    std::snprintf(buf, sizeof buf, "Red: %d,  Green: %d,  Blue: %d", GetRValue(c), GetGValue(c), GetBValue(c));
    SetHint(buf);
    CancelHint();
  }
}

void TExColorCubePanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TExCustomColorSelectorPanel::MouseUp(button, shift, x, y);
  // Fires on every release, whether over a cell or not.
  if (FOnShouldHide) FOnShouldHide(this);
}
