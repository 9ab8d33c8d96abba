// The page control's own painting: the strip, the page frame and the tabs.
#include <algorithm>

#include "controls/buttons/ex_page_control.h"

namespace {
// Stripe count for the page band and for tab gradients.
constexpr int kGradientSteps = 16;
// Close button size in pixels, placed by CloseButtonRect.
constexpr int kCloseW = 12, kCloseH = 11;

// Leaves the brush solid and at col; the frame calls below set their own brush colour first.
void Fill(TCanvas& c, const TRect& r, TColor col) {
  c.Brush.Color = col;
  c.Brush.Style = bsSolid;
  c.FillRect(r);
}

// Pixels of a row or a column, both ends included.
void Row(TCanvas& c, int x0, int x1, int y, TColor col) {
  // min and max let the ends come in either order, and the + 1 takes in the last pixel.
  Fill(c, Rect(std::min(x0, x1), y, std::max(x0, x1) + 1, y + 1), col);
}
void Column(TCanvas& c, int x, int y0, int y1, TColor col) {
  Fill(c, Rect(x, std::min(y0, y1), x + 1, std::max(y0, y1) + 1), col);
}

// Tab geometry in the strip's own terms: d runs across the strip from the
// control's edge towards the page, a along the strip. The rules are those of
// tabs on the left; the other sides are that picture turned to their side.
struct Side {
  TTabPosition pos;
  int W, H;
  // d = 0 is the control's outer edge on every side: with W = 200, tabs on the right map (0, a) to
  // x = 199, and tabs at the bottom map d to y = H - 1 - d.
  TPoint At(int d, int a) const {
    switch (pos) {
      case tpRight:
        return Point(W - 1 - d, a);
      case tpTop:
        return Point(a, d);
      case tpBottom:
        return Point(a, H - 1 - d);
      case tpLeft:
        break;
    }
    return Point(d, a);
  }
  // The pixels from (d0, a0) to (d1, a1), both included, on the screen.
  TRect Box(int d0, int a0, int d1, int a1) const {
    // On the right and at the bottom the mapping mirrors, so the corners are sorted before the
    // rectangle is built.
    TPoint p = At(d0, a0), q = At(d1, a1);
    return Rect(std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X) + 1, std::max(p.Y, q.Y) + 1);
  }
  void Line(TCanvas& c, int d0, int a0, int d1, int a1, TColor col) const {
    Fill(c, Box(d0, a0, d1, a1), col);
  }
  // A one-pixel frame around the pixels from (d0, a0) to (d1, a1).
  void Frame(TCanvas& c, int d0, int a0, int d1, int a1, TColor col) const {
    c.Brush.Color = col;
    c.FrameRect(Box(d0, a0, d1, a1));
  }
  // A tab rectangle in strip terms: d0 its outer edge, d1 just past its page
  // side, a0 its start and a1 just past its end.
  struct Local {
    int d0, d1, a0, a1;
  };
  // Mirrored sides swap the rectangle's edges: with tabs on the right, W = 200 and a tab from x =
  // 180 to 200 gives d0 = 0 and d1 = 20, as a left tab touching the edge would.
  Local Of(const TRect& r) const {
    switch (pos) {
      case tpRight:
        return {W - r.Right, W - r.Left, r.Top, r.Bottom};
      case tpTop:
        return {r.Top, r.Bottom, r.Left, r.Right};
      case tpBottom:
        return {H - r.Bottom, H - r.Top, r.Left, r.Right};
      case tpLeft:
        break;
    }
    return {r.Left, r.Right, r.Top, r.Bottom};
  }
  // The strip's page edge E in strip terms.
  int D(int E) const { return pos == tpRight ? W - E : pos == tpBottom ? H - E : E; }
  // Extent along the strip: the height for side tabs, the width for top and bottom ones.
  int Length() const { return pos == tpLeft || pos == tpRight ? H : W; }
};
}  // namespace

