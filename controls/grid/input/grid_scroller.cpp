// The scroll bars' looks, proportional thumbs, scroll requests and the linked
// grid that scrolls along.
#include "controls/grid/input/grid_scroller.h"

#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/thin_scroll_bar.h"
#include "platform/ui/screen.h"

namespace {
int RoundEven(double v) { return int(std::lrint(v)); }
}  // namespace

void TGridScroller::SetScrollType(TScrollType Value) {
  // The flat and thin bars switch only when the type changes, but the style is reapplied on every
  // call.
  if (Value != FScrollType) {
    FScrollType = Value;
    if (Value == ssFlat || Value == ssEncarta) {
      InitFlatScrollBars();
      UpdateFlatScrollBars();
    } else {
      DoneFlatScrollBars();
    }
    // Metro draws its own thin controls in place of the window's bars; leaving Metro frees them
    // and turns both window bars back on.
    if (Value == ssMetro) {
      CreateThinScrollBars();
      G.SetScrollBars(sbNone);
    } else if (FVertThin || FHorzThin) {
      FreeThinScrollBars();
      G.SetScrollBars(sbBoth);
    }
  }
  ApplyFlatScrollStyle();
}

void TGridScroller::SetScrollColor(TColor Value) {
  FScrollColor = Value;
  ApplyFlatScrollColor();
}

void TGridScroller::SetScrollWidth(int Value) {
  FScrollWidth = Value;
  ApplyFlatScrollWidth();
}

void TGridScroller::SetScrollProportional(bool Value) {
  FScrollProportional = Value;
  if (Value) {
    UpdateVertScrollProportional();
    UpdateHorzScrollProportional();
    return;
  }
  // Turning proportion off sets each bar's page to 0 and ends the flat bars of the normal type.
  if (FIsFlat && FScrollType == ssNormalScroll) DoneFlatScrollBars();
  for (bool vertical : {true, false}) {
    TScrollInfo info = G.GetScrollInfo(vertical);
    info.Page = 0;
    G.SetScrollInfo(vertical, info);
  }
}

void TGridScroller::SetScrollBarAlways(TScrollBarAlways Value) {
  FScrollBarAlways = Value;
  ApplyScrollBarAlways(true);
}

void TGridScroller::ApplyScrollBarAlways(bool Force) {
  // The window keeps a bar whose content does not fit shown and enabled; a
  // bar asked for always shows, disabled while its content fits.
  const TScrollBarAlways a = FScrollBarAlways;
  // Force lets an explicit set to saNone turn off bars shown before. SizeChanged passes false, so
  // a resize leaves them as they are.
  if (a != saNone) {
    G.SetScrollBarAlwaysShown(true, a == saVert || a == saBoth);
    G.SetScrollBarAlwaysShown(false, a == saHorz || a == saBoth);
  } else if (Force) {
    G.SetScrollBarAlwaysShown(true, false);
    G.SetScrollBarAlwaysShown(false, false);
  }
}

// ---- flat bars ------------------------------------------------------------------------

void TGridScroller::InitFlatScrollBars() { FIsFlat = true; }

void TGridScroller::DoneFlatScrollBars() {
  FIsFlat = false;
  // The regular look takes no colour and a width of 0.
  G.SetScrollBarLook(sblRegular, clNone, 0);
}

void TGridScroller::ApplyFlatScrollStyle() {
  // Metro bars are separate controls, so no look is applied to them.
  if (!FIsFlat || FScrollType == ssMetro) return;
  const TScrollBarLook look = FScrollType == ssFlat      ? sblFlat
                              : FScrollType == ssEncarta ? sblEncarta
                                                         : sblRegular;
  G.SetScrollBarLook(look, FScrollColor, FScrollWidth);
}

void TGridScroller::ApplyFlatScrollColor() {
  // clNone leaves the colour as it is.
  if (FIsFlat && FScrollColor != clNone) G.SetScrollBarLook(G.ScrollBarLook(), FScrollColor, FScrollWidth);
}

void TGridScroller::ApplyFlatScrollWidth() {
  if (FIsFlat) G.SetScrollBarLook(G.ScrollBarLook(), FScrollColor, FScrollWidth);
}

