#pragma once
// Printing. Pages are drawn in units of 0.1 mm with x growing to the right and
// y growing upwards: the top-left corner of the printable area is (0, 0) and
// the page runs to negative y. The same page canvas draws on the system's
// printer, into a PDF file, into a bitmap (a preview) or only measures.
#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/graphics.h"
#include "platform/ui/form.h"

class QPainter;
class QPrinter;

enum TPrinterOrientation { poPortrait, poLandscape };

// 0.1 mm units per inch.
constexpr int kPageUnitsPerInch = 254;

// A canvas in page units. Font heights are page units too (negative: the
// character height, as TFont::Height); pen widths are page units.
class TPageCanvas {
 public:
  // Measures only until bound to a device.
  TPageCanvas();
  ~TPageCanvas();
  TPageCanvas(const TPageCanvas&) = delete;
  TPageCanvas& operator=(const TPageCanvas&) = delete;

  TFont Font;
  TPen Pen;
  TBrush Brush;

  bool HasDevice() const { return painter_ != nullptr; }
  // Pixels per inch of the device (kPageUnitsPerInch while only measuring).
  int PixelsPerInch() const { return dpi_; }

  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;
  // One line with its top-left corner at (x, y); the brush fills behind it
  // unless clear.
  void TextOut(int x, int y, const std::string& text);
  // Text in r (Top above Bottom). Flags: DT_LEFT, DT_CENTER, DT_RIGHT, DT_TOP,
  // DT_VCENTER, DT_BOTTOM, DT_SINGLELINE, DT_WORDBREAK, DT_END_ELLIPSIS,
  // DT_CALCRECT (measures only: r.Right and r.Bottom take the extent). Returns
  // the height of the text.
  int DrawText(const std::string& text, TRect& r, unsigned flags);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Fills with the brush.
  void FillRect(const TRect& r);
  // A frame with the pen, nothing filled.
  void FrameRect(const TRect& r);
  // Drawing stays inside r until RemoveClip.
  void SetClipRect(const TRect& r);
  void RemoveClip();
  // The bitmap stretched over r (Top above Bottom).
  void StretchDraw(const TRect& r, const TBitmap& bmp);

  // A screen canvas drawing on this page, for the screen's painters: one of
  // its pixels is `unitsPerPixel` page units, its (0, 0) lies at page point
  // `origin` and its y grows downwards. Without a device it only measures.
  // Pair with EndScreenCanvas before drawing on the page again.
  void BeginScreenCanvas(TCanvas& cv, TPoint origin, double unitsPerPixel);
  void EndScreenCanvas(TCanvas& cv);

  // Draws on a screen or bitmap canvas, page (0, 0) at its point origin.
  void BindTo(TCanvas& canvas, TPoint origin);

  // Platform internal: draws through p, whose device has dpi pixels per inch,
  // with page (0, 0) at the device point origin.
  void Bind(QPainter* p, int dpi, TPoint origin);
  void Unbind();

 private:
  QPainter* painter_ = nullptr;
  int dpi_ = kPageUnitsPerInch;
  TPoint pen_;
  bool clipped_ = false;
};

// The printer the program prints on; it prints into a PDF file while
// OutputFileName is set.
class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  std::string OutputFileName;
  std::string Title;
  TPrinterOrientation Orientation() const;
  void SetOrientation(TPrinterOrientation o);
  // The printable area in device pixels, and the device's pixels per inch.
  int PageWidth() const;
  int PageHeight() const;
  int PixelsPerInch() const;
  // The printable area in 0.1 mm (positive width and height).
  TSize PageSize() const;

  // A document of pages: BeginDoc, NewPage for every further page, EndDoc.
  // Abort drops the document. False with the system's message on failure.
  bool BeginDoc(std::string& error);
  void NewPage();
  bool EndDoc(std::string& error);
  void Abort();
  bool Printing() const { return printing_; }
  // The current page's canvas while printing.
  TPageCanvas& Canvas() { return canvas_; }

  // How the driver turns a landscape page, 90 or 270 degrees. Pages here are
  // laid out turned already, as a driver turning by 270 does.
  int LandscapeRotation() const { return 270; }

  // The system's print dialog for this printer; false when cancelled.
  bool Execute();

 private:
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  TPageCanvas canvas_;
  bool printing_ = false;
};

// The program's printer.
TPrinter& Printer();

// Draws page Page (from 1) of a document on the canvas.
using TDrawPageEvent = std::function<void(TPageCanvas& Canvas, int Page)>;

// Draws a page of PageSize (0.1 mm) into a bitmap of `dpi` pixels per inch,
// white behind it.
void DrawPageBitmap(TBitmap& Bitmap, TSize PageSize, int dpi, int Page, const TDrawPageEvent& Draw);

// A window that shows a document page by page: the buttons and the keys Page
// Up, Page Down, Home and End turn the pages; Escape closes it.
class TPrintPreviewForm : public TForm {
 public:
  TPrintPreviewForm(TSize PageSize, int PageCount, TDrawPageEvent Draw);
  ~TPrintPreviewForm() override;
  int Page() const { return page_; }
  void SetPage(int Page);
  int PageCount() const { return count_; }
  // The shown page as drawn.
  const TBitmap& PagePicture() const { return picture_; }

 private:
  class TPageView;
  void Render();
  TSize size_;
  int count_;
  int page_ = 1;
  TDrawPageEvent draw_;
  TBitmap picture_;
  TPageView* view_ = nullptr;
  class TButton *prev_ = nullptr, *next_ = nullptr;
  class TLabel* label_ = nullptr;
};
