// The cell-graphic families besides check boxes and radio buttons: each Add
// replaces the cell's graphic and fills the fields of its kind; Create makes
// the object the graphic then owns; Get answers nothing for another kind.
#include <functional>
#include <memory>

#include "controls/grid/ex_string_grid.h"

namespace {

// This brings an angle into 0..360: -90 becomes 270 and 450 becomes 90. Both 0 and 360 stay as
// they are.
int normalAngle(int a) {
  while (a < 0) a += 360;
  while (a > 360) a -= 360;
  return a;
}

// A new graphic of the kind in the cell, replacing the one there.
TCellGraphic* Own(TExStringGrid& G, int c, int r, TCellType kind, TCellHAlign hal, TCellVAlign val) {
  // CreateCellGraphic removes the cell's old graphic, so this always starts from an empty one.
  TCellGraphic* cg = G.CreateCellGraphic(c, r);
  cg->CellType = kind;
  cg->CellHAlign = hal;
  cg->CellVAlign = val;
  return cg;
}

// Calls Remove for every cell of the displayed counts.
void ForAllCells(TExStringGrid& G, const std::function<void(int, int)>& Remove) {
  // The loop covers the counts RowCount and ColCount with indexes passed unchanged.
  for (int r = 0; r < G.RowCount(); ++r)
    for (int c = 0; c < G.ColCount(); ++c) Remove(c, r);
}

// The two picture kinds differ only in what they hold: a bitmap (ctPicture)
// or a picture read from its file (ctFilePicture).
template <class P>
struct TPictureKind;
// For ctPicture the graphic holds the picture in its Bitmap field.
template <>
struct TPictureKind<TBitmap> {
  static constexpr TCellType Kind = ctPicture;
  static TBitmap*& Held(TCellGraphic* g) { return g->Bitmap; }
};
template <>
struct TPictureKind<TFilePicture> {
  // For ctFilePicture the graphic holds the picture in its FilePicture field.
  static constexpr TCellType Kind = ctFilePicture;
  static TFilePicture*& Held(TCellGraphic* g) { return g->FilePicture; }
};

template <class P>
void AddPictureOf(TExStringGrid& G, int c, int r, P* picture, bool Transparent, TStretchMode StretchMode,
                  int Padding, TCellHAlign hal, TCellVAlign val) {
  // The fields are shared across kinds: for pictures, CellAngle holds the stretch mode and
  // CellIndex the padding.
  TCellGraphic* g = Own(G, c, r, TPictureKind<P>::Kind, hal, val);
  TPictureKind<P>::Held(g) = picture;
  g->CellTransparent = Transparent;
  g->CellAngle = StretchMode;
  g->CellIndex = Padding;
}

template <class P>
P* CreatePictureOf(TExStringGrid& G, int c, int r, bool Transparent, TStretchMode StretchMode, int Padding,
                   TCellHAlign hal, TCellVAlign val) {
  // Held until the graphic takes it: a refused cell must not leak it.
  auto picture = std::make_unique<P>();
  // The picture is released only after AddPictureOf returns. If making the graphic throws, the
  // unique pointer frees it.
  AddPictureOf(G, c, r, picture.get(), Transparent, StretchMode, Padding, hal, val);
  picture.release();
  TCellGraphic* g = G.GetCellGraphic(c, r);
  // CellCreated marks the picture as made by the grid. Add leaves it false.
  g->CellCreated = true;
  return TPictureKind<P>::Held(g);
}

template <class P>
P* PictureOf(TExStringGrid& G, int c, int r) {
  TCellGraphic* g = G.GetCellGraphic(c, r);
  // This returns null for a cell of any other kind, even one holding a picture in the same field.
  return g && g->CellType == TPictureKind<P>::Kind ? TPictureKind<P>::Held(g) : nullptr;
}

// The graphic of the expand button's base cell; nil for none.
TCellGraphic* ExpandGraphic(TExStringGrid& G, int ACol, int ARow) {
  // This returns whatever graphic the base cell holds, without checking its kind.
  const TGridCoord b = G.BaseCell(ACol, ARow);
  return G.GetCellGraphic(b.X, b.Y);
}

}  // namespace

// ---- bitmaps, icons, pictures ----

