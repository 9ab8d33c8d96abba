/*
 * Sizes, places and paints a hint whose text is either the grid's encoded wide text, drawn as one
 * line in the hint font, or its HTML cell markup, drawn by the HTML renderer with the grid's
 * images. Measure is the shared step for CalcHintRect and ActivateHint, and it records in
 * FWideCaption which form the hint had. Paint reads that record, so it draws whichever form the
 * last measure saw. ActivateHintData takes the grid's image list and picture container before
 * showing, so the renderer can resolve pictures named in the markup.
 */
#include "controls/grid/looks/html_hint_window.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_render.h"
#include "platform/core/text.h"
#include "platform/ui/screen.h"

THTMLHintWindow::THTMLHintWindow() = default;

// One name is shared by every hint window and lives in a function-local static created on first
// use. Empty means wide hints keep the window's own font.
std::string& THTMLHintWindow::HintFontName() {
  static std::string name;
  return name;
}

TSize THTMLHintWindow::Measure(int MaxWidth, const std::string& AHint, int& Margin) {
  TCanvas measure;
  measure.Font.Assign(EffectiveFont());
  // Wide text is decoded and measured as one plain line; anything else goes through the HTML
  // renderer in measure-only mode.
  if (ClassifyCellText(AHint, true) == ctkWide) {
    if (!HintFontName().empty()) measure.Font.SetName(HintFontName());
    FWideCaption = DecodeWideText(AHint);
    // Only ActivateHint adds this margin to the width; CalcHintRect drops it. The HTML path gets
    // the wider margin.
    Margin = 8;
    return measure.TextExtent(Utf16ToUtf8(FWideCaption));
  }
  // Clearing here is what makes Paint take the HTML path for this hint.
  FWideCaption.clear();
  THTMLDrawIn in;
  in.Rect = Rect(0, 0, MaxWidth, 4096);
  in.Images = FImages;
  in.PictureContainer = FPictureContainer;
  in.NoPainting = true;
  THTMLDrawOut out;
  DrawHTMLText(measure, AHint, in, out);
  Margin = 16;
  return TSize{out.Width, out.Height};
}

TRect THTMLHintWindow::CalcHintRect(int MaxWidth, const std::string& AHint, void*) {
  int margin = 0;
  const TSize s = Measure(MaxWidth, AHint, margin);
  return Rect(0, 0, s.cx, s.cy);
}

void THTMLHintWindow::ActivateHint(TRect R, const std::string& AHint) {
  SetCaption(AHint);
  int margin = 0;
  // The text is measured against a fixed 1008-pixel width, and the window gets its size plus the
  // margin across and 4 pixels down. Example: markup measuring 200 by 30 gives a 216 by 34 window.
  const TSize s = Measure(1008, AHint, margin);
  FTextWidth = s.cx;
  FTextHeight = s.cy;
  R = Rect(R.Left, R.Top, R.Left + FTextWidth + margin, R.Top + FTextHeight + 4);
  // Held 2 pixels inside the monitor nearest to its corner.
  const TRect m = plat::MonitorRectNear(Point(R.Left, R.Top));
  // Only the right and bottom edges are checked. Example: a right edge at 1930 on a monitor ending
  // at 1920 moves the window 12 pixels left, to 1918.
  if (R.Right > m.Right) OffsetRect(R, m.Right - 2 - R.Right, 0);
  if (R.Bottom > m.Bottom) OffsetRect(R, 0, m.Bottom - 2 - R.Bottom);
  SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  SetVisible(true);
  Repaint();
}

void THTMLHintWindow::ActivateHintData(TRect R, const std::string& AHint, void* AData) {
  // A null AData keeps the images of the previous hint.
  if (auto* grid = static_cast<TExStringGrid*>(AData)) {
    FImages = grid->GridImages;
    FPictureContainer = grid->PictureContainer;
  }
  ActivateHint(R, AHint);
}

void THTMLHintWindow::Paint() {
  TCanvas& c = Canvas();
  const TRect cr = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = Color();
  c.FillRect(cr);
  c.Pen.Color = cl3DLight;
  c.MoveTo(cr.Left, cr.Bottom - 2);
  c.LineTo(cr.Left, cr.Top);
  c.LineTo(cr.Right - 1, cr.Top);
  c.Pen.Color = cl3DDkShadow;
  c.MoveTo(cr.Left, cr.Bottom - 1);
  c.LineTo(cr.Right - 1, cr.Bottom - 1);
  c.LineTo(cr.Right - 1, cr.Top - 1);
  // The measured height is centred vertically, and the box sits 4 pixels in from each side.
  const int top = cr.Top + (cr.Bottom - cr.Top - FTextHeight) / 2;
  TRect tr = Rect(cr.Left + 4, top, cr.Right - 4, top + FTextHeight + 8);
  c.Font.Assign(EffectiveFont());
  c.Brush.Style = bsClear;
  if (!FWideCaption.empty()) {
    if (!HintFontName().empty()) c.Font.SetName(HintFontName());
    c.DrawText(Utf16ToUtf8(FWideCaption), tr, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  THTMLDrawIn in;
  in.Rect = tr;
  in.Images = FImages;
  in.PictureContainer = FPictureContainer;
  in.LinkColor = clBlue;
  THTMLDrawOut out;
  DrawHTMLText(c, Caption(), in, out);
}
