#pragma once
// TExColorSpectrumPanel: a picture of all hues (along x) and lightnesses
// (white at the top, the pure hues in the middle row, black at the bottom).
// The colour under the mouse shows in the hot box; a click selects it.
#include "controls/editors/color_selector_panel.h"

class TExColorSpectrumPanel : public TExCustomColorSelectorPanel {
 public:
  explicit TExColorSpectrumPanel(TWinControl* AParent = nullptr);

  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor c) { FSelectedColor = c; }
  TColor HotColor() const { return FHotColor; }
  TNotifyEvent OnSelect;

  // Sizes the panel (150 x 174), places the picture and the two boxes and
  // clears the hot colour; the drop-down calls it before each showing.
  void Arrange();
  TRect ImageRect() const { return FImageRect; }
  TRect HotRect() const { return FHotRect; }
  TRect SelectedRect() const { return FSelectedRect; }
  const TBitmap& SpectrumImage() const { return FSpectrumImage; }

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void DrawBox(TCanvas& Canvas, const TRect& R, TColor c);
  bool InImage(int x, int y) const;
  TBitmap FSpectrumImage;
  TRect FImageRect;
  TColor FHotColor = clNone;
  TColor FSelectedColor = clWhite;
  TRect FHotRect;
  TRect FSelectedRect;
};
