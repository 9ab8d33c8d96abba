#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/buttons/combo_bitmaps.h"
#include "controls/buttons/ex_page_control.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"

namespace {
constexpr TColor kPage = 0xEDF7F8;

// A window with a page control set up as the network editor has it: tabs on
// the left in the flat look, two pages.
struct Window : TForm {
  TExPageControl* pc;
  TExTabSheet* nodes;
  TExTabSheet* variables;
  explicit Window(TTabPosition pos = tpLeft, TTabStyle style = tsDotNet) {
    SetClientWidth(400);
    SetClientHeight(420);
    pc = new TExPageControl(this);
    pc->SetBounds(10, 10, 300, 400);
    pc->SetTabPosition(pos);
    pc->SetTabStyle(style);
    pc->SetMultiLine(true);
    pc->SetActiveColor(clSkyBlue);
    pc->SetDefaultTabColor(kPage);
    pc->SetTabBackGroundColor(kPage);
    pc->TabMargin().SetTopMargin(10);
    pc->TabMargin().SetRightMargin(20);
    pc->SetLowerActive(0);
    pc->Font().SetName("Verdana");
    pc->Font().SetHeight(-13);
    pc->ActiveFont().SetName("Verdana");
    pc->ActiveFont().SetHeight(-13);
    nodes = AddSheet("Nodes", "  Nodes    ");
    variables = AddSheet("Variables", "  Variables    ");
    pc->SetActivePage(nodes);
    Show();
    SimActivate(Handle());
  }
  TExTabSheet* AddSheet(const std::string& name, const std::string& caption) {
    auto* s = new TExTabSheet(pc);
    s->Name = name;
    s->SetCaption(caption);
    s->SetColor(kPage);
    s->SetTabColor(kPage);
    return s;
  }
  TBitmap Render() {
    TBitmap b;
    pc->PaintTo(b);
    return b;
  }
  TColor ArrowFace(const TRect& r) { return Render().Pixel(r.Left + 2, r.Top + 2); }
  TPoint TabCentre(TExTabSheet* s) {
    TRect r = pc->TabRect(s->TabIndex());
    return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
};

// The strip's page edge E: the page side of the tabs.
int Extent(TExPageControl* pc) {
  int e = 0;
  for (int i = 0; i < pc->TabCount(); ++i) e = std::max(e, pc->TabRect(i).Right);
  return e;
}
}  // namespace

TEST(ExPageControl, TabItemTextFromCaption) {
  struct Case {
    const char* caption;
    bool showClose, border3D;
    const char* item;
  };
  const Case cases[] = {
      {"  Nodes    ", false, false, "  Nodes  "},
      {"  Nodes    ", true, false, "  Nodes     "},
      {"  Nodes    ", false, true, "  Nodes    "},
      // Only blanks are dropped: a caption without them keeps every character.
      {"x", false, false, "x"},
      {"Uplink ", false, false, "Uplink"},
  };
  Window w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    w.pc->SetTabBorder3D(c.border3D);
    w.variables->SetShowClose(c.showClose);
    w.variables->SetCaption(c.caption);
    EXPECT_EQ(w.variables->TabCaption(), c.item);
    EXPECT_EQ(w.pc->TabText(w.variables->TabIndex()), c.item);
  }
  // A bold active font widens the active tab's item with blanks; leaving the
  // active state restores the plain text.
  w.pc->SetTabBorder3D(false);
  w.variables->SetShowClose(false);
  w.variables->SetCaption("  Variables    ");
  w.pc->ActiveFont().SetStyle(fsBold);
  const std::string plain = w.pc->TabText(w.nodes->TabIndex());
  EXPECT_EQ(plain.rfind("  Nodes  ", 0), 0u);
  EXPECT_GT(plain.size(), std::string("  Nodes  ").size());
  w.pc->SetActivePage(w.variables);
  EXPECT_EQ(w.pc->TabText(w.nodes->TabIndex()), "  Nodes  ");
  EXPECT_GT(w.pc->TabText(w.variables->TabIndex()).size(), std::string("  Variables  ").size());
}