TRect TExPageControl::CloseButtonRect(int tabIndex) const {
  const TRect r = TabRect(tabIndex);
  const TExTabSheet* page = TabPage(tabIndex);
  // Only the active tab's button is offset by FLowerActive: rightwards on the left side, leftwards
  // on the right side, downwards at the top and bottom.
  const int lower = page && page == FActivePage ? FLowerActive : 0;
  const int lm = FTabMargin.LeftMargin(), tm = FTabMargin.TopMargin();
  int x = 0, y = 0;
  switch (TabPosition()) {
    case tpLeft: {
      // Captions on the left run upwards from the tab's bottom, so the button sits 13 pixels above
      // that end, which lies FTabOverlap further down when an active tab picture is set.
      const int bottom = r.Bottom + (FTabBackGroundActive.Empty() ? 0 : FTabOverlap);
      x = r.Left + lm + 2 + lower;
      y = bottom - tm - 13;
      break;
    }
    case tpRight:
      x = r.Left + lm + 4 - lower;
      y = r.Top + tm + 2;
      break;
    case tpTop:
    case tpBottom:
      x = r.Left + lm + 2;
      y = r.Top + tm + 2 + lower;
      break;
  }
  // For top tabs with zero margins and r.Left = 10, the button spans x 12..23 and starts two
  // pixels under r.Top plus any lowering.
  return Bounds(x, y, kCloseW, kCloseH);
}

void TExPageControl::DrawCloseButton(TCanvas& c, const TRect& r, TCloseState state) {
  // A close glyph, when set, replaces the drawn button; the clip keeps it inside r and
  // Save/Restore drop that clip again.
  if (!FCloseGlyph.Empty()) {
    c.Save();
    c.IntersectClipRect(r);
    c.DrawTransparent(r.Left, r.Top, FCloseGlyph, FCloseGlyph.EffectiveTransparentColor());
    c.Restore();
    return;
  }
  // Each state changes one part: pressed the box, normal the frame, hot the cross; otherwise
  // clWhite and clBlack are used there.
  const TColor box = state == csPressed ? 0xC0C0C0 : clWhite;
  const TColor frame = state == csNormal ? 0x808080 : clBlack;
  const TColor cross = state == csHot ? 0x808080 : clBlack;
  Fill(c, r, box);
  c.Brush.Color = frame;
  c.FrameRect(r);
  c.Pen.Color = cross;
  c.Pen.Style = psSolid;
  c.Pen.Width = 1;
  // The two diagonals of the cross: in a 12 x 11 button at (0, 0) they run from (3, 3) to (9, 9)
  // and from (8, 3) to (2, 9).
  c.MoveTo(r.Left + 3, r.Top + 3);
  c.LineTo(r.Right - 3, r.Bottom - 2);
  c.MoveTo(r.Right - 4, r.Top + 3);
  c.LineTo(r.Left + 2, r.Bottom - 2);
}

void TExPageControl::Paint() {
  const int w = Width(), h = Height();
  // A zero-sized control paints nothing and makes no bitmap.
  if (w <= 0 || h <= 0) return;
  // Painted off screen and copied in one step.
  TBitmap bmp(w, h);
  // Order matters: the plain tabs first, the own tab painting over them unless FTabBorder3D is
  // set, then OnDrawTab per tab, and the scroll arrows last so they stay on top.
  PaintPlainTabs(bmp.Canvas());
  if (!FTabBorder3D) PaintAllTabs(bmp.Canvas());
  // The loop ends at once when no OnDrawTab is set; each call is told whether the tab's page is
  // the active one.
  for (int i = 0; i < TabCount() && OnDrawTab; ++i) OnDrawTab(this, i, TabRect(i), TabPage(i) == FActivePage);
  PaintScrollArrows(bmp.Canvas());
  Canvas().Draw(0, 0, bmp);
}

