/*
 * Builds a table of colour records, one for each predefined grid style, on the first call and
 * hands out references into it. Style fills a record's main colours from its positional arguments.
 * Gradients and Sort then add hover and down gradients and sort-header colours to the styles that
 * have them. Any colour a style leaves at kKeep is left unchanged when the style is applied, and
 * kKeep is the default for every colour field a record does not set.
 */
#include "controls/grid/painting/grid_styles.h"

#include <initializer_list>
#include <vector>

namespace {

// The arguments map to the fields in the order they are listed. HasHover, Hover, Down, GridHover
// and SortHeader keep their defaults: false, kKeep, 0 and clNone.
TGridStyleColors Style(bool setsLook, TGridLook look, TColor from, TColor to, TColor mFrom, TColor mTo,
                       TColor aFrom, TColor aTo, TColor sel, TColor selTo, TColor selText, TColor lines,
                       TColor fixedLines, int selStyle) {
  TGridStyleColors s;
  s.SetsLook = setsLook;
  s.Look = look;
  s.From = from;
  s.To = to;
  s.MirrorFrom = mFrom;
  s.MirrorTo = mTo;
  s.ActiveFrom = aFrom;
  s.ActiveTo = aTo;
  s.Selection = sel;
  s.SelectionTo = selTo;
  s.SelectionText = selText;
  s.Lines = lines;
  s.FixedLines = fixedLines;
  s.SelectionStyle = selStyle;
  return s;
}

// Each list gives the gradient entries in order (from, to, mirror from, mirror to, border), and
// every caller passes five. Calling this also turns HasHover on, so the style's hover and down
// colours replace the control look's own.
void Gradients(TGridStyleColors& s, std::initializer_list<TColor> hover, std::initializer_list<TColor> down) {
  s.HasHover = true;
  int i = 0;
  for (TColor c : hover) s.Hover[i++] = c;
  i = 0;
  for (TColor c : down) s.Down[i++] = c;
}

// The four sort-header colours go into SortHeader in the order they are passed.
void Sort(TGridStyleColors& s, TColor a, TColor b, TColor c, TColor d) {
  s.SortHeader[0] = a;
  s.SortHeader[1] = b;
  s.SortHeader[2] = c;
  s.SortHeader[3] = d;
}

// The vector has sixteen slots, one for each TExGridStyle enumerator, and is indexed by the
// enumerator's value. Every slot is assigned below.
std::vector<TGridStyleColors> MakeStyles() {
  constexpr TColor K = kKeep, N = clNone;
  constexpr int none = -1;
  std::vector<TGridStyleColors> v(16);
  v[gsOffice2003Blue] = Style(true, glXP, 0xFCE1CB, 0xE0A57D, N, N, 0x94E6FB, 0x1595EE, 0x94E6FB, 0x1595EE,
                              0x000000, 0xC0C0C0, 0x808080, ssDefault);
  v[gsOffice2003Silver] = Style(true, glXP, 0xECE2E1, 0xB39698, N, N, 0x94E6FB, 0x1595EE, 0x94E6FB, 0x1595EE,
                                0x000000, 0xC0C0C0, 0x808080, ssDefault);
  v[gsOffice2003Olive] = Style(true, glXP, 0xCFF0EA, 0x8CC0B1, N, N, 0x94E6FB, 0x1595EE, 0x94E6FB, 0x1595EE,
                               0x000000, 0xC0C0C0, 0x808080, ssDefault);
  v[gsOffice2003Classic] =
      Style(true, glXP, 0xFFFFFF, 0xCCD4D8, N, N, 0xD8D5D4, 0xD8D5D4, K, K, K, 0xC0C0C0, 0x808080, ssDefault);
  v[gsOffice2007Luna] = Style(true, glOffice2007, 0xFBF9F6, 0xE8DBD2, N, N, 0x9DD8F9, 0x5EC1F1, 0x5EC1F1, N,
                              0x000000, 0xF1EDEB, 0xD1BBA4, ssOffice2007);
  Gradients(v[gsOffice2007Luna], {0xE4E2DF, 0xDBD3CD, 0xDBD3CD, 0xD2C5BC, 0xB79F87},
            {0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D});
  v[gsOffice2007Obsidian] = Style(true, glOffice2007, 0xF7F7F7, 0xDEDEDE, N, N, 0x9DD8F9, 0x5EC1F1, 0x5EC1F1, N,
                                  0x000000, 0xE5D7D0, 0x808080, none);
  v[gsWindowsXP] =
      Style(true, glXP, clBtnFace, clBtnFace, N, N, clBtnFace, clBtnFace, K, K, K, 0xC0C0C0, 0x808080, ssDefault);
  v[gsWhidbey] =
      Style(false, glXP, 0xFFFFFF, clBtnFace, N, N, 0x94E6FB, 0x1595EE, K, K, K, 0xC0C0C0, 0x808080, ssDefault);
  // Custom sets every colour to kKeep and SetsLook to false, so applying it changes nothing.
  v[gsCustom] = Style(false, glXP, K, K, K, K, K, K, K, K, K, K, K, ssDefault);
  v[gsOffice2007Silver] = Style(true, glOffice2007, 0xF3F3F1, 0xCAC9C8, K, K, 0x99CCFF, 0x699CFF, 0x95C7F5, N,
                                0x000000, 0xE5D7D0, 0x808080, none);
  v[gsWindowsVista] = Style(true, glVista, 0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1, 0xFDF8F1, 0xFCEFD5, 0xEACAB6,
                            N, 0x000000, 0xECECF0, 0xD4D2D1, ssVista);
  Gradients(v[gsWindowsVista], {0xFFF7E3, 0xFFF7E3, 0xFFEDBD, 0xFBE7B7, 0xE3C993},
            {0xF9E4BC, 0xF9E4BC, 0xF7D68D, 0xF5D18A, 0xAE904F});
  Sort(v[gsWindowsVista], 0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8);
  v[gsWindows7] = Style(true, glWin7, 0xFDFCFA, 0xFAF0E6, 0xF4E6DC, 0xF7E9DD, 0xFCEBDC, 0xFCDBC1, 0xEACAB6, N,
                        0x000000, 0xECECF0, 0xD4D2D1, ssWin7);
  Gradients(v[gsWindows7], {0xFEFBF8, 0xFAF2ED, 0xF4E4D7, 0xE8D2C1, 0xEEE8E3},
            {0xF1E8DD, 0xF1E4D8, 0xECDBCF, 0xEDDCCF, 0xD5BCAA});
  v[gsWindows7].GridHover = 1;
  Sort(v[gsWindows7], 0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8);
  v[gsTerminal] = Style(true, glStandard, K, K, K, K, K, K, K, K, K, K, K, ssDefault);
  const TColor fixed2010[3] = {0xC7B0A0, 0xBAB5B1, 0x444444};
  const TColor face2010[3] = {0xF5E7DA, 0xE8E3DF, 0x6A6A6A};
  const TColor sort2010[3] = {0xD6CEC7, 0xAAAAAA, 0xBABABA};
  // The three Office 2010 styles are consecutive enumerators, so gsOffice2010Blue + i reaches
  // Blue, Silver and Black for i = 0, 1 and 2. The three arrays hold the values that differ
  // between them, in that order; all other values are shared.
  for (int i = 0; i < 3; ++i) {
    TGridStyleColors& s = v[gsOffice2010Blue + i];
    const TColor f = face2010[i];
    s = Style(true, glOffice2007, f, f, f, f, 0x5BD5FF, 0x71EFFF, 0xFFDBB7, N, 0x000000, 0xC0C0C0, fixed2010[i],
              ssDefault);
    Gradients(s, {0x6BDFFF, 0xAFEFFF, 0xAFEFFF, 0xE6FCFF, 0x3ABFE8}, {0x5BD5FF, 0x64E0FF, 0x64E0FF, 0x71EFFF, 0x308AC2});
    s.GridHover = 2;
    Sort(s, sort2010[i], sort2010[i], sort2010[i], sort2010[i]);
  }
  return v;
}

}  // namespace

// The precondition is that s is one of the sixteen enumerators; the index is not checked.
const TGridStyleColors& GridStyleColors(TExGridStyle s) {
  // A function-local static is built once, on the first call, and the language makes that first
  // initialisation thread-safe.
  static const std::vector<TGridStyleColors> styles = MakeStyles();
  return styles[size_t(s)];
}