TEST(ExPageControl, HiddenTabShiftsTabIndicesAndIsSkipped) {
  Window w;
  auto* third = w.AddSheet("Third", "  Third    ");
  w.nodes->SetTabVisible(false);
  EXPECT_EQ(w.nodes->TabIndex(), -1);
  EXPECT_EQ(w.variables->PageIndex(), 1);
  EXPECT_EQ(w.variables->TabIndex(), 0);
  EXPECT_EQ(third->PageIndex(), 2);
  EXPECT_EQ(third->TabIndex(), 1);
  EXPECT_EQ(w.pc->TabCount(), 2);
  // Hiding the active page's tab moved to the next page with a visible tab.
  EXPECT_EQ(w.pc->ActivePage(), w.variables);

  struct Case {
    TExTabSheet* from;
    bool forward, onlyVisible;
    TExTabSheet* next;
  };
  const Case cases[] = {
      {third, true, true, w.variables},   {third, true, false, w.nodes},
      {w.variables, false, true, third},  {w.variables, false, false, w.nodes},
      {nullptr, true, true, w.variables}, {nullptr, false, true, third},
      {nullptr, true, false, w.nodes},    {nullptr, false, false, third},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.from ? c.from->Name : "none") << c.forward << c.onlyVisible);
    EXPECT_EQ(w.pc->FindNextPage(c.from, c.forward, c.onlyVisible), c.next);
  }
  // Shown again, the tab goes back to its place in page order.
  w.nodes->SetTabVisible(true);
  EXPECT_EQ(w.nodes->TabIndex(), 0);
  EXPECT_EQ(third->TabIndex(), 2);

  TExPageControl empty(nullptr);
  EXPECT_EQ(empty.FindNextPage(nullptr, true, true), nullptr);
}

