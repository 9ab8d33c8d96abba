// A drag out of the grid: the selection's cells as text, rich text and the
// cell stream, or a column by its title; the picture or the title button
// follows the pointer, and a completed move takes the source cells or rows.
#include <algorithm>

#include "controls/grid/exchange/grid_ole.h"
#include "controls/grid/parts/no_active_form.h"
#include "platform/ui/screen.h"

// Made once per drag: a picture that already exists is kept. The selection is hidden while the
// cells are drawn, so the picture lacks its highlight, and it is shown again only if this method
// hid it.
void TGridOle::ShowDragPicture(int ACol, bool Column, TPoint P) {
  TExStringGrid& g = G;
  if (FMoveForm) return;
  const bool hidden = g.SelectionHidden();
  if (!hidden) g.HideSelection();
  TGridRect r;
  if (Column) {
    // A column drag pictures the column from row 0 down to the visible row count, capped at the
    // last row.
    r = {ACol, 0, ACol, std::min(g.VisibleRowCount(), g.RowCount() - 1)};
  } else {
    r = g.Selection();
    const int lastCol = std::min(g.ColCount() - 1, g.LeftCol() + g.VisibleColCount());
    const int lastRow = std::min(g.RowCount() - 1, g.TopRow() + g.VisibleRowCount());
    // Each side is clipped to the view but never past the opposite side, so the rectangle is never
    // empty. For example, with columns 2..10 selected, LeftCol 5 and 3 visible columns, the
    // picture spans 5..8; with 1..3 selected it spans just column 3.
    r.Left = std::max(r.Left, std::min(g.LeftCol(), r.Right));
    r.Top = std::max(r.Top, std::min(g.TopRow(), r.Bottom));
    r.Right = std::min(r.Right, std::max(lastCol, r.Left));
    r.Bottom = std::min(r.Bottom, std::max(lastRow, r.Top));
  }
  SetMoveForm(g.SelectionToForm(r));
  if (!hidden) g.UnHideSelection();
  FMoveForm->SetBounds(P.X, P.Y, FMoveForm->Width(), FMoveForm->Height());
  FMoveForm->SetVisible(true);
}

bool TGridOle::OleDrag(int ACol, int ARow) {
  TExStringGrid& g = G;
  const int rc = g.RealColIndex(ACol);
  // With OleColumnsOnly, only a press in the fixed rows may start a drag; OnOleDrag may still
  // refuse it.
  bool allow = !(FSettings.OleColumnsOnly && ARow >= g.FixedRows());
  if (allow && OnOleDrag) OnOleDrag(&g, ARow, rc, g.Cells(rc, ARow), allow);
  if (!allow) return false;
  TGridDropSource source(*this);
  if (OnOleDragStart) OnOleDragStart(&g, ARow, rc);
  const TPoint P = plat::CursorPos();
  if (g.OnStartBlockFocus) g.OnStartBlockFocus(&g);
  const bool column = FSettings.OleColumnDragDrop && ARow < g.FixedRows();
  if (FSettings.ShowCells) ShowDragPicture(ACol, FSettings.OleColumnDragDrop, P);
  // The drop side may copy or move.
  const int ok = plat::deCopy | plat::deMove;
  int effect = plat::deNone;
  if (column) {
    if (!FSettings.ShowCells) {
      TGridTitleDragButton& b = *FMoveButton;
      b.SetCaption(g.Cells(rc, 0));
      b.SetBounds(P.X, P.Y, g.ColWidths(ACol), g.RowHeights(0));
      b.SetVisible(true);
    }
    // A cancelled drag fires no OnOleDragStop, but the button and the arrows are hidden either
    // way.
    const int result = BeginColumnDragDrop(&g, source, ACol, ok, effect);
    if (result != plat::kDragCancelled && OnOleDragStop) OnOleDragStop(&g, effect);
    FMoveButton->SetVisible(false);
    FArwU->SetVisible(false);
    FArwD->SetVisible(false);
    return true;
  }
  // The drop target reads this rectangle and the stream made from it, so both are set before the
  // drag begins.
  FDropSelection = g.Selection();
  TGridStream stream;
  const bool cells = g.Navigation().AllowFmtClipboard();
  if (cells) TGridExchange(g).SaveRectToBinStream(FDropSelection, stream);
  // While FDragging is set, a drop on this grid records its rectangle here; Left stays -1 for a
  // drop elsewhere.
  FDroppedHere = {-1, -1, -1, -1};
  FDragging = true;
  const int result = BeginTextDragDrop(&g, source, g.SelectedText(), g.Cells(rc, ARow),
                                       cells ? &stream : nullptr, ok, effect);
  FDragging = false;
  if (result == plat::kDragCancelled) return true;
  // With OleCopyAlways, the source is kept after a move.
  if (!FSettings.OleCopyAlways && effect == plat::deMove) {
    // The drop may have moved the source further down (rows inserted above
    // it in this grid); what the drop wrote over the source stays.
    const TGridRect src = FDropSelection, in = FDroppedHere;
    // When the drop went elsewhere, in.Left is -1, so no cell counts as brought.
    auto brought = [&in](int c, int r) {
      return in.Left >= 0 && c >= in.Left && c <= in.Right && r >= in.Top && r <= in.Bottom;
    };
    const bool disjunct = g.MouseActions().DisjunctRowSelect();
    if (FSettings.OleRemoveRows && g.Options().Contains(goRowSelect)) {
      if (disjunct) {
        g.RemoveSelectedRows();
      } else {
        // Rows are removed from the bottom up, so each removal leaves the indexes of the rows
        // still to visit unchanged.
        for (int r = src.Bottom; r >= src.Top; --r)
          if (!brought(in.Left, r)) g.RemoveRows(r, 1);
      }
    } else if (disjunct) {
      g.ClearSelection();
    } else {
      for (int r = src.Top; r <= src.Bottom; ++r)
        for (int c = src.Left; c <= src.Right; ++c)
          if (!brought(c, r)) g.ClearRect(c, r, c, r);
    }
  }
  // The source is removed before listeners learn the effect.
  if (OnOleDragStop) OnOleDragStop(&g, effect);
  return true;
}
