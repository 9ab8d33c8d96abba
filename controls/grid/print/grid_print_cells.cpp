// Printing one cell: its measure for the layout and its contents on the page
// (background, plain, HTML, rich and turned text, graphics, lines). What the
// screen's painters draw (markup, graphics, the custom-draw event) they draw
// here too, on a screen canvas laid over the page at the print scale.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/grid/model/cell_kinds.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/rich_text.h"
#include "controls/grid/painting/graphic_painter.h"
#include "controls/grid/painting/html_render.h"
#include "controls/grid/painting/html_text.h"
#include "controls/grid/print/grid_print_run.h"

namespace {

// A screen canvas over a page rectangle, unbound when it goes.
class TCellCanvas {
 public:
  // Binds cv to the page with its origin at origin and unitsPerPixel page units per screen pixel.
  // The destructor unbinds it, so the binding lasts exactly as long as the enclosing scope.
  TCellCanvas(TPageCanvas& page, TPoint origin, double unitsPerPixel) : page_(page) {
    page_.BeginScreenCanvas(cv, origin, unitsPerPixel);
  }
  ~TCellCanvas() { page_.EndScreenCanvas(cv); }
  TCanvas cv;

 private:
  TPageCanvas& page_;
};

}  // namespace

// Returns the text as it prints and, through kind, how to draw it; c is a display column and is
// mapped to the real column. Data-driven cells print no text. A formula is replaced by its
// calculated text and classified again. Wide text is decoded to UTF-8 and then counts as plain. A
// plain URL loses its scheme when URLs are shown but URLFull is off.
std::string TGridPrintRun::CellText(int c, int r, int* kind) {
  const int rc = G.DisplToRealCol(c);
  if (kind) *kind = ctkPlain;
  if (G.IsDataDrivenCell(rc, r)) return {};
  std::string s = G.GetFormattedCell(rc, r);
  int k = ClassifyCellText(s, G.EnableHTML());
  if (k == ctkFormula) G.GetCalculatedCellText(rc, r, s), k = ClassifyCellText(s, G.EnableHTML());
  if (k == ctkWide) s = Utf16ToUtf8(DecodeWideText(s)), k = ctkPlain;
  if (k == ctkPlain && G.URLShow() && !G.URLFull() && IsURLText(s)) s = StripURLScheme(s);
  if (kind) *kind = k;
  return s;
}

// Starts from the grid's word wrap, lets the shared look code and the word-wrap event adjust it,
// and lets OnGetCellPrintColor change the brush and font last. That event receives the row before
// the column.
TGridCellLook TGridPrintRun::CellLook(int c, int r) {
  TGridCellLook l;
  TGridDrawState st;
  l.WordWrap = G.WordWrap();
  TGridCellLooks(G).CellLook(c, r, st, true, l);
  G.DoGetWordWrap(G.DisplToRealCol(c), r, l.WordWrap);
  if (G.OnGetCellPrintColor) G.OnGetCellPrintColor(&G, r, c, st, l.Brush, l.Font);
  return l;
}

