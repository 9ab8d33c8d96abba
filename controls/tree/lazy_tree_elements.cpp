// The pieces of a painted node: expand buttons and the line pattern, tree
// lines, the row background, images, check images, selection and focus
// marks, the rubber band and the drop mark.
#include <algorithm>
#include <cmath>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/tree_drawing.h"
#include "controls/tree/tree_globals.h"
#include "platform/gfx/themes.h"

namespace {

// The default 8×8 line pattern for any line style other than lsSolid; lsCustomStyle starts from it
// before OnGetLineStyle may change it.
constexpr uint8_t kDottedPattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

// Any mode other than bdLeftToRight counts as right-to-left.
bool RightToLeft(TBiDiMode Mode) { return Mode != bdLeftToRight; }

// A * B / C rounded, halves away from zero.
int MulDiv(int A, int B, int C) { return int(std::lround(double(A) * B / C)); }

}  // namespace

// ---------------------------------------------------------------- buttons and line pattern

void TBaseLazyTree::FillButtonBitmap(TBitmap& Bitmap, TSize Size) {
  // The button bitmap is resized to the requested size and then fully painted in its transparent
  // key colour, leaving a see-through blank for the button to be drawn on.
  Bitmap.SetSize(Size.cx, Size.cy);
  // The options are not asked before themes are on: a descendant's
  // options object does not exist while the base is being built.
  const bool explorerLook = FStates.Contains(tsUseThemes) && IsVistaOrLater &&
                            TreeOptions().PaintOptions().Contains(toUseExplorerTheme);
  // With the Explorer look the key is the tree background; otherwise it is clFuchsia. The chosen
  // colour is also the transparent colour, so every pixel left in it shows through.
  const TColor fill = explorerLook ? FColors->BackGroundColor() : clFuchsia;
  TCanvas& c = Bitmap.Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Bitmap = nullptr;
  c.Brush.Color = fill;
  Bitmap.Transparent = true;
  Bitmap.TransparentColor = fill;
  c.FillRect(Rect(0, 0, Size.cx, Size.cy));
}

void TBaseLazyTree::PrepareButtonBitmaps(bool NeedButtons, bool NeedLines) {
  const TSize size{9, 9};
  if (NeedButtons) {
    // With a handler, all six bitmaps are handed over already cleared, and the handler draws every
    // button state itself.
    if (OnPrepareButtonBitmaps) {
      for (TBitmap* b :
           {&FPlusBM, &FHotPlusBM, &FSelectedHotPlusBM, &FMinusBM, &FHotMinusBM, &FSelectedHotMinusBM})
        FillButtonBitmap(*b, size);
      TSize asked = size;
      OnPrepareButtonBitmaps(this, FPlusBM, FHotPlusBM, FSelectedHotPlusBM, FMinusBM, FHotMinusBM,
                             FSelectedHotMinusBM, asked);
    } else {
      // Each pass builds the minus set first and then the plus set. The plain bitmap is drawn, and
      // the hot and selected-hot bitmaps are copies of it.
      for (bool minus : {true, false}) {
        TBitmap& plain = minus ? FMinusBM : FPlusBM;
        TBitmap& hot = minus ? FHotMinusBM : FHotPlusBM;
        TBitmap& selectedHot = minus ? FSelectedHotMinusBM : FSelectedHotPlusBM;
        for (TBitmap* b : {&plain, &hot, &selectedHot}) FillButtonBitmap(*b, size);
        // With the Explorer theme the three bitmaps stay blank.
        if (FStates.Contains(tsUseExplorerTheme)) continue;
        TCanvas& c = plain.Canvas();
        if (FButtonStyle == bsTriangle) {
          c.Brush.Color = clBlack;
          c.Pen.Color = clBlack;
          c.Pen.Style = psSolid;
          // Minus is a triangle pointing down in the 9×9 box; plus is one pointing right.
          if (minus) c.Polygon({Point(0, 2), Point(8, 2), Point(4, 6)});
          else c.Polygon({Point(2, 0), Point(6, 4), Point(2, 8)});
        } else if (FButtonFillMode == fmShaded) {
          // Loading from a resource replaces the bitmap, so the key colour is read before the load
          // and set again after it.
          const TColor key = plain.TransparentColor;
          plain.LoadFromResourceName(minus ? "LT_XPBUTTONMINUS" : "LT_XPBUTTONPLUS");
          plain.Transparent = true;
          plain.TransparentColor = key;
        } else {
          if (FButtonFillMode == fmTreeColor) c.Brush.Color = FColors->BackGroundColor();
          else if (FButtonFillMode == fmWindowColor) c.Brush.Color = clWindow;
          c.Pen.Style = psSolid;
          c.Pen.Color = FColors->TreeLineColor();
          c.Rectangle(0, 0, plain.Width(), plain.Height());
          c.Pen.Color = FColors->NodeFontColor();
          // Half the width is the middle row and column. For a 9 pixel bitmap w is 4, so the bar
          // runs from 2 toward 7 at y 4, and plus also gets a vertical bar at x 4.
          const int w = plain.Width() / 2;
          c.MoveTo(2, w);
          c.LineTo(plain.Width() - 2, w);
          if (!minus) {
            c.MoveTo(w, 2);
            c.LineTo(w, plain.Width() - 2);
          }
        }
        hot.Canvas().Draw(0, 0, plain);
        selectedHot.Canvas().Draw(0, 0, plain);
      }
    }
  }
  if (NeedLines) {
    uint16_t bits[8];
    const uint8_t* from = FLineStyle == lsSolid ? nullptr : kDottedPattern;
    // Solid lines start from all-zero bits, which DottedBrush draws entirely in the foreground
    // colour.
    for (int i = 0; i < 8; ++i) bits[i] = from ? from[i] : 0;
    if (FLineStyle == lsCustomStyle) DoGetLineStyle(bits);
    // Only the low byte of each row survives, since the brush reads 8 bits per row.
    for (int i = 0; i < 8; ++i) FDottedBits[i] = uint8_t(bits[i]);
    // Cached brushes were built from the old bits, so they are dropped.
    FDottedBrushes.clear();
  }
}

void TBaseLazyTree::ColorChanged() {
  TCustomControl::ColorChanged();
  // Button bitmaps are rebuilt only after the colours object exists, because their fill depends on
  // it.
  if (FColors) PrepareButtonBitmaps(true, false);
}

