// The grid's own cursors and the pan mark, drawn once as code.
#include "controls/grid/input/grid_cursors.h"

#include <set>
#include <vector>

#include "platform/ui/control.h"

namespace {

// Black shapes with a white rim on a clear picture.
void Shapes(TCanvas& c, const std::vector<std::vector<TPoint>>& polygons) {
  c.Pen = TPen{clWhite, 1, psSolid, pmCopy};
  c.Brush.Color = clBlack;
  c.Brush.Style = bsSolid;
  for (const auto& p : polygons) c.Polygon(p);
}

// The arrow of a pan direction (DX, DY each -1, 0 or 1) at the rim of a
// 23-pixel cursor whose middle is (11, 11).
std::vector<TPoint> PanArrow(int DX, int DY) {
  const int m = 11;
  if (DX == 0) {
    const int tip = DY < 0 ? 0 : 22, base = DY < 0 ? 5 : 17;
    return {{m, tip}, {m - 4, base}, {m + 4, base}};
  }
  if (DY == 0) {
    const int tip = DX < 0 ? 0 : 22, base = DX < 0 ? 5 : 17;
    return {{tip, m}, {base, m - 4}, {base, m + 4}};
  }
  // A diagonal: the corner and the two points that make its barb.
  const int x = DX < 0 ? 0 : 22, y = DY < 0 ? 0 : 22;
  return {{x, y}, {x - 7 * DX, y}, {x, y - 7 * DY}};
}

void DrawShape(TCanvas& c, int Id, TPoint& hot) {
  if (Id >= kPanCursorNeutral && Id <= kPanCursorDownLeft) {
    hot = {11, 11};
    // The middle: a ring with a dot, as the pan mark shows it.
    c.Pen = TPen{clWhite, 1, psSolid, pmCopy};
    c.Brush.Color = clBlack;
    c.Ellipse(7, 7, 16, 16);
    c.Brush.Color = clWhite;
    c.Ellipse(10, 10, 13, 13);
    int dx = 0, dy = 0;
    PanCursorDirection(Id, dx, dy);
    if (dx == 0 && dy == 0)
      Shapes(c, {PanArrow(0, -1), PanArrow(0, 1), PanArrow(-1, 0), PanArrow(1, 0)});
    else
      Shapes(c, {PanArrow(dx, dy)});
    return;
  }
  switch (Id) {
    case 8011:  // down a column
      hot = {7, 15};
      Shapes(c, {{{5, 0}, {10, 0}, {10, 8}, {14, 8}, {7, 15}, {1, 8}, {5, 8}}});
      break;
    case 8010:  // along a row
      hot = {15, 7};
      Shapes(c, {{{0, 5}, {0, 10}, {8, 10}, {8, 14}, {15, 7}, {8, 1}, {8, 5}}});
      break;
    case 8014:  // a cell picked: a frame with a cross through it
      hot = {8, 8};
      c.Pen = TPen{clBlack, 1, psSolid, pmCopy};
      c.Brush.Style = bsClear;
      c.Rectangle(3, 3, 14, 14);
      c.Rectangle(4, 4, 13, 13);
      c.Brush.Style = bsSolid;
      Shapes(c, {{{7, 0}, {9, 0}, {9, 7}, {16, 7}, {16, 9}, {9, 9}, {9, 16}, {7, 16}, {7, 9}, {0, 9}, {0, 7}, {7, 7}}});
      break;
    default:  // 8012: into the grid
      hot = {15, 15};
      Shapes(c, {{{0, 4}, {4, 0}, {10, 6}, {13, 3}, {15, 15}, {3, 13}, {6, 10}}});
      break;
  }
}

}  // namespace

bool PanCursorDirection(int Id, int& DX, int& DY) {
  static const int kDir[9][2] = {{0, 0}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  if (Id < kPanCursorNeutral || Id > kPanCursorDownLeft) return false;
  DX = kDir[Id - kPanCursorNeutral][0];
  DY = kDir[Id - kPanCursorNeutral][1];
  return true;
}

int PanCursorId(int DX, int DY) {
  for (int id = kPanCursorNeutral; id <= kPanCursorDownLeft; ++id) {
    int dx = 0, dy = 0;
    PanCursorDirection(id, dx, dy);
    if (dx == DX && dy == DY) return id;
  }
  return kPanCursorNeutral;
}

TCursor GridCursor(int Id) {
  static std::set<int> made;
  const int own = kCursorFirstOwn + Id;
  if (made.insert(Id).second) {
    const int size = Id < 8010 ? 23 : 17;
    TBitmap b;
    b.SetPixelFormat(pf32bit);
    b.SetSize(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size * 4; ++x) b.ScanLine(y)[x] = 0;
    TPoint hot{};
    DrawShape(b.Canvas(), Id, hot);
    RegisterCursor(own, b, hot.X, hot.Y);
  }
  return TCursor(own);
}

void DrawPanMark(TCanvas& C, TPoint At, bool Horizontal, bool Vertical) {
  const TPen pen = C.Pen;
  const TBrush brush = C.Brush;
  const int x = At.X, y = At.Y, m = kPanMarkSize / 2;
  C.Pen = TPen{clWhite, 1, psSolid, pmCopy};
  C.Brush.Color = clWhite;
  C.Brush.Style = bsSolid;
  C.FillRect(Rect(x, y, x + kPanMarkSize, y + kPanMarkSize));
  C.Pen.Color = clBlack;
  C.Brush.Style = bsClear;
  C.Ellipse(x + 1, y + 1, x + kPanMarkSize - 1, y + kPanMarkSize - 1);
  C.Brush.Style = bsSolid;
  C.Brush.Color = clBlack;
  C.Ellipse(x + m - 2, y + m - 2, x + m + 2, y + m + 2);
  std::vector<std::vector<TPoint>> arrows;
  if (Vertical) {
    arrows.push_back({{x + m, y + 4}, {x + m - 4, y + 9}, {x + m + 4, y + 9}});
    arrows.push_back({{x + m, y + kPanMarkSize - 5}, {x + m - 4, y + kPanMarkSize - 10}, {x + m + 4, y + kPanMarkSize - 10}});
  }
  if (Horizontal) {
    arrows.push_back({{x + 4, y + m}, {x + 9, y + m - 4}, {x + 9, y + m + 4}});
    arrows.push_back({{x + kPanMarkSize - 5, y + m}, {x + kPanMarkSize - 10, y + m - 4}, {x + kPanMarkSize - 10, y + m + 4}});
  }
  for (const auto& a : arrows) C.Polygon(a);
  C.Pen = pen;
  C.Brush = brush;
}
