// The colour presets of the drop-down editors per component style.
#include <array>

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/ex_custom_dropdown.h"
#include "controls/editors/item_selector.h"

namespace {

// A marker for the border slot of kFormLooks: where it appears, SetComponentStyle leaves
// DropDownBorderColor as it is. It is only compared, never drawn.
constexpr TColor kUnchanged = TColor(0x2FFFFFFF);

// The form's fill and gradient end and its border, followed by the colours shared by the header
// and the footer: fill, gradient end, font and border.
struct FormLook {
  TColor dropDownColor, gradientEnd, borderColor, headerColor, headerColorTo, headerFont, headerBorder;
};

// The button face in its normal state; a border of clNone is passed on as it stands.
struct ButtonFace {
  TColor color, colorTo, border;
};

// The face of a button when hot, pressed, disabled and checked, each with a gradient end and, for
// hot, pressed and checked, a border. Several styles share one set.
struct ButtonStates {
  TColor hot, hotTo, borderHot, down, downTo, borderDown, disabled, disabledTo, checked, checkedTo, borderChecked;
};

// Indexed by TSuiteStyle; tsCustom's row is never used.
const std::array<FormLook, 16> kFormLooks = {{
    {RGB(255, 255, 255), clNone, kUnchanged, RGB(203, 225, 252), RGB(125, 165, 224), RGB(0, 0, 0), RGB(0, 0, 0)},
    {RGB(255, 255, 255), clNone, kUnchanged, RGB(225, 226, 236), RGB(152, 150, 179), RGB(0, 0, 0), RGB(124, 124, 148)},
    {RGB(255, 255, 255), clNone, clNone, RGB(234, 240, 207), RGB(177, 192, 140), RGB(0, 0, 0), RGB(96, 128, 88)},
    {RGB(242, 242, 242), RGB(242, 242, 242), clNone, RGB(128, 128, 128), RGB(128, 128, 128), RGB(255, 255, 255),
     RGB(128, 128, 128)},
    {RGB(218, 229, 243), RGB(208, 222, 240), clNone, RGB(227, 239, 255), RGB(175, 210, 255), RGB(8, 55, 114),
     RGB(175, 210, 255)},
    {RGB(255, 255, 255), clNone, clNone, RGB(240, 241, 242), RGB(189, 194, 201), RGB(55, 60, 67), RGB(76, 83, 92)},
    {RGB(255, 255, 255), clNone, kUnchanged, RGB(255, 255, 255), clBtnFace, RGB(0, 0, 0), RGB(128, 128, 128)},
    {RGB(250, 249, 245), RGB(250, 249, 245), clNone, RGB(239, 238, 235), RGB(152, 152, 126), RGB(255, 255, 255),
     RGB(0, 45, 150)},
    {},
    {RGB(241, 244, 248), RGB(227, 232, 240), clNone, RGB(246, 247, 248), RGB(219, 224, 232), RGB(21, 66, 139),
     RGB(111, 112, 116)},
    {RGB(255, 255, 255), RGB(255, 255, 255), RGB(151, 151, 151), RGB(249, 253, 255), RGB(240, 250, 255),
     RGB(0, 0, 0), RGB(218, 242, 252)},
    {RGB(255, 255, 255), RGB(255, 255, 255), RGB(151, 151, 151), RGB(250, 251, 253), RGB(235, 243, 253),
     RGB(0, 0, 0), RGB(184, 214, 251)},
    {RGB(255, 255, 255), RGB(255, 255, 255), RGB(128, 128, 128), clBtnFace, clBtnFace, RGB(0, 0, 0), clNone},
    {RGB(255, 255, 255), RGB(237, 239, 241), RGB(236, 237, 237), RGB(239, 246, 253), RGB(199, 218, 240),
     RGB(30, 57, 91), RGB(159, 178, 199)},
    {RGB(255, 255, 255), RGB(237, 239, 241), RGB(236, 237, 237), RGB(255, 255, 255), RGB(224, 229, 237),
     RGB(30, 57, 91), RGB(200, 205, 210)},
    {RGB(255, 255, 255), RGB(237, 239, 241), RGB(236, 237, 237), RGB(191, 191, 191), RGB(145, 145, 145),
     RGB(214, 215, 215), RGB(109, 109, 109)},
}};

// Indexed like kFormLooks, with the all-default row at the same position.
const std::array<ButtonFace, 16> kButtonFaces = {{
    {RGB(203, 225, 252), RGB(125, 165, 224), clNone},
    {RGB(225, 226, 236), RGB(152, 150, 179), clNone},
    {RGB(234, 240, 207), RGB(177, 192, 140), clNone},
    {RGB(255, 255, 255), RGB(213, 209, 201), clNone},
    {RGB(227, 239, 255), RGB(196, 221, 255), clNone},
    {RGB(240, 241, 242), RGB(189, 194, 201), clNone},
    {RGB(255, 255, 255), clBtnFace, clNone},
    {RGB(255, 255, 255), RGB(240, 237, 223), clNone},
    {},
    {RGB(248, 248, 249), RGB(223, 226, 228), clNone},
    {RGB(249, 253, 255), RGB(240, 250, 255), RGB(218, 242, 252)},
    {RGB(250, 251, 253), RGB(235, 243, 253), RGB(184, 214, 251)},
    {clBtnFace, clBtnFace, clNone},
    {RGB(239, 246, 253), RGB(199, 218, 240), RGB(159, 178, 199)},
    {RGB(255, 255, 255), RGB(224, 229, 237), RGB(200, 205, 210)},
    {RGB(191, 191, 191), RGB(145, 145, 145), RGB(214, 215, 215)},
}};

// The set used for every style that StatesOf does not name.
const ButtonStates kOfficeStates = {RGB(255, 253, 235), RGB(255, 236, 172), RGB(219, 206, 153), RGB(255, 217, 170),
                                    RGB(255, 187, 110), RGB(254, 174, 66),  RGB(242, 242, 242), RGB(182, 182, 182),
                                    RGB(241, 175, 118), RGB(243, 144, 65),  RGB(123, 102, 69)};
const ButtonStates kClassicStates = {RGB(182, 189, 210), RGB(182, 189, 210), RGB(128, 128, 128), RGB(133, 146, 181),
                                     RGB(133, 146, 181), RGB(128, 128, 128), RGB(212, 213, 216), RGB(212, 213, 216),
                                     RGB(212, 213, 216), RGB(212, 213, 216), RGB(128, 128, 128)};
const ButtonStates kXPStates = {RGB(198, 211, 239), RGB(198, 211, 239), clHighlight,       clInactiveCaption,
                                clInactiveCaption,  clHighlight,        RGB(182, 182, 182), RGB(182, 182, 182),
                                RGB(220, 216, 185), RGB(220, 216, 185), RGB(0, 0, 0)};
// The checked border of this style is stored as no plain colour; its pressed
// border colour stands in for it.
const ButtonStates kVistaStates = {RGB(240, 249, 254), RGB(240, 250, 255), RGB(218, 242, 252), RGB(240, 249, 254),
                                   RGB(215, 240, 253), RGB(154, 223, 254), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(240, 249, 254), RGB(215, 240, 253), RGB(154, 223, 254)};
const ButtonStates kWindows7States = {RGB(250, 251, 253), RGB(235, 243, 253), RGB(184, 214, 251), RGB(220, 235, 252),
                                      RGB(193, 219, 252), RGB(125, 162, 206), RGB(255, 255, 255), RGB(255, 255, 255),
                                      RGB(240, 249, 254), RGB(193, 219, 252), RGB(125, 162, 206)};
const ButtonStates kTerminalStates = {RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), clHighlight,
                                      clHighlight,        RGB(128, 128, 128), clBtnFace,          clBtnFace,
                                      clBtnFace,          clBtnFace,          clHighlight};
