#pragma once
// Restyling a grid: one setter writes a look's colour preset at once, the
// predefined styles, schemes and colour tones restyle the whole grid, and the
// fixed-cell gradients of ControlLook reach the colours painted. The grid
// keeps the look, style and theme members as its public face; the styler,
// made once with the grid, keeps the Office theme it last adapted to.
#include <string>

#include "controls/drawing/theme_services.h"
#include "controls/grid/painting/control_look.h"
#include "controls/grid/painting/grid_styles.h"

class TExStringGrid;

class TGridStyler {
 public:
  explicit TGridStyler(TExStringGrid& g) : G(g) {}
  TGridStyler(const TGridStyler&) = delete;
  TGridStyler& operator=(const TGridStyler&) = delete;
  void FixedGradientChanged(TControlLook::TFixedGradient which, TColor v);
  void SetLook(TGridLook Value);
  static void LookToString(TGridLook Look, std::string& Text);
  static void LookToCaption(TGridLook Look, std::string& Text);
  void SetStyle(TExGridStyle AStyle);
  void SetComponentStyle(TSuiteStyle AStyle);
  void SetTheme(TXPColorScheme Scheme);
  void AdaptToOfficeTheme();
  void SetColorTones(const TColorTones& ATones);

 private:
  // The plain looks' preset (all but the Vista, Windows 7 and Office 2007 faces).
  void PlainLookPreset(TGridLook Value);
  TExStringGrid& G;
  TOfficeTheme FOldOfficeTheme = otUnknown;
};
