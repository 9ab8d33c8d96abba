#pragma once
// Hides the floating footer while rows move by hand: the moves keep its row
// last already, so the row-count setter must not move it once more.
#include "controls/grid/figures/floating_footer.h"

class TFooterHold {
 public:
  explicit TFooterHold(TFloatingFooter& f) : FFooter(f), FVisible(f.Visible) { f.Visible = false; }
  ~TFooterHold() { FFooter.Visible = FVisible; }
  TFooterHold(const TFooterHold&) = delete;
  TFooterHold& operator=(const TFooterHold&) = delete;

 private:
  TFloatingFooter& FFooter;
  bool FVisible;
};