// In this set the gradient ends of the hot, pressed and checked states are clNone.
const ButtonStates kOffice2010States = {RGB(253, 227, 138), clNone,            RGB(241, 202, 88),  RGB(255, 208, 108),
                                       clNone,            RGB(194, 138, 48), RGB(242, 242, 242), RGB(182, 182, 182),
                                       RGB(254, 225, 69), clNone,            RGB(206, 160, 79)};

// The three Office 2010 styles share one set. Every other style without a case, such as the Office
// 2007 ones, falls back to kOfficeStates.
const ButtonStates& StatesOf(TSuiteStyle s) {
  switch (s) {
    case tsOffice2003Classic: return kClassicStates;
    case tsWindowsXP: return kXPStates;
    case tsWindowsVista: return kVistaStates;
    case tsWindows7: return kWindows7States;
    case tsTerminal: return kTerminalStates;
    case tsOffice2010Blue:
    case tsOffice2010Silver:
    case tsOffice2010Black: return kOffice2010States;
    default: return kOfficeStates;
  }
}

// Item colours for hot and selected rows, each with a gradient end and a mirror pair, plus the
// borders, the edge and the selected text colour.
struct ItemLook {
  TColor hot, hotTo, mirrorHot, mirrorHotTo, border, selected, selectedTo, mirrorSelected, mirrorSelectedTo,
      borderTop, borderBottom, edge, selectedText;
};

