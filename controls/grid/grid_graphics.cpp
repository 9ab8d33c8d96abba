// The cell-graphic families besides check boxes and radio buttons.
#include "controls/grid/grid_graphics.h"

#include <memory>

#include "controls/grid/ex_string_grid.h"

namespace {

// Folds an angle into 0..360 by whole turns, keeping both 0 and 360. Example: -30 becomes 330, and
// 725 becomes 5.
int normalAngle(int a) {
  while (a < 0) a += 360;
  while (a > 360) a -= 360;
  return a;
}

}  // namespace

// Every Add goes through here. The grid's CreateCellGraphic supplies the graphic, and its kind and
// both alignments are then set.
TCellGraphic* TGridGraphics::Own(int c, int r, TCellType kind, TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* cg = G.CreateCellGraphic(c, r);
  cg->CellType = kind;
  cg->CellHAlign = hal;
  cg->CellVAlign = val;
  return cg;
}

// Visits every cell row by row with the grid's current counts; the callback decides what to
// remove.
void TGridGraphics::ForAllCells(const std::function<void(int, int)>& Remove) {
  for (int r = 0; r < G.RowCount(); ++r)
    for (int c = 0; c < G.ColCount(); ++c) Remove(c, r);
}

// ---- bitmaps, icons, pictures ----

void TGridGraphics::AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal,
                              TCellVAlign val) {
  // The bitmap is referenced as given. CellCreated is set only on the Create paths, where the
  // bitmap was made here.
  TCellGraphic* g = Own(ACol, ARow, ctBitmap, hal, val);
  g->Bitmap = ABmp;
  g->CellTransparent = Transparent;
}

TBitmap* TGridGraphics::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = Own(ACol, ARow, ctBitmap, hal, val);
  g->Bitmap = new TBitmap();
  g->CellCreated = true;
  g->CellTransparent = Transparent;
  return g->Bitmap;
}

TBitmap* TGridGraphics::GetBitmap(int ACol, int ARow) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  return (g && g->CellType == ctBitmap) ? g->Bitmap : nullptr;
}

void TGridGraphics::AddIcon(int ACol, int ARow, TBitmap* AIcon, TCellHAlign hal, TCellVAlign val) {
  Own(ACol, ARow, ctIcon, hal, val)->Bitmap = AIcon;
}

TBitmap* TGridGraphics::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = Own(ACol, ARow, ctIcon, hal, val);
  g->Bitmap = new TBitmap();
  g->CellCreated = true;
  return g->Bitmap;
}

void TGridGraphics::AddPicture(int ACol, int ARow, TBitmap* APicture, bool Transparent,
                               TStretchMode StretchMode, int Padding, TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = Own(ACol, ARow, ctPicture, hal, val);
  g->Bitmap = APicture;
  SetPictureLayout(g, Transparent, StretchMode, Padding);
}

// Picture kinds reuse the general fields: the stretch mode goes in CellAngle and the padding in
// CellIndex.
void TGridGraphics::SetPictureLayout(TCellGraphic* g, bool Transparent, TStretchMode StretchMode, int Padding) {
  g->CellTransparent = Transparent;
  g->CellAngle = StretchMode;
  g->CellIndex = Padding;
}

TBitmap* TGridGraphics::CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                      int Padding, TCellHAlign hal, TCellVAlign val) {
  // Held until the graphic takes it: a refused cell must not leak it.
  auto pic = std::make_unique<TBitmap>();
  AddPicture(ACol, ARow, pic.get(), Transparent, StretchMode, Padding, hal, val);
  // The pointer is released only after AddPicture returns; the graphic is then fetched again to
  // set CellCreated and return its bitmap.
  pic.release();
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  g->CellCreated = true;
  return g->Bitmap;
}

TBitmap* TGridGraphics::GetPicture(int ACol, int ARow) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  return (g && g->CellType == ctPicture) ? g->Bitmap : nullptr;
}

void TGridGraphics::AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent,
                                   TStretchMode StretchMode, int Padding, TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = Own(ACol, ARow, ctFilePicture, hal, val);
  g->FilePicture = AFilePicture;
  SetPictureLayout(g, Transparent, StretchMode, Padding);
}

TFilePicture* TGridGraphics::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                               int Padding, TCellHAlign hal, TCellVAlign val) {
  auto pic = std::make_unique<TFilePicture>();
  AddFilePicture(ACol, ARow, pic.get(), Transparent, StretchMode, Padding, hal, val);
  pic.release();
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  g->CellCreated = true;
  return g->FilePicture;
}

TFilePicture* TGridGraphics::GetFilePicture(int ACol, int ARow) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  return (g && g->CellType == ctFilePicture) ? g->FilePicture : nullptr;
}

// ---- image-list kinds ----

