/*
 * Reads a lazy string tree the way the scan window's tests need it. Probe_Tree walks every node in
 * tree order, keeping each text and counting, per level, all nodes, checked ones and those with a
 * plain check box. Check_Box_At expands the item's ancestors and scrolls it into view, then
 * hit-tests each x of the item's middle row to find the box. Click_Check_Box presses and releases
 * the left button on that point.
 */
#include "tests/editors/mbus/scan_tree_probe.h"

#include <gtest/gtest.h>

#include "controls/tree/lazy_string_tree.h"
#include "platform/ui/input_sim.h"

TTreeProbe Probe_Tree(TLazyStringTree* tree) {
  TTreeProbe p;
  for (PLazyNode n = tree->GetFirst(); n; n = tree->GetNext(n)) {
    const size_t level = tree->GetNodeLevel(n);
    // All three counters are grown together, so indexing them by level stays in range even when a
    // deeper level is met first.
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

bool Tree_Shown(TLazyStringTree* tree) { return tree->Visible(); }

TPoint Check_Box_At(TLazyStringTree* tree, void* item) {
  const PLazyNode node = static_cast<PLazyNode>(item);
  for (PLazyNode p = tree->GetNodeParent(node); p; p = tree->GetNodeParent(p)) tree->SetExpanded(p, true);
  tree->ScrollIntoView(node, false, true);
  const TRect row = tree->GetDisplayRect(node, NoColumn, false);
  const int y = (row.Top + row.Bottom) / 2;
  int first = -1, last = -1;
  for (int x = 0; x < tree->ClientWidth(); ++x) {
    THitInfo hit;
    tree->GetHitTestInfoAt(x, y, true, hit);
    if (hit.HitNode != node || !hit.HitPositions.Contains(hiOnItemCheckbox)) continue;
    if (first < 0) first = x;
    last = x;
  }
  // The box's centre is the middle of its hit span: hits from x 4 to 14 give x 9.
  return first < 0 ? Point(-1, -1) : Point((first + last) / 2, y);
}

void Click_Check_Box(TLazyStringTree* tree, void* item) {
  const TPoint p = Check_Box_At(tree, item);
  ASSERT_GE(p.X, 0) << "the item shows no check box";
  SimMouseDown(tree, mbLeft, p.X, p.Y);
  SimMouseUp(tree, mbLeft, p.X, p.Y);
}