void TBaseLazyTree::FontChanged() {
  TCustomControl::FontChanged();
  // Buttons draw with the node font colour, so they are rebuilt when the font changes.
  if (FColors) PrepareButtonBitmaps(true, false);
  Perform(CM_FONTCHANGED);
}

void TBaseLazyTree::DoGetLineStyle(uint16_t (&Bits)[8]) {
  if (OnGetLineStyle) OnGetLineStyle(this, Bits);
}

const TBitmap& TBaseLazyTree::DottedBrush(TColor Foreground, TColor Background, TPoint Origin) {
  // Only the brush origin modulo 8 matters, because the pattern repeats every 8 pixels.
  const int ox = Origin.X & 7, oy = Origin.Y & 7;
  // The cache key holds the foreground in the high 32 bits, XORs in the background, and adds each
  // 3-bit origin part at bits 58 and 61.
  const uint64_t key = (uint64_t(uint32_t(Foreground)) << 32) ^ uint64_t(uint32_t(Background)) ^
                       (uint64_t(ox) << 58) ^ (uint64_t(oy) << 61);
  auto found = FDottedBrushes.find(key);
  if (found != FDottedBrushes.end()) return found->second;
  // The cache is emptied once it holds more than 64 brushes, which keeps it bounded when many
  // colour pairs are used.
  if (FDottedBrushes.size() > 64) FDottedBrushes.clear();
  TBitmap& b = FDottedBrushes[key];
  b.SetSize(8, 8);
  const TColor fg = ColorToRGB(Foreground), bg = ColorToRGB(Background);
  // The pattern starts at the origin, so that rows painted apart line up.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int px = (x - ox) & 7, py = (y - oy) & 7;
      // Set bits take the background and clear bits the foreground. For example, with origin X 10
      // (ox 2), pixel x 2 reads pattern column 0.
      b.SetPixel(x, y, (FDottedBits[py] >> (7 - px)) & 1 ? bg : fg);
    }
  return b;
}

void TBaseLazyTree::DrawDottedHLine(const TLTPaintInfo& PaintInfo, int Left, int Right, int Top) {
  TCanvas& c = *PaintInfo.Canvas;
  const TBrush saved = c.Brush;
  // The dotted foreground comes from the canvas font colour, so callers set Font.Color before
  // drawing lines.
  c.Brush.Bitmap = &DottedBrush(c.Font.Color(), FColors->BackGroundColor(), PaintInfo.BrushOrigin);
  // Both ends are inclusive and the order of Left and Right does not matter; the line is one pixel
  // high.
  c.FillRect(Rect(std::min(Left, Right), Top, std::max(Left, Right) + 1, Top + 1));
  // The caller's brush is restored, so the brush bitmap pointer does not outlive this call on the
  // canvas.
  c.Brush = saved;
}

void TBaseLazyTree::DrawDottedVLine(const TLTPaintInfo& PaintInfo, int Top, int Bottom, int Left,
                                    bool UseSelectedBkColor) {
  TCanvas& c = *PaintInfo.Canvas;
  const TBrush saved = c.Brush;
  // On a selected row the gaps in the line take the selection colour instead of the tree
  // background.
  const TColor back = UseSelectedBkColor ? ActiveSelectionColor() : FColors->BackGroundColor();
  c.Brush.Bitmap = &DottedBrush(c.Font.Color(), back, PaintInfo.BrushOrigin);
  c.FillRect(Rect(Left, std::min(Top, Bottom), Left + 1, std::max(Top, Bottom) + 1));
  c.Brush = saved;
}

TColor TBaseLazyTree::ActiveSelectionColor() {
  // In popup mode the tree paints as focused even without focus.
  return Focused() || TreeOptions().PaintOptions().Contains(toPopupMode) ? FColors->FocusedSelectionColor()
                                                                         : FColors->UnfocusedSelectionColor();
}

TColor TBaseLazyTree::ActiveSelectionBorderColor() {
  return Focused() || TreeOptions().PaintOptions().Contains(toPopupMode)
             ? FColors->FocusedSelectionBorderColor()
             : FColors->UnfocusedSelectionBorderColor();
}

// ---------------------------------------------------------------- geometry of a row

void TBaseLazyTree::ComputeVAlignment(bool HasImages, bool HasStateImages, PLazyNode Node, int& VAlignment,
                                      int& ButtonY) {
  // The vertical anchor of the row, in pixels from its top. With centred alignment, height 20,
  // image 16 and Align 50, MulDiv(4, 50, 100) + 8 gives 10.
  const int height = int(GetNodeHeight(Node));
  switch (FNodeAlignment) {
    case naFromBottom:
      VAlignment = height - Node->Align;
      break;
    case naFromTop:
      VAlignment = Node->Align;
      break;
    default: {
      int imageHeight = -1;
      if (HasImages) imageHeight = GetNodeImageSize(Node).cy;
      else if (HasStateImages) imageHeight = FStateImages->Height();
      else if (TreeOptions().PaintOptions().Contains(toShowButtons)) imageHeight = FPlusBM.Height();
      if (imageHeight >= 0) VAlignment = MulDiv(height - imageHeight, Node->Align, 100) + imageHeight / 2;
      else VAlignment = MulDiv(int(Node->NodeHeight), Node->Align, 100);
    }
  }
  // The button is centred on the anchor, with an odd height biased up. For a 9 pixel button at
  // anchor 10, ButtonY = 10 - 4 - 1 = 5.
  const int b = FPlusBM.Height();
  ButtonY = VAlignment - b / 2 - b % 2;
}

void TBaseLazyTree::ShiftContentByIndent(TLTPaintInfo& PaintInfo, int IndentSize) {
  // The shift is levels times the indent, and it moves the content and all three image slots
  // alike. For example, 2 levels at indent 18 moves them 36 pixels: right in left-to-right mode,
  // left otherwise.
  const int x = IndentSize * int(FIndent);
  const bool ltr = PaintInfo.BidiMode == bdLeftToRight;
  (ltr ? PaintInfo.ContentRect.Left : PaintInfo.ContentRect.Right) += ltr ? x : -x;
  for (TLTImageInfoIndex i : {iiNormal, iiState, iiCheck}) PaintInfo.ImageInfo[i].XPos += ltr ? x : -x;
}

