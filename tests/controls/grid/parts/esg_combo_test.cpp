/*
 * Tests the grid's combo box: the limits on button width, its companion label's placement, enabled
 * state, visibility and lifetime, the flat and focus colours, self-painting of the border and
 * button, and drop-up and item selection. Most tests use Panel, a shown form with a known
 * background colour and a second control to move the focus to. Colours set between SetLoading and
 * Loaded are the ones the control later restores.
 */
#include <gtest/gtest.h>

#include "controls/grid/parts/esg_combo.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"

namespace {
// The form's colour RGB(200, 210, 220) is what a flat combo is expected to take.
struct Panel : TForm {
  TEsgComboBox* combo;
  TEdit* other;
  Panel() {
    SetClientWidth(400);
    SetClientHeight(200);
    SetColor(RGB(200, 210, 220));
    combo = new TEsgComboBox(this);
    combo->SetBounds(150, 80, 120, 22);
    combo->Items().AddStrings({"QoS 0", "QoS 1", "QoS 2"});
    other = new TEdit(this);
    other->SetBounds(10, 10, 80, 21);
    SetVisible(true);
    SimActivate(Handle());
    ProcessEvents();
  }
};
}  // namespace

TEST(GridComboBox, ButtonWidthTakesOnly14To32) {
  TEsgComboBox c;
  // Values outside 14 to 32 are ignored and leave the previous width.
  const int start = c.ButtonWidth();
  for (int v : {13, 33, 0, -4}) {
    c.SetButtonWidth(v);
    EXPECT_EQ(c.ButtonWidth(), start) << v;
  }
  for (int v : {14, 32, 20}) {
    c.SetButtonWidth(v);
    EXPECT_EQ(c.ButtonWidth(), v);
  }
}

TEST(GridComboBox, LabelPlacesItselfAtEveryPosition) {
  Panel p;
  TEsgComboBox& c = *p.combo;
  c.SetLabelCaption("A rather long caption for the port");
  TLabel* l = c.ComboLabel();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(c.LabelCaption(), "A rather long caption for the port");
  // The label is wider than the control, so the centred positions must overhang it.
  ASSERT_GT(l->Width(), c.Width());  // wider than the control
  // L, T, W and H repeat the combo's bounds. M is the label margin the positions assume before
  // SetLabelMargin changes it.
  const int L = 150, T = 80, W = 120, H = 22, M = 4, lw = l->Width(), lh = l->Height();
  // Left-side positions use the caption's text width tw rather than lw, so the text ends M pixels
  // left of the control.
  const int tw = LabelTextWidth(l->Caption(), l->Font());
  struct Case {
    TLabelPosition pos;
    int left, top;
  };
  // Top and Bottom positions sit M pixels above or below the control. Right positions start M
  // pixels after it. The Left*Left variants put the label's left at L - M. The vertical part is
  // top, centre ((H - lh) / 2) or bottom (H - lh).
  const Case cases[] = {
      {lpLeftTop, L - tw - M, T},
      {lpLeftCenter, L - tw - M, T + (H - lh) / 2},
      {lpLeftBottom, L - tw - M, T + H - lh},
      {lpTopLeft, L, T - lh - M},
      {lpBottomLeft, L, T + H + M},
      {lpLeftTopLeft, L - M, T},
      {lpLeftCenterLeft, L - M, T + (H - lh) / 2},
      {lpLeftBottomLeft, L - M, T + H - lh},
      {lpTopCenter, L + (W - lw) / 2, T - lh - M},
      {lpBottomCenter, L + (W - lw) / 2, T + H + M},
      {lpRightTop, L + W + M, T},
      {lpRightCenter, L + W + M, T + (H - lh) / 2},
      {lpRighBottom, L + W + M, T + H - lh},
  };
  for (const Case& k : cases) {
    c.SetLabelPosition(k.pos);
    EXPECT_EQ(l->Left(), k.left) << k.pos;
    EXPECT_EQ(l->Top(), k.top) << k.pos;
  }
  // Centred above: the label overhangs both sides alike (a half pixel at most apart).
  c.SetLabelPosition(lpTopCenter);
  const int overLeft = L - l->Left(), overRight = l->Left() + lw - (L + W);
  EXPECT_LE(std::abs(overLeft - overRight), 1);
  // Moving the control takes the label along.
  c.SetLabelMargin(10);
  c.SetBounds(160, 100, W, H);
  // With margin 10 and lpTopCenter still set, moving the control to top 100 puts the label's top
  // at 100 - lh - 10.
  EXPECT_EQ(l->Top(), 100 - lh - 10);
}

TEST(GridComboBox, LabelFollowsEnabledUnlessAlwaysEnabled) {
  Panel p;
  TEsgComboBox& c = *p.combo;
  c.SetLabelCaption("Port");
  c.SetEnabled(false);
  EXPECT_FALSE(c.ComboLabel()->Enabled());
  c.SetEnabled(true);
  EXPECT_TRUE(c.ComboLabel()->Enabled());
  c.SetLabelAlwaysEnabled(true);
  c.SetEnabled(false);
  // With LabelAlwaysEnabled the label stays enabled while the control is disabled; visibility
  // still follows the control.
  EXPECT_TRUE(c.ComboLabel()->Enabled());
  c.SetVisible(false);
  EXPECT_FALSE(c.ComboLabel()->Visible());
}

