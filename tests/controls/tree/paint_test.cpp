// Off-screen renders of the tree: lines, buttons, images, selection and
// focus checked at chosen pixels; the steps of the paint pass; printing.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/ui/printer.h"
#include "tests/controls/tree/tree_check.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/temp_dir.h"

namespace {

// Every node's content is 40 pixels wide.
class PaintedTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::DrawLineImage;
  using TBaseLazyTree::PrepareButtonBitmaps;
  using TBaseLazyTree::TBaseLazyTree;
  int DoGetNodeWidth(PLazyNode, TColumnIndex, TCanvas*) override { return 40; }
};

// Three top-level nodes A, B, C; A expanded with children A1, A2.
struct Fixture {
  PaintedTree tree{nullptr};
  PLazyNode a, a1, a2, b, c;
  Fixture() {
    tree.SetBorderStyle(bsNone);
    tree.SetBounds(0, 0, 200, 120);
    tree.SetColor(clWhite);
    tree.SetRootNodeCount(3);
    a = tree.GetFirst();
    b = tree.GetNextSibling(a);
    c = tree.GetNextSibling(b);
    tree.SetChildCount(a, 2);
    a1 = tree.GetFirstChild(a);
    a2 = tree.GetNextSibling(a1);
    tree.SetExpanded(a, true);
  }
  TBitmap Render() {
    TBitmap bmp;
    tree.PaintTo(bmp);
    return bmp;
  }
};

TColor Rgb(TColor c) { return ColorToRGB(c); }

}  // namespace

TEST(LazyTreePaint, TreeLinesAndButtonsOfASmallTree) {
  Fixture f;
  const TColor line = Rgb(f.tree.Colors().TreeLineColor()), back = clWhite;
  const TBitmap bmp = f.Render();
  // A: the minus button (9 x 9) centred in the first step, rows 4-12.
  EXPECT_EQ(bmp.Pixel(5, 4), line);                                  // frame
  EXPECT_EQ(bmp.Pixel(7, 8), Rgb(f.tree.Colors().NodeFontColor()));  // the minus
  EXPECT_EQ(bmp.Pixel(9, 6), back);                                  // no plus stroke
  // A's lines go right and down from the middle of the step (x 9, y 8);
  // dotted: only pixels with an even x + y are drawn.
  EXPECT_EQ(bmp.Pixel(16, 8), line);
  EXPECT_EQ(bmp.Pixel(17, 8), back);
  EXPECT_EQ(bmp.Pixel(9, 15), line);
  EXPECT_EQ(bmp.Pixel(9, 3), back);  // nothing above the first node
  // A1: the parent's line passes through, its own goes right at y 26.
  EXPECT_EQ(bmp.Pixel(9, 19), line);
  EXPECT_EQ(bmp.Pixel(27, 19), line);
  EXPECT_EQ(bmp.Pixel(30, 26), line);
  // A2 is the last child: its line stops at its row line.
  EXPECT_EQ(bmp.Pixel(27, 41), line);
  EXPECT_EQ(bmp.Pixel(27, 47), back);
  // C is the last top-level node: nothing below its row line; no button
  // for nodes without children.
  EXPECT_EQ(bmp.Pixel(9, 79), line);
  EXPECT_EQ(bmp.Pixel(9, 85), back);
  EXPECT_EQ(bmp.Pixel(5, 76), back);

  // Collapsed: the plus, and A1's row is gone.
  f.tree.SetExpanded(f.a, false);
  const TBitmap collapsed = f.Render();
  EXPECT_EQ(collapsed.Pixel(9, 6), Rgb(f.tree.Colors().NodeFontColor()));
  EXPECT_EQ(collapsed.Pixel(27, 19), back);
}

