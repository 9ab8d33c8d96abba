/*
 * Sizes and draws the graphic object of a grid cell. Layout gives, for each cell type, the
 * graphic's size, its alignment and whether the cell text still shows. Draw insets the cell
 * rectangle and places the graphic by alignment, text width and mirroring. It then dispatches on
 * the type to bitmaps, image lists, TGlyphPainter boxes and radios, progress bars, buttons and
 * other drawers, and finally writes the graphic's rectangle back into R. Button also stores the
 * button's offset in the graphic's CellValue, so Draw changes the graphic it is given. The free
 * functions find where rotated text starts.
 */
#include "controls/grid/painting/graphic_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/drawing/gradients.h"
#include "controls/grid/model/cell_kinds.h"
#include "controls/grid/model/cell_shape.h"
#include "platform/gfx/themes.h"

namespace {

// Each kind's own inset (progress kinds and nodes use the whole cell).
bool Insets(TCellType t) { return t != ctNode && t != ctProgress && t != ctRangeIndicator && t != ctXPProgress; }

// A bitmap counts only when present and not empty.
const TBitmap* BitmapOf(const TCellGraphic& g) { return g.Bitmap && !g.Bitmap->Empty() ? g.Bitmap : nullptr; }

}  // namespace

int ClampPercent(int X) { return std::clamp(X, 0, 100); }

void RotatedTextOrigin(TRect& Rect, int HAlign, int VAlign, int Angle, int dx, int sx, int cy, int sy) {
  const int L = Rect.Left, T = Rect.Top, R = Rect.Right, B = Rect.Bottom, W = R - L, H = B - T;
  // rise is half the amount by which the turned extent exceeds the height, used for vertical
  // centring: sx 10, cy 20 and H 40 give rise -5.
  const int rise = (sx + cy - H) / 2;
  int left = L, top = T;
  // Quadrants by angle: anything up to 90, negatives included, takes the first branch, and
  // anything above 270 takes the last.
  if (Angle <= 90) {
    left = HAlign == 0 ? L : HAlign == 1 ? R - dx - sy : L + (W - sy - dx) / 2;
    top = VAlign == 0 ? T + sx : VAlign == 1 ? T + sx - rise : B - cy;
  } else if (Angle <= 180) {
    left = HAlign == 0 ? L + dx : HAlign == 1 ? R - sy : R - (sy + W - dx) / 2;
    top = VAlign == 0 ? T + cy + sx : VAlign == 1 ? T + cy + sx - rise : B;
  } else if (Angle <= 270) {
    left = HAlign == 0 ? L + sy + dx : HAlign == 1 ? R : R - (W - sy - dx) / 2;
    top = VAlign == 0 ? T + cy : VAlign == 1 ? T + cy - rise : B - sx;
  } else {
    left = HAlign == 0 ? L + sy : HAlign == 1 ? R - dx : L + (sy + W - dx) / 2;
    top = VAlign == 0 ? T : VAlign == 1 ? T - rise : B - cy - sx;
  }
  Rect.Left = left;
  Rect.Top = top;
}

void PlaceRotatedText(TRect& Rect, int Angle, TSize Extent, TAlignment HA, TVAlignment VA) {
  // Shrinking happens before the origin is measured, so every alignment keeps two pixels from the
  // cell edge.
  InflateRect(Rect, -2, -2);
  const double a = Angle * std::numbers::pi / 180.0;
  // Products are truncated towards zero, then made positive: at 90 degrees a width of 50 gives dx
  // 0 and sx 50.
  auto ext = [](double v) { return std::abs(int(std::trunc(v))); };
  RotatedTextOrigin(Rect, int(HA), int(VA), Angle, ext(std::cos(a) * Extent.cx), ext(std::sin(a) * Extent.cx),
                    ext(std::cos(a) * Extent.cy), ext(std::sin(a) * Extent.cy));
}

