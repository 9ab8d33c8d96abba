#pragma once
// Draws the parts of one grid cell from a look record: gradient faces, check
// boxes and radio buttons, the text, borders and the fixed-cell edges. It
// knows nothing of the grid; the grid works out the look and calls it.
#include <functional>
#include <string>

#include "controls/grid/model/grid_types.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/types.h"

enum TGridLook { glStandard, glSoft, glClassic, glSuite, glXP, glListView, glVista, glWin7, glOffice2007, glCustom };
enum TControlStyle { csClassic, csFlat, csWinXP, csBorland, csTMS, csGlyph, csTheme, csThemeXP, csThemeNoXP };

struct TControlLook {
  int CheckSize = 15;
  int RadioSize = 10;
  TControlStyle ControlStyle = csTheme;
  bool CheckAlwaysActive = false;
  bool RadioAlwaysActive = false;
  TColor CommentColor = clRed;
  bool DropDownAlwaysVisible = false;
  bool SpinButtonsAlwaysVisible = false;
  int DropDownCount = 8;

  // The fixed cells' gradients. Each setter stores the colour and hands it
  // to the grid (OnFixedGradient), which keeps the colours it paints with.
  enum TFixedGradient {
    fgFrom, fgTo, fgMirrorFrom, fgMirrorTo, fgHoverFrom, fgHoverTo, fgHoverMirrorFrom, fgHoverMirrorTo,
    fgDownFrom, fgDownTo, fgDownMirrorFrom, fgDownMirrorTo, fgCount
  };
  TColor FixedGradient(TFixedGradient which) const { return FFixedGradient[which]; }
  void SetFixedGradient(TFixedGradient which, TColor value) {
    FFixedGradient[which] = value;
    if (OnFixedGradient) OnFixedGradient(which, value);
  }
  std::function<void(TFixedGradient, TColor)> OnFixedGradient;

#define KT_FIXED_GRADIENT(N, W) \
  TColor N() const { return FixedGradient(W); } \
  void Set##N(TColor v) { SetFixedGradient(W, v); }
  KT_FIXED_GRADIENT(FixedGradientFrom, fgFrom)
  KT_FIXED_GRADIENT(FixedGradientTo, fgTo)
  KT_FIXED_GRADIENT(FixedGradientMirrorFrom, fgMirrorFrom)
  KT_FIXED_GRADIENT(FixedGradientMirrorTo, fgMirrorTo)
  KT_FIXED_GRADIENT(FixedGradientHoverFrom, fgHoverFrom)
  KT_FIXED_GRADIENT(FixedGradientHoverTo, fgHoverTo)
  KT_FIXED_GRADIENT(FixedGradientHoverMirrorFrom, fgHoverMirrorFrom)
  KT_FIXED_GRADIENT(FixedGradientHoverMirrorTo, fgHoverMirrorTo)
  KT_FIXED_GRADIENT(FixedGradientDownFrom, fgDownFrom)
  KT_FIXED_GRADIENT(FixedGradientDownTo, fgDownTo)
  KT_FIXED_GRADIENT(FixedGradientDownMirrorFrom, fgDownMirrorFrom)
  KT_FIXED_GRADIENT(FixedGradientDownMirrorTo, fgDownMirrorTo)
#undef KT_FIXED_GRADIENT

 private:
  TColor FFixedGradient[fgCount] = {clNone, clNone, clNone, clNone, clNone, clNone,
                                    clNone, clNone, clNone, clNone, clNone, clNone};
};

// How one cell looks: brush and gradient colours, font, alignment, word wrap.
struct TCellLook {
  TBrush Brush;
  TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
  TFont Font;
  TAlignment HAlign = taLeftJustify;
  TVAlignment VAlign = vtaTop;
  bool WordWrap = true;
  TCellGradientDirection Gradient = GradientVertical;
};

// Looks whose fixed cells get the gradient face.
bool GradientLook(TGridLook l);

class TCellPainter {
 public:
  TCellPainter(TCanvas& Canvas, const TControlLook& Controls) : cv(Canvas), FControls(Controls) {}

  void CheckBox(TRect R, bool Checked, TCheckBoxState State, bool IsTriState, TControlStyle Style, bool Grayed,
                bool Enabled);
  void RadioButton(const TRect& R, bool Checked, bool Enabled);
  // The text in tr with the look's alignment and word wrap, in the canvas font.
  void Text(const std::string& text, TRect tr, const TCellLook& look);
  // The sides of sides in the pen, placed against the grid lines drawn.
  void Borders(const TRect& r, TCellBorders sides, const TPen& pen, bool vertLines, bool horzLines, int lineWidth);
  // The raised edges of a fixed cell in the classic, XP and soft looks.
  void FixedEdges(const TRect& r, TGridLook look, TColor fixedColor, bool fixedHorzLine, bool fixedVertLine);

 private:
  TCanvas& cv;
  const TControlLook& FControls;
};
