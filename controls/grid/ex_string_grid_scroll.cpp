// The extended grid's scroll bars: their looks (normal, flat, encarta and the
// thin in-grid bars), bars shown while everything fits, the proportional
// thumb's range, the thumb-drag hint and live scrolling.
#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/thin_scroll_bar.h"
#include "platform/ui/screen.h"

namespace {
int RoundEven(double v) { return int(std::lrint(v)); }
}  // namespace

void TExStringGrid::SetScrollType(TScrollType Value) {
  if (Value != FScrollType) {
    FScrollType = Value;
    if (Value == ssFlat || Value == ssEncarta) {
      InitFlatScrollBars();
      UpdateFlatScrollBars();
    } else {
      DoneFlatScrollBars();
    }
    if (Value == ssMetro) {
      CreateThinScrollBars();
      SetScrollBars(sbNone);
    } else if (vscrlctrl || hscrlctrl) {
      FreeThinScrollBars();
      SetScrollBars(sbBoth);
    }
  }
  ApplyFlatScrollStyle();
}

void TExStringGrid::SetScrollColor(TColor Value) {
  FScrollColor = Value;
  ApplyFlatScrollColor();
}

void TExStringGrid::SetScrollWidth(int Value) {
  FScrollWidth = Value;
  ApplyFlatScrollWidth();
}

void TExStringGrid::SetScrollProportional(bool Value) {
  FScrollProportional = Value;
  if (Value) {
    UpdateVertScrollProportional();
    UpdateHorzScrollProportional();
    return;
  }
  if (FIsFlat && FScrollType == ssNormalScroll) DoneFlatScrollBars();
  for (bool vertical : {true, false}) {
    TScrollInfo info = GetScrollInfo(vertical);
    info.Page = 0;
    SetScrollInfo(vertical, info);
  }
}

void TExStringGrid::SetScrollBarAlways(TScrollBarAlways Value) {
  FScrollBarAlways = Value;
  ApplyScrollBarAlways(true);
}

void TExStringGrid::ApplyScrollBarAlways(bool Force) {
  // The window keeps a bar whose content does not fit shown and enabled; a
  // bar asked for always shows, disabled while its content fits.
  if (FScrollBarAlways != saNone) {
    SetScrollBarAlwaysShown(true, FScrollBarAlways == saVert || FScrollBarAlways == saBoth);
    SetScrollBarAlwaysShown(false, FScrollBarAlways == saHorz || FScrollBarAlways == saBoth);
  } else if (Force) {
    SetScrollBarAlwaysShown(true, false);
    SetScrollBarAlwaysShown(false, false);
  }
}

// ---- flat bars ------------------------------------------------------------------------

void TExStringGrid::InitFlatScrollBars() { FIsFlat = true; }

void TExStringGrid::DoneFlatScrollBars() {
  FIsFlat = false;
  SetScrollBarLook(sblRegular, clNone, 0);
}

void TExStringGrid::ApplyFlatScrollStyle() {
  if (!FIsFlat || FScrollType == ssMetro) return;
  const TScrollBarLook look = FScrollType == ssFlat ? sblFlat : FScrollType == ssEncarta ? sblEncarta : sblRegular;
  SetScrollBarLook(look, FScrollColor, FScrollWidth);
}

void TExStringGrid::ApplyFlatScrollColor() {
  if (FIsFlat && FScrollColor != clNone) SetScrollBarLook(ScrollBarLook(), FScrollColor, FScrollWidth);
}

void TExStringGrid::ApplyFlatScrollWidth() {
  if (FIsFlat) SetScrollBarLook(ScrollBarLook(), FScrollColor, FScrollWidth);
}

void TExStringGrid::UpdateFlatScrollBars() {
  // The window shows a flat bar exactly while its rows (columns) do not all fit.
  ApplyFlatScrollStyle();
  ApplyFlatScrollColor();
  ApplyFlatScrollWidth();
}

// ---- thin bars ------------------------------------------------------------------------

void TExStringGrid::CreateThinScrollBars() {
  if (!vscrlctrl) {
    vscrlctrl = new TScrollControl(this);
    vscrlctrl->Direction = sdVertical;
    vscrlctrl->SetWidth(6);
    vscrlctrl->SetAlign(alRight);
    vscrlctrl->SetVisible(true);
  }
  if (!hscrlctrl) {
    hscrlctrl = new TScrollControl(this);
    hscrlctrl->Direction = sdHorizontal;
    hscrlctrl->SetHeight(6);
    hscrlctrl->SetAlign(alBottom);
    hscrlctrl->SetVisible(true);
  }
}

void TExStringGrid::FreeThinScrollBars() {
  delete vscrlctrl;
  delete hscrlctrl;
  vscrlctrl = hscrlctrl = nullptr;
}

// ---- proportional thumbs ------------------------------------------------------------

