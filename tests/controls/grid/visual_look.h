#pragma once
// A cell's visual properties as the painting asks for them (selection applied).
#include "controls/grid/ex_string_grid.h"

struct TVisualLook {
  TColor brush, colorTo, font;
  TAlignment ha;
  TGridDrawState state;
};

inline TVisualLook VisualLookOf(TExStringGrid& g, int c, int r) {
  TGridDrawState st;
  TBrush b;
  TFont f;
  TColor to, m, mTo;
  TAlignment ha;
  TVAlignment va;
  bool ww = true;
  TCellGradientDirection gd = GradientVertical;
  g.GetVisualProperties(c, r, st, false, true, true, b, to, m, mTo, f, ha, va, ww, gd);
  return TVisualLook{b.Color, to, f.Color(), ha, st};
}
