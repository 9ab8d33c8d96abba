// Restyling a grid: looks, styles, themes and colour tones.
#include "controls/grid/looks/grid_styler.h"

#include "controls/drawing/color_routines.h"
#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/ex_string_grid.h"

void TGridStyler::FixedGradientChanged(TControlLook::TFixedGradient which, TColor v) {
  using L = TControlLook;
  // The four plain and mirror gradient values go through the grid's setters, which repaint; every
  // other value is written straight into FColors from the table below.
  switch (which) {
    // The plain gradient's start and end pass on only a colour, its mirrors
    // also "none"; both as RGB with a repaint.
    case L::fgFrom:
      if (v != clNone) G.SetSuiteGradientFrom(v);
      return;
    case L::fgTo:
      if (v != clNone) G.SetSuiteGradientTo(v);
      return;
    case L::fgMirrorFrom:
      G.SetSuiteGradientMirrorFrom(v);
      return;
    case L::fgMirrorTo:
      G.SetSuiteGradientMirrorTo(v);
      return;
    default:
      break;
  }
  // Hover and pressed colours are copied as they are, without a repaint.
  TColor* const target[L::fgCount] = {nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      &G.FColors.SuiteGradientHoverFrom,
                                      &G.FColors.SuiteGradientHoverTo,
                                      &G.FColors.SuiteGradientHoverMirrorFrom,
                                      &G.FColors.SuiteGradientHoverMirrorTo,
                                      &G.FColors.SuiteGradientHoverBorder,
                                      &G.FColors.SuiteGradientDownFrom,
                                      &G.FColors.SuiteGradientDownTo,
                                      &G.FColors.SuiteGradientDownMirrorFrom,
                                      &G.FColors.SuiteGradientDownMirrorTo,
                                      &G.FColors.SuiteGradientDownBorder};
  // The range check comes before the table is indexed.
  if (which < 0 || which >= L::fgCount) return;
  const bool mirror = which == L::fgHoverMirrorFrom || which == L::fgHoverMirrorTo ||
                      which == L::fgDownMirrorFrom || which == L::fgDownMirrorTo;
  // "None" is ignored for all but the four mirror slots: fgHoverFrom with clNone leaves
  // SuiteGradientHoverFrom, while fgHoverMirrorTo with clNone clears SuiteGradientHoverMirrorTo.
  if (v == clNone && !mirror) return;
  *target[which] = v;
}

void TGridStyler::SetLook(TGridLook Value) {
  // Setting the look it already has does nothing, so the preset below is not applied again.
  if (Value == G.FLook) return;
  G.FLook = Value;
  // For any look but glCustom the fixed and suite gradients and the sort header colour are cleared
  // before the preset, so a preset that sets only some of them does not keep the previous look's.
  if (Value != glCustom) {
    G.ControlLook.SetFixedGradientMirrorFrom(clNone);
    G.ControlLook.SetFixedGradientMirrorTo(clNone);
    G.ControlLook.SetFixedGradientFrom(clNone);
    G.ControlLook.SetFixedGradientTo(clNone);
    G.FColors.SuiteGradientFrom = G.FColors.SuiteGradientTo = G.FColors.SuiteGradientMirrorFrom =
        G.FColors.SuiteGradientMirrorTo = clNone;
    G.SortSettings.HeaderColor = clNone;
  }
  switch (Value) {
    case glVista:
      G.SetStyle(gsWindowsVista);
      G.FStyle = tsWindowsVista;
      break;
    case glWin7:
      G.SetStyle(gsWindows7);
      G.FStyle = tsWindows7;
      break;
    case glOffice2007:
      G.SetStyle(gsOffice2007Luna);
      G.FStyle = tsOffice2007Luna;
      break;
    case glCustom:
      break;
    default:
      PlainLookPreset(Value);
      break;
  }
  // Scroll type, border style and border colour are set for every look, glCustom included;
  // PaintNonClient draws that border colour.
  G.SetScrollType(ssNormalScroll);
  G.SetBorderStyle(bsSingle);
  G.FColors.BorderColor = 0xB99D7F;
  G.Invalidate();
}

