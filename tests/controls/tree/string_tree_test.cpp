// The string tree: texts asked through events, painted and measured, the
// width cache and its clearing.
#include <gtest/gtest.h>

#include "controls/tree/lazy_tree_family.h"
#include "controls/tree/model/tree_errors.h"
#include "tests/controls/tree/tree_check.h"

namespace {

// Using-declarations make the protected measuring and painting members of TCustomLazyStringTree
// public so the tests can call them directly, and the constructor is inherited unchanged.
class StringTree : public TLazyStringTree {
 public:
  using TCustomLazyStringTree::CalculateStaticTextWidth;
  using TCustomLazyStringTree::DoGetNodeExtraWidth;
  using TCustomLazyStringTree::DoGetNodeWidth;
  using TCustomLazyStringTree::PaintNormalText;
  using TLazyStringTree::TLazyStringTree;
};

// Counts text pixels (not white) in a rectangle.
int Ink(const TBitmap& bmp, const TRect& r) {
  // Counts each pixel in the half-open rectangle [Left, Right) x [Top, Bottom) whose colour is not
  // clWhite. The tests paint on white, so any count above zero means something was drawn; an empty
  // rectangle gives 0.
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += bmp.Pixel(x, y) != clWhite;
  return n;
}

}  // namespace

TEST(LazyStringTree, TextsComeFromTheEvents) {
  StringTree tree(nullptr);
  tree.SetBounds(0, 0, 200, 60);
  tree.SetColor(clWhite);
  tree.SetRootNodeCount(2);
  PLazyNode a = tree.GetFirst(), b = tree.GetNextSibling(a);
  // The handler writes only for b. For a, the text stays as the tree passed it in, which the
  // checks below show is "Node" from GetText and empty from GetStaticText and from painting.
  tree.OnGetText = [&](TBaseLazyTree*, PLazyNode node, TColumnIndex, TVSTTextType type, std::string& text) {
    if (node == b) text = type == ttNormal ? "Gateway" : "static";
  };
  // A leaves the text alone: "Node" when asked, nothing when painted.
  EXPECT_EQ(tree.GetText(a, NoColumn), "Node");
  EXPECT_EQ(tree.GetText(b, NoColumn), "Gateway");
  EXPECT_EQ(tree.GetStaticText(b, NoColumn), "static");
  EXPECT_EQ(tree.GetStaticText(a, NoColumn), "");
  TBitmap bmp;
  tree.PaintTo(bmp);
  // The first 18-pixel row, a's, carries no ink, so a paints empty even though GetText gives
  // "Node" for it.
  EXPECT_EQ(Ink(bmp, Rect(22, 0, 200, 18)), 0);
  EXPECT_GT(Ink(bmp, Rect(22, 18, 200, 36)), 20);
  // A null node is rejected by an assertion, which surfaces as EAssertionFailed.
  EXPECT_THROW(tree.GetText(nullptr, NoColumn), EAssertionFailed);

  // The cell-text event replaces the plain one everywhere.
  int plain = 0;
  // plain counts calls of the plain event. It staying at 0 after GetText and a repaint shows
  // OnGetCellText is asked in both places instead.
  tree.OnGetText = [&](TBaseLazyTree*, PLazyNode, TColumnIndex, TVSTTextType, std::string&) { ++plain; };
  tree.OnGetCellText = [](TCustomLazyStringTree*, TVSTGetCellTextEventArgs& e) { e.CellText = "cell"; };
  EXPECT_EQ(tree.GetText(a, NoColumn), "cell");
  // Invalidating a makes the next PaintTo redraw its row with the new "cell" text.
  tree.InvalidateNode(a);
  tree.PaintTo(bmp);
  EXPECT_EQ(plain, 0);
  EXPECT_GT(Ink(bmp, Rect(22, 0, 200, 18)), 10);

  // New texts go to the application.
  std::string stored;
  tree.OnNewText = [&](TBaseLazyTree*, PLazyNode, TColumnIndex, const std::string& text) { stored = text; };
  tree.SetText(a, NoColumn, "renamed");
  EXPECT_EQ(stored, "renamed");
}

