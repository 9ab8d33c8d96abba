#include <gtest/gtest.h>

#include <memory>

#include "controls/drawing/theme_notifier.h"
#include "controls/grid/ex_string_grid.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/menus.h"

// Components the grid holds by reference and that end elsewhere are
// forgotten, so the grid paints and works on without them; a component of
// the same kind held by another grid stays with that one.
TEST(GridComponentNotify, TheGridForgetsComponentsFreedElsewhere) {
  auto grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  auto other = std::make_unique<TExStringGrid>();
  g.SetColCount(3);
  g.SetRowCount(3);
  g.SetBounds(0, 0, 300, 100);

  auto images = std::make_unique<TImageList>(8, 8);
  images->Add(TBitmap(8, 8));
  auto otherImages = std::make_unique<TImageList>(8, 8);
  auto pictures = std::make_unique<TPictureContainer>();
  auto* checker = new TExStringGridCheck(nullptr);
  auto* menu = new TPopupMenu(nullptr);
  auto partner = std::make_unique<TExStringGrid>();
  g.GridImages = images.get();
  other->GridImages = otherImages.get();
  g.PictureContainer = pictures.get();
  g.CellChecker = checker;
  g.FixedDropDownMenu = menu;
  g.SyncGrid().SetGrid(partner.get());
  g.AddImageIdx(1, 1, 0, haBeforeText, vaTop);
  g.SetCells(2, 1, "<IMG src=\"logo\">x");
  g.SetVisible(true);
  ProcessEvents();

  images.reset();
  EXPECT_EQ(g.GridImages, nullptr);
  EXPECT_EQ(other->GridImages, otherImages.get());
  pictures.reset();
  EXPECT_EQ(g.PictureContainer, nullptr);
  delete checker;
  EXPECT_EQ(g.CellChecker, nullptr);
  delete menu;
  EXPECT_EQ(g.FixedDropDownMenu, nullptr);
  partner.reset();
  EXPECT_EQ(g.SyncGrid().Grid(), nullptr);
  // Painting and printing the cells that showed them still works.
  TBitmap bmp;
  g.PaintTo(bmp);
  ProcessEvents();
  // A grid that ends is told nothing more about the others.
  other.reset();
  otherImages.reset();
}

// AutoThemeAdapt registers the grid with the program's theme notifier and
// takes it off again; a grid that ends leaves the notifier's list.
TEST(GridComponentNotify, AutoThemeAdaptRegistersWithTheThemeNotifier) {
  auto grid = std::make_unique<TExStringGrid>();
  TExStringGrid* g = grid.get();
  g->SetAutoThemeAdapt(true);
  TThemeNotifier* n = GetThemeNotifier(nullptr);
  ASSERT_NE(n->RegMonitorThread(), nullptr);
  THandleList& list = n->RegMonitorThread()->WinList();
  EXPECT_TRUE(list.HasValue(g));
  g->SetAutoThemeAdapt(false);
  EXPECT_FALSE(list.HasValue(g));
  g->SetAutoThemeAdapt(true);
  EXPECT_TRUE(list.HasValue(g));
  grid.reset();
  EXPECT_FALSE(list.HasValue(g));
}