TGraphicLayout TGraphicPainter::Layout(const TCellGraphic& g, const TControlLook& look,
                                       const TCustomImageList* images, TGridCoord cellSize, TGridCoord xyOffset) {
  TGraphicLayout l;
  // Without an image list, list-based kinds get size 0.
  const int iw = images ? images->Width() : 0, ih = images ? images->Height() : 0;
  switch (g.CellType) {
    case ctBitmap:
    case ctIcon:
      if (const TBitmap* b = BitmapOf(g)) {
        l.W = b->Width();
        l.H = b->Height();
      }
      break;
    case ctImageList: l.W = iw; l.H = ih; break;
    // A data image replaces the text, unlike a plain image-list entry.
    case ctDataImage: l.W = iw; l.H = ih; l.ShowText = false; break;
    case ctCheckBox:
    case ctTriStateCheckBox: l.W = l.H = look.CheckSize(); break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox: l.W = l.H = look.CheckSize(); l.ShowText = false; break;
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress: l.ShowText = false; break;
    case ctImages: {
      const int n = g.Images ? g.Images->Count() : 0;
      if (g.CellBoolean) {
        // CellBoolean lays images out in a row, otherwise in a column: 3 images of width 16 in a
        // row give W 48.
        l.W = n * iw;
        l.H = ih;
      } else {
        l.W = iw;
        l.H = n * ih;
      }
      break;
    }
    case ctPicture:
      if (const TBitmap* b = BitmapOf(g)) {
        // noStretch keeps the bitmap's own size; otherwise the picture fills the cell less
        // CellIndex on each side, so a 100 x 40 cell with CellIndex 4 gives 92 x 32.
        if (g.CellAngle == noStretch) {
          l.W = b->Width();
          l.H = b->Height();
        } else {
          l.W = std::max(0, cellSize.X - 2 * g.CellIndex);
          l.H = std::max(0, cellSize.Y - 2 * g.CellIndex);
        }
      }
      break;
    case ctFilePicture:
      if (g.FilePicture) {
        // A file picture is never laid out larger than the cell.
        l.W = std::min(g.FilePicture->Width(), cellSize.X);
        l.H = std::min(g.FilePicture->Height(), cellSize.Y);
      }
      break;
    case ctButton:
    // CellIndex packs the button size: the low 16 bits hold the width and the high 16 the height,
    // so 0x00140050 gives 80 x 20.
    case ctBitButton: l.W = g.CellIndex & 0xFFFF; l.H = (g.CellIndex >> 16) & 0xFFFF; break;
    case ctProgressPie: l.W = l.H = 20; break;
    case ctInterface:
      // An interface that is not an ICellGraphicObject keeps size 0.
      if (auto* o = dynamic_cast<const ICellGraphicObject*>(g.Interface)) {
        l.W = o->Width();
        l.H = o->Height();
      }
      break;
    case ctRadioButton: l.W = l.H = look.RadioSize() + 4; break;
    // A square as tall as the cell less the vertical offsets, and never negative.
    case ctShape: l.W = l.H = std::max(0, cellSize.Y - 2 * xyOffset.Y); break;
    // Each unit of CellAngle adds 18 pixels: 5 gives W 90.
    case ctRating: l.W = g.CellAngle * 18; l.H = 16; l.ShowText = false; break;
    default: break;
  }
  l.HAlign = g.CellHAlign;
  l.VAlign = g.CellVAlign;
  return l;
}

