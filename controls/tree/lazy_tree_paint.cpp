// The painting pipeline: the visible rows of a window of the tree, each
// composed in a bitmap one row high and copied to the target; the area
// below the last row; printing the whole tree page by page.
#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/lazy_tree_printer.h"
#include "controls/tree/tree_drawing.h"
#include "controls/tree/tree_globals.h"
#include "platform/core/scope_guard.h"

namespace {


}  // namespace

void TBaseLazyTree::Paint() {
  // Makes sure the window exists before anything is measured or drawn.
  EnsureWindow();
  const TLTInternalPaintOptions options{poBackground,    poColumnColor,  poDrawFocusRect,
                                        poDrawSelection, poDrawDropMark, poGridLines};
  // An empty paint rectangle means the whole client area is painted.
  TRect r = PaintRect().IsEmpty() ? ClientRect() : PaintRect();
  if (r.IsEmpty()) return;
  // The right-to-left offset applies only when right-to-left alignment is in use together with
  // header columns.
  const int rtlOffset = UseRightToLeftAlignment() && FHeader->UseColumns() ? ComputeRTLOffset(true) : 0;
  // Paints the client rectangle Area, moved by Shift into content coordinates.
  auto paintArea = [&](TRect area, TPoint shift) {
    TPoint target = Point(area.Left, area.Top);
    OffsetRect(area, shift.X, shift.Y);
    if (area.Left < 0) {
      // Right to left the columns end at the right edge; left of them lies background.
      const int gap = std::min(-area.Left, area.Width());
      TCanvas& c = Canvas();
      c.Brush.Bitmap = nullptr;
      c.Brush.Style = bsSolid;
      c.Brush.Color = FColors->BackGroundColor();
      c.FillRect(Rect(target.X, target.Y, target.X + gap, target.Y + area.Height()));
      target.X += gap;
      area.Left += gap;
    }
    PaintTree(Canvas(), area, target, options);
  };
  // For example, a client rectangle 0..500 with fixed width 80 is painted as a fixed pass over
  // 0..80 and a scrolled pass over 80..500.
  const int fixedWidth = FHeader->UseColumns() ? FHeader->Columns().GetVisibleFixedWidth() : 0;
  if (fixedWidth > 0) {
    // The fixed columns in a pass of their own, not moved by the horizontal
    // offset; the rest of the client area follows it.
    TRect fixed = r;
    fixed.Right = std::min(r.Right, fixedWidth);
    if (!fixed.IsEmpty()) {
      FPaintingFixedArea = true;
      // The guard clears FPaintingFixedArea when the fixed pass ends, however it ends, so the
      // second pass lays out fixed cells as scrolled content.
      plat::TScopeGuard reset([this] { FPaintingFixedArea = false; });
      paintArea(fixed, Point(-rtlOffset, -FOffsetY));
    }
    r.Left = std::max(r.Left, fixedWidth);
  }
  // This pass adds the horizontal scroll offset, which the fixed pass left out.
  if (!r.IsEmpty()) paintArea(r, Point(FEffectiveOffsetX - rtlOffset, -FOffsetY));
  // Painting described the rows it showed: without columns their widths make the horizontal range.
  if (!FHeader->UseColumns() && FUpdateCount == 0 && GetMaxRightExtend() != FRangeX)
    UpdateHorizontalScrollBar(false);
}

