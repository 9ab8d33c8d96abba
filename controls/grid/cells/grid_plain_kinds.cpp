// Image indices, buttons, comments, progress bars and error markers in cells.
#include "controls/grid/cells/grid_plain_kinds.h"

#include <cstdint>

#include "controls/grid/ex_string_grid.h"

void TGridPlainKinds::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val) {
  // Without the grid's image list nothing is created, and an existing graphic is left as it is.
  if (!G.GridImages) return;
  TCellGraphic* g = G.CreateCellGraphic(ACol, ARow);
  g->CellType = ctImageList;
  g->CellIndex = Aidx;
  g->CellHAlign = hal;
  g->CellVAlign = val;
}

bool TGridPlainKinds::GetImageIdx(int ACol, int ARow, int& idx) {
  // When this returns false, idx is left untouched.
  if (!G.GridImages || G.GetCellType(ACol, ARow) != ctImageList) return false;
  idx = G.GetCellGraphic(ACol, ARow)->CellIndex;
  return true;
}

void TGridPlainKinds::AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = G.CreateCellGraphic(ACol, ARow);
  g->CellType = ctButton;
  // Packs the width into the low 16 bits and the height into the high 16. For example, bw 80 and
  // bh 24 give 24 * 65536 + 80 = 1572944. A width above 65535 loses its upper bits.
  g->CellIndex = int((uint32_t(bh) << 16) | (uint32_t(bw) & 0xFFFFu));
  g->CellBoolean = false;
  g->CellText = Caption;
  g->CellHAlign = hal;
  g->CellVAlign = val;
}

bool TGridPlainKinds::HasButton(int ACol, int ARow) {
  // True for either button kind.
  return G.BaseCellTypeIn(ACol, ARow, {ctButton, ctBitButton});
}

void TGridPlainKinds::RemoveButton(int ACol, int ARow) {
  // The bit button is removed only when no plain button was removed.
  if (!G.RemoveCellGraphicOfType(ACol, ARow, ctButton)) G.RemoveCellGraphicOfType(ACol, ARow, ctBitButton);
}

void TGridPlainKinds::AddComment(int ACol, int ARow, const std::string& Comment) {
  TCellGraphic* g = G.CreateCellGraphic(ACol, ARow);
  g->CellType = ctComment;
  g->CellText = Comment;
  // The comment color is taken from ControlLook when the comment is added and is kept in
  // CellIndex.
  g->CellIndex = G.ControlLook.CommentColor();
}

std::string TGridPlainKinds::GetComment(int ACol, int ARow) {
  // Any cell not of comment type reads as empty.
  if (G.GetCellType(ACol, ARow) != ctComment) return "";
  return G.GetCellGraphic(ACol, ARow)->CellText;
}

void TGridPlainKinds::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor) {
  TCellGraphic* g = G.CreateCellGraphic(ACol, ARow);
  g->CellType = ctProgress;
  // The foreground color goes to CellBitmapColor and the background to CellIconColor. The marker
  // fields start at 0 and 100, so GetMarker on a new progress cell reports 0 and 100.
  g->CellBitmapColor = FGColor;
  g->CellIconColor = BKColor;
  g->CellErrFrom = 0;
  g->CellErrLen = 100;
}

bool TGridPlainKinds::HasProgress(int ACol, int ARow) { return G.BaseCellTypeIn(ACol, ARow, {ctProgress}); }

void TGridPlainKinds::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen) {
  // An existing graphic keeps its type and other fields; only the marker fields are overwritten.
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  if (!g) {
    g = G.CreateCellGraphic(ACol, ARow);
    g->CellType = ctEmpty;
  }
  g->CellErrFrom = ErrPos;
  g->CellErrLen = ErrLen;
  G.RepaintCell(ACol, ARow);
}

void TGridPlainKinds::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen) {
  TCellGraphic* g = G.GetCellGraphic(ACol, ARow);
  // A cell without a graphic reports 0 and 0.
  ErrPos = g ? g->CellErrFrom : 0;
  ErrLen = g ? g->CellErrLen : 0;
}