void TBaseLazyTree::PlaceCellImage(TCustomImageList* Images, bool RightToLeft, int VAlignment,
                                   TRect& ContentRect, TLTImageInfo& ImageInfo) {
  // Each image takes its width plus 2 pixels from the content side. For example, a 16 wide image
  // with Left 40 gets XPos 39, and Left becomes 58.
  if (!RightToLeft) {
    ImageInfo.XPos = ContentRect.Left - 1;
    ContentRect.Left += Images->Width() + 2;
  } else {
    ImageInfo.XPos = ContentRect.Right - Images->Width();
    ContentRect.Right -= Images->Width() + 2;
  }
  // The image is centred vertically on the row's anchor.
  ImageInfo.YPos = ContentRect.Top + VAlignment - Images->Height() / 2;
}

// The cell stays as it is; the next column to paint is the next visible one.
void TBaseLazyTree::AdjustPaintCellRect(TLTPaintInfo& PaintInfo, TColumnIndex& NextNonEmpty) {
  NextNonEmpty = FHeader->Columns().GetNextVisibleColumn(PaintInfo.Column);
}

void TBaseLazyTree::PrepareFirstColumnCell(TLTPaintInfo& PaintInfo) {
  // The first painted cell uses NoColumn at position 0, the case with no visible header column.
  PaintInfo.Column = NoColumn;
  PaintInfo.Position = 0;
}

bool TBaseLazyTree::HasVisibleNextSibling(PLazyNode Node) {
  // Hidden siblings are skipped; only siblings that are effectively visible count.
  for (PLazyNode n = Node->NextSibling; n; n = n->NextSibling)
    if (GetEffectivelyVisible(n)) return true;
  return false;
}

bool TBaseLazyTree::HasVisiblePreviousSibling(PLazyNode Node) {
  for (PLazyNode n = Node->PrevSibling; n; n = n->PrevSibling)
    if (GetEffectivelyVisible(n)) return true;
  return false;
}

bool TBaseLazyTree::IsFirstVisibleChild(PLazyNode Parent, PLazyNode Node) {
  // This is true only when Node is the first effectively visible child; it is false if none is
  // visible.
  for (PLazyNode n = Parent->FirstChild; n; n = n->NextSibling)
    if (GetEffectivelyVisible(n)) return n == Node;
  return false;
}

bool TBaseLazyTree::IsLastVisibleChild(PLazyNode Parent, PLazyNode Node) {
  // Scans from the end, so this is true only when Node is the last effectively visible child.
  for (PLazyNode n = Parent->LastChild; n; n = n->PrevSibling)
    if (GetEffectivelyVisible(n)) return n == Node;
  return false;
}

// ---------------------------------------------------------------- tree lines

int TBaseLazyTree::DetermineLineImageAndSelectLevel(PLazyNode Node, TLTLineImage& LineImage) {
  const TLTPaintOptions paint = TreeOptions().PaintOptions();
  // level counts ancestors below the root; selected counts how many of them are selected and is
  // the return value.
  int level = 0, selected = 0;
  for (PLazyNode run = Node->Parent; run && run != FRoot; run = run->Parent) {
    ++level;
    if (run->States.Contains(vsSelected)) ++selected;
  }
  // One slot per level, plus one for the root column when toShowRoot is set. A top-level node
  // without toShowRoot has no slots and no lines.
  const int steps = level + (paint.Contains(toShowRoot) ? 1 : 0);
  LineImage.assign(size_t(steps), ltNone);
  if (steps == 0 || !paint.Contains(toShowTreeLines) ||
      (paint.Contains(toHideTreeLinesIfThemed) && FStates.Contains(tsUseThemes)))
    return selected;
  const int last = steps - 1;
  // With children painted above their parent, a node's line comes from a previous visible sibling,
  // and continues down if more siblings follow or the node is not top-level.
  if (paint.Contains(toChildrenAbove)) {
    const bool previous = HasVisiblePreviousSibling(Node);
    const bool more = Node->Parent != FRoot || HasVisibleNextSibling(Node);
    LineImage[last] = previous ? (more ? ltTopDownRight : ltTopRight) : (more ? ltBottomRight : ltRight);
    int i = last - 1;
    for (PLazyNode run = Node->Parent; run != FRoot && i >= 0; run = run->Parent)
      LineImage[i--] = HasVisiblePreviousSibling(run) ? ltTopDown : ltNone;
  } else {
    PLazyNode top = Node;
    if (Node->Parent != FRoot) {
      // The own slot gets a line to the right, continuing down when a visible sibling follows.
      // Each ancestor column below the top-level one gets a vertical line if that ancestor has a
      // later visible sibling.
      LineImage[last] = HasVisibleNextSibling(Node) ? ltTopDownRight : ltTopRight;
      int i = last - 1;
      for (top = Node->Parent; top->Parent != FRoot; top = top->Parent)
        LineImage[i--] = HasVisibleNextSibling(top) ? ltTopDown : ltNone;
    }
    if (paint.Contains(toShowRoot)) {
      if (Node->Parent == FRoot) {
        const bool first = IsFirstVisibleChild(FRoot, Node), lastChild = IsLastVisibleChild(FRoot, Node);
        // For a top-level node the root column joins its siblings: one visible child gets only a
        // right arm, the last child a line from above, and the first child a line going down.
        LineImage[0] = first && lastChild ? ltRight
                       : lastChild        ? ltTopRight
                       : first            ? ltBottomRight
                                          : ltTopDownRight;
      } else {
        // For deeper nodes the root column keeps a vertical line while the node's top-level
        // ancestor has a later visible sibling. For example, at depth 2 with toShowRoot there are
        // 2 slots, and slot 0 follows the parent.
        LineImage[0] = HasVisibleNextSibling(top) ? ltTopDown : ltNone;
      }
    }
  }
  // Under the Explorer theme the own slot of a node with children stays blank.
  if (FStates.Contains(tsUseExplorerTheme) && Node->States.Contains(vsHasChildren)) LineImage[last] = ltNone;
  return selected;
}

