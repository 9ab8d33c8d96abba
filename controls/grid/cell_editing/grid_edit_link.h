#pragma once
// The edCustom editor kind's work: the grid opens the application's edit link
// on the cell (in place, or on the popup form "gridform") and writes its
// value back. The grid keeps EditLink and the edit state.
#include "platform/gfx/color.h"

class TExStringGrid;
class TFont;
struct TRect;

class TGridEditLink {
 public:
  explicit TGridEditLink(TExStringGrid& g) : G(g) {}
  // ACol displayed; R the cell's rectangle, Color and Font its look.
  void Show(int ACol, int ARow, const TRect& R, TColor Color, const TFont& Font);
  void Hide(int ACol, int ARow);
  static bool HasFocus(const TExStringGrid& g);

 private:
  TExStringGrid& G;
};
