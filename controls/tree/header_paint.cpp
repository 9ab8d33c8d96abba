// Painting the header band: classic button cells with glyph or check box,
// a shortened or wrapped caption, the sort glyph and the drop mark, all
// composed in the collection's off-screen bitmap.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/lazy_tree_paint_types.h"
#include "controls/tree/tree_drawing.h"
#include "controls/tree/tree_globals.h"

namespace {

// DrawEdge edge and flag values for a cell in its normal, hot and pressed looks; only the hsPlates
// branch of PaintHeader draws the raised pair.
struct TButtonStyle {
  unsigned NormalEdge, NormalFlags, RaisedEdge, RaisedFlags, PressedEdge, PressedFlags;
};

// Maps a header style to its edge set; PaintHeader adds BF_RIGHT to the normal and raised flags
// per cell.
TButtonStyle ButtonStyleFor(TLTHeaderStyle Style) {
  switch (Style) {
    case hsFlatButtons:
      // The normal flags leave out the right edge, so a cell shows one only when PaintHeader adds
      // it.
      return {BDR_RAISEDINNER,
              BF_LEFT | BF_TOP | BF_BOTTOM | BF_MIDDLE | BF_ADJUST,
              0,
              0,
              BDR_SUNKENOUTER,
              BF_RECT | BF_MIDDLE | BF_ADJUST};
    // The normal plate draws all four sides through BF_RECT; the hot plate leaves the right side
    // to PaintHeader.
    case hsPlates:
      return {BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_ADJUST,
              BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_BOTTOM | BF_MIDDLE | BF_ADJUST,
              BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_ADJUST};
    // Any style not named above gets the thick button look.
    case hsThickButtons:
    default:
      return {EDGE_RAISED, BF_LEFT | BF_TOP | BF_BOTTOM | BF_MIDDLE | BF_ADJUST,
              0,           0,
              EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | BF_FLAT};
  }
}

}  // namespace