void TGridScroller::UpdateFlatScrollBars() {
  // The window shows a flat bar exactly while its rows (columns) do not all fit.
  ApplyFlatScrollStyle();
  ApplyFlatScrollColor();
  ApplyFlatScrollWidth();
}

// ---- thin bars ------------------------------------------------------------------------

void TGridScroller::CreateThinScrollBars() {
  // Six pixels across, along the right (bottom) side.
  auto make = [this](TScrollControl*& bar, TScrollDirection direction, TAlign align) {
    // Only missing bars are made, so repeated calls keep the existing ones.
    if (bar) return;
    bar = new TScrollControl(&G);
    bar->Direction = direction;
    if (direction == sdVertical) bar->SetWidth(6);
    else bar->SetHeight(6);
    bar->SetAlign(align);
    bar->SetVisible(true);
  };
  make(FVertThin, sdVertical, alRight);
  make(FHorzThin, sdHorizontal, alBottom);
}

void TGridScroller::FreeThinScrollBars() {
  delete FVertThin;
  delete FHorzThin;
  // The pointers are nulled so SetScrollType and TopLeftChanged see no bars.
  FVertThin = FHorzThin = nullptr;
}

// ---- proportional thumbs ------------------------------------------------------------

TGridScroller::TExtents TGridScroller::Extents(bool Vertical) const {
  // Each total starts at one line width and adds a line plus the size of each row or column. With
  // L at 1, one fixed row of 20 and rows of 18, 18 and 18 from TopRow 2, the sums are 22 fixed, 58
  // scrollable and 20 before the top row.
  const int L = G.GridLineWidthEx();
  const int count = Vertical ? G.RowCount() : G.ColCount();
  const int fixed = Vertical ? G.FixedRows() : G.FixedCols();
  const int first = Vertical ? G.TopRow() : G.LeftCol();
  TExtents e{L, L, L};
  for (int i = 0; i < count; ++i) {
    const int size = Vertical ? G.RowHeights(i) : G.ColWidths(i);
    if (i < fixed) e.Fixed += L + size;
    else e.Scrollable += L + size;
    if (i >= fixed && i < first) e.Before += L + size;
  }
  return e;
}

void TGridScroller::UpdateHorzScrollProportional() {
  if (G.Loading() || !FScrollProportional) return;
  TScrollInfo info = G.GetScrollInfo(false);
  const auto [F, T, S] = Extents(false);
  // (A horizontal bar whose columns all fit is hidden by the window itself.)
  const int width = G.Width();
  // e is the share that fits. A Max of (127+e)/(1-e) with a Page of Max-126 leaves exactly 128
  // thumb positions, 0 to 127, and a page share of (1+127e)/128, close to e: with e at 0.5, Max is
  // 255 and Page 129.
  const float e = float(width - F) / float(T);
  // A grid that nearly fits keeps its bar as it is.
  if (e >= 0.9999f) return;
  const double max = (127 + e) / (1 - e);
  const double pos = width < T ? double(S) / (T - width) * 128 : info.Pos;
  // Fewer than 5 hidden pixels leave the bar unchanged.
  if (F + T - width < 5) return;
  info.Max = int(max);
  info.Page = int(max) - 126;
  info.Pos = int(pos);
  G.SetScrollInfo(false, info);
}

void TGridScroller::UpdateVertScrollProportional() {
  // The vertical bar is left alone when all rows are in view.
  if (G.Loading() || !FScrollProportional || G.VisibleRowCount() + G.FixedRows() >= G.RowCount()) return;
  TScrollInfo info = G.GetScrollInfo(true);
  const auto [F, T, S] = Extents(true);
  // This return guards the division by the scrollable total.
  if (T == 0) return;
  const int height = G.Height();
  const float e = float(height - F) / float(T);
  if (e >= 0.9999f) return;
  const double max = (127 + e) / (1 - e);
  const double pos = height < T ? double(S) / (T - height) * 128 : 127;
  info.Max = int(max);
  info.Page = int(max) - 126;
  info.Pos = int(pos);
  G.SetScrollInfo(true, info);
}

// ---- scroll requests --------------------------------------------------------------------