void TGridGraphics::SetImageIdx(int ACol, int ARow, int Idx) {
  // Only a cell already of the image-list kind, in a grid with images, takes the new index; any
  // other cell is left unchanged.
  if (!G.GridImages || G.GetCellType(ACol, ARow) != ctImageList) return;
  G.GetCellGraphic(ACol, ARow)->CellIndex = Idx;
  G.RepaintCell(ACol, ARow);
}

// The index goes into the graphic. It goes into the cell as an integer only when the cell text is
// empty, so existing text wins.
void TGridGraphics::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val) {
  if (!G.GridImages) return;
  Own(ACol, ARow, ctDataImage, hal, val)->CellIndex = Aidx;
  if (G.GetCellEx(ACol, ARow).empty()) G.SetInts(ACol, ARow, Aidx);
}

// Removes only a data-image graphic, but always empties the cell text.
void TGridGraphics::RemoveDataImage(int ACol, int ARow) {
  G.RemoveCellGraphicOfType(ACol, ARow, ctDataImage);
  G.SetCellEx(ACol, ARow, "");
}

void TGridGraphics::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val) {
  if (!G.GridImages) return;
  TCellGraphic* g = Own(ACol, ARow, ctImages, hal, val);
  // Dir 0 is stored as true and any other value as false. The new TIntList holds the image
  // indexes.
  g->CellBoolean = Dir == 0;
  g->Images = new TIntList(ACol, ARow);
  // The list outlives this job: it repaints through the grid itself.
  g->Images->FOnChange = [&grid = G](TObject*, int c, int r) { grid.RepaintCell(c, r); };
}

TIntList* TGridGraphics::CellImages(int ACol, int ARow) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  return (g && g->CellType == ctImages) ? g->Images : nullptr;
}

// ---- rotated text ----

void TGridGraphics::AddRotated(int ACol, int ARow, int AAngle, const std::string& s) {
  // Rotated text always aligns top-left, and the given string becomes the cell text.
  Own(ACol, ARow, ctRotated, haLeft, vaTop)->CellAngle = normalAngle(AAngle);
  G.SetCellEx(ACol, ARow, s);
}

// Unlike AddRotated, it keeps an existing graphic's alignment and other fields, only retyping it,
// and leaves the text alone.
void TGridGraphics::SetRotated(int ACol, int ARow, int AAngle) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g) g = G.CreateCellGraphic(ACol, ARow);
  g->CellType = ctRotated;
  g->CellAngle = normalAngle(AAngle);
  G.RepaintCell(ACol, ARow);
}

bool TGridGraphics::IsRotated(int ACol, int ARow, int& aAngle) {
  if (G.GetCellType(ACol, ARow) != ctRotated) return false;
  // aAngle is written only when the cell is rotated.
  aAngle = G.GetCellGraphic(ACol, ARow)->CellAngle;
  return true;
}

// ---- buttons ----

void TGridGraphics::AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                 TBitmap* Glyph, TCellHAlign hal, TCellVAlign val) {
  // The grid's button comes first and is then retyped as a bit button; the glyph pointer is
  // stored, not copied.
  G.AddButton(ACol, ARow, bw, bh, Caption, hal, val);
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  g->CellType = ctBitButton;
  g->Bitmap = Glyph;
}

TBitmap* TGridGraphics::CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                        TCellHAlign hal, TCellVAlign val) {
  auto glyph = std::make_unique<TBitmap>();
  AddBitButton(ACol, ARow, bw, bh, Caption, glyph.get(), hal, val);
  glyph.release();
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  g->CellCreated = true;
  return g->Bitmap;
}

void TGridGraphics::RemoveAllButtons() {
  ForAllCells([this](int c, int r) { G.RemoveButton(c, r); });
}

void TGridGraphics::SetButtonText(int ACol, int ARow, const std::string& Caption) {
  // Captions are addressed by displayed column and stored under the real one, while the repaint
  // takes the displayed one.
  TCellGraphic* g = G.GetCellGraphic(G.DisplToRealCol(ACol), ARow);
  if (!g) return;
  g->CellText = Caption;
  G.RepaintCell(ACol, ARow);
}

std::string TGridGraphics::GetButtonText(int ACol, int ARow) {
  TCellGraphic* g = G.GetCellGraphic(G.DisplToRealCol(ACol), ARow);
  return g ? g->CellText : std::string();
}

void TGridGraphics::PushButton(int ACol, int ARow, bool push) {
  TCellGraphic* g = G.GetCellGraphic(G.DisplToRealCol(ACol), ARow);
  // A node graphic is never pushed; any other graphic in the cell gets the flag, whatever its
  // kind.
  if (!g || g->CellType == ctNode) return;
  g->CellBoolean = push;
  G.RepaintCell(ACol, ARow);
}

// ---- progress kinds ----