void TBaseLazyTree::DrawLineImage(const TLTPaintInfo& PaintInfo, int X, int Y, int H, int VAlignment,
                                  TLTLineType Style, bool Reverse) {
  const int indent = int(FIndent);
  int half = indent / 2;
  // For example, indent 19 gives a half of 9, raised to 10; indent 18 also gives 9 but stays 9
  // because the indent is even.
  if ((indent & 1) && (half & 1)) ++half;  // halves round to the even neighbour
  // In reverse (right-to-left) the arm reaches from the middle back to X, and the edge line sits
  // at the cell's far side.
  const int mid = X + half, arm = Reverse ? X : X + indent, row = Y + VAlignment;
  const int edge = Reverse ? X + indent : X;
  switch (Style) {
    case ltBottomRight:
      DrawDottedVLine(PaintInfo, row, Y + H, mid);
      DrawDottedHLine(PaintInfo, mid, arm, row);
      break;
    case ltTopDown:
      DrawDottedVLine(PaintInfo, Y, Y + H, mid);
      break;
    case ltTopDownRight:
      DrawDottedVLine(PaintInfo, Y, Y + H, mid);
      DrawDottedHLine(PaintInfo, mid, arm, row);
      break;
    case ltRight:
      DrawDottedHLine(PaintInfo, mid, arm, row);
      break;
    case ltTopRight:
      DrawDottedVLine(PaintInfo, Y, row, mid);
      DrawDottedHLine(PaintInfo, mid, arm, row);
      break;
    case ltLeft:
      DrawDottedVLine(PaintInfo, Y, Y + H, edge);
      break;
    case ltLeftBottom:
      DrawDottedVLine(PaintInfo, Y, Y + H, edge);
      // The closing horizontal line sits at Y + H. PaintTreeLines passes the row height minus 1
      // here, so it lands on the row's last pixel.
      DrawDottedHLine(PaintInfo, X, X + indent, Y + H);
      break;
    default:
      break;
  }
}

void TBaseLazyTree::DoBeforeDrawLineImage(PLazyNode Node, int Level, int& XPos) {
  if (OnBeforeDrawTreeLine) OnBeforeDrawTreeLine(this, Node, Level, XPos);
}

void TBaseLazyTree::PaintTreeLines(const TLTPaintInfo& PaintInfo, int VAlignment, int IndentSize,
                                   const TLTLineImage& LineImage) {
  const bool rtl = RightToLeft(PaintInfo.BidiMode);
  const int indent = int(FIndent);
  const bool showRoot = TreeOptions().PaintOptions().Contains(toShowRoot);
  const int height = int(GetNodeHeight(PaintInfo.Node));
  auto draw = [&](const TLTLineImage& image, int h) {
    // Drawing starts at the cell's left edge, or one indent in from its right edge in
    // right-to-left mode, and steps one indent per level. It stops at IndentSize or at the end of
    // the image, whichever comes first.
    int x = rtl ? PaintInfo.CellRect.Right - indent : PaintInfo.CellRect.Left;
    for (int i = 0; i < IndentSize && i < int(image.size()); ++i) {
      // The hook gets the level the column stands for; without the root column, slot 0 is level 1.
      // It may move x.
      DoBeforeDrawLineImage(PaintInfo.Node, showRoot ? i : i + 1, x);
      DrawLineImage(PaintInfo, x, PaintInfo.CellRect.Top, h, VAlignment - 1, image[i], rtl);
      x += rtl ? -indent : indent;
    }
  };
  if (FLineMode == lmNormal) {
    // The font colour is set because the dotted brushes take their foreground from it.
    PaintInfo.Canvas->Font.SetColor(FColors->TreeLineColor());
    draw(LineImage, height);
    return;
  }
  // Band mode paints only when the cell is painted with grid lines.
  if (!PaintInfo.PaintOptions.Contains(poGridLines)) return;
  // Bands: a band ends under a node unless its children follow.
  TLTLineImage bands(LineImage.size(), ltNone);
  const bool open =
      PaintInfo.Node->States.Contains(vsExpanded) && !PaintInfo.Node->States.Contains(vsAllChildrenHidden);
  // Bands are built from the deepest slot up. An expanded node with visible children keeps its own
  // band open (ltLeft); otherwise the band closes under it.
  for (int i = int(LineImage.size()) - 1; i >= 0; --i) {
    const bool own = i == int(LineImage.size()) - 1;
    if (own && open) {
      bands[i] = ltLeft;
      continue;
    }
    switch (LineImage[i]) {
      case ltNone:
      case ltTopDown:
        if (own) bands[i] = ltLeftBottom;
        else bands[i] = LineImage[i + 1] == ltNone || LineImage[i + 1] == ltTopRight ? bands[i + 1] : ltLeft;
        break;
      default:
        bands[i] = ltLeftBottom;
        break;
    }
  }
  PaintInfo.Canvas->Font.SetColor(FColors->GridLineColor());
  draw(bands, height - 1);
}

// ---------------------------------------------------------------- background

void TBaseLazyTree::EraseRowBackground(TLTPaintInfo& PaintInfo, bool UseBackground, TRect R) {
  TColor color = FColors->BackGroundColor();
  TItemEraseAction action = eaDefault;
  // R is moved so its top is 0, while target keeps the scroll offset and the row's original top.
  // This lets background pictures line up with the whole tree.
  const TPoint target = Point(-FEffectiveOffsetX, R.Top);
  OffsetRect(R, 0, -R.Top);
  TCanvas& c = *PaintInfo.Canvas;
  // The handler may change the colour and the action. eaColor fills with its colour, eaDefault
  // paints the normal background, and any other action paints nothing here.
  if (OnBeforeItemErase) OnBeforeItemErase(this, c, PaintInfo.Node, R, color, action);
  c.Brush.Bitmap = nullptr;
  c.Brush.Style = bsSolid;
  if (action == eaColor) {
    c.Brush.Color = color;
    c.FillRect(R);
  } else if (action == eaDefault) {
    if (UseBackground) {
      if (TreeOptions().PaintOptions().Contains(toStaticBackground))
        DrawBackgroundStatic(FBackground, c, R, target);
      else DrawBackgroundTiled(FBackground, c, R, target);
    } else {
      const bool fullRowSelection = PaintInfo.PaintOptions.Contains(poDrawSelection) &&
                                    TreeOptions().SelectionOptions().Contains(toFullRowSelect) &&
                                    PaintInfo.Node->States.Contains(vsSelected) &&
                                    !TreeOptions().PaintOptions().Contains(toUseBlendedSelection) &&
                                    !FStates.Contains(tsUseExplorerTheme);
      c.Brush.Color = color;
      if (!fullRowSelection) {
        c.FillRect(R);
      } else {
        // With horizontal grid lines, the bottom row is painted in the background colour and left
        // out of the selection mark.
        if (TreeOptions().PaintOptions().Contains(toShowHorzGridLines)) {
          c.FillRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
          --R.Bottom;
        }
        c.Brush.Color = ActiveSelectionColor();
        c.Pen.Color = ActiveSelectionBorderColor();
        c.Pen.Style = psSolid;
        const int radius = int(FSelectionCurveRadius);
        // The full-row mark uses the selection colours with corners of FSelectionCurveRadius.
        c.RoundRect(R.Left, R.Top, R.Right, R.Bottom, radius, radius);
      }
    }
  }
  if (OnAfterItemErase) OnAfterItemErase(this, c, PaintInfo.Node, R);
}

