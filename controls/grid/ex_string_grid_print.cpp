// Printing and print preview: the grid's print operations start a print run
// (grid_print_run.cpp walks the pages, grid_print_cells.cpp prints the cells)
// on the printer, a preview canvas or the preview window.
#include <climits>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/print_layout.h"
#include "controls/grid/print/grid_print_run.h"
#include "platform/core/scope_guard.h"

// Print font heights are scaled by FPrintFontScale.
int TExStringGrid::MapFontHeight(int pointsize) const { return MapFontHeightScaled(pointsize, FPrintFontScale); }

int TExStringGrid::MapFontSize(int Height) const { return MapFontSizeOf(Height); }

int TExStringGrid::PrintGridPages(TPageCanvas& Canvas, int Mode, int Total, bool SelectionOnly, int W, int H,
                                  const std::function<void()>& NewSheet) {
  // A new print run is built per call. Its Run result is what callers use as the page count when
  // counting.
  return TGridPrintRun(*this, Canvas, Mode, Total, SelectionOnly, W, H, NewSheet).Run();
}

// ---- the public operations ---------------------------------------------------

bool TExStringGrid::PrintGridRect(const TGridRect& Rect, bool SelectionOnly) {
  LastPrintError.clear();
  ExportNotification(esExportStart, -1);
  FPrintRect = Rect;
  TPrinter& p = Printer();
  if (!PrintSettings().UseDefaultOrientation) p.SetOrientation(PrintSettings().Orientation);
  const TSize size = p.PageSize();
  // The page height is passed negated, as in every caller.
  const int W = size.cx, H = -size.cy;
  int total = INT_MAX;
  // FastPrint skips the counting pass and leaves total at INT_MAX.
  if (!FastPrint) {
    TPageCanvas counter;
    total = PrintGridPages(counter, 2, 0, SelectionOnly, W, H, {});
  }
  int from = 1, to = total;
  FPrintPageNum = total;
  if (OnPrintStart) {
    OnPrintStart(this, total, from, to);
    // OnPrintStart may narrow the page range. A zero, negative or reversed range (for example from
    // 3, to 2) returns true without starting a document.
    if (from <= 0 || to <= 0 || from > to) return true;
  }
  FPrintPageNum = to;
  FPrintPageFrom = from;
  FPrintPageTo = to;
  p.Title = PrintSettings().JobName;
  bool ok = p.BeginDoc(LastPrintError);
  if (ok) {
    // On a failure the pages printed so far go out: the document ends, it is not dropped.
    plat::TScopeGuard endDoc([&] {
      p.EndDoc(LastPrintError);
      FPrintPageFrom = FPrintPageTo = 1;
    });
    PrintGridPages(p.Canvas(), 1, total, SelectionOnly, W, H, [&p] { p.NewPage(); });
    // On the normal path the guard is dismissed so EndDoc runs once, and its result becomes the
    // method's result.
    endDoc.Dismiss();
    ok = p.EndDoc(LastPrintError);
  }
  FPrintPageFrom = FPrintPageTo = 1;
  ExportNotification(esExportDone, -1);
  return ok;
}

void TExStringGrid::PreviewGridRect(TCanvas& Canvas, const TRect& Displayrect, const TGridRect& Rect,
                                    bool SelectionOnly) {
  ExportNotification(esExportStart, -1);
  FPrintRect = Rect;
  const double k = PrintUnitsPerPixel();
  // Display pixels are converted to print units and rounded half to even. For example, 400 pixels
  // at k=2.5 gives W=1000.
  const int W = RoundHalfEven((Displayrect.Right - Displayrect.Left) * k);
  const int H = -RoundHalfEven((Displayrect.Bottom - Displayrect.Top) * k);
  // With FastPrint no count is made and one page is assumed.
  int total = 1;
  if (!FastPrint) {
    TPageCanvas counter;
    total = PrintGridPages(counter, 3, 0, SelectionOnly, W, H, {});
    FPrintPageNum = total;
  }
  FIsPrintPreview = true;
  // On every exit after this point the guard clears FIsPrintPreview and sends the done
  // notification.
  plat::TScopeGuard done([this] {
    ExportNotification(esExportDone, -1);
    FIsPrintPreview = false;
  });
  int from = 1, to = total;
  if (OnPrintStart) OnPrintStart(this, total, from, to);
  if (from > 0 && to > 0 && to >= from) {
    TPageCanvas page;
    page.BindTo(Canvas, TPoint{Displayrect.Left, Displayrect.Top});
    PrintGridPages(page, 0, total, SelectionOnly, W, H, {});
  }
}

