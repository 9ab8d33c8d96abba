#pragma once
// The component style a host control passes on to the controls it holds
// (each maps it to its own colour presets; tsCustom keeps the colours), and
// the colour tones a host may give instead.
#include "platform/gfx/color.h"

enum TSuiteStyle {
  tsOffice2003Blue, tsOffice2003Silver, tsOffice2003Olive, tsOffice2003Classic, tsOffice2007Luna,
  tsOffice2007Obsidian, tsWindowsXP, tsWhidbey, tsCustom, tsOffice2007Silver, tsWindowsVista, tsWindows7,
  tsTerminal, tsOffice2010Blue, tsOffice2010Silver, tsOffice2010Black
};

struct TColorTone {
  TColor BrushColor = clNone;
  TColor BorderColor = clNone;
  TColor TextColor = clNone;
};

struct TColorTones {
  TColorTone Background, Foreground, Selected, Hover, Disabled;
};