void TBaseLazyTree::DrawBackgroundStatic(const TBitmap& Picture, TCanvas& Canvas, const TRect& Area,
                                         TPoint Target) {
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Style = bsSolid;
  // The whole area first takes the control colour, and the picture covers only where it overlaps.
  Canvas.Brush.Color = Color();
  Canvas.FillRect(Area);
  // The picture sits at the background offset in tree coordinates.
  const TRect picture = Bounds(FBackgroundOffsetX, FBackgroundOffsetY, Picture.Width(), Picture.Height());
  TRect moved = Area, drawn;
  OffsetRect(moved, Target.X, Target.Y);
  if (!IntersectRect(drawn, moved, picture)) return;
  // For example, an area 100×20 at 0,0 with target -30,40 and a 50×50 picture at 0,0 overlaps at
  // 0,40 to 50,50. That strip is drawn at 30,0 from source 0,40.
  const TRect dest = Bounds(drawn.Left - Target.X, drawn.Top - Target.Y, drawn.Width(), drawn.Height());
  const TRect source =
      Bounds(drawn.Left - picture.Left, drawn.Top - picture.Top, drawn.Width(), drawn.Height());
  if (Picture.Transparent) Canvas.DrawTransparent(dest, Picture, source, Picture.EffectiveTransparentColor());
  else Canvas.CopyRect(dest, Picture.Canvas(), source);
}

void TBaseLazyTree::DrawBackgroundTiled(const TBitmap& Picture, TCanvas& Canvas, TRect Area, TPoint Target) {
  const int w = Picture.Width(), h = Picture.Height();
  if (w == 0 || h == 0) return;
  // The result is always in 0..n-1, even for negative values. For example, wrap(-5, 32) is 27.
  auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  int srcY = wrap(Area.Top + Target.Y + FBackgroundOffsetY, h);
  while (Area.Top < Area.Bottom) {
    int srcX = wrap(Area.Left + Target.X + FBackgroundOffsetX, w);
    const int stripHeight = std::min(Area.Bottom - Area.Top, h - srcY);
    for (int x = Area.Left; x < Area.Right;) {
      // Each piece ends at a tile edge, so only the first piece in a strip starts inside a tile.
      // For example, with a 32 wide tile and srcX 8, the first piece is 24 wide.
      const int pieceWidth = std::min(Area.Right - x, w - srcX);
      Canvas.CopyRect(Bounds(x, Area.Top, pieceWidth, stripHeight), Picture.Canvas(),
                      Bounds(srcX, srcY, pieceWidth, stripHeight));
      x += w - srcX;
      srcX = 0;
    }
    Area.Top += h - srcY;
    srcY = 0;
  }
}

// ---------------------------------------------------------------- button, check and images

void TBaseLazyTree::PaintNodeButton(TCanvas& Canvas, PLazyNode Node, TColumnIndex /*Column*/, const TRect& R,
                                    int ButtonX, int ButtonY, TBiDiMode BidiMode) {
  // The hot bitmaps are used only while the mouse is over this node's button.
  const bool hot = Node == FCurrentHotNode && FHotNodeButtonHit;
  // In right-to-left mode ButtonX is measured from the right edge.
  const int x = RightToLeft(BidiMode) ? R.Right - ButtonX - FPlusBM.Width() : R.Left + ButtonX;
  const int y = R.Top + ButtonY;
  const bool selected = Node->States.Contains(vsSelected);
  // Expanded nodes show the minus set and collapsed nodes the plus set, each in its hot and
  // selected-hot variants.
  const TBitmap& b = Node->States.Contains(vsExpanded) ? (hot && selected ? FSelectedHotMinusBM
                                                          : hot           ? FHotMinusBM
                                                                          : FMinusBM)
                                                       : (hot && selected ? FSelectedHotPlusBM
                                                          : hot           ? FHotPlusBM
                                                                          : FPlusBM);
  Canvas.Draw(x, y, b);
}

int TBaseLazyTree::GetCheckImage(PLazyNode Node, TCheckType ImgCheckType, TCheckState ImgCheckState,
                                 bool ImgEnabled) {
  bool hot = false;
  if (Node) {
    // Given a node, its own check type and state and its enabled state replace the arguments, and
    // hot tracking applies.
    ImgCheckType = TCheckType(Node->CheckType);
    ImgCheckState = TCheckState(Node->CheckState);
    ImgEnabled = !Node->States.Contains(vsDisabled) && Enabled();
    hot = Node == FCurrentHotNode;
  }
  // Disabled states become their normal state with the disabled variant.
  switch (ImgCheckState) {
    case csUncheckedDisabled:
      ImgCheckState = csUncheckedNormal;
      ImgEnabled = false;
      break;
    case csCheckedDisabled:
      ImgCheckState = csCheckedNormal;
      ImgEnabled = false;
      break;
    case csMixedDisabled:
      ImgCheckState = csMixedNormal;
      ImgEnabled = false;
      break;
    default:
      break;
  }
  // Tri-state boxes use the plain check box images; ctNone has no image and returns -1.
  if (ImgCheckType == ctTriStateCheckBox) ImgCheckType = ctCheckBox;
  if (ImgCheckType == ctNone) return -1;
  const bool pressed = ImgCheckState == csUncheckedPressed || ImgCheckState == csCheckedPressed ||
                       ImgCheckState == csMixedPressed;
  const bool mixed = ImgCheckState == csMixedNormal || ImgCheckState == csMixedPressed;
  const bool checked = ImgCheckState == csCheckedNormal || ImgCheckState == csCheckedPressed;
  int group;
  // Mixed wins over the check type. The groups are: 0 and 1 radio unchecked and checked, 2 and 3
  // box unchecked and checked, 4 mixed, 5 button.
  if (mixed) group = 4;
  else if (ImgCheckType == ctRadioButton) group = checked ? 1 : 0;
  else if (ImgCheckType == ctButton) group = 5;
  else group = checked ? 3 : 2;
  const int variant = !ImgEnabled ? 3 : pressed ? 2 : hot ? 1 : 0;
  // Index 1 + 4 × group + variant, so the result runs from 1 to 24. For example, a pressed checked
  // box is group 3, variant 2, giving 15.
  return 1 + 4 * group + variant;
}