TEST(LazyTreePaint, EachLineTypeInOneStep) {
  PaintedTree tree(nullptr);
  tree.SetLineStyle(lsSolid);
  tree.SetIndent(18);
  const TColor line = clRed;
  // Step at x 10, row from y 0 to 20, row line at y 8; the middle is x 19.
  struct Case {
    TLTLineType type;
    bool reverse;
    std::vector<TPoint> on, off;
  } cases[] = {
      {ltNone, false, {}, {{19, 4}, {19, 8}, {25, 8}}},
      {ltBottomRight, false, {{19, 8}, {19, 15}, {28, 8}}, {{19, 4}, {15, 8}}},
      {ltTopDown, false, {{19, 0}, {19, 19}}, {{25, 8}}},
      {ltTopDownRight, false, {{19, 0}, {19, 19}, {28, 8}}, {{15, 8}}},
      {ltRight, false, {{19, 8}, {28, 8}}, {{19, 4}, {19, 15}}},
      {ltTopRight, false, {{19, 0}, {19, 8}, {28, 8}}, {{19, 15}}},
      {ltLeft, false, {{10, 0}, {10, 19}}, {{19, 8}}},
      {ltBottomRight, true, {{10, 8}, {19, 15}}, {{25, 8}}},  // arms point to the step's left edge
  };
  for (const Case& k : cases) {
    TBitmap bmp(40, 20);
    TLTPaintInfo pi;
    pi.Canvas = &bmp.Canvas();
    pi.Canvas->Brush.Color = clWhite;
    pi.Canvas->FillRect(Rect(0, 0, 40, 20));
    pi.Canvas->Font.SetColor(line);
    tree.DrawLineImage(pi, 10, 0, 20, 8, k.type, k.reverse);
    for (TPoint p : k.on) EXPECT_EQ(bmp.Pixel(p.X, p.Y), line) << int(k.type) << " at " << p.X << "," << p.Y;
    for (TPoint p : k.off) EXPECT_NE(bmp.Pixel(p.X, p.Y), line) << int(k.type) << " at " << p.X << "," << p.Y;
  }
}

TEST(LazyTreePaint, ButtonLooksAndTheirEvent) {
  Fixture f;
  f.tree.SetButtonStyle(bsTriangle);
  EXPECT_EQ(f.tree.MinusBitmap().Pixel(4, 3), clBlack);
  EXPECT_EQ(f.tree.MinusBitmap().Pixel(4, 8), clFuchsia);  // the transparent fill
  f.tree.SetButtonStyle(bsRectangle);
  f.tree.SetButtonFillMode(fmTransparent);
  EXPECT_EQ(f.tree.PlusBitmap().Pixel(2, 2), clFuchsia);
  EXPECT_EQ(f.tree.PlusBitmap().Pixel(0, 0), Rgb(f.tree.Colors().TreeLineColor()));
  // From the top with 50: the button's top 5 above row line 50.
  f.tree.SetButtonFillMode(fmTreeColor);
  f.tree.SetNodeAlignment(naFromTop);
  f.tree.SetNodeHeight(f.a, 100);
  f.tree.SetVerticalAlignment(f.a, 50);
  TBitmap tall = f.Render();
  EXPECT_EQ(tall.Pixel(5, 45), Rgb(f.tree.Colors().TreeLineColor()));
  EXPECT_EQ(tall.Pixel(5, 44), clWhite);
  f.tree.SetNodeAlignment(naProportional);
  f.tree.SetNodeHeight(f.a, 18);
  // The event gets the six bitmaps filled and nothing drawn on them.
  int calls = 0;
  f.tree.OnPrepareButtonBitmaps = [&](TBaseLazyTree*, TBitmap& plus, TBitmap&, TBitmap&, TBitmap& minus,
                                      TBitmap&, TBitmap&, TSize& size) {
    ++calls;
    EXPECT_EQ(size, (TSize{9, 9}));
    EXPECT_EQ(plus.Pixel(0, 0), clFuchsia);
    EXPECT_EQ(minus.Pixel(4, 4), clFuchsia);
    minus.Canvas().Brush.Color = clLime;
    minus.Canvas().FillRect(Rect(0, 0, 9, 9));
  };
  f.tree.PrepareButtonBitmaps(true, false);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f.Render().Pixel(8, 8), clLime);  // A's button as the event drew it
}