void TExPageControl::PaintAllTabs(TCanvas& c) {
  const int W = Width(), H = Height();
  const TTabPosition pos = TabPosition();
  const bool vertical = pos == tpLeft || pos == tpRight;
  const TColor ctl = Color();
  const Side side{pos, W, H};
  const int n = TabCount();

  // The strip's page edge E and its far end F.
  int E = pos == tpBottom ? H - 2 : pos == tpRight ? W - 2 : 2, F = 0;
  // E starts two pixels in from the control's edge on the tab side and stays there with no tabs;
  // the first tab then seeds it and the loop keeps the tab edge nearest the page, so with several
  // rows E is the row touching the page. F is the furthest tab end along the strip.
  for (int i = 0; i < n; ++i) {
    const TRect r = TabRect(i);
    if (i == 0) E = pos == tpLeft ? r.Right : pos == tpRight ? r.Left : pos == tpTop ? r.Bottom : r.Top;
    switch (pos) {
      case tpLeft:
        E = std::max(E, r.Right);
        break;
      case tpRight:
        E = std::min(E, r.Left);
        break;
      case tpTop:
        E = std::max(E, r.Bottom);
        break;
      case tpBottom:
        E = std::min(E, r.Top);
        break;
    }
    F = std::max(F, vertical ? r.Bottom : r.Right);
  }

  // 1. The tabs' surroundings in the parent's colour.
  c.Font = EffectiveFont();
  // Each tab is widened by two pixels on every side except its page side.
  for (int i = 0; i < n; ++i) {
    TRect r = TabRect(i);
    if (pos != tpRight) r.Left -= 2;
    if (pos != tpLeft) r.Right += 2;
    if (pos != tpBottom) r.Top -= 2;
    if (pos != tpTop) r.Bottom += 2;
    Fill(c, r, ParentColor());
  }

  // 2. Single-line top and bottom tabs: the end of the strip and the page edge after the last tab.
  if (!MultiLine() && !vertical) {
    // Only the strip's last 35 pixels get the control colour; the edge row starts at F when tabs
    // reach into them. At the top it lies on row E, at the bottom on E - 1, both outside the strip
    // filled next, so it survives that fill.
    Fill(c, pos == tpTop ? Rect(W - 35, 0, W, E) : Rect(W - 35, E, W, H), ctl);
    Row(c, std::max(F, W - 35), W - 1, pos == tpTop ? E : E - 1, pos == tpTop ? clWhite : cl3DDkShadow);
  }

  // 3. The strip behind the tabs.
  switch (pos) {
    case tpLeft:
      Fill(c, Rect(0, 0, E, H), FTabBackGroundColor);
      break;
    case tpRight:
      Fill(c, Rect(E, 0, W, H), FTabBackGroundColor);
      break;
    case tpTop:
      Fill(c, Rect(0, 0, W, E), FTabBackGroundColor);
      break;
    case tpBottom:
      Fill(c, Rect(0, E, W, H), FTabBackGroundColor);
      break;
  }

  // 4. A band along the page's edges in the page's colour.
  bool band = false;
  // The band is painted only when the active page's colour differs from the control's or it has a
  // gradient; it is three pixels wide except along the tabs, where `near` makes it three or four.
  if (FActivePage && (FActivePage->Color() != ctl || FActivePage->ColorTo() != clNone)) {
    band = true;
    const int near = FTabSheet3D ? 3 : 4;
    std::vector<TRect> bands;
    TRect topBand;
    switch (pos) {
      case tpLeft:
        topBand = Rect(E, 1, W - 1, 4);
        bands = {topBand, Rect(E, H - 4, W - 1, H - 1), Rect(W - 4, 1, W - 1, H - 1),
                 Rect(E + 4 - near, 1, E + 4, H - 1)};
        break;
      case tpRight:
        topBand = Rect(1, 1, E, 4);
        bands = {topBand, Rect(1, H - 5, E, H - 2), Rect(1, 1, 4, H - 2),
                 Rect(E - 4, 1, E - 4 + near, H - 2)};
        break;
      case tpTop:
        topBand = Rect(1, E + 4 - near, W - 1, E + 4);
        bands = {topBand, Rect(1, E, 4, H - 1), Rect(W - 4, E, W - 1, H - 1), Rect(1, H - 4, W - 1, H - 1)};
        break;
      case tpBottom:
        topBand = Rect(1, 1, W - 1, 4);
        bands = {topBand, Rect(1, 1, 4, E), Rect(W - 4, 1, W - 1, E), Rect(1, E - 4, W - 1, E - 4 + near)};
        break;
    }
    TRegion rgn;
    // The bands are joined into one clip region, so filling the whole client area paints only
    // them.
    for (const TRect& b : bands) rgn.Combine(TRegion::FromRect(b), rcOr);
    c.SetClipRegion(rgn);
    // The gradient runs down the full client height, so each band pixel takes the colour of its
    // height; topBand is then painted over in the plain first colour.
    if (FActivePage->ColorTo() != clNone) {
      FillGradientRect(c, ClientRect(), FActivePage->Color(), FActivePage->ColorTo(), kGradientSteps,
                       gdVertical);
      Fill(c, topBand, FActivePage->Color());
    } else {
      Fill(c, ClientRect(), FActivePage->Color());
    }
    // Without this the later steps would stay clipped to the bands.
    c.RemoveClip();
  }

  // Tells PaintTab whether step 7 ran, which lets inactive classic frames reach one pixel further
  // onto the page edge.
  bool splitDrawn = false;
  if (!FTabSheet3D) {
    // 5. The page frame.
    const TColor border = FTabSheetBorderColor;
    switch (pos) {
      case tpLeft:
        c.Brush.Color = border;
        // The page frame in the border colour, then its last row and column in the control colour.
        c.FrameRect(Rect(E, 0, W - 1, H - 1));
        Row(c, E, W - 2, H - 1, ctl);
        Column(c, W - 1, 0, H - 1, ctl);
        break;
      case tpTop:
        c.Brush.Color = border;
        c.FrameRect(Rect(0, E, W, H));
        // With a band these inner lines lie inside it and keep its colour.
        if (!band) {
          Row(c, 1, W - 2, H - 2, ctl);
          Column(c, W - 2, E + 1, H - 2, ctl);
        }
        break;
      case tpBottom:
        c.Brush.Color = border;
        c.FrameRect(Rect(0, 0, W, E));
        if (!band) {
          Row(c, 1, W - 2, E - 2, ctl);
          Column(c, W - 2, 1, E - 2, ctl);
        }
        break;
      case tpRight:
        // Tabs on the right get the frame as separate lines: outer and inner columns and the top
        // row in the border colour, the bottom row in the control colour.
        Column(c, 0, 0, H - 2, border);
        Column(c, E - 1, 0, H - 2, border);
        Row(c, 0, E - 1, 0, border);
        Row(c, 0, E - 1, H - 1, ctl);
        if (!band) Column(c, E - 2, 1, H - 3, ctl);
        break;
    }
    // 6. Round edges: the two corners away from the tabs are cut.
    if (FRoundEdges) {
      // (cx, cy) is the corner pixel and (dx, dy) points into the page: the corner and three
      // pixels along each edge are cleared to the control colour, then four border pixels draw the
      // diagonal; for cut(0, H - 1, 1, -1) they are (3, H - 2), (2, H - 2), (1, H - 3) and (1, H -
      // 4).
      auto cut = [&](int cx, int cy, int dx, int dy) {
        Fill(c, Rect(cx, cy, cx + 1, cy + 1), ctl);
        for (int k = 1; k <= 3; ++k) {
          c.SetPixel(cx, cy + k * dy, ColorToRGB(ctl));
          c.SetPixel(cx + k * dx, cy, ColorToRGB(ctl));
        }
        const TColor b = ColorToRGB(border);
        c.SetPixel(cx + 3 * dx, cy + dy, b);
        c.SetPixel(cx + 2 * dx, cy + dy, b);
        c.SetPixel(cx + dx, cy + 2 * dy, b);
        c.SetPixel(cx + dx, cy + 3 * dy, b);
      };
      switch (pos) {
        case tpLeft:
          cut(W - 2, 0, -1, 1);
          cut(W - 2, H - 2, -1, -1);
          break;
        case tpRight:
          cut(0, 0, 1, 1);
          cut(0, H - 2, 1, -1);
          break;
        case tpTop:
          cut(0, H - 1, 1, -1);
          cut(W - 1, H - 1, -1, -1);
          break;
        case tpBottom:
          cut(0, 0, 1, 1);
          cut(W - 1, 0, -1, 1);
          break;
      }
    }
    // 7. The page edge along the tabs again, so that the active tab opens into its page.
    if (!FTabSplitLine && PageCount() > 0) {
      splitDrawn = true;
      TColor col = ctl;
      // With a band the line takes the page colour; at the bottom with a gradient it takes
      // ColorTo, the end of step 4's vertical gradient nearest those tabs.
      if (band && FActivePage)
        col = pos == tpBottom && FActivePage->ColorTo() != clNone ? FActivePage->ColorTo()
                                                                  : FActivePage->Color();
      // The line runs from pixel 2 to FTabOverlap - 1 past the furthest tab end.
      const int end = F + FTabOverlap - 1;
      switch (pos) {
        case tpLeft:
          // Classic tabs on the left with a tab picture take the line two pixels further.
          Column(c, E, 2, FTabStyle == tsClassic && !FTabBackGround.Empty() ? end + 2 : end, col);
          break;
        case tpTop:
          Row(c, 2, end, E, col);
          break;
        case tpBottom:
          Row(c, 2, end, E - 1, col);
          break;
        case tpRight:
          Column(c, E - 1, 3, end, col);
          break;
      }
    }
  }

  // 8. The tabs, from the last page to the first; a separate active picture comes last.
  const int activeTab = FActivePage ? FActivePage->TabIndex() : -1;
  // Painting from the last tab back makes earlier tabs cover later ones where they overlap; an
  // active tab with its own picture is held back and painted last, over all others.
  const bool activePicture = !FTabBackGroundActive.Empty();
  for (int i = n - 1; i >= 0; --i) {
    if (i == activeTab && activePicture) continue;
    // withBackGround is true for every tab once a tab picture is set; the held-back active tab
    // always takes it, since its own picture is non-empty.
    PaintTab(c, i, E, F, splitDrawn, !FTabBackGround.Empty());
  }
  if (activeTab >= 0 && activePicture) PaintTab(c, activeTab, E, F, splitDrawn, true);

  // 13. The hover outline.
  if (FTabHoverBorder != clNone && FHoverTab >= 0 && FHoverTab < PageCount() &&
      FPages[size_t(FHoverTab)] != FActivePage && FPages[size_t(FHoverTab)]->TabIndex() >= 0) {
    // The outline is drawn only for an inactive hovered page that has a tab; the index is checked
    // against PageCount before FPages is read.
    const Side::Local t = side.Of(TabRect(FPages[size_t(FHoverTab)]->TabIndex()));
    // A tab ending within five pixels of the strip's end has its end line pulled back one pixel.
    const int last = t.a1 > side.Length() - 5 ? t.a1 - 1 : t.a1;
    // Three sides are drawn and the page side (d1) is left open: the start line, the outer edge
    // one pixel out, and the end line.
    side.Line(c, t.d0, t.a0, t.d1 - 1, t.a0, FTabHoverBorder);
    side.Line(c, t.d0 - 1, t.a0, t.d0 - 1, last, FTabHoverBorder);
    side.Line(c, t.d0 - 1, last, t.d1 - 1, last, FTabHoverBorder);
  }
}

