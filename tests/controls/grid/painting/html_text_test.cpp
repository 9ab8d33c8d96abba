/*
 * Tests the HTML-like text engine in three areas: the string helpers for tags, entities, embedded
 * controls and highlighting; colour and number parsing; and how DrawHTMLText measures, hit-tests
 * and paints. The helpers at the top set a fixed 10-point font. Expected sizes come from that
 * canvas's own TextWidth and TextHeight rather than fixed pixel counts. Measuring runs pass a
 * NoPainting area to a canvas with no device, while painting runs draw into a white bitmap and
 * count pixel colours. Many expectations place the text one pixel in from the area's left edge.
 */
#include <gtest/gtest.h>

#include "controls/grid/model/html_picture.h"
#include "controls/grid/painting/html_render.h"
#include "controls/grid/painting/html_text.h"
#include "tests/support/temp_dir.h"

#include <filesystem>

namespace {

// Every canvas in these tests starts from this font, so the sizes from Width and GH match what
// DrawHTMLText lays out.
TFont BaseFont() {
  TFont f;
  f.SetName("DejaVu Sans");
  f.SetSize(10);
  f.SetColor(clBlack);
  return f;
}

// Gives the width of s in the base font with the given style and size. Expected layout widths are
// built as sums of these pieces.
int Width(const std::string& s, TFontStyles style = 0, int size = 10) {
  TCanvas c;
  c.Font = BaseFont();
  c.Font.SetStyle(style);
  c.Font.SetSize(size);
  return c.TextWidth(s);
}

// Gives the height of one text line at the given size, the unit of every expected height below.
int GH(int size = 10) {
  TCanvas c;
  c.Font = BaseFont();
  c.Font.SetSize(size);
  return c.TextHeight("gh");
}

// Lays the text out in the area and returns only the results; nothing can be drawn because the
// canvas has no device.
THTMLDrawOut Measure(const std::string& text, THTMLDrawIn in) {
  TCanvas c;  // no device: measures only
  c.Font = BaseFont();
  THTMLDrawOut out;
  DrawHTMLText(c, text, in, out);
  return out;
}

// NoPainting is set, so an area made here is only laid out; wrap switches on WordWrap.
THTMLDrawIn Area(int w, int h, bool wrap = false) {
  THTMLDrawIn in;
  in.Rect = TRect{0, 0, w, h};
  in.WordWrap = wrap;
  in.NoPainting = true;
  return in;
}

// The text painted on white in a bitmap of the area's size.
TBitmap Paint(const std::string& text, const THTMLDrawIn& in) {
  // The bitmap is sized from Right and Bottom, so the area passed in must start at the origin.
  TBitmap bmp(in.Rect.Right, in.Rect.Bottom);
  TCanvas& c = bmp.Canvas();
  c.Font = BaseFont();
  c.Brush.Color = clWhite;
  THTMLDrawOut out;
  DrawHTMLText(c, text, in, out);
  return bmp;
}

// An 8 x 8 blue picture as the list's next image.
void AddBlueSquare(TImageList& images) {
  TBitmap b(8, 8);
  b.Canvas().Brush.Color = clBlue;
  b.Canvas().FillRect(TRect{0, 0, 8, 8});
  images.Add(b);
}

// Reddish means strong red with weak green and blue; dark means all three channels are below the
// midpoint.
bool IsReddish(TColor c) { return GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100; }
bool IsDark(TColor c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }

}  // namespace

