#pragma once
// The small controls a grid paints into cells without windows of their own:
// check boxes and radio buttons in the seven control styles, and the sort
// indicator of a sorted header.
#include <string>
#include <vector>

#include "controls/grid/painting/control_look.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/types.h"

// What the sort indicator needs of the grid's sort settings.
struct TSortGlyphs {
  bool Descending = false;
  bool IndexShow = false;
  // Position in the sort index list (0-based) and its direction; -1 when the
  // column is not listed.
  int IndexPos = -1;
  bool IndexDescending = false;
  TColor IndexColor = clNone;
  const TBitmap* UpGlyph = nullptr;
  const TBitmap* DownGlyph = nullptr;
  const TBitmap* IndexUpGlyph = nullptr;
  const TBitmap* IndexDownGlyph = nullptr;
  TColor FixedColor = clBtnFace;
};

// One radio group as the cell hands it over.
struct TRadioGroup {
  TRect R;
  bool Upward = false;
  double Scale = 1.0;
  TControlStyle Style = csTheme;
  bool Disabled = false;
  bool Horizontal = false;
  // Checked item (0-based); with -1 the item whose text is CellText.
  int Index = -1;
  int Count = 0;
  const std::vector<std::string>* Items = nullptr;
  std::string CellText;
  // Caption colour of a selected cell's items; clNone keeps the font's.
  TColor SelectedTextColor = clNone;
};

class TGlyphPainter {
 public:
  TGlyphPainter(TCanvas& Canvas, const TControlLook& Look) : cv(Canvas), FLook(Look) {}

  void CheckBox(TRect R, bool Checked, TCheckBoxState State, bool IsTriState, TControlStyle Style, bool Grayed,
                bool Enabled);
  void RadioGroup(const TRadioGroup& g);
  // The indicator centred at (X, Y).
  void SortIndicator(int X, int Y, const TSortGlyphs& s);

 private:
  void RadioBox(int x, int y, int size, TControlStyle style, bool checked, bool enabled);
  TCanvas& cv;
  const TControlLook& FLook;
};
