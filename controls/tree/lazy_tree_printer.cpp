/*
 * Each page is drawn into a 32-bit bitmap sized from the printer's page, then stretched onto the
 * printer's canvas when the page is finished. BeginDoc sizes the bitmap and fills it with white
 * before the job starts. NewPage and EndDoc first flush the bitmap, which also clears it for the
 * next page, and then move the printer on; any printer message ends up in FError.
 */
#include "controls/tree/lazy_tree_printer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/printer.h"

TLTPrinterTarget::TLTPrinterTarget(TPrinter& Printer) : FPrinter(Printer) {}

bool TLTPrinterTarget::BeginDoc() {
  FError.clear();
  const TSize size = FPrinter.PageSize();
  // The printer's page size is converted to screen pixels with kPixelsPerInch over
  // kPageUnitsPerInch, rounded, and kept at least 1 pixel on each side so the bitmap is never
  // empty.
  FPage.SetSize(std::max(1, int(std::lround(double(size.cx) * kPixelsPerInch / kPageUnitsPerInch))),
                std::max(1, int(std::lround(double(size.cy) * kPixelsPerInch / kPageUnitsPerInch))));
  FPage.SetPixelFormat(pf32bit);
  // The page is whitened before the job starts, so the first page begins blank just like the pages
  // after each flush.
  ClearPage();
  return FPrinter.BeginDoc(FError);
}

void TLTPrinterTarget::FlushPage() {
  const TSize size = FPrinter.PageSize();
  FPrinter.Canvas().StretchDraw(Rect(0, 0, size.cx, -size.cy), FPage);
  ClearPage();
}

void TLTPrinterTarget::ClearPage() {
  TCanvas& c = FPage.Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Bitmap = nullptr;
  c.Brush.Color = clWhite;
  c.FillRect(Rect(0, 0, FPage.Width(), FPage.Height()));
}

void TLTPrinterTarget::NewPage() {
  FlushPage();
  FPrinter.NewPage();
}

void TLTPrinterTarget::EndDoc() {
  FlushPage();
  FPrinter.EndDoc(FError);
}
