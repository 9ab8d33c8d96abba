/*
 * Holds the looks of the controls drawn inside grid cells and their defaults. The constructor and
 * Init fill the fixed-cell gradient colours from one default table. Assign copies every setting
 * into this object's own drop-down header and footer.
 */
#include "controls/grid/painting/control_look.h"

#include "controls/drawing/strip_appearance.h"

namespace {

// From, to, mirror from, mirror to, hover (from, to, mirrors, border), down
// (from, to, mirrors, border).
constexpr TColor kDefaultGradients[TControlLook::fgCount] = {
    clNone, clNone, clNone, clNone, 0x808080, 0xFFFFFF, clNone, clNone, 0xC0C0C0,
    0x808080, 0xC0C0C0, clNone, clNone, 0x808080};

}  // namespace

TControlLook::TControlLook()
    : FDropDownHeader(std::make_unique<THeaderAppearance>(nullptr)),
      FDropDownFooter(std::make_unique<TFooterAppearance>(nullptr)) {
  // The constructor writes the defaults straight into the array, while Init goes through
  // SetFixedGradient.
  for (int i = 0; i < fgCount; ++i) FFixedGradient[i] = kDefaultGradients[i];
}

TControlLook::~TControlLook() = default;

void TControlLook::SetDropDownHeader(const THeaderAppearance& v) { FDropDownHeader->Assign(&v); }
void TControlLook::SetDropDownFooter(const TFooterAppearance& v) { FDropDownFooter->Assign(&v); }

// Resets only the colours, the progress border and the gradients; sizes, glyphs and the drop-down
// appearances keep their values.
void TControlLook::Init() {
  FColor = 0;
  FCommentColor = 0x0000FF;
  ProgressBorderColor = 0x808080;
  for (int i = 0; i < fgCount; ++i) SetFixedGradient(TFixedGradient(i), kDefaultGradients[i]);
}

void TControlLook::Assign(const TControlLook& s) {
  if (&s == this) return;
  FCheckSize = s.FCheckSize;
  FRadioSize = s.FRadioSize;
  FControlStyle = s.FControlStyle;
  for (int i = 0; i < 4; ++i) FGlyphs[i].Assign(s.FGlyphs[i]);
  FProgressMarginX = s.FProgressMarginX;
  FProgressMarginY = s.FProgressMarginY;
  FCommentColor = s.FCommentColor;
  FColor = s.FColor;
  ProgressBorderColor = s.ProgressBorderColor;
  CheckAlwaysActive = s.CheckAlwaysActive;
  RadioAlwaysActive = s.RadioAlwaysActive;
  for (int i = 0; i < fgCount; ++i) FFixedGradient[i] = s.FFixedGradient[i];
  FDropDownAlwaysVisible = s.FDropDownAlwaysVisible;
  FSpinButtonsAlwaysVisible = s.FSpinButtonsAlwaysVisible;
  DropDownCount = s.DropDownCount;
  // The appearances are assigned into this object's own instances, so each look keeps its
  // unique_ptr and never shares the source's.
  FDropDownHeader->Assign(s.FDropDownHeader.get());
  FDropDownFooter->Assign(s.FDropDownFooter.get());
  HintMaxWidth = s.HintMaxWidth;
}
