/*
 * Keeps a table from names to drawing functions for bitmaps made in code, either from embedded XPM
 * pixel art or by painting on a canvas, and hands out the drawn images by name. The table is built
 * once on first use with upper-case keys. Every lookup and registration upper-cases the name it is
 * given, and one mutex guards the table. Most drawers start with Blank, which sizes the bitmap and
 * fills it with the key colour, and then paint on its canvas. LoadBitmapResourceImage copies the
 * drawer out under the lock, draws outside it and returns a copy of the image.
 */
#include "platform/gfx/bitmap_resources.h"

#include <QImage>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/core/text.h"
#include "platform/gfx/qt_bridge.h"

// The push button's kind glyphs are pixel art kept with the other resources.
#include "resources/buttons/lbabort.xpm"
#include "resources/buttons/lball.xpm"
#include "resources/buttons/lbarrow.xpm"
#include "resources/buttons/lbcancel.xpm"
#include "resources/buttons/lbclose.xpm"
#include "resources/buttons/lbhelp.xpm"
#include "resources/buttons/lbignore.xpm"
#include "resources/buttons/lbno.xpm"
#include "resources/buttons/lbok.xpm"
#include "resources/buttons/lbretry.xpm"
#include "resources/buttons/lbyes.xpm"

bool LoadBitmapResourceImage(const std::string& name, QImage& out);

namespace {
// Blank fills every drawn bitmap with this colour, and GearShape paints its hole with it, so those
// pixels read as background.
constexpr TColor kKey = clFuchsia;  // background of the drawn resources (the corner colour)

// A strip of two cells from one drawn cell: as drawn, then the disabled look
// (every drawn pixel grey with a white one below right).
void KindStrip(TBitmap& bmp, const char* const* xpm) {
  // Converting to RGB32 lets every pixel be read and compared as a plain QRgb value.
  QImage cell = QImage(xpm).convertToFormat(QImage::Format_RGB32);
  const int w = cell.width(), h = cell.height();
  // The bottom-left pixel is taken as the background, and any pixel of another colour counts as
  // drawn.
  const QRgb bg = cell.pixel(0, h - 1);
  // The strip is two cells wide: x from 0 to w-1 holds the glyph as drawn, and x from w on holds
  // the disabled copy, which starts as all background.
  QImage strip(2 * w, h, QImage::Format_RGB32);
  strip.fill(bg);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) strip.setPixel(x, y, cell.pixel(x, y));
  // Whites go first and greys second, so where one drawn pixel sits just below right of another
  // the grey wins, and white shows only on the outer edge. Example: drawn pixels (3,4) and (4,4)
  // give whites at (w+4,5) and (w+5,5) and greys at (w+3,4) and (w+4,4). A drawn pixel in the last
  // column or row gets no white, which keeps the shadow inside the cell.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (cell.pixel(x, y) != bg && x + 1 < w && y + 1 < h) strip.setPixel(w + x + 1, y + 1, qRgb(255, 255, 255));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (cell.pixel(x, y) != bg) strip.setPixel(w + x, y, qRgb(128, 128, 128));
  bmp.SetQtImage(strip);
}

void Plain(TBitmap& bmp, const char* const* xpm) { bmp.SetQtImage(QImage(xpm)); }

void Blank(TBitmap& bmp, int w, int h) {
  // Every drawer built on this starts from a bitmap of key colour, and the brush is left solid in
  // that colour.
  bmp.SetSize(w, h);
  bmp.Canvas().Brush.Color = kKey;
  bmp.Canvas().Brush.Style = bsSolid;
  bmp.Canvas().FillRect(Rect(0, 0, w, h));
}