// Places the glyph, the sort glyph and the caption inside Client, all three measured from Client's
// top left and offset into it at the end; only outputs for parts that are shown are set.
// Horizontal placement works in left-to-right terms, with the alignment mirrored and the sort
// glyph swapped to the other end for right-to-left columns.
void TLazyTreeColumn::ComputeHeaderLayout(TCanvas& Canvas, const TRect& Client, bool ShowHeaderGlyph,
                                          bool ShowSortGlyph, TPoint& GlyphPos, TPoint& SortGlyphPos,
                                          TSize& SortGlyphSize, TRect& TextBounds, unsigned DrawFormat) {
  // With nothing to place, every output is left as the caller passed it.
  if (FText.empty() && !ShowHeaderGlyph && !ShowSortGlyph) return;
  TBaseLazyTree* tree = Tree();
  TLTHeader* header = Header();
  const int w = Client.Width(), h = Client.Height();
  const bool ltr = FBiDiMode == bdLeftToRight;
  // Mirroring turns a right-to-left column's left alignment into right alignment, so the branches
  // below need no separate right-to-left cases for the caption.
  const TAlignment alignment = ltr ? CaptionAlignment() : MirroredAlignment(CaptionAlignment());

  TSize glyph{0, 0};
  // A check box column takes its size from the tree's check images, any other column from the
  // header's images; a missing list leaves the size at zero.
  if (ShowHeaderGlyph) {
    if (FCheckBox) {
      if (TCustomImageList* checks = tree ? tree->CheckImages() : nullptr)
        glyph = {checks->Width(), checks->Height()};
    } else if (header && header->Images()) {
      glyph = {header->Images()->Width(), header->Images()->Height()};
    }
  }
  const int gw = glyph.cx, gh = glyph.cy;
  SortGlyphSize = {0, 0};
  if (ShowSortGlyph && UtilityImages) SortGlyphSize = {UtilityImages->Width(), UtilityImages->Height()};
  const int sw = SortGlyphSize.cx;
  // The sort glyph is always centred vertically in the cell.
  SortGlyphPos.Y = (h - SortGlyphSize.cy) / 2;

  int tw = 0, th = 0, s = 0;
  if (!FText.empty()) {
    if (FOptions.Contains(coWrapCaption)) {
      // The wrapped lines are cached in FCaptionText and built only while that cache is empty;
      // they are measured at the full cell width to get the text height.
      if (FCaptionText.empty()) FCaptionText = WrapCaptionLines(Canvas, FText, Client, !ltr, DrawFormat);
      TRect measured{0, 0, w, 0};
      MeasureTextRect(Canvas, FCaptionText, measured, DrawFormat);
      tw = w;
      th = measured.Height();
    } else {
      FCaptionText = FText;
      const TSize extent = Canvas.TextExtent(FText);
      // Unwrapped text is measured on one line and given two extra pixels of width.
      tw = extent.cx + 2;
      th = extent.cy;
    }
    // The spacing between text and glyph counts only when there is text.
    s = FSpacing;
  }
  TextBounds = Rect(0, 0, tw, th);

  const bool hasText = !FText.empty();
  // With only a sort glyph to show it is centred in the cell, and TextBounds stays the empty
  // rectangle at the origin.
  if (!hasText && !ShowHeaderGlyph) {
    SortGlyphPos = Point((w - sw) / 2, (h - SortGlyphSize.cy) / 2);
    SortGlyphPos.X += Client.Left;
    SortGlyphPos.Y += Client.Top;
    return;
  }

  // Vertical placement.
  int textTop = 0;
  // Top and bottom layouts stack glyph and text; every other layout puts them side by side.
  const bool topOrBottom = ShowHeaderGlyph && (FLayout == TLTHeaderColumnLayout::blGlyphTop ||
                                               FLayout == TLTHeaderColumnLayout::blGlyphBottom);
  if (!topOrBottom) {
    GlyphPos.Y = (h - gh) / 2;
    // Centred text may rise above the cell by at most five pixels: with h = 17 and th = 30, (17 -
    // 30) / 2 is -6, which becomes -5.
    textTop = std::max((h - th) / 2, -5);
  } else if (FLayout == TLTHeaderColumnLayout::blGlyphTop) {
    // Glyph and text are centred as one block with s between them: h = 40, gh = 16, th = 13, s = 3
    // gives GlyphPos.Y = 4 and textTop = 23.
    GlyphPos.Y = (h - gh - th - s) / 2;
    textTop = GlyphPos.Y + gh + s;
  } else {
    // Mirror of the case above, with the text on top and the glyph under it.
    textTop = (h - gh - th - s) / 2;
    GlyphPos.Y = textTop + th + s;
  }

  // Horizontal placement.
  const int sp = FSpacing, m = FMargin;
  int textLeft = 0;
  if (alignment == taLeftJustify) {
    // x walks rightwards from the margin, and each part takes its place before x moves past it.
    int x = m;
    if (ShowSortGlyph && !ltr) {
      SortGlyphPos.X = x;
      x += sw + sp;
    }
    if (topOrBottom) {
      textLeft = x;
      // The stacked glyph is centred but never starts left of the text; x then moves past
      // whichever of glyph and text ends further right.
      GlyphPos.X = std::max((w - gw) / 2, x);
      x = std::max(GlyphPos.X + gw + sp, textLeft + tw + s);
    } else if (ShowHeaderGlyph && FLayout == TLTHeaderColumnLayout::blGlyphLeft) {
      GlyphPos.X = x;
      x += gw + sp;
      textLeft = x;
      x += s + tw;
    } else if (ShowHeaderGlyph && FLayout == TLTHeaderColumnLayout::blGlyphRight) {
      textLeft = x;
      x += s + tw;
      GlyphPos.X = x;
      x += gw + sp;
    } else {
      textLeft = x;
      x += s + tw;
    }
    if (ShowSortGlyph && ltr) SortGlyphPos.X = x;
  } else if (alignment == taRightJustify) {
    // x walks leftwards from the right margin, so each part is placed ending at x.
    int x = w - m;
    if (ShowSortGlyph && ltr) {
      SortGlyphPos.X = x - sw;
      x = SortGlyphPos.X - sp;
    }
    if (topOrBottom) {
      textLeft = x - tw;
      GlyphPos.X = (w - gw) / 2;
      // The centred glyph moves left when it would end closer than sp to x.
      if (x < GlyphPos.X + gw + sp) GlyphPos.X = x - gw - sp;
      x = std::min(GlyphPos.X - sp, textLeft - s);
    } else if (ShowHeaderGlyph && FLayout == TLTHeaderColumnLayout::blGlyphRight) {
      GlyphPos.X = x - gw;
      x = GlyphPos.X - sp;
      textLeft = x - tw;
      x = textLeft - s;
    } else if (ShowHeaderGlyph && FLayout == TLTHeaderColumnLayout::blGlyphLeft) {
      textLeft = x - tw;
      x = textLeft - s;
      GlyphPos.X = x - gw;
      x = GlyphPos.X - sp;
    } else {
      textLeft = x - tw;
      x = textLeft - s;
    }
    if (ShowSortGlyph && !ltr) SortGlyphPos.X = x - sw;
  } else {
    if (topOrBottom) {
      GlyphPos.X = (w - gw) / 2;
      // Stacked parts are centred on their own, and the text moves left by half the sort glyph
      // width to make room for it.
      textLeft = (w - tw) / 2;
      if (ShowSortGlyph) textLeft -= sw / 2;
    } else {
      const int g = ShowHeaderGlyph ? gw : 0;
      // Glyph, spacing and text are centred as a row: w = 100, gw = 16, s = 3, tw = 40 gives
      // textLeft = 20; with the glyph on the left, GlyphPos.X = 20 and the text moves to 39.
      textLeft = (w - g - s - tw) / 2;
      if (ShowHeaderGlyph && FLayout == TLTHeaderColumnLayout::blGlyphLeft) {
        GlyphPos.X = textLeft;
        textLeft += gw + s;
      } else if (ShowHeaderGlyph) {
        GlyphPos.X = textLeft + s + tw;
      }
    }
    int left = textLeft, right = textLeft + tw;
    if (ShowHeaderGlyph) {
      left = std::min(GlyphPos.X, textLeft);
      right = std::max(GlyphPos.X + gw, textLeft + tw);
    }
    // The sort glyph sits sp beyond the right end of the glyph and text group, or before its left
    // end for right-to-left columns.
    if (ShowSortGlyph) SortGlyphPos.X = ltr ? right + sp : left - sp - sw;
  }

  // Clamping into the cell.
  int minLeft = m, maxRight = w - m;
  if (ShowSortGlyph) {
    if (ltr) {
      // Left to right, the sort glyph is pulled back inside the right margin, and nothing else may
      // reach past sp before it.
      if (SortGlyphPos.X + sw > maxRight) SortGlyphPos.X = maxRight - sw;
      maxRight = SortGlyphPos.X - sp;
    }
    SortGlyphPos.X = std::max(SortGlyphPos.X, minLeft);
    // Right to left, the sort glyph sits at the left, so the other parts must start sp after it.
    if (!ltr) minLeft = SortGlyphPos.X + sw + sp;
    SortGlyphPos.X += Client.Left;
    SortGlyphPos.Y += Client.Top;
  }
  if (ShowHeaderGlyph) {
    // The glyph is kept inside the right limit first and the left limit second, so in a cell too
    // narrow for both the left limit wins.
    if (GlyphPos.X + gw > maxRight) GlyphPos.X = maxRight - gw;
    if (FLayout == TLTHeaderColumnLayout::blGlyphRight) maxRight = GlyphPos.X - sp;
    GlyphPos.X = std::max(GlyphPos.X, minLeft);
    if (FLayout == TLTHeaderColumnLayout::blGlyphLeft) minLeft = GlyphPos.X + gw + sp;
    // Every glyph except one in the tree's main column without a check box moves two pixels
    // further left.
    if (!(tree && Index() == tree->MainColumn() && !FCheckBox)) GlyphPos.X -= 2;
    GlyphPos.X += Client.Left;
    GlyphPos.Y += Client.Top;
  }
  if (hasText) {
    textLeft = std::max(textLeft, minLeft);
    TextBounds = Rect(textLeft, textTop, textLeft + tw, textTop + th);
    TextBounds.Right = std::min(TextBounds.Right, maxRight);
    OffsetRect(TextBounds, Client.Left, Client.Top);
    // The caption is wrapped again to the final width of TextBounds, which can be narrower than
    // the cell after clamping.
    if (FOptions.Contains(coWrapCaption))
      FCaptionText = WrapCaptionLines(Canvas, FText, TextBounds, !ltr, DrawFormat);
  }
}