const ItemLook kOffice2003Items = {RGB(255, 253, 235), RGB(255, 236, 172), RGB(255, 218, 89), RGB(255, 233, 164),
                                   RGB(254, 174, 66),  RGB(255, 217, 170), RGB(255, 187, 110), RGB(254, 174, 66),
                                   RGB(254, 225, 122), clNone,            clNone,            clNone,
                                   RGB(0, 0, 0)};
const ItemLook kClassicItems = {RGB(182, 189, 210), RGB(182, 189, 210), clNone, clNone, RGB(128, 128, 128),
                                RGB(133, 146, 181), RGB(133, 146, 181), clNone, clNone, clNone, clNone, clNone,
                                RGB(0, 0, 0)};
const ItemLook kOffice2007Items = {RGB(255, 253, 235), RGB(255, 236, 172), RGB(255, 218, 89),  RGB(255, 233, 164),
                                   RGB(254, 174, 66),  RGB(255, 217, 170), RGB(255, 187, 110), RGB(254, 174, 66),
                                   RGB(254, 225, 122), RGB(255, 254, 244), RGB(255, 248, 202), RGB(223, 217, 195),
                                   RGB(0, 0, 0)};
const ItemLook kXPItems = {RGB(198, 211, 239), RGB(198, 211, 239), clNone, clNone, clHighlight, clHighlight, clNone,
                           clNone, clNone, clNone, clNone, clNone, clHighlightText};
const ItemLook kVistaItems = {RGB(249, 253, 255), RGB(240, 250, 255), clNone, clNone, RGB(154, 223, 254),
                              RGB(240, 249, 254), RGB(215, 240, 253), clNone, clNone, RGB(246, 251, 253),
                              RGB(231, 245, 253), RGB(203, 237, 252), RGB(0, 0, 0)};
const ItemLook kWindows7Items = {RGB(250, 251, 253), RGB(235, 243, 253), clNone, clNone, RGB(125, 162, 206),
                                 RGB(220, 235, 252), RGB(193, 219, 252), clNone, clNone, RGB(235, 244, 253),
                                 RGB(219, 234, 253), RGB(174, 197, 224), RGB(0, 0, 0)};
const ItemLook kTerminalItems = {RGB(192, 192, 192), RGB(192, 192, 192), clNone, clNone, RGB(128, 128, 128),
                                 clHighlight, clNone, clNone, clNone, clNone, clNone, clNone, clHighlightText};
const ItemLook kOffice2010Items = {RGB(253, 249, 217), RGB(253, 227, 138), RGB(253, 227, 138), RGB(253, 249, 217),
                                   RGB(194, 138, 48),  RGB(255, 238, 123), RGB(255, 208, 108), RGB(255, 208, 108),
                                   RGB(255, 238, 123), clNone,            clNone,            clNone,
                                   RGB(0, 0, 0)};

// Unlike StatesOf, the three Office 2007 styles get their own set here; styles without a case fall
// back to the Office 2003 set.
const ItemLook& ItemLookOf(TSuiteStyle s) {
  switch (s) {
    case tsOffice2003Classic: return kClassicItems;
    case tsOffice2007Luna:
    case tsOffice2007Obsidian:
    case tsOffice2007Silver: return kOffice2007Items;
    case tsWindowsXP: return kXPItems;
    case tsWindowsVista: return kVistaItems;
    case tsWindows7: return kWindows7Items;
    case tsTerminal: return kTerminalItems;
    case tsOffice2010Blue:
    case tsOffice2010Silver:
    case tsOffice2010Black: return kOffice2010Items;
    default: return kOffice2003Items;
  }
}

}  // namespace

void TExCustomDropDown::SetItemAppearanceStyle(TItemAppearance* Appearance, TSuiteStyle Style) {
  // A null appearance or tsCustom leaves every colour as it is.
  if (!Appearance || Style == tsCustom) return;
  TItemAppearance& a = *Appearance;
  // The hot and selected borders and the hot text colour are the same for every style and are set
  // before the table's values.
  a.BorderColorHot = clNone;
  a.BorderColorSelected = clNone;
  a.ColorHotText = clBlack;
  const ItemLook& l = ItemLookOf(Style);
  a.ColorHot = l.hot;
  a.ColorHotTo = l.hotTo;
  a.ColorMirrorHot = l.mirrorHot;
  a.ColorMirrorHotTo = l.mirrorHotTo;
  a.BorderColor = l.border;
  a.ColorSelected = l.selected;
  a.ColorSelectedTo = l.selectedTo;
  a.ColorMirrorSelected = l.mirrorSelected;
  a.ColorMirrorSelectedTo = l.mirrorSelectedTo;
  a.BorderColorTop = l.borderTop;
  a.BorderColorBottom = l.borderBottom;
  a.EdgeColor = l.edge;
  a.ColorSelectedText = l.selectedText;
}

