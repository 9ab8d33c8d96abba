/*
 * Keeps the three tab margins; every setter goes through Set, which ignores an unchanged value and
 * otherwise notifies before storing.
 */
#include "controls/buttons/tab_margin.h"

void TTabMargin::Set(int& field, int v, int index) {
  if (v == field) return;
  if (FOnMarginChange) FOnMarginChange(v, field, index);
  field = v;
}

void TTabMargin::Assign(const TTabMargin& other) {
  SetLeftMargin(other.FLeftMargin);
  SetTopMargin(other.FTopMargin);
  SetRightMargin(other.FRightMargin);
}
