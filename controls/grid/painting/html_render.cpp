/*
 * Draws, measures and hit-tests a small HTML-like markup on a canvas. Run first rewrites
 * whole-text entities, "<#" and line endings. It then produces the output one line at a time. A
 * measuring pass of Line works on a copy of the inline state, takes from the input what fits one
 * line and returns that line's markup. Unless only measuring is asked for, a drawing pass replays
 * that markup on another copy at the place the alignment gives. Line cuts the text at spaces and
 * tags and hands each tag to Tag, which picks a helper by the tag's first one or two letters.
 * Sizes, plain text, hits and the focus link go to THTMLDrawOut.
 */
#include "controls/grid/painting/html_render.h"

#include <algorithm>
#include <cmath>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/html_picture.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/text.h"
#include "platform/gfx/themes.h"
#include "platform/ui/file_icons.h"

namespace {

// The inline state the tags change; each pass of a line works on a copy.
struct TInline {
  // The font in effect where the next line starts; Line writes the canvas font back here when it
  // finishes.
  TFont Font;
  TColor Brush = clNone;  // clNone: clear brush
  // True only inside an <A> whose HREF is not empty; hit tests and the focus link depend on it.
  bool Anchor = false;
  std::string Href, Title;
  // Anchors opened so far. The n-th anchor is compared with In.HoverAnchor, and the focused one is
  // number In.FocusAnchor + 1.
  int AnchorCount = 0;
  // The brush and text colours to restore at </A> after hover styling.
  TColor HoverSavedBrush = clNone, HoverSavedText = clNone;
  int ImageCount = 0;
  // How deep the <UL> nesting is; each level moves a bullet 12 pixels in.
  int ListLevel = 0;
  int Align = 0;  // left 0, right 1, centre 2
  int Indent = 0;
  bool Hidden = false, Shadow = false, Sub = false, Sup = false, Error = false, ParaBg = false;
  // ParaSaved is the brush to restore at </P>. PageColor is the brush to restore at </FONT>, and
  // <BODY BGCOLOR> also sets it.
  TColor ParaSaved = clNone, PageColor = clNone;
  TColor HiSavedBrush = clNone, HiSavedText = clNone;
  bool Rotated = false;
  // The font orientation before the first <R>, restored at </R>.
  int SavedOrientation = 0;
};

// Values of one line the passes share: the measuring pass finds them, the
// drawing pass starts from them.
struct TLineValues {
  // Height is that of the line's tallest piece. SubDrop and SupRaise are a quarter of the tallest
  // subscript or superscript piece. PicOffset raises the text next to a picture with top or middle
  // alignment.
  int Width = 0, Height = 0, SubDrop = 0, SupRaise = 0, PicOffset = 0;
};

// Only s is upper-cased, so prefix must already be upper case to match.
bool StartsNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && UpperCase(s.substr(0, prefix.size())) == prefix;
}