TEST(LazyTreePaint, ImagesSelectionAndFocus) {
  Fixture f;
  TBitmap red(16, 16);
  red.Canvas().Brush.Color = clRed;
  red.Canvas().FillRect(Rect(0, 0, 16, 16));
  TImageList images(16, 16);
  images.Add(red);
  f.tree.SetImages(&images);
  f.tree.OnGetImageIndex = [&](TBaseLazyTree*, PLazyNode node, TLTImageKind kind, TColumnIndex, bool&,
                               int& index) {
    if (node == f.b && kind != ikOverlay) index = 0;
  };
  TBitmap bmp = f.Render();
  // B's row starts at y 54: the image follows the indentation, centred on the row.
  EXPECT_EQ(bmp.Pixel(21, 55), clRed);
  EXPECT_EQ(bmp.Pixel(36, 70), clRed);
  EXPECT_NE(bmp.Pixel(20, 62), clRed);
  EXPECT_NE(bmp.Pixel(37, 62), clRed);
  EXPECT_NE(bmp.Pixel(21, 37), clRed);  // A1 has none
  // Ghosted: mixed half and half with the tree's colour.
  bool ghosted = true;
  f.tree.OnGetImageIndex = [&](TBaseLazyTree*, PLazyNode node, TLTImageKind kind, TColumnIndex, bool& ghost,
                               int& index) {
    if (node == f.b && kind != ikOverlay) {
      index = 0;
      ghost = ghosted;
    }
  };
  tree_test::SetPaintOption(f.tree, toGhostedIfUnfocused, true);
  EXPECT_EQ(f.Render().Pixel(25, 60), RGB(255, 127, 127));
  ghosted = false;
  EXPECT_EQ(f.Render().Pixel(25, 60), clRed);

  // Selected, the content (right of the image, 40 wide) gets the unfocused
  // selection colour with its border; the row outside stays.
  f.tree.SetImages(nullptr);
  f.tree.SetSelected(f.b, true);
  const TColor fill = Rgb(f.tree.Colors().UnfocusedSelectionColor());
  bmp = f.Render();
  EXPECT_EQ(bmp.Pixel(30, 62), fill);
  EXPECT_EQ(bmp.Pixel(22, 62), Rgb(f.tree.Colors().UnfocusedSelectionBorderColor()));
  EXPECT_EQ(bmp.Pixel(70, 62), clWhite);
  // Blended selection: half way from white to the colour.
  tree_test::SetPaintOption(f.tree, toUseBlendedSelection, true);
  bmp = f.Render();
  const TColor half =
      RGB((255 * 128 + GetRValue(fill) * 128) / 256, (255 * 128 + GetGValue(fill) * 128) / 256,
          (255 * 128 + GetBValue(fill) * 128) / 256);
  EXPECT_EQ(bmp.Pixel(30, 62), half);
  tree_test::SetPaintOption(f.tree, toUseBlendedSelection, false);
  // Full rows: the whole row.
  f.tree.TreeOptions().SetSelectionOptions({toFullRowSelect});
  EXPECT_EQ(f.Render().Pixel(150, 62), fill);

  // The focus rectangle (shown without focus in pop-up mode) marks the content's edge.
  f.tree.TreeOptions().SetSelectionOptions({});
  f.tree.SetSelected(f.b, false);
  const TBitmap before = f.Render();
  f.tree.SetFocusedNode(f.c);
  tree_test::SetPaintOption(f.tree, toPopupMode, true);
  const TBitmap focused = f.Render();
  int changed = 0;
  for (int x = 22; x < 62; ++x) changed += focused.Pixel(x, 72) != before.Pixel(x, 72);
  EXPECT_GE(changed, 15);
  EXPECT_EQ(focused.Pixel(150, 72), before.Pixel(150, 72));
  // Hidden by the option.
  tree_test::SetPaintOption(f.tree, toHideFocusRect, true);
  EXPECT_EQ(f.Render().Pixel(22, 72), before.Pixel(22, 72));
}