void TExStringGrid::AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal,
                              TCellVAlign val) {
  TCellGraphic* g = Own(*this, ACol, ARow, ctBitmap, hal, val);
  // CellCreated stays false here, unlike in CreateBitmap.
  g->Bitmap = ABmp;
  g->CellTransparent = Transparent;
}

TBitmap* TExStringGrid::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = Own(*this, ACol, ARow, ctBitmap, hal, val);
  // The grid makes the bitmap, and CellCreated marks it.
  g->Bitmap = new TBitmap();
  g->CellCreated = true;
  g->CellTransparent = Transparent;
  return g->Bitmap;
}

TBitmap* TExStringGrid::GetBitmap(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  // Only ctBitmap answers; an icon's bitmap is not returned here.
  return (g && g->CellType == ctBitmap) ? g->Bitmap : nullptr;
}

void TExStringGrid::AddIcon(int ACol, int ARow, TBitmap* AIcon, TCellHAlign hal, TCellVAlign val) {
  // Icons use the same Bitmap field and take no transparency flag.
  Own(*this, ACol, ARow, ctIcon, hal, val)->Bitmap = AIcon;
}

TBitmap* TExStringGrid::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = Own(*this, ACol, ARow, ctIcon, hal, val);
  g->Bitmap = new TBitmap();
  // A created icon is marked CellCreated like a created bitmap.
  g->CellCreated = true;
  return g->Bitmap;
}

// The picture and the file picture, side by side: each public name is its
// kind's variant of one piece of work.
void TExStringGrid::AddPicture(int ACol, int ARow, TBitmap* APicture, bool Transparent,
                               TStretchMode StretchMode, int Padding, TCellHAlign hal, TCellVAlign val) {
  AddPictureOf(*this, ACol, ARow, APicture, Transparent, StretchMode, Padding, hal, val);
}
void TExStringGrid::AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent,
                                   TStretchMode StretchMode, int Padding, TCellHAlign hal, TCellVAlign val) {
  AddPictureOf(*this, ACol, ARow, AFilePicture, Transparent, StretchMode, Padding, hal, val);
}

TBitmap* TExStringGrid::CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                      int Padding, TCellHAlign hal, TCellVAlign val) {
  return CreatePictureOf<TBitmap>(*this, ACol, ARow, Transparent, StretchMode, Padding, hal, val);
}
TFilePicture* TExStringGrid::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                               int Padding, TCellHAlign hal, TCellVAlign val) {
  return CreatePictureOf<TFilePicture>(*this, ACol, ARow, Transparent, StretchMode, Padding, hal, val);
}

TBitmap* TExStringGrid::GetPicture(int ACol, int ARow) { return PictureOf<TBitmap>(*this, ACol, ARow); }
TFilePicture* TExStringGrid::GetFilePicture(int ACol, int ARow) {
  return PictureOf<TFilePicture>(*this, ACol, ARow);
}

// ---- image-list kinds ----

void TExStringGrid::SetImageIdx(int ACol, int ARow, int Idx) {
  // This does nothing without GridImages or on a cell of another kind; it never creates a graphic.
  if (!GridImages || GetCellType(ACol, ARow) != ctImageList) return;
  GetCellGraphic(ACol, ARow)->CellIndex = Idx;
  RepaintCell(ACol, ARow);
}

void TExStringGrid::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val) {
  // Without GridImages no graphic is added.
  if (!GridImages) return;
  Own(*this, ACol, ARow, ctDataImage, hal, val)->CellIndex = Aidx;
  // The index is written as the cell's text only when the text is empty. Existing text stays and
  // is then what the data image shows.
  if (GetCellEx(ACol, ARow).empty()) SetInts(ACol, ARow, Aidx);
}

void TExStringGrid::RemoveDataImage(int ACol, int ARow) {
  RemoveCellGraphicOfType(ACol, ARow, ctDataImage);
  // The text is cleared even when the cell held no data image to remove.
  SetCellEx(ACol, ARow, "");
}

void TExStringGrid::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val) {
  if (!GridImages) return;
  TCellGraphic* g = Own(*this, ACol, ARow, ctImages, hal, val);
  // CellBoolean is true only for Dir 0.
  g->CellBoolean = Dir == 0;
  g->Images = new TIntList(ACol, ARow);
  // The list outlives this job: it repaints through the grid itself.
  g->Images->FOnChange = [&grid = *this](TObject*, int c, int r) { grid.RepaintCell(c, r); };
}

