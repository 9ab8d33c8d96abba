#pragma once
// Styles and themes shared by the grid and the editor controls: the suite
// style and office theme enumerations, the colour-tone records, the two
// style interfaces, the bindings of the visual-styles library and the probes
// of the system and of the office suite's colour theme. Probes ask the
// platform by name (ProbeSystem); what it lacks reads as "not themed".
#include <functional>
#include <optional>
#include <string>

#include "platform/gfx/color.h"

enum TSuiteStyle {
  tsOffice2003Blue,
  tsOffice2003Silver,
  tsOffice2003Olive,
  tsOffice2003Classic,
  tsOffice2007Luna,
  tsOffice2007Obsidian,
  tsWindowsXP,
  tsWhidbey,
  tsCustom,
  tsOffice2007Silver,
  tsWindowsVista,
  tsWindows7,
  tsTerminal,
  tsOffice2010Blue,
  tsOffice2010Silver,
  tsOffice2010Black
};

enum TOfficeTheme {
  ot2003Blue,
  ot2003Silver,
  ot2003Olive,
  ot2003Classic,
  ot2007Blue,
  ot2007Silver,
  ot2007Black,
  ot2010Blue,
  ot2010Silver,
  ot2010Black,
  otUnknown
};

struct TColorTone {
  TColor BrushColor = clNone;
  TColor BorderColor = clNone;
  TColor TextColor = clNone;
  friend bool operator==(const TColorTone&, const TColorTone&) = default;
};

struct TColorTones {
  TColorTone Background, Foreground, Selected, Hover, Disabled;
  friend bool operator==(const TColorTones&, const TColorTones&) = default;
};

// A control that takes a suite style from its host.
class ISuiteStyle {
 public:
  virtual ~ISuiteStyle() = default;
  virtual void SetComponentStyle(TSuiteStyle AStyle) = 0;
};

// A control that takes colour tones from its host.
class ISuiteTones {
 public:
  virtual ~ISuiteTones() = default;
  virtual void SetColorTones(const TColorTones& ATones) = 0;
};

// A probe by name, answering a value or nothing (absent).
using TSystemProbe = std::function<std::optional<std::string>(const std::string& name)>;
// The platform's answer (platform/gfx/themes.h).
std::optional<std::string> DefaultSystemProbe(const std::string& name);

// The visual-styles library's entry points, resolved by name in this order.
constexpr int kThemeEntryPointCount = 45;
extern const char* const kThemeEntryPoints[kThemeEntryPointCount];
constexpr const char* kThemeLibraryName = "UXTHEME.DLL";

// A binding of the visual-styles library. It is loaded only when the library
// and every entry point are there; otherwise themed drawing is unavailable
// and the controls draw classic.
struct TThemeLibraryBinding {
  bool Loaded = false;
};

// Loads the binding unless loaded; answers Loaded.
bool InitThemeLibrary(TThemeLibraryBinding& binding, const TSystemProbe& probe = DefaultSystemProbe);
void DoneThemeLibrary(TThemeLibraryBinding& binding);
// The grid's and cell controls' binding, and the drop-down editors' one; each
// is loaded on first use.
TThemeLibraryBinding& ExXPVS();
TThemeLibraryBinding& ATXPVS();

// System probes.
bool IsVistaOrLater(const TSystemProbe& probe = DefaultSystemProbe);
// "Segoe UI" from Vista on, otherwise "Tahoma".
std::string GetDefaultFontName(const TSystemProbe& probe = DefaultSystemProbe);
bool IsThemedComCtl(const TSystemProbe& probe = DefaultSystemProbe);
bool IsWinXPOrLater(const TSystemProbe& probe = DefaultSystemProbe);
// 0 none, 1 "NormalColor", 2 "HomeStead", 3 "Metallic".
int GetXPThemeScheme(const TSystemProbe& probe = DefaultSystemProbe);
// 2 with the office 14.0 settings, 1 with 12.0, else 0.
int GetOfficeVersion(const TSystemProbe& probe = DefaultSystemProbe);
// The "Theme" value under the version's key ("14.0", "12.0"); -1 when missing.
int ReadOfficeThemeValue(const std::string& version, const TSystemProbe& probe = DefaultSystemProbe);
// The office suite's colour theme, else the one that matches the XP style.
TOfficeTheme GetOfficeTheme(const TSystemProbe& probe = DefaultSystemProbe);
