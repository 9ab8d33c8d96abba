#pragma once
// What the scan window's tests read of a result tree, in a unit of its own:
// the tree's and the grid's headers cannot meet in one unit.
#include <string>
#include <vector>

class TLazyStringTree;

struct TTreeProbe {
  std::vector<std::string> Texts;  // every item in tree order
  std::vector<int> Levels;         // items per level
  std::vector<int> Checked;        // checked items per level
  std::vector<int> WithBox;        // items with a plain check box per level
};

TTreeProbe Probe_Tree(TLazyStringTree* tree);
bool Item_Checked(TLazyStringTree* tree, void* item);
void Set_Item_Checked(TLazyStringTree* tree, void* item, bool checked);
bool Tree_Shown(TLazyStringTree* tree);