void TExPageControl::PaintTab(TCanvas& c, int tabIndex, int E, int F, bool splitDrawn, bool withBackGround) {
  TExTabSheet* page = TabPage(tabIndex);
  // A tab index without a page paints nothing.
  if (!page) return;
  const int W = Width(), H = Height();
  const TTabPosition pos = TabPosition();
  const bool vertical = pos == tpLeft || pos == tpRight;
  const Side side{pos, W, H};
  const TRect r = TabRect(tabIndex);
  const Side::Local t = side.Of(r);
  const bool active = page == FActivePage;
  const bool activePicture = active && !FTabBackGroundActive.Empty();
  const int dE = side.D(E);

  // Colours by state.
  TColor from = page->TabColor(), to = page->TabColorTo();
  TGradientDirection dir = page->TabGradientDirection();
  // An active colour overrides the page's own tab colours; hover colours apply only to inactive
  // hovered tabs and bring their own gradient direction.
  if (active && FActiveColor != clNone) {
    from = FActiveColor;
    to = FActiveColorTo;
  } else if (!active && page->PageIndex() == FHoverTab &&
             (FTabHoverColor != clNone || FTabHoverColorTo != clNone)) {
    from = FTabHoverColor;
    to = FTabHoverColorTo;
    dir = page->HoverGradientDirection();
  }

  // The painted rectangle: the tab widened by one pixel on its outer side.
  const TRect painted = side.Box(t.d0 - 1, t.a0, t.d1 - 1, t.a1 - 1);
  // painted, for a left tab from (2, 10) to (30, 60), is Rect(1, 10, 30, 60): one pixel further
  // out, unchanged towards the page; it is also the area handed to PaintTabContent.
  if (withBackGround) {
    const TBitmap& pic = activePicture ? FTabBackGroundActive : FTabBackGround;
    const int shift = activePicture && FLowerActive >= 1 ? 1 : 0;
    // The picture is stretched 3 + FTabOverlap pixels past the tab's length (two more
    // horizontally) so it also covers the overlap; an active picture moves one pixel when
    // FLowerActive is at least 1.
    if (vertical) DrawBitmapSlicedVert(c, r.Left + shift, r.Top, r.Height() + 3 + FTabOverlap, pic);
    else DrawBitmapSlicedHorz(c, r.Left, r.Top + shift, r.Width() + 3 + FTabOverlap + 2, pic);
  } else {
    // The gradient leaves out the last column, and the last row too when it runs vertically (the
    // comparison counts as 0 or 1); a solid fill covers all of painted and uses the page colour
    // when `from` is clNone.
    if (to != clNone)
      FillGradientRect(
          c, Rect(painted.Left, painted.Top, painted.Right - 1, painted.Bottom - (dir == gdVertical)), from,
          to, kGradientSteps, dir);
    else Fill(c, painted, from == clNone ? page->Color() : from);
    const TColor line = FTabBorderColor;
    if (active) {
      // Open towards the page.
      side.Line(c, t.d0, t.a0, FTabStyle == tsClassic ? t.d1 - 1 : t.d1, t.a0, line);
      // The active tab gets start, outer and end lines but none on its page side; in classic style
      // the start line stops one pixel before the page edge.
      side.Line(c, t.d0 - 1, t.a0, t.d0 - 1, t.a1 - 1, line);
      side.Line(c, t.d0 - 1, t.a1, t.d1 - 1, t.a1, line);
    } else if (FTabStyle == tsClassic) {
      // Inactive classic tabs get a full frame, one pixel longer towards the page when step 7 ran
      // and the tab touches the page edge, and one longer along the strip unless the tab ends
      // within five pixels of its end.
      const int s = splitDrawn && t.d1 == dE ? 1 : 0;
      const int e = t.a1 <= side.Length() - 5 ? 1 : 0;
      side.Frame(c, t.d0 - 1, t.a0, t.d1 - 1 + s, t.a1 - 1 + e, line);
    } else {
      // Other styles give inactive tabs only the page-side line and a two-pixel separator near the
      // tab's end in FActiveColor.
      side.Line(c, t.d1, t.a0, t.d1, t.a1 - 1, line);
      // The separator: left out before the active tab, except at the strip's far end.
      const TExTabSheet* next = FindNextPage(page, true, true);
      // A tab ending within three pixels of F is the last one, so it keeps its separator even
      // before the active tab.
      const bool atFarEnd = F - t.a1 <= 3;
      if (atFarEnd || next != FActivePage) {
        side.Line(c, t.d0 + 1, t.a1 - 2, t.d1 - 3, t.a1 - 2, FActiveColor);
        side.Line(c, t.d0 + 1, t.a1 - 3, t.d1 - 3, t.a1 - 3, FActiveColor);
      }
    }
  }
  PaintTabContent(c, tabIndex, painted, activePicture);
}