// A tick in a box whose inner area is (l, t, r, b).
void Tick(TCanvas& c, int l, int t, int r, int b, TColor color) {
  c.Pen.Color = color;
  c.Pen.Width = 1;
  c.Pen.Style = psSolid;
  // Three polylines, one pixel apart vertically, give a tick three pixels thick. Example:
  // CheckBox(20, 14) passes (5, 5, 15, 15), so h is 10 and midX is 8, and the first line runs
  // (6,9) to (8,12) to (14,6).
  int h = b - t;
  int midX = l + (r - l) / 3;
  for (int d = 0; d < 3; ++d) {
    c.MoveTo(l + 1, t + h / 2 - 1 + d);
    c.LineTo(midX, t + h - 3 + d);
    c.LineTo(r - 1, t + 1 + d);
  }
}

void CheckBox(TBitmap& bmp, int size, int box, TColor frame, TColor faceTop, TColor faceBottom, TColor tick,
              bool checked) {
  Blank(bmp, size, size);
  TCanvas& c = bmp.Canvas();
  // o centres the box: size 20 and box 14 give o = 3, a frame from 3 to 17.
  int o = (size - box) / 2;
  c.GradientFill(Rect(o + 1, o + 1, o + box - 1, o + box - 1), faceTop, faceBottom, true);
  // A clear brush makes Rectangle draw only the frame over the gradient, and the brush goes back
  // to solid afterwards.
  c.Brush.Style = bsClear;
  c.Pen.Color = frame;
  c.Rectangle(o, o, o + box, o + box);
  c.Brush.Style = bsSolid;
  if (checked) Tick(c, o + 2, o + 2, o + box - 2, o + box - 2, tick);
}

void Radio(TBitmap& bmp, int size, TColor frame, TColor face, TColor dot, bool checked) {
  Blank(bmp, size, size);
  TCanvas& c = bmp.Canvas();
  c.Pen.Color = frame;
  c.Brush.Color = face;
  c.Ellipse(2, 2, size - 2, size - 2);
  if (checked) {
    c.Pen.Color = dot;
    c.Brush.Color = dot;
    // The dot spans 6 pixels around the centre: with size 16 it runs from 5 to 11.
    c.Ellipse(size / 2 - 3, size / 2 - 3, size / 2 + 3, size / 2 + 3);
  }
}

void Funnel(TBitmap& bmp) {
  Blank(bmp, 16, 16);
  TCanvas& c = bmp.Canvas();
  c.Pen.Color = clBlack;
  c.Brush.Color = clGray;
  c.Polygon({Point(2, 3), Point(13, 3), Point(9, 8), Point(9, 13), Point(6, 11), Point(6, 8)});
}

void Arrow(TBitmap& bmp, bool up) {
  Blank(bmp, 16, 16);
  TCanvas& c = bmp.Canvas();
  c.Pen.Color = clBlack;
  c.Brush.Color = clBlack;
  if (up)
    c.Polygon({Point(4, 10), Point(11, 10), Point(7, 5)});
  else
    c.Polygon({Point(4, 6), Point(11, 6), Point(7, 11)});
}

// The small glyphs of the spin editor's arrows.
void SpinArrow(TBitmap& bmp, bool up) {
  Blank(bmp, 9, 5);
  TCanvas& c = bmp.Canvas();
  c.Pen.Color = clBlack;
  c.Brush.Color = clBlack;
  if (up) c.Polygon({Point(2, 3), Point(6, 3), Point(4, 1)});
  else c.Polygon({Point(2, 1), Point(6, 1), Point(4, 3)});
}

void Sign(TBitmap& bmp, bool plus, bool disabled) {
  Blank(bmp, 16, 16);
  TCanvas& c = bmp.Canvas();
  c.Brush.Color = disabled ? clGray : (plus ? clGreen : clRed);
  // The horizontal bar serves both signs, and plus adds the vertical bar across it. A disabled
  // sign is grey whatever its kind.
  c.FillRect(Rect(3, 7, 13, 9));
  if (plus) c.FillRect(Rect(7, 3, 9, 13));
}

void Pencil(TBitmap& bmp) {
  Blank(bmp, 16, 16);
  TCanvas& c = bmp.Canvas();
  c.Pen.Color = clBlack;
  c.Brush.Color = clYellow;
  c.Polygon({Point(3, 12), Point(11, 4), Point(13, 6), Point(5, 14), Point(3, 14)});
}

