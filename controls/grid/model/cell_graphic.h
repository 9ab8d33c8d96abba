#pragma once
// The graphic object a cell may carry besides its text: check boxes, radio
// buttons, images, buttons, progress bars, comments and the like. It frees
// what it made itself (CellCreated); what a caller handed in stays the caller's.
#include <string>
#include <vector>

#include "controls/grid/model/grid_types.h"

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

// An object a graphic owns; the concrete owned object deletes through this.
class TCellOwnedObject : public TObject {};

class TCellGraphic : public TObject {
 public:
  TCellGraphic() = default;
  ~TCellGraphic() override;
  TCellGraphic(const TCellGraphic&) = delete;
  TCellGraphic& operator=(const TCellGraphic&) = delete;
  // Copies kind, alignments, index, flags, value, angle, marker, text and the
  // created flag; never the object references, the variant or the 3-state value.
  void Assign(const TCellGraphic& s);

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
  // Radio group items when the graphic made the list itself.
  std::vector<std::string> OwnItems;
  const std::vector<std::string>* RadioItems = nullptr;
};