// The row bitmap spans tree x from 0 to the window's right edge, so that
// every painter works in tree coordinates; the window's part is copied out.
// Unbuffered painting goes through the same bitmap, started from the target's
// pixels: the platform's canvas has no movable origin, and the pixels are the same.
void TBaseLazyTree::PaintTree(TCanvas& TargetCanvas, const TRect& Window, TPoint Target,
                              TLTInternalPaintOptions PaintOptions, TPixelFormat PixelFormat) {
  // The tsPainting state stops a nested call, for example from a paint event handler, from
  // painting again. The scope guard removes it on every exit.
  if (FStates.Contains(tsPainting) || Window.IsEmpty()) return;
  FStates.Include(tsPainting);
  plat::TScopeGuard painting([this] { FStates.Exclude(tsPainting); });
  if (OnBeforePaint) OnBeforePaint(this, TargetCanvas);

  const TLTPaintOptions paint = TreeOptions().PaintOptions();
  const bool fixedIndent = paint.Contains(toFixedIndent);
  const int maxY = Target.Y + Window.Height();
  // Left is clamped to 0 and right is kept at least one past left, so the row bitmap is never zero
  // wide. For example, Window -5..3 gives left 0 and right 3.
  const int left = std::max(0, Window.Left), right = std::max(left + 1, Window.Right);
  TBitmap rowBitmap;
  // Blended selection and themes need an alpha channel, so the bitmap is then 32-bit whatever
  // format was asked for.
  const bool blended =
      MMXAvailable && (DrawSelectionMode == smBlendedRectangle || FStates.Contains(tsUseThemes) ||
                       paint.Contains(toUseBlendedSelection));
  rowBitmap.SetPixelFormat(blended ? pf32bit : PixelFormat);

  // The rubber band only while the mouse draws it.
  const bool band = (FStates.Contains(tsDrawSelecting) || FStates.Contains(tsDrawSelPending)) &&
                    FStates.Contains(tsLeftButtonDown) && !SortRectCorners(FNewSelRect).IsEmpty();
  // Sorted once here, then shifted up by each row's height, so the rectangle is always relative to
  // the current row bitmap.
  TRect selRect = SortRectCorners(FNewSelRect);
  const bool useBackground =
      paint.Contains(toShowBackground) && PaintOptions.Contains(poBackground) && !FBackground.Empty();
  const bool useImages = FImages != nullptr, useStateImages = FStateImages != nullptr;
  const bool useChecks = TreeOptions().MiscOptions().Contains(toCheckSupport) && FCheckImages;
  if (paint.Contains(toAlwaysHideSelection) || (!Focused() && paint.Contains(toHideSelection)))
    PaintOptions.Exclude(poDrawSelection);
  if (paint.Contains(toHideFocusRect)) PaintOptions.Exclude(poDrawFocusRect);
  // Without header columns the cell has no colour of its own.
  PaintOptions.Exclude(poColumnColor);

  int nodeTop = 0;
  // Finds the first row at the window's top and that row's tree y. With no node there, nodeTop is
  // the window top, so the background fill below starts at the window.
  PLazyNode node = GetNodeAt(0, Window.Top, false, nodeTop);
  if (!node) nodeTop = Window.Top;
  // For example, a row starting at tree y 95 with Window.Top 100 and Target.Y 0 gives targetTop
  // -5, so the row starts 5 pixels above the target.
  int targetTop = Target.Y + nodeTop - Window.Top;
  OffsetRect(selRect, 0, -nodeTop);
  TargetCanvas.Font.Assign(Font());
  // For example, indent 18 and a plus bitmap 10 wide give round(4.0) + 1 = 5, the button's x
  // inside one indent level.
  const int buttonBase = int(std::nearbyint((int(FIndent) - FPlusBM.Width()) / 2.0)) + 1;
  // Cells are laid out across at least the full horizontal range, not only the visible part.
  const int maxWidth = std::max(int(FRangeX), right);
  const bool editing = FStates.Contains(tsEditing);

  auto copyOut = [&](int height) {
    // Only the part above maxY is copied. For example, height 20, maxY 300 and targetTop 290 copy
    // the top 10 pixel rows.
    const int h = std::min(height, maxY - targetTop);
    if (h > 0)
      TargetCanvas.CopyRect(Rect(Target.X, targetTop, Target.X + (right - left), targetTop + h),
                            rowBitmap.Canvas(), Rect(left, 0, right, h));
  };

  TLTLineImage lineImage;
  while (node) {
    int selectLevel = DetermineLineImageAndSelectLevel(node, lineImage);
    // The node is initialised before it is measured, so its height is known.
    if (!node->States.Contains(vsInitialized)) InitNode(node);
    if (node->States.Contains(vsSelected) && !paint.Contains(toChildrenAbove)) ++selectLevel;
    MeasureItemHeight(&rowBitmap.Canvas(), node);
    const int height = int(GetNodeHeight(node));
    // With poSelectedOnly, unselected rows are not drawn but still advance targetTop and nodeTop
    // below.
    if (selectLevel > 0 || !PaintOptions.Contains(poSelectedOnly)) {
      // The bitmap is resized only when the row height or width differs, so rows of equal height
      // reuse it.
      if (rowBitmap.Height() != height || rowBitmap.Width() != right) {
        rowBitmap.SetSize(right, 0);
        rowBitmap.SetSize(right, height);
      }
      TCanvas& c = rowBitmap.Canvas();
      // Unbuffered the row starts as what the target holds there, so that a row
      // the application does not erase keeps it.
      if (PaintOptions.Contains(poUnbuffered)) {
        const int h = std::min(height, maxY - targetTop);
        if (h > 0)
          c.CopyRect(Rect(left, 0, right, h), TargetCanvas,
                     Rect(Target.X, targetTop, Target.X + (right - left), targetTop + h));
      }
      c.Font.Assign(Font());
      TLTPaintInfo pi;
      pi.Canvas = &c;
      pi.Surface = &rowBitmap;
      pi.Node = node;
      // The brush origin follows the parity of the tree position, so patterned brushes line up
      // across rows and windows.
      pi.BrushOrigin = Point(Window.Left & 1, nodeTop & 1);
      int vAlign = 0, buttonY = 0;
      ComputeVAlignment(useImages, useStateImages, node, vAlign, buttonY);
      const TRect rowRect = Rect(0, 0, right, height);
      bool custom = false;
      // A handler that sets custom skips the built-in cell painting. The after-item event, drop
      // mark, rubber band and copy still run.
      if (OnBeforeItemPaint) OnBeforeItemPaint(this, c, node, rowRect, custom);
      if (!custom) {
        pi.PaintOptions = PaintOptions;
        EraseRowBackground(pi, useBackground, Rect(0, nodeTop, right, nodeTop + height));
        // With header columns the row is cut into the visible columns' cells;
        // the main column alone carries the tree structure.
        const TColumnIndex mainColumn = MainColumn();
        const int fixedWidth = FHeader->Columns().GetVisibleFixedWidth();
        std::vector<TColumnIndex> cells;
        if (FHeader->UseColumns()) {
          for (TLazyTreeColumn* column : FHeader->Columns().GetVisibleColumns())
            cells.push_back(column->Index());
        } else {
          cells.push_back(NoColumn);
        }
        // A cell spanned over empty neighbours hides them: the walk resumes at the column it names.
        TColumnIndex resumeAt = cells.empty() ? NoColumn : cells.front();
        for (const TColumnIndex cellColumn : cells) {
          if (cellColumn != resumeAt) continue;
          pi.CellRect = Rect(0, 0, maxWidth, height);
          pi.Column = NoColumn;
          pi.Position = 0;
          pi.BidiMode = BiDiMode();
          pi.Alignment = FAlignment;
          TRect clip = pi.CellRect;
          if (cellColumn >= 0) {
            const TLazyTreeColumn* column = FHeader->Columns()[cellColumn];
            // Fixed cells stay where the client area starts; the others pass beneath them.
            const bool fixedCell = column->Options().Contains(coFixed);
            const int cellLeft =
                column->AbsoluteLeft() + (fixedCell && !FPaintingFixedArea ? FEffectiveOffsetX : 0);
            pi.CellRect = Rect(cellLeft, 0, cellLeft + column->Width(), height);
            pi.Column = cellColumn;
            pi.BidiMode = column->BiDiMode();
            TColumnIndex next = InvalidColumn;
            // AdjustPaintCellRect may widen the cell and names the next column to draw in next.
            // The loop skips cells until it reaches that column.
            AdjustPaintCellRect(pi, next);
            resumeAt = next;
            clip = pi.CellRect;
            // Scrolled cells are clipped to start right of the fixed columns. For example, offset
            // 50 and fixed width 80 clip them to tree x 130 and above.
            if (!fixedCell) clip.Left = std::max(clip.Left, FEffectiveOffsetX + fixedWidth);
            pi.Column = cellColumn;
            pi.Position = column->Position();
            pi.Alignment = column->Alignment();
          }
          const bool rtl = pi.BidiMode != bdLeftToRight;
          if (rtl) pi.Alignment = MirroredAlignment(pi.Alignment);
          const bool treeCell = cellColumn == mainColumn;
          if (editing && node == FFocusedNode) pi.PaintOptions.Exclude(poDrawSelection);
          if (cellColumn < 0) {
            TColumnIndex next = InvalidColumn;
            AdjustPaintCellRect(pi, next);
          }
          // A cell is drawn only when its clip overlaps the window's horizontal range [left,
          // right).
          if (clip.Right > left && clip.Left < right && clip.Left < clip.Right) {
            const int saved = cellColumn >= 0 ? c.Save() : 0;
            if (cellColumn >= 0) c.IntersectClipRect(clip);
            // Only the main column is indented: by one level with toFixedIndent, otherwise by the
            // node's line-image length.
            const int indentSize = !treeCell ? 0 : fixedIndent ? 1 : int(lineImage.size());
            const bool selected = node->States.Contains(vsSelected);
            pi.NodeWidth = DoGetNodeWidth(node, pi.Column, &c);
            pi.ContentRect = pi.CellRect;
            if (rtl) pi.ContentRect.Right -= FMargin;
            else pi.ContentRect.Left += FMargin;
            // The slots are cleared for each cell, so images chosen for a previous cell or row do
            // not carry over.
            for (TLTImageInfo& slot : pi.ImageInfo) slot = TLTImageInfo{};
            if (useChecks && treeCell) {
              TLTImageInfo& check = pi.ImageInfo[iiCheck];
              check.Index = GetCheckImage(node);
              check.Images = FCheckImages;
              // The check, state and normal images are placed in that order within the content
              // rectangle.
              if (check.Index >= 0) PlaceCellImage(FCheckImages, rtl, vAlign, pi.ContentRect, check);
            }
            if (useStateImages) {
              GetImageIndex(pi, ikState, iiState, FStateImages);
              TLTImageInfo& state = pi.ImageInfo[iiState];
              if (state.Index >= 0 && state.Images)
                PlaceCellImage(state.Images, rtl, vAlign, pi.ContentRect, state);
            }
            if (useImages) {
              GetImageIndex(pi, selected ? ikSelected : ikNormal, iiNormal, FImages);
              TLTImageInfo& normal = pi.ImageInfo[iiNormal];
              if (normal.Index >= 0 && normal.Images)
                PlaceCellImage(normal.Images, rtl, vAlign, pi.ContentRect, normal);
            }
            ShiftContentByIndent(pi, indentSize);
            if (PaintOptions.Contains(poGridLines) && paint.Contains(toShowHorzGridLines)) {
              c.Font.SetColor(FColors->GridLineColor());
              // Bands leave the indentation out, on the side the reading starts.
              const int bands = FLineMode == lmBands ? indentSize * int(FIndent) : 0;
              const int from = pi.CellRect.Left + (rtl ? 0 : bands);
              DrawDottedHLine(pi, from, pi.CellRect.Right - 1 - (rtl ? bands : 0), pi.CellRect.Bottom - 1);
              // Shrinking the cell and content by one pixel keeps later painting off the grid
              // line.
              --pi.CellRect.Bottom;
              --pi.ContentRect.Bottom;
            }
            if (cellColumn >= 0 && PaintOptions.Contains(poGridLines) &&
                paint.Contains(toShowVertGridLines)) {
              c.Font.SetColor(FColors->GridLineColor());
              // Right to left, an empty column gets no vertical line.
              if (!UseRightToLeftAlignment() || !ColumnIsEmpty(node, cellColumn))
                DrawDottedVLine(pi, pi.CellRect.Top, pi.CellRect.Bottom, pi.CellRect.Right - 1);
              --pi.CellRect.Right;
              --pi.ContentRect.Right;
            }
            PaintNodeSelection(pi, 0, right);
            if (treeCell && paint.Contains(toShowTreeLines) &&
                !(paint.Contains(toHideTreeLinesIfThemed) && FStates.Contains(tsUseThemes)))
              PaintTreeLines(pi, vAlign, indentSize, lineImage);
            if (treeCell && paint.Contains(toShowButtons) && node->States.Contains(vsHasChildren) &&
                !(node->States.Contains(vsAllChildrenHidden) &&
                  TreeOptions().AutoOptions().Contains(toAutoHideButtons))) {
              // For example, base 5, a line image of 3 entries and indent 18 give buttonX 41. With
              // toFixedIndent the button stays at the base.
              const int buttonX = buttonBase + (fixedIndent ? 0 : (int(lineImage.size()) - 1) * int(FIndent));
              PaintNodeButton(c, node, pi.Column, pi.CellRect, buttonX, buttonY, pi.BidiMode);
            }
            // Images are drawn check, state, then normal, and the node content is painted after
            // them.
            if (pi.ImageInfo[iiCheck].Index >= 0) PaintCheckImage(c, pi.ImageInfo[iiCheck], selected);
            if (pi.ImageInfo[iiState].Index >= 0) PaintImage(pi, iiState, false);
            if (pi.ImageInfo[iiNormal].Index >= 0) PaintImage(pi, iiNormal, true);
            if (!(editing && node == FFocusedNode)) DoPaintNode(pi);
            if (OnAfterCellPaint) OnAfterCellPaint(this, c, node, pi.Column, pi.CellRect);
            if (cellColumn >= 0) c.Restore(saved);
          }
        }
      }
      if (OnAfterItemPaint) OnAfterItemPaint(this, c, node, rowRect);
      if (node == FDropTargetNode && paint.Contains(toShowDropmark) && PaintOptions.Contains(poDrawDropMark))
        DoPaintDropMark(c, node, rowRect);
      // The rubber band is drawn over the finished row, using row-relative coordinates.
      if (band) PaintSelectionRectangle(pi, 0, selRect, Rect(left, 0, right, height));
      copyOut(height);
    }
    targetTop += height;
    nodeTop += height;
    // Rows stop once they fill the window. The rectangle shift below then prepares selRect for the
    // next row.
    if (targetTop >= maxY) break;
    OffsetRect(selRect, 0, -height);
    node = GetNextVisible(node, true);
  }

  // Fills the space below the last row, down to the window's bottom.
  if (targetTop < maxY) {
    const int height = maxY - targetTop;
    rowBitmap.SetPixelFormat(pf32bit);
    rowBitmap.SetSize(right, 0);
    rowBitmap.SetSize(right, height);
    TCanvas& c = rowBitmap.Canvas();
    const TRect area = Rect(left, 0, right, height);
    bool handled = false;
    if (OnPaintBackground) OnPaintBackground(this, c, area, handled);
    if (!handled) {
      if (useBackground) {
        // The background is positioned at the tree y of this area's top, minus the horizontal
        // scroll, so the tiles continue from the rows above.
        const TPoint target = Point(-FEffectiveOffsetX, nodeTop);
        if (paint.Contains(toStaticBackground)) DrawBackgroundStatic(FBackground, c, area, target);
        else DrawBackgroundTiled(FBackground, c, area, target);
      } else {
        c.Brush.Bitmap = nullptr;
        c.Brush.Style = bsSolid;
        c.Brush.Color = FColors->BackGroundColor();
        c.FillRect(area);
      }
    }
    if (band) {
      TLTPaintInfo pi;
      pi.Canvas = &c;
      pi.Surface = &rowBitmap;
      PaintSelectionRectangle(pi, 0, selRect, area);
    }
    copyOut(height);
  }

  // The empty-list message is drawn straight onto the target when the root has no children.
  if (FRoot->ChildCount == 0 && !FEmptyListMessage.empty()) {
    TargetCanvas.Brush.Style = bsClear;
    TargetCanvas.Brush.Bitmap = nullptr;
    TargetCanvas.Font.Assign(Font());
    TargetCanvas.Font.SetColor(clGrayText);
    TRect r = Rect(FOffsetX + 2, 2, FOffsetX + Width(), Height() - 2);
    TargetCanvas.DrawText(FEmptyListMessage, r, DT_LEFT | DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX);
    TargetCanvas.Brush.Style = bsSolid;
  }
  if (OnAfterPaint) OnAfterPaint(this, TargetCanvas);
}

