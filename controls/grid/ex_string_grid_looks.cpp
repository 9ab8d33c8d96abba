// The grid's looks, styles, themes and colour tones: the work is TGridStyler's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/looks/grid_styler.h"

// The instance members forward to the grid's FStyler. The two Look conversions call static members
// of TGridStyler and use no grid state.
void TExStringGrid::FixedGradientChanged(TControlLook::TFixedGradient which, TColor v) {
  FStyler.FixedGradientChanged(which, v);
}
void TExStringGrid::SetLook(TGridLook Value) { FStyler.SetLook(Value); }
void TExStringGrid::LookToString(TGridLook Look, std::string& Text) { TGridStyler::LookToString(Look, Text); }
void TExStringGrid::LookToCaption(TGridLook Look, std::string& Text) {
  TGridStyler::LookToCaption(Look, Text);
}
void TExStringGrid::SetStyle(TExGridStyle AStyle) { FStyler.SetStyle(AStyle); }
void TExStringGrid::SetComponentStyle(TSuiteStyle AStyle) { FStyler.SetComponentStyle(AStyle); }
// The editors get the style only when FSpecialEditors exists; otherwise the call does nothing.
void TExStringGrid::SetEditorsComponentStyle(TSuiteStyle AStyle) {
  if (FSpecialEditors) FSpecialEditors->SetComponentStyle(AStyle);
}
void TExStringGrid::SetTheme(TXPColorScheme Scheme) { FStyler.SetTheme(Scheme); }
void TExStringGrid::AdaptToOfficeTheme() { FStyler.AdaptToOfficeTheme(); }
void TExStringGrid::SetColorTones(const TColorTones& ATones) { FStyler.SetColorTones(ATones); }