void TGraphicPainter::Draw(TRect& R, TCellGraphic& g, const TGraphicLayout& lay, const TGraphicCell& c) {
  const TCellType t = g.CellType;
  // The inset is the offset less one: an offset of 2 shrinks R by one pixel on each side.
  if (Insets(t)) InflateRect(R, -(c.XYOffset.X - 1), -(c.XYOffset.Y - 1));
  const int W = lay.W, H = lay.H;
  // Text that has width also reserves a two-pixel gap next to the graphic.
  const int T = c.TextWidth > 0 ? c.TextWidth + 2 : c.TextWidth;
  const int width = R.Width(), height = R.Height();

  int x = R.Left + 1, right;
  switch (lay.HAlign) {
    case haLeft: x = R.Left + 1; break;
    case haRight: x = R.Right - W - 1; break;
    // Centred only when narrower than the cell; otherwise the graphic keeps to the left.
    case haCenter: x = W < width ? R.Left + (width - W) / 2 : R.Left + 1; break;
    case haBeforeText:
      // For left-justified text x keeps R.Left + 1 from its initial value.
      if (c.HA == taRightJustify) x = R.Right - T - W;
      else if (c.HA == taCenter) x = R.Left + (width - T - W) / 2;
      x = std::max(x, R.Left + 1);
      break;
    case haAfterText:
      // Placement never starts left of R.Left + 1, even when text and graphic are wider than the
      // cell.
      if (c.HA == taRightJustify) x = R.Right - W - 1;
      else if (c.HA == taCenter) x = R.Left + T + (width - T - W) / 2;
      else x = R.Left + T;
      x = std::max(x, R.Left + 1);
      break;
    case haFull: x = R.Left; break;
  }
  // A full-width graphic spans the whole cell; any other ends W past x.
  right = lay.HAlign == haFull ? R.Right : x + W;

  TCellVAlign va = lay.VAlign;
  // Box kinds, as IsBoxKind decides, take the cell's own vertical alignment when it differs from
  // the grid's.
  if (IsBoxKind(t) && c.VA != c.GridVAlign) va = c.VA == vtaTop ? vaTop : c.VA == vtaCenter ? vaCenter : vaBottom;
  int y = R.Top + 1, bottom;
  switch (va) {
    case vaTop:
    case vaAboveText: y = R.Top + 1; break;
    case vaBottom: y = R.Bottom - H - 1; break;
    // As horizontally, centring applies only when the graphic is shorter than the cell.
    case vaCenter: y = H < height ? R.Top + (height - H) / 2 : R.Top + 1; break;
    case vaUnderText: y = R.Bottom - H; break;
    case vaFull: y = R.Top; break;
  }
  bottom = va == vaFull ? R.Bottom : y + H;

  // Check boxes follow the cell's alignment instead.
  if (IsBoxKind(t)) {
    const bool withText = t == ctCheckBox || t == ctRadioButton || t == ctTriStateCheckBox;
    if (c.HA == taRightJustify) {
      // Boxes drawn with text leave room for the text to their right.
      x = std::max(R.Left + 1, R.Right - W - 1 - (withText ? T : 0));
    } else if (c.HA == taCenter) {
      // Centred with text, the box ends where the centred text starts: width 100, T 40 and W 13
      // give R.Left + 17.
      x = withText && T > 0 ? std::max(R.Left + 1, R.Left + (width - T) / 2 - W) : R.Left + (width - W) / 2;
    } else {
      x = R.Left + 1;
    }
    right = x + W;
  }

  // Mirroring reflects the span within R: with R from 0 to 100, x 10 and right 23 become 77 and
  // 90.
  if (c.Mirrored) {
    const int w = right - x;
    x = R.Left + R.Right - right;
    right = x + w;
  }
  const TRect box{x, y, right, bottom};
  // The glyph painter shares this canvas and look.
  TGlyphPainter glyphs(cv, FLook);
  // On paper a check box is a plain framed control, flat with the flat style.
  const TControlStyle boxStyle = c.Printing && FLook.ControlStyle() != csFlat ? csClassic : FLook.ControlStyle();
  switch (t) {
    case ctBitmap:
      if (const TBitmap* b = BitmapOf(g)) {
        if (g.CellTransparent) cv.DrawTransparent(x, y, *b, b->EffectiveTransparentColor());
        else cv.Draw(x, y, *b);
      }
      break;
    case ctIcon:
      if (const TBitmap* b = BitmapOf(g)) cv.DrawTransparent(x, y, *b, b->EffectiveTransparentColor());
      break;
    case ctImageList:
      // An out-of-range index draws nothing.
      if (c.Images && g.CellIndex >= 0 && g.CellIndex < c.Images->Count()) c.Images->Draw(cv, x, y, g.CellIndex);
      break;
    case ctDataImage: {
      // The drawn image is the cell's integer value offset by CellIndex.
      const int i = c.IntValue + g.CellIndex;
      if (c.Images && i >= 0 && i < c.Images->Count()) c.Images->Draw(cv, x, y, i);
      break;
    }
    case ctCheckBox:
    case ctRowCheckBox:
      // A positive CellAngle draws the box grayed.
      glyphs.CheckBox(box, g.CellBoolean, cbUnchecked, false, boxStyle, g.CellAngle > 0, c.Editable);
      break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
      glyphs.CheckBox(box, c.DataChecked, cbUnchecked, false, boxStyle, false, c.Editable);
      break;
    case ctTriStateCheckBox:
      glyphs.CheckBox(box, false, TCheckBoxState(g.CellCheckBoxState), true, boxStyle, g.CellAngle > 0,
                      c.Editable);
      break;
    case ctRadioButton: {
      TRadioGroup rg;
      // A single radio is shifted right by the horizontal offset and sized to the look's radio
      // size.
      rg.R = TRect{x + c.XYOffset.X, y, x + c.XYOffset.X + FLook.RadioSize(), y + FLook.RadioSize()};
      rg.Style = boxStyle;
      rg.Disabled = !c.Editable;
      // Index 0 checks the one item; -2 checks none, since only -1 triggers the text match.
      rg.Index = g.CellBoolean ? 0 : -2;
      rg.Count = 1;
      glyphs.RadioGroup(rg);
      break;
    }
    case ctRadio: {
      TRadioGroup rg;
      rg.R = R;
      rg.Style = FLook.ControlStyle();
      rg.Disabled = !c.Editable;
      rg.Horizontal = g.CellBoolean;
      rg.Index = g.CellIndex;
      // Without radio items Count is 0, so the group draws nothing.
      rg.Items = c.RadioItems;
      rg.Count = c.RadioItems ? int(c.RadioItems->size()) : 0;
      rg.CellText = c.Text;
      if (c.Selected) rg.SelectedTextColor = c.SelectedTextColor;
      glyphs.RadioGroup(rg);
      break;
    }
    case ctRotated: Rotated(R, g, c); break;
    case ctNode: Node(R, g, c); break;
    case ctImages:
      if (c.Images && g.Images) {
        int px = x, py = y;
        for (int i = 0; i < g.Images->Count(); ++i) {
          const int idx = g.Images->Items(i);
          if (idx >= 0 && idx < c.Images->Count()) c.Images->Draw(cv, px, py, idx);
          // The position advances for every entry, even one whose index is out of range, so the
          // remaining images keep their slots.
          if (g.CellBoolean) px += c.Images->Width();
          else py += c.Images->Height();
        }
      }
      break;
    case ctPicture:
      if (const TBitmap* b = BitmapOf(g)) {
        if (g.CellAngle != noStretch) cv.StretchDraw(box, *b);
        else if (g.CellTransparent) cv.DrawTransparent(x, y, *b, b->EffectiveTransparentColor());
        else cv.Draw(x, y, *b);
      }
      break;
    case ctFilePicture:
      if (g.FilePicture) g.FilePicture->DrawPicture(cv, box);
      break;
    case ctProgress:
      // The themed bar is used only for the WinXP or themed style, with the look's XP progress on
      // and themes enabled.
      if ((FLook.ControlStyle() == csWinXP || FLook.ControlStyle() == csTheme) && FLook.ProgressXP() &&
          ThemesEnabled()) {
        TRect bar = R;
        InflateRect(bar, -FLook.ProgressMarginX(), -FLook.ProgressMarginY());
        DrawClassicPart(cv, thpPushButton, thsPressed, bar);
        TRect chunk = bar;
        InflateRect(chunk, -2, -2);
        // FloatValue is truncated, then clamped: 42.7 in a chunk area 200 wide gives 84 pixels.
        chunk.Right = chunk.Left + int(std::lround(ClampPercent(int(c.FloatValue)) * chunk.Width() / 100.0));
        FillRectColor(cv, chunk, clHighlight);
      } else {
        TRect bar = R;
        InflateRect(bar, -2, -2);
        const TColor fg = g.CellBitmapColor, bk = g.CellIconColor;
        // With CellBoolean, CellIndex and CellAngle hold the text colours; otherwise each text
        // colour is its bar colour with every RGB bit flipped.
        const TColor fgText = g.CellBoolean ? TColor(g.CellIndex) : TColor(fg ^ 0xFFFFFF);
        const TColor bkText = g.CellBoolean ? TColor(g.CellAngle) : TColor(bk ^ 0xFFFFFF);
        DrawProgressBar(cv, bar, fg, fgText, bk, bkText, c.FloatValue, FLook.ProgressMarginX(),
                        FLook.ProgressMarginY(), g.CellErrFrom, g.CellErrLen, g.CellText, FLook.ProgressBorderColor,
                        false);
      }
      break;
    case ctComment:
      if (FLook.CommentColor() != clNone) {
        // CellIndex gives the marker colour unless it is clNone.
        const TColor col = g.CellIndex != int(clNone) ? TColor(g.CellIndex) : FLook.CommentColor();
        // The corner triangle is placed from R pushed back out by the offsets, so it sits at the
        // cell's real top-right.
        const int rx = R.Right + c.XYOffset.X, ty = R.Top - c.XYOffset.Y + 1;
        cv.Brush.Style = bsSolid;
        cv.Brush.Color = col;
        cv.Pen = TPen{col, 1, psSolid, pmCopy};
        cv.Polygon({{rx - 8, ty}, {rx - 3, ty}, {rx - 3, ty + 5}});
        // The brush is left at the grid colour.
        cv.Brush.Color = c.GridColor;
      }
      break;
    case ctButton:
    case ctBitButton:
    case ctExpand: Button(R, g, c, x, y, W, H); break;
    case ctProgressPie: DrawProgressPie(cv, TRect{x, y, x + 20, y + 20}, g.CellBitmapColor, g.CellAngle, false); break;
    case ctRangeIndicator: {
      TRect bar = R;
      InflateRect(bar, -FLook.ProgressMarginX(), -FLook.ProgressMarginY());
      DrawRangeIndicator(cv, bar, c.IntValue, g.CellIndex, g.CellBoolean, g.CellBitmapColor, g.CellIconColor);
      break;
    }
    case ctXPProgress: {
      TRect bar = R;
      InflateRect(bar, -FLook.ProgressMarginX(), -FLook.ProgressMarginY());
      // The bar loses one more pixel at right and bottom.
      --bar.Right;
      --bar.Bottom;
      // An empty range shows as empty.
      const int span = g.CellErrLen - g.CellErrFrom;
      // Percent of the way from CellErrFrom across the span: from 10, CellErrLen 60 and value 35
      // give 25 * 100 / 50 = 50. Values below CellErrFrom count as positive distances.
      const int pct = span == 0 ? 0 : int(std::lround(std::abs(c.IntValue - g.CellErrFrom) * 100.0 / span));
      TStyledProgress p = c.Progress ? *c.Progress : TStyledProgress{};
      // No colour of its own: the part not yet reached shows the cell's brush.
      if (p.UnCompleteColor == clNone) p.UnCompleteColor = cv.Brush.Color;
      DrawStyledProgressBar(cv, bar, ClampPercent(pct), p);
      break;
    }
    case ctInterface:
      // Objects that report IsBackground are not drawn by this call. The drawing rectangle reaches
      // one pixel further left and up than R.
      if (auto* o = dynamic_cast<ICellGraphicObject*>(g.Interface); o && !o->IsBackground())
        o->Draw(cv, TRect{R.Left - 1, R.Top - 1, R.Right, R.Bottom}, c.Selected, c.Col, c.Row);
      break;
    case ctShape:
      DrawCellShape(cv, x, y, std::max(0, W - 1), std::max(0, H - 1), TCellShape(g.CellAngle), TColor(g.CellIndex),
                    g.CellBitmapColor);
      break;
    case ctRating:
      // The value is rounded down to half steps: 3.7 becomes 3.5.
      DrawRating(cv, x, y, std::floor(2 * c.FloatValue) / 2, g.CellAngle, TColor(g.CellIndex), g.CellBitmapColor);
      break;
    default: break;
  }
  // R returns the graphic's own rectangle, not the cell.
  R = box;
}

