#pragma once
// Themed parts the controls draw (check box, radio button, push button,
// combo drop-down button, spin arrows, header section) in normal, hot,
// pressed and disabled states. With themes off, or where the theme has no
// look of its own, the classic look is drawn.
#include <optional>
#include <string>

#include "platform/gfx/graphics.h"

enum TThemedPart { thpCheckBox, thpRadioButton, thpPushButton, thpComboButton, thpSpinUp, thpSpinDown, thpHeaderSection };
enum TThemedState { thsNormal, thsHot, thsPressed, thsDisabled };
// Check marks of check boxes and radio buttons.
constexpr int kThemeUnchecked = 0, kThemeChecked = 1, kThemeMixed = 2;

bool ThemesEnabled();
void SetThemesEnabled(bool on);

// Draws the part into r: themed when themes are on, else classic.
void DrawThemedPart(TCanvas& canvas, TThemedPart part, TThemedState state, const TRect& r,
                    int check = kThemeUnchecked);
// The classic look only (the fallback).
void DrawClassicPart(TCanvas& canvas, TThemedPart part, TThemedState state, const TRect& r,
                     int check = kThemeUnchecked, bool flat = false);
// The natural size of a check box or radio button.
TSize ThemedPartSize(TThemedPart part);

// What the original window system answers to a probe by name: a library
// ("UXTHEME.DLL"), an entry point in one ("UXTHEME.DLL!OpenThemeData"), a
// file version ("COMCTL32.DLL#version"), the system version ("#version") or
// a settings value ("HKCU\Software\...\Theme"). None of them exists on this
// platform: the answer is always "absent", and callers take their classic,
// unthemed path.
std::optional<std::string> ProbeSystem(const std::string& name);
