/*
 * Builds the default push-button look and copies one look into another. The constructor derives
 * the checked colour pair from the hot pair, and Assign sends every colour and the gradient
 * through the setters.
 */
#include "controls/editors/dropdown_appearance.h"

#include "controls/editors/dropdown_drawing.h"

// The checked pair is the hot pair with red and green cut by 10%: 178,210,249 becomes 160,189,249,
// and 225,240,245 becomes 202,216,245.
TExButtonAppearance::TExButtonAppearance()
    : FColorCheckedTo(dropdown::ScaleColorChannels(RGB(178, 210, 249), -10, -10, 0)),
      FColorChecked(dropdown::ScaleColorChannels(RGB(225, 240, 245), -10, -10, 0)) {
  FFont.SetName("Tahoma");
}

void TExButtonAppearance::SetGradient(TGradientDirection g) { Store(FGradient, g); }

// Every field goes through its setter, so one Assign can raise OnChange once for each value that
// differs. The font is not copied.
void TExButtonAppearance::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TExButtonAppearance*>(Source);
  if (!s || s == this) return;
  SetColor(s->FColor);
  SetColorTo(s->FColorTo);
  SetColorHot(s->FColorHot);
  SetColorHotTo(s->FColorHotTo);
  SetColorDown(s->FColorDown);
  SetColorDownTo(s->FColorDownTo);
  SetColorChecked(s->FColorChecked);
  SetColorCheckedTo(s->FColorCheckedTo);
  SetColorDisabled(s->FColorDisabled);
  SetColorDisabledTo(s->FColorDisabledTo);
  SetBorderColor(s->FBorderColor);
  SetBorderColorHot(s->FBorderColorHot);
  SetBorderColorDown(s->FBorderColorDown);
  SetBorderColorChecked(s->FBorderColorChecked);
  SetBorderColorDisabled(s->FBorderColorDisabled);
  SetGradient(s->FGradient);
}