void TGridGraphics::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor,
                                         TColor BKColor, TColor BKTextColor, const std::string& Fmt, int Min,
                                         int Max) {
  // Formatted progress packs its values into shared fields: the bar colours in CellBitmapColor and
  // CellIconColor, the text colours in CellIndex and CellAngle, the format in CellText, and Min
  // and Max in CellErrFrom and CellErrLen. CellBoolean is set to true.
  TCellGraphic* g = Own(ACol, ARow, ctProgress, haLeft, vaTop);
  g->CellBitmapColor = FGColor;
  g->CellIconColor = BKColor;
  g->CellIndex = FGTextColor;
  g->CellAngle = BKTextColor;
  g->CellBoolean = true;
  g->CellText = Fmt;
  g->CellErrFrom = Min;
  g->CellErrLen = Max;
  // With AutoNumAlign on, the cell's text is right-justified.
  if (G.AutoNumAlign) G.SetAlignments(ACol, ARow, taRightJustify);
}

void TGridGraphics::AddExProgress(int ACol, int ARow, int Min, int Max) {
  // Min and Max share the marker fields CellErrFrom and CellErrLen.
  TCellGraphic* g = Own(ACol, ARow, ctXPProgress, haLeft, vaTop);
  g->CellErrFrom = Min;
  g->CellErrLen = Max;
}

void TGridGraphics::AddProgressPie(int ACol, int ARow, TColor Color, int Value) {
  TCellGraphic* g = Own(ACol, ARow, ctProgressPie, haBeforeText, vaTop);
  g->CellBitmapColor = Color;
  // The pie's value is kept in CellAngle, and SetProgressPie changes only that field.
  g->CellAngle = Value;
}

void TGridGraphics::SetProgressPie(int ACol, int ARow, int Value) {
  if (G.GetCellType(ACol, ARow) != ctProgressPie) return;
  G.GetCellGraphic(ACol, ARow)->CellAngle = Value;
  G.RepaintCell(ACol, ARow);
}

void TGridGraphics::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                                      bool ShowValue) {
  TCellGraphic* g = Own(ACol, ARow, ctRangeIndicator, haLeft, vaTop);
  g->CellIndex = Range;
  g->CellBitmapColor = NegColor;
  g->CellIconColor = PosColor;
  g->CellBoolean = ShowValue;
}

// ---- comments and markers ----

void TGridGraphics::AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color) {
  G.AddComment(ACol, ARow, Comment);
  // The colour goes into CellIndex of the graphic that AddComment made.
  G.GetCellGraphic(ACol, ARow)->CellIndex = Color;
}

void TGridGraphics::SetComment(int ACol, int ARow, const std::string& Value) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  // A cell without a graphic gets a new comment, and a graphic of another kind is left unchanged.
  if (!g) G.AddComment(ACol, ARow, Value);
  else if (g->CellType == ctComment) g->CellText = Value;
}

bool TGridGraphics::IsComment(int ACol, int ARow, std::string& comment) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctComment) return false;
  comment = g->CellText;
  return true;
}

void TGridGraphics::RemoveAllComments() {
  ForAllCells([this](int c, int r) { G.RemoveComment(c, r); });
}

void TGridGraphics::RemoveAllMarkers() {
  ForAllCells([this](int c, int r) {
    // A progress bar keeps its own values in the marker's fields.
    TCellGraphic* g = G.GetCellGraphic(c, r);
    // An empty graphic is a marker on its own; any other graphic carries one when CellErrLen is
    // positive.
    if (g && g->CellType != ctProgress && (g->CellType == ctEmpty || g->CellErrLen > 0)) RemoveMarker(c, r);
  });
}

// An empty graphic exists only for its marker and is removed whole. Any other graphic keeps its
// kind and only loses the marker range.
void TGridGraphics::RemoveMarker(int ACol, int ARow) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g) return;
  if (g->CellType == ctEmpty) {
    G.RemoveCellGraphic(ACol, ARow);
  } else {
    g->CellErrFrom = 0;
    g->CellErrLen = 0;
  }
}

// ---- shapes, ratings, scroll bars, expand buttons, interfaced cells ----

void TGridGraphics::AddShape(int ACol, int ARow, int Shape, TColor FillColor, TColor LineColor,
                             TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = Own(ACol, ARow, ctShape, hal, val);
  // A shape stores its number in CellAngle, its fill in CellIndex and its line colour in
  // CellBitmapColor.
  g->CellAngle = Shape;
  g->CellIndex = FillColor;
  g->CellBitmapColor = LineColor;
}

void TGridGraphics::SetShapeColor(int ACol, int ARow, TColor FillColor) {
  if (G.GetCellType(ACol, ARow) != ctShape) return;
  G.GetCellGraphic(ACol, ARow)->CellIndex = FillColor;
  G.RepaintCell(ACol, ARow);
}