void TGridStyler::PlainLookPreset(TGridLook Value) {
  G.SetEditorsComponentStyle(tsWindowsXP);
  G.SetSelectionStyle(ssDefault);
  // While the grid is loading, only the editors' style and the selection style are set, so the
  // colours being read are not overwritten.
  if (G.FLoading) return;
  const bool plain = Value == glStandard || Value == glSoft || Value == glClassic;
  // Standard, Soft and Classic get flat button-face fixed cells; the other looks start from a
  // white to button-face gradient, which Suite and XP replace again below.
  if (plain) {
    G.SetFixedColor(clBtnFace);
    G.ControlLook.SetFixedGradientFrom(clBtnFace);
    G.ControlLook.SetFixedGradientTo(clNone);
  } else {
    G.ControlLook.SetFixedGradientFrom(clWhite);
    G.ControlLook.SetFixedGradientTo(clBtnFace);
  }
  G.SetGridFixedLineColor(clGray);
  G.ControlLook.SetFixedGradientMirrorFrom(clNone);
  G.ControlLook.SetFixedGradientMirrorTo(clNone);
  G.FColors.SuiteGradientMirrorFrom = G.FColors.SuiteGradientMirrorTo = clNone;
  G.SetGridLineColor(clSilver);
  // The plain looks and ListView use the system highlight colours; Suite and XP get their own
  // selection, hover and pressed colours, with XP's fixed gradient ending in button face and
  // Suite's in silver.
  if (plain || Value == glListView) {
    G.FColors.ActiveCellColor = clGray;
    G.FColors.ActiveCellColorTo = clNone;
    G.SetSelectionColor(clHighlight);
    G.SetSelectionTextColor(clHighlightText);
    G.SearchFooter().SetColor(clBtnFace);
    G.SearchFooter().SetColorTo(clBtnFace);
  } else {
    G.FColors.ActiveCellColor = 0xEACAB6;
    G.FColors.ActiveCellColorTo = clNone;
    G.SetSelectionColor(0xEACAB6);
    G.FColors.SelectionColorTo = clNone;
    G.SetSelectionTextColor(clBlack);
    G.SearchFooter().SetColor(G.FColors.SuiteGradientFrom);
    G.SearchFooter().SetColorTo(G.FColors.SuiteGradientTo);
    G.ControlLook.SetFixedGradientFrom(clWhite);
    G.ControlLook.SetFixedGradientTo(Value == glXP ? TColor(clBtnFace) : TColor(clSilver));
    G.ControlLook.SetFixedGradientHoverFrom(0xCFD0D1);
    G.ControlLook.SetFixedGradientHoverTo(0xBEC6C8);
    G.ControlLook.SetFixedGradientHoverMirrorFrom(0xBEC6C8);
    G.ControlLook.SetFixedGradientHoverMirrorTo(0xABBCBF);
    G.ControlLook.SetFixedGradientDownFrom(0x868788);
    G.ControlLook.SetFixedGradientDownTo(0x737C7E);
    G.ControlLook.SetFixedGradientDownMirrorFrom(0x737C7E);
    G.ControlLook.SetFixedGradientDownMirrorTo(0x627376);
  }
}

void TGridStyler::LookToString(TGridLook Look, std::string& Text) {
  static const char* const names[] = {"glStandard", "glSoft",  "glClassic", "glSuite",     "glXP",
                                      "glListView", "glVista", "glWin7",    "glOffice2007"};
  // The name is taken by the look's enumeration value, so the list follows the enumeration order;
  // glCustom leaves Text as it was.
  if (Look != glCustom) Text = names[Look];
}

void TGridStyler::LookToCaption(TGridLook Look, std::string& Text) {
  static const char* const captions[] = {"Standard", "Soft",          "Classic",   "Suite",     "Windows XP",
                                         "ListView", "Windows Vista", "Windows 7", "Office2007"};
  // Same indexing as LookToString; glCustom leaves Text unchanged.
  if (Look != glCustom) Text = captions[Look];
}

