#include "controls/grid/model/cell_graphic.h"

TCellGraphic::~TCellGraphic() {
  switch (CellType) {
    case ctBitmap: case ctRadio: case ctPicture: case ctFilePicture: case ctBitButton:
      if (CellCreated) delete CellBitmap;
      break;
    case ctIcon:
      if (CellCreated) delete CellIcon;
      break;
    case ctImages: case ctBalloon:
      delete CellBitmap;
      break;
    case ctCheckBox: case ctDataCheckBox: case ctRadioButton:
      if (CellAngle == 1) delete CellBitmap;
      break;
    default:
      break;
  }
}

void TCellGraphic::Assign(const TCellGraphic& s) {
  CellType = s.CellType;
  CellVAlign = s.CellVAlign;
  CellHAlign = s.CellHAlign;
  CellIndex = s.CellIndex;
  CellTransparent = s.CellTransparent;
  CellValue = s.CellValue;
  CellAngle = s.CellAngle;
  CellBoolean = s.CellBoolean;
  CellErrFrom = s.CellErrFrom;
  CellErrLen = s.CellErrLen;
  CellText = s.CellText;
  CellCreated = s.CellCreated;
}