TIntList* TExStringGrid::CellImages(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  return (g && g->CellType == ctImages) ? g->Images : nullptr;
}

// ---- rotated text ----

void TExStringGrid::AddRotated(int ACol, int ARow, int AAngle, const std::string& s) {
  // Rotated text is always placed left and top, and its text is written after the graphic.
  Own(*this, ACol, ARow, ctRotated, haLeft, vaTop)->CellAngle = normalAngle(AAngle);
  SetCellEx(ACol, ARow, s);
}

void TExStringGrid::SetRotated(int ACol, int ARow, int AAngle) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  // An existing graphic of any kind is reused, changing only its type and angle. Its other fields
  // stay.
  if (!g) g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctRotated;
  g->CellAngle = normalAngle(AAngle);
  RepaintCell(ACol, ARow);
}

bool TExStringGrid::IsRotated(int ACol, int ARow, int& aAngle) {
  if (GetCellType(ACol, ARow) != ctRotated) return false;
  aAngle = GetCellGraphic(ACol, ARow)->CellAngle;
  return true;
}

// ---- buttons ----

void TExStringGrid::AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                 TBitmap* Glyph, TCellHAlign hal, TCellVAlign val) {
  // AddButton builds the button; it is then retyped as ctBitButton and given the glyph.
  AddButton(ACol, ARow, bw, bh, Caption, hal, val);
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  g->CellType = ctBitButton;
  g->Bitmap = Glyph;
}

TBitmap* TExStringGrid::CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                        TCellHAlign hal, TCellVAlign val) {
  auto glyph = std::make_unique<TBitmap>();
  // The glyph stays owned by the unique pointer until AddBitButton returns, so a failed add frees
  // it.
  AddBitButton(ACol, ARow, bw, bh, Caption, glyph.get(), hal, val);
  glyph.release();
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  g->CellCreated = true;
  return g->Bitmap;
}

void TExStringGrid::RemoveAllButtons() {
  // RemoveButton is called on every cell in the displayed counts.
  ForAllCells(*this, [this](int c, int r) { RemoveButton(c, r); });
}

void TExStringGrid::SetButtonText(int ACol, int ARow, const std::string& Caption) {
  // ACol is displayed: the graphic is found by its real column, and the repaint uses the displayed
  // one. There is no kind check, so any graphic's CellText is set.
  TCellGraphic* g = GetCellGraphic(DisplToRealCol(ACol), ARow);
  if (!g) return;
  g->CellText = Caption;
  RepaintCell(ACol, ARow);
}

std::string TExStringGrid::GetButtonText(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(DisplToRealCol(ACol), ARow);
  // A cell without a graphic reads as empty text.
  return g ? g->CellText : std::string();
}

void TExStringGrid::PushButton(int ACol, int ARow, bool push) {
  TCellGraphic* g = GetCellGraphic(DisplToRealCol(ACol), ARow);
  // Node graphics are skipped; any other kind gets its CellBoolean set.
  if (!g || g->CellType == ctNode) return;
  g->CellBoolean = push;
  RepaintCell(ACol, ARow);
}

// ---- progress kinds ----

void TExStringGrid::AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                  TColor BKTextColor) {
  // This gives a plain bar with an empty format and a range of 0 to 100.
  AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, "", 0, 100);
}

void TExStringGrid::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor,
                                         TColor BKColor, TColor BKTextColor, const std::string& Fmt, int Min,
                                         int Max) {
  // A progress bar stores its colours in shared fields. The foreground and background colours go
  // in CellBitmapColor and CellIconColor, the two text colours in CellIndex and CellAngle, and Min
  // and Max in CellErrFrom and CellErrLen.
  TCellGraphic* g = Own(*this, ACol, ARow, ctProgress, haLeft, vaTop);
  g->CellBitmapColor = FGColor;
  g->CellIconColor = BKColor;
  g->CellIndex = FGTextColor;
  g->CellAngle = BKTextColor;
  g->CellBoolean = true;
  g->CellText = Fmt;
  g->CellErrFrom = Min;
  g->CellErrLen = Max;
  // With AutoNumAlign on, the cell is right-justified.
  if (AutoNumAlign) SetAlignments(ACol, ARow, taRightJustify);
}

