// The header band rendered off-screen and read by pixels: cells and their
// borders, the caption in its colours, the sort glyph, a hot and a pressed
// cell, the drop mark, and owner drawing of single elements.
#include <gtest/gtest.h>

#include <functional>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/tree_globals.h"

namespace {

constexpr TColor kText = RGB(0, 0, 200), kHot = RGB(200, 0, 0), kBand = RGB(0, 150, 0);

struct PaintedHeader {
  TBaseLazyTree tree{nullptr};
  TLTHeader& header = tree.Header();
  TLazyTreeColumns& columns = header.Columns();

  PaintedHeader() {
    tree.SetBounds(0, 0, 400, 200);
    header.SetHeight(24);
    header.SetBackground(kBand);
    tree.Colors().SetHeaderHotColor(kHot);
    header.Font().SetColor(kText);
    for (const char* text : {"Meter", "Value", "Unit"}) {
      TLazyTreeColumn* c = columns.Add();
      c->SetText(text);
      c->SetWidth(100);
    }
  }
  TBitmap Render(TRect r = Rect(0, 0, 400, 24)) {
    TBitmap bmp(r.Width(), r.Height());
    columns.PaintHeader(bmp.Canvas(), r, Point(0, 0));
    return bmp;
  }
};

// The smallest rectangle holding every point of the area that passes; empty when none does.
TRect BoxWhere(TRect area, const std::function<bool(int, int)>& pass) {
  TRect box{0, 0, 0, 0};
  bool any = false;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (pass(x, y)) {
        box = any ? Rect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                         std::max(box.Bottom, y + 1))
                  : Rect(x, y, x + 1, y + 1);
        any = true;
      }
  return box;
}

// Pixels of a colour that passes.
TRect Box(const TBitmap& bmp, const std::function<bool(TColor)>& pass, TRect area) {
  return BoxWhere(area, [&](int x, int y) { return pass(bmp.Pixel(x, y)); });
}

// Pixels that differ between two renders.
TRect Difference(const TBitmap& a, const TBitmap& b) {
  return BoxWhere(Rect(0, 0, a.Width(), a.Height()),
                  [&](int x, int y) { return a.Pixel(x, y) != b.Pixel(x, y); });
}

bool Is(TColor c, TColor want) { return c == ColorToRGB(want); }
bool Bluish(TColor c) { return GetBValue(c) > 120 && GetRValue(c) < 100 && GetGValue(c) < 100; }
bool Reddish(TColor c) { return GetRValue(c) > 120 && GetBValue(c) < 100 && GetGValue(c) < 100; }

}  // namespace

TEST(LazyTreeHeaderPaint, CellsCaptionsAndTheBandBeyondTheColumns) {
  PaintedHeader h;
  TBitmap bmp = h.Render();
  // Right of the last column the band shows its background colour.
  EXPECT_TRUE(Is(bmp.Pixel(350, 12), kBand));
  // Cells are button faces with a raised edge: light top-left, dark right border.
  EXPECT_TRUE(Is(bmp.Pixel(50, 20), clBtnFace));
  EXPECT_NE(bmp.Pixel(0, 10), bmp.Pixel(50, 20));
  EXPECT_NE(bmp.Pixel(99, 10), bmp.Pixel(50, 20));
  EXPECT_NE(bmp.Pixel(0, 10), bmp.Pixel(99, 10));
  // Each caption lies in its own cell, left-aligned after the margin.
  for (int i = 0; i < 3; ++i) {
    const TRect text = Box(bmp, Bluish, Rect(i * 100, 0, i * 100 + 100, 24));
    ASSERT_FALSE(text.IsEmpty()) << i;
    EXPECT_GE(text.Left, i * 100 + 2 + 4);
    EXPECT_LT(text.Left, i * 100 + 2 + 4 + 4);
  }
}