// Draws one caption in Bounds; unwrapped text wider than Bounds is shortened to fit first.
void TLazyTreeColumns::DrawCaption(TCanvas& Canvas, const std::string& Caption, bool Wrap,
                                   unsigned DrawFormat, bool Hot, bool Enabled, TRect Bounds) {
  std::string text = Caption;
  if (!Wrap && Canvas.TextWidth(text) > Bounds.Width())
    text = ShortenTextToWidth(Canvas, text, Bounds.Width());
  Canvas.Brush.Style = bsClear;
  TBaseLazyTree* tree = Tree();
  if (Enabled) {
    // Enabled captions use the tree's hot colour while hovered and its header font colour
    // otherwise.
    Canvas.Font.SetColor(Hot ? tree->Colors().HeaderHotColor() : tree->Colors().HeaderFontColor());
    Canvas.DrawText(text, Bounds, DrawFormat);
  } else {
    // Embossed: a highlight one pixel down and right, the shadow on top.
    TRect shifted = Bounds;
    OffsetRect(shifted, 1, 1);
    Canvas.Font.SetColor(clBtnHighlight);
    Canvas.DrawText(text, shifted, DrawFormat);
    Canvas.Font.SetColor(clBtnShadow);
    Canvas.DrawText(text, Bounds, DrawFormat);
  }
}