TColor TGridGraphics::GetShapeColor(int ACol, int ARow) {
  // clNone for any cell that holds no shape.
  if (G.GetCellType(ACol, ARow) != ctShape) return clNone;
  return G.GetCellGraphic(ACol, ARow)->CellIndex;
}

void TGridGraphics::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor) {
  TCellGraphic* g = Own(ACol, ARow, ctRating, haFull, vaTop);
  g->CellAngle = Scale;
  g->CellIndex = FillColor;
  g->CellBitmapColor = EmptyColor;
}

void TGridGraphics::AddScrollBar(int ACol, int ARow, bool AutoRange) {
  TCellGraphic* g = Own(ACol, ARow, ctScrollbar, haLeft, vaTop);
  // A new bar starts with page 0, range 100 and position 0. An auto-range bar calls
  // CellTextChanged at once.
  g->CellAngle = 0;
  g->CellErrFrom = 100;
  g->CellIndex = 0;
  g->CellBoolean = AutoRange;
  if (AutoRange) G.CellTextChanged(ACol, ARow);
}

bool TGridGraphics::HasAutoRangeScrollBar(int ACol, int ARow) {
  // Scroll-bar calls go through BaseGraphicOf. Without a bar they give false, -1, or no change.
  TCellGraphic* g = G.BaseGraphicOf(ACol, ARow, ctScrollbar);
  return g && g->CellBoolean;
}

void TGridGraphics::SetScrollPosition(int ACol, int ARow, int Pos) {
  TCellGraphic* g = G.BaseGraphicOf(ACol, ARow, ctScrollbar);
  if (!g) return;
  g->CellIndex = Pos;
  G.RepaintCell(ACol, ARow);
}

int TGridGraphics::GetScrollPosition(int ACol, int ARow) {
  TCellGraphic* g = G.BaseGraphicOf(ACol, ARow, ctScrollbar);
  return g ? g->CellIndex : -1;
}

void TGridGraphics::SetScrollProp(int ACol, int ARow, int PageSize, int Range) {
  TCellGraphic* g = G.BaseGraphicOf(ACol, ARow, ctScrollbar);
  if (!g) return;
  g->CellAngle = PageSize;
  g->CellErrFrom = Range;
}

void TGridGraphics::GetScrollProp(int ACol, int ARow, int& PageSize, int& Range) {
  TCellGraphic* g = G.BaseGraphicOf(ACol, ARow, ctScrollbar);
  // PageSize and Range are left untouched when the cell has no bar.
  if (!g) return;
  PageSize = g->CellAngle;
  Range = g->CellErrFrom;
}

void TGridGraphics::AddExpand(int ACol, int ARow, int ExpandedHeight) {
  TCellGraphic* g = Own(ACol, ARow, ctExpand, haLeft, vaTop);
  // The expanded height goes in CellAngle and the row's current height in CellIndex as the
  // collapsed height; CellVar 0 starts the cell collapsed.
  g->CellAngle = ExpandedHeight;
  g->CellVar = 0;
  g->CellIndex = G.RowHeights(ARow);
}

TCellGraphic* TGridGraphics::ExpandGraphic(int ACol, int ARow) {
  // Expand lookups use the base cell, and the graphic's kind is not checked.
  const TGridCoord b = G.BaseCell(ACol, ARow);
  return G.GetCellGraphic(b.X, b.Y);
}

bool TGridGraphics::ToggleExpand(int ACol, int ARow) {
  TCellGraphic* g = ExpandGraphic(ACol, ARow);
  if (!g) return false;
  // Flips CellVar between 0 and 1 and returns the new state; false when there is no graphic.
  g->CellVar = g->CellVar ? 0 : 1;
  return g->CellVar != 0;
}

bool TGridGraphics::GetExpandState(int ACol, int ARow) {
  TCellGraphic* g = ExpandGraphic(ACol, ARow);
  return g && g->CellVar != 0;
}

int TGridGraphics::GetExpandHeight(int ACol, int ARow, bool Expanded) {
  TCellGraphic* g = ExpandGraphic(ACol, ARow);
  if (!g) return G.DefaultRowHeight();
  // Example: AddExpand with 60 on a 20-pixel row gives 60 expanded and 20 collapsed. A cell
  // without a graphic gets the default row height.
  return Expanded ? g->CellAngle : g->CellIndex;
}

void TGridGraphics::AddInterfacedCell(int ACol, int ARow, TObject* AObject) {
  // The object is referenced as given. GetInterfacedCell returns it only while the cell stays of
  // the interface kind.
  Own(ACol, ARow, ctInterface, haLeft, vaTop)->Interface = AObject;
}

TObject* TGridGraphics::GetInterfacedCell(int ACol, int ARow) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  return (g && g->CellType == ctInterface) ? g->Interface : nullptr;
}
