#pragma once
// What a cell's draw state says about its look, for the framework's own
// painting and for the grids that paint their cells themselves.
#include "platform/grid/grid.h"

// Whether a cell in this draw state takes the selection's colours: a selected
// cell, the focused one only with goDrawFocusSelected or goRowSelect.
inline bool ShowsSelectionColors(TGridDrawState st, const TGridOptions& o) {
  return st.Contains(gdSelected) &&
         (!st.Contains(gdFocused) || o.Contains(goDrawFocusSelected) || o.Contains(goRowSelect));
}
