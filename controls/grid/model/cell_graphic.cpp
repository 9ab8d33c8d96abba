/*
 * The destructor frees a cell graphic's objects according to its kind. A file picture reads its
 * size when its name is set and loads the file again on every draw. Assign copies only plain
 * values, never object pointers.
 */
#include "controls/grid/model/cell_graphic.h"

TCellGraphic::~TCellGraphic() {
  switch (CellType) {
    case ctBitmap: case ctRadio: case ctPicture: case ctFilePicture: case ctBitButton: case ctIcon:
      // Picture kinds free their objects only when the graphic made them; image lists and balloon
      // texts are always freed.
      if (CellCreated) {
        delete CellBitmap;
        delete Bitmap;
        delete FilePicture;
      }
      break;
    case ctImages:
      delete Images;
      break;
    case ctBalloon:
      delete BalloonTexts;
      break;
    case ctCheckBox: case ctDataCheckBox: case ctRadioButton:
      // Box kinds own balloon texts only when a balloon is attached, which CellAngle 1 marks.
      if (CellAngle == 1) delete BalloonTexts;
      break;
    default:
      break;
  }
}

bool TFilePicture::SetFilename(const std::string& name) {
  FFilename = name;
  FWidth = FHeight = 0;
  TBitmap bmp;
  // On failure the name stays set and the size stays 0 x 0.
  if (!bmp.LoadFromFile(name)) return false;
  FWidth = bmp.Width();
  FHeight = bmp.Height();
  return true;
}

void TFilePicture::DrawPicture(TCanvas& Canvas, const TRect& r) const {
  if (FFilename.empty()) return;
  TBitmap bmp;
  if (bmp.LoadFromFile(FFilename)) Canvas.StretchDraw(r, bmp);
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
