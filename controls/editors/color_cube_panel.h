#pragma once
// TExColorCubePanel: a honeycomb of 127 hexagonal cells of fixed colours. A
// click selects a cell's colour; moving over a cell marks it hot and shows its
// red, green and blue values as the hint.
#include <array>

#include "controls/editors/color_selector_panel.h"

class TExColorCubePanel : public TExCustomColorSelectorPanel {
 public:
  struct TCubeCell {
    int X = 0, Y = 0;
    TColor Color = clNone;
  };

  explicit TExColorCubePanel(TWinControl* AParent = nullptr);

  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor c);
  bool ShowRGBHint() const { return FShowRGBHint; }
  void SetShowRGBHint(bool v);
  TNotifyEvent OnSelect;

  // Fills the cells; the drop-down calls it with ResetHot before each showing.
  void InitCells();
  // No hot cell; the panel takes its size (182 x 160).
  void ResetHot();
  // Cells are numbered 1 to 127; -1 for none.
  const TCubeCell& Cell(int i) const { return FCubeCells[i - 1]; }
  int CellAtPoint(int X, int Y) const;
  int SelectedIndex() const { return FSelectedIndex; }
  int HotIndex() const { return FHotIndex; }

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void DrawHexagon(TCanvas& Canvas, const TCubeCell& Cell, int b, int a);
  void DrawCell(int i);
  void DrawCell(TCanvas& Canvas, int i);
  void SelectColor(TColor c, int Index);
  std::array<TCubeCell, 127> FCubeCells{};
  TPoint FCubeSize{6, 3};
  TColor FSelectedColor = clNone;
  int FSelectedIndex = -1;
  int FHotIndex = -1;
  bool FShowRGBHint = false;
};