void TGridStyler::SetStyle(TExGridStyle AStyle) {
  const TGridStyleColors& st = GridStyleColors(AStyle);
  // kKeep in a table entry keeps the grid's current value: a style whose From is kKeep leaves
  // SuiteGradientFrom as it is.
  auto keep = [](TColor v, TColor old) { return v == kKeep ? old : v; };
  // Selection and sort header colours and ControlLook are reset first, so a style starts from the
  // same base whatever came before it.
  G.SetSelectionColor(clHighlight);
  G.FColors.SelectionColorTo = clNone;
  G.SetSelectionTextColor(clHighlightText);
  G.SetSelectionStyle(ssDefault);
  G.SortSettings.HeaderColor = G.SortSettings.HeaderColorTo = G.SortSettings.HeaderMirrorColor =
      G.SortSettings.HeaderMirrorColorTo = clNone;
  G.ControlLook.Init();
  // The look is set before the colours are written, because its preset clears the suite gradients
  // and would undo the colours written here.
  if (st.SetsLook) G.SetLook(st.Look);
  G.FColors.SuiteGradientFrom = keep(st.From, G.FColors.SuiteGradientFrom);
  G.FColors.SuiteGradientTo = keep(st.To, G.FColors.SuiteGradientTo);
  G.FColors.SuiteGradientMirrorFrom = keep(st.MirrorFrom, G.FColors.SuiteGradientMirrorFrom);
  G.FColors.SuiteGradientMirrorTo = keep(st.MirrorTo, G.FColors.SuiteGradientMirrorTo);
  G.FColors.ActiveCellColor = keep(st.ActiveFrom, G.FColors.ActiveCellColor);
  G.FColors.ActiveCellColorTo = keep(st.ActiveTo, G.FColors.ActiveCellColorTo);
  // The selection colours are one group: kKeep in Selection leaves all three, and SelectionTo and
  // SelectionText are then not read.
  if (st.Selection != kKeep) {
    G.SetSelectionColor(st.Selection);
    G.FColors.SelectionColorTo = st.SelectionTo;
    G.SetSelectionTextColor(st.SelectionText);
  }
  if (st.Lines != kKeep) G.SetGridLineColor(st.Lines);
  if (st.FixedLines != kKeep) G.SetGridFixedLineColor(st.FixedLines);
  // A negative value keeps the ssDefault selection style set above.
  if (st.SelectionStyle >= 0) G.SetSelectionStyle(TGridSelectionStyle(st.SelectionStyle));
  // GridHover 1 gives a hover pair without mirror colours, 2 clears all four hover colours, and
  // any other value leaves them.
  if (st.GridHover == 1) {
    G.FColors.SuiteGradientHoverFrom = 0xFDF8F3;
    G.FColors.SuiteGradientHoverTo = 0xF9F3EF;
    G.FColors.SuiteGradientHoverMirrorFrom = G.FColors.SuiteGradientHoverMirrorTo = clNone;
  } else if (st.GridHover == 2) {
    G.FColors.SuiteGradientHoverFrom = G.FColors.SuiteGradientHoverTo = clNone;
    G.FColors.SuiteGradientHoverMirrorFrom = G.FColors.SuiteGradientHoverMirrorTo = clNone;
  }
  if (st.HasHover) {
    using L = TControlLook;
    // The five hover and five pressed entries are counted from fgHoverFrom and fgDownFrom, so the
    // style table's arrays follow the enumeration's order from those two.
    for (int i = 0; i < 5; ++i) {
      G.ControlLook.SetFixedGradient(L::TFixedGradient(L::fgHoverFrom + i), st.Hover[i]);
      G.ControlLook.SetFixedGradient(L::TFixedGradient(L::fgDownFrom + i), st.Down[i]);
    }
  }
  // The sort header colours are always written from the table, also for styles that leave other
  // colours alone.
  G.SortSettings.HeaderColor = st.SortHeader[0];
  G.SortSettings.HeaderColorTo = st.SortHeader[1];
  G.SortSettings.HeaderMirrorColor = st.SortHeader[2];
  G.SortSettings.HeaderMirrorColorTo = st.SortHeader[3];
  // Every style but gsCustom and gsTerminal gives the search footer the suite gradient's start and
  // the mirror's end.
  if (AStyle != gsCustom && AStyle != gsTerminal) {
    G.SearchFooter().SetColor(G.FColors.SuiteGradientFrom);
    G.SearchFooter().SetColorTo(G.FColors.SuiteGradientMirrorTo);
  }
  G.Invalidate();
}

void TGridStyler::SetComponentStyle(TSuiteStyle AStyle) {
  G.FStyle = AStyle;
  // The suite style is cast to a grid style, so both enumerations are read by the same values.
  G.SetStyle(TExGridStyle(AStyle));
  G.SetEditorsComponentStyle(AStyle);
  // The metro scroll bar stays only with tsCustom; every other style brings back the normal one.
  if (AStyle != tsCustom && G.ScrollType() == ssMetro) G.SetScrollType(ssNormalScroll);
}