// Returns the cell's size in page units as the larger of its text and its graphic; the column
// widths and row heights are built from it.
TSize TGridPrintRun::MeasureCell(int c, int r) {
  const int rc = G.DisplToRealCol(c);
  const TGridCellLook look = CellLook(c, r);
  SetFont(look.Font);
  int kind = ctkPlain;
  std::string text = CellText(c, r, &kind);
  TSize graphic{0, 0};
  if (PS.PrintGraphics) {
    const TPoint p = G.CalcCellGraphicPrintSize(rc, r, G.ColWidths(c), G.RowHeights(r), 1.0);
    // The graphic is sized in screen pixels at scale 1.0 and turned into page units by k.
    graphic = TSize{int(std::lround(p.X * k)), int(std::lround(p.Y * k))};
  }
  int angle = 0;
  const bool rotated = G.IsRotated(rc, r, angle);
  TSize size{0, 0};
  if (kind == ctkHTML) {
    // Laid out as on the screen and brought back to page units.
    TCanvas cv;
    cv.Font = look.Font;
    THTMLDrawIn in;
    // Without NoAutoSize the layout width is practically unlimited, so the text's natural width is
    // measured; with NoAutoSize the width is the column's screen width plus 12.
    in.Rect = TRect{0, 0, PS.NoAutoSize ? G.ColWidths(c) + 12 : 1 << 20, 1 << 20};
    in.WordWrap = look.WordWrap;
    in.Printing = true;
    in.MeasureOnly = true;
    in.Images = G.GridImages;
    in.PictureCache = &G.FImageCache;
    in.PictureContainer = G.PictureContainer;
    THTMLDrawOut out;
    DrawHTMLText(cv, text, in, out);
    // out is in screen pixels and u turns it into page units; the top pad is taken off the height,
    // which never drops below zero.
    const double u = DeviceScale();
    size = TSize{int(std::lround(out.Width * u)),
                 std::max(0, int(std::lround(out.Height * u)) - RoundHalfEven(pad * k))};
  } else {
    if (kind == ctkRTF) text = RichCellPlainText(text);
    // An empty cell still measures as one full line, because "gh" has both an ascender and a
    // descender.
    if (text.empty()) text = "gh";
    const int lineH = C.TextHeight("gh");
    // Wrapped text in fixed-width columns keeps the column's printed width and measures only the
    // height; a cell merged across columns is wrapped as if unbounded.
    if (look.WordWrap && PS.NoAutoSize && !rotated) {
      const int w = G.IsXMergedCell(rc, r) ? 1 << 20 : std::max(1, Widths()[size_t(c)]);
      TRect box{0, 0, w, -1};
      size = TSize{Widths()[size_t(c)], C.DrawText(text, box, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT)};
    } else {
      int widest = 0, lines = 0;
      std::string rest = text;
      // The do-while always measures at least one line; later lines are measured only when
      // Multilinecells is on, so otherwise the first line gives the width.
      do {
        widest = std::max(widest, C.TextWidth(ExtractFirstLine(rest, true)));
        ++lines;
      } while (G.Multilinecells() && !rest.empty());
      // Turned text is placed with one "w" more and inside an inset of 2
      // pixels a side; measured without them a short word lost its start.
      if (rotated) widest = C.TextWidth(text + "w") + int(std::lround(4 * DeviceScale()));
      widest += graphic.cx;
      size = TSize{widest, lineH * lines};
      // Bounding box of the turned block. At 90 degrees a block 100 wide and 20 high gives cx = 0
      // + 20 = 20 and cy = 100 + 0 = 100.
      if (rotated) {
        const double a = angle * std::numbers::pi / 180.0;
        const int w = size.cx, h = size.cy;
        size.cx = std::abs(int(std::lround(std::cos(a) * w))) + std::abs(int(std::lround(std::sin(a) * h)));
        size.cy =
            std::abs(int(std::lround(std::sin(a) * widest))) + std::abs(int(std::lround(std::cos(a) * h)));
      }
    }
  }
  // A graphic larger than the text decides that side on its own.
  size.cx = std::max(size.cx, graphic.cx);
  size.cy = std::max(size.cy, graphic.cy);
  // The event receives the real column and may replace the size.
  if (G.OnCustomCellSize) G.OnCustomCellSize(&G, rc, r, size, true);
  return size;
}

void TGridPrintRun::DrawHTML(const std::string& html, const TRect& area, const TFont& font, bool wordWrap,
                             TColor pageColor) {
  // Lays the HTML out on a screen canvas placed at the area's top-left corner. Page Top lies above
  // Bottom, so the height in pixels is (Top - Bottom) / u.
  const double u = DeviceScale();
  TCellCanvas cc(C, TPoint{area.Left, area.Top}, u);
  TCanvas& cv = cc.cv;
  cv.Font = font;
  cv.Brush.Color = pageColor;
  cv.Brush.Style = bsClear;
  THTMLDrawIn in;
  in.Rect = TRect{0, 0, int((area.Right - area.Left) / u), int((area.Top - area.Bottom) / u)};
  // Clipping to the converted area keeps markup that overflows inside the area.
  cv.IntersectClipRect(in.Rect);
  in.WordWrap = wordWrap;
  in.Printing = true;
  in.LinkColor = G.URLColor();
  in.Images = G.GridImages;
  in.PictureCache = &G.FImageCache;
  in.PictureContainer = G.PictureContainer;
  THTMLDrawOut out;
  DrawHTMLText(cv, html, in, out);
}

