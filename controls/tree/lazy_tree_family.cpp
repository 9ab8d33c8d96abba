#include "controls/tree/lazy_tree_family.h"

TTreeOptionsClass TCustomLazyStringTree::GetOptionsClass() const {
  return [](TBaseLazyTree* owner) -> TCustomLazyTreeOptions* { return new TCustomStringTreeOptions(owner); };
}

TTreeOptionsClass TLazyStringTree::GetOptionsClass() const {
  return [](TBaseLazyTree* owner) -> TCustomLazyTreeOptions* { return new TStringTreeOptions(owner); };
}

TTreeOptionsClass TLazyDrawTree::GetOptionsClass() const {
  return [](TBaseLazyTree* owner) -> TCustomLazyTreeOptions* { return new TLazyTreeOptions(owner); };
}
