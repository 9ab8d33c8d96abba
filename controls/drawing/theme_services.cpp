/*
 * Answers questions about the system's theming through a name probe, so a caller can pass its own
 * probe in place of DefaultSystemProbe. Names joined by '!' ask for a library's entry point, and
 * names joined by '#' ask for a value the platform reports. Version parses version texts, the two
 * library bindings load lazily, and GetOfficeTheme picks the office suite's stored theme, falling
 * back to the XP colour scheme.
 */
#include "controls/drawing/theme_services.h"

#include "platform/core/text.h"
#include "platform/gfx/themes.h"

namespace {

const std::string kOfficeKey = "HKCU\\Software\\Microsoft\\Office\\";

// The major and minor number of a "major.minor..." version text.
bool Version(const std::optional<std::string>& text, int& major, int& minor) {
  // With no answer the function fails and leaves major and minor untouched. For "6.1.7600" the dot
  // is at 1, so major reads "6" and minor reads the text between the first and second dots, "1".
  // "10" has no dot, so the whole text is the major and minor is 0.
  if (!text) return false;
  const size_t dot = text->find('.');
  major = StrToIntDef(text->substr(0, dot), -1);
  minor = dot == std::string::npos
              ? 0
              : StrToIntDef(text->substr(dot + 1, text->find('.', dot + 1) - dot - 1), 0);
  // A non-numeric major reads as -1 and so fails.
  return major >= 0;
}

}  // namespace

const char* const kThemeEntryPoints[kThemeEntryPointCount] = {"OpenThemeData",
                                                              "CloseThemeData",
                                                              "DrawThemeBackground",
                                                              "DrawThemeText",
                                                              "GetThemeBackgroundContentRect",
                                                              "GetThemeBackgroundExtent",
                                                              "GetThemeTextExtent",
                                                              "GetThemeTextMetrics",
                                                              "GetThemeBackgroundRegion",
                                                              "HitTestThemeBackground",
                                                              "DrawThemeEdge",
                                                              "DrawThemeIcon",
                                                              "IsThemePartDefined",
                                                              "IsThemeBackgroundPartiallyTransparent",
                                                              "GetThemeColor",
                                                              "GetThemeMetric",
                                                              "GetThemeString",
                                                              "GetThemeBool",
                                                              "GetThemeInt",
                                                              "GetThemeEnumValue",
                                                              "GetThemePosition",
                                                              "GetThemeFont",
                                                              "GetThemeRect",
                                                              "GetThemeMargins",
                                                              "GetThemeIntList",
                                                              "SetWindowTheme",
                                                              "GetThemeFilename",
                                                              "GetThemeSysColor",
                                                              "GetThemeSysColorBrush",
                                                              "GetThemeSysBool",
                                                              "GetThemeSysSize",
                                                              "GetThemeSysFont",
                                                              "GetThemeSysString",
                                                              "GetThemeSysInt",
                                                              "IsThemeActive",
                                                              "IsAppThemed",
                                                              "GetWindowTheme",
                                                              "EnableThemeDialogTexture",
                                                              "IsThemeDialogTextureEnabled",
                                                              "GetThemeAppProperties",
                                                              "SetThemeAppProperties",
                                                              "GetCurrentThemeName",
                                                              "GetThemeDocumentationProperty",
                                                              "DrawThemeParentBackground",
                                                              "EnableTheming"};

std::optional<std::string> DefaultSystemProbe(const std::string& name) { return ProbeSystem(name); }

bool InitThemeLibrary(TThemeLibraryBinding& binding, const TSystemProbe& probe) {
  if (binding.Loaded) return true;
  // Without the library itself nothing more is asked and Loaded stays false, so a later call
  // probes again.
  if (!probe(kThemeLibraryName)) return false;
  // A library without one of the entry points is not used at all: no
  // half-bound calls, and no stop at start.
  for (const char* entry : kThemeEntryPoints)
    if (!probe(std::string(kThemeLibraryName) + "!" + entry)) return false;
  binding.Loaded = true;
  return true;
}

void DoneThemeLibrary(TThemeLibraryBinding& binding) { binding.Loaded = false; }

