#pragma once
// Hands the tree's printed pages to the program's printer.
#include <string>

#include "controls/tree/lazy_tree_paint_types.h"
#include "platform/gfx/graphics.h"

class TPrinter;

// Each page is composed at screen resolution, so that the tree prints at
// the size it has on the screen, and is then stretched over the printer's
// page.
class TLTPrinterTarget : public TLTPrintTarget {
 public:
  explicit TLTPrinterTarget(TPrinter& Printer);
  bool BeginDoc() override;
  TCanvas& Canvas() override { return FPage.Canvas(); }
  int PageWidth() const override { return FPage.Width(); }
  int PageHeight() const override { return FPage.Height(); }
  void NewPage() override;
  void EndDoc() override;
  // The printer's message when the job failed; empty after success.
  const std::string& Error() const { return FError; }

 private:
  void FlushPage();
  void ClearPage();
  TPrinter& FPrinter;
  TBitmap FPage;
  std::string FError;
};
