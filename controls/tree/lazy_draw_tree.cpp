/*
 * Leaves painting and measuring of a drawn tree to its handlers: painting only calls OnDrawNode,
 * while node width and cell margin start from defaults the handlers may change, measured on the
 * tree's own canvas when none is passed.
 */
#include "controls/tree/lazy_tree_family.h"

void TCustomLazyDrawTree::DoPaintNode(TLTPaintInfo& PaintInfo) {
  if (OnDrawNode) OnDrawNode(this, PaintInfo);
}

int TCustomLazyDrawTree::DoGetNodeWidth(PLazyNode Node, TColumnIndex Column, TCanvas* Canvas) {
  // With no handler, a node is as wide as two text margins.
  int width = 2 * TextMargin();
  if (!Canvas) Canvas = &this->Canvas();
  if (OnGetNodeWidth) OnGetNodeWidth(this, Canvas, Node, Column, width);
  return width;
}

TPoint TCustomLazyDrawTree::DoGetCellContentMargin(PLazyNode Node, TColumnIndex Column,
                                                   TVTCellContentMarginType CellContentMarginType,
                                                   TCanvas* Canvas) {
  TPoint margin{0, 0};
  if (!Canvas) Canvas = &this->Canvas();
  if (OnGetCellContentMargin)
    OnGetCellContentMargin(this, Canvas, Node, Column, CellContentMarginType, margin);
  return margin;
}