void Pin(TBitmap& bmp) {
  Blank(bmp, 16, 16);
  TCanvas& c = bmp.Canvas();
  c.Pen.Color = clBlack;
  c.Brush.Color = clSilver;
  c.Rectangle(5, 2, 11, 9);
  c.MoveTo(4, 9);
  c.LineTo(12, 9);
  c.MoveTo(8, 9);
  c.LineTo(8, 15);
}

// Pictures of the main window's icon buttons (32 x 32) and step buttons (24 x 24).
void Solid(TCanvas& c, TColor pen, TColor brush) {
  // Every pen and brush field is set, so a picture does not inherit a style, width or colour left
  // on the canvas by Blank or by an earlier shape.
  c.Pen.Style = psSolid;
  c.Pen.Width = 1;
  c.Pen.Color = pen;
  c.Brush.Style = bsSolid;
  c.Brush.Color = brush;
}

void InfoPicture(TBitmap& b) {
  Blank(b, 32, 32);
  TCanvas& c = b.Canvas();
  Solid(c, RGB(0, 51, 153), RGB(0, 102, 204));
  c.Ellipse(2, 2, 30, 30);
  c.Brush.Color = clWhite;
  c.FillRect(Rect(14, 8, 18, 12));
  c.FillRect(Rect(14, 14, 18, 24));
  c.FillRect(Rect(12, 14, 14, 16));
  c.FillRect(Rect(12, 22, 20, 24));
}

void GearShape(TCanvas& c, int cx, int cy, int outer, int inner, int hole, TColor pen, TColor body) {
  std::vector<TPoint> pts;
  for (int i = 0; i < 32; ++i) {
    // Eight teeth: two points out, two points in.
    double a = i * 3.14159265358979 * 2 / 32;
    // With i = 0 and 1 the radius is outer, with 2 and 3 inner, with 4 and 5 outer again.
    // std::lround puts each of the 32 points, 11.25 degrees apart, on the nearest pixel.
    int r = (i / 2) % 2 == 0 ? outer : inner;
    pts.push_back(Point(cx + int(std::lround(r * std::cos(a))), cy + int(std::lround(r * std::sin(a)))));
  }
  Solid(c, pen, body);
  c.Polygon(pts);
  // The hole is painted in the key colour so it reads as background. With hole 4 and centre 16,
  // its rectangle runs from 12 to 21.
  c.Brush.Color = kKey;
  c.Ellipse(cx - hole, cy - hole, cx + hole + 1, cy + hole + 1);
}

void OptionsPicture(TBitmap& b) {
  Blank(b, 32, 32);
  GearShape(b.Canvas(), 16, 16, 14, 10, 4, RGB(64, 64, 64), RGB(150, 150, 160));
}

void ClosePicture(TBitmap& b) {
  Blank(b, 32, 32);
  TCanvas& c = b.Canvas();
  Solid(c, RGB(128, 0, 0), RGB(220, 40, 40));
  c.RoundRect(2, 2, 30, 30, 8, 8);
  c.Pen.Color = clWhite;
  c.Pen.Width = 3;
  c.MoveTo(10, 10);
  c.LineTo(22, 22);
  c.MoveTo(22, 10);
  c.LineTo(10, 22);
}

void NewPicture(TBitmap& b) {
  Blank(b, 24, 24);
  TCanvas& c = b.Canvas();
  Solid(c, RGB(64, 64, 64), clWhite);
  c.Polygon({Point(4, 1), Point(14, 1), Point(19, 6), Point(19, 22), Point(4, 22)});
  c.MoveTo(14, 1);
  c.LineTo(14, 6);
  c.LineTo(19, 6);
  c.Brush.Color = RGB(0, 150, 0);
  c.FillRect(Rect(13, 12, 23, 16));
  c.FillRect(Rect(16, 9, 20, 19));
}