// Each paint hands PaintNormalText a 60-pixel content rectangle. NodeWidth is set to the text's
// full width plus both text margins, so the long default text overflows the cell.
TEST(LazyStringTree, ShorteningOnlyInRealColumns) {
  StringTree tree(nullptr);
  tree.SetRootNodeCount(1);
  PLazyNode node = tree.GetFirst();
  std::string drawn;
  tree.OnDrawText = [&](TBaseLazyTree*, TCanvas&, PLazyNode, TColumnIndex, const std::string& s, const TRect&,
                        bool& defaultDraw) {
    drawn = s;
    // Turning the default drawing off lets the test read the string after shortening without
    // pixels getting in the way.
    defaultDraw = false;
  };
  TBitmap bmp(200, 18);
  auto paint = [&](TColumnIndex column, TAlignment alignment,
                   const std::string& text = "A rather long gateway name") {
    TLTPaintInfo pi;
    pi.Canvas = &bmp.Canvas();
    pi.Node = node;
    pi.Column = column;
    pi.Alignment = alignment;
    pi.ContentRect = Rect(0, 0, 60, 18);
    pi.NodeWidth = 2 * tree.TextMargin() + bmp.Canvas().TextWidth(text);
    tree.PaintNormalText(pi, text);
  };
  const std::string text = "A rather long gateway name";
  // Catch the format through a drawing that is let through.
  paint(NoColumn, taCenter);
  // At NoColumn the full text comes through uncut, though it is far wider than the 60-pixel
  // rectangle.
  EXPECT_EQ(drawn, text);  // never at column -1
  paint(0, taCenter);
  ASSERT_GT(drawn.size(), 3u);
  EXPECT_EQ(drawn.substr(drawn.size() - 3), "...");
  // In column 0 the text is cut so that it ends in "..." and fits within 60 minus both text
  // margins.
  EXPECT_LE(bmp.Canvas().TextWidth(drawn), 60 - 2 * tree.TextMargin());
  // A shortened centred text is drawn as a left-aligned one.
  tree.OnDrawText = nullptr;
  // Clears the bitmap to white, paints, and returns the encoded image, so two renderings can be
  // compared as a whole.
  auto render = [&](TAlignment alignment, const std::string& s) {
    bmp.Canvas().Brush.Color = clWhite;
    bmp.Canvas().FillRect(Rect(0, 0, 200, 18));
    paint(0, alignment, s);
    std::string png;
    bmp.SaveToMemory(png);
    return png;
  };
  EXPECT_EQ(render(taCenter, text), render(taLeftJustify, text));
  EXPECT_GT(Ink(bmp, Rect(0, 0, 60, 18)), 20);
  // One that fits stays centred.
  EXPECT_NE(render(taCenter, "ab"), render(taLeftJustify, "ab"));
  EXPECT_EQ(Ink(bmp, Rect(0, 0, 200, 18)) > 0, true);
  // The application may shorten by itself.
  tree.OnShortenString = [](TBaseLazyTree*, TCanvas&, PLazyNode, TColumnIndex, const std::string&, int,
                            std::string& result, bool& done) {
    result = "short";
    // With done set, the tree draws the handler's result instead of shortening the text itself.
    done = true;
  };
  // This handler leaves defaultDraw alone and only records the string it is given.
  tree.OnDrawText = [&](TBaseLazyTree*, TCanvas&, PLazyNode, TColumnIndex, const std::string& s, const TRect&,
                        bool&) { drawn = s; };
  paint(0, taLeftJustify);
  EXPECT_EQ(drawn, "short");
}

