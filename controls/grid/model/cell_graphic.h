#pragma once
// The graphic object a cell may carry besides its text: check boxes, radio
// buttons, images, buttons, progress bars, comments and the like. It frees
// what it made itself (CellCreated); what a caller handed in stays the caller's.
#include <string>
#include <vector>

#include "controls/grid/model/grid_lists.h"
#include "controls/grid/model/grid_types.h"
#include "platform/gfx/graphics.h"

enum TCellType {
  ctBitmap, ctIcon, ctNone, ctImageList, ctCheckBox, ctDataCheckBox, ctRotated, ctDataImage, ctNode,
  ctRadio, ctEmpty, ctImages, ctPicture, ctFilePicture, ctValue, ctProgress, ctComment, ctButton,
  ctBitButton, ctVirtCheckBox, ctRowCheckBox, ctProgressPie, ctSummary, ctRangeIndicator, ctXPProgress,
  ctInterface, ctScrollbar, ctRadioButton, ctBalloon, ctShape, ctRating, ctTriStateCheckBox, ctExpand
};
inline constexpr int kCellTypeCount = 33;

enum TCellHAlign { haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull };
enum TCellVAlign { vaTop, vaBottom, vaCenter, vaUnderText, vaAboveText, vaFull };
enum TStretchMode { noStretch, Stretch, StretchWithAspectRatio, Shrink, ShrinkWithAspectRatio };

// A picture known by its file name, loaded from the file each time it is
// drawn; its size is read once when the name is set.
class TFilePicture : public TObject {
 public:
  const std::string& Filename() const { return FFilename; }
  // False (name kept, size 0 x 0) when the file does not read as a picture.
  bool SetFilename(const std::string& name);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void DrawPicture(TCanvas& Canvas, const TRect& r) const;
  void Assign(const TFilePicture& s) {
    FFilename = s.FFilename;
    FWidth = s.FWidth;
    FHeight = s.FHeight;
  }

 private:
  std::string FFilename;
  int FWidth = 0, FHeight = 0;
};

class TCellGraphic : public TObject {
 public:
  TCellGraphic() = default;
  ~TCellGraphic() override;
  TCellGraphic(const TCellGraphic&) = delete;
  TCellGraphic& operator=(const TCellGraphic&) = delete;
  // Copies kind, alignments, index, flags, value, angle, marker, text and the
  // created flag; never the object references, the variant or the 3-state value.
  void Assign(const TCellGraphic& s);
  // Drawn size of a picture kind in a cell area cw x rh (hastext does not matter).
  TPoint GetPictureSize(int cw, int rh, bool hastext) const;

  TCellType CellType = ctNone;
  // The kind's object (bitmap, picture, list, user object) or a colour.
  TObject* CellBitmap = nullptr;
  TColor CellBitmapColor = 0;
  TObject* CellIcon = nullptr;
  TColor CellIconColor = 0;
  TCellVAlign CellVAlign = vaTop;
  TCellHAlign CellHAlign = haLeft;
  int CellIndex = 0;
  bool CellTransparent = false;
  bool CellCreated = false;
  bool CellBoolean = false;
  int CellAngle = 0;
  double CellValue = 0;
  int CellErrFrom = 0;
  int CellErrLen = 0;
  std::string CellText;
  int CellVar = 0;  // expand state (0/1) or last chosen radio index
  int CellCheckBoxState = 0;  // TCheckBoxState of a three-state box
  // The kind's objects by type: bitmaps, icons, pictures and glyphs are
  // bitmaps here; a file picture; the image indices of ctImages; the user
  // object of ctInterface. Owned as CellCreated (and the kind) says.
  TBitmap* Bitmap = nullptr;
  TFilePicture* FilePicture = nullptr;
  TIntList* Images = nullptr;
  TObject* Interface = nullptr;
  std::vector<std::string>* BalloonTexts = nullptr;
  // Radio group items when the graphic made the list itself.
  std::vector<std::string> OwnItems;
  const std::vector<std::string>* RadioItems = nullptr;
};
