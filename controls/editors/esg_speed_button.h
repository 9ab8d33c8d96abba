#pragma once
// What the editors' small speed buttons share: a face that is down while the
// left button is held on it (with the mouse captured) and hot while the mouse
// is over it, and a glyph strip. A release over a held button is a press.
#include "platform/ui/custom_control.h"

class TEsgSpeedButton : public TCustomControl {
 public:
  explicit TEsgSpeedButton(TWinControl* AParent);

  bool Down() const { return FDown; }
  bool Hot() const { return FHot; }
  TBitmap& Glyph() { return FGlyph; }
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int n);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;

 protected:
  // The left button came up over the button it went down on.
  virtual void Released() {}
  // The glyph centred in the button (shifted while down); with several
  // glyphs in the strip, `index` picks one.
  void DrawGlyph(TCanvas& c, int index = 0);

 private:
  TBitmap FGlyph;
  int FNumGlyphs = 1;
  bool FDown = false;
  bool FHot = false;
};
