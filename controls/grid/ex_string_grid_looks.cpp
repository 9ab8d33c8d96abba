// The grid's looks: one setter writes a look's colour preset at once, the
// predefined styles, schemes and colour tones restyle the whole grid, and the
// fixed-cell gradients of ControlLook reach the colours painted.
#include "controls/drawing/color_routines.h"
#include "controls/grid/ex_string_grid.h"

void TExStringGrid::FixedGradientChanged(TControlLook::TFixedGradient which, TColor v) {
  using L = TControlLook;
  switch (which) {
    // The plain gradient's start and end pass on only a colour, its mirrors
    // also "none"; both as RGB with a repaint.
    case L::fgFrom: if (v != clNone) SetSuiteGradientFrom(v); return;
    case L::fgTo: if (v != clNone) SetSuiteGradientTo(v); return;
    case L::fgMirrorFrom: SetSuiteGradientMirrorFrom(v); return;
    case L::fgMirrorTo: SetSuiteGradientMirrorTo(v); return;
    default: break;
  }
  // Hover and pressed colours are copied as they are, without a repaint.
  TColor* const target[L::fgCount] = {nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      &FColors.SuiteGradientHoverFrom,
                                      &FColors.SuiteGradientHoverTo,
                                      &FColors.SuiteGradientHoverMirrorFrom,
                                      &FColors.SuiteGradientHoverMirrorTo,
                                      &FColors.SuiteGradientHoverBorder,
                                      &FColors.SuiteGradientDownFrom,
                                      &FColors.SuiteGradientDownTo,
                                      &FColors.SuiteGradientDownMirrorFrom,
                                      &FColors.SuiteGradientDownMirrorTo,
                                      &FColors.SuiteGradientDownBorder};
  if (which < 0 || which >= L::fgCount) return;
  const bool mirror = which == L::fgHoverMirrorFrom || which == L::fgHoverMirrorTo ||
                      which == L::fgDownMirrorFrom || which == L::fgDownMirrorTo;
  if (v == clNone && !mirror) return;
  *target[which] = v;
}