TEST(HTMLText, StringRoutines) {
  struct Case {
    std::string got, want;
  };
  std::string ctl = "a <CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"x\" WIDTH=\"50\" PROP=\"p\"> b";
  // Changes ctl in place. The expected form in the table has the value entity-encoded and the
  // attributes rewritten as ID, VALUE, WIDTH, TYPE and then the rest. Reading the value back gives
  // "<" again.
  EXPECT_TRUE(SetControlValue(ctl, "e1", "<"));
  std::string v;
  EXPECT_TRUE(GetControlValue(ctl, "e1", v));
  // The tags use lower-case names and both TRUE and true values. ResetRadioControls is expected to
  // set each VALUE to FALSE and write TYPE as upper-case RADIO, in the same attribute order as
  // above.
  const std::string radios =
      "<control type=\"radio\" id=\"r1\" value=\"TRUE\" width=\"16\">"
      "<control type=\"RADIO\" id=\"r2\" value=\"true\" width=\"16\">";
  // A BUTTON, EDIT, CHECK and COMBO in a row. NextEditableControlID goes from "" to e, from e to
  // k, and from k to the empty string, so only the edit and the combo count here.
  const std::string chain =
      "<CONTROL TYPE=\"BUTTON\" ID=\"b\" WIDTH=\"9\"><CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"9\">"
      "<CONTROL TYPE=\"CHECK\" ID=\"c\" WIDTH=\"9\"><CONTROL TYPE=\"COMBO\" ID=\"k\" WIDTH=\"9\">";
  // The table copies ctl after SetControlValue has already changed it. In HighlightHTMLText the
  // last argument true matches case-sensitively: "TAG" finds nothing. With false it finds both
  // "Tag" and "tag" and leaves the tags themselves alone.
  const Case cases[] = {
      {StripHTMLTags("a<br>b"), "a\r\nb"},
      {StripHTMLTags("<b>x</b><HR>y<i>z"), "x\r\nyz"},
      {StripHTMLTags("a < b"), "a < b"},
      {StripTagsPlain("a<br>b"), "ab"},
      {StripTagsPlain("a>b<c>"), "a>b<c>"},
      {TextToHTMLEntities("é & \"<ã>\"", true), "&eacute; &amp; &quot;&lt;ã&gt;&quot;"},
      {TextToHTMLEntities("é", false), "é"},
      {HTMLEntitiesToText("&eacute;&Eacute; &lt;&amp;", true), "éÉ <&"},
      {SpacesToNbsp("a b"), "a&nbsp;b"},
      {ctl, "a <CONTROL ID=\"e1\" VALUE=\"&lt;\" WIDTH=\"50\" TYPE=\"EDIT\" PROP=\"p\"> b"},
      {v, "<"},
      {GetControlProp(ctl, "e1"), "p"},
      {ResetRadioControls(radios),
       "<CONTROL ID=\"r1\" VALUE=\"FALSE\" WIDTH=\"16\" TYPE=\"RADIO\"><CONTROL ID=\"r2\" VALUE=\"FALSE\" "
       "WIDTH=\"16\" "
       "TYPE=\"RADIO\">"},
      {NextEditableControlID(chain, ""), "e"},
      {NextEditableControlID(chain, "e"), "k"},
      {NextEditableControlID(chain, "k"), ""},
      {HighlightHTMLText("abab", "ab", "hi", true), "<hi>ab</hi><hi>ab</hi>"},
      {HighlightHTMLText("x <b>Tag</b> tag", "TAG", "hi", false), "x <b><hi>Tag</hi></b> <hi>tag</hi>"},
      {HighlightHTMLText("x <b>Tag</b>", "TAG", "hi", true), "x <b>Tag</b>"},
      {UnhighlightHTMLText("<HI>a</hi> &lt;b&gt;", "hi"), "a <b>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  // A failed set must leave the string untouched. ID lookup is case-sensitive, so "E1" does not
  // find e1.
  const std::string before = ctl;
  EXPECT_FALSE(SetControlValue(ctl, "E1", "y"));
  EXPECT_EQ(ctl, before);
  EXPECT_FALSE(GetControlValue(ctl, "none", v));
  // MAXLEN is read up to its first non-digit, so "12ab" gives 12.
  EXPECT_EQ(GetControlMaxLen("<CONTROL ID=\"m\" MAXLEN=\"12ab\">", "m"), 12);
  EXPECT_TRUE(HasControlTags("x<control "));
  // A cut-off tag name does not count as a control tag.
  EXPECT_FALSE(HasControlTags("x<contro"));
}

TEST(HTMLText, ColoursAndNumbers) {
  // TColor keeps red in the low byte, so #FF0000 becomes 0x0000FF and #00FF80 becomes 0x80FF00. A
  // hex string that is too short gives 0. Colour names are case-insensitive. System names map to
  // SystemColor indices, and an unknown name gives 0, the same as black.
  const std::pair<TColor, TColor> cases[] = {
      {HTMLHexToColor("#FF0000"), 0x0000FF},
      {HTMLHexToColor("#00FF80"), 0x80FF00},
      {HTMLHexToColor("#F"), 0},
      {HTMLColorNameToColor("clRed"), 0x0000FF},
      {HTMLColorNameToColor("clnavy"), 0x800000},
      {HTMLColorNameToColor("clbtnface"), SystemColor(15)},
      {HTMLColorNameToColor("clinfobk"), SystemColor(24)},
      {HTMLColorNameToColor("clpink"), 0},
      {HTMLColorNameToColor("clblack"), 0},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  // Digits are read up to the first non-digit. "-3" stays negative while "-3x" gives 3. An empty
  // string gives 0. A leading space is skipped, and "$" and "0x" mark hex, so " $1F" gives 31 and
  // "0x10" gives 16.
  const std::pair<const char*, int> ints[] = {{"12ab", 12}, {"-3x", 3},   {"-3", -3},
                                              {"", 0},      {" $1F", 31}, {"0x10", 16}};
  for (const auto& [text, want] : ints) EXPECT_EQ(HTMLLeadingInt(text), want) << text;
}

TEST(HTMLText, FontSizes) {
  // HTML sizes 1 to 5 become 8 to 16 points in steps of 2, while 7 and 24 are taken as point
  // sizes.
  const std::pair<const char*, int> cases[] = {{"1", 8},  {"2", 10}, {"3", 12}, {"4", 14},
                                               {"5", 16}, {"7", 7},  {"24", 24}};
  for (const auto& [size, points] : cases) {
    TCanvas c;
    c.Font = BaseFont();
    // The canvas starts at size 2, so a tag that had no effect would show up in the height. The
    // canvas must have size 2 again after each call.
    c.Font.SetSize(2);
    THTMLDrawOut out;
    DrawHTMLText(c, std::string("<font size=\"") + size + "\">gh</font>", Area(500, 100), out);
    EXPECT_EQ(out.Height, GH(points)) << size;
    EXPECT_EQ(c.Font.Size(), 2) << "the canvas gets its font back";
  }
}

TEST(HTMLText, MeasuredLayout) {
  const int gh = GH();
  struct Case {
    const char* text;
    int w, h;
    bool wrap;
    int width, height;
    const char* plain;
  };
  const int wAaa = Width("aaa"), wAll = Width("aaa bbb");
  // Each row gives the text, the area width and height, word wrap, and the expected width, height
  // and PlainText. "aaa bbb" in an area 2 pixels too narrow wraps at the space to two lines as
  // wide as "aaa". "aa<i>a</i>bbb" has no space, so it stays one line even 5 pixels wide.
  // PlainText shows "&" doubled, keeps the text of an unknown tag such as <z> while measuring
  // without it, and joins line breaks with "\r". Empty text still measures one line high.
  const Case cases[] = {
      {"<b>ab</b>cd", 500, 100, false, Width("ab", fsBold) + Width("cd"), gh, "abcd"},
      {"aaa bbb", wAll - 2, 100, true, wAaa, 2 * gh, "aaa bbb"},
      {"aaa<br>bbb", 500, 100, false, Width("bbb"), 2 * gh, "aaa\rbbb"},
      {"aaa\r\nbbb", 500, 100, false, Width("bbb"), 2 * gh, "aaa\rbbb"},
      {"aa<i>a</i>bbb", 5, 100, true, Width("aa") + Width("a", fsItalic) + Width("bbb"), gh, "aaabbb"},
      {"&lt;x&gt; &amp;", 500, 100, false, Width("<x> &"), gh, "<x> &&"},
      {"<#1>", 500, 100, false, Width("#1"), gh, "#1"},
      {"a<z>hidden</z>b", 500, 100, false, Width("ab"), gh, "ahiddenb"},
      {"<bx>a</bx>", 500, 100, false, Width("a"), gh, "a"},
      {"", 500, 100, false, 0, gh, ""},
  };
  for (const auto& c : cases) {
    THTMLDrawOut o = Measure(c.text, Area(c.w, c.h, c.wrap));
    EXPECT_EQ(o.Width, c.width) << c.text;
    EXPECT_EQ(o.Height, c.height) << c.text;
    EXPECT_EQ(o.PlainText, c.plain) << c.text;
  }
  // Lines stop where the next one would not fit; measuring only lays out all.
  const std::string three = "a<br>b<br>c";
  // An area two lines high stops after the second line.
  EXPECT_EQ(Measure(three, Area(500, 2 * gh)).Height, 2 * gh);
  THTMLDrawIn all = Area(500, 2 * gh);
  // MeasureOnly ignores the area's height and lays out all three lines.
  all.MeasureOnly = true;
  EXPECT_EQ(Measure(three, all).Height, 3 * gh);
  // Without word wrap the text after a line that does not fit is dropped.
  EXPECT_EQ(Measure("x <b>aaaaaaaaaaaaaaaa</b> tail<br>next", Area(Width("x aaa"), 100)).PlainText,
            "x aaaaaaaaaaaaaaaa");
}

TEST(HTMLText, AnchorAndControlHits) {
  const std::string text = "go <a href=\"Target\" title=\"Tip\">link</a> x <a href=plain>dead</a>";
  const int gh = GH();
  // The text starts at x = 1, so "link" begins at 1 + Width("go "); adding 3 lands inside its
  // first letter.
  const int linkX = 1 + Width("go ") + 3;
  struct Case {
    int x, y;
    bool hit;
  };
  // Below the line the anchor is named but the point is not on it.
  const Case cases[] = {{linkX, gh / 2, true},
                        {2, gh / 2, false},
                        {linkX, gh + 5, false},
                        {1 + Width("go link x ") + 3, gh / 2, false}};
  for (const auto& c : cases) {
    THTMLDrawIn in = Area(500, 100);
    in.HitX = c.x;
    in.HitY = c.y;
    THTMLDrawOut out;
    TCanvas cv;
    cv.Font = BaseFont();
    EXPECT_EQ(DrawHTMLText(cv, text, in, out), c.hit) << c.x;
    // Both anchors are counted whether or not the point hits one. The second has an unquoted href,
    // and a point on its word still gives no hit.
    EXPECT_EQ(out.AnchorCount, 2);
    if (c.hit) {
      EXPECT_EQ(out.AnchorValue, "Target");
      EXPECT_EQ(out.AnchorHint, "Tip");
      EXPECT_EQ(out.MouseAnchor, 1);
      // The hover rectangle spans exactly the link word and the full line height.
      EXPECT_EQ(out.HoverRect, (TRect{1 + Width("go "), 0, 1 + Width("go link"), gh}));
    } else if (c.y < gh) {
      EXPECT_EQ(out.MouseAnchor, -1);
    }
  }

  const std::string form =
      "a <CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"v\" WIDTH=\"40\"> <CONTROL TYPE=\"CHECK\" ID=\"c\">";
  THTMLDrawIn in = Area(500, 100);
  THTMLDrawOut out;
  // Setting ControlID on the output before the call names the control whose value, type and
  // rectangle come back. The call then returns true with AnchorValue "ctrl".
  out.ControlID = "e1";
  TCanvas c;
  c.Font = BaseFont();
  EXPECT_TRUE(DrawHTMLText(c, form, in, out));
  EXPECT_EQ(out.AnchorValue, "ctrl");
  EXPECT_EQ(out.ControlValue, "v");
  EXPECT_EQ(out.ControlType, "EDIT");
  // The edit starts after "a " plus the one-pixel inset, and its width comes from WIDTH="40".
  EXPECT_EQ(out.ControlRect.Left, 1 + Width("a "));
  EXPECT_EQ(out.ControlRect.Width(), 40);
  // The check box without WIDTH takes no room.
  EXPECT_EQ(out.Width, Width("a ") + 40);
}

TEST(HTMLText, PaintsStylesColoursScriptsAndPictures) {
  TPictureContainer box;
  TPictureItem* item = box.Items().Add();
  item->Name = "dot";
  {
    // A 6 x 6 blue bitmap is saved to memory and loaded into the item named "dot".
    TBitmap b(6, 6);
    b.Canvas().Brush.Color = clBlue;
    b.Canvas().FillRect(TRect{0, 0, 6, 6});
    std::string png, error;
    b.SaveToMemory(png);
    ASSERT_TRUE(item->Picture().LoadFromStream(png, error));
  }
  TImageList images(8, 8);
  AddBlueSquare(images);
  // Paints into a 200 x 40 area that has both the picture container and the image list.
  auto paint = [&](const std::string& text, bool selected = false) {
    THTMLDrawIn in;
    in.Rect = TRect{0, 0, 200, 40};
    in.PictureContainer = &box;
    in.Images = &images;
    in.Selected = selected;
    return Paint(text, in);
  };
  // Counts pixels matching pred in columns x0 to x1 - 1 over all rows.
  auto count = [](const TBitmap& b, bool (*pred)(TColor), int x0 = 0, int x1 = 200) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = x0; x < x1; ++x) n += pred(b.Pixel(x, y));
    return n;
  };
  // Gives the first row holding a dark pixel within the column band, or -1 if there is none.
  auto topDark = [](const TBitmap& b, int x0, int x1) {
    for (int y = 0; y < b.Height(); ++y)
      for (int x = x0; x < x1; ++x)
        if (IsDark(b.Pixel(x, y))) return y;
    return -1;
  };

  // Colour, and not in a selected cell.
  EXPECT_GT(count(paint("<font color=\"#FF0000\">HHHH</font>"), IsReddish), 10);
  // In a selected cell the colour tag is not applied, so no reddish pixel appears.
  EXPECT_EQ(count(paint("<font color=\"clred\">HHHH</font>", true), IsReddish), 0);
  // Bold draws more ink than plain.
  EXPECT_GT(count(paint("<b>HHHH</b>"), IsDark), count(paint("HHHH"), IsDark));
  // Superscript sits higher than plain text, subscript lower.
  const int split = 1 + Width("xx");
  const TBitmap sup = paint("xx<sup>xx</sup>"), sub = paint("xx<sub>xx</sub>");
  EXPECT_LT(topDark(sup, split, 200), topDark(sup, 0, split));
  EXPECT_GT(topDark(sub, split, 200), topDark(sub, 0, split));
  // The named picture at the line's top, after the text.
  const TBitmap pic = paint("H<img src=\"DOT\">");
  const int px = 1 + Width("H");
  EXPECT_EQ(pic.Pixel(px + 1, 1), clBlue);
  EXPECT_EQ(pic.Pixel(px + 5, 5), clBlue);
  EXPECT_NE(pic.Pixel(px + 6, 5), clBlue);
  // An image of the image list; an index beyond it takes no room.
  const TBitmap idx = paint("<img src=\"idx:0\">H");
  // The image stands first on the line, from x = 1 across 8 columns, so (3, 3) lies inside it.
  EXPECT_EQ(idx.Pixel(3, 3), clBlue);
  THTMLDrawIn listed = Area(200, 40);
  listed.Images = &images;
  // The laid-out width equals the image's 8 pixels. Index 1 is past the single image in the list
  // and adds no width.
  EXPECT_EQ(Measure("<img src=\"idx:0\">", listed).Width, 8);
  EXPECT_EQ(Measure("<img src=\"idx:1\">", listed).Width, 0);
  // The error mark: a red zigzag under the text.
  EXPECT_GT(count(paint("<e>word</e>"), IsReddish), 3);
}

// Right-to-left reading: the first piece of a line stands rightmost, the line
// is right-aligned in reading order 1 and left-aligned in 2 and 3, pictures
// and bullets take their place from the right too, and a point finds the
// anchor drawn under it.
TEST(HTMLText, RightToLeftReading) {
  TImageList images(8, 8);
  AddBlueSquare(images);
  auto paint = [&](const std::string& text, int order) {
    THTMLDrawIn in;
    in.Rect = TRect{0, 0, 200, 30};
    in.Images = &images;
    in.ReadingOrder = order;
    return Paint(text, in);
  };
  // Leftmost and rightmost column holding a pixel that matches.
  auto extent = [](const TBitmap& b, bool (*pred)(TColor)) {
    int lo = b.Width(), hi = -1;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (pred(b.Pixel(x, y))) lo = std::min(lo, x), hi = std::max(hi, x);
    return std::pair{lo, hi};
  };
  auto blue = [](TColor c) { return c == clBlue; };
  const std::string text = "<font color=\"clred\">RRR</font>KKK";
  const int whole = Width("RRRKKK");
  struct Case {
    int order;
    bool redRight;  // the first piece stands right of the second
    int rightEdge;  // where the line ends, within a few pixels
  };
  // In order 0 the red piece is on the left and the line ends at 1 + whole. In order 1 the red
  // piece is on the right and the line ends at the area's edge, 200. Orders 2 and 3 put the red
  // piece on the right but end the line at 1 + whole, as in order 0.
  const Case cases[] = {{0, false, 1 + whole}, {1, true, 200}, {2, true, 1 + whole}, {3, true, 1 + whole}};
  for (const auto& c : cases) {
    const TBitmap b = paint(text, c.order);
    const auto [redLo, redHi] = extent(b, IsReddish);
    const auto [darkLo, darkHi] = extent(b, IsDark);
    ASSERT_GE(redHi, 0) << c.order;
    EXPECT_EQ(redLo > darkHi, c.redRight) << c.order;
    EXPECT_NEAR(std::max(redHi, darkHi), c.rightEdge, 3) << c.order;
    // Text must never be pushed past the left edge.
    EXPECT_GE(std::min(redLo, darkLo), 0) << c.order;
  }
  // The position tag counts from where reading starts: the line's right end.
  {
    const std::string ind = "<font color=\"clred\">RRR</font><IND x=\"100\">KKK";
    const int kkk = Width("KKK");
    struct Ind {
      int order;
      int darkLo, darkHi;  // where the text after the tag stands, within a few pixels
    };
    // In order 0 the text after the tag starts at x = 100. In order 1 it ends at x = 100. In order
    // 3 it starts at x = 1.
    const Ind inds[] = {{0, 100, 100 + kkk}, {1, 100 - kkk, 100}, {3, 1, 1 + kkk}};
    for (const auto& c : inds) {
      const TBitmap b = paint(ind, c.order);
      const auto [darkLo, darkHi] = extent(b, IsDark);
      EXPECT_NEAR(darkLo, c.darkLo, 3) << c.order;
      EXPECT_NEAR(darkHi, c.darkHi, 3) << c.order;
      // In each right-to-left order the red piece stands to the right of the text after the tag.
      EXPECT_EQ(extent(b, IsReddish).first > darkHi, c.order != 0) << c.order;
    }
  }
  // A picture ahead of the text stands at the right end, the text left of it.
  {
    const TBitmap b = paint("<img src=\"idx:0\">KKK", 1);
    const auto [lo, hi] = extent(b, blue);
    // The 8-pixel image ends at column 199, the last column of the 200-wide area, so it starts at
    // 192.
    EXPECT_EQ(hi, 199);
    EXPECT_EQ(lo, 192);
    EXPECT_LT(extent(b, IsDark).second, 192);
  }

  const std::string links = "<a href=\"one\" title=\"first\">one</a> <a href=\"two\">two</a>";
  // wGap is the width of the space between the two links.
  const int gh = GH(), w1 = Width("one"), wGap = Width("one ") - w1, w2 = Width("two");
  struct Hit {
    int order, x;
    const char* anchor;  // nullptr: no hit
    int number;
  };
  // This is the right end of the line "one two" when it is left-aligned.
  const int line = 1 + Width("one two");
  // In order 1, "one" sits at the right edge with its centre at 200 - w1 / 2, and "two" lies left
  // of the gap. The gap and x = 5 hit nothing. In order 3 the line is left-aligned: "two" starts
  // at 1 and "one" ends at line. x = 150 is past the line.
  const Hit hits[] = {{1, 200 - w1 / 2, "one", 1},
                      {1, 200 - w1 - wGap - w2 / 2, "two", 2},
                      {1, 200 - w1 - wGap / 2, nullptr, -1},
                      {1, 5, nullptr, -1},
                      {3, line - w1 / 2, "one", 1},
                      {3, 1 + w2 / 2, "two", 2},
                      {3, 150, nullptr, -1}};
  for (const auto& h : hits) {
    // Each point is tried once only measuring and once painting, and both runs must give the same
    // anchor, number and hover rectangle.
    for (bool painted : {false, true}) {
      THTMLDrawIn in = Area(200, 30);
      in.ReadingOrder = h.order;
      in.HitX = h.x;
      in.HitY = gh / 2;
      in.NoPainting = !painted;
      TBitmap bmp(200, 30);
      TCanvas& cv = bmp.Canvas();
      cv.Font = BaseFont();
      THTMLDrawOut out;
      const bool hit = DrawHTMLText(cv, links, in, out);
      SCOPED_TRACE(std::to_string(h.order) + " x " + std::to_string(h.x) + (painted ? " painted" : ""));
      EXPECT_EQ(hit, h.anchor != nullptr);
      EXPECT_EQ(out.MouseAnchor, h.number);
      if (!h.anchor) continue;
      EXPECT_EQ(out.AnchorValue, h.anchor);
      // The hover rectangle must contain the point and be as wide as the anchor's word.
      EXPECT_LE(out.HoverRect.Left, h.x);
      EXPECT_GE(out.HoverRect.Right, h.x);
      EXPECT_EQ(out.HoverRect.Width(), std::string(h.anchor) == "one" ? w1 : w2);
    }
  }
}

// System file icons: by number, by an existing path (kept in its case) and by
// a name's type; small ones 16 pixels, large ones 32, drawn at the line's top.
TEST(HTMLText, SystemFileIcons) {
  TempDir dir;
  // The folder really exists, so the LSYS path case finds an existing path.
  const std::filesystem::path folder = dir.path() / "Pictures";
  std::filesystem::create_directory(folder);
  struct Case {
    std::string src;
    int size;
  };
  // The cases cover a small icon by number, a large one by number, a large one for the folder, and
  // a small one by a file name's type in a directory that does not exist.
  const Case cases[] = {{"SSYS:5", 16},
                        {"LSYS:6", 32},
                        {"LSYS:" + folder.string(), 32},
                        {"ssys:no such/readme.txt", 16},
                        {"SSYS:99", 16}};  // a number the system has no icon for takes its room
  for (const Case& c : cases) {
    SCOPED_TRACE(c.src);
    const std::string text = "<img src=\"" + c.src + "\">";
    // The laid-out width equals the icon size, including for SSYS:99.
    EXPECT_EQ(Measure(text, Area(200, 60)).Width, c.size);
    TBitmap bmp(60, 60);
    TCanvas& cv = bmp.Canvas();
    cv.Brush.Color = clWhite;
    cv.FillRect(TRect{0, 0, 60, 60});
    cv.Font = BaseFont();
    THTMLDrawIn in;
    in.Rect = TRect{0, 0, 60, 60};
    THTMLDrawOut out;
    DrawHTMLText(cv, text, in, out);
    int inked = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        if (bmp.Pixel(x, y) != clWhite) (x >= 1 && x < 1 + c.size && y < c.size ? inked : outside)++;
    EXPECT_EQ(outside, 0);
    // SSYS:99 takes its room but draws nothing.
    if (c.src != "SSYS:99") EXPECT_GT(inked, c.size);
    else EXPECT_EQ(inked, 0);
  }
}
