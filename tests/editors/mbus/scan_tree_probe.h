#pragma once
// What the scan window's tests read of a result tree, in a unit of its own:
// the tree's and the grid's headers cannot meet in one unit.
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"

class TLazyStringTree;

struct TTreeProbe {
  std::vector<std::string> Texts;  // every item in tree order
  std::vector<int> Levels;         // items per level
  std::vector<int> Checked;        // checked items per level
  std::vector<int> WithBox;        // items with a plain check box per level
};

TTreeProbe Probe_Tree(TLazyStringTree* tree);
bool Item_Checked(TLazyStringTree* tree, void* item);
bool Tree_Shown(TLazyStringTree* tree);
// Where a person clicks the item's check box (client coordinates), the item
// shown first; (-1, -1) when it has none.
TPoint Check_Box_At(TLazyStringTree* tree, void* item);
// A left click on the item's check box, pressed and released.
void Click_Check_Box(TLazyStringTree* tree, void* item);