TEST(LazyTreePaint, DropTargetAndDropMark) {
  Fixture f;
  const TColor mark = Rgb(f.tree.Colors().DropMarkColor());
  // Above B (row from y 54): a mark along the row's top, no highlight.
  f.tree.SetDropTarget(f.b, dmAbove);
  TBitmap bmp = f.Render();
  EXPECT_EQ(bmp.Pixel(3, 55), mark);
  EXPECT_EQ(bmp.Pixel(100, 55), mark);
  EXPECT_EQ(bmp.Pixel(30, 62), clWhite);
  // Onto B: its content in the drop-target colour, no mark.
  f.tree.SetDropTarget(f.b, dmOnNode);
  bmp = f.Render();
  EXPECT_EQ(bmp.Pixel(30, 62), Rgb(f.tree.Colors().DropTargetColor()));
  EXPECT_EQ(bmp.Pixel(100, 55), clWhite);
  // Below: along the row's bottom.
  f.tree.SetDropTarget(f.b, dmBelow);
  EXPECT_EQ(f.Render().Pixel(100, 54 + 16), mark);
}

TEST(LazyTreePaint, CheckImageIndices) {
  PaintedTree tree(nullptr);
  struct Case {
    TCheckType type;
    TCheckState state;
    bool enabled;
    int index;
  } cases[] = {
      {ctNone, csCheckedNormal, true, -1},
      {ctCheckBox, csUncheckedNormal, true, 9},
      {ctCheckBox, csCheckedDisabled, true, 16},
      {ctCheckBox, csCheckedPressed, true, 15},
      {ctTriStateCheckBox, csMixedNormal, true, 17},
      {ctRadioButton, csMixedNormal, true, 17},  // the check box's mixed image
      {ctRadioButton, csCheckedNormal, false, 8},
      {ctButton, csCheckedNormal, true, 21},
  };
  for (const Case& k : cases) EXPECT_EQ(tree.GetCheckImage(nullptr, k.type, k.state, k.enabled), k.index);
  EXPECT_EQ(TBaseLazyTree::GetCheckImageListFor(ckCustom), nullptr);
  EXPECT_NE(TBaseLazyTree::GetCheckImageListFor(ckFlat), nullptr);
}

TEST(LazyTreePaint, RowBackgroundsAndTheStepsOfAPass) {
  Fixture f;
  // The application erases B's row in a colour of its own.
  f.tree.OnBeforeItemErase = [&](TBaseLazyTree*, TCanvas&, PLazyNode node, const TRect& r, TColor& color,
                                 TItemEraseAction& action) {
    EXPECT_EQ(r.Top, 0);  // row coordinates
    if (node == f.b) {
      color = clYellow;
      action = eaColor;
    }
  };
  // A nested paint does nothing.
  int before = 0, after = 0;
  f.tree.OnBeforePaint = [&](TBaseLazyTree* t, TCanvas& c) {
    ++before;
    t->PaintTree(c, Rect(0, 0, 10, 10), Point(0, 0), {});
  };
  f.tree.OnAfterPaint = [&](TBaseLazyTree*, TCanvas&) { ++after; };
  TBitmap bmp = f.Render();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(bmp.Pixel(150, 60), clYellow);
  EXPECT_EQ(bmp.Pixel(150, 40), clWhite);
  // The area below the last row: the application's or the background colour.
  EXPECT_EQ(bmp.Pixel(150, 110), clWhite);
  f.tree.OnPaintBackground = [](TBaseLazyTree*, TCanvas& c, const TRect& r, bool& handled) {
    c.Brush.Color = clAqua;
    c.FillRect(r);
    handled = true;
  };
  EXPECT_EQ(f.Render().Pixel(150, 110), clAqua);

  // Only selected rows (and their subtrees) with poSelectedOnly; the rest
  // of the target stays as it was.
  f.tree.SetSelected(f.b, true);
  TBitmap target(200, 90);
  target.Canvas().Brush.Color = clBlack;
  target.Canvas().FillRect(Rect(0, 0, 200, 90));
  f.tree.PaintTree(target.Canvas(), Rect(0, 0, 200, 90), Point(0, 0), {poSelectedOnly});
  EXPECT_EQ(target.Pixel(150, 10), clBlack);
  EXPECT_EQ(target.Pixel(150, 60), clYellow);

  // A window of the tree lands at the target point.
  TBitmap part(50, 18);
  f.tree.PaintTree(part.Canvas(), Rect(0, 54, 50, 72), Point(0, 0), {});
  EXPECT_EQ(part.Pixel(40, 5), clYellow);
}