TEST(LazyStringTree, StaticTextRules) {
  StringTree tree(nullptr);
  tree.SetRootNodeCount(1);
  PLazyNode node = tree.GetFirst();
  tree.OnGetText = [](TBaseLazyTree*, PLazyNode, TColumnIndex, TVSTTextType type, std::string& text) {
    text = type == ttNormal ? "Value" : "(unit)";
  };
  TCanvas& canvas = tree.Canvas();
  EXPECT_EQ(tree.DoGetNodeExtraWidth(node, NoColumn, nullptr), 0);  // not shown by default
  tree.TreeOptions().SetStringOptions({toShowStaticText});
  // With toShowStaticText set, the extra width is one TextMargin plus the width of the static text
  // "(unit)".
  const int width = tree.DoGetNodeExtraWidth(node, NoColumn, nullptr);
  EXPECT_EQ(width, tree.TextMargin() + canvas.TextWidth("(unit)"));
  // An empty static text measures 0; no margin is added.
  EXPECT_EQ(tree.CalculateStaticTextWidth(canvas, node, "", NoColumn), 0);
  tree.SetAlignment(taCenter);
  // Centred alignment gives no extra width, and neither does a multi-line node further down.
  EXPECT_EQ(tree.DoGetNodeExtraWidth(node, NoColumn, nullptr), 0);
  tree.SetAlignment(taLeftJustify);
  tree.SetMultiline(node, true);
  EXPECT_EQ(tree.DoGetNodeExtraWidth(node, NoColumn, nullptr), 0);
  tree.SetMultiline(node, false);

  // Painted right of the text.
  tree.SetBorderStyle(bsNone);
  tree.SetBounds(0, 0, 200, 20);
  tree.SetColor(clWhite);
  TBitmap bmp;
  tree.PaintTo(bmp);
  // The static text is expected to start 18 pixels plus Margin in, then the node's measured width,
  // then one TextMargin. bsNone keeps a border from shifting it.
  const int staticLeft =
      18 + tree.Margin() + tree.DoGetNodeWidth(node, NoColumn, nullptr) + tree.TextMargin();
  EXPECT_GT(Ink(bmp, Rect(staticLeft, 0, staticLeft + canvas.TextWidth("(unit)"), 18)), 10);
  // With the string options emptied, the same area stays blank.
  tree.TreeOptions().SetStringOptions({});
  tree.PaintTo(bmp);
  EXPECT_EQ(Ink(bmp, Rect(staticLeft, 0, 200, 18)), 0);
}

TEST(LazyStringTree, WidthCacheAndHeights) {
  StringTree tree(nullptr);
  tree.SetRootNodeCount(2);
  PLazyNode a = tree.GetFirst(), b = tree.GetNextSibling(a);
  int asked = 0;
  std::string textOfA = "Gateway";
  tree.OnGetText = [&](TBaseLazyTree*, PLazyNode node, TColumnIndex, TVSTTextType type, std::string& text) {
    // asked counts only normal-text requests for a, so it rises each time a's width is measured
    // anew rather than read from the cache.
    if (type == ttNormal && node == a) ++asked;
    text = node == a ? textOfA : "x";
  };
  const int width = tree.DoGetNodeWidth(a, NoColumn, nullptr);
  EXPECT_EQ(width, 2 * tree.TextMargin() + tree.Canvas().TextWidth("Gateway"));
  tree.DoGetNodeWidth(a, NoColumn, nullptr);
  EXPECT_EQ(asked, 1);  // cached
  // Invalidating the node clears its width and its measured height.
  a->States.Include(vsHeightMeasured);
  textOfA = "Gateway LoRa";
  tree.InvalidateNode(a);
  EXPECT_FALSE(a->States.Contains(vsHeightMeasured));
  // The longer "Gateway LoRa" is measured again: the width grows and asked reaches 2.
  EXPECT_GT(tree.DoGetNodeWidth(a, NoColumn, nullptr), width);
  EXPECT_EQ(asked, 2);
  // A new font clears every node's width.
  tree.DoGetNodeWidth(b, NoColumn, nullptr);
  TFont font;
  font.SetSize(20);
  tree.Font().Assign(font);
  tree.FontChanged();
  // After FontChanged, a is measured again (asked 3), and at size 20 its width exceeds both
  // margins plus 72 pixels.
  EXPECT_GT(tree.DoGetNodeWidth(a, NoColumn, nullptr), 2 * tree.TextMargin() + 12 * 6);
  EXPECT_EQ(asked, 3);
  // EllipsisWidth follows the new font, equal to the canvas width of "...".
  EXPECT_EQ(tree.EllipsisWidth(), tree.Canvas().TextWidth("..."));

  // One line of text for a single-line node; more when it wraps.
  TBitmap probe(10, 10);
  probe.Canvas().Font.Assign(tree.Font());
  // A single-line node measures one line, the height of "Tj" on a canvas that uses the tree's
  // font.
  const int line = tree.ComputeNodeHeight(probe.Canvas(), a, NoColumn);
  EXPECT_EQ(line, probe.Canvas().TextHeight("Tj"));
  // At 40 pixels wide, the multi-line node's given text wraps, so its height exceeds one line.
  tree.SetBounds(0, 0, 40, 100);
  tree.SetMultiline(a, true);
  EXPECT_GT(tree.ComputeNodeHeight(probe.Canvas(), a, NoColumn, "several words that must wrap"), line);
}