// Paints the visible header part R through FHeaderBitmap and copies R from there to Target at the
// same coordinates. The fixed columns are painted in place, and the scrolling columns are shifted
// by HOffset and drawn to the right of them.
void TLazyTreeColumns::PaintHeader(TCanvas& Target, const TRect& R, int HOffset) {
  TBaseLazyTree* tree = Tree();
  const TRect headerRect = tree->HeaderRect();
  // The bitmap is as wide as R or the header rectangle, whichever is wider; a zero or negative
  // size paints nothing and leaves Target untouched.
  const int width = std::max(R.Width(), headerRect.Right), height = FHeader->Height();
  if (width <= 0 || height <= 0) return;
  FHeaderBitmap.SetPixelFormat(pf32bit);
  FHeaderBitmap.SetSize(width, height);
  const int fixedWidth = GetVisibleFixedWidth();
  // The offset by which right-to-left columns lie further right; zero for left-to-right trees.
  const int rtlOffset = tree->UseRightToLeftAlignment() ? tree->ComputeRTLOffset() : 0;
  TCanvas& canvas = FHeaderBitmap.Canvas();
  auto paintFixed = [&] {
    if (fixedWidth > 0)
      PaintHeader(canvas, Rect(0, 0, std::min(R.Right, fixedWidth), R.Height()), Point(R.Left, R.Top),
                  rtlOffset);
  };
  // Right to left the fixed area goes on top of the scrolling part.
  if (rtlOffset == 0) paintFixed();
  // Columns from x = fixedWidth - HOffset onward go just right of the fixed area: with fixedWidth
  // = 50 and HOffset = 30, column x 20 lands at R.Left + 50.
  PaintHeader(canvas, Rect(fixedWidth - HOffset, 0, R.Right + fixedWidth - HOffset, R.Height()),
              Point(R.Left + fixedWidth, R.Top), rtlOffset);
  if (rtlOffset != 0) paintFixed();
  Target.CopyRect(R, canvas, R);
}

