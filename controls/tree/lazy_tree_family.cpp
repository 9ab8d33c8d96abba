/*
 * Supplies the options object that a draw tree creates for itself.
 */
#include "controls/tree/lazy_tree_family.h"

TTreeOptionsClass TLazyDrawTree::GetOptionsClass() const {
  return [](TBaseLazyTree* owner) -> TCustomLazyTreeOptions* { return new TLazyTreeOptions(owner); };
}
