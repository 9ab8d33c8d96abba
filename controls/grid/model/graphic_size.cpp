/*
 * Works out a cell graphic's size from its kind. On the screen a graphic claims its width or
 * height only where it does not share that side with the cell's text, and full alignment takes the
 * client rectangle's side. On paper the rules are simpler and pictures are divided by the print
 * scale. PictureSize applies a picture's stretch mode for both.
 */
#include "controls/grid/model/graphic_size.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/image_list.h"

namespace {

// Default rounding sends halves to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundEven(double v) { return int(std::nearbyint(v)); }

// The graphic's shared item list when set, else its own.
const std::vector<std::string>* RadioItemsOf(const TCellGraphic& g) {
  return g.RadioItems ? g.RadioItems : &g.OwnItems;
}

bool SideOfText(TCellHAlign h) { return h == haBeforeText || h == haAfterText; }
bool AboveOrUnder(TCellVAlign v) { return v == vaUnderText || v == vaAboveText; }

TPoint ObjectSize(const TCellGraphic& g) {
  if (g.Bitmap) return Point(g.Bitmap->Width(), g.Bitmap->Height());
  return Point(0, 0);
}

// Boolean radios lie side by side, each text plus 12 wide; others stack, the widest text plus 12
// (at least 12) by one line per item, a screen line at least 16: three items with a 13-pixel line
// take 48 on screen, 39 printed.
TPoint RadioSize(const TCellGraphic& g, const TGraphicSizeContext& c, bool screen) {
  const auto* items = RadioItemsOf(g);
  const int gh = c.TextHeight("gh");
  if (g.CellBoolean) {
    int w = 0;
    for (const auto& s : *items) w += c.TextWidth(s) + 12;
    return Point(w, gh);
  }
  int w = 12;
  for (const auto& s : *items) w = std::max(w, c.TextWidth(s) + 12);
  const int line = screen ? std::max(16, gh) : gh;
  return Point(w, line * int(items->size()));
}

// The graphic list's count times the grid list's image size: three 16x16 images give 48x16 in a
// row for CellBoolean, else 16x48.
TPoint ImagesSize(const TCellGraphic& g, const TGraphicSizeContext& c) {
  if (!c.Images || !g.Images) return Point(0, 0);
  const int n = g.Images->Count();
  return g.CellBoolean ? Point(n * c.Images->Width(), c.Images->Height())
                       : Point(c.Images->Width(), n * c.Images->Height());
}

}  // namespace

TPoint PictureSize(const TCellGraphic& g, int cw, int rh) {
  int w = 0, h = 0;
  if (g.CellType == ctPicture && g.Bitmap) {
    w = g.Bitmap->Width();
    h = g.Bitmap->Height();
  } else if (g.CellType == ctFilePicture && g.FilePicture) {
    w = g.FilePicture->Width();
    h = g.FilePicture->Height();
  } else if (g.CellType != ctPicture && g.CellType != ctFilePicture) {
    // Other kinds have no picture; a picture kind without its image goes on with 0 x 0.
    return Point(0, 0);
  }
  const int aw = cw - g.CellIndex, ah = rh - g.CellIndex;
  auto aspect = [&](bool limit) {
    // A zero side gives ratio 1; the smaller ratio decides: 200x100 into 100x100 gives rx 0.5, ry
    // 1, so 100x50.
    double rx = w <= 0 ? 1.0 : double(aw) / w, ry = h <= 0 ? 1.0 : double(ah) / h;
    if (limit) {
      rx = std::min(rx, 1.0);
      ry = std::min(ry, 1.0);
    }
    return rx < ry ? Point(aw, RoundEven(h * rx)) : Point(RoundEven(w * ry), ah);
  };
  switch (g.CellAngle) {
    case Stretch:
      return Point(aw, ah);
    case Shrink:
      return (w > aw || h > ah) ? Point(aw, ah) : Point(w, h);
    case StretchWithAspectRatio:
      return aspect(false);
    case ShrinkWithAspectRatio:
      return (w <= aw && h <= ah) ? Point(w, h) : aspect(true);
    default:
      return Point(w, h);
  }
}

TPoint TCellGraphic::GetPictureSize(int cw, int rh, bool) const { return PictureSize(*this, cw, rh); }