void TExCustomDropDown::SetComponentStyle(TSuiteStyle AStyle) {
  FSuiteStyle = AStyle;
  // The style is stored even for tsCustom, which then keeps all current colours. For any other
  // style, the enum value indexes both tables directly, so their row order must follow
  // TSuiteStyle.
  if (AStyle == tsCustom) return;
  const FormLook& f = kFormLooks[size_t(AStyle)];
  SetDropDownColor(f.dropDownColor);
  // The gradient end goes straight into the field, while the fill goes through SetDropDownColor.
  FDropDownColorTo = f.gradientEnd;
  // Styles with kUnchanged keep the border colour that was set before.
  if (f.borderColor != kUnchanged) DropDownBorderColor = f.borderColor;
  // The header and the footer get the same four colours; the two lines after the loop then adjust
  // the footer alone.
  for (TStripAppearance* a : {static_cast<TStripAppearance*>(&FDropDownHeader),
                              static_cast<TStripAppearance*>(&FDropDownFooter)}) {
    a->Color = f.headerColor;
    a->ColorTo = f.headerColorTo;
    a->BorderColor = f.headerBorder;
    a->Font().SetColor(f.headerFont);
  }
  // Set after the loop, so only the footer's border changes and the header keeps the table's
  // border colour.
  if (AStyle == tsOffice2003Blue) FDropDownFooter.BorderColor = RGB(0, 45, 150);
  // The footer's colours are swapped so that its gradient runs opposite to the header's.
  if (AStyle == tsWindowsVista) std::swap(FDropDownFooter.Color, FDropDownFooter.ColorTo);

  // The normal face comes from the per-style row and the other states from the set StatesOf picks.
  // Every state colour is overwritten, clNone included.
  const ButtonFace& b = kButtonFaces[size_t(AStyle)];
  const ButtonStates& s = StatesOf(AStyle);
  TExButtonAppearance& a = FButtonAppearance;
  a.SetColor(b.color);
  a.SetColorTo(b.colorTo);
  a.SetBorderColor(b.border);
  a.SetColorHot(s.hot);
  a.SetColorHotTo(s.hotTo);
  a.SetBorderColorHot(s.borderHot);
  a.SetColorDown(s.down);
  a.SetColorDownTo(s.downTo);
  a.SetBorderColorDown(s.borderDown);
  a.SetColorDisabled(s.disabled);
  a.SetColorDisabledTo(s.disabledTo);
  a.SetColorChecked(s.checked);
  a.SetColorCheckedTo(s.checkedTo);
  a.SetBorderColorChecked(s.borderChecked);
}

void TExCustomDropDown::SetColorTones(const TColorTones& ATones) {
  // The background, hover and selected tones become the edit button's normal, hot and pressed
  // colours. The background border colours both the button and the editor. The button's text
  // colours stay as they were.
  FButton->ButtonColor = ATones.Background.BrushColor;
  FButton->ButtonColorHot = ATones.Hover.BrushColor;
  FButton->ButtonColorDown = ATones.Selected.BrushColor;
  FButton->ButtonBorderColor = ATones.Background.BorderColor;
  SetBorderColor(ATones.Background.BorderColor);
}

void TExCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle Style) {
  FSelectionColorStyle = Style;
  // Each named style overwrites both selection colours; scCustom keeps the ones set before.
  switch (Style) {
    case scOffice2007:
      FSelectionColor = RGB(253, 255, 215), FSelectionColorTo = RGB(252, 212, 88);
      break;
    case scWindowsVista:
      FSelectionColor = RGB(241, 248, 253), FSelectionColorTo = RGB(213, 239, 252);
      break;
    case scWindows7:
      FSelectionColor = RGB(220, 235, 252), FSelectionColorTo = RGB(193, 219, 252);
      break;
    case scCustom:
      break;
  }
}

void TExCustomDropDown::DrawSelection(TCanvas& Canvas, const TRect& R, TColor /*CornerColor*/, int /*Kind*/) {
  // The custom style draws a plain rectangle filled and outlined in FSelectionColor;
  // FSelectionColorTo is not used.
  if (FSelectionColorStyle == scCustom) {
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = FSelectionColor;
    Canvas.Pen.Color = FSelectionColor;
    Canvas.Rectangle(R);
    return;
  }
  // The styled box: a gradient inside an outer line of the style.
  static const TColor kOuter[] = {clNone, RGB(211, 215, 141), RGB(153, 222, 253), RGB(125, 162, 206)};
  // The outer line colour is looked up by the style's enum value and drawn one pixel wide around a
  // vertical gradient from FSelectionColor to FSelectionColorTo. The corner colour and kind
  // arguments play no part.
  dropdown::DrawGradientFrame(&Canvas, R, FSelectionColor, FSelectionColorTo, kOuter[FSelectionColorStyle], 1, true);
}
