#pragma once
// Themed parts the controls draw (check box, radio button, push button,
// combo drop-down button, spin arrows, header section) in normal, hot,
// pressed and disabled states. With themes off, or where the theme has no
// look of its own, the classic look is drawn.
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
