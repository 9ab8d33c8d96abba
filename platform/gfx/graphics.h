#pragma once
// Fonts, pens, brushes, regions, off-screen bitmaps and the canvas that draws
// with them. The drawing rules are the classic ones the controls' pixel
// geometry assumes: no anti-aliasing, rectangles with Right and Bottom
// exclusive, LineTo without its end pixel.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

class QPainter;
class QImage;
class QRegion;
class QFont;
class QFontMetrics;

// ---- font -------------------------------------------------------------------

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// Screen resolution the point sizes are converted with.
constexpr int kPixelsPerInch = 96;

class TFont {
 public:
  TFont();
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);
  ~TFont();

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // Height < 0: the character height in pixels; > 0: the cell height (with
  // internal leading). Size is in points and gives Height = -Size*96/72.
  int Height() const { return height_; }
  void SetHeight(int h);
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  // Text angle in tenths of a degree, counter-clockwise.
  int Orientation() const { return orientation_; }
  void SetOrientation(int tenths);

  // Copies every attribute and fires OnChange once.
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;

  std::function<void()> OnChange;

  // The Qt font this stands for (platform internal).
  const QFont& QtFont() const;

 private:
  void Changed();
  std::string name_;
  int height_;
  TFontStyles style_ = 0;
  TColor color_ = clWindowText;
  int orientation_ = 0;
  mutable std::unique_ptr<QFont> qfont_;
};

// ---- pen and brush ----------------------------------------------------------

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode { pmCopy, pmXor, pmNotXor, pmNot, pmMask, pmMerge };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
  TPenMode Mode = pmCopy;
};

class TBitmap;

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
  // An 8x8 pattern used in place of the colour while set (not owned).
  const TBitmap* Bitmap = nullptr;
};

// ---- regions ----------------------------------------------------------------

enum TRegionCombine { rcAnd, rcOr, rcXor, rcDiff };

class TRegion {
 public:
  TRegion();
  TRegion(const TRegion& other);
  TRegion& operator=(const TRegion& other);
  ~TRegion();
  static TRegion FromRect(const TRect& r);
  static TRegion FromEllipse(const TRect& r);
  static TRegion FromRoundRect(const TRect& r, int cornerW, int cornerH);
  static TRegion FromPolygon(const std::vector<TPoint>& pts);
  void Combine(const TRegion& other, TRegionCombine how);
  bool Contains(const TPoint& p) const;
  bool IsEmpty() const;
  TRect BoundingRect() const;
  const QRegion& QtRegion() const { return *r_; }

 private:
  std::unique_ptr<QRegion> r_;
};

// ---- DrawText flags (the classic values) ------------------------------------

constexpr unsigned DT_LEFT = 0x0, DT_TOP = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
                   DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
                   DT_NOCLIP = 0x100, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
                   DT_END_ELLIPSIS = 0x8000, DT_RTLREADING = 0x20000;

// DrawEdge kinds and sides.
constexpr unsigned BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8;
constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr unsigned BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_RECT = 15,
                   BF_MIDDLE = 0x800, BF_ADJUST = 0x2000, BF_FLAT = 0x4000, BF_MONO = 0x8000;

enum TFillStyle { fsSurface, fsBorder };

// ---- canvas -----------------------------------------------------------------

class TCanvas {
 public:
  TCanvas();
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont Font;
  TPen Pen;
  TBrush Brush;

  // Drawing goes nowhere while no device is bound.
  bool HasDevice() const { return painter_ != nullptr; }

  TPoint PenPos() const { return penPos_; }
  void MoveTo(int x, int y);
  // Draws from the pen position to (x, y) without the end pixel.
  void LineTo(int x, int y);
  // Lines through the points, the last one without its end pixel.
  void Polyline(const std::vector<TPoint>& pts);

