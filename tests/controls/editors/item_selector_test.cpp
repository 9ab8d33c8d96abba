/*
 * Tests the item selector panel on its own. The fixture puts a 300 × 200 selector on a borderless
 * form, counts OnItemSelect calls, and can fill it with up to ten coloured, captioned items. The
 * layout test measures captions with the same font and HTML caption drawing the selector uses, so
 * its expected rectangles follow from those sizes rather than fixed numbers. Other tests cover
 * lookup by caption, disabled items, deferred layout, scrolling and the appearance presets.
 */
#include "controls/editors/item_selector.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "controls/editors/dropdown_drawing.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"

namespace {

struct Selector : ::testing::Test {
  Selector() {
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 400, 400, 300);
    selector = new TExCustomItemSelector(&form);
    selector->SetBounds(0, 0, 300, 200);
    selector->OnItemSelect = [this](TObject*) { ++selects; };
    form.Show();
    ProcessEvents();
  }
  void AddColours(int n) {
    // Names repeat every ten items; the first has bold tags, so lookups must match the caption
    // without them. Item i gets the red value i × 20.
    static const char* names[] = {"<b>Red</b>", "Green", "Blue", "Yellow", "Black",
                                  "White", "Grey", "Orange", "Purple", "Brown"};
    for (int i = 0; i < n; ++i) {
      TSelectorItem* it = selector->Items().Add();
      it->SetCaption(names[i % 10]);
      it->SetColor(RGB(i * 20, 0, 0));
    }
  }
  TSize CaptionSize(const std::string& caption) {
    TBitmap m(1, 1);
    m.Canvas().Font.Assign(selector->ItemAppearance().Font);
    return dropdown::DrawHTMLCaption(m.Canvas(), caption, Rect(0, 0, 1000, 500), false, nullptr);
  }
  TCustomItemSelector& Panel() { return *selector->SelectorPanel(); }
  TForm form;
  TExCustomItemSelector* selector;
  int selects = 0;
};

TEST_F(Selector, EmptySelector) {
  EXPECT_EQ(selector->GetSelectorPanelSize().cx, 100);
  EXPECT_EQ(selector->GetSelectorPanelSize().cy, 50);
  EXPECT_EQ(selector->GetVisibleItemCount(), 0);
  selector->SelectNext();
  EXPECT_EQ(selector->ItemIndex(), -1);
  EXPECT_FALSE(selector->LookupItem("A"));
  // Building the base TCustomItemSelector directly is expected to throw.
  EXPECT_THROW(TCustomItemSelector bad(&form), std::runtime_error);
}

TEST_F(Selector, TenItemsInFourColumns) {
  selector->SetSelectorType(stColor);
  AddColours(10);
  selector->SetColumns(4);
  int widest = 0, tallest = 0;
  for (int i = 0; i < 10; ++i) {
    const TSize s = CaptionSize(selector->Items().Items(i)->Caption());
    widest = std::max(widest, s.cx);
    tallest = std::max(tallest, s.cy);
  }
  // The expected item width adds fixed pixel terms to the widest caption, and the height is the
  // taller of the tallest caption and 14, plus 8; items start 2 pixels in.
  const int w = 2 * 4 + 14 + 4 + widest + 4, h = std::max(tallest, 14) + 8;
  const TRect first = selector->Items().Items(0)->ItemRect;
  EXPECT_EQ(first, Rect(2, 2, 2 + w, 2 + h));
  // Rows of 4, 4 and 2.
  EXPECT_EQ(selector->Items().Items(3)->ItemRect.Left, 2 + 3 * w);
  EXPECT_EQ(selector->Items().Items(4)->ItemRect.Left, 2);
  EXPECT_EQ(selector->Items().Items(4)->ItemRect.Top, 2 + h);
  EXPECT_EQ(selector->Items().Items(9)->ItemRect.Left, 2 + w);
  EXPECT_EQ(selector->Items().Items(9)->ItemRect.Top, 2 + 2 * h);
  // With 2 pixels of margin on each side, four columns and three rows give 4w + 4 by 3h + 4. The
  // visible count is the whole rows that fit in 200 pixels times 4, e.g. 9 × 4 = 36 for h = 22.
  EXPECT_EQ(selector->GetSelectorPanelSize().cx, 4 * w + 4);
  EXPECT_EQ(selector->GetSelectorPanelSize().cy, 3 * h + 4);
  EXPECT_EQ(selector->GetVisibleItemCount(), 200 / h * 4);
}

TEST_F(Selector, LookupMatchesTheCaptionWithoutTags) {
  AddColours(3);
  // Upper-case "RE" and "BL" find "Red" and "Blue" by prefix, while lower-case "re" finds nothing,
  // and an empty string fails without changing the selection.
  EXPECT_TRUE(selector->LookupItem("RE"));
  EXPECT_EQ(selector->ItemIndex(), 0);
  EXPECT_TRUE(selector->LookupItem("BL"));
  EXPECT_EQ(selector->ItemIndex(), 2);
  EXPECT_FALSE(selector->LookupItem("re"));
  EXPECT_FALSE(selector->LookupItem(""));
  EXPECT_EQ(selector->ItemIndex(), 2);
}

