// Cell hints: when the mouse rests on the grid, the hint of the cell under
// it comes from the cell's comment, an anchor of its HTML text, its own text
// (HintShowCells), its text that does not fit (HintShowLargeText) and last
// from OnGridHint; HTML and wide text show in the grid's own hint window.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/looks/html_hint_window.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_text.h"

bool TExStringGrid::AnchorAt(int ACol, int ARow, int X, int Y, THTMLDrawOut& Hit) {
  return HitCellHTML(ACol, ARow, X, Y, Hit) && Hit.ControlID.empty() && !Hit.AnchorValue.empty();
}

bool TExStringGrid::HintShow(std::string& HintStr, THintInfo& Info) {
  // With balloons on, the balloon answers the mouse's rest instead.
  if (Balloon.Enable() && FBalloonTip) {
    ShowCellBalloon(Info.CursorPos.X, Info.CursorPos.Y);
    return false;
  }
  BuildCellHint(HintStr, Info);
  return true;
}

void TExStringGrid::BuildCellHint(std::string& HintStr, THintInfo& HintInfo) {
  int c = -1, r = -1;
  const TPoint cp = HintInfo.CursorPos;
  MouseToCell(cp.X, cp.Y, c, r);
  if (ControlLook.HintMaxWidth > 0) HintInfo.HintMaxWidth = ControlLook.HintMaxWidth;
  THTMLHintWindow::HintFontName() = Font.Name();
  if (c >= 0 && r >= 0) {
    const TGridCoord b = BaseCell(c, r);
    c = b.X;
    r = b.Y;
    FLastHintPos = b;
    const TRect R = CellRect(c, r);
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    const int rc = DisplToRealCol(c);
    TPoint pos{cp.X, R.Bottom + 6};
    if (std::string comment; IsComment(rc, r, comment)) {
      HintStr = comment;
      pos = TPoint{R.Right, R.Top};
    }
    const std::string text = Cells(rc, r);
    const int kind = ClassifyCellText(text, FEnableHTML);
    if (kind == ctkHTML && AnchorHint) {
      THTMLDrawOut hit;
      if (AnchorAt(c, r, cp.X, cp.Y, hit)) {
        std::string hint = hit.AnchorHint.empty() ? hit.AnchorValue : hit.AnchorHint;
        if (OnAnchorHint) OnAnchorHint(this, r, rc, hint);
        FLastAnchorHint = hint;
        HintStr = hint;
        pos = TPoint{cp.X + 8, cp.Y - 16};
      }
    }
    if (HintShowCells && c >= FixedCols() && c <= ColCount() - FixedRightCols() - 1 && r >= FixedRows() &&
        r <= RowCount() - FixedFooters() - 1) {
      pos.Y = R.Top;
      if (kind == ctkWide) HintStr = Utf16ToUtf8(DecodeWideText(text));
      else if (HTMLHint) HintStr = text;
      else HintStr = StripHTMLTags(text);
    }
    if (HintShowLargeText) {
      const bool enh = FEnhTextSize;
      FEnhTextSize = false;
      const TSize size = GetCellTextSize(rc, r, true, false);
      FEnhTextSize = enh;
      if (size.cx > W || size.cy > H) {
        if (HintShowLargeTextPos == hpCell) pos = TPoint{R.Left, R.Top};
        HintStr = kind == ctkWide || HTMLHint || kind != ctkHTML ? text : StripHTMLTags(text);
      }
    }
    if (!(FloatingFooter.Visible && r == RowCount() - 1)) {
      std::u16string wide;
      DoGridHint(c, r, wide, HintStr);
    }
    const int hk = ClassifyCellText(HintStr, true);
    if ((hk == ctkHTML || hk == ctkWide) && UseInternalHintClass) {
      HintInfo.HintWindowClass = [] { return new THTMLHintWindow(); };
      HintInfo.HintData = this;
    }
    HintInfo.HintPos = ClientToScreen(pos);
  }
  HintInfo.HintColor = HintColor();
}

void TExStringGrid::SetUseHTMLHints(bool Value) {
  FUseHTMLHints = Value;
  if (Value) plat::SetHintWindowClass([] { return new THTMLHintWindow(); });
  else plat::SetHintWindowClass(nullptr);
}
