#pragma once
// The two families of trees: one text per node and column (string trees)
// and cells painted by the application (draw trees). Each published class
// makes its own options object through the same construction path.
#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree.h"

enum TVTCellContentMarginType : uint8_t { ccmtAllSides, ccmtTopLeftOnly, ccmtBottomRightOnly };

// The application paints the node content; the tree gives the cell, the
// canvas and the paint information. Its hints are owner-drawn.
class TCustomLazyDrawTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  const char* ClassName() const override { return "TCustomLazyDrawTree"; }
  const TTreeClassInfo& TreeClass() const override { return kCustomLazyDrawTreeClass; }
  std::function<void(TBaseLazyTree* Sender, const TLTPaintInfo& PaintInfo)> OnDrawNode;
  std::function<void(TBaseLazyTree* Sender, TCanvas* HintCanvas, PLazyNode Node, TColumnIndex Column,
                     TVTCellContentMarginType CellContentMarginType, TPoint& CellContentMargin)>
      OnGetCellContentMargin;
  std::function<void(TBaseLazyTree* Sender, TCanvas* HintCanvas, PLazyNode Node, TColumnIndex Column,
                     int& NodeWidth)>
      OnGetNodeWidth;
  TLTHintKind GetDefaultHintKind() const override { return vhkOwnerDraw; }
  // The margin between the cell's border and its content; Canvas defaults to the tree's.
  virtual TPoint DoGetCellContentMargin(PLazyNode Node, TColumnIndex Column,
                                        TVTCellContentMarginType CellContentMarginType = ccmtAllSides,
                                        TCanvas* Canvas = nullptr);

 protected:
  void DoPaintNode(TLTPaintInfo& PaintInfo) override;
  int DoGetNodeWidth(PLazyNode Node, TColumnIndex Column, TCanvas* Canvas) override;
};

class TLazyDrawTree : public TCustomLazyDrawTree {
 public:
  using TCustomLazyDrawTree::TCustomLazyDrawTree;
  const char* ClassName() const override { return "TLazyDrawTree"; }
  const TTreeClassInfo& TreeClass() const override { return kLazyDrawTreeClass; }

 protected:
  TTreeOptionsClass GetOptionsClass() const override;
};