TEST(ExPageControl, ClickOnTabsSwitchesPagesButNotToADisabledOne) {
  Window w;
  int changes = 0, canChange = 0, lastTo = -2;
  w.pc->OnChange = [&](TObject*) { ++changes; };
  w.pc->OnCanChange = [&](TObject*, int from, bool&, int to) {
    ++canChange;
    EXPECT_EQ(from, 0);
    lastTo = to;
  };
  EXPECT_TRUE(w.nodes->Visible());
  EXPECT_FALSE(w.variables->Visible());

  w.variables->SetTabEnable(false);
  TPoint p = w.TabCentre(w.variables);
  SimClick(w.pc, p.X, p.Y);
  EXPECT_EQ(w.pc->ActivePage(), w.nodes);
  EXPECT_EQ(changes, 0);
  w.pc->SetActivePage(w.variables);
  EXPECT_EQ(w.pc->ActivePage(), w.nodes);
  EXPECT_EQ(w.pc->TabIndex(), 0);

  w.variables->SetTabEnable(true);
  SimClick(w.pc, p.X, p.Y);
  EXPECT_EQ(w.pc->ActivePage(), w.variables);
  EXPECT_EQ(w.pc->ActivePageIndex(), 1);
  EXPECT_EQ(w.pc->TabIndex(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(canChange, 1);
  EXPECT_EQ(lastTo, 1);
  EXPECT_TRUE(w.variables->Visible());
  EXPECT_FALSE(w.nodes->Visible());
  // The page fills the area inside the frame.
  EXPECT_EQ(w.variables->Left(), Extent(w.pc) + 4);
  EXPECT_EQ(w.variables->Width(), w.pc->Width() - 4 - (Extent(w.pc) + 4));

  // A refusing OnCanChange keeps the page.
  w.pc->OnCanChange = [](TObject*, int, bool& allow, int) { allow = false; };
  p = w.TabCentre(w.nodes);
  SimClick(w.pc, p.X, p.Y);
  EXPECT_EQ(w.pc->ActivePage(), w.variables);

  // Writing an index outside the pages clears the active page.
  w.pc->SetActivePageIndex(7);
  EXPECT_EQ(w.pc->ActivePage(), nullptr);
  EXPECT_EQ(w.pc->TabIndex(), -1);
  EXPECT_FALSE(w.variables->Visible());
}

TEST(ExPageControl, CloseButtonClosesTheActivePage) {
  Window w;
  int closed = 0;
  bool refuse = true;
  w.nodes->SetShowClose(true);
  w.nodes->OnCanClose = [&](TObject*, bool& allow) { allow = !refuse; };
  w.nodes->OnClose = [&](TObject*) { ++closed; };
  auto clickClose = [&] {
    TRect r = w.pc->CloseButtonRect(w.pc->ActivePage()->TabIndex());
    SimClick(w.pc, r.Left + 5, r.Top + 5);
  };
  clickClose();
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(w.pc->PageCount(), 2);

  refuse = false;
  clickClose();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(w.pc->PageCount(), 1);
  EXPECT_EQ(w.pc->ActivePage(), w.variables);
  ASSERT_EQ(w.pc->ClosedTabList().size(), 1u);
  EXPECT_EQ(w.pc->ClosedTabList()[0].first, "Nodes");
  EXPECT_EQ(w.nodes->ExPageControl(), nullptr);

  // The last page closes too and leaves no active page.
  w.variables->SetShowClose(true);
  clickClose();
  EXPECT_EQ(w.pc->PageCount(), 0);
  EXPECT_EQ(w.pc->ActivePage(), nullptr);
  EXPECT_EQ(w.pc->ActivePageIndex(), -1);
  EXPECT_EQ(w.pc->TabIndex(), -1);
  w.Render();  // paints without pages

  EXPECT_FALSE(w.pc->OpenClosedTab("Nothing"));
  EXPECT_TRUE(w.pc->OpenClosedTab("Variables"));
  EXPECT_EQ(w.pc->PageCount(), 1);
  w.pc->OpenAllClosedTabs();
  EXPECT_EQ(w.pc->PageCount(), 2);
  EXPECT_EQ(w.pc->ClosedTabList().size(), 1u);

  // With FreeOnClose the sheet is gone, and so is its closed-list entry.
  w.pc->SetFreeOnClose(true);
  w.pc->SetActivePage(w.nodes);
  w.nodes->OnCanClose = nullptr;
  w.nodes->OnClose = [&](TObject*) { ++closed; };
  clickClose();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(w.pc->PageCount(), 1);
  EXPECT_TRUE(w.pc->ClosedTabList().empty());
}

TEST(ExPageControl, CtrlTabWrapsOverTheVisibleTabs) {
  Window w;
  auto* hidden = w.AddSheet("Hidden", "  Hidden    ");
  hidden->SetTabVisible(false);
  auto* edit = new TEdit(w.variables);
  edit->SetBounds(10, 10, 80, 20);
  w.pc->SetTabStop(true);
  w.pc->SetFocus();
  ASSERT_TRUE(w.pc->Focused());

  SimKey(w.pc, VK_TAB, ssCtrl);
  EXPECT_EQ(w.pc->ActivePage(), w.variables);
  // From the last visible tab, with the focus inside the page, to the first.
  edit->SetFocus();
  ASSERT_TRUE(edit->Focused());
  SimKey(edit, VK_TAB, ssCtrl);
  EXPECT_EQ(w.pc->ActivePage(), w.nodes);
  // The focus left the hidden page.
  EXPECT_FALSE(edit->Focused());
  SimKey(w.pc, VK_TAB, ssCtrl | ssShift);
  EXPECT_EQ(w.pc->ActivePage(), w.variables);
  SimKey(w.pc, VK_TAB, ssCtrl | ssShift);
  EXPECT_EQ(w.pc->ActivePage(), w.nodes);
}

TEST(ExPageControl, AnOverflowingTabLineScrollsBehindItsArrows) {
  Window w(tpTop, tsClassic);
  w.pc->SetMultiLine(false);
  ASSERT_FALSE(w.pc->ScrollArrowsShown());
  std::vector<TExTabSheet*> more;
  for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"})
    more.push_back(w.AddSheet(name, std::string("  ") + name + " sheet    "));
  ASSERT_TRUE(w.pc->ScrollArrowsShown());
  const TRect left = w.pc->ScrollArrowRect(false), right = w.pc->ScrollArrowRect(true);
  EXPECT_EQ(right.Right, w.pc->Width() - 2);
  EXPECT_EQ(left.Right, right.Left);
  EXPECT_EQ(w.ArrowFace(left), ColorToRGB(clBtnFace));

  // A press on the right arrow moves the tabs by one and changes no page.
  SimClick(w.pc, (right.Left + right.Right) / 2, (right.Top + right.Bottom) / 2);
  EXPECT_EQ(w.pc->FirstShownTab(), 1);
  EXPECT_EQ(w.pc->TabRect(1).Left, 2);
  EXPECT_LT(w.pc->TabRect(0).Right, 3);
  EXPECT_EQ(w.pc->ActivePage(), w.nodes);
  SimClick(w.pc, (left.Left + left.Right) / 2, (left.Top + left.Bottom) / 2);
  SimClick(w.pc, (left.Left + left.Right) / 2, (left.Top + left.Bottom) / 2);
  EXPECT_EQ(w.pc->FirstShownTab(), 0);

  // Ctrl+Shift+Tab to the last page brings its tab wholly into view.
  w.pc->SetFocus();
  SimKey(w.pc, VK_TAB, ssCtrl | ssShift);
  ASSERT_EQ(w.pc->ActivePage(), more.back());
  EXPECT_GT(w.pc->FirstShownTab(), 0);
  EXPECT_LE(w.pc->TabRect(more.back()->TabIndex()).Right, left.Left);
  // The right arrow can go no further; a click on the first shown tab chooses it.
  const int first = w.pc->FirstShownTab();
  SimClick(w.pc, (right.Left + right.Right) / 2, (right.Top + right.Bottom) / 2);
  EXPECT_EQ(w.pc->FirstShownTab(), first);
  SimClick(w.pc, w.pc->TabRect(first).Left + 5, w.pc->TabRect(first).Top + 5);
  EXPECT_EQ(w.pc->ActivePage()->TabIndex(), first);
  // Wide enough again: no arrows, the tabs from the start.
  w.pc->SetBounds(0, 0, 2000, 300);
  EXPECT_FALSE(w.pc->ScrollArrowsShown());
  EXPECT_EQ(w.pc->FirstShownTab(), 0);
  EXPECT_EQ(w.pc->TabRect(0).Left, 2);
}

TEST(ExPageControl, DockedControlsGetSheetsThatFollowThemAndADoubleClickFloatsThem) {
  Window w(tpTop, tsClassic);
  auto tool = std::make_unique<TForm>(nullptr);
  tool->SetCaption("Tools\nfor the nodes");
  tool->Show();
  EXPECT_EQ(w.pc->DockClient(tool.get()), nullptr);  // not a dock site
  w.pc->DockSite = true;
  TExTabSheet* sheet = w.pc->DockClient(tool.get());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(w.pc->DockSheetOf(tool.get()), sheet);
  EXPECT_EQ(tool->Parent(), sheet);
  EXPECT_EQ(sheet->Caption(), "Tools");
  EXPECT_EQ(w.pc->ActivePage(), sheet);
  EXPECT_EQ(tool->Width(), sheet->Width());
  // Its caption and visibility follow onto the tab.
  tool->SetCaption("Palette");
  EXPECT_EQ(sheet->Caption(), "Palette");
  tool->SetVisible(false);
  EXPECT_FALSE(sheet->TabVisible());
  EXPECT_NE(w.pc->ActivePage(), sheet);
  tool->SetVisible(true);
  EXPECT_TRUE(sheet->TabVisible());
  // A double click on its tab floats it; the emptied sheet goes.
  w.pc->SetActivePage(sheet);
  const TPoint at = w.TabCentre(sheet);
  SimDblClick(w.pc, at.X, at.Y);
  EXPECT_EQ(tool->Parent(), nullptr);
  EXPECT_TRUE(tool->Visible());
  EXPECT_EQ(w.pc->PageCount(), 2);
  EXPECT_EQ(w.pc->DockSheetOf(tool.get()), nullptr);
  EXPECT_NE(w.pc->ActivePage(), nullptr);
  // A double click on an undocked page's tab changes nothing; a docked control
  // that is destroyed is forgotten by its sheet.
  SimDblClick(w.pc, w.TabCentre(w.nodes).X, w.TabCentre(w.nodes).Y);
  EXPECT_EQ(w.pc->PageCount(), 2);
  // Its tab dragged onto another dock site docks it there.
  auto* site = new TExPageControl(&w);
  site->SetBounds(320, 10, 70, 300);
  site->DockSite = true;
  auto* panel = new TPanel(&w);
  panel->SetCaption("Panel");
  TExTabSheet* panelSheet = w.pc->DockClient(panel);
  ASSERT_NE(panelSheet, nullptr);
  const TPoint grip = w.TabCentre(panelSheet);
  SimMouseDown(w.pc, mbLeft, grip.X, grip.Y);
  SimMouseMove(w.pc, grip.X + 40, grip.Y, ssLeft);
  SimMouseMove(w.pc, 330, 100, ssLeft);
  SimMouseUp(w.pc, mbLeft, 330, 100);
  EXPECT_EQ(w.pc->DockSheetOf(panel), nullptr);
  ASSERT_NE(site->DockSheetOf(panel), nullptr);
  EXPECT_EQ(panel->Parent(), site->DockSheetOf(panel));
  EXPECT_EQ(w.pc->PageCount(), 2);
  // A docked control that is destroyed is forgotten by its sheet.
  delete panel;
  EXPECT_EQ(site->DockSheetOf(panel), nullptr);
}

TEST(ExPageControl, PropertiesAndMisuse) {
  Window w;
  w.pc->SetVersion("2.0.0.0");
  EXPECT_EQ(w.pc->Version(), "1.4.0.0");
  EXPECT_EQ(TExPageControl::VersionNr(), 0x01040000);
  EXPECT_EQ(w.pc->LowerActive(), 0);
  EXPECT_EQ(TExPageControl(nullptr).LowerActive(), 2);

  try {
    w.nodes->SetPageIndex(2);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "2 is an invalid PageIndex value.  PageIndex must be between 0 and 1");
  }
  try {
    w.nodes->SetTabEnable(false);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Can not disable active tab.");
  }
  try {
    w.pc->SetTabSplitLine(true);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "TabSplitLine must be false when TabStyle is tsDotNet");
  }

  // PageIndex moves the page and its tab.
  w.variables->SetPageIndex(0);
  EXPECT_EQ(w.pc->Pages(0), w.variables);
  EXPECT_EQ(w.variables->TabIndex(), 0);
  EXPECT_EQ(w.pc->TabIndex(), 1);  // the active page's tab moved along

  // Default colours: taken on attaching, followed while unchanged.
  EXPECT_EQ(w.nodes->TextColor(), 0);
  auto* fresh = new TExTabSheet(w.pc);
  EXPECT_EQ(fresh->TabColor(), kPage);
  EXPECT_EQ(fresh->TabColorTo(), clNone);
  w.pc->SetDefaultTabColor(clYellow);
  EXPECT_EQ(fresh->TabColor(), clYellow);
  EXPECT_EQ(w.nodes->TabColor(), clYellow);  // its own colour was the old default too
  w.nodes->SetTabColor(clRed);
  w.pc->SetDefaultTabColor(clAqua);
  EXPECT_EQ(w.nodes->TabColor(), clRed);

  // The margins lengthen side tabs by top + right margin (and the image height).
  TExPageControl plain(nullptr);
  plain.SetBounds(0, 0, 200, 200);
  plain.SetTabPosition(tpLeft);
  auto* s = new TExTabSheet(&plain);
  s->SetCaption("  Page    ");
  const int len = plain.TabRect(0).Height();
  plain.TabMargin().SetTopMargin(10);
  plain.TabMargin().SetLeftMargin(7);  // not along side tabs
  EXPECT_EQ(plain.TabRect(0).Height(), len + 10);
  TImageList images(16, 12);
  plain.SetImages(&images);
  EXPECT_EQ(plain.TabRect(0).Height(), len + 10 + 12);
  plain.SetTabPosition(tpTop);
  const int topLen = plain.TabRect(0).Width();
  plain.TabMargin().SetRightMargin(5);
  EXPECT_EQ(plain.TabRect(0).Width(), topLen + 5);
  plain.SetImages(nullptr);
}

