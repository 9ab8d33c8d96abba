// The grid's looks, styles, themes and colour tones: the work is TGridStyler's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_styler.h"

void TExStringGrid::FixedGradientChanged(TControlLook::TFixedGradient which, TColor v) {
  TGridStyler(*this).FixedGradientChanged(which, v);
}
void TExStringGrid::SetLook(TGridLook Value) { TGridStyler(*this).SetLook(Value); }
void TExStringGrid::LookToString(TGridLook Look, std::string& Text) { TGridStyler::LookToString(Look, Text); }
void TExStringGrid::LookToCaption(TGridLook Look, std::string& Text) {
  TGridStyler::LookToCaption(Look, Text);
}
void TExStringGrid::SetStyle(TExGridStyle AStyle) { TGridStyler(*this).SetStyle(AStyle); }
void TExStringGrid::SetComponentStyle(TSuiteStyle AStyle) { TGridStyler(*this).SetComponentStyle(AStyle); }
void TExStringGrid::SetEditorsComponentStyle(TSuiteStyle AStyle) {
  if (FSpecialEditors) FSpecialEditors->SetComponentStyle(AStyle);
}
void TExStringGrid::SetTheme(TXPColorScheme Scheme) { TGridStyler(*this).SetTheme(Scheme); }
void TExStringGrid::AdaptToOfficeTheme() { TGridStyler(*this).AdaptToOfficeTheme(); }
void TExStringGrid::SetColorTones(const TColorTones& ATones) { TGridStyler(*this).SetColorTones(ATones); }