TCustomImageList* TBaseLazyTree::GetCheckImageListFor(TCheckImageKind Kind) {
  switch (Kind) {
    case ckLightCheck:
      return LightCheckImages;
    case ckDarkCheck:
      return DarkCheckImages;
    case ckLightTick:
      return LightTickImages;
    case ckDarkTick:
      return DarkTickImages;
    case ckFlat:
      return FlatImages;
    case ckXP:
      return XPImages;
    case ckSystemFlat:
      return SystemFlatCheckImages;
    case ckSystemDefault:
      return SystemCheckImages;
    default:
      return nullptr;
  }
}

void TBaseLazyTree::PaintCheckImage(TCanvas& Canvas, const TLTImageInfo& ImageInfo, bool /*Selected*/) {
  const int index = ImageInfo.Index;
  if (FStates.Contains(tsUseThemes) && FCheckImageKind == ckSystemDefault) {
    // Themed drawing turns the index back into part, state and check mark. Index 15 gives group 3
    // and state 2: a checked check box. Indexes outside 1..24 draw nothing.
    if (index >= 1 && index <= 24) {
      const int group = (index - 1) / 4;
      const TThemedState state = TThemedState((index - 1) % 4);
      const TThemedPart part = group < 2 ? thpRadioButton : group < 5 ? thpCheckBox : thpPushButton;
      const int check = group == 1 || group == 3 ? kThemeChecked : group == 4 ? kThemeMixed : kThemeUnchecked;
      // Push buttons are sized like a check box; then image 4 of UtilityImages is drawn over them.
      const TSize size = ThemedPartSize(part == thpPushButton ? thpCheckBox : part);
      DrawThemedPart(Canvas, part, state, Bounds(ImageInfo.XPos, ImageInfo.YPos, size.cx, size.cy), check);
      if (part == thpPushButton && UtilityImages)
        UtilityImages->Draw(Canvas, ImageInfo.XPos, ImageInfo.YPos, 4);
    }
    return;
  }
  if (ImageInfo.Images && index >= 0) ImageInfo.Images->Draw(Canvas, ImageInfo.XPos, ImageInfo.YPos, index);
}

TSize TBaseLazyTree::GetNodeImageSize(PLazyNode /*Node*/) {
  return FImages ? TSize{FImages->Width(), FImages->Height()} : TSize{};
}

TCustomImageList* TBaseLazyTree::DoGetImageIndex(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column,
                                                 bool& Ghosted, int& Index) {
  // OnGetImageIndexEx gets the default list and may change it. With only OnGetImageIndex, or no
  // handler, null is returned and the caller's default list is used.
  if (OnGetImageIndexEx) {
    TCustomImageList* list = Kind == ikState ? FStateImages : FImages;
    OnGetImageIndexEx(this, Node, Kind, Column, Ghosted, Index, list);
    return list;
  }
  if (OnGetImageIndex) OnGetImageIndex(this, Node, Kind, Column, Ghosted, Index);
  return nullptr;
}

std::string TBaseLazyTree::DoGetImageText(PLazyNode Node, TLTImageKind Kind, TColumnIndex Column) {
  std::string text;
  if (OnGetImageText) OnGetImageText(this, Node, Kind, Column, text);
  return text;
}

void TBaseLazyTree::GetImageIndex(TLTPaintInfo& PaintInfo, TLTImageKind Kind, TLTImageInfoIndex InfoIndex,
                                  TCustomImageList* DefaultImages) {
  TLTImageInfo& slot = PaintInfo.ImageInfo[InfoIndex];
  // With no handler answering, the index stays -1 and nothing is painted.
  slot.Index = -1;
  slot.Ghosted = false;
  TCustomImageList* list = DoGetImageIndex(PaintInfo.Node, Kind, PaintInfo.Column, slot.Ghosted, slot.Index);
  slot.Images = list ? list : DefaultImages;
}

void TBaseLazyTree::PaintImage(TLTPaintInfo& PaintInfo, TLTImageInfoIndex ImageInfoIndex, bool DoOverlay) {
  TLTImageInfo& image = PaintInfo.ImageInfo[ImageInfoIndex];
  TLTImageInfo& overlay = PaintInfo.ImageInfo[iiOverlay];
  PLazyNode node = PaintInfo.Node;
  if (DoOverlay) {
    GetImageIndex(PaintInfo, ikOverlay, iiOverlay, FImages);
    // An overlay equal to the image itself is dropped, so it is not drawn twice.
    if (SameImageInfo(overlay, image)) overlay.Index = -1;
  } else {
    overlay.Index = -1;
  }
  if (!image.Images || image.Index < 0) return;
  const bool enabled = !node->States.Contains(vsDisabled) && Enabled();
  const bool selected = node->States.Contains(vsSelected);
  const bool cut = node->States.Contains(vsCutOrCopy) && FStates.Contains(tsCutPending);
  const bool focused = Focused() || TreeOptions().PaintOptions().Contains(toGhostedIfUnfocused);
  // Blending applies only with toUseBlendedImages while focused, or with toGhostedIfUnfocused. It
  // also needs a ghosted or cut image, or a selected image without full-row selection or grid
  // extensions.
  const bool blend = TreeOptions().PaintOptions().Contains(toUseBlendedImages) && focused &&
                     (image.Ghosted || cut ||
                      (selected && !TreeOptions().SelectionOptions().Contains(toFullRowSelect) &&
                       !TreeOptions().MiscOptions().Contains(toGridExtensions)));
  // Selected images take on the highlight, others the tree's colour.
  const TColor blendColor = selected && !image.Ghosted ? clHighlight : Color();
  if (blend)
    DrawImageBlended(*image.Images, *PaintInfo.Canvas, image.XPos, image.YPos, image.Index, blendColor,
                     enabled);
  else image.Images->Draw(*PaintInfo.Canvas, image.XPos, image.YPos, image.Index, enabled);
  if (overlay.Index >= 0 && overlay.Images)
    overlay.Images->Draw(*PaintInfo.Canvas, image.XPos, image.YPos, overlay.Index, enabled);
}

