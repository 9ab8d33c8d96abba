/*
 * Checks the theme and version probes, each of which asks a TSystemProbe for named facts and
 * treats a name without an answer as not present. Fake turns a map into such a probe, so a test
 * describes a system by the names it answers. Called without a probe, the functions give the
 * classic, unthemed answers tested first. GetOfficeTheme looks at the Office settings before it
 * falls back on the XP visual-style colour scheme.
 */
#include <gtest/gtest.h>

#include <map>

#include "controls/drawing/theme_services.h"
#include "platform/gfx/themes.h"

namespace {

using Answers = std::map<std::string, std::string>;

// The map is captured by value, so the probe outlives the Answers passed in; a name not in the map
// gives std::nullopt.
TSystemProbe Fake(const Answers& answers) {
  return [answers](const std::string& name) -> std::optional<std::string> {
    auto it = answers.find(name);
    if (it == answers.end()) return std::nullopt;
    return it->second;
  };
}

Answers FullThemeLibrary() {
  Answers a{{kThemeLibraryName, ""}};
  // Entry points are named as the library, "!", then the entry name; the values are empty because
  // only presence matters.
  for (const char* e : kThemeEntryPoints) a[std::string(kThemeLibraryName) + "!" + e] = "";
  return a;
}

// Prefix of the Office settings asked for; a version folder and the value's path follow it.
const std::string kOffice = "HKCU\\Software\\Microsoft\\Office\\";

TEST(ThemeServices, ThisPlatformAnswersClassic) {
  EXPECT_FALSE(ExXPVS().Loaded);
  EXPECT_FALSE(ATXPVS().Loaded);
  EXPECT_FALSE(IsVistaOrLater());
  EXPECT_EQ(GetDefaultFontName(), "Tahoma");
  EXPECT_FALSE(IsThemedComCtl());
  EXPECT_FALSE(IsWinXPOrLater());
  EXPECT_EQ(GetXPThemeScheme(), 0);
  EXPECT_EQ(GetOfficeVersion(), 0);
  EXPECT_EQ(GetOfficeTheme(), ot2003Classic);
}

TEST(ThemeServices, BindingNeedsTheLibraryAndEveryEntryPoint) {
  TThemeLibraryBinding b;
  EXPECT_TRUE(InitThemeLibrary(b, Fake(FullThemeLibrary())));
  EXPECT_TRUE(b.Loaded);
  // DoneThemeLibrary clears Loaded on a binding that was loaded.
  DoneThemeLibrary(b);
  EXPECT_FALSE(b.Loaded);

  // One entry point missing: the binding stays unavailable, nothing stops.
  Answers lacking = FullThemeLibrary();
  lacking.erase(std::string(kThemeLibraryName) + "!EnableTheming");
  EXPECT_FALSE(InitThemeLibrary(b, Fake(lacking)));
  EXPECT_FALSE(b.Loaded);
  // An empty probe, in which even the library is absent, also fails.
  EXPECT_FALSE(InitThemeLibrary(b, Fake({})));
  EXPECT_EQ(std::string(kThemeEntryPoints[0]), "OpenThemeData");
  EXPECT_EQ(std::string(kThemeEntryPoints[kThemeEntryPointCount - 1]), "EnableTheming");
}

TEST(ThemeServices, VersionProbes) {
  // A probe that answers for GetLocaleInfoEx selects "Segoe UI", where the default probe gave
  // "Tahoma".
  EXPECT_EQ(GetDefaultFontName(Fake({{"KERNEL32.DLL!GetLocaleInfoEx", ""}})), "Segoe UI");
  struct Case {
    const char* version;
    bool xp;
  } systems[] = {{"4.9", false}, {"5.0", false},       {"5.1", true},
                 {"6.0", true},  {"10.0.19045", true}, {"x", false}};
  // "10.0.19045" counts as later than 5.1, so versions compare as numbers rather than text, and an
  // unreadable "x" counts as not XP.
  for (const Case& c : systems) EXPECT_EQ(IsWinXPOrLater(Fake({{"#version", c.version}})), c.xp) << c.version;
  // comctl32 counts as themed from version 6 on.
  EXPECT_FALSE(IsThemedComCtl(Fake({{"COMCTL32.DLL#version", "5.82"}})));
  EXPECT_TRUE(IsThemedComCtl(Fake({{"COMCTL32.DLL#version", "6.10"}})));
  // One Office version folder under the prefix gives 1, and folders for 12.0 and 14.0 together
  // give 2.
  EXPECT_EQ(GetOfficeVersion(Fake({{kOffice + "12.0\\Common\\General", ""}})), 1);
  EXPECT_EQ(GetOfficeVersion(
                Fake({{kOffice + "12.0\\Common\\General", ""}, {kOffice + "14.0\\Common\\General", ""}})),
            2);
}

TEST(ThemeServices, OfficeThemeFromSettingsThenXPStyle) {
  SetThemesEnabled(true);
  const Answers xp = {{"#version", "5.1"},
                      {"COMCTL32.DLL#version", "6.0"},
                      {"uxtheme.dll!IsThemeActive", ""},
                      {"uxtheme.dll!GetCurrentThemeName", ""}};
  // Adds a colour scheme name to answers that describe XP with comctl32 6 and an active style;
  // NormalColor maps to blue, HomeStead to olive, Metallic to silver, and any other name to
  // classic.
  auto withXP = [&](const char* scheme) {
    Answers a = xp;
    a["uxtheme.dll#ColorScheme"] = scheme;
    return a;
  };
  // A 14.0 theme value of 1, 2 or 3 gives a 2010 theme and wins over 12.0, an unknown 14.0 value
  // such as 5 gives ot2003Blue without looking at 12.0, a 14.0 folder with no Theme value lets
  // 12.0 decide, and a 12.0 value of 0 gives ot2003Blue.
  struct Case {
    Answers answers;
    TOfficeTheme theme;
  } cases[] = {
      {{{kOffice + "14.0\\Common\\Theme", "2"}, {kOffice + "12.0\\Common\\Theme", "3"}}, ot2010Silver},
      {{{kOffice + "14.0\\Common\\Theme", "1"}}, ot2010Blue},
      {{{kOffice + "14.0\\Common\\Theme", "3"}}, ot2010Black},
      {{{kOffice + "14.0\\Common\\Theme", "5"}, {kOffice + "12.0\\Common\\Theme", "1"}}, ot2003Blue},
      {{{kOffice + "14.0\\Common\\General", ""}, {kOffice + "12.0\\Common\\Theme", "1"}}, ot2007Blue},
      {{{kOffice + "12.0\\Common\\Theme", "2"}}, ot2007Silver},
      {{{kOffice + "12.0\\Common\\Theme", "3"}}, ot2007Black},
      {{{kOffice + "12.0\\Common\\Theme", "0"}}, ot2003Blue},
      {withXP("NormalColor"), ot2003Blue},
      {withXP("HomeStead"), ot2003Olive},
      {withXP("Metallic"), ot2003Silver},
      {withXP("Royale"), ot2003Classic},
      {{}, ot2003Classic},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(GetOfficeTheme(Fake(cases[i].answers)), cases[i].theme) << "case " << i;

  // Without an active visual style the XP scheme is not asked.
  SetThemesEnabled(false);
  // With themes switched off the same XP answers give classic.
  EXPECT_EQ(GetOfficeTheme(Fake(withXP("NormalColor"))), ot2003Classic);
  SetThemesEnabled(true);
}

}  // namespace