// Chooses one path from the cell's kind and settings: markup, turned text, wrapped text, explicit
// line breaks, offset text with an ellipsis, or one aligned line.
void TGridPrintRun::PrintCellText(int c, int r, const TRect& cell, const TGridCellLook& look, bool merged) {
  const int rc = G.DisplToRealCol(c);
  int kind = ctkPlain;
  const std::string text = CellText(c, r, &kind);
  if (text.empty()) return;
  const unsigned h = look.HAlign == taCenter ? DT_CENTER : look.HAlign == taRightJustify ? DT_RIGHT : DT_LEFT;
  const unsigned v = look.VAlign == vtaCenter ? DT_VCENTER : look.VAlign == vtaBottom ? DT_BOTTOM : DT_TOP;
  const int top = cell.Top;
  // tr is the cell shrunk by pad at the top and bottom, and by inset on each side the alignment
  // lets the text touch.
  TRect tr{cell.Left + (h == DT_RIGHT ? 0 : inset), top - pad, cell.Right - (h == DT_LEFT ? 0 : inset),
           cell.Bottom + pad};
  // The room a printed graphic takes beside the text.
  if (PS.PrintGraphics)
    if (TCellGraphic* g = G.GetCellGraphic(rc, r)) {
      const int gw =
          int(std::lround(G.CalcCellGraphicPrintSize(rc, r, G.ColWidths(c), G.RowHeights(r), 1.0).X * k));
      // A graphic before the text, or a left one that is not a box, moves the text's left edge by
      // the graphic's width; a graphic after the text pulls the right edge in.
      if (g->CellHAlign == haBeforeText || (g->CellHAlign == haLeft && !IsBoxKind(g->CellType)))
        tr.Left += gw;
      if (g->CellHAlign == haAfterText) tr.Right -= gw;
      if (IsBoxKind(g->CellType) && look.HAlign == taLeftJustify) tr.Left += gw;
    }
  if (kind == ctkHTML || kind == ctkRTF) {
    // Rich text prints through the same HTML path after conversion.
    const std::string html = kind == ctkRTF ? RichTextToHTML(text) : text;
    // The pad below the top line, as plain text.
    DrawHTML(html, TRect{cell.Left, top - pad, cell.Right - inset - 2 * int(k), cell.Bottom}, look.Font,
             look.WordWrap, look.Brush.Color);
    return;
  }
  int angle = 0;
  if (G.IsRotated(rc, r, angle)) {
    const double u = DeviceScale();
    TCellCanvas cc(C, TPoint{cell.Left, top}, u);
    TCanvas& cv = cc.cv;
    cv.Font = look.Font;
    const TRect box{0, 0, int((cell.Right - cell.Left) / u), int((top - cell.Bottom) / u)};
    TRect o = box;
    // The extra "w" matches the measure in MeasureCell, so the placed text has the room it was
    // measured with.
    PlaceRotatedText(o, angle, cv.TextExtent(text + "w"), look.HAlign, look.VAlign);
    // A driver turning landscape pages the other way turns the text back.
    const bool flip = G.PrinterDriverFix && NewSheet && Printer().LandscapeRotation() != 270;
    // Font orientation is given in tenths of a degree.
    cv.Font.SetOrientation((flip ? -angle : angle) * 10);
    cv.Brush.Style = bsClear;
    cv.IntersectClipRect(box);
    cv.TextOut(o.Left, o.Top, text);
    return;
  }
  // The band's right edge, stored one slot past its last column.
  const int rightEdge = Indents()[size_t(G.FPrintColEnd) + 1];
  if (look.WordWrap && PS.NoAutoSize) {
    // Wrapped text starts 2 k from the left edge whatever the alignment, and never runs past the
    // band.
    tr.Left = cell.Left + 2 * int(k);
    tr.Right = std::min(tr.Right, rightEdge);
    C.DrawText(text, tr, h | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  } else if (G.Multilinecells() && text.find_first_of("\r\n") != std::string::npos) {
    const int lineH = C.TextHeight("gh");
    const int lines = CountTextLines(text, true);
    int y = top - pad;
    // The block moves down by half or all of the free height.
    const int free = (top - cell.Bottom) - 2 * pad - lines * lineH;
    if (!merged && free > 0) y -= look.VAlign == vtaCenter ? free / 2 : look.VAlign == vtaBottom ? free : 0;
    std::string rest = text;
    while (true) {
      const std::string line = ExtractFirstLine(rest, true);
      TRect lr{tr.Left, y, tr.Right, y - lineH};
      // DT_NOCLIP lets a line run past the cell; each line steps down by lineH.
      C.DrawText(line, lr, h | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
      y -= lineH;
      if (rest.empty()) break;
    }
  } else if (G.EnhTextSize() && PS.NoAutoSize) {
    // The offsets count as page units here.
    TRect er{cell.Left + G.XYOffset().X, top - pad + G.XYOffset().Y, cell.Right, cell.Bottom};
    C.DrawText(text, er, h | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    C.DrawText(text, tr, h | v | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// Rotated cells draw no graphic here, because their text is turned in PrintCellText. Nodes are
// drawn directly in page units, and every other graphic goes through the screen painter at scale
// k.
void TGridPrintRun::PrintCellGraphic(int c, int r, const TRect& cell, const TGridCellLook& look) {
  const int rc = G.DisplToRealCol(c);
  TCellGraphic* g = G.GetCellGraphic(rc, r);
  if (!g || g->CellType == ctRotated) return;
  if (g->CellType == ctNode) {
    // A square of 20 units in the node colour with a minus, and the plus bar
    // while the node is closed.
    const int cx = (cell.Left + cell.Right) / 2, cy = (cell.Top + cell.Bottom) / 2;
    // Page y falls going down, so sq's Top is cy + 10 and its Bottom is cy - 10.
    const TRect sq{cx - 10, cy + 10, cx + 10, cy - 10};
    // The pen width follows k and never drops below 1.
    C.Pen = TPen{G.CellNode().NodeColor(), std::max(1, int(std::lround(k))), psSolid, pmCopy};
    C.FrameRect(sq);
    C.MoveTo(sq.Left + 1, cy), C.LineTo(sq.Left + 19, cy);
    if (g->CellBoolean) C.MoveTo(cx, sq.Top - 1), C.LineTo(cx, sq.Top - 19);
    return;
  }
  // The cell size is turned back into screen pixels for the painter's layout.
  const TGridCoord cellPixels{int((cell.Right - cell.Left) / k), int((cell.Top - cell.Bottom) / k)};
  TGraphicLayout lay = TGraphicPainter::Layout(*g, G.ControlLook, G.GridImages, cellPixels, G.XYOffset());
  TCellCanvas cc(C, TPoint{cell.Left, cell.Top}, k);
  TCanvas& cv = cc.cv;
  cv.Font = look.Font;
  TGraphicCell gc;
  TGridCellLooks(G).GraphicCell(rc, r, *g, look, gc);
  gc.CellRect = TRect{0, 0, cellPixels.X, cellPixels.Y};
  const std::string text = CellText(c, r);
  gc.TextWidth = text.empty() ? 0 : cv.TextWidth(text);
  // A cell without a brush colour paints its graphic on white.
  gc.Background = look.Brush.Color == clNone ? TColor(clWhite) : look.Brush.Color;
  gc.Printing = true;
  TRect gr = gc.CellRect;
  // An interface object that draws its own background takes the painter's place.
  if (g->CellType == ctInterface)
    if (auto* o = dynamic_cast<ICellGraphicObject*>(g->Interface); o && o->IsBackground()) {
      o->Draw(cv, gr, false, rc, r);
      return;
    }
  TGraphicPainter(cv, G.ControlLook).Draw(gr, *g, lay, gc);
}

// borders is a bit set of cell sides. The print border event may change both the pen and the
// sides, and cut drops the bottom line where a range was cut at the page end.
void TGridPrintRun::PrintCellLines(int c, int r, const TRect& cell, TCellBorders borders, bool cut) {
  TPen pen;
  pen.Width = 1;
  pen.Color = PS.BorderColor;
  if (G.OnGetCellPrintBorder) G.OnGetCellPrintBorder(&G, r, c, pen, borders);
  // In Mode 1, outside the preview, the pen width is scaled by k and is at least 1.
  if (Mode == 1 && !G.FIsPrintPreview) pen.Width = std::max(1, int(std::lround(pen.Width * k)));
  C.Pen = pen;
  if (borders & CellBorderBit(cbTop)) C.MoveTo(cell.Left, cell.Top), C.LineTo(cell.Right, cell.Top);
  if (borders & CellBorderBit(cbLeft)) C.MoveTo(cell.Left, cell.Top), C.LineTo(cell.Left, cell.Bottom);
  if (borders & CellBorderBit(cbRight)) C.MoveTo(cell.Right, cell.Top), C.LineTo(cell.Right, cell.Bottom);
  if ((borders & CellBorderBit(cbBottom)) && !cut)
    C.MoveTo(cell.Left, cell.Bottom), C.LineTo(cell.Right, cell.Bottom);
}

// top is the row's upper page y and space is its height; page y falls as the rows go down.
void TGridPrintRun::PrintCell(int c, int r, int top, int space) {
  const int rc = G.DisplToRealCol(c);
  const bool base = G.IsBaseCell(rc, r);
  const TGridCoord b = G.BaseCell(rc, r);
  const TGridCoord span{std::max(0, G.CellSpan(rc, r).X), std::max(0, G.CellSpan(rc, r).Y)};
  TCellBorders borders = 0;
  // 0xF sets all four side bits.
  switch (PS.Borders) {
    case pbSingle:
    case pbDouble:
      borders = 0xF;
      break;
    case pbVertical:
    case pbAroundVertical:
      borders = CellBorderBit(cbLeft) | CellBorderBit(cbRight);
      break;
    case pbHorizontal:
    case pbAroundHorizontal:
      borders = CellBorderBit(cbTop) | CellBorderBit(cbBottom);
      break;
    default:
      break;
  }
  const int rightEdge = Indents()[size_t(G.FPrintColEnd) + 1];
  // floor is the lowest y the body may reach; a cell ending below it is treated as cut.
  const int floor = H + PS.FooterSize;
  if (!base) {
    // A covered cell draws only the range's outer lines that run along it (and
    // a top line where the range goes on at the top of a page).
    TRect cell{Indents()[size_t(c)], top,
               std::min(Indents()[size_t(c)] + Widths()[size_t(c)] + sp, rightEdge), top - space};
    // Example: in a range based at column 2 that spans 2 more columns, column 3 keeps neither side
    // line and column 4 keeps only its right one.
    if (rc != b.X) borders &= ~CellBorderBit(cbLeft);
    if (rc != b.X + span.X) borders &= ~CellBorderBit(cbRight);
    if (r != b.Y + span.Y) borders &= ~CellBorderBit(cbBottom);
    if (r != b.Y && top != pageTop) borders &= ~CellBorderBit(cbTop);
    PrintCellLines(c, r, cell, borders, cell.Bottom < floor);
    return;
  }
  int right = Indents()[size_t(c)] + Widths()[size_t(c)] + sp;
  // The base cell's rectangle grows over its span, limited by the band's last column and the print
  // rectangle's last row.
  for (int e = 1; e <= span.X && c + e <= G.FPrintColEnd; ++e) right += Widths()[size_t(c + e)] + sp;
  int bottom = top - space;
  for (int e = 1; e <= span.Y && r + e <= R.Bottom; ++e) bottom -= RowSpace(r + e);
  // A range that would reach below the page is cut at the row's own space.
  const bool cut = bottom < floor;
  if (cut) bottom = top - space;
  // The right side is clamped to the band's edge, but never to a point left of the cell's own left
  // side.
  TRect cell{Indents()[size_t(c)], top, std::min(right, std::max(rightEdge, Indents()[size_t(c)])), bottom};
  const TGridCellLook look = CellLook(c, r);
  SetFont(look.Font);
  if (look.Brush.Color != clNone) {
    if (look.ColorTo != clNone) {
      // The gradient is drawn on a screen canvas sized in pixels, rounded up so no strip at the
      // edge stays unfilled.
      TCellCanvas cc(C, TPoint{cell.Left, cell.Top}, k);
      cc.cv.GradientFill(TRect{0, 0, int(std::ceil((cell.Right - cell.Left) / k)),
                               int(std::ceil((cell.Top - cell.Bottom) / k))},
                         look.Brush.Color, look.ColorTo, look.Gradient == GradientVertical);
    } else {
      C.Brush = look.Brush;
      C.FillRect(cell);
    }
  }
  // The text goes over the background with a clear brush, and the brush is made solid again for
  // the graphic.
  C.Brush.Style = bsClear;
  PrintCellText(c, r, cell, look, span.X > 0 || span.Y > 0);
  C.Brush.Style = bsSolid;
  if (PS.PrintGraphics) PrintCellGraphic(c, r, cell, look);
  if (G.OnCustomCellDraw) {
    // The custom-draw event receives a box in screen pixels and the real column.
    TCellCanvas cc(C, TPoint{cell.Left, cell.Top}, DeviceScale());
    const TRect box{0, 0, int((cell.Right - cell.Left) / DeviceScale()),
                    int((cell.Top - cell.Bottom) / DeviceScale())};
    TGridDrawState st;
    G.OnCustomCellDraw(&G, cc.cv, rc, r, st, box, true);
  }
  // Lines after the contents; a range leaves out its inner lines.
  PrintCellLines(c, r, cell, borders, cut);
}