// ---------------------------------------------------------------- selection, focus, band, drop mark

void TBaseLazyTree::DoBeforeCellPaint(TCanvas& Canvas, PLazyNode Node, TColumnIndex Column,
                                      TLTCellPaintMode CellPaintMode, const TRect& CellRect,
                                      TRect& ContentRect) {
  if (!OnBeforeCellPaint) return;
  // The handler starts from the control's font, not whatever the previous cell left on the canvas.
  Canvas.Font.Assign(Font());
  OnBeforeCellPaint(this, Canvas, Node, Column, CellPaintMode, CellRect, ContentRect);
}

void TBaseLazyTree::PaintNodeSelection(TLTPaintInfo& PaintInfo, int WindowOrgX, int MaxWidth) {
  TCanvas& c = *PaintInfo.Canvas;
  PLazyNode node = PaintInfo.Node;
  const TLTSelectionOptions selection = TreeOptions().SelectionOptions();
  const TLTPaintOptions paint = TreeOptions().PaintOptions();
  const bool gridExtensions = TreeOptions().MiscOptions().Contains(toGridExtensions);
  const bool fullRow = selection.Contains(toFullRowSelect);
  c.Brush.Bitmap = nullptr;
  c.Brush.Style = bsSolid;
  // With poColumnColor the whole cell is first filled with the background colour.
  if (PaintInfo.PaintOptions.Contains(poColumnColor)) {
    c.Brush.Color = FColors->BackGroundColor();
    c.FillRect(PaintInfo.CellRect);
  }
  DoBeforeCellPaint(c, node, PaintInfo.Column, cpmPaint, PaintInfo.CellRect, PaintInfo.ContentRect);

  TRect inner = PaintInfo.ContentRect;
  // Without grid extensions the mark hugs the node's width within the content. For example,
  // content 10..210, width 80 and centred alignment give 70..150.
  if (!gridExtensions) {
    const int width = PaintInfo.NodeWidth;
    switch (PaintInfo.Alignment) {
      case taLeftJustify:
        if (inner.Left + width < inner.Right) inner.Right = inner.Left + width;
        break;
      case taRightJustify:
        if (width < inner.Width()) inner.Left = inner.Right - width;
        break;
      default:
        if (width < inner.Width()) {
          inner.Left = (inner.Left + inner.Right - width) / 2;
          inner.Right = inner.Left + width;
        }
    }
  }
  // Only the focused column gets marks, unless full-row selection marks every cell.
  const bool cellOfFocus = PaintInfo.Column == FFocusedColumn || fullRow;
  auto paintMark = [&](TRect r) {
    if (r.IsEmpty()) return;
    if (MMXAvailable && paint.Contains(toUseBlendedSelection) && PaintInfo.Surface) {
      // The blended path works in surface pixels, so the rect is shifted by the window origin and
      // clamped to 0..MaxWidth.
      OffsetRect(r, -WindowOrgX, 0);
      r.Left = std::max(r.Left, 0);
      r.Right = std::min(r.Right, MaxWidth);
      BlendBitmapRect(nullptr, PaintInfo.Surface, r, Point(0, 0), brmUniformColor, SelectionBlendFactor,
                      c.Brush.Color);
      PaintInfo.Surface->Canvas();  // the canvas draws again after the pixels were touched
    } else {
      const int radius = int(FSelectionCurveRadius);
      c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, radius, radius);
    }
  };
  if (cellOfFocus && PaintInfo.PaintOptions.Contains(poDrawSelection)) {
    const bool selected = node->States.Contains(vsSelected);
    c.Pen.Style = psSolid;
    if (node == FDropTargetNode) {
      // A drop target gets the drop colours when the drop is onto it or it is selected; otherwise
      // no selection fill is painted.
      if (FLastDropMode == dmOnNode || selected) {
        c.Brush.Color = FColors->DropTargetColor();
        c.Pen.Color = FColors->DropTargetBorderColor();
        if (gridExtensions || fullRow) inner = PaintInfo.CellRect;
        paintMark(inner);
      } else {
        c.Brush.Style = bsClear;
      }
    } else if (selected) {
      c.Brush.Color = ActiveSelectionColor();
      c.Pen.Color = ActiveSelectionBorderColor();
      if (gridExtensions || fullRow) inner = PaintInfo.CellRect;
      paintMark(inner);
    }
  }
  // The focus rectangle needs the focused node in the focused column, with the tree focused or in
  // popup mode.
  if (cellOfFocus && PaintInfo.PaintOptions.Contains(poDrawFocusRect) &&
      (Focused() || paint.Contains(toPopupMode)) && node == FFocusedNode &&
      PaintInfo.Column == FFocusedColumn) {
    const TRect r = gridExtensions ? PaintInfo.CellRect : inner;
    c.Font.SetColor(clWhite);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBlack;
    c.DrawFocusRect(r);
  }
  // The drop-target branch can leave the brush clear, so the style is reset for later painting.
  c.Brush.Style = bsSolid;
}

void TBaseLazyTree::PaintSelectionRectangle(TLTPaintInfo& PaintInfo, int WindowOrgX,
                                            const TRect& SelectionRect, const TRect& TargetRect) {
  TCanvas& c = *PaintInfo.Canvas;
  // The band may be dragged in any direction, so its corners are sorted first.
  const TRect band = SortRectCorners(SelectionRect);
  if ((DrawSelectionMode == smBlendedRectangle || FStates.Contains(tsUseThemes)) && MMXAvailable &&
      PaintInfo.Surface) {
    TRect area = TargetRect, blended;
    // The target rect is moved into the band's coordinates by WindowOrgX, and the overlap is moved
    // back before blending.
    OffsetRect(area, WindowOrgX, 0);
    if (IntersectRect(blended, area, band)) {
      OffsetRect(blended, -WindowOrgX, 0);
      BlendBitmapRect(nullptr, PaintInfo.Surface, blended, Point(0, 0), brmUniformColor, SelectionBlendFactor,
                      FColors->SelectionRectangleBlendColor());
      PaintInfo.Surface->Canvas();
    }
    c.Brush.Bitmap = nullptr;
    c.Brush.Style = bsSolid;
    c.Brush.Color = FColors->SelectionRectangleBorderColor();
    TRect frame = band;
    OffsetRect(frame, -WindowOrgX, 0);
    c.FrameRect(frame);
  } else {
    TRect frame = band;
    OffsetRect(frame, -WindowOrgX, 0);
    c.DrawFocusRect(frame);
  }
}