void OpenPicture(TBitmap& b) {
  Blank(b, 24, 24);
  TCanvas& c = b.Canvas();
  Solid(c, RGB(128, 96, 0), RGB(240, 200, 80));
  c.Polygon({Point(1, 5), Point(8, 5), Point(10, 7), Point(20, 7), Point(20, 20), Point(1, 20)});
  c.Brush.Color = RGB(255, 224, 120);
  c.Polygon({Point(4, 10), Point(23, 10), Point(20, 20), Point(1, 20)});
}

void ParametersPicture(TBitmap& b) {
  Blank(b, 24, 24);
  TCanvas& c = b.Canvas();
  // The knob's x position on each of the three tracks.
  const int knob[3] = {6, 15, 10};
  for (int i = 0; i < 3; ++i) {
    // The tracks lie at y = 5, 12 and 19, each 2 pixels high. Solid is called inside the loop
    // because the track fill has just changed the brush colour.
    int y = 5 + i * 7;
    c.Brush.Color = RGB(64, 64, 64);
    c.FillRect(Rect(2, y, 22, y + 2));
    Solid(c, RGB(0, 51, 153), RGB(0, 102, 204));
    c.Rectangle(knob[i] - 2, y - 3, knob[i] + 3, y + 5);
  }
}

void LoRaWANPicture(TBitmap& b) {
  Blank(b, 24, 24);
  TCanvas& c = b.Canvas();
  Solid(c, RGB(40, 40, 40), RGB(40, 40, 40));
  c.Polygon({Point(12, 9), Point(16, 22), Point(8, 22)});
  c.Brush.Style = bsClear;
  c.Pen.Color = RGB(0, 120, 215);
  c.Pen.Width = 2;
  // The radii are 4, 7 and 10 around (12, 8), just above the mast's tip at (12, 9). The clear
  // brush keeps the arcs unfilled.
  for (int r = 4; r <= 10; r += 3) {
    // The right and the left quarter of each wave.
    c.Arc(12 - r, 8 - r, 12 + r, 8 + r, 12 + r, 8 + r, 12 + r, 8 - r);
    c.Arc(12 - r, 8 - r, 12 + r, 8 + r, 12 - r, 8 - r, 12 - r, 8 + r);
  }
}

void MQTTPicture(TBitmap& b) {
  Blank(b, 24, 24);
  TCanvas& c = b.Canvas();
  c.Pen.Style = psSolid;
  c.Pen.Width = 2;
  c.Pen.Color = RGB(100, 100, 100);
  // The three links are drawn first so that the node circles cover their ends.
  c.MoveTo(12, 6);
  c.LineTo(5, 18);
  c.MoveTo(12, 6);
  c.LineTo(19, 18);
  c.MoveTo(5, 18);
  c.LineTo(19, 18);
  Solid(c, RGB(100, 0, 100), RGB(160, 60, 170));
  c.Ellipse(8, 2, 17, 11);
  Solid(c, RGB(0, 90, 0), RGB(60, 170, 60));
  c.Ellipse(1, 14, 10, 23);
  c.Ellipse(14, 14, 23, 23);
}

void UpdatePicture(TBitmap& b) {
  Blank(b, 24, 24);
  TCanvas& c = b.Canvas();
  Solid(c, RGB(20, 20, 20), RGB(60, 60, 70));
  c.Rectangle(4, 13, 20, 23);
  c.Brush.Color = RGB(190, 190, 190);
  // The pins sit at x = 6, 10, 14 and 18, each 2 pixels wide, on top of the chip body.
  for (int x = 6; x < 19; x += 4) c.FillRect(Rect(x, 11, x + 2, 13));
  Solid(c, RGB(0, 100, 0), RGB(40, 180, 40));
  // The down-pointing arrow is drawn last so it lies above the chip.
  c.Polygon({Point(9, 0), Point(15, 0), Point(15, 6), Point(19, 6), Point(12, 12), Point(5, 6), Point(9, 6)});
}

using Drawer = std::function<void(TBitmap&)>;