TEST(ExPageControlPaint, FlatLeftTabsSeparators) {
  Window w;
  auto* third = w.AddSheet("Third", "  Third    ");
  auto hasSeparator = [&](const TBitmap& b, TExTabSheet* s) {
    TRect r = w.pc->TabRect(s->TabIndex());
    return b.Pixel(r.Left + 3, r.Bottom - 2) == clSkyBlue && b.Pixel(r.Left + 3, r.Bottom - 3) == clSkyBlue;
  };
  struct Case {
    TExTabSheet* active;
    TExTabSheet* without;  // the inactive tab without separator, or none
  };
  const Case cases[] = {{w.variables, w.nodes}, {third, w.variables}, {w.nodes, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active->Name);
    w.pc->SetActivePage(c.active);
    TBitmap b = w.Render();
    for (TExTabSheet* s : {w.nodes, w.variables, third}) {
      if (s == c.active) continue;
      EXPECT_EQ(hasSeparator(b, s), s != c.without) << s->Name;
      // The inactive flat tab's page-side line.
      TRect r = w.pc->TabRect(s->TabIndex());
      EXPECT_EQ(b.Pixel(r.Right, (r.Top + r.Bottom) / 2), 0x808080) << s->Name;
    }
  }
}

TEST(ExPageControlPaint, LeftTabsPageFrame) {
  for (bool band : {false, true}) {
    SCOPED_TRACE(band ? "page colour band" : "no band");
    Window w;
    if (!band) {
      w.nodes->SetColor(w.pc->Color());
      w.variables->SetColor(w.pc->Color());
    }
    TBitmap b = w.Render();
    const int W = w.pc->Width(), H = w.pc->Height(), E = Extent(w.pc);
    const TColor border = 0x808080, ctl = ColorToRGB(clBtnFace);
    for (TPoint p : {Point(E, 0), Point(W - 2, 0), Point(E, H - 2), Point(W - 2, H - 2),
                     Point((E + W) / 2, 0), Point((E + W) / 2, H - 2), Point(W - 2, H / 2), Point(E, H - 10)})
      EXPECT_EQ(b.Pixel(p.X, p.Y), border) << p.X << "," << p.Y;
    for (int x : {E, (E + W) / 2, W - 2}) EXPECT_EQ(b.Pixel(x, H - 1), ctl) << x;
    for (int y : {0, H / 2, H - 1}) EXPECT_EQ(b.Pixel(W - 1, y), ctl) << y;
    // The band in the page's colour inside the frame, or the control's colour.
    EXPECT_EQ(b.Pixel(W - 3, H / 2), band ? kPage : ctl);
    EXPECT_EQ(b.Pixel(E + 2, H - 10), band ? kPage : ctl);
    // The strip in TabBackGroundColor below the tabs.
    EXPECT_EQ(b.Pixel(E / 2, H - 5), kPage);
  }
  // TabSheet3D leaves the frame out.
  Window w;
  w.pc->SetTabSheet3D(true);
  TBitmap b = w.Render();
  EXPECT_NE(b.Pixel(w.pc->Width() - 2, w.pc->Height() / 2), 0x808080);
}

