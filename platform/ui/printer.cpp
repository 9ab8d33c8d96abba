/*
 * Draws pages in page units and wraps the printer and a print-preview form around that drawing.
 * TPageCanvas wraps a QPainter: Bind saves the painter's state and scales it so that one unit is
 * 1/kPageUnitsPerInch inch. Page y grows upward, so every drawing call negates y. TPrinter owns a
 * QPrinter and, between BeginDoc and EndDoc, a QPainter that its canvas is bound to, rebound on
 * each NewPage. DrawPageBitmap runs a draw callback on a canvas bound to a white image, and
 * TPrintPreviewForm uses it to show one page at a time at 60 dpi.
 */
#include "platform/ui/printer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>

#include "platform/gfx/qt_bridge.h"
#include "platform/gfx/text_fit_qt.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/stdctrls.h"

namespace {

// The explicit length keeps embedded NUL bytes.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The print font: outlines without screen hinting, so that measures scale
// with the height and agree between measuring and every device.
QFont PageFont(const TFont& font) {
  QFont f(font.QtFont());
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

Qt::PenStyle QtPenStyle(TPenStyle s) {
  switch (s) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    // Any style not listed, including solid, draws as a solid line.
    default: return Qt::SolidLine;
  }
}

// A page rectangle (Top above Bottom) in the painter's y-down coordinates.
QRectF Logical(const TRect& r) {
  // With Top above Bottom, the height is Top − Bottom. For example, Left 10, Top −20, Right 110,
  // Bottom −70 gives QRectF(10, 20, 100, 50).
  return QRectF(r.Left, -r.Top, r.Right - r.Left, r.Top - r.Bottom);
}

int QtAlign(unsigned flags) {
  // Centre wins over right.
  int a = (flags & DT_CENTER) ? Qt::AlignHCenter : (flags & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  // Vertical alignment applies only to single-line text; multi-line text always starts at the top.
  // For example, DT_CENTER|DT_SINGLELINE|DT_VCENTER gives AlignHCenter|AlignVCenter.
  if (flags & DT_SINGLELINE) a |= (flags & DT_VCENTER) ? Qt::AlignVCenter : (flags & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  else a |= Qt::AlignTop;
  if (flags & DT_WORDBREAK) a |= Qt::TextWordWrap;
  if (flags & DT_EXPANDTABS) a |= Qt::TextExpandTabs;
  return a;
}

}  // namespace

// ---- TPageCanvas ----------------------------------------------------------------

TPageCanvas::TPageCanvas() = default;
// Unbinding restores any painter state this canvas saved.
TPageCanvas::~TPageCanvas() { Unbind(); }

void TPageCanvas::Bind(QPainter* p, int dpi, TPoint origin) {
  // A previous binding's saves are undone first. A dpi of 0 or below falls back to page units,
  // which gives a scale of 1.
  Unbind();
  painter_ = p;
  dpi_ = dpi > 0 ? dpi : kPageUnitsPerInch;
  painter_->save();
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  // The translation comes before the scale, so origin is in device pixels. The scale is dpi /
  // kPageUnitsPerInch, so a dpi twice that constant draws each unit as 2 pixels.
  painter_->translate(origin.X, origin.Y);
  const double s = double(dpi_) / kPageUnitsPerInch;
  painter_->scale(s, s);
}

void TPageCanvas::Unbind() {
  // The clip's save was made inside the bind's save, so it must be popped first for the restore
  // below to return the state from before Bind.
  RemoveClip();
  if (painter_) painter_->restore();
  painter_ = nullptr;
  dpi_ = kPageUnitsPerInch;
}

// Measures with font metrics alone, so it works without a painter; TextHeight ignores the text it
// is given.
int TPageCanvas::TextWidth(const std::string& text) const {
  return int(std::lround(QFontMetricsF(PageFont(Font)).horizontalAdvance(Q(text))));
}

int TPageCanvas::TextHeight(const std::string&) const {
  return int(std::lround(QFontMetricsF(PageFont(Font)).height()));
}

void TPageCanvas::TextOut(int x, int y, const std::string& text) {
  if (!painter_) return;
  const QFont f = PageFont(Font);
  const QFontMetricsF fm(f);
  // The background box starts at the text's top (−y) and is as tall as the font. The baseline
  // below is placed one ascent lower, so y is the top of the text.
  if (Brush.Style != bsClear)
    painter_->fillRect(QRectF(x, -y, fm.horizontalAdvance(Q(text)), fm.height()), ToQColor(Brush.Color));
  painter_->setFont(f);
  painter_->setPen(ToQColor(Font.Color()));
  painter_->drawText(QPointF(x, -y + fm.ascent()), Q(text));
}

int TPageCanvas::DrawText(const std::string& text, TRect& r, unsigned flags) {
  const QFont f = PageFont(Font);
  const QFontMetricsF fm(f);
  QString s = Q(text);
  const QRectF box = Logical(r);
  // DT_CALCRECT only measures: r gets its Right and Bottom set and nothing is drawn. Horizontal
  // alignment is dropped because the measuring box starts at 0, and the width is unlimited unless
  // words wrap. For example, Top −100 with a measured height of 40 gives Bottom −140.
  if (flags & DT_CALCRECT) {
    const double w = (flags & DT_WORDBREAK) ? box.width() : 1e6;
    const QRectF b = fm.boundingRect(QRectF(0, 0, w, 1e6), QtAlign(flags & ~unsigned(DT_CENTER | DT_RIGHT)), s);
    r.Right = r.Left + int(std::ceil(b.width()));
    r.Bottom = r.Top - int(std::ceil(b.height()));
    return int(std::ceil(b.height()));
  }
  // The ellipsis applies only to single-line text.
  if ((flags & DT_END_ELLIPSIS) && (flags & DT_SINGLELINE))
    s = ElideRight(fm, s, box.width(), QStringLiteral("\u2026"));
  const QRectF b = fm.boundingRect(box, QtAlign(flags), s);
  if (painter_) {
    painter_->save();
    // The clip sits inside this save and restore, so it does not outlast the call.
    if (!(flags & DT_NOCLIP)) painter_->setClipRect(box, Qt::IntersectClip);
    painter_->setFont(f);
    painter_->setPen(ToQColor(Font.Color()));
    painter_->drawText(box, QtAlign(flags), s);
    painter_->restore();
  }
  // The measured height is returned even without a painter.
  return int(std::ceil(b.height()));
}

void TPageCanvas::MoveTo(int x, int y) { pen_ = Point(x, y); }

void TPageCanvas::LineTo(int x, int y) {
  if (painter_ && Pen.Style != psClear) {
    // Width is in page units, since the painter is scaled, and is at least 1.
    QPen pen(ToQColor(Pen.Color), std::max(1, Pen.Width), QtPenStyle(Pen.Style), Qt::FlatCap);
    painter_->setPen(pen);
    painter_->drawLine(QPointF(pen_.X, -pen_.Y), QPointF(x, -y));
  }
  // The pen position moves even when nothing is drawn.
  pen_ = Point(x, y);
}

void TPageCanvas::FillRect(const TRect& r) {
  if (painter_ && Brush.Style != bsClear) painter_->fillRect(Logical(r), ToQColor(Brush.Color));
}

void TPageCanvas::FrameRect(const TRect& r) {
  MoveTo(r.Left, r.Top);
  LineTo(r.Right, r.Top);
  LineTo(r.Right, r.Bottom);
  LineTo(r.Left, r.Bottom);
  LineTo(r.Left, r.Top);
}

void TPageCanvas::SetClipRect(const TRect& r) {
  if (!painter_) return;
  // The first clip saves the state. Later clips restore it and save again, so a new clip replaces
  // the previous SetClipRect while still intersecting any clip set outside it.
  if (!clipped_) painter_->save();
  else painter_->restore(), painter_->save();
  clipped_ = true;
  painter_->setClipRect(Logical(r), Qt::IntersectClip);
}

void TPageCanvas::RemoveClip() {
  if (painter_ && clipped_) painter_->restore();
  clipped_ = false;
}

void TPageCanvas::StretchDraw(const TRect& r, const TBitmap& bmp) {
  if (painter_ && !bmp.Empty()) painter_->drawImage(Logical(r), bmp.QtImage());
}

// Origin is in page units, with y negated like every page point. Each screen pixel then covers
// unitsPerPixel units. Calls must pair with EndScreenCanvas, which pops this save.
void TPageCanvas::BeginScreenCanvas(TCanvas& cv, TPoint origin, double unitsPerPixel) {
  if (!painter_) return;
  painter_->save();
  painter_->translate(origin.X, -origin.Y);
  painter_->scale(unitsPerPixel, unitsPerPixel);
  // The screen painters clip at whole pixels: start on a whole device pixel.
  const QPointF at = painter_->transform().map(QPointF(0, 0));
  // Appending the translation shifts in device space by the rounding remainder. For example, a
  // start at (12.4, 30.7) is moved by (−0.4, +0.3) onto (12, 31).
  painter_->setTransform(painter_->transform() *
                         QTransform::fromTranslate(std::round(at.x()) - at.x(), std::round(at.y()) - at.y()));
  // The 1<<20 size (1048576) is passed to the screen canvas as its width and height.
  cv.Bind(painter_, nullptr, 1 << 20, 1 << 20);
}

void TPageCanvas::EndScreenCanvas(TCanvas& cv) {
  // Does nothing unless cv is bound to this canvas's painter.
  if (!painter_ || cv.Painter() != painter_) return;
  cv.Unbind();
  painter_->restore();
}

void TPageCanvas::BindTo(TCanvas& canvas, TPoint origin) {
  // Does nothing when the canvas has no painter.
  if (canvas.Painter()) Bind(canvas.Painter(), kPixelsPerInch, origin);
}

// ---- TPrinter -------------------------------------------------------------------

TPrinter::TPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
// An unfinished job is aborted rather than finished.
TPrinter::~TPrinter() { Abort(); }

TPrinterOrientation TPrinter::Orientation() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation o) {
  printer_->setPageOrientation(o == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int TPrinter::PageWidth() const { return int(printer_->pageRect(QPrinter::DevicePixel).width()); }
int TPrinter::PageHeight() const { return int(printer_->pageRect(QPrinter::DevicePixel).height()); }
int TPrinter::PixelsPerInch() const { return printer_->resolution(); }

TSize TPrinter::PageSize() const {
  // k converts device pixels to page units, so the page size in units does not depend on the
  // printer's resolution.
  const double k = double(kPageUnitsPerInch) / PixelsPerInch();
  return TSize{int(std::lround(PageWidth() * k)), int(std::lround(PageHeight() * k))};
}

bool TPrinter::BeginDoc(std::string& error) {
  // A job still running is aborted first.
  Abort();
  // An empty file name prints to the native printer; any other name writes a PDF file.
  if (OutputFileName.empty()) {
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setOutputFileName(QString());
  } else {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(Q(OutputFileName));
  }
  printer_->setDocName(Q(Title));
  painter_ = std::make_unique<QPainter>();
  // On failure, no painter is kept and printing_ stays false, so NewPage and EndDoc do nothing.
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    error = OutputFileName.empty() ? "The printer cannot be opened" : "Cannot create " + OutputFileName;
    return false;
  }
  printing_ = true;
  canvas_.Bind(painter_.get(), PixelsPerInch(), TPoint{0, 0});
  return true;
}

void TPrinter::NewPage() {
  if (!printing_) return;
  // The canvas is unbound before the page break so its saved painter state is popped, then bound
  // again fresh for the new page.
  canvas_.Unbind();
  printer_->newPage();
  canvas_.Bind(painter_.get(), PixelsPerInch(), TPoint{0, 0});
}

bool TPrinter::EndDoc(std::string& error) {
  // Ending when no job is running succeeds.
  if (!printing_) return true;
  canvas_.Unbind();
  const bool ok = painter_->end();
  painter_.reset();
  printing_ = false;
  if (!ok) error = "The document could not be finished";
  return ok;
}

void TPrinter::Abort() {
  if (!printing_) return;
  canvas_.Unbind();
  printer_->abort();
  painter_->end();
  painter_.reset();
  printing_ = false;
}

bool TPrinter::Execute() {
  QPrintDialog dialog(printer_.get());
  return dialog.exec() == QDialog::Accepted;
}

TPrinter& Printer() {
  // Built on first use and shared by every caller.
  static TPrinter printer;
  return printer;
}

// ---- preview --------------------------------------------------------------------

void DrawPageBitmap(TBitmap& Bitmap, TSize PageSize, int dpi, int Page, const TDrawPageEvent& Draw) {
  // The page's size in units becomes pixels at dpi, at least 1×1.
  const int w = std::max(1, int(std::lround(double(PageSize.cx) * dpi / kPageUnitsPerInch)));
  const int h = std::max(1, int(std::lround(double(PageSize.cy) * dpi / kPageUnitsPerInch)));
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    TPageCanvas canvas;
    canvas.Bind(&p, dpi, TPoint{0, 0});
    if (Draw) Draw(canvas, Page);
    canvas.Unbind();
  }
  Bitmap.SetQtImage(img);
}

class TPrintPreviewForm::TPageView : public TCustomControl {
 public:
  // A tab stop lets the view take the keyboard focus for the page keys.
  TPageView(TPrintPreviewForm* form) : TCustomControl(form), form_(form) { SetTabStop(true); }
  void Paint() override {
    Canvas().Brush.Color = clGray;
    Canvas().FillRect(ClientRect());
    const TBitmap& b = form_->picture_;
    // The page is centred, or pinned to the top-left when it is larger than the view.
    Canvas().Draw(std::max(0, (Width() - b.Width()) / 2), std::max(0, (Height() - b.Height()) / 2), b);
  }
  void KeyDown(uint16_t& key, TShiftState shift) override {
    switch (key) {
      case VK_NEXT: form_->SetPage(form_->Page() + 1); break;
      case VK_PRIOR: form_->SetPage(form_->Page() - 1); break;
      case VK_HOME: form_->SetPage(1); break;
      case VK_END: form_->SetPage(form_->PageCount()); break;
      default: TCustomControl::KeyDown(key, shift); return;
    }
    // Setting key to 0 marks the key as handled. SetPage clamps, so Next on the last page does
    // nothing.
    key = 0;
  }
  bool DialogKey(uint16_t key, TShiftState) override {
    if (key != VK_ESCAPE) return false;
    form_->Close();
    return true;
  }
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    // Taking the focus on a click makes the page keys work afterwards.
    SetFocus();
    TCustomControl::MouseDown(b, s, x, y);
  }

