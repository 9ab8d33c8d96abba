// The scroll settings and the scroll steps of the framework; the work and the
// bars' state are the scroller's.
#include "controls/grid/ex_string_grid.h"

// Each scroll setting goes straight to FScroller, with no check or repaint of its own here.
void TExStringGrid::SetScrollType(TScrollType Value) { FScroller.SetScrollType(Value); }
void TExStringGrid::SetScrollColor(TColor Value) { FScroller.SetScrollColor(Value); }
void TExStringGrid::SetScrollWidth(int Value) { FScroller.SetScrollWidth(Value); }
void TExStringGrid::SetScrollProportional(bool Value) { FScroller.SetScrollProportional(Value); }
void TExStringGrid::SetScrollBarAlways(TScrollBarAlways Value) { FScroller.SetScrollBarAlways(Value); }
void TExStringGrid::ApplyScrollBarAlways(bool Force) { FScroller.ApplyScrollBarAlways(Force); }
void TExStringGrid::InitFlatScrollBars() { FScroller.InitFlatScrollBars(); }
void TExStringGrid::DoneFlatScrollBars() { FScroller.DoneFlatScrollBars(); }
void TExStringGrid::ApplyFlatScrollStyle() { FScroller.ApplyFlatScrollStyle(); }
void TExStringGrid::ApplyFlatScrollColor() { FScroller.ApplyFlatScrollColor(); }
void TExStringGrid::ApplyFlatScrollWidth() { FScroller.ApplyFlatScrollWidth(); }
// Updating the flat bars happens only on this request; none of the setters above calls it here.
void TExStringGrid::UpdateFlatScrollBars() { FScroller.UpdateFlatScrollBars(); }
void TExStringGrid::CreateThinScrollBars() { FScroller.CreateThinScrollBars(); }
void TExStringGrid::UpdateHorzScrollProportional() { FScroller.UpdateHorzScrollProportional(); }
void TExStringGrid::UpdateVertScrollProportional() { FScroller.UpdateVertScrollProportional(); }

// The framework's scroll code and position reach the scroller as given, and the orientation flag
// chooses the bar.
void TExStringGrid::ScrollMessage(bool Vertical, TScrollCode Code, int Pos) {
  FScroller.ScrollMessage(Vertical, Code, Pos);
}

void TExStringGrid::SizeChanged(int OldColCount, int OldRowCount) {
  // The base grid handles the new counts before the scroller is told, so the scroller works on the
  // grid as the base left it.
  TBaseGrid::SizeChanged(OldColCount, OldRowCount);
  FScroller.SizeChanged();
}
