#pragma once
// The two families of trees: one text per node and column (string trees)
// and cells painted by the application (draw trees). Each published class
// makes its own options object through the same construction path.
#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree.h"

class TCustomLazyDrawTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  const char* ClassName() const override { return "TCustomLazyDrawTree"; }
  const TTreeClassInfo& TreeClass() const override { return kCustomLazyDrawTreeClass; }
};

class TLazyDrawTree : public TCustomLazyDrawTree {
 public:
  using TCustomLazyDrawTree::TCustomLazyDrawTree;
  const char* ClassName() const override { return "TLazyDrawTree"; }
  const TTreeClassInfo& TreeClass() const override { return kLazyDrawTreeClass; }

 protected:
  TTreeOptionsClass GetOptionsClass() const override;
};