void TExStringGrid::SetLook(TGridLook Value) {
  if (Value == FLook) return;
  FLook = Value;
  if (Value != glCustom) {
    ControlLook.SetFixedGradientMirrorFrom(clNone);
    ControlLook.SetFixedGradientMirrorTo(clNone);
    ControlLook.SetFixedGradientFrom(clNone);
    ControlLook.SetFixedGradientTo(clNone);
    FColors.SuiteGradientFrom = FColors.SuiteGradientTo = FColors.SuiteGradientMirrorFrom =
        FColors.SuiteGradientMirrorTo = clNone;
    SortSettings.HeaderColor = clNone;
  }
  switch (Value) {
    case glVista:
      SetStyle(gsWindowsVista);
      FStyle = tsWindowsVista;
      break;
    case glWin7:
      SetStyle(gsWindows7);
      FStyle = tsWindows7;
      break;
    case glOffice2007:
      SetStyle(gsOffice2007Luna);
      FStyle = tsOffice2007Luna;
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
      FColors.SuiteGradientMirrorFrom = FColors.SuiteGradientMirrorTo = clNone;
      SetGridLineColor(clSilver);
      if (plain || Value == glListView) {
        FColors.ActiveCellColor = clGray;
        FColors.ActiveCellColorTo = clNone;
        SetSelectionColor(clHighlight);
        SetSelectionTextColor(clHighlightText);
        SearchFooter().SetColor(clBtnFace);
        SearchFooter().SetColorTo(clBtnFace);
      } else {
        FColors.ActiveCellColor = 0xEACAB6;
        FColors.ActiveCellColorTo = clNone;
        SetSelectionColor(0xEACAB6);
        FColors.SelectionColorTo = clNone;
        SetSelectionTextColor(clBlack);
        SearchFooter().SetColor(FColors.SuiteGradientFrom);
        SearchFooter().SetColorTo(FColors.SuiteGradientTo);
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
  FColors.BorderColor = 0xB99D7F;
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

void TExStringGrid::SetStyle(TExGridStyle AStyle) {
  const TGridStyleColors& st = GridStyleColors(AStyle);
  auto keep = [](TColor v, TColor old) { return v == kKeep ? old : v; };
  SetSelectionColor(clHighlight);
  FColors.SelectionColorTo = clNone;
  SetSelectionTextColor(clHighlightText);
  SetSelectionStyle(ssDefault);
  SortSettings.HeaderColor = SortSettings.HeaderColorTo = SortSettings.HeaderMirrorColor =
      SortSettings.HeaderMirrorColorTo = clNone;
  ControlLook.Init();
  if (st.SetsLook) SetLook(st.Look);
  FColors.SuiteGradientFrom = keep(st.From, FColors.SuiteGradientFrom);
  FColors.SuiteGradientTo = keep(st.To, FColors.SuiteGradientTo);
  FColors.SuiteGradientMirrorFrom = keep(st.MirrorFrom, FColors.SuiteGradientMirrorFrom);
  FColors.SuiteGradientMirrorTo = keep(st.MirrorTo, FColors.SuiteGradientMirrorTo);
  FColors.ActiveCellColor = keep(st.ActiveFrom, FColors.ActiveCellColor);
  FColors.ActiveCellColorTo = keep(st.ActiveTo, FColors.ActiveCellColorTo);
  if (st.Selection != kKeep) {
    SetSelectionColor(st.Selection);
    FColors.SelectionColorTo = st.SelectionTo;
    SetSelectionTextColor(st.SelectionText);
  }
  if (st.Lines != kKeep) SetGridLineColor(st.Lines);
  if (st.FixedLines != kKeep) SetGridFixedLineColor(st.FixedLines);
  if (st.SelectionStyle >= 0) SetSelectionStyle(TGridSelectionStyle(st.SelectionStyle));
  if (st.GridHover == 1) {
    FColors.SuiteGradientHoverFrom = 0xFDF8F3;
    FColors.SuiteGradientHoverTo = 0xF9F3EF;
    FColors.SuiteGradientHoverMirrorFrom = FColors.SuiteGradientHoverMirrorTo = clNone;
  } else if (st.GridHover == 2) {
    FColors.SuiteGradientHoverFrom = FColors.SuiteGradientHoverTo = clNone;
    FColors.SuiteGradientHoverMirrorFrom = FColors.SuiteGradientHoverMirrorTo = clNone;
  }
  if (st.HasHover) {
    using L = TControlLook;
    for (int i = 0; i < 5; ++i) {
      ControlLook.SetFixedGradient(L::TFixedGradient(L::fgHoverFrom + i), st.Hover[i]);
      ControlLook.SetFixedGradient(L::TFixedGradient(L::fgDownFrom + i), st.Down[i]);
    }
  }
  SortSettings.HeaderColor = st.SortHeader[0];
  SortSettings.HeaderColorTo = st.SortHeader[1];
  SortSettings.HeaderMirrorColor = st.SortHeader[2];
  SortSettings.HeaderMirrorColorTo = st.SortHeader[3];
  if (AStyle != gsCustom && AStyle != gsTerminal) {
    SearchFooter().SetColor(FColors.SuiteGradientFrom);
    SearchFooter().SetColorTo(FColors.SuiteGradientMirrorTo);
  }
  Invalidate();
}

void TExStringGrid::SetComponentStyle(TSuiteStyle AStyle) {
  FStyle = AStyle;
  SetStyle(TExGridStyle(AStyle));
  if (AStyle != tsCustom && ScrollType() == ssMetro) SetScrollType(ssNormalScroll);
}

void TExStringGrid::SetTheme(TXPColorScheme Scheme) {
  TColor from = 0xFFFFFF, to = clBtnFace, mFrom = clNone, mTo = clNone, footFrom = 0xFFFFFF, footTo = 0xFFD9B3;
  switch (Scheme) {
    case xpBlue: from = 0xFCE1CB; to = 0xE0A57D; break;
    case xpGreen: from = 0xCFF0EA; to = 0x8CC0B1; break;
    case xpGray: from = 0xECE2E1; to = 0xB39698; break;
    case vistaAero:
      from = to = 0xFFFFFF;
      mFrom = 0xFAF8F7;
      mTo = 0xF4F2F1;
      footFrom = 0xECE2E1;
      footTo = 0xB39698;
      break;
    case xpNone: break;
  }
  if (Scheme == xpBlue || Scheme == xpGreen || Scheme == xpGray) {
    footFrom = from;
    footTo = to;
  }
  FColors.SuiteGradientFrom = from;
  FColors.SuiteGradientTo = to;
  FColors.SuiteGradientMirrorFrom = mFrom;
  FColors.SuiteGradientMirrorTo = mTo;
  if (Scheme == xpNone) {
    FColors.ActiveCellColor = 0xFFFFFF;
    FColors.ActiveCellColorTo = 0xFFD9B3;
  } else {
    FColors.ActiveCellColor = 0x94E6FB;
    FColors.ActiveCellColorTo = 0x1595EE;
  }
  // The look keeps the pair; the grid's colours are already set.
  auto onGradient = std::move(ControlLook.OnFixedGradient);
  ControlLook.SetFixedGradientFrom(Scheme == xpNone ? TColor(clNone) : from);
  ControlLook.SetFixedGradientTo(Scheme == xpNone ? TColor(clNone) : to);
  ControlLook.OnFixedGradient = std::move(onGradient);
  SearchFooter().SetColor(footFrom);
  SearchFooter().SetColorTo(footTo);
}

void TExStringGrid::AdaptToOfficeTheme() {
  const TOfficeTheme theme = GetOfficeTheme();
  if (theme == FOldOfficeTheme) return;
  static const TSuiteStyle styles[] = {tsOffice2003Blue,     tsOffice2003Silver, tsOffice2003Olive,
                                       tsOffice2003Classic,  tsOffice2007Luna,   tsOffice2007Silver,
                                       tsOffice2007Obsidian, tsOffice2010Blue,   tsOffice2010Silver,
                                       tsOffice2010Black};
  if (theme != otUnknown) SetComponentStyle(styles[theme]);
  FOldOfficeTheme = theme;
}

void TExStringGrid::SetColorTones(const TColorTones& ATones) {
  FTones = ATones;
  SetLook(glClassic);
  FFlat = true;
  SetScrollType(ssMetro);
  SetFixedColor(ATones.Foreground.BrushColor);
  FixedFont.SetColor(ATones.Foreground.TextColor);
  FixedFont.SetName(GetDefaultFontName());
  Font.SetName(GetDefaultFontName());
  SetColor(ATones.Background.BrushColor);
  Font.SetColor(ATones.Background.TextColor);
  SetSelectionColor(ATones.Selected.BrushColor);
  SetSelectionTextColor(ATones.Selected.TextColor);
  FColors.SelectionColorTo = clNone;
  SetGridLineColor(0xE6E6E6);
  SetGridFixedLineColor(ScaleColorPercent(ATones.Foreground.BrushColor, -20));
  BorderStyle = bsNone;
  ControlLook.SetControlStyle(csGlyph);
  TBitmap b;
  if (b.LoadFromResourceName("METROCHECKON")) ControlLook.SetCheckedGlyph(b);
  if (b.LoadFromResourceName("METROCHECKOFF")) ControlLook.SetUnCheckedGlyph(b);
  if (b.LoadFromResourceName("METRORADIOON")) ControlLook.SetRadioOnGlyph(b);
  if (b.LoadFromResourceName("METRORADIOOFF")) ControlLook.SetRadioOffGlyph(b);
  ControlLook.SetFlatButton(true);
  SearchFooter().SetColor(ATones.Foreground.BrushColor);
  SearchFooter().SetColorTo(ATones.Foreground.BrushColor);
  CellNode().SetNodeType(cnFlat);
  Invalidate();
}
