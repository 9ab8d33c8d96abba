/*
 * Holds the tree's seventeen colour slots, each starting from the matching entry of kDefaults, and
 * asks the owning tree to repaint when a slot changes. The background, node font and header font
 * colours are not stored: they are read from the tree on each call.
 */
#include "controls/tree/lazy_tree_colors.h"

#include "controls/tree/lazy_tree.h"

namespace {

constexpr TColor kDefaults[TLTColors::kCount] = {
    clBtnShadow, clHighlight, clHighlight,  clHighlight,     clBtnFace, clBtnShadow,
    clBtnFace,   clBtnFace,   clWindowText, clHighlight,     clBtnFace, clHighlight,
    clHighlight, clHighlight, clBtnShadow,  clHighlightText, clBtnFace};

}  // namespace

TLTColors::TLTColors(TBaseLazyTree* AOwner) : FOwner(AOwner) {
  for (int i = 0; i < kCount; ++i) FColors[i] = kDefaults[i];
}

// This platform has no custom visual styles, so every slot reads as stored.
TColor TLTColors::GetByIndex(int Index) const { return FColors[Index]; }

void TLTColors::SetByIndex(int Index, TColor Value) {
  if (FColors[Index] == Value) return;
  FColors[Index] = Value;
  // While the owner is loading or has no window yet, the new value is only stored and nothing is
  // repainted.
  if (FOwner->IsLoading() || !FOwner->HandleAllocated()) return;
  // Slot 5 (tree lines) also rebuilds the button bitmaps before the repaint, and slot 7 (border)
  // redraws only the frame.
  switch (Index) {
    case 5:
      FOwner->PrepareButtonBitmaps(true, false);
      FOwner->Invalidate();
      break;
    case 7:
      FOwner->RedrawFrame();
      break;
    default:
      FOwner->Invalidate();
  }
}

void TLTColors::Assign(const TLTColors& Source) {
  for (int i = 0; i < kCount; ++i) FColors[i] = Source.FColors[i];
  // Repaints even when no slot differed, and not at all while the owner's update count is above
  // zero.
  if (FOwner->UpdateCount() == 0) FOwner->Invalidate();
}

TColor TLTColors::BackGroundColor() const { return FOwner->Color(); }

TColor TLTColors::NodeFontColor() const { return FOwner->Font().Color(); }

TColor TLTColors::HeaderFontColor() const { return FOwner->HeaderFont().Color(); }