void TExStringGrid::AddExProgress(int ACol, int ARow, int Min, int Max) {
  // The themed bar keeps only its range, in the same fields as the plain bar.
  TCellGraphic* g = Own(*this, ACol, ARow, ctXPProgress, haLeft, vaTop);
  g->CellErrFrom = Min;
  g->CellErrLen = Max;
}

void TExStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value) {
  // The pie's value lives in CellAngle and its colour in CellBitmapColor.
  TCellGraphic* g = Own(*this, ACol, ARow, ctProgressPie, haBeforeText, vaTop);
  g->CellBitmapColor = Color;
  g->CellAngle = Value;
}

void TExStringGrid::SetProgressPie(int ACol, int ARow, int Value) {
  // This is ignored on any cell that is not a progress pie.
  if (GetCellType(ACol, ARow) != ctProgressPie) return;
  GetCellGraphic(ACol, ARow)->CellAngle = Value;
  RepaintCell(ACol, ARow);
}

void TExStringGrid::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                                      bool ShowValue) {
  // The range goes in CellIndex, the negative and positive colours in CellBitmapColor and
  // CellIconColor.
  TCellGraphic* g = Own(*this, ACol, ARow, ctRangeIndicator, haLeft, vaTop);
  g->CellIndex = Range;
  g->CellBitmapColor = NegColor;
  g->CellIconColor = PosColor;
  g->CellBoolean = ShowValue;
}

// ---- comments and markers ----

void TExStringGrid::AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color) {
  AddComment(ACol, ARow, Comment);
  // AddComment makes the graphic, and the colour is then stored in CellIndex.
  GetCellGraphic(ACol, ARow)->CellIndex = Color;
}

void TExStringGrid::SetComment(int ACol, int ARow, const std::string& Value) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  // With no graphic a comment is added. A graphic of another kind is left alone and the value is
  // dropped.
  if (!g) AddComment(ACol, ARow, Value);
  else if (g->CellType == ctComment) g->CellText = Value;
}

bool TExStringGrid::IsComment(int ACol, int ARow, std::string& comment) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  // comment is written only for a comment cell.
  if (!g || g->CellType != ctComment) return false;
  comment = g->CellText;
  return true;
}

void TExStringGrid::RemoveAllComments() {
  ForAllCells(*this, [this](int c, int r) { RemoveComment(c, r); });
}

void TExStringGrid::RemoveAllMarkers() {
  ForAllCells(*this, [this](int c, int r) {
    // A progress bar keeps its own values in the marker's fields.
    TCellGraphic* g = GetCellGraphic(c, r);
    // The loop removes graphics that are ctEmpty, or that carry an error range longer than 0.
    if (g && g->CellType != ctProgress && (g->CellType == ctEmpty || g->CellErrLen > 0)) RemoveMarker(c, r);
  });
}

void TExStringGrid::RemoveMarker(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return;
  // A ctEmpty graphic carries only the marker, so it is removed whole. Any other kind keeps its
  // graphic and loses only the error range.
  if (g->CellType == ctEmpty) {
    RemoveCellGraphic(ACol, ARow);
  } else {
    g->CellErrFrom = 0;
    g->CellErrLen = 0;
  }
}

// ---- shapes, ratings, scroll bars, expand buttons, interfaced cells ----

void TExStringGrid::AddShape(int ACol, int ARow, int Shape, TColor FillColor, TColor LineColor,
                             TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = Own(*this, ACol, ARow, ctShape, hal, val);
  // The shape number goes in CellAngle, the fill colour in CellIndex and the line colour in
  // CellBitmapColor.
  g->CellAngle = Shape;
  g->CellIndex = FillColor;
  g->CellBitmapColor = LineColor;
}

void TExStringGrid::SetShapeColor(int ACol, int ARow, TColor FillColor) {
  // This is ignored on any cell that is not a shape.
  if (GetCellType(ACol, ARow) != ctShape) return;
  GetCellGraphic(ACol, ARow)->CellIndex = FillColor;
  RepaintCell(ACol, ARow);
}

TColor TExStringGrid::GetShapeColor(int ACol, int ARow) {
  // A cell that is not a shape reads as clNone.
  if (GetCellType(ACol, ARow) != ctShape) return clNone;
  return GetCellGraphic(ACol, ARow)->CellIndex;
}

