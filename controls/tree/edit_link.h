#pragma once
// The interface of every in-place editor of a tree: the tree asks for one
// when editing starts, places it over the cell, starts it, and later ends or
// cancels it. The tree holds one reference while it uses the link.
#include "controls/tree/lazy_tree_types.h"
#include "controls/tree/model/lazy_node.h"

class TBaseLazyTree;

class ILTEditLink : public IInterface {
 public:
  virtual bool BeginEdit() = 0;
  virtual bool CancelEdit() = 0;
  virtual bool EndEdit() = 0;
  virtual bool PrepareEdit(TBaseLazyTree* Tree, PLazyNode Node, TColumnIndex Column) = 0;
  virtual TRect GetBounds() = 0;
  virtual void SetBounds(TRect R) = 0;

 protected:
  ~ILTEditLink() = default;
};
