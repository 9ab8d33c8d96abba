#pragma once
// The per-cell property arrays (colours, fonts, alignment, read-only, word
// wrap, the control a cell holds) and the row-wide colour setters: a read
// answers the default where a cell has no property record, a write makes
// one and repaints the cell. The grid keeps the arrays' members as its
// public face; this class does the work. The grid's const reads make it over
// a const grid and call only its const members.
#include <string>

#include "controls/grid/model/grid_types.h"

class TExStringGrid;
class TCellProperties;
class TControl;

class TGridCellProps {
 public:
  explicit TGridCellProps(TExStringGrid& g) : G(g) {}
  // Real column, displayed row.
  TColor Colors(int i, int j) const;
  void SetColors(int i, int j, TColor Value);
  TColor ColorsTo(int i, int j) const;
  void SetColorsTo(int i, int j, TColor Value);
  TCellGradientDirection Gradients(int i, int j) const;
  void SetGradients(int i, int j, TCellGradientDirection Value);
  const TFont& Fonts(int i, int j);
  void SetFonts(int i, int j, const TFont& Value);
  bool ReadOnly(int i, int j) const;
  void SetReadOnly(int i, int j, bool Value);
  bool WordWraps(int i, int j);
  void SetWordWraps(int i, int j, bool Value);
  TColor FontColors(int i, int j) const;
  void SetFontColors(int i, int j, TColor Value);
  TFontStyles FontStyles(int i, int j) const;
  void SetFontStyles(int i, int j, TFontStyles Value);
  int FontSizes(int i, int j) const;
  void SetFontSizes(int i, int j, int Value);
  std::string FontNames(int i, int j) const;
  void SetFontNames(int i, int j, const std::string& Value);
  TAlignment Alignments(int i, int j) const;
  void SetAlignments(int i, int j, TAlignment Value);
  // clNone clears the row's colour (and the records that held only colour).
  void SetRowColor(int i, TColor Value);
  void SetRowColorTo(int i, TColor Value);
  void SetRowFontColor(int i, TColor Value);
  TControl* CellControls(int i, int j) const;
  // The control keeps its parent and lives on when replaced: the list only forgets it.
  void SetCellControls(int i, int j, TControl* Value);

 private:
  TCellProperties* PropsIfAny(int i, int j) const;
  template <class F>
  void EditProps(int i, int j, F set);
  TExStringGrid& G;
};
