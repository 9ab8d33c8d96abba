// The grid's looks: one setter writes a look's colour preset at once, and
// the fixed-cell gradients of ControlLook reach the colours painted.
#include "controls/grid/ex_string_grid.h"

void TExStringGrid::FixedGradientChanged(TControlLook::TFixedGradient which, TColor v) {
  using L = TControlLook;
  TColor* const target[L::fgCount] = {&SuiteGradientFrom,
                                      &SuiteGradientTo,
                                      &SuiteGradientMirrorFrom,
                                      &SuiteGradientMirrorTo,
                                      &SuiteGradientHoverFrom,
                                      &SuiteGradientHoverTo,
                                      &SuiteGradientHoverMirrorFrom,
                                      &SuiteGradientHoverMirrorTo,
                                      &SuiteGradientDownFrom,
                                      &SuiteGradientDownTo,
                                      &SuiteGradientDownMirrorFrom,
                                      &SuiteGradientDownMirrorTo};
  if (which < 0 || which >= L::fgCount) return;
  // A start or end colour passes on only a colour; a mirror colour also "none".
  const bool mirror = which == L::fgMirrorFrom || which == L::fgMirrorTo || which == L::fgHoverMirrorFrom ||
                      which == L::fgHoverMirrorTo || which == L::fgDownMirrorFrom ||
                      which == L::fgDownMirrorTo;
  if (v == clNone && !mirror) return;
  // The plain fixed-cell gradient is kept as RGB and repainted at once.
  const bool plain = which <= L::fgMirrorTo;
  *target[which] = plain && v != clNone ? ColorToRGB(v) : v;
  if (plain) Invalidate();
}

void TExStringGrid::SetLook(TGridLook Value) {
  if (Value == FLook) return;
  FLook = Value;
  if (Value != glCustom) {
    ControlLook.SetFixedGradientMirrorFrom(clNone);
    ControlLook.SetFixedGradientMirrorTo(clNone);
    ControlLook.SetFixedGradientFrom(clNone);
    ControlLook.SetFixedGradientTo(clNone);
    SuiteGradientFrom = SuiteGradientTo = SuiteGradientMirrorFrom = SuiteGradientMirrorTo = clNone;
    SortSettings.HeaderColor = clNone;
  }
  switch (Value) {
    case glVista:
      FStyle = tsWindowsVista;
      SetSelectionStyle(ssVista);
      break;
    case glWin7:
      FStyle = tsWindows7;
      SetSelectionStyle(ssWin7);
      break;
    case glOffice2007:
      FStyle = tsOffice2007Luna;
      SetSelectionStyle(ssOffice2007);
      break;
    case glCustom:
      break;
    default: {
      SetSelectionStyle(ssDefault);
      if (FLoading) break;
      const bool plain = Value == glStandard || Value == glSoft || Value == glClassic;
      if (plain) {
        SetFixedColor(clBtnFace);
        ControlLook.SetFixedGradientFrom(clBtnFace);
        ControlLook.SetFixedGradientTo(clNone);
      } else {
        ControlLook.SetFixedGradientFrom(clWhite);
        ControlLook.SetFixedGradientTo(clBtnFace);
      }
      SetGridFixedLineColor(clGray);
      ControlLook.SetFixedGradientMirrorFrom(clNone);
      ControlLook.SetFixedGradientMirrorTo(clNone);
      SuiteGradientMirrorFrom = SuiteGradientMirrorTo = clNone;
      SetGridLineColor(clSilver);
      if (plain || Value == glListView) {
        ActiveCellColor = clGray;
        ActiveCellColorTo = clNone;
        SetSelectionColor(clHighlight);
        SetSelectionTextColor(clHighlightText);
        SearchFooter().SetColor(clBtnFace);
        SearchFooter().SetColorTo(clBtnFace);
      } else {
        ActiveCellColor = 0xEACAB6;
        ActiveCellColorTo = clNone;
        SetSelectionColor(0xEACAB6);
        SelectionColorTo = clNone;
        SetSelectionTextColor(clBlack);
        SearchFooter().SetColor(SuiteGradientFrom);
        SearchFooter().SetColorTo(SuiteGradientTo);
        ControlLook.SetFixedGradientFrom(clWhite);
        ControlLook.SetFixedGradientTo(Value == glXP ? TColor(clBtnFace) : TColor(clSilver));
        ControlLook.SetFixedGradientHoverFrom(0xCFD0D1);
        ControlLook.SetFixedGradientHoverTo(0xBEC6C8);
        ControlLook.SetFixedGradientHoverMirrorFrom(0xBEC6C8);
        ControlLook.SetFixedGradientHoverMirrorTo(0xABBCBF);
        ControlLook.SetFixedGradientDownFrom(0x868788);
        ControlLook.SetFixedGradientDownTo(0x737C7E);
        ControlLook.SetFixedGradientDownMirrorFrom(0x737C7E);
        ControlLook.SetFixedGradientDownMirrorTo(0x627376);
      }
    }
  }
  SetScrollType(ssNormalScroll);
  BorderStyle = bsSingle;
  BorderColor = 0xB99D7F;
  Invalidate();
}

void TExStringGrid::LookToString(TGridLook Look, std::string& Text) {
  static const char* const names[] = {"glStandard", "glSoft",  "glClassic", "glSuite",     "glXP",
                                      "glListView", "glVista", "glWin7",    "glOffice2007"};
  if (Look != glCustom) Text = names[Look];
}

void TExStringGrid::LookToCaption(TGridLook Look, std::string& Text) {
  static const char* const captions[] = {"Standard", "Soft",          "Classic",   "Suite",     "Windows XP",
                                         "ListView", "Windows Vista", "Windows 7", "Office2007"};
  if (Look != glCustom) Text = captions[Look];
}