TEST(GridComboBox, FlatTakesTheParentsColourAndGivesItBack) {
  Panel p;
  TEsgComboBox& c = *p.combo;
  // The colour set while loading is the one restored when flat is turned off.
  c.SetLoading(true);
  c.SetColor(RGB(250, 250, 240));
  c.Loaded();
  c.SetFlat(true);
  EXPECT_EQ(c.Color(), RGB(200, 210, 220));
  EXPECT_FALSE(c.Ctl3D());
  c.SetFlat(false);
  EXPECT_EQ(c.Color(), RGB(250, 250, 240));
  EXPECT_TRUE(c.Ctl3D());
}

TEST(GridComboBox, FocusColourComesAndGoesWithTheFocus) {
  Panel p;
  TEsgComboBox& c = *p.combo;
  c.SetLoading(true);
  c.SetColor(RGB(255, 255, 250));
  c.Loaded();
  c.FocusColor = RGB(255, 255, 180);
  c.FocusLabel = true;
  c.SetLabelCaption("Port");
  // The focus starts on the other edit, so the click is a real focus gain.
  p.other->SetFocus();
  ProcessEvents();
  ASSERT_FALSE(c.HasFocus());
  SimClick(&c, 20, 10);
  ProcessEvents();
  ASSERT_TRUE(c.HasFocus());
  EXPECT_EQ(c.Color(), RGB(255, 255, 180));
  // FocusLabel makes the label bold while the combo has focus.
  EXPECT_TRUE(c.ComboLabel()->Font().Style() & fsBold);
  SimClick(p.other, 5, 5);
  ProcessEvents();
  EXPECT_FALSE(c.HasFocus());
  EXPECT_EQ(c.Color(), RGB(255, 255, 250));
  EXPECT_FALSE(c.ComboLabel()->Font().Style() & fsBold);
}

TEST(GridComboBox, PaintsItsBorderAndButtonColours) {
  Panel p;
  TEsgComboBox& c = *p.combo;
  EXPECT_FALSE(c.SelfPainted());
  c.SetBorderColor(RGB(0, 0, 200));
  // Setting a border colour switches on self-painting.
  ASSERT_TRUE(c.SelfPainted());
  c.SetFocus();
  ProcessEvents();
  ASSERT_TRUE(c.HasFocus());
  TBitmap shot;
  c.PaintTo(shot);
  // Without a focus border colour the border colour stays while focused.
  EXPECT_EQ(shot.Pixel(0, 10), RGB(0, 0, 200));
  EXPECT_EQ(shot.Pixel(60, 0), RGB(0, 0, 200));

  c.SetStyle(csDropDownList);
  c.ButtonColor = RGB(0, 150, 0);
  c.ButtonColorHot = RGB(0, 250, 0);
  c.SetButtonWidth(18);
  c.PaintTo(shot);
  // This sample point lies in the 18-pixel button, 8 pixels in from the right edge, at row 4.
  const int bx = c.Width() - 8, by = 4;
  EXPECT_EQ(shot.Pixel(bx, by), RGB(0, 150, 0));
  SimMouseMove(&c, c.Width() - 5, 11);
  EXPECT_TRUE(c.ButtonHover());
  c.PaintTo(shot);
  EXPECT_EQ(shot.Pixel(bx, by), RGB(0, 250, 0));
  SimMouseMove(&c, 10, 11);
  EXPECT_FALSE(c.ButtonHover());
  SimMouseMove(&c, c.Width() - 5, 11);
  // Leaving the control clears the hover even while the mouse was over the button.
  SimMouseLeave(&c);
  EXPECT_FALSE(c.ButtonHover());
}

TEST(GridComboBox, ClosingTheListFiresDropUpAndSelectItemFindsExactText) {
  Panel p;
  TEsgComboBox& c = *p.combo;
  int ups = 0;
  c.OnDropUp = [&](TObject*) { ++ups; };
  c.SetDroppedDown(true);
  ProcessEvents();
  c.SetDroppedDown(false);
  ProcessEvents();
  // OnDropUp fires once, when the list closes.
  EXPECT_EQ(ups, 1);
  c.SelectItem("QoS 2");
  EXPECT_EQ(c.ItemIndex(), 2);
  // SelectItem matches exactly, so "qos 1" finds nothing and the index stays 2.
  c.SelectItem("qos 1");
  EXPECT_EQ(c.ItemIndex(), 2);
}

TEST(GridComboBox, TheLabelGoesWithTheControl) {
  {
    TEsgComboBox lone;
    lone.SetLabelCaption("Port");
    // A combo with no parent keeps its label hidden.
    EXPECT_FALSE(lone.ComboLabel()->Visible());
  }
  Panel p;
  const int before = p.ComponentCount();
  p.combo->SetLabelCaption("Port");
  // The label is added to the form as one more component. Deleting the combo removes both the
  // combo and the label, so the count ends one below the start.
  EXPECT_EQ(p.ComponentCount(), before + 1);
  delete p.combo;
  EXPECT_EQ(p.ComponentCount(), before - 1);
}