void TGraphicPainter::Rotated(const TRect& R, const TCellGraphic& g, const TGraphicCell& c) {
  TRect o = c.CellRect;
  // The origin is worked out from the whole cell rectangle, while clipping below uses the inset R.
  PlaceRotatedText(o, g.CellAngle, cv.TextExtent(c.Text + "w"), c.HA, c.VA);
  const TFont old = cv.Font;
  // Font orientation is given in tenths of a degree.
  cv.Font.SetOrientation(g.CellAngle * 10);
  TRect clip = R;
  InflateRect(clip, -2, -2);
  cv.Brush.Style = bsClear;
  // The clip is saved and restored so later cell drawing is not clipped.
  cv.Save();
  cv.IntersectClipRect(clip);
  cv.TextOut(o.Left, o.Top, c.Text);
  cv.Restore();
  cv.Font = old;
  // The sort indicator of a sorted rotated header is centred 10 pixels left of the right edge and
  // 8 below the top.
  if (c.Sort) TGlyphPainter(cv, FLook).SortIndicator(R.Right - 10, R.Top + 8, *c.Sort);
}

void TGraphicPainter::Node(TRect R, const TCellGraphic& g, const TGraphicCell& c) {
  // The flat box with a minus, and the plus bar while the node is closed.
  // Mirrored: against the cell's right edge.
  const int l = c.Mirrored ? R.Right - 17 : R.Left, t = R.Top + (R.Height() - 8) / 2;
  cv.Brush.Style = bsSolid;
  cv.Brush.Color = c.Background;
  cv.Pen = TPen{clGray, 1, psSolid, pmCopy};
  // A 9 x 9 box begins 4 pixels into the 17-pixel node area and is centred vertically on an
  // 8-pixel height.
  cv.Rectangle(l + 4, t, l + 13, t + 9);
  cv.Pen.Color = clBlack;
  cv.MoveTo(l + 6, t + 4);
  cv.LineTo(l + 11, t + 4);
  // CellBoolean adds the vertical bar, turning the minus into a plus.
  if (g.CellBoolean) {
    cv.MoveTo(l + 8, t + 2);
    cv.LineTo(l + 8, t + 7);
  }
}