// Paints the columns that cross the range R of column coordinates into a band starting at Target,
// filling the band's background first.
void TLazyTreeColumns::PaintHeader(TCanvas& TargetCanvas, TRect R, TPoint Target, int RTLOffset) {
  if (R.IsEmpty()) return;
  TBaseLazyTree* tree = Tree();
  const TLTHeaderOptions options = FHeader->Options();
  // Advanced owner drawing needs hoOwnerDraw and both handlers, and it takes precedence over the
  // plain OnHeaderDraw handler.
  const bool advancedOwnerDraw =
      options.Contains(hoOwnerDraw) && tree->OnAdvancedHeaderDraw && tree->OnHeaderDrawQueryElements;
  const bool ownerDraw = options.Contains(hoOwnerDraw) && tree->OnHeaderDraw && !advancedOwnerDraw;
  THeaderPaintInfo info;
  info.TargetCanvas = &TargetCanvas;
  TargetCanvas.Font.Assign(FHeader->Font());
  const TButtonStyle style = ButtonStyleFor(FHeader->Style());
  THeaderPaintElements elements;
  if (advancedOwnerDraw) {
    info.PaintRectangle = R;
    // The first query is made for the whole band, while info.Column is still null.
    tree->OnHeaderDrawQueryElements(FHeader, info, elements);
  }
  const int headerHeight = FHeader->Height();
  const TRect band = Rect(Target.X, Target.Y, Target.X + R.Width(), Target.Y + headerHeight);
  if (elements.Contains(hpeBackground)) {
    info.PaintRectangle = band;
    tree->OnAdvancedHeaderDraw(FHeader, info, {hpeBackground});
  } else {
    TargetCanvas.Brush.Color = FHeader->Background();
    TargetCanvas.Brush.Style = bsSolid;
    TargetCanvas.FillRect(band);
  }

  // The columns lie RTLOffset further right in the band: the first one painted
  // is the one under R's left edge, and the last one ends that much later.
  R.Left = std::max(R.Left, 0);
  R.Top = std::max(R.Top, 0);
  // The painted range ends at the columns' total width, moved right by RTLOffset.
  R.Right = std::min(R.Right, TotalWidth() + RTLOffset);
  R.Bottom = std::min(R.Bottom, headerHeight);
  const int maxX = Target.X + R.Width();
  TColumnIndex run = GetFirstVisibleColumn();
  // Skips the visible columns that end at or before the start of the range.
  while (run >= 0 && FItems[size_t(run)]->FLeft + FItems[size_t(run)]->FWidth <= R.Left - RTLOffset)
    run = GetNextVisibleColumn(run);
  // When no column reaches the range, only the band background is painted.
  if (run < 0) return;
  TRect cell;
  cell.Top = Target.Y;
  cell.Bottom = Target.Y + R.Height();
  // Converts the column's left from column coordinates to canvas coordinates: FLeft = 120,
  // Target.X = 50, RTLOffset = 0 and R.Left = 100 give 70.
  cell.Left = FItems[size_t(run)]->FLeft + Target.X + RTLOffset - R.Left;
  info.ShowRightBorder =
      FHeader->Style() == hsThickButtons || !options.Contains(hoAutoResize) || tree->BevelKind() == bkNone;
  const bool useThemes = tree->TreeStates().Contains(tsUseThemes);

  while (run >= 0 && cell.Left < maxX) {
    TLazyTreeColumn* column = FItems[size_t(run)].get();
    cell.Right = cell.Left + column->FWidth;
    // Each cell is clipped to its part of the band, and the saved state is restored after the cell
    // is drawn.
    const int saved = TargetCanvas.Save();
    ClipCanvasToRect(TargetCanvas, Rect(std::max(Target.X, cell.Left), Target.Y + R.Top,
                                        std::min(maxX, cell.Right), cell.Bottom));
    const TLTColumnOptions co = column->FOptions;
    info.Column = column;
    // A column looks hovered only with hot tracking on and while it is enabled; it looks pressed
    // only when the press was not on its check box.
    info.IsHoverIndex = run == HoverIndex && options.Contains(hoHotTrack) && co.Contains(coEnabled);
    info.IsDownIndex = run == DownIndex && !CheckBoxHit;
    // The drop mark shows on the drop target unless that target is the column being dragged;
    // DropBefore picks the side.
    info.DropMark = co.Contains(coShowDropMark) && run == DropTarget && run != DragIndex
                        ? (DropBefore ? dmmLeft : dmmRight)
                        : dmmNone;
    info.IsEnabled = co.Contains(coEnabled) && tree->Enabled();
    // A glyph is shown either for a check box or for an image index of 0 or more with header
    // images set.
    info.ShowHeaderGlyph = options.Contains(hoShowImages) &&
                           ((FHeader->Images() && column->FImageIndex >= 0) || column->FCheckBox);
    info.ShowSortGlyph = run == FHeader->SortColumn() && options.Contains(hoShowSortGlyphs);
    info.PaintRectangle = cell;
    const bool wrap = co.Contains(coWrapCaption);

    // An owner-draw column with a plain OnHeaderDraw handler is painted entirely by that handler.
    if (column->FStyle == vsOwnerDraw && ownerDraw) {
      tree->OnHeaderDraw(FHeader, TargetCanvas, column, cell, info.IsHoverIndex, info.IsDownIndex,
                         info.DropMark);
    } else {
      elements = {};
      // The elements are reset and asked for again for every column, so each handler answer
      // applies to one cell only.
      if (advancedOwnerDraw) tree->OnHeaderDrawQueryElements(FHeader, info, elements);
      // BF_RIGHT is added when ShowRightBorder is set or when run is below Count() - 1.
      const unsigned rightBorder = info.ShowRightBorder || run < Count() - 1 ? BF_RIGHT : 0;
      if (elements.Contains(hpeBackground)) {
        tree->OnAdvancedHeaderDraw(FHeader, info, {hpeBackground});
      } else {
        TRect edge = cell;
        TargetCanvas.Brush.Color = clBtnFace;
        TargetCanvas.Brush.Style = bsSolid;
        if (info.IsDownIndex) TargetCanvas.DrawEdge(edge, style.PressedEdge, style.PressedFlags);
        else if (FHeader->Style() == hsPlates && info.IsHoverIndex && co.Contains(coAllowClick))
          TargetCanvas.DrawEdge(edge, style.RaisedEdge, style.RaisedFlags | rightBorder);
        else TargetCanvas.DrawEdge(edge, style.NormalEdge, style.NormalFlags | rightBorder);
      }
      info.PaintRectangle = cell;
      // Glyphs and text are laid out inside the cell shrunk by two pixels on every side.
      InflateRect(info.PaintRectangle, -2, -2);
      unsigned format = DT_NOPREFIX;
      const TAlignment captionAlignment = column->CaptionAlignment();
      format |= captionAlignment == taRightJustify ? DT_RIGHT
                : captionAlignment == taCenter     ? DT_CENTER
                                                   : DT_LEFT;
      if (column->UseRightToLeftReading()) format |= DT_RTLREADING;
      TSize sortSize{0, 0};
      column->ComputeHeaderLayout(TargetCanvas, info.PaintRectangle, info.ShowHeaderGlyph, info.ShowSortGlyph,
                                  info.GlyphPos, info.SortGlyphPos, sortSize, info.TextRectangle, format);
      // A pressed cell moves its content one pixel down and right.
      if (info.IsDownIndex) {
        OffsetRect(info.TextRectangle, 1, 1);
        info.GlyphPos.X += 1;
        info.GlyphPos.Y += 1;
        info.SortGlyphPos.X += 1;
        info.SortGlyphPos.Y += 1;
      }
      // The elements the handler claimed are skipped below and passed to it at the end; the
      // background was handled earlier.
      const THeaderPaintElements remaining = elements - THeaderPaintElements{hpeBackground};
      // FHasImage and FImageRect record the glyph only when it is actually drawn in this paint.
      column->FHasImage = false;
      // Glyph or check box, unless it would run into the sort glyph.
      if (!remaining.Contains(hpeHeaderGlyph) && info.ShowHeaderGlyph) {
        TCustomImageList* list = column->FCheckBox ? tree->CheckImages() : FHeader->Images();
        const int listWidth = list ? list->Width() : 0;
        // Left to right, a glyph that would run past the start of the sort glyph is left out.
        if (list && (!info.ShowSortGlyph || column->UseRightToLeftReading() ||
                     info.GlyphPos.X + listWidth <= info.SortGlyphPos.X)) {
          if (column->FCheckBox) {
            TLTImageInfo image;
            image.Images = list;
            // The check image is looked up without a node, from the column's own check type and
            // state.
            image.Index =
                tree->GetCheckImage(nullptr, column->FCheckType, column->FCheckState, info.IsEnabled);
            image.XPos = info.GlyphPos.X;
            image.YPos = info.GlyphPos.Y;
            tree->PaintCheckImage(TargetCanvas, image, false);
          } else {
            list->Draw(TargetCanvas, info.GlyphPos.X, info.GlyphPos.Y, column->FImageIndex, info.IsEnabled);
          }
          column->FHasImage = true;
          column->FImageRect = Rect(info.GlyphPos.X, info.GlyphPos.Y, info.GlyphPos.X + list->Width(),
                                    info.GlyphPos.Y + list->Height());
        }
      }
      // Caption.
      // Cells are drawn the classic way also on a themed tree, so the hot look
      // is always the hot caption colour.
      const bool hot = info.IsHoverIndex;
      if (!remaining.Contains(hpeText) && !column->FText.empty())
        DrawCaption(TargetCanvas, wrap ? column->FCaptionText : column->FText, wrap, format, hot,
                    info.IsEnabled, info.TextRectangle);
      // Sort glyph.
      if (!remaining.Contains(hpeSortGlyph) && info.ShowSortGlyph && UtilityImages) {
        // The image index depends on whether themes are in use and on the sort direction.
        const int index = useThemes ? (FHeader->SortDirection() == sdAscending ? 5 : 4)
                                    : (FHeader->SortDirection() == sdAscending ? 3 : 2);
        UtilityImages->Draw(TargetCanvas, info.SortGlyphPos.X, info.SortGlyphPos.Y, index);
      }
      // Drop mark.
      if (!remaining.Contains(hpeDropMark) && info.DropMark != dmmNone && UtilityImages) {
        // The drop mark is centred vertically in the inner rectangle, at its left edge or 16
        // pixels in from its right edge.
        const int y = (info.PaintRectangle.Top + info.PaintRectangle.Bottom - UtilityImages->Height()) / 2;
        if (info.DropMark == dmmLeft) UtilityImages->Draw(TargetCanvas, info.PaintRectangle.Left, y, 0);
        else UtilityImages->Draw(TargetCanvas, info.PaintRectangle.Right - 16, y, 1);
      }
      // The handler paints its elements in its own saved canvas state, so its changes do not carry
      // over to the next cell.
      if (!remaining.Empty()) {
        const int level = TargetCanvas.Save();
        tree->OnAdvancedHeaderDraw(FHeader, info, remaining);
        TargetCanvas.Restore(level);
      }
    }
    TargetCanvas.Restore(saved);
    // The next cell starts where this one ended, and hidden columns are skipped.
    cell.Left = cell.Right;
    run = GetNextVisibleColumn(run);
  }
}