std::map<std::string, Drawer>& Registry() {
  // The table is built once, by the first caller, through a static initialised by a lambda; C++
  // runs that initialisation only once even with threads. Keys written here must already be upper
  // case, because lookups upper-case the name they are given but these keys are never converted.
  static std::map<std::string, Drawer> m = [] {
    std::map<std::string, Drawer> r;
    r["LBOK"] = [](TBitmap& b) { KindStrip(b, lbok_xpm); };
    r["LBCANCEL"] = [](TBitmap& b) { KindStrip(b, lbcancel_xpm); };
    r["LBHELP"] = [](TBitmap& b) { KindStrip(b, lbhelp_xpm); };
    r["LBYES"] = [](TBitmap& b) { KindStrip(b, lbyes_xpm); };
    r["LBNO"] = [](TBitmap& b) { KindStrip(b, lbno_xpm); };
    r["LBCLOSE"] = [](TBitmap& b) { KindStrip(b, lbclose_xpm); };
    r["LBABORT"] = [](TBitmap& b) { KindStrip(b, lbabort_xpm); };
    r["LBRETRY"] = [](TBitmap& b) { KindStrip(b, lbretry_xpm); };
    r["LBIGNORE"] = [](TBitmap& b) { KindStrip(b, lbignore_xpm); };
    r["LBALL"] = [](TBitmap& b) { KindStrip(b, lball_xpm); };
    r["LBARROW"] = [](TBitmap& b) { Plain(b, lbarrow_xpm); };
    // Grid check boxes and radio buttons: suite (20/16 px) and XP look (16 px).
    const TColor suiteFrame = RGB(0, 60, 116), xpFrame = RGB(28, 81, 128), grey = RGB(160, 160, 160);
    // chk and rad capture r by reference only while the table is being built. The drawers they
    // store capture their arguments by value, because those parameters end with each chk or rad
    // call.
    auto chk = [&](const char* n, int size, int box, TColor frame, TColor t, TColor b2, TColor tick, bool on) {
      r[n] = [=](TBitmap& b) { CheckBox(b, size, box, frame, t, b2, tick, on); };
    };
    chk("ESGCHK01", 20, 14, suiteFrame, clWhite, RGB(220, 230, 245), RGB(0, 0, 128), true);
    chk("ESGCHK02", 20, 14, suiteFrame, clWhite, RGB(220, 230, 245), clBlack, false);
    chk("ESGCHK03", 20, 14, grey, RGB(240, 240, 240), RGB(240, 240, 240), grey, true);
    chk("ESGCHK04", 20, 14, grey, RGB(240, 240, 240), RGB(240, 240, 240), grey, false);
    chk("ESGCHK05", 16, 13, xpFrame, RGB(220, 220, 215), clWhite, RGB(33, 161, 33), true);
    chk("ESGCHK06", 16, 13, xpFrame, RGB(220, 220, 215), clWhite, clBlack, false);
    chk("ESGCHK07", 16, 13, grey, RGB(240, 240, 240), RGB(240, 240, 240), grey, true);
    chk("ESGCHK08", 16, 13, grey, RGB(240, 240, 240), RGB(240, 240, 240), grey, false);
    chk("METROCHECKON", 16, 13, RGB(80, 80, 80), clWhite, clWhite, RGB(40, 40, 40), true);
    chk("METROCHECKOFF", 16, 13, RGB(80, 80, 80), clWhite, clWhite, clBlack, false);
    auto rad = [&](const char* n, TColor frame, TColor face, TColor dot, bool on) {
      r[n] = [=](TBitmap& b) { Radio(b, 16, frame, face, dot, on); };
    };
    rad("ESGRAD01", suiteFrame, clWhite, RGB(0, 0, 128), true);
    rad("ESGRAD02", suiteFrame, clWhite, clBlack, false);
    rad("ESGRAD03", grey, RGB(240, 240, 240), grey, true);
    rad("ESGRAD04", grey, RGB(240, 240, 240), grey, false);
    rad("ESGRAD05", xpFrame, clWhite, RGB(33, 161, 33), true);
    rad("ESGRAD06", xpFrame, clWhite, clBlack, false);
    rad("ESGRAD07", grey, RGB(240, 240, 240), grey, true);
    rad("ESGRAD08", grey, RGB(240, 240, 240), grey, false);
    rad("METRORADIOON", RGB(80, 80, 80), clWhite, RGB(40, 40, 40), true);
    rad("METRORADIOOFF", RGB(80, 80, 80), clWhite, clBlack, false);
    r["ESGFILT"] = Funnel;
    // The combo-box bitmaps the program loads at start.
    r["CBX_BMP_EDIT"] = Pencil;
    r["CBX_BMP_NEW"] = [](TBitmap& b) { Sign(b, true, false); };
    r["CBX_BMP_NEW_D"] = [](TBitmap& b) { Sign(b, true, true); };
    r["CBX_BMP_DEL"] = [](TBitmap& b) { Sign(b, false, false); };
    r["CBX_BMP_DEL_D"] = [](TBitmap& b) { Sign(b, false, true); };
    r["CBX_BMP_UP"] = [](TBitmap& b) { Arrow(b, true); };
    r["CBX_BMP_DOWN"] = [](TBitmap& b) { Arrow(b, false); };
    r["CBX_BMP_PINS"] = Pin;
    r["ESGSPINUP"] = [](TBitmap& b) { SpinArrow(b, true); };
    r["ESGSPINDOWN"] = [](TBitmap& b) { SpinArrow(b, false); };
    // The main window's buttons.
    r["MAIN_INFO"] = InfoPicture;
    r["MAIN_OPTIONS"] = OptionsPicture;
    r["MAIN_CLOSE"] = ClosePicture;
    r["STEP_NEW"] = NewPicture;
    r["STEP_OPEN"] = OpenPicture;
    r["STEP_PARGEN"] = ParametersPicture;
    r["STEP_LORAWAN"] = LoRaWANPicture;
    r["STEP_MQTT"] = MQTTPicture;
    r["STEP_UPDATE"] = UpdatePicture;
    return r;
  }();
  return m;
}