TPoint GraphicScreenSize(const TCellGraphic& g, const TGraphicSizeContext& c, int ExtraHeight) {
  TPoint s;
  // A beside-text or textless graphic claims its width, an above/under or textless one its height;
  // otherwise that side stays 0.
  const bool sideOrEmpty = SideOfText(g.CellHAlign) || !c.HasText;
  const bool aboveOrEmpty = AboveOrUnder(g.CellVAlign) || !c.HasText;
  bool keepWidth = false;
  switch (g.CellType) {
    case ctBitmap: {
      const TPoint o = ObjectSize(g);
      s = Point(sideOrEmpty ? o.X : 0, aboveOrEmpty ? o.Y : 0);
      break;
    }
    case ctIcon: {
      const TPoint o = ObjectSize(g);
      s = Point(sideOrEmpty ? o.X : 0, o.Y);
      break;
    }
    case ctImageList:
    case ctDataImage:
      if (c.Images) s = Point(sideOrEmpty ? c.Images->Width() : 0, aboveOrEmpty ? c.Images->Height() : 0);
      break;
    case ctPicture:
    case ctFilePicture:
      // The area is the merged range less the margins, ExtraHeight and one pixel.
      s = PictureSize(g, c.CellSize.X - c.HorzMargin - 1, c.CellSize.Y - c.VertMargin - ExtraHeight - 1);
      break;
    case ctButton:
    case ctBitButton: {
      // CellIndex packs width low and height high: 20*65536+80 gives 80 x 20.
      s = Point(g.CellIndex & 0xFFFF, int(uint32_t(g.CellIndex) >> 16));
      if (c.HasText) {
        if (g.CellHAlign == haCenter) s.X = 0;
        if (g.CellHAlign == haFull) s.X = c.TextWidth(g.CellText) + 4;
        // Beside the text only the width counts, above or under only the height.
        if (AboveOrUnder(g.CellVAlign)) s.X = 0;
        else s.Y = 0;
      } else if (g.CellHAlign == haFull) {
        if (c.SetGridFont) c.SetGridFont();
        s.X = c.TextWidth(g.CellText) + 4;
        // A non-empty caption's width survives the haFull rule below.
        keepWidth = !g.CellText.empty();
      }
      break;
    }
    case ctInterface: {
      const auto* ic = dynamic_cast<const IInterfacedCellContent*>(g.Interface);
      s = ic ? Point(ic->ContentWidth(), ic->ContentHeight()) : Point(0, 0);
      // A missing object or a zero side takes the whole merged range.
      if (s.X == 0 || s.Y == 0) s = c.CellSize;
      break;
    }
    case ctProgressPie:
      s = Point(20, 20);
      break;
    case ctRadioButton:
      s = Point(c.RadioSize, c.RadioSize);
      break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
      s = Point(c.CheckSize, c.CheckSize);
      break;
    case ctRadio:
      s = RadioSize(g, c, true);
      break;
    case ctRating:
      // 18 pixels per unit of CellAngle: 5 gives 90 x 16.
      s = Point(g.CellAngle * 18, 16);
      break;
    case ctImages:
      s = ImagesSize(g, c);
      break;
    default:
      break;
  }
  if (g.CellVAlign == vaFull) s.Y = c.RectSize.Y;
  if (g.CellHAlign == haFull && g.CellType != ctRating && !keepWidth) s.X = c.RectSize.X;
  return s;
}

TPoint GraphicPrintSize(const TCellGraphic& g, const TGraphicSizeContext& c, int CellWidth, int CellHeight,
                        double ScaleFactor, int ColWidth, int RowHeight, int YOffset) {
  switch (g.CellType) {
    case ctBitmap:
    case ctIcon:
      return ObjectSize(g);
    case ctImageList:
      if (!c.Images) return Point(0, 0);
      // Printing keeps the beside-text rule for the width only.
      return Point((SideOfText(g.CellHAlign) || !c.HasText) ? c.Images->Width() : 0, c.Images->Height());
    case ctDataImage:
      return c.Images ? Point(c.Images->Width(), c.Images->Height()) : Point(0, 0);
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
      return Point(c.CheckSize, c.CheckSize);
    case ctRadioButton:
      return Point(c.RadioSize, c.RadioSize);
    case ctNode:
    case ctProgressPie:
      return Point(20, 20);
    case ctRadio:
      return RadioSize(g, c, false);
    case ctImages:
      return ImagesSize(g, c);
    case ctPicture:
    case ctFilePicture: {
      const TPoint p = PictureSize(g, CellWidth, CellHeight);
      // A scale of 0 would divide by zero: print at the screen size then.
      const double f = ScaleFactor == 0 ? 1.0 : ScaleFactor;
      // A 300-pixel-wide picture at factor 1.5 prints 200 wide.
      return Point(RoundEven(p.X / f), RoundEven(p.Y / f));
    }
    case ctProgress:
    case ctXPProgress:
      return Point(ColWidth, RowHeight);
    case ctButton:
    case ctBitButton:
      return Point(g.CellIndex & 0xFFFF, int(uint32_t(g.CellIndex) >> 16));
    case ctInterface: {
      const auto* ic = dynamic_cast<const IInterfacedCellContent*>(g.Interface);
      TPoint s = ic ? Point(ic->ContentWidth(), ic->ContentHeight()) : Point(0, 0);
      if (s.X == 0) s.X = c.RectSize.X;
      if (s.Y == 0) s.Y = c.RectSize.Y;
      return s;
    }
    case ctShape:
      // YOffset is taken off both ends: row 30, offset 5 gives 20 x 20.
      return Point(RowHeight - 2 * YOffset, RowHeight - 2 * YOffset);
    default:
      return Point(0, 0);
  }
}