void TExPageControl::PaintTabContent(TCanvas& c, int tabIndex, const TRect& painted, bool withActivePicture) {
  TExTabSheet* page = TabPage(tabIndex);
  const TTabPosition pos = TabPosition();
  const TRect r = TabRect(tabIndex);
  const bool active = page == FActivePage;
  const bool picture = !FTabBackGround.Empty();
  const bool classic = FTabStyle == tsClassic;
  const int lower = active ? FLowerActive : 0;

  // 9. The caption's origin.
  int x = 0, y = 0;
  // Captions on the left run upwards from near the tab's bottom and on the right downwards from
  // near its top, so a close button pushes them 17 pixels along; at the top and bottom it moves x
  // to 18.
  switch (pos) {
    case tpLeft:
      x = r.Left + 1 + lower;
      y = page->ShowClose() ? r.Bottom - 17 : r.Bottom - 4;
      if (picture) x -= 2, y -= 3;
      break;
    case tpRight:
      x = r.Right - 1 - lower;
      y = page->ShowClose() ? r.Top + 17 : r.Top + 4;
      if (picture) x -= TabHeight() / 3, y -= 3;
      break;
    case tpTop:
      x = page->ShowClose() ? r.Left + 18 : r.Left + 4;
      y = r.Top + 1 + lower;
      break;
    case tpBottom:
      x = page->ShowClose() ? r.Left + 18 : r.Left + 4;
      // Bottom tabs: the active one is lowered by 1 + FLowerActive, inactive classic ones by 2,
      // and a tab picture adds 3 for all.
      y = active ? r.Top + 1 + FLowerActive : r.Top;
      if (!active && classic) y += 2;
      if (picture) y += 3;
      break;
  }
  x += FTabMargin.LeftMargin();
  // On the left y runs against the reading direction, so the top margin is subtracted; an active
  // tab picture lengthens the tab, hence the shift by FTabOverlap + 3.
  if (pos == tpLeft) {
    y -= FTabMargin.TopMargin();
    if (!FTabBackGroundActive.Empty()) y += FTabOverlap + 3;
  } else {
    y += FTabMargin.TopMargin();
  }

  // 10. Close button and image.
  if (page->ShowClose()) {
    TCloseState state = csNormal;
    // Only the active tab's button shows pressed or hot, and pressed wins over hover.
    if (active && FClosePressed) state = csPressed;
    else if (active && FHoverClosedButton) state = csHot;
    DrawCloseButton(c, CloseButtonRect(tabIndex), state);
  }
  int image = page->ImageIndex();
  // The owner may choose the tab's image itself.
  if (OnGetImageIndex) OnGetImageIndex(this, tabIndex, image);
  // A negative index or no image list draws no image; otherwise the image goes before the caption
  // in its reading direction and the origin moves past it.
  if (FImages && image >= 0) {
    switch (pos) {
      case tpLeft:
        FImages->Draw(c, x, y - 14, image);
        y -= FImages->Height();
        break;
      case tpRight:
        FImages->Draw(c, x - 14, y, image);
        y += FImages->Height();
        break;
      case tpTop:
      case tpBottom:
        FImages->Draw(c, x - 2, y, image);
        x += FImages->Width();
        break;
    }
  }

  // 11. The caption.
  c.Brush.Style = bsClear;
  // Side captions are turned opposite ways on the left and right and take the page's text colour;
  // inactive top tabs take it too, while active top tabs and all bottom tabs use FActiveFont as it
  // is.
  if (pos == tpLeft || pos == tpRight) {
    c.Font = active ? FActiveFont : EffectiveFont();
    c.Font.SetColor(page->TextColor());
    c.Font.SetOrientation(pos == tpLeft ? 900 : -900);
  } else if (pos == tpTop && !active) {
    c.Font = EffectiveFont();
    c.Font.SetColor(page->TextColor());
  } else {
    c.Font = FActiveFont;
  }
  // A disabled tab overrides every colour chosen above.
  if (!page->TabEnable()) c.Font.SetColor(0x808080);
  // A caption longer than its tab ends in an ellipsis (its own trailing
  // blanks are room, not text).
  std::string caption = page->Caption();
  // An all-blank caption leaves find_last_not_of at npos, and npos + 1 wraps to 0, so everything
  // is erased.
  caption.erase(caption.find_last_not_of(' ') + 1);
  // Room runs from the origin to two pixels short of the tab's far end along the text: for a top
  // tab with r.Right = 100 and x = 40 it is 58.
  const int room = pos == tpLeft ? y - r.Top - 2 : pos == tpRight ? r.Bottom - y - 2 : r.Right - x - 2;
  // A caption that fits is drawn untrimmed, trailing blanks included.
  caption = c.TextWidth(caption) > room ? c.EllipsisText(caption, room) : page->Caption();
  if (pos == tpLeft || pos == tpRight) {
    c.TextOut(x, y, caption);
  } else {
    TRect tr = Rect(x, y, r.Right, r.Bottom);
    // DT_NOPREFIX draws ampersands as they are instead of as mnemonic marks; DT_NOCLIP lets the
    // text run past tr.
    c.DrawText(caption, tr, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  }
  // Brush style and font go back so later drawing is neither transparent nor turned.
  c.Brush.Style = bsSolid;
  c.Font = EffectiveFont();

  // 12. The focus frame.
  if (active && FShowFocus && Focused()) {
    // The focus frame sits 5 pixels in horizontally and 3 vertically; with an active picture the
    // overlap is taken off its length.
    TRect f = Rect(painted.Left + 5, painted.Top + 3, painted.Right - 5, painted.Bottom - 3);
    if (withActivePicture) {
      if (pos == tpLeft || pos == tpRight) f.Bottom -= FTabOverlap;
      else f.Right -= FTabOverlap;
    }
    c.Brush.Color = clWhite;
    c.Font.SetColor(clBlack);
    c.DrawFocusRect(f);
  }
}