TEST(ExPageControlPaint, FillGradientRectStripes) {
  // Four stripes over 8 rows from black to (200, 100, 40): stripe n has n/4 of
  // the difference, starts at 2n and is 3 rows high.
  TBitmap b(10, 10);
  FillGradientRect(b.Canvas(), Rect(0, 0, 4, 8), clBlack, RGB(200, 100, 40), 4, gdVertical);
  struct Case {
    int y;
    TColor c;
  };
  const Case cases[] = {{0, RGB(0, 0, 0)},     {1, RGB(0, 0, 0)},     {2, RGB(50, 25, 10)},
                        {4, RGB(100, 50, 20)}, {7, RGB(150, 75, 30)}, {8, RGB(150, 75, 30)}};
  for (const Case& c : cases) EXPECT_EQ(b.Pixel(0, c.y), c.c) << c.y;
  EXPECT_EQ(b.Pixel(4, 3), b.Pixel(0, 3));  // the column Right is covered
  EXPECT_EQ(b.Pixel(5, 3), clWhite);
  EXPECT_EQ(b.Pixel(0, 9), clWhite);
  // Horizontal: columns, the rows stop at Bottom; 0 steps count as one.
  TBitmap h(10, 10);
  FillGradientRect(h.Canvas(), Rect(0, 0, 8, 4), clRed, clBlue, 0, gdHorizontal);
  EXPECT_EQ(h.Pixel(8, 0), clRed);
  EXPECT_EQ(h.Pixel(9, 0), clWhite);
  EXPECT_EQ(h.Pixel(0, 4), clWhite);
}

