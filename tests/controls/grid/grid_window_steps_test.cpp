// The grid's window steps as the window system drives them: a form that
// previews keys, a mouse mode cancelled by another window, a theme change,
// and a translucent window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/looks/window_translucency.h"
#include "controls/grid/parts/no_active_form.h"
#include "grid_input_support.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/popup_window.h"

namespace {

// A grid on a shown form, read-only cells with texts.
struct OnForm {
  TForm form;
  TExStringGrid* g = new TExStringGrid(&form);
  std::vector<std::string> heard;
  OnForm() {
    form.SetBounds(0, 0, 520, 300);
    g->SetParent(&form);
    g->SetColCount(5);
    g->SetRowCount(6);
    g->SetDefaultColWidth(80);
    g->SetDefaultRowHeight(24);
    g->SetBounds(10, 10, 460, 220);
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 6; ++r) g->SetCells(c, r, std::to_string(c) + ":" + std::to_string(r));
    form.OnKeyDown = [this](TObject*, uint16_t& k, TShiftState) {
      heard.push_back("form " + std::to_string(k));
    };
    g->OnKeyDown = [this](TObject*, uint16_t& k, TShiftState) {
      heard.push_back("grid " + std::to_string(k));
    };
    form.Show();
    ShowFocused(*g);
  }
  TPoint Mid(int c, int r) const {
    const TRect rc = g->CellRect(c, r);
    return TPoint{(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
  }
};

}  // namespace

TEST(GridWindowSteps, FormThatPreviewsKeysHearsThemFirst) {
  struct Case {
    uint16_t key;
    bool preview, formTakes;
    std::vector<std::string> heard;
    int row;
  };
  const std::vector<Case> cases = {
      {VK_DOWN, false, false, {"grid 40"}, 3},
      {VK_DOWN, true, false, {"form 40", "grid 40"}, 3},
      {VK_DOWN, true, true, {"form 40"}, 2},
      // Enter on a read-only cell goes on as the framework's key: no editor, no move.
      {VK_RETURN, true, false, {"form 13", "grid 13"}, 2},
  };
  for (const Case& k : cases) {
    OnForm t;
    t.form.KeyPreview = k.preview;
    if (k.formTakes)
      t.form.OnKeyDown = [&t](TObject*, uint16_t& key, TShiftState) {
        t.heard.push_back("form " + std::to_string(key));
        key = 0;
      };
    t.g->FocusCell(2, 2);
    SimKey(t.g, k.key, 0, k.key == VK_RETURN ? U'\r' : 0);
    EXPECT_EQ(t.heard, k.heard) << k.key << k.preview << k.formTakes;
    EXPECT_EQ(t.g->Row(), k.row) << k.key << k.preview << k.formTakes;
    EXPECT_FALSE(t.g->EditorMode());
  }
}

TEST(GridWindowSteps, AnotherWindowTakingOverCancelsAFixedSizing) {
  OnForm t;
  t.g->MouseActions().SetSizeFixedCol(true);
  const int y = t.Mid(2, 2).Y;
  SimMouseMove(t.g, 80, y);
  SimMouseDown(t.g, mbLeft, 80, y);
  SimMouseMove(t.g, 120, y, ssLeft);
  ASSERT_TRUE(t.g->SizingFixedColumn());
  TForm other;
  other.SetBounds(600, 0, 100, 100);
  other.Show();
  WaitExposed(&other);
  SimActivate(&other);
  ProcessEvents();
  EXPECT_FALSE(t.g->SizingFixedColumn());
  SimMouseUp(t.g, mbLeft, 120, y);
  EXPECT_EQ(t.g->ColWidths(0), 80);
}

TEST(GridWindowSteps, AnotherWindowTakingOverCancelsAnEnhancedMove) {
  // The other window is activated by the window system on showing it, or
  // by the program at once; the window system's activations (also of the
  // move's own windows) come while the move runs or after it was cancelled.
  for (const bool activateAtOnce : {false, true}) {
    OnForm t;
    t.g->SetOptions(t.g->Options() + goColMoving);
    const TPoint from = t.Mid(2, 0), to = t.Mid(4, 0);
    SimMouseMove(t.g, from.X, from.Y);
    SimMouseDown(t.g, mbLeft, from.X, from.Y);
    SimMouseMove(t.g, from.X + 20, from.Y, ssLeft);
    SimMouseMove(t.g, to.X, to.Y, ssLeft);
    ASSERT_NE(t.g->MovePicture(), nullptr);
    ASSERT_NE(t.g->MoveArrow(0), nullptr);
    // The move's own windows never take the activation from the grid's form.
    ASSERT_TRUE(WaitUntil([&] {
      return t.g->GridState() != gsColMoving ||
             (IsExposed(t.g->MovePicture()) && IsExposed(t.g->MoveArrow(0)));
    }));
    ASSERT_EQ(t.g->GridState(), gsColMoving);
    TForm other;
    other.SetBounds(600, 0, 100, 100);
    other.Show();
    if (activateAtOnce) SimActivate(&other);
    ASSERT_TRUE(WaitExposed(&other)) << activateAtOnce;
    ASSERT_TRUE(WaitUntil([&] { return other.ActiveWindowInside(); })) << activateAtOnce;
    EXPECT_EQ(t.g->GridState(), gsNormal) << activateAtOnce;
    EXPECT_EQ(t.g->MovePicture(), nullptr) << activateAtOnce;
    if (t.g->MoveTitleButton()) {
      EXPECT_FALSE(t.g->MoveTitleButton()->Visible()) << activateAtOnce;
    }
    SimMouseUp(t.g, mbLeft, to.X, to.Y);
    EXPECT_EQ(t.g->Cells(2, 0), "2:0") << activateAtOnce;
    EXPECT_EQ(t.g->Cells(4, 0), "4:0") << activateAtOnce;
  }
}

TEST(GridWindowSteps, ThemeChangeAdaptsOnlyWithAutoThemeAdapt) {
  OnForm t;
  const TSuiteStyle before = t.g->Style();
  SimThemeChange(t.g);
  EXPECT_EQ(t.g->Style(), before);
  t.g->SetAutoThemeAdapt(true);
  SimThemeChange(t.g);
  EXPECT_NE(t.g->Style(), before);
}

TEST(GridWindowSteps, TranslucentWindowKeepsItsPlace) {
  TForm w;
  w.SetBounds(40, 50, 120, 80);
  w.Show();
  MakeWindowTranslucent(&w, clBlack, 255 - 55, TRect{0, 0, 100, 100});
  EXPECT_EQ(WindowOpacity(&w), 200);
  EXPECT_EQ(w.Left(), 40);
  EXPECT_EQ(w.Width(), 120);
  MakeWindowTranslucent(&w, clBlack, 300, TRect{0, 0, 100, 100});
  EXPECT_EQ(WindowOpacity(&w), 255);
}

// The layered-window stand-ins: a constant opacity, and a picture shown per
// pixel, faded, with a key colour left out and the window moved.
TEST(GridWindowSteps, LayeredWindowCallsShowTheirPicture) {
  EXPECT_FALSE(CallSetLayeredWindowAttributes(nullptr, clNone, 10, LWA_ALPHA));
  TCustomControl w(nullptr);
  MakePopupWindow(&w, psNoActivate);
  w.SetBounds(30, 40, 10, 10);
  EXPECT_TRUE(CallSetLayeredWindowAttributes(&w, clNone, 100, LWA_ALPHA));
  EXPECT_EQ(WindowOpacity(&w), 100);

  TBitmap src(6, 4);
  src.Canvas().Brush.Color = clRed;
  src.Canvas().FillRect(TRect{0, 0, 6, 4});
  src.Canvas().Brush.Color = clLime;
  src.Canvas().FillRect(TRect{3, 0, 6, 4});
  const TPoint dest{70, 80}, from{1, 0};
  const TSize size{4, 3};
  TBlendFunction blend;
  blend.SourceConstantAlpha = 255;
  EXPECT_FALSE(CallUpdateLayeredWindow(&w, &dest, &size, nullptr, &from, clLime, blend, ULW_COLORKEY));
  ASSERT_TRUE(CallUpdateLayeredWindow(&w, &dest, &size, &src, &from, clLime, blend, ULW_COLORKEY));
  EXPECT_EQ(w.Left(), 70);
  EXPECT_EQ(w.Top(), 80);
  EXPECT_EQ(w.Width(), 4);
  EXPECT_EQ(w.Height(), 3);
  TBitmap shown;
  GrabLayeredPicture(&w, shown);
  EXPECT_EQ(shown.ScanLine(0)[4 * 1 + 3], 255);  // red, from source column 2
  EXPECT_EQ(shown.Pixel(1, 0), clRed);
  EXPECT_EQ(shown.ScanLine(0)[4 * 2 + 3], 0);  // the key colour is left out
  blend.SourceConstantAlpha = 51;
  ASSERT_TRUE(CallUpdateLayeredWindow(&w, nullptr, nullptr, &src, nullptr, clNone, blend, ULW_ALPHA));
  EXPECT_EQ(w.Width(), 6);
  GrabLayeredPicture(&w, shown);
  EXPECT_NEAR(shown.ScanLine(0)[3], 51, 1);
}