void TBaseLazyTree::DoPaintDropMark(TCanvas& Canvas, PLazyNode /*Node*/, const TRect& R) {
  // Only drops above or below a node get a mark; the pen style and brush colour are restored
  // afterwards.
  if (FLastDropMode != dmAbove && FLastDropMode != dmBelow) return;
  const TPenStyle pen = Canvas.Pen.Style;
  const TColor brush = Canvas.Brush.Color;
  Canvas.Pen.Style = psClear;
  Canvas.Brush.Bitmap = nullptr;
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = FColors->DropMarkColor();
  const int l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
  if (FLastDropMode == dmAbove)
    Canvas.Polygon({Point(l + 2, t), Point(r - 2, t), Point(r - 2, t + 6), Point(r - 6, t + 2),
                    Point(l + 6, t + 2), Point(l + 2, t + 6)});
  else
    Canvas.Polygon({Point(l + 2, b - 1), Point(r - 2, b - 1), Point(r - 2, b - 8), Point(r - 7, b - 3),
                    Point(l + 7, b - 3), Point(l + 2, b - 8)});
  Canvas.Brush.Color = brush;
  Canvas.Pen.Style = pen;
}

void TBaseLazyTree::SetDropTarget(PLazyNode Node, TLTDropMode Mode) {
  // Setting the same node and mode again does nothing; otherwise both the old and the new target
  // are repainted.
  if (FDropTargetNode == Node && FLastDropMode == Mode) return;
  if (FDropTargetNode) InvalidateNode(FDropTargetNode);
  FDropTargetNode = Node;
  // A null node always means dmNowhere, whatever mode was passed.
  FLastDropMode = Node ? Mode : dmNowhere;
  if (Node) InvalidateNode(Node);
}

// ---------------------------------------------------------------- content hooks

void TBaseLazyTree::DoPaintNode(TLTPaintInfo& /*PaintInfo*/) {}

int TBaseLazyTree::DoGetNodeExtraWidth(PLazyNode /*Node*/, TColumnIndex /*Column*/, TCanvas* /*Canvas*/) {
  return 0;
}

bool TBaseLazyTree::ColumnIsEmpty(PLazyNode Node, TColumnIndex Column) {
  // Without a handler every cell counts as empty.
  bool empty = true;
  if (OnGetCellIsEmpty) OnGetCellIsEmpty(this, Node, Column, empty);
  return empty;
}

void TBaseLazyTree::RedirectFontChangeEvent(TCanvas& Canvas) {
  // A second redirect without a restore would save the wrapper as the previous handler, so it is
  // skipped. Each redirect must be paired with RestoreFontChangeEvent.
  if (FFontRedirected) return;
  FSavedFontChange = Canvas.Font.OnChange;
  FFontRedirected = true;
  // The wrapper marks that the font changed and still calls the handler that was there before.
  Canvas.Font.OnChange = [this] {
    FFontChanged = true;
    if (FSavedFontChange) FSavedFontChange();
  };
}

void TBaseLazyTree::RestoreFontChangeEvent(TCanvas& Canvas) {
  if (!FFontRedirected) return;
  Canvas.Font.OnChange = FSavedFontChange;
  FSavedFontChange = nullptr;
  FFontRedirected = false;
}

void TBaseLazyTree::PaintNonClientBorder(TCanvas& Canvas) {
  if (BevelKind() == bkNone && BorderWidth() == 0) return;
  TRect r = Rect(0, 0, Width(), Height());
  // The rect grows by the border dimensions before the bevel is drawn.
  const TSize border = GetBorderDimensions();
  InflateRect(r, border.cx, border.cy);
  if (BevelKind() != bkNone) {
    constexpr unsigned kSoft = 0x1000;
    const auto cut = [](TBevelCut c, unsigned lowered, unsigned raised) {
      return c == bvLowered ? lowered : c == bvRaised ? raised : 0u;
    };
    const unsigned edge = cut(BevelInner(), BDR_SUNKENINNER, BDR_RAISEDINNER) |
                          cut(BevelOuter(), BDR_SUNKENOUTER, BDR_RAISEDOUTER);
    unsigned flags =
        (BevelEdges().Contains(beLeft) ? BF_LEFT : 0u) | (BevelEdges().Contains(beTop) ? BF_TOP : 0u) |
        (BevelEdges().Contains(beRight) ? BF_RIGHT : 0u) | (BevelEdges().Contains(beBottom) ? BF_BOTTOM : 0u);
    flags |= BevelKind() == bkSoft ? kSoft : BevelKind() == bkFlat ? BF_FLAT : 0u;
    if (!Ctl3D) flags |= BF_MONO;
    TRect e = r;
    Canvas.DrawEdge(e, edge, flags);
    // Each bevelled edge moves in by the inner plus outer bevel widths, so the border ring starts
    // inside the bevel.
    const int bevel =
        (BevelInner() != bvNone ? BevelWidth() : 0) + (BevelOuter() != bvNone ? BevelWidth() : 0);
    if (BevelEdges().Contains(beLeft)) r.Left += bevel;
    if (BevelEdges().Contains(beTop)) r.Top += bevel;
    if (BevelEdges().Contains(beRight)) r.Right -= bevel;
    if (BevelEdges().Contains(beBottom)) r.Bottom -= bevel;
  }
  if (BorderWidth() <= 0) return;
  // The ring between the rectangle and its inside shrunk by BorderWidth.
  const int w = BorderWidth();
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = FColors->BorderColor();
  // For example, with w 2 and r 0,0,100,50, the ring is top 0..2, bottom 48..50, left 0..2 and
  // right 98..100, with the sides between 2 and 48. The min and max keep strips inside r when w is
  // large.
  Canvas.FillRect(Rect(r.Left, r.Top, r.Right, std::min(r.Bottom, r.Top + w)));
  Canvas.FillRect(Rect(r.Left, std::max(r.Top, r.Bottom - w), r.Right, r.Bottom));
  Canvas.FillRect(Rect(r.Left, r.Top + w, std::min(r.Right, r.Left + w), r.Bottom - w));
  Canvas.FillRect(Rect(std::max(r.Left, r.Right - w), r.Top + w, r.Right, r.Bottom - w));
}