TEST(ExPageControlPaint, TabColoursGradientsHoverAndCaptions) {
  Window w;
  w.variables->SetTabColor(clRed);
  w.variables->SetTabColorTo(clBlue);
  TBitmap b = w.Render();
  TRect r = w.pc->TabRect(w.variables->TabIndex());
  // A vertical gradient from the tab colour at the top to near the second colour at the bottom.
  EXPECT_EQ(b.Pixel(r.Left + 2, r.Top + 1), clRed);
  TColor low = b.Pixel(r.Left + 2, r.Bottom - 1);
  EXPECT_GT(GetBValue(low), 200);
  EXPECT_LT(GetRValue(low), 40);
  // The active tab in ActiveColor, its outline in TabBorderColor on the side away from the page.
  TRect a = w.pc->TabRect(w.nodes->TabIndex());
  EXPECT_EQ(b.Pixel(a.Left + 2, a.Top + 3), clSkyBlue);
  EXPECT_EQ(b.Pixel(a.Left - 1, a.Top + 3), 0x808080);

  // Horizontal gradient: left to right.
  w.variables->SetTabGradientDirection(gdHorizontal);
  b = w.Render();
  EXPECT_EQ(b.Pixel(r.Left - 1, (r.Top + r.Bottom) / 2 - 5), clRed);
  EXPECT_GT(GetBValue(b.Pixel(r.Right - 1, (r.Top + r.Bottom) / 2 - 5)), 180);

  // Hover: the tab under the mouse in the hover colour, back when the mouse leaves.
  w.variables->SetTabColorTo(clNone);
  w.pc->SetTabHoverColor(clLime);
  w.pc->SetTabHoverBorder(clFuchsia);
  TPoint p = w.TabCentre(w.variables);
  SimMouseMove(w.pc, p.X, p.Y);
  EXPECT_EQ(w.pc->HoverTab(), 1);
  b = w.Render();
  EXPECT_EQ(b.Pixel(r.Left + 2, r.Top + 3), clLime);
  EXPECT_EQ(b.Pixel(r.Left - 1, r.Top + 3), clFuchsia);
  SimMouseLeave(w.pc);
  EXPECT_EQ(w.pc->HoverTab(), -1);
  b = w.Render();
  EXPECT_EQ(b.Pixel(r.Left + 2, r.Top + 3), clRed);

  // Rotated captions: the ink of a left tab's caption runs along the tab.
  w.variables->SetTextColor(clBlack);
  b = w.Render();
  auto inkBox = [&](const TBitmap& bmp, const TRect& t, TColor ink) {
    TRect box{t.Right, t.Bottom, t.Left, t.Top};
    for (int y = t.Top; y < t.Bottom; ++y)
      for (int x = t.Left; x < t.Right; ++x)
        if (bmp.Pixel(x, y) == ink)
          box = Rect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                     std::max(box.Bottom, y + 1));
    return box;
  };
  TRect ink = inkBox(b, r, clBlack);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GT(ink.Height(), 2 * ink.Width());
  EXPECT_LE(ink.Bottom, r.Bottom - 4 - 10 + 1);  // origin b - 4, less the top margin
  // A disabled tab's caption is grey.
  w.variables->SetTabEnable(false);
  EXPECT_FALSE(inkBox(w.Render(), r, 0x808080).IsEmpty());

  // Right tabs turn the other way: the caption starts at the tab's top.
  Window right(tpRight, tsClassic);
  right.variables->SetTextColor(clBlack);
  b = right.Render();
  TRect rr = right.pc->TabRect(right.variables->TabIndex());
  TRect rink = inkBox(b, rr, clBlack);
  ASSERT_FALSE(rink.IsEmpty());
  EXPECT_GT(rink.Height(), 2 * rink.Width());
  EXPECT_GE(rink.Top, rr.Top + 4 + 10);
}