void TGridStyler::SetTheme(TXPColorScheme Scheme) {
  // The defaults are xpNone's colours; the schemes below change only what they differ in.
  TColor from = 0xFFFFFF, to = clBtnFace, mFrom = clNone, mTo = clNone, footFrom = 0xFFFFFF,
         footTo = 0xFFD9B3;
  switch (Scheme) {
    case xpBlue:
      from = 0xFCE1CB;
      to = 0xE0A57D;
      break;
    case xpGreen:
      from = 0xCFF0EA;
      to = 0x8CC0B1;
      break;
    case xpGray:
      from = 0xECE2E1;
      to = 0xB39698;
      break;
    case vistaAero:
      from = to = 0xFFFFFF;
      mFrom = 0xFAF8F7;
      mTo = 0xF4F2F1;
      footFrom = 0xECE2E1;
      footTo = 0xB39698;
      break;
    case xpNone:
      break;
  }
  // Blue, green and gray give the search footer the same pair as the gradient, while vistaAero
  // keeps the footer pair it set above: xpGreen gives both the 0xCFF0EA to 0x8CC0B1 pair.
  if (Scheme == xpBlue || Scheme == xpGreen || Scheme == xpGray) {
    footFrom = from;
    footTo = to;
  }
  G.FColors.SuiteGradientFrom = from;
  G.FColors.SuiteGradientTo = to;
  G.FColors.SuiteGradientMirrorFrom = mFrom;
  G.FColors.SuiteGradientMirrorTo = mTo;
  if (Scheme == xpNone) {
    G.FColors.ActiveCellColor = 0xFFFFFF;
    G.FColors.ActiveCellColorTo = 0xFFD9B3;
  } else {
    G.FColors.ActiveCellColor = 0x94E6FB;
    G.FColors.ActiveCellColorTo = 0x1595EE;
  }
  // The look keeps the pair; the grid's colours are already set.
  auto onGradient = std::move(G.ControlLook.OnFixedGradient);
  // xpNone clears the fixed gradient pair.
  G.ControlLook.SetFixedGradientFrom(Scheme == xpNone ? TColor(clNone) : from);
  G.ControlLook.SetFixedGradientTo(Scheme == xpNone ? TColor(clNone) : to);
  G.ControlLook.OnFixedGradient = std::move(onGradient);
  G.SearchFooter().SetColor(footFrom);
  G.SearchFooter().SetColorTo(footTo);
}

void TGridStyler::AdaptToOfficeTheme() {
  const TOfficeTheme theme = GetOfficeTheme();
  // Nothing is done while the theme stays the same, so repeated calls do not restyle the grid
  // again.
  if (theme == FOldOfficeTheme) return;
  static const TSuiteStyle styles[] = {
      tsOffice2003Blue,   tsOffice2003Silver,   tsOffice2003Olive, tsOffice2003Classic, tsOffice2007Luna,
      tsOffice2007Silver, tsOffice2007Obsidian, tsOffice2010Blue,  tsOffice2010Silver,  tsOffice2010Black};
  // The style table is indexed by the theme's value, so it follows the enumeration's order;
  // otUnknown restyles nothing but is still kept as the last theme.
  if (theme != otUnknown) G.SetComponentStyle(styles[theme]);
  FOldOfficeTheme = theme;
}

void TGridStyler::SetColorTones(const TColorTones& ATones) {
  G.FTones = ATones;
  // The look is set first because its preset would replace the colours set after it; the flag is
  // written to FFlat directly.
  G.SetLook(glClassic);
  G.FFlat = true;
  G.SetScrollType(ssMetro);
  G.SetFixedColor(ATones.Foreground.BrushColor);
  G.FixedFont.SetColor(ATones.Foreground.TextColor);
  G.FixedFont.SetName(GetDefaultFontName());
  G.Font.SetName(GetDefaultFontName());
  G.SetColor(ATones.Background.BrushColor);
  G.Font.SetColor(ATones.Background.TextColor);
  G.SetSelectionColor(ATones.Selected.BrushColor);
  G.SetSelectionTextColor(ATones.Selected.TextColor);
  G.FColors.SelectionColorTo = clNone;
  G.SetGridLineColor(0xE6E6E6);
  // Fixed lines take the fixed cells' brush colour scaled by -20 percent.
  G.SetGridFixedLineColor(ScaleColorPercent(ATones.Foreground.BrushColor, -20));
  G.SetBorderStyle(bsNone);
  G.ControlLook.SetControlStyle(csGlyph);
  // One bitmap is used for all four glyphs; a resource that fails to load leaves that glyph as it
  // was.
  TBitmap b;
  if (b.LoadFromResourceName("METROCHECKON")) G.ControlLook.SetCheckedGlyph(b);
  if (b.LoadFromResourceName("METROCHECKOFF")) G.ControlLook.SetUnCheckedGlyph(b);
  if (b.LoadFromResourceName("METRORADIOON")) G.ControlLook.SetRadioOnGlyph(b);
  if (b.LoadFromResourceName("METRORADIOOFF")) G.ControlLook.SetRadioOffGlyph(b);
  G.ControlLook.SetFlatButton(true);
  // The combo box and the special editors are restyled only when the grid has them.
  if (TGridCombo* cb = G.Combobox()) {
    cb->SetFlat(true);
    cb->SetBorderColor(G.Color());
  }
  if (TSpecialEditors* editors = G.SpecialEditors()) editors->SetColorTones(ATones);
  G.SearchFooter().SetColor(ATones.Foreground.BrushColor);
  G.SearchFooter().SetColorTo(ATones.Foreground.BrushColor);
  G.CellNode().SetNodeType(cnFlat);
  G.Invalidate();
}
