// The scroll settings and the scroll steps of the framework; the work is
// TGridScroller's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_scroller.h"

void TExStringGrid::SetScrollType(TScrollType Value) { TGridScroller(*this).SetScrollType(Value); }
void TExStringGrid::SetScrollColor(TColor Value) { TGridScroller(*this).SetScrollColor(Value); }
void TExStringGrid::SetScrollWidth(int Value) { TGridScroller(*this).SetScrollWidth(Value); }
void TExStringGrid::SetScrollProportional(bool Value) { TGridScroller(*this).SetScrollProportional(Value); }
void TExStringGrid::SetScrollBarAlways(TScrollBarAlways Value) {
  TGridScroller(*this).SetScrollBarAlways(Value);
}
void TExStringGrid::ApplyScrollBarAlways(bool Force) { TGridScroller(*this).ApplyScrollBarAlways(Force); }
void TExStringGrid::InitFlatScrollBars() { TGridScroller(*this).InitFlatScrollBars(); }
void TExStringGrid::DoneFlatScrollBars() { TGridScroller(*this).DoneFlatScrollBars(); }
void TExStringGrid::ApplyFlatScrollStyle() { TGridScroller(*this).ApplyFlatScrollStyle(); }
void TExStringGrid::ApplyFlatScrollColor() { TGridScroller(*this).ApplyFlatScrollColor(); }
void TExStringGrid::ApplyFlatScrollWidth() { TGridScroller(*this).ApplyFlatScrollWidth(); }
void TExStringGrid::UpdateFlatScrollBars() { TGridScroller(*this).UpdateFlatScrollBars(); }
void TExStringGrid::CreateThinScrollBars() { TGridScroller(*this).CreateThinScrollBars(); }
void TExStringGrid::UpdateHorzScrollProportional() { TGridScroller(*this).UpdateHorzScrollProportional(); }
void TExStringGrid::UpdateVertScrollProportional() { TGridScroller(*this).UpdateVertScrollProportional(); }

void TExStringGrid::ScrollMessage(bool Vertical, TScrollCode Code, int Pos) {
  TGridScroller(*this).ScrollMessage(Vertical, Code, Pos);
}

void TExStringGrid::SizeChanged(int OldColCount, int OldRowCount) {
  TBaseGrid::SizeChanged(OldColCount, OldRowCount);
  TGridScroller(*this).SizeChanged();
}