TEST(ExPageControlPaint, CloseButtonStates) {
  Window w(tpTop, tsClassic);
  w.nodes->SetShowClose(true);
  w.pc->SetTabHoverColor(clLime);  // tracking the button needs hover colours
  TRect cb = w.pc->CloseButtonRect(w.nodes->TabIndex());
  struct Case {
    const char* state;
    TColor box, frame;
  };
  auto check = [&](const Case& c) {
    SCOPED_TRACE(c.state);
    TBitmap b = w.Render();
    EXPECT_EQ(b.Pixel(cb.Left + 1, cb.Top + 1), c.box);
    EXPECT_EQ(b.Pixel(cb.Left, cb.Top + 5), c.frame);
  };
  check({"normal", clWhite, 0x808080});
  SimMouseMove(w.pc, cb.Left + 5, cb.Top + 5);
  check({"hot", clWhite, clBlack});
  SimMouseDown(w.pc, mbLeft, cb.Left + 5, cb.Top + 5);
  check({"pressed", 0xC0C0C0, clBlack});
  // Released off the button: nothing closes.
  SimMouseUp(w.pc, mbLeft, cb.Left - 30, cb.Top + 30);
  EXPECT_EQ(w.pc->PageCount(), 2);
  // A glyph replaces the drawn button.
  TBitmap glyph(12, 11);
  glyph.Canvas().Brush.Color = clGreen;
  glyph.Canvas().FillRect(Rect(0, 0, 12, 11));
  glyph.SetPixel(0, 10, clWhite);  // the transparent colour
  glyph.Transparent = true;
  w.pc->SetCloseGlyph(glyph);
  check({"glyph", clGreen, clGreen});
}

TEST(ExPageControlPaint, SlicedPictures) {
  // 3 x 4 picture: rows red, red, green, blue; the bottom-left pixel (blue)
  // is transparent, so the bottom row only shows in its other columns.
  TBitmap pic(3, 4);
  const TColor rows[] = {clRed, clRed, clLime, clNavy};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) pic.SetPixel(x, y, rows[y]);
  pic.SetPixel(1, 3, clYellow);
  TBitmap b(10, 12);
  DrawBitmapSlicedVert(b.Canvas(), 0, 0, 10, pic);
  struct Case {
    int x, y;
    TColor c;
  };
  // Head rows 0-1 as they are, rows 1-2 stretched over rows 2-7, tail rows 8-9.
  const Case cases[] = {{0, 0, clRed},  {0, 1, clRed},   {0, 2, clRed},    {0, 7, clLime},
                        {0, 8, clLime}, {0, 9, clWhite}, {1, 9, clYellow}, {0, 10, clWhite}};
  for (const Case& c : cases) EXPECT_EQ(b.Pixel(c.x, c.y), c.c) << c.x << "," << c.y;
  TBitmap h(12, 10);
  TBitmap turned(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) turned.SetPixel(x, y, rows[x]);
  turned.SetPixel(0, 2, clYellow);
  DrawBitmapSlicedHorz(h.Canvas(), 0, 0, 10, turned);
  EXPECT_EQ(h.Pixel(0, 0), clRed);
  EXPECT_EQ(h.Pixel(7, 0), clLime);
  EXPECT_EQ(h.Pixel(9, 0), clNavy);
  EXPECT_EQ(h.Pixel(0, 2), clWhite);  // the transparent colour
  EXPECT_EQ(h.Pixel(10, 0), clWhite);

  // A tab background picture takes the place of the tab's fill.
  Window w;
  TBitmap back(16, 20);
  back.Canvas().Brush.Color = clOlive;
  back.Canvas().FillRect(Rect(0, 0, 16, 20));
  back.SetPixel(0, 19, clFuchsia);
  w.pc->SetTabBackGround(back);
  TBitmap r = w.Render();
  TRect t = w.pc->TabRect(w.variables->TabIndex());
  EXPECT_EQ(r.Pixel(t.Left + 2, (t.Top + t.Bottom) / 2), clOlive);
}