TEST(LazyTreeHeaderPaint, OnlyColumnsInThePaintedPartAreDrawn) {
  PaintedHeader h;
  // From x 150 on: the second column's right half first, then the third.
  TBitmap part(200, 24);
  h.columns.PaintHeader(part.Canvas(), Rect(150, 0, 350, 24), Point(0, 0));
  TBitmap whole = h.Render();
  for (int x : {10, 60, 120, 149})
    for (int y : {3, 12, 20}) EXPECT_EQ(part.Pixel(x, y), whole.Pixel(x + 150, y)) << x << "," << y;
  EXPECT_TRUE(Is(part.Pixel(160, 12), kBand));
}

TEST(LazyTreeHeaderPaint, SortGlyphAndTheCaptionCutShortBeforeIt) {
  PaintedHeader h;
  h.columns[0]->SetText("A rather long caption for the column");
  TBitmap plain = h.Render();
  h.header.SetSortColumn(0);
  TBitmap sorted = h.Render();
  const TRect changed = Difference(plain, sorted);
  ASSERT_FALSE(changed.IsEmpty());
  EXPECT_LT(changed.Right, 100);  // only the sort column changes
  // The glyph sits at the right end of the cell; the caption stops before it.
  const TRect glyphArea = Rect(100 - 2 - 4 - UtilityImages->Width(), 0, 98, 24);
  const TRect text = Box(sorted, Bluish, Rect(0, 0, 100, 24));
  EXPECT_LT(text.Right, glyphArea.Left);
  EXPECT_FALSE(Difference(plain, sorted).IsEmpty());
  h.header.SetSortDirection(sdDescending);
  TBitmap descending = h.Render();
  const TRect flipped = Difference(sorted, descending);
  ASSERT_FALSE(flipped.IsEmpty());
  EXPECT_GE(flipped.Left, glyphArea.Left);
  // Without hoShowSortGlyphs no glyph is drawn.
  h.header.SetOptions(h.header.Options() - TLTHeaderOptions{hoShowSortGlyphs});
  h.columns[0]->SetText("Meter");
  TBitmap hidden = h.Render();
  h.header.SetSortColumn(NoColumn);
  EXPECT_TRUE(Difference(hidden, h.Render()).IsEmpty());
}

TEST(LazyTreeHeaderPaint, HotAndPressedCells) {
  PaintedHeader h;
  TBitmap normal = h.Render();
  // Hot tracking draws the hovered caption in the hot colour.
  h.header.SetOptions(h.header.Options() + TLTHeaderOptions{hoHotTrack});
  h.columns.HoverIndex = 1;
  TBitmap hot = h.Render();
  EXPECT_TRUE(Box(normal, Reddish, Rect(0, 0, 400, 24)).IsEmpty());
  const TRect hotText = Box(hot, Reddish, Rect(0, 0, 400, 24));
  ASSERT_FALSE(hotText.IsEmpty());
  EXPECT_GE(hotText.Left, 100);
  EXPECT_LT(hotText.Right, 200);
  EXPECT_TRUE(Box(hot, Bluish, Rect(100, 0, 200, 24)).IsEmpty());
  // A pressed cell shows its caption one pixel right and down.
  h.columns.HoverIndex = NoColumn;
  h.columns.DownIndex = 2;
  TBitmap pressed = h.Render();
  const TRect before = Box(normal, Bluish, Rect(200, 0, 300, 24));
  const TRect after = Box(pressed, Bluish, Rect(200, 0, 300, 24));
  EXPECT_EQ(after.Left, before.Left + 1);
  EXPECT_EQ(after.Top, before.Top + 1);
  EXPECT_NE(pressed.Pixel(299, 12), normal.Pixel(299, 12));  // the pressed edge
}

TEST(LazyTreeHeaderPaint, DropMarkOnTheTargetColumn) {
  PaintedHeader h;
  TBitmap normal = h.Render();
  h.columns.DragIndex = 0;
  h.columns.DropTarget = 2;
  h.columns.DropBefore = true;
  TBitmap before = h.Render();
  const TRect left = Difference(normal, before);
  ASSERT_FALSE(left.IsEmpty());
  EXPECT_GE(left.Left, 202);
  EXPECT_LE(left.Right, 202 + UtilityImages->Width());
  h.columns.DropBefore = false;
  const TRect right = Difference(normal, h.Render());
  ASSERT_FALSE(right.IsEmpty());
  EXPECT_GE(right.Left, 298 - 16);
  EXPECT_LE(right.Right, 298);
  // Not on the dragged column itself.
  h.columns.DropTarget = 0;
  EXPECT_TRUE(Difference(normal, h.Render()).IsEmpty());
}

