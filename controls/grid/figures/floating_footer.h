#pragma once
// The floating footer: a strip along the grid's bottom edge that stays while
// the rows scroll. It shows the grid's last row as a fixed summary row (with
// the column calculations), a preview of one column of the current row, a
// template filled from the current row, or what the application paints.
#include <functional>
#include <string>

#include "controls/grid/model/grid_types.h"
#include "platform/ui/custom_control.h"

class TExStringGrid;
class TFooterPanel;

enum TFooterStyle { fsFixedLastRow, fsColumnPreview, fsCustomPreview, fsCustomPaint };

// Sender is the footer panel.
using TPaintFooterEvent =
    std::function<void(TObject* Sender, int AColumn, TCanvas& Canvas, const TRect& ARect)>;

class TFloatingFooter {
 public:
  explicit TFloatingFooter(TExStringGrid* AOwner) : FGrid(AOwner) {}
  TFloatingFooter(const TFloatingFooter&) = delete;
  TFloatingFooter& operator=(const TFloatingFooter&) = delete;

  // The plain values; the setters below add what a change shows. The grid's
  // sort and row removal switch Visible off and on around their work.
  bool Visible = false;
  TFooterStyle FooterStyle = fsFixedLastRow;
  bool EnableCalculation = true;
  bool CalculateHiddenRows = true;
  int Height = 0;
  TColor Color = clBtnFace;
  TColor BorderColor = clNone;
  int Column = 0;
  std::string CustomTemplate;
  bool ShowHint = false;
  // The text of a custom footer cell (column, row), when the grid has no handler.
  std::function<void(TObject*, int, int, std::string&)> OnCalcFooter;

  void SetVisible(bool Value);
  void SetFooterStyle(TFooterStyle Value);
  void SetHeight(int Value);
  void SetColor(TColor Value);
  void SetBorderColor(TColor Value);
  void SetColumn(int Value);
  void SetCustomTemplate(const std::string& Value);
  void SetShowHint(bool Value);
  void SetEnableCalculation(bool Value) { EnableCalculation = Value; }
  // Kept in the cell properties of the column's cell in the grid's last row.
  TColumnCalcType ColumnCalc(int ACol) const;
  void SetColumnCalc(int ACol, TColumnCalcType Value);
  void Assign(const TFloatingFooter& Source);
  // Repaints the strip.
  void Invalidate();
  // The panel that paints the strip (made with the grid's window).
  TFooterPanel* Panel() const { return FPanel; }
  void SetPanel(TFooterPanel* P) { FPanel = P; }
  // The text of the custom template with "<#n>" replaced by column n of row ARow.
  static std::string FillTemplate(const std::string& Template, const std::function<std::string(int)>& CellOf);

 private:
  void ApplyLastRowFlag();
  TExStringGrid* FGrid;
  TFooterPanel* FPanel = nullptr;
};

class TFooterPanel : public TCustomControl {
 public:
  // AOwner must be the grid.
  explicit TFooterPanel(TExStringGrid* AOwner);
  void Paint() override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseLeave() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // The column under a point of the strip; -1 right of the last column.
  int ColumnAt(int X) const;
  // The width the strip's cells take: the fixed columns and the columns
  // from the first one shown to the last.
  int PaintedWidth() const;
  int LastHintX() const { return FLastHintX; }
  TExStringGrid* Grid() const { return FGrid; }

 private:
  void PaintFixedLastRow(int W);
  void PaintPreview(int W);
  void PaintCellSeparators(const TRect& R);
  // The strip's columns run as the grid's do: a rectangle (a point) worked
  // out from the left is mirrored within the strip when they run right to left.
  bool Mirrored() const;
  TRect Place(const TRect& R) const;
  TExStringGrid* FGrid;
  int FLastHintX = -1;
};