TEST(ExPageControlPaint, ImagesRoundEdgesAndFocus) {
  Window w;
  TImageList images(8, 8);
  TBitmap img(8, 8);
  img.Canvas().Brush.Color = clGreen;
  img.Canvas().FillRect(Rect(0, 0, 8, 8));
  img.SetPixel(0, 7, clWhite);
  images.Add(img);
  w.pc->SetImages(&images);
  w.variables->SetImageIndex(0);
  w.pc->SetRoundEdges(true);
  w.pc->SetShowFocus(true);
  w.pc->SetTabStop(true);
  w.pc->SetFocus();
  TBitmap b = w.Render();
  // The image of a left tab stands at (x, y - 14) of the caption origin.
  TRect t = w.pc->TabRect(w.variables->TabIndex());
  EXPECT_EQ(b.Pixel(t.Left + 1 + 3, t.Bottom - 4 - 10 - 14 + 3), clGreen);
  EXPECT_EQ(w.nodes->ImageIndex(), -1);
  // The owner's answer decides a tab's image: none here, one for the other tab.
  std::vector<int> asked;
  w.pc->OnGetImageIndex = [&](TObject* Sender, int TabIndex, int& ImageIndex) {
    EXPECT_EQ(Sender, w.pc);
    asked.push_back(TabIndex);
    ImageIndex = TabIndex == w.variables->TabIndex() ? -1 : 0;
  };
  TBitmap asks = w.Render();
  EXPECT_NE(asks.Pixel(t.Left + 1 + 3, t.Bottom - 4 - 10 - 14 + 3), clGreen);
  EXPECT_GE(asked.size(), size_t(w.pc->TabCount()));
  w.pc->OnGetImageIndex = nullptr;
  // Round edges cut the two far corners of the frame.
  const int W = w.pc->Width(), H = w.pc->Height();
  const TColor ctl = ColorToRGB(clBtnFace), border = 0x808080;
  struct Case {
    int x, y;
    TColor c;
  };
  const Case cases[] = {{W - 2, 0, ctl},       {W - 2, 2, ctl},        {W - 5, 0, ctl},
                        {W - 5, 1, border},    {W - 3, 3, border},     {W - 2, H - 2, ctl},
                        {W - 4, H - 2, ctl},   {W - 5, H - 3, border}, {W - 3, H - 5, border},
                        {W - 2, H / 2, border}};
  for (const Case& c : cases) EXPECT_EQ(b.Pixel(c.x, c.y), c.c) << c.x << "," << c.y;
  // The focus frame on the active tab: dotted, 5 pixels in from the painted left edge.
  TRect a = w.pc->TabRect(w.nodes->TabIndex());
  int dots = 0;
  for (int y = a.Top + 3; y < a.Bottom - 3; ++y)
    if (b.Pixel(a.Left - 1 + 5, y) != clSkyBlue) ++dots;
  EXPECT_GT(dots, 10);
}

TEST(ExPageControl, ComboBoxBitmapsAreLoaded) {
  auto same = [](const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
  };
  const TComboBitmap all[] = {cbxEdit, cbxNew, cbxNewDisabled, cbxDel, cbxDelDisabled, cbxUp, cbxDown, cbxPins};
  const char* names[] = {"CBX_BMP_EDIT",  "CBX_BMP_NEW", "CBX_BMP_NEW_D", "CBX_BMP_DEL",
                         "CBX_BMP_DEL_D", "CBX_BMP_UP",  "CBX_BMP_DOWN",  "CBX_BMP_PINS"};
  for (TComboBitmap which : all) {
    const TBitmap& b = ComboBoxBitmap(which);
    EXPECT_FALSE(b.Empty()) << which;
    // The picture of its own name, and no other one's.
    for (TComboBitmap other : all) {
      TBitmap named;
      ASSERT_TRUE(named.LoadFromResourceName(names[size_t(other)]));
      EXPECT_EQ(same(b, named), other == which) << which << " against " << names[size_t(other)];
    }
  }
  // Loaded once: the same bitmap every time.
  EXPECT_EQ(&ComboBoxBitmap(cbxUp), &ComboBoxBitmap(cbxUp));
}

TEST(ExPageControlPaint, ACaptionLongerThanItsTabEndsInAnEllipsis) {
  const std::string caption = "LoRaWAN-Aufw\xC3\xA4rtsverbindung";
  for (TTabPosition pos : {tpTop, tpLeft}) {
    SCOPED_TRACE(pos);
    Window w(pos, tsClassic);
    w.variables->SetTextColor(clBlack);
    w.variables->SetCaption(caption);
    // Measured from the caption, the tab holds it whole.
    TCanvas m;
    m.Font = w.pc->Font();
    const TRect whole = w.pc->TabRect(w.variables->TabIndex());
    EXPECT_GE(pos == tpTop ? whole.Width() : whole.Height(), m.TextWidth(caption));
    // A fixed length shorter than the caption: its start stays at the
    // caption's origin, its end (the dots) inside the tab.
    w.pc->SetTabWidth(70);
    const TRect r = w.pc->TabRect(w.variables->TabIndex());
    TRect ink{r.Right, r.Bottom, r.Left, r.Top};
    const TBitmap b = w.Render();
    for (int y = r.Top - 4; y < r.Bottom + 4; ++y)
      for (int x = r.Left - 4; x < r.Right + 4; ++x)
        if (x >= 0 && y >= 0 && x < b.Width() && y < b.Height() && b.Pixel(x, y) == clBlack)
          ink = Rect(std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                     std::max(ink.Bottom, y + 1));
    ASSERT_FALSE(ink.IsEmpty());
    if (pos == tpTop) {
      EXPECT_LE(ink.Left, r.Left + 4 + 2);
      EXPECT_LE(ink.Right, r.Right);
    } else {
      EXPECT_GE(ink.Bottom, r.Bottom - 4 - 10 - 2);  // origin b - 4, less the top margin
      EXPECT_GE(ink.Top, r.Top);
    }
  }
}