 private:
  TPrintPreviewForm* form_;
};

namespace {
// Preview pages are drawn at 60 dpi, under a button bar 32 pixels high.
constexpr int kPreviewDpi = 60, kBar = 32;
}

TPrintPreviewForm::TPrintPreviewForm(TSize PageSize, int PageCount, TDrawPageEvent Draw)
    : size_(PageSize), count_(std::max(1, PageCount)), draw_(std::move(Draw)) {
  SetCaption("Print preview");
  // A page 8.5 inches wide becomes 510 preview pixels. The client gets a 20-pixel margin, at least
  // 320 pixels of width, and the bar's height.
  const int pw = int(std::lround(double(size_.cx) * kPreviewDpi / kPageUnitsPerInch));
  const int ph = int(std::lround(double(size_.cy) * kPreviewDpi / kPageUnitsPerInch));
  SetClientWidth(std::max(320, pw + 20));
  SetClientHeight(ph + 20 + kBar);
  prev_ = new TButton(this);
  prev_->SetCaption("< Previous");
  prev_->SetBounds(8, 4, 90, 24);
  prev_->OnClick = [this](TObject*) { SetPage(page_ - 1); };
  next_ = new TButton(this);
  next_->SetCaption("Next >");
  next_->SetBounds(104, 4, 90, 24);
  next_->OnClick = [this](TObject*) { SetPage(page_ + 1); };
  label_ = new TLabel(this);
  label_->SetBounds(204, 8, 120, 20);
  view_ = new TPageView(this);
  view_->SetBounds(0, kBar, ClientWidth(), ClientHeight() - kBar);
  SetActiveControl(view_);
  Render();
}

TPrintPreviewForm::~TPrintPreviewForm() = default;

void TPrintPreviewForm::SetPage(int Page) {
  // Out-of-range pages are clamped; asking for the current page does not re-render.
  Page = std::clamp(Page, 1, count_);
  if (Page == page_) return;
  page_ = Page;
  Render();
}

void TPrintPreviewForm::Render() {
  // The whole page is redrawn through the callback on every page change, and the buttons are
  // enabled only where a move is possible.
  DrawPageBitmap(picture_, size_, kPreviewDpi, page_, draw_);
  label_->SetCaption("Page " + std::to_string(page_) + " of " + std::to_string(count_));
  prev_->SetEnabled(page_ > 1);
  next_->SetEnabled(page_ < count_);
  view_->Invalidate();
}
