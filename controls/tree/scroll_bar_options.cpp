/*
 * Setters store a changed value and then have the owning tree rebuild its window.
 */
#include "controls/tree/scroll_bar_options.h"

#include "controls/tree/lazy_tree.h"

void TScrollBarOptions::OwnerChanged() {
  // A change made while the owner is loading, or before it has a handle, recreates nothing. The
  // new value takes effect when the window is made.
  if (!FOwner->IsLoading() && FOwner->HandleAllocated()) FOwner->RecreateWnd();
}

void TScrollBarOptions::SetAlwaysVisible(bool Value) {
  if (FAlwaysVisible == Value) return;
  FAlwaysVisible = Value;
  OwnerChanged();
}

void TScrollBarOptions::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  OwnerChanged();
}

// The two setters may each recreate the owner's window, while the increments are copied without
// passing through Clamp.
void TScrollBarOptions::Assign(const TScrollBarOptions& Source) {
  SetAlwaysVisible(Source.FAlwaysVisible);
  FIncrementX = Source.FIncrementX;
  SetScrollBars(Source.FScrollBars);
  SetScrollBarStyle(Source.FScrollBarStyle);
  FIncrementY = Source.FIncrementY;
}
