#pragma once
// The grid's look colours as one record, and the colour sets of the
// predefined styles that restyle a whole grid at once.
#include "controls/grid/model/grid_types.h"
#include "controls/grid/painting/control_look.h"
#include "platform/gfx/color.h"

struct TGridColors {
  TColor HintColor = clInfoBk;
  TColor SelectionColorTo = clNone, SelectionMirrorColor = clNone, SelectionMirrorColorTo = clNone;
  TColor ActiveCellColor = 0x808080, ActiveCellColorTo = clNone;
  TColor DisabledFontColor = 0xC0C0C0, URLColor = 0xFF0000;
  TColor BorderColor = 0xB99D7F;
  TColor SuiteGradientFrom = 0xFFFFFF, SuiteGradientTo = clBtnFace, SuiteGradientMirrorFrom = clNone,
         SuiteGradientMirrorTo = clNone;
  TColor SuiteGradientHoverFrom = clNone, SuiteGradientHoverTo = clNone, SuiteGradientHoverMirrorFrom = clNone,
         SuiteGradientHoverMirrorTo = clNone, SuiteGradientHoverBorder = clNone;
  TColor SuiteGradientDownFrom = clNone, SuiteGradientDownTo = clNone, SuiteGradientDownMirrorFrom = clNone,
         SuiteGradientDownMirrorTo = clNone, SuiteGradientDownBorder = clNone;
};

enum TExGridStyle {
  gsOffice2003Blue, gsOffice2003Silver, gsOffice2003Olive, gsOffice2003Classic, gsOffice2007Luna,
  gsOffice2007Obsidian, gsWindowsXP, gsWhidbey, gsCustom, gsOffice2007Silver, gsWindowsVista, gsWindows7,
  gsTerminal, gsOffice2010Blue, gsOffice2010Silver, gsOffice2010Black
};
enum TXPColorScheme { xpNone, xpBlue, xpGreen, xpGray, vistaAero };

// A colour that a style leaves as it was.
inline constexpr TColor kKeep = 0x2FFFFFFF;

// One style's colours; kKeep where the style sets nothing.
struct TGridStyleColors {
  bool SetsLook = false;
  TGridLook Look = glXP;
  TColor From = kKeep, To = kKeep, MirrorFrom = kKeep, MirrorTo = kKeep;
  TColor ActiveFrom = kKeep, ActiveTo = kKeep;
  // Selection colour, to and text; kKeep leaves the reset values.
  TColor Selection = kKeep, SelectionTo = kKeep, SelectionText = kKeep;
  TColor Lines = kKeep, FixedLines = kKeep;
  // -1: not set.
  int SelectionStyle = ssDefault;
  // Hover and down gradients (from, to, mirror from, mirror to, border);
  // HasHover false leaves the control look's.
  bool HasHover = false;
  TColor Hover[5] = {kKeep, kKeep, kKeep, kKeep, kKeep};
  TColor Down[5] = {kKeep, kKeep, kKeep, kKeep, kKeep};
  // The grid's own hover colours set before the look's: 0 none, 1 the
  // Windows 7 set, 2 cleared.
  int GridHover = 0;
  TColor SortHeader[4] = {clNone, clNone, clNone, clNone};
};

const TGridStyleColors& GridStyleColors(TExGridStyle s);
