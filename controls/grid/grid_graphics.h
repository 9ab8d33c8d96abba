#pragma once
// The cell-graphic families besides check boxes and radio buttons: each Add
// replaces the cell's graphic and fills the fields of its kind; Create makes
// the object the graphic then owns; Get answers nothing for another kind. The
// grid keeps these operations as its public face; this class does the work.
#include <functional>
#include <string>

#include "controls/grid/model/cell_graphic.h"
#include "controls/grid/model/grid_lists.h"

class TExStringGrid;

class TGridGraphics {
 public:
  explicit TGridGraphics(TExStringGrid& g) : G(g) {}
  void AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
  TBitmap* CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val);
  TBitmap* GetBitmap(int ACol, int ARow);
  void AddIcon(int ACol, int ARow, TBitmap* AIcon, TCellHAlign hal, TCellVAlign val);
  TBitmap* CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val);
  void AddPicture(int ACol, int ARow, TBitmap* APicture, bool Transparent, TStretchMode StretchMode,
                  int Padding, TCellHAlign hal, TCellVAlign val);
  TBitmap* CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                         TCellHAlign hal, TCellVAlign val);
  TBitmap* GetPicture(int ACol, int ARow);
  void AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent,
                      TStretchMode StretchMode, int Padding, TCellHAlign hal, TCellVAlign val);
  TFilePicture* CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                                  TCellHAlign hal, TCellVAlign val);
  TFilePicture* GetFilePicture(int ACol, int ARow);
  void SetImageIdx(int ACol, int ARow, int Idx);
  void AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
  void RemoveDataImage(int ACol, int ARow);
  void AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val);
  TIntList* CellImages(int ACol, int ARow);
  void AddRotated(int ACol, int ARow, int AAngle, const std::string& s);
  void SetRotated(int ACol, int ARow, int AAngle);
  bool IsRotated(int ACol, int ARow, int& aAngle);
  void AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TBitmap* Glyph,
                    TCellHAlign hal, TCellVAlign val);
  TBitmap* CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                           TCellVAlign val);
  void RemoveAllButtons();
  // Displayed column.
  void SetButtonText(int ACol, int ARow, const std::string& Caption);
  std::string GetButtonText(int ACol, int ARow);
  void PushButton(int ACol, int ARow, bool push);
  void AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                            TColor BKTextColor, const std::string& Fmt, int Min, int Max);
  void AddExProgress(int ACol, int ARow, int Min, int Max);
  void AddProgressPie(int ACol, int ARow, TColor Color, int Value);
  void SetProgressPie(int ACol, int ARow, int Value);
  void AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor, bool ShowValue);
  void AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color);
  void SetComment(int ACol, int ARow, const std::string& Value);
  bool IsComment(int ACol, int ARow, std::string& comment);
  void RemoveAllComments();
  void RemoveMarker(int ACol, int ARow);
  void RemoveAllMarkers();
  void AddShape(int ACol, int ARow, int Shape, TColor FillColor, TColor LineColor, TCellHAlign hal,
                TCellVAlign val);
  void SetShapeColor(int ACol, int ARow, TColor FillColor);
  TColor GetShapeColor(int ACol, int ARow);
  void AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor);
  void AddScrollBar(int ACol, int ARow, bool AutoRange);
  bool HasAutoRangeScrollBar(int ACol, int ARow);
  void SetScrollPosition(int ACol, int ARow, int Pos);
  int GetScrollPosition(int ACol, int ARow);
  void SetScrollProp(int ACol, int ARow, int PageSize, int Range);
  // Page size and range; left as they are without an in-cell scroll bar.
  void GetScrollProp(int ACol, int ARow, int& PageSize, int& Range);
  void AddExpand(int ACol, int ARow, int ExpandedHeight);
  bool ToggleExpand(int ACol, int ARow);
  bool GetExpandState(int ACol, int ARow);
  int GetExpandHeight(int ACol, int ARow, bool Expanded);
  void AddInterfacedCell(int ACol, int ARow, TObject* AObject);
  TObject* GetInterfacedCell(int ACol, int ARow);

 private:
  // A new graphic of the kind in the cell, replacing the one there.
  TCellGraphic* Own(int c, int r, TCellType kind, TCellHAlign hal, TCellVAlign val);
  // A picture's and a file picture's shared layout fields.
  static void SetPictureLayout(TCellGraphic* g, bool Transparent, TStretchMode StretchMode, int Padding);
  // The graphic of the expand button's base cell; nil for none.
  TCellGraphic* ExpandGraphic(int ACol, int ARow);
  // Calls Remove for every cell of the displayed counts.
  void ForAllCells(const std::function<void(int, int)>& Remove);
  TExStringGrid& G;
};