TEST(LazyTreePaint, TiledBackgroundWrapsItsOffset) {
  Fixture f;
  TBitmap picture(4, 4);
  picture.Canvas().Brush.Color = clBlue;
  picture.Canvas().FillRect(Rect(0, 0, 4, 4));
  picture.SetPixel(0, 0, clRed);
  f.tree.SetBackground(picture);
  tree_test::SetPaintOption(f.tree, toShowBackground, true);
  f.tree.SetBackgroundOffset(0, 5);  // more than the picture: wraps to 1
  const TBitmap bmp = f.Render();
  EXPECT_EQ(bmp.Pixel(103, 100), clRed);
  EXPECT_EQ(bmp.Pixel(104, 100), clBlue);
  EXPECT_EQ(bmp.Pixel(107, 60), clRed);
}

TEST(LazyTreePaint, EmptyListMessage) {
  PaintedTree tree(nullptr);
  tree.SetBounds(0, 0, 200, 60);
  tree.SetColor(clWhite);
  tree.SetEmptyListMessage("Nothing here");
  TBitmap bmp;
  tree.PaintTo(bmp);
  int ink = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) ink += bmp.Pixel(x, y) != clWhite;
  EXPECT_GT(ink, 20);
  tree.SetRootNodeCount(1);  // with nodes the message goes
  tree.PaintTo(bmp);
  ink = 0;
  for (int y = 20; y < 30; ++y)
    for (int x = 30; x < 120; ++x) ink += bmp.Pixel(x, y) != clWhite;
  EXPECT_EQ(ink, 0);
}

namespace {

// Pages as bitmaps, the way a preview keeps them (a deque: a new page leaves the
// earlier pages and their canvases where they are).
class PagePrinter : public TLTPrintTarget {
 public:
  PagePrinter(int w, int h) : w_(w), h_(h) {}
  bool BeginDoc() override {
    pages.emplace_back(w_, h_);
    return true;
  }
  TCanvas& Canvas() override { return pages.back().Canvas(); }
  int PageWidth() const override { return w_; }
  int PageHeight() const override { return h_; }
  void NewPage() override { pages.emplace_back(w_, h_); }
  void EndDoc() override { ended = true; }
  std::deque<TBitmap> pages;
  bool ended = false;

 private:
  int w_, h_;
};

}  // namespace

TEST(LazyTreePaint, PrintCutsTheTreeIntoPages) {
  Fixture f;
  f.tree.SetBounds(0, 0, 100, 40);
  f.tree.SetColor(clYellow);
  // The tree is 90 high: exactly two pages of 45 give three rows of pages,
  // the last one blank; one page across.
  PagePrinter printer(200, 45);
  f.tree.Print(&printer, false);
  ASSERT_EQ(printer.pages.size(), 3u);
  EXPECT_TRUE(printer.ended);
  EXPECT_EQ(f.tree.Color(), clYellow);
  EXPECT_EQ(printer.pages[0].Pixel(150, 30), clWhite);  // printed on white
  EXPECT_EQ(printer.pages[0].Pixel(5, 4), Rgb(f.tree.Colors().TreeLineColor()));
  // each page has its own part of the tree: the second one the last nodes' lines
  const auto lineInk = [&](const TBitmap& page) {
    int n = 0;
    for (int y = 0; y < 45; ++y)
      for (int x = 0; x < 200; ++x) n += page.Pixel(x, y) == Rgb(f.tree.Colors().TreeLineColor());
    return n;
  };
  EXPECT_GT(lineInk(printer.pages[1]), 0);
  int ink = 0;
  for (int y = 0; y < 45; ++y)
    for (int x = 0; x < 200; ++x) ink += printer.pages[2].Pixel(x, y) != clWhite;
  EXPECT_EQ(ink, 0);
  f.tree.Print(nullptr, false);  // nothing
}