void TGraphicPainter::Button(const TRect& R, TCellGraphic& g, const TGraphicCell& c, int x, int y, int w, int h) {
  if (g.CellType == ctExpand) {
    // The expand button is always 13 pixels, at the top-right, or the top-left when mirrored.
    w = h = 13;
    x = c.Mirrored ? R.Left : R.Right - 13;
    y = R.Top;
  }
  // The offset from the cell's top-left is packed with y in the high 16 bits and x in the low: x 5
  // and y 3 give 0x00030005.
  g.CellValue = double(((y - c.CellRect.Top) & 0xFFFF) << 16 | ((x - c.CellRect.Left) & 0xFFFF));
  const bool enabled = FLook.NoDisabledButtonLook() || c.Editable;
  // States run 0 normal, 1 hover, 2 down and 3 disabled; an expand button never takes the disabled
  // state.
  int state = g.CellBoolean ? 2 : c.HoverButton ? 1 : 0;
  if (!enabled && g.CellType != ctExpand) state = 3;
  TRect b{x, y, x + w, y + h};
  DrawButtonFace(cv, b, c.ButtonStyle, state, c.Tones);
  // A pressed button's contents shift by one pixel.
  if (state == 2) OffsetRect(b, 1, 1);
  if (g.CellType == ctExpand) {
    cv.Pen = TPen{clBlack, 1, psSolid, pmCopy};
    const int r = b.Right, t = b.Top;
    // The chevron points down while CellVar is false and up when it is true.
    if (!g.CellVar) {
      cv.MoveTo(r - 10, t + 5);
      cv.LineTo(r - 7, t + 8);
      cv.LineTo(r - 3, t + 4);
    } else {
      cv.MoveTo(r - 10, t + 8);
      cv.LineTo(r - 7, t + 5);
      cv.LineTo(r - 3, t + 9);
    }
    return;
  }
  int tx = b.Left + 1;
  if (g.CellType == ctBitButton && g.Bitmap && !g.Bitmap->Empty()) {
    const int free = b.Height() - g.Bitmap->Height();
    // The glyph is centred vertically, or set 3 pixels from the top when it is not shorter than
    // the button.
    const int gy = b.Top + (free > 0 ? free / 2 : 3);
    // With a caption, or on a button too narrow to centre it, the glyph keeps to the left and the
    // text starts 4 pixels after it.
    const bool left = !g.CellText.empty() || b.Width() <= g.Bitmap->Width();
    const int gx = left ? b.Left + 3 : b.Left + (b.Width() - g.Bitmap->Width()) / 2;
    cv.DrawTransparent(gx, gy, *g.Bitmap, g.Bitmap->EffectiveTransparentColor());
    if (left) tx = gx + g.Bitmap->Width() + 4;
  }
  if (g.CellText.empty()) return;
  const TFont old = cv.Font;
  // Colour-tone buttons take the text colour of the tone that matches the state.
  if (c.ButtonStyle == 3) {
    const TColorTone* tone[4] = {&c.Tones.Background, &c.Tones.Hover, &c.Tones.Selected, &c.Tones.Disabled};
    cv.Font.SetColor(tone[state]->TextColor);
  }
  cv.Brush.Style = bsClear;
  TRect tr{tx, b.Top, b.Right, b.Bottom};
  // A carriage return turns on word wrapping; otherwise the text is one line, centred vertically.
  const bool multi = g.CellText.find('\r') != std::string::npos;
  cv.DrawText(g.CellText, tr,
              DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX | (multi ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER)));
  cv.Font = old;
  // The brush is left solid and the font restored.
  cv.Brush.Style = bsSolid;
}