TEST(LazyTreeHeaderPaint, DisabledCaptionIsEmbossed) {
  PaintedHeader h;
  h.columns[1]->SetOptions(h.columns[1]->Options() - TLTColumnOptions{coEnabled});
  TBitmap bmp = h.Render();
  EXPECT_TRUE(Box(bmp, Bluish, Rect(100, 0, 200, 24)).IsEmpty());
  const TRect shadow = Box(
      bmp, [](TColor c) { return c == ColorToRGB(clBtnShadow); }, Rect(104, 2, 196, 22));
  const TRect light = Box(
      bmp, [](TColor c) { return c == ColorToRGB(clBtnHighlight); }, Rect(104, 2, 196, 22));
  ASSERT_FALSE(shadow.IsEmpty());
  ASSERT_FALSE(light.IsEmpty());
  EXPECT_EQ(light.Right, shadow.Right + 1);
}

TEST(LazyTreeHeaderPaint, RightBorderOfTheLastColumn) {
  PaintedHeader h;
  h.header.SetStyle(hsFlatButtons);
  h.header.SetAutoSizeIndex(2);
  h.header.SetOptions(h.header.Options() + TLTHeaderOptions{hoAutoResize});
  const int right = h.columns.TotalWidth();
  TBitmap bordered = h.Render();
  h.tree.SetBevelKind(bkFlat);
  TBitmap bevelled = h.Render();
  // Only the highest column loses its right border.
  EXPECT_NE(bordered.Pixel(right - 1, 12), bevelled.Pixel(right - 1, 12));
  EXPECT_EQ(bordered.Pixel(99, 12), bevelled.Pixel(99, 12));
}

TEST(LazyTreeHeaderPaint, OwnerDrawnElements) {
  PaintedHeader h;
  h.header.SetOptions(h.header.Options() + TLTHeaderOptions{hoOwnerDraw});
  std::vector<std::pair<TLazyTreeColumn*, THeaderPaintElements>> asked;
  h.tree.OnHeaderDrawQueryElements = [](TLTHeader*, THeaderPaintInfo& info, THeaderPaintElements& elements) {
    if (info.Column) elements = {hpeText};
  };
  h.tree.OnAdvancedHeaderDraw = [&](TLTHeader*, THeaderPaintInfo& info, THeaderPaintElements elements) {
    asked.push_back({info.Column, elements});
  };
  TBitmap bmp = h.Render();
  EXPECT_TRUE(Box(bmp, Bluish, Rect(0, 0, 400, 24)).IsEmpty());
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].first, h.columns[0]);
  EXPECT_EQ(asked[0].second, THeaderPaintElements{hpeText});
  // A whole owner-drawn cell goes to OnHeaderDraw alone.
  h.tree.OnHeaderDrawQueryElements = nullptr;
  h.tree.OnAdvancedHeaderDraw = nullptr;
  h.columns[1]->SetStyle(vsOwnerDraw);
  TRect drawn{};
  h.tree.OnHeaderDraw = [&](TLTHeader*, TCanvas& canvas, TLazyTreeColumn*, const TRect& r, bool, bool,
                            TLTDropMarkMode) {
    drawn = r;
    canvas.Brush.Color = kHot;
    canvas.FillRect(r);
  };
  TBitmap owner = h.Render();
  EXPECT_EQ(drawn, Rect(100, 0, 200, 24));
  EXPECT_TRUE(Is(owner.Pixel(150, 12), kHot));
  EXPECT_FALSE(Box(owner, Bluish, Rect(0, 0, 100, 24)).IsEmpty());
}
