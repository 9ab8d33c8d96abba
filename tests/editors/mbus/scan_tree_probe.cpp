#include "tests/editors/mbus/scan_tree_probe.h"

#include "controls/tree/lazy_string_tree.h"

TTreeProbe Probe_Tree(TLazyStringTree* tree) {
  TTreeProbe p;
  for (PLazyNode n = tree->GetFirst(); n; n = tree->GetNext(n)) {
    const size_t level = tree->GetNodeLevel(n);
    for (auto* v : {&p.Levels, &p.Checked, &p.WithBox})
      if (v->size() <= level) v->resize(level + 1);
    p.Texts.push_back(tree->GetText(n, NoColumn));
    ++p.Levels[level];
    if (tree->GetCheckState(n) == csCheckedNormal) ++p.Checked[level];
    if (tree->GetCheckType(n) == ctCheckBox) ++p.WithBox[level];
  }
  return p;
}

bool Item_Checked(TLazyStringTree* tree, void* item) {
  return tree->GetCheckState(static_cast<PLazyNode>(item)) == csCheckedNormal;
}

void Set_Item_Checked(TLazyStringTree* tree, void* item, bool checked) {
  tree->SetCheckState(static_cast<PLazyNode>(item), checked ? csCheckedNormal : csUncheckedNormal);
}

bool Tree_Shown(TLazyStringTree* tree) { return tree->Visible(); }