void TExStringGrid::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor) {
  // A rating always spans the full width of the cell.
  TCellGraphic* g = Own(*this, ACol, ARow, ctRating, haFull, vaTop);
  g->CellAngle = Scale;
  g->CellIndex = FillColor;
  g->CellBitmapColor = EmptyColor;
}

void TExStringGrid::AddScrollBar(int ACol, int ARow, bool AutoRange) {
  TCellGraphic* g = Own(*this, ACol, ARow, ctScrollbar, haLeft, vaTop);
  // The bar starts at position 0, page size 0 and range 100. CellTextChanged is run at once only
  // for an auto-range bar.
  g->CellAngle = 0;
  g->CellErrFrom = 100;
  g->CellIndex = 0;
  g->CellBoolean = AutoRange;
  if (AutoRange) CellTextChanged(ACol, ARow);
}

bool TExStringGrid::HasAutoRangeScrollBar(int ACol, int ARow) {
  // This reads the merged cell's base cell, as do the other scroll bar members.
  TCellGraphic* g = BaseGraphicOf(ACol, ARow, ctScrollbar);
  return g && g->CellBoolean;
}

void TExStringGrid::SetScrollPosition(int ACol, int ARow, int Pos) {
  TCellGraphic* g = BaseGraphicOf(ACol, ARow, ctScrollbar);
  if (!g) return;
  g->CellIndex = Pos;
  RepaintCell(ACol, ARow);
}

int TExStringGrid::GetScrollPosition(int ACol, int ARow) {
  TCellGraphic* g = BaseGraphicOf(ACol, ARow, ctScrollbar);
  // -1 means there is no scroll bar at the base cell.
  return g ? g->CellIndex : -1;
}

// Page size and range; left as they are without an in-cell scroll bar.
void TExStringGrid::SetScrollProp(int ACol, int ARow, TScrollProp Prop) {
  TCellGraphic* g = BaseGraphicOf(ACol, ARow, ctScrollbar);
  if (!g) return;
  g->CellAngle = Prop.PageSize;
  g->CellErrFrom = Prop.Range;
}

TExStringGrid::TScrollProp TExStringGrid::GetScrollProp(int ACol, int ARow) {
  TScrollProp p;
  TCellGraphic* g = BaseGraphicOf(ACol, ARow, ctScrollbar);
  // Without a bar, the TScrollProp defaults come back.
  if (!g) return p;
  p.PageSize = g->CellAngle;
  p.Range = g->CellErrFrom;
  return p;
}

void TExStringGrid::AddExpand(int ACol, int ARow, int ExpandedHeight) {
  TCellGraphic* g = Own(*this, ACol, ARow, ctExpand, haLeft, vaTop);
  // The expanded height goes in CellAngle. The collapsed height is the row's height at the time of
  // the call. The button starts collapsed.
  g->CellAngle = ExpandedHeight;
  g->CellVar = 0;
  g->CellIndex = RowHeights(ARow);
}

bool TExStringGrid::ToggleExpand(int ACol, int ARow) {
  TCellGraphic* g = ExpandGraphic(*this, ACol, ARow);
  if (!g) return false;
  // This flips CellVar and returns the new state, true meaning expanded.
  g->CellVar = g->CellVar ? 0 : 1;
  return g->CellVar != 0;
}

bool TExStringGrid::GetExpandState(int ACol, int ARow) {
  TCellGraphic* g = ExpandGraphic(*this, ACol, ARow);
  return g && g->CellVar != 0;
}

int TExStringGrid::GetExpandHeight(int ACol, int ARow, bool Expanded) {
  TCellGraphic* g = ExpandGraphic(*this, ACol, ARow);
  // Without a graphic, the default row height is returned for both states.
  if (!g) return DefaultRowHeight();
  return Expanded ? g->CellAngle : g->CellIndex;
}

void TExStringGrid::AddInterfacedCell(int ACol, int ARow, TObject* AObject) {
  // The object is stored as given.
  Own(*this, ACol, ARow, ctInterface, haLeft, vaTop)->Interface = AObject;
}

TObject* TExStringGrid::GetInterfacedCell(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  // This returns null for any cell that is not an interfaced one.
  return (g && g->CellType == ctInterface) ? g->Interface : nullptr;
}