// Upper-cases ASCII letters only; other bytes pass through unchanged.
char Up(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

class TRenderer {
 public:
  TRenderer(TCanvas& c, const THTMLDrawIn& in, THTMLDrawOut& out) : cv(c), In(in), Out(out) {}
  bool Run(std::string text);

 private:
  std::string Line(bool drawing, std::string& s, TRect box, TLineValues& lv, TInline& st);
  void Tag(bool closing, std::string& s);
  void Anchor(const std::string& s);
  void AnchorEnd();
  // The point is on the active anchor's text.
  void AnchorHit();
  void Font(const std::string& s);
  void Paragraph(const std::string& s);
  void PageBackground(const std::string& s);
  void Picture(const std::string& s);
  void Control(const std::string& s);
  void ListItem();
  // A picture or control of w x h: on this line, or overflow to the next.
  void Place(int w, int h);
  // Where an item of width w goes: at the working left, right to left at the working right.
  int ItemLeft(int w) const { return rtl ? work.Right - w : work.Left; }
  // Where the next item starts in the line, for hit tests.
  int HitLeft(int w) const { return rtl ? work.Right - w : box.Left + lv->Width; }
  // Right to left only the drawing pass knows where the line's items are.
  bool TestsPoint() const { return !rtl || drawing; }
  THTMLPicture* FindPicture(const std::string& src);
  void DrawPiece(const std::string& piece, TRect r);
  void SetBrush(TColor c);
  // The inverse of SetBrush: a clear brush reads back as clNone.
  TColor BrushOrNone() const { return cv.Brush.Style == bsClear ? clNone : cv.Brush.Color; }
  // The height of one text line in the current canvas font.
  int GH() const { return cv.TextHeight("gh"); }
  TLineValues& vals() { return *lv; }

  TCanvas& cv;
  const THTMLDrawIn& In;
  THTMLDrawOut& Out;
  TFont startFont;
  TColor startBg = clNone;
  // DrawText flags that every text piece shares; Run sets them once per call.
  unsigned format = 0;
  bool rtl = false, themed = false;
  // The number of the picture last hit; in later passes of the same call, that picture shows its
  // ALT source instead of SRC.
  int imageLastHit = -1;
  // The hit box of the last control met; it is kept from call to call within the run.
  int ctrlW = 0, ctrlRowH = 0;
  // Right to left: where the drawing pass starts its line, at the line's right end.
  int lineRight = 0;
  // focusRect is built up across the anchor's start, any line ends and the anchor's end.
  // hoverStart records where the hovered anchor began, and its Top tells whether the anchor
  // started on an earlier line.
  TRect focusRect, hoverStart;
  bool hoverPending = false;

  // The pass in progress.
  bool drawing = false, painting = false, measuring = false;
  // These point at the copies Line was given for the pass in progress.
  TInline* st = nullptr;
  TLineValues* lv = nullptr;
  TRect box, work;
  // Per-line flags that Line resets each time it starts.
  bool lineBreak = false, overflow = false, listItemMet = false, anchorHit = false, controlHit = false;
};

void TRenderer::SetBrush(TColor c) {
  if (c == clNone) {
    cv.Brush.Style = bsClear;
  } else {
    cv.Brush.Style = bsSolid;
    cv.Brush.Color = c;
  }
}

void TRenderer::DrawPiece(const std::string& piece, TRect r) { cv.DrawText(piece, r, format); }

// A source without a colon is a name looked up in the picture container. One that contains "://"
// goes to the URL cache. Any other source with a colon finds nothing.
THTMLPicture* TRenderer::FindPicture(const std::string& src) {
  if (src.find(':') == std::string::npos)
    return In.PictureContainer ? In.PictureContainer->FindPicture(src) : nullptr;
  if (src.find("://") == std::string::npos || !In.PictureCache) return nullptr;
  if (!In.PictureCache->FindPicture(src)) {
    // Network addresses are fetched in the background; the cache's owner
    // repaints when the picture is in.
    In.PictureCache->AddPicture()->LoadFromURL(src);
  }
  return In.PictureCache->FindPicture(src);
}

bool TRenderer::Run(std::string s) {
  const TPen keepPen = cv.Pen;
  const TBrush keepBrush = cv.Brush;
  startFont = cv.Font;
  // The starting background, used to hide blinking text and to clear behind animated pictures.
  startBg = cv.Brush.Style == bsClear ? clNone : cv.Brush.Color;
  // Pieces are drawn over whatever lies beneath until a tag sets a brush.
  cv.Brush.Style = bsClear;

  Out.ControlRect = TRect{};
  Out.ControlType.clear();
  Out.ControlValue.clear();
  Out.PlainText.clear();
  Out.FocusLink.clear();
  Out.AnchorHint.clear();
  // With NoPainting, a ControlID the caller set is kept, so Control can find that control by ID
  // instead of by point.
  if (!In.NoPainting) Out.ControlID.clear();
  Out.Width = Out.Height = Out.AnchorCount = 0;
  // Stays -1 unless an anchor under the point is closed.
  Out.MouseAnchor = -1;

  themed = ThemesEnabled();
  format = DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS;
  // Read from the reading order alone, as the controls read their own:
  // a right-to-left grid reads so on any desktop.
  rtl = In.ReadingOrder != 0;
  if (rtl) format |= DT_RTLREADING;
  // A reading order of 1 also right-aligns; Run then turns the default left alignment into right.
  if (In.ReadingOrder == 1) format |= DT_RIGHT;
  if (!In.WordWrap) format |= DT_END_ELLIPSIS;

  // Whole-text entities, "<#" unwrapped, carriage returns as line breaks.
  if (s.find('&') != std::string::npos) {
    bool again = true;
    while (again) {
      again = false;
      static const char* const kWhole[][2] = {{"&amp;", "&&"},   {"&quot;", "\""}, {"&sect;", "§"},
                                              {"&permil;", "‰"}, {"&reg;", "®"},   {"&copy;", "©"},
                                              {"&para;", "¶"},   {"&trade;", "™"}, {"&euro;", "€"}};
      for (const auto& e : kWhole) {
        std::string_view from = e[0];
        for (size_t p = 0;;) {
          std::string up = UpperCase(s);
          p = up.find(UpperCase(from), p);
          if (p == std::string::npos) break;
          s.replace(p, from.size(), e[1]);
          p += std::string_view(e[1]).size();
          again = true;
        }
      }
    }
  }
  // Removes the '<' and the next '>', so "a<#B>c" becomes "a#Bc" and shows as text rather than a
  // tag.
  for (size_t p = s.find("<#"); p != std::string::npos; p = s.find("<#", p)) {
    const size_t gt = s.find('>', p);
    if (gt != std::string::npos) s.erase(gt, 1);
    s.erase(p, 1);
  }
  {
    // "a\r\nb" becomes "a<BR>b": each carriage return turns into a break and line feeds are
    // dropped.
    std::string t;
    for (char c : s) {
      if (c == '\r') t += "<BR>";
      else if (c != '\n') t += c;
    }
    s = t;
  }

  // The inline state carried from one line to the next.
  TInline cur;
  cur.Font = cv.Font;
  cur.Brush = clNone;
  TRect lineRect = In.Rect;
  lineRect.Left += 1;
  bool result = false;
  while (!s.empty()) {
    cur.Sub = cur.Sup = false;
    TLineValues vals;
    cv.Font = cur.Font;
    const int H = GH();
    vals.Height = H;
    // The measuring pass takes its text from s and works on a copy, so the drawing pass can start
    // again from the line's opening state.
    TInline m = cur;
    const size_t before = s.size();
    std::string markup = Line(false, s, lineRect, vals, m);
    // A line that takes nothing would repeat for ever.
    if (s.size() == before) s.clear();

    TRect lb = lineRect;
    // Right alignment turns the default left alignment into right.
    const int align = (format & DT_RIGHT) && m.Align == 0 ? 1 : m.Align;
    if (align == 1) {
      if (lb.Right - vals.Width > lb.Left) lb.Left = lb.Right - vals.Width;
    } else if (align == 2) {
      if (lb.Right - lb.Left - vals.Width > 0) lb.Left += (lb.Right - lb.Left - vals.Width) / 2;
    }
    // The paragraph indent is added after alignment, so it shifts right-aligned and centred lines
    // as well.
    lb.Left += m.Indent;
    lb.Bottom = lb.Top + vals.Height + vals.SubDrop + vals.SupRaise;
    // Right to left the pieces run leftwards from the right end of the line.
    lineRight = std::min(lb.Right, lb.Left + vals.Width);

    if (!In.MeasureOnly) {
      // The drawing pass's final state becomes cur. This keeps changes that happen only while
      // painting, such as Error, ParaBg and the hover colours.
      TInline d = cur;
      TLineValues dv = vals;
      Line(true, markup, lb, dv, d);
      cur = d;
      const int gh = GH();
      // The result is true for a control or picture hit. For an anchor hit, the point must also
      // lie in the band GH high that ends PicOffset above the line's bottom.
      if (controlHit ||
          (anchorHit && In.HitY > lb.Bottom - dv.PicOffset - gh && In.HitY < lb.Bottom - dv.PicOffset))
        result = true;
    } else {
      // When only measuring, the measured state carries over, but the anchor fields keep the
      // values they had before the line.
      const bool a = cur.Anchor;
      const std::string href = cur.Href, title = cur.Title;
      cur = m;
      cur.Anchor = a;
      cur.Href = href;
      cur.Title = title;
    }
    const int grow = vals.Height + vals.SubDrop + vals.SupRaise;
    lineRect.Top += grow;
    Out.Height += grow;
    // When drawing, lines stop once the next one would start past the bottom of the rectangle.
    // When only measuring, the whole text is measured.
    if (!In.MeasureOnly && lineRect.Top + H > In.Rect.Bottom) s.clear();
  }
  cv.Font = startFont;
  // Empty text still reports the height of one text line.
  if (Out.Height == 0) Out.Height = GH();
  Out.AnchorCount = cur.AnchorCount;
  // Of the pen, only its colour and width are put back; the brush is restored whole.
  cv.Pen.Color = keepPen.Color;
  cv.Pen.Width = keepPen.Width;
  cv.Brush = keepBrush;
  return result;
}

// In the measuring pass s is the remaining text, and the consumed part is erased from it. In the
// drawing pass s is a copy of the markup that pass returned. Either way the result is the markup
// of the part that stays on this line.
std::string TRenderer::Line(bool drawingPass, std::string& s, TRect b, TLineValues& vals, TInline& state) {
  drawing = drawingPass;
  // With NoPainting the drawing pass also measures and draws nothing, which serves hit tests only.
  painting = drawingPass && !In.NoPainting;
  measuring = !drawingPass || In.NoPainting;
  st = &state;
  lv = &vals;
  cv.Font = state.Font;
  SetBrush(state.Brush);

  std::string markup, lineText;
  vals.Width = 0;
  int trailW = 0;
  lineBreak = overflow = listItemMet = anchorHit = controlHit = false;
  // vals comes from the measuring pass, so the room subscripts need is kept below the drawn text.
  b.Bottom -= vals.SubDrop;
  box = b;
  work = box;
  // Right to left, the drawing pass starts at the line's right end, which Run placed in lineRight.
  if (rtl && drawingPass) {
    work.Right = lineRight;
    if (state.Anchor && state.AnchorCount == In.FocusAnchor + 1) focusRect.Right = work.Right;
  }
  // A paragraph background carried over from the previous line fills this line's band as well.
  if (painting && state.ParaBg) {
    cv.Pen.Color = cv.Brush.Color;
    cv.FillRect(TRect{In.Rect.Left, box.Top, In.Rect.Right, box.Top + vals.Height});
  }

  while (!s.empty() && !lineBreak && !overflow) {
    // A piece runs up to the next '<'. With word wrap it ends after the first space if that comes
    // sooner, so "ab cd<B>" gives "ab ".
    const size_t lt = s.find('<');
    size_t len = lt == std::string::npos ? s.size() : lt;
    if (In.WordWrap) {
      const size_t sp = s.find(' ');
      if (sp != std::string::npos && (lt == std::string::npos || sp < lt)) len = sp + 1;
    }
    const std::string piece = s.substr(0, len);
    std::string text = piece;
    HTMLReplaceAll(text, "&nbsp;", " ");
    HTMLReplaceAll(text, "&lt;", "<");
    HTMLReplaceAll(text, "&gt;", ">");

    bool skip = false;
    if (!piece.empty()) {
      const int ph = cv.TextHeight(text);
      if (state.Sub) vals.SubDrop = std::max(vals.SubDrop, ph / 4);
      if (state.Sup) vals.SupRaise = std::max(vals.SupRaise, ph / 4);
      vals.Height = std::max(vals.Height, ph);
      // Hidden text counts toward the line height and the plain text but takes no width and is
      // never drawn.
      if (state.Hidden) {
        if (!drawingPass) Out.PlainText += text;
        s.erase(0, piece.size());
        skip = true;
      }
    }
    if (!skip) {
      int pieceW = 0;
      // The width comes from DT_CALCRECT. In this pass the left-to-right anchor test uses running
      // widths: with box.Left 10 and HitX 35 (hx 25), a piece spanning 20 to 30 is hit.
      if (measuring) {
        TRect r = box;
        cv.DrawText(text, r, format | DT_CALCRECT);
        pieceW = r.Width();
        const int before = vals.Width;
        vals.Width += pieceW;
        const int hx = In.HitX - box.Left;
        // Right to left only the drawing pass knows where the line starts.
        if (!rtl && state.Anchor && hx >= before && vals.Width >= hx) AnchorHit();
      }
      if (drawingPass) {
        // A superscript lifts the piece's bottom by SupRaise, a subscript lowers it by SubDrop,
        // and PicOffset raises the text beside a picture.
        if (state.Sup) work.Bottom -= vals.SupRaise;
        if (state.Sub) work.Bottom += vals.SubDrop;
        work.Bottom -= vals.PicOffset;
        TRect m = work;
        cv.DrawText(text, m, format | DT_CALCRECT);
        if (!measuring) pieceW = m.Width();
        // Right to left the piece ends at the working right.
        TRect r = work;
        if (rtl) r.Left = std::max(work.Left, work.Right - m.Width());
        if (painting) {
          // The shadow is drawn first, offset by ShadowOffset in both directions and in
          // ShadowColor, so the text is drawn over it.
          if (state.Shadow) {
            const TColor keep = cv.Font.Color();
            cv.Font.SetColor(In.ShadowColor);
            TRect sr = r;
            OffsetRect(sr, In.ShadowOffset, In.ShadowOffset);
            DrawPiece(text, sr);
            cv.Font.SetColor(keep);
          }
          DrawPiece(text, r);
        }
        if (rtl && state.Anchor && !piece.empty() && In.HitX >= r.Left && In.HitX <= r.Left + m.Width())
          AnchorHit();
        if (state.Anchor && state.AnchorCount == In.FocusAnchor + 1) Out.FocusLink = state.Href;
        // The wavy line steps 2 pixels at a time, alternating between one pixel below and one
        // above box.Bottom. x0 is made even, and x0 mod 4 decides which level it starts on.
        if (painting && state.Error) {
          const int x0 = (r.Left / 2) * 2, bb = box.Bottom;
          cv.Pen.Color = clRed;
          cv.Pen.Width = 1;
          int y = x0 % 4 == 0 ? bb + 1 : bb - 1;
          cv.MoveTo(x0, y);
          for (int x = x0 + 2; x <= r.Left + m.Width(); x += 2) {
            y = y == bb + 1 ? bb - 1 : bb + 1;
            cv.LineTo(x, y);
          }
        }
        if (!rtl) {
          work.Left += m.Width();
          work.Right = box.Right;
        } else {
          work.Right = r.Left;
        }
        work.Top = box.Top;
        work.Bottom = box.Bottom;
      }
      // Fit.
      bool fits = vals.Width < box.Width() || pieceW >= box.Width();
      if (!fits && !lineText.empty() && lineText.back() != ' ') fits = true;
      const bool onlyText = lineText.empty();
      lineText += text;
      if (fits || !In.WordWrap) {
        markup += piece;
        // Only what stays on this line; a piece carried to the next is added there.
        if (!drawingPass) Out.PlainText += text;
        s.erase(0, piece.size());
        // The else branch needs word wrap, so this is reached only with word wrap off. There, once
        // a piece overflows behind earlier text, the measuring pass drops the rest of the text.
        if (!drawingPass && !fits && !onlyText) s.clear();
        // A trailing space is taken off the line width at the end, but only for a piece whose text
        // needed no entity replacement.
        trailW = (!piece.empty() && piece.back() == ' ' && piece == text) ? cv.TextWidth(" ") : 0;
      } else {
        lineBreak = true;
        vals.Width -= pieceW;
      }
    }

    // A lone "<" or a two-character "<x" at the end of the text is dropped.
    if (!s.empty() && s[0] == '<' && s.size() <= 2) s.clear();
    // "</>" counts as an opening tag, because a closing tag needs at least one letter after the
    // slash.
    if (!lineBreak && s.size() >= 3 && s[0] == '<') {
      Tag(s[1] == '/' && s.size() > 3, s);
      const size_t gt = s.find('>');
      // If there is no '>', the rest of the text is dropped. On an overflow from Place or ListItem
      // the tag is not consumed, so the next line begins with it.
      if (gt == std::string::npos) {
        if (!overflow) s.clear();
      } else if (!overflow) {
        markup += s.substr(0, gt + 1);
        s.erase(0, gt + 1);
      }
    }
  }
  vals.Width -= trailW;
  Out.Width = std::max(Out.Width, vals.Width);
  // An anchor that is still open at the line's end draws the focus rectangle around its part on
  // this line, then starts the next part at the next line's left edge.
  if (painting && state.Anchor && state.AnchorCount == In.FocusAnchor + 1) {
    TRect f = rtl ? TRect{work.Right - 1, focusRect.Top, focusRect.Right + 1, work.Bottom}
                  : TRect{focusRect.Left - 1, focusRect.Top, work.Left + 1, work.Bottom};
    cv.DrawFocusRect(f);
    focusRect.Left = box.Left + 1;
    focusRect.Top = work.Bottom;
  }
  state.Font = cv.Font;
  state.Brush = BrushOrNone();
  return markup;
}

// c1 is the letter after '<' or '</', and c2 is the one after it, or '\0' when the tag is too
// short. So "<B>" gives B and '>', and "<BR>" gives B and R.
void TRenderer::Tag(bool closing, std::string& s) {
  const char c1 = Up(s[closing ? 2 : 1]);
  const char c2 = s.size() > size_t(closing ? 3 : 2) ? Up(s[closing ? 3 : 2]) : '\0';
  TFont& f = cv.Font;
  auto style = [&](TFontStyle bit, bool on) {
    f.SetStyle(on ? (f.Style() | bit) : (f.Style() & ~unsigned(bit)));
  };
  if (!closing) {
    switch (c1) {
      case 'A':
        Anchor(s);
        break;
      case 'B':
        // <B> is bold, <BR> breaks the line, <BL...> during the blink phase colours the text with
        // the starting background, and <BO...> is taken as the page background.
        if (c2 == '>') style(fsBold, true);
        else if (c2 == 'R') {
          lineBreak = true;
          if (!drawing) Out.PlainText += "\r";
        } else if (c2 == 'L') {
          if (!In.BlinkPhase) f.SetColor(startBg);
        } else if (c2 == 'O') {
          PageBackground(s);
        }
        break;
      case 'C':
        Control(s);
        break;
      case 'E':
        // The error underline exists only while painting, so it is switched on only then.
        if (painting) st->Error = true;
        break;
      case 'F':
        Font(s);
        break;
      case 'H':
        // <HI> swaps to the highlight colours until </H...>. <HR> breaks the line and, when
        // painting, draws a black rule under it.
        if (c2 == 'I' && painting) {
          st->HiSavedText = f.Color();
          st->HiSavedBrush = BrushOrNone();
          SetBrush(HTMLHighlightColor());
          f.SetColor(HTMLHighlightTextColor());
        } else if (c2 == 'R') {
          lineBreak = true;
          if (painting) {
            const TColor keep = cv.Pen.Color;
            cv.Pen.Color = clBlack;
            cv.MoveTo(box.Left, work.Bottom + 1);
            cv.LineTo(box.Right, work.Bottom + 1);
            cv.Pen.Color = keep;
          }
        }
        break;
      case 'I':
        if (c2 == '>') style(fsItalic, true);
        else if (c2 == 'N') {
          const size_t gt = s.find('>');
          const std::string t = s.substr(2, gt == std::string::npos ? std::string::npos : gt - 2);
          const size_t x = t.find_first_of("xX");
          if (x == std::string::npos) break;
          const std::string rest = x + 2 <= t.size() ? t.substr(x + 2) : std::string();
          const std::string v = HTMLAttribute(rest, rest, "");
          int pos = 0;
          if (!TryStrToInt(v, pos)) break;
          // Right to left the position counts from the line's right end, where reading starts.
          const bool fromRight = rtl && drawing;
          if (fromRight) work.Right = std::min(work.Right, lineRight - pos);
          if (vals().Width < pos) {
            vals().Width = pos;
            if (!fromRight) work.Left = In.Rect.Left + pos;
          }
        } else if (c2 == 'M') {
          Picture(s);
        }
        break;
      case 'L':
        // Any opening tag that begins with L is treated as a list item.
        ListItem();
        break;
      case 'P':
        Paragraph(s);
        break;
      // The angle is in degrees and the font orientation in tenths, so 90 becomes 900. Nested <R>
      // tags keep the orientation saved by the first one.
      case 'R': {
        const size_t gt = s.find('>');
        const std::string t = s.substr(2, gt == std::string::npos ? std::string::npos : gt - 2);
        const size_t a = t.find_first_of("aA");
        if (a == std::string::npos) break;
        const std::string rest = a + 2 <= t.size() ? t.substr(a + 2) : std::string();
        const int angle = HTMLLeadingInt(HTMLAttribute(rest, rest, ""));
        if (!st->Rotated) st->SavedOrientation = f.Orientation();
        st->Rotated = true;
        f.SetOrientation(angle * 10);
        break;
      }
      case 'S':
        if (c2 == '>') style(fsStrikeOut, true);
        else if (c2 == 'H') st->Shadow = true;
        else if (StartsNoCase(s, "<SUB>")) st->Sub = true;
        else if (StartsNoCase(s, "<SUP>")) st->Sup = true;
        break;
      // <U> underlines; any other tag beginning with U opens a list level and breaks the line.
      case 'U':
        if (c2 == '>') style(fsUnderline, true);
        else {
          ++st->ListLevel;
          lineBreak = true;
        }
        break;
      case 'Z':
        st->Hidden = true;
        break;
      default:
        break;
    }
    return;
  }
  switch (c1) {
    case 'A':
      AnchorEnd();
      break;
    case 'B':
      // Apart from </B>, any closing tag beginning with B puts back the starting font colour.
      if (c2 == '>') style(fsBold, false);
      else f.SetColor(startFont.Color());
      break;
    case 'E':
      if (painting) st->Error = false;
      break;
    case 'F':
      // Only the face and height go back to their starting values. The colour and page brush are
      // restored only when painting and the text is not selected.
      f.SetName(startFont.Name());
      f.SetHeight(startFont.Height());
      if (painting && !In.Selected) {
        f.SetColor(startFont.Color());
        SetBrush(st->PageColor);
      }
      break;
    case 'H':
      if (painting) {
        f.SetColor(st->HiSavedText);
        SetBrush(st->HiSavedBrush);
      }
      break;
    case 'I':
      style(fsItalic, false);
      break;
    // Any closing tag beginning with L ends the line.
    case 'L':
      lineBreak = true;
      break;
    case 'P':
      lineBreak = true;
      if (painting) {
        SetBrush(st->ParaSaved);
        st->ParaBg = false;
      }
      break;
    case 'R':
      if (st->Rotated) {
        f.SetOrientation(st->SavedOrientation);
        st->Rotated = false;
      }
      break;
    case 'S':
      // </SUB> and </SUP> both clear both flags; </SH...> ends the shadow, and every other closing
      // tag beginning with S ends strike-out.
      if (c2 == 'U') st->Sub = st->Sup = false;
      else if (c2 == 'H') st->Shadow = false;
      else style(fsStrikeOut, false);
      break;
    case 'U':
      // </UL> leaves a list level; </U>, or any closing U tag when no list is open, ends
      // underlining.
      if (c2 == '>' || st->ListLevel < 1) style(fsUnderline, false);
      else --st->ListLevel;
      break;
    case 'Z':
      st->Hidden = false;
      break;
    default:
      break;
  }
}

// The focus rectangle starts here when the previous count equals In.FocusAnchor, because this
// anchor then becomes number FocusAnchor + 1.
void TRenderer::Anchor(const std::string& s) {
  const size_t gt = s.find('>');
  const std::string t = s.substr(2, gt == std::string::npos ? std::string::npos : gt - 2);
  const std::string up = UpperCase(t);
  if (painting && st->AnchorCount == In.FocusAnchor) {
    focusRect.Left = work.Left;
    focusRect.Right = work.Right;
    focusRect.Top = work.Top;
  }
  const int num = ++st->AnchorCount;
  const bool hovered = num == In.HoverAnchor;
  // Without HoverStyle every anchor is underlined and coloured as hovered; with it, only the
  // anchor numbered In.HoverAnchor.
  if ((!In.HoverStyle || hovered) && painting) {
    cv.Font.SetStyle(cv.Font.Style() | fsUnderline);
    if (In.HoverColor != clNone) {
      st->HoverSavedBrush = BrushOrNone();
      SetBrush(In.HoverColor);
    }
    if (In.HoverTextColor != clNone) {
      st->HoverSavedText = cv.Font.Color();
      cv.Font.SetColor(In.HoverTextColor);
    }
  }
  if (!In.Selected && (In.HoverTextColor == clNone || !hovered || !In.HoverStyle))
    cv.Font.SetColor(In.LinkColor);
  st->Href = HTMLAttribute(up, t, "HREF");
  // An <A> without HREF opens no anchor, but it still counts toward the anchor numbers.
  st->Anchor = !st->Href.empty();
  const std::string title = HTMLAttribute(up, t, "TITLE");
  if (!title.empty()) st->Title = title;
  // Left to right, the hover area starts at the current line width; right to left, it starts at
  // the working right.
  hoverStart = rtl ? TRect{0, box.Top, work.Right, 0} : TRect{box.Left + vals().Width, box.Top, 0, 0};
}

void TRenderer::AnchorHit() {
  anchorHit = true;
  // A point at or above the line's top sets the anchor flag but reports no link or hint.
  if (In.HitY > box.Top) {
    Out.AnchorValue = st->Href;
    Out.AnchorHint = st->Title;
    hoverPending = true;
  }
}

void TRenderer::AnchorEnd() {
  const bool hovered = st->AnchorCount == In.HoverAnchor;
  if ((!In.HoverStyle || hovered) && painting) {
    cv.Font.SetStyle(cv.Font.Style() & ~unsigned(fsUnderline));
    if (In.HoverColor != clNone) SetBrush(st->HoverSavedBrush);
    if (In.HoverTextColor != clNone) cv.Font.SetColor(st->HoverSavedText);
  }
  if (!In.Selected) cv.Font.SetColor(startFont.Color());
  st->Anchor = false;
  if (hoverPending) {
    // The hover rectangle runs from where the anchor began to the current position. If the anchor
    // began on an earlier line, only its part on this line is reported.
    TRect r{hoverStart.Left, hoverStart.Top, box.Left + vals().Width, box.Bottom};
    if (rtl) r = TRect{work.Right, hoverStart.Top, hoverStart.Right, box.Bottom};
    if (hoverStart.Top != box.Top) {
      // The anchor began on an earlier line: its part on this one.
      if (rtl) r.Right = lineRight;
      else r.Left = box.Left;
      r.Top = box.Top;
    }
    Out.HoverRect = r;
    Out.MouseAnchor = st->AnchorCount;
    hoverPending = false;
  }
  if (st->AnchorCount == In.FocusAnchor + 1) {
    if (rtl) focusRect.Left = work.Right;
    else focusRect.Right = work.Left;
    focusRect.Bottom = work.Bottom - vals().PicOffset;
    focusRect.Top = focusRect.Bottom - GH();
    TRect f = focusRect;
    InflateRect(f, 1, 0);
    if (painting) cv.DrawFocusRect(f);
  }
}

// The tag text after "<FONT" is upper-cased before any attribute is read.
void TRenderer::Font(const std::string& s) {
  const size_t gt = s.find('>');
  if (gt == std::string::npos) return;
  const std::string t = gt > 5 ? UpperCase(s.substr(5, gt - 5)) : std::string();
  const std::string face = HTMLAttribute(t, t, "FACE");
  if (!face.empty()) cv.Font.SetName(face);
  if (!In.Selected) {
    // The leading space keeps BGCOLOR from matching as COLOR.
    const std::string color = HTMLAttribute(t, t, " COLOR");
    if (!color.empty())
      cv.Font.SetColor(color[0] == '#' ? HTMLHexToColor(color) : HTMLColorNameToColor(color));
  }
  if (painting && !In.Selected) {
    const size_t bg = t.find("BGCOLOR");
    if (bg != std::string::npos) {
      // The old brush is saved so that </FONT> can restore it.
      st->PageColor = BrushOrNone();
      const std::string v = HTMLAttribute(t, t, "BGCOLOR");
      if (!v.empty()) SetBrush(v[0] == '#' ? HTMLHexToColor(v) : HTMLColorNameToColor(v));
    }
  }
  const size_t sz = t.find("SIZE");
  if (sz != std::string::npos) {
    std::string v = t.substr(sz + 4);
    if (const size_t eq = v.find('='); eq != std::string::npos) v.erase(0, eq + 1);
    if (const size_t q = v.find('"'); q != std::string::npos) v.erase(0, q + 1);
    // Sizes 1 to 5 map to 8, 10, 12, 14 and 16 points; any other number is used as points, so
    // size="3" gives 12 and size="20" gives 20.
    static const int kSizes[] = {8, 10, 12, 14, 16};
    const int n = HTMLLeadingInt(v);
    cv.Font.SetSize(n >= 1 && n <= 5 ? kSizes[n - 1] : n);
  }
}

void TRenderer::Paragraph(const std::string& s) {
  const size_t gt = s.find('>');
  if (gt == std::string::npos) return;
  const std::string t = gt > 2 ? UpperCase(s.substr(2, gt - 2)) : std::string();
  const std::string align = HTMLAttribute(t, t, "ALIGN");
  // The checks run in this order, so if the value holds more than one word, CENTER wins over LEFT
  // and LEFT wins over RIGHT.
  if (align.find("RIGHT") != std::string::npos) st->Align = 1;
  if (align.find("LEFT") != std::string::npos) st->Align = 0;
  if (align.find("CENTER") != std::string::npos) st->Align = 2;
  if (t.find("INDENT") != std::string::npos) st->Indent = HTMLLeadingInt(HTMLAttribute(t, t, "INDENT"));
  // The band from the rectangle's left to its right is filled now, and ParaBg makes the following
  // lines fill theirs until </P>.
  if (t.find("BGCOLOR") != std::string::npos && painting) {
    const std::string v = HTMLAttribute(t, t, "BGCOLOR");
    const TColor c = v.empty() ? clNone : v[0] == '#' ? HTMLHexToColor(v) : HTMLColorNameToColor(v);
    st->ParaBg = true;
    st->ParaSaved = BrushOrNone();
    SetBrush(c);
    cv.Pen.Color = c;
    if (c != clNone) cv.FillRect(TRect{In.Rect.Left, box.Top, In.Rect.Right, box.Bottom});
  }
}

void TRenderer::PageBackground(const std::string& s) {
  if (!painting) return;
  const size_t gt = s.find('>');
  const std::string raw =
      s.size() > 5 ? s.substr(5, gt == std::string::npos ? std::string::npos : gt - 5) : "";
  const std::string t = UpperCase(raw);
  const std::string src = HTMLAttribute(t, raw, "BACKGROUND");
  if (!src.empty()) {
    // The picture is tiled from the top left of In.Rect, clipped to it.
    if (THTMLPicture* p = FindPicture(src); p && !p->Empty() && p->Width() > 0 && p->Height() > 0) {
      cv.Save();
      cv.IntersectClipRect(In.Rect);
      for (int y = In.Rect.Top; y < In.Rect.Bottom; y += p->Height())
        for (int x = In.Rect.Left; x < In.Rect.Right; x += p->Width())
          p->Draw(cv, TRect{x, y, x + p->Width(), y + p->Height()});
      cv.Restore();
    }
  }
  const std::string v = HTMLAttribute(t, t, "BGCOLOR");
  if (v.empty()) return;
  TColor c = clNone;
  // A value with "CL" is read as a colour name and one with '#' as hex; when both appear, '#'
  // wins.
  if (v.find("CL") != std::string::npos) c = HTMLColorNameToColor(v);
  if (v.find('#') != std::string::npos) c = HTMLHexToColor(v);
  if (c == clNone) return;
  SetBrush(c);
  st->PageColor = c;
  const TColor keep = cv.Pen.Color;
  cv.Pen.Color = c;
  cv.FillRect(In.Rect);
  cv.Pen.Color = keep;
}

// Pictures are numbered in order within the text. IDX:n draws entry n of the image list, and SSYS:
// and LSYS: draw system icons. Any other source is looked up through FindPicture.
void TRenderer::Picture(const std::string& s) {
  const int num = ++st->ImageCount;
  const size_t gt = s.find('>');
  const std::string raw = s.substr(2, gt == std::string::npos ? std::string::npos : gt - 2);
  const std::string t = UpperCase(raw);
  // Sources keep their case: file names on this platform depend on it.
  std::string src = HTMLAttribute(t, raw, "SRC");
  if (t.find("ALT") != std::string::npos && num == imageLastHit) src = HTMLAttribute(t, raw, "ALT");
  const int w = HTMLLeadingInt(HTMLAttribute(t, t, "WIDTH"));
  const int h = HTMLLeadingInt(HTMLAttribute(t, t, "HEIGHT"));
  int pw = 0, ph = 0;
  if (StartsNoCase(src, "IDX:")) {
    const int n = HTMLLeadingInt(src.substr(4));
    if (In.Images && In.Images->Count() > n && n >= 0) {
      pw = In.Images->Width();
      ph = In.Images->Height();
      if (painting) {
        const int x = ItemLeft(pw);
        if (!In.Printing) {
          In.Images->Draw(cv, x, work.Top, n);
        } else {
          TBitmap bmp(pw, ph);
          In.Images->Draw(bmp.Canvas(), 0, 0, n);
          // When printing, the image is stretched by ResolutionFactor to the printer's scale.
          const int sw = int(std::nearbyint(pw * In.ResolutionFactor)),
                    sh = int(std::nearbyint(ph * In.ResolutionFactor));
          cv.StretchDraw(TRect{x, work.Top, x + sw, work.Top + sh}, bmp);
        }
      }
    }
  } else if (StartsNoCase(src, "SSYS:") || StartsNoCase(src, "LSYS:")) {
    // A system file icon: by its number, else that of the file or folder at
    // the path, else that of files of the name's type.
    const bool large = StartsNoCase(src, "LSYS:");
    const std::string rest = src.substr(5);
    TBitmap icon;
    int index = 0;
    const bool found = TryStrToInt(rest, index) ? plat::SystemFileIconByIndex(index, large, icon)
                                                : plat::SystemFileIcon(rest, large, icon);
    pw = ph = plat::SystemIconSize(large);
    if (painting && found) {
      const int x = ItemLeft(pw);
      if (!In.Printing) {
        cv.Draw(x, work.Top, icon);
      } else {
        const int sz = int(std::nearbyint(pw * In.ResolutionFactor));
        cv.StretchDraw(TRect{x, work.Top, x + sz, work.Top + sz}, icon);
      }
    }
  } else if (THTMLPicture* p = FindPicture(src); p && !p->Empty() && p->Width() > 0 && p->Height() > 0) {
    int dw = p->Width(), dh = p->Height();
    // Worked example: given one dimension, the other keeps the aspect ratio, so a 200 by 100
    // picture with width 50 is drawn 50 by 25.
    if (w > 0 && h > 0) {
      dw = w;
      dh = h;
    } else if (w > 0) {
      dw = w;
      dh = int(std::nearbyint(double(p->Height()) * w / p->Width()));
    } else if (h > 0) {
      dw = int(std::nearbyint(double(p->Width()) * h / p->Height()));
      dh = h;
    }
    const bool sized = w > 0 || h > 0;
    if (painting) {
      const int left = ItemLeft(sized ? dw : p->MaxWidth());
      if (sized) {
        p->Stretch = true;
        p->Draw(cv, TRect{left, work.Top, left + dw, work.Top + dh});
      } else {
        // An unsized animated picture first has the area of its largest frame filled with the
        // starting background, then the current frame is drawn at its offset inside it.
        if (p->FrameCount() > 1) {
          const TBrush keep = cv.Brush;
          SetBrush(startBg);
          if (startBg != clNone)
            cv.FillRect(TRect{left, work.Top, left + p->MaxWidth(), work.Top + p->MaxHeight()});
          cv.Brush = keep;
        }
        const int x = left + p->FrameXPos(), y = work.Top + p->FrameYPos();
        p->Draw(cv, TRect{x, y, x + p->Width(), y + p->Height()});
      }
    }
    pw = sized ? dw : p->MaxWidth();
    ph = sized ? dh : p->MaxHeight();
  }
  const int pl = HitLeft(pw);
  // A picture counts as hit only inside an open anchor. Its number is remembered so later passes
  // use its ALT source.
  if (TestsPoint() && In.HitX > pl && In.HitX < pl + pw && In.HitY > work.Top && In.HitY < work.Top + ph &&
      st->Anchor) {
    controlHit = true;
    Out.AnchorValue = st->Href;
    Out.AnchorHint = st->Title;
    imageLastHit = num;
  }
  Place(pw, ph);
  // Align values are matched together with their opening quote. With a top-aligned picture 40 high
  // and text 16 high, the text rises by 24; a middle-aligned one raises it by 12.
  if (t.find("ALIGN") != std::string::npos) {
    if (t.find("\"TOP") != std::string::npos) vals().PicOffset = vals().Height - GH();
    else if (t.find("\"MIDDLE") != std::string::npos) vals().PicOffset = (vals().Height - GH()) / 2;
  }
}

void TRenderer::Control(const std::string& s) {
  const size_t gt = s.find('>');
  // The tag text starts after "<CONTROL", which is eight characters.
  const std::string t = s.size() > 8 ? s.substr(8, gt == std::string::npos ? std::string::npos : gt - 8) : "";
  const THTMLControlTag c = ParseControlTag(t);
  int ch = 25;
  if (!c.Height.empty()) ch = StrToIntDef(c.Height, 25);
  // A control without a width is neither drawn nor placed.
  if (c.Width.empty()) return;
  int w = 0;
  if (TryStrToInt(c.Width, w)) {
    ctrlW = w;
    ctrlRowH = GH() + 10;
  }
  // The line is 16 high for check boxes and radio buttons and 23 for other controls; a height over
  // 25 gives that height minus 2.
  vals().Height = (c.Type == "CHECK" || c.Type == "RADIO") ? 16 : 23;
  if (ch > 25) vals().Height = ch - 2;
  if (painting) {
    const bool box16 = c.Type == "CHECK" || c.Type == "RADIO";
    const int b = work.Bottom, l = ItemLeft(box16 ? 16 : w), sh = vals().Height;
    const TColor pen = themed ? TColor(0xB99D7F) : clGray;
    // The hot test uses the hit box from the width just read, or from the previous control if the
    // width was not a number.
    const bool hot =
        In.HitX > l - 2 && In.HitX < l + ctrlW - 2 && In.HitY > b - ctrlRowH - 2 && In.HitY < b - 2;
    const TBrush keepBrush = cv.Brush;
    const TPen keepPen = cv.Pen;
    if (c.Type == "EDIT" || c.Type == "PASSWORD" || c.Type == "MASK" || c.Type == "COMBO") {
      cv.Pen.Color = pen;
      SetBrush(clWhite);
      cv.Rectangle(l, b - sh + 4, l + w, b + 2);
      cv.Brush.Style = bsClear;
      std::string v = c.Value;
      // A password shows one star per code point of its value.
      if (c.Type == "PASSWORD") v.assign(Utf8ToUtf32(v).size(), '*');
      TRect r =
          c.Type == "COMBO" ? TRect{l + 4, b - sh + 4, l + w - 18, b} : TRect{l + 2, b - sh + 4, l + w, b};
      cv.DrawText(v, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (c.Type == "COMBO")
        DrawThemedPart(cv, thpComboButton, hot ? thsHot : thsNormal,
                       TRect{l + w - 18, b - sh + 5, l + w - 1, b + 1});
    } else if (c.Type == "CHECK" || c.Type == "RADIO") {
      ctrlW = ctrlRowH = 16;
      cv.Brush.Style = bsClear;
      const bool checked = UpperCase(c.Value) == "TRUE";
      if (c.Type == "CHECK")
        DrawThemedPart(cv, thpCheckBox, thsNormal, TRect{l + 2, b - 15, l + 15, b},
                       checked ? kThemeChecked : kThemeUnchecked);
      else
        DrawThemedPart(cv, thpRadioButton, thsNormal, TRect{l + 2, b - 14, l + 14, b},
                       checked ? kThemeChecked : kThemeUnchecked);
    } else if (c.Type == "BUTTON") {
      ctrlRowH = 24;
      cv.Brush.Style = bsClear;
      const TRect r{l + 2, b - ch, l + w - 2, b};
      DrawThemedPart(cv, thpPushButton, hot && In.MouseDown ? thsPressed : hot ? thsHot : thsNormal, r);
      TRect tr{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
      cv.DrawText(c.Value, tr, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
    cv.Brush = keepBrush;
    cv.Pen = keepPen;
  }
  // The hit box: buttons and combos are 25 high, check boxes and radio buttons 16 by 16.
  if (c.Type == "BUTTON" || c.Type == "COMBO") ctrlRowH = 25;
  if (c.Type == "CHECK" || c.Type == "RADIO") ctrlW = ctrlRowH = 16;
  const int left = HitLeft(ctrlW);
  // With NoPainting and a ControlID set by the caller, the control with that ID reports its
  // rectangle wherever the point is.
  if ((TestsPoint() && In.HitX > left && In.HitX < left + ctrlW && In.HitY > work.Top &&
       In.HitY < work.Top + ctrlRowH) ||
      (In.NoPainting && !Out.ControlID.empty() && Out.ControlID == c.ID)) {
    controlHit = true;
    Out.AnchorValue = "ctrl";
    imageLastHit = st->ImageCount;
    Out.ControlRect = TRect{left, work.Top, left + ctrlW, work.Top + ctrlRowH};
    Out.ControlValue = c.Value;
    Out.ControlID = c.ID;
    Out.ControlType = c.Type;
  }
  Place(ctrlW, ctrlRowH);
}

void TRenderer::Place(int w, int h) {
  if (vals().Width + w > box.Width() && w < box.Width()) {
    overflow = true;
    return;
  }
  vals().Width += w;
  if (rtl) work.Right -= w;
  else work.Left += w;
  vals().Height = std::max(vals().Height, h);
}

void TRenderer::ListItem() {
  // A second list item on the same line ends the line, so the next one starts a new line.
  if (listItemMet) {
    overflow = true;
    return;
  }
  listItemMet = true;
  // The width grows 12 pixels per level. The bullet sits (level - 1) * 12 pixels in, its glyph
  // alternates with the level, and the text follows 12 pixels after it.
  vals().Width += st->ListLevel * 12;
  const int indent = (st->ListLevel - 1) * 12;
  TRect r = work;
  if (rtl) {
    r.Right -= indent;
    r.Left = r.Right - 12;
  } else {
    r.Left += indent;
  }
  if (painting) {
    const std::string name = cv.Font.Name();
    cv.Font.SetName("Symbol");
    cv.DrawText(st->ListLevel % 2 ? "·" : "o", r, format);
    cv.Font.SetName(name);
  }
  if (rtl) work.Right = r.Left;
  else work.Left = r.Left + 12;
}

}  // namespace

// Each call uses a new renderer, so no state carries over between calls. It returns true when the
// point hits anchor text, or a picture or control inside an anchor.
bool DrawHTMLText(TCanvas& Canvas, const std::string& Text, const THTMLDrawIn& In, THTMLDrawOut& Out) {
  return TRenderer(Canvas, In, Out).Run(Text);
}
