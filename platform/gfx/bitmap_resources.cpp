#include "platform/gfx/bitmap_resources.h"

#include <QImage>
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
constexpr TColor kKey = clFuchsia;  // background of the drawn resources (the corner colour)

// A strip of two cells from one drawn cell: as drawn, then the disabled look
// (every drawn pixel grey with a white one below right).
void KindStrip(TBitmap& bmp, const char* const* xpm) {
  QImage cell = QImage(xpm).convertToFormat(QImage::Format_RGB32);
  const int w = cell.width(), h = cell.height();
  const QRgb bg = cell.pixel(0, h - 1);
  QImage strip(2 * w, h, QImage::Format_RGB32);
  strip.fill(bg);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) strip.setPixel(x, y, cell.pixel(x, y));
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
  int o = (size - box) / 2;
  c.GradientFill(Rect(o + 1, o + 1, o + box - 1, o + box - 1), faceTop, faceBottom, true);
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

void Sign(TBitmap& bmp, bool plus, bool disabled) {
  Blank(bmp, 16, 16);
  TCanvas& c = bmp.Canvas();
  c.Brush.Color = disabled ? clGray : (plus ? clGreen : clRed);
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

using Drawer = std::function<void(TBitmap&)>;

std::map<std::string, Drawer>& Registry() {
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
    return r;
  }();
  return m;
}

std::mutex& RegistryLock() {
  static std::mutex m;
  return m;
}
}  // namespace

void RegisterBitmapResource(const std::string& name, std::function<void(TBitmap&)> draw) {
  std::lock_guard<std::mutex> lock(RegistryLock());
  Registry()[UpperCase(name)] = std::move(draw);
}

std::vector<std::string> BitmapResourceNames() {
  std::lock_guard<std::mutex> lock(RegistryLock());
  std::vector<std::string> names;
  for (auto& [n, d] : Registry()) names.push_back(n);
  return names;
}

bool BitmapResourceExists(const std::string& name) {
  std::lock_guard<std::mutex> lock(RegistryLock());
  return Registry().count(UpperCase(name)) != 0;
}

bool LoadBitmapResourceImage(const std::string& name, QImage& out) {
  Drawer draw;
  {
    std::lock_guard<std::mutex> lock(RegistryLock());
    auto it = Registry().find(UpperCase(name));
    if (it == Registry().end()) return false;
    draw = it->second;
  }
  TBitmap bmp;
  draw(bmp);
  if (bmp.Empty()) return false;
  out = bmp.QtImage().copy();
  return true;
}