namespace {
// The whole grid starts at 0, so fixed rows and columns are included.
TGridRect WholeGrid(const TExStringGrid& g) { return TGridRect{0, 0, g.ColCount() - 1, g.RowCount() - 1}; }
}  // namespace

bool TExStringGrid::Print() { return PrintGridRect(WholeGrid(*this), false); }
bool TExStringGrid::PrintRect(const TGridRect& Gridrect) { return PrintGridRect(Gridrect, false); }
bool TExStringGrid::PrintSelection() { return PrintGridRect(Selection(), false); }
// These two print the whole grid with SelectionOnly set.
bool TExStringGrid::PrintSelectedRows() { return PrintGridRect(WholeGrid(*this), true); }
bool TExStringGrid::PrintSelectedCols() { return PrintGridRect(WholeGrid(*this), true); }

void TExStringGrid::PrintPreview(TCanvas& Canvas, const TRect& Displayrect) {
  PreviewGridRect(Canvas, Displayrect, WholeGrid(*this), false);
}
void TExStringGrid::PrintPreviewRect(TCanvas& Canvas, const TRect& Displayrect, const TGridRect& Gridrect) {
  PreviewGridRect(Canvas, Displayrect, Gridrect, false);
}
void TExStringGrid::PrintPreviewSelection(TCanvas& Canvas, const TRect& Displayrect) {
  PreviewGridRect(Canvas, Displayrect, Selection(), false);
}
void TExStringGrid::PrintPreviewSelectedRows(TCanvas& Canvas, const TRect& Displayrect) {
  PreviewGridRect(Canvas, Displayrect, WholeGrid(*this), true);
}
void TExStringGrid::PrintPreviewSelectedCols(TCanvas& Canvas, const TRect& Displayrect) {
  PreviewGridRect(Canvas, Displayrect, WholeGrid(*this), true);
}

void TExStringGrid::PrintDraw(TCanvas& Canvas, const TRect& DrawRect) { PrintDrawRect(Canvas, DrawRect, WholeGrid(*this)); }

void TExStringGrid::PrintDrawRect(TCanvas& Canvas, const TRect& DrawRect, const TGridRect& Gridrect) {
  // Laid out in DrawRect, which is also where it is drawn.
  FPrintRect = Gridrect;
  // The page range is saved and put back afterwards. FPrintPageNum stays at 1.
  const int savedFrom = FPrintPageFrom, savedTo = FPrintPageTo;
  FPrintPageFrom = FPrintPageTo = FPrintPageNum = 1;
  const double k = PrintUnitsPerPixel();
  const int W = RoundHalfEven((DrawRect.Right - DrawRect.Left) * k);
  const int H = -RoundHalfEven((DrawRect.Bottom - DrawRect.Top) * k);
  TPageCanvas page;
  page.BindTo(Canvas, TPoint{DrawRect.Left, DrawRect.Top});
  // Clipping to W by H keeps the single page inside DrawRect.
  page.SetClipRect(TRect{0, 0, W, H});
  PrintGridPages(page, 1, 1, false, W, H, {});
  FPrintPageFrom = savedFrom;
  FPrintPageTo = savedTo;
}

std::unique_ptr<TPrintPreviewForm> TExStringGrid::CreatePrintPreviewForm() {
  FPrintRect = WholeGrid(*this);
  TPrinter& p = Printer();
  if (!PrintSettings().UseDefaultOrientation) p.SetOrientation(PrintSettings().Orientation);
  const TSize size = p.PageSize();
  TPageCanvas counter;
  // Pages are counted once, when the form is created. The preview callback reuses that total for
  // every page.
  const int total = PrintGridPages(counter, 3, 0, false, size.cx, -size.cy, {});
  FPrintPageNum = total;
  return std::make_unique<TPrintPreviewForm>(size, total, [this, size, total](TPageCanvas& Canvas, int Page) {
    const int from = FPrintPageFrom, to = FPrintPageTo;
    // Setting From and To to Page makes the run draw only that page. The earlier range is restored
    // afterwards, and FPrintRect is reset to the whole grid on each page.
    FPrintPageFrom = FPrintPageTo = Page;
    FIsPrintPreview = true;
    FPrintRect = TGridRect{0, 0, ColCount() - 1, RowCount() - 1};
    PrintGridPages(Canvas, 0, total, false, size.cx, -size.cy, {});
    FIsPrintPreview = false;
    FPrintPageFrom = from;
    FPrintPageTo = to;
  });
}
