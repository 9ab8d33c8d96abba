#pragma once
// The scroll bars of a grid: their looks (normal, flat, encarta and the thin
// in-grid bars), bars shown while everything fits, the proportional thumb's
// range, the thumb-drag hint, live scrolling and the linked grid that scrolls
// along. The grid keeps the scroll settings as its public face; this class
// does the work.
#include "platform/gfx/color.h"
#include "platform/grid/grid.h"

class TExStringGrid;
enum TScrollType : int;
enum TScrollBarAlways : int;

class TGridScroller {
 public:
  explicit TGridScroller(TExStringGrid& g) : G(g) {}
  void SetScrollType(TScrollType Value);
  void SetScrollColor(TColor Value);
  void SetScrollWidth(int Value);
  void SetScrollProportional(bool Value);
  void SetScrollBarAlways(TScrollBarAlways Value);
  void ApplyScrollBarAlways(bool Force);
  void InitFlatScrollBars();
  void DoneFlatScrollBars();
  void ApplyFlatScrollStyle();
  void ApplyFlatScrollColor();
  void ApplyFlatScrollWidth();
  void UpdateFlatScrollBars();
  void CreateThinScrollBars();
  void UpdateHorzScrollProportional();
  void UpdateVertScrollProportional();
  void ScrollMessage(bool Vertical, TScrollCode Code, int Pos);
  // A linked grid scrolls along; the thin bars follow the view.
  void TopLeftChanged();
  // The bars after the row or column count changed.
  void SizeChanged();

 private:
  // The fixed lines, the scrollable lines and those scrolled past, each with
  // its grid line.
  struct TExtents {
    int Fixed, Scrollable, Before;
  };
  TExtents Extents(bool Vertical) const;
  void FreeThinScrollBars();
  TExStringGrid& G;
};
