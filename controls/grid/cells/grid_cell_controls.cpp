// Controls placed in cells follow scrolling, sizing and hidden rows and columns.
#include "controls/grid/cells/grid_cell_controls.h"

#include "controls/grid/ex_string_grid.h"

void TGridCellControls::Update(bool rebuildlist) {
  if (rebuildlist) {
    while (G.ControlList.Count() > 0) G.ControlList.RemoveControl(G.ControlList.Count() - 1);
    for (int c = 0; c < G.TotalColCount(); ++c)
      for (int r = 0; r < G.RowCount(); ++r)
        if (TControl* ctl = G.CellControls(c, r)) G.ControlList.AddControl(c, G.RealRowIndex(r), ctl);
  }
  if (G.FScrollBar && G.FScrollBar->Visible()) {
    // The scroll bar is laid along the right edge of the current cell while that cell is in view.
    // Otherwise its height is set to 0.
    if (G.Row() >= G.TopRow() && G.Col() >= G.LeftCol() && G.Col() < G.LeftCol() + G.VisibleColCount() &&
        G.Row() < G.TopRow() + G.VisibleRowCount()) {
      const TRect R = G.CellRect(G.Col(), G.Row());
      G.FScrollBar->SetBounds(R.Right - G.FScrollBar->Width(), R.Top, G.FScrollBar->Width(),
                              R.Bottom - R.Top);
    } else {
      G.FScrollBar->SetHeight(0);
    }
  }
  if (G.NumCellControls() == 0) return;
  // The list holds stored cells; the view works in displayed ones.
  auto inside = [this](int C, int R) {
    // The upper bounds are inclusive, so the row or column just past the visible count still
    // counts as inside.
    return !(C < G.LeftCol() || C > G.LeftCol() + G.VisibleColCount() || R < G.TopRow() ||
             R > G.TopRow() + G.VisibleRowCount());
  };
  for (int i = 0; i < G.ControlList.Count(); ++i) {
    const TControlItem* it = G.ControlList.Control(i);
    auto* ctl = static_cast<TControl*>(it->FObject);
    if (!ctl) continue;
    if (G.IsHiddenRow(it->FY) || G.IsHiddenColumn(it->FX)) {
      ctl->SetVisible(false);
      continue;
    }
    const int C = G.RealToDisplCol(it->FX), R = G.RealToDisplRow(it->FY);
    // Controls in fixed rows or columns are not moved or hidden here.
    if (R < G.FixedRows() || C < G.FixedCols()) continue;
    if (!inside(C, R) || C >= G.ColCount() || R >= G.RowCount()) {
      ctl->SetVisible(false);
      continue;
    }
    const TRect rc = G.CellRect(C, R);
    // The control starts one pixel up and left and is one pixel larger, so it covers the cell's
    // grid line.
    ctl->SetBounds(rc.Left - 1, rc.Top - 1, rc.Right - rc.Left + 1, rc.Bottom - rc.Top + 1);
    ctl->SetVisible(true);
  }
  // A second pass makes each shown control lay itself out and repaint on its new place.
  for (int i = 0; i < G.ControlList.Count(); ++i) {
    const TControlItem* it = G.ControlList.Control(i);
    if (G.IsHiddenColumn(it->FX)) continue;
    const int C = G.RealToDisplCol(it->FX), R = G.RealToDisplRow(it->FY);
    if (R < G.FixedRows() || C < G.FixedCols() || !inside(C, R)) continue;
    auto* ctl = static_cast<TControl*>(it->FObject);
    if (!ctl || !ctl->Visible()) continue;
    ctl->Invalidate();
    // Growing and shrinking by one leaves the width unchanged, but makes the control go through a
    // resize.
    ctl->SetWidth(ctl->Width() + 1);
    ctl->SetWidth(ctl->Width() - 1);
  }
}
