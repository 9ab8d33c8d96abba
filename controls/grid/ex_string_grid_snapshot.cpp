// The picture of a cell range that follows the mouse while a selection is dragged.
#include <utility>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/no_active_form.h"
#include "platform/ui/popup_window.h"

TNoActiveForm* TExStringGrid::SelectionToForm(const TGridRect& ARect) {
  TBitmap whole;
  PaintTo(whole);
  TRect first = CellGeometryRect(ARect.Left, ARect.Top);
  TRect last = CellGeometryRect(ARect.Right, ARect.Bottom);
  if (last.Left < first.Left) std::swap(first, last);
  if (last.Bottom < first.Bottom) {
    std::swap(first.Top, last.Top);
    std::swap(first.Bottom, last.Bottom);
  }
  const int w = last.Right - first.Left + 1, h = last.Bottom - first.Top + 1;
  TBitmap pic;
  pic.SetSize(w, h);
  // The whole picture holds the frame too; the cells start at the client origin.
  // Mirrored columns take the mirror of the left-to-right window: one pixel
  // in from the cells' left edge there is two pixels out on the left here.
  const TPoint o = ClientOrigin();
  const bool mirrored = UseRightToLeftAlignment();
  const int srcLeft = mirrored ? first.Left - 2 : first.Left + 1;
  pic.Canvas().CopyRect(TRect{0, 0, w, h}, whole.Canvas(),
                        TRect{o.X + srcLeft, o.Y + first.Top + 1, o.X + srcLeft + w, o.Y + last.Bottom + 2});
  // The range's outer edge along fixed cells keeps the fixed line the copy cut off;
  // each edge follows the option of the other direction.
  TCanvas& c = pic.Canvas();
  c.Pen.Color = GridFixedLineColor();
  if (ARect.Left == 0 && FixedCols() > 0 && Options().Contains(goFixedHorzLine)) {
    const int x = mirrored ? w - 1 : 0;
    c.MoveTo(x, 0);
    c.LineTo(x, h);
  }
  if (ARect.Top == 0 && FixedRows() > 0 && Options().Contains(goFixedVertLine)) {
    c.MoveTo(0, 0);
    c.LineTo(w, 0);
  }
  auto* form = new TNoActiveForm(this);
  MakePopupWindow(form, psNoInput | psTopmost | psNoActivate);
  form->SetBounds(form->Left(), form->Top(), w, h);
  SetLayeredPicture(form, pic, 192);
  return form;
}
