// Balloon hints: a cell's own balloon (title, text and icon in its graphic)
// and the grid's balloon window, which shows the text of the cell the mouse
// rests on while Balloon.Enable is on.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_kinds.h"
#include "platform/ui/balloon_tip.h"

// A cell with no graphic gets a new ctBalloon graphic with CellAngle 0. A graphic whose kind
// passes TakesAttachedBalloon carries the balloon as an attachment, marked by CellAngle 1, and the
// texts of an earlier attachment are freed first. Any other graphic leaves the cell unchanged. The
// icon is kept in CellIndex, and the texts in a two-entry vector: title first, then text.
void TExStringGrid::AddBalloon(int ACol, int ARow, const std::string& Title, const std::string& Text,
                               TBalloonIcon Icon) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) {
    g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctBalloon;
    g->CellAngle = 0;
  } else if (TakesAttachedBalloon(g->CellType)) {
    if (g->CellAngle == 1) delete g->BalloonTexts;
    g->CellAngle = 1;
  } else {
    return;
  }
  g->CellIndex = Icon;
  g->BalloonTexts = new std::vector<std::string>{Title, Text};
}

// An attached balloon is only detached: CellAngle goes back to 0 and its texts are freed, while
// the host graphic stays. In every other case, only a graphic of kind ctBalloon is removed.
void TExStringGrid::RemoveBalloon(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (g && TakesAttachedBalloon(g->CellType) &&
      g->CellAngle == 1) {
    g->CellAngle = 0;
    delete g->BalloonTexts;
    g->BalloonTexts = nullptr;
    return;
  }
  RemoveCellGraphicOfType(ACol, ARow, ctBalloon);
}

bool TExStringGrid::HasBalloon(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctBalloon}); }

// Gives false when the cell has no texts, or when its graphic is neither a ctBalloon nor a host
// with CellAngle 1. Otherwise it reads entry 0 as the title, entry 1 as the text, and CellIndex as
// the icon.
bool TExStringGrid::IsBalloon(int ACol, int ARow, std::string& Title, std::string& Text, TBalloonIcon& Icon) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || !g->BalloonTexts) return false;
  const bool attached = TakesAttachedBalloon(g->CellType) && g->CellAngle == 1;
  if (g->CellType != ctBalloon && !attached) return false;
  Title = (*g->BalloonTexts)[0];
  Text = (*g->BalloonTexts)[1];
  Icon = TBalloonIcon(g->CellIndex);
  return true;
}

// Runs once until BalloonDone clears FInit. A Transparency above 0 lowers the window's opacity;
// for example, 55 gives 200.
void TExStringGrid::BalloonInit() {
  if (Balloon.FInit) return;
  Balloon.FInit = true;
  FBalloonTip = std::make_unique<plat::TBalloonTipWindow>(this);
  FBalloonTip->SetDelays(Balloon.InitialDelay, Balloon.ReshowDelay, Balloon.AutoHideDelay);
  if (Balloon.Transparency > 0) FBalloonTip->SetOpacity(255 - Balloon.Transparency);
}

// The position -1,-1 means that no cell counts as the last one shown.
void TExStringGrid::BalloonDone() {
  FBalloonTip.reset();
  Balloon.FInit = false;
  FLastBalloonPos = TGridCoord{-1, -1};
}

// While the grid is loading, a change of Enable neither creates nor destroys the window.
void TExStringGrid::BalloonEnableChanged() {
  if (Loading()) return;
  if (Balloon.Enable()) BalloonInit();
  else BalloonDone();
}

// Needs FBalloonTip, so BalloonInit must have run. The mouse cell is resolved to its merge base
// and to the real column; outside the cells, the column passed is -1. The icon starts at 1 unless
// CellBalloon changes it. An empty text hides the window; otherwise it shows 20 pixels below the
// mouse.
void TExStringGrid::ShowCellBalloon(int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  int rc = -1;
  if (c >= 0 && r >= 0) {
    const TGridCoord b = BaseCell(c, r);
    c = b.X;
    r = b.Y;
    rc = DisplToRealCol(c);
  }
  std::string title, text;
  int icon = 1;
  CellBalloon(rc, r, title, text, icon);
  FLastBalloonPos = TGridCoord{c, r};
  FBalloonTip->SetMaxWidth(300);
  FBalloonTip->SetColors(Balloon.TextColor, Balloon.BackgroundColor);
  if (text.empty()) {
    FBalloonTip->Pop();
    return;
  }
  FBalloonTip->Show(ClientToScreen(TPoint{X, Y + 20}), title, text, icon);
}
