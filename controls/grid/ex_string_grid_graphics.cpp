// The cell-graphic families besides check boxes and radio buttons: the work
// is TGridGraphics'.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_graphics.h"

// Each member in this file builds a temporary TGridGraphics over *this and forwards its arguments
// in the same order. Any state on that helper object ends with the call, so what persists is
// whatever TGridGraphics writes into the grid.
void TExStringGrid::AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal,
                              TCellVAlign val) {
  TGridGraphics(*this).AddBitmap(ACol, ARow, ABmp, Transparent, hal, val);
}
// The Create forms take no bitmap from the caller and return the pointer TGridGraphics hands back;
// the Add forms take the caller's pointer instead.
TBitmap* TExStringGrid::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val) {
  return TGridGraphics(*this).CreateBitmap(ACol, ARow, Transparent, hal, val);
}
// The getters return what TGridGraphics finds at ACol, ARow; what comes back for a cell with no
// such graphic is up to TGridGraphics.
TBitmap* TExStringGrid::GetBitmap(int ACol, int ARow) { return TGridGraphics(*this).GetBitmap(ACol, ARow); }
// Icons take no Transparent flag, unlike bitmaps and pictures.
void TExStringGrid::AddIcon(int ACol, int ARow, TBitmap* AIcon, TCellHAlign hal, TCellVAlign val) {
  TGridGraphics(*this).AddIcon(ACol, ARow, AIcon, hal, val);
}
TBitmap* TExStringGrid::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val) {
  return TGridGraphics(*this).CreateIcon(ACol, ARow, hal, val);
}
// Pictures add StretchMode and Padding to the bitmap's arguments, and both are passed through
// unchanged.
void TExStringGrid::AddPicture(int ACol, int ARow, TBitmap* APicture, bool Transparent,
                               TStretchMode StretchMode, int Padding, TCellHAlign hal, TCellVAlign val) {
  TGridGraphics(*this).AddPicture(ACol, ARow, APicture, Transparent, StretchMode, Padding, hal, val);
}
TBitmap* TExStringGrid::CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                      int Padding, TCellHAlign hal, TCellVAlign val) {
  return TGridGraphics(*this).CreatePicture(ACol, ARow, Transparent, StretchMode, Padding, hal, val);
}
TBitmap* TExStringGrid::GetPicture(int ACol, int ARow) { return TGridGraphics(*this).GetPicture(ACol, ARow); }
// File pictures take a TFilePicture where AddPicture takes a TBitmap; the remaining arguments
// match AddPicture's.
void TExStringGrid::AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent,
                                   TStretchMode StretchMode, int Padding, TCellHAlign hal, TCellVAlign val) {
  TGridGraphics(*this).AddFilePicture(ACol, ARow, AFilePicture, Transparent, StretchMode, Padding, hal, val);
}
TFilePicture* TExStringGrid::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                               int Padding, TCellHAlign hal, TCellVAlign val) {
  return TGridGraphics(*this).CreateFilePicture(ACol, ARow, Transparent, StretchMode, Padding, hal, val);
}
TFilePicture* TExStringGrid::GetFilePicture(int ACol, int ARow) {
  return TGridGraphics(*this).GetFilePicture(ACol, ARow);
}
// Data images and multi-images name an image by number (Idx, Aidx) or by Dir rather than by
// passing a bitmap.
void TExStringGrid::SetImageIdx(int ACol, int ARow, int Idx) {
  TGridGraphics(*this).SetImageIdx(ACol, ARow, Idx);
}
void TExStringGrid::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val) {
  TGridGraphics(*this).AddDataImage(ACol, ARow, Aidx, hal, val);
}
void TExStringGrid::RemoveDataImage(int ACol, int ARow) { TGridGraphics(*this).RemoveDataImage(ACol, ARow); }
void TExStringGrid::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val) {
  TGridGraphics(*this).AddMultiImage(ACol, ARow, Dir, hal, val);
}
TIntList* TExStringGrid::CellImages(int ACol, int ARow) {
  return TGridGraphics(*this).CellImages(ACol, ARow);
}
// AddRotated passes both the angle and the text s; SetRotated below passes only the angle.
void TExStringGrid::AddRotated(int ACol, int ARow, int AAngle, const std::string& s) {
  TGridGraphics(*this).AddRotated(ACol, ARow, AAngle, s);
}
void TExStringGrid::SetRotated(int ACol, int ARow, int AAngle) {
  TGridGraphics(*this).SetRotated(ACol, ARow, AAngle);
}
// The angle comes back through the aAngle reference, alongside the bool result.
bool TExStringGrid::IsRotated(int ACol, int ARow, int& aAngle) {
  return TGridGraphics(*this).IsRotated(ACol, ARow, aAngle);
}
// AddBitButton takes a caller's glyph, while CreateBitButton takes none and returns a bitmap
// pointer; bw and bh pass through as given.
void TExStringGrid::AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                 TBitmap* Glyph, TCellHAlign hal, TCellVAlign val) {
  TGridGraphics(*this).AddBitButton(ACol, ARow, bw, bh, Caption, Glyph, hal, val);
}
TBitmap* TExStringGrid::CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                        TCellHAlign hal, TCellVAlign val) {
  return TGridGraphics(*this).CreateBitButton(ACol, ARow, bw, bh, Caption, hal, val);
}
void TExStringGrid::RemoveAllButtons() { TGridGraphics(*this).RemoveAllButtons(); }
void TExStringGrid::SetButtonText(int ACol, int ARow, const std::string& Caption) {
  TGridGraphics(*this).SetButtonText(ACol, ARow, Caption);
}
std::string TExStringGrid::GetButtonText(int ACol, int ARow) {
  return TGridGraphics(*this).GetButtonText(ACol, ARow);
}
void TExStringGrid::PushButton(int ACol, int ARow, bool push) {
  TGridGraphics(*this).PushButton(ACol, ARow, push);
}
// AddProgressEx below reaches this member with an empty Fmt, Min 0 and Max 100.
void TExStringGrid::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor,
                                         TColor BKColor, TColor BKTextColor, const std::string& Fmt, int Min,
                                         int Max) {
  TGridGraphics(*this).AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, Fmt, Min,
                                            Max);
}
void TExStringGrid::AddExProgress(int ACol, int ARow, int Min, int Max) {
  TGridGraphics(*this).AddExProgress(ACol, ARow, Min, Max);
}
void TExStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value) {
  TGridGraphics(*this).AddProgressPie(ACol, ARow, Color, Value);
}
void TExStringGrid::SetProgressPie(int ACol, int ARow, int Value) {
  TGridGraphics(*this).SetProgressPie(ACol, ARow, Value);
}
void TExStringGrid::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                                      bool ShowValue) {
  TGridGraphics(*this).AddRangeIndicator(ACol, ARow, Range, NegColor, PosColor, ShowValue);
}
// AddColorComment passes a colour with the comment, whereas SetComment passes only the text.
// IsComment returns the text through its comment reference.
void TExStringGrid::AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color) {
  TGridGraphics(*this).AddColorComment(ACol, ARow, Comment, Color);
}
void TExStringGrid::SetComment(int ACol, int ARow, const std::string& Value) {
  TGridGraphics(*this).SetComment(ACol, ARow, Value);
}
bool TExStringGrid::IsComment(int ACol, int ARow, std::string& comment) {
  return TGridGraphics(*this).IsComment(ACol, ARow, comment);
}
// The RemoveAll members take no cell coordinates, and each call still goes through a fresh
// TGridGraphics.
void TExStringGrid::RemoveAllComments() { TGridGraphics(*this).RemoveAllComments(); }
void TExStringGrid::RemoveMarker(int ACol, int ARow) { TGridGraphics(*this).RemoveMarker(ACol, ARow); }
void TExStringGrid::RemoveAllMarkers() { TGridGraphics(*this).RemoveAllMarkers(); }
void TExStringGrid::AddShape(int ACol, int ARow, int Shape, TColor FillColor, TColor LineColor,
                             TCellHAlign hal, TCellVAlign val) {
  TGridGraphics(*this).AddShape(ACol, ARow, Shape, FillColor, LineColor, hal, val);
}
void TExStringGrid::SetShapeColor(int ACol, int ARow, TColor FillColor) {
  TGridGraphics(*this).SetShapeColor(ACol, ARow, FillColor);
}
TColor TExStringGrid::GetShapeColor(int ACol, int ARow) {
  return TGridGraphics(*this).GetShapeColor(ACol, ARow);
}
void TExStringGrid::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor) {
  TGridGraphics(*this).AddRating(ACol, ARow, Scale, FillColor, EmptyColor);
}
// AutoRange is given when the scroll bar is added; HasAutoRangeScrollBar asks TGridGraphics about
// it for one cell.
void TExStringGrid::AddScrollBar(int ACol, int ARow, bool AutoRange) {
  TGridGraphics(*this).AddScrollBar(ACol, ARow, AutoRange);
}
bool TExStringGrid::HasAutoRangeScrollBar(int ACol, int ARow) {
  return TGridGraphics(*this).HasAutoRangeScrollBar(ACol, ARow);
}
void TExStringGrid::SetScrollPosition(int ACol, int ARow, int Pos) {
  TGridGraphics(*this).SetScrollPosition(ACol, ARow, Pos);
}
int TExStringGrid::GetScrollPosition(int ACol, int ARow) {
  return TGridGraphics(*this).GetScrollPosition(ACol, ARow);
}
void TExStringGrid::AddExpand(int ACol, int ARow, int ExpandedHeight) {
  TGridGraphics(*this).AddExpand(ACol, ARow, ExpandedHeight);
}
// ToggleExpand and GetExpandState both return a bool; GetExpandHeight takes the Expanded flag and
// asks for the height of that state.
bool TExStringGrid::ToggleExpand(int ACol, int ARow) { return TGridGraphics(*this).ToggleExpand(ACol, ARow); }
bool TExStringGrid::GetExpandState(int ACol, int ARow) {
  return TGridGraphics(*this).GetExpandState(ACol, ARow);
}
int TExStringGrid::GetExpandHeight(int ACol, int ARow, bool Expanded) {
  return TGridGraphics(*this).GetExpandHeight(ACol, ARow, Expanded);
}
// The cell holds an arbitrary TObject pointer, and GetInterfacedCell asks TGridGraphics for the
// one at the same cell.
void TExStringGrid::AddInterfacedCell(int ACol, int ARow, TObject* AObject) {
  TGridGraphics(*this).AddInterfacedCell(ACol, ARow, AObject);
}
TObject* TExStringGrid::GetInterfacedCell(int ACol, int ARow) {
  return TGridGraphics(*this).GetInterfacedCell(ACol, ARow);
}
// This is a shortcut to AddProgressFormatted with no format string and a range of 0 to 100.
void TExStringGrid::AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                  TColor BKTextColor) {
  AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, "", 0, 100);
}
// TScrollProp is split into PageSize and Range because TGridGraphics takes the two as separate
// arguments.
void TExStringGrid::SetScrollProp(int ACol, int ARow, TScrollProp Prop) {
  TGridGraphics(*this).SetScrollProp(ACol, ARow, Prop.PageSize, Prop.Range);
}
// p starts default-constructed and is filled through GetScrollProp's reference arguments, so its
// fields hold whatever TGridGraphics writes.
TExStringGrid::TScrollProp TExStringGrid::GetScrollProp(int ACol, int ARow) {
  TScrollProp p;
  TGridGraphics(*this).GetScrollProp(ACol, ARow, p.PageSize, p.Range);
  return p;
}