void TExStringGrid::UpdateHorzScrollProportional() {
  if (FLoading || !FScrollProportional) return;
  TScrollInfo info = GetScrollInfo(false);
  const int L = GridLineWidth();
  int F = L, T = L, S = L;
  for (int c = 0; c < ColCount(); ++c) {
    const int w = ColWidths(c);
    if (c < FixedCols()) F += L + w;
    else T += L + w;
    if (c >= FixedCols() && c < LeftCol()) S += L + w;
  }
  // (A horizontal bar whose columns all fit is hidden by the window itself.)
  const int width = Width();
  const float e = float(width - F) / float(T);
  if (e >= 0.9999f) return;
  const double max = (127 + e) / (1 - e);
  const double pos = width < T ? double(S) / (T - width) * 128 : info.Pos;
  if (F + T - width < 5) return;
  info.Max = int(max);
  info.Page = int(max) - 126;
  info.Pos = int(pos);
  SetScrollInfo(false, info);
}

void TExStringGrid::UpdateVertScrollProportional() {
  if (FLoading || !FScrollProportional || VisibleRowCount() + FixedRows() >= RowCount()) return;
  TScrollInfo info = GetScrollInfo(true);
  const int L = GridLineWidth();
  int F = L, T = L, S = L;
  for (int r = 0; r < RowCount(); ++r) {
    const int h = RowHeights(r);
    if (r < FixedRows()) F += L + h;
    else T += L + h;
    if (r >= FixedRows() && r < TopRow()) S += L + h;
  }
  if (T == 0) return;
  const int height = Height();
  const float e = float(height - F) / float(T);
  if (e >= 0.9999f) return;
  const double max = (127 + e) / (1 - e);
  const double pos = height < T ? double(S) / (T - height) * 128 : 127;
  info.Max = int(max);
  info.Page = int(max) - 126;
  info.Pos = int(pos);
  SetScrollInfo(true, info);
}

// ---- scroll requests --------------------------------------------------------------------

void TExStringGrid::ScrollMessage(bool Vertical, TScrollCode Code, int Pos) {
  const bool hints = Vertical ? ScrollHints == shVertical || ScrollHints == shBoth
                              : ScrollHints == shHorizontal || ScrollHints == shBoth;
  const int fixed = Vertical ? FixedRows() : FixedCols();
  const int range = Vertical ? RowCount() - VisibleRowCount() - FixedRows() : ColCount() - VisibleColCount() - FixedCols();
  // The flat bar's thumb covers the visible share; its position is taken back
  // to the whole range.
  if (!Vertical && FIsFlat && Code == scPosition) {
    const int share = RoundEven(VisibleColCount() * 128.0 / std::max(1, ColCount()));
    if (share != 128) Pos = RoundEven(Pos * 127.0 / (128 - share));
  }
  const int target = int(std::lrint(double(Pos) * range / kGridScrollMax)) + fixed;
  if (hints && Code == scEndScroll && FScrollHintShow) {
    CancelHint();
    FScrollHintShow = false;
  }
  if (hints && Code == scTrack) {
    FScrollHintText = (Vertical ? "Row : " : "Col : ") + std::to_string(target);
    if (OnScrollHint) OnScrollHint(this, target, FScrollHintText);
    const TPoint at = plat::CursorPos();
    ActivateHint(Point(at.X + 10, at.Y), FScrollHintText);
    FScrollHintShow = true;
  }
  if (ScrollSynch && Code == scTrack) {
    if (Vertical) SetTopRow(target);
    else SetLeftCol(target);
  }
  if (!Vertical) {
    if (FixedCols() == 0 && target >= Col()) HideInplaceEdit();
    DefaultScroll(false, Code, Pos);
    return;
  }
  const bool footer = FSearchFooter->Visible();
  if (footer && (Code == scEndScroll || Code == scLineDown) && LastRowAboveSearchFooter()) return;
  DefaultScroll(true, Code, Pos);
  if (!footer) return;
  if (Code == scLineUp && RowCount() - VisibleRowCount() == TopRow()) SetTopRow(TopRow() - 1);
  if (Code == scEndScroll || Code == scLineDown) ScrollAboveSearchFooter();
}

void TExStringGrid::ScrollTopLeftChanged() {
  // A linked grid scrolls along, without sending its own scroll back (grids
  // linked both ways, or one with fewer rows, would pull this one back).
  if (auto* g = dynamic_cast<TExStringGrid*>(FSyncGrid->Grid()); g && !FScrollSyncing) {
    g->FScrollSyncing = true;
    if (FSyncGrid->ScrollVertical()) g->SetTopRow(TopRow());
    if (FSyncGrid->ScrollHorizontal()) g->SetLeftCol(LeftCol());
    g->FScrollSyncing = false;
  }
  if (vscrlctrl) vscrlctrl->Invalidate();
  if (hscrlctrl) hscrlctrl->Invalidate();
}

void TExStringGrid::SizeChanged(int OldColCount, int OldRowCount) {
  TBaseGrid::SizeChanged(OldColCount, OldRowCount);
  if (FLoading) return;
  UpdateVertScrollProportional();
  UpdateHorzScrollProportional();
  ApplyScrollBarAlways(false);
  if (FScrollType != ssNormalScroll) UpdateFlatScrollBars();
}
