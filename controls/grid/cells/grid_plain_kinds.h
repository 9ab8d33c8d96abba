#pragma once
// The plain graphic kinds a cell may carry as data for the painting layer:
// an image-list index, a button, a comment, a progress bar and an error
// marker over part of the text. The grid keeps their members as its public
// face; this class does the work.
#include <string>

#include "controls/grid/model/cell_graphic.h"

class TExStringGrid;

class TGridPlainKinds {
 public:
  explicit TGridPlainKinds(TExStringGrid& g) : G(g) {}
  // Nothing without the grid's image list.
  void AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
  bool GetImageIdx(int ACol, int ARow, int& idx);
  void AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                 TCellVAlign val);
  bool HasButton(int ACol, int ARow);
  void RemoveButton(int ACol, int ARow);
  void AddComment(int ACol, int ARow, const std::string& Comment);
  std::string GetComment(int ACol, int ARow);
  void AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor);
  bool HasProgress(int ACol, int ARow);
  // A cell without a graphic takes an empty one to carry the marker.
  void AddMarker(int ACol, int ARow, int ErrPos, int ErrLen);
  void GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen);

 private:
  TExStringGrid& G;
};