namespace {
TThemeLibraryBinding LoadedBinding() {
  TThemeLibraryBinding b;
  // The result is not needed here, because the binding's Loaded already records it.
  InitThemeLibrary(b);
  return b;
}
}  // namespace

// Function-local statics: each binding is loaded once, on its first call. The two bindings are
// separate, so DoneThemeLibrary on one leaves the other loaded.
TThemeLibraryBinding& ExXPVS() {
  static TThemeLibraryBinding binding = LoadedBinding();
  return binding;
}

TThemeLibraryBinding& ATXPVS() {
  static TThemeLibraryBinding binding = LoadedBinding();
  return binding;
}

// The presence of that kernel entry point is the only test.
bool IsVistaOrLater(const TSystemProbe& probe) { return probe("KERNEL32.DLL!GetLocaleInfoEx").has_value(); }

std::string GetDefaultFontName(const TSystemProbe& probe) {
  return IsVistaOrLater(probe) ? "Segoe UI" : "Tahoma";
}

bool IsThemedComCtl(const TSystemProbe& probe) {
  int major = 0, minor = 0;
  // Only a major above 5 passes: "6.0" passes, while "5.82" fails, as does an unreadable version.
  return Version(probe("COMCTL32.DLL#version"), major, minor) && major > 5;
}

bool IsWinXPOrLater(const TSystemProbe& probe) {
  int major = 0, minor = 0;
  // Accepts 5.1 and later: "5.1" and "6.0" pass, "5.0" fails.
  return Version(probe("#version"), major, minor) && (major > 5 || (major == 5 && minor > 0));
}

int GetXPThemeScheme(const TSystemProbe& probe) {
  // Any missing piece answers 0: an older system, an absent entry point, no active visual style, a
  // common-controls major of 5 or less, or no scheme name.
  if (!IsWinXPOrLater(probe) || !probe("uxtheme.dll!IsThemeActive") ||
      !probe("uxtheme.dll!GetCurrentThemeName"))
    return 0;
  // The platform's themed-part service says whether a visual style is active.
  if (!ThemesEnabled() || !IsThemedComCtl(probe)) return 0;
  const auto scheme = probe("uxtheme.dll#ColorScheme");
  if (!scheme) return 0;
  // The substring tests run in this order and the first match wins. A name matching none of them
  // also gives 0.
  if (scheme->find("NormalColor") != std::string::npos) return 1;
  if (scheme->find("HomeStead") != std::string::npos) return 2;
  if (scheme->find("Metallic") != std::string::npos) return 3;
  return 0;
}

int GetOfficeVersion(const TSystemProbe& probe) {
  // The newer settings are checked first, so a system with both answers 2.
  if (probe(kOfficeKey + "14.0\\Common\\General")) return 2;
  if (probe(kOfficeKey + "12.0\\Common\\General")) return 1;
  return 0;
}

int ReadOfficeThemeValue(const std::string& version, const TSystemProbe& probe) {
  const auto v = probe(kOfficeKey + version + "\\Common\\Theme");
  int n = 0;
  // A value that is not an integer answers -1, just as a missing one does.
  return v && TryStrToInt(*v, n) ? n : -1;
}

TOfficeTheme GetOfficeTheme(const TSystemProbe& probe) {
  const int v14 = ReadOfficeThemeValue("14.0", probe);
  // The 14.0 value wins whenever it is present. Any number other than 1, 2 or 3, such as 0, maps
  // to ot2003Blue.
  if (v14 != -1) return v14 == 1 ? ot2010Blue : v14 == 2 ? ot2010Silver : v14 == 3 ? ot2010Black : ot2003Blue;
  const int v12 = ReadOfficeThemeValue("12.0", probe);
  if (v12 != -1) return v12 == 1 ? ot2007Blue : v12 == 2 ? ot2007Silver : v12 == 3 ? ot2007Black : ot2003Blue;
  // Without either suite value the XP scheme decides, and the 0 from any failed probe gives
  // ot2003Classic.
  switch (GetXPThemeScheme(probe)) {
    case 1:
      return ot2003Blue;
    case 2:
      return ot2003Olive;
    case 3:
      return ot2003Silver;
    default:
      return ot2003Classic;
  }
}
