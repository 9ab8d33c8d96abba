#pragma once
// One pass of the print driver over the grid rectangle being printed: the
// page walk (grid_print_run.cpp) and the printing of a cell's contents
// (grid_print_cells.cpp).
#include <functional>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/looks/grid_cell_looks.h"
#include "controls/grid/model/print_layout.h"
#include "platform/ui/printer.h"

class TGridPrintRun {
 public:
  TGridPrintRun(TExStringGrid& g, TPageCanvas& c, int mode, int total, bool sel, int W, int H,
                const std::function<void()>& newSheet)
      : G(g),
        C(c),
        PS(g.PrintSettings()),
        Mode(mode),
        Total(total),
        Sel(sel),
        W(W),
        H(H),
        NewSheet(newSheet) {}

  int Run();

 private:

  TExStringGrid& G;
  TPageCanvas& C;
  TPrintSettings& PS;
  const int Mode, Total;
  const bool Sel;
  const int W, H;
  const std::function<void()>& NewSheet;
  const double k = PrintUnitsPerPixel();
  TGridRect R{};
  int hdrLine = 0, ftrLine = 0, pad = 0, inset = 0, sp = 0;
  int hdrRes = 0, ftrRes = 0;
  int pageTop = 0;  // y of the first row printed on the page
  double fit = 1.0;
  bool bands = false, cancelled = false, sheetUsed = false, bandRepeatsFixed = false;
  int page = 1, bandPage = 1, band = 1;
  int lastRowAsked = -1, lastRowHeight = 0;
  std::vector<int> bandCols;
  std::vector<bool> colPrints;

  bool Drawing() const { return Mode == 0 || Mode == 1; }
  bool InRange(int p) const { return p >= G.FPrintPageFrom && p <= G.FPrintPageTo; }
  bool DrawsPage() const { return Drawing() && InRange(page); }
  std::vector<int>& Widths() { return G.MaxWidths; }
  std::vector<int>& Indents() { return G.Indents; }
  // Page units per pixel of the screen canvases the cell contents are drawn
  // on: the print fonts and pictures keep their size, scaled with the fit.
  double DeviceScale() const { return k * G.FPrintFontScale; }

  void SetFont(const TFont& f) {
    C.Font = f;
    C.Font.SetHeight(G.MapFontHeight(f.Size()));
  }
  bool IsPrintRow(int r);
  bool IsPrintCol(int c);
  std::string CellText(int c, int r, int* kind = nullptr);
  TGridCellLook CellLook(int c, int r);
  TSize MeasureCell(int c, int r);
  void CalcColumnWidths();
  int RowHeight(int r);
  int RowSpace(int r) { return RowHeight(r) + 2 * pad + PS.RowSpacing; }
  void PageMetrics();
  void Reserves();
  int HTMLTitleHeight(const std::string& html);
  void LayoutBand(int first, bool repeatFixed);
  void HeaderFooter();
  void PrintRow(int y, int r);
  void PrintCell(int c, int r, int top, int space);
  void PrintCellText(int c, int r, const TRect& cell, const TGridCellLook& look, bool merged);
  void PrintCellGraphic(int c, int r, const TRect& cell, const TGridCellLook& look);
  void PrintCellLines(int c, int r, const TRect& cell, TCellBorders borders, bool cut);
  void DrawHTML(const std::string& html, const TRect& area, const TFont& font, bool wordWrap,
                TColor pageColor);
  void StartPage();
  void FinishPage(int y);
  void PageDone(int r, int y, bool& cancel);
};