// Each page is painted straight from the tree, so that a tree of any
// height prints without one bitmap of the whole tree. The printed picture is
// the header band (when asked for and shown) above the tree's rows.
void TBaseLazyTree::Print(TLTPrintTarget* Printer, bool PrintHeader) {
  // A null printer prints nothing.
  if (!Printer) return;
  BeginUpdate();
  // The guard restores the original colour and ends the update on every exit, including the early
  // returns below.
  plat::TScopeGuard close([this, color = Color()] {
    if (Color() != color) SetColor(color);
    EndUpdate();
  });
  const TRect treeRect = GetTreeRect();
  const int headerHeight = PrintHeader && FHeader->Options().Contains(hoVisible) ? FHeader->Height() : 0;
  const TRect image = Rect(0, 0, treeRect.Width(), treeRect.Height() + headerHeight);
  // An empty tree or a document that fails to start prints nothing. EndDoc is registered only
  // after BeginDoc succeeds.
  if (treeRect.IsEmpty() || !Printer->BeginDoc()) return;
  plat::TScopeGuard end([Printer] { Printer->EndDoc(); });
  // Pages are painted on white, whatever the tree's colour.
  SetColor(clWhite);
  TBitmap header;
  if (headerHeight > 0) {
    header.SetPixelFormat(pf32bit);
    header.SetSize(image.Width(), headerHeight);
    // The header is painted once, and its part on each page is copied from this bitmap.
    FHeader->Columns().PaintHeader(header.Canvas(), Rect(0, 0, image.Width(), headerHeight), 0);
  }
  TCanvas& pc = Printer->Canvas();
  pc.Font.Assign(Font());
  TBitmap probe(1, 1);
  probe.Canvas().Font.Assign(Font());
  // Scales by the ratio of text heights on printer and screen. For example, 100 against 16 gives
  // 6.25, so a 4800-pixel page covers 768 tree pixels.
  const double scale =
      std::max(1, pc.TextHeight("Tj")) / double(std::max(1, probe.Canvas().TextHeight("Tj")));
  const int pageWidth = std::max(1, int(std::lround(Printer->PageWidth() / scale)));
  const int pageHeight = std::max(1, int(std::lround(Printer->PageHeight() / scale)));
  // For example, a picture 1500 wide with pages 768 wide gives 1500 / 768 + 1 = 2 pages across.
  const int across = image.Width() / pageWidth + 1, down = image.Height() / pageHeight + 1;
  TBitmap page(pageWidth, pageHeight);
  page.SetPixelFormat(pf32bit);
  for (int row = 0; row < down; ++row)
    for (int col = 0; col < across; ++col) {
      TCanvas& c = page.Canvas();
      c.Brush.Style = bsSolid;
      c.Brush.Bitmap = nullptr;
      c.Brush.Color = clWhite;
      c.FillRect(Rect(0, 0, pageWidth, pageHeight));
      // The area is this page's rectangle in picture coordinates, where the header occupies the
      // top headerHeight pixels.
      const TRect area = Bounds(col * pageWidth, row * pageHeight, pageWidth, pageHeight);
      TRect part;
      if (headerHeight > 0 && IntersectRect(part, area, Rect(0, 0, image.Width(), headerHeight)))
        c.CopyRect(Bounds(part.Left - area.Left, part.Top - area.Top, part.Width(), part.Height()),
                   header.Canvas(), part);
      if (IntersectRect(part, area, Rect(0, headerHeight, image.Width(), image.Height()))) {
        TRect window = part;
        // Moving the window up by the header height turns picture coordinates into tree
        // coordinates.
        OffsetRect(window, 0, -headerHeight);
        // Only grid lines are requested, so pages carry no selection, focus rectangle, drop mark
        // or column colours.
        PaintTree(c, window, Point(part.Left - area.Left, part.Top - area.Top), {poGridLines}, pf32bit);
      }
      // asked at each page: a new page may bring a new canvas
      Printer->Canvas().StretchDraw(Rect(0, 0, Printer->PageWidth(), Printer->PageHeight() - 1), page);
      // A new page follows every page except the last.
      if (col < across - 1 || row < down - 1) Printer->NewPage();
    }
}

// On the program's printer (or into its PDF file).
bool TBaseLazyTree::Print(TPrinter* Printer, bool PrintHeader, std::string& Error) {
  // A null printer counts as success with no error. Otherwise success means the target reported no
  // error text.
  Error.clear();
  if (!Printer) return true;
  TLTPrinterTarget target(*Printer);
  Print(&target, PrintHeader);
  Error = target.Error();
  return Error.empty();
}