  void FillRect(const TRect& r);
  // Fills with the brush and frames with the pen; the frame's outermost
  // pixels are Left..Right-1 and Top..Bottom-1.
  void Rectangle(int l, int t, int r, int b);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  // A one-pixel frame in the brush colour.
  void FrameRect(const TRect& r);
  void RoundRect(int l, int t, int r, int b, int cornerW, int cornerH);
  void Ellipse(int l, int t, int r, int b);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  void Polygon(const std::vector<TPoint>& pts);
  // The part of the ellipse in the bounds between the radials through
  // (x3,y3) and (x4,y4), counter-clockwise.
  void Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
  void Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4);

  // clNone when the point is outside the device or the device can not be read.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);
  // fsSurface: fills the area of colour c around (x, y); fsBorder: fills up to
  // the border of colour c. Works on bitmaps.
  void FloodFill(int x, int y, TColor c, TFillStyle style);

  // Dotted one-pixel frame, every second pixel inverted; drawing it twice
  // leaves the pixels as they were.
  void DrawFocusRect(const TRect& r);
  // Classic edges: returns the inner rectangle when BF_ADJUST is given.
  void DrawEdge(TRect& r, unsigned edge, unsigned flags);
  // Top and left in topColor, bottom and right in bottomColor, `width` rings;
  // the rectangle shrinks by the width.
  void Frame3D(TRect& r, TColor topColor, TColor bottomColor, int width);
  // Linear gradient from c1 to c2 over the rectangle, one colour per line.
  void GradientFill(const TRect& r, TColor c1, TColor c2, bool vertical);

  // Text with its top-left at (x, y); the brush fills behind it unless clear.
  void TextOut(int x, int y, const std::string& text);
  // TextOut clipped to r.
  void TextRect(const TRect& r, int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;
  // The text as it shows in Width pixels in this font: itself when it fits,
  // else its longest start that fits with Ellipsis after it, and Ellipsis.
  std::string EllipsisText(const std::string& text, int width, const std::string& ellipsis = "...") const;
  TSize TextExtent(const std::string& text) const;
  // Formatted text in r; returns the height of the text. DT_CALCRECT only
  // measures: r.Right and r.Bottom become the extent of the text.
  int DrawText(const std::string& text, TRect& r, unsigned flags);

  // Bitmaps: a transparent bitmap leaves its key colour out.
  void Draw(int x, int y, const TBitmap& bmp);
  void StretchDraw(const TRect& r, const TBitmap& bmp);
  void TileDraw(const TRect& r, const TBitmap& bmp);
  // Copies src's rectangle from a bitmap-backed canvas into dest.
  void CopyRect(const TRect& dest, const TCanvas& src, const TRect& srcRect);
  // Draw with every pixel of `key` left out.
  void DrawTransparent(int x, int y, const TBitmap& bmp, TColor key);
  void DrawTransparent(const TRect& dest, const TBitmap& bmp, const TRect& srcRect, TColor key);

  // Clipping. Save/Restore keep the clip (and the pen, brush and font).
  void SetClipRect(const TRect& r);
  void IntersectClipRect(const TRect& r);
  void ExcludeClipRect(const TRect& r);
  void SetClipRegion(const TRegion& rgn);
  void RemoveClip();
  bool HasClip() const;
  TRect ClipRect() const;
  int Save();
  void Restore(int level = -1);

  // Device size (the control's or the bitmap's).
  TSize DeviceSize() const;

  // Platform internal: bind to a painter (and the image behind it, if any).
  void Bind(QPainter* p, QImage* image, int w, int h);
  void Unbind();
  QPainter* Painter() const { return painter_; }
  QImage* Image() const { return image_; }
  // Applies pen, brush and font to the painter.
  void ApplyPen() const;
  void ApplyBrush() const;
  void ApplyFont() const;

 private:
  struct SavedState {
    TFont font;
    TPen pen;
    TBrush brush;
  };
  void PlotLine(int x0, int y0, int x1, int y1, bool lastPixel);
  void DrawTextLine(int x, int y, const std::string& text, int underlineIndex);
  QPainter* painter_ = nullptr;
  QImage* image_ = nullptr;
  int devW_ = 0, devH_ = 0;
  TPoint penPos_;
  std::vector<SavedState> saved_;
  // The lines of the last text laid out, so that measuring a text and then
  // drawing it lays it out once.
  struct TextLayout;
  std::shared_ptr<TextLayout> lastText_;
  static void LayOutText(TextLayout& t, const QFontMetrics& fm);
};

// ---- off-screen bitmap ------------------------------------------------------

// How a bitmap keeps its pixels: pf24bit drops the alpha (every pixel opaque),
// pf32bit keeps a premultiplied alpha; new bitmaps are pfDevice.
enum TPixelFormat { pfDevice, pf24bit, pf32bit };

class TBitmap {
 public:
  TBitmap();
  TBitmap(int w, int h);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  ~TBitmap();

  int Width() const;
  int Height() const;
  bool Empty() const { return Width() == 0 || Height() == 0; }
  // New bitmaps and the new area of a resized one are white; the old
  // contents keep their place.
  void SetSize(int w, int h);
  void SetWidth(int w) { SetSize(w, Height()); }
  void SetHeight(int h) { SetSize(Width(), h); }

  TCanvas& Canvas();
  const TCanvas& Canvas() const { return const_cast<TBitmap*>(this)->Canvas(); }

  // While Transparent, drawing the bitmap leaves out TransparentColor, or the
  // colour of the bottom-left pixel while TransparentColor is clDefault.
  bool Transparent = false;
  TColor TransparentColor = clDefault;
  TColor EffectiveTransparentColor() const;

  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);

  // PNG and BMP (and the other formats the platform reads). False on failure;
  // the bitmap then keeps what it had.
  bool LoadFromFile(const std::string& path);
  bool LoadFromMemory(const unsigned char* data, size_t size);
  // One of the program's named bitmap resources ("LBOK", ...). False when unknown.
  bool LoadFromResourceName(const std::string& name);
  bool SaveToFile(const std::string& path) const;
  // The picture as PNG bytes; false for an empty bitmap.
  bool SaveToMemory(std::string& png) const;
  void Assign(const TBitmap& other);
  void Clear() { SetSize(0, 0); }

  TPixelFormat PixelFormat() const { return format_; }
  void SetPixelFormat(TPixelFormat f);
  // The raw pixels of row y, four bytes a pixel in every format: blue, green,
  // red, alpha (premultiplied; 255 in 24-bit bitmaps). Null outside the bitmap.
  uint8_t* ScanLine(int y);
  const uint8_t* ScanLine(int y) const;

  // Platform internal.
  const QImage& QtImage() const;
  void SetQtImage(const QImage& img);
  // Takes over an image that owns its pixels, without copying them.
  void TakeQtImage(QImage&& img);

 private:
  void EndPaint() const;
  TPixelFormat format_ = pfDevice;
  std::unique_ptr<QImage> img_;
  mutable std::unique_ptr<QPainter> painter_;
  mutable std::unique_ptr<TCanvas> canvas_;
};

// A named resource the program lacks.
class EResNotFound : public std::runtime_error {
 public:
  explicit EResNotFound(const std::string& name) : std::runtime_error("Resource " + name + " not found") {}
};

// Names of the program's bitmap resources that exist.
bool BitmapResourceExists(const std::string& name);