TEST_F(Selector, DisabledItemsAreSkippedByTheMouseAndStoppedAtByTheKeys) {
  AddColours(4);
  selector->SetColumns(4);
  // Item 1 is disabled, so hovering over or clicking it does nothing, while item 2 next to it
  // becomes hot and selected, firing OnItemSelect once.
  selector->Items().Items(1)->Enabled = false;
  const TRect r1 = selector->Items().Items(1)->ItemRect, r2 = selector->Items().Items(2)->ItemRect;
  SimMouseMove(&Panel(), r1.Left + 3, r1.Top + 3);
  EXPECT_EQ(selector->ItemHot(), -1);
  SimClick(&Panel(), r1.Left + 3, r1.Top + 3);
  EXPECT_EQ(selector->ItemIndex(), -1);
  SimMouseMove(&Panel(), r2.Left + 3, r2.Top + 3);
  EXPECT_EQ(selector->ItemHot(), 2);
  SimClick(&Panel(), r2.Left + 3, r2.Top + 3);
  EXPECT_EQ(selector->ItemIndex(), 2);
  EXPECT_EQ(selects, 1);
  selector->SetItemIndex(0);
  selector->SelectNext();  // onto the disabled item: nothing
  EXPECT_EQ(selector->ItemIndex(), 0);
  // SelectLast goes to item 3, and SelectNext past the last item stays there.
  selector->SelectLast();
  EXPECT_EQ(selector->ItemIndex(), 3);
  selector->SelectNext();
  EXPECT_EQ(selector->ItemIndex(), 3);
  const int before = selects;
  selector->SetItemIndex(3);  // again: selected again
  EXPECT_EQ(selects, before + 1);
  selector->HotPrevious();  // onto the disabled item: nothing
  EXPECT_EQ(selector->ItemHot(), 2);
}

TEST_F(Selector, LayoutWaitsForUpdateAfterAddingOrANewLayout) {
  AddColours(2);
  const TRect before = selector->Items().Items(1)->ItemRect;
  // An added item has an empty rect, and a new layout leaves the old rects, until
  // UpdateSelectorPanel lays everything out again.
  selector->Items().Add();
  EXPECT_EQ(selector->Items().Items(2)->ItemRect, TRect{});
  selector->SetItemLayout(ilCaptionBottom);
  EXPECT_EQ(selector->Items().Items(1)->ItemRect, before);
  selector->UpdateSelectorPanel();
  EXPECT_NE(selector->Items().Items(2)->ItemRect, TRect{});
}

TEST_F(Selector, ScrollingBringsTheSelectionIntoView) {
  AddColours(10);
  // A selector 40 pixels tall cannot show ten items, so the scroll bar appears. Selecting item 9
  // scrolls until its bottom meets the bottom edge, and selecting item 0 scrolls back to its top.
  selector->SetBounds(0, 0, 300, 40);
  ASSERT_TRUE(selector->VertScrollBarVisible());
  selector->SetItemIndex(9);
  const TRect r = selector->Items().Items(9)->ItemRect;
  EXPECT_EQ(selector->ScrollPos(), r.Bottom - 40);
  selector->SetItemIndex(0);
  EXPECT_EQ(selector->ScrollPos(), selector->Items().Items(0)->ItemRect.Top);
  // The wheel scrolls by rows.
  SimWheel(selector, -120, 10, 10);
  EXPECT_EQ(selector->ScrollPos(), 2 + r.Height());
}

TEST(ItemAppearance, StylesAndAssign) {
  TItemAppearance a, b;
  // A new appearance starts in the Office 2007 style with the Tahoma font.
  EXPECT_EQ(a.ColorStyle(), scOffice2007);
  EXPECT_EQ(a.ColorHot, RGB(253, 255, 215));
  EXPECT_EQ(a.Font.Name(), "Tahoma");
  b.SetColorStyle(scWindows7);
  EXPECT_EQ(b.ColorMirrorHot, clNone);
  b.SetColorStyle(scCustom);
  b.ColorHot = clRed;
  // Another style brings its preset over the copied colours.
  a.Assign(b);
  EXPECT_EQ(a.ColorStyle(), scCustom);
  EXPECT_EQ(a.ColorHot, clRed);
  TItemAppearance c;
  c.ColorSelectedText = clBlue;
  // c keeps the default style, so b takes back that style's preset hot colour, while the
  // selected-text colour set on c comes over with it.
  b.Assign(c);
  EXPECT_EQ(b.ColorHot, RGB(253, 255, 215));
  EXPECT_EQ(b.ColorSelectedText, clBlue);
}

}  // namespace