TEST(LazyTreePaint, PrintPutsTheHeaderAboveTheRowsWhenAsked) {
  Fixture f;
  f.tree.SetBounds(0, 0, 200, 120);
  TLTHeader& header = f.tree.Header();
  header.Columns().Add()->SetWidth(100);
  header.SetHeight(24);
  header.SetBackground(clLime);
  header.SetOptions(header.Options() + TLTHeaderOptions{hoVisible});
  PagePrinter with(300, 400), without(300, 400);
  f.tree.Print(&with, true);
  f.tree.Print(&without, false);
  ASSERT_EQ(with.pages.size(), 1u);
  ASSERT_EQ(without.pages.size(), 1u);
  // The band's colour right of the column on top, then A's button 24 pixels further down.
  int band = 0;
  for (int x = 100; x < 200; ++x) band += with.pages[0].Pixel(x, 12) == clLime;
  EXPECT_GT(band, 80);
  EXPECT_EQ(with.pages[0].Pixel(5, 24 + 4), Rgb(f.tree.Colors().TreeLineColor()));
  EXPECT_EQ(without.pages[0].Pixel(5, 4), Rgb(f.tree.Colors().TreeLineColor()));
  for (int x = 0; x < 200; ++x) EXPECT_NE(without.pages[0].Pixel(x, 12), clLime) << x;
  // A header that is not shown is not printed.
  header.SetOptions(header.Options() - TLTHeaderOptions{hoVisible});
  PagePrinter hidden(300, 400);
  f.tree.Print(&hidden, true);
  EXPECT_EQ(hidden.pages[0].Pixel(5, 4), Rgb(f.tree.Colors().TreeLineColor()));
}

TEST(LazyTreePaint, PrintOnThePrinterMakesAPdfOfItsPages) {
  TempDir dir;
  // A page holds as many screen pixels as it has at screen resolution; a
  // tree two and a half pages high and one page wide prints on three pages.
  const TSize size = Printer().PageSize();
  const int pageHeight = int(std::lround(double(size.cy) * kPixelsPerInch / kPageUnitsPerInch));
  PaintedTree tree(nullptr);
  tree.SetBounds(0, 0, 200, 120);
  tree.SetRootNodeCount(unsigned(pageHeight * 5 / 2 / int(tree.DefaultNodeHeight())));
  ASSERT_EQ(tree.GetTreeRect().Height() / pageHeight, 2);
  std::string error;
  {
    PdfPrinter to(dir / "tree.pdf");
    EXPECT_TRUE(tree.Print(&Printer(), false, error)) << error;
  }
  EXPECT_EQ(error, "");
  EXPECT_EQ(pdfPages(dir / "tree.pdf"), 3);
  EXPECT_GT(pageInk(dir / "tree.pdf", 1), 0);  // the tree lines
  EXPECT_GT(pageInk(dir / "tree.pdf", 3), 0);
  EXPECT_FALSE(Printer().Printing());

  // A file that cannot be made: the printer's message comes back.
  {
    PdfPrinter to(dir / "missing" / "tree.pdf");
    EXPECT_FALSE(tree.Print(&Printer(), false, error));
  }
  EXPECT_NE(error.find("tree.pdf"), std::string::npos) << error;
  EXPECT_TRUE(tree.Print(static_cast<TPrinter*>(nullptr), false, error));  // nothing
}
