/*
 * Checks the colours that SetComponentStyle writes into a drop-down editor: the drop-down colour
 * and gradient end, the header and footer strip appearances, and the button appearance.
 * PresetTables checks styles whose header and footer colours are equal, with one row each.
 * BorderAndFooterExceptions checks styles whose footer or border differs. The last two tests cover
 * tsCustom, which changes nothing, and the colour-tone and selection setters.
 */
#include <gtest/gtest.h>

#include "controls/editors/ex_custom_dropdown.h"

namespace {

// One expected preset holds the drop-down colour and gradient end, then the values expected for
// both header and footer, then the button appearance colours for the normal, hot, down and checked
// states.
struct StyleRow {
  TSuiteStyle style;
  TColor dropDownColor, gradientEnd, headerColor, headerColorTo, headerFont, headerBorder;
  TColor buttonColor, buttonColorTo, buttonBorder, hot, down, checked, checkedBorder;
};

TEST(DropDownStyles, PresetTables) {
  const StyleRow rows[] = {
      {tsOffice2003Silver, RGB(255, 255, 255), clNone, RGB(225, 226, 236), RGB(152, 150, 179), RGB(0, 0, 0),
       RGB(124, 124, 148), RGB(225, 226, 236), RGB(152, 150, 179), clNone, RGB(255, 253, 235), RGB(255, 217, 170),
       RGB(241, 175, 118), RGB(123, 102, 69)},
      {tsOffice2003Classic, RGB(242, 242, 242), RGB(242, 242, 242), RGB(128, 128, 128), RGB(128, 128, 128),
       RGB(255, 255, 255), RGB(128, 128, 128), RGB(255, 255, 255), RGB(213, 209, 201), clNone, RGB(182, 189, 210),
       RGB(133, 146, 181), RGB(212, 213, 216), RGB(128, 128, 128)},
      {tsWindowsXP, RGB(255, 255, 255), clNone, RGB(255, 255, 255), clBtnFace, RGB(0, 0, 0), RGB(128, 128, 128),
       RGB(255, 255, 255), clBtnFace, clNone, RGB(198, 211, 239), clInactiveCaption, RGB(220, 216, 185),
       RGB(0, 0, 0)},
      {tsWindows7, RGB(255, 255, 255), RGB(255, 255, 255), RGB(250, 251, 253), RGB(235, 243, 253), RGB(0, 0, 0),
       RGB(184, 214, 251), RGB(250, 251, 253), RGB(235, 243, 253), RGB(184, 214, 251), RGB(250, 251, 253),
       RGB(220, 235, 252), RGB(240, 249, 254), RGB(125, 162, 206)},
      {tsTerminal, RGB(255, 255, 255), RGB(255, 255, 255), clBtnFace, clBtnFace, RGB(0, 0, 0), clNone, clBtnFace,
       clBtnFace, clNone, RGB(192, 192, 192), clHighlight, clBtnFace, clHighlight},
      {tsOffice2010Black, RGB(255, 255, 255), RGB(237, 239, 241), RGB(191, 191, 191), RGB(145, 145, 145),
       RGB(214, 215, 215), RGB(109, 109, 109), RGB(191, 191, 191), RGB(145, 145, 145), RGB(214, 215, 215),
       RGB(253, 227, 138), RGB(255, 208, 108), RGB(254, 225, 69), RGB(206, 160, 79)},
  };
  for (const StyleRow& r : rows) {
    // Each row builds a fresh editor, so no row sees colours that an earlier style left behind.
    TExCustomDropDown e;
    e.SetComponentStyle(r.style);
    SCOPED_TRACE(int(r.style));
    EXPECT_EQ(e.GetComponentStyle(), r.style);
    EXPECT_EQ(e.DropDownColor(), r.dropDownColor);
    EXPECT_EQ(e.DropDownColorTo(), r.gradientEnd);
    // The header and footer are both compared with the header columns through their common
    // TStripAppearance base.
    for (TStripAppearance* a : {static_cast<TStripAppearance*>(&e.DropDownHeader()),
                                static_cast<TStripAppearance*>(&e.DropDownFooter())}) {
      EXPECT_EQ(a->Color, r.headerColor);
      EXPECT_EQ(a->ColorTo, r.headerColorTo);
      EXPECT_EQ(a->Font().Color(), r.headerFont);
      EXPECT_EQ(a->BorderColor, r.headerBorder);
    }
    const TExButtonAppearance& b = e.ButtonAppearance();
    EXPECT_EQ(b.Color(), r.buttonColor);
    EXPECT_EQ(b.ColorTo(), r.buttonColorTo);
    EXPECT_EQ(b.BorderColor(), r.buttonBorder);
    EXPECT_EQ(b.ColorHot(), r.hot);
    EXPECT_EQ(b.ColorDown(), r.down);
    EXPECT_EQ(b.ColorChecked(), r.checked);
    EXPECT_EQ(b.BorderColorChecked(), r.checkedBorder);
  }
}

TEST(DropDownStyles, BorderAndFooterExceptions) {
  TExCustomDropDown e;
  // For tsOffice2003Blue the footer's border differs from the header's, and DropDownBorderColor
  // keeps the clNone that the default style gave it.
  e.SetComponentStyle(tsOffice2003Blue);
  EXPECT_EQ(e.DropDownBorderColor, clNone);  // left as the default style made it
  EXPECT_EQ(e.DropDownHeader().BorderColor, RGB(0, 0, 0));
  EXPECT_EQ(e.DropDownFooter().BorderColor, RGB(0, 45, 150));
  e.SetComponentStyle(tsWindowsVista);
  EXPECT_EQ(e.DropDownBorderColor, RGB(151, 151, 151));
  EXPECT_EQ(e.DropDownHeader().Color, RGB(249, 253, 255));
  EXPECT_EQ(e.DropDownFooter().Color, RGB(240, 250, 255));
  EXPECT_EQ(e.DropDownFooter().ColorTo, RGB(249, 253, 255));
  EXPECT_EQ(e.ButtonAppearance().BorderColorChecked(), RGB(154, 223, 254));
}

TEST(DropDownStyles, CustomKeepsTheColoursOfTheLastStyle) {
  TExCustomDropDown e;
  int changes = 0;
  e.ButtonAppearance().OnChange = [&](TObject*) { ++changes; };
  // On a fresh editor, tsCustom raises no OnChange on the button appearance and keeps the colours
  // that construction set. Switching to a real style afterwards does raise OnChange.
  e.SetComponentStyle(tsCustom);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(e.GetComponentStyle(), tsCustom);
  EXPECT_EQ(e.DropDownColor(), RGB(218, 229, 243));
  EXPECT_EQ(e.DropDownHeader().ColorTo, RGB(175, 210, 255));
  EXPECT_EQ(e.ButtonAppearance().ColorTo(), RGB(196, 221, 255));
  e.SetComponentStyle(tsOffice2010Blue);
  EXPECT_GT(changes, 0);
}

TEST(DropDownStyles, ColorTonesAndSelection) {
  TExCustomDropDown e;
  TColorTones tones;
  tones.Background = {RGB(1, 1, 1), RGB(2, 2, 2), clNone};
  tones.Hover.BrushColor = RGB(3, 3, 3);
  tones.Selected.BrushColor = RGB(4, 4, 4);
  // The first Background colour becomes the button colour. The second becomes both the button's
  // border and the editor's border. The Hover and Selected brushes become the hot and down
  // colours, and DropDownColor is left as it was.
  e.SetColorTones(tones);
  EXPECT_EQ(e.Button()->ButtonColor, RGB(1, 1, 1));
  EXPECT_EQ(e.Button()->ButtonColorHot, RGB(3, 3, 3));
  EXPECT_EQ(e.Button()->ButtonColorDown, RGB(4, 4, 4));
  EXPECT_EQ(e.Button()->ButtonBorderColor, RGB(2, 2, 2));
  EXPECT_EQ(e.BorderColor(), RGB(2, 2, 2));
  EXPECT_EQ(e.DropDownColor(), RGB(218, 229, 243));

  e.SetSelectionColorStyle(scWindowsVista);
  EXPECT_EQ(e.SelectionColor(), RGB(241, 248, 253));
  EXPECT_EQ(e.SelectionColorTo(), RGB(213, 239, 252));
  e.SetSelectionColorStyle(scWindows7);
  // The pair checked next is what is in force after scWindows7 followed by scCustom.
  e.SetSelectionColorStyle(scCustom);
  EXPECT_EQ(e.SelectionColor(), RGB(220, 235, 252));
  EXPECT_EQ(e.SelectionColorTo(), RGB(193, 219, 252));
  TBitmap b(20, 10);
  // DrawSelection with clNone fills the whole rectangle: both opposite corners show
  // SelectionColor.
  e.DrawSelection(b.Canvas(), Rect(0, 0, 20, 10), clNone, 0);
  EXPECT_EQ(b.Pixel(0, 0), RGB(220, 235, 252));
  EXPECT_EQ(b.Pixel(19, 9), RGB(220, 235, 252));
}

}  // namespace