// One mutex serves all the functions below. Registry's own first construction does not need it.
std::mutex& RegistryLock() {
  static std::mutex m;
  return m;
}
}  // namespace

void RegisterBitmapResource(const std::string& name, std::function<void(TBitmap&)> draw) {
  std::lock_guard<std::mutex> lock(RegistryLock());
  // The entry is stored under the upper-cased name, so an existing entry of that name, built-in or
  // not, is replaced.
  Registry()[UpperCase(name)] = std::move(draw);
}

std::vector<std::string> BitmapResourceNames() {
  std::lock_guard<std::mutex> lock(RegistryLock());
  std::vector<std::string> names;
  // std::map keeps its keys sorted, so the names come back in ascending order. They are copied
  // while the lock is held.
  for (auto& [n, d] : Registry()) names.push_back(n);
  return names;
}

bool BitmapResourceExists(const std::string& name) {
  std::lock_guard<std::mutex> lock(RegistryLock());
  return Registry().count(UpperCase(name)) != 0;
}

bool LoadBitmapResourceImage(const std::string& name, QImage& out) {
  // The drawer is copied out and the lock released before drawing. A drawer that calls any of
  // these functions therefore does not block on the non-recursive mutex it would otherwise already
  // hold.
  Drawer draw;
  {
    std::lock_guard<std::mutex> lock(RegistryLock());
    auto it = Registry().find(UpperCase(name));
    if (it == Registry().end()) return false;
    draw = it->second;
  }
  TBitmap bmp;
  draw(bmp);
  // An unknown name and a drawer that leaves the bitmap empty both give false.
  if (bmp.Empty()) return false;
  // copy() gives out its own pixel data, apart from bmp, which ends with this function.
  out = bmp.QtImage().copy();
  return true;
}