void TGridScroller::ScrollMessage(bool Vertical, TScrollCode Code, int Pos) {
  const TScrollHintType sh = G.ScrollHints;
  const bool hints = Vertical ? sh == shVertical || sh == shBoth : sh == shHorizontal || sh == shBoth;
  const int fixed = Vertical ? G.FixedRows() : G.FixedCols();
  const int range = Vertical ? G.RowCount() - G.VisibleRowCount() - G.FixedRows()
                             : G.ColCount() - G.VisibleColCount() - G.FixedCols();
  // The flat bar's thumb covers the visible share; its position is taken back
  // to the whole range.
  if (!Vertical && FIsFlat && Code == scPosition) {
    // share is the visible part of 128: with 4 of 16 columns it is 32, and Pos 48 becomes
    // 48*127/96, which is 63.5 and rounds to 64.
    const int share = RoundEven(G.VisibleColCount() * 128.0 / std::max(1, G.ColCount()));
    if (share != 128) Pos = RoundEven(Pos * 127.0 / (128 - share));
  }
  // The bar position is scaled to the rows (columns) that can scroll, past the fixed ones.
  const int target = int(std::lrint(double(Pos) * range / kGridScrollMax)) + fixed;
  if (hints && Code == scEndScroll && G.ScrollHintShowing()) {
    CancelHint();
    H.ScrollerHintShown(false);
  }
  // While tracking, the hint shows the target 10 pixels right of the cursor, after OnScrollHint is
  // called with it.
  if (hints && Code == scTrack) {
    FHintText = (Vertical ? "Row : " : "Col : ") + std::to_string(target);
    if (G.OnScrollHint) G.OnScrollHint(&G, target, FHintText);
    const TPoint at = plat::CursorPos();
    ActivateHint(Point(at.X + 10, at.Y), FHintText);
    H.ScrollerHintShown(true);
  }
  if (G.ScrollSynch && Code == scTrack) {
    if (Vertical) G.SetTopRow(target);
    else G.SetLeftCol(target);
  }
  if (!Vertical) {
    // With no fixed columns, the in-place editor is hidden once the target reaches the current
    // column.
    if (G.FixedCols() == 0 && target >= G.Col()) G.HideInplaceEdit();
    H.ScrollerDefaultScroll(false, Code, Pos);
    // Mirrored merged ranges and a single column are not all a slide repaints.
    if (Code == scEndScroll && ((G.UseRightToLeftAlignment() && G.MergeCount() > 0) || G.ColCount() == 1))
      G.Invalidate();
    return;
  }
  const bool footer = G.SearchFooter().Visible();
  // Ending a scroll or moving a line down does nothing when the last row already sits above the
  // search footer.
  if (footer && (Code == scEndScroll || Code == scLineDown) && G.LastRowAboveSearchFooter()) return;
  H.ScrollerDefaultScroll(true, Code, Pos);
  if (!footer) return;
  // With the footer shown, a line-up scroll at the last top row moves up one more row.
  if (Code == scLineUp && G.RowCount() - G.VisibleRowCount() == G.TopRow()) G.SetTopRow(G.TopRow() - 1);
  if (Code == scEndScroll || Code == scLineDown) G.ScrollAboveSearchFooter();
}

void TGridScroller::TopLeftChanged() {
  // A linked grid scrolls along, without sending its own scroll back (grids
  // linked both ways, or one with fewer rows, would pull this one back).
  TSyncGrid& sync = G.SyncGrid();
  // FSyncing is set on the linked scroller while it moves, so its own TopLeftChanged does not send
  // the scroll back.
  if (auto* g = dynamic_cast<TExStringGrid*>(sync.Grid()); g && !FSyncing) {
    TGridScroller& linked = H.ScrollerOf(*g);
    linked.FSyncing = true;
    if (sync.ScrollVertical()) g->SetTopRow(G.TopRow());
    if (sync.ScrollHorizontal()) g->SetLeftCol(G.LeftCol());
    linked.FSyncing = false;
  }
  // The thin bars repaint so their thumbs follow the new top left cell.
  if (FVertThin) FVertThin->Invalidate();
  if (FHorzThin) FHorzThin->Invalidate();
}

void TGridScroller::SizeChanged() {
  if (G.Loading()) return;
  UpdateVertScrollProportional();
  UpdateHorzScrollProportional();
  // Sizing reapplies the always-shown bars without Force.
  ApplyScrollBarAlways(false);
  if (FScrollType != ssNormalScroll) UpdateFlatScrollBars();
}
